#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What quorvel-cli's parser needs to know about a command line, kept apart from main() so that
// the manual page and the tests read the same rules.
namespace cli {

struct OpcionUso
{
    QString nombre;      // without the dashes: "salida"
    QString valor;       // the value's name in the usage line ("FICHERO"), empty for a switch
};

// The options a usage line names, in its order: "--sorteo N [--progreso] [--salida F]" gives
// sorteo (N), progreso (switch), salida (F). A switch is written alone in its brackets; an
// option followed by a word that is not another option takes that word as its value.
QList<OpcionUso> opcionesDeUso(const QString& uso);

// `texto` broken at spaces into lines of at most `ancho` columns, every line after the first
// indented by `sangria` spaces (the first by `primera`). A word longer than a line is left
// whole on a line of its own.
QString envuelve(const QString& texto, int primera, int sangria, int ancho = 80);

// True when the standard input and standard error are both a terminal: a question can be
// asked and answered.
bool hayTerminal();
// True when standard error is a terminal (a progress line can be rewritten in place).
bool errorEsTerminal();

// "--si" given: every question is answered Yes without asking.
void respondeSiATodo(bool si);
// The command running, named in the progress line.
void ordenEnCurso(const QString& nombre);
QString ordenActual();
// Ends a progress line rewritten in place, so that the next message starts on a line of its
// own. Called by every writer to standard error.
void terminaLineaProgreso();
// Marks a progress line as written without its line end.
void lineaProgresoAbierta();

// The service that shows the window's boxes and asks its questions on standard error.
void instalaServicioMensajes();

} // namespace cli
