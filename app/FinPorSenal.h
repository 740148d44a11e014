#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program cleanly on SIGTERM (the desktop session at logout or shutdown), SIGINT and
// SIGHUP (the terminal it was started from closed).
// The signal handler only writes a byte to a pipe; back in the event loop the request is
// recorded (long operations see it and roll back), message boxes stop asking, every window
// closes without the exit question and the event loops end with status 0, after which the
// program detaches from the database as on any normal exit.
//
// The embedded database engine installs handlers of its own for these signals that shut the
// engine down under the program's feet; this one replaces them, so it must be installed after
// the first connection, and the engine's shutdown on a signal is refused as well.
class FinPorSenal : public QObject
{
    Q_OBJECT

public:
    explicit FinPorSenal(QObject* padre = nullptr);
    ~FinPorSenal() override;
    bool instalado() const { return m_notificador != nullptr; }

private:
    void termina();

    QSocketNotifier* m_notificador = nullptr;
};
