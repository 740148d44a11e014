/*
 * Turns the rows of one draw into the texts, colours and titles of a results grid, and into a
 * spreadsheet file. The column lists tie it together: a column's field name tells textoCelda which
 * value to take from a row of consultaSorteo, and the style functions then judge that text along
 * with a few facts about the row. leeSorteo loads a draw whole, while exportaSorteo runs the same
 * query again and passes the rows on one at a time, so both give the same order. The only state
 * kept between calls is the two column lists, built on first use and constant afterwards.
 */
#include "draw/Resultados.h"

#include "util/Texto.h"

#include "draw/CalcCargo.h"
#include "store/Conexion.h"
#include "util/Fechas.h"
#include "util/SalidaFichero.h"
#include "util/Sylk.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QCoreApplication>

namespace resultados {

namespace {

Columna col(const char* campo, const QString& titulo, int ancho)
{
    return {QString::fromLatin1(campo), titulo, ancho};
}

// Title and width of a column as the results page shows it; the dialogs borrow them for the
// columns they share with the page.
const Columna* columnaResultados(const QString& campo)
{
    // The pointer returned leads into the static list of columnasResultados, so it stays valid
    // after the call. The comparison is exact, capitals included.
    for (const Columna& c : columnasResultados())
        if (c.campo == campo)
            return &c;
    // columnasReserva dereferences the result without testing it, so every name it asks for has to
    // exist in columnasResultados; renaming or removing a field there means changing the other
    // list too.
    return nullptr;
}

const QColor kRojo(255, 0, 0);
const QColor kAmarillo(255, 255, 0);
const QColor kVerde(0, 128, 0);
const QColor kAguamarina(0, 255, 255);
const QColor kLima(0, 255, 0);
const QColor kBlanco(255, 255, 255);

// The cells that take the colour of the row's post on the results page: the station, the list
// order and the post text.
bool esCampoDePuesto(const QString& campo)
{
    return campo == QLatin1String("CALC_CARGO") || campo == QLatin1String("DISTRITO") ||
           campo == QLatin1String("SECCION") || campo == QLatin1String("MESA") ||
           campo == QLatin1String("ORDENENLISTAS");
}

} // namespace

// The order here is also the order of the spreadsheet's columns, and the first seven, up to
// APELLIDO1, are the ones kColumnasFijasResultados keeps in view, so a column inserted among them
// pushes another out. Each field name has to be one that consultaSorteo returns, or one that
// textoCelda computes, because an unknown name shows as an empty cell and raises no error.
const QList<Columna>& columnasResultados()
{
    static const QList<Columna> columnas = {
        col("NUMSORTEO", QStringLiteral("Nº~SORTEO"), 4),
        col("DISTRITO", QStringLiteral("DI~ST"), 3),
        col("SECCION", QStringLiteral("SEC~CION"), 5),
        col("MESA", QStringLiteral("ME~SA"), 3),
        col("ORDENENLISTAS", QStringLiteral("ORDEN~LISTAS"), 8),
        col("CALC_CARGO", QStringLiteral("CARGO~EN LA MESA"), 31),
        col("APELLIDO1", QStringLiteral("APELLIDO 1º"), 22),
        col("APELLIDO2", QStringLiteral("APELLIDO 2º"), 22),
        col("NOMBRE", QStringLiteral("NOMBRE"), 17),
        col("IDENTIFICADOR", QStringLiteral("DOC.~IDENTIDAD"), 11),
        col("SEXO", QStringLiteral("S~X"), 2),
        col("GRADOESCOLARIDAD", QStringLiteral("TI~TU"), 3),
        col("DOMICILIOELECTOR1", QStringLiteral("ELECTOR~DOMICILIO 1"), 55),
        col("DOMICILIOELECTOR2", QStringLiteral("ELECTOR~DOMICILIO 2"), 20),
        col("DOMICILIOELECTOR3", QStringLiteral("ELECTOR~DOMICILIO 3"), 20),
        col("CODPOSTALELECTOR", QStringLiteral("COD.~POSTAL"), 7),
        col("FENACI", QStringLiteral("FECHA~NACMTO"), 10),
        col("MUNACI", QStringLiteral("CODIGO~MUN.NAC"), 9),
        col("LOOKUP_CODNUM", QStringLiteral("MUNICIPIO DE~NACIMIENTO"), 24),
        col("NACIONALIDAD", QStringLiteral("NACIONALIDAD~ELECTOR"), 25),
        col("ENTIDAD1", QStringLiteral("NOMBRE ENTIDAD~1"), 20),
        col("ENTIDAD2", QStringLiteral("NOMBRE ENTIDAD~2"), 20),
        col("ENTIDAD3", QStringLiteral("NOMBRE ENTIDAD~3"), 20),
        col("LOCALELECTORAL1", QStringLiteral("LOCAL~ELCTORAL 1"), 40),
        col("LOCALELECTORAL2", QStringLiteral("LOCAL~ELCTORAL 2 - IDIOMA"), 20),
        col("INFOADICMESA", QStringLiteral("INFORMACION~ADICIONAL MESA"), 15),
        col("DIRMESA1", QStringLiteral("DIRECCION~MESA 1"), 55),
        col("DIRMESA2", QStringLiteral("DIRECCION~MESA 2"), 20),
        col("DIRMESA3", QStringLiteral("DIRECCION~MESA 3"), 20),
        col("DIRMESA4", QStringLiteral("DIRECCION~MESA 4"), 20),
        col("CODPOSTALMESA", QStringLiteral("COD.~POSTAL"), 7),
        col("NIE", QStringLiteral("N.I.E.~ELECTOR"), 12),
        col("NIA", QStringLiteral("N.I.A.~AYUNTAMIENTO"), 15),
        col("INTENCIONVOTO", QStringLiteral("INTENCION~VOTO"), 11),
        col("TIPOFICHERO", QStringLiteral("TIPO~FICHERO"), 6),
        col("FSUSTITUCION", QStringLiteral("FECHA~SUSTITUCION"), 18),
    };
    return columnas;
}

// Nine columns that identify the post come first, matching kColumnasFijasReserva, and the personal
// data follow. PV, TS and their order numbers stand in columns of their own here, in place of the
// single CALC_CARGO text.
const QList<Columna>& columnasReserva()
{
    static const QList<Columna> columnas = [] {
        QList<Columna> l = {
            col("NUMSORTEO", QStringLiteral("Nº~SORTEO"), 4),
            *columnaResultados(QStringLiteral("DISTRITO")),
            *columnaResultados(QStringLiteral("SECCION")),
            *columnaResultados(QStringLiteral("MESA")),
            *columnaResultados(QStringLiteral("ORDENENLISTAS")),
            col("ORPV", QStringLiteral("O~R"), 3),
            col("PV", QStringLiteral("PR~VO"), 3),
            col("TS", QStringLiteral("TI~SU"), 3),
            col("ORTS", QStringLiteral("O~R"), 3),
        };
        // These borrow title and width from the results page, so a change there reaches the
        // dialogs as well. FSUSTITUCION is left out.
        const char* const resto[] = {"APELLIDO1",
                                     "APELLIDO2",
                                     "NOMBRE",
                                     "IDENTIFICADOR",
                                     "SEXO",
                                     "GRADOESCOLARIDAD",
                                     "DOMICILIOELECTOR1",
                                     "DOMICILIOELECTOR2",
                                     "DOMICILIOELECTOR3",
                                     "CODPOSTALELECTOR",
                                     "FENACI",
                                     "MUNACI",
                                     "LOOKUP_CODNUM",
                                     "NACIONALIDAD",
                                     "ENTIDAD1",
                                     "ENTIDAD2",
                                     "ENTIDAD3",
                                     "LOCALELECTORAL1",
                                     "LOCALELECTORAL2",
                                     "INFOADICMESA",
                                     "DIRMESA1",
                                     "DIRMESA2",
                                     "DIRMESA3",
                                     "DIRMESA4",
                                     "CODPOSTALMESA",
                                     "NIE",
                                     "NIA",
                                     "INTENCIONVOTO",
                                     "TIPOFICHERO"};
        for (const char* campo : resto)
            l << *columnaResultados(QString::fromLatin1(campo));
        return l;
    }();
    return columnas;
}

// Works on a copy, so the column keeps its "~" and can be rendered again with another separator:
// "ORDEN~LISTAS" gives two lines by default, or "ORDEN LISTAS" when a blank is passed.
QString tituloVisible(const QString& titulo, QChar salto)
{
    QString t = titulo;
    t.replace(QLatin1Char('~'), salto);
    return t;
}

QString textoCelda(const QSqlRecord& fila, const QString& campo)
{
    // The post text is worked out from four other fields of the row, so this case has to come
    // before the lookup by field name and its null test.
    if (campo == QLatin1String("CALC_CARGO"))
        return CalcCargo(fila.value(QStringLiteral("PV")).toString(),
                         fila.value(QStringLiteral("TS")).toString(),
                         fila.value(QStringLiteral("ORPV")).toInt(),
                         fila.value(QStringLiteral("ORTS")).toInt());
    const QVariant v = fila.value(campo);
    // Also catches a field the record does not have, since its value comes back invalid. A null
    // has to leave before the conversions below: a null floating point number would otherwise be
    // shown as 0.
    if (v.isNull())
        return {};
    // With the limit at 60, a name of 72 characters loses its last 12 and a shorter one is
    // returned whole.
    if (campo == QLatin1String("LOOKUP_CODNUM"))
        return v.toString().left(kAnchoLookupCodnum);
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return FechaATexto(v.toDate());
    // The time of day is dropped, so two moments of the same day read the same in the grid and in
    // the spreadsheet.
    case QMetaType::QDateTime:
        return FechaATexto(v.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        // Numbers are whole; the store may hand them over as floating point.
        return QString::number(qRound64(v.toDouble()));
    default:
        return v.toString();
    }
}

// At most one branch applies to a field, and whatever a branch leaves unset keeps the grid's own
// look. A row with PV "V" and TS "S" gets an aquamarine background on its station and post cells,
// no letter colour, and bold on CALC_CARGO alone.
EstiloCelda EstiloCeldaResultados(const QString& campo, const QString& texto, const QString& pv,
                                  const QString& ts, bool sustituido)
{
    EstiloCelda e;
    if (campo == QLatin1String("NUMSORTEO")) {
        // Compares the text already produced by textoCelda, so only a plain "0" stays unmarked; an
        // empty text would count as a draw number.
        if (texto != QLatin1String("0")) {
            e.letra = kRojo;
            e.negrita = true;
        }
    } else if (esCampoDePuesto(campo)) {
        const bool presidente = pv == QLatin1String("P");
        const bool vocal = pv == QLatin1String("V");
        const bool titular = ts == QLatin1String("T");
        const bool suplente = ts == QLatin1String("S");
        // Both codes have to be known before anything is painted; a row with another or an empty
        // PV or TS keeps plain cells.
        if ((presidente || vocal) && (titular || suplente)) {
            if (titular) {
                e.letra = kBlanco;
                e.fondo = presidente ? kRojo : kVerde;
            } else {
                // No letter colour is set on these light backgrounds; ModeloResultados then picks
                // one that reads well on them.
                e.fondo = presidente ? kAmarillo : kAguamarina;
            }
            e.negrita = campo == QLatin1String("CALC_CARGO");
        }
    } else if (campo == QLatin1String("APELLIDO1") && sustituido) {
        e.fondo = kLima;
        e.negrita = true;
    }
    return e;
}

// Here PV and TS are coloured each by its own value, not by the pair, so the colours do not carry
// over from the results page: yellow marks a titular in the TS column, while there it marks a
// substitute president.
EstiloCelda EstiloCeldaReserva(const QString& campo, const QString& texto, bool propuesta)
{
    EstiloCelda e;
    if (campo == QLatin1String("NUMSORTEO")) {
        if (texto != QLatin1String("0")) {
            e.letra = kRojo;
            e.negrita = true;
        }
    } else if (campo == QLatin1String("PV")) {
        if (texto == QLatin1String("P") || texto == QLatin1String("V")) {
            e.letra = kBlanco;
            e.fondo = texto == QLatin1String("P") ? kRojo : kVerde;
            e.negrita = true;
        }
    } else if (campo == QLatin1String("TS")) {
        if (texto == QLatin1String("T") || texto == QLatin1String("S")) {
            e.fondo = texto == QLatin1String("T") ? kAmarillo : kAguamarina;
            e.negrita = true;
        }
    } else if (propuesta &&
               (campo == QLatin1String("APELLIDO1") || campo == QLatin1String("APELLIDO2") ||
                campo == QLatin1String("NOMBRE"))) {
        e.fondo = kLima;
        e.negrita = true;
    }
    return e;
}

namespace {

// Shared by leeSorteo and exportaSorteo, which keeps page and spreadsheet in the same order. The
// left join keeps members whose munaci has no match, with a null name that shows as an empty cell.
// It also relies on codnum being unique in municipi, since a repeated code would repeat the
// member. Within a station PV sorts "P" before "V", so presidents come ahead of vocales.
QString consultaSorteo()
{
    return QStringLiteral("SELECT r.*, m.MNOMBRE AS LOOKUP_CODNUM FROM result r "
                          "LEFT JOIN municipi m ON m.codnum = r.munaci "
                          "WHERE r.numsorteo=:numsorteo "
                          "ORDER BY r.NUMSORTEO,r.DISTRITO,r.SECCION,r.MESA,r.PV,r.AB,r.ORPV,"
                          "r.ORTS");
}

} // namespace

bool leeSorteo(int numSorteo, QList<QSqlRecord>* filas, QString* error)
{
    // Emptied before the query runs, so a failure leaves no rows of an earlier draw in the
    // caller's list.
    filas->clear();
    QSqlQuery q(store::DBMESAS());
    // Has to be set before the query is prepared and run. Rows are visited once, in order, so the
    // driver need not keep them for going back; record() takes a copy of each.
    q.setForwardOnly(true);
    q.prepare(consultaSorteo());
    q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        filas->append(q.record());
    return true;
}

// A query that fails also counts as 0, so the result alone does not tell an empty draw from a
// store error.
int cuentaMiembros(int numSorteo)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=:numsorteo"));
    q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}

bool existeSorteo(int numSorteo)
{
    // Draws are numbered from 1, so zero and negative numbers are answered without touching the
    // store.
    if (numSorteo <= 0)
        return false;
    // The census marks of CINTA are the rows of MARCAS.
    for (const char* tabla : {"marcas", "result"}) {
        // The second table is asked only when the first gives no row, and one row is enough to
        // answer. The table name is put in by arg because SQL does not allow a bound value there;
        // it comes from the fixed list above, while the draw number is bound.
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE numsorteo=:numsorteo")
                      .arg(QLatin1String(tabla)));
        q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
        if (q.exec() && q.next())
            return true;
    }
    return false;
}

// Any number other than 1 gives the reserve name, zero included.
QString nombreSorteo(int numSorteo)
{
    return numSorteo == 1 ? QCoreApplication::translate("Resultados", "Principal")
                          : QCoreApplication::translate("Resultados", "Reserva");
}

QString tituloPagina(int numSorteo)
{
    return QCoreApplication::translate("Resultados", "Resultados ** SORTEO Nº ") +
           QString::number(numSorteo) + QStringLiteral(" - ") + nombreSorteo(numSorteo) +
           QStringLiteral(" **");
}

QString textoMiembros(int numSorteo)
{
    return QString::number(cuentaMiembros(numSorteo)) +
           QCoreApplication::translate("Resultados", " miembros");
}

// The words are literals and not taken from nombreSorteo, whose text passes through translate, so
// file names stay the same in every interface language. Draw 3 gives a name starting with
// SORTEO_NUM3_RESERVA_.
QString nombreFicheroExportacion(int numSorteo, const QDateTime& momento)
{
    return QStringLiteral("SORTEO_NUM") + QString::number(numSorteo) + QLatin1Char('_') +
           (numSorteo == 1 ? QStringLiteral("PRINCIPAL") : QStringLiteral("RESERVA")) +
           QStringLiteral("_Fechahoraexport_") + SelloFechaHora(momento) + QStringLiteral(".xls");
}

QString rutaExportacion(const QString& carpeta, int numSorteo, const QDateTime& momento)
{
    return QDir(carpeta).filePath(nombreFicheroExportacion(numSorteo, momento));
}

bool exportaSorteo(int numSorteo, const QString& ruta, QString* error)
{
    // The first column numbers the records, as the grid's export always did; its title is
    // blank. Every other cell goes as text, so codes such as list orders keep their zeros.
    // Rows go from the query to the file one by one: a city's main draw runs to tens of
    // thousands of members, and holding them (or the sheet) would cost memory in proportion.
    const QList<Columna>& columnas = columnasResultados();
    // The empty first title stands over the record number that recorre puts at the head of each
    // row. Titles and values have to stay in step: one more than the number of columns in both.
    QStringList titulos{QString()};
    for (const Columna& c : columnas)
        titulos << TituloEnUnaLinea(c.titulo);
    // Produces the rows for the writer: it runs the query, hands each finished row to `fila`, and
    // returns false with the reason in errorLectura if reading fails.
    const auto recorre = [&](const FilaSylk& fila, QString* errorLectura) {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        const auto falla = [&] {
            *errorLectura =
                QCoreApplication::translate("Resultados", "No se pudo leer el sorteo nº %1: %2")
                    .arg(numSorteo)
                    .arg(q.lastError().text());
            return false;
        };
        if (!q.prepare(consultaSorteo()))
            return falla();
        q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
        if (!q.exec())
            return falla();
        // The count starts again at each run of the lambda, so the first member is always number
        // 1.
        int n = 0;
        QVariantList valores;
        while (q.next()) {
            const QSqlRecord registro = q.record();
            // The same list is refilled for each member; without clearing it, every row would
            // carry the cells of those before it.
            valores.clear();
            valores << ++n;
            for (const Columna& c : columnas)
                valores << textoCelda(registro, c.campo);
            fila(valores);
        }
        // next() returns false both at the end of the rows and on a read error. Without this test
        // a draw cut short by the store would pass for a complete spreadsheet.
        if (q.lastError().isValid())
            return falla();
        return true;
    };
    QString errorEscritura;
    // Names, documents and addresses: no more readable than the database.
    if (!escribeSylkPorFilas(ruta, titulos, recorre, &errorEscritura,
                             PermisosDatosPersonales(store::configActual().carpeta))) {
        if (error)
            *error = errorEscritura;
        return false;
    }
    return true;
}

} // namespace resultados
