#include "documents/PlantillaOdf.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstring>
#include <utility>
#include <QCoreApplication>

namespace {

// One name is enough: the letters after the first all begin with the same element, so they share a
// single page-break style.
const QByteArray kEstiloSalto = "QvSaltoCarta";

// Body elements that declare things once for the whole document; they stay before the first
// letter and are not repeated.
const char* const kDeclaraciones[] = {
    "text:sequence-decls", "text:variable-decls", "text:user-field-decls",
    "text:dde-connection-decls", "text:alphabetical-index-auto-mark-file", "office:forms",
    "text:tracked-changes", "table:calculation-settings", "table:content-validations",
    "table:label-ranges"};

// Returns x.size() when nothing but blanks remains, so a caller must check the bound before
// reading the byte at the result.
qsizetype saltaBlancos(const QByteArray& x, qsizetype i)
{
    while (i < x.size() && (x[i] == ' ' || x[i] == '\n' || x[i] == '\r' || x[i] == '\t'))
        ++i;
    return i;
}

// The name of the element whose start tag begins at `i` ("text:p" for "<text:p ...>").
QByteArray nombreElemento(const QByteArray& x, qsizetype i)
{
    // For a closing tag the slash right after '<' stops the scan at once and the name comes out
    // empty.
    qsizetype j = i + 1;
    while (j < x.size() && x[j] != ' ' && x[j] != '>' && x[j] != '/' && x[j] != '\n' &&
           x[j] != '\r' && x[j] != '\t')
        ++j;
    return x.mid(i + 1, j - i - 1);
}

// End (one past '>') of the start tag beginning at `i`; -1 when there is none.
qsizetype finEtiqueta(const QByteArray& x, qsizetype i)
{
    // Attribute values are quoted and XML escapes '>' inside them only optionally; skip quotes.
    char comilla = 0;
    for (qsizetype j = i; j < x.size(); ++j) {
        const char c = x[j];
        // Only the quote that opened a value closes it: an apostrophe inside a double-quoted value
        // does not end it, nor does a '>' there end the tag.
        if (comilla) {
            if (c == comilla)
                comilla = 0;
        } else if (c == '"' || c == '\'') {
            comilla = c;
        } else if (c == '>') {
            return j + 1;
        }
    }
    return -1;
}

// End (one past its closing tag) of the element starting at `i`, for elements that do not
// nest inside themselves; -1 when it is not closed.
qsizetype finElemento(const QByteArray& x, qsizetype i)
{
    const qsizetype fin = finEtiqueta(x, i);
    if (fin < 0)
        return -1;
    // The byte before '>' tells a self-closing element: "<text:p/>" has 9 bytes, fin is 9 and x[7]
    // is the slash, so the start tag is the whole element.
    if (x[fin - 2] == '/')
        return fin;
    const QByteArray cierre = "</" + nombreElemento(x, i) + '>';
    // The first closing tag of that name is taken, which is why an element that may hold its own
    // kind needs finAnidado instead.
    const qsizetype c = x.indexOf(cierre, fin);
    return c < 0 ? -1 : c + cierre.size();
}

// The document rewritten by the XML reader and writer: every start tag with its attributes as
// name="value" (double quotes, no blanks around "="), entities as the writer escapes them. The
// cutting below works on the text of the tags, and a template written by another program (single
// quotes, blanks around "=") would otherwise have an attribute it cannot see, and get it twice.
// False with the reader's reason when the text is not well-formed XML.
bool normalizaXml(const QByteArray& entrada, QByteArray* salida, QString* error)
{
    QXmlStreamReader lector(entrada);
    // Prefixes kept as written (the cutting looks for "office:", "text:", ...): the namespace
    // declarations go through as the attributes they are.
    lector.setNamespaceProcessing(false);
    salida->clear();
    salida->reserve(entrada.size() + entrada.size() / 16);
    QBuffer destino(salida);
    destino.open(QIODevice::WriteOnly);
    QXmlStreamWriter escritor(&destino);
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.hasError())
            break;
        switch (lector.tokenType()) {
        case QXmlStreamReader::StartDocument:
            escritor.writeStartDocument(lector.documentVersion().isEmpty()
                                            ? QStringLiteral("1.0")
                                            : lector.documentVersion().toString());
            break;
        case QXmlStreamReader::StartElement:
            escritor.writeStartElement(lector.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : lector.attributes())
                escritor.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            escritor.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (lector.isCDATA())
                escritor.writeCDATA(lector.text().toString());
            else
                escritor.writeCharacters(lector.text().toString());
            break;
        case QXmlStreamReader::Comment:
            escritor.writeComment(lector.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            escritor.writeProcessingInstruction(lector.processingInstructionTarget().toString(),
                                                lector.processingInstructionData().toString());
            break;
        default:
            break;
        }
    }
    escritor.writeEndDocument();
    if (lector.hasError()) {
        if (error)
            *error =
                QCoreApplication::translate(
                    "PlantillaOdf", "el documento está dañado (XML no válido en la línea %1: %2)")
                    .arg(lector.lineNumber())
                    .arg(lector.errorString());
        return false;
    }
    return true;
}

// Gives the value as it is written in the XML, still escaped. An absent attribute and an empty one
// give the same empty result, and the callers treat them alike.
QByteArray atributo(const QByteArray& etiqueta, const QByteArray& nombre)
{
    // Attributes are separated by blanks or line breaks.
    for (qsizetype i = etiqueta.indexOf(nombre + "=\""); i > 0;
         i = etiqueta.indexOf(nombre + "=\"", i + 1)) {
        // The byte before the match must be a blank, or a longer name with the same ending would
        // be taken: a search for style-name would stop at text:style-name, where the byte before
        // is a colon.
        const char antes = etiqueta[i - 1];
        if (antes != ' ' && antes != '\n' && antes != '\r' && antes != '\t')
            continue;
        // The 2 skips the equals sign and the opening quote.
        const qsizetype inicio = i + nombre.size() + 2;
        const qsizetype fin = etiqueta.indexOf('"', inicio);
        return fin < 0 ? QByteArray() : etiqueta.mid(inicio, fin - inicio);
    }
    return {};
}

QString desescapa(const QByteArray& valor)
{
    QString s = QString::fromUtf8(valor);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last, so that nothing is unescaped twice: "&amp;lt;" must give the text
    // "&lt;", not "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// A copy of the style element `estilo` (a style:style of the given family) named
// kEstiloSalto and with a page break before it. `propiedades` is the properties element that
// carries the break for the family.
QByteArray conSalto(QByteArray estilo, const QByteArray& nombre, const QByteArray& propiedades)
{
    // The copy takes the new name, so the template's own style stays as it is and the first
    // letter, which still uses it, gets no page break.
    estilo.replace("style:name=\"" + nombre + '"', "style:name=\"" + kEstiloSalto + '"');
    const QByteArray etiqueta = '<' + propiedades;
    // The name is tried with each of three endings, so that an element whose name merely begins
    // the same way is not taken for the properties element.
    qsizetype p = estilo.indexOf(etiqueta + ' ');
    if (p < 0)
        p = estilo.indexOf(etiqueta + '/');
    if (p < 0)
        p = estilo.indexOf(etiqueta + '>');
    if (p >= 0) {
        const qsizetype fin = finEtiqueta(estilo, p);
        QByteArray tag = estilo.mid(p, fin - p);
        // A break the style already has is removed before the new one is written, because XML does
        // not allow the same attribute twice in a tag.
        static const QRegularExpression re(QStringLiteral("\\sfo:break-before=\"[^\"]*\""));
        tag = QString::fromUtf8(tag).remove(re).toUtf8();
        tag.insert(etiqueta.size(), " fo:break-before=\"page\"");
        estilo.replace(p, fin - p, tag);
        return estilo;
    }
    // Without a properties element one is made as the first child of the style. The style's start
    // tag is complete here, since estiloAutomatico returns only whole elements.
    const QByteArray nuevas = etiqueta + " fo:break-before=\"page\"/>";
    const qsizetype fin = finEtiqueta(estilo, 0);
    // A style that closes itself has no inside to insert into, so its "/>" becomes ">" and the
    // closing tag is written after the new properties.
    if (estilo[fin - 2] == '/') {
        QByteArray abierta = estilo.left(fin - 2) + '>';
        return abierta + nuevas + "</style:style>";
    }
    estilo.insert(fin, nuevas);
    return estilo;
}

// The style:style element named `nombre` of `familia` in the automatic styles, or empty.
QByteArray estiloAutomatico(const QByteArray& doc, const QByteArray& nombre,
                            const QByteArray& familia)
{
    const qsizetype a = doc.indexOf("<office:automatic-styles");
    const qsizetype b = doc.indexOf("</office:automatic-styles>");
    if (a < 0 || b < 0)
        return {};
    const QByteArray clave = "style:name=\"" + nombre + '"';
    qsizetype i = a;
    // The search ends at the close of the automatic styles, so a match further on in the document
    // is never used.
    while ((i = doc.indexOf("<style:style ", i)) >= 0 && i < b) {
        const qsizetype fin = finEtiqueta(doc, i);
        if (fin < 0)
            return {};
        const QByteArray tag = doc.mid(i, fin - i);
        // Name and family are both compared, because a style name is unique only within its
        // family: a paragraph style and a graphic style may both be called P1.
        if (tag.contains(clave) && tag.contains("style:family=\"" + familia + '"')) {
            const qsizetype e = finElemento(doc, i);
            return e < 0 ? QByteArray() : doc.mid(i, e - i);
        }
        i = fin;
    }
    return {};
}

// The next merge field (text:database-display) at or after `desde`; -1 when there is none.
qsizetype buscaCampo(const QByteArray& x, qsizetype desde)
{
    static const QByteArray kCampo = "<text:database-display";
    qsizetype p = x.indexOf(kCampo, desde);
    // The byte after the name must end it; otherwise the match is a longer element name and the
    // search goes on from the next byte.
    while (p >= 0 && p + kCampo.size() < x.size() && x[p + kCampo.size()] != ' ' &&
           x[p + kCampo.size()] != '>' && x[p + kCampo.size()] != '/' &&
           x[p + kCampo.size()] != '\n')
        p = x.indexOf(kCampo, p + 1);
    return p;
}

// These are the same bytes nombreElemento stops at. The two must agree, or an element would be
// found under one name and closed under another.
bool esFinNombre(char c)
{
    return c == ' ' || c == '>' || c == '/' || c == '\n' || c == '\r' || c == '\t';
}


// Start of the first paragraph (text:p or text:h) of `x` from `desde` that is not inside a
// drawing or frame; -1 when there is none. `dentroDibujo` carries the drawing depth across
// calls over consecutive pieces.
qsizetype primerParrafo(const QByteArray& x, qsizetype desde, int* dentroDibujo)
{
    for (qsizetype i = x.indexOf('<', desde); i >= 0 && i + 1 < x.size(); i = x.indexOf('<', i + 1)) {
        const qsizetype fin = finEtiqueta(x, i);
        if (fin < 0)
            return -1;
        if (x[i + 1] == '/') {
            // Closing tags lower the depth but not below zero, so a closing tag without its
            // opening cannot make later paragraphs look as if they were outside a drawing when
            // they are inside one.
            if (x.mid(i + 2, 5) == "draw:" && *dentroDibujo > 0)
                --*dentroDibujo;
            continue;
        }
        const QByteArray nombre = nombreElemento(x, i);
        if (nombre.startsWith("draw:")) {
            // A drawing that closes itself has no inside and no closing tag to come, so it must
            // not raise the depth.
            if (x[fin - 2] != '/')
                ++*dentroDibujo;
        } else if (*dentroDibujo == 0 && (nombre == "text:p" || nombre == "text:h")) {
            return i;
        }
    }
    return -1;
}

// End (one past its closing tag) of the element starting at `i`, for elements that may hold
// others of their name (a frame inside a frame's text box); -1 when it is not closed.
qsizetype finAnidado(const QByteArray& x, qsizetype i)
{
    qsizetype fin = finEtiqueta(x, i);
    if (fin < 0)
        return -1;
    if (x[fin - 2] == '/')
        return fin;
    const QByteArray nombre = nombreElemento(x, i);
    const QByteArray abre = '<' + nombre;
    const QByteArray cierra = "</" + nombre + '>';
    int nivel = 1;
    // Walks over the opening and closing tags of this name in document order, keeping the number
    // still open. With a frame inside a frame nivel goes 1, 2, 1, 0, and the end is the second
    // closing tag, where finElemento would have stopped at the first.
    for (qsizetype j = fin; j < x.size();) {
        const qsizetype a = x.indexOf(abre, j);
        const qsizetype c = x.indexOf(cierra, j);
        if (c < 0)
            return -1;
        if (a >= 0 && a < c && a + abre.size() < x.size() && esFinNombre(x[a + abre.size()])) {
            const qsizetype fa = finEtiqueta(x, a);
            if (fa < 0)
                return -1;
            if (x[fa - 2] != '/')
                ++nivel;
            j = fa;
            continue;
        }
        // An opening that only begins with the name is stepped over uncounted: while a text:p is
        // being measured, "<text:page-number" also starts with "<text:p" and would leave the level
        // one too high.
        if (a >= 0 && a < c) {
            j = a + abre.size();
            continue;
        }
        if (--nivel == 0)
            return c + cierra.size();
        j = c + cierra.size();
    }
    return -1;
}

// Drawings and frames anchored to the first page (an address window, a logo) would all be
// drawn on the document's first page once the letters follow one another. They move into
// the letter's first paragraph instead, anchored there and still placed against the page
// (a copy of their style says so), so that each letter's page gets its own, with its fields.
// Those anchored to a later page are left where they are. `estilos` receives the styles.
QByteArray anclaAlPrimerParrafo(const QByteArray& cuerpo, const QByteArray& doc,
                                QByteArray* estilos)
{
    // The body is walked one top-level element at a time: resto gathers what stays in its place
    // and flotantes the drawings that move. A drawing nested in another element is not looked at
    // by itself.
    QByteArray resto, flotantes;
    int copias = 0;
    qsizetype i = 0;
    while (i < cuerpo.size()) {
        const qsizetype p = cuerpo.indexOf('<', i);
        // No more elements at this level: whatever is left is copied as it stands and the walk
        // ends.
        if (p < 0 || p + 1 >= cuerpo.size() || cuerpo[p + 1] == '/') {
            resto += cuerpo.mid(i);
            break;
        }
        resto += cuerpo.mid(i, p - i);
        const qsizetype fin = finAnidado(cuerpo, p);
        const qsizetype fe = finEtiqueta(cuerpo, p);
        if (fin < 0 || fe < 0)
            return cuerpo; // damaged: the cut below reports it
        const QByteArray etiqueta = cuerpo.mid(p, fe - p);
        const QByteArray pagina = atributo(etiqueta, "text:anchor-page-number");
        // A drawing moves only when it is anchored to a page and that page is the first; a missing
        // page number counts as the first.
        if (!nombreElemento(cuerpo, p).startsWith("draw:") ||
            atributo(etiqueta, "text:anchor-type") != "page" ||
            (!pagina.isEmpty() && pagina != "1")) {
            resto += cuerpo.mid(p, fin - p);
            i = fin;
            continue;
        }
        QString nueva = QString::fromUtf8(etiqueta);
        static const QRegularExpression reAncla(QStringLiteral("\\stext:anchor-type=\"page\""));
        static const QRegularExpression reNumero(QStringLiteral("\\stext:anchor-page-number=\"[^\"]*\""));
        nueva.replace(reAncla, QStringLiteral(" text:anchor-type=\"paragraph\""));
        nueva.remove(reNumero);
        // Each moved drawing gets a style of its own (QvPagina1, QvPagina2 and so on), even when
        // several share one in the template, so the template's style is not altered for its other
        // users.
        const QByteArray nombreCopia = "QvPagina" + QByteArray::number(++copias);
        const QByteArray estilo = atributo(etiqueta, "draw:style-name");
        QByteArray copia =
            estilo.isEmpty() ? QByteArray() : estiloAutomatico(doc, estilo, "graphic");
        // The style is not among the automatic ones, or the drawing names none. A new style is
        // built that has the named one as its parent, so the drawing keeps its look.
        if (copia.isEmpty()) {
            copia = "<style:style style:name=\"" + nombreCopia +
                    "\" style:family=\"graphic\"" +
                    (estilo.isEmpty() ? QByteArray()
                                      : " style:parent-style-name=\"" + estilo + '"') +
                    "><style:graphic-properties/></style:style>";
        } else {
            copia.replace("style:name=\"" + estilo + '"', "style:name=\"" + nombreCopia + '"');
        }
        qsizetype g = copia.indexOf("<style:graphic-properties");
        // The placement attributes need a properties element to live in; it is added inside the
        // style, which is opened first if it closes itself.
        if (g < 0) {
            const qsizetype f = finEtiqueta(copia, 0);
            if (copia[f - 2] == '/')
                copia = copia.left(f - 2) + "><style:graphic-properties/></style:style>";
            else
                copia.insert(f, "<style:graphic-properties/>");
            g = copia.indexOf("<style:graphic-properties");
        }
        const qsizetype fg = finEtiqueta(copia, g);
        const QByteArray propiedades = copia.mid(g, fg - g);
        QByteArray faltan;
        for (const auto& [nombre, valor] :
             {std::pair<QByteArray, QByteArray>{"style:vertical-rel", "page"},
              {"style:horizontal-rel", "page"},
              {"style:vertical-pos", "from-top"},
              {"style:horizontal-pos", "from-left"}}) {
            // Only attributes the copy lacks are added, since a repeated one would make the XML
            // invalid. A style with just style:vertical-pos gains the other three and keeps its
            // own value for that one.
            if (atributo(propiedades, nombre).isEmpty())
                faltan += ' ' + nombre + "=\"" + valor + '"';
        }
        copia.insert(g + qsizetype(strlen("<style:graphic-properties")), faltan);
        *estilos += copia;
        // The drawing must point at the copy: the attribute is added after the element name when
        // there was none, and otherwise has its value exchanged.
        if (estilo.isEmpty())
            nueva.insert(1 + nombreElemento(cuerpo, p).size(),
                         QStringLiteral(" draw:style-name=\"%1\"").arg(QString::fromLatin1(nombreCopia)));
        else
            nueva.replace(QStringLiteral("draw:style-name=\"%1\"").arg(QString::fromUtf8(estilo)),
                          QStringLiteral("draw:style-name=\"%1\"").arg(QString::fromLatin1(nombreCopia)));
        // Only the start tag is rewritten; the content goes along byte for byte, so merge fields
        // inside the drawing are still found when carga splits the body.
        flotantes += nueva.toUtf8() + cuerpo.mid(fe, fin - fe);
        i = fin;
    }
    if (flotantes.isEmpty())
        return cuerpo;
    int dentro = 0;
    const qsizetype parrafo = primerParrafo(resto, 0, &dentro);
    // There is no paragraph outside a drawing to anchor to, so the body is returned untouched. The
    // styles gathered so far are dropped because nothing would use them.
    if (parrafo < 0) {
        estilos->clear();
        return cuerpo;
    }
    const qsizetype fin = finEtiqueta(resto, parrafo);
    // An empty paragraph that closes itself is opened to hold the drawings, and then closed by its
    // own name, which may be text:p or text:h.
    if (resto[fin - 2] == '/')
        return resto.left(fin - 2) + '>' + flotantes + "</" + nombreElemento(resto, parrafo) +
               '>' + resto.mid(fin);
    return resto.left(fin) + flotantes + resto.mid(fin);
}

// Footnotes and endnotes are numbered through the whole document, so the third letter's
// note would read 3. Each citation keeps the mark it has in the template instead, as a
// label of its own: every letter's notes read as the template's.
QByteArray marcasDeNotas(QByteArray cuerpo)
{
    static const QByteArray kCita = "<text:note-citation";
    for (qsizetype i = cuerpo.indexOf(kCita); i >= 0; i = cuerpo.indexOf(kCita, i + 1)) {
        if (i + kCita.size() >= cuerpo.size() || !esFinNombre(cuerpo[i + kCita.size()]))
            continue;
        const qsizetype fe = finEtiqueta(cuerpo, i);
        // A citation without content has no mark to keep.
        if (fe < 0 || cuerpo[fe - 2] == '/')
            continue;
        const QByteArray etiqueta = cuerpo.mid(i, fe - i);
        const qsizetype cierre = cuerpo.indexOf("</text:note-citation>", fe);
        // A label the template already carries is respected; a second one would repeat the
        // attribute.
        if (cierre < 0 || etiqueta.contains("text:label="))
            continue;
        QByteArray marca = cuerpo.mid(fe, cierre - fe);
        // A mark that is blank or holds other elements cannot serve as an attribute value, so that
        // citation keeps its automatic number.
        if (marca.trimmed().isEmpty() || marca.contains('<'))
            continue;
        // Only the quote needs escaping: the mark is copied from XML, where '&' and '<' are
        // already escaped. A citation showing 1 ends up with text:label="1", and its content
        // stays.
        marca.replace('"', "&quot;");
        cuerpo.insert(i + kCita.size(), " text:label=\"" + marca + '"');
    }
    return cuerpo;
}

} // namespace

bool PlantillaOdf::carga(const QByteArray& original, QString* error)
{
    m_inicio.clear();
    m_trozos.clear();
    m_fin.clear();
    m_camposPagina.clear();
    m_puntoPrimera = {};
    m_puntoSiguiente = {};
    m_literalSiguiente.clear();
    m_enBlanco = false;
    const auto falla = [error](const QString& porque) {
        if (error)
            *error = porque;
        return false;
    };
    QByteArray fodt;
    if (!normalizaXml(original, &fodt, error))
        return false;
    if (!fodt.contains("<office:document") ||
        !fodt.contains("application/vnd.oasis.opendocument.text"))
        return falla(QCoreApplication::translate("PlantillaOdf", "no es un documento de texto"));
    const qsizetype abre = fodt.indexOf("<office:text");
    const qsizetype abreFin = abre < 0 ? -1 : finEtiqueta(fodt, abre);
    qsizetype cierra = fodt.lastIndexOf("</office:text>");
    if (abreFin < 0 || cierra < abreFin)
        return falla(
            QCoreApplication::translate("PlantillaOdf", "el documento no tiene cuerpo de texto"));

    // The declarations stay in the head.
    qsizetype i = saltaBlancos(fodt, abreFin);
    for (;;) {
        if (i >= cierra || fodt[i] != '<')
            break;
        const QByteArray nombre = nombreElemento(fodt, i);
        bool declaracion = false;
        for (const char* d : kDeclaraciones)
            declaracion = declaracion || nombre == d;
        if (!declaracion)
            break;
        const qsizetype e = finElemento(fodt, i);
        if (e < 0)
            return falla(QCoreApplication::translate("PlantillaOdf", "el documento está dañado"));
        i = saltaBlancos(fodt, e);
    }
    const qsizetype cuerpo = i;
    if (cuerpo >= cierra)
        return falla(QCoreApplication::translate("PlantillaOdf", "el documento está vacío"));
    QByteArray estilosPagina;
    {
        const QByteArray movido = marcasDeNotas(
            anclaAlPrimerParrafo(fodt.mid(cuerpo, cierra - cuerpo), fodt, &estilosPagina));
        fodt = fodt.left(cuerpo) + movido + fodt.mid(cierra);
        cierra = cuerpo + movido.size();
    }

    // How a letter after the first starts a new page.
    QByteArray estiloNuevo;
    const QByteArray primero = nombreElemento(fodt, cuerpo);
    const qsizetype finPrimero = finEtiqueta(fodt, cuerpo);
    if (finPrimero < 0)
        return falla(QCoreApplication::translate("PlantillaOdf", "el documento está dañado"));
    const QByteArray etiquetaInicial = fodt.mid(cuerpo, finPrimero - cuerpo);
    QByteArray etiquetaSalto; // the first element's start tag pointing at the page-break style
    QByteArray parrafoSalto;  // an empty page-break paragraph when the tag cannot be changed
    if (primero == "text:p" || primero == "text:h") {
        const QByteArray estilo = atributo(etiquetaInicial, "text:style-name");
        const QByteArray automatico = estilo.isEmpty()
                                          ? QByteArray()
                                          : estiloAutomatico(fodt, estilo, "paragraph");
        if (!automatico.isEmpty()) {
            estiloNuevo = conSalto(automatico, estilo, "style:paragraph-properties");
        } else {
            estiloNuevo = "<style:style style:name=\"" + kEstiloSalto +
                          "\" style:family=\"paragraph\"" +
                          (estilo.isEmpty() ? QByteArray()
                                            : " style:parent-style-name=\"" + estilo + '"') +
                          "><style:paragraph-properties fo:break-before=\"page\"/></style:style>";
        }
        QByteArray tag = etiquetaInicial;
        if (estilo.isEmpty()) {
            tag.insert(primero.size() + 1, " text:style-name=\"" + kEstiloSalto + '"');
        } else {
            tag.replace("text:style-name=\"" + estilo + '"',
                        "text:style-name=\"" + kEstiloSalto + '"');
        }
        etiquetaSalto = tag;
    } else if (primero == "table:table") {
        const QByteArray estilo = atributo(etiquetaInicial, "table:style-name");
        const QByteArray automatico =
            estilo.isEmpty() ? QByteArray() : estiloAutomatico(fodt, estilo, "table");
        if (!automatico.isEmpty()) {
            estiloNuevo = conSalto(automatico, estilo, "style:table-properties");
            QByteArray tag = etiquetaInicial;
            tag.replace("table:style-name=\"" + estilo + '"',
                        "table:style-name=\"" + kEstiloSalto + '"');
            etiquetaSalto = tag;
        }
    }
    if (etiquetaSalto.isEmpty()) {
        // Lists, sections, tables without a style of their own: an empty paragraph that
        // breaks the page goes before the letter.
        estiloNuevo = "<style:style style:name=\"" + kEstiloSalto +
                      "\" style:family=\"paragraph\"><style:paragraph-properties "
                      "fo:break-before=\"page\"/></style:style>";
        parrafoSalto = "<text:p text:style-name=\"" + kEstiloSalto + "\"/>";
    }

    estiloNuevo += estilosPagina;
    QByteArray cabeza = fodt.left(cuerpo);
    const qsizetype finAuto = cabeza.indexOf("</office:automatic-styles>");
    if (finAuto >= 0) {
        cabeza.insert(finAuto, estiloNuevo);
    } else {
        const qsizetype antes = cabeza.indexOf("<office:master-styles") >= 0
                                    ? cabeza.indexOf("<office:master-styles")
                                    : cabeza.indexOf("<office:body");
        if (antes < 0)
            return falla(QCoreApplication::translate("PlantillaOdf", "el documento está dañado"));
        cabeza.insert(antes, "<office:automatic-styles>" + estiloNuevo +
                                 "</office:automatic-styles>");
    }
    // The fields of the page styles (headers, footers and what they hold) become variables.
    const qsizetype abreMaestras = cabeza.indexOf("<office:master-styles");
    const qsizetype cierraMaestras =
        abreMaestras < 0 ? -1 : cabeza.indexOf("</office:master-styles>", abreMaestras);
    if (cierraMaestras > abreMaestras) {
        const QByteArray maestras = cabeza.mid(abreMaestras, cierraMaestras - abreMaestras);
        QByteArray nuevas;
        qsizetype desde = 0;
        for (qsizetype p; (p = buscaCampo(maestras, desde)) >= 0;) {
            const qsizetype e = finElemento(maestras, p);
            if (e < 0)
                return falla(QCoreApplication::translate("PlantillaOdf",
                                                         "un campo de combinación está dañado"));
            const qsizetype fe = finEtiqueta(maestras, p);
            const QString nombre =
                desescapa(atributo(maestras.mid(p, fe - p), "text:column-name")).trimmed();
            if (nombre.isEmpty())
                return falla(QCoreApplication::translate(
                    "PlantillaOdf", "un campo de combinación no tiene nombre"));
            int k = 0;
            while (k < m_camposPagina.size() &&
                   m_camposPagina.at(k).campo.compare(nombre, Qt::CaseInsensitive) != 0)
                ++k;
            if (k == m_camposPagina.size())
                m_camposPagina.append({nombre, "QvCampo" + QByteArray::number(k + 1), -1});
            nuevas += maestras.mid(desde, p - desde);
            nuevas += "<text:variable-get text:name=\"" + m_camposPagina.at(k).variable +
                      "\" office:value-type=\"string\">" + textoOdf(u'<' + nombre + u'>') +
                      "</text:variable-get>";
            desde = e;
        }
        nuevas += maestras.mid(desde);
        cabeza.replace(abreMaestras, cierraMaestras - abreMaestras, nuevas);
    }
    if (!m_camposPagina.isEmpty()) {
        QByteArray declaraciones;
        for (const CampoPagina& c : std::as_const(m_camposPagina))
            declaraciones += "<text:variable-decl office:value-type=\"string\" text:name=\"" +
                             c.variable + "\"/>";
        const qsizetype texto = cabeza.lastIndexOf("<office:text");
        const qsizetype decls = cabeza.indexOf("<text:variable-decls", texto);
        if (decls >= 0 && esFinNombre(cabeza.at(decls + 20))) {
            const qsizetype fin = finEtiqueta(cabeza, decls);
            if (fin < 0)
                return falla(
                    QCoreApplication::translate("PlantillaOdf", "el documento está dañado"));
            const qsizetype cierre = cabeza.indexOf("</text:variable-decls>", fin);
            if (cabeza[fin - 2] == '/')
                cabeza.replace(decls, fin - decls,
                               "<text:variable-decls>" + declaraciones + "</text:variable-decls>");
            else if (cierre < 0)
                return falla(
                    QCoreApplication::translate("PlantillaOdf", "el documento está dañado"));
            else
                cabeza.insert(cierre, declaraciones);
        } else {
            // Variables are declared before the other declarations of the body.
            qsizetype antes = cabeza.size();
            for (const char* d : kDeclaraciones) {
                const qsizetype en = cabeza.indexOf(QByteArray("<") + d, texto);
                if (en >= 0 && en < antes && QByteArray(d) != "office:forms" &&
                    QByteArray(d) != "text:tracked-changes")
                    antes = en;
            }
            cabeza.insert(antes,
                          "<text:variable-decls>" + declaraciones + "</text:variable-decls>");
        }
    }
    m_inicio = cabeza;
    m_fin = fodt.mid(cierra);

    // The fields of the body.
    const QByteArray cuerpoCarta = fodt.mid(cuerpo, cierra - cuerpo);
    qsizetype desde = 0;
    for (;;) {
        const qsizetype p = buscaCampo(cuerpoCarta, desde);
        if (p < 0)
            break;
        const qsizetype e = finElemento(cuerpoCarta, p);
        if (e < 0)
            return falla(
                QCoreApplication::translate("PlantillaOdf", "un campo de combinación está dañado"));
        const qsizetype fe = finEtiqueta(cuerpoCarta, p);
        Trozo t;
        t.literal = cuerpoCarta.mid(desde, p - desde);
        t.campo = desescapa(atributo(cuerpoCarta.mid(p, fe - p), "text:column-name")).trimmed();
        if (t.campo.isEmpty())
            return falla(QCoreApplication::translate("PlantillaOdf",
                                                     "un campo de combinación no tiene nombre"));
        m_trozos << t;
        desde = e;
    }
    Trozo ultimo;
    ultimo.literal = cuerpoCarta.mid(desde);
    m_trozos << ultimo;

    // How a letter after the first starts.
    m_literalSiguiente = parrafoSalto.isEmpty()
                             ? etiquetaSalto + m_trozos.first().literal.mid(etiquetaInicial.size())
                             : parrafoSalto + m_trozos.first().literal;
    m_enBlanco = calculaEnBlanco(original);
    if (m_camposPagina.isEmpty())
        return true;

    // Where each letter sets its header's and footer's variables: the first paragraph of the
    // letter that is not inside a frame or a drawing (those stand apart from the page's flow).
    const auto buscaPunto = [this](const QByteArray& primerLiteral) {
        Punto r;
        int dentroDibujo = 0;
        for (int k = 0; k < m_trozos.size(); ++k) {
            const QByteArray& x = k == 0 ? primerLiteral : m_trozos.at(k).literal;
            const qsizetype i = primerParrafo(x, 0, &dentroDibujo);
            if (i >= 0) {
                r.trozo = k;
                r.corte = finEtiqueta(x, i);
                r.vacio = x[r.corte - 2] == '/';
                break;
            }
        }
        return r;
    };
    m_puntoPrimera = buscaPunto(m_trozos.first().literal);
    if (parrafoSalto.isEmpty()) {
        m_puntoSiguiente = buscaPunto(m_literalSiguiente);
    } else {
        // The page-break paragraph is the first of the letter's page.
        m_puntoSiguiente.trozo = 0;
        m_puntoSiguiente.corte = parrafoSalto.size();
        m_puntoSiguiente.vacio = true;
    }
    if (m_puntoPrimera.trozo < 0 || m_puntoSiguiente.trozo < 0)
        return falla(QCoreApplication::translate(
            "PlantillaOdf", "la cabecera o el pie usan campos de combinación y la carta "
                            "no tiene ningún párrafo de texto fuera de los marcos"));
    return true;
}

bool PlantillaOdf::calculaEnBlanco(const QByteArray& fodt) const
{
    // A field counts as content even though its value could turn out empty; fields of headers and
    // footers count too.
    if (!campos().isEmpty())
        return false;
    // What a page could show: the body, and the headers and footers of the page styles.
    QByteArray visible;
    // Without fields there is a single piece, which holds the whole body.
    for (const Trozo& t : m_trozos)
        visible += t.literal;
    for (const char* zona : {"style:header", "style:footer", "style:header-first",
                             "style:footer-first", "style:header-left", "style:footer-left"}) {
        const QByteArray abre = QByteArray("<") + zona;
        const QByteArray cierra = QByteArray("</") + zona + '>';
        for (qsizetype i = fodt.indexOf(abre); i >= 0; i = fodt.indexOf(abre, i + 1)) {
            const qsizetype fin = fodt.indexOf(cierra, i);
            if (fin < 0)
                break;
            visible += fodt.mid(i, fin - i);
        }
    }
    // Pictures, frames, shapes and tables print without any text.
    for (const char* objeto : {"<draw:", "<table:", "<svg:"})
        if (visible.contains(objeto))
            return false;
    // Character data between the tags; entities and blanks aside, any is text on the page.
    bool dentro = false;
    // Everything between '<' and '>' is markup and is skipped; a single character outside it that
    // is not a blank settles that the page prints something.
    for (const char c : std::as_const(visible)) {
        if (c == '<')
            dentro = true;
        else if (c == '>')
            dentro = false;
        else if (!dentro && c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return false;
    }
    // Elements that put something on the page by themselves: a tab or a line break is
    // nothing to print, a page number or a date is.
    static const char* const kCampos[] = {"<text:page-number", "<text:date", "<text:time",
                                          "<text:file-name", "<text:title", "<text:author-name",
                                          "<text:page-count", "<text:sender-"};
    // A field that stores its last shown text was already caught as character data; this catches
    // those with no content. Names match by their beginning, so "<text:sender-" covers the whole
    // group of sender fields.
    for (const char* c : kCampos)
        if (visible.contains(c))
            return false;
    return true;
}

// Lists each field once, in order of appearance, those of the body before those only in headers or
// footers. Names differing only in case count as one, in the spelling met first.
QStringList PlantillaOdf::campos() const
{
    QStringList r;
    for (const Trozo& t : m_trozos) {
        if (!t.campo.isEmpty() && !r.contains(t.campo, Qt::CaseInsensitive))
            r << t.campo;
    }
    for (const CampoPagina& c : m_camposPagina) {
        if (!r.contains(c.campo, Qt::CaseInsensitive))
            r << c.campo;
    }
    return r;
}

// Returns false when a field has no column, but the others are bound all the same. It can be
// called again for data with another header, as each call sets every field's column afresh.
bool PlantillaOdf::enlaza(const QStringList& cabecera, QStringList* desconocidos)
{
    QHash<QString, int> columnas;
    // Names are compared in upper case. When two columns have the same name the later one wins,
    // because insert replaces the earlier entry.
    for (int i = 0; i < cabecera.size(); ++i)
        columnas.insert(cabecera.at(i).toUpper(), i);
    QStringList faltan;
    for (Trozo& t : m_trozos) {
        if (t.campo.isEmpty())
            continue;
        t.columna = columnas.value(t.campo.toUpper(), -1);
        if (t.columna < 0 && !faltan.contains(t.campo, Qt::CaseInsensitive))
            faltan << t.campo;
    }
    for (CampoPagina& c : m_camposPagina) {
        c.columna = columnas.value(c.campo.toUpper(), -1);
        if (c.columna < 0 && !faltan.contains(c.campo, Qt::CaseInsensitive))
            faltan << c.campo;
    }
    // Also written on success, as an empty list, so a caller does not see names left from an
    // earlier call.
    if (desconocidos)
        *desconocidos = faltan;
    return faltan.isEmpty();
}

void PlantillaOdf::escribeInicio(QIODevice& salida) const
{
    salida.write(m_inicio);
}

void PlantillaOdf::escribeAjustes(QIODevice& salida, const QStringList& valores) const
{
    for (const CampoPagina& c : m_camposPagina) {
        // A field without a column, or a row shorter than the header, gives an empty value. The
        // variable is still set, or the header would go on showing the value of the previous
        // letter.
        const QByteArray v =
            atributoOdf(c.columna >= 0 && c.columna < valores.size() ? valores.at(c.columna)
                                                                     : QString());
        // The setting is hidden, so the paragraph that holds it looks unchanged. The value stands
        // both as an attribute and as content, which is why it is escaped by atributoOdf, whose
        // result holds no elements.
        salida.write("<text:variable-set text:name=\"" + c.variable +
                     "\" text:display=\"none\" office:value-type=\"string\" "
                     "office:string-value=\"" +
                     v + "\">" + v + "</text:variable-set>");
    }
}

// primera must be true for the first letter alone: with it the body starts as in the template,
// without it the letter starts on a new page.
void PlantillaOdf::escribeCarta(QIODevice& salida, const QStringList& valores,
                                bool primera) const
{
    const Punto& punto = primera ? m_puntoPrimera : m_puntoSiguiente;
    for (int i = 0; i < m_trozos.size(); ++i) {
        const Trozo& t = m_trozos.at(i);
        // Only the first piece has a second form; the remaining pieces are the same in every
        // letter.
        const QByteArray& literal = i == 0 && !primera ? m_literalSiguiente : t.literal;
        if (i == punto.trozo) {
            // The variables go inside the paragraph's start tag, opened if it closes itself.
            if (punto.vacio) {
                // Leaves out the "/>" that ends the tag. For "<text:p/>" corte is 9, so 7 bytes
                // are written, then ">", the variables and "</text:p>".
                salida.write(literal.constData(), punto.corte - 2);
                salida.write(">");
            } else {
                salida.write(literal.constData(), punto.corte);
            }
            escribeAjustes(salida, valores);
            if (punto.vacio) {
                qsizetype a = punto.corte - 2;
                // Walks back to the start of the paragraph's tag to learn its name. The first '<'
                // met is the right one, since XML does not allow that character inside an
                // attribute value.
                while (a > 0 && literal[a] != '<')
                    --a;
                salida.write("</" + nombreElemento(literal, a) + '>');
            }
            salida.write(literal.constData() + punto.corte, literal.size() - punto.corte);
        } else {
            salida.write(literal);
        }
        // A column beyond the end of a short row writes nothing, leaving the field's place empty
        // in that letter.
        if (t.columna >= 0 && t.columna < valores.size())
            salida.write(textoOdf(valores.at(t.columna)));
    }
}

void PlantillaOdf::escribeFin(QIODevice& salida) const
{
    salida.write(m_fin);
}

// Escapes a value for use inside double quotes. Line breaks and tabs become spaces, as an XML
// reader would turn them into spaces in an attribute anyway.
QByteArray PlantillaOdf::atributoOdf(const QString& valor)
{
    QString r;
    r.reserve(valor.size() + 8);
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        case '\r':
            // A carriage return and line feed together are one break, so "a\r\nb" gives "a b" with
            // a single space.
            if (i + 1 < valor.size() && valor.at(i + 1) == u'\n')
                ++i;
            r += u' ';
            break;
        case '\n':
        case '\t':
            r += u' ';
            break;
        default:
            // Control characters are dropped because XML 1.0 does not allow them. Surrogate halves
            // pass one by one and are joined into one character by toUtf8.
            if (c.unicode() >= 0x20 || c.isSurrogate())
                r += c;
            break;
        }
    }
    return r.toUtf8();
}

// Escapes a value for use as element content, keeping its spaces, tabs and line breaks. The result
// may contain elements, so it cannot go into an attribute.
QByteArray PlantillaOdf::textoOdf(const QString& valor)
{
    QString r;
    r.reserve(valor.size() + 8);
    // Spaces are counted rather than written at once, because a reader of the format collapses a
    // run of them into one.
    int blancos = 0;
    const auto cierraBlancos = [&] {
        if (blancos > 0) {
            // The first space is written plainly and the rest as one element with their number:
            // three spaces give " " and a text:s with a count of 2.
            r += u' ';
            if (blancos > 1)
                r += QStringLiteral("<text:s text:c=\"%1\"/>").arg(blancos - 1);
        }
        blancos = 0;
    };
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c == u' ') {
            ++blancos;
            continue;
        }
        // The pending spaces must go out before the character that follows them, or they would end
        // up on its wrong side.
        cierraBlancos();
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '\t':
            r += QLatin1String("<text:tab/>");
            break;
        case '\r':
            if (i + 1 < valor.size() && valor.at(i + 1) == u'\n')
                ++i;
            r += QLatin1String("<text:line-break/>");
            break;
        case '\n':
            r += QLatin1String("<text:line-break/>");
            break;
        default:
            if (c.unicode() >= 0x20 || c.isSurrogate())
                r += c;
            break;
        }
    }
    // Spaces at the end of the value have no character after them to trigger the writing, so they
    // are written here.
    cierraBlancos();
    return r.toUtf8();
}
