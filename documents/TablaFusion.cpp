#include "documents/TablaFusion.h"

#include "census/RegistroCenso.h"
#include "store/Conexion.h"
#include "util/Codigos.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/NumeroEnLetras.h"
#include "util/Reloj.h"
#include "store/CargaMasiva.h"
#include "util/Texto.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <array>
#include <functional>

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

// Positions of the columns of a row layout by lower-case name: a run reads some forty columns
// of every row, and finding each by name in the record every time costs more than the rest of
// the row's work.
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

// Reads the columns of a source or general-data row by name, whatever their case.
class Lector
{
public:
    Lector(const Columnas& columnas, std::function<QVariant(int)> valorEn)
        : m_columnas(columnas), m_valorEn(std::move(valorEn))
    {
    }

    bool tiene(const char* campo) const { return m_columnas.indice(campo) >= 0; }
    QVariant valor(const char* campo) const
    {
        const int i = m_columnas.indice(campo);
        if (i < 0)
            throw ErrorFilaFusion(
                QStringLiteral("La selección no tiene la columna %1").arg(QLatin1String(campo)));
        return m_valorEn(i);
    }
    // The value as text; a date as dd/MM/yyyy.
    QString texto(const char* campo) const
    {
        const QVariant v = valor(campo);
        if (v.isNull())
            return QStringLiteral("");
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return FechaATexto(v.toDate());
        return v.toString();
    }
    QDate fecha(const char* campo) const { return valor(campo).toDate(); }
    int entero(const char* campo) const { return valor(campo).toInt(); }

private:
    const Columnas& m_columnas;
    std::function<QVariant(int)> m_valorEn;
};

class Fila
{
public:
    Fila() : m_v(NumColumnas) {}
    // Stores a text cut to the column's width; empty, never null, so that "set empty" and
    // "not set" stay apart in the table.
    void pon(int columna, const QString& texto)
    {
        QString t = texto.left(ancho(columna));
        m_v[columna] = t.isNull() ? QStringLiteral("") : t;
    }
    QString lee(int columna) const { return m_v.at(columna).toString(); }
    QVector<QVariant> valores() && { return std::move(m_v); }

private:
    QVector<QVariant> m_v;
};

QString ordinal(int n)
{
    return QString::number(n) + QStringLiteral("º");
}

// The draw and census rows: post texts, addresses of the elector and of the polling place.
void ramaSorteoCenso(Fila& f, const Lector& o)
{
    const QString pv = o.texto("pv");
    const QString ts = o.texto("ts");
    if (pv == QLatin1String("P"))
        f.pon(PV, QStringLiteral("PRESIDENTE/A"));
    else if (!EsBlanco(pv))
        f.pon(PV, QStringLiteral("VOCAL"));
    else
        // A line to be filled in by hand for a census elector who holds no post.
        f.pon(PV, Repite(u'_', 29));
    if (!EsBlanco(ts))
        f.pon(TS,
              ts == QLatin1String("T") ? QStringLiteral("TITULAR") : QStringLiteral("SUPLENTE"));
    if (!EsBlanco(pv))
        f.pon(ORPV, ordinal(o.entero("orpv")));
    if (!EsBlanco(ts))
        f.pon(ORTS, ordinal(o.entero("orts")));
    // A titular needs no titular/substitute words, and a station's single president no
    // number; vocales keep theirs.
    if (f.lee(TS) == QLatin1String("TITULAR") && f.lee(ORTS) == QStringLiteral("1º")) {
        f.pon(TS, QString());
        f.pon(ORTS, QString());
    }
    if (f.lee(PV) == QLatin1String("PRESIDENTE/A") && f.lee(ORPV) == QStringLiteral("1º"))
        f.pon(ORPV, QString());

    f.pon(DOMICILIOELECTOR1, o.texto("domicilioelector1"));
    f.pon(DOMICILIOELECTOR2, o.texto("domicilioelector2"));
    f.pon(DOMICILIOELECTOR3, o.texto("domicilioelector3"));
    f.pon(ENTIDAD1, o.texto("entidad1"));
    f.pon(ENTIDAD2, o.texto("entidad2"));
    f.pon(ENTIDAD3, o.texto("entidad3"));
    f.pon(CODPOSTALELECTOR, o.texto("codpostalelector"));
    f.pon(LOCALELECTORAL1, o.texto("localelectoral1"));
    f.pon(LOCALELECTORAL2, o.texto("localelectoral2"));
    f.pon(INFOADICMESA, o.texto("infoadicmesa"));
    f.pon(DIRMESA1, o.texto("dirmesa1"));
    f.pon(DIRMESA2, o.texto("dirmesa2"));
    f.pon(DIRMESA3, o.texto("dirmesa3"));
    f.pon(DIRMESA4, o.texto("dirmesa4"));
    f.pon(CODPOSTALMESA, o.texto("codpostalmesa"));
    f.pon(CODIGOMUNICIPIOELECTOR, QString());
    f.pon(DCCODIGOMUNICIPIOELECTOR, QString());
    f.pon(MUNICIPIOELECTOR, o.texto("municipio"));
    f.pon(CODNACIONALIDAD, QString());
    f.pon(NACIONALIDAD, o.texto("nacionalidad"));
}

// The list-exposition rows: municipality and nationality names come from MUNICIPI.
void ramaListas(Fila& f, const Lector& o, const TablaMunicipios& municipios)
{
    const QString muni = o.texto("muni");
    if (!EsBlanco(muni)) {
        const QString provincia = o.texto("provincia");
        f.pon(CODIGOMUNICIPIOELECTOR, muni);
        const int dc = DigitoControlMunicipio(Rellena(provincia + muni, 5, u'0', false));
        f.pon(DCCODIGOMUNICIPIOELECTOR, QString::number(dc));
        if (const auto* m = municipios.busca(provincia + muni + QString::number(dc)))
            f.pon(MUNICIPIOELECTOR, Mayusculas(m->nombre));
    }
    f.pon(DOMICILIOELECTOR1, o.texto("domicilio1"));
    f.pon(PSVIA, o.texto("psvia"));
    f.pon(SUBSECCION, o.texto("subseccion"));
    f.pon(ENT, o.texto("ent"));
    f.pon(NENT, o.texto("nent"));
    f.pon(NUCL, o.texto("nucl"));
    f.pon(NNUCL, o.texto("nnucl"));
    const QString codnac = o.texto("codnac");
    f.pon(CODNACIONALIDAD, codnac);
    if (!EsBlanco(codnac)) {
        if (const auto* m = municipios.busca(codnac))
            f.pon(NACIONALIDAD, Mayusculas(m->nombre));
    }
}

QVector<QVariant> filaFusion(const Lector& o, OrigenFusion tipo, const Lector& g,
                             const TablaMunicipios& municipios, const QDateTime& ahora)
{
    Fila f;

    if (tipo == OrigenFusion::QCinta1)
        ramaListas(f, o, municipios);
    else
        ramaSorteoCenso(f, o);

    const QString munaci = o.texto("munaci");
    f.pon(CODMUNACI, munaci);
    if (const auto* m = municipios.busca(munaci)) {
        f.pon(PROVINCIANACIMIENTO, Mayusculas(m->provincia));
        f.pon(MUNICIPIONACIMIENTO, Mayusculas(m->nombre));
    }
    f.pon(CODIGOPROVINCIAELECTOR, o.texto("provincia"));
    // The electors live in the municipality that issues the letters.
    f.pon(PROVINCIAELECTOR, Mayusculas(g.texto("provinciaayto")));
    f.pon(DISTRITO, o.texto("distrito"));
    f.pon(SECCION, o.texto("seccion"));
    f.pon(MESA, o.texto("mesa"));
    f.pon(NIA, o.texto("nia"));
    f.pon(NIE, o.texto("nie"));

    const QString nombre = o.texto("nombre");
    const QString apellido1 = o.texto("apellido1");
    const QString apellido2 = o.texto("apellido2");
    f.pon(APELLIDO1, Mayusculas(apellido1));
    f.pon(APELLIDO2, Mayusculas(apellido2));
    f.pon(NOMBRE, Mayusculas(nombre));
    f.pon(NOMBREYAPELLIDOS, Mayusculas(QuitaBlancos(nombre) + u' ' + QuitaBlancos(apellido1) +
                                         u' ' + QuitaBlancos(apellido2)));

    const QString identificador = o.texto("identificador");
    const QString dni = Mayusculas(identificador);
    f.pon(DNI, dni);
    // A long identifier is a foreigner's document: its letters are part of the number.
    f.pon(DNI_4DIGITOS,
          EnmascaraDocumento(identificador.size() > 10 ? QStringLiteral("P") : QStringLiteral("D"),
                             dni, 4));

    f.pon(GRADOESCOLARIDAD, Mayusculas(o.texto("gradoescolaridad")));
    // The drawn members' table keeps only the level code: the text is the one the census load
    // stored with that code. The list file carries no text for its levels, so its rows have
    // none.
    if (o.tiene("descgradoescolaridad"))
        f.pon(DESCGRADOESCOLARIDAD, o.texto("descgradoescolaridad"));
    else if (tipo == OrigenFusion::QCinta1)
        f.pon(DESCGRADOESCOLARIDAD, QString());
    else
        f.pon(DESCGRADOESCOLARIDAD, QString::fromLatin1(census::DescripcionGradoEscolaridad(
                                        ValorEntero(o.texto("gradoescolaridad")))));

    const QDate hoy = ahora.date();
    const QDate nacimiento = o.fecha("fenaci");
    f.pon(FECHANACIMIENTO, FechaATexto(nacimiento));
    if (nacimiento.isValid()) {
        const int edad = EdadEnAnos(nacimiento, hoy);
        f.pon(EDAD, QString::number(edad));
        f.pon(EDADL, Mayusculas(NumeroEnLetras(edad, u'M')));
    } else {
        // Without a birth date there is no age to print; a blank beats a made-up number.
        f.pon(EDAD, QString());
        f.pon(EDADL, QString());
    }

    const QString sexo = o.texto("sexo");
    if (sexo == QLatin1String(" "))
        f.pon(SEXO, QString());
    else if (sexo == QLatin1String("V"))
        f.pon(SEXO, QStringLiteral("VARON"));
    else if (sexo == QLatin1String("M"))
        f.pon(SEXO, QStringLiteral("MUJER"));
    f.pon(ORDENLISTAS, Mayusculas(o.texto("ordenenlistas")));
    f.pon(INTENCIONVOTO, o.texto("intencionvoto"));

    f.pon(FECHAELECTORAL, g.texto("fechaelectoral"));
    f.pon(JUNTAELECTORALDEZONA, g.texto("juntade"));
    f.pon(DOMICILIOJUNTAE, g.texto("domiciliojuntae"));
    f.pon(TELEFONOJUNTAE, g.texto("telefonojuntae"));
    f.pon(FAXJUNTAE, g.texto("faxjuntae"));
    f.pon(HORARIOJUNTAE, g.texto("horariojuntae"));
    f.pon(EMAILJUNTAE, g.texto("emailjuntae"));
    f.pon(CIRCUNSCRIPCION, g.texto("circ"));
    f.pon(TIPOELECCIONES, g.texto("tipoelecciones"));
    f.pon(TIPOELECCIONES_LARGO, g.texto("tipoelecciones_largo"));
    f.pon(ALCALDE, g.texto("nombrealcalde"));
    f.pon(SECRETARIO, g.texto("nombresecretario"));
    f.pon(SRJUEZ, g.texto("srjuez"));
    f.pon(SRJUEZLUGAR, g.texto("srjuezlugar"));
    f.pon(NOMBREAYTO, g.texto("nombreayto"));
    f.pon(DOMICILIOAYTO, g.texto("domicilioayto"));
    const QString municipioAyto = g.texto("municipioayto");
    f.pon(MUNICIPIOAYTO, Mayusculas(municipioAyto));
    f.pon(PROVINCIAAYTO, Mayusculas(g.texto("provinciaayto")));
    f.pon(CODIGOPOSTALAYTO, g.texto("cpostayto"));
    f.pon(TELEFONOAYTO, g.texto("telefonoayto"));
    f.pon(FECHASORTEO, g.texto("fechasorteo"));
    f.pon(HORASORTEO, g.texto("horasorteo"));

    f.pon(ANO, Mayusculas(NumeroEnLetras(hoy.year(), u'M')));
    f.pon(NUMANO, QString::number(hoy.year()));
    f.pon(NUMDIA, QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    f.pon(NUMMES, QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    f.pon(DIA, Mayusculas(NombreDia(hoy)));
    f.pon(MES, NombreMes(hoy));
    f.pon(FECHACOMPLETA, QStringLiteral("En ") + municipioAyto + QStringLiteral(", a ") +
                             QString::number(hoy.day()) + QStringLiteral(" de ") + NombreMes(hoy) +
                             QStringLiteral(" de ") + QString::number(hoy.year()));

    // "V" or a blank sex is addressed as a man, anything else (also an empty one) as a woman.
    const bool varon = ContieneAlguno(Mayusculas(sexo), QStringLiteral("V "));
    f.pon(DON, varon ? QStringLiteral("DON") : QStringLiteral("DOÑA"));
    f.pon(DONABR, varon ? QStringLiteral("D.") : QStringLiteral("Dª"));
    f.pon(GENERO, varon ? QStringLiteral("O") : QStringLiteral("A"));

    const QTime hora = ahora.time();
    f.pon(HORACOMPLETA, hora.toString(QStringLiteral("H:mm:ss")));
    f.pon(HORAS, QString::number(hora.hour()));
    f.pon(MINUTOS, QString::number(hora.minute()));
    f.pon(SEGUNDOS, QString::number(hora.second()));
    f.pon(OTROUSO1, g.texto("otrouso1"));
    return std::move(f).valores();
}

} // namespace

QVector<QVariant> FilaFusion(const QSqlRecord& origen, OrigenFusion tipo,
                             const QSqlRecord& generales, const TablaMunicipios& municipios,
                             const QDateTime& ahora)
{
    const Columnas co(origen);
    const Columnas cg(generales);
    return filaFusion(Lector(co, [&](int i) { return origen.value(i); }), tipo,
                      Lector(cg, [&](int i) { return generales.value(i); }), municipios, ahora);
}

// --- The table -----------------------------------------------------------------------------

QStringList SentenciasTMP_CERT(const QString& nombre)
{
    QStringList crear;
    crear << QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (");
    crear << QStringLiteral("ID INTEGER NOT NULL,");
    for (int c = 1; c < NumColumnas; ++c) {
        crear << QStringLiteral("%1 VARCHAR (%2) CHARACTER SET ISO8859_1 COLLATE ES_ES_CI_AI%3")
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
    const QString nombre = NombreTemporal();
    const QStringList sentencias = SentenciasTMP_CERT(nombre);
    bool creada = false;
    for (const QString& s : sentencias) {
        // Each statement runs outside any transaction, so Qt commits it at once and the new
        // table is usable by the inserts that follow.
        QSqlQuery q(db);
        if (!q.exec(s)) {
            if (error)
                *error = q.lastError().text();
            q.finish();
            if (creada)
                BorraTablaFusion(db, nombre);
            return {};
        }
        creada = true;
    }
    return nombre;
}

bool BorraTablaFusion(QSqlDatabase db, const QString& nombre, QString* error)
{
    if (!nombreTemporalValido(nombre)) {
        if (error)
            *error = QStringLiteral("Nombre de tabla temporal no válido: %1").arg(nombre);
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DROP TABLE ") + nombre)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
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

// Sets parameter `c` of the insert from a merge value: null stays null, whole numbers go as
// numbers, texts as Latin-1 bytes (the table's character set). Returns why the value cannot be
// stored as the table defines it (a character outside Latin-1, a text wider than its column),
// as the store itself would refuse it; empty when it was set.
QString ponValor(store::CargaMasiva::Sentencia& ins, int c, const QVariant& v, QByteArray& texto)
{
    if (!v.isValid() || v.isNull()) {
        ins.ponNulo(c);
        return {};
    }
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        ins.ponEntero(c, v.toLongLong());
        return {};
    default:
        break;
    }
    const QString s = v.toString();
    texto.resize(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (u > 0xFF)
            return QStringLiteral("El carácter %1 de la columna %2 no cabe en el juego de "
                                  "caracteres de la tabla.")
                .arg(s.at(i), tmpcert::nombre(c));
        texto[i] = char(u);
    }
    if (texto.size() > ins.anchoParametro(c))
        return QStringLiteral("El texto de la columna %1 es más largo que la columna.")
            .arg(tmpcert::nombre(c));
    ins.ponTexto(c, texto.constData(), int(texto.size()));
    return {};
}

} // namespace

ResultadoFusion PreparaFicheroCircular(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                       const Progreso& progreso)
{
    ResultadoFusion r;
    QSqlDatabase db = store::DBMESAS();
    if (!QRptResult.isActive()) {
        r.error = QStringLiteral("La selección de personas no está abierta.");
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

    // The rows go through the store's own bulk interface, in one transaction of a second
    // attachment: Qt's driver would convert every value through a QVariant, attach as UTF8 and
    // format a harmless error message of the engine for every insert, which made the merge rows
    // cost several times their insert. A row the store refuses is undone on its own by the
    // database, so the other rows stay. Declared after the guard, so it is closed (and its
    // statement on the table freed) before the guard drops the table.
    store::CargaMasiva carga;
    store::CargaMasiva::Sentencia* ins = nullptr;
    if (!carga.abre(store::configActual(), &r.error) ||
        !(ins = carga.prepara(sentenciaInsercion(tabla).toLatin1(), &r.error)))
        return r;
    bool ok = true;
    {
        bool hay = false;
        if (QRptResult.isValid())
            hay = true;
        else if (QRptResult.isForwardOnly() && QRptResult.at() != QSql::BeforeFirstRow)
            hay = false;
        else
            hay = QRptResult.isForwardOnly() ? QRptResult.next() : QRptResult.first();
        int id = 0;
        const Columnas columnasOrigen(QRptResult.record());
        const Lector origen(columnasOrigen, [&](int i) { return QRptResult.value(i); });
        const Columnas columnasGenerales(generales);
        const Lector lectorGenerales(columnasGenerales, [&](int i) { return generales.value(i); });
        // One instant for the whole set: the letters of one run carry the same date and time.
        const QDateTime ahora = Reloj::ahora();
        QByteArray texto;
        try {
            while (ok && hay) {
                ++id;
                QVector<QVariant> fila =
                    filaFusion(origen, sQCarga, lectorGenerales, municipios, ahora);
                fila[tmpcert::ID] = id;
                // Every parameter is set for every row, so nothing of a refused row leaks into
                // the next one.
                QString fallo;
                for (int c = 0; c < NumColumnas && fallo.isEmpty(); ++c)
                    fallo = ponValor(*ins, c, fila.at(c), texto);
                if (fallo.isEmpty() && ins->ejecuta(&fallo)) {
                    ++r.filas;
                } else {
                    ++r.fallidas;
                    qWarning("Fila de fusión %d no guardada: %s", id, qPrintable(fallo));
                    Mensajes::simple(QString::fromUtf8(kMensajeA002));
                }
                if (progreso && id % 200 == 0)
                    progreso(id, 0);
                hay = QRptResult.next();
            }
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
    if (!ok) {
        carga.deshace();
        return r;
    }
    if (!carga.cierra(&r.error))
        return r;
    if (progreso)
        progreso(r.filas + r.fallidas, r.filas + r.fallidas);
    r.ok = true;
    r.tabla = tabla;
    // The caller owns the table from here on.
    guarda.suelta();
    return r;
}
