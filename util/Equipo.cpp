/*
 * Answers who and where the process runs by asking the operating system on each call, and which
 * version it is from two macros fixed at build time.
 */
#include "util/Equipo.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#ifndef QUORVEL_FECHA
#define QUORVEL_FECHA "?"
#endif
#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "?"
#endif

namespace equipo {

QString nombreEquipo()
{
    return QSysInfo::machineHostName();
}

QString usuarioSistema()
{
    // The account of the process, not $USER, which anyone can set to anything.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    // An account without a passwd entry is named by its numeric uid, so the record still
    // identifies it.
    return QString::number(getuid());
}

QString fechaVersion() { return QStringLiteral(QUORVEL_FECHA); }

QString numeroVersion() { return QStringLiteral(QUORVEL_VERSION); }

QString versionPrograma() { return QStringLiteral("Quorvel ") + numeroVersion(); }

QString momento(const QDateTime& instante)
{
    return instante.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace equipo
