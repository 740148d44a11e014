#pragma once

#include <QDate>
#include <QDateTime>

// The program's clock. Everything that stamps or compares against "now" (ages of electors,
// notice dates, export file names) asks here instead of the system, so a test can stop time
// at a chosen instant and get the same documents every run.
namespace Reloj {

// The current local date and time, or the instant fixed with `fijar`.
QDateTime ahora();
// Today's date by the same clock.
QDate hoy();

// Stops the clock at `instante` until `liberar` is called. For tests.
void fijar(const QDateTime& instante);
// Returns the clock to the system time.
void liberar();

// Fixes the clock for the lifetime of a scope and frees it at the end, also when a test fails
// in between.
class Fijado
{
public:
    explicit Fijado(const QDateTime& instante) { fijar(instante); }
    ~Fijado() { liberar(); }
    Fijado(const Fijado&) = delete;
    Fijado& operator=(const Fijado&) = delete;
};

} // namespace Reloj
