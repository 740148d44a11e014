#include "lists/NormalizaNombre.h"

#include "util/Windows1252.h"

#include <array>

namespace lists {

namespace {

std::array<char, 256> tabla()
{
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = char(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = char(c - 'a' + 'A');
    // Latin-1 letters with accents, upper and lower case, to their base letter.
    const struct
    {
        const char* latin1;
        char base;
    } grupos[] = {
        {"\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", 'A'},
        {"\xC7\xE7", 'C'},
        {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'E'},
        {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'I'},
        {"\xD1\xF1", 'N'},
        {"\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", 'O'},
        {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'U'},
        {"\xDD\xFD\xFF\x9F", 'Y'},
        // Windows-1252's own letters: Š š, Ž ž, ƒ.
        {"\x8A\x9A", 'S'},
        {"\x8E\x9E", 'Z'},
        {"\x83", 'F'},
    };
    for (const auto& g : grupos)
        for (const char* p = g.latin1; *p; ++p)
            t[static_cast<unsigned char>(*p)] = g.base;
    // œ has no base letter of one character: upper case, as Œ.
    t[0x9C] = char(0x8C);
    return t;
}

const std::array<char, 256>& conversion()
{
    static const std::array<char, 256> t = tabla();
    return t;
}

} // namespace

QByteArray NormalizaNombre(QByteArrayView latin1)
{
    const std::array<char, 256>& t = conversion();
    // One byte out per byte in, so the loop fills the whole uninitialized buffer.
    QByteArray r(latin1.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < latin1.size(); ++i)
        r[i] = t[static_cast<unsigned char>(latin1[i])];
    return r;
}

QString NormalizaNombre(const QString& texto)
{
    return w1252::Decodifica(NormalizaNombre(QByteArrayView(w1252::Codifica(texto))));
}

} // namespace lists
