/*
 * Keeps one process-wide atomic flag; relaxed order is enough because no other data is published
 * through it.
 */
#include "util/Terminacion.h"

#include <atomic>

namespace {
std::atomic<bool> g_pedida{false};
}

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

} // namespace Terminacion
