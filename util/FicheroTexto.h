#pragma once

#include "util/Progreso.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

// Reading the fixed-width text files that come from outside (the census, the list file).
//
// They are meant to arrive in the single-byte Windows code page (Windows-1252), but a file that
// somebody opened and saved in an editor arrives in UTF-8, where an accented letter takes two
// bytes and shifts every field after it. The encoding is therefore decided per file (valid
// UTF-8 with some non-ASCII byte is UTF-8, anything else is Windows-1252) and every line is
// handed to the loaders in Windows-1252 bytes, one byte per character, so lengths and field
// positions count characters whatever the file's encoding, and both copies of one file give the
// same bytes.
//
// Line ends are CR LF or a lone LF (a file may mix them). Blank lines at the very end of the file
// (an editor often leaves one or two) are not records and are not returned; a blank line with
// records after it is returned, so that the loader rejects it as a line of the wrong length.

enum class Codificacion
{
    Ascii,      // no byte above 127: both readings agree
    Utf8,       // valid UTF-8 with some multi-byte character (or a byte-order mark)
    Windows1252 // anything else: one byte per character
};

// What the whole file is. `bom` tells that it starts with the UTF-8 byte-order mark, which is
// skipped by the reader. False when the file cannot be read (`error` says why).
struct DeteccionCodificacion
{
    Codificacion codificacion = Codificacion::Ascii;
    bool bom = false;
    // A file in UTF-8 with some byte that is not (a line saved in another encoding): the
    // number of the first line with such a byte, 0 when the file is all of one encoding. Such a
    // file is read as UTF-8 up to that line, and refused there.
    qint64 lineaMezcla = 0;
    qint64 bytes = 0;     // the file's bytes as read
    quint64 huella = 0;   // a digest of them, to see that a later reading reads the same
};
bool DetectaCodificacion(QIODevice& fichero, DeteccionCodificacion* deteccion, QString* error);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF). `resto` is set to the number of bytes at the end that start a character the
// bytes do not finish (0 when the text ends on a whole character).
bool EsUtf8Valido(QByteArrayView bytes, qsizetype* resto = nullptr);

// The Windows-1252 byte of a Unicode character, '?' for one the code page does not have.
char AWindows1252(char32_t caracter);

// The lines of an open file, in Windows-1252 bytes, read in large blocks.
class LectorLineas
{
public:
    LectorLineas(QIODevice& fichero, const DeteccionCodificacion& deteccion);

    // The next line without its line end. The view stays valid until the next call. False at
    // the end of the file (after the last record: blank lines after it are skipped).
    bool siguiente(QByteArrayView& linea);
    // Number (1-based) of the line last returned, as an editor counts it.
    qint64 numero() const { return m_numero; }
    // Bytes of the file read so far (for progress).
    qint64 leidos() const { return m_leidos; }
    // Digest of the bytes read so far: at the end, equal to DeteccionCodificacion::huella when
    // the file was not changed in between.
    quint64 huella() const { return m_huella; }
    // True when the file read to its end is the one the detection read.
    bool mismoFichero(const DeteccionCodificacion& d) const
    {
        return m_leidos == d.bytes && m_huella == d.huella;
    }
    // The first character of the line last returned that the store (one byte per character,
    // Windows-1252) cannot keep, 0 when there is none.
    char32_t noGuardable() const { return m_noGuardable; }
    bool error() const;
    // `observador` sees every block of the file's bytes as read, in order (for a digest).
    void alLeerBloque(std::function<void(const QByteArray&)> observador)
    {
        m_observador = std::move(observador);
    }

    // Longer than any record of these files: a file with no line end for this long is not a text
    // file of records. Such a "line" is returned cut at this length, as a line (never as blanks
    // at the end, whatever it holds), and reading stops after it; demasiadoLarga() tells it.
    static constexpr qsizetype kLineaMaxima = 4 << 20;
    bool demasiadoLarga() const { return m_demasiadoLarga; }

private:
    bool lineaBruta(QByteArrayView& linea);
    QByteArrayView convierte(QByteArrayView linea);

    QIODevice& m_fichero;
    DeteccionCodificacion m_deteccion;
    QByteArray m_datos;
    qsizetype m_pos = 0;
    bool m_finFichero = false;
    bool m_inicio = true;
    qint64 m_numero = 0;
    qint64 m_leidos = 0;
    qint64 m_blancasPendientes = 0; // blank lines read ahead, still to be returned
    QByteArray m_retenida;          // the line read after them
    bool m_hayRetenida = false;
    QByteArray m_convertida;
    quint64 m_huella = 0;
    char32_t m_noGuardable = 0;
    bool m_cortada = false;        // the raw line last read was cut at kLineaMaxima
    bool m_demasiadoLarga = false; // the line last returned is that one
    std::function<void(const QByteArray&)> m_observador;
};

// A line made only of spaces, tabs and carriage returns (or nothing).
bool EsLineaBlanca(QByteArrayView linea);

// The first pass of a load, before anything is changed: every line of the file is read in its
// encoding and checked by `compruebaLinea` (which may fill `detalle` with the cause when it
// rejects one); the pass stops at the first rejected line. A file with no line at all is
// rejected too, so that a load never replaces data with nothing.
struct ValidacionFichero
{
    enum class Estado
    {
        Correcto,
        SinRegistros, // empty, or only blank lines
        LineaErronea, // `linea` is the first line `compruebaLinea` rejected
        ErrorLectura  // the file cannot be opened or read
    };
    Estado estado = Estado::ErrorLectura;
    DeteccionCodificacion deteccion;
    qint64 lineas = 0;       // lines read and accepted
    qint64 linea = 0;        // number of the rejected line
    qsizetype longitud = 0;  // its length in characters
    bool blanca = false;     // it holds only blanks (and is not cut for being too long)
    QString detalle;         // the cause, for messages and logs
};

// The line last read by `lector` is in the file's encoding and holds only characters the store
// keeps; otherwise false, with the cause in *detalle.
bool CompruebaCaracteres(const LectorLineas& lector, const DeteccionCodificacion& deteccion,
                         QString* detalle);

// The cause told when a file changed between two readings of one load.
QString TextoFicheroCambiado();
// The cause told for a line longer than LectorLineas::kLineaMaxima.
QString TextoLineaDemasiadoLarga();
using CompruebaLinea = std::function<bool(QByteArrayView linea, QString* detalle)>;
ValidacionFichero ValidaFichero(const QString& ruta, const CompruebaLinea& compruebaLinea,
                                const Progreso& progreso = {});
