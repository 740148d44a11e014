#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// Reads back the merge data file WriteWordFields writes: a header of quoted names, then one
// line of quoted values per row. Values are taken between their quotes, so a delimiter or a
// line break inside a value stays part of it (the file has no other escaping).
class LectorFicheroFusion
{
public:
    // Opens the file and reads the header; false with a Spanish reason.
    bool abre(const QString& fichero, QChar delimitador, QString* error);
    const QStringList& cabecera() const { return m_cabecera; }
    // The next row in `valores`; false at the end.
    bool siguiente(QStringList* valores);
    // Rows in the file, counted without keeping them (the reader stays where it was).
    qint64 cuentaFilas();

private:
    bool leeRegistro(QStringList* valores);

    QFile m_fichero;
    QChar m_delimitador = u',';
    QStringList m_cabecera;
    QString m_texto;     // the whole file, decoded
    qsizetype m_pos = 0; // next character to read
};
