/*
 * Turns numbers drawn in public into a repeatable series of picks, and writes the record of what
 * went into it. The typed lines are reduced to a canonical text, which is joined with the census
 * fingerprint and the first draw's number and hashed into a key; the key feeds a stream of 64-bit
 * numbers, from which indices are taken. The results depend on exact bytes and on the order of the
 * calls: a change to a separator, a byte order or the station order gives other picks for the same
 * numbers.
 */
#include "draw/SorteoPublico.h"

#include "util/Windows1252.h"

#include <QMap>
#include <QUrl>
#include <algorithm>
#include <openssl/sha.h>
#include <QCoreApplication>

namespace publico {

// Each run of digits becomes the number and a dot, and each line that had digits ends with a
// slash; everything else only separates. The lines "07, 12", "sin" and "000" give "7.12./0./". The
// order of lines and numbers is kept, so the same balls typed in another order give another key.
QString Canonico(const QStringList& lineas)
{
    QString v;
    for (const QString& linea : lineas) {
        QString deLinea;
        qsizetype i = 0;
        const qsizetype n = linea.size();
        while (i < n) {
            const QChar c = linea.at(i);
            // Only the ASCII digits: a digit of another script could look like one and read as
            // another number to someone checking by eye.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                ++i;
                continue;
            }
            qsizetype fin = i;
            while (fin < n && linea.at(fin) >= QLatin1Char('0') && linea.at(fin) <= QLatin1Char('9'))
                ++fin;
            qsizetype desde = i;
            // Stopping before the last digit keeps one zero of a number made only of zeros: "000"
            // becomes "0", not an empty number.
            while (desde < fin - 1 && linea.at(desde) == QLatin1Char('0'))
                ++desde;
            deLinea += linea.mid(desde, fin - desde) + QLatin1Char('.');
            i = fin;
        }
        if (!deLinea.isEmpty())
            v += deLinea + QLatin1Char('/');
    }
    return v;
}

// Leading zeros are already gone from the canonical text, so typing them does not raise the count:
// "7.12./0./" has 4 digits.
int CifrasCanonicas(const QString& canonico)
{
    int n = 0;
    for (const QChar c : canonico)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++n;
    return n;
}

// An empty result means there are enough digits; otherwise it is the message for the clerk.
QString CompruebaNumeros(const QStringList& lineas)
{
    const int cifras = CifrasCanonicas(Canonico(lineas));
    if (cifras >= kMinimoCifras)
        return QString();
    return QCoreApplication::translate(
               "SorteoPublico", "Los números del sorteo público tienen %1 cifras y hacen falta al "
                                "menos %2 (sin contar los ceros a la izquierda). Anote más bolas, "
                                "dados o premios antes de sortear.")
        .arg(cifras)
        .arg(kMinimoCifras);
}

// The canonical text holds only digits, dots and slashes, so it can't contain the separator '|'.
// With the draw number included, the same public numbers give a different key for a run that
// starts at another draw.
QByteArray TextoClave(const QString& huellaCenso, const QString& canonico, int primerSorteo)
{
    return kMetodo.toLatin1() + '|' + huellaCenso.toLatin1() + '|' + canonico.toLatin1() + '|' +
           QByteArray::number(primerSorteo);
}

// The key is the 32 raw bytes of the digest, not its hexadecimal text.
QByteArray Clave(const QString& huellaCenso, const QString& canonico, int primerSorteo)
{
    const QByteArray t = TextoClave(huellaCenso, canonico, primerSorteo);
    QByteArray k(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    SHA256(reinterpret_cast<const unsigned char*>(t.constData()), size_t(t.size()),
           reinterpret_cast<unsigned char*>(k.data()));
    return k;
}

FlujoPublico::FlujoPublico(QByteArray clave) : m_clave(std::move(clave)) {}

// Each digest of the key and the block number yields four numbers of 8 bytes, handed out in order;
// the next block is hashed once the four are spent.
quint64 FlujoPublico::siguiente()
{
    if (m_siguiente == 4) {
        // There is room for a key of at most 32 bytes, the length Clave gives, and the block
        // number.
        unsigned char entrada[SHA256_DIGEST_LENGTH + 8];
        std::copy(m_clave.constBegin(), m_clave.constEnd(), entrada);
        const qsizetype k = m_clave.size();
        // Most significant byte first, whatever the machine's own order: block 1 is seven zero
        // bytes and then 01. The digest is read back below in the same order.
        for (int b = 0; b < 8; ++b)
            entrada[k + b] = static_cast<unsigned char>(m_bloque >> (56 - 8 * b));
        unsigned char r[SHA256_DIGEST_LENGTH];
        SHA256(entrada, size_t(k + 8), r);
        for (int i = 0; i < 4; ++i) {
            quint64 x = 0;
            for (int b = 0; b < 8; ++b)
                x = (x << 8) | r[8 * i + b];
            m_numeros[i] = x;
        }
        ++m_bloque;
        m_siguiente = 0;
    }
    // Numbers that indice() rejects are counted too.
    ++m_usados;
    return m_numeros[m_siguiente++];
}

// Uniform index in 0..m-1 by rejection: the numbers at the top of the range that do not fill a
// whole group of m are skipped. For m = 10, 2^64 mod 10 is 6, so the six highest values are
// rejected; otherwise 0 to 5 would come up slightly more often.
quint64 FlujoPublico::indice(quint64 m)
{
    // A single candidate takes no number from the stream, so the picks after it depend on this
    // shortcut being kept.
    if (m <= 1)
        return 0;
    // 2^64 mod m, worked out in 64 bits: (2^64 - m) mod m is the same number.
    const quint64 resto = (0 - m) % m;
    const quint64 limite = 0 - resto; // 2^64 - resto; resto 0 makes every number valid
    for (;;) {
        const quint64 x = siguiente();
        // When m divides 2^64, limite wraps to 0 and x < limite would never hold, hence the
        // separate test of resto.
        if (resto == 0 || x < limite)
            return x % m;
    }
}

// Ascending and without repeats, so the same set gives the same text whatever its order: 7, 3, 7
// becomes "3,7". An empty list gives an empty text.
QString TextoNumeros(const std::vector<qint32>& numeros)
{
    std::vector<qint32> v = numeros;
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    QString t;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0)
            t += QLatin1Char(',');
        t += QString::number(v[i]);
    }
    return t;
}

// Keeps the order and the repeats of the text. Empty pieces are skipped, but a piece that is not a
// number becomes 0: "3,,x" gives 3 and 0.
std::vector<qint32> LeeNumeros(const QString& texto)
{
    std::vector<qint32> v;
    for (const QString& p : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        v.push_back(p.trimmed().toInt());
    return v;
}

namespace {

// Only spaces at the end go; leading and inner ones still tell stations apart.
QString sinBlancosFinales(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// Shared by the encoding and the ordering of stations, so both work on the same bytes.
QByteArray bytesMesa(const QString& t)
{
    return w1252::Codifica(sinBlancosFinales(t));
}

} // namespace

// A '|' inside a text is written as %7C, so the two separators stay unambiguous. For example "1",
// "2 B" and "A " give "1|2%20B|A".
QString CodificaClaveMesa(const QString& dt, const QString& sec, const QString& mesa)
{
    // Percent-encoding works on bytes: the station's texts are their bytes in the store
    // (Windows-1252; the same bytes ISO 8859-1 gave for the texts it has).
    const auto enc = [](const QString& t) {
        const QByteArray b = bytesMesa(t);
        QByteArray r;
        static const char kHex[] = "0123456789ABCDEF";
        for (char ch : b) {
            // Without the unsigned type, a byte above 127 could be negative and index outside
            // kHex; Ñ, byte D1, becomes %D1.
            const unsigned char u = static_cast<unsigned char>(ch);
            if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                u == '-' || u == '_' || u == '.' || u == '~') {
                r += ch;
            } else {
                r += '%';
                r += kHex[u >> 4];
                r += kHex[u & 15];
            }
        }
        return QString::fromLatin1(r);
    };
    return enc(dt) + QLatin1Char('|') + enc(sec) + QLatin1Char('|') + enc(mesa);
}

// Strict order by dt, then sec, then mesa, as a sort needs: equal stations give false both ways.
// Digits are compared as text, so "10" comes before "9".
bool MesaAntes(const QString& dt1, const QString& sec1, const QString& mesa1, const QString& dt2,
               const QString& sec2, const QString& mesa2)
{
    const QByteArray a[3] = {bytesMesa(dt1), bytesMesa(sec1), bytesMesa(mesa1)};
    const QByteArray b[3] = {bytesMesa(dt2), bytesMesa(sec2), bytesMesa(mesa2)};
    for (int i = 0; i < 3; ++i) {
        // QByteArray compares as unsigned bytes, a shorter text before any longer one it starts.
        const int c = a[i].compare(b[i]);
        if (c != 0)
            return c < 0;
    }
    return false;
}

// One NAME=value per line, in a fixed order. A requirement missing from the map is written with an
// empty value, and the stations keep the order they have in d.mesas.
QString FichaVerificacion(const DatosPublicos& d, const QMap<QString, QString>& a,
                          const QList<int>& sorteos)
{
    QStringList l;
    l << QStringLiteral("METODO=") + kMetodo;
    // A line break inside a typed line becomes a space, so that its text can't start a new line of
    // the record and pass for another field.
    for (const QString& linea : d.lineas)
        l << QStringLiteral("LINEA=") + QString(linea).replace(QLatin1Char('\n'), QLatin1Char(' '));
    l << QStringLiteral("V=") + d.canonico;
    l << QStringLiteral("H=") + d.huellaCenso;
    l << QStringLiteral("F=") + QString::number(d.primerSorteo);
    // How many draws there are, not their numbers.
    l << QStringLiteral("SORTEOS=") + QString::number(sorteos.size());
    for (const char* c : {"FECHAELECTORAL", "EDAD1", "EDAD2", "P_TITULO_1", "P_TITULO_2",
                          "V_TITULO_1", "V_TITULO_2", "SORTEARCERE"})
        l << QString::fromLatin1(c) + QLatin1Char('=') + a.value(QString::fromLatin1(c));
    // Long lists go ten numbers a line, so that the act prints them and a reader can copy them;
    // the lines of one name add up.
    const auto lista = [&l](const QString& nombre, const std::vector<qint32>& v) {
        // An empty list still leaves its name with nothing after the equals sign, which shows
        // there were none.
        const QStringList n = TextoNumeros(v).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (n.isEmpty())
            l << nombre + QLatin1Char('=');
        // 23 numbers make three lines of 10, 10 and 3, each with the same name.
        for (qsizetype i = 0; i < n.size(); i += 10)
            l << nombre + QLatin1Char('=') + n.mid(i, 10).join(QLatin1Char(','));
    };
    lista(QStringLiteral("EXCLUIDOS"), d.excluidos);
    lista(QStringLiteral("SORTEADOS_ANTES"), d.sorteadosAntes);
    for (const QString& m : d.mesas)
        l << QStringLiteral("MESA=") + m;
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace publico
