#include "util/Reloj.h"

#include <QMutex>
#include <optional>

namespace Reloj {

namespace {
// A worker thread (a long load or the draw) may read the clock while a test fixes it.
QMutex& cerrojo()
{
    static QMutex m;
    return m;
}
std::optional<QDateTime>& fijo()
{
    static std::optional<QDateTime> instante;
    return instante;
}
} // namespace

QDateTime ahora()
{
    QMutexLocker bloqueo(&cerrojo());
    if (fijo())
        return *fijo();
    return QDateTime::currentDateTime();
}

QDate hoy()
{
    return ahora().date();
}

void fijar(const QDateTime& instante)
{
    QMutexLocker bloqueo(&cerrojo());
    fijo() = instante;
}

void liberar()
{
    QMutexLocker bloqueo(&cerrojo());
    fijo().reset();
}

} // namespace Reloj
