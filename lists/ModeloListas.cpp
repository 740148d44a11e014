/*
 * Serves the rows of CINTA1 to a grid, keeping an ordered list of keys in memory and fetching the
 * rows behind them a page at a time. ponConsulta() and ordena() set the query, abre() turns it
 * into keys, and data() reaches a cell through valor(), filaDatos() and leePagina(). For a large
 * unfiltered table abre() takes the first page of keys and leaves the rest to a thread, whose
 * result comes back to recibeClaves() through the event queue. Opening or closing raises
 * m_generacion, so a result that belongs to an earlier query is recognised and dropped. Keys, row
 * count and cached pages describe the same order and have to be replaced together.
 */
#include "lists/ModeloListas.h"

#include "census/ModeloCenso.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/Provincias.h"
#include "util/Fechas.h"
#include "util/Texto.h"
#include "store/Acta.h"

#include <QFont>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

namespace lists {

// The position in this array is the model's column number: data() and headerData() index it
// directly. The field names go as they stand to valor(), which compares them case-sensitively, so
// they must stay in upper case.
const std::array<ColumnaLista, kNumColumnasLista> kColumnasLista = {{
    {"DISTRITO", "DI~ST", 3},
    {"SECCION", "SEC~CION", 5},
    {"SUBSECCION", "SUB~SEC", 4},
    {"MESA", "ME~SA", 3},
    {"ORDENENLISTAS", "ORDEN~LISTAS", 7},
    {"APELLIDO1", "APELLIDO 1º", 20},
    {"APELLIDO2", "APELLIDO 2º", 20},
    {"NOMBRE", "NOMBRE", 16},
    {"CALC_TIPOIDENTIFICADOR", "TIPO~DOCUMENTO", 10},
    {"IDENTIFICADOR", "Nº DOCUMENTO~IDENTIDAD", 14},
    {"CALC_SEXO", "SEXO", 6},
    {"GRADOESCOLARIDAD", "GR~ES", 3},
    {"CALC_ESTUDIOS", "GRADO~ESCOLARIDAD", 25},
    {"FENACI", "FECHA~NACMTO", 10},
    {"MUNACI", "CODIGO~MUN.NAC", 7},
    {"LOOKUP_CODNUM", "MUNICIPIO DE~NACIMIENTO", 22},
    {"PROVINCIA", "PR~NA", 3},
    {"CALC_PROVINCIA", "PROVINCIA~NACIMIENTO", 16},
    {"CODNAC", "CODG~NAC.", 7},
    {"LOOKUP_NACION", "NACIONALIDAD~ELECTOR", 18},
    {"DOMICILIO1", "DOMICILIO~ELECTOR", 40},
    {"PSVIA", "NOMBRE~PSEUDOVIA", 25},
    {"ENT", "COD~ENT", 4},
    {"NENT", "NOMBRE CORTO DE LA~ENTIDAD", 20},
    {"NUCL", "COD~NUC", 4},
    {"NNUCL", "NOMBRE CORTO DEL~NUCLEO", 20},
    {"NIE", "N.I.E. IDTF.~ELECTOR", 12},
    {"NIA", "N.I.A.~IDTF. AYTO.", 15},
}};

// Two lines, the selection and the order. abrePorPrimeraPagina() recognises the whole table by
// exactly this shape, and ordena() replaces the last line, so the order must stay on a line of its
// own.
ConsultaVista ConsultaInicialListas()
{
    return {{QStringLiteral("select * from cinta1"),
             QStringLiteral("order by distrito,seccion,mesa,fenaci,gradoescolaridad,ordencarga")},
            {}};
}

// Looks the name up in upper case in a table built on the first call. A missing name gives the
// hash's default, an empty string, which ordena() takes as a refusal. CALC_PROVINCIA sorts by
// munaci because valor() derives that text from MUNACI, not from PROVINCIA. The mixed case of the
// lines does no harm, as compacta() and primeraClave() lower it before comparing.
QString LineaOrdenLista(const QString& campo)
{
    static const QHash<QString, QString> lineas = {
        {QStringLiteral("DISTRITO"),
         QStringLiteral("order by distrito,seccion,subseccion,mesa,ordenenlistas")},
        {QStringLiteral("SECCION"), QStringLiteral("order by seccion,subseccion,mesa,ordenenlistas")},
        {QStringLiteral("SUBSECCION"), QStringLiteral("order by subseccion,mesa,ordenenlistas")},
        {QStringLiteral("MESA"), QStringLiteral("order by mesa,ordenenlistas")},
        {QStringLiteral("ORDENENLISTAS"), QStringLiteral("order by ordenenlistas")},
        {QStringLiteral("APELLIDO1"), QStringLiteral("order by apellido1,apellido2,nombre")},
        {QStringLiteral("APELLIDO2"), QStringLiteral("order by apellido2,nombre")},
        {QStringLiteral("NOMBRE"), QStringLiteral("order by nombre")},
        {QStringLiteral("TIPOIDENTIFICADOR"),
         QStringLiteral("order by tipoidentificador,identificador")},
        {QStringLiteral("CALC_TIPOIDENTIFICADOR"),
         QStringLiteral("order by tipoidentificador,identificador")},
        {QStringLiteral("IDENTIFICADOR"), QStringLiteral("order by identificador")},
        {QStringLiteral("GRADOESCOLARIDAD"), QStringLiteral("order by gradoescolaridad")},
        {QStringLiteral("CALC_ESTUDIOS"), QStringLiteral("order by gradoescolaridad")},
        {QStringLiteral("MUNACI"), QStringLiteral("ORDER BY munaci")},
        {QStringLiteral("LOOKUP_CODNUM"), QStringLiteral("ORDER BY munaci")},
        {QStringLiteral("PROVINCIA"), QStringLiteral("ORDER BY provincia")},
        {QStringLiteral("CALC_PROVINCIA"), QStringLiteral("ORDER BY munaci")},
        {QStringLiteral("CODNAC"), QStringLiteral("ORDER BY codnac")},
        {QStringLiteral("LOOKUP_NACION"), QStringLiteral("ORDER BY codnac")},
        {QStringLiteral("FENACI"), QStringLiteral("ORDER BY fenaci")},
        {QStringLiteral("SEXO"), QStringLiteral("ORDER BY sexo")},
        {QStringLiteral("CALC_SEXO"), QStringLiteral("ORDER BY sexo")},
        {QStringLiteral("DOMICILIO1"), QStringLiteral("ORDER BY domicilio1")},
        {QStringLiteral("PSVIA"), QStringLiteral("ORDER BY psvia")},
        {QStringLiteral("ENT"), QStringLiteral("ORDER BY ent,nucl")},
        {QStringLiteral("NENT"), QStringLiteral("ORDER BY nent,nucl")},
        {QStringLiteral("NUCL"), QStringLiteral("ORDER BY nucl")},
        {QStringLiteral("NNUCL"), QStringLiteral("ORDER BY nnucl")},
        {QStringLiteral("NIE"), QStringLiteral("ORDER BY nie")},
        {QStringLiteral("NIA"), QStringLiteral("ORDER BY nia")},
    };
    return lineas.value(campo.toUpper());
}

QString CalcTipoIdentificador(const QString& tipo)
{
    if (tipo == QLatin1String("D"))
        return QStringLiteral("DNI");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("PASAPORTE");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("TARJETA");
    return {};
}

// Decides on the numeric value of the code. A number outside the listed cases, such as 50, gives
// an empty text, unlike 99, which has a text of its own.
QString CalcEstudios(const QString& grado)
{
    switch (ValorEntero(grado)) {
    case 0:
        return QStringLiteral("NO APLICABLE POR SER MENOR DE 10 AÑOS");
    case 10:
        return QStringLiteral("NO SABE LEER NI ESCRIBIR");
    case 20:
        return QStringLiteral("TITULACION INFERIOR A GRADUADO ESCOLAR");
    case 30:
        return QStringLiteral("GRADUADO ESCOLAR O EQUIVALENTE");
    case 40:
        return QStringLiteral("BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                              "EQUIVALENTES O SUPERIORES");
    case 99:
        return QStringLiteral("DESCONOCIDO");
    default:
        return {};
    }
}

// Starts from the province code itself, whereas the CALC_PROVINCIA field of valor() starts from
// the birth municipality.
QString CalcProvincia(const QString& provincia)
{
    return store::NombreProvincia(provincia);
}

ModeloListas::ModeloListas(QObject* parent) : QAbstractTableModel(parent)
{
    m_consulta = ConsultaInicialListas();
    // Pages are inserted with the default cost of 1, so this limit counts pages: 40 of 200 rows,
    // at most 8000 rows held at once.
    m_paginas.setMaxCost(kPaginasEnCache);
    // ORDENCARGA must stay first: leePagina() selects the fields in this order and reads the key
    // of each row from result column 0.
    m_campos = QStringList{
        QStringLiteral("ORDENCARGA"),    QStringLiteral("PROVINCIA"),
        QStringLiteral("DISTRITO"),      QStringLiteral("SECCION"),
        QStringLiteral("SUBSECCION"),    QStringLiteral("MESA"),
        QStringLiteral("ORDENENLISTAS"), QStringLiteral("APELLIDO1"),
        QStringLiteral("APELLIDO2"),     QStringLiteral("NOMBRE"),
        QStringLiteral("TIPOIDENTIFICADOR"), QStringLiteral("IDENTIFICADOR"),
        QStringLiteral("SEXO"),          QStringLiteral("GRADOESCOLARIDAD"),
        QStringLiteral("FENACI"),        QStringLiteral("MUNACI"),
        QStringLiteral("CODNAC"),        QStringLiteral("DOMICILIO1"),
        QStringLiteral("PSVIA"),         QStringLiteral("ENT"),
        QStringLiteral("NENT"),          QStringLiteral("NUCL"),
        QStringLiteral("NNUCL"),         QStringLiteral("NIE"),
        QStringLiteral("NIA"),           QStringLiteral("MUNI")};
    for (int i = 0; i < m_campos.size(); ++i)
        m_indices.insert(m_campos.at(i), i);
}

// State shared between the model and one reading thread. The model sets cancelada and the thread
// polls it; the thread sets terminada as its last act, so a join after that hardly waits. The
// thread holds a plain pointer to this object, which therefore must not be destroyed before the
// join.
struct ModeloListas::LecturaClaves
{
    std::thread hilo;
    std::atomic<bool> cancelada{false};
    std::atomic<bool> terminada{false};
};

ModeloListas::~ModeloListas()
{
    // All reads are told to stop before the first join, so they wind down at the same time instead
    // of one after another.
    for (auto& l : m_lecturas)
        l->cancelada = true;
    // The join is needed: the thread uses this model, and destroying a std::thread that is still
    // joinable ends the program.
    for (auto& l : m_lecturas)
        l->hilo.join();
}

namespace {

// Makes ordering lines comparable whatever their case and spaces: "ORDER BY ent, nucl" and "order
// by ent,nucl" both become "orderbyent,nucl".
QString compacta(const QString& lineaOrden)
{
    QString c = lineaOrden.toLower();
    c.remove(QLatin1Char(' '));
    return c;
}

// The ordering line with the load order as last key, so equal values always come in the same
// order. `navegable`: as the index of that line holds it, so the engine can walk the index
// and stop after the first rows; otherwise written so that no index matches it, which makes
// the engine read the table and sort (for every row of a large list several times faster than
// walking an index, a random read per row).
QString ordenConDesempate(const QString& lineaOrden, bool navegable)
{
    // Adding 0 changes no value, so the order is the same: "order by nombre" becomes "order by
    // nombre, ordencarga + 0".
    if (!navegable)
        return lineaOrden + QStringLiteral(", ordencarga + 0");
    // The opening order already ends in ordencarga and is returned untouched; a second one would
    // no longer be the column list of its index.
    if (compacta(lineaOrden).endsWith(QLatin1String(",ordencarga")))
        return lineaOrden;
    return lineaOrden + QStringLiteral(", ordencarga");
}

} // namespace

bool ModeloListas::ordenConIndice(const QString& lineaOrden)
{
    // Every ordering line of the grid, and the one the page opens in, has an index of CINTA1
    // made of its columns and the load order (store::indicesListas()).
    static const QStringList conIndice = [] {
        QStringList l{compacta(ConsultaInicialListas().lineas.last())};
        for (const ColumnaLista& c : kColumnasLista)
            l << compacta(LineaOrdenLista(QString::fromLatin1(c.campo)));
        l << compacta(LineaOrdenLista(QStringLiteral("TIPOIDENTIFICADOR")));
        return l;
    }();
    // The whole line has to match, not just its first key: "order by apellido1" alone is not in
    // the list, while "order by apellido1,apellido2,nombre" is.
    return conIndice.contains(compacta(lineaOrden));
}

// True means the first page is in place and the thread is running. False, also after a failed
// query, leaves keys and row count untouched, and abre() goes on to the complete read. It has to
// run after olvidaLecturas(), since it clears m_completo and captures the current m_generacion.
bool ModeloListas::abrePorPrimeraPagina(QString* error)
{
    // Only the whole table, in an order an index gives, and only when it is large: a search
    // or an order without an index must read every key before its first row anyway.
    if (m_consulta.lineas.size() != 2 || !m_consulta.parametros.isEmpty() ||
        m_consulta.lineas.first().simplified().compare(QLatin1String("select * from cinta1"),
                                                      Qt::CaseInsensitive) != 0 ||
        !ordenConIndice(m_consulta.lineas.last()))
        return false;
    const qint64 total = totalTabla();
    // The threshold itself still counts as small: with 50000, a table of 50000 rows is read whole
    // and one of 50001 opens by its first page. The upper limit is there because Qt numbers rows
    // with an int.
    if (total <= m_umbralPrimeraPagina || total > std::numeric_limits<int>::max())
        return false;
    const QString orden = m_consulta.lineas.last();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT FIRST %1 ORDENCARGA FROM CINTA1 ").arg(kFilasPorPagina) +
                ordenConDesempate(orden, true))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    QVector<qint32> primeras;
    while (q.next())
        primeras.append(q.value(0).toInt());
    if (primeras.size() < kFilasPorPagina)
        return false; // fewer rows than kept: the complete read below tells the truth
    // From here until recibeClaves() the two sizes differ: 200 keys are known while m_filas
    // announces the whole total. Code that needs a key must check against m_claves.size(), not
    // against rowCount().
    m_claves = primeras;
    m_filas = int(total);
    m_completo = false;

    // The complete list in the same order as the synchronous read, ties by load order, read
    // on an attachment of its own so the grid stays usable meanwhile.
    auto lectura = std::make_unique<LecturaClaves>();
    // Stays valid when the unique_ptr is moved into m_lecturas, because the object itself does not
    // move.
    LecturaClaves* estado = lectura.get();
    const quint64 generacion = m_generacion;
    const QByteArray sql =
        (QStringLiteral("SELECT ORDENCARGA FROM CINTA1 ") + ordenConDesempate(orden, false))
            .toLatin1();
    // Copied here, before the thread exists, so the thread works on its own copy of the settings.
    const store::ConfigConexion config = store::configActual();
    // Registered before the thread starts, so that a closing of the connection from now on
    // (the draw's backup copy) stops it and waits for its attachment to close.
    auto registro = std::make_shared<store::LecturaEnSegundoPlano>();
    // The thread changes no member of the model; it fills its own vector and uses the model
    // pointer only to post the result. The lambda is mutable so that it can release its share of
    // registro.
    estado->hilo = std::thread([this, estado, generacion, sql, config, total, registro]() mutable {
        QVector<qint32> claves;
        claves.reserve(total);
        QString fallo;
        bool ok = false;
        bool detenida = false;
        {
            // Lives in an inner block so that it is destroyed before registro is released below;
            // otherwise whoever waits for the registration could go on while this attachment was
            // still open.
            store::CargaMasiva lector;
            store::CargaMasiva::Sentencia* s = nullptr;
            // The chain stops at the first step that fails, leaving ok false and the message of
            // that step in fallo.
            if (!registro->detenida() && lector.abre(config, &fallo) &&
                (s = lector.prepara(sql, &fallo)) && s->abreCursor(&fallo)) {
                ok = true;
                while (!estado->cancelada) {
                    if (registro->detenida()) {
                        ok = false;
                        break;
                    }
                    // The end of the rows and a read error both return false here; an empty fallo
                    // is what tells a normal end.
                    if (!s->siguiente(&fallo)) {
                        ok = fallo.isEmpty();
                        break;
                    }
                    claves.append(qint32(s->entero(0)));
                }
                s->cierraCursor();
            }
            lector.deshace();
        }
        detenida = registro->detenida();
        if (detenida) {
            // Stopped because the connection closed: only the first page stays, with no
            // error to tell (the page reopens the view when it is shown again).
            ok = false;
            fallo.clear();
        }
        registro.reset();
        // A cancelled read posts nothing. If the cancellation comes just after this check, the
        // result is still posted, and recibeClaves() drops it by its generation.
        if (!estado->cancelada)
            QMetaObject::invokeMethod(
                this,
                [this, generacion, claves = std::move(claves), ok, fallo]() mutable {
                    recibeClaves(generacion, std::move(claves), ok, fallo);
                },
                Qt::QueuedConnection);
        estado->terminada = true;
    });
    m_lecturas.push_back(std::move(lectura));
    return true;
}

// Runs on the model's own thread, by the queued call, so it may change the model and emit its
// signals. It turns the announced row count into the real one and puts the full key list in place
// of the first page.
void ModeloListas::recibeClaves(quint64 generacion, QVector<qint32> claves, bool ok,
                                const QString& fallo)
{
    // olvidaLecturas() raises the generation and sets m_completo, so a result that was already
    // queued when the view was reopened or closed ends here.
    if (generacion != m_generacion || m_completo)
        return;
    if (!ok) {
        // Only the first page is known: the view shows it alone and says why.
        beginResetModel();
        m_paginas.clear();
        m_filas = int(m_claves.size());
        m_completo = true;
        endResetModel();
        if (!fallo.isEmpty())
            emit errorClaves(fallo);
        emit clavesCompletas();
        return;
    }
    const int nuevas = int(claves.size());
    // The table may have changed since the total was taken. With 60000 rows announced and 60010
    // keys read, rows 60000 to 60009 are inserted; with 59990, rows 59990 to 59999 are removed.
    // The begin call must come before m_filas changes, as Qt requires.
    if (nuevas > m_filas) {
        beginInsertRows({}, m_filas, nuevas - 1);
        m_claves = std::move(claves);
        m_filas = nuevas;
        endInsertRows();
    } else if (nuevas < m_filas) {
        beginRemoveRows({}, nuevas, m_filas - 1);
        m_claves = std::move(claves);
        m_filas = nuevas;
        endRemoveRows();
    } else {
        m_claves = std::move(claves);
    }
    m_claves.squeeze();
    // The cached pages were built from the earlier keys and could hold other rows than the new
    // list gives at the same positions.
    m_paginas.clear();
    m_completo = true;
    // Makes the view ask again for the rows it has shown blank. An empty list is skipped, as it
    // has no last row to name.
    if (m_filas > 0)
        emit dataChanged(index(0, 0), index(m_filas - 1, kNumColumnasLista - 1));
    emit clavesCompletas();
}

// Called before the keys change, by abre() and cierra(). Setting m_completo here is what makes a
// complete read count as complete, since abre() does not set it itself.
void ModeloListas::olvidaLecturas()
{
    ++m_generacion;
    m_completo = true;
    for (auto& l : m_lecturas)
        l->cancelada = true;
    // Reads that ended are joined now; one still sorting is joined when it ends or with the
    // view.
    for (auto it = m_lecturas.begin(); it != m_lecturas.end();) {
        // Only threads that have finished are joined, so the caller is not held up by a long sort.
        if ((*it)->terminada) {
            (*it)->hilo.join();
            // erase() already returns the next element, so the iterator advances only in the other
            // branch.
            it = m_lecturas.erase(it);
        } else {
            ++it;
        }
    }
}

// The reset begins before the old keys go and must be ended on each way out, the early return
// included; otherwise attached views stay in the middle of a reset.
bool ModeloListas::abre(QString* error)
{
    beginResetModel();
    olvidaLecturas();
    m_paginas.clear();
    m_abierto = false;
    m_claves.clear();
    m_filas = 0;
    bool ok = true;
    // Read on the first opening and then kept, through cierra() as well; as long as the map is
    // empty, the next opening tries again.
    if (m_municipios.isEmpty()) {
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        ok = q.exec(QStringLiteral("select codnum, mnombre from municipi order by codnum"));
        while (ok && q.next())
            m_municipios.insert(q.value(0).toString(), q.value(1).toString());
        if (!ok && error)
            *error = q.lastError().text();
    }
    if (ok && abrePorPrimeraPagina(error)) {
        m_abierto = true;
        endResetModel();
        return true;
    }
    if (ok) {
        // Every key in order: the table (or a search's matches) read and sorted, ties by load
        // order.
        ConsultaVista claves = m_consulta;
        // A last line that is not an ordering line is left alone, because a tie-breaking key
        // appended to it would not be valid SQL.
        if (!claves.lineas.isEmpty() &&
            claves.lineas.last().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
            claves.lineas.last() = ordenConDesempate(claves.lineas.last(), false);
        ok = LeeClavesConsulta(store::DBMESAS(), claves, &m_claves, error);
    }
    m_abierto = ok;
    m_claves.squeeze();
    m_filas = int(m_claves.size());
    endResetModel();
    return ok;
}

// Query, sort mark and municipality names survive, so a later abre() shows the same view again.
// squeeze() gives back the memory of the key list, which clear() alone may keep.
void ModeloListas::cierra()
{
    beginResetModel();
    olvidaLecturas();
    m_abierto = false;
    m_filas = 0;
    m_claves.clear();
    m_claves.squeeze();
    m_paginas.clear();
    endResetModel();
}

namespace {

// The first key of an ordering line ("order by apellido1,apellido2" -> "apellido1"); empty when
// the line orders nothing.
QString primeraClave(const QString& lineaOrden)
{
    const QString l = lineaOrden.trimmed().toLower();
    static const QString prefijo = QStringLiteral("order by");
    if (!l.startsWith(prefijo))
        return {};
    // section() takes what stands before the first comma: "ORDER BY ent,nucl" gives "ent".
    return l.mid(prefijo.size()).section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

void ModeloListas::ponConsulta(const ConsultaVista& consulta)
{
    m_consulta = consulta;
    // value() gives an empty string when the query has no lines, which leads to no marked column.
    const QString clave = primeraClave(consulta.lineas.value(consulta.lineas.size() - 1));
    QString marcada;
    // Several columns can share a first key: MUNACI, LOOKUP_CODNUM and CALC_PROVINCIA all sort by
    // munaci. Without this test a mark on LOOKUP_CODNUM would jump to MUNACI, the first match in
    // the loop below.
    if (!clave.isEmpty() && primeraClave(LineaOrdenLista(m_sColumna)) == clave) {
        marcada = m_sColumna; // the column clicked last still gives this order
    } else if (!clave.isEmpty()) {
        for (const ColumnaLista& c : kColumnasLista) {
            if (primeraClave(LineaOrdenLista(QString::fromLatin1(c.campo))) == clave) {
                marcada = QString::fromLatin1(c.campo);
                break;
            }
        }
    }
    if (marcada != m_sColumna) {
        m_sColumna = marcada;
        emit headerDataChanged(Qt::Horizontal, 0, kNumColumnasLista - 1);
    }
}

bool ModeloListas::ordena(const QString& campo, QString* error)
{
    if (rowCount() == 0)
        return false;
    const QString linea = LineaOrdenLista(campo);
    if (linea.isEmpty())
        return false;
    m_sColumna = campo.toUpper();
    // The last line is removed without being looked at, so the query given to ponConsulta() must
    // end in its ordering line; a filter in that place would be lost.
    if (!m_consulta.lineas.isEmpty())
        m_consulta.lineas.removeLast();
    m_consulta.lineas.append(linea);
    const bool ok = abre(error);
    // Sent even when the opening failed, because the marked column has already changed.
    emit headerDataChanged(Qt::Horizontal, 0, kNumColumnasLista - 1);
    return ok;
}

// A negative m_total means not known yet. The stored count is tried first and the table is counted
// only without one. A failure returns 0 and keeps nothing, so the next call tries again, and
// abre() meanwhile treats the table as small.
qint64 ModeloListas::totalTabla(QString* error) const
{
    if (m_total >= 0)
        return m_total;
    // The count of the last list load, kept with its fingerprint in the load's transaction,
    // saves reading the whole table; a list loaded before that was kept is counted.
    {
        QSqlDatabase db = store::DBMESAS();
        const qint64 guardado = store::UltimaCargaCompleta(db, QStringLiteral("LISTAS"));
        if (guardado >= 0) {
            m_total = guardado;
            return m_total;
        }
    }
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(QStringLiteral("SELECT COUNT (*) FROM cinta1")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return 0;
    }
    m_total = q.value(0).toLongLong();
    return m_total;
}

int ModeloListas::rowCount(const QModelIndex& parent) const
{
    // Uses m_filas rather than the number of keys, so the scroll bar has its full length while the
    // keys are still coming.
    return parent.isValid() ? 0 : m_filas;
}

int ModeloListas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kNumColumnasLista;
}

// Gives -1 for a row outside the view and also for one whose key has not arrived yet.
int ModeloListas::ordenCarga(int fila) const
{
    return fila >= 0 && fila < m_claves.size() ? m_claves.at(fila) : -1;
}

ModeloListas::Pagina* ModeloListas::leePagina(int numero) const
{
    if (Pagina* p = m_paginas.object(numero))
        return p;
    auto pagina = std::make_unique<Pagina>();
    const int primera = numero * kFilasPorPagina;
    // The last page may be short: with 450 keys, page 2 starts at row 400 and gets 50 rows.
    const int n = qMin(kFilasPorPagina, int(m_claves.size()) - primera);
    // Every row starts as an empty Fila. One whose key brings nothing back, such as a row deleted
    // since the keys were read, stays empty, and filaDatos() reports it as having no data.
    pagina->filas.resize(qMax(0, n));
    if (n > 0) {
        // The page's keys as bound parameters; the rows come back in any order and are put in
        // the view's order by key.
        QHash<qint32, int> posicion;
        QString marcas;
        for (int i = 0; i < n; ++i) {
            posicion.insert(m_claves.at(primera + i), i);
            marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ") + m_campos.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM CINTA1 WHERE ORDENCARGA IN (") + marcas +
                  QStringLiteral(")"));
        for (int i = 0; i < n; ++i)
            q.bindValue(i, m_claves.at(primera + i));
        if (q.exec()) {
            const int campos = int(m_campos.size());
            while (q.next()) {
                const int i = posicion.value(q.value(0).toInt(), -1);
                if (i < 0)
                    continue;
                Fila f(campos);
                for (int c = 0; c < campos; ++c)
                    f[c] = q.value(c);
                pagina->filas[i] = std::move(f);
            }
        }
    }
    Pagina* p = pagina.release();
    // The cache now owns the page and may delete an older one to make room, so a pointer into a
    // page should not be kept across another leePagina() call.
    m_paginas.insert(numero, p);
    return p;
}

// Finds row 450 in page 2 at position 50. The result is null when the view is closed, the key is
// not known yet or the row could not be read; otherwise it points into the cache and is meant for
// immediate use.
const ModeloListas::Fila* ModeloListas::filaDatos(int r) const
{
    if (!m_abierto || r < 0 || r >= m_claves.size())
        return nullptr;
    Pagina* p = leePagina(r / kFilasPorPagina);
    const Fila& f = p->filas.at(r % kFilasPorPagina);
    return f.isEmpty() ? nullptr : &f;
}

QVariant ModeloListas::valor(int r, const QString& campo) const
{
    const Fila* f = filaDatos(r);
    if (!f)
        return {};
    // Only for stored field names: an unknown one would get the hash's default index 0, which is
    // ORDENCARGA.
    auto texto = [&](const char* nombre) {
        return f->at(m_indices.value(QLatin1String(nombre))).toString();
    };
    if (campo == QLatin1String("CALC_TIPOIDENTIFICADOR"))
        return CalcTipoIdentificador(texto("TIPOIDENTIFICADOR"));
    if (campo == QLatin1String("CALC_SEXO"))
        return census::CalcSexo(texto("SEXO"));
    if (campo == QLatin1String("CALC_ESTUDIOS"))
        return CalcEstudios(texto("GRADOESCOLARIDAD"));
    if (campo == QLatin1String("CALC_PROVINCIA"))
        return census::CalcProvinciaNacimiento(texto("MUNACI"));
    if (campo == QLatin1String("LOOKUP_CODNUM"))
        return m_municipios.value(texto("MUNACI"));
    // Nationalities are looked up in the same map as municipalities; a code not found gives an
    // empty text.
    if (campo == QLatin1String("LOOKUP_NACION"))
        return m_municipios.value(texto("CODNAC"));
    const int i = m_indices.value(campo, -1);
    if (i < 0)
        return {};
    const QVariant& v = f->at(i);
    if (campo == QLatin1String("FENACI"))
        return v.isNull() ? QVariant() : QVariant(v.toDate());
    return v;
}

QVariant ModeloListas::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= kNumColumnasLista || role != Qt::DisplayRole)
        return {};
    const QVariant v =
        valor(index.row(), QString::fromLatin1(kColumnasLista[size_t(index.column())].campo));
    // FENACI comes from valor() as a QDate and is formatted here; a null date arrives as an empty
    // variant and shows as an empty cell.
    if (v.typeId() == QMetaType::QDate)
        return FechaATexto(v.toDate());
    return v.toString();
}

QVariant ModeloListas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= kNumColumnasLista)
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnaLista& c = kColumnasLista[size_t(section)];
    const bool marcada = m_sColumna == QLatin1String(c.campo);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(c.titulo).replace(QLatin1Char('~'), QLatin1Char('\n'));
    case Qt::FontRole: {
        if (!marcada)
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::DecorationRole:
        return marcada && !m_imagenMarca.isNull() ? QVariant(m_imagenMarca) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

} // namespace lists
