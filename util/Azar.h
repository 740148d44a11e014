#pragma once

#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

// The program's only source of randomness. The draw of polling-station members must be
// unpredictable and fair, so by default every number comes from the operating system's
// cryptographic generator; tests and benchmarks install a reproducible source instead.
//
// Use: `indiceUniforme(Azar::fuente(), n)` picks one of n candidates, each with probability
// exactly 1/n. Never take `siguiente() % n` yourself: unless n divides 2^32 that favours the
// low indices.

// A stream of uniformly distributed 32-bit numbers.
class FuenteAzar
{
public:
    virtual ~FuenteAzar() = default;
    virtual quint32 siguiente() = 0;
};

// The operating system's cryptographic generator (QRandomGenerator::system()): nothing to
// seed, nothing to predict, safe to use from any thread.
class FuenteAzarSistema : public FuenteAzar
{
public:
    quint32 siguiente() override;
};

// A reproducible pseudo-random stream from a seed, for tests and benchmarks that need many
// numbers but the same result every run.
class FuenteAzarSemilla : public FuenteAzar
{
public:
    explicit FuenteAzarSemilla(quint32 semilla);
    quint32 siguiente() override;

private:
    quint64 m_estado;
};

// Returns the given numbers in turn, starting again after the last one; for tests that must
// steer exactly which candidate is drawn. The list must not be empty.
class FuenteAzarFija : public FuenteAzar
{
public:
    explicit FuenteAzarFija(std::vector<quint32> valores);
    quint32 siguiente() override;

private:
    std::vector<quint32> m_valores;
    std::size_t m_posicion = 0;
};

// A number from 0 to n - 1, all equally likely. Raw numbers in the uneven top slice of the
// 32-bit range (the 2^32 mod n largest ones) are thrown away and drawn again, which removes
// the modulo bias. A raw number r that is kept gives r % n, so a test with FuenteAzarFija can
// choose the result. n must be at least 1 (std::invalid_argument otherwise).
uint32_t indiceUniforme(FuenteAzar& fuente, uint32_t n);

namespace Azar {

// The source in force; never null. The system source until someone installs another.
FuenteAzar& fuente();
// Installs a source (null restores the system one) and returns the previous one. Not
// thread-safe: install before starting any work that draws.
std::unique_ptr<FuenteAzar> instalar(std::unique_ptr<FuenteAzar> nueva);

// indiceUniforme(fuente(), n).
uint32_t indice(uint32_t n);

} // namespace Azar
