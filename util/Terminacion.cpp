#include "util/Terminacion.h"

#include <atomic>

namespace {
std::atomic<bool> g_pedida{false};
std::atomic<int> g_trasConfirmar{0};

// The rollback of a large load can take the engine longer than a desktop session waits, and
// what is not committed is discarded by the engine at the next open anyway: a few seconds.
constexpr unsigned kPlazoDeshacer = 3;
// Rebuilding the indexes of a city's census or list takes tens of seconds on a slow machine; a
// desktop session waits about a minute and a half before it kills what is left.
constexpr unsigned kPlazoOrdenar = 60;
} // namespace

namespace Terminacion {

bool pedida()
{
    return g_pedida.load(std::memory_order_relaxed);
}

void pide()
{
    g_pedida.store(true, std::memory_order_relaxed);
}

void olvida()
{
    g_pedida.store(false, std::memory_order_relaxed);
}

TrasConfirmar::TrasConfirmar()
{
    g_trasConfirmar.fetch_add(1);
}

TrasConfirmar::~TrasConfirmar()
{
    g_trasConfirmar.fetch_sub(1);
}

bool trasConfirmar()
{
    return g_trasConfirmar.load() > 0;
}

unsigned plazoParaTerminar()
{
    return trasConfirmar() ? kPlazoOrdenar : kPlazoDeshacer;
}

const char* mensajeFinForzado()
{
    return trasConfirmar() ? "La operación ya estaba hecha y guardada cuando llegó la señal; los "
                             "índices que faltan se reconstruirán al abrir de nuevo el "
                             "programa.\n"
                           : "Orden interrumpida por una señal antes de terminar.\n";
}

int salidaFinForzado()
{
    return trasConfirmar() ? 0 : 1;
}

} // namespace Terminacion
