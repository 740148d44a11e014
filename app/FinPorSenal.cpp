#include "app/FinPorSenal.h"

#include "util/Mensajes.h"
#include "util/Terminacion.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>

#include <ibase.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_tuberia[2] = {-1, -1};

void alRecibirSenal(int)
{
    const int guardado = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_tuberia[1], &c, 1);
    errno = guardado;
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

// While the program ends nobody is there to answer: messages go to standard error and every
// question is answered No, so that nothing new starts.
class ServicioTerminando : public Mensajes::Servicio
{
public:
    void mostrar(Mensajes::Icono, const QString& titulo, const QString& texto) override
    {
        QTextStream(stderr) << titulo << ": " << Mensajes::conSaltos(texto) << Qt::endl;
    }
    bool preguntar(const QString&, const QString&, bool) override { return false; }
};

} // namespace

FinPorSenal::FinPorSenal(QObject* padre) : QObject(padre)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_tuberia) != 0)
        return;
    ::fcntl(g_tuberia[1], F_SETFL, ::fcntl(g_tuberia[1], F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(g_tuberia[0], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &FinPorSenal::termina);

    struct sigaction accion = {};
    accion.sa_handler = alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    // A closed terminal (SIGHUP) ends the program as a logout does.
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &accion, nullptr);

    ISC_STATUS_ARRAY estado = {};
    fb_shutdown_callback(estado, confirmaCierreMotor, fb_shut_confirmation, nullptr);
}

FinPorSenal::~FinPorSenal()
{
    struct sigaction accion = {};
    accion.sa_handler = SIG_DFL;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &accion, nullptr);
}

void FinPorSenal::termina()
{
    char bytes[16];
    [[maybe_unused]] const ssize_t n = ::read(g_tuberia[0], bytes, sizeof bytes);
    if (Terminacion::pedida())
        return;
    Terminacion::pide();
    // From the signal on, the program has a few seconds to end by itself: the rollback of a large
    // census load (the old census deleted and the new rows stored) can take the engine longer
    // than a desktop session waits. Nothing of a load or a draw is committed until its very end,
    // and a transaction left open by a process that is gone is discarded at the next open.
    // A load whose rows are committed only rebuilds its indexes: it is given longer.
    const unsigned plazo = Terminacion::plazoParaTerminar();
    std::thread([plazo] {
        std::this_thread::sleep_for(std::chrono::seconds(plazo));
        std::_Exit(0);
    }).detach();
    Mensajes::instalar(std::make_unique<ServicioTerminando>());
    // Windows close without the exit question (the main window looks at the request); modal
    // dialogs and the main loop end with status 0.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::exit(0);
}
