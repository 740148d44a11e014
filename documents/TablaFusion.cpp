#include "documents/TablaFusion.h"

#include "util/Windows1252.h"

#include "census/RegistroCenso.h"
#include "documents/FicheroFusion.h"
#include "draw/DatosGenerales.h"
#include "store/Conexion.h"
#include "store/Escritura.h"
#include "store/TablasTemporales.h"
#include "util/Azar.h"
#include "util/Codigos.h"
#include "util/ErrorConversion.h"
#include "util/Fechas.h"
#include "util/NumeroEnLetras.h"
#include "util/Reloj.h"
#include "util/Terminacion.h"
#include "util/Texto.h"

#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>
#include <QCoreApplication>

namespace tmpcert {
namespace {
struct Definicion
{
    const char* nombre;
    int ancho;
};

// Names and widths in table order; the enum Columna follows the same order.
constexpr std::array<Definicion, NumColumnas> kColumnas = {{
    {"ID", 0},
    {"ALCALDE", 50},
    {"ANO", 50},
    {"APELLIDO1", 25},
    {"APELLIDO2", 25},
    {"CIRCUNSCRIPCION", 50},
    {"CODIGOMUNICIPIOELECTOR", 6},
    {"CODIGOPOSTALAYTO", 5},
    {"CODIGOPROVINCIAELECTOR", 2},
    {"CODMUNACI", 6},
    {"CODNACIONALIDAD", 6},
    {"CODPOSTALELECTOR", 5},
    {"CODPOSTALMESA", 5},
    {"DCCODIGOMUNICIPIOELECTOR", 1},
    {"DESCGRADOESCOLARIDAD", 100},
    {"DIA", 50},
    {"DIRMESA1", 50},
    {"DIRMESA2", 50},
    {"DIRMESA3", 50},
    {"DIRMESA4", 50},
    {"DISTRITO", 2},
    {"DNI", 20},
    {"DNI_4DIGITOS", 20},
    {"DOMICILIOAYTO", 50},
    {"DOMICILIOELECTOR1", 100},
    {"DOMICILIOELECTOR2", 60},
    {"DOMICILIOELECTOR3", 60},
    {"DON", 5},
    {"DONABR", 5},
    {"EDAD", 3},
    {"EDADL", 50},
    {"ENT", 3},
    {"ENTIDAD1", 50},
    {"ENTIDAD2", 50},
    {"ENTIDAD3", 50},
    {"FECHACOMPLETA", 100},
    {"FECHAELECTORAL", 10},
    {"FECHANACIMIENTO", 10},
    {"FECHASORTEO", 10},
    {"GENERO", 1},
    {"GRADOESCOLARIDAD", 2},
    {"HORACOMPLETA", 50},
    {"HORAS", 2},
    {"HORASORTEO", 5},
    {"INTENCIONVOTO", 1},
    {"JUNTAELECTORALDEZONA", 50},
    {"DOMICILIOJUNTAE", 50},
    {"TELEFONOJUNTAE", 9},
    {"FAXJUNTAE", 9},
    {"HORARIOJUNTAE", 170},
    {"EMAILJUNTAE", 170},
    {"LOCALELECTORAL1", 50},
    {"LOCALELECTORAL2", 50},
    {"INFOADICMESA", 30},
    {"MES", 50},
    {"MESA", 1},
    {"MINUTOS", 2},
    {"MUNICIPIOAYTO", 50},
    {"MUNICIPIOELECTOR", 50},
    {"MUNICIPIONACIMIENTO", 50},
    {"NACIONALIDAD", 35},
    {"NENT", 25},
    {"NIA", 15},
    {"NIE", 11},
    {"NNUCL", 25},
    {"NOMBRE", 20},
    {"NOMBREAYTO", 50},
    {"NOMBREYAPELLIDOS", 100},
    {"NUCL", 2},
    {"NUMANO", 4},
    {"NUMDIA", 2},
    {"NUMMES", 2},
    {"ORDENLISTAS", 4},
    {"ORPV", 5},
    {"ORTS", 5},
    {"PROVINCIAAYTO", 50},
    {"PROVINCIAELECTOR", 30},
    {"PROVINCIANACIMIENTO", 30},
    {"PSVIA", 50},
    {"PV", 15},
    {"SECCION", 4},
    {"SECRETARIO", 50},
    {"SEGUNDOS", 2},
    {"SEXO", 5},
    {"SRJUEZ", 50},
    {"SRJUEZLUGAR", 50},
    {"SUBSECCION", 2},
    {"TELEFONOAYTO", 50},
    {"TIPOELECCIONES", 50},
    {"TIPOELECCIONES_LARGO", 70},
    {"TS", 15},
    {"OTROUSO1", 60},
}};
} // namespace

QString nombre(int columna)
{
    return QString::fromLatin1(kColumnas.at(columna).nombre);
}
int ancho(int columna)
{
    return kColumnas.at(columna).ancho;
}

QStringList nombres()
{
    QStringList l;
    for (const Definicion& d : kColumnas)
        l << QString::fromLatin1(d.nombre);
    return l;
}

} // namespace tmpcert

bool OrigenFusionDesdeTexto(const QString& sQCarga, OrigenFusion* origen)
{
    const QString t = sQCarga.trimmed().toUpper();
    if (t == QLatin1String("QRESULT"))
        *origen = OrigenFusion::QResult;
    else if (t == QLatin1String("QCINTA"))
        *origen = OrigenFusion::QCinta;
    else if (t == QLatin1String("QCINTA1"))
        *origen = OrigenFusion::QCinta1;
    else
        return false;
    return true;
}

// --- MUNICIPI ---------------------------------------------------------------------------

namespace {
QString sinBlancosFinales(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}
} // namespace

bool TablaMunicipios::carga(const QSqlDatabase& db, QString* error)
{
    m_filas.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT CODNUM, MNOMBRE, MPROVINCIA FROM MUNICIPI"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        anade(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

void TablaMunicipios::anade(const QString& codnum, const Fila& fila)
{
    m_filas.insert(sinBlancosFinales(codnum), fila);
}

const TablaMunicipios::Fila* TablaMunicipios::busca(const QString& codnum) const
{
    const auto it = m_filas.constFind(sinBlancosFinales(codnum));
    return it == m_filas.constEnd() ? nullptr : &it.value();
}

// --- One merge row ------------------------------------------------------------------------

namespace {

using namespace tmpcert;

// The columns of a source row the merge rows read, by the lower-case names the selection is
// asked for (field names are matched without regard to case).
enum Campo
{
    cDistrito,
    cSeccion,
    cMesa,
    cProvincia,
    cMunaci,
    cNia,
    cNie,
    cApellido1,
    cApellido2,
    cNombre,
    cIdentificador,
    cGradoEscolaridad,
    cDescGradoEscolaridad,
    cFenaci,
    cSexo,
    cOrdenEnListas,
    cIntencionVoto,
    // Drawn members and census.
    cPv,
    cTs,
    cOrpv,
    cOrts,
    cDomicilioElector1,
    cDomicilioElector2,
    cDomicilioElector3,
    cEntidad1,
    cEntidad2,
    cEntidad3,
    cCodPostalElector,
    cLocalElectoral1,
    cLocalElectoral2,
    cInfoAdicMesa,
    cDirMesa1,
    cDirMesa2,
    cDirMesa3,
    cDirMesa4,
    cCodPostalMesa,
    cMunicipio,
    cNacionalidad,
    // List-exposition file.
    cMuni,
    cCodNac,
    cDomicilio1,
    cPsvia,
    cSubseccion,
    cEnt,
    cNent,
    cNucl,
    cNnucl,
    NumCampos
};

constexpr std::array<const char*, NumCampos> kCampos = {
    "distrito",          "seccion",           "mesa",
    "provincia",         "munaci",            "nia",
    "nie",               "apellido1",         "apellido2",
    "nombre",            "identificador",     "gradoescolaridad",
    "descgradoescolaridad", "fenaci",         "sexo",
    "ordenenlistas",     "intencionvoto",     "pv",
    "ts",                "orpv",              "orts",
    "domicilioelector1", "domicilioelector2", "domicilioelector3",
    "entidad1",          "entidad2",          "entidad3",
    "codpostalelector",  "localelectoral1",   "localelectoral2",
    "infoadicmesa",      "dirmesa1",          "dirmesa2",
    "dirmesa3",          "dirmesa4",          "codpostalmesa",
    "municipio",         "nacionalidad",      "muni",
    "codnac",            "domicilio1",        "psvia",
    "subseccion",        "ent",               "nent",
    "nucl",              "nnucl"};

ErrorFilaFusion faltaColumna(const char* campo)
{
    return ErrorFilaFusion(
        QCoreApplication::translate("TablaFusion", "La selección no tiene la columna %1")
            .arg(QLatin1String(campo)));
}

QString mensajeFueraDeJuego(QChar caracter, int columna)
{
    return QCoreApplication::translate(
               "TablaFusion",
               "El carácter %1 de la columna %2 no cabe en el juego de caracteres de "
               "la tabla.")
        .arg(caracter, tmpcert::nombre(columna));
}

// The text without the blanks around it. Only blanks: a fixed-width field is padded with them,
// and any other character is part of the value.
QString sinBlancos(const QString& t)
{
    qsizetype i = 0, n = t.size();
    while (i < n && t.at(i) == u' ')
        ++i;
    while (n > i && t.at(n - 1) == u' ')
        --n;
    return t.mid(i, n - i);
}

bool blanco(const QString& t)
{
    for (QChar c : t)
        if (c != u' ')
            return false;
    return true;
}

// A value as the merge rows read it: a null as the empty text, a date as dd/MM/yyyy.
QString textoDe(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("");
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return FechaATexto(v.toDate());
    return v.toString();
}

// Positions of the columns of a row layout by lower-case name, the last of equal names
// winning, as Qt's record does: a run reads some forty columns of every row, and finding each
// by name in the record every time costs more than the rest of the row's work.
class Columnas
{
public:
    explicit Columnas(const QSqlRecord& disposicion)
    {
        for (int i = 0; i < disposicion.count(); ++i)
            m_indices.insert(disposicion.fieldName(i).toLower(), i);
    }
    int indice(const char* campo) const { return m_indices.value(QLatin1String(campo), -1); }

private:
    QHash<QString, int> m_indices;
};

// The source row (a QSqlRecord or the current row of a query): the value of a column as text,
// as a date or as a whole number. A column the selection lacks throws ErrorFilaFusion.
class Fuente
{
public:
    Fuente(const QSqlRecord& disposicion, std::function<QVariant(int)> valorEn)
        : m_valorEn(std::move(valorEn))
    {
        const Columnas columnas(disposicion);
        for (int c = 0; c < NumCampos; ++c)
            m_indices[size_t(c)] = columnas.indice(kCampos[size_t(c)]);
    }
    bool tiene(Campo campo) const { return m_indices[campo] >= 0; }
    QString texto(Campo campo) const { return textoDe(valor(campo)); }
    // Invalid for a null.
    QDate fecha(Campo campo) const { return valor(campo).toDate(); }
    int entero(Campo campo) const { return valor(campo).toInt(); }

private:
    QVariant valor(Campo campo) const
    {
        const int i = m_indices[campo];
        if (i < 0)
            throw faltaColumna(kCampos[campo]);
        return m_valorEn(i);
    }
    std::function<QVariant(int)> m_valorEn;
    std::array<int, NumCampos> m_indices{};
};

// Reads the columns of the general-data row by name, whatever their case.
class Generales
{
public:
    explicit Generales(const QSqlRecord& fila) : m_fila(fila), m_columnas(fila) {}
    // The value as text; a date as dd/MM/yyyy.
    QString texto(const char* campo) const
    {
        const int i = m_columnas.indice(campo);
        if (i < 0)
            throw faltaColumna(campo);
        return textoDe(m_fila.value(i));
    }

private:
    const QSqlRecord& m_fila;
    const Columnas m_columnas;
};

// Builds the merge rows of one run: one source kind, one general-data row, one instant. What
// is the same for every row (the general data, the date and time texts) is composed once, when
// the builder is made; municipality names and ages in words once per distinct value.
class ConstructorFilas
{
public:
    ConstructorFilas(OrigenFusion tipo, const QSqlRecord& generales,
                     const TablaMunicipios& municipios, const QDateTime& ahora)
        : m_tipo(tipo), m_generales(generales), m_municipios(municipios), m_ahora(ahora),
          m_hoy(ahora.date())
    {
    }

    // Builds one row (all but its ID) into `fila`, which has a value per column: every value
    // set is a text cut to its column's width (an empty text, never null, when it is set
    // empty, so that "set empty" and "not set" stay apart in the table); the others are left
    // null. When a value holds a character the table cannot store, *rechazo receives why (the
    // row is then one the table refuses). Throws ErrorConversion when a list row's
    // municipality code holds a letter, and ErrorFilaFusion when the source lacks a column it
    // must have.
    void construye(const Fuente& o, QVector<QVariant>& fila, QString* rechazo)
    {
        fila.fill(QVariant(), NumColumnas);
        m_fila = &fila;
        m_rechazo = rechazo;
        if (!m_constantesHechas)
            preparaConstantes(Generales(m_generales));

        if (m_tipo == OrigenFusion::QCinta1)
            ramaListas(o);
        else
            ramaSorteoCenso(o);

        const QString munaci = o.texto(cMunaci);
        pon(CODMUNACI, munaci);
        if (const Municipio* m = municipio(munaci)) {
            pon(PROVINCIANACIMIENTO, m->provincia);
            pon(MUNICIPIONACIMIENTO, m->nombre);
        }
        pon(CODIGOPROVINCIAELECTOR, o.texto(cProvincia));
        pon(DISTRITO, o.texto(cDistrito));
        // A section's fourth character may be a blank: "sección 001, mesa B" in a letter.
        pon(SECCION, sinBlancos(o.texto(cSeccion)));
        pon(MESA, o.texto(cMesa));
        pon(NIA, o.texto(cNia));
        pon(NIE, o.texto(cNie));

        const QString nombre = Mayusculas(o.texto(cNombre));
        const QString apellido1 = Mayusculas(o.texto(cApellido1));
        const QString apellido2 = Mayusculas(o.texto(cApellido2));
        pon(APELLIDO1, apellido1);
        pon(APELLIDO2, apellido2);
        pon(NOMBRE, nombre);
        pon(NOMBREYAPELLIDOS,
            sinBlancos(nombre) + u' ' + sinBlancos(apellido1) + u' ' + sinBlancos(apellido2));

        const QString dni = Mayusculas(o.texto(cIdentificador));
        pon(DNI, dni);
        // A long identifier is a foreigner's document: its letters are part of the number.
        pon(DNI_4DIGITOS, enmascara(dni.size() > 10, dni));

        const QString grado = o.texto(cGradoEscolaridad);
        pon(GRADOESCOLARIDAD, Mayusculas(grado));
        // The drawn members' table keeps only the level code: the text is the one the census
        // load stored with that code. The list file carries no text for its levels, so its
        // rows have none.
        if (o.tiene(cDescGradoEscolaridad))
            pon(DESCGRADOESCOLARIDAD, o.texto(cDescGradoEscolaridad));
        else if (m_tipo == OrigenFusion::QCinta1)
            pon(DESCGRADOESCOLARIDAD, QString());
        else
            pon(DESCGRADOESCOLARIDAD, QString::fromLatin1(census::DescripcionGradoEscolaridad(
                                          ValorEntero(grado))));

        const QDate nacimiento = o.fecha(cFenaci);
        if (nacimiento.isValid()) {
            pon(FECHANACIMIENTO, FechaATexto(nacimiento));
            const int edad = EdadEnAnos(nacimiento, m_hoy);
            pon(EDAD, QString::number(edad));
            pon(EDADL, edadEnLetras(edad));
        } else {
            // Without a birth date there is no age to print; a blank beats a made-up number.
            pon(FECHANACIMIENTO, QString());
            pon(EDAD, QString());
            pon(EDADL, QString());
        }

        const QString sexo = o.texto(cSexo);
        if (sexo == u" ")
            pon(SEXO, QString());
        else if (sexo == u"V")
            pon(SEXO, QStringLiteral("VARON"));
        else if (sexo == u"M")
            pon(SEXO, QStringLiteral("MUJER"));
        pon(ORDENLISTAS, Mayusculas(o.texto(cOrdenEnListas)));
        pon(INTENCIONVOTO, o.texto(cIntencionVoto));

        for (const auto& [columna, texto] : m_constantes)
            pon(columna, texto);

        // "V" or a blank sex is addressed as a man, anything else (also an empty one) as a
        // woman.
        bool varon = false;
        for (QChar c : sexo)
            varon = varon || c == u'V' || c == u'v' || c == u' ';
        pon(DON, varon ? QStringLiteral("DON") : QStringLiteral("DOÑA"));
        pon(DONABR, varon ? QStringLiteral("D.") : QStringLiteral("Dª"));
        pon(GENERO, varon ? QStringLiteral("O") : QStringLiteral("A"));
    }

private:
    struct Municipio
    {
        QString nombre;    // MNOMBRE, upper case
        QString provincia; // MPROVINCIA, upper case
    };

    // The value of a column, cut to its width.
    void pon(int columna, const QString& texto)
    {
        const qsizetype n = std::min(texto.size(), qsizetype(ancho(columna)));
        if (m_rechazo && m_rechazo->isEmpty()) {
            for (qsizetype i = 0; i < n; ++i) {
                if (texto.at(i).unicode() != 0 && w1252::Byte(texto.at(i).unicode()) == 0) {
                    *m_rechazo = mensajeFueraDeJuego(texto.at(i), columna);
                    break;
                }
            }
        }
        (*m_fila)[columna] = n == 0 ? QStringLiteral("") : texto.left(n);
    }

    // Composed at the first row, so that a run without rows reads nothing of the general data.
    void preparaConstantes(const Generales& g)
    {
        // Blanks around a typed value would open gaps in the letters' lines.
        const auto constante = [this](int columna, const QString& texto) {
            m_constantes.emplace_back(columna, texto.trimmed());
        };
        if (m_tipo != OrigenFusion::QCinta1) {
            constante(CODIGOMUNICIPIOELECTOR, QString());
            constante(DCCODIGOMUNICIPIOELECTOR, QString());
            constante(CODNACIONALIDAD, QString());
        }
        // The electors live in the municipality that issues the letters.
        constante(PROVINCIAELECTOR, Mayusculas(g.texto("provinciaayto")));
        constante(FECHAELECTORAL, g.texto("fechaelectoral"));
        constante(JUNTAELECTORALDEZONA, datosgenerales::lugarJunta(g.texto("juntade")));
        constante(DOMICILIOJUNTAE, g.texto("domiciliojuntae"));
        constante(TELEFONOJUNTAE, g.texto("telefonojuntae"));
        constante(FAXJUNTAE, g.texto("faxjuntae"));
        constante(HORARIOJUNTAE, g.texto("horariojuntae"));
        constante(EMAILJUNTAE, g.texto("emailjuntae"));
        constante(CIRCUNSCRIPCION, g.texto("circ"));
        constante(TIPOELECCIONES, g.texto("tipoelecciones"));
        constante(TIPOELECCIONES_LARGO, g.texto("tipoelecciones_largo"));
        constante(ALCALDE, g.texto("nombrealcalde"));
        constante(SECRETARIO, g.texto("nombresecretario"));
        constante(SRJUEZ, g.texto("srjuez"));
        constante(SRJUEZLUGAR, g.texto("srjuezlugar"));
        constante(NOMBREAYTO, g.texto("nombreayto"));
        constante(DOMICILIOAYTO, g.texto("domicilioayto"));
        const QString municipioAyto = g.texto("municipioayto");
        constante(MUNICIPIOAYTO, Mayusculas(municipioAyto));
        constante(PROVINCIAAYTO, Mayusculas(g.texto("provinciaayto")));
        constante(CODIGOPOSTALAYTO, g.texto("cpostayto"));
        constante(TELEFONOAYTO, g.texto("telefonoayto"));
        constante(FECHASORTEO, g.texto("fechasorteo"));
        constante(HORASORTEO, g.texto("horasorteo"));

        // One instant for the whole set: the letters of one run carry the same date and time.
        const QDate hoy = m_hoy;
        constante(ANO, Mayusculas(NumeroEnLetras(hoy.year(), u'M')));
        constante(NUMANO, QString::number(hoy.year()));
        constante(NUMDIA, QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
        constante(NUMMES, QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
        constante(DIA, Mayusculas(NombreDia(hoy)));
        constante(MES, NombreMes(hoy));
        constante(FECHACOMPLETA, QStringLiteral("En ") + municipioAyto + QStringLiteral(", a ") +
                                     QString::number(hoy.day()) + QStringLiteral(" de ") +
                                     NombreMes(hoy) + QStringLiteral(" de ") +
                                     QString::number(hoy.year()));
        const QTime hora = m_ahora.time();
        constante(HORACOMPLETA, hora.toString(QStringLiteral("H:mm:ss")));
        constante(HORAS, QString::number(hora.hour()));
        constante(MINUTOS, QString::number(hora.minute()));
        constante(SEGUNDOS, QString::number(hora.second()));
        constante(OTROUSO1, g.texto("otrouso1"));
        m_constantesHechas = true;
    }

    // The draw and census rows: post texts, addresses of the elector and of the polling place.
    void ramaSorteoCenso(const Fuente& o)
    {
        const QString pv = o.texto(cPv);
        const QString ts = o.texto(cTs);
        const bool presidente = pv == u"P";
        const bool conPv = !blanco(pv);
        const bool conTs = !blanco(ts);
        const bool titular = conTs && ts == u"T";
        if (presidente)
            pon(PV, QStringLiteral("PRESIDENTE/A"));
        else if (conPv)
            pon(PV, QStringLiteral("VOCAL"));
        else
            // A line to be filled in by hand for a census elector who holds no post.
            pon(PV, QStringLiteral("_____________________________"));
        const int orpv = conPv ? o.entero(cOrpv) : 0;
        const int orts = conTs ? o.entero(cOrts) : 0;
        // A titular needs no titular/substitute words, and a station's single president no
        // number; vocales keep theirs.
        if (titular && orts == 1) {
            pon(TS, QString());
            pon(ORTS, QString());
        } else if (conTs) {
            pon(TS, titular ? QStringLiteral("TITULAR") : QStringLiteral("SUPLENTE"));
            pon(ORTS, QString::number(orts) + u'º');
        }
        if (presidente && orpv == 1)
            pon(ORPV, QString());
        else if (conPv)
            pon(ORPV, QString::number(orpv) + u'º');

        pon(DOMICILIOELECTOR1, o.texto(cDomicilioElector1));
        pon(DOMICILIOELECTOR2, o.texto(cDomicilioElector2));
        pon(DOMICILIOELECTOR3, o.texto(cDomicilioElector3));
        pon(ENTIDAD1, o.texto(cEntidad1));
        pon(ENTIDAD2, o.texto(cEntidad2));
        pon(ENTIDAD3, o.texto(cEntidad3));
        pon(CODPOSTALELECTOR, o.texto(cCodPostalElector));
        pon(LOCALELECTORAL1, o.texto(cLocalElectoral1));
        pon(LOCALELECTORAL2, o.texto(cLocalElectoral2));
        pon(INFOADICMESA, o.texto(cInfoAdicMesa));
        pon(DIRMESA1, o.texto(cDirMesa1));
        pon(DIRMESA2, o.texto(cDirMesa2));
        pon(DIRMESA3, o.texto(cDirMesa3));
        pon(DIRMESA4, o.texto(cDirMesa4));
        pon(CODPOSTALMESA, o.texto(cCodPostalMesa));
        // Fixed-width fields of the census keep their padding in the tables; in a letter it
        // is a gap in mid-line ("TERUEL        (TERUEL)").
        pon(MUNICIPIOELECTOR, sinBlancos(o.texto(cMunicipio)));
        pon(NACIONALIDAD, sinBlancos(o.texto(cNacionalidad)));
    }

    // The list-exposition rows: municipality and nationality names come from MUNICIPI.
    void ramaListas(const Fuente& o)
    {
        const QString muni = o.texto(cMuni);
        if (!blanco(muni)) {
            const QString provincia = o.texto(cProvincia);
            pon(CODIGOMUNICIPIOELECTOR, muni);
            const int dc = DigitoControlMunicipio(Rellena(provincia + muni, 5, u'0', false));
            const QString digito = QString::number(dc);
            pon(DCCODIGOMUNICIPIOELECTOR, digito);
            if (const auto* m = m_municipios.busca(provincia + muni + digito))
                pon(MUNICIPIOELECTOR, Mayusculas(m->nombre));
        }
        pon(DOMICILIOELECTOR1, o.texto(cDomicilio1));
        pon(PSVIA, o.texto(cPsvia));
        pon(SUBSECCION, o.texto(cSubseccion));
        pon(ENT, o.texto(cEnt));
        pon(NENT, o.texto(cNent));
        pon(NUCL, o.texto(cNucl));
        pon(NNUCL, o.texto(cNnucl));
        const QString codnac = o.texto(cCodNac);
        pon(CODNACIONALIDAD, codnac);
        if (!blanco(codnac)) {
            if (const Municipio* m = municipio(codnac))
                pon(NACIONALIDAD, m->nombre);
        }
    }

    // The MUNICIPI row of a code, or null; looked up once per distinct code of the run.
    const Municipio* municipio(const QString& codigo)
    {
        auto it = m_cacheMunicipios.find(codigo);
        if (it == m_cacheMunicipios.end()) {
            std::optional<Municipio> m;
            if (const auto* fila = m_municipios.busca(codigo))
                m = Municipio{Mayusculas(fila->nombre), Mayusculas(fila->provincia)};
            it = m_cacheMunicipios.insert(codigo, std::move(m));
        }
        return it->has_value() ? &**it : nullptr;
    }

    const QString& edadEnLetras(int edad)
    {
        auto it = m_edades.find(edad);
        if (it == m_edades.end())
            it = m_edades.insert(edad, Mayusculas(NumeroEnLetras(edad, u'M')));
        return *it;
    }

    // EnmascaraDocumento(kind "P" or "D", document, 4): the document without its surrounding
    // blanks (and, for kind "D", only its digits), with all but four characters, chosen at
    // random, written as "*".
    static QString enmascara(bool largo, const QString& documento)
    {
        const QString recortado = sinBlancos(documento);
        QString doc;
        if (largo) {
            doc = recortado;
        } else {
            for (QChar c : recortado)
                if (c >= u'0' && c <= u'9')
                    doc += c;
        }
        const int n = int(doc.size());
        const int elegibles = std::min(n, 255);
        const int k = std::clamp(4, 0, elegibles);
        // A partial Fisher-Yates shuffle: the first k entries end up as k distinct positions,
        // every set of k equally likely, with exactly k draws.
        std::array<int, 255> posiciones;
        std::iota(posiciones.begin(), posiciones.begin() + elegibles, 0);
        for (int i = 0; i < k; ++i) {
            const int j = i + int(Azar::indice(uint32_t(elegibles - i)));
            std::swap(posiciones[size_t(i)], posiciones[size_t(j)]);
        }
        QString mascara(n, u'*');
        for (int i = 0; i < k; ++i)
            mascara[posiciones[size_t(i)]] = doc.at(posiciones[size_t(i)]);
        return mascara;
    }

    const OrigenFusion m_tipo;
    const QSqlRecord m_generales;
    const TablaMunicipios& m_municipios;
    const QDateTime m_ahora;
    const QDate m_hoy;
    bool m_constantesHechas = false;
    QVector<QVariant>* m_fila = nullptr;
    QString* m_rechazo = nullptr;
    std::vector<std::pair<int, QString>> m_constantes;
    QHash<QString, std::optional<Municipio>> m_cacheMunicipios;
    QHash<int, QString> m_edades;
};

} // namespace

QVector<QVariant> FilaFusion(const QSqlRecord& origen, OrigenFusion tipo,
                             const QSqlRecord& generales, const TablaMunicipios& municipios,
                             const QDateTime& ahora)
{
    const Fuente fuente(origen, [&](int i) { return origen.value(i); });
    ConstructorFilas constructor(tipo, generales, municipios, ahora);
    QVector<QVariant> fila;
    constructor.construye(fuente, fila, nullptr);
    return fila;
}

// --- The table -----------------------------------------------------------------------------

QStringList SentenciasTMP_CERT(const QString& nombre)
{
    QStringList crear;
    crear << QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (");
    crear << QStringLiteral("ID INTEGER NOT NULL,");
    for (int c = 1; c < NumColumnas; ++c) {
        crear << QStringLiteral("%1 VARCHAR (%2) CHARACTER SET WIN1252 COLLATE ES_ES_CI_AI_W1252%3")
                     .arg(tmpcert::nombre(c))
                     .arg(ancho(c))
                     .arg(c + 1 < NumColumnas ? QStringLiteral(",") : QString());
    }
    crear << QStringLiteral(")");
    return {crear.join(QLatin1Char('\n')), QStringLiteral("ALTER TABLE ") + nombre +
                                               QStringLiteral(" ADD CONSTRAINT PK_") + nombre +
                                               QStringLiteral(" PRIMARY KEY (ID)")};
}

namespace {
bool nombreTemporalValido(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^T_[0-9A-F]{24}$"));
    return re.match(nombre).hasMatch();
}
} // namespace

QString CrearTMP_CERT(QSqlDatabase db, QString* error)
{
    // Named after this attachment: one left by a killed program is dropped at the next start.
    const QString nombre = store::NombreTablaTemporal(db, error);
    if (nombre.isEmpty())
        return {};
    // The table and its key in one transaction, committed (and the commit checked) before the
    // rows go in: a table the engine has not made is never filled, and a failure leaves none.
    if (!store::Escribe(SentenciasTMP_CERT(nombre), error, db))
        return {};
    return nombre;
}

bool BorraTablaFusion(QSqlDatabase db, const QString& nombre, QString* error)
{
    if (!nombreTemporalValido(nombre)) {
        if (error)
            *error =
                QCoreApplication::translate("TablaFusion", "Nombre de tabla temporal no válido: %1")
                    .arg(nombre);
        return false;
    }
    // The drop is done only once its commit has succeeded: on a server the engine refuses it
    // at the commit while another attachment still uses the table.
    return store::Escribe(QStringLiteral("DROP TABLE ") + nombre, error, db);
}

GuardaTablaFusion::~GuardaTablaFusion()
{
    QString error;
    if (!borra(&error))
        qWarning("No se pudo borrar la tabla temporal %s: %s", qPrintable(m_tabla),
                 qPrintable(error));
}

bool GuardaTablaFusion::borra(QString* error)
{
    if (m_tabla.isEmpty())
        return true;
    const QString tabla = std::exchange(m_tabla, QString());
    return BorraTablaFusion(m_db, tabla, error);
}

// --- Building the rows ----------------------------------------------------------------------

namespace {

const char* const kMensajeA002 = "** COD. A002 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **";

// Rows sent to the table per batch: large enough to keep the statement busy, small enough that
// the values held in memory stay a few megabytes.
constexpr int kFilasPorLote = 1000;

QString sentenciaInsercion(const QString& tabla)
{
    QStringList marcas;
    for (int c = 0; c < NumColumnas; ++c)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, tmpcert::nombres().join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
}

// The single general-data row; when MIEMBROS is empty its columns read as empty.
bool leeGenerales(const QSqlDatabase& db, QSqlRecord* generales, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM MIEMBROS"))) {
        *error = q.lastError().text();
        return false;
    }
    if (q.next())
        *generales = q.record();
    else {
        *generales = q.record();
        generales->clearValues();
    }
    return true;
}

// The rows waiting to be stored, column by column as the batch insert takes them.
class Lote
{
public:
    explicit Lote(QSqlQuery& insercion) : m_ins(insercion) {}
    void anade(const QVector<QVariant>& fila)
    {
        for (int c = 0; c < NumColumnas; ++c)
            m_columnas[size_t(c)] << fila.at(c);
        ++m_filas;
    }
    int filas() const { return m_filas; }
    // Stores the rows waiting; false with the engine's message. The engine takes a statement
    // whole or not at all, so a failed batch stores none of its rows.
    bool guarda(QString* error)
    {
        if (m_filas == 0)
            return true;
        for (QVariantList& columna : m_columnas)
            m_ins.addBindValue(columna);
        const bool ok = m_ins.execBatch();
        if (!ok)
            *error = store::TextoError(
                m_ins.lastError(),
                QCoreApplication::translate("TablaFusion", "No se pudieron guardar las filas"));
        for (QVariantList& columna : m_columnas)
            columna.clear();
        m_filas = 0;
        return ok;
    }

private:
    QSqlQuery& m_ins;
    std::array<QVariantList, NumColumnas> m_columnas;
    int m_filas = 0;
};

} // namespace

ResultadoFusion PreparaFicheroCircular(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                       const Progreso& progreso, FicheroDatosFusion* fichero)
{
    ResultadoFusion r;
    QSqlDatabase db = store::DBMESAS();
    if (!QRptResult.isActive()) {
        r.error =
            QCoreApplication::translate("TablaFusion", "La selección de personas no está abierta.");
        return r;
    }
    TablaMunicipios municipios;
    QSqlRecord generales;
    if (!municipios.carga(db, &r.error) || !leeGenerales(db, &generales, &r.error))
        return r;

    const QString tabla = CrearTMP_CERT(db, &r.error);
    if (tabla.isEmpty())
        return r;
    GuardaTablaFusion guarda(db, tabla);

    // Every row of the run in one transaction, committed only when all are stored: a run that
    // stops keeps nothing. Declared after the guard, so that it is rolled back before the
    // guard drops the table.
    store::Transaccion transaccion(db);
    if (!transaccion.abre(&r.error))
        return r;
    bool ok = true;
    {
        QSqlQuery ins = transaccion.consulta();
        if (!ins.prepare(sentenciaInsercion(tabla))) {
            r.error = store::TextoError(
                ins.lastError(), QCoreApplication::translate(
                                     "TablaFusion", "No se pudo preparar la tabla de fusión"));
            return r;
        }
        Lote lote(ins);
        const auto guardaLote = [&]() {
            const int primera = r.filas - lote.filas() + 1;
            QString fallo;
            if (lote.guarda(&fallo))
                return true;
            r.error = QCoreApplication::translate(
                          "TablaFusion", "No se pudieron guardar las filas %1 a %2 de la tabla de "
                                         "fusión: %3")
                          .arg(primera)
                          .arg(r.filas)
                          .arg(fallo);
            return false;
        };

        // Where building starts: at the row the selection stands on, else at its first row (a
        // forward-only selection already past its end has none left).
        bool hay = QRptResult.isValid();
        if (!hay && !(QRptResult.isForwardOnly() && QRptResult.at() != QSql::BeforeFirstRow))
            hay = QRptResult.isForwardOnly() ? QRptResult.next() : QRptResult.first();

        int id = 0;
        QVector<QVariant> fila;
        QString rechazo;
        try {
            const Fuente fuente(QRptResult.record(), [&](int i) { return QRptResult.value(i); });
            // One instant for the whole set: the letters of one run carry the same date and
            // time.
            ConstructorFilas constructor(sQCarga, generales, municipios, Reloj::ahora());
            while (ok && hay) {
                ++id;
                constructor.construye(fuente, fila, &rechazo);
                if (rechazo.isEmpty()) {
                    // The row goes to the data file as it goes to the table: the file is
                    // the table's rows, in its order.
                    fila[tmpcert::ID] = id;
                    lote.anade(fila);
                    ++r.filas;
                    if (fichero && !fichero->fila(fila)) {
                        r.error = fichero->mensajeError();
                        ok = false;
                        break;
                    }
                    if (lote.filas() == kFilasPorLote)
                        ok = guardaLote();
                } else {
                    // A row whose values the table cannot hold (a character outside its
                    // character set) is left out with code A002 and the run goes on; its
                    // number is not reused.
                    ++r.fallidas;
                    qWarning("Fila de fusión %d no guardada: %s", id, qPrintable(rechazo));
                    rechazo.clear();
                    r.avisos << QString::fromUtf8(kMensajeA002);
                }
                if (id % 200 == 0) {
                    if (progreso)
                        progreso(id, 0);
                    // The program is asked to end: nothing of the run is kept.
                    if (ok && Terminacion::pedida()) {
                        r.error = QCoreApplication::translate(
                            "TablaFusion", "Preparación de las cartas interrumpida al "
                                           "cerrar el programa.");
                        ok = false;
                    }
                }
                if (ok)
                    hay = QRptResult.next();
            }
            if (ok)
                ok = guardaLote();
            if (ok && QRptResult.lastError().isValid()) {
                r.error = QRptResult.lastError().text();
                ok = false;
            }
        } catch (const ErrorConversion& e) {
            r.error = e.mensaje();
            ok = false;
        } catch (const ErrorFilaFusion& e) {
            r.error = e.mensaje;
            ok = false;
        }
    }
    // A store that fails to take the rows (a full disk, a lost attachment) stops the run, and
    // nothing of it is kept.
    if (!ok || !transaccion.confirma(&r.error)) {
        transaccion.deshace();
        r.filas = 0;
        if (fichero)
            fichero->descarta();
        return r;
    }
    if (progreso)
        progreso(r.filas + r.fallidas, r.filas + r.fallidas);
    r.ok = true;
    r.tabla = tabla;
    // The caller owns the table from here on.
    guarda.suelta();
    return r;
}
