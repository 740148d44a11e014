#pragma once

namespace cli {

// How every command meets the signals that end a program. SIGTERM, SIGINT and SIGHUP (a closed
// terminal) do not kill it: they ask it to end (Terminacion), so that a long operation that
// looks at the request (a load, the draw, the letters) gives up between two steps and rolls
// back, and the command ends with its own message and status 1. The command has a few seconds
// for that (about a minute when its work is already committed and it is only rebuilding
// indexes, see Terminacion::TrasConfirmar); past them, or at a second signal, the process ends at
// once (what was not committed is discarded by the engine at the next open, files being written
// never appear under their names). SIGPIPE is ignored: output to a reader that went away (a
// pipe into `head`) fails without turning an operation that was done into a failure. And the
// process never leaves a core dump, which would hold the personal data it had in memory.
//
// The embedded engine installs signal handlers of its own at the first attachment, which shut it
// down under the command's feet: the handlers are installed at the start and again once the
// database is open, and the engine's shutdown on a signal is refused from the start.
// PreparaProceso(): at the very start, before the engine is loaded.
void PreparaProceso();
// Once the database is open (cli::abreBase does it).
void AtiendeSenales();

} // namespace cli
