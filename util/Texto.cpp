/*
 * Trims, pads, filters and upper-cases text, each function building a new string. QuitaBlancos()
 * is the first step of Rellena(), SoloDigitos() and QuitaCerosIzquierda(), so these ignore outer
 * spaces but treat a tab as any other character. ValorEntero() passes its UTF-16 units to the
 * header's template, which does its own trimming.
 */
#include "util/Texto.h"

#include "util/Windows1252.h"

#include <limits>

QString QuitaBlancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    // In a text of spaces only, `inicio` has already reached `fin`, so this loop does not run and
    // the result is empty.
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

bool EsBlanco(const QString& texto)
{
    for (QChar c : texto) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString Rellena(const QString& texto, int ancho, QChar relleno, bool derecha)
{
    // left() and right() return the whole text for a negative count, so this case must end here.
    if (ancho <= 0)
        return {};
    const QString limpio = QuitaBlancos(texto);
    // With width 5 and "0", "12" becomes "0000012" and then "00012", while "123456" loses its
    // first digit and gives "23456".
    if (derecha)
        return (Repite(relleno, ancho) + limpio).right(ancho);
    return (limpio + Repite(relleno, ancho)).left(ancho);
}

QString Repite(QChar caracter, int veces)
{
    return veces > 0 ? QString(veces, caracter) : QString();
}

QString Espacios(int veces)
{
    return Repite(QLatin1Char(' '), veces);
}

QString CambiaCaracter(const QString& texto, QChar caracter, const QString& reemplazo)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        if (c == caracter)
            resultado += reemplazo;
        else
            resultado += c;
    }
    return resultado;
}

bool ContieneAlguno(const QString& texto, const QString& caracteres)
{
    for (QChar c : caracteres) {
        if (texto.contains(c))
            return true;
    }
    return false;
}

namespace {
// QChar::isDigit() would also accept the digits of other scripts.
bool esDigitoAscii(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString SoloDigitos(const QString& texto)
{
    QString resultado;
    for (QChar c : QuitaBlancos(texto)) {
        if (esDigitoAscii(c))
            resultado += c;
    }
    return resultado;
}

QString QuitaCerosIzquierda(const QString& texto)
{
    const QString limpio = QuitaBlancos(texto);
    qsizetype i = 0;
    while (i < limpio.size() && limpio.at(i) == QLatin1Char('0'))
        ++i;
    return limpio.mid(i);
}

int ValorEntero(const QString& texto)
{
    return ValorEnteroDe(std::u16string_view(QStringView(texto).utf16(), size_t(texto.size())));
}

QString Capitaliza(const QString& texto)
{
    QString resultado = texto;
    bool inicioPalabra = true;
    for (qsizetype i = 0; i < resultado.size(); ++i) {
        const QChar c = resultado.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            inicioPalabra = true;
        } else if (inicioPalabra) {
            // Any character that is not a separator uses up the start of the word, so "2a" stays
            // "2a".
            resultado[i] = c.toUpper();
            inicioPalabra = false;
        }
    }
    return resultado;
}

QString MayusculasAZ(const QString& texto)
{
    QString resultado = texto;
    for (qsizetype i = 0; i < resultado.size(); ++i) {
        const QChar c = resultado.at(i);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            resultado[i] = QChar(c.unicode() - ('a' - 'A'));
    }
    return resultado;
}

QString Mayusculas(const QString& texto)
{
    QString resultado = texto;
    for (qsizetype i = 0; i < resultado.size(); ++i) {
        const QChar c = resultado.at(i);
        const QChar mayuscula = c.toUpper();
        // A zero from w1252::Byte() is taken as "no such character", and the letter is kept. Each
        // replacement is one unit for one, so the length never changes.
        if (mayuscula != c && w1252::Byte(mayuscula.unicode()) != 0)
            resultado[i] = mayuscula;
    }
    return resultado;
}

QString TituloEnUnaLinea(const QString& titulo)
{
    const qsizetype corte = titulo.indexOf(QLatin1Char('~'));
    if (corte < 0)
        return titulo;
    const QString primera = titulo.left(corte);
    // The rest is joined first, so each "~" is judged by the piece before it: "SEC~CION~MESA"
    // gives "CION MESA" and then "SECCION MESA".
    const QString resto = TituloEnUnaLinea(titulo.mid(corte + 1));
    // An empty first line is no fragment, so "~X" gives " X". "Nº" is short enough but fails the A
    // to Z test, so it gets the blank.
    bool fragmento = !primera.isEmpty() && primera.size() <= 3;
    for (const QChar c : primera)
        fragmento = fragmento && c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    return primera + (fragmento ? QString() : QStringLiteral(" ")) + resto;
}
