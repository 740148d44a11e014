/*
 * Builds each record by overwriting fixed positions of a blank line and writes the lines to disk
 * in blocks. escribe drives the work: it counts down the current station, moves on through
 * siguienteMesa when the count runs out, and appends what registro returns. These methods share
 * the same counters and random engine, so the content depends on the order of calls.
 */
#pragma once

// Synthetic list-exposition files for the benchmarks: 561-character records with districts,
// sections and stations, Spanish names with accents and particles, the three document types,
// birth municipalities and nationalities, numbered and kilometre addresses, reproducible from a
// seed. Header-only, shared by the generator program and the benchmarks.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <random>

namespace bench {

// One object is one continuing sequence: a second escribe goes on from the counters and engine
// state the first one left, so the same file again needs a new object. Adding, removing or
// reordering a random draw changes the values after it. The standard leaves the algorithm of the
// distributions open, so a seed is sure to repeat its file only with the same standard library.
class GeneradorListas
{
public:
    explicit GeneradorListas(quint64 semilla) : m_azar(semilla) {}

    // Writes `registros` records with CR LF line ends. False on a write error.
    bool escribe(const QString& ruta, qint64 registros)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray bloque;
        bloque.reserve(4 << 20);
        for (qint64 i = 0; i < registros; ++i) {
            // The record that finds the count used up opens the new station without being counted,
            // so a draw of 500 gives 501 records.
            if (m_restantesMesa-- <= 0)
                siguienteMesa();
            bloque += registro();
            bloque += "\r\n";
            // The margin of 1000 is more than the 563 bytes of a record with its line end, so a
            // block never passes 4 MiB: it is written after 7,449 records.
            if (bloque.size() > (4 << 20) - 1000) {
                if (f.write(bloque) != bloque.size())
                    return false;
                bloque.clear();
            }
        }
        // Writes the last, partial block; flush makes an error in what QFile still buffers show in
        // the result.
        return f.write(bloque) == bloque.size() && f.flush();
    }

    // The record alone (561 characters, Latin-1).
    QByteArray registro()
    {
        static const std::array<const char*, 24> nombres = {
            "JOSÉ",       "MARÍA",      "ANTONIO",    "CARMEN",     "JOSÉ LUIS", "ANA ISABEL",
            "JESÚS",      "ÁNGELES",    "FRANCISCO",  "MARÍA JOSÉ", "IÑAKI",     "NÚRIA",
            "JORDI",      "MONTSERRAT", "RAÚL",       "LUCÍA",      "ÓSCAR",     "INÉS",
            "RUBÉN",      "BEGOÑA",     "ÁLVARO",     "SONIA",      "MARC",      "ROCÍO"};
        static const std::array<const char*, 24> apellidos = {
            "GARCÍA",    "FERNÁNDEZ", "GONZÁLEZ", "RODRÍGUEZ", "LÓPEZ",   "MARTÍNEZ",
            "SÁNCHEZ",   "PÉREZ",     "GÓMEZ",    "MARTÍN",    "JIMÉNEZ", "RUIZ",
            "HERNÁNDEZ", "DÍAZ",      "MUÑOZ",    "ÁLVAREZ",   "ROMERO",  "ALONSO",
            "GUTIÉRREZ", "NAVARRO",   "TORRES",   "DOMÍNGUEZ", "IBÁÑEZ",  "PEÑA"};
        static const std::array<const char*, 6> particulas = {"", "", "", "DE", "DEL", "DE LA"};
        static const std::array<const char*, 8> vias = {"CL", "AV", "PZ", "PS", "CM", "CR",
                                                        "RD", "TR"};
        static const std::array<const char*, 8> calles = {
            "MAYOR", "CONSTITUCIÓN", "ESPAÑA", "SAN JOSÉ", "ÁNGEL GUIMERÀ", "DIAGONAL",
            "REAL",  "GRAN VÍA"};
        static const std::array<const char*, 8> municipios = {"08019", "28079", "46250", "41091",
                                                              "29067", "50297", "00000", "08101"};

        QByteArray r(561, ' ');
        pon(r, 1, "08");
        pon(r, 3, "101");
        pon(r, 172, num(m_distrito, 2));
        pon(r, 174, num(m_seccion, 3) + ' ');
        pon(r, 180, num(entre(1, 5), 3));
        pon(r, 183, num(entre(0, 3), 2));
        pon(r, 210, "L'HOSPITALET");
        pon(r, 235, "COLLBLANC");
        pon(r, 265, elige(vias));
        pon(r, 270, latin1(elige(calles)));
        // About one address in 50 is by kilometre: its number is 0000, and 12 with a further digit
        // 5 puts 0125 in positions 361 to 364.
        const bool km = entre(1, 50) == 1;
        pon(r, 350, km ? "0" : "1");
        pon(r, 351, num(km ? 0 : entre(1, 250), 4));
        if (km) {
            pon(r, 361, num(entre(1, 30), 3));
            pon(r, 364, QByteArray::number(entre(0, 9)));
        }
        pon(r, 365, entre(1, 10) == 1 ? "B1" : "  ");
        pon(r, 371, num(entre(1, 9), 2));
        pon(r, 374, entre(0, 1) ? "IZQ" : "DCH");
        pon(r, 379, QByteArray::number(++m_nia));
        pon(r, 404, num(entre(0, 99999999), 11));
        pon(r, 415, latin1(elige(nombres)));
        pon(r, 435, elige(particulas));
        pon(r, 441, latin1(elige(apellidos)));
        pon(r, 466, elige(particulas));
        pon(r, 472, latin1(elige(apellidos)));
        pon(r, 497, entre(0, 1) ? "1" : "6");
        const bool extranjero = entre(1, 100) <= 8;
        pon(r, 498, extranjero ? QByteArray("66") + num(entre(100, 300), 3) : QByteArray(elige(municipios)));
        pon(r, 503, num(entre(1925, 2008), 4) + num(entre(1, 12), 2) + num(entre(1, 28), 2));
        // Foreigners always get type 3; the second draw is made just for the others, 3 in 100 of
        // whom get type 2.
        const int tipo = extranjero ? 3 : entre(1, 100) <= 3 ? 2 : 1;
        pon(r, 511, QByteArray::number(tipo));
        if (tipo == 2) {
            pon(r, 522, "PA" + num(entre(0, 9999999), 7));
        } else {
            if (tipo == 3)
                pon(r, 512, "X");
            pon(r, 513, num(entre(0, 99999999), 8));
            pon(r, 521, "Z");
        }
        const int g = entre(1, 100);
        // The limits are cumulative, giving shares of 3, 17, 35, 43 and 2 in 100: a draw of 56
        // gives 40.
        pon(r, 542, g <= 3 ? "10" : g <= 20 ? "20" : g <= 55 ? "30" : g <= 98 ? "40" : "99");
        pon(r, 544, extranjero ? num(entre(100, 300), 3) : QByteArray("108"));
        pon(r, 555, "01");
        // A section with a single station gets U; otherwise index 0 gives A and index 2 gives C.
        pon(r, 557, QByteArray(1, m_mesasSeccion == 1 ? 'U' : char('A' + m_mesa)));
        pon(r, 558, num(++m_orden % 10000, 4));
        return r;
    }

private:
    template <size_t N> const char* elige(const std::array<const char*, N>& lista)
    {
        return lista[std::uniform_int_distribution<size_t>(0, N - 1)(m_azar)];
    }
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_azar); }
    static void pon(QByteArray& r, int desde, const QByteArray& valor)
    {
        // Positions count from 1. As many bytes are replaced as are put in, so the record keeps
        // its 561 as long as the value ends inside it; an empty particle leaves the blanks.
        r.replace(desde - 1, valor.size(), valor);
    }
    // One byte per letter keeps the fields aligned: JOSÉ takes 4 positions, against 5 bytes in
    // UTF-8.
    static QByteArray latin1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }
    static QByteArray num(int v, int ancho)
    {
        // Pads but never cuts: 7 in width 3 gives 007, while a number wider than its field would
        // run into the next one.
        return QByteArray::number(v).rightJustified(ancho, '0');
    }

    void siguienteMesa()
    {
        m_restantesMesa = entre(500, 1000);
        m_orden = 0;
        // The letters of a section are used up before the section changes, and section 60 is
        // followed by section 1 of the next district.
        if (m_mesa < m_mesasSeccion - 1) {
            ++m_mesa;
            return;
        }
        m_mesa = 0;
        m_mesasSeccion = entre(1, 3);
        if (++m_seccion > 60) {
            m_seccion = 1;
            ++m_distrito;
        }
    }

    std::mt19937_64 m_azar;
    int m_distrito = 1;
    int m_seccion = 1;
    int m_mesa = 0;
    int m_mesasSeccion = 2;
    int m_orden = 0;
    int m_restantesMesa = 0;
    qint64 m_nia = 100000;
};

} // namespace bench
