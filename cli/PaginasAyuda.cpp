/*
 * Builds two texts from the registered commands: the manual page in troff and the completion
 * script for bash. Both walk the same list sorted by name and read the same usage lines, the page
 * word by word to set fonts and the script through opcionesDeUso() to tell switches from options
 * with a value. The general options, the exit statuses and the "ayuda" command are fixed text in
 * the literals, so a change to them has to be made here by hand.
 */
#include "cli/PaginasAyuda.h"

#include "cli/Comando.h"
#include "cli/LineaOrdenes.h"

#include <algorithm>

namespace cli {

namespace {

// Commands are registered by static objects in several source files, whose order of construction
// the language does not fix between files. Sorting a local copy by name keeps the generated texts
// the same from build to build.
QList<Comando> ordenados()
{
    QList<Comando> lista = Registro::todos();
    std::sort(lista.begin(), lista.end(),
              [](const Comando& a, const Comando& b) { return a.nombre < b.nombre; });
    return lista;
}

// Text for troff: backslashes and dashes escaped, no line starting with a control character.
QString troff(QString t)
{
    // Backslashes go first: done after the dashes, this would escape the backslash that "\-" has
    // just added, and "a-b" would come out as "a\e-b" instead of "a\-b".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    t.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // troff takes a line that starts with a dot or an apostrophe as a request; "\&" prints nothing
    // and takes that first place. Only the start of the text is tested, so the text has to be a
    // single line.
    if (t.startsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char('\'')))
        t.prepend(QStringLiteral("\\&"));
    return t;
}

// A usage line with the options in bold and the values in italics.
QString usoTroff(const QString& uso)
{
    QStringList partes;
    // Each word is formatted alone: "[--salida F]" arrives as "[--salida" and "F]" and leaves as
    // "[\fB\-\-salida\fR \fIF\fR]". The brackets are peeled off first so that they stay in the
    // roman font and do not hide the leading "--" from the style test.
    for (const QString& palabra : uso.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString abre, cierra, nucleo = palabra;
        while (nucleo.startsWith(QLatin1Char('['))) {
            abre += QLatin1Char('[');
            nucleo.remove(0, 1);
        }
        while (nucleo.endsWith(QLatin1Char(']'))) {
            cierra += QLatin1Char(']');
            nucleo.chop(1);
        }
        // A word written as "--modo=X" is one piece, so its value is set in bold with the name.
        const QString estilo = nucleo.startsWith(QLatin1String("--")) ? QStringLiteral("\\fB")
                                                                       : QStringLiteral("\\fI");
        // "\fR" closes the font on every word, so that bold or italics do not run on into the text
        // that follows.
        partes << abre + estilo + troff(nucleo) + QStringLiteral("\\fR") + cierra;
    }
    return partes.join(QLatin1Char(' '));
}

} // namespace

QString paginaManual(const QString& version, const QString& fecha)
{
    QString t;
    t += QStringLiteral(".\\\" Made by quorvel-cli --pagina-manual at build time: the commands and their\n"
                        ".\\\" options are the ones the program registers.\n");
    // The heading wants the date before the version, the reverse of the parameters' order. Both go
    // between quotes without passing through troff(), so they must contain neither quotes nor
    // backslashes.
    t += QStringLiteral(".TH QUORVEL\\-CLI 1 \"%1\" \"Quorvel %2\" \"Órdenes de usuario\"\n")
             .arg(fecha, version);
    // This literal and the ones below are already escaped by hand. Each piece ends in a line break
    // because the next opens with a request, which troff recognises only at the start of a line.
    t += QStringLiteral(".SH NOMBRE\nquorvel\\-cli \\- operaciones de Quorvel sin ventana\n");
    t += QStringLiteral(".SH SINOPSIS\n.B quorvel\\-cli\n"
                        "[\\fB\\-\\-carpeta\\fR \\fIDIR\\fR] [\\fB\\-\\-si\\fR] \\fIORDEN\\fR "
                        "[\\fIOPCIONES\\fR] [\\fIARGUMENTOS\\fR]\n.br\n"
                        ".B quorvel\\-cli\n\\fB\\-\\-version\\fR | \\fB\\-\\-help\\fR | "
                        "\\fBayuda\\fR [\\fIORDEN\\fR]\n");
    t += QStringLiteral(
        ".SH DESCRIPCIÓN\n"
        "\\fBquorvel\\-cli\\fR hace sin ventana las operaciones del programa \\fBquorvel\\fR(1) "
        "sobre la base de datos de una carpeta del programa: crear la base, cargar el censo y "
        "las listas, el sorteo de los miembros de las mesas, las sustituciones, las "
        "exportaciones, los informes, las cartas y el acta del sorteo. Sirve para la "
        "automatización y las pruebas.\n.PP\n"
        "Los mensajes van a la salida de error precedidos de \"quorvel\\-cli:\". Una pregunta "
        "que la ventana haría se hace en el terminal; sin terminal (un guion, una tarea "
        "programada) se responde No y la operación no se hace, salvo con \\fB\\-\\-si\\fR. "
        "Las cargas y \\fBcombinar\\fR muestran en el terminal una línea de progreso con el "
        "porcentaje, y con \\fB\\-\\-progreso\\fR las mismas cifras cuando la salida de "
        "error no es un terminal (cada 10.000 registros, o a cada porcentaje de las "
        "cartas). La primera apertura de una base de datos de una versión anterior, que la "
        "pasa al juego de caracteres WIN1252, muestra igual el paso en curso de los tres y "
        "los segundos que lleva (con \\fB\\-\\-progreso\\fR y sin terminal, a cada paso y "
        "cada 10 segundos).\n.PP\n"
        "\\fB\\-\\-opcion=valor\\fR es lo mismo que \\fB\\-\\-opcion valor\\fR, y \\fB\\-\\-\\fR "
        "termina las opciones: lo que sigue son argumentos aunque empiece por un guion. Una "
        "opción que la orden no admite se rechaza nombrándola.\n");
    t += QStringLiteral(
        ".SH OPCIONES\n"
        ".TP\n\\fB\\-\\-carpeta\\fR \\fIDIR\\fR\nLa carpeta del programa (base de datos, "
        "plantillas, copias de seguridad); si no se da, la de \\fBQUORVEL_CARPETA\\fR, y si "
        "no, \\fI~/Quorvel\\fR.\n"
        ".TP\n\\fB\\-\\-si\\fR\nResponde Sí a las preguntas sin hacerlas.\n"
        ".TP\n\\fB\\-\\-version\\fR\nEscribe la versión y sale.\n"
        ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nEscribe la ayuda (de la orden, si va detrás "
        "de ella) y sale.\n");
    t += QStringLiteral(".SH ÓRDENES\n");
    for (const Comando& c : ordenados()) {
        // After ".TP" the first line is the tag and the next its indented description. The
        // description starts a line of its own, which is why troff() has to guard its first
        // character. An empty usage text, as borrar-sorteos has, leaves just the name in the tag.
        // arg() with several texts replaces in one pass, so a "%1" inside a help text would stay
        // as it is.
        t += QStringLiteral(".TP\n\\fB%1\\fR %2\n%3\n")
                 .arg(troff(c.nombre), usoTroff(c.uso), troff(c.ayuda));
    }
    t += QStringLiteral(
        ".SH ESTADO DE SALIDA\n"
        ".TP\n0\nCorrecto.\n.TP\n1\nLa operación se hizo y falló.\n"
        ".TP\n2\nRechazada sin cambiar nada: argumentos no válidos, una pregunta respondida "
        "No, una base de datos que no se puede abrir o que otro programa tiene abierta.\n"
        ".TP\n3\nEl sorteo se guardó pero su copia de seguridad falló.\n");
    t += QStringLiteral(
        ".SH ENTORNO\n"
        ".TP\n\\fBQUORVEL_CARPETA\\fR\nLa carpeta del programa cuando no se da "
        "\\fB\\-\\-carpeta\\fR.\n"
        ".TP\n\\fBQUORVEL_DB\\fR\nUna base de datos en un servidor Firebird "
        "(\\fIequipo\\fR:\\fIruta\\fR); el usuario y la clave se leen del fichero "
        "\\fIservidor.conf\\fR de la carpeta, que solo puede leer su dueño.\n");
    // ".nf" stops troff from filling lines, so each example keeps its own line until ".fi".
    t += QStringLiteral(".SH EJEMPLOS\n.nf\n"
                        "quorvel\\-cli \\-\\-carpeta ~/Sorteo crear\\-base\n"
                        "quorvel\\-cli \\-\\-carpeta ~/Sorteo cargar\\-censo censo.txt\n"
                        "quorvel\\-cli \\-\\-carpeta ~/Sorteo \\-\\-si sortear\n"
                        "quorvel\\-cli \\-\\-carpeta ~/Sorteo informe \\-\\-modelo N2 \\-\\-sorteo 1 "
                        "\\-\\-salida n2.pdf\n.fi\n");
    t += QStringLiteral(".SH VÉASE TAMBIÉN\n\\fBquorvel\\fR(1)\n");
    return t;
}

QString completadoBash()
{
    QString casos;
    QStringList nombres;
    for (const Comando& c : ordenados()) {
        nombres << c.nombre;
        // "todas" is what the script offers after a dash; "conValor" is the part of it after which
        // the script completes a file name. "N --salida FICHERO.pdf" puts --salida in both, while
        // "[--progreso] FICHERO" puts --progreso only in the first.
        QStringList conValor, todas;
        for (const OpcionUso& o : opcionesDeUso(c.uso)) {
            todas << QStringLiteral("--") + o.nombre;
            if (!o.valor.isEmpty())
                conValor << QStringLiteral("--") + o.nombre;
        }
        // The lists go between single quotes in the script, so an apostrophe in an option name of
        // a usage line would break it.
        casos += QStringLiteral("        %1)\n            opciones='%2'\n            valores='%3'\n"
                                "            ;;\n")
                     .arg(c.nombre, todas.join(QLatin1Char(' ')), conValor.join(QLatin1Char(' ')));
    }
    // The script first looks for the command: it skips --carpeta with its value and other words
    // starting with a dash, so in "quorvel-cli --carpeta dir sortear" it finds "sortear". Before a
    // command it offers the general options or the command names, after one that command's options
    // or files. "%1" is the list of names, used twice, and "%2" the case branches; the branch for
    // "ayuda" follows them because it offers command names instead of options. The script relies
    // on _init_completion and _filedir from the bash-completion package.
    QString t = QStringLiteral(
        "# bash completion for quorvel-cli -*- shell-script -*-\n"
        "# Made by quorvel-cli --completado-bash at build time from the commands it registers.\n\n"
        "_quorvel_cli()\n{\n"
        "    local cur prev words cword\n"
        "    _init_completion || return\n\n"
        "    local i orden=\n"
        "    for ((i = 1; i < cword; i++)); do\n"
        "        case ${words[i]} in\n"
        "            --carpeta) ((i++)) ;;\n"
        "            -*) ;;\n"
        "            *) orden=${words[i]}; break ;;\n"
        "        esac\n"
        "    done\n\n"
        "    if [[ $prev == --carpeta ]]; then\n"
        "        _filedir -d\n"
        "        return\n"
        "    fi\n"
        "    if [[ -z $orden ]]; then\n"
        "        if [[ $cur == -* ]]; then\n"
        "            COMPREPLY=($(compgen -W '--carpeta --si --version --help' -- \"$cur\"))\n"
        "        else\n"
        "            COMPREPLY=($(compgen -W '%1 ayuda' -- \"$cur\"))\n"
        "        fi\n"
        "        return\n"
        "    fi\n\n"
        "    local opciones= valores=\n"
        "    case $orden in\n"
        "%2"
        "        ayuda)\n"
        "            COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
        "            return\n"
        "            ;;\n"
        "    esac\n\n"
        "    local v\n"
        "    for v in $valores; do\n"
        "        if [[ $prev == \"$v\" ]]; then\n"
        "            _filedir\n"
        "            return\n"
        "        fi\n"
        "    done\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$opciones --help --si --carpeta\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    _filedir\n"
        "} &&\n"
        "    complete -F _quorvel_cli quorvel-cli\n\n"
        "# ex: filetype=sh\n");
    // Both texts go in with one call, so a percent mark coming from a usage line is not taken for
    // a placeholder, as it could be with chained calls.
    return t.arg(nombres.join(QLatin1Char(' ')), casos);
}

} // namespace cli
