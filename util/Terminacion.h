#pragma once

// The request to end the program (the desktop session sends SIGTERM at logout or shutdown; a
// terminal sends SIGINT). The window's signal watcher sets it; long operations look at it
// between steps and give up, rolling back what they had not committed, so that the program can
// end within seconds leaving the database as it was before the operation.
namespace Terminacion {

bool pedida();
void pide();
// Back to normal (for tests).
void olvida();

} // namespace Terminacion
