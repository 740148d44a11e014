#pragma once

// The request to end the program (the desktop session sends SIGTERM at logout or shutdown; a
// terminal sends SIGINT, or SIGHUP when it closes). The signal watchers set it; long operations
// look at it between steps and give up, rolling back what they had not committed, so that the
// program can end within seconds leaving the database as it was before the operation.
namespace Terminacion {

bool pedida();
void pide();
// Back to normal (for tests).
void olvida();

// While one is alive, the operation under way has committed its work and only tidies up after
// it (rebuilds the indexes of the table it loaded): a request to end lets that finish, and a
// program that must end before it has says that the work is done and saved.
class TrasConfirmar
{
public:
    TrasConfirmar();
    ~TrasConfirmar();
    TrasConfirmar(const TrasConfirmar&) = delete;
    TrasConfirmar& operator=(const TrasConfirmar&) = delete;
};
// True while a TrasConfirmar is alive (safe to call from a signal handler).
bool trasConfirmar();

// Seconds a program has, once asked to end, to end by itself: a few while uncommitted work can
// be rolled back, more while committed work is being tidied up (safe in a signal handler).
unsigned plazoParaTerminar();
// What a program that must end before the operation did says, and its exit status: the
// operation interrupted (1), or done and saved with its indexes left for the next start (0).
// Safe in a signal handler: a constant text.
const char* mensajeFinForzado();
int salidaFinForzado();

} // namespace Terminacion
