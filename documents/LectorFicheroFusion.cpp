/*
 * Loads a merge data file whole into memory and cuts it into records with a one-pass scan. Opening
 * it consumes the header record, so later reads start at the first data row. The header, the rows
 * and the count share one scanner and one read position.
 */
#include "documents/LectorFicheroFusion.h"

#include <QCoreApplication>

bool LectorFicheroFusion::abre(const QString& fichero, QChar delimitador, QString* error)
{
    m_delimitador = delimitador;
    m_fichero.setFileName(fichero);
    if (!m_fichero.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("LectorFicheroFusion",
                                                 "No se puede leer el fichero de datos %1: %2")
                         .arg(fichero, m_fichero.errorString());
        return false;
    }
    // A data file of 30,000 letters is some 20 MB: read at once, it is cut far faster than
    // line by line.
    QByteArray bytes = m_fichero.readAll();
    m_fichero.close();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    m_texto = QString::fromUtf8(bytes);
    m_pos = 0;
    if (!leeRegistro(&m_cabecera) || m_cabecera.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("LectorFicheroFusion",
                                                 "El fichero de datos %1 no tiene cabecera.")
                         .arg(fichero);
        return false;
    }
    return true;
}

bool LectorFicheroFusion::leeRegistro(QStringList* valores)
{
    valores->clear();
    const qsizetype n = m_texto.size();
    // A line end closing the last record leaves nothing behind it, so it adds no empty row.
    if (m_pos >= n)
        return false;
    QString actual;
    // Quotes only switch this state and are dropped: with a comma as delimiter, "a,b",c gives the
    // two values a,b and c.
    bool entreComillas = false;
    while (m_pos < n) {
        const QChar c = m_texto.at(m_pos++);
        if (entreComillas) {
            if (c == u'"')
                entreComillas = false;
            else
                actual += c;
        } else if (c == u'"') {
            entreComillas = true;
        } else if (c == m_delimitador) {
            *valores << actual;
            actual.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is taken as one line end; otherwise the LF would read as another row holding
            // one empty value.
            if (c == u'\r' && m_pos < n && m_texto.at(m_pos) == u'\n')
                ++m_pos;
            break;
        } else {
            actual += c;
        }
    }
    *valores << actual;
    return true;
}

bool LectorFicheroFusion::siguiente(QStringList* valores)
{
    return leeRegistro(valores);
}

qint64 LectorFicheroFusion::cuentaFilas()
{
    // Counting runs from the current position, so it gives the total only before any row is read.
    const qsizetype guardada = m_pos;
    qint64 n = 0;
    QStringList v;
    while (leeRegistro(&v))
        ++n;
    m_pos = guardada;
    return n;
}
