#pragma once

// How an operation that changes the data ended, by kind: done, refused before anything was
// tried, or failed. Callers decide what to show and which exit status to give from the kind,
// never from the wording of the message (which is for the clerk and may be reworded or
// translated); the message itself travels beside it, in the operation's QString* error.
//
// The steps of an operation keep reporting plain bool (true done, false a failure with its
// message): a Desenlace is made from one of them, so a step can be returned as it is, and a
// refusal is returned by its kind.
namespace store {

class Desenlace
{
public:
    enum class Tipo
    {
        Hecho,
        Ocupado,  // another operation holds the writers' lock (BloqueoEscritura): nothing ran
        Cambiado, // what the clerk saw changed meanwhile in another computer: nothing written
        Fallo     // the store or the data refused it: nothing written
    };

    // A step's bool: true is Hecho, false a Fallo.
    Desenlace(bool hecho) : m_tipo(hecho ? Tipo::Hecho : Tipo::Fallo) {}
    Desenlace(Tipo tipo) : m_tipo(tipo) {}

    Tipo tipo() const { return m_tipo; }
    bool hecho() const { return m_tipo == Tipo::Hecho; }
    // Refused before anything was tried: its message is shown as it is, not as a failure of
    // the store.
    bool rechazo() const { return m_tipo == Tipo::Ocupado || m_tipo == Tipo::Cambiado; }
    explicit operator bool() const { return hecho(); }

private:
    Tipo m_tipo;
};

} // namespace store
