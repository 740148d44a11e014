#pragma once

#include "store/Conexion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Bulk insert through Firebird's own client interface. Qt's driver attaches as UTF8 and goes
// through a QVariant per value, which makes a census of a million rows take minutes; here the
// values are copied straight into the message buffer of one prepared INSERT, in the database's
// own character set (WIN1252), so the bytes of a Windows-1252 file go in untouched.
//
// It opens a second attachment to the database of DBMESAS (the embedded engine lets one process
// attach several times). Everything runs in one transaction that the caller commits in large
// chunks with confirma(); destroying the object without confirma() rolls back what was not
// committed, so a failed or killed load leaves only what was committed.
//
// Errors are returned as false plus a text; the object is then unusable except for deshace().
namespace store {

// What every embedded attachment asks of the engine. Old row versions are removed by the
// reader that finds them (cooperative collection) and not handed to the engine's background
// collector: a load that reads its table right after its commit to clear the rows it replaced
// (store/LecturaCompleta.h) then does it alone, in one pass, instead of racing that thread for
// the same pages (measured at 300,000 rows: 1.1 s against 9.3 s).
inline const QByteArray kAjustesEmbebido = QByteArrayLiteral("GCPolicy = cooperative");

// The embedded engine applies an attachment's settings only when it is the first one to open
// the database in the process. Qt's driver cannot pass them, so whoever opens the database
// through Qt keeps one of these alive across that opening: it attaches first with the
// settings (nothing at all on a server) and detaches when destroyed.
class PoliticaLimpiezaEmbebida
{
public:
    explicit PoliticaLimpiezaEmbebida(const ConfigConexion& config);
    ~PoliticaLimpiezaEmbebida();
    PoliticaLimpiezaEmbebida(const PoliticaLimpiezaEmbebida&) = delete;
    PoliticaLimpiezaEmbebida& operator=(const PoliticaLimpiezaEmbebida&) = delete;

private:
    std::unique_ptr<class CargaMasiva> m_conexion;
};

class CargaMasiva
{
public:
    CargaMasiva();
    ~CargaMasiva();
    CargaMasiva(const CargaMasiva&) = delete;
    CargaMasiva& operator=(const CargaMasiva&) = delete;

    // Attaches to config.baseDatos with its user and password and starts the transaction.
    // `configuracion` goes into the attachment's parameters as per-database settings (lines of
    // firebird.conf); the embedded engine applies them only to the first attachment of the
    // database in the process (the benchmarks use it to allow external tables).
    // `juegoCaracteres` is the attachment's character set: WIN1252, the columns' own, moves
    // bytes unconverted; UTF8 gives and takes texts as Qt's driver does (it always attaches as
    // UTF8), for work that must store or read exactly what that driver would.
    bool abre(const ConfigConexion& config, QString* error,
              const QByteArray& configuracion = QByteArray(),
              const char* juegoCaracteres = "WIN1252");
    bool abierta() const;
    // True when attached to a server (the configuration named one), false when embedded.
    bool servidor() const;

    // Runs a statement without parameters in the current transaction.
    bool ejecuta(const QByteArray& sql, QString* error);

    // A prepared statement with parameters (the INSERT of a row, typically). Values are set by
    // parameter index (0-based) and every parameter goes back to NULL after each ejecuta(). A
    // text longer than its column is cut to the column's width.
    class Sentencia
    {
    public:
        ~Sentencia();
        int numParametros() const;
        // Largest number of bytes a text parameter takes (its column's width).
        int anchoParametro(int i) const;
        void ponTexto(int i, const char* datos, int longitud);
        void ponEntero(int i, qint64 valor);
        void ponFecha(int i, int ano, int mes, int dia);
        void ponNulo(int i);
        // A blob parameter: the bytes go into a new blob of the current transaction, written
        // as they are (a text blob takes them in the attachment's character set).
        bool ponBlob(int i, QByteArrayView datos, QString* error);
        // Executes the statement in the current transaction with the values set.
        bool ejecuta(QString* error);
        // The same in a thread of its own, returning at once: over a network the caller sets
        // the next values while the server runs these. The values set go with it (the
        // statement's own are NULL again); resultadoLanzada() waits for it and tells how it
        // went, and valoresLanzados() are its values from then on. One statement of a load
        // runs at a time: any other call on the load or its statements first waits for it,
        // and the load commits nothing after one that failed unasked.
        void lanza();
        bool resultadoLanzada(QString* error);
        const std::vector<unsigned char>& valoresLanzados() const;

        // A SELECT read row by row from the engine's own buffer, with no conversion on the way:
        // abreCursor() runs it with the values set; siguiente() fetches the next row (false at
        // the end, or on an error, which then goes to *error); the columns of the row fetched
        // are read by index (0-based) until the next call. Texts come in the attachment's
        // character set (WIN1252), as stored.
        bool abreCursor(QString* error);
        bool siguiente(QString* error);
        // The kind of a column of the rows, by its type in the store.
        enum class Tipo
        {
            Texto,  // CHAR, VARCHAR
            Entero, // SMALLINT, INTEGER, BIGINT without decimals
            Fecha,  // DATE
            Otro
        };
        int numColumnas() const;
        Tipo tipoColumna(int columna) const;
        bool esNulo(int columna) const;
        QByteArrayView texto(int columna) const;
        qint64 entero(int columna) const;
        // A DATE column as Qt's driver gives it (days after 17 November 1858); invalid if null.
        QDate fecha(int columna) const;
        void cierraCursor();

        // More of the columns a SELECT returns, known once it is prepared: name (its alias, as
        // the engine reports it), SQL type (SQL_VARYING, SQL_LONG, ... without the null flag)
        // and character set id (53 is WIN1252, 21 the ISO8859_1 of older databases).
        QByteArray nombreColumna(int columna) const;
        unsigned tipoSqlColumna(int columna) const;
        unsigned juegoCaracteresColumna(int columna) const;

    private:
        friend class CargaMasiva;
        friend class InsercionPorLotes;
        Sentencia();
        struct Datos;
        std::unique_ptr<Datos> d;
    };

    // Prepares a statement; the object owns it and frees it in cierra() or when destroyed.
    // Null on error.
    Sentencia* prepara(const QByteArray& sql, QString* error);

    // Commits everything done so far and starts a new transaction on the same attachment.
    bool confirma(QString* error);
    // Rolls back what was not committed.
    void deshace();
    // Commits, detaches. Returns false if the final commit failed (then nothing after the last
    // confirma() is kept).
    bool cierra(QString* error);

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// The INSERT of a bulk load, one row per statement embedded and in batches on a server.
//
// Over the network every statement is a round trip, and one row per statement made a census
// load 6.5 times as slow on a loopback server as embedded. On a server the rows therefore go
// in EXECUTE BLOCK statements of kFilasPorLote INSERTs each (fewer when the engine refuses a
// statement that long), with the values bound as parameters; embedded, where a statement costs
// no round trip, one prepared INSERT per row is faster and is kept.
//
// A full batch is launched (CargaMasiva::Sentencia::lanza) and the caller goes on reading and
// setting the next rows while the server stores it: the client's work and the server's
// overlap instead of taking turns. Its outcome is looked at when the next batch is full, or in
// termina().
//
// Everything runs in the CargaMasiva's transaction: all or nothing as before. A batch that
// fails is undone by the engine as one statement, and its rows are then stored one by one, so
// that the row that fails is the one reported, with its own error, as embedded (on a server
// the caller may by then have read up to a batch further).
class InsercionPorLotes
{
public:
    static constexpr int kFilasPorLote = 50;

    // `sql` is "INSERT INTO table (columns) VALUES (?, ..., ?)". `filas` rows per statement on a
    // server (1 embedded, whatever is asked). False with the store's message.
    bool prepara(CargaMasiva& carga, const QByteArray& sql, QString* error,
                 int filas = kFilasPorLote);
    // Rows that go in one statement (1 embedded).
    int filasPorSentencia() const { return m_bloque ? m_filas : 1; }

    // The values of the current row, by parameter index of `sql` (0-based).
    int numParametros() const { return m_n; }
    void ponTexto(int i, const char* datos, int longitud);
    void ponEntero(int i, qint64 valor);
    void ponFecha(int i, int ano, int mes, int dia);
    void ponNulo(int i);

    // The current row is complete: stored now, or with its batch when the batch is full.
    // `etiqueta` names the row (its line, typically) for etiquetaFallida(). A failure may be
    // that of the batch before.
    bool anade(qint64 etiqueta, QString* error);
    // Waits for the batch launched last and stores the rows of the last, incomplete one. Call
    // it before committing.
    bool termina(QString* error);
    // After a failure of anade() or termina(): the row that failed; when the batch failed and
    // its rows alone did not, its last row; -1 when no row is to blame.
    qint64 etiquetaFallida() const { return m_fallida; }

private:
    bool ejecutaBloque(QString* error);
    bool esperaLanzado(QString* error);
    bool unaAUna(const std::vector<unsigned char>& mensaje, int filas,
                 const std::vector<qint64>& etiquetas, QString* error);

    CargaMasiva::Sentencia* m_fila = nullptr;
    CargaMasiva::Sentencia* m_bloque = nullptr;
    int m_n = 0;
    int m_filas = 1;
    int m_enBloque = 0;   // rows set for the batch being filled
    int m_lanzadas = 0;   // rows of the batch launched, not yet seen to have gone in
    std::vector<qint64> m_etiquetas;
    std::vector<qint64> m_etiquetasLanzadas;
    qint64 m_fallida = -1;
};

} // namespace store

