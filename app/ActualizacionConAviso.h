#pragma once

#include "store/Conexion.h"

#include <QString>
#include <QStringList>

#include <functional>

// A database of an earlier version is brought to the WIN1252 character set at its first
// opening, which takes tens of seconds on the largest census (store/JuegoCaracteres). The
// start does it before it connects, on a thread of its own, while the progress panel says
// which of the three steps is under way and what it does ("Paso 1 de 3: …") and counts the
// seconds; a start with nothing to upgrade shows nothing.
struct ResultadoActualizacion
{
    bool hecha = false;        // there was an upgrade to do, and it was done
    bool fallida = false;      // there was one, and it failed (error says why)
    QString error;
    QStringList textos;        // the panel's captions, in order (for the log and the tests)
    qint64 milisegundos = 0;   // time the upgrade took
};

// `alMostrar`, if given, runs in the calling thread when the panel first shows (the start
// installs its signal handling then: the engine has been loaded by the upgrade's attachment).
// `alAvisar`, if given, runs in the upgrade's thread after each notice has been passed on to the
// panel, before its work (tests hold the upgrade there to look at the panel).
ResultadoActualizacion actualizaConAviso(const store::ConfigConexion& config,
                                         const std::function<void()>& alMostrar = {},
                                         const std::function<void(int)>& alAvisar = {});
