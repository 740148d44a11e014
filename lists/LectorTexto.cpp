/*
 * Decides whether a text file is valid UTF-8 or single-byte text, then hands out its lines as
 * one-byte-per-character data. DetectaCodificacion goes first: it streams the file through
 * ValidadorUtf8 and puts it back at the start, and its answer goes to the LectorTexto constructor.
 * Each call to siguiente takes one raw line from lineaCruda, which refills a shared buffer block
 * by block, and converts it only when the file is UTF-8 and the line has non-ASCII bytes. The view
 * it returns points into the reader's own buffers, so it must be used or copied before the next
 * call.
 */
#include "lists/LectorTexto.h"

#include <QString>

namespace lists {

namespace {

// Streaming UTF-8 check: `pendientes` continuation bytes still expected across blocks.
struct ValidadorUtf8
{
    int pendientes = 0;
    unsigned minimo = 0; // smallest code point the current sequence may encode
    unsigned valor = 0;
    bool valido = true;
    bool noAscii = false;

    // May be called block after block: a character split between two blocks is carried over in
    // `pendientes` and `valor`. After the first bad byte the rest is ignored.
    void anade(const unsigned char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n && valido; ++i) {
            const unsigned c = p[i];
            if (pendientes > 0) {
                if ((c & 0xC0) != 0x80) {
                    valido = false;
                    return;
                }
                valor = (valor << 6) | (c & 0x3F);
                // Checked only once the sequence is complete. C3 91 gives 3 * 64 + 17 = 0xD1,
                // accepted; C0 80 gives 0, below the minimum 0x80 for two bytes, so it is rejected
                // as overlong. Surrogates and values above 0x10FFFF are rejected too.
                if (--pendientes == 0 &&
                    (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)))
                    valido = false;
                continue;
            }
            if (c < 0x80)
                continue;
            noAscii = true;
            if ((c & 0xE0) == 0xC0) {
                pendientes = 1;
                minimo = 0x80;
                valor = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                pendientes = 2;
                minimo = 0x800;
                valor = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                pendientes = 3;
                minimo = 0x10000;
                valor = c & 0x07;
            } else {
                valido = false;
            }
        }
    }
};

} // namespace

// A file of plain ASCII, or one that ends in the middle of a sequence, comes out as Ansi. On
// success the file is back at its start, ready for the reader.
bool DetectaCodificacion(QFile& fichero, Codificacion* codificacion, QString* error)
{
    if (!fichero.seek(0)) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    ValidadorUtf8 v;
    for (;;) {
        const QByteArray bloque = fichero.read(1 << 20);
        if (bloque.isEmpty())
            break;
        v.anade(reinterpret_cast<const unsigned char*>(bloque.constData()), bloque.size());
        if (!v.valido)
            break;
    }
    if (fichero.error() != QFileDevice::NoError) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    *codificacion = v.valido && v.pendientes == 0 && v.noAscii ? Codificacion::Utf8
                                                                : Codificacion::Ansi;
    if (!fichero.seek(0)) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    return true;
}

LectorTexto::LectorTexto(QFile& fichero, Codificacion codificacion)
    : m_fichero(fichero), m_codificacion(codificacion)
{
}

bool LectorTexto::lineaCruda(QByteArrayView& linea)
{
    for (;;) {
        const qsizetype fin = m_datos.indexOf('\n', m_pos);
        if (fin >= 0) {
            linea = QByteArrayView(m_datos).sliced(m_pos, fin - m_pos);
            m_pos = fin + 1;
            break;
        }
        // The last line may lack its line end; what is left in the buffer is returned once.
        if (m_finFichero) {
            if (m_pos >= m_datos.size())
                return false;
            linea = QByteArrayView(m_datos).sliced(m_pos);
            m_pos = m_datos.size();
            break;
        }
        // Only the unfinished line stays in the buffer, so memory follows the line length and not
        // the file size. This also invalidates the view returned before.
        m_datos.remove(0, m_pos);
        m_pos = 0;
        if (m_datos.size() > kLineaMaxima) {
            // Far longer than any record: hand back a piece as an (invalid) line rather than
            // reading the whole file into memory looking for its end.
            linea = QByteArrayView(m_datos).first(kLineaMaxima);
            m_pos = m_datos.size();
            m_finFichero = true;
            return true;
        }
        const QByteArray bloque = m_fichero.read(kBloque);
        if (bloque.isEmpty())
            m_finFichero = true;
        m_datos.append(bloque);
    }
    if (!linea.isEmpty() && linea.back() == '\r')
        linea.chop(1);
    return true;
}

bool LectorTexto::siguiente(QByteArrayView& linea)
{
    if (!lineaCruda(linea))
        return false;
    if (m_codificacion == Codificacion::Utf8) {
        if (m_inicio && linea.startsWith("\xEF\xBB\xBF"))
            linea = linea.sliced(3);
        bool ascii = true;
        for (char c : linea)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        // Two UTF-8 bytes such as C3 B1 become the single byte F1, so lengths and fixed positions
        // count characters. Pure ASCII lines are returned straight from the buffer, without a
        // copy.
        if (!ascii) {
            m_convertida = QString::fromUtf8(linea).toLatin1();
            linea = m_convertida;
        }
    }
    // A byte-order mark counts only on the first line.
    m_inicio = false;
    return true;
}

bool LineaEnBlanco(QByteArrayView linea)
{
    for (char c : linea)
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    return true;
}

} // namespace lists
