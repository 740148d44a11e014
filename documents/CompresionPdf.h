#pragma once

// QPdfWriter compresses every page's content with zlib at its default level (6) and offers no
// way to choose another. For a report of thousands of pages of small text that is a third of
// the writing time, while level 3 writes the same pages in a quarter of that time for a file
// about a fifth larger. While an object of this class lives, the PDF writers of the calling
// thread compress at level 3; other threads and other zlib users are not affected (only
// streams opened asking for zlib's default level change).
//
// It works by defining zlib's deflateInit_ in the program, which the Qt library then calls in
// place of zlib's own; ours hands every call on to zlib's.
class CompresionRapidaPdf
{
public:
    static constexpr int kNivel = 3;

    CompresionRapidaPdf();
    ~CompresionRapidaPdf();
    CompresionRapidaPdf(const CompresionRapidaPdf&) = delete;
    CompresionRapidaPdf& operator=(const CompresionRapidaPdf&) = delete;

    // The level a stream opened now with zlib's default level gets (-1: zlib's default).
    static int nivelActual();

private:
    int m_anterior;
};
