/*
 * Loads and stores the one row of MIEMBROS as a DatosGenerales value, and gives a new database its
 * default education ranges. The kEnlaces table ties text columns to members and drives their
 * reading and binding in loops; the other columns are converted by name in lee() and
 * enlazaValores(). Both the SELECT and the statement of guarda() are built from
 * todasLasColumnas(), so the column lists and those two functions must change together. Writes
 * count the rows first to choose between INSERT and UPDATE, then run inside store::Escribe.
 */
#include "draw/DatosGenerales.h"

#include "store/Conexion.h"
#include "store/Escritura.h"
#include "util/Texto.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cstring>
#include <QCoreApplication>

namespace {

// Qt 6 binds a QVariant holding an empty QString as '' rather than NULL; a typed null variant
// is what the driver turns into SQL NULL.
QVariant texto(const QString& s)
{
    // Null and empty strings both become NULL, and lee() gives both back as an empty text.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}
QVariant fecha(const QDate& d)
{
    // A default QDate is invalid, so a date never filled in is stored as NULL and read back as
    // invalid.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}
QVariant entero(const std::optional<int>& n)
{
    return n ? QVariant(*n) : QVariant(QMetaType::fromType<int>());
}
std::optional<int> enteroOpcional(const QVariant& v)
{
    // The null test has to come first: toInt() turns NULL into 0, and an age that was never set
    // would become an age of 0.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Text columns of MIEMBROS, the member that holds each and its width (store/Esquema.cpp).
struct Enlace
{
    const char* columna;
    // A pointer to member lets one loop read or write the field of whichever DatosGenerales it is
    // given.
    QString DatosGenerales::*campo;
    // Reported by anchoColumna(); guarda() does not cut a text to it.
    int ancho;
};
// A text column added here is selected, read, bound and given a width with no other change in this
// code. The names go into the SQL as they stand and also serve as placeholder names.
const Enlace kEnlaces[] = {
    {"HORASORTEO", &DatosGenerales::horaSorteo, 5},
    {"JUNTADE", &DatosGenerales::juntaDe, 50},
    {"CIRC", &DatosGenerales::circ, 30},
    {"DOMICILIOJUNTAE", &DatosGenerales::domicilioJuntaE, 50},
    {"TELEFONOJUNTAE", &DatosGenerales::telefonoJuntaE, 9},
    {"FAXJUNTAE", &DatosGenerales::faxJuntaE, 9},
    {"HORARIOJUNTAE", &DatosGenerales::horarioJuntaE, 170},
    {"EMAILJUNTAE", &DatosGenerales::emailJuntaE, 170},
    {"TIPOELECCIONES", &DatosGenerales::tipoElecciones, 50},
    {"TIPOELECCIONES_LARGO", &DatosGenerales::tipoEleccionesLargo, 70},
    {"SRJUEZ", &DatosGenerales::srJuez, 50},
    {"SRJUEZLUGAR", &DatosGenerales::srJuezLugar, 50},
    {"NOMBREAYTO", &DatosGenerales::nombreAyto, 50},
    {"DOMICILIOAYTO", &DatosGenerales::domicilioAyto, 50},
    {"TELEFONOAYTO", &DatosGenerales::telefonoAyto, 9},
    {"CPOSTAYTO", &DatosGenerales::cpostAyto, 5},
    {"MUNICIPIOAYTO", &DatosGenerales::municipioAyto, 50},
    {"PROVINCIAAYTO", &DatosGenerales::provinciaAyto, 20},
    {"NOMBREALCALDE", &DatosGenerales::nombreAlcalde, 50},
    {"NOMBRESECRETARIO", &DatosGenerales::nombreSecretario, 50},
    {"OTROUSO1", &DatosGenerales::otroUso1, 60},
};

// Columns that need a conversion of their own. A name added here enters every statement built from
// todasLasColumnas(), but it also needs its line in lee() and in enlazaValores().
const char* const kOtrasColumnas[] = {"FECHAELECTORAL", "FECHASORTEO", "EDAD1",
                                      "EDAD2",          "P_TITULO_1",  "P_TITULO_2",
                                      "V_TITULO_1",     "V_TITULO_2",  "NUMSORTEOSRESERVA",
                                      "SORTEARCERE"};

QStringList todasLasColumnas()
{
    QStringList l;
    for (const Enlace& e : kEnlaces)
        l << QLatin1String(e.columna);
    for (const char* c : kOtrasColumnas)
        l << QLatin1String(c);
    return l;
}

// *filas is written only on success. COUNT(*) yields a row even for an empty table, so a failing
// next() is treated as an error too.
bool cuentaFilas(int* filas, QString* error)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM MIEMBROS")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *filas = q.value(0).toInt();
    return true;
}

} // namespace

bool DatosGenerales::completos() const
{
    // One non-zero bound is enough for a range to count as set: 0 and 4 passes, 0 and 0 does not.
    // For the hour, "00:30" is refused just like "00:00".
    return fechaElectoral.isValid() && fechaSorteo.isValid() && !EsBlanco(juntaDe) &&
           !EsBlanco(tipoElecciones) && horaSorteo.left(2) != QLatin1String("00") &&
           (pTitulo1 != 0 || pTitulo2 != 0) && (vTitulo1 != 0 || vTitulo2 != 0);
}

namespace datosgenerales {

QString mensajeFaltanDatos()
{
    return QCoreApplication::translate(
        "DatosGenerales", "NO HA CUMPLIMENTADO ALGUNO/S DE LOS SIGUIENTES DATOS:\r\r- Fecha de "
                          "las elecciones\r- Fecha y hora del sorteo\r- Junta Electoral de "
                          "...\r- Tipo de elecciones\r- Titulación de presidentes y vocales\r- "
                          "Mesas Electorales");
}

// The comparison is case-sensitive, and a column outside kEnlaces, such as FECHASORTEO, gives 0.
int anchoColumna(const char* columna)
{
    for (const Enlace& e : kEnlaces)
        if (std::strcmp(e.columna, columna) == 0)
            return e.ancho;
    return 0;
}

bool lee(DatosGenerales* datos, QString* error)
{
    *datos = DatosGenerales();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM MIEMBROS").arg(todasLasColumnas().join(u", ")))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // With no row, the defaults assigned at the start are the result; aplicaRequisitosPorDefecto()
    // relies on this for a new database.
    if (!q.next())
        return true;
    const QSqlRecord r = q.record();
    // Values are looked up by column name, so the order of the SELECT list does not matter here.
    auto valor = [&](const char* columna) { return q.value(r.indexOf(QLatin1String(columna))); };
    for (const Enlace& e : kEnlaces)
        datos->*(e.campo) = valor(e.columna).toString();
    datos->fechaElectoral = valor("FECHAELECTORAL").toDate();
    datos->fechaSorteo = valor("FECHASORTEO").toDate();
    datos->edad1 = enteroOpcional(valor("EDAD1"));
    datos->edad2 = enteroOpcional(valor("EDAD2"));
    // A NULL bound reads as 0, the same value as "not set".
    datos->pTitulo1 = valor("P_TITULO_1").toInt();
    datos->pTitulo2 = valor("P_TITULO_2").toInt();
    datos->vTitulo1 = valor("V_TITULO_1").toInt();
    datos->vTitulo2 = valor("V_TITULO_2").toInt();
    datos->numSorteosReserva = valor("NUMSORTEOSRESERVA").toInt();
    // Blanks around the letter are ignored; NULL or anything other than a capital S means false.
    datos->sortearCere = valor("SORTEARCERE").toString().trimmed() == QLatin1String("S");
    return true;
}

namespace {

// Binding by name lets the same code serve both the INSERT and the UPDATE of guarda(), whose
// placeholders are the column names after a colon.
void enlazaValores(QSqlQuery& q, const DatosGenerales& datos)
{
    for (const Enlace& e : kEnlaces)
        q.bindValue(QLatin1Char(':') + QLatin1String(e.columna), texto(datos.*(e.campo)));
    q.bindValue(QStringLiteral(":FECHAELECTORAL"), fecha(datos.fechaElectoral));
    q.bindValue(QStringLiteral(":FECHASORTEO"), fecha(datos.fechaSorteo));
    q.bindValue(QStringLiteral(":EDAD1"), entero(datos.edad1));
    q.bindValue(QStringLiteral(":EDAD2"), entero(datos.edad2));
    q.bindValue(QStringLiteral(":P_TITULO_1"), datos.pTitulo1);
    q.bindValue(QStringLiteral(":P_TITULO_2"), datos.pTitulo2);
    q.bindValue(QStringLiteral(":V_TITULO_1"), datos.vTitulo1);
    q.bindValue(QStringLiteral(":V_TITULO_2"), datos.vTitulo2);
    q.bindValue(QStringLiteral(":NUMSORTEOSRESERVA"), datos.numSorteosReserva);
    q.bindValue(QStringLiteral(":SORTEARCERE"),
                datos.sortearCere ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace

bool guarda(const DatosGenerales& datos, QString* error)
{
    int filas = 0;
    if (!cuentaFilas(&filas, error))
        return false;
    const QStringList columnas = todasLasColumnas();
    QString sql;
    // An UPDATE on an empty table would succeed without storing anything, hence the separate
    // INSERT. Its names and placeholders come from the same list, so they stay paired.
    if (filas == 0) {
        QStringList parametros;
        for (const QString& c : columnas)
            parametros << QLatin1Char(':') + c;
        sql = QStringLiteral("INSERT INTO MIEMBROS (%1) VALUES (%2)")
                  .arg(columnas.join(u", "), parametros.join(u", "));
    } else {
        // The table holds one row by design: the update applies to it whatever it holds.
        QStringList asignaciones;
        // Both %1 marks take the same name: CIRC gives "CIRC = :CIRC".
        for (const QString& c : columnas)
            asignaciones << QStringLiteral("%1 = :%1").arg(c);
        sql = QStringLiteral("UPDATE MIEMBROS SET %1").arg(asignaciones.join(u", "));
    }
    return store::Escribe(
        [&](store::Transaccion& t, QString* e) {
            QSqlQuery q = t.consulta();
            if (!q.prepare(sql)) {
                *e = store::TextoError(q.lastError());
                return false;
            }
            enlazaValores(q, datos);
            return t.ejecuta(q, e);
        },
        error);
}

bool aplicaRequisitosPorDefecto(QString* error, bool* cambiados)
{
    // Cleared before anything can fail, so every early return leaves it false.
    if (cambiados)
        *cambiados = false;
    DatosGenerales d;
    if (!lee(&d, error))
        return false;
    // lee() gives the same zeros for a missing row and for a row with unset bounds, so only the
    // count tells which statement is needed.
    int filas = 0;
    if (!cuentaFilas(&filas, error))
        return false;
    bool cambia = false;
    // A pair is replaced only when both bounds are 0; a stored 0 and 3 is left alone.
    if (d.pTitulo1 == 0 && d.pTitulo2 == 0) {
        d.pTitulo1 = 4;
        d.pTitulo2 = 4;
        cambia = true;
    }
    if (d.vTitulo1 == 0 && d.vTitulo2 == 0) {
        d.vTitulo1 = 3;
        d.vTitulo2 = 4;
        cambia = true;
    }
    if (!cambia)
        return true;
    // Only the four requirement columns: the rest of the row stays exactly as stored.
    const QString sql =
        filas == 0 ? QStringLiteral("INSERT INTO MIEMBROS (P_TITULO_1, P_TITULO_2, V_TITULO_1, "
                                    "V_TITULO_2) VALUES (:p1, :p2, :v1, :v2)")
                   : QStringLiteral("UPDATE MIEMBROS SET P_TITULO_1 = :p1, P_TITULO_2 = :p2, "
                                    "V_TITULO_1 = :v1, V_TITULO_2 = :v2");
    // All four bounds are written even if one pair was already set, that pair with the values just
    // read: presidents 2 and 4 with vocales 0 and 0 are stored as 2, 4, 3, 4.
    const bool ok = store::Escribe(
        [&](store::Transaccion& t, QString* e) {
            QSqlQuery q = t.consulta();
            q.prepare(sql);
            q.bindValue(QStringLiteral(":p1"), d.pTitulo1);
            q.bindValue(QStringLiteral(":p2"), d.pTitulo2);
            q.bindValue(QStringLiteral(":v1"), d.vTitulo1);
            q.bindValue(QStringLiteral(":v2"), d.vTitulo2);
            return t.ejecuta(q, e);
        },
        error);
    if (!ok)
        return false;
    if (cambiados)
        *cambiados = true;
    return true;
}

// The list is built on the first call and lives until the program ends, so the reference may be
// kept.
const QList<NivelEstudios>& nivelesEstudios()
{
    static const QList<NivelEstudios> niveles = {
        {QStringLiteral("01 NO SABE LEER NI ESCRIBIR"), 1},
        {QStringLiteral("02 SIN ESTUDIOS"), 2},
        {QStringLiteral("03 GRADUADO ESCOLAR O EQUIVALENTE"), 3},
        {QStringLiteral("04 BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                        "EQUIVALENTES O SUPERIORES"),
         4},
    };
    return niveles;
}

QString lugarJunta(const QString& juntaDe)
{
    // Both groups are optional and anchored at the start: "Junta de Zona de Teruel" loses "Junta
    // de " and then "Zona de ", while "Zona de Teruel" matches only the second group. The same
    // words later in the text are kept.
    static const QRegularExpression palabras(
        QStringLiteral("^\\s*(junta\\s+(electoral\\s+)?de\\s+)?(zona\\s+de\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    QString lugar = juntaDe;
    lugar.remove(palabras);
    lugar = lugar.trimmed();
    // Words alone, with no place after them, are kept as typed rather than printed as nothing.
    return lugar.isEmpty() ? juntaDe.trimmed() : lugar;
}

} // namespace datosgenerales
