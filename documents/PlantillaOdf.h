#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>

// A letter template in flat ODF (one XML file), ready to be repeated once per data row.
//
// Writer turns Word's merge fields (MERGEFIELD, simple or complex) and its own mail-merge
// fields into database fields (text:database-display with the column's name), so every
// template form reaches this class the same way. The document body is cut once into literal
// XML and fields; a letter is then written by copying the pieces and the row's values, with
// no XML parsing per row. Every letter after the first starts on a new page: its first
// paragraph gets a copy of its own style with a page break before it.
class PlantillaOdf
{
public:
    // Reads the flat ODF text; false with a Spanish reason when it is not a text document
    // Writer wrote.
    bool carga(const QByteArray& fodt, QString* error);

    // The field names the body uses, as written in the template (in order of first use).
    QStringList campos() const;

    // Matches the fields against the data file's header, without regard to case. False, with
    // the names that have no column, when some field is not in the data.
    bool enlaza(const QStringList& cabecera, QStringList* desconocidos);

    // Writes the document: the head once, one letter per row, the tail once. `valores` are
    // in header order.
    void escribeInicio(QIODevice& salida) const;
    void escribeCarta(QIODevice& salida, const QStringList& valores, bool primera) const;
    void escribeFin(QIODevice& salida) const;

    // A value as ODF paragraph content: XML escaped, runs of blanks kept, line breaks and tabs
    // as their elements, characters XML cannot carry dropped.
    static QByteArray textoOdf(const QString& valor);

private:
    struct Trozo
    {
        QByteArray literal; // XML copied as it is, before the field
        QString campo;      // field name; empty for the last piece
        int columna = -1;   // header column of the field
    };
    QByteArray m_inicio;         // up to the body's first element, with the page-break style
    QVector<Trozo> m_trozos;     // the body of one letter
    QByteArray m_fin;            // from the end of the body
    QByteArray m_etiquetaInicial; // start tag of the first element as written
    QByteArray m_etiquetaSalto;   // the same tag pointing at the page-break style
    QByteArray m_parrafoSalto;    // an empty page-break paragraph when the tag cannot be changed
};
