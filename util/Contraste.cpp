/*
 * Measures the contrast between two colours and shifts a colour until it is readable on its
 * background. Both choices, black or white text and the adjusted shade, rest on ratio, which
 * compares relative luminances computed from linearised sRGB components. The functions share no
 * state.
 */
#include "util/Contraste.h"

#include <algorithm>
#include <cmath>

namespace contraste {

namespace {

double lineal(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminancia(const QColor& c)
{
    const QColor r = c.toRgb();
    return 0.2126 * lineal(r.redF()) + 0.7152 * lineal(r.greenF()) + 0.0722 * lineal(r.blueF());
}

QColor mezcla(const QColor& a, const QColor& b, double t)
{
    const QColor x = a.toRgb(), y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t),
                            float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t));
}

} // namespace

double ratio(const QColor& a, const QColor& b)
{
    const double la = luminancia(a), lb = luminancia(b);
    // The 0.05 terms avoid a division by zero on black; black against white gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor letraPara(const QColor& fondo)
{
    return ratio(Qt::black, fondo) >= ratio(Qt::white, fondo) ? QColor(Qt::black)
                                                              : QColor(Qt::white);
}

QColor ajusta(const QColor& deseado, const QColor& fondo, double minimo)
{
    if (ratio(deseado, fondo) >= minimo)
        return deseado;
    // Away from the background: darker when the colour is darker than it, lighter otherwise.
    // In that direction the contrast only grows; when even the extreme falls short, the
    // other extreme.
    const QColor extremo =
        luminancia(deseado) <= luminancia(fondo) ? QColor(Qt::black) : QColor(Qt::white);
    // The better of black and white reaches at least about 4.58 on any background, so a larger
    // minimo may still be missed.
    if (ratio(extremo, fondo) < minimo)
        return letraPara(fondo);
    double bajo = 0, alto = 1;
    for (int i = 0; i < 20; ++i) {
        const double medio = (bajo + alto) / 2;
        if (ratio(mezcla(deseado, extremo, medio), fondo) >= minimo)
            alto = medio;
        else
            bajo = medio;
    }
    // Bisection keeps alto at a mix that meets minimo, starting from the extreme checked above;
    // bajo falls short, so it is not returned.
    return mezcla(deseado, extremo, alto);
}

} // namespace contraste
