/*
 * Replaces the installed message service with one that logs each box and answers from a script.
 * The log and the queue are held through shared pointers, because the service is handed over on
 * installation while the test goes on reading the one and filling the other.
 */
#include "MensajesGuionados.h"

namespace {
class Servicio : public Mensajes::Servicio
{
public:
    Servicio(std::shared_ptr<QList<MensajesGuionados::Caja>> cajas,
             std::shared_ptr<QQueue<bool>> respuestas)
        : m_cajas(std::move(cajas)), m_respuestas(std::move(respuestas))
    {
    }
    void mostrar(Mensajes::Icono icono, const QString& titulo, const QString& texto) override
    {
        m_cajas->append({icono, titulo, texto, false, false});
    }
    bool preguntar(const QString& titulo, const QString& texto, bool defaultNo) override
    {
        m_cajas->append({Mensajes::Icono::Pregunta, titulo, texto, true, defaultNo});
        // Answers leave in the order they were queued. `defaultNo` is recorded but does not affect
        // the answer.
        return m_respuestas->isEmpty() ? true : m_respuestas->dequeue();
    }

private:
    std::shared_ptr<QList<MensajesGuionados::Caja>> m_cajas;
    std::shared_ptr<QQueue<bool>> m_respuestas;
};
} // namespace

MensajesGuionados::MensajesGuionados()
    : m_cajas(std::make_shared<QList<Caja>>()), m_respuestas(std::make_shared<QQueue<bool>>())
{
    m_anterior = Mensajes::instalar(std::make_unique<Servicio>(m_cajas, m_respuestas));
}

// Puts back the service that was in place at construction, so nested objects must be destroyed in
// reverse order of creation.
MensajesGuionados::~MensajesGuionados() { Mensajes::instalar(std::move(m_anterior)); }

QStringList MensajesGuionados::textos() const
{
    QStringList l;
    for (const Caja& c : *m_cajas)
        l << c.texto;
    return l;
}

QStringList MensajesGuionados::titulos() const
{
    QStringList l;
    for (const Caja& c : *m_cajas)
        l << c.titulo;
    return l;
}
