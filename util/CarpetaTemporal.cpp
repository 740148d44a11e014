#include "util/CarpetaTemporal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace temporales {

namespace {

const QString kPrefijo = QStringLiteral("quorvel-run-");

// Never destroyed: the folder is removed by borraCarpetaPrivada, also from an exit handler,
// which may run after the statics made before it are gone.
std::mutex& cerrojo()
{
    static auto* m = new std::mutex;
    return *m;
}

std::unique_ptr<QTemporaryDir>& propia()
{
    static auto* d = new std::unique_ptr<QTemporaryDir>;
    return *d;
}

QString base()
{
    QString t = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return t.isEmpty() ? QDir::tempPath() : t;
}

// A real folder (not a link) of this user.
bool esCarpetaPropia(const QString& ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

bool procesoVivo(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QString carpetaPrivada()
{
    std::lock_guard<std::mutex> g(cerrojo());
    auto& d = propia();
    if (!d || !d->isValid()) {
        // mkdtemp makes a new folder of a fresh name with mode 0700: nothing planted under a
        // known name is ever written through.
        d = std::make_unique<QTemporaryDir>(
            QDir(base()).filePath(kPrefijo + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
        if (!d->isValid()) {
            d.reset();
            return QString();
        }
        QFile::setPermissions(d->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Every way out through exit() removes it: the window's, the command line's, and
        // Qt's own when it loses the display.
        static const bool registrada = (std::atexit([] { borraCarpetaPrivada(); }), true);
        Q_UNUSED(registrada);
    }
    return d->path();
}

std::unique_ptr<QTemporaryDir> nuevaCarpeta(const QString& prefijo)
{
    const QString raiz = carpetaPrivada();
    if (raiz.isEmpty())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/nonexistent/quorvel-XXXXXX"));
    return std::make_unique<QTemporaryDir>(
        QDir(raiz).filePath(prefijo + QStringLiteral("-XXXXXX")));
}

void borraCarpetaPrivada()
{
    std::lock_guard<std::mutex> g(cerrojo());
    propia().reset();
}

int limpiaRestos()
{
    static const QRegularExpression rePropia(QStringLiteral("^quorvel-run-(\\d+)-[^/]+$"));
    const QDir dir(base());
    int quitados = 0;
    const qint64 yo = ::getpid();
    for (const QString& nombre : dir.entryList({QStringLiteral("quorvel-*")},
                                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                                   QDir::System)) {
        const QString ruta = dir.filePath(nombre);
        if (!esCarpetaPropia(ruta))
            continue;
        const QRegularExpressionMatch m = rePropia.match(nombre);
        bool quitar = false;
        if (m.hasMatch()) {
            const qint64 pid = m.captured(1).toLongLong();
            quitar = pid != yo && !procesoVivo(pid);
        } else if (nombre == QLatin1String("quorvel-cartas")) {
            // The shared letters folder of older versions: gone once nothing has been written
            // to it for an hour (an older version still running may be using it).
            quitar = QFileInfo(ruta).lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
        }
        // removeRecursively removes a link it meets, never what the link points to.
        if (quitar && QDir(ruta).removeRecursively())
            ++quitados;
    }
    return quitados;
}

} // namespace temporales
