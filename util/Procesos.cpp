#include "util/Procesos.h"

#include "util/Traduccion.h"

#include "util/Terminacion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Procesos {

void noHeredarDescriptores()
{
    const QStringList abiertos = QDir(QStringLiteral("/proc/self/fd"))
                                     .entryList(QDir::AllEntries | QDir::System |
                                                QDir::NoDotAndDotDot);
    for (const QString& nombre : abiertos) {
        bool numero = false;
        const int fd = nombre.toInt(&numero);
        if (!numero || fd <= 2)
            continue;
        const int banderas = ::fcntl(fd, F_GETFD);
        if (banderas >= 0 && !(banderas & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, banderas | FD_CLOEXEC);
    }
}

namespace {

// A pipe whose writing end only this process holds (it is closed on exec, and the watchers
// close their copy): its reading end sees the end of the file when this process is gone.
struct Vida
{
    int lectura = -1;
    int escritura = -1;
    Vida()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            lectura = fds[0];
            escritura = fds[1];
        }
    }
};

const Vida& vida()
{
    static const Vida v;
    return v;
}

// The watcher's life, in the forked copy of the started program before it runs: only calls
// that are safe there (no memory allocation, no locks).
[[noreturn]] void vigila(int lectura, int escritura, pid_t grupo)
{
    ::setpgid(0, 0);
    ::close(escritura);
    // Nothing of this process stays open in the watcher: not the database's files, not the
    // started program's output pipes.
    const int nulo = ::open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        ::dup2(nulo, 0);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
    }
    if (lectura != 3 && ::dup2(lectura, 3) < 0)
        ::_exit(0);
    if (::syscall(SYS_close_range, 4u, ~0u, 0u) != 0) {
        for (int fd = 4; fd < 65536; ++fd)
            ::close(fd);
    }
    struct pollfd p = {3, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, 1000);
        if (r > 0) {
            char c;
            if (::read(3, &c, 1) <= 0) {
                ::kill(-grupo, SIGKILL);
                ::_exit(0);
            }
        }
        // The program and all it started have ended: nothing left to watch.
        if (::kill(-grupo, 0) != 0 && errno == ESRCH)
            ::_exit(0);
    }
}

} // namespace

void ligaAlPrograma(QProcess& proceso)
{
    const Vida& v = vida();
    const pid_t padre = ::getpid();
    const int lectura = v.lectura;
    const int escritura = v.escritura;
    proceso.setChildProcessModifier([padre, lectura, escritura] {
        ::setpgid(0, 0);
        // The started program itself ends at once with the thread that started it (callers
        // wait for it on that thread); checked once more for a parent that died before the
        // request was made.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != padre)
            ::_exit(127);
        if (lectura < 0)
            return;
        const pid_t grupo = ::getpid();
        const pid_t vigia = ::fork();
        if (vigia == 0) {
            // The watcher must not die with the started program.
            ::prctl(PR_SET_PDEATHSIG, 0);
            vigila(lectura, escritura, grupo);
        }
    });
}

void terminaGrupo(QProcess& proceso)
{
    const qint64 pid = proceso.processId();
    if (pid > 0 && proceso.state() != QProcess::NotRunning)
        ::kill(-pid_t(pid), SIGKILL);
    proceso.kill();
    proceso.waitForFinished(10000);
}

bool espera(QProcess& proceso, int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (proceso.state() != QProcess::NotRunning) {
        if (Terminacion::pedida()) {
            terminaGrupo(proceso);
            return false;
        }
        const qint64 queda = ms - reloj.elapsed();
        if (queda <= 0)
            return false;
        proceso.waitForFinished(int(qMin<qint64>(queda, 100)));
    }
    return true;
}

void normalizaEntorno()
{
    // The user's language, before LC_ALL may be changed below.
    traduccion::anotaIdiomaDelUsuario();
    const QByteArray tmp = qgetenv("TMPDIR");
    struct stat st;
    if (!tmp.isEmpty() && (::stat(tmp.constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
        ::unsetenv("TMPDIR");
    // Qt takes file names as UTF-8 whatever the locale; the engine converts them with the
    // locale's character set, which must then be UTF-8 too.
    if (!::setlocale(LC_ALL, ""))
        ::setlocale(LC_ALL, "C");
    if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setlocale(LC_ALL, "C.UTF-8");
    }
}

void sinVolcadosDeMemoria()
{
    const struct rlimit cero = {0, 0};
    ::setrlimit(RLIMIT_CORE, &cero);
    ::prctl(PR_SET_DUMPABLE, 0);
}

} // namespace Procesos
