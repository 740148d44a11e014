#include "util/Procesos.h"

#include <QDir>
#include <fcntl.h>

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

} // namespace Procesos
