/*
 * Loads rows into a Firebird database through its object API, with one attachment and one
 * transaction kept open for the whole load. A statement is prepared once; its parameters are
 * written straight into the binary message the engine reads, which is executed either at once or
 * in a background thread while the next message is being filled. All calls share one status object
 * and one attachment, so the code waits for the launched statement before touching either. The
 * batching layer on top packs many rows into one EXECUTE BLOCK on a server and replays a failed
 * batch row by row to find the row refused.
 */
#include "store/CargaMasiva.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>
#include <QCoreApplication>

using namespace Firebird;

namespace store {

namespace {

// Read committed and no wait: a load must not hang behind a lock held by another writer; it
// fails at once with the engine's message instead.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_nowait};

// Formats the whole status vector into a fixed buffer, so a very long message is cut to fit, and
// decodes it in the system's local encoding.
QString textoEstado(IUtil* util, IStatus* estado)
{
    char buf[2048];
    util->formatStatus(buf, sizeof buf, estado);
    return QString::fromLocal8Bit(buf).trimmed();
}

// Asks the wrapper, not the status it wraps: the status object is shared by every call and may
// still hold the error of an earlier one.
bool fallo(CheckStatusWrapper& st)
{
    return st.getState() & IStatus::STATE_ERRORS;
}

// Where one value lives inside a message buffer. The same layout serves the input parameters and
// the columns of a fetched row: the two offsets count bytes from the start of the buffer, one for
// the value and one for its two-byte null indicator.
struct Parametro
{
    // The SQL_* code without its lowest bit, which only says whether the value can be null.
    unsigned tipo = 0;
    // Negative for a NUMERIC or DECIMAL held in an integer; 0 for a plain integer.
    int escala = 0;
    unsigned desplazamiento = 0;
    unsigned desplazamientoNulo = 0;
    unsigned longitud = 0;
    // The low byte is the character set's number and the rest its collation, which is why lookups
    // mask it with 0xff.
    unsigned juego = 0;
    QByteArray nombre;
    unsigned subtipo = 0;
};

// The one statement that may be running in the background (Sentencia::lanza), in a thread
// started the first time one is launched. The attachment is used by one thread at a time:
// every other call waits for the launched statement first (espera()).
class SegundoPlano
{
public:
    // The flag is set under the mutex so that the thread cannot miss it between testing its
    // condition and going to sleep. A job already handed over is still run before the thread ends,
    // because bucle() looks for work first.
    ~SegundoPlano()
    {
        {
            const std::lock_guard<std::mutex> l(m_cierre);
            m_fin = true;
        }
        m_cambio.notify_all();
        if (m_hilo.joinable())
            m_hilo.join();
    }

    // Launching replaces the outcome of the statement before, so a caller that needs that outcome
    // must ask resultado() for it first.
    void lanza(std::function<bool(QString*)> trabajo)
    {
        espera();
        if (!m_hilo.joinable())
            m_hilo = std::thread([this] { bucle(); });
        {
            const std::lock_guard<std::mutex> l(m_cierre);
            m_trabajo = std::move(trabajo);
            m_enCurso = true;
            m_pendiente = true;
            m_ok = true;
            m_error.clear();
        }
        m_cambio.notify_all();
    }

    // Until the launched statement, if any, has ended; its outcome is kept for resultado().
    void espera()
    {
        // m_enCurso is raised by lanza() and not by the thread, so this wait also covers a job
        // that was handed over but not yet picked up.
        std::unique_lock<std::mutex> l(m_cierre);
        m_cambio.wait(l, [this] { return !m_enCurso; });
    }

    // The outcome of the statement launched last, once: true when none is left to tell.
    bool resultado(QString* error)
    {
        espera();
        const std::lock_guard<std::mutex> l(m_cierre);
        if (!m_pendiente)
            return true;
        // Cleared on reading, so a failure is told once and later calls return true until
        // something else is launched.
        m_pendiente = false;
        if (!m_ok && error)
            *error = m_error;
        return m_ok;
    }

    // Forgets the outcome of a launched statement nobody is going to ask for.
    void olvida()
    {
        espera();
        const std::lock_guard<std::mutex> l(m_cierre);
        m_pendiente = false;
    }

private:
    // The thread's loop. It holds the mutex except while a job runs, and sleeps between jobs.
    void bucle()
    {
        std::unique_lock<std::mutex> l(m_cierre);
        for (;;) {
            m_cambio.wait(l, [this] { return m_fin || m_trabajo; });
            // Awake with no work means that m_fin is set.
            if (!m_trabajo)
                return;
            std::function<bool(QString*)> trabajo = std::move(m_trabajo);
            // A moved-from std::function may still test as full; emptying it keeps the next wait
            // from taking the same job twice.
            m_trabajo = nullptr;
            // Running the job unlocked lets the other thread enter espera() and sleep there
            // instead of blocking on the mutex.
            l.unlock();
            QString error;
            const bool ok = trabajo(&error);
            l.lock();
            m_ok = ok;
            m_error = error;
            m_enCurso = false;
            m_cambio.notify_all();
        }
    }

    std::thread m_hilo;
    std::mutex m_cierre;
    std::condition_variable m_cambio;
    std::function<bool(QString*)> m_trabajo;
    bool m_enCurso = false;
    // Set while an outcome is still to be told, which outlasts m_enCurso: the statement may have
    // ended long before anyone asks.
    bool m_pendiente = false;
    bool m_ok = true;
    QString m_error;
    bool m_fin = false;
};

} // namespace

struct CargaMasiva::Estado
{
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    IStatus* estado = master->getStatus();
    IProvider* proveedor = nullptr;
    IAttachment* conexion = nullptr;
    ITransaction* transaccion = nullptr;
    bool servidor = false;
    std::vector<std::unique_ptr<Sentencia>> sentencias;
    // Declared last, so it is destroyed first and its thread is joined while the other members
    // still exist.
    SegundoPlano segundoPlano;

    // The status object goes last because closing the statements, the transaction and the
    // attachment still reports through it.
    ~Estado()
    {
        cierraTodo();
        estado->dispose();
    }

    // Before anything else is asked of the attachment.
    void espera() { segundoPlano.espera(); }

    // Returns false in every case, so a failing method can end with it. It must be called before
    // the next engine call, which would overwrite the shared status.
    bool error(QString* texto)
    {
        if (texto)
            *texto = textoEstado(util, estado);
        return false;
    }

    void cierraTodo();
};

// What a statement keeps between calls: its engine handles, the layout and buffer of its input,
// and those of its rows. Other code here reads the layouts and buffers directly to copy rows
// between statements.
struct CargaMasiva::Sentencia::Datos
{
    CargaMasiva::Estado* carga = nullptr;
    IStatement* sentencia = nullptr;
    IMessageMetadata* metadatos = nullptr;
    std::vector<Parametro> parametros;
    std::vector<unsigned char> mensaje;
    // The values of the statement launched last (lanza()).
    std::vector<unsigned char> lanzado;
    // The rows of a SELECT: their layout, the buffer of the row fetched and the open cursor.
    IMessageMetadata* salida = nullptr;
    std::vector<Parametro> columnas;
    std::vector<unsigned char> fila;
    IResultSet* cursor = nullptr;

    // The layout of the rows of a SELECT (none for other statements).
    bool describeSalida(QString* error)
    {
        // prepara() already describes the rows, so the call from abreCursor() normally ends here.
        if (salida)
            return true;
        CheckStatusWrapper st(carga->estado);
        salida = sentencia->getOutputMetadata(&st);
        if (fallo(st)) {
            salida = nullptr;
            return carga->error(error);
        }
        const unsigned n = salida->getCount(&st);
        columnas.assign(n, Parametro());
        for (unsigned i = 0; i < n; ++i) {
            Parametro& p = columnas[i];
            // For example, a nullable VARCHAR may come as 449; without its low bit it is 448,
            // SQL_VARYING, and the switches need a single case for it.
            p.tipo = salida->getType(&st, i) & ~1u;
            p.desplazamiento = salida->getOffset(&st, i);
            p.desplazamientoNulo = salida->getNullOffset(&st, i);
            p.longitud = salida->getLength(&st, i);
            p.escala = salida->getScale(&st, i);
            p.juego = salida->getCharSet(&st, i);
            p.nombre = QByteArray(salida->getAlias(&st, i));
        }
        fila.assign(salida->getMessageLength(&st), 0);
        if (fallo(st))
            return carga->error(error);
        return true;
    }

    // A close that succeeds also gives up the interface; only after a failed one is the reference
    // still held and has to be released.
    void cierraCursor()
    {
        if (!cursor)
            return;
        CheckStatusWrapper st(carga->estado);
        cursor->close(&st);
        if (fallo(st))
            cursor->release();
        cursor = nullptr;
    }

    // Marks every parameter NULL without erasing its bytes. A parameter nobody sets for the next
    // execution therefore goes in as NULL, not with the value of the row before.
    void limpiaValores()
    {
        for (const Parametro& p : parametros)
            *reinterpret_cast<short*>(&mensaje[p.desplazamientoNulo]) = -1;
    }
    void marcaNoNulo(const Parametro& p)
    {
        *reinterpret_cast<short*>(&mensaje[p.desplazamientoNulo]) = 0;
    }
    // Each pointer is emptied once released, so a second call does nothing. That happens on
    // closing: cierraTodo() calls this and then destroys the statement, whose destructor calls it
    // again.
    void libera()
    {
        cierraCursor();
        if (salida) {
            salida->release();
            salida = nullptr;
        }
        if (metadatos) {
            metadatos->release();
            metadatos = nullptr;
        }
        if (sentencia) {
            CheckStatusWrapper st(carga->estado);
            sentencia->free(&st);
            if (fallo(st))
                sentencia->release();
            sentencia = nullptr;
        }
    }
};

// Closes from the inside out: launched work, statements, transaction, attachment, provider. It can
// be called at any stage of opening, since whatever was not obtained is null.
void CargaMasiva::Estado::cierraTodo()
{
    segundoPlano.olvida();
    // Statements go before the attachment they belong to.
    for (auto& s : sentencias)
        s->d->libera();
    sentencias.clear();
    CheckStatusWrapper st(estado);
    if (transaccion) {
        // Work not committed by now is lost; cierra() commits before coming here.
        transaccion->rollback(&st);
        if (fallo(st))
            transaccion->release();
        transaccion = nullptr;
    }
    if (conexion) {
        conexion->detach(&st);
        if (fallo(st))
            conexion->release();
        conexion = nullptr;
    }
    if (proveedor) {
        proveedor->release();
        proveedor = nullptr;
    }
}

CargaMasiva::Sentencia::Sentencia() : d(std::make_unique<Datos>()) {}

// The background job holds a plain pointer to this statement's data, so it must have ended before
// the data goes. There is no load to wait for when the object was never prepared.
CargaMasiva::Sentencia::~Sentencia()
{
    if (d->carga)
        d->carga->espera();
    d->libera();
}

int CargaMasiva::Sentencia::numParametros() const
{
    return int(d->parametros.size());
}

// The room of a text parameter in bytes, not characters; 0 for a parameter that is not text.
int CargaMasiva::Sentencia::anchoParametro(int i) const
{
    const Parametro& p = d->parametros.at(size_t(i));
    return p.tipo == SQL_VARYING || p.tipo == SQL_TEXT ? int(p.longitud) : 0;
}

// Writes at most the bytes the parameter has room for, and takes a negative length as 0. An empty
// text is stored as an empty value, not as NULL.
void CargaMasiva::Sentencia::ponTexto(int i, const char* datos, int longitud)
{
    const Parametro& p = d->parametros.at(size_t(i));
    unsigned char* destino = &d->mensaje[p.desplazamiento];
    const unsigned n = std::min<unsigned>(unsigned(std::max(longitud, 0)), p.longitud);
    // An empty text may come with no bytes at all (a null pointer), which memcpy must never
    // be given, even for a length of 0.
    if (p.tipo == SQL_VARYING) {
        // A VARCHAR is laid out as a two-byte length followed by its bytes: "ABC" is the number 3
        // and then the three letters. What lies after them is ignored.
        const unsigned short largo = static_cast<unsigned short>(n);
        std::memcpy(destino, &largo, sizeof largo);
        if (n > 0)
            std::memcpy(destino + sizeof largo, datos, n);
    } else if (p.tipo == SQL_TEXT) {
        if (n > 0)
            std::memcpy(destino, datos, n);
        // A CHAR has no length word, so the rest is filled with blanks: "AB" in five bytes becomes
        // "AB" and three blanks, which also covers what an earlier row left there.
        std::memset(destino + n, ' ', p.longitud - n);
    } else {
        // Only text columns take texts here; anything else stays NULL.
        ponNulo(i);
        return;
    }
    d->marcaNoNulo(p);
}

// Stores the integer in the width the parameter was described with. No scale is applied: 150 for a
// parameter with two decimals is 1.50 to the engine.
void CargaMasiva::Sentencia::ponEntero(int i, qint64 valor)
{
    const Parametro& p = d->parametros.at(size_t(i));
    unsigned char* destino = &d->mensaje[p.desplazamiento];
    switch (p.tipo) {
    case SQL_SHORT: {
        const qint16 v = qint16(valor);
        std::memcpy(destino, &v, sizeof v);
        break;
    }
    case SQL_LONG: {
        const qint32 v = qint32(valor);
        std::memcpy(destino, &v, sizeof v);
        break;
    }
    case SQL_INT64:
        std::memcpy(destino, &valor, sizeof valor);
        break;
    // A text parameter gets the digits, so 120 becomes "120". ponTexto() sets the null indicator
    // itself, and leaves NULL when the parameter is not text either; hence the return.
    default: {
        const QByteArray t = QByteArray::number(valor);
        ponTexto(i, t.constData(), int(t.size()));
        return;
    }
    }
    d->marcaNoNulo(p);
}

// A TIMESTAMP gets the date at midnight; a parameter that is neither DATE nor TIMESTAMP is left
// NULL.
void CargaMasiva::Sentencia::ponFecha(int i, int ano, int mes, int dia)
{
    const Parametro& p = d->parametros.at(size_t(i));
    unsigned char* destino = &d->mensaje[p.desplazamiento];
    const ISC_DATE fecha = d->carga->util->encodeDate(unsigned(ano), unsigned(mes), unsigned(dia));
    if (p.tipo == SQL_TYPE_DATE) {
        std::memcpy(destino, &fecha, sizeof fecha);
    } else if (p.tipo == SQL_TIMESTAMP) {
        ISC_TIMESTAMP ts{fecha, 0};
        std::memcpy(destino, &ts, sizeof ts);
    } else {
        ponNulo(i);
        return;
    }
    d->marcaNoNulo(p);
}

// Writes the blob to the database at once, inside the load's transaction, and leaves only its
// identifier in the message for the next execution. Unlike the other setters it uses the
// attachment, so it waits for a launched statement and can fail.
bool CargaMasiva::Sentencia::ponBlob(int i, QByteArrayView datos, QString* error)
{
    const Parametro& p = d->parametros.at(size_t(i));
    CargaMasiva::Estado* c = d->carga;
    c->espera();
    if (p.tipo != SQL_BLOB || !c->conexion || !c->transaccion) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no puede escribir ese dato.");
        return false;
    }
    CheckStatusWrapper st(c->estado);
    ISC_QUAD id{};
    IBlob* blob = c->conexion->createBlob(&st, c->transaccion, &id, 0, nullptr);
    if (fallo(st))
        return c->error(error);
    // Segments are at most 64 KiB long.
    constexpr qsizetype kSegmento = 32768;
    // 70000 bytes go as segments of 32768, 32768 and 4464. With no data the loop is skipped and
    // the value is an empty blob, not NULL.
    for (qsizetype desde = 0; desde < datos.size(); desde += kSegmento) {
        const qsizetype n = std::min(kSegmento, datos.size() - desde);
        blob->putSegment(&st, unsigned(n), datos.data() + desde);
        if (fallo(st)) {
            // The text is taken before cancel(), which reports through the same status and would
            // replace the error.
            const bool r = c->error(error);
            CheckStatusWrapper st2(c->estado);
            blob->cancel(&st2);
            if (fallo(st2))
                blob->release();
            return r;
        }
    }
    blob->close(&st);
    if (fallo(st)) {
        const bool r = c->error(error);
        blob->release();
        return r;
    }
    std::memcpy(&d->mensaje[p.desplazamiento], &id, sizeof id);
    d->marcaNoNulo(p);
    return true;
}

void CargaMasiva::Sentencia::ponNulo(int i)
{
    const Parametro& p = d->parametros.at(size_t(i));
    *reinterpret_cast<short*>(&d->mensaje[p.desplazamientoNulo]) = -1;
}

// Runs the statement with the values set since the last execution and leaves every parameter NULL
// afterwards, also on failure, so each row has to set all its values again.
bool CargaMasiva::Sentencia::ejecuta(QString* error)
{
    CargaMasiva::Estado* c = d->carga;
    c->espera();
    if (!d->sentencia || !c->transaccion) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(c->estado);
    d->sentencia->execute(&st, c->transaccion, d->metadatos, d->mensaje.data(), nullptr, nullptr);
    d->limpiaValores();
    if (fallo(st))
        return c->error(error);
    return true;
}

// Starts the statement in the background and returns without its outcome, which resultadoLanzada()
// or confirma() tells later. The caller can fill the next row's values meanwhile, because the
// running statement reads a buffer of its own.
void CargaMasiva::Sentencia::lanza()
{
    CargaMasiva::Estado* c = d->carga;
    // The previous launch may still be reading `lanzado`, which the swap is about to hand out for
    // writing.
    c->espera();
    d->lanzado.swap(d->mensaje);
    // On the first launch the buffer swapped in is empty and gets its size here; afterwards both
    // already have the same size.
    d->mensaje.resize(d->lanzado.size());
    d->limpiaValores();
    Datos* datos = d.get();
    // Runs in the background thread. `error` points to a variable of bucle(), so it needs no null
    // check here.
    c->segundoPlano.lanza([c, datos](QString* error) {
        if (!datos->sentencia || !c->transaccion) {
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
            return false;
        }
        CheckStatusWrapper st(c->estado);
        datos->sentencia->execute(&st, c->transaccion, datos->metadatos, datos->lanzado.data(),
                                  nullptr, nullptr);
        if (fallo(st))
            return c->error(error);
        return true;
    });
}

// The outcome belongs to the load's last launched statement, whichever statement launched it; it
// waits for the end if that is still running.
bool CargaMasiva::Sentencia::resultadoLanzada(QString* error)
{
    return d->carga->segundoPlano.resultado(error);
}

// The message of the last launch, unchanged until this statement launches again; a failed batch is
// replayed from it.
const std::vector<unsigned char>& CargaMasiva::Sentencia::valoresLanzados() const
{
    return d->lanzado;
}

// Opens the rows of a SELECT with the parameters set so far, closing any cursor this statement
// still had. It stands before the first row: siguiente() must be called before reading a column.
bool CargaMasiva::Sentencia::abreCursor(QString* error)
{
    CargaMasiva::Estado* c = d->carga;
    c->espera();
    d->cierraCursor();
    if (!d->sentencia || !c->transaccion) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(c->estado);
    if (!d->describeSalida(error))
        return false;
    d->cursor = d->sentencia->openCursor(&st, c->transaccion, d->metadatos, d->mensaje.data(),
                                         d->salida, 0);
    d->limpiaValores();
    if (fallo(st)) {
        d->cursor = nullptr;
        return c->error(error);
    }
    return true;
}

// Returns false both at the end and on failure. Only a failure writes *error, so a caller that
// must tell them apart passes an empty text and looks at it afterwards. Either way the cursor is
// closed.
bool CargaMasiva::Sentencia::siguiente(QString* error)
{
    d->carga->espera();
    if (!d->cursor)
        return false;
    CheckStatusWrapper st(d->carga->estado);
    const int r = d->cursor->fetchNext(&st, d->fila.data());
    if (fallo(st)) {
        // Taken before closing the cursor, which uses the same status.
        d->carga->error(error);
        d->cierraCursor();
        return false;
    }
    if (r != IStatus::RESULT_OK) {
        d->cierraCursor();
        return false;
    }
    return true;
}

int CargaMasiva::Sentencia::numColumnas() const
{
    return int(d->columnas.size());
}

CargaMasiva::Sentencia::Tipo CargaMasiva::Sentencia::tipoColumna(int columna) const
{
    const Parametro& p = d->columnas.at(size_t(columna));
    switch (p.tipo) {
    case SQL_VARYING:
    case SQL_TEXT:
        return Tipo::Texto;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled integer is not offered as a whole number, because entero() would give its raw
        // digits: 1.50 would read as 150.
        return p.escala == 0 ? Tipo::Entero : Tipo::Otro;
    case SQL_TYPE_DATE:
        return Tipo::Fecha;
    default:
        return Tipo::Otro;
    }
}

// An invalid QDate stands for both a null and a column of another type.
QDate CargaMasiva::Sentencia::fecha(int columna) const
{
    const Parametro& p = d->columnas.at(size_t(columna));
    if (p.tipo != SQL_TYPE_DATE || esNulo(columna))
        return {};
    ISC_DATE dias;
    std::memcpy(&dias, &d->fila[p.desplazamiento], sizeof dias);
    // The engine counts days from 17 November 1858: 0 is that day and 40587 is 1 January 1970.
    return QDate(1858, 11, 17).addDays(dias);
}

bool CargaMasiva::Sentencia::esNulo(int columna) const
{
    const Parametro& p = d->columnas.at(size_t(columna));
    return *reinterpret_cast<const short*>(&d->fila[p.desplazamientoNulo]) != 0;
}

// The view points into the row buffer, so it is good only until the next siguiente(); copy it to
// keep it. Null gives an empty view, as an empty text does, and esNulo() tells them apart. A CHAR
// comes with its padding blanks.
QByteArrayView CargaMasiva::Sentencia::texto(int columna) const
{
    const Parametro& p = d->columnas.at(size_t(columna));
    if (esNulo(columna))
        return {};
    const unsigned char* origen = &d->fila[p.desplazamiento];
    if (p.tipo == SQL_VARYING) {
        unsigned short largo = 0;
        std::memcpy(&largo, origen, sizeof largo);
        return QByteArrayView(reinterpret_cast<const char*>(origen + sizeof largo),
                              std::min<unsigned>(largo, p.longitud));
    }
    if (p.tipo == SQL_TEXT)
        return QByteArrayView(reinterpret_cast<const char*>(origen), p.longitud);
    return {};
}

// Gives 0 for a null and for a column that is not an integer, so esNulo() and tipoColumna() are
// what tell a real 0.
qint64 CargaMasiva::Sentencia::entero(int columna) const
{
    const Parametro& p = d->columnas.at(size_t(columna));
    if (esNulo(columna))
        return 0;
    const unsigned char* origen = &d->fila[p.desplazamiento];
    switch (p.tipo) {
    case SQL_SHORT: {
        qint16 v;
        std::memcpy(&v, origen, sizeof v);
        return v;
    }
    case SQL_LONG: {
        qint32 v;
        std::memcpy(&v, origen, sizeof v);
        return v;
    }
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, origen, sizeof v);
        return v;
    }
    default:
        return 0;
    }
}

void CargaMasiva::Sentencia::cierraCursor()
{
    d->carga->espera();
    d->cierraCursor();
}

QByteArray CargaMasiva::Sentencia::nombreColumna(int columna) const
{
    return d->columnas.at(size_t(columna)).nombre;
}

unsigned CargaMasiva::Sentencia::tipoSqlColumna(int columna) const
{
    return d->columnas.at(size_t(columna)).tipo;
}

unsigned CargaMasiva::Sentencia::juegoCaracteresColumna(int columna) const
{
    return d->columnas.at(size_t(columna)).juego;
}

CargaMasiva::CargaMasiva() : m(std::make_unique<Estado>()) {}

// Defined here and not in the header because destroying the pointer needs the complete Estado.
CargaMasiva::~CargaMasiva() = default;

// Closes whatever was open, attaches and starts the first transaction. After a failure the pieces
// already obtained stay in Estado until the next abre(), cierra() or the destructor frees them,
// and abierta() is false.
bool CargaMasiva::abre(const ConfigConexion& config, QString* error,
                       const QByteArray& configuracion, const char* juegoCaracteres)
{
    m->cierraTodo();
    m->servidor = config.servidor;
    if (!config.servidor)
        preparaMotorEmbebido();
    CheckStatusWrapper st(m->estado);
    m->proveedor = m->master->getDispatcher();
    IXpbBuilder* dpb = m->util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    if (fallo(st))
        return m->error(error);
    const QByteArray usuario = config.usuario.toUtf8();
    const QByteArray clave = config.clave.toUtf8();
    dpb->insertString(&st, isc_dpb_user_name, usuario.constData());
    if (!clave.isEmpty())
        dpb->insertString(&st, isc_dpb_password, clave.constData());
    // The columns are WIN1252: attaching in that set moves the file's bytes unconverted.
    dpb->insertString(&st, isc_dpb_lc_ctype, juegoCaracteres);
    // The embedded engine takes these settings from the first attachment of the database in
    // the process and keeps them while any attachment stays (see PoliticaLimpiezaEmbebida).
    const QByteArray ajustes = config.servidor ? configuracion
                                               : kAjustesEmbebido + ("\n" + configuracion);
    // One setting per line, the caller's after the embedded ones. A server gets only the caller's,
    // and no item at all when there are none.
    if (!ajustes.isEmpty())
        dpb->insertString(&st, isc_dpb_config, ajustes.constData());
    const QByteArray ruta = QFile::encodeName(config.baseDatos);
    m->conexion = m->proveedor->attachDatabase(&st, ruta.constData(), dpb->getBufferLength(&st),
                                               dpb->getBuffer(&st));
    // Disposed before looking at the result, so that both outcomes free it; this call does not
    // touch the status.
    dpb->dispose();
    if (fallo(st)) {
        m->conexion = nullptr;
        return m->error(error);
    }
    m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
    if (fallo(st)) {
        m->transaccion = nullptr;
        return m->error(error);
    }
    return true;
}

bool CargaMasiva::servidor() const
{
    return m->servidor;
}

// The transaction counts as well: when a new one could not be started after a commit or a
// rollback, the attachment alone is not enough to go on.
bool CargaMasiva::abierta() const
{
    return m->conexion && m->transaccion;
}

// For statements without parameters or rows. It runs in the load's transaction, so it is committed
// or undone together with the rows.
bool CargaMasiva::ejecuta(const QByteArray& sql, QString* error)
{
    m->espera();
    if (!abierta()) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(m->estado);
    // The length 0 tells the engine that the text ends at its null character.
    m->conexion->execute(&st, m->transaccion, 0, sql.constData(), SQL_DIALECT_V6, nullptr, nullptr,
                         nullptr, nullptr);
    if (fallo(st))
        return m->error(error);
    return true;
}

// Prepares a statement and describes its parameters and columns. The load owns the result: the
// pointer is good until the load is closed or opened again, and the caller must not delete it. On
// failure the unfinished statement is freed on return.
CargaMasiva::Sentencia* CargaMasiva::prepara(const QByteArray& sql, QString* error)
{
    m->espera();
    if (!abierta()) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
        return nullptr;
    }
    std::unique_ptr<Sentencia> s(new Sentencia());
    Sentencia::Datos& d = *s->d;
    // Set before anything can fail, since both the error text and the release of the handles go
    // through it.
    d.carga = m.get();
    CheckStatusWrapper st(m->estado);
    d.sentencia = m->conexion->prepare(&st, m->transaccion, 0, sql.constData(), SQL_DIALECT_V6,
                                       IStatement::PREPARE_PREFETCH_METADATA);
    if (fallo(st)) {
        d.sentencia = nullptr;
        m->error(error);
        return nullptr;
    }
    d.metadatos = d.sentencia->getInputMetadata(&st);
    if (fallo(st)) {
        d.metadatos = nullptr;
        m->error(error);
        return nullptr;
    }
    const unsigned n = d.metadatos->getCount(&st);
    d.parametros.assign(n, Parametro());
    for (unsigned i = 0; i < n; ++i) {
        Parametro& p = d.parametros[i];
        p.tipo = d.metadatos->getType(&st, i) & ~1u;
        p.desplazamiento = d.metadatos->getOffset(&st, i);
        p.desplazamientoNulo = d.metadatos->getNullOffset(&st, i);
        p.longitud = d.metadatos->getLength(&st, i);
        p.escala = d.metadatos->getScale(&st, i);
        p.juego = d.metadatos->getCharSet(&st, i);
        p.subtipo = unsigned(d.metadatos->getSubType(&st, i));
    }
    d.mensaje.assign(d.metadatos->getMessageLength(&st), 0);
    if (fallo(st)) {
        m->error(error);
        return nullptr;
    }
    // The buffer starts as zeros, and a zero indicator means "not null"; this makes every
    // parameter NULL until it is set.
    d.limpiaValores();
    if (!d.describeSalida(error))
        return nullptr;
    // The list holds pointers, so a statement stays at the same address when the list grows.
    m->sentencias.push_back(std::move(s));
    return m->sentencias.back().get();
}

// Waits for the launched statement, commits and opens the next transaction, so the load can go on
// with the same prepared statements.
bool CargaMasiva::confirma(QString* error)
{
    if (!abierta()) {
        if (error)
            *error = QCoreApplication::translate("CargaMasiva",
                                                 "La carga masiva no tiene conexión abierta.");
        return false;
    }
    // Nothing is committed after a launched statement that failed unseen.
    if (!m->segundoPlano.resultado(error))
        return false;
    CheckStatusWrapper st(m->estado);
    m->transaccion->commit(&st);
    // A commit that fails leaves the transaction in place, so deshace() can still roll it back.
    if (fallo(st))
        return m->error(error);
    // commit() releases the transaction object; a fresh one continues the load. Prepared
    // statements belong to the attachment and stay usable.
    m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
    if (fallo(st)) {
        m->transaccion = nullptr;
        return m->error(error);
    }
    return true;
}

// Drops everything since the last commit, with the outcome of any launched statement, and starts a
// new transaction. If that cannot be started, abierta() turns false and later calls fail with a
// message.
void CargaMasiva::deshace()
{
    m->segundoPlano.olvida();
    if (!m->transaccion)
        return;
    CheckStatusWrapper st(m->estado);
    m->transaccion->rollback(&st);
    if (fallo(st))
        m->transaccion->release();
    m->transaccion = nullptr;
    if (m->conexion) {
        m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
        if (fallo(st))
            m->transaccion = nullptr;
    }
}

// Commits only when the last launched statement went in. Otherwise, or when the commit fails, the
// transaction is still there for cierraTodo() to roll back, and the error text has already been
// copied.
bool CargaMasiva::cierra(QString* error)
{
    bool ok = m->segundoPlano.resultado(error);
    if (ok && m->transaccion) {
        CheckStatusWrapper st(m->estado);
        m->transaccion->commit(&st);
        if (fallo(st))
            ok = m->error(error);
        else
            m->transaccion = nullptr;
    }
    m->cierraTodo();
    return ok;
}

// Keeps an attachment of its own open for as long as the object lives, so that the settings abre()
// passes stay in force for later attachments in this process. It does nothing for a server or for
// a database file that does not exist yet.
PoliticaLimpiezaEmbebida::PoliticaLimpiezaEmbebida(const ConfigConexion& config)
{
    if (config.servidor || !QFile::exists(config.baseDatos))
        return;
    m_conexion = std::make_unique<CargaMasiva>();
    QString error;
    // Best effort: without it the database opens all the same, with the engine's default.
    if (!m_conexion->abre(config, &error))
        m_conexion.reset();
}

PoliticaLimpiezaEmbebida::~PoliticaLimpiezaEmbebida()
{
    if (!m_conexion)
        return;
    // Its transaction wrote nothing.
    m_conexion->deshace();
    // deshace() has opened a new, empty transaction, so this commit writes nothing, and its
    // outcome is of no use here.
    QString error;
    m_conexion->cierra(&error);
}

namespace {

// A parameter's name in the block: short, so that 50 rows of 40 columns fit the statement, and
// with an underscore, so that it is never a reserved word ("AS" would be).
QByteArray nombreParametro(int i)
{
    // Base 36 keeps the name short: 35 is A_Z, 36 is A_10, and the last of 2000 parameters, 1999,
    // is A_1JJ.
    return "A_" + QByteArray::number(i, 36).toUpper();
}

// The declaration of a block parameter with the type of a parameter of the one-row INSERT, so
// that both messages lay the value out alike; empty when the type is not one a load binds.
QByteArray tipoDeclarado(const Parametro& p, const QByteArray& juego, int bytesPorCaracter)
{
    const auto texto = [&](const char* tipo) {
        // The described length is in bytes but a declaration counts characters: 40 bytes in a set
        // of 4 bytes per character is VARCHAR(10).
        const unsigned caracteres = p.longitud / unsigned(qMax(1, bytesPorCaracter));
        return QByteArray(tipo) + "(" + QByteArray::number(qMax(1u, caracteres)) +
               ") CHARACTER SET " + juego;
    };
    if (p.escala != 0)
        return {};
    switch (p.tipo) {
    case SQL_VARYING:
        return juego.isEmpty() ? QByteArray() : texto("VARCHAR");
    case SQL_TEXT:
        return juego.isEmpty() ? QByteArray() : texto("CHAR");
    case SQL_SHORT:
        return "SMALLINT";
    case SQL_LONG:
        return "INTEGER";
    case SQL_INT64:
        return "BIGINT";
    case SQL_TYPE_DATE:
        return "DATE";
    case SQL_TIMESTAMP:
        return "TIMESTAMP";
    default:
        return {};
    }
}

// Bytes a parameter's value takes in its message (a VARCHAR's length word included).
unsigned bytesValor(const Parametro& p)
{
    return p.longitud + (p.tipo == SQL_VARYING ? 2u : 0u);
}

} // namespace

// Prepares the one-row INSERT and, when it can, a block that inserts several rows in one trip.
// Lacking a block is not an error: it returns true and each row is executed alone. The one-row
// statement is kept in both cases, to replay a failed batch and to insert the last rows.
bool InsercionPorLotes::prepara(CargaMasiva& carga, const QByteArray& sql, QString* error,
                                int filas)
{
    m_fila = carga.prepara(sql, error);
    if (!m_fila)
        return false;
    m_n = m_fila->numParametros();
    m_bloque = nullptr;
    m_filas = 1;
    m_enBloque = 0;
    m_lanzadas = 0;
    m_fallida = -1;
    // Blocks are for saving trips to a server; the embedded engine has none to save.
    if (!carga.servidor() || filas <= 1 || m_n == 0)
        return true;

    // The declarations of one row's parameters, from the one-row statement's own description.
    const std::vector<Parametro>& ps = m_fila->d->parametros;
    QList<QByteArray> tipos;
    // Name and bytes per character of each character set met so far, so that many text columns of
    // the same set cost one query.
    std::map<unsigned, std::pair<QByteArray, int>> juegos;
    for (const Parametro& p : ps) {
        QByteArray juego;
        int bytes = 1;
        if ((p.tipo == SQL_VARYING || p.tipo == SQL_TEXT) && juegos.count(p.juego & 0xff)) {
            std::tie(juego, bytes) = juegos[p.juego & 0xff];
        } else if (p.tipo == SQL_VARYING || p.tipo == SQL_TEXT) {
            CargaMasiva::Sentencia* q = carga.prepara(
                "SELECT TRIM(RDB$CHARACTER_SET_NAME), RDB$BYTES_PER_CHARACTER FROM "
                "RDB$CHARACTER_SETS WHERE RDB$CHARACTER_SET_ID = ?",
                error);
            if (!q)
                return false;
            q->ponEntero(0, qint64(p.juego & 0xff));
            if (q->abreCursor(error) && q->siguiente(error)) {
                juego = q->texto(0).toByteArray();
                bytes = int(q->entero(1));
            }
            q->cierraCursor();
            juegos[p.juego & 0xff] = {juego, bytes};
        }
        const QByteArray tipo = tipoDeclarado(p, juego, bytes);
        // A type the block cannot declare alike: one row per statement, as embedded.
        if (tipo.isEmpty())
            return true;
        tipos << tipo;
    }
    // The search is for capitals, and what follows the word is replaced by one named parameter per
    // "?". The INSERT must therefore have nothing but "?" among its values.
    const qsizetype valores = sql.lastIndexOf("VALUES");
    if (valores < 0)
        return true;
    const QByteArray cabezaInsert = sql.left(valores) + "VALUES (";

    // The longest block the engine takes, from `filas` rows down.
    for (int n = filas; n > 1; n = n / 2) {
        QByteArray cabecera, cuerpo;
        for (int f = 0; f < n; ++f) {
            cuerpo += cabezaInsert;
            for (int i = 0; i < m_n; ++i) {
                // Numbered across rows: with two columns, row 0 uses A_0 and A_1, and row 1 uses
                // A_2 and A_3. The same order gives each value its position in the block's
                // message.
                const QByteArray nombre = nombreParametro(f * m_n + i);
                cabecera += (cabecera.isEmpty() ? "" : ",") + nombre + " " + tipos[i] + "=?";
                cuerpo += (i ? ",:" : ":") + nombre;
            }
            cuerpo += ");\n";
        }
        // Kept apart from *error: a size the engine refuses only leads to the next one. From 50
        // rows it tries 50, 25, 12, 6 and 3.
        QString fallo;
        CargaMasiva::Sentencia* b =
            carga.prepara("EXECUTE BLOCK (" + cabecera + ") AS BEGIN\n" + cuerpo + "END", &fallo);
        if (!b)
            continue;
        // Every value of row f at the same place of its slot as in the one-row message.
        bool igual = b->numParametros() == n * m_n;
        for (int j = 0; igual && j < n * m_n; ++j) {
            const Parametro& a = b->d->parametros[size_t(j)];
            const Parametro& o = ps[size_t(j % m_n)];
            igual = a.tipo == o.tipo && a.longitud == o.longitud;
        }
        if (!igual)
            continue;
        m_bloque = b;
        m_filas = n;
        // One tag per row of the block, in two sets: the batch being filled and the batch
        // launched.
        m_etiquetas.assign(size_t(n), -1);
        m_etiquetasLanzadas.assign(size_t(n), -1);
        return true;
    }
    return true;
}

void InsercionPorLotes::ponTexto(int i, const char* datos, int longitud)
{
    // In a block the value goes to its row's own slot: with three columns, column 1 of row 2 is
    // parameter 2 * 3 + 1 = 7. The other setters do the same.
    if (m_bloque)
        m_bloque->ponTexto(m_enBloque * m_n + i, datos, longitud);
    else
        m_fila->ponTexto(i, datos, longitud);
}

void InsercionPorLotes::ponEntero(int i, qint64 valor)
{
    if (m_bloque)
        m_bloque->ponEntero(m_enBloque * m_n + i, valor);
    else
        m_fila->ponEntero(i, valor);
}

void InsercionPorLotes::ponFecha(int i, int ano, int mes, int dia)
{
    if (m_bloque)
        m_bloque->ponFecha(m_enBloque * m_n + i, ano, mes, dia);
    else
        m_fila->ponFecha(i, ano, mes, dia);
}

void InsercionPorLotes::ponNulo(int i)
{
    if (m_bloque)
        m_bloque->ponNulo(m_enBloque * m_n + i);
    else
        m_fila->ponNulo(i);
}

// Ends the row whose values were just set; `etiqueta` is the caller's number for it, given back in
// m_fallida if the row is refused. With a block, true only means the row was accepted into the
// batch: its error may come from a later anade() or from termina().
bool InsercionPorLotes::anade(qint64 etiqueta, QString* error)
{
    m_fallida = -1;
    if (!m_bloque) {
        if (m_fila->ejecuta(error))
            return true;
        m_fallida = etiqueta;
        return false;
    }
    m_etiquetas[size_t(m_enBloque)] = etiqueta;
    if (++m_enBloque < m_filas)
        return true;
    return ejecutaBloque(error);
}

// Called when the block is full. A false here is about the previous batch; the full one has not
// been launched.
bool InsercionPorLotes::ejecutaBloque(QString* error)
{
    // The batch before this one, still on the server, must have gone in first.
    if (!esperaLanzado(error))
        return false;
    // Goes along with the swap of messages inside lanza(), so the tags and the values of the
    // launched batch stay matched.
    m_etiquetasLanzadas.swap(m_etiquetas);
    m_lanzadas = m_enBloque;
    m_enBloque = 0;
    m_bloque->lanza();
    return true;
}

// Collects the outcome of the launched batch, if there is one. A failed batch gives false even if
// its rows then go in one by one. Rows inserted by that replay stay in the transaction, so the
// caller must undo it or accept them.
bool InsercionPorLotes::esperaLanzado(QString* error)
{
    if (m_lanzadas == 0)
        return true;
    const int filas = m_lanzadas;
    // Cleared before asking, so the same batch is not collected again.
    m_lanzadas = 0;
    QString fallo;
    if (m_bloque->resultadoLanzada(&fallo))
        return true;
    // The engine undid the whole batch; its rows one by one tell which of them it refuses.
    if (unaAUna(m_bloque->valoresLanzados(), filas, m_etiquetasLanzadas, error)) {
        // None alone: the batch's own error, named by its last row.
        if (error)
            *error = fallo;
        m_fallida = m_etiquetasLanzadas[size_t(filas - 1)];
    }
    return false;
}

// Inserts the first `filas` rows of a block's message with the one-row statement, stopping at the
// first one refused and noting its tag.
bool InsercionPorLotes::unaAUna(const std::vector<unsigned char>& mensaje, int filas,
                                const std::vector<qint64>& etiquetas, QString* error)
{
    const std::vector<Parametro>& destino = m_fila->d->parametros;
    const std::vector<Parametro>& origen = m_bloque->d->parametros;
    std::vector<unsigned char>& m = m_fila->d->mensaje;
    for (int f = 0; f < filas; ++f) {
        for (int i = 0; i < m_n; ++i) {
            const Parametro& o = origen[size_t(f * m_n + i)];
            const Parametro& d = destino[size_t(i)];
            // Copied value by value through both layouts, because a row sits at other offsets in
            // the block's message than in its own. prepara() has checked that type and length
            // agree, so the size is right on both sides.
            std::memcpy(&m[d.desplazamientoNulo], &mensaje[o.desplazamientoNulo], sizeof(short));
            std::memcpy(&m[d.desplazamiento], &mensaje[o.desplazamiento], bytesValor(d));
        }
        if (!m_fila->ejecuta(error)) {
            m_fallida = etiquetas[size_t(f)];
            return false;
        }
    }
    return true;
}

// Has to be called after the last row. With blocks of 50, 120 rows make two launched blocks, and
// the 20 left over are inserted here one by one, since a block always inserts its full number of
// rows. It does not commit.
bool InsercionPorLotes::termina(QString* error)
{
    m_fallida = -1;
    if (!m_bloque)
        return true;
    // The batch launched last goes first: its failure must be known before more rows are inserted.
    if (!esperaLanzado(error))
        return false;
    if (m_enBloque == 0)
        return true;
    const int filas = m_enBloque;
    m_enBloque = 0;
    // Set aside so that the block is left empty, all its parameters NULL, and ready for more rows
    // whatever the outcome of these.
    const std::vector<unsigned char> copia = m_bloque->d->mensaje;
    m_bloque->d->limpiaValores();
    return unaAUna(copia, filas, m_etiquetas, error);
}

} // namespace store

