#pragma once

#include "store/Conexion.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

// For tests that stop a command-line load half-way (a kill, a signal).

// Reads the progress lines a command started with `--progreso` writes to standard error (each
// tells the rows stored so far) until it has reported at least `filas` rows or has ended, and returns the
// most it reported. The lines read are added to *salida when given.
qint64 esperaProgreso(QProcess& proceso, qint64 filas, QByteArray* salida = nullptr);

// How many indexes of `tabla` are inactive, read from the database file through an
// attachment of its own (the program's connection must be closed, or the engine would first
// repair them); -1 with *error when it cannot be read.
qint64 indicesInactivosEnFichero(const store::ConfigConexion& config, const char* tabla,
                                 QString* error);
