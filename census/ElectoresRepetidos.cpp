#include "census/ElectoresRepetidos.h"

#include "census/RegistroCenso.h"

#include <algorithm>
#include <cstring>

namespace census {

namespace {

// The key of a text: blanks at both ends removed, the rest padded with zero bytes. A text
// wider than the key (no census field is) keeps its first bytes and a marker of its length, so
// that two different long texts cannot meet by their cut.
template <std::size_t N> bool clave(QByteArrayView texto, std::array<char, N>& k)
{
    const QByteArrayView t = RecortaBlancos(texto);
    k.fill('\0');
    if (t.isEmpty())
        return false;
    if (t.size() <= qsizetype(N)) {
        std::memcpy(k.data(), t.data(), size_t(t.size()));
        return true;
    }
    // Not from a census file: kept apart by a digest of the whole text in the last bytes.
    std::memcpy(k.data(), t.data(), N - 4);
    const quint32 h = quint32(qHashBits(t.data(), size_t(t.size())));
    std::memcpy(k.data() + N - 4, &h, 4);
    return true;
}

} // namespace

void ElectoresRepetidos::reserva(qsizetype entradas)
{
    m_nies.reserve(size_t(entradas));
    m_documentos.reserve(size_t(entradas));
}

void ElectoresRepetidos::anade(QByteArrayView nie, QByteArrayView documento,
                               const QDate& nacimiento, quint32 etiqueta)
{
    m_ordenado = false;
    ClaveNie n;
    if (clave(nie, n.nie)) {
        n.etiqueta = etiqueta;
        m_nies.push_back(n);
    }
    ClaveDocumento d;
    if (clave(documento, d.documento)) {
        d.nacimiento = nacimiento.isValid() ? qint32(nacimiento.toJulianDay()) : 0;
        d.etiqueta = etiqueta;
        m_documentos.push_back(d);
    }
}

void ElectoresRepetidos::ordena()
{
    if (m_ordenado)
        return;
    std::sort(m_nies.begin(), m_nies.end(), [](const ClaveNie& a, const ClaveNie& b) {
        const int c = std::memcmp(a.nie.data(), b.nie.data(), kAnchoNie);
        return c != 0 ? c < 0 : a.etiqueta < b.etiqueta;
    });
    std::sort(m_documentos.begin(), m_documentos.end(),
              [](const ClaveDocumento& a, const ClaveDocumento& b) {
                  const int c = std::memcmp(a.documento.data(), b.documento.data(),
                                            kAnchoDocumento);
                  if (c != 0)
                      return c < 0;
                  if (a.nacimiento != b.nacimiento)
                      return a.nacimiento < b.nacimiento;
                  return a.etiqueta < b.etiqueta;
              });
    m_ordenado = true;
}

std::vector<ElectoresRepetidos::Repeticion> ElectoresRepetidos::todas()
{
    ordena();
    std::vector<Repeticion> r;
    // Sorted by key and then by tag: the first entry of a run of equal keys is the earliest.
    for (size_t i = 1, inicio = 0; i < m_nies.size(); ++i) {
        if (std::memcmp(m_nies[i].nie.data(), m_nies[inicio].nie.data(), kAnchoNie) != 0)
            inicio = i;
        else
            r.push_back({m_nies[inicio].etiqueta, m_nies[i].etiqueta, Motivo::Nie});
    }
    for (size_t i = 1, inicio = 0; i < m_documentos.size(); ++i) {
        const ClaveDocumento& a = m_documentos[inicio];
        const ClaveDocumento& b = m_documentos[i];
        if (std::memcmp(a.documento.data(), b.documento.data(), kAnchoDocumento) != 0 ||
            a.nacimiento != b.nacimiento)
            inicio = i;
        else
            r.push_back({a.etiqueta, b.etiqueta, Motivo::DocumentoYFecha});
    }
    return r;
}

std::optional<ElectoresRepetidos::Repeticion> ElectoresRepetidos::primera()
{
    std::optional<Repeticion> mejor;
    for (const Repeticion& r : todas()) {
        // At equal later entries the NIE, the plainer reason, is told.
        if (!mejor || r.segunda < mejor->segunda)
            mejor = r;
    }
    return mejor;
}

} // namespace census
