/*
 * Gathers the Alt letters that a window's controls use and reports the ones used more than once.
 * One helper finds the letter in a text, TeclasAlt collects letters from four kinds of child
 * widget into a map, and TeclasAltRepetidas filters that map.
 */
#include "TeclasAlt.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace {

QChar letraAlt(const QString& texto)
{
    // Stopping one short of the end keeps at(i + 1) in range; a final "&" gives no letter.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        // Lower case makes "&Abrir" and "C&ancelar" meet under the same key, "a".
        return texto.at(i + 1).toLower();
    }
    return {};
}

} // namespace

QMap<QChar, QStringList> TeclasAlt(const QWidget* ventana)
{
    QMap<QChar, QStringList> letras;
    auto anota = [&letras](const QString& texto) {
        const QChar c = letraAlt(texto);
        if (!c.isNull())
            letras[c] << texto;
    };
    // Controls on a hidden panel or tab cannot take their letter.
    for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(ventana))
            anota(b->text());
    for (const QLabel* l : ventana->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(ventana))
            anota(l->text());
    for (const QGroupBox* g : ventana->findChildren<QGroupBox*>())
        if (g->isVisibleTo(ventana))
            anota(g->title());
    for (const QTabBar* t : ventana->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            anota(t->tabText(i));
    return letras;
}

QStringList TeclasAltRepetidas(const QWidget* ventana)
{
    QStringList repetidas;
    const QMap<QChar, QStringList> letras = TeclasAlt(ventana);
    // QMap iterates in key order, so the message lists letters alphabetically.
    for (auto it = letras.cbegin(); it != letras.cend(); ++it)
        if (it.value().size() > 1)
            repetidas << QStringLiteral("Alt+%1: %2").arg(QString(it.key()), it.value().join(u" | "));
    return repetidas;
}
