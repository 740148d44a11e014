#pragma once

#include <QByteArrayView>
#include <QDate>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// One elector named twice: the census file holding the same person in two records (a file
// concatenated to itself, a record repeated), which would let the draw give one person two posts.
// Two records name one elector when they have the same NIE, or the same identity document and
// the same birth date; a blank NIE or document names nobody.
//
// The entries are kept as fixed-width keys and sorted once at the end, which for a census of
// millions costs far less than a hash of texts and gives exact answers.
namespace census {

class ElectoresRepetidos
{
public:
    enum class Motivo
    {
        Nie,
        DocumentoYFecha
    };

    struct Repeticion
    {
        quint32 primera = 0; // the caller's tag of the earlier entry
        quint32 segunda = 0; // and of the later one
        Motivo motivo = Motivo::Nie;
    };

    void reserva(qsizetype entradas);
    // One elector. `etiqueta` is what the caller knows the entry by (a line number, a
    // candidate's position); the answers name entries by it, and "earlier" is a smaller tag.
    // An invalid `nacimiento` (no birth date) still pairs with another invalid one.
    void anade(QByteArrayView nie, QByteArrayView documento, const QDate& nacimiento,
               quint32 etiqueta);

    // The repetition whose later entry has the smallest tag (the first a reader of the file
    // meets), or none.
    std::optional<Repeticion> primera();
    // Every entry that repeats an earlier one, with the earliest entry of its key: enough to
    // join all the entries of one elector.
    std::vector<Repeticion> todas();

private:
    static constexpr int kAnchoNie = 12;
    static constexpr int kAnchoDocumento = 20;
    struct ClaveNie
    {
        std::array<char, kAnchoNie> nie;
        quint32 etiqueta;
    };
    struct ClaveDocumento
    {
        std::array<char, kAnchoDocumento> documento;
        qint32 nacimiento;
        quint32 etiqueta;
    };
    void ordena();

    std::vector<ClaveNie> m_nies;
    std::vector<ClaveDocumento> m_documentos;
    bool m_ordenado = false;
};

} // namespace census
