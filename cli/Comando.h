#pragma once

#include "util/Progreso.h"

#include <QString>
#include <QStringList>
#include <functional>

// Subcommands of quorvel-cli. Each lives in its own cli/cmd_*.cpp and registers itself with a
// static Registro object, so adding a command touches no other file.
//
// Conventions shared by every subcommand: the messages the window would show go to standard
// error as "TITLE: TEXT"; questions the window would ask are answered Yes; exit status 0 is
// success, 1 an operation that ran and failed, 2 refused before changing anything (a database
// that cannot be opened or is locked included), 3 a draw that was saved but whose backup copy
// failed.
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
    QString ayuda; // one line: what it does
    std::function<int(Contexto&)> ejecutar;
};

class Registro
{
public:
    explicit Registro(Comando c);
    static const QList<Comando>& todos();
};

// Opens DBMESAS for the program folder; prints the error and returns false on failure.
bool abreBase(const Contexto& ctx);
// Prints a line to standard output / standard error.
void salida(const QString& texto);
void error(const QString& texto);
// With `ver`, a progress that prints "N registros" every 10,000 records stored, for scripts
// that watch a long load; without it, none.
Progreso progresoDeCarga(bool ver);
// The value after an option ("--salida F"), or empty; removes both from the list.
QString tomaOpcion(QStringList& args, const QString& opcion);

} // namespace cli
