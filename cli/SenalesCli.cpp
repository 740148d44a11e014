#include "cli/SenalesCli.h"

#include "util/Procesos.h"
#include "util/Terminacion.h"

#include <ibase.h>

#include <cstring>
#include <initializer_list>
#include <signal.h>
#include <unistd.h>

namespace cli {

namespace {

void finForzado(int)
{
    const char* mensaje = Terminacion::mensajeFinForzado();
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, mensaje, std::strlen(mensaje));
    ::_exit(Terminacion::salidaFinForzado());
}

void alRecibirSenal(int)
{
    if (Terminacion::pedida())
        finForzado(0);
    Terminacion::pide();
    ::alarm(Terminacion::plazoParaTerminar());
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

void instalaManejadores()
{
    struct sigaction accion = {};
    accion.sa_handler = alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &accion, nullptr);
    accion.sa_handler = finForzado;
    ::sigaction(SIGALRM, &accion, nullptr);
    accion.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &accion, nullptr);
}

} // namespace

void AtiendeSenales()
{
    instalaManejadores();
    // Registered before the first attachment: a signal while the engine attaches is then ours
    // too.
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        ISC_STATUS_ARRAY estado = {};
        fb_shutdown_callback(estado, confirmaCierreMotor, fb_shut_confirmation, nullptr);
    }
}

void PreparaProceso()
{
    Procesos::sinVolcadosDeMemoria();
    Procesos::normalizaEntorno();
    AtiendeSenales();
}

} // namespace cli
