#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

// Lines of a text file received from outside, as Latin-1 bytes, one byte per character.
//
// The file may come in the office's single-byte code page (Windows-1252) or, when someone opened
// and saved it in an editor, in UTF-8: a first pass over the file decides (valid UTF-8 with at
// least one non-ASCII character means UTF-8; a UTF-8 byte-order mark is skipped), so the same
// records give the same lines and lengths either way. Lines may end in CR LF or a lone LF, mixed.
namespace lists {

enum class Codificacion
{
    Ansi, // Windows-1252 / Latin-1: bytes are characters
    Utf8
};

// Decides the encoding of the whole file (reads it once). False when it cannot be read.
bool DetectaCodificacion(QFile& fichero, Codificacion* codificacion, QString* error);

class LectorTexto
{
public:
    // `fichero` is open for reading at its start.
    LectorTexto(QFile& fichero, Codificacion codificacion);

    // The next line without its line end, in Latin-1 (characters beyond Latin-1 become "?").
    // False at the end of the file. A line end at the very end does not start another line.
    bool siguiente(QByteArrayView& linea);
    bool error() const { return m_fichero.error() != QFileDevice::NoError; }

private:
    bool lineaCruda(QByteArrayView& linea);

    static constexpr qint64 kBloque = 1 << 20;
    static constexpr qsizetype kLineaMaxima = 4 << 20;
    QFile& m_fichero;
    Codificacion m_codificacion;
    QByteArray m_datos;
    QByteArray m_convertida;
    qsizetype m_pos = 0;
    bool m_finFichero = false;
    bool m_inicio = true;
};

// True when a line holds nothing but blanks (spaces, tabs, a stray CR).
bool LineaEnBlanco(QByteArrayView linea);

} // namespace lists
