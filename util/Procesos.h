#pragma once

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

} // namespace Procesos
