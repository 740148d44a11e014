#pragma once

// Synthetic census draw files for the benchmarks: realistic in shape (CER and CERE records,
// Spanish names with accents, districts, sections and stations of 500 to 1,000 electors, a
// spread of ages and education levels) and reproducible from a seed. Header-only so that the
// generator program and the benchmarks share it.

#include "util/Codigos.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <random>

namespace bench {

class GeneradorCenso
{
public:
    explicit GeneradorCenso(quint64 semilla) : m_azar(semilla) {}

    // Writes `registros` records to `ruta` with CR LF line ends. With `anchoFijo` every record
    // is padded to 867 characters (what an EXTERNAL FILE table needs). False on a write error.
    bool escribe(const QString& ruta, qint64 registros, bool anchoFijo = false)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray bloque;
        bloque.reserve(4 << 20);
        nuevaMesa();
        for (qint64 i = 0; i < registros; ++i) {
            if (m_restantesMesa-- <= 0)
                siguienteMesa();
            bloque += registro(anchoFijo);
            bloque += "\r\n";
            if (bloque.size() > (4 << 20) - 1000) {
                if (f.write(bloque) != bloque.size())
                    return false;
                bloque.clear();
            }
        }
        return f.write(bloque) == bloque.size() && f.flush();
    }

private:
    template <size_t N> const char* elige(const std::array<const char*, N>& lista)
    {
        return lista[std::uniform_int_distribution<size_t>(0, N - 1)(m_azar)];
    }
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_azar); }

    static void pon(QByteArray& r, int desde, const QByteArray& valor)
    {
        r.replace(desde - 1, valor.size(), valor);
    }
    static QByteArray latin1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }
    static QByteArray num(int v, int ancho)
    {
        return QByteArray::number(v).rightJustified(ancho, '0');
    }

    void nuevaMesa() { m_restantesMesa = entre(500, 1000); }

    // Stations run through letters A, B, C within a section, sections within a district.
    void siguienteMesa()
    {
        nuevaMesa();
        ++m_orden;
        if (m_mesa < m_mesasSeccion - 1) {
            ++m_mesa;
            return;
        }
        m_mesa = 0;
        m_mesasSeccion = entre(1, 3);
        m_orden = 0;
        if (++m_seccion > m_seccionesDistrito) {
            m_seccion = 1;
            m_seccionesDistrito = entre(20, 120);
            ++m_distrito;
        }
    }

    QByteArray registro(bool anchoFijo)
    {
        static const std::array<const char*, 24> nombres = {
            "JOSÉ",       "MARÍA",      "ANTONIO",
            "CARMEN",     "JOSÉ LUIS",  "ANA ISABEL",
            "JESÚS",      "ÁNGELES",    "FRANCISCO JAVIER",
            "MARÍA JOSÉ", "IÑAKI",      "NÚRIA",
            "JORDI",      "MONTSERRAT", "RAÚL",
            "LUCÍA",      "ÓSCAR",      "INÉS",
            "RUBÉN",      "BEGOÑA",     "ÁLVARO",
            "SONIA",      "MARC",       "ROCÍO"};
        static const std::array<const char*, 24> apellidos = {
            "GARCÍA",    "FERNÁNDEZ", "GONZÁLEZ", "RODRÍGUEZ", "LÓPEZ",   "MARTÍNEZ",
            "SÁNCHEZ",   "PÉREZ",     "GÓMEZ",    "MARTÍN",    "JIMÉNEZ", "RUIZ",
            "HERNÁNDEZ", "DÍAZ",      "MUÑOZ",    "ÁLVAREZ",   "ROMERO",  "ALONSO",
            "GUTIÉRREZ", "NAVARRO",   "TORRES",   "DOMÍNGUEZ", "IBÁÑEZ",  "PEÑA"};
        static const std::array<const char*, 12> calles = {"CL MAYOR",
                                                           "AV DE LA CONSTITUCIÓN",
                                                           "PZ ESPAÑA",
                                                           "CL SAN JOSÉ",
                                                           "CL ÁNGEL GUIMERÀ",
                                                           "AV DIAGONAL",
                                                           "CL PEDRO MUÑOZ SECA",
                                                           "CL REAL",
                                                           "CL JAÉN",
                                                           "PS DE LA ESTACIÓN",
                                                           "CL NUESTRA SEÑORA DEL PILAR",
                                                           "CL GRAN VÍA"};
        static const std::array<const char*, 10> municipios = {"08019", "28079", "46250", "41091",
                                                               "29067", "50297", "48020", "15030",
                                                               "66108", "66200"};
        static const std::array<const char*, 8> paises = {"PORTUGAL", "FRANCIA",     "ITALIA",
                                                          "RUMANÍA",  "ALEMANIA",    "REINO UNIDO",
                                                          "BULGARIA", "PAÍSES BAJOS"};

        const bool cere = entre(1, 100) <= 6;
        QByteArray r(cere || anchoFijo ? 867 : 841, ' ');
        pon(r, 1, "X" + num(entre(0, 9999999), 7) + "L");
        pon(r, 12, "08");
        pon(r, 14, "L'HOSPITALET DE LLOBREGAT");
        pon(r, 64, num(m_distrito, 2));
        pon(r, 66, num(m_seccion, 3) + ' ');
        pon(r, 70, QByteArray(1, m_mesasSeccion == 1 ? 'U' : char('A' + m_mesa)));
        pon(r, 71, latin1("ESCOLA PÚBLICA ") + num(m_seccion, 3));
        pon(r, 171, "AULA " + QByteArray::number(m_mesa + 1));
        pon(r, 201, latin1(elige(calles)) + ' ' + QByteArray::number(entre(1, 200)));
        pon(r, 401, latin1(elige(nombres)));
        pon(r, 421, latin1(elige(apellidos)));
        pon(r, 446, latin1(elige(apellidos)));
        pon(r, 471,
            latin1(elige(calles)) + ' ' + QByteArray::number(entre(1, 200)) + ' ' +
                QByteArray::number(entre(1, 9)) + latin1("º ") + QByteArray::number(entre(1, 4)) +
                latin1("ª"));
        pon(r, 639, "COLLBLANC");
        pon(r, 789, "089" + num(entre(1, 20), 2));
        pon(r, 794, elige(municipios));
        pon(r, 799, num(entre(1, 28), 2) + num(entre(1, 12), 2) + num(entre(1925, 2008), 4));
        pon(r, 807, entre(0, 1) ? "V" : "M");
        pon(r, 808, num(entre(0, 99999999), 8) + "Z");
        pon(r, 817, "089" + num(entre(1, 20), 2));
        pon(r, 822, QByteArray::number(entre(1, 999999)));
        const int g = entre(1, 100);
        pon(r, 837, QByteArray::number(g <= 3 ? 1 : g <= 20 ? 2 : g <= 55 ? 3 : 4));
        pon(r, 838, num(++m_orden % 10000, 4));
        if (cere) {
            pon(r, 842, latin1(elige(paises)));
            pon(r, 867, entre(0, 1) ? "S" : "N");
        }
        return r;
    }

    std::mt19937_64 m_azar;
    int m_distrito = 1;
    int m_seccion = 1;
    int m_seccionesDistrito = 60;
    int m_mesa = 0;
    int m_mesasSeccion = 2;
    int m_orden = 0;
    int m_restantesMesa = 0;
};

} // namespace bench
