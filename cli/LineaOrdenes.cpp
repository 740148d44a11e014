/*
 * Keeps the terminal side of the command line: it reads usage lines, wraps text, and shows
 * messages and questions on standard error. Three variables shared by the whole process hold the
 * automatic Yes, whether a progress line is still open, and the running command's name. Whoever
 * writes a progress line marks it open, and the message service ends it before writing. Mensajes
 * reaches that service only once it has been installed.
 */
#include "cli/LineaOrdenes.h"

#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {

bool g_si = false;
bool g_lineaAbierta = false;
QString g_orden;

QString limpia(QString t) { return t.remove(QLatin1Char('[')).remove(QLatin1Char(']')); }

// The boxes of the window on standard error; its questions on the terminal.
class ServicioCli : public Mensajes::Servicio
{
public:
    void mostrar(Mensajes::Icono, const QString& titulo, const QString& texto) override
    {
        terminaLineaProgreso();
        QTextStream err(stderr);
        err << "quorvel-cli: " << titulo << ": " << Mensajes::conSaltos(texto) << Qt::endl;
    }

    bool preguntar(const QString& titulo, const QString& texto, bool defaultNo) override
    {
        terminaLineaProgreso();
        QTextStream err(stderr);
        err << "quorvel-cli: " << titulo << ": " << Mensajes::conSaltos(texto);
        // Tested before the terminal, so that --si also works in a script. The question is still
        // written with its answer, which leaves a trace of what was accepted.
        if (g_si) {
            err << QCoreApplication::translate("cli", " -> Sí (--si)") << Qt::endl;
            return true;
        }
        // A script, a cron job or a pipe has nobody to answer: what the question would do is
        // not done, and the command says how to do it on purpose.
        if (!hayTerminal()) {
            err << QCoreApplication::translate("cli",
                                               " -> No: no hay un terminal donde preguntar (--si "
                                               "responde Sí)")
                << Qt::endl;
            return false;
        }
        err << (defaultNo ? " [s/N] " : " [S/n] ") << Qt::flush;
        char linea[64];
        // End of input or a read error is a No even when the default is Yes; the line is ended
        // here because no Enter was typed.
        if (!std::fgets(linea, sizeof linea, stdin)) {
            err << Qt::endl;
            return false;
        }
        const QString r = QString::fromLocal8Bit(linea).trimmed().toLower();
        // Only a bare Enter takes the default. An answer outside the list below is a No, even
        // after "[S/n]".
        if (r.isEmpty())
            return !defaultNo;
        return r == QLatin1String("s") || r == QLatin1String("si") || r == QStringLiteral("sí") ||
               r == QLatin1String("y") || r == QLatin1String("yes");
    }
};

} // namespace

QList<OpcionUso> opcionesDeUso(const QString& uso)
{
    QList<OpcionUso> opciones;
    const QStringList palabras = uso.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < palabras.size(); ++i) {
        const QString palabra = palabras.at(i);
        QString nombre = limpia(palabra);
        // The length test drops a lone "--", which names no option.
        if (!nombre.startsWith(QLatin1String("--")) || nombre.size() < 3)
            continue;
        nombre = nombre.mid(2);
        OpcionUso o;
        const int igual = nombre.indexOf(QLatin1Char('='));
        if (igual > 0) {
            o.nombre = nombre.left(igual);
            o.valor = nombre.mid(igual + 1);
        } else {
            o.nombre = nombre;
            // "[--progreso]": closed right after its name, a switch.
            if (!palabra.endsWith(QLatin1Char(']')) && i + 1 < palabras.size()) {
                // In "[--salida F]" the first word has no closing bracket and the next is "F]", so
                // the value is F. In "--si [--salida F]" the next word opens a bracket, so "si"
                // stays a switch.
                const QString siguiente = palabras.at(i + 1);
                if (!siguiente.startsWith(QLatin1Char('[')) &&
                    !siguiente.startsWith(QLatin1String("--")))
                    o.valor = limpia(siguiente);
            }
        }
        // The first mention of an option wins, along with its value.
        bool repetida = false;
        for (const OpcionUso& ya : opciones)
            repetida = repetida || ya.nombre == o.nombre;
        if (!repetida)
            opciones.append(o);
    }
    return opciones;
}

QString envuelve(const QString& texto, int primera, int sangria, int ancho)
{
    QString resultado;
    QString linea(primera, QLatin1Char(' '));
    bool vacia = true;
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word is never moved off an empty line, so one wider than ancho cannot loop or leave a
        // blank line. With ancho 10, primera 0 and sangria 2, "uno dos tres" breaks before "tres"
        // (7 + 1 + 4 is 12), giving "uno dos" and "  tres".
        if (!vacia && linea.size() + 1 + palabra.size() > ancho) {
            resultado += linea + QLatin1Char('\n');
            linea = QString(sangria, QLatin1Char(' '));
            vacia = true;
        }
        if (!vacia)
            linea += QLatin1Char(' ');
        linea += palabra;
        vacia = false;
    }
    return resultado + linea;
}

// Both are needed because the question goes out on standard error and the answer comes in on
// standard input.
bool hayTerminal() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }
bool errorEsTerminal() { return isatty(STDERR_FILENO); }

void respondeSiATodo(bool si) { g_si = si; }
void ordenEnCurso(const QString& nombre) { g_orden = nombre; }
QString ordenActual() { return g_orden; }

void terminaLineaProgreso()
{
    if (!g_lineaAbierta)
        return;
    // Cleared here so that further calls add no blank lines until another progress line is marked
    // open.
    g_lineaAbierta = false;
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void lineaProgresoAbierta() { g_lineaAbierta = true; }

void instalaServicioMensajes() { Mensajes::instalar(std::make_unique<ServicioCli>()); }

} // namespace cli
