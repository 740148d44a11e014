#pragma once

#include "util/Progreso.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

// Subcommands of quorvel-cli. Each lives in its own cli/cmd_*.cpp and registers itself with a
// static Registro object, so adding a command touches no other file.
//
// The command line is read by cli/main.cpp with QCommandLineParser before a command runs: the
// options a command takes are the ones its `uso` line names ("--salida FICHERO" takes a value,
// "[--progreso]" alone in its brackets is a switch), so the help, the manual page, the bash
// completion and the parser cannot disagree. An option that the line does not name is refused
// by name; `--opcion=valor` and `--opcion valor` are the same; `--` ends the options. The
// command then gets its arguments as `--opcion=valor` / `--opcion` followed by the others, and
// reads them with tomaOpcion as before.
//
// Conventions shared by every subcommand: messages go to standard error prefixed
// "quorvel-cli: " (the window's boxes as "quorvel-cli: TITLE: TEXT"); a question the window
// would ask is asked on the terminal, and refused when there is none unless `--si` was given;
// exit status 0 is success, 1 an operation that ran and failed, 2 refused before changing
// anything (a database that cannot be opened or is locked included, and a question answered
// No), 3 a draw that was saved but whose backup copy failed.
namespace cli {

enum Salida { Exito = 0, Fallo = 1, Rechazo = 2, CopiaFallida = 3 };

struct Contexto
{
    QString carpeta;        // program folder
    QStringList argumentos; // the subcommand's own arguments
};

struct Comando
{
    QString nombre;
    QString uso;   // one line: arguments
    QString ayuda; // one line: what it does, in Spanish: QT_TRANSLATE_NOOP("cli", ...)
    std::function<int(Contexto&)> ejecutar;
    // Switches the command accepts without showing them in its help, to refuse them with a
    // message of its own (crear-base's --clave).
    QStringList opcionesOcultas = {};
};

class Registro
{
public:
    explicit Registro(Comando c);
    static const QList<Comando>& todos();
};

// The command's help line in the user's language (Comando::ayuda is the Spanish source text).
QString ayudaTraducida(const Comando& c);
// Opens DBMESAS for the program folder; prints the error and returns false on failure.
bool abreBase(const Contexto& ctx);
// Prints a line to standard output / standard error (the latter prefixed "quorvel-cli: ").
void salida(const QString& texto);
void error(const QString& texto);
// The progress of a long load: on a terminal one line on standard error that is rewritten in
// place ("quorvel-cli: cargar-censo: 45 % (450000 de 1000000 registros)"); with `ver` (the
// command's --progreso) and no terminal, the same figures as one line every 10,000 records;
// otherwise none.
// `unidad` is the Spanish word, marked with QT_TRANSLATE_NOOP("cli", ...) where it is written.
Progreso
progresoDeCarga(bool ver,
                const QString& unidad = QString::fromUtf8(QT_TRANSLATE_NOOP("cli", "registros")));
// The value after an option ("--salida F"), or empty; removes both from the list.
QString tomaOpcion(QStringList& args, const QString& opcion);

} // namespace cli
