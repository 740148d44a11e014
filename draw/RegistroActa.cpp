/*
 * Writes the record of draws and post changes into the ACTA tables and reads it back. A run is
 * stored in one call, RegistraEjecucion; a post change takes two, CambioPuesto::lee before the
 * rows move and registra after. Runs, changes and follow-up notes take their numbers from the same
 * counter and each gets a link in the chain. Historial compares those numbers to tell which event
 * came after a run and annulled it. Some functions report a database failure by throwing
 * ErrorBaseDatos, others by returning false with *error.
 */
#include "draw/RegistroActa.h"

#include "draw/Contabilidad.h"
#include "store/Acta.h"
#include "store/CadenaActa.h"
#include "store/Conexion.h"
#include "util/Azar.h"
#include "util/Equipo.h"
#include "util/Reloj.h"
#include "util/Sha256.h"
#include "util/Windows1252.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <iterator>

namespace acta {

namespace {

// Draw numbers a station's rows can have: the main draw and at most two reserve draws, with
// room to spare.
constexpr int kSorteosPosibles = 9;

// The columns of MIEMBROS a run keeps in its record: the requirements it applied and the data
// the act prints (place, session, signatories), as they stood when the run was made.
const char* const kAjustes[] = {
    "FECHAELECTORAL",  "TIPOELECCIONES", "TIPOELECCIONES_LARGO", "JUNTADE",       "CIRC",
    "FECHASORTEO",     "HORASORTEO",     "NUMSORTEOSRESERVA",    "EDAD1",         "EDAD2",
    "P_TITULO_1",      "P_TITULO_2",     "V_TITULO_1",           "V_TITULO_2",    "SORTEARCERE",
    "NOMBREAYTO",      "DOMICILIOAYTO",  "MUNICIPIOAYTO",        "PROVINCIAAYTO", "NOMBREALCALDE",
    "NOMBRESECRETARIO"};

// The blobs of the record are written with toUtf8, so bytes are decoded as UTF-8 here.
QString texto(const QVariant& v)
{
    // Text blobs come back as bytes or as text depending on the driver's version.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Dates and timestamps get one fixed format, so the saved text does not depend on the column's
// type or on the locale. A null becomes an empty text.
QString valorAjuste(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

// Builds one line "NAME=value" per setting, for example "NUMSORTEOSRESERVA=2", from the first row
// of MIEMBROS. If the table is empty the text is empty too, without the EXCLUIDOS line.
QString textoAjustes()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT * FROM miembros"));
    QString t;
    if (!q.next())
        return t;
    const QSqlRecord r = q.record();
    for (const char* c : kAjustes) {
        const QString nombre = QString::fromLatin1(c);
        // A column the table does not have is written with an empty value, so its name still
        // appears in the record.
        QString v = r.indexOf(nombre) >= 0 ? valorAjuste(r.value(nombre)) : QString();
        // The line break separates the settings; one inside a value would make leeAjustes cut the
        // value short and take the rest for another line.
        v.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        t += nombre + QLatin1Char('=') + v + QLatin1Char('\n');
    }
    // The electors the clerk excluded from the draw are part of what the run used: the act
    // states how many there were when it ran.
    QSqlQuery x(store::DBMESAS());
    x.setForwardOnly(true);
    ejecutaOFalla(x, QStringLiteral("SELECT COUNT(*) FROM CINTA WHERE EXCLUIRSORTEO='S'"));
    if (x.next())
        t += QStringLiteral("EXCLUIDOS=") + QString::number(x.value(0).toLongLong()) +
             QLatin1Char('\n');
    return t;
}

// Reads back what textoAjustes wrote. Only the first equals sign divides, so "A=b=c" gives A the
// value "b=c".
QMap<QString, QString> leeAjustes(const QString& t)
{
    QMap<QString, QString> m;
    for (const QString& l : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int igual = l.indexOf(QLatin1Char('='));
        // Leaves out lines without an equals sign (-1) and lines without a name (0).
        if (igual > 0)
            m.insert(l.left(igual), l.mid(igual + 1));
    }
    return m;
}

// MAX over no rows gives one row with a null, which reads as 0. RegistraEjecucion takes 0 as no
// load and stores a null ID_CENSO.
qint64 ultimaCarga()
{
    QSqlQuery q(store::DBMESAS());
    ejecutaOFalla(q, QStringLiteral("SELECT MAX(ID) FROM ACTA_CENSO WHERE TIPO='CENSO'"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The RESULT rows of the station of `fila`, every draw, sorted. One probe of the primary key
// per draw number (a station's rows in every draw, without the draw number, would be a scan of
// the whole table).
bool leeMesa(const QSqlRecord& fila, std::vector<EntradaFila>* filas, QString* error)
{
    filas->clear();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM result WHERE numsorteo=:n AND distrito=:d AND "
                             "seccion=:s AND mesa=:m"));
    // The statement is prepared once and only its values change. A draw number without rows for
    // the station adds nothing.
    for (int n = 1; n <= kSorteosPosibles; ++n) {
        q.bindValue(QStringLiteral(":n"), n);
        q.bindValue(QStringLiteral(":d"), fila.value(QStringLiteral("DISTRITO")));
        q.bindValue(QStringLiteral(":s"), fila.value(QStringLiteral("SECCION")));
        q.bindValue(QStringLiteral(":m"), fila.value(QStringLiteral("MESA")));
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            filas->push_back(EntradaDe(q.record()));
    }
    // CambioPuesto::registra compares two of these lists with set_difference, which needs both
    // sorted by the same order; the query itself promises none.
    std::sort(filas->begin(), filas->end());
    return true;
}

// {1, 2, 3} becomes "1,2,3", which LeeHistorial splits at the commas.
QString listaSorteos(const QList<int>& s)
{
    QStringList t;
    for (int n : s)
        t << QString::number(n);
    return t.join(QLatin1Char(','));
}

// An entry of a change's record: "key|ORDENCARGA|identifier|digest|name", the identifier and
// the name percent-encoded so that no character of theirs can break the line apart.
QString codifica(const EntradaFila& e)
{
    // The key goes in unencoded with the bars it already has, and descodifica counts on them. In
    // the identifier and the name a bar becomes %7C and a line break %0A.
    return e.clave + QLatin1Char('|') + QString::number(e.ordenCarga) + QLatin1Char('|') +
           QString::fromLatin1(QUrl::toPercentEncoding(e.identificador)) + QLatin1Char('|') +
           e.huella + QLatin1Char('|') + QString::fromLatin1(QUrl::toPercentEncoding(e.nombre));
}

EntradaFila descodifica(const QString& t)
{
    EntradaFila e;
    const QStringList p = t.split(QLatin1Char('|'));
    // The key is itself nine fields joined by bars, so a whole line has 9 + 4 = 13. Any other
    // count, an empty text included, gives an empty entry instead of a half-filled one.
    if (p.size() != 13)
        return e;
    // Records written when the store was ISO8859_1 hold the 27 letters of Windows-1252 as
    // control codes: back to the letters, as the rows read now have them.
    e.clave = w1252::ComoWindows1252(p.mid(0, 9).join(QLatin1Char('|')));
    // After the key in fields 0 to 8 come ORDENCARGA in 9, the identifier in 10, the digest in 11
    // and the name in 12, in the order codifica writes them.
    e.ordenCarga = p.at(9).toInt();
    e.identificador = w1252::ComoWindows1252(QUrl::fromPercentEncoding(p.at(10).toLatin1()));
    e.huella = p.at(11);
    e.nombre = w1252::ComoWindows1252(QUrl::fromPercentEncoding(p.at(12).toLatin1()));
    return e;
}

} // namespace

// The text kept for each draw of a void run, one line per elected member. LeeElegidos is its
// inverse, so a change to the format must be made in both.
QString TextoElegidos(const std::vector<EntradaFila>& elegidos)
{
    QString t;
    for (const EntradaFila& e : elegidos)
        t += codifica(e) + QLatin1Char('\n');
    return t;
}

std::vector<EntradaFila> LeeElegidos(const QString& texto)
{
    std::vector<EntradaFila> l;
    // Skipping empty parts removes the piece after the last line break. A malformed line still
    // adds an entry, an empty one, so the count of lines is kept.
    for (const QString& linea : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        l.push_back(descodifica(linea));
    return l;
}

namespace {

// Returns false in every case, so that a caller can store the message and leave in one statement.
bool falla(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// The row of `tabla` at the post of `clave` (and with its elector when `mismoElector`), read
// inside the caller's transaction.
bool leeFila(const QString& tabla, const QSqlRecord& clave, bool mismoElector, QSqlRecord* fila,
             QString* error)
{
    // A table name cannot be bound as a parameter and goes into the SQL as text, so only these two
    // names are expected.
    Q_ASSERT(tabla == QLatin1String("RESULT") || tabla == QLatin1String("RESULTBCK"));
    QSqlQuery q(store::DBMESAS());
    QString sql = QStringLiteral("SELECT FIRST 1 * FROM %1 WHERE NUMSORTEO=:n AND DISTRITO=:d "
                                 "AND SECCION=:s AND MESA=:m AND PV=:pv AND TS=:ts AND AB=:ab "
                                 "AND ORPV=:orpv AND ORTS=:orts")
                      .arg(tabla);
    // With this condition a row of the same post held by another elector does not count as found.
    // Without it, whoever holds the post is accepted.
    if (mismoElector)
        sql += QStringLiteral(" AND ORDENCARGA=:oc");
    q.prepare(sql);
    q.bindValue(QStringLiteral(":n"), clave.value(QStringLiteral("NUMSORTEO")));
    q.bindValue(QStringLiteral(":d"), clave.value(QStringLiteral("DISTRITO")));
    q.bindValue(QStringLiteral(":s"), clave.value(QStringLiteral("SECCION")));
    q.bindValue(QStringLiteral(":m"), clave.value(QStringLiteral("MESA")));
    q.bindValue(QStringLiteral(":pv"), clave.value(QStringLiteral("PV")));
    q.bindValue(QStringLiteral(":ts"), clave.value(QStringLiteral("TS")));
    q.bindValue(QStringLiteral(":ab"), clave.value(QStringLiteral("AB")));
    q.bindValue(QStringLiteral(":orpv"), clave.value(QStringLiteral("ORPV")));
    q.bindValue(QStringLiteral(":orts"), clave.value(QStringLiteral("ORTS")));
    if (mismoElector)
        q.bindValue(QStringLiteral(":oc"), clave.value(QStringLiteral("ORDENCARGA")));
    if (!q.exec())
        return falla(q, error);
    // A post that is not there is a failure with its own sentence, since the query itself ran
    // without error and has no message to give.
    if (!q.next()) {
        if (error)
            *error = QCoreApplication::translate("RegistroActa", "El puesto %1 no está en %2.")
                         .arg(DescribePuesto(ClavePuesto(clave)), tabla);
        return false;
    }
    *fila = q.record();
    return true;
}

} // namespace

// The text goes into the GENERADOR column of the run and into the content of its link. Public
// numbers are considered first, whatever source is installed.
QString DescripcionGenerador(bool numerosPublicos)
{
    if (numerosPublicos)
        return QStringLiteral("Números del sorteo público, método %1: todos los números salen de "
                              "los números sacados en la sesión pública, la huella del fichero "
                              "del censo y el número del primer sorteo, y cualquiera puede "
                              "repetir el sorteo con el manual.")
            .arg(publico::kMetodo);
    // Looks at the class of the source installed at this moment, so the run has to be recorded
    // while the source that drew it is still in place. Any other class falls through to the last
    // text.
    if (dynamic_cast<FuenteAzarSistema*>(&Azar::fuente()))
        return QStringLiteral("Generador propio del programa: antes de cada elección toma una "
                              "clave nueva de 256 bits de la fuente criptográfica del sistema "
                              "operativo, mezclada con el reloj de alta resolución; los números "
                              "son SHA-256 de la clave y un contador.");
    return QStringLiteral("Fuente de números fija instalada por una prueba del programa: este "
                          "sorteo no es aleatorio y no vale como sorteo público.");
}

namespace {

using store::cadena::Valores;

// The columns of Valores as an INSERT of `tabla` (names and table are the program's own).
void inserta(store::TransaccionActa& t, const char* tabla, const Valores& valores)
{
    // The names, the marks and the data grow in the same pass, so the mark at each position
    // belongs to the column at that position: columns A and B give "(A, B) VALUES (?, ?)".
    QStringList columnas, marcas;
    QVariantList datos;
    for (const auto& [columna, valor] : valores) {
        columnas << columna;
        marcas << QStringLiteral("?");
        datos << valor;
    }
    QString error;
    // The failure is thrown rather than returned, so a caller cannot go on to link a row that was
    // not written.
    if (!t.ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QString::fromLatin1(tabla), columnas.join(QStringLiteral(", ")),
                            marcas.join(QStringLiteral(", "))),
                   datos, &error))
        throw ErrorBaseDatos(error);
}

// 0 is the sign of failure and so is never the number of an entry. Historial::anulacion can
// therefore use 0 for "no event".
qint64 siguienteNumero(store::TransaccionActa& t)
{
    QString error;
    const qint64 id = t.siguienteNumero(&error);
    if (id == 0)
        throw ErrorBaseDatos(error);
    return id;
}

// The values of a run's ACTA_PUBLICO row, as they are stored and as its link reads them.
Valores valoresPublicos(qint64 id, const publico::DatosPublicos& p)
{
    // The lists are stored as text with one item per line, as LeeHistorial splits them again. A
    // column added here reaches both the table and the content of the link.
    return Valores{{QStringLiteral("ID_EJECUCION"), id},
                   {QStringLiteral("METODO"), publico::kMetodo},
                   {QStringLiteral("NUMEROS"), p.lineas.join(QLatin1Char('\n')).toUtf8()},
                   {QStringLiteral("CANONICO"), p.canonico.toUtf8()},
                   {QStringLiteral("HUELLA_CENSO"), p.huellaCenso},
                   {QStringLiteral("PRIMER_SORTEO"), p.primerSorteo},
                   {QStringLiteral("EXCLUIDOS"), publico::TextoNumeros(p.excluidos).toUtf8()},
                   {QStringLiteral("SORTEADOS_ANTES"),
                    publico::TextoNumeros(p.sorteadosAntes).toUtf8()},
                   {QStringLiteral("MESAS"), p.mesas.join(QLatin1Char('\n')).toUtf8()}};
}

// The stations of a draw's rows.
qint64 mesasDe(const std::vector<EntradaFila>& filas)
{
    QSet<QString> mesas;
    // Counting from 0, parts 1 to 3 of the key name the station and part 0 is left out: keys that
    // begin "1|01|002|A" and "2|01|002|A" count as one station.
    for (const EntradaFila& e : filas)
        mesas.insert(e.clave.section(QLatin1Char('|'), 1, 3));
    return qint64(mesas.size());
}

} // namespace

// Writes the run's row, the row of public numbers if there are any, one row per draw, and last the
// link made from the same values. Everything is inserted through the caller's transaction `t`; a
// failure throws, and the rows already written are then the caller's to undo.
void RegistraEjecucion(const DatosEjecucion& d, store::TransaccionActa& t,
                       const LectorFilas& filasDe)
{
    QString error;
    // The number is taken first because the rows of the draws, the public numbers and the link all
    // carry it.
    const qint64 id = siguienteNumero(t);
    const qint64 censo = ultimaCarga();
    // Whether a void run took the earlier draws with it is read from what it left, not
    // assumed: then their acts no longer stand.
    bool borra = false;
    if (d.nulo) {
        QList<QVariantList> filas;
        if (!t.consulta(QStringLiteral("SELECT COUNT(*) FROM result"), {}, &filas, &error))
            throw ErrorBaseDatos(error);
        // No rows left in RESULT means that the earlier draws went as well. If some remain, the
        // run is void but BORRA_SORTEOS is "N", and anulacion does not count it against earlier
        // runs.
        borra = !filas.isEmpty() && filas.first().value(0).toLongLong() == 0;
    }
    // These values serve twice, for the insert and for the link, so they are computed once: a
    // second reading of the clock could give another FIN. The incidents are joined by a blank
    // line, at which LeeHistorial separates them.
    const Valores ejecucion{
        {QStringLiteral("ID"), id},
        {QStringLiteral("INICIO"), equipo::momento(d.inicio)},
        {QStringLiteral("FIN"), equipo::momento(Reloj::ahora())},
        {QStringLiteral("EQUIPO"), equipo::nombreEquipo()},
        {QStringLiteral("USUARIO"), equipo::usuarioSistema()},
        {QStringLiteral("VERSION"), equipo::versionPrograma()},
        {QStringLiteral("ID_CENSO"), censo > 0 ? QVariant(censo) : QVariant()},
        {QStringLiteral("AJUSTES"), textoAjustes().toUtf8()},
        {QStringLiteral("GENERADOR"), DescripcionGenerador(d.publico.hay)},
        {QStringLiteral("RESULTADO"), d.nulo ? QStringLiteral("NULO") : QStringLiteral("VALIDO")},
        {QStringLiteral("BORRA_SORTEOS"), borra ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("SORTEOS"), listaSorteos(d.sorteos)},
        {QStringLiteral("INCIDENCIAS"), d.incidencias.join(QStringLiteral("\n\n")).toUtf8()}};
    inserta(t, "ACTA_EJECUCION", ejecucion);
    // Stays empty for a run without public numbers and is handed to the link all the same.
    const Valores publico = d.publico.hay ? valoresPublicos(id, d.publico) : Valores();
    if (d.publico.hay)
        inserta(t, "ACTA_PUBLICO", publico);

    // The link's content is made from the values written here, exactly as the check reads
    // them back through Qt's driver.
    QList<Valores> sorteos;
    // The position i also pairs each draw number with its entry in elegidos or elecciones. With
    // draws {1, 2, 3} and two lists in elegidos, a void run gets rows for 1 and 2 and the loop
    // ends.
    for (int i = 0; i < d.sorteos.size(); ++i) {
        const int n = d.sorteos.at(i);
        Valores sorteo;
        if (d.nulo) {
            // What the void run drew, draw by draw: nothing of it stays in RESULT, so its
            // record is the only place that says who was drawn.
            if (i >= d.elegidos.size())
                break;
            const QString& texto = d.elegidos.at(i);
            const std::vector<EntradaFila> elegidos = LeeElegidos(texto);
            // FILAS is 0 because no row remains in RESULT, while ELECCIONES and MESAS are counted
            // from the saved text. The digest is taken over the same bytes that go into INDICE.
            sorteo = {{QStringLiteral("NUMSORTEO"), n},
                      {QStringLiteral("ELECCIONES"), qint64(elegidos.size())},
                      {QStringLiteral("FILAS"), qint64(0)},
                      {QStringLiteral("MESAS"), mesasDe(elegidos)},
                      {QStringLiteral("SHA256"), QString::fromLatin1(Sha256::de(texto.toUtf8()))},
                      {QStringLiteral("INDICE"), texto.toUtf8()}};
        } else {
            // A valid run takes its rows from the reader, so a missing one is reported as a
            // database error before it is called.
            if (!filasDe)
                throw ErrorBaseDatos(QCoreApplication::translate(
                    "RegistroActa", "No se pueden leer los sorteos para el acta."));
            const std::vector<EntradaFila> filas = filasDe(n);
            // Count, stations, digest and index all come from one reading of the rows, so they
            // agree with each other. ELECCIONES comes from the run itself, with 0 where it gave no
            // figure.
            sorteo = {{QStringLiteral("NUMSORTEO"), n},
                      {QStringLiteral("ELECCIONES"),
                       i < d.elecciones.size() ? d.elecciones.at(i) : qint64(0)},
                      {QStringLiteral("FILAS"), qint64(filas.size())},
                      {QStringLiteral("MESAS"), mesasDe(filas)},
                      {QStringLiteral("SHA256"), HuellaSorteo(filas)},
                      {QStringLiteral("INDICE"), TextoIndice(filas).toUtf8()}};
        }
        // The run's number is added only for the insert; the list for the link keeps the draw's
        // values without it.
        inserta(t, "ACTA_SORTEO", Valores{{QStringLiteral("ID_EJECUCION"), id}} + sorteo);
        sorteos << sorteo;
    }
    Valores datosCenso;
    QSqlDatabase db = store::DBMESAS();
    // The data of the census load enter the link together with the run, its draws and its public
    // numbers. All the rows must be complete by now, because the content is fixed here. An empty
    // result from anadeEslabon means that the link was not written.
    if (!store::cadena::leeCenso(db, censo, &datosCenso, &error) ||
        store::cadena::anadeEslabon(
            t, id, store::cadena::kEjecucion,
            store::cadena::contenidoEjecucion(ejecucion, datosCenso, sorteos, publico), &error)
            .isEmpty())
        throw ErrorBaseDatos(error);
}

// First half of recording a change: keeps the state that the change is about to overwrite. It has
// to run before any row of the station moves, or registra would find no difference.
bool CambioPuesto::lee(const QSqlRecord& principal, const QSqlRecord& origen,
                       const QString& tablaOrigen, QString* error)
{
    QSqlRecord puesto, fuente;
    // The main post is looked up by its place alone, whoever holds it. The source row must also
    // have the elector of `origen`, so that the record names the one really chosen.
    if (!leeFila(QStringLiteral("RESULT"), principal, false, &puesto, error) ||
        !leeFila(tablaOrigen, origen, true, &fuente, error))
        return false;
    // The whole row is kept because registra uses it as the key to find the same post and station
    // again.
    m_clavePuesto = puesto;
    m_sale = EntradaDe(puesto);
    m_origen = EntradaDe(fuente);
    // Takes the station's rows in every draw, since an elector who leaves the main draw can land
    // in a reserve draw.
    return leeMesa(puesto, &m_antes, error);
}

// Second half, to be called after every move is done and only when lee returned true. It compares,
// writes the ACTA_CAMBIO row and links it.
bool CambioPuesto::registra(QString* error)
{
    QSqlRecord ahora;
    std::vector<EntradaFila> despues;
    // The post is read again by its place, so `ahora` has the elector who came in.
    if (!leeFila(QStringLiteral("RESULT"), m_clavePuesto, false, &ahora, error) ||
        !leeMesa(m_clavePuesto, &despues, error))
        return false;
    // The rows the change removed and added: both lists are sorted the same way.
    std::vector<EntradaFila> quitadas, anadidas;
    // Rows equal in both lists cancel out: with A, B before and B, C after, A is removed and C is
    // added.
    std::set_difference(m_antes.begin(), m_antes.end(), despues.begin(), despues.end(),
                        std::back_inserter(quitadas));
    std::set_difference(despues.begin(), despues.end(), m_antes.begin(), m_antes.end(),
                        std::back_inserter(anadidas));
    // The sign and a bar go before each encoded entry; LeeHistorial takes off those two characters
    // before decoding.
    QString filas;
    for (const EntradaFila& e : quitadas)
        filas += QStringLiteral("-|") + codifica(e) + QLatin1Char('\n');
    for (const EntradaFila& e : anadidas)
        filas += QStringLiteral("+|") + codifica(e) + QLatin1Char('\n');
    // siguienteNumero and inserta throw, but the callers of registra expect false and a message,
    // so the exception is turned into that here.
    try {
        QSqlDatabase db = store::DBMESAS();
        store::TransaccionActaQt t(db);
        const qint64 id = siguienteNumero(t);
        // SALE and ORIGEN come from what lee kept, and ENTRA from the row read just now, so the
        // entry shows both sides of the change.
        inserta(t, "ACTA_CAMBIO",
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("TIPO"), QString(QLatin1Char(m_tipo))},
                 {QStringLiteral("MOMENTO"), equipo::momento(Reloj::ahora())},
                 {QStringLiteral("EQUIPO"), equipo::nombreEquipo()},
                 {QStringLiteral("USUARIO"), equipo::usuarioSistema()},
                 {QStringLiteral("PUESTO"), m_sale.clave},
                 {QStringLiteral("SALE"), codifica(m_sale)},
                 {QStringLiteral("ENTRA"), codifica(EntradaDe(ahora))},
                 {QStringLiteral("ORIGEN"), codifica(m_origen)},
                 {QStringLiteral("FILAS"), filas.toUtf8()}});
        // This call gets the number and not the values, so it follows the insert.
        m_huellaCadena = store::cadena::encadenaCambio(db, id, error);
        m_id = id;
        // An empty digest means that the link failed. The false makes the caller's chain of steps
        // fail too, so that a change does not stand without its link.
        return !m_huellaCadena.isEmpty();
    } catch (const ErrorBaseDatos& e) {
        if (error)
            *error = e.mensaje();
        return false;
    }
}

// Records that all draws were deleted, as a change of type B. It has no post and no electors, so
// those columns are not given. Failures are thrown, unlike in CambioPuesto::registra.
void RegistraBorrado()
{
    QSqlDatabase db = store::DBMESAS();
    store::TransaccionActaQt t(db);
    const qint64 id = siguienteNumero(t);
    inserta(t, "ACTA_CAMBIO",
            {{QStringLiteral("ID"), id},
             {QStringLiteral("TIPO"), QStringLiteral("B")},
             {QStringLiteral("MOMENTO"), equipo::momento(Reloj::ahora())},
             {QStringLiteral("EQUIPO"), equipo::nombreEquipo()},
             {QStringLiteral("USUARIO"), equipo::usuarioSistema()}});
    QString error;
    if (store::cadena::encadenaCambio(db, id, &error).isEmpty())
        throw ErrorBaseDatos(error);
}

// A follow-up note has no table row of its own here: its bytes are the content of the link, and
// LeeNotasSeguimiento gets them back from there.
bool RegistraSeguimiento(const QByteArray& contenido, QString* error)
{
    QSqlDatabase db = store::DBMESAS();
    store::TransaccionActaQt t(db);
    // Only a store whose draw record is chained gets a link: with no run recorded there is no
    // chain to follow, and the first run starts it.
    QList<QVariantList> hay;
    if (!t.consulta(QStringLiteral("SELECT FIRST 1 ID FROM ACTA_CADENA"), {}, &hay, error))
        return false;
    // True without writing anything, so the caller sees success although the note is not in the
    // chain.
    if (hay.isEmpty())
        return true;
    const qint64 id = t.siguienteNumero(error);
    // A number of 0 is a failure and stops before the link is tried.
    return id != 0 &&
           !store::cadena::anadeEslabon(t, id, store::cadena::kSeguimiento, contenido, error).isEmpty();
}

// Gives the follow-up notes by number, which is the order they were chained in. A failed query
// throws instead of returning an empty list, which would look like a store without notes.
QList<QByteArray> LeeNotasSeguimiento()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CONTENIDO FROM ACTA_CADENA WHERE TIPO=:tipo ORDER BY ID"));
    q.bindValue(QStringLiteral(":tipo"), store::cadena::kSeguimiento);
    ejecutaOFalla(q);
    QList<QByteArray> notas;
    while (q.next()) {
        const QVariant valor = q.value(0);
        // The driver may hand the blob over as text, so that case is turned back into UTF-8 bytes.
        notas << (valor.metaType().id() == QMetaType::QByteArray ? valor.toByteArray()
                                                                 : valor.toString().toUtf8());
    }
    return notas;
}

// Only substitutions and recoveries count; a deletion of all draws is passed over. With none
// recorded it returns 0 and leaves *tipo as it was.
qint64 UltimoCambioDePuesto(char* tipo)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT FIRST 1 ID, TIPO FROM ACTA_CAMBIO WHERE TIPO IN "
                                    "('S', 'R') ORDER BY ID DESC"));
    if (!q.next())
        return 0;
    const QByteArray t = q.value(1).toString().toLatin1();
    // `tipo` may be null when the caller only wants the number.
    if (tipo)
        *tipo = t.isEmpty() ? 0 : t.at(0);
    return q.value(0).toLongLong();
}

// ---------------------------------------------------------------------------------------------

Historial LeeHistorial()
{
    // Loads the whole record into memory with five queries. The runs are read before the draws and
    // the public numbers, which are attached to runs already in the list. Loads, runs and changes
    // come by ascending number, and ultimaEjecucion relies on that.
    Historial h;
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT ID, FICHERO, TAMANO, SHA256, REGISTROS, REG_CER, "
                                    "REG_CERE, MOMENTO, EQUIPO, USUARIO, COMPLETA FROM "
                                    "ACTA_CENSO WHERE TIPO='CENSO' ORDER BY ID"));
    while (q.next()) {
        RegistroCenso c;
        c.id = q.value(0).toLongLong();
        c.fichero = q.value(1).toString();
        c.tamano = q.value(2).toLongLong();
        c.sha256 = q.value(3).toString();
        c.registros = q.value(4).toLongLong();
        c.cer = q.value(5).toLongLong();
        c.cere = q.value(6).toLongLong();
        c.momento = q.value(7).toString();
        c.equipo = q.value(8).toString();
        c.usuario = q.value(9).toString();
        c.completa = q.value(10).toString() == QLatin1String("S");
        h.cargas << c;
    }

    QSqlQuery e(store::DBMESAS());
    e.setForwardOnly(true);
    ejecutaOFalla(e, QStringLiteral("SELECT ID, INICIO, FIN, EQUIPO, USUARIO, VERSION, ID_CENSO, "
                                    "AJUSTES, GENERADOR, RESULTADO, SORTEOS, INCIDENCIAS, "
                                    "BORRA_SORTEOS FROM ACTA_EJECUCION ORDER BY ID"));
    while (e.next()) {
        // The values are taken by position in the SELECT above, so a column put in the middle
        // shifts all those after it.
        RegistroEjecucion r;
        r.id = e.value(0).toLongLong();
        r.inicio = e.value(1).toString();
        r.fin = e.value(2).toString();
        r.equipo = e.value(3).toString();
        r.usuario = e.value(4).toString();
        r.version = e.value(5).toString();
        // A null, for a run without a census load, reads as 0.
        r.idCenso = e.value(6).toLongLong();
        r.ajustes = leeAjustes(texto(e.value(7)));
        r.generador = e.value(8).toString();
        r.nulo = e.value(9).toString() == QLatin1String("NULO");
        for (const QString& s : e.value(10).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            r.sorteos << s.toInt();
        r.borraSorteos = e.value(12).toString() == QLatin1String("S");
        const QString inc = texto(e.value(11));
        // Splitting an empty text would give a list with one empty string, that is, an incident
        // that never happened.
        if (!inc.isEmpty())
            r.incidencias = inc.split(QStringLiteral("\n\n"));
        h.ejecuciones << r;
    }

    QSqlQuery s(store::DBMESAS());
    s.setForwardOnly(true);
    ejecutaOFalla(s, QStringLiteral("SELECT ID_EJECUCION, NUMSORTEO, ELECCIONES, FILAS, MESAS, "
                                    "SHA256 FROM ACTA_SORTEO ORDER BY ID_EJECUCION, NUMSORTEO"));
    while (s.next()) {
        RegistroSorteo d;
        const qint64 id = s.value(0).toLongLong();
        d.numero = s.value(1).toInt();
        d.elecciones = s.value(2).toLongLong();
        d.filas = s.value(3).toLongLong();
        d.mesas = s.value(4).toLongLong();
        d.sha256 = s.value(5).toString();
        // Each draw is attached to the run with its number, in draw order because of the ORDER BY.
        // A row whose run is not in the list is left out.
        for (RegistroEjecucion& r : h.ejecuciones)
            if (r.id == id)
                r.detalle << d;
    }

    QSqlQuery p(store::DBMESAS());
    p.setForwardOnly(true);
    ejecutaOFalla(p, QStringLiteral("SELECT ID_EJECUCION, NUMEROS, CANONICO, HUELLA_CENSO, "
                                    "PRIMER_SORTEO, EXCLUIDOS, SORTEADOS_ANTES, MESAS FROM "
                                    "ACTA_PUBLICO"));
    while (p.next()) {
        const qint64 id = p.value(0).toLongLong();
        for (RegistroEjecucion& r : h.ejecuciones) {
            if (r.id != id)
                continue;
            publico::DatosPublicos& d = r.publico;
            // There is no column for this: the row's existence is what says that the run used
            // public numbers.
            d.hay = true;
            const QString numeros = texto(p.value(1));
            // Empty lines between numbers are kept here, while empty station lines are skipped
            // further down. The test avoids a list with one empty string.
            d.lineas = numeros.isEmpty() ? QStringList() : numeros.split(QLatin1Char('\n'));
            d.canonico = texto(p.value(2));
            d.huellaCenso = p.value(3).toString();
            d.primerSorteo = p.value(4).toInt();
            d.excluidos = publico::LeeNumeros(texto(p.value(5)));
            d.sorteadosAntes = publico::LeeNumeros(texto(p.value(6)));
            d.mesas = texto(p.value(7)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }

    QSqlQuery c(store::DBMESAS());
    c.setForwardOnly(true);
    ejecutaOFalla(c, QStringLiteral("SELECT ID, TIPO, MOMENTO, EQUIPO, USUARIO, PUESTO, SALE, "
                                    "ENTRA, ORIGEN, FILAS FROM ACTA_CAMBIO ORDER BY ID"));
    while (c.next()) {
        RegistroCambio r;
        r.id = c.value(0).toLongLong();
        const QByteArray tipo = c.value(1).toString().toLatin1();
        // An empty type becomes 0, which matches none of the letters Historial looks for.
        r.tipo = tipo.isEmpty() ? 0 : tipo.at(0);
        r.momento = c.value(2).toString();
        r.equipo = c.value(3).toString();
        r.usuario = c.value(4).toString();
        r.puesto = c.value(5).toString();
        // For a deletion of all draws these columns have no text, so the three entries come out
        // empty.
        r.sale = descodifica(c.value(6).toString());
        r.entra = descodifica(c.value(7).toString());
        r.origen = descodifica(c.value(8).toString());
        // "-|" goes to the removed rows and "+|" to the added ones; mid(2) leaves the 13 fields
        // that descodifica expects. Lines with another beginning are ignored.
        for (const QString& l : texto(c.value(9)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (l.startsWith(QLatin1String("-|")))
                r.quitadas.push_back(descodifica(l.mid(2)));
            else if (l.startsWith(QLatin1String("+|")))
                r.anadidas.push_back(descodifica(l.mid(2)));
        }
        h.cambios << r;
    }
    return h;
}

// Reads the index text of one draw on its own, since LeeHistorial does not load it. An empty text
// can mean either that the row is missing or that its index is empty.
QString LeeIndice(qint64 idEjecucion, int numSorteo)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT INDICE FROM ACTA_SORTEO WHERE ID_EJECUCION=:id AND "
                             "NUMSORTEO=:n"));
    q.bindValue(QStringLiteral(":id"), idEjecucion);
    q.bindValue(QStringLiteral(":n"), numSorteo);
    ejecutaOFalla(q);
    return q.next() ? texto(q.value(0)) : QString();
}

// Goes from the newest run back, so the first hit is the latest, void ones included. The pointer
// leads into `ejecuciones` and is good only while that list stays unchanged.
const RegistroEjecucion* Historial::ultimaEjecucion(int numSorteo) const
{
    for (auto it = ejecuciones.crbegin(); it != ejecuciones.crend(); ++it)
        if (it->sorteos.contains(numSorteo))
            return &*it;
    return nullptr;
}

// Only the latest run of the draw can be in force. If run 10 was valid and run 14 for the same
// draw was void, the answer is null and not run 10, even when the void run deleted nothing.
const RegistroEjecucion* Historial::ejecucionVigente(int numSorteo) const
{
    const RegistroEjecucion* r = ultimaEjecucion(numSorteo);
    if (!r || r->nulo || !anuladaPor(r->id).isEmpty())
        return nullptr;
    return r;
}

// Empty while no later event has cleared the draws; ejecucionVigente uses that as its test.
QString Historial::anuladaPor(qint64 id) const
{
    return anulacion(id).second;
}

qint64 Historial::anuladaEn(qint64 id) const
{
    return anulacion(id).first;
}

QPair<qint64, QString> Historial::anulacion(qint64 id) const
{
    // The first event after the run that cleared every draw.
    qint64 primero = 0;
    QString motivo;
    // The three lists below are gone through one after another, not merged by time, so the lowest
    // number above `id` has to be searched for. For run 10 and events 14, 8 and 12, 14 is taken
    // first, 8 is too early and 12 replaces 14.
    auto considera = [&](qint64 otro, const QString& texto) {
        if (otro > id && (primero == 0 || otro < primero)) {
            primero = otro;
            motivo = texto;
        }
    };
    // A void run that left the earlier draws in place annuls nothing.
    for (const RegistroEjecucion& e : ejecuciones)
        if (e.nulo && e.borraSorteos)
            considera(e.id, QStringLiteral("la ejecución nula del sorteo de %1, que borró todos "
                                           "los sorteos")
                                .arg(MomentoLegible(e.inicio)));
    for (const RegistroCambio& c : cambios)
        if (c.tipo == 'B')
            considera(c.id, QStringLiteral("el borrado de todos los sorteos el %1")
                                .arg(MomentoLegible(c.momento)));
    // Every census load in the record counts, whatever its `completa` says.
    for (const RegistroCenso& c : cargas)
        considera(c.id, QStringLiteral("la carga del censo %1 el %2, que borró todos los sorteos")
                            .arg(c.fichero, MomentoLegible(c.momento)));
    // The pair is 0 and an empty text when nothing annulled the run.
    return {primero, motivo};
}

// Null for a number without a load, such as the 0 of a run that had none. The pointer is good
// while `cargas` is unchanged.
const RegistroCenso* Historial::carga(qint64 id) const
{
    for (const RegistroCenso& c : cargas)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Substitutions and recoveries numbered after the run, oldest first. Deletions are left to
// anulacion. The draw is not looked at, so a caller interested in one draw still needs tocaSorteo.
QList<RegistroCambio> Historial::cambiosDesde(qint64 idEjecucion) const
{
    QList<RegistroCambio> l;
    for (const RegistroCambio& c : cambios)
        if (c.id > idEjecucion && (c.tipo == 'S' || c.tipo == 'R'))
            l << c;
    return l;
}

// A change can touch more draws than that of its post: when a post of draw 1 is filled from
// reserve draw 2, the rows removed or added belong to both, so the answer is true for 1 and for 2.
bool RegistroCambio::tocaSorteo(int n) const
{
    if (SorteoDeClave(puesto) == n)
        return true;
    for (const auto* lista : {&quitadas, &anadidas})
        for (const EntradaFila& e : *lista)
            if (SorteoDeClave(e.clave) == n)
                return true;
    return false;
}

// A text that is not in the stored format is returned as it is, so that a moment the program
// cannot read still shows in the act instead of leaving a gap.
QString MomentoLegible(const QString& momento)
{
    const QDateTime t = QDateTime::fromString(momento, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : momento;
}

} // namespace acta
