#include "cli/SenalesCli.h"

#include "util/Terminacion.h"

#include <ibase.h>

#include <signal.h>
#include <unistd.h>

namespace cli {

namespace {

// Seconds the command has, once a signal arrived, to roll back and end by itself.
constexpr unsigned kPlazoFinal = 3;

void finForzado(int)
{
    static const char kMensaje[] = "Orden interrumpida por una señal antes de terminar.\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kMensaje, sizeof kMensaje - 1);
    ::_exit(1);
}

// The undo of a large load (the deletion of the old census and the rows already stored) can take
// the engine longer than a desktop session waits. Nothing of the operation is committed until
// its very end, and a transaction left open by a process that is gone is discarded by the engine
// at the next open, so when the rollback does not finish in time the process simply ends.
void alRecibirSenal(int)
{
    if (Terminacion::pedida())
        finForzado(0);
    Terminacion::pide();
    ::alarm(kPlazoFinal);
}

// The engine asks before it shuts itself down on a signal: the answer is no, and the signal is
// handled as ours.
int confirmaCierreMotor(const int motivo, const int, void*)
{
    if (motivo == fb_shutrsn_signal) {
        alRecibirSenal(SIGTERM);
        return 1;
    }
    return 0;
}

} // namespace

AtiendeSenales::AtiendeSenales()
{
    struct sigaction accion = {};
    accion.sa_handler = alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGINT, &accion, nullptr);
    accion.sa_handler = finForzado;
    ::sigaction(SIGALRM, &accion, nullptr);
    ISC_STATUS_ARRAY estado = {};
    fb_shutdown_callback(estado, confirmaCierreMotor, fb_shut_confirmation, nullptr);
}

AtiendeSenales::~AtiendeSenales()
{
    // Back to the default action: the command is done with the database's long work, so a
    // signal from now on ends it as any program. After a signal the deadline stays armed: the
    // rest of the command (its message, the detach) must fit in it too.
    struct sigaction accion = {};
    accion.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGINT, &accion, nullptr);
}

} // namespace cli
