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
//
// Headers and footers belong to the page style, which every letter shares, so their fields
// cannot be written with the row's values. They become string variables instead: the header
// shows the variable, and each letter sets it, hidden, in the first paragraph of its first
// page. Writer evaluates a variable shown in a header or footer at the page it is on, so
// every page shows its own letter's values, whatever page styles the letter goes through.
// One page style per letter would do the same for a few letters, but at city size it puts
// tens of thousands of page styles in the clerk's document and its whole head would have to
// be written before the first letter.
class PlantillaOdf
{
public:
    // Reads the flat ODF text; false with a Spanish reason when it is not a text document
    // Writer wrote.
    bool carga(const QByteArray& fodt, QString* error);

    // The field names the template uses, as written in it: the body's in order of first use,
    // then those only its headers and footers use.
    QStringList campos() const;

    // Matches the fields against the data file's header, without regard to case. False, with
    // the names that have no column, when some field is not in the data.
    bool enlaza(const QStringList& cabecera, QStringList* desconocidos);

    // True when every letter would be a blank page: no field, no text, no picture, frame or
    // table in the body or in the headers and footers (the shipped "Plantilla", the starting
    // point of a new template).
    bool enBlanco() const { return m_enBlanco; }

    // Writes the document: the head once, one letter per row, the tail once. `valores` are
    // in header order.
    void escribeInicio(QIODevice& salida) const;
    void escribeCarta(QIODevice& salida, const QStringList& valores, bool primera) const;
    void escribeFin(QIODevice& salida) const;

    // A value as ODF paragraph content: XML escaped, runs of blanks kept, line breaks and tabs
    // as their elements, characters XML cannot carry dropped.
    static QByteArray textoOdf(const QString& valor);
    // A value as an XML attribute on one line: escaped, line breaks and tabs as blanks.
    static QByteArray atributoOdf(const QString& valor);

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

    // Fields of the headers and footers, each shown there as a variable of its own.
    struct CampoPagina
    {
        QString campo;
        QByteArray variable;
        int columna = -1;
    };
    QVector<CampoPagina> m_camposPagina;
    // Where a letter sets those variables: just inside the start tag of the first paragraph
    // of its first page (Writer reads the header at that paragraph). `corte` is the end of
    // that tag in the literal of piece `trozo`; `vacio` when the tag closes itself.
    struct Punto
    {
        int trozo = -1;
        qsizetype corte = 0;
        bool vacio = false;
    };
    Punto m_puntoPrimera;   // in the first letter
    Punto m_puntoSiguiente; // in the letters after it
    QByteArray m_literalSiguiente; // the first piece's literal for letters after the first
    void escribeAjustes(QIODevice& salida, const QStringList& valores) const;
    bool m_enBlanco = false;
    bool calculaEnBlanco(const QByteArray& fodt) const;
};
