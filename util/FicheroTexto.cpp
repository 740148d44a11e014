/*
 * Reads a text file twice over the same bytes: DetectaCodificacion scans it all to decide its
 * encoding and take a digest, then LectorLineas splits it into lines and converts each to
 * Windows-1252. Inside the reader, lineaBruta cuts raw lines out of a block buffer, siguiente
 * decides which blank lines count, and convierte changes the bytes. ValidaFichero runs both
 * passes, submits each line to the caller's check and finally compares the digests, so a file
 * altered in between is refused. Detection has to come first because the reader relies on its
 * result and on the position it leaves.
 */
#include "util/FicheroTexto.h"

#include "util/Terminacion.h"
#include "util/Windows1252.h"

#include <QFile>
#include <QHash>

#include <cstring>
#include <QCoreApplication>

namespace {

// Both passes must read with this same size: the digest is chained block by block, so other cuts
// of the same bytes would give another value.
constexpr qint64 kBloque = 1 << 20;
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Length of the UTF-8 character that starts with `b`, 0 when `b` cannot start one.
int largoUtf8(unsigned char b)
{
    if (b < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

// True when the `n` bytes at `p` (n = largoUtf8(p[0]) > 1) are one well-formed character.
bool secuenciaValida(const unsigned char* p, int n)
{
    // Every byte after the first must have the form 10xxxxxx. The tests after this loop narrow the
    // second byte, where the lead byte alone does not exclude a forbidden code point.
    for (int i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return false;
    if (n == 3) {
        if (p[0] == 0xE0 && p[1] < 0xA0) // overlong
            return false;
        if (p[0] == 0xED && p[1] >= 0xA0) // surrogate
            return false;
    } else if (n == 4) {
        if (p[0] == 0xF0 && p[1] < 0x90) // overlong
            return false;
        if (p[0] == 0xF4 && p[1] >= 0x90) // past U+10FFFF
            return false;
    }
    return true;
}

// Joins the payload bits of a sequence already checked by secuenciaValida; it checks nothing
// itself. For 0xC3 0x91, 0x03 shifted by six gives 0xC0, and adding 0x11 gives U+00D1, the letter
// Ñ.
char32_t decodifica(const unsigned char* p, int n)
{
    switch (n) {
    case 2:
        return char32_t((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
    case 3:
        return char32_t((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    case 4:
        return char32_t((p[0] & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 |
                        (p[3] & 0x3F));
    default:
        return p[0];
    }
}

// Tests the top bit of eight bytes at once, then the last few one by one. The memcpy allows a view
// that starts at an unaligned address.
bool todoAscii(QByteArrayView t)
{
    const char* p = t.data();
    qsizetype n = t.size();
    while (n >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull)
            return false;
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        if (static_cast<unsigned char>(*p++) >= 0x80)
            return false;
    return true;
}

} // namespace

// Walks the bytes character by character, returning to the eight-byte steps after each one. An
// unfinished character at the end is accepted only when `resto` is given: "A" followed by a lone
// 0xC3 returns true with *resto = 1, but false without the pointer.
bool EsUtf8Valido(QByteArrayView bytes, qsizetype* resto)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    if (resto)
        *resto = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of any census, eight bytes at a time.
        while (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int largo = largoUtf8(p[i]);
        if (largo == 0)
            return false;
        if (i + largo > n) {
            // Cut at the end of the bytes given: valid so far if what is there fits.
            for (qsizetype k = i + 1; k < n; ++k)
                if ((p[k] & 0xC0) != 0x80)
                    return false;
            if (resto) {
                *resto = n - i;
                return true;
            }
            return false;
        }
        if (!secuenciaValida(p + i, largo))
            return false;
        i += largo;
    }
    return true;
}

char AWindows1252(char32_t c)
{
    // U+0080-U+009F are control codes in a UTF-8 file, not the code page's letters.
    if (c >= 0x80 && c < 0xA0)
        return '?';
    // The table's 0 means "no such character", except for U+0000 itself, whose byte really is 0;
    // hence the second condition.
    const unsigned char b = w1252::Byte(c);
    return b != 0 || c == 0 ? char(b) : '?';
}

// The previous digest is both the seed of the new block's hash and part of the mix, so the order
// of the blocks counts as well as their contents.
static quint64 anadeHuella(quint64 huella, const QByteArray& bloque)
{
    return quint64(qHashBits(bloque.constData(), size_t(bloque.size()), size_t(huella))) ^
           (huella * 0x9E3779B97F4A7C15ull + quint64(bloque.size()));
}

bool DetectaCodificacion(QIODevice& fichero, DeteccionCodificacion* d, QString* error)
{
    *d = DeteccionCodificacion();
    if (!fichero.seek(0)) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    bool soloAscii = true;
    bool multibyte = false;     // some well-formed UTF-8 character of two bytes or more
    qint64 primeraNoUtf8 = 0;   // line of the first byte that is not UTF-8
    qint64 linea = 1;
    QByteArray pendiente; // the start of a character cut by the end of a block
    bool primero = true;
    for (;;) {
        QByteArray bloque = fichero.read(kBloque);
        if (bloque.isEmpty())
            break;
        // Size and digest are taken before the byte-order mark is removed or a cut character is
        // put back, so they describe the file's raw bytes, as the reader's own count does.
        d->bytes += bloque.size();
        d->huella = anadeHuella(d->huella, bloque);
        if (primero) {
            primero = false;
            if (bloque.startsWith(kBom) ||
                (bloque.size() < kBom.size() && kBom.startsWith(bloque))) {
                d->bom = bloque.startsWith(kBom);
                if (d->bom)
                    bloque.remove(0, kBom.size());
            }
        }
        // The start of a character kept from the previous block goes in front, so that a character
        // split between two blocks is judged whole.
        if (!pendiente.isEmpty())
            bloque.prepend(pendiente);
        pendiente.clear();
        // While no high byte has appeared, a block only needs its line feeds counted. After the
        // first one, the loop below examines every block.
        if (soloAscii && todoAscii(bloque)) {
            linea += bloque.count('\n');
            continue;
        }
        soloAscii = false;
        const auto* p = reinterpret_cast<const unsigned char*>(bloque.constData());
        const qsizetype n = bloque.size();
        for (qsizetype i = 0; i < n;) {
            if (p[i] < 0x80) {
                if (p[i] == '\n')
                    ++linea;
                ++i;
                continue;
            }
            const int largo = largoUtf8(p[i]);
            // A character that runs past the block is put aside if the bytes present could belong
            // to it. Those bytes are all above 127, so no line feed is carried over and the line
            // count stays right.
            if (largo > 1 && i + largo > n) {
                bool cabe = true;
                for (qsizetype k = i + 1; k < n; ++k)
                    cabe = cabe && (p[k] & 0xC0) == 0x80;
                if (cabe) {
                    pendiente = bloque.sliced(i);
                    break;
                }
            }
            if (largo > 1 && i + largo <= n && secuenciaValida(p + i, largo)) {
                multibyte = true;
                i += largo;
                continue;
            }
            // Only the first such line is kept. The scan then moves on a single byte, so a good
            // character right after the bad one is still recognised and sets `multibyte`.
            if (primeraNoUtf8 == 0)
                primeraNoUtf8 = linea;
            ++i;
        }
    }
    // read() gives an empty block both at the end and on failure; only a file device can tell
    // which it was.
    const auto* comoFichero = qobject_cast<const QFileDevice*>(&fichero);
    if (comoFichero && comoFichero->error() != QFileDevice::NoError) {
        if (error)
            *error = fichero.errorString();
        return false;
    }
    // The file ends in the middle of a character.
    if (!pendiente.isEmpty() && primeraNoUtf8 == 0)
        primeraNoUtf8 = linea;
    // The presence of good multi-byte characters settles the doubtful case. Ñ and O in
    // Windows-1252 are 0xD1 0x4F: 0xD1 announces two bytes but 0x4F cannot continue it, so a file
    // with only such bytes is Windows-1252, while one that also holds a good 0xC3 0x91 is a
    // mixture.
    if (soloAscii)
        d->codificacion = d->bom ? Codificacion::Utf8 : Codificacion::Ascii;
    else if (primeraNoUtf8 == 0)
        d->codificacion = Codificacion::Utf8;
    else if (multibyte || d->bom) {
        // UTF-8 characters and bytes that are not: neither reading gives the right fields
        // everywhere.
        d->codificacion = Codificacion::Utf8;
        d->lineaMezcla = primeraNoUtf8;
    } else {
        d->codificacion = Codificacion::Windows1252;
    }
    // A byte-order mark on a file that is not UTF-8 after all is still not data: it is skipped.
    fichero.seek(0);
    return true;
}

bool CompruebaCaracteres(const LectorLineas& lector, const DeteccionCodificacion& deteccion,
                         QString* detalle)
{
    // To be asked after siguiente() has returned a line: numbers then start at 1, so a lineaMezcla
    // of 0 matches none.
    if (lector.numero() == deteccion.lineaMezcla) {
        *detalle = QCoreApplication::translate(
            "FicheroTexto", "la línea no está en UTF-8 como el resto del fichero (el "
                            "fichero mezcla codificaciones de caracteres)");
        return false;
    }
    if (lector.noGuardable() != 0) {
        const char32_t c = lector.noGuardable();
        // noGuardable() holds a raw byte in a Windows-1252 file and a Unicode code point in a
        // UTF-8 one, so each needs its own text. The code point is padded to four digits: 0x100 is
        // shown as U+0100.
        if (deteccion.codificacion == Codificacion::Windows1252) {
            *detalle = QCoreApplication::translate(
                           "FicheroTexto", "contiene el byte 0x%1, que no es ningún carácter en "
                                           "Windows-1252 y la base de datos no puede guardar")
                           .arg(QString::number(uint(c), 16).toUpper());
            return false;
        }
        *detalle = QCoreApplication::translate(
                       "FicheroTexto", "contiene el carácter «%1» (U+%2), que la base de datos no "
                                       "puede guardar")
                       .arg(QString::fromUcs4(&c, 1),
                            QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        return false;
    }
    return true;
}

QString TextoLineaDemasiadoLarga()
{
    return QCoreApplication::translate(
               "FicheroTexto",
               "la línea pasa de %1 caracteres sin un fin de línea: no es un fichero "
               "de registros")
        .arg(LectorLineas::kLineaMaxima);
}

QString TextoFicheroCambiado()
{
    return QCoreApplication::translate(
        "FicheroTexto", "el fichero ha cambiado mientras se leía (otro programa lo está "
                        "escribiendo, acortando o copiando): no se ha cargado nada. Cárguelo "
                        "cuando esté completo");
}

bool EsLineaBlanca(QByteArrayView linea)
{
    for (char c : linea)
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    return true;
}

// Reading starts at the device's current position, so `fichero` must be at its beginning, where
// DetectaCodificacion leaves it, and must outlive the reader, which keeps a reference.
LectorLineas::LectorLineas(QIODevice& fichero, const DeteccionCodificacion& deteccion)
    : m_fichero(fichero), m_deteccion(deteccion)
{
}

// On a device that is not a file this is false, as there is no error state to consult.
bool LectorLineas::error() const
{
    const auto* f = qobject_cast<const QFileDevice*>(&m_fichero);
    return f && f->error() != QFileDevice::NoError;
}

bool LectorLineas::lineaBruta(QByteArrayView& linea)
{
    // A line over the maximum, whether its end was found or not, is handed back cut as an
    // (invalid) line, and nothing after it is read: not a file of records.
    const auto corta = [this, &linea] {
        if (!linea.isEmpty() && linea.back() == '\r')
            linea.chop(1);
        if (linea.size() > kLineaMaxima) {
            linea = linea.first(kLineaMaxima);
            // Jumping to the end of the buffer and marking the end of the file makes the next call
            // return false. The buffer itself is not touched, so the view just cut stays valid.
            m_pos = m_datos.size();
            m_finFichero = true;
            m_cortada = true;
        }
        return true;
    };
    for (;;) {
        const qsizetype fin = m_datos.indexOf('\n', m_pos);
        if (fin >= 0) {
            linea = QByteArrayView(m_datos).sliced(m_pos, fin - m_pos);
            m_pos = fin + 1;
            return corta();
        }
        if (m_finFichero) {
            // A file that ends in a line feed leaves nothing here and gives no extra empty line;
            // one whose last line lacks it still has that line returned.
            if (m_pos >= m_datos.size())
                return false;
            linea = QByteArrayView(m_datos).sliced(m_pos);
            m_pos = m_datos.size();
            return corta();
        }
        // Drops the lines already handed out and moves the unfinished one to the front, so memory
        // holds little more than a block and a line. Views of the buffer given earlier stop being
        // valid here.
        m_datos.remove(0, m_pos);
        m_pos = 0;
        if (m_datos.size() > kLineaMaxima) {
            // Rather than read the whole file into memory looking for the line's end.
            linea = QByteArrayView(m_datos);
            return corta();
        }
        const QByteArray bloque = m_fichero.read(kBloque);
        // A failed read also ends the lines; callers tell it from a real end with error().
        if (bloque.isEmpty())
            m_finFichero = true;
        else
            m_huella = anadeHuella(m_huella, bloque);
        if (!bloque.isEmpty() && m_observador)
            m_observador(bloque);
        m_leidos += bloque.size();
        m_datos.append(bloque);
        // The mark is looked for once, when three bytes are available or the file has ended, since
        // a read may return fewer. It goes after the digest and the observer have seen it.
        if (m_inicio && (m_datos.size() >= kBom.size() || m_finFichero)) {
            m_inicio = false;
            if (m_deteccion.bom && m_datos.startsWith(kBom))
                m_datos.remove(0, kBom.size());
        }
    }
}

QByteArrayView LectorLineas::convierte(QByteArrayView linea)
{
    // Lines that are already one byte per character go back as the same view, without a copy.
    if (m_deteccion.codificacion != Codificacion::Utf8 || todoAscii(linea)) {
        // The five bytes Windows-1252 leaves without a character: the store would keep the
        // byte, but no reader gets a letter out of it (Firebird reads it as NUL).
        if (m_deteccion.codificacion == Codificacion::Windows1252 && m_noGuardable == 0)
            for (const char c : linea)
                if (w1252::SinAsignar(static_cast<unsigned char>(c))) {
                    m_noGuardable = static_cast<unsigned char>(c);
                    break;
                }
        return linea;
    }
    // One byte is written for each character, so the input's length is always enough room. AÑO in
    // UTF-8 is 41 C3 91 4F, four bytes, and comes out as 41 D1 4F, three.
    m_convertida.resize(linea.size());
    const auto* p = reinterpret_cast<const unsigned char*>(linea.data());
    const qsizetype n = linea.size();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n;) {
        int largo = largoUtf8(p[i]);
        // The whole file was checked; a line that changed since is read byte by byte.
        if (largo == 0 || i + largo > n || (largo > 1 && !secuenciaValida(p + i, largo)))
            largo = 1;
        if (largo == 1) {
            m_convertida[j++] = char(p[i]);
        } else {
            const char32_t c = decodifica(p + i, largo);
            const char b = AWindows1252(c);
            // A question mark written in the file is a single byte and takes the other branch, so
            // here '?' can only mean that the character has no place in the code page.
            if (b == '?' && m_noGuardable == 0)
                m_noGuardable = c;
            m_convertida[j++] = b;
        }
        i += largo;
    }
    m_convertida.truncate(j);
    return m_convertida;
}

// Takes the next line from three sources in this order: blank lines counted ahead, the line
// retained after them, and then the file. Another order would give lines out of sequence and wrong
// numbers.
bool LectorLineas::siguiente(QByteArrayView& linea)
{
    // Cleared first, so that the mark refers to the line about to be returned and not to an
    // earlier one.
    m_noGuardable = 0;
    if (m_demasiadoLarga)
        return false; // nothing is read past a line cut short
    // A line cut at the maximum is a line, blanks or not: it is what the loader must refuse.
    const auto blanca = [this](QByteArrayView l) { return !m_cortada && EsLineaBlanca(l); };
    // The blanks after the first were only counted, so they are returned as empty lines, whatever
    // spaces they held.
    if (m_blancasPendientes > 0) {
        --m_blancasPendientes;
        ++m_numero;
        linea = QByteArrayView();
        return true;
    }
    if (m_hayRetenida) {
        m_hayRetenida = false;
        ++m_numero;
        // No raw line has been read since the retained one, so m_cortada still describes it.
        m_demasiadoLarga = m_cortada;
        linea = convierte(m_retenida);
        return true;
    }
    QByteArrayView bruta;
    if (!lineaBruta(bruta))
        return false;
    if (!blanca(bruta)) {
        ++m_numero;
        m_demasiadoLarga = m_cortada;
        linea = convierte(bruta);
        return true;
    }
    // A blank line: look ahead. Only blank lines up to the end: none of them is a record.
    qint64 blancas = 1;
    // Copied because the look-ahead may read another block and move the buffer under the view.
    QByteArray primera = bruta.toByteArray();
    while (lineaBruta(bruta)) {
        if (!blanca(bruta)) {
            m_retenida = bruta.toByteArray();
            m_hayRetenida = true;
            m_blancasPendientes = blancas - 1;
            ++m_numero;
            // Held in a member, since the view returned must outlast this call.
            m_convertida = primera;
            linea = m_convertida;
            return true;
        }
        ++blancas;
    }
    return false;
}

ValidacionFichero ValidaFichero(const QString& ruta, const CompruebaLinea& compruebaLinea,
                                const Progreso& progreso)
{
    // The state starts as ErrorLectura, so the early returns below need only fill in the cause.
    ValidacionFichero v;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        v.detalle = fichero.errorString();
        return v;
    }
    if (!DetectaCodificacion(fichero, &v.deteccion, &v.detalle))
        return v;
    LectorLineas lector(fichero, v.deteccion);
    QByteArrayView linea;
    while (lector.siguiente(linea)) {
        QString detalle;
        if (lector.demasiadoLarga())
            detalle = TextoLineaDemasiadoLarga();
        // The order matters: a line cut for its length, or with characters that cannot be kept, is
        // refused before `compruebaLinea` sees it, and the first cause found is the one told.
        if (!detalle.isEmpty() || !CompruebaCaracteres(lector, v.deteccion, &detalle) ||
            !compruebaLinea(linea, &detalle)) {
            v.estado = ValidacionFichero::Estado::LineaErronea;
            v.linea = lector.numero();
            v.longitud = linea.size();
            v.blanca = !lector.demasiadoLarga() && EsLineaBlanca(linea);
            v.detalle = detalle;
            return v;
        }
        ++v.lineas;
        // True once every 16384 lines, which keeps the cost of the progress call and the closing
        // test low.
        if ((v.lineas & 16383) == 0) {
            if (progreso)
                progreso(0, 0);
            if (Terminacion::pedida()) {
                v.detalle = QCoreApplication::translate(
                    "FicheroTexto", "lectura interrumpida al cerrar el programa");
                // Leaves ErrorLectura as the state, so an interrupted pass is not taken for a
                // valid file.
                return v;
            }
        }
    }
    // siguiente() also returns false on a read failure, so this must be ruled out before the lines
    // are taken as complete.
    if (lector.error()) {
        v.detalle = fichero.errorString();
        return v;
    }
    // Possible only now: the reader's count and digest cover the whole file once its end has been
    // reached.
    if (!lector.mismoFichero(v.deteccion)) {
        v.detalle = TextoFicheroCambiado();
        return v;
    }
    v.estado = v.lineas == 0 ? ValidacionFichero::Estado::SinRegistros
                             : ValidacionFichero::Estado::Correcto;
    return v;
}
