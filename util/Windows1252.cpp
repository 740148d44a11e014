/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table for 0x80-0x9F; outside
 * that range a byte and its code point have the same value. Caracter() reads the table forwards
 * and Byte() searches it backwards, and the functions on whole texts loop over these two, so both
 * directions stay consistent.
 */
#include "util/Windows1252.h"

#include <QList>

namespace w1252 {

namespace {

// The characters of bytes 0x80-0x9F; 0 where the code page assigns none.
constexpr char16_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

} // namespace

char16_t Caracter(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0)
        return kAltos[b - 0x80];
    return char16_t(b);
}

unsigned char Byte(char32_t c)
{
    // Values up to 0xFF return before the search, so a zero entry in the table is never taken as a
    // match for NUL.
    if (c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

QString Decodifica(QByteArrayView bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(Caracter(static_cast<unsigned char>(bytes[i])));
    return r;
}

QByteArray Codifica(QStringView texto, char sustituto)
{
    QByteArray r(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // Byte() returns 0 both for NUL and for a character without a byte, so NUL must be handled
        // first or it would become `sustituto`.
        if (c == 0) {
            r[i] = 0;
            continue;
        }
        const unsigned char b = Byte(c);
        r[i] = b != 0 ? char(b) : sustituto;
    }
    return r;
}

char32_t PrimeroFuera(QStringView texto)
{
    // Goes by whole code points, so a character beyond U+FFFF is returned complete, not as half a
    // surrogate pair.
    for (const char32_t c : texto.toUcs4())
        if (c != 0 && Byte(c) == 0)
            return c;
    return 0;
}

QString ComoLatin1(QStringView texto)
{
    QString r = texto.toString();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u > 0xFF) {
            // € (U+20AC) becomes U+0080; a character without a byte, such as U+0100, stays as it
            // is.
            const unsigned char b = Byte(u);
            if (b != 0)
                c = QChar(char16_t(b));
        }
    }
    return r;
}

QString ComoWindows1252(QStringView texto)
{
    QString r = texto.toString();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u <= 0x9F)
            c = QChar(Caracter(static_cast<unsigned char>(u)));
    }
    return r;
}

} // namespace w1252
