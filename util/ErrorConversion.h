#pragma once

#include <QString>
#include <stdexcept>

// A value read from a file that cannot be converted (a letter where a digit must be). Thrown
// by the helpers whose callers want a bad record to stop the whole operation, such as the
// census load; the window or the CLI shows `mensaje()` to the user.
struct ErrorConversion : std::runtime_error
{
    explicit ErrorConversion(const QString& texto)
        : std::runtime_error(texto.toStdString()), m_mensaje(texto)
    {
    }
    QString mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};
