#include "util/Azar.h"

#include <QRandomGenerator>
#include <stdexcept>

quint32 FuenteAzarSistema::siguiente()
{
    return QRandomGenerator::system()->generate();
}

FuenteAzarSemilla::FuenteAzarSemilla(quint32 semilla) : m_estado(semilla) {}

quint32 FuenteAzarSemilla::siguiente()
{
    // SplitMix64: tiny, fast and well distributed; its output only has to look random to a
    // test, not resist an attacker.
    quint64 z = (m_estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return quint32((z ^ (z >> 31)) >> 32);
}

FuenteAzarFija::FuenteAzarFija(std::vector<quint32> valores) : m_valores(std::move(valores))
{
    if (m_valores.empty())
        throw std::invalid_argument("FuenteAzarFija necesita al menos un valor");
}

quint32 FuenteAzarFija::siguiente()
{
    const quint32 valor = m_valores[m_posicion];
    m_posicion = (m_posicion + 1) % m_valores.size();
    return valor;
}

uint32_t indiceUniforme(FuenteAzar& fuente, uint32_t n)
{
    if (n == 0)
        throw std::invalid_argument("indiceUniforme: no hay candidatos");
    // The largest multiple of n that fits in 2^32: raw numbers from it on are the surplus that
    // would make the low results more likely, so they are drawn again. Rejecting the top slice
    // (not the bottom one) keeps small raw numbers valid, which tests rely on.
    const uint64_t limite = (uint64_t(1) << 32) - (uint64_t(1) << 32) % n;
    for (;;) {
        const uint32_t r = fuente.siguiente();
        if (r < limite)
            return r % n;
    }
}

namespace Azar {

namespace {
std::unique_ptr<FuenteAzar>& actual()
{
    static std::unique_ptr<FuenteAzar> f = std::make_unique<FuenteAzarSistema>();
    return f;
}
} // namespace

FuenteAzar& fuente()
{
    return *actual();
}

std::unique_ptr<FuenteAzar> instalar(std::unique_ptr<FuenteAzar> nueva)
{
    if (!nueva)
        nueva = std::make_unique<FuenteAzarSistema>();
    std::swap(actual(), nueva);
    return nueva;
}

uint32_t indice(uint32_t n)
{
    return indiceUniforme(fuente(), n);
}

} // namespace Azar
