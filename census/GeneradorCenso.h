#pragma once

// Synthetic census draw files of one town, Teruel (the example data of the README), in the
// real 841/867-character format: CER and CERE records,
// Spanish names (first names that go with the elector's sex) and streets with accents, one
// address per station, birth places from the shipped municipality table, districts, sections
// and stations, a spread of ages and education levels, reproducible from a seed. It gives a
// newcomer something to load and draw from (quorvel-cli censo-ejemplo) and gives the benchmarks
// their input.

#include <QByteArray>
#include <QList>
#include <QString>

#include <random>

namespace census {

class GeneradorCenso
{
public:
    static constexpr quint64 kSemillaPorDefecto = 20261214;

    explicit GeneradorCenso(quint64 semilla = kSemillaPorDefecto) : m_azar(semilla) {}

    // Writes `registros` records to `ruta` with CR LF line ends, whole or not at all. With
    // `mesas` above 0 the electors are spread over exactly that many stations (sizes vary by up
    // to a quarter around the mean); with 0 every station gets 500 to 1,000 electors. With
    // `anchoFijo` every record is padded to 867 characters (what an EXTERNAL FILE table needs).
    // False with a Spanish sentence in `error` when the file cannot be written or the numbers
    // make no sense.
    bool escribe(const QString& ruta, qint64 registros, int mesas = 0, bool anchoFijo = false,
                 QString* error = nullptr);
    // Old form kept for the benchmarks: no station count.
    bool escribe(const QString& ruta, qint64 registros, bool anchoFijo)
    {
        return escribe(ruta, registros, 0, anchoFijo);
    }

    // Number of stations the last file holds.
    int mesasEscritas() const { return m_mesasEscritas; }

private:
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_azar); }
    QList<qint64> tamanosMesas(qint64 registros, int mesas);
    void siguienteMesa();
    QByteArray registro(bool anchoFijo);
    void leeMunicipios();
    void ponDatosMesa();

    std::mt19937_64 m_azar;
    int m_distrito = 1;
    int m_seccion = 1;
    int m_seccionesDistrito = 60;
    int m_mesa = 0;
    int m_mesasSeccion = 2;
    int m_orden = 0;
    qint64 m_numero = 0; // records made so far
    int m_mesasEscritas = 0;
    QByteArray m_direccionMesa;
    QByteArray m_codPostalMesa;
    QList<QByteArray> m_municipios; // birth places of the municipality table: towns
    QList<QByteArray> m_paises;     // and countries (66…)
};

} // namespace census
