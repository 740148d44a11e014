#include "census/GeneradorCenso.h"

#include "util/SalidaFichero.h"

#include <QFile>

#include <array>
#include <QCoreApplication>

// The municipality table is a resource of the core library (a static library: it must be
// registered by name before use).
static void registraRecursosDatosGlobal()
{
    Q_INIT_RESOURCE(data);
}

namespace census {

namespace {

void registraRecursosDatos()
{
    registraRecursosDatosGlobal();
}

template <size_t N, typename Azar> const char* elige(const std::array<const char*, N>& lista, Azar& azar)
{
    return lista[std::uniform_int_distribution<size_t>(0, N - 1)(azar)];
}

void pon(QByteArray& r, int desde, const QByteArray& valor)
{
    r.replace(desde - 1, valor.size(), valor);
}

QByteArray latin1(const char* utf8)
{
    return QString::fromUtf8(utf8).toLatin1();
}

QByteArray num(int v, int ancho)
{
    return QByteArray::number(v).rightJustified(ancho, '0');
}

} // namespace

QList<qint64> GeneradorCenso::tamanosMesas(qint64 registros, int mesas)
{
    // Weights between 0.75 and 1.25 turned into cumulative bounds: the sizes add up to exactly
    // `registros` and every station gets at least one elector.
    QList<double> pesos;
    pesos.reserve(mesas);
    double total = 0;
    std::uniform_real_distribution<double> peso(0.75, 1.25);
    for (int i = 0; i < mesas; ++i) {
        pesos.append(peso(m_azar));
        total += pesos.last();
    }
    QList<qint64> tamanos;
    tamanos.reserve(mesas);
    double acumulado = 0;
    qint64 anterior = 0;
    for (int i = 0; i < mesas; ++i) {
        acumulado += pesos.at(i);
        qint64 limite = i + 1 == mesas ? registros : qint64(registros * (acumulado / total));
        // Leave one elector for each station still to come, and give this one at least one.
        limite = std::min(limite, registros - (mesas - i - 1));
        limite = std::max(limite, anterior + 1);
        tamanos.append(limite - anterior);
        anterior = limite;
    }
    return tamanos;
}

bool GeneradorCenso::escribe(const QString& ruta, qint64 registros, int mesas, bool anchoFijo,
                             QString* error)
{
    auto falla = [error](const QString& texto) {
        if (error)
            *error = texto;
        return false;
    };
    if (registros < 1)
        return falla(QCoreApplication::translate("GeneradorCenso",
                                                 "El número de electores debe ser 1 o más."));
    if (mesas < 0 || mesas > registros)
        return falla(QCoreApplication::translate(
            "GeneradorCenso", "El número de mesas debe estar entre 1 y el de electores."));

    const QList<qint64> tamanos = mesas > 0 ? tamanosMesas(registros, mesas) : QList<qint64>();
    // A regular file is written whole or not at all; a device or a pipe is written directly.
    SalidaFichero f(ruta);
    if (!f.abre())
        return falla(f.mensajeError());
    m_distrito = 1;
    m_seccion = 1;
    m_seccionesDistrito = 60;
    m_mesa = 0;
    m_mesasSeccion = 2;
    m_orden = 0;
    m_numero = 0;
    m_mesasEscritas = 1;
    leeMunicipios();
    ponDatosMesa();
    int indiceMesa = 0;
    qint64 restantes = mesas > 0 ? tamanos.at(0) : entre(500, 1000);

    QByteArray bloque;
    bloque.reserve(4 << 20);
    for (qint64 i = 0; i < registros; ++i) {
        if (restantes-- <= 0) {
            siguienteMesa();
            ponDatosMesa();
            ++m_mesasEscritas;
            restantes = (mesas > 0 ? tamanos.at(++indiceMesa) : entre(500, 1000)) - 1;
        }
        bloque += registro(anchoFijo);
        bloque += "\r\n";
        if (bloque.size() > (4 << 20) - 1000) {
            if (!f.escribe(bloque))
                return falla(f.mensajeError());
            bloque.clear();
        }
    }
    if (!f.escribe(bloque) || !f.confirma())
        return falla(f.mensajeError());
    return true;
}

// Stations run through letters A, B, C within a section (U when the section has only one),
// sections within a district.
void GeneradorCenso::siguienteMesa()
{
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

namespace {

const std::array<const char*, 12> kNombresVaron = {
    "JOSÉ",  "ANTONIO", "JOSÉ LUIS", "JESÚS", "FRANCISCO JAVIER", "IÑAKI",
    "JORDI", "RAÚL",    "ÓSCAR",     "RUBÉN", "ÁLVARO",           "MARC"};
const std::array<const char*, 12> kNombresMujer = {
    "MARÍA",      "CARMEN", "ANA ISABEL", "ÁNGELES", "MARÍA JOSÉ", "NÚRIA",
    "MONTSERRAT", "LUCÍA",  "INÉS",       "BEGOÑA",  "SONIA",      "ROCÍO"};
const std::array<const char*, 12> kCalles = {
    "CL MAYOR",            "AV DE LA CONSTITUCIÓN",       "PZ ESPAÑA",
    "CL SAN JOSÉ",         "CL ÁNGEL GUIMERÀ",            "AV DIAGONAL",
    "CL PEDRO MUÑOZ SECA", "CL REAL",                     "CL JAÉN",
    "PS DE LA ESTACIÓN",   "CL NUESTRA SEÑORA DEL PILAR", "CL GRAN VÍA"};

} // namespace

// The birth places of the shipped municipality table (MUNICIPI's source), as the file gives
// them: five digits, without the control digit the loader adds. Spanish municipalities and,
// apart, the countries (66 and the country's code).
void GeneradorCenso::leeMunicipios()
{
    if (!m_municipios.isEmpty())
        return;
    registraRecursosDatos();
    QFile f(QStringLiteral(":/data/municipi.csv"));
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.atEnd()) {
            const QByteArray codigo = f.readLine().left(6);
            if (codigo.size() != 6)
                continue;
            (codigo.startsWith("66") ? m_paises : m_municipios).append(codigo.left(5));
        }
    }
    // A table that cannot be read still gives a sound file: the office's own town, Spain.
    if (m_municipios.isEmpty())
        m_municipios.append("44216");
    if (m_paises.isEmpty())
        m_paises.append("66108");
}

// The place of the station the current elector votes at: the same for every elector of it.
void GeneradorCenso::ponDatosMesa()
{
    m_direccionMesa = latin1(elige(kCalles, m_azar)) + ' ' + QByteArray::number(entre(1, 200));
    m_codPostalMesa = "4400" + num(entre(1, 3), 1);
}

QByteArray GeneradorCenso::registro(bool anchoFijo)
{
    static const std::array<const char*, 24> apellidos = {
        "GARCÍA",    "FERNÁNDEZ", "GONZÁLEZ", "RODRÍGUEZ", "LÓPEZ",   "MARTÍNEZ",
        "SÁNCHEZ",   "PÉREZ",     "GÓMEZ",    "MARTÍN",    "JIMÉNEZ", "RUIZ",
        "HERNÁNDEZ", "DÍAZ",      "MUÑOZ",    "ÁLVAREZ",   "ROMERO",  "ALONSO",
        "GUTIÉRREZ", "NAVARRO",   "TORRES",   "DOMÍNGUEZ", "IBÁÑEZ",  "PEÑA"};
    static const std::array<const char*, 8> paises = {"PORTUGAL", "FRANCIA",  "ITALIA",
                                                      "RUMANÍA",  "ALEMANIA", "REINO UNIDO",
                                                      "BULGARIA", "PAÍSES BAJOS"};

    const bool cere = entre(1, 100) <= 6;
    const bool varon = entre(0, 1) == 1;
    QByteArray r(cere || anchoFijo ? 867 : 841, ' ');
    // The NIE and the document are different for every elector (a census names each person
    // once, and the load refuses one named twice): the record's number spread over the whole
    // range by a factor prime to it. The random draws they once took are still made, so that
    // every other field of a seed's file stays as it was.
    ++m_numero;
    entre(0, 9999999);
    pon(r, 1, "X" + num(int((m_numero * 7919) % 10000000), 7) + "L");
    pon(r, 12, "44");
    pon(r, 14, "TERUEL");
    pon(r, 64, num(m_distrito, 2));
    pon(r, 66, num(m_seccion, 3) + ' ');
    pon(r, 70, QByteArray(1, m_mesasSeccion == 1 ? 'U' : char('A' + m_mesa)));
    pon(r, 71, latin1("COLEGIO PÚBLICO ") + num(m_seccion, 3));
    pon(r, 171, "AULA " + QByteArray::number(m_mesa + 1));
    pon(r, 201, m_direccionMesa);
    pon(r, 401, latin1(varon ? elige(kNombresVaron, m_azar) : elige(kNombresMujer, m_azar)));
    pon(r, 421, latin1(elige(apellidos, m_azar)));
    pon(r, 446, latin1(elige(apellidos, m_azar)));
    pon(r, 471,
        latin1(elige(kCalles, m_azar)) + ' ' + QByteArray::number(entre(1, 200)) + ' ' +
            QByteArray::number(entre(1, 9)) + latin1("º ") + QByteArray::number(entre(1, 4)) +
            latin1("ª"));
    pon(r, 639, "TERUEL");
    pon(r, 789, "4400" + num(entre(1, 3), 1));
    // Born in the town itself, elsewhere in Spain or, for a few and for the electors of the
    // foreigners' census, abroad.
    const int lugar = entre(1, 100);
    QByteArray nacimiento;
    if (cere || lugar <= 5)
        nacimiento = m_paises.at(entre(0, int(m_paises.size()) - 1));
    else if (lugar <= 45)
        nacimiento = "44216";
    else
        nacimiento = m_municipios.at(entre(0, int(m_municipios.size()) - 1));
    pon(r, 794, nacimiento);
    pon(r, 799, num(entre(1, 28), 2) + num(entre(1, 12), 2) + num(entre(1925, 2008), 4));
    pon(r, 807, varon ? "V" : "M");
    entre(0, 99999999);
    pon(r, 808, num(int((m_numero * 15485863) % 100000000), 8) + "Z");
    pon(r, 817, m_codPostalMesa);
    pon(r, 822, QByteArray::number(entre(1, 999999)));
    const int g = entre(1, 100);
    pon(r, 837, QByteArray::number(g <= 3 ? 1 : g <= 20 ? 2 : g <= 55 ? 3 : 4));
    pon(r, 838, num(++m_orden % 10000, 4));
    if (cere) {
        pon(r, 842, latin1(elige(paises, m_azar)));
        pon(r, 867, entre(0, 1) ? "S" : "N");
    }
    return r;
}

} // namespace census
