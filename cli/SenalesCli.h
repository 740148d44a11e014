#pragma once

namespace cli {

// While alive, SIGTERM and SIGINT do not kill the command: they ask it to end (Terminacion), so
// that a long operation that looks at the request (the census load) gives up between two steps
// and rolls back, and the command ends with its own message and status 1. The command has a few
// seconds for that; past them, or at a second signal, the process ends at once with status 1
// (what was not committed is discarded by the engine at the next open).
//
// The embedded engine installs handlers of its own at the first attachment, which shut it down
// under the command's feet: this object must be made after the database is open, and it also
// refuses the engine's shutdown on a signal. Only commands that look at the request use it, so
// every other one still ends on a signal as any program does.
class AtiendeSenales
{
public:
    AtiendeSenales();
    ~AtiendeSenales();
    AtiendeSenales(const AtiendeSenales&) = delete;
    AtiendeSenales& operator=(const AtiendeSenales&) = delete;
};

} // namespace cli
