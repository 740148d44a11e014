#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The character set of the store and of the files from outside: Windows-1252, one byte per
// character. It is ISO 8859-1 with 27 letters and signs (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – —
// ˜ ™ š › œ ž Ÿ) where ISO 8859-1 has the control codes 0x80-0x9F; the five bytes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D stand for no character.
//
// Qt has no converter of its own for it without ICU, and the store's bytes must be turned into
// text (and back) the same way everywhere, so these are ours. The bytes the code page leaves
// unassigned and the control codes U+0080-U+009F map onto each other, so that text read from a
// database written before the store was Windows-1252 (where those codes stood for these
// bytes) still gives its own bytes back.
namespace w1252 {

// The character of a byte: one of the 27 for 0x80-0x9F where assigned, else the code point
// of the same value (ASCII, U+00A0-U+00FF, and the five unassigned bytes as control codes).
char16_t Caracter(unsigned char byte);

// The byte of a character, or 0 when Windows-1252 has none for it (and the character is not
// NUL itself). U+0080-U+009F give their own byte.
unsigned char Byte(char32_t caracter);

// True for a byte Windows-1252 leaves without a character.
inline bool SinAsignar(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Text from bytes, one character per byte.
QString Decodifica(QByteArrayView bytes);

// Bytes from text, one per character; a character the code page lacks becomes `sustituto`.
QByteArray Codifica(QStringView texto, char sustituto = '?');

// The first character of the text Windows-1252 cannot hold, 0 when there is none.
char32_t PrimeroFuera(QStringView texto);

// The text with each of the 27 letters written as the control code of its byte (Š as U+008A):
// the characters the same bytes gave when they were read as ISO 8859-1. The digests of the
// draw cover the store's texts in this form, so a digest made before the store was
// Windows-1252, over the same bytes, is still the digest of the same data.
QString ComoLatin1(QStringView texto);
// The other way: each control code U+0080-U+009F whose byte is one of the 27 becomes that
// letter (texts written in the draw's record before the store was Windows-1252).
QString ComoWindows1252(QStringView texto);

} // namespace w1252
