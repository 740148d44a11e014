#pragma once

class QProcess;

// Programs this one starts (LibreOffice, the printing command) must not inherit its open
// files. The embedded database engine opens the database and its lock files without marking
// them to be closed on exec: a LibreOffice started from here kept them open, so the database
// stayed locked ("abierta por otro programa") for as long as Writer ran after the program
// had ended, and the engine could not detach cleanly.
namespace Procesos {

// Marks every open descriptor above the standard three to be closed when a program is
// started. Call it right before starting one: descriptors opened since the last call are
// covered then.
void noHeredarDescriptores();

// Makes the program `proceso` is about to start, and whatever that program starts in turn, end
// with this process, however this one ends (a kill included): a conversion of letters full of
// personal data must not run on, writing into folders nobody will clean, once its caller is
// gone. The program runs in a process group of its own; a small watcher outside the group
// ends the group when this process is gone, and leaves by itself once the group has ended. Call
// it before start(); not for a program meant to outlive this one (a document shown to the
// clerk).
void ligaAlPrograma(QProcess& proceso);

// Ends a program started after ligaAlPrograma and everything it started (its process group) at
// once, and reaps it.
void terminaGrupo(QProcess& proceso);

// Waits up to `ms` milliseconds for `proceso` to end, looking every tenth of a second at the
// request to end the program (Terminacion): then the program and its group are ended at once.
// True when it ended by itself within the time.
bool espera(QProcess& proceso, int ms);

// No core dump of this process, whatever the system's settings: one would hold the personal
// data the program had in memory (the census, the letters) in a file anybody may find. Also
// keeps other processes of the same user from reading its memory (ptrace).
void sinVolcadosDeMemoria();

// The environment the program needs, set before anything else runs: file names in UTF-8 in any
// locale (under LANG=C the database engine could not turn a folder named with an "ñ" into a
// file name), and a TMPDIR that names no existing folder left aside for the system's own
// (never created: as root that would make a folder anywhere). Call it first thing in main().
void normalizaEntorno();

} // namespace Procesos
