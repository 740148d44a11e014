#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// List-exposition files for tests: 561-character records built field by field at their
// positions (1-based, as the file layout counts them), written in Windows-1252 or UTF-8.
class FicheroListas
{
public:
    // A complete, valid record: station (dt, sec, ss, mesa), a numbered address, a DNI, born in
    // Barcelona, Spanish. Names carry accents and "Ñ" so an encoding fault shows.
    static QByteArray registro(const QString& apellido1 = QStringLiteral("MUÑOZ"),
                               const QString& nombre = QStringLiteral("JOSÉ MARÍA"),
                               const QString& dt = QStringLiteral("01"),
                               const QString& sec = QStringLiteral("001A"),
                               const QString& mesa = QStringLiteral("A"));
    // Writes `valor` (in Windows-1252) at position `desde`, growing the record with blanks if needed.
    static void pon(QByteArray& registro, int desde, const QString& valor);

    FicheroListas& anade(const QByteArray& linea);
    // Writes the lines, each followed by `finLinea`, in Windows-1252 or converted to UTF-8.
    bool escribe(const QString& ruta, const QByteArray& finLinea = "\r\n", bool utf8 = false) const;

private:
    QList<QByteArray> m_lineas;
};
