#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Census draw files for tests: records built field by field at their positions (1-based, as
// the file layout counts them), written in Windows-1252 with the line ends a test asks for.
class FicheroCenso
{
public:
    // A complete, valid record of `longitud` characters (841 for CER, 867 for CERE with a
    // nationality) for an elector of station (dt, sec, mesa). Names carry accents and "Ñ" so
    // that an encoding fault shows. Each call gives another elector: its own NIE and document.
    static QByteArray registro(const QString& dt = QStringLiteral("01"),
                               const QString& sec = QStringLiteral("001A"),
                               const QString& mesa = QStringLiteral("A"), int longitud = 841);
    // The NIE and document of the records made next start again from the first: a test that
    // builds one census twice and needs the very same bytes (a draw seeded on them) calls it.
    static void reiniciaElectores();
    // Writes `valor` (in Windows-1252) at position `desde`, growing the record with blanks if needed.
    static void pon(QByteArray& registro, int desde, const QString& valor);

    // Appends a line (a record or anything else).
    FicheroCenso& anade(const QByteArray& linea);
    // Appends `n` records of station (dt, sec, mesa), with surnames numbered from 1.
    FicheroCenso& anadeElectores(int n, const QString& dt, const QString& sec, const QString& mesa);

    // Writes the lines, each followed by `finLinea`; with finalSinSalto the last line has no
    // line end. False when the file cannot be written.
    bool escribe(const QString& ruta, const QByteArray& finLinea = "\r\n",
                 bool finalSinSalto = false) const;

    const QList<QByteArray>& lineas() const { return m_lineas; }

private:
    static int& electoresHechos();
    QList<QByteArray> m_lineas;
};
