#pragma once

#include <QDateTime>
#include <QString>

// Who and where an operation ran: written into the record of the draw, so that the act can say
// on which computer, under which operating-system user and with which program version a run,
// a substitution or a census load was made.
namespace equipo {

// The computer's host name.
QString nombreEquipo();
// The operating-system user running the program.
QString usuarioSistema();
// The version CMake's project() gives ("1.0"), the one the window, the command line and the
// package show.
QString numeroVersion();
// The date of that version (yyyy-MM-dd), in the manual pages and the software centre's entry.
QString fechaVersion();
// "Quorvel 1.0".
QString versionPrograma();
// An instant as the record keeps it: ISO 8601 local time to the second ("2026-12-14T18:30:05").
QString momento(const QDateTime& instante);

} // namespace equipo
