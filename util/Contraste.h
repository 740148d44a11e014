#pragma once

#include <QColor>

// Colours that stay readable on any desktop palette, light or dark. The program's few colours
// of its own (titles, warnings, states) are hints: each is shown as the nearest colour that keeps
// the contrast accessibility asks for (4.5:1, WCAG 2.1 / EN 301 549) against the background it
// is painted on.
namespace contraste {

inline constexpr double kMinimo = 4.5;

// The contrast ratio of two colours, 1 to 21.
double ratio(const QColor& a, const QColor& b);
// `deseado` made darker or lighter (away from `fondo`) just enough to reach `minimo` against
// it; `deseado` itself when it already does; black or white when no shade on its side of the
// background can.
QColor ajusta(const QColor& deseado, const QColor& fondo, double minimo = kMinimo);
// Black or white, whichever reads better on `fondo`.
QColor letraPara(const QColor& fondo);

} // namespace contraste
