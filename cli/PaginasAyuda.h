#pragma once

#include <QString>

// The manual page and the bash completion of quorvel-cli, made from the commands it registers
// and their usage lines, so that neither can fall behind the program. The build writes them
// (quorvel-cli --pagina-manual, --completado-bash) and installs them.
namespace cli {

// The troff source of quorvel-cli(1).
QString paginaManual(const QString& version, const QString& fecha);
// The bash completion script.
QString completadoBash();

} // namespace cli
