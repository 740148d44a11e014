#pragma once

#include "util/Azar.h"

#include <QByteArray>

namespace publico {
class FlujoPublico;
}

// The generator of the public draw. Before every pick the draw calls resiembra(): the key of
// the generator is replaced by 256 fresh bits of the operating system's cryptographic source
// mixed with a reading of the high-resolution clock, so no pick depends on an earlier one and
// nothing seen in one pick helps to foresee the next. Between reseeds the numbers are SHA-256
// of the key and a counter, a stream as unpredictable as the key itself.
class GeneradorSorteo : public FuenteAzar
{
public:
    GeneradorSorteo();
    void resiembra();
    quint32 siguiente() override;

private:
    QByteArray m_clave;
    quint64 m_contador = 0;
    quint32 m_bloque[8] = {};
    int m_usados = 8;
};

// Draws the index of the pick among `n` remaining candidates, every index equally likely.
// While nobody has replaced the program's randomness (Azar::instalar) the draw's own reseeded
// generator is used; a source installed by a test or a benchmark is used as it is, so that the
// outcome can be fixed. A draw seeded from public numbers takes every index from their
// stream instead, whatever source is installed: that draw must come out the same anywhere.
class SelectorSorteo
{
public:
    SelectorSorteo();
    explicit SelectorSorteo(publico::FlujoPublico* flujo);
    quint32 elige(quint32 n);

private:
    GeneradorSorteo m_propio;
    FuenteAzar* m_fuente;
    publico::FlujoPublico* m_publico = nullptr;
};
