#include "documents/PlantillaOdf.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QByteArray kEstiloSalto = "QvSaltoCarta";

// Body elements that declare things once for the whole document; they stay before the first
// letter and are not repeated.
const char* const kDeclaraciones[] = {
    "text:sequence-decls", "text:variable-decls", "text:user-field-decls",
    "text:dde-connection-decls", "text:alphabetical-index-auto-mark-file", "office:forms",
    "text:tracked-changes", "table:calculation-settings", "table:content-validations",
    "table:label-ranges"};

qsizetype saltaBlancos(const QByteArray& x, qsizetype i)
{
    while (i < x.size() && (x[i] == ' ' || x[i] == '\n' || x[i] == '\r' || x[i] == '\t'))
        ++i;
    return i;
}

// The name of the element whose start tag begins at `i` ("text:p" for "<text:p ...>").
QByteArray nombreElemento(const QByteArray& x, qsizetype i)
{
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
    if (x[fin - 2] == '/')
        return fin;
    const QByteArray cierre = "</" + nombreElemento(x, i) + '>';
    const qsizetype c = x.indexOf(cierre, fin);
    return c < 0 ? -1 : c + cierre.size();
}

QByteArray atributo(const QByteArray& etiqueta, const QByteArray& nombre)
{
    // Attributes are separated by blanks or line breaks.
    for (qsizetype i = etiqueta.indexOf(nombre + "=\""); i > 0;
         i = etiqueta.indexOf(nombre + "=\"", i + 1)) {
        const char antes = etiqueta[i - 1];
        if (antes != ' ' && antes != '\n' && antes != '\r' && antes != '\t')
            continue;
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
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// A copy of the style element `estilo` (a style:style of the given family) named
// kEstiloSalto and with a page break before it. `propiedades` is the properties element that
// carries the break for the family.
QByteArray conSalto(QByteArray estilo, const QByteArray& nombre, const QByteArray& propiedades)
{
    estilo.replace("style:name=\"" + nombre + '"', "style:name=\"" + kEstiloSalto + '"');
    const QByteArray etiqueta = '<' + propiedades;
    qsizetype p = estilo.indexOf(etiqueta + ' ');
    if (p < 0)
        p = estilo.indexOf(etiqueta + '/');
    if (p < 0)
        p = estilo.indexOf(etiqueta + '>');
    if (p >= 0) {
        const qsizetype fin = finEtiqueta(estilo, p);
        QByteArray tag = estilo.mid(p, fin - p);
        static const QRegularExpression re(QStringLiteral("\\sfo:break-before=\"[^\"]*\""));
        tag = QString::fromUtf8(tag).remove(re).toUtf8();
        tag.insert(etiqueta.size(), " fo:break-before=\"page\"");
        estilo.replace(p, fin - p, tag);
        return estilo;
    }
    const QByteArray nuevas = etiqueta + " fo:break-before=\"page\"/>";
    const qsizetype fin = finEtiqueta(estilo, 0);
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
    while ((i = doc.indexOf("<style:style ", i)) >= 0 && i < b) {
        const qsizetype fin = finEtiqueta(doc, i);
        if (fin < 0)
            return {};
        const QByteArray tag = doc.mid(i, fin - i);
        if (tag.contains(clave) && tag.contains("style:family=\"" + familia + '"')) {
            const qsizetype e = finElemento(doc, i);
            return e < 0 ? QByteArray() : doc.mid(i, e - i);
        }
        i = fin;
    }
    return {};
}

} // namespace

bool PlantillaOdf::carga(const QByteArray& fodt, QString* error)
{
    m_inicio.clear();
    m_trozos.clear();
    m_fin.clear();
    m_etiquetaInicial.clear();
    m_etiquetaSalto.clear();
    m_parrafoSalto.clear();
    const auto falla = [error](const QString& porque) {
        if (error)
            *error = porque;
        return false;
    };
    if (!fodt.contains("<office:document") ||
        !fodt.contains("application/vnd.oasis.opendocument.text"))
        return falla(QStringLiteral("no es un documento de texto"));
    const qsizetype abre = fodt.indexOf("<office:text");
    const qsizetype abreFin = abre < 0 ? -1 : finEtiqueta(fodt, abre);
    const qsizetype cierra = fodt.lastIndexOf("</office:text>");
    if (abreFin < 0 || cierra < abreFin)
        return falla(QStringLiteral("el documento no tiene cuerpo de texto"));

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
            return falla(QStringLiteral("el documento está dañado"));
        i = saltaBlancos(fodt, e);
    }
    const qsizetype cuerpo = i;
    if (cuerpo >= cierra)
        return falla(QStringLiteral("el documento está vacío"));

    // How a letter after the first starts a new page.
    QByteArray estiloNuevo;
    const QByteArray primero = nombreElemento(fodt, cuerpo);
    const qsizetype finPrimero = finEtiqueta(fodt, cuerpo);
    if (finPrimero < 0)
        return falla(QStringLiteral("el documento está dañado"));
    m_etiquetaInicial = fodt.mid(cuerpo, finPrimero - cuerpo);
    if (primero == "text:p" || primero == "text:h") {
        const QByteArray estilo = atributo(m_etiquetaInicial, "text:style-name");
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
        QByteArray tag = m_etiquetaInicial;
        if (estilo.isEmpty()) {
            tag.insert(primero.size() + 1, " text:style-name=\"" + kEstiloSalto + '"');
        } else {
            tag.replace("text:style-name=\"" + estilo + '"',
                        "text:style-name=\"" + kEstiloSalto + '"');
        }
        m_etiquetaSalto = tag;
    } else if (primero == "table:table") {
        const QByteArray estilo = atributo(m_etiquetaInicial, "table:style-name");
        const QByteArray automatico =
            estilo.isEmpty() ? QByteArray() : estiloAutomatico(fodt, estilo, "table");
        if (!automatico.isEmpty()) {
            estiloNuevo = conSalto(automatico, estilo, "style:table-properties");
            QByteArray tag = m_etiquetaInicial;
            tag.replace("table:style-name=\"" + estilo + '"',
                        "table:style-name=\"" + kEstiloSalto + '"');
            m_etiquetaSalto = tag;
        }
    }
    if (m_etiquetaSalto.isEmpty()) {
        // Lists, sections, tables without a style of their own: an empty paragraph that
        // breaks the page goes before the letter.
        estiloNuevo = "<style:style style:name=\"" + kEstiloSalto +
                      "\" style:family=\"paragraph\"><style:paragraph-properties "
                      "fo:break-before=\"page\"/></style:style>";
        m_parrafoSalto = "<text:p text:style-name=\"" + kEstiloSalto + "\"/>";
    }

    QByteArray cabeza = fodt.left(cuerpo);
    const qsizetype finAuto = cabeza.indexOf("</office:automatic-styles>");
    if (finAuto >= 0) {
        cabeza.insert(finAuto, estiloNuevo);
    } else {
        const qsizetype antes = cabeza.indexOf("<office:master-styles") >= 0
                                    ? cabeza.indexOf("<office:master-styles")
                                    : cabeza.indexOf("<office:body");
        if (antes < 0)
            return falla(QStringLiteral("el documento está dañado"));
        cabeza.insert(antes, "<office:automatic-styles>" + estiloNuevo +
                                 "</office:automatic-styles>");
    }
    m_inicio = cabeza;
    m_fin = fodt.mid(cierra);

    // The fields of the body.
    const QByteArray cuerpoCarta = fodt.mid(cuerpo, cierra - cuerpo);
    static const QByteArray kCampo = "<text:database-display";
    qsizetype desde = 0;
    for (;;) {
        qsizetype p = cuerpoCarta.indexOf(kCampo, desde);
        while (p >= 0 && p + kCampo.size() < cuerpoCarta.size() &&
               cuerpoCarta[p + kCampo.size()] != ' ' && cuerpoCarta[p + kCampo.size()] != '>' &&
               cuerpoCarta[p + kCampo.size()] != '/' && cuerpoCarta[p + kCampo.size()] != '\n')
            p = cuerpoCarta.indexOf(kCampo, p + 1);
        if (p < 0)
            break;
        const qsizetype e = finElemento(cuerpoCarta, p);
        if (e < 0)
            return falla(QStringLiteral("un campo de combinación está dañado"));
        const qsizetype fe = finEtiqueta(cuerpoCarta, p);
        Trozo t;
        t.literal = cuerpoCarta.mid(desde, p - desde);
        t.campo = desescapa(atributo(cuerpoCarta.mid(p, fe - p), "text:column-name")).trimmed();
        if (t.campo.isEmpty())
            return falla(QStringLiteral("un campo de combinación no tiene nombre"));
        m_trozos << t;
        desde = e;
    }
    Trozo ultimo;
    ultimo.literal = cuerpoCarta.mid(desde);
    m_trozos << ultimo;
    return true;
}

QStringList PlantillaOdf::campos() const
{
    QStringList r;
    for (const Trozo& t : m_trozos) {
        if (!t.campo.isEmpty() && !r.contains(t.campo, Qt::CaseInsensitive))
            r << t.campo;
    }
    return r;
}

bool PlantillaOdf::enlaza(const QStringList& cabecera, QStringList* desconocidos)
{
    QHash<QString, int> columnas;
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
    if (desconocidos)
        *desconocidos = faltan;
    return faltan.isEmpty();
}

void PlantillaOdf::escribeInicio(QIODevice& salida) const
{
    salida.write(m_inicio);
}

void PlantillaOdf::escribeCarta(QIODevice& salida, const QStringList& valores,
                                bool primera) const
{
    for (int i = 0; i < m_trozos.size(); ++i) {
        const Trozo& t = m_trozos.at(i);
        if (i == 0 && !primera) {
            if (!m_parrafoSalto.isEmpty()) {
                salida.write(m_parrafoSalto);
                salida.write(t.literal);
            } else {
                salida.write(m_etiquetaSalto);
                salida.write(t.literal.constData() + m_etiquetaInicial.size(),
                             t.literal.size() - m_etiquetaInicial.size());
            }
        } else {
            salida.write(t.literal);
        }
        if (t.columna >= 0 && t.columna < valores.size())
            salida.write(textoOdf(valores.at(t.columna)));
    }
}

void PlantillaOdf::escribeFin(QIODevice& salida) const
{
    salida.write(m_fin);
}

QByteArray PlantillaOdf::textoOdf(const QString& valor)
{
    QString r;
    r.reserve(valor.size() + 8);
    int blancos = 0;
    const auto cierraBlancos = [&] {
        if (blancos > 0) {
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
    cierraBlancos();
    return r.toUtf8();
}
