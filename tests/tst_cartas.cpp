#include "BaseDatosPrueba.h"
#include "DiscoPequeno.h"
#include "MensajesGuionados.h"

#include "documents/Cartas.h"
#include "documents/FicheroFusion.h"
#include "documents/LectorFicheroFusion.h"
#include "documents/LibreOffice.h"
#include "documents/PlantillaOdf.h"
#include "documents/Plantillas.h"
#include "documents/TablaFusion.h"
#include "documents/TmsWordMerge.h"
#include "documents/ui/AsisWord.h"
#include "documents/ui/ImprInd.h"
#include "documents/ui/ImpresionCartas.h"
#include "draw/DatosGenerales.h"
#include "store/Conexion.h"
#include "util/CarpetaTemporal.h"
#include "widgets/Dialogos.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QScopeGuard>
#include <thread>
#include <QElapsedTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// QUORVEL_TEST_DATA has to be defined by the build as a quoted string: the preprocessor puts it
// beside the next literal and the compiler joins the two into one path.
const QString kDatos = QStringLiteral(QUORVEL_TEST_DATA "/cartas");
// The shipped templates are reached from the test data, two folders up. The tests read them in
// place or copy them to a temporary office folder, so a run changes nothing in the sources.
const QString kWTextos = QStringLiteral(QUORVEL_TEST_DATA "/../../data/WTextos");

// A file that is missing or cannot be opened gives the same empty array as an empty file. Callers
// lean on that: a process whose /proc entry is gone reads as empty, and asistenteNuevo compares a
// template that was not created with an empty array.
QByteArray leeFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so a second call replaces the whole content. The tests that damage a
// template after writing a good one, or put a settings file back to its earlier state, depend on
// this. A short write gives false.
bool escribeFichero(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A flat ODF text document with the given automatic styles, body and page styles.
QByteArray fodt(const QByteArray& automaticos, const QByteArray& cuerpo,
                const QByteArray& maestras = {})
{
    // The prefixes declared here are the ones campo and the tests write, and leeOdf compares names
    // with their prefix, so they must stay as they are. The sequence declarations are put in every
    // document so that a test can check that they are not repeated with each letter. An empty
    // maestras leaves the master styles element out altogether.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
           "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
           "<office:automatic-styles>" +
           automaticos + "</office:automatic-styles>" +
           (maestras.isEmpty() ? QByteArray()
                               : "<office:master-styles>" + maestras + "</office:master-styles>") +
           "<office:body><office:text>"
           "<text:sequence-decls><text:sequence-decl text:display-outline-level=\"0\" "
           "text:name=\"Table\"/></text:sequence-decls>" +
           cuerpo + "</office:text></office:body></office:document>";
}

// The column name goes in twice: as the attribute that names the field, and as its visible text,
// for example <MESA>, which the merge has to replace. The name is not escaped, so it must hold no
// character that is special in XML.
QByteArray campo(const QByteArray& nombre)
{
    return "<text:database-display text:table-name=\"\" text:table-type=\"table\" "
           "text:column-name=\"" +
           nombre + "\">&lt;" + nombre + "&gt;</text:database-display>";
}

// The text of every paragraph of a flat ODF document, in order, with the style of each; and
// whether the XML is well formed.
struct Leido
{
    // Holds the outermost paragraphs only. In a well-formed document estilos has the same length
    // and the same index, since both lists grow once per outermost paragraph: the style at its
    // start tag, the text at its end tag.
    QStringList parrafos;
    QStringList estilos;
    // Stays false until the reader has reached the end without an error, so a Leido that was never
    // filled does not pass for a good document.
    bool bienFormado = false;
};

// Reads the whole document and not just the body: paragraphs of headers and footers come first in
// the result, because the page styles stand before the body. The text of fields and hidden
// variables is plain character data here and is joined to the paragraph around it.
Leido leeOdf(const QByteArray& xml)
{
    Leido r;
    QXmlStreamReader x(xml);
    QString actual;
    int profundidad = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.qualifiedName() == QLatin1String("text:p") ||
                x.qualifiedName() == QLatin1String("text:h")) {
                // profundidad counts the open text:p and text:h elements. An entry is started on
                // the step from 0 to 1 and stored on the step back to 0, so a paragraph inside a
                // note or a frame adds its text to the paragraph that holds it and gets no entry
                // of its own.
                if (profundidad++ == 0) {
                    actual.clear();
                    r.estilos << x.attributes().value(QStringLiteral("text:style-name")).toString();
                }
            } else if (x.qualifiedName() == QLatin1String("text:s")) {
                // A text:s without text:c stands for one blank: the missing attribute converts to
                // 0 and qMax lifts it to 1. With text:c="2" it adds two, so "a <text:s
                // text:c="2"/>b" reads back as a, three blanks and b.
                const int c = x.attributes().value(QStringLiteral("text:c")).toInt();
                actual += QString(qMax(1, c), u' ');
            } else if (x.qualifiedName() == QLatin1String("text:line-break")) {
                actual += u'\n';
            }
        } else if (x.isCharacters() && profundidad > 0) {
            // Character data between elements, outside a paragraph, is layout of the XML and is
            // left out by the depth test. text() gives a view that lasts until the next readNext,
            // so it is copied into actual at once.
            actual += x.text();
        } else if (x.isEndElement() && (x.qualifiedName() == QLatin1String("text:p") ||
                                        x.qualifiedName() == QLatin1String("text:h"))) {
            if (--profundidad == 0)
                r.parrafos << actual;
        }
    }
    // atEnd also becomes true when the reader stops at an error, so the loop ends on damaged XML
    // too. What tells the two endings apart is hasError, which also covers a document that ends
    // too early.
    r.bienFormado = !x.hasError();
    return r;
}

// Runs the calls in the order PlantillaOdf is used throughout: bind the header, write the start,
// one letter per row, write the end. The template must have been loaded before. It may have been
// bound already: camposDeCabeceraYPie binds once without success and then comes here with a full
// header.
QByteArray combina(PlantillaOdf& p, const QStringList& cabecera,
                   const QList<QStringList>& filas)
{
    // An empty result means that the header lacks one of the template's fields. The names missing
    // are not asked for here; the tests that want them call enlaza themselves.
    if (!p.enlaza(cabecera, nullptr))
        return {};
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    p.escribeInicio(b);
    // The last argument is true for row 0 and false for the others. The first letter keeps the
    // template's own opening style, and the later ones open with the style that starts a new page.
    for (int i = 0; i < filas.size(); ++i)
        p.escribeCarta(b, filas.at(i), i == 0);
    p.escribeFin(b);
    return b.data();
}

// The letters' rows for the real merges: accents, ñ, "Dª", a comma inside a value.
QList<QStringList> filasPrueba()
{
    // Values are matched to cabeceraPrueba by position. combinacionReal picks them by index: 1 is
    // the full name, 4 the table, 5 the second surname and 6 the municipality. The first row has
    // an empty ORPV, to see a field that prints nothing, and the second a comma inside a name,
    // which holds only thanks to the quotes in the data file.
    return {{"Dª", "ANA BELÉN MUÑOZ PEÑA", "PRESIDENTE/A", "", "A", "PEÑA", "ARMIÑÓN"},
            {"D.", "JOSÉ ÁLVAREZ, HIJO", "VOCAL", "2º", "B", "ÁLVAREZ", "VILLAÑUEVA DEL EBRO"},
            {"Dª", "MARÍA DEL PILAR O'NEIL", "VOCAL", "1º", "U", "NÚÑEZ", "CÁCERES"}};
}
QStringList cabeceraPrueba()
{
    // Seven names for the seven values of each row in filasPrueba. A column added or moved here
    // must be added or moved there, and in the indexes combinacionReal uses.
    return {"DONABR", "NOMBREYAPELLIDOS", "PV", "ORPV", "MESA", "APELLIDO2", "MUNICIPIOAYTO"};
}

// The data file of those rows, as WriteWordFields writes it.
QByteArray ficheroDatos(const QStringList& cabecera, const QList<QStringList>& filas)
{
    // The file opens with the UTF-8 byte order mark, each value stands between double quotes and
    // each line ends in CR and LF. Quotes inside a value are not doubled, so the rows passed in
    // must not contain any.
    QByteArray b = "\xEF\xBB\xBF";
    const auto linea = [&b](const QStringList& valores) {
        QStringList q;
        for (const QString& v : valores)
            q << u'"' + v + u'"';
        b += q.join(u',').toUtf8() + "\r\n";
    };
    linea(cabecera);
    for (const QStringList& f : filas)
        linea(f);
    return b;
}

// A fake "lp" that keeps a copy of what it was asked to print and its arguments.
QString lpFalso(const QString& carpeta)
{
    // The script finds its own folder through $0 and leaves lp.args and impreso.pdf there. It
    // takes the last argument as the file to print, which the loop finds by overwriting the
    // variable until the arguments run out. The copy lets a test read the PDF even when the sender
    // deletes its own file after printing.
    const QString ruta = carpeta + QStringLiteral("/lp");
    escribeFichero(ruta, "#!/bin/sh\n"
                         "echo \"$@\" > \"$(dirname \"$0\")/lp.args\"\n"
                         "for a; do last=\"$a\"; done\n"
                         "cp \"$last\" \"$(dirname \"$0\")/impreso.pdf\"\n");
    // QFile creates plain files without the execute bit, and the system would refuse to run the
    // script without it.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ruta;
}

// pdftotext of a PDF: the text, with a form feed after every page.
// The text of a PDF; with `maqueta`, laid out as on the page (empty lines kept).
QString textoPdf(const QString& pdf, bool maqueta = false)
{
    // The final "-" sends the text to standard output instead of a file beside the PDF. If
    // pdftotext is missing, fails or needs more than a minute, the result is empty or short and
    // the caller's check on the text fails.
    QProcess p;
    QStringList argumentos{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                           QStringLiteral("-")};
    // Put first in the list because options have to come before the file names. The plain reading
    // order is enough for searching words; this mode is for checks on lines that must follow each
    // other with no blank one between.
    if (maqueta)
        argumentos.prepend(QStringLiteral("-layout"));
    p.start(QStringLiteral("pdftotext"), argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The letters: templates in flat ODF cut into literal text and fields, the data file read back,
// the merge component with its messages, templates found in WTextos, real merges of each
// template form through LibreOffice, and the command line.
class TestCartas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's own LibreOffice profiles go under the cache location: a folder of the
        // test's, never the user's.
        QVERIFY(m_datosUsuario.isValid());
        // Set in the environment of the process, so programs started by the tests inherit it
        // unless they are given another value. It has to be in place before the first test asks
        // for a profile; perfilPreparado then checks that the path it gets lies in this folder.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_datosUsuario.path()));
    }

    // QtTest calls this before each test function and each data row. The launchers that tests
    // install keep references to local variables of the test, so one left in place would write to
    // variables that are gone. A program path or an lp from one test would likewise steer the
    // next.
    void init()
    {
        libreoffice::fijaPrograma(QString());
        libreoffice::fijaLanzador({});
        qunsetenv("QUORVEL_LP");
    }

    // ---------------------------------------------------------------------------------------
    // The template cut into pieces

    void camposYValores()
    {
        // The template spells the field "Nombre" and the header "NOMBRE": fields are matched
        // whatever their case, while campos keeps the spelling and the order of the template. The
        // ID column has no field in the template and is left unused.
        PlantillaOdf p;
        QString error;
        QVERIFY2(p.carga(fodt({}, "<text:p text:style-name=\"Standard\">Hola " + campo("Nombre") +
                                      ", mesa " + campo("MESA") + ".</text:p>"),
                         &error),
                 qPrintable(error));
        QCOMPARE(p.campos(), (QStringList{"Nombre", "MESA"}));
        // The first row has characters that must be escaped in XML, and the second three blanks in
        // a row, which ODF would collapse to one if written as they are. leeOdf undoes both, so
        // the paragraphs can be compared with the plain values.
        const QByteArray salida =
            combina(p, {"ID", "NOMBRE", "MESA"},
                    {{"1", "Dª ANA & <CÍA>", "A"}, {"2", "JOSÉ   MUÑOZ", "B"}});
        const Leido l = leeOdf(salida);
        QVERIFY(l.bienFormado);
        QCOMPARE(l.parrafos,
                 (QStringList{"Hola Dª ANA & <CÍA>, mesa A.", "Hola JOSÉ   MUÑOZ, mesa B."}));
        // The second letter starts on a new page; the first does not.
        QCOMPARE(l.estilos.at(0), QStringLiteral("Standard"));
        QCOMPARE(l.estilos.at(1), QStringLiteral("QvSaltoCarta"));
        // "Standard" is named by the paragraph but not defined among the automatic styles, so
        // there are no properties to copy. The page-break style becomes a child of it and adds the
        // break alone, which keeps the look of the paragraph.
        QVERIFY(salida.contains("style:name=\"QvSaltoCarta\" style:family=\"paragraph\" "
                                "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                                "fo:break-before=\"page\"/>"));
        // Declarations are written once.
        QCOMPARE(salida.count("<text:sequence-decls>"), 1);
    }

    void saltoDePagina_data()
    {
        QTest::addColumn<QByteArray>("automaticos");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QByteArray>("estiloEsperado"); // the page-break style as written
        QTest::addColumn<bool>("parrafoVacio");         // an empty paragraph before each letter
        // The copy keeps the parent and the properties of P1 and gains the break, written in front
        // of the properties it already had. The text stays centred in the later letters.
        QTest::newRow("estilo automático")
            << QByteArray("<style:style style:name=\"P1\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                          "fo:text-align=\"center\"/></style:style>")
            << QByteArray("<text:p text:style-name=\"P1\">x</text:p>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                          "fo:break-before=\"page\" fo:text-align=\"center\"/></style:style>")
            << false;
        // A break that the style already has is replaced, not joined by another: the same
        // attribute twice in one element would not be valid XML. The later letters need a page
        // break even where the template asked for a column.
        QTest::newRow("automático con salto de columna")
            << QByteArray("<style:style style:name=\"P1\" style:family=\"paragraph\"><style:"
                          "paragraph-properties fo:break-before=\"column\"/></style:style>")
            << QByteArray("<text:p text:style-name=\"P1\">x</text:p>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\">"
                          "<style:paragraph-properties fo:break-before=\"page\"/></style:style>")
            << false;
        // The style is a single empty element, so it has to be opened to take the properties that
        // carry the break. The paragraph is a heading, text:h, which must be found as the letter's
        // start just as text:p is.
        QTest::newRow("automático sin propiedades")
            << QByteArray("<style:style style:name=\"P1\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Heading\"/>")
            << QByteArray("<text:h text:style-name=\"P1\" text:outline-level=\"1\">x</text:h>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Heading\"><style:paragraph-properties "
                          "fo:break-before=\"page\"/></style:style>")
            << false;
        // Written by another program: attributes in single quotes, blanks around "=". Read as
        // XML reads them, the paragraph's style is found, never given a second one.
        QTest::newRow("comillas simples")
            << QByteArray("<style:style style:name='P1' style:family='paragraph' "
                          "style:parent-style-name='Standard'><style:paragraph-properties "
                          "fo:text-align='center'/></style:style>")
            << QByteArray("<text:p text:style-name='P1'>x</text:p>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\" "
                          "style:parent-style-name=\"Standard\"><style:paragraph-properties "
                          "fo:break-before=\"page\" fo:text-align=\"center\"/></style:style>")
            << false;
        // XML allows blanks and line breaks on either side of "=" and after the last attribute;
        // here there is even a line break after style:family. The style written out has the usual
        // form, with no blanks and with double quotes.
        QTest::newRow("blancos alrededor del igual")
            << QByteArray("<style:style style:name = \"P1\" style:family\n=\"paragraph\">"
                          "<style:paragraph-properties fo:break-before =\"column\"/></style:style>")
            << QByteArray("<text:p text:style-name =  \"P1\" >x</text:p>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\">"
                          "<style:paragraph-properties fo:break-before=\"page\"/></style:style>")
            << false;
        // The quotes around the table's name, its style and its width are single ones, so both
        // finding the style and copying its properties are put to the test for a table too.
        QTest::newRow("tabla con comillas simples")
            << QByteArray("<style:style style:name='Tabla1' style:family='table'><style:"
                          "table-properties style:width='17cm'/></style:style>")
            << QByteArray("<table:table table:name='T' table:style-name = 'Tabla1'><table:"
                          "table-column/><table:table-row><table:table-cell><text:p>x</text:p>"
                          "</table:table-cell></table:table-row></table:table>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"table\"><style:"
                          "table-properties fo:break-before=\"page\" style:width=\"17cm\"/></"
                          "style:style>")
            << false;
        // With no style named there is no parent to give: the new style carries the break and
        // nothing else.
        QTest::newRow("párrafo sin estilo")
            << QByteArray() << QByteArray("<text:p>x</text:p>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\">"
                          "<style:paragraph-properties fo:break-before=\"page\"/></style:style>")
            << false;
        // When the letter opens with a table, the break goes into a style of the table family, as
        // a table property, and the paragraphs in the cells are left alone. Width and alignment
        // are carried over, so that the table of a later letter is as wide as that of the first.
        QTest::newRow("tabla")
            << QByteArray("<style:style style:name=\"Tabla1\" style:family=\"table\"><style:"
                          "table-properties style:width=\"17cm\" table:align=\"margins\"/></"
                          "style:style>")
            << QByteArray("<table:table table:name=\"T\" table:style-name=\"Tabla1\"><table:"
                          "table-column/><table:table-row><table:table-cell><text:p>x</text:p>"
                          "</table:table-cell></table:table-row></table:table>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"table\"><style:"
                          "table-properties fo:break-before=\"page\" style:width=\"17cm\" "
                          "table:align=\"margins\"/></style:style>")
            << false;
        // The break is not put on the list or on the paragraph inside it. An empty paragraph with
        // the break style goes before each later letter, which parrafoVacio announces.
        QTest::newRow("lista")
            << QByteArray() << QByteArray("<text:list><text:list-item><text:p>x</text:p></"
                                          "text:list-item></text:list>")
            << QByteArray("<style:style style:name=\"QvSaltoCarta\" style:family=\"paragraph\">"
                          "<style:paragraph-properties fo:break-before=\"page\"/></style:style>")
            << true;
    }
    void saltoDePagina()
    {
        QFETCH(QByteArray, automaticos);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QByteArray, estiloEsperado);
        QFETCH(bool, parrafoVacio);
        PlantillaOdf p;
        QString error;
        QVERIFY2(p.carga(fodt(automaticos, cuerpo), &error), qPrintable(error));
        // None of these templates has a field, so the ID column binds without trouble and the
        // values are not looked at. What counts is the number of rows: one first letter and two
        // later ones, the least that shows that the style is written once and used more than once.
        const QByteArray salida = combina(p, {"ID"}, {{"1"}, {"2"}, {"3"}});
        QVERIFY(leeOdf(salida).bienFormado);
        QVERIFY2(salida.contains(estiloEsperado), salida.constData());
        // The original style is still there for the first letter.
        QCOMPARE(salida.count("QvSaltoCarta\""), 1 + 2); // the style and two later letters
        // Looks for the empty, self-closed paragraph with the break style. Three letters need two
        // of them in the list case; in the other cases the break sits on the letter's own first
        // element, so there must be none.
        QCOMPARE(salida.count("<text:p text:style-name=\"QvSaltoCarta\"/>"), parrafoVacio ? 2 : 0);
    }

    // A template that is not well-formed XML is refused with the reader's reason and line.
    void plantillaQueNoEsXml_data()
    {
        // Three ways to break the XML: an element left open, an attribute given twice and a quote
        // left open. In the second the two values stand between different quotes, which does not
        // make it another attribute.
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("párrafo sin cerrar") << QByteArray("<text:p>x");
        QTest::newRow("atributo repetido")
            << QByteArray("<text:p text:style-name=\"P1\" text:style-name='P2'>x</text:p>");
        QTest::newRow("comilla sin cerrar") << QByteArray("<text:p text:style-name=\"P1>x</text:p>");
    }
    void plantillaQueNoEsXml()
    {
        QFETCH(QByteArray, cuerpo);
        PlantillaOdf p;
        QString error;
        QVERIFY(!p.carga(fodt({}, cuerpo), &error));
        // Only the fixed beginning of the message is compared. The line number that follows
        // depends on how fodt lays out the document, and the reader's reason on Qt.
        QVERIFY2(error.startsWith(QStringLiteral("el documento está dañado (XML no válido en la "
                                                 "línea")),
                 qPrintable(error));
    }

    void campoDesconocido()
    {
        PlantillaOdf p;
        // "apellido1" in small letters is accepted because the comparison ignores case, so the
        // list of unknown fields has just one entry, in the template's own spelling. The error
        // pointer may be null, as this call shows.
        QVERIFY(p.carga(fodt({}, "<text:p>" + campo("NOMBRE") + campo("Telefono_Movil") +
                                     campo("apellido1") + "</text:p>"),
                        nullptr));
        QStringList desconocidos;
        QVERIFY(!p.enlaza(tmpcert::nombres(), &desconocidos));
        QCOMPARE(desconocidos, QStringList{"Telefono_Movil"});
    }

    // Fields of headers and footers: the page style is shared by every letter, so they show
    // variables that each letter sets, hidden, in the first paragraph of its first page.
    void camposDeCabeceraYPie_data()
    {
        QTest::addColumn<QByteArray>("automaticos");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QList<int>>("parrafos"); // paragraph (outside frames) of each letter's
                                                   // variables, counted over the document
        const QByteArray p1 = "<style:style style:name=\"P1\" style:family=\"paragraph\"/>";
        // Each letter has two paragraphs, so the first ones of the three letters are numbers 0, 2
        // and 4. The field in the body is written in small letters and must not be taken for one
        // of the page's.
        QTest::newRow("párrafo")
            << p1
            << QByteArray("<text:p text:style-name=\"P1\">Hola " + campo("nombre") +
                          "</text:p><text:p>Adiós</text:p>")
            << QList<int>{0, 2, 4};
        // The first paragraph is empty and self-closed, and still it is the one that takes the
        // variables: it is the start of the letter's first page. It has to be opened to hold them.
        QTest::newRow("párrafo vacío primero")
            << p1
            << QByteArray("<text:p text:style-name=\"P1\"/><text:p>Hola " + campo("NOMBRE") +
                          "</text:p>")
            << QList<int>{0, 2, 4};
        // The letter has no paragraph outside the table, so the variables go into the one in the
        // cell. With one paragraph per letter the numbers are 0, 1 and 2.
        QTest::newRow("tabla")
            << QByteArray("<style:style style:name=\"Tabla1\" style:family=\"table\"><style:"
                          "table-properties style:width=\"17cm\"/></style:style>")
            << QByteArray("<table:table table:name=\"T\" table:style-name=\"Tabla1\"><table:"
                          "table-column/><table:table-row><table:table-cell><text:p>" +
                          campo("NOMBRE") + "</text:p></table:table-cell></table:table-row>"
                          "</table:table>")
            << QList<int>{0, 1, 2};
        // From the second letter on, an empty paragraph with the page break comes before the list,
        // and it is the one that takes the variables. Counting gives 0 for the first list, 1 for
        // the break paragraph, 2 for its list, and 3 for the next break paragraph.
        QTest::newRow("lista")
            << QByteArray()
            << QByteArray("<text:list><text:list-item><text:p>" + campo("NOMBRE") +
                          "</text:p></text:list-item></text:list>")
            << QList<int>{0, 1, 3};
        QTest::newRow("marco anclado a la página antes del texto")
            << QByteArray()
            << QByteArray("<draw:frame text:anchor-type=\"page\" text:anchor-page-number=\"1\" "
                          "svg:width=\"5cm\"><draw:text-box><text:p>En el marco " +
                          campo("MESA") + "</text:p></draw:text-box></draw:frame><text:p>Hola " +
                          campo("NOMBRE") + "</text:p>")
            << QList<int>{0, 1, 2}; // the frame moves into the letter's first paragraph
    }
    void camposDeCabeceraYPie()
    {
        QFETCH(QByteArray, automaticos);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QList<int>, parrafos);
        // Four fields but three different names: the full name stands in the header and, in
        // capitals, in the footer. The footer of left-hand pages has a field of its own, so that
        // kind of footer has to be searched as well.
        const QByteArray maestras =
            "<style:master-page style:name=\"Standard\"><style:header><text:p>Cabecera: " +
            campo("NombreYApellidos") + " (" + campo("mesa") +
            ")</text:p></style:header><style:footer><text:p>Pie: " + campo("NOMBREYAPELLIDOS") +
            "</text:p></style:footer><style:footer-left><text:p>" + campo("Telefono_Fijo") +
            "</text:p></style:footer-left></style:master-page>";
        PlantillaOdf p;
        QString error;
        QVERIFY2(p.carga(fodt(automaticos, cuerpo, maestras), &error), qPrintable(error));
        // The page's fields are the template's too, once whatever their case.
        QVERIFY(p.campos().contains(QStringLiteral("NombreYApellidos")));
        QVERIFY(!p.campos().contains(QStringLiteral("NOMBREYAPELLIDOS")));
        QStringList desconocidos;
        // This header lacks TELEFONO_FIJO on purpose. Binding must fail and name that field alone,
        // even though it is found nowhere but in a page style.
        QVERIFY(!p.enlaza({"NOMBRE", "NOMBREYAPELLIDOS", "MESA"}, &desconocidos));
        QCOMPARE(desconocidos, QStringList{"Telefono_Fijo"});

        const QStringList cabecera{"NOMBRE", "NOMBREYAPELLIDOS", "MESA", "TELEFONO_FIJO"};
        // The values travel in an attribute, office:string-value, so quotes and "&" have to be
        // escaped for it. The second row has a line break inside the name and the third two blanks
        // in a row and an empty value, which must still set its variable, or the page would go on
        // showing the one of the letter before.
        const QList<QStringList> filas{{"ANA", "Dª ANA MUÑOZ & \"HIJA\"", "A", "1"},
                                       {"JOSÉ", "D. JOSÉ\r\nPEÑA", "B", "2"},
                                       {"LUIS", "D. LUIS  ORTIZ", "U", ""}};
        const QByteArray salida = combina(p, cabecera, filas);
        QVERIFY(!salida.isEmpty());
        QVERIFY2(leeOdf(salida).bienFormado, salida.constData());

        // The page styles show variables, declared once, and no merge field is left in them.
        const qsizetype a = salida.indexOf("<office:master-styles>");
        const qsizetype b = salida.indexOf("</office:master-styles>");
        const QByteArray enMaestras = salida.mid(a, b - a);
        QVERIFY(!enMaestras.contains("database-display"));
        // Variables are numbered in the order in which the fields appear, ignoring case. QvCampo1
        // is the full name and is shown in both header and footer, QvCampo2 is the table and
        // QvCampo3 the telephone, shown once each. NOMBRE is used in the body only and gets no
        // variable.
        QCOMPARE(enMaestras.count("<text:variable-get text:name=\"QvCampo1\""), 2);
        QCOMPARE(enMaestras.count("<text:variable-get text:name=\"QvCampo2\""), 1);
        QCOMPARE(enMaestras.count("<text:variable-get text:name=\"QvCampo3\""), 1);
        QCOMPARE(salida.count("<text:variable-decls>"), 1);
        QCOMPARE(salida.count("<text:variable-decl "), 3);
        // ODF fixes the order of the declaration blocks at the start of the text: variables come
        // before sequences.
        QVERIFY(salida.indexOf("<text:variable-decls>") < salida.indexOf("<text:sequence-decls>"));

        // Each letter sets them with its own row, in its first paragraph outside frames.
        struct Ajuste
        {
            // Number of the paragraph that holds the setting, counted from 0 over the body and
            // leaving out those inside frames; -1 if it stands in none.
            int parrafo;
            QString nombre, valor;
            bool oculto;
        };
        QList<Ajuste> ajustes;
        QXmlStreamReader x(salida);
        // dibujo counts the open elements with the draw prefix, so nested frames raise it above 1
        // and their paragraphs are left out at any depth. The header and footer paragraphs stand
        // before the body, and the comparison with its offset keeps them out of the count.
        int parrafo = -1, dibujo = 0;
        QList<int> abiertos; // paragraph numbers of the open paragraphs outside frames
        while (!x.atEnd()) {
            x.readNext();
            const QStringView n = x.qualifiedName();
            if (x.isStartElement()) {
                if (n.startsWith(u"draw:"))
                    ++dibujo;
                else if (dibujo == 0 && (n == u"text:p" || n == u"text:h") &&
                         salida.indexOf("<office:body") < x.characterOffset())
                    abiertos << ++parrafo;
                else if (n == u"text:variable-set")
                    ajustes.append({abiertos.isEmpty() ? -1 : abiertos.last(),
                                    x.attributes().value(QStringLiteral("text:name")).toString(),
                                    x.attributes().value(QStringLiteral("office:string-value")).toString(),
                                    x.attributes().value(QStringLiteral("text:display")) == u"none"});
            } else if (x.isEndElement()) {
                // The end tags are filtered by the same tests as the start tags. Were one of them
                // left out here, the end of a paragraph in a frame or in a page style would remove
                // an entry that it never added.
                if (n.startsWith(u"draw:"))
                    --dibujo;
                else if (dibujo == 0 && (n == u"text:p" || n == u"text:h") && !abiertos.isEmpty() &&
                         salida.indexOf("<office:body") < x.characterOffset())
                    abiertos.removeLast();
            }
        }
        QVERIFY(!x.hasError());
        // Three letters with three variables each. The exact number also rules out that a field
        // shown twice on the page is set twice.
        QCOMPARE(ajustes.size(), 3 * 3);
        // The line break in the second name has become one blank, since an attribute cannot hold a
        // text:line-break element, while the two blanks in the third name are kept as they are.
        const QStringList esperados[] = {{"Dª ANA MUÑOZ & \"HIJA\"", "A", "1"},
                                         {"D. JOSÉ PEÑA", "B", "2"},
                                         {"D. LUIS  ORTIZ", "U", ""}};
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) {
                // The settings come letter by letter, with the variables in numeric order inside
                // each. Letter 1 and variable 2, both counted from 0, are at position 5: the
                // telephone "2" of the second row, in QvCampo3.
                const Ajuste& aj = ajustes.at(c * 3 + k);
                QCOMPARE(aj.parrafo, parrafos.at(c));
                QCOMPARE(aj.nombre, QStringLiteral("QvCampo%1").arg(k + 1));
                QCOMPARE(aj.valor, esperados[c].at(k));
                QVERIFY(aj.oculto);
            }
        }
    }

    // Frames and drawings anchored to the first page (an address window) are drawn on each
    // letter's first page with that letter's values: anchored to the letter's first paragraph,
    // placed against the page. One anchored to a later page stays where it is.
    void marcoAncladoALaPagina()
    {
        // There is a second frame inside the first, anchored to a paragraph. The outer frame
        // therefore does not end at the first closing tag, and the inner one has to travel with it
        // unchanged. The field in between is filled with each letter's own value.
        const QByteArray marco =
            "<draw:frame draw:style-name=\"fr1\" draw:name=\"Ventanilla\" "
            "text:anchor-type=\"page\" text:anchor-page-number=\"1\" svg:x=\"11cm\" "
            "svg:y=\"5cm\" svg:width=\"8cm\"><draw:text-box><text:p>" +
            campo("NOMBRE") +
            "</text:p><draw:frame text:anchor-type=\"paragraph\"><draw:text-box><text:p>"
            "dentro</text:p></draw:text-box></draw:frame></draw:text-box></draw:frame>";
        // Anchored to page 2, so it is not part of the first page and keeps its anchor and its
        // place in the body.
        const QByteArray logo = "<draw:frame text:anchor-type=\"page\" text:anchor-page-number=\"2\" "
                                "svg:x=\"1cm\" svg:y=\"1cm\"><draw:text-box><text:p>Logo</text:p>"
                                "</draw:text-box></draw:frame>";
        PlantillaOdf p;
        QString error;
        // The style fr1 already says what the frame's vertical position refers to. The copy must
        // keep that value and add only the position properties that are missing, without writing
        // style:vertical-rel a second time.
        QVERIFY2(p.carga(fodt("<style:style style:name=\"fr1\" style:family=\"graphic\"><style:"
                              "graphic-properties style:vertical-rel=\"page-content\" "
                              "fo:border=\"0.5pt solid #000000\"/></style:style>",
                              marco + logo + "<text:p text:style-name=\"Standard\"/><text:p>Hola " +
                                  campo("NOMBRE") + "</text:p>"),
                         &error),
                 qPrintable(error));
        const QByteArray salida = combina(p, {"NOMBRE"}, {{"ANA"}, {"LUIS"}, {"EVA"}});
        QVERIFY2(leeOdf(salida).bienFormado, salida.constData());
        // The copy of the frame's style keeps what it said and is placed against the page.
        QVERIFY2(salida.contains("<style:style style:name=\"QvPagina1\" style:family=\"graphic\">"
                                 "<style:graphic-properties style:horizontal-rel=\"page\" "
                                 "style:vertical-pos=\"from-top\" style:horizontal-pos=\"from-left\" "
                                 "style:vertical-rel=\"page-content\" fo:border=\"0.5pt solid "
                                 "#000000\"/></style:style>"),
                 salida.constData());
        // Each letter's first paragraph (opened, it was empty) holds its frame with its value.
        const QByteArray movido = "<draw:frame draw:style-name=\"QvPagina1\" draw:name=\"Ventanilla\" "
                                  "text:anchor-type=\"paragraph\" svg:x=\"11cm\" svg:y=\"5cm\" "
                                  "svg:width=\"8cm\"><draw:text-box><text:p>";
        // In the moved frame the anchor type has changed, the page number is gone, as it means
        // something for page anchors alone, and the size and position are the same as before.
        QCOMPARE(salida.count(movido), 3);
        QCOMPARE(salida.count("text:anchor-type=\"page\""), 3); // the logo, once per letter
        const QStringList valores{"ANA", "LUIS", "EVA"};
        // The search for each frame starts behind the one found before, so the three are visited
        // in the order of the document and each is compared with the value of its own row.
        qsizetype desde = 0;
        for (const QString& v : valores) {
            const qsizetype m = salida.indexOf(movido, desde);
            QVERIFY(m > 0);
            // Inside a paragraph of the body, right after its start tag.
            const qsizetype parrafo = salida.lastIndexOf("<text:p", m);
            QCOMPARE(salida.indexOf('>', parrafo) + 1, m);
            // The value has to follow the frame's opening tags directly: "LUIS</text:p>" in the
            // second frame, for example. This shows that the field in the moved frame was replaced
            // and not just carried along.
            QVERIFY(salida.mid(m + movido.size()).startsWith(v.toUtf8() + "</text:p>"));
            desde = m + movido.size();
        }
    }

    // A note keeps the mark it has in the template in every letter, rather than the
    // document's running number (the third letter's note read 3).
    void notasNumeradasEnCadaCarta()
    {
        PlantillaOdf p;
        QString error;
        // The citation has no text:label, so an office program would number this note by itself,
        // going on from one letter to the next.
        const QByteArray nota = "<text:note text:id=\"ftn1\" text:note-class=\"footnote\">"
                                "<text:note-citation>1</text:note-citation><text:note-body>"
                                "<text:p>Nota " + campo("NOMBRE") + "</text:p></text:note-body></text:note>";
        const QByteArray propia = "<text:note text:id=\"ftn2\" text:note-class=\"endnote\">"
                                  "<text:note-citation text:label=\"*\">*</text:note-citation>"
                                  "<text:note-body><text:p>Aparte</text:p></text:note-body></text:note>";
        QVERIFY2(p.carga(fodt({}, "<text:p>Hola" + nota + propia + "</text:p>"), &error),
                 qPrintable(error));
        const QByteArray salida = combina(p, {"NOMBRE"}, {{"ANA"}, {"LUIS"}, {"EVA"}});
        QVERIFY(leeOdf(salida).bienFormado);
        // A text:label fixes the mark of the note. The "1" that the template showed is written as
        // the label in each of the three letters, and the automatic count no longer matters.
        QCOMPARE(salida.count("<text:note-citation text:label=\"1\">1</text:note-citation>"), 3);
        // A mark the template chose is left as it is.
        QCOMPARE(salida.count("<text:note-citation text:label=\"*\">*</text:note-citation>"), 3);
        // Three labels added to the numbered note and the three the other note already had. More
        // would mean that a label was written beside an existing one.
        QCOMPARE(salida.count("text:label="), 6);
        // The body of a note is also part of the letter, and its fields take the values of the
        // row.
        QVERIFY(salida.contains("<text:p>Nota LUIS</text:p>"));
    }

    // A template with variables of its own keeps them, beside the page's.
    void camposDeCabeceraConVariablesPropias()
    {
        PlantillaOdf p;
        QString error;
        QVERIFY2(p.carga(fodt({},
                              "<text:variable-decls><text:variable-decl office:value-type=\"string\" "
                              "text:name=\"Propia\"/></text:variable-decls><text:p>" +
                                  campo("NOMBRE") + "</text:p>",
                              "<style:master-page style:name=\"Standard\"><style:header><text:p>" +
                                  campo("NOMBRE") + "</text:p></style:header></style:master-page>"),
                         &error),
                 qPrintable(error));
        const QByteArray salida = combina(p, {"NOMBRE"}, {{"ANA"}, {"LUIS"}});
        QVERIFY(leeOdf(salida).bienFormado);
        // The template's own block is used and the new declaration is put behind those it had. A
        // second block of variable declarations in the same text would not be allowed.
        QCOMPARE(salida.count("<text:variable-decls>"), 1);
        QVERIFY(salida.contains("<text:variable-decls><text:variable-decl office:value-type=\"string\" "
                                "text:name=\"Propia\"/><text:variable-decl office:value-type=\""
                                "string\" text:name=\"QvCampo1\"/></text:variable-decls>"));
        // The header's paragraph, then each letter's: the hidden variable and the field.
        QCOMPARE(leeOdf(salida).parrafos, (QStringList{"<NOMBRE>", "ANAANA", "LUISLUIS"}));
    }

    void documentoNoValido_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("vacío") << QByteArray();
        QTest::newRow("hoja de cálculo")
            << QByteArray("<office:document office:mimetype=\"application/vnd.oasis."
                          "opendocument.spreadsheet\"><office:body><office:spreadsheet/>"
                          "</office:body></office:document>");
        // The cut falls well before the end tags, so the reader runs out of input with elements
        // still open, as with a file that was only half copied.
        QTest::newRow("cortado") << fodt({}, "<text:p>Hola " + campo("NOMBRE")).left(700);
        // The field is never closed: the paragraph's end tag comes where the field's should. A
        // search for the end of the field must not run on past the paragraph.
        QTest::newRow("campo sin cerrar")
            << fodt({}, "<text:p><text:database-display text:column-name=\"NOMBRE\">x</text:p>");
    }
    void documentoNoValido()
    {
        QFETCH(QByteArray, contenido);
        PlantillaOdf p;
        QString error;
        QVERIFY(!p.carga(contenido, &error));
        // Any reason is accepted here. plantillaQueNoEsXml is the test that looks at the wording.
        QVERIFY(!error.isEmpty());
    }

    // A template that would print an empty page per person is told apart from one that
    // prints something without any field.
    void plantillaEnBlanco_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QByteArray>("maestras");
        QTest::addColumn<bool>("enBlanco");
        // Two paragraphs with nothing in them, one with a style and one without. It is the body
        // for the rows where only the page style decides.
        const QByteArray vacio = "<text:p text:style-name=\"Standard\"/><text:p/>";
        const QByteArray pagina =
            "<style:master-page style:name=\"Standard\"><style:header><text:p>%1</text:p>"
            "</style:header></style:master-page>";
        QTest::newRow("párrafos vacíos") << vacio << QByteArray() << true;
        // Blanks, tabs and line breaks are content as far as the XML goes but leave the paper
        // white, so the template still counts as blank.
        QTest::newRow("blancos y saltos")
            << QByteArray("<text:p> <text:s text:c=\"4\"/><text:tab/><text:line-break/></text:p>")
            << QByteArray() << true;
        // replace works on the array in place and pagina is used again further down, so a copy is
        // made for each row.
        QTest::newRow("cabecera vacía") << vacio << QByteArray(pagina).replace("%1", "")
                                        << true;
        QTest::newRow("texto") << QByteArray("<text:p>Aviso a todos</text:p>") << QByteArray()
                               << false;
        // A field is enough for the template not to be blank, although its value may turn out
        // empty for some person.
        QTest::newRow("un campo") << "<text:p>" + campo("NOMBRE") + "</text:p>" << QByteArray()
                                  << false;
        QTest::newRow("membrete en la cabecera")
            << vacio << QByteArray(pagina).replace("%1", "AYUNTAMIENTO") << false;
        // The page number is an element with no text of its own, yet it prints. Looking at
        // character data alone would take this footer for an empty one.
        QTest::newRow("número de página en el pie")
            << vacio
            << QByteArray("<style:master-page style:name=\"Standard\"><style:footer><text:p>"
                          "<text:page-number/></text:p></style:footer></style:master-page>")
            << false;
        QTest::newRow("una imagen")
            << QByteArray("<text:p><draw:frame draw:name=\"Escudo\"><draw:image/></draw:frame>"
                          "</text:p>")
            << QByteArray() << false;
        // A table counts as content even though its cells hold nothing but an empty paragraph.
        QTest::newRow("una tabla vacía")
            << QByteArray("<table:table table:name=\"T\"><table:table-row><table:table-cell>"
                          "<text:p/></table:table-cell></table:table-row></table:table><text:p/>")
            << QByteArray() << false;
    }
    void plantillaEnBlanco()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QByteArray, maestras);
        QFETCH(bool, enBlanco);
        PlantillaOdf p;
        QString error;
        QVERIFY2(p.carga(fodt({}, cuerpo, maestras), &error), qPrintable(error));
        QCOMPARE(p.enBlanco(), enBlanco);
    }

    void textoOdf_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("signos") << "A&B <c>" << QByteArray("A&amp;B &lt;c&gt;");
        // The first blank of a run is written as it is and the rest as one text:s with their
        // number. Three blanks become one plain blank and a count of 2.
        QTest::newRow("blancos seguidos") << "a   b" << QByteArray("a <text:s text:c=\"2\"/>b");
        // CR and LF together make a single line break, and so does LF by itself.
        QTest::newRow("salto de línea") << "a\r\nb\nc" << QByteArray("a<text:line-break/>b<text:line-break/>c");
        QTest::newRow("tabulador") << "a\tb" << QByteArray("a<text:tab/>b");
        // Character 7 is not allowed in XML 1.0, not even as an entity, so it has to be dropped:
        // left in, it would make the whole document unreadable.
        QTest::newRow("control") << QString("a") + QChar(7) + "b" << QByteArray("ab");
        QTest::newRow("acentos") << "Dª MUÑOZ 1º" << QByteArray("Dª MUÑOZ 1º");
    }
    void textoOdf()
    {
        QFETCH(QString, valor);
        QFETCH(QByteArray, xml);
        QCOMPARE(PlantillaOdf::textoOdf(valor), xml);
    }

    // ---------------------------------------------------------------------------------------
    // The data file read back

    void lectorFichero()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("T_X.TXT"));
        // The file has the cases that simple splitting gets wrong: the byte order mark before the
        // first name, a comma and a line break between quotes, and an empty value in the middle.
        QVERIFY(escribeFichero(ruta, "\xEF\xBB\xBF\"ID\",\"NOMBRE\",\"DOMICILIO\"\r\n"
                                     "\"1\",\"ANA\",\"CALLE MAYOR, 3\"\r\n"
                                     "\"2\",\"\",\"LÍNEA 1\r\nLÍNEA 2\"\r\n"));
        LectorFicheroFusion l;
        QString error;
        QVERIFY2(l.abre(ruta, u',', &error), qPrintable(error));
        QCOMPARE(l.cabecera(), (QStringList{"ID", "NOMBRE", "DOMICILIO"}));
        // Records are counted, not lines: the second one spans two lines. The count leaves out the
        // header and does not move the reading position, since the next call still returns the
        // first row.
        QCOMPARE(l.cuentaFilas(), qint64(2));
        QStringList v;
        QVERIFY(l.siguiente(&v));
        QCOMPARE(v, (QStringList{"1", "ANA", "CALLE MAYOR, 3"}));
        QVERIFY(l.siguiente(&v));
        QCOMPARE(v, (QStringList{"2", "", "LÍNEA 1\r\nLÍNEA 2"}));
        QVERIFY(!l.siguiente(&v));
    }

    // ---------------------------------------------------------------------------------------
    // The shipped templates

    void plantillasDistribuidas()
    {
        // The sample data file names exactly the merge table's columns.
        LectorFicheroFusion l;
        QString error;
        QVERIFY2(l.abre(kWTextos + QStringLiteral("/FUSION_PLANTILLA.TXT"), u',', &error),
                 qPrintable(error));
        // The order counts too, as the lists are compared whole. A column added to the merge table
        // must be added in the same place to the sample file, and to the list of fields compared
        // further down.
        QCOMPARE(l.cabecera(), tmpcert::nombres());
        QCOMPARE(l.cuentaFilas(), qint64(1));
        // Every shipped template uses only those fields.
        const QStringList modelos{"N1a_N1b", "N1c_N1d", "Reclamación al censo electoral",
                                  "Plantilla", "Campos de combinación"};
        for (const QString& m : modelos) {
            PlantillaOdf p;
            QVERIFY2(p.carga(leeFichero(kWTextos + u'/' + m + QStringLiteral(".fodt")), &error),
                     qPrintable(m + u' ' + error));
            QStringList desconocidos;
            QVERIFY2(p.enlaza(tmpcert::nombres(), &desconocidos),
                     qPrintable(m + u' ' + desconocidos.join(u',')));
            // "Plantilla" is the blank one and has no fields, so the check for the person's name
            // would fail on it.
            if (m != QLatin1String("Plantilla"))
                QVERIFY2(p.campos().contains(QStringLiteral("NOMBREYAPELLIDOS")), qPrintable(m));
            // The list the clerk copies fields from holds every one of them.
            if (m == QLatin1String("Campos de combinación"))
                QCOMPARE(p.campos(), tmpcert::nombres());
        }
    }

    // Every shipped template merged with the data a clerk types (the README's example) and
    // read back from the PDF: no field left, no body's name said twice, no padding opening a
    // gap in a line.
    void plantillasDistribuidasLeidas_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("contiene");
        // The expected pieces mix the office's data, the letter's address and words that depend on
        // the person, so one missing piece shows which of the sources did not reach the template.
        QTest::newRow("N1a_N1b") << "N1a_N1b"
                                 << QStringList{"AYUNTAMIENTO DE TERUEL",
                                                "Junta Electoral de Zona de Teruel",
                                                "44001 TERUEL (TERUEL)", "MUÑOZ",
                                                // "designado/a" agrees with the sex (M: a woman)
                                                "ha sido usted designada para"};
        QTest::newRow("N1c_N1d") << "N1c_N1d"
                                 << QStringList{"AYUNTAMIENTO DE TERUEL",
                                                "44001 TERUEL (TERUEL)",
                                                "Junta Electoral de Zona de Teruel"};
        QTest::newRow("Reclamación") << "Reclamación al censo electoral"
                                     << QStringList{"Presentada ante AYUNTAMIENTO DE TERUEL",
                                                    "44001 TERUEL (TERUEL)"};
    }
    void plantillasDistribuidasLeidas()
    {
        QFETCH(QString, modelo);
        QFETCH(QStringList, contiene);
        if (libreoffice::programa().isEmpty())
            QSKIP("LibreOffice no está instalado");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales g;
        // These values reach the letters through the database: guarda stores them and the merge
        // reads them back. nombreAyto already has "AYUNTAMIENTO DE" in it, so a template that
        // writes those words in front of the field prints them twice, which the repeated-words
        // search below finds.
        g.fechaElectoral = QDate(2027, 5, 23);
        g.fechaSorteo = QDate(2027, 4, 30);
        g.horaSorteo = QStringLiteral("09:30");
        g.juntaDe = QStringLiteral("Teruel");
        g.tipoElecciones = QStringLiteral("LOCALES");
        g.tipoEleccionesLargo = QStringLiteral("ELECCIONES LOCALES 2027");
        g.circ = QStringLiteral("Teruel");
        g.nombreAyto = QStringLiteral("AYUNTAMIENTO DE TERUEL");
        g.domicilioAyto = QStringLiteral("Plaza de la Catedral, 1");
        g.cpostAyto = QStringLiteral("44001");
        g.municipioAyto = QStringLiteral("Teruel");
        g.provinciaAyto = QStringLiteral("Teruel");
        g.telefonoAyto = QStringLiteral("978619900");
        g.nombreAlcalde = QStringLiteral("José García Pérez");
        g.srJuez = QStringLiteral("Sr. Juez de Paz");
        g.srJuezLugar = QStringLiteral("Teruel");
        QString error;
        QVERIFY2(datosgenerales::guarda(g, &error), qPrintable(error));
        // The municipality as the census file gives it: padded to its 50 characters.
        QVERIFY(insertaFila(QStringLiteral("RESULT"),
                            {{"NUMSORTEO", 1}, {"DISTRITO", "01"}, {"SECCION", "001 "},
                             {"MESA", "A"}, {"PV", "P"}, {"TS", "T"}, {"AB", "A"}, {"ORPV", 1},
                             {"ORTS", 1}, {"ORDENCARGA", 1}, {"APELLIDO1", "Muñoz"},
                             {"APELLIDO2", "Gil"}, {"NOMBRE", "Ana"}, {"SEXO", "M"},
                             {"PROVINCIA", "44"}, {"MUNICIPIO", QStringLiteral("TERUEL").leftJustified(50)},
                             {"CODPOSTALELECTOR", "44001"}, {"DOMICILIOELECTOR1", "CALLE AMANTES 3"},
                             {"IDENTIFICADOR", "12345678Z"}}));
        // QFile::copy does not create folders, so the template folder has to be there before the
        // template is copied into it.
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        const QString plantilla = CarpetaWTextos(base.carpeta()) + u'/' + modelo + ".fodt";
        QVERIFY(QFile::copy(kWTextos + u'/' + modelo + ".fodt", plantilla));
        QSqlQuery QRptResult(store::DBMESAS());
        // Has to be set before the query is run; Qt takes no notice of it afterwards.
        QRptResult.setForwardOnly(true);
        QVERIFY2(AbreSeleccionAvisos(QRptResult, FiltrosAvisos{}, &error), qPrintable(error));
        // EmiteCartas is given a query that already stands on its first row. Without this step the
        // query would stand before the first one.
        QVERIFY(QRptResult.next());
        MensajesGuionados guion;
        PeticionCartas peticion;
        peticion.carpeta = base.carpeta();
        peticion.plantilla = plantilla;
        peticion.opcion = fmsPdf;
        peticion.destino = base.carpeta() + QStringLiteral("/cartas.pdf");
        // The boxes recorded by guion are shown as the reason if this fails, because the run
        // itself shows nothing on the screen.
        const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
        QVERIFY2(r.estado == ResultadoCartas::Hechas, qPrintable(guion.textos().join(u'\n')));
        const QString texto = textoPdf(peticion.destino);
        QVERIFY(!texto.isEmpty());
        for (const QString& c : contiene)
            QVERIFY2(texto.contains(c), qPrintable(c + QStringLiteral("\n---\n") + texto));
        // The back reference compares without regard to case, as does the rest of the pattern, so
        // "Ayuntamiento de AYUNTAMIENTO DE TERUEL" is found. \s+ also covers a line break between
        // the two.
        static const QRegularExpression repetido(
            QStringLiteral("\\b(ayuntamiento de|zona de|junta electoral de)\\s+\\1"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!repetido.match(texto).hasMatch(), qPrintable(repetido.match(texto).captured()));
        // A field that was not replaced would show its name between « and » or between < and >,
        // for example «MUNICIPIO». The letters' own text must have no capitals written that way.
        static const QRegularExpression campo(QStringLiteral("[«<][A-Z_0-9]+[»>]"));
        QVERIFY2(!campo.match(texto).hasMatch(), qPrintable(campo.match(texto).captured()));
        // Searches for three or more blanks between a word and an opening bracket. The
        // municipality is stored with 50 characters: TERUEL and 44 blanks. Untrimmed, it would
        // push "(TERUEL)" far to the right in the address line.
        static const QRegularExpression hueco(QStringLiteral("\\S {3,}\\("));
        QVERIFY2(!hueco.match(texto).hasMatch(), qPrintable(hueco.match(texto).captured()));
        // The address reads as one block: empty address lines leave no blank lines in it.
        if (modelo == QLatin1String("N1a_N1b")) {
            // Needs the layout mode, where an empty line on the page stays an empty line in the
            // text. The pattern allows blanks around the line break but just one line break, so
            // any blank line between street and town makes it fail.
            static const QRegularExpression direccion(
                QStringLiteral("CALLE AMANTES 3 *\\n *44001 TERUEL"));
            QVERIFY2(direccion.match(textoPdf(peticion.destino, true)).hasMatch(),
                     qPrintable(textoPdf(peticion.destino, true)));
        }
    }

    // The shipped "Plantilla" is the blank starting point of new templates, listed by the
    // choosers with the others: letters from it are refused, saying why, instead of printing
    // an empty page per person.
    void plantillaEnBlancoRechazada()
    {
        if (libreoffice::programa().isEmpty())
            QSKIP("LibreOffice no está instalado");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PlantillaOdf distribuida;
        QString error;
        // First makes sure that the shipped file is still blank. If somebody gave it content, the
        // refusal tested below would fail for a reason that has nothing to do with EmiteCartas.
        QVERIFY(distribuida.carga(leeFichero(kWTextos + QStringLiteral("/Plantilla.fodt")), &error));
        QVERIFY(distribuida.enBlanco());
        QVERIFY(insertaFila(QStringLiteral("RESULT"),
                            {{"NUMSORTEO", 1}, {"DISTRITO", "01"}, {"SECCION", "001 "},
                             {"MESA", "A"}, {"PV", "P"}, {"TS", "T"}, {"AB", "A"}, {"ORPV", 1},
                             {"ORTS", 1}, {"ORDENCARGA", 1}, {"APELLIDO1", "Muñoz"},
                             {"NOMBRE", "Ana"}, {"SEXO", "M"}}));
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        const QString plantilla = CarpetaWTextos(base.carpeta()) + QStringLiteral("/Plantilla.fodt");
        QVERIFY(QFile::copy(kWTextos + QStringLiteral("/Plantilla.fodt"), plantilla));
        QSqlQuery QRptResult(store::DBMESAS());
        QRptResult.setForwardOnly(true);
        QVERIFY2(AbreSeleccionAvisos(QRptResult, FiltrosAvisos{}, &error), qPrintable(error));
        QVERIFY(QRptResult.next());
        MensajesGuionados guion;
        PeticionCartas peticion;
        peticion.carpeta = base.carpeta();
        peticion.plantilla = plantilla;
        peticion.opcion = fmsPdf;
        peticion.destino = base.carpeta() + QStringLiteral("/cartas.pdf");
        const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
        // Compared as int so that QCOMPARE can print both values when they differ.
        QCOMPARE(int(r.estado), int(ResultadoCartas::Fallo));
        QVERIFY(!QFile::exists(peticion.destino));
        // The reason comes back in the result, for the caller to show.
        QVERIFY2(r.mensaje.contains(QStringLiteral("La plantilla Plantilla.fodt está en blanco")),
                 qPrintable(r.mensaje));
        QVERIFY(guion.textos().isEmpty());
    }

    void buscaPlantilla_data()
    {
        QTest::addColumn<QStringList>("ficheros"); // in WTextos
        QTest::addColumn<QString>("texto");        // as typed or chosen
        QTest::addColumn<QString>("esperado");     // file found (empty: none)
        QTest::newRow("nombre exacto") << QStringList{"Carta.fodt"} << "Carta.fodt" << "Carta.fodt";
        QTest::newRow("entre comillas") << QStringList{"Carta.dot"} << "\"Carta.dot\""
                                        << "Carta.dot";
        // Only the file name of what was typed counts: the folder is dropped and the file of that
        // name in WTextos is taken, even if the typed path does not exist on this machine.
        QTest::newRow("de otra carpeta") << QStringList{"Carta.dot"} << "/home/otro/Carta.dot"
                                         << "Carta.dot";
        QTest::newRow("otra carpeta con barras de Windows")
            << QStringList{"Carta.dot"} << "C:\\Plantillas\\Carta.dot" << "Carta.dot";
        QTest::newRow("no existe") << QStringList{"Carta.dot"} << "Otra.dot" << "";
        // An extension that is typed is respected. Carta.fodt is not offered for Carta.dot; other
        // extensions are tried only for a name that has none, as in the rows with the models.
        QTest::newRow("extensión distinta") << QStringList{"Carta.fodt"} << "Carta.dot" << "";
        QTest::newRow("vacío") << QStringList{"Carta.dot"} << "" << "";
        // For a name without extension the order is .dot, then .docx, then .fodt. A template that
        // the office made itself therefore wins over the shipped one of the same model.
        QTest::newRow("modelo: la .dot de la oficina primero")
            << QStringList{"N1a_N1b.fodt", "N1a_N1b.dot", "N1a_N1b.docx"} << "N1a_N1b"
            << "N1a_N1b.dot";
        QTest::newRow("modelo: docx antes que el nuestro")
            << QStringList{"N1a_N1b.fodt", "N1a_N1b.docx"} << "N1a_N1b" << "N1a_N1b.docx";
        QTest::newRow("modelo: el nuestro") << QStringList{"N1a_N1b.fodt"} << "N1a_N1b"
                                            << "N1a_N1b.fodt";
        // The name is compared without regard to case, which the file system does not do by itself
        // on Linux, and the result is spelled as on the disk, so that the file can be opened.
        QTest::newRow("modelo: mayúsculas de Word") << QStringList{"N1A_N1B.DOT"} << "N1a_N1b"
                                                    << "N1A_N1B.DOT";
    }
    void buscaPlantilla()
    {
        QFETCH(QStringList, ficheros);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QTemporaryDir carpeta;
        QDir().mkpath(CarpetaWTextos(carpeta.path()));
        // The content is of no importance, because the search goes by name; an "x" just makes the
        // file exist.
        for (const QString& f : ficheros)
            QVERIFY(escribeFichero(CarpetaWTextos(carpeta.path()) + u'/' + f, "x"));
        const QString r = RutaPlantillaElegida(carpeta.path(), texto);
        QCOMPARE(r, esperado.isEmpty() ? QString()
                                       : CarpetaWTextos(carpeta.path()) + u'/' + esperado);
    }

    // ---------------------------------------------------------------------------------------
    // The component's own checks and messages (no LibreOffice run)

    void mensajesDelComponente_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("ficheroDatos"); // the data file was written
        QTest::newRow("sin origen de datos") << 0 << "DataSource no especificado" << false;
        QTest::newRow("origen sin datos") << 1 << "DataSource necesita especificar un dataset"
                                          << false;
        QTest::newRow("sin fichero de datos") << 2 << "Fichero de fusión no especificado" << false;
        // The rows marked true show the order of the work: the data file is written first, and the
        // template, its fields and LibreOffice are looked at afterwards. In those cases the file
        // is still there after the failure.
        QTest::newRow("plantilla inexistente")
            << 3 << "No se encuentra el documento Word a fusionar" << true;
        QTest::newRow("fichero de datos no escribible")
            << 4 << "No se pudo escribir el fichero de datos de la combinación" << false;
        QTest::newRow("sin LibreOffice") << 5 << "No se encuentra LibreOffice" << true;
        QTest::newRow("plantilla dañada") << 6 << "NO SE PUEDE PROCESAR" << true;
        QTest::newRow("campo que no está en los datos") << 7 << "Telefono_Movil" << true;
    }
    void mensajesDelComponente()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        QFETCH(bool, ficheroDatos);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados guion;
        QStringList abiertos;
        // Takes the place of starting Writer and returns true, as for a start that went well. It
        // appends the arguments of each call, so an empty list at the end means that nothing was
        // opened in either of the two runs.
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos << a;
            return true;
        });
        QSqlQuery datos(store::DBMESAS());
        // In case 1 the query is left without being run, so it exists as an object but has no data
        // behind it. That is another fault than having no source at all, which is case 0.
        if (caso != 1)
            QVERIFY(datos.exec(QStringLiteral("SELECT CODNUM, MNOMBRE AS NOMBRE FROM MUNICIPI "
                                              "WHERE CODNUM STARTING WITH '4421'")));
        const QString fichero = base.carpeta() + QStringLiteral("/T_DATOS.TXT");
        const QString plantilla = base.carpeta() + QStringLiteral("/carta.fodt");
        QVERIFY(escribeFichero(plantilla, fodt({}, "<text:p>" + campo("NOMBRE") + "</text:p>")));
        TmsWordMerge m;
        // First a correct set-up, then one thing spoilt according to the case. Each failure thus
        // has a single cause, and the message can be put down to it.
        m.setDataSource(caso == 0 ? nullptr : &datos);
        m.setOutputFile(caso == 2 ? QString() : fichero);
        m.setWordMergeDocument(plantilla);
        m.setMergeOption(fmsPreview);
        if (caso == 3)
            m.setWordMergeDocument(base.carpeta() + QStringLiteral("/no.dot"));
        // /dev/full can be opened, but each write to it fails for lack of space. The failure is
        // therefore one of writing and not of opening, and the file named by fichero is not
        // created.
        if (caso == 4)
            m.setOutputFile(QStringLiteral("/dev/full"));
        if (caso == 5)
            libreoffice::fijaPrograma(base.carpeta() + QStringLiteral("/no-hay-soffice"));
        if (caso == 6)
            QVERIFY(escribeFichero(plantilla, "<office:document>roto"));
        if (caso == 7)
            QVERIFY(escribeFichero(plantilla, fodt({}, "<text:p>" + campo("Telefono_Movil") +
                                                           "</text:p>")));
        QVERIFY(!m.Execute());
        // Exactly one box: a failure must not be reported once where it happens and again by the
        // caller above it.
        QCOMPARE(guion.cajas().size(), 1);
        QVERIFY2(guion.cajas().first().texto.contains(mensaje),
                 qPrintable(guion.cajas().first().texto));
        QCOMPARE(guion.cajas().first().icono, Mensajes::Icono::Error);
        QCOMPARE(QFile::exists(fichero), ficheroDatos);
        QVERIFY(abiertos.isEmpty());
        QCOMPARE(m.cartas(), qint64(0));

        // The same failure kept for the caller: nothing shown, the very box in mensajes().
        const MensajesGuionados::Caja mostrada = guion.cajas().first();
        QCOMPARE(m.mensajes(), (Mensajes::ListaMensajes{Mensajes::Mensaje{
                                   mostrada.icono, mostrada.titulo, mostrada.texto}}));
        // Empties the list of recorded boxes, so that the check after the second run speaks of
        // that run alone.
        guion.limpia();
        m.setMuestraErrores(false);
        QVERIFY(!m.Execute());
        QVERIFY(guion.cajas().isEmpty());
        // One message, not two: the list starts anew with each Execute, and what an earlier run
        // left in it does not add up.
        QCOMPARE(m.mensajes(), (Mensajes::ListaMensajes{Mensajes::Mensaje{
                                   mostrada.icono, mostrada.titulo, mostrada.texto}}));
    }

    // fmsPreview: the letters as one new document, opened with -n (untitled) in Writer.
    void vistaPrevia()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados guion;
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        QSqlQuery datos(store::DBMESAS());
        // The order matters here, as the paragraphs are compared as a list: 440131 is Alcañiz and
        // 442160 Teruel.
        QVERIFY(datos.exec(QStringLiteral("SELECT CODNUM, MNOMBRE AS NOMBRE FROM MUNICIPI WHERE "
                                          "CODNUM IN ('440131', '442160') ORDER BY CODNUM")));
        const QString plantilla = base.carpeta() + QStringLiteral("/carta.fodt");
        // Field names in small and mixed letters, while the query gives its columns in capitals.
        // The match without regard to case has to hold all the way through the component, not just
        // in PlantillaOdf.
        QVERIFY(escribeFichero(plantilla, fodt({}, "<text:p>Municipio " + campo("nombre") +
                                                       " (" + campo("CodNum") + ")</text:p>")));
        TmsWordMerge m;
        m.setDataSource(&datos);
        m.setOutputFile(base.carpeta() + QStringLiteral("/T_DATOS.TXT"));
        m.setWordMergeDocument(plantilla);
        m.setMergeOption(fmsPreview);
        QVERIFY(m.Execute());
        QVERIFY2(guion.cajas().isEmpty(), qPrintable(guion.textos().value(0)));
        QCOMPARE(m.cartas(), qint64(2));
        // -n makes Writer open the file as a new document without a name, so saving asks for one
        // and does not write over the file of the merge.
        QVERIFY(abiertos.contains(QStringLiteral("-n")));
        // The file to open comes last in the arguments, after the options, and the profile comes
        // first. Other tests use abiertos.last() to get at the letters in the same way.
        QCOMPARE(abiertos.last(), m.documentoMostrado());
        QVERIFY(abiertos.first().startsWith(QStringLiteral("-env:UserInstallation=file://")));
        const Leido l = leeOdf(leeFichero(m.documentoMostrado()));
        QVERIFY(l.bienFormado);
        QCOMPARE(l.parrafos, (QStringList{"Municipio Alcañiz (440131)", "Municipio Teruel (442160)"}));
        // The template itself is untouched.
        QVERIFY(!leeFichero(plantilla).contains("Alcañiz"));
        // The merge leaves this file in place because Writer would still be reading it. Here no
        // Writer is started, so the test removes it.
        QFile::remove(m.documentoMostrado());
    }

    // The prepared profile carries the first-start work and our settings, and the clerk's
    // Writer profile starts as a copy of it.
    void perfilPreparado()
    {
        const QString base = libreoffice::perfilPreparado();
        QVERIFY(!base.isEmpty());
        QVERIFY(base.startsWith(m_datosUsuario.path()));
        // registrymodifications.xcu is where LibreOffice keeps the settings of a user profile. The
        // pieces are compared as raw text, so the order of the attributes and the missing blanks
        // between the tags count.
        const QByteArray ajustes = leeFichero(base + QStringLiteral("/user/registrymodifications.xcu"));
        QVERIFY(ajustes.contains("oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false"));
        // Spanish whatever the desktop's language.
        QVERIFY(ajustes.contains("oor:name=\"UILocale\" oor:op=\"fuse\"><value>es-ES"));
        QVERIFY(ajustes.contains("oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\"><value>es-ES"));
        QVERIFY(ajustes.contains("oor:name=\"ooSetupLastVersion\""));
        QVERIFY(ajustes.contains("oor:name=\"LastCompatibilityCheckID\""));
        QVERIFY(!ajustes.contains("oor:name=\"OfficeRestartInProgress\" oor:op=\"fuse\"><value>true"));
        // Made once: a second call finds it.
        const QDateTime hecho = QFileInfo(base + QStringLiteral("/quorvel-firma")).lastModified();
        // The signature file serves as a witness: if the profile had been made again, its
        // modification time would have changed.
        QCOMPARE(libreoffice::perfilPreparado(), base);
        QCOMPARE(QFileInfo(base + QStringLiteral("/quorvel-firma")).lastModified(), hecho);
        // Nothing of the preparation is left beside it.
        QCOMPARE(QDir(QFileInfo(base).path())
                     .entryList({QStringLiteral("libreoffice-base-*")}, QDir::AllEntries)
                     .size(),
                 0);

        const QString perfil = libreoffice::perfilInteractivo();
        // Removes what an earlier test may have left, since the copy from the prepared profile is
        // made only when the clerk has none yet.
        QDir(perfil).removeRecursively();
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        QString error;
        QVERIFY(libreoffice::abreEnWriter({QStringLiteral("-n")}, {QStringLiteral("/x.fott")}, &error));
        QVERIFY(abiertos.first().startsWith(QStringLiteral("-env:UserInstallation=file://")));
        // The profile is passed as a URL, so blanks and accents in its path are percent-encoded.
        // The expected path has to be encoded in the same way before the ends are compared.
        QVERIFY(abiertos.first().endsWith(QUrl::fromLocalFile(perfil).path(QUrl::FullyEncoded)));
        // Byte for byte the same as in the prepared profile: the copy was made before the launcher
        // was called, and nothing was added on the way.
        QCOMPARE(leeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu")), ajustes);
        QVERIFY(QFileInfo::exists(perfil + QStringLiteral("/user/extensions")));
        // The clerk's own profile, once there, is Writer's: never replaced.
        QVERIFY(escribeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu"), "propio"));
        QVERIFY(libreoffice::abreEnWriter({QStringLiteral("-n")}, {QStringLiteral("/x.fott")}, &error));
        QCOMPARE(leeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu")),
                 QByteArray("propio"));
        // This profile holds a settings file that is not XML. Left there, it would be the starting
        // point of the next test that opens Writer.
        QDir(perfil).removeRecursively();
    }

    // A profile of the clerk's made before the program set the office's language and turned
    // its first-start dialogs off gets those settings, and keeps the clerk's own.
    void perfilAnteriorRecibeLosAjustes()
    {
        const QString perfil = libreoffice::perfilInteractivo();
        QDir(perfil).removeRecursively();
        // Two of the entries, the language and the tip of the day, have values that the program
        // must change. The third, the ruler, is a choice of the clerk's that the program has no
        // setting for and must leave alone.
        const QByteArray antes =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
            "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop "
            "oor:name=\"UILocale\" oor:op=\"fuse\"><value>en-US</value></prop></item>\n"
            "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
            "oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
            "<item oor:path=\"/org.openoffice.Office.Writer/Layout/Window\"><prop "
            "oor:name=\"Ruler\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
            "</oor:items>\n";
        QVERIFY(QDir().mkpath(perfil + QStringLiteral("/user")));
        QVERIFY(escribeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu"), antes));
        libreoffice::fijaLanzador([](const QString&, const QStringList&) { return true; });
        QString error;
        QVERIFY(libreoffice::abreEnWriter({}, {QStringLiteral("/x.odt")}, &error));
        const QByteArray despues = leeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu"));
        QVERIFY(despues.contains("oor:name=\"UILocale\" oor:op=\"fuse\"><value>es-ES"));
        // The old value must be gone. An entry with es-ES added beside the old one would pass the
        // check above, and which of the two counts would be left to LibreOffice.
        QVERIFY(!despues.contains("en-US"));
        QVERIFY(despues.contains("oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false"));
        QVERIFY(!despues.contains("<value>true</value>"));
        QVERIFY(despues.contains("oor:name=\"Ruler\" oor:op=\"fuse\"><value>false"));
        QVERIFY(despues.trimmed().endsWith("</oor:items>"));
        // Eight entries: the ruler and seven of the program's settings. A larger number would mean
        // that an old entry had stayed beside its new one.
        QCOMPARE(despues.count("<item "), 8);
        // Done once: the clerk may change them afterwards.
        QVERIFY(escribeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu"), antes));
        // The file has the old values again, so a second update would change it. That it stays
        // equal to antes shows that the update is remembered somewhere other than in the settings
        // themselves.
        QVERIFY(libreoffice::abreEnWriter({}, {QStringLiteral("/x.odt")}, &error));
        QCOMPARE(leeFichero(perfil + QStringLiteral("/user/registrymodifications.xcu")), antes);
        QDir(perfil).removeRecursively();
    }

    // The program prepares the profile in the background at its start; a letter asked for
    // meanwhile waits for that preparation, and so does one asked for while another program
    // prepares it; the program ending stops it. A stand-in soffice counts the preparations.
    void perfilEnSegundoPlano()
    {
        QTemporaryDir dir;
        // The value is kept because this test moves the cache to a folder of its own, where no
        // profile has been prepared yet. In the common folder another test may have made one
        // already, and there would be nothing to do in the background.
        const QByteArray datosAntes = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("datos"))));
        // A failed QVERIFY returns from the function at once, so the environment is put back by a
        // guard, which runs on every way out. Otherwise the tests that follow would use a folder
        // that has been deleted.
        const auto restaura = qScopeGuard([&] {
            qputenv("XDG_CACHE_HOME", datosAntes);
            qunsetenv("QV_ESPERA");
        });
        const QString soffice = dir.filePath(QStringLiteral("soffice"));
        // The script leaves a trace of each step beside itself: its process number, the files it
        // has open, a line per conversion and the number of its child. Then it writes what a real
        // run would: a settings file in the profile and, in the output folder, a text file named
        // after the source, so prueba.fodt gives prueba.txt. A question about the version ends
        // before any of this and is not counted.
        QVERIFY(escribeFichero(
            soffice,
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "case \"$1\" in --version) echo 'LibreOffice 7.4.7.2 prueba'; exit 0;; esac\n"
            "echo $$ > \"$d/pid\"\n"
            "ls -l /proc/$$/fd > \"$d/descriptores\"\n"
            "perfil=; salida=; antes=; ultimo=\n"
            "for a; do\n"
            "  case \"$a\" in -env:UserInstallation=file://*) perfil=\"${a#*file://}\";; esac\n"
            "  [ \"$antes\" = --outdir ] && salida=\"$a\"\n"
            "  antes=\"$a\"; ultimo=\"$a\"\n"
            "done\n"
            "echo \"$ultimo\" >> \"$d/conversiones\"\n"
            // Like LibreOffice's launcher, the work is done by a child process.
            "sleep \"${QV_ESPERA:-1}\" & echo $! > \"$d/hijo\"; wait\n"
            "mkdir -p \"$perfil/user\"\n"
            "printf '<oor:items>\\n</oor:items>\\n' > \"$perfil/user/registrymodifications.xcu\"\n"
            "b=$(basename \"$ultimo\"); echo x > \"$salida/${b%.*}.txt\"\n"));
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        libreoffice::fijaPrograma(soffice);
        // Counts the lines that name prueba.fodt, the document converted while preparing a
        // profile. The file is only ever added to, so the number grows over the whole test and
        // each check gives the total so far. Other conversions write other names.
        const auto preparaciones = [&] {
            return leeFichero(dir.filePath(QStringLiteral("conversiones"))).count("prueba.fodt");
        };
        const QString base = dir.filePath(QStringLiteral("datos/quorvel/libreoffice-base"));

        // At the start, in the background; a letter asked for meanwhile waits for it.
        {
            // The constructor starts the work in the background and the destructor ends it, so the
            // block sets how long the preparation may last. Inside it, the call to perfilPreparado
            // returns when the profile is there, and the count of 1 shows that it waited and did
            // not start a second preparation.
            libreoffice::PreparacionPerfil preparacion;
            QVERIFY(preparacion.enMarcha());
            QCOMPARE(libreoffice::perfilPreparado(), base);
            QCOMPARE(preparaciones(), 1);
        }
        QVERIFY(QFileInfo::exists(base + QStringLiteral("/quorvel-firma")));
        // Once made, a start prepares nothing.
        {
            libreoffice::PreparacionPerfil preparacion;
            QVERIFY(!preparacion.enMarcha());
        }
        QCOMPARE(preparaciones(), 1);

        // Another program is preparing it (it holds the lock): a letter waits, and takes that
        // program's profile when it is there.
        const QString hecho = dir.filePath(QStringLiteral("hecho"));
        // The finished profile is moved aside, so it looks as if there were none yet, and kept to
        // play the profile that the other program makes.
        QVERIFY(QDir().rename(base, hecho));
        {
            // The lock file has the same name as the one the program uses, next to the profile
            // folder. tryLock(0) does not wait: at this point nobody else may be holding it.
            QLockFile otro(base + QStringLiteral(".lock"));
            QVERIFY(otro.tryLock(0));
            QString obtenido = QStringLiteral("sin respuesta");
            // The call blocks, so it needs a thread of its own while this one plays the other
            // program and releases the lock.
            std::thread carta([&obtenido] { obtenido = libreoffice::perfilPreparado(); });
            // The script's preparation takes about a second. After a second and a half without an
            // answer, the call is waiting for the lock and not preparing a profile by itself.
            QTest::qWait(1500);
            QCOMPARE(obtenido, QStringLiteral("sin respuesta"));
            QVERIFY(QDir().rename(hecho, base));
            // The profile has to be in its place before the lock is released. The other way round,
            // the waiting call could get the lock, find nothing and start a preparation of its
            // own.
            otro.unlock();
            carta.join();
            QCOMPARE(obtenido, base);
        }
        QCOMPARE(preparaciones(), 1);

        // The program ends during a preparation: it stops, leaving neither a profile nor a
        // half-made one, nor soffice running.
        QVERIFY(QDir(base).removeRecursively());
        // The script would now take 30 seconds, so the preparation cannot come to its end by
        // itself before the block below is left.
        qputenv("QV_ESPERA", "30");
        // The file is left over from the first preparation. With it gone, its appearance means
        // that the new run has started its child.
        QFile::remove(dir.filePath(QStringLiteral("hijo")));
        {
            libreoffice::PreparacionPerfil preparacion;
            QVERIFY(preparacion.enMarcha());
            // Waits until the child is running, so that the end of the program meets the
            // preparation in the middle. The script notes the conversion before it starts the
            // child, so the count is already 2 by then.
            QTRY_VERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("hijo"))));
            QCOMPARE(preparaciones(), 2);
        }
        // A process is alive while its entry in /proc says so (a zombie has ended).
        const auto vivo = [&dir](const char* fichero) {
            // A missing number counts as alive, so that a check for an ended process fails, and
            // does not pass, when the script never wrote it. The state letter stands two places
            // after the last closing bracket, as in "123 (sleep) S 1"; looking for the last one
            // matters because the command's name may have brackets in it.
            const QByteArray pid = leeFichero(dir.filePath(QLatin1String(fichero))).trimmed();
            const QByteArray stat = leeFichero(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            return pid.isEmpty() || (!stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z");
        };
        // Both have to be gone: the script itself and the child it was waiting for. Stopping just
        // the process that was started would leave the child running.
        QVERIFY(!vivo("pid"));
        QVERIFY(!vivo("hijo"));
        QVERIFY(!QFileInfo::exists(base));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("datos/quorvel")))
                     .entryList({QStringLiteral("libreoffice-base-*")}, QDir::AllEntries)
                     .size(),
                 0);
        // The next start prepares it again, and clears what a killed program left behind.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("datos/quorvel/libreoffice-base-Abc123/perfil"))));
        // From here on the script does not wait, as the point now is what the preparation cleans
        // up and not when it ends.
        qputenv("QV_ESPERA", "0");
        {
            libreoffice::PreparacionPerfil preparacion;
            QVERIFY(preparacion.enMarcha());
            QCOMPARE(libreoffice::perfilPreparado(), base);
        }
        // The first, the one that was stopped and this one. The run in which the other program
        // held the lock added none.
        QCOMPARE(preparaciones(), 3);
        QVERIFY(QFileInfo::exists(base + QStringLiteral("/quorvel-firma")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("datos/quorvel/libreoffice-base-Abc123"))));

        // A program started from here does not inherit the files this one has open (the
        // database engine opens its files so that they would be).
        QString error;
        const QByteArray marca = QFile::encodeName(dir.filePath(QStringLiteral("abierto.fdb")));
        QVERIFY(escribeFichero(QString::fromLocal8Bit(marca), "x"));
        // Opened without O_CLOEXEC, so a program started in the plain way would inherit it. The
        // check after the next one makes sure of that, since otherwise the test would show
        // nothing.
        const int fd = ::open(marca.constData(), O_RDONLY);
        // Numbers 0 to 2 are the standard streams, which a started program gets in any case.
        QVERIFY(fd > 2);
        QVERIFY(!(::fcntl(fd, F_GETFD) & FD_CLOEXEC));
        QVERIFY(escribeFichero(dir.filePath(QStringLiteral("otra.fodt")), "x"));
        QVERIFY(libreoffice::convierte({dir.filePath(QStringLiteral("otra.fodt"))},
                                       QStringLiteral("txt"), dir.path(), &error));
        ::close(fd);
        const QByteArray heredados = leeFichero(dir.filePath(QStringLiteral("descriptores")));
        // A check on the test itself: the listing has to show standard input at least. An empty
        // listing would not hold the marked file either, and the next check would pass for
        // nothing.
        QVERIFY(heredados.contains(" 0 -> "));
        QVERIFY2(!heredados.contains(marca), heredados.constData());

        // A conversion interrupted ends soffice and what it started.
        qputenv("QV_ESPERA", "30");
        QFile::remove(dir.filePath(QStringLiteral("hijo")));
        QVERIFY(escribeFichero(dir.filePath(QStringLiteral("carta.fodt")), "x"));
        int llamadas = 0;
        // The last argument is asked again and again during the conversion, and the work goes on
        // while it returns true. Calls are counted only once the child exists: the first two then
        // return true and the third false. The interruption thus comes when there is a child to
        // end, and after the conversion has gone on for some rounds.
        QVERIFY(!libreoffice::convierte({dir.filePath(QStringLiteral("carta.fodt"))},
                                        QStringLiteral("pdf"), dir.path(), &error, [&] {
                                            return QFileInfo::exists(dir.filePath(
                                                       QStringLiteral("hijo"))) &&
                                                           ++llamadas > 2
                                                       ? false
                                                       : true;
                                        }));
        QCOMPARE(error, QStringLiteral("interrumpida"));
        QVERIFY(!vivo("pid"));
        QVERIFY(!vivo("hijo"));
    }

    // ---------------------------------------------------------------------------------------
    // Real merges through LibreOffice: one per template form an office may have.

    void combinacionReal_data()
    {
        // Each row names a file of the test data in another format, and what differs in its
        // content is taken into account by the number of pages: the odt alone has a second page
        // and an address frame.
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("paginasPorCarta");
        QTest::newRow("docx con MERGEFIELD simples y complejos") << "carta.docx" << int(fmsPdf) << 1;
        QTest::newRow("dot de Word 97") << "carta.dot" << int(fmsPdf) << 1;
        QTest::newRow("odt con campos de base de datos, a la impresora")
            << "carta.odt" << int(fmsPrint) << 2;
    }
    void combinacionReal()
    {
        QFETCH(QString, plantilla);
        QFETCH(int, opcion);
        QFETCH(int, paginasPorCarta);
        if (libreoffice::programa().isEmpty())
            QSKIP("LibreOffice no está instalado");
        QTemporaryDir dir;
        MensajesGuionados guion;
        const QString datos = dir.filePath(QStringLiteral("T_DATOS.TXT"));
        QVERIFY(escribeFichero(datos, ficheroDatos(cabeceraPrueba(), filasPrueba())));
        // The template is copied so that a test run never leaves a conversion behind in the
        // sources, and checked unchanged afterwards.
        const QString copia = dir.filePath(plantilla);
        // The copy is what the merge gets, so a converted version or a changed template would show
        // up in the temporary folder.
        QVERIFY(QFile::copy(kDatos + u'/' + plantilla, copia));
        const QByteArray antes = leeFichero(copia);
        QString pdf = dir.filePath(QStringLiteral("cartas.pdf"));
        TmsWordMerge m;
        m.setMergeOption(TfmsMergeOptions(opcion));
        m.setMergedFileName(pdf);
        if (opcion == fmsPrint) {
            // Has to be set before the merge. init removes it again before the next test, also
            // when this one fails half way.
            qputenv("QUORVEL_LP", lpFalso(dir.path()).toUtf8());
            m.setImpresora(QStringLiteral("Oficina"), 2);
        }
        // Starts from a data file that exists already, so no query and no database are needed. In
        // mensajesDelComponente and vistaPrevia the component writes that file itself from the
        // query.
        QVERIFY(m.combinaFichero(copia, datos));
        QVERIFY2(guion.cajas().isEmpty(), qPrintable(guion.textos().value(0)));
        QCOMPARE(m.cartas(), qint64(3));
        QCOMPARE(leeFichero(copia), antes);
        if (opcion == fmsPrint) {
            // The first four words are the printer and the number of copies. What follows is left
            // out of the comparison, as it holds a temporary file name.
            QCOMPARE(QString::fromUtf8(leeFichero(dir.filePath(QStringLiteral("lp.args"))))
                         .section(u' ', 0, 3),
                     QStringLiteral("-d Oficina -n 2"));
            pdf = dir.filePath(QStringLiteral("impreso.pdf"));
        }
        const QString texto = textoPdf(pdf);
        // Each letter on pages of its own, every field replaced, in row order.
        const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
        // pdftotext ends each page with a form feed, and the empty piece after the last one is
        // skipped. With two pages per letter, three letters give six.
        QCOMPARE(paginas.size(), 3 * paginasPorCarta);
        QVERIFY2(!texto.contains(u'«') && !texto.contains(u'<'), qPrintable(texto));
        const QList<QStringList> filas = filasPrueba();
        for (int i = 0; i < 3; ++i) {
            const QStringList& f = filas.at(i);
            // Every page of the letter has that letter's header and footer, and nothing of
            // another letter's.
            for (int k = 0; k < paginasPorCarta; ++k) {
                // Letters come one after the other with all their pages: the second page of the
                // second letter, i = 1 and k = 1, is at position 3. simplified turns line breaks
                // and runs of blanks into one blank, so it does not matter where LibreOffice broke
                // the lines.
                const QString pagina = paginas.at(i * paginasPorCarta + k).simplified();
                QVERIFY2(pagina.contains(QStringLiteral("Cabecera: %1").arg(f[1])),
                         qPrintable(pagina));
                QVERIFY2(pagina.contains(QStringLiteral("Pie: mesa %1").arg(f[4])),
                         qPrintable(pagina));
                // The names of the other two letters must not be on the page. This would catch a
                // header that shows the value set by the letter before.
                for (int j = 0; j < 3; ++j)
                    QVERIFY2(j == i || !pagina.contains(filas.at(j)[1]), qPrintable(pagina));
            }
            // The letter itself, with its table and its footnote, on its first page (and the
            // odt's address frame, anchored to the page).
            const QString pagina = paginas.at(i * paginasPorCarta).simplified();
            // Of the three templates the odt is the one with two pages, and also the one with the
            // address frame, so the number of pages serves to tell it apart.
            if (paginasPorCarta > 1)
                QVERIFY2(pagina.contains(QStringLiteral("Ventanilla: %1").arg(f[1])),
                         qPrintable(pagina));
            QVERIFY2(pagina.contains(QStringLiteral("Tabla: %1").arg(f[6])), qPrintable(pagina));
            // The pattern that follows also asks for a 1 in front of the note, at the start or
            // after a blank, so that a 2 or a 3 in the later letters does not pass, nor a number
            // that ends in 1.
            QVERIFY2(pagina.contains(QStringLiteral("Nota: %1").arg(f[5])), qPrintable(pagina));
            // The note is the letter's first, whichever letter it is.
            QVERIFY2(pagina.contains(QRegularExpression(QStringLiteral("(^| )1 ?Nota: %1").arg(f[5]))),
                     qPrintable(pagina));
            if (paginasPorCarta > 1)
                QVERIFY2(paginas.at(i * paginasPorCarta + 1)
                             .simplified()
                             .contains(QStringLiteral("Segunda página de %1.").arg(f[1])),
                         qPrintable(paginas.at(i * paginasPorCarta + 1)));
            QVERIFY2(pagina.contains(QStringLiteral("Carta para %1 %2.").arg(f[0], f[1])),
                     qPrintable(pagina));
            // The first row has no number after the post, which leaves two blanks in the expected
            // text. It is simplified like the page, so that both have one.
            QVERIFY2(pagina.contains(QStringLiteral("Cargo: %1 %2 de la mesa %3.")
                                         .arg(f[2], f[3], f[4])
                                         .simplified()),
                     qPrintable(pagina));
            QVERIFY2(pagina.contains(QStringLiteral("Segundo apellido: %1; municipio: %2. Fin")
                                         .arg(f[5], f[6])),
                     qPrintable(pagina));
        }
    }

    // The letters' PDF on a disk without room for it: a failure with the cause and the file,
    // and nothing left under the name. On a device (or a link to one) it is written there and
    // the device stays what it was. A written file has the database's mode.
    void cartasEnDiscoLlenoODispositivo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("disco lleno") << QStringLiteral("lleno");
        QTest::newRow("enlace a un dispositivo") << QStringLiteral("dispositivo");
        QTest::newRow("fichero con el modo de la base") << QStringLiteral("modo");
    }
    void cartasEnDiscoLlenoODispositivo()
    {
        QFETCH(QString, caso);
        if (libreoffice::programa().isEmpty())
            QSKIP("LibreOffice no está instalado");
        // A file system of 4 MiB, small enough to be filled. Mounting it needs an administrator,
        // so the test is skipped for others.
        DiscoPequeno disco(4 << 20);
        if (!disco.ok())
            QSKIP("No se puede montar un sistema de ficheros pequeño (hace falta ser administrador)");
        // The data file and the template are on the normal disk. Only the PDF goes to the small
        // one, so the lack of space can affect nothing else.
        QTemporaryDir dir;
        MensajesGuionados guion;
        const QString datos = dir.filePath(QStringLiteral("T_DATOS.TXT"));
        QVERIFY(escribeFichero(datos, ficheroDatos(cabeceraPrueba(), filasPrueba())));
        const QString plantilla = dir.filePath(QStringLiteral("carta.odt"));
        QVERIFY(QFile::copy(kDatos + QStringLiteral("/carta.odt"), plantilla));
        const QString pdf = disco.ruta(QStringLiteral("cartas.pdf"));
        const QString nulo = disco.ruta(QStringLiteral("nulo"));
        if (caso == QLatin1String("lleno")) {
            // With 8 KiB left there is room to create the file and begin it, but not to finish it.
            // The failure therefore comes while writing, when a part of the PDF could already be
            // on the disk.
            QVERIFY(disco.dejaLibres(8 * 1024));
        } else if (caso == QLatin1String("dispositivo")) {
            QVERIFY(::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
            // The name given for the PDF is a link, and the device is behind it. A merge that
            // wrote a temporary file and renamed it over that name would replace the link, which
            // the checks at the end would show.
            QVERIFY(QFile::link(nulo, pdf));
        }
        TmsWordMerge m;
        m.setMergeOption(fmsPdf);
        m.setMergedFileName(pdf);
        // Read and write for owner and group, that is 0660, which is compared with the mode of the
        // file at the end. The umask of the test run must not take the group's rights away.
        m.setPermisos(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::WriteGroup);
        const bool ok = m.combinaFichero(plantilla, datos);
        if (caso == QLatin1String("lleno")) {
            QVERIFY(!ok);
            QCOMPARE(m.cartas(), qint64(0));
            QCOMPARE(guion.cajas().size(), 1);
            const QString texto = guion.textos().value(0);
            QVERIFY2(texto.contains(QStringLiteral("No queda espacio en el disco")) &&
                         texto.contains(pdf),
                     qPrintable(texto));
            // The list must hold the file that takes up the space and nothing more: no
            // half-written PDF and no temporary file. It starts with a dot, so hidden files have
            // to be included, and they would show a hidden remnant too.
            QCOMPARE(QDir(disco.carpeta()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral(".relleno")});
            return;
        }
        QVERIFY2(ok, qPrintable(guion.textos().value(0)));
        QCOMPARE(m.cartas(), qint64(3));
        struct stat st;
        if (caso == QLatin1String("dispositivo")) {
            // isSymLink and the stat that follows look at the two halves: the name is still a
            // link, and what it leads to, followed by stat, is still a character device and not a
            // plain file.
            QVERIFY(QFileInfo(pdf).isSymLink());
            QVERIFY(::stat(QFile::encodeName(nulo).constData(), &st) == 0);
            QVERIFY(S_ISCHR(st.st_mode));
            // Qt lists devices only when QDir::System is asked for. Without it the list would lack
            // the device, and a file put in its place would not stand out.
            QCOMPARE(QDir(disco.carpeta()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                     (QStringList{QStringLiteral("cartas.pdf"), QStringLiteral("nulo")}));
            return;
        }
        // Three letters of two pages each, so the file is complete and not just there.
        QCOMPARE(textoPdf(pdf).split(u'\f', Qt::SkipEmptyParts).size(), 6);
        QVERIFY(::stat(QFile::encodeName(pdf).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0660));
    }

    // ---------------------------------------------------------------------------------------
    // Individual printing

    void impresionIndividual_data()
    {
        QTest::addColumn<QString>("plantilla"); // typed in the dialog
        QTest::addColumn<int>("ordenCarga");     // of the grid's row (0: empty grid)
        QTest::addColumn<QString>("mensaje");    // box shown (empty: none)
        QTest::addColumn<bool>("carta");         // a letter went to Writer
        QTest::addColumn<bool>("cerrado");       // the dialog closed
        // With no row in the grid there is nobody to write to: the button does nothing, shows no
        // message and leaves the dialog open.
        QTest::newRow("rejilla vacía") << "carta.fodt" << 0 << "" << false << false;
        QTest::newRow("campo vacío") << "" << 7 << "El documento MS-Word indicado no existe"
                                     << false << false;
        // The folder that was typed is not used; the file of the same name in WTextos is. With a
        // letter made, the dialog closes by itself.
        QTest::newRow("plantilla de otra carpeta, la de WTextos")
            << "/otra/carpeta/carta.fodt" << 7 << "" << true << true;
        // The table has a row with number 7 and none with 8, so the query finds nobody. No letter
        // is made and the dialog stays open.
        QTest::newRow("persona que no está") << "carta.fodt" << 8 << "" << false << false;
    }
    void impresionIndividual()
    {
        QFETCH(QString, plantilla);
        QFETCH(int, ordenCarga);
        QFETCH(QString, mensaje);
        QFETCH(bool, carta);
        QFETCH(bool, cerrado);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'V', "
            "'T', 'A', 2, 1, 7, 'Núñez', 'Peña', 'María', 'M')")));
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        QVERIFY(escribeFichero(CarpetaWTextos(base.carpeta()) + QStringLiteral("/carta.fodt"),
                               fodt({}, "<text:p>" + campo("DONABR") + ' ' +
                                            campo("NOMBREYAPELLIDOS") + ", " + campo("PV") +
                                            ' ' + campo("ORPV") + "</text:p>")));
        MensajesGuionados guion;
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        TVImprInd d(base.carpeta(), OrigenFusion::QResult, ordenCarga, 1);
        d.setPlantilla(plantilla);
        // Without being shown the dialog would count as not visible from the start, and the check
        // that it closed would say nothing.
        d.show();
        d.findChild<QPushButton*>(QStringLiteral("ToolbarButton971"))->click();
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(guion.titulos(), QStringList{QStringLiteral("ATENCION")});
        QCOMPARE(!abiertos.isEmpty(), carta);
        QCOMPARE(d.isVisible(), !cerrado);
        if (carta) {
            const Leido l = leeOdf(leeFichero(abiertos.last()));
            // Each piece of the line comes from a column put into words: SEXO 'M' gives "Dª", the
            // name is joined and set in capitals, PV 'V' gives "VOCAL" and ORPV 2 gives "2º".
            QCOMPARE(l.parrafos, QStringList{QStringLiteral("Dª MARÍA NÚÑEZ PEÑA, VOCAL 2º")});
            QFile::remove(abiertos.last());
        }
        // Neither the data file nor the merge table stays behind.
        QCOMPARE(QDir(base.carpeta()).entryList({"T_*.TXT"}, QDir::Files), QStringList());
        // RDB$RELATIONS is the catalogue of tables in Firebird. STARTING WITH takes the underscore
        // literally, whereas LIKE would read it as any character.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH "
                     "'T_'")).toInt(),
                 0);
    }

    // ---------------------------------------------------------------------------------------
    // The design assistant

    void asistenteNavegacion()
    {
        QTemporaryDir carpeta;
        TVAsisWord a(carpeta.path());
        // Puts the state in one line: the page, its label and a 1 or 0 for each of the buttons
        // previous, next and finish. "1 Página 1/3 010" is the first page, where only next can be
        // pressed.
        const auto estado = [&a]() {
            return QStringLiteral("%1 %2 %3%4%5")
                .arg(a.paginaActual())
                .arg(a.findChild<QLabel*>(QStringLiteral("lbPagina"))->text())
                .arg(a.findChild<QPushButton*>(QStringLiteral("btPrevio"))->isEnabled())
                .arg(a.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->isEnabled())
                .arg(a.findChild<QPushButton*>(QStringLiteral("btTerminar"))->isEnabled());
        };
        QCOMPARE(estado(), QStringLiteral("1 Página 1/3 010"));
        a.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->click();
        // The choice that is set at the start leads to the page with the existing templates, which
        // is number 3 inside the window. Page 2 is skipped, so the label counts this one as the
        // second of two.
        QCOMPARE(estado(), QStringLiteral("3 Página 2/2 101"));
        a.findChild<QPushButton*>(QStringLiteral("btPrevio"))->click();
        // Going back leaves the total at 2 and does not return to the 3 of the start, since with
        // either choice there are two pages to go through.
        QCOMPARE(estado(), QStringLiteral("1 Página 1/2 010"));
        a.findChild<QRadioButton*>(QStringLiteral("rbCrear"))->setChecked(true);
        a.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->click();
        QCOMPARE(estado(), QStringLiteral("2 Página 2/2 101"));
    }

    void asistenteNuevo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("existe");       // a template of that name is already there
        QTest::addColumn<bool>("sobreescribe"); // answer to the overwrite question
        QTest::addColumn<bool>("hayPlantilla"); // Plantilla.fodt is in WTextos
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("creado");       // the new template holds Plantilla's text
        // A name made of blanks is as good as none. Plantilla.fodt is there, so the message can
        // come from the name alone.
        QTest::newRow("nombre en blanco") << "   " << false << false << true
                                          << QStringList{"Debe indicar el nombre del documento Word."}
                                          << false;
        // The blanks around the name are cut off before the file name is made. The test looks for
        // "Carta de aviso.fodt", so a file with blanks in its name would not be found.
        QTest::newRow("nombre con blancos alrededor") << "  Carta de aviso  " << false << false
                                                      << true << QStringList() << true;
        // The line breaks in the message are single CR characters, in the text as it is handed to
        // the box, and the comparison includes them and the blanks.
        QTest::newRow("ya existe, no sobreescribir")
            << "Carta de aviso" << true << false << true
            << QStringList{"EL DOCUMENTO INDICADO YA EXISTE\r\r     ¿ Desea sobreescribir el "
                           "archivo ?\r"}
            << false;
        QTest::newRow("ya existe, sobreescribir")
            << "Carta de aviso" << true << true << true
            << QStringList{"EL DOCUMENTO INDICADO YA EXISTE\r\r     ¿ Desea sobreescribir el "
                           "archivo ?\r"}
            << true;
        // The assistant has nothing to copy without Plantilla.fodt. It says so, stays open and
        // creates no empty file.
        QTest::newRow("sin plantilla en blanco")
            << "Carta de aviso" << false << false << false
            << QStringList{"No existe la plantilla para la creación de nuevos documentos."}
            << false;
    }
    void asistenteNuevo()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, existe);
        QFETCH(bool, sobreescribe);
        QFETCH(bool, hayPlantilla);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, creado);
        QTemporaryDir carpeta;
        const QString wtextos = CarpetaWTextos(carpeta.path());
        QDir().mkpath(wtextos);
        // Each file gets a text of its own, so the content found at the end tells where it came
        // from: the blank template, or the one the office already had.
        if (hayPlantilla)
            QVERIFY(escribeFichero(wtextos + QStringLiteral("/Plantilla.fodt"), "EN BLANCO"));
        QVERIFY(escribeFichero(wtextos + QStringLiteral("/Campos de combinación.fodt"), "CAMPOS"));
        const QString destino = wtextos + QStringLiteral("/Carta de aviso.fodt");
        if (existe)
            QVERIFY(escribeFichero(destino, "DE LA OFICINA"));
        MensajesGuionados guion;
        // The answer has to be ready before the question comes, because the box is answered within
        // the click on the button and the test has no turn in between.
        guion.responde(sobreescribe);
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        TVAsisWord a(carpeta.path());
        a.show();
        a.findChild<QRadioButton*>(QStringLiteral("rbCrear"))->setChecked(true);
        a.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->click();
        // The name is typed key by key, as a clerk would, and not set by code, so whatever the
        // window does on each key also runs.
        QTest::keyClicks(a.findChild<QLineEdit*>(QStringLiteral("cDocumento")), nombre);
        a.findChild<QPushButton*>(QStringLiteral("btTerminar"))->click();
        QCOMPARE(guion.textos(), mensajes);
        for (const QString& t : guion.titulos())
            QCOMPARE(t, QStringLiteral("Documento Word"));
        // The question about overwriting starts on No, so pressing Enter without reading it does
        // not destroy the office's template.
        if (existe)
            QCOMPARE(guion.cajas().first().defaultNo, true);
        // The assistant closes after creating the template and stays open in the other cases, so
        // that the name can be corrected.
        QCOMPARE(a.isVisible(), !creado);
        // A file that does not exist reads as empty. The three outcomes are thus the copy of the
        // blank template, the old content untouched, or nothing at all.
        QCOMPARE(leeFichero(destino), creado ? QByteArray("EN BLANCO")
                                             : existe ? QByteArray("DE LA OFICINA") : QByteArray());
        if (creado) {
            // Writer opens the new template for editing, with the field list beside it.
            QCOMPARE(abiertos.mid(abiertos.size() - 3),
                     (QStringList{"-o", destino, wtextos + QStringLiteral("/Campos de combinación.fodt")}));
        } else {
            // When nothing was created, Writer must not be started either, not even with the list
            // of fields.
            QVERIFY(abiertos.isEmpty());
        }
    }

    void asistenteExistente()
    {
        QTemporaryDir carpeta;
        const QString wtextos = CarpetaWTextos(carpeta.path());
        QDir().mkpath(wtextos);
        // The names are UTF-8 literals held as plain characters, so they are converted explicitly;
        // the accent in "combinación" would suffer in a Latin-1 conversion.
        for (const char* f : {"N1a_N1b.dot", "Otra carta.fodt", "Campos de combinación.fodt"})
            QVERIFY(escribeFichero(wtextos + u'/' + QString::fromUtf8(f), "x"));
        MensajesGuionados guion;
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        TVAsisWord a(carpeta.path());
        a.show();
        a.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->click();
        auto* lista = a.findChild<QListWidget*>(QStringLiteral("lbDocumentos"));
        // All three files are in the list: the extensions .dot and .fodt are both shown, and so is
        // the document with the fields.
        QCOMPARE(lista->count(), 3);
        // Nothing has been selected yet, so finishing has to ask for a choice. The window stays
        // open and Writer is not started.
        a.findChild<QPushButton*>(QStringLiteral("btTerminar"))->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Elija un documento")});
        QVERIFY(a.isVisible());
        QVERIFY(abiertos.isEmpty());
        const QList<QListWidgetItem*> otra = lista->findItems(QStringLiteral("Otra carta.fodt"), Qt::MatchExactly);
        QCOMPARE(otra.size(), 1);
        lista->setCurrentItem(otra.first());
        // A double click acts as Terminar.
        emit lista->itemDoubleClicked(otra.first());
        QVERIFY(!a.isVisible());
        QVERIFY(abiertos.contains(wtextos + QStringLiteral("/Otra carta.fodt")));
        // Still just the message from the first attempt: opening the template added none.
        QCOMPARE(guion.textos().size(), 1);
    }

    // ---------------------------------------------------------------------------------------
    // Models 1, 2 and 3 of the printing page, shown on screen

    void modelosDeLaPagina_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("elegida");   // model 3's template as typed
        QTest::addColumn<int>("cargo");         // FiltroCargo
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("personas"); // letters shown in Writer, in order
        // Builds the message expected for letters shown in Writer from the one part that changes,
        // the count by posts.
        const auto hechas = [](const char* cuantas) {
            return QStringList{QStringLiteral("Se han preparado %1.\rLibreOffice Writer las "
                                              "muestra para revisarlas e imprimirlas.")
                                   .arg(QString::fromUtf8(cuantas))};
        };
        const QStringList todas{"ANA MUÑOZ GIL", "EVA SANZ RUIZ", "LUIS PEÑA GIL"};
        // In the data Ana is P and T, Luis V and T, and Eva V and S. Eva is therefore counted as
        // the substitute, although her post is that of Luis.
        QTest::newRow("modelo 1, todos")
            << 1 << "" << int(FiltroCargo::Todos)
            << hechas("3 cartas: 1 presidente, 1 vocal, 1 suplente") << todas;
        // The post filter is seen only with model 3: one left from it narrows nothing else.
        QTest::newRow("modelo 1, vocales y suplentes (filtro que quedó del modelo 3)")
            << 1 << "" << int(FiltroCargo::Vocales)
            << hechas("3 cartas: 1 presidente, 1 vocal, 1 suplente") << todas;
        QTest::newRow("modelo 1, presidentes y suplentes (filtro que quedó del modelo 3)")
            << 1 << "" << int(FiltroCargo::Presidentes)
            << hechas("3 cartas: 1 presidente, 1 vocal, 1 suplente") << todas;
        // The folder has templates for model 1 and model 3 only. The message is that of the merge
        // itself, while the missing template of model 3 is reported in the words of the page, as
        // the last row shows.
        QTest::newRow("modelo 2 sin su plantilla")
            << 2 << "" << int(FiltroCargo::Vocales)
            << QStringList{"No se encuentra el documento Word a fusionar"} << QStringList();
        // The filter goes by the post and lets its substitutes through: of the three people it
        // leaves Luis and Eva. The quotes and the folder around the typed name are dropped.
        QTest::newRow("modelo 3 entre comillas y de otra carpeta")
            << 3 << "\"/otra/Mi carta.fodt\"" << int(FiltroCargo::Vocales)
            << hechas("2 cartas: 1 vocal, 1 suplente")
            << QStringList{"EVA SANZ RUIZ", "LUIS PEÑA GIL"};
        // Ana is the only one with the post of president, and none of the substitutes belongs to
        // it. With one letter the message has to be in the singular.
        QTest::newRow("modelo 3, presidentes y suplentes")
            << 3 << "Mi carta.fodt" << int(FiltroCargo::Presidentes)
            << hechas("1 carta: 1 presidente") << QStringList{"ANA MUÑOZ GIL"};
        QTest::newRow("modelo 3 que no está en WTextos")
            << 3 << "Otra.fodt" << int(FiltroCargo::Todos)
            << QStringList{"El documento MS-Word indicado no existe"} << QStringList();
    }
    void modelosDeLaPagina()
    {
        QFETCH(int, modelo);
        QFETCH(QString, elegida);
        QFETCH(int, cargo);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, personas);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', "
            "'T', 'A', 1, 1, 1, 'Muñoz', 'Gil', 'Ana', 'M')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'V', "
            "'T', 'A', 1, 1, 2, 'Peña', 'Gil', 'Luis', 'V')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'V', "
            "'S', 'A', 1, 1, 3, 'Sanz', 'Ruiz', 'Eva', 'M')")));
        // The folder gets N1a_N1b for model 1 and "Mi carta" for model 3, both with the same body:
        // a single field with the name. The paragraphs read back are then exactly the list of
        // people.
        const QString wtextos = CarpetaWTextos(base.carpeta());
        QDir().mkpath(wtextos);
        const QByteArray carta = fodt({}, "<text:p>" + campo("NOMBREYAPELLIDOS") + "</text:p>");
        QVERIFY(escribeFichero(wtextos + QStringLiteral("/N1a_N1b.fodt"), carta));
        QVERIFY(escribeFichero(wtextos + QStringLiteral("/Mi carta.fodt"), carta));
        MensajesGuionados guion;
        QStringList abiertos;
        libreoffice::fijaLanzador([&abiertos](const QString&, const QStringList& a) {
            abiertos = a;
            return true;
        });
        FiltrosAvisos filtros;
        filtros.cargo = FiltroCargo(cargo);
        // The true at the end asks for the letters on the screen; impresoraDeLaPagina makes the
        // same call with false to go to the printer. The first argument is the parent window, and
        // there is none here.
        ImprimeModeloCartas(nullptr, base.carpeta(), Modelo(modelo), elegida, filtros, true);
        QStringList textos;
        for (const QString& t : guion.textos())
            textos << t;
        QCOMPARE(textos, mensajes);
        if (personas.isEmpty()) {
            // Where a message takes the place of the letters, nothing may be opened in Writer.
            QVERIFY(abiertos.isEmpty());
        } else {
            QVERIFY(!abiertos.isEmpty());
            // Shown from the run's private folder, readable by the clerk alone.
            QCOMPARE(QFileInfo(abiertos.last()).path(), temporales::carpetaPrivada());
            // Qt reports the rights of the current user in bits of their own, beside those of the
            // owner. They are masked out, so that what remains can be compared with read, write
            // and enter for the owner and nothing for others.
            QCOMPARE(QFileInfo(temporales::carpetaPrivada()).permissions() &
                         ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const Leido l = leeOdf(leeFichero(abiertos.last()));
            QStringList obtenidas = l.parrafos;
            // Sorted because the expected names are in alphabetical order. The comparison is about
            // who gets a letter, and the order in which the letters are printed is not checked
            // here.
            obtenidas.sort();
            QCOMPARE(obtenidas, personas);
            QFile::remove(abiertos.last());
        }
        QCOMPARE(QDir(base.carpeta()).entryList({"T_*.TXT"}, QDir::Files), QStringList());
    }

    // "Impresora": Qt's dialog chooses; printing to a file writes the letters as that PDF and
    // sends nothing to a printer; cancelling does nothing.
    void impresoraDeLaPagina_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<bool>("interrumpe"); // "Interrumpir" pressed as the letters are made
        QTest::addColumn<QString>("fichero"); // as the dialog gives it
        QTest::addColumn<QString>("escrito"); // the PDF expected; empty for none
        QTest::addColumn<QStringList>("mensajes");
        // %1: the file written.
        QTest::newRow("a un fichero sin extensión")
            << true << false << "cartas impresas" << "cartas impresas.pdf"
            << QStringList{"Se han escrito 2 cartas: 1 presidente, 1 vocal (2 páginas)\ren %1."};
        // The dialog gives a file name even when it is cancelled. The name must not be used in
        // that case, neither for a file nor for a message.
        QTest::newRow("cancelado") << false << false << "cartas.pdf" << "" << QStringList();
        QTest::newRow("interrumpido")
            << true << true << "cartas.pdf" << ""
            << QStringList{"Se ha interrumpido la preparación de las cartas."};
    }
    void impresoraDeLaPagina()
    {
        QFETCH(bool, acepta);
        QFETCH(bool, interrumpe);
        QFETCH(QString, fichero);
        QFETCH(QString, escrito);
        QFETCH(QStringList, mensajes);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', "
            "'T', 'A', 1, 1, 1, 'Muñoz', 'Gil', 'Ana', 'M')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'V', "
            "'T', 'A', 1, 1, 2, 'Peña', 'Gil', 'Luis', 'V')")));
        const QString wtextos = CarpetaWTextos(base.carpeta());
        QDir().mkpath(wtextos);
        QVERIFY(escribeFichero(wtextos + QStringLiteral("/N1a_N1b.fodt"),
                               fodt({}, "<text:p>" + campo("NOMBREYAPELLIDOS") + "</text:p>")));
        // A printer would be reached through lp: a missing one makes any attempt a message.
        qputenv("QUORVEL_LP", QFile::encodeName(base.carpeta() + QStringLiteral("/no-hay-lp")));
        const QString salida = base.carpeta() + u'/' + fichero;
        // Answers in place of Qt's print dialog: it sets up the printer as a clerk would who chose
        // to print to a PDF file, and its return value is the button pressed. The answer that was
        // installed before is returned, so it can be put back after the call.
        const auto anterior = dialogos::respondeImpresora([&](QPrinter& impresora, int) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(salida);
            return acepta;
        });
        MensajesGuionados guion;
        int pulsado = 0;
        QTimer pulsa;
        if (interrumpe) {
            // Runs while the letters are made, from the events the progress window lets in.
            connect(&pulsa, &QTimer::timeout, this, [&pulsado] {
                // The window with the progress belongs to the code under test and is found by the
                // name of its button among the windows on the screen. A window without such a
                // button gives a null pointer and is passed over.
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* b = w->findChild<QPushButton*>(QStringLiteral("btInterrumpir"));
                    if (w->isVisible() && b && b->isEnabled()) {
                        b->click();
                        ++pulsado;
                    }
                }
            });
            // An interval of 0 fires each time the event loop has nothing else to do, so the
            // button is pressed at the first chance that the progress window gives.
            pulsa.start(0);
        }
        ImprimeModeloCartas(nullptr, base.carpeta(), Modelo::N1aN1b, QString(), FiltrosAvisos{},
                            false);
        pulsa.stop();
        // Put back before the checks begin. A check that fails leaves the function, and the answer
        // would then stay in place with references to variables that no longer exist.
        dialogos::respondeImpresora(anterior);
        // Exactly one press: after it the button has to be disabled or its window gone, since the
        // timer goes on firing and would press it again.
        QCOMPARE(pulsado, interrumpe ? 1 : 0);
        // The path is known only now, as the folder is temporary. Messages without %1 are left
        // alone, because arg expects a place marker to fill.
        for (QString& m : mensajes)
            if (m.contains(QStringLiteral("%1")))
                m = m.arg(QDir::toNativeSeparators(base.carpeta() + u'/' + escrito));
        QCOMPARE(guion.textos(), mensajes);
        if (escrito.isEmpty()) {
            // Looks for any PDF in the folder and not just the chosen name, so one written under
            // another name or left half done would be noticed as well.
            QCOMPARE(QDir(base.carpeta()).entryList({"*.pdf"}, QDir::Files), QStringList());
        } else {
            const QString texto = textoPdf(base.carpeta() + u'/' + escrito);
            // One form feed per page: two letters of one page each, the "2 páginas" of the
            // message.
            QCOMPARE(texto.count(u'\f'), 2);
            QVERIFY(texto.contains(QStringLiteral("ANA MUÑOZ GIL")));
            QVERIFY(texto.contains(QStringLiteral("LUIS PEÑA GIL")));
        }
        QCOMPARE(QDir(base.carpeta()).entryList({"T_*.TXT"}, QDir::Files), QStringList());
    }

    // ---------------------------------------------------------------------------------------
    // The command line

    void lineaDeOrdenes_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("mensaje");
        // Status 2 stands for an order that cannot be carried out as written: a template or a draw
        // that does not exist, or an option that is missing or wrong. Status 1 is for an order
        // that was correct but gave no letters.
        QTest::newRow("plantilla que no existe")
            << QStringList{"--sorteo", "1", "--plantilla", "No_Existe", "--salida", "c.pdf"} << 2
            << "El documento MS-Word indicado no existe";
        QTest::newRow("sorteo que no existe")
            << QStringList{"--sorteo", "3", "--plantilla", "N1a_N1b", "--salida", "c.pdf"} << 2
            << "No existe el sorteo nº 3";
        // The only person in the table is in district 01. The range 9-9 is valid, so this is an
        // empty result and not a mistake in the order.
        QTest::newRow("nadie cumple")
            << QStringList{"--sorteo", "1", "--distritos", "9-9", "--plantilla", "N1a_N1b",
                           "--salida", "c.pdf"}
            << 1 << "No existen personas que cumplan las condiciones indicadas";
        // Only the option's name is looked for in the message, which is enough to see that the
        // complaint is about the output file and not about something else.
        QTest::newRow("salida de otro tipo")
            << QStringList{"--sorteo", "1", "--plantilla", "N1a_N1b", "--salida", "c.doc"} << 2
            << "--salida";
        QTest::newRow("sin plantilla") << QStringList{"--sorteo", "1", "--salida", "c.pdf"} << 2
                                       << "--plantilla";
    }
    // The letters' program killed while LibreOffice converts: the office and what it started
    // end with it (nobody is left to stop them or to clean what they write), and the merge
    // file and the merge table with every member's data go at the command's next start.
    // Ended by SIGTERM, SIGINT or SIGHUP instead, it stops the conversion and its process group
    // and ends by itself within seconds (status 1), leaving neither.
    void combinarMatadoTerminaLaOficina_data()
    {
        // SIGKILL cannot be caught, so there the cleaning is left to the next start. The other
        // three can, and the program has to clean up by itself.
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGKILL") << int(SIGKILL);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void combinarMatadoTerminaLaOficina()
    {
        QFETCH(int, senal);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        // The command is another process and opens the same database file, so the test's own
        // connection is closed first.
        store::CierraDBMESAS();
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        QVERIFY(QFile::copy(kWTextos + QStringLiteral("/N1a_N1b.fodt"),
                            CarpetaWTextos(base.carpeta()) + QStringLiteral("/N1a_N1b.fodt")));
        QTemporaryDir dir;
        // A stand-in office: the profile's preparation ends at once; a conversion of letters
        // hands its work to a child and waits, as LibreOffice's launcher does.
        const QString soffice = dir.filePath(QStringLiteral("soffice"));
        // The two process numbers are written to a temporary name and then renamed. Since renaming
        // happens in one step, the test finds either no file or a complete one. The child sleeps
        // for 120 seconds, far longer than the waits for its end, so it cannot end in time by
        // itself.
        QVERIFY(escribeFichero(
            soffice,
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "case \"$1\" in --version) echo 'LibreOffice 7.4.7.2 prueba'; exit 0;; esac\n"
            "perfil=; salida=; antes=; ultimo=\n"
            "for a; do\n"
            "  case \"$a\" in -env:UserInstallation=file://*) perfil=\"${a#*file://}\";; esac\n"
            "  [ \"$antes\" = --outdir ] && salida=\"$a\"\n"
            "  antes=\"$a\"; ultimo=\"$a\"\n"
            "done\n"
            "mkdir -p \"$perfil/user\"\n"
            "printf '<oor:items>\\n</oor:items>\\n' > \"$perfil/user/registrymodifications.xcu\"\n"
            "b=$(basename \"$ultimo\")\n"
            "case \"$b\" in prueba.fodt) echo x > \"$salida/prueba.txt\"; exit 0;; esac\n"
            "sleep 120 & echo \"$$ $!\" > \"$d/pids.tmp\"; mv \"$d/pids.tmp\" \"$d/pids\"; wait\n"));
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess cli;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QUORVEL_SOFFICE"), soffice);
        entorno.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("datos")));
        entorno.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        cli.setProcessEnvironment(entorno);
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("combinar"),
                   QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--plantilla"),
                   QStringLiteral("N1a_N1b"), QStringLiteral("--salida"),
                   dir.filePath(QStringLiteral("c.pdf"))});
        QVERIFY(cli.waitForStarted(30000));
        const QString pids = dir.filePath(QStringLiteral("pids"));
        // The file appears when the conversion of the letters has begun, after the profile has
        // been prepared. From then on there are a merge file, a merge table and two processes to
        // be ended.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pids), 120000);
        // The script and its child, in that order. They are noted now, because once the command is
        // dead there is nobody left to ask for them.
        const QList<QByteArray> vigilados = leeFichero(pids).trimmed().split(' ');
        QCOMPARE(vigilados.size(), 2);
        // The merge file is there while the office works.
        const QFileInfoList fusion =
            QDir(base.carpeta()).entryInfoList({QStringLiteral("T_*")}, QDir::Files);
        QCOMPARE(fusion.size(), 1);
        // It holds personal data: no more readable than the database.
        const QFileInfo baseDatos(QDir(base.carpeta()).filePath(QStringLiteral("MESAS.FDB")));
        QVERIFY(!fusion.first().permissions().testFlag(QFileDevice::ReadOther));
        // Reads as an implication: if the group may read the merge file, it must also be able to
        // read the database. Reading by others is ruled out in the line before whatever the
        // database allows.
        QVERIFY(!fusion.first().permissions().testFlag(QFileDevice::ReadGroup) ||
                baseDatos.permissions().testFlag(QFileDevice::ReadGroup));
        // The merge table is in the database while the office works.
        const QString tablas = QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'T_'");
        // Started before the signal is sent, so the time measured includes the whole reaction of
        // the program.
        QElapsedTimer reloj;
        reloj.start();
        ::kill(pid_t(cli.processId()), senal);
        QVERIFY(cli.waitForFinished(30000));
        if (senal != SIGKILL) {
            // The child would sleep for two minutes. An end within five seconds means that the
            // program stopped it and did not wait for it.
            QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
            // A normal exit with status 1, and not a death by the signal, shows that the program
            // handled the signal and went through its own cleaning.
            QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
            QCOMPARE(cli.exitCode(), 1);
            QCOMPARE(QDir(base.carpeta()).entryList({QStringLiteral("T_*")},
                                                    QDir::Files | QDir::Hidden),
                     QStringList());
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("c.pdf"))));
            // The command has ended, so the test can open the database to look at the catalogue.
            // It is closed again before the next command needs it.
            QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
            QCOMPARE(BaseDatosPrueba::valor(tablas).toInt(), 0);
            store::CierraDBMESAS();
        }
        // A process is alive while its entry in /proc says so (a zombie has ended).
        const auto vivo = [](const QByteArray& pid) {
            // An entry that is gone reads as empty and counts as ended. The state letter is taken
            // after the last closing bracket, as the command's name stands between brackets and
            // may have some of its own. Z is a process that has ended but has not been collected
            // by its parent.
            const QByteArray stat =
                leeFichero(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
        };
        // Waits, since after a SIGKILL the office processes end on their own account a little
        // later than the command.
        QTRY_VERIFY_WITH_TIMEOUT(!vivo(vigilados.at(0)) && !vivo(vigilados.at(1)), 30000);

        // The next command that opens the database removes what the killed one left.
        QProcess otro;
        // Asks for draw 3, which does not exist, so the command opens the database and ends with
        // status 2 without merging anything. What has disappeared afterwards was removed on
        // opening, not by another merge.
        otro.start(QStringLiteral(QUORVEL_CLI_PATH),
                   {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("combinar"),
                    QStringLiteral("--sorteo"), QStringLiteral("3"), QStringLiteral("--plantilla"),
                    QStringLiteral("N1a_N1b"), QStringLiteral("--salida"),
                    dir.filePath(QStringLiteral("c.pdf"))});
        QVERIFY(otro.waitForFinished(120000));
        QCOMPARE(otro.exitCode(), 2);
        QCOMPARE(QDir(base.carpeta()).entryList({QStringLiteral("T_*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(BaseDatosPrueba::valor(tablas).toInt(), 0);
    }

    void lineaDeOrdenes()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(QString, mensaje);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        store::CierraDBMESAS();
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        QVERIFY(QFile::copy(kWTextos + QStringLiteral("/N1a_N1b.fodt"),
                            CarpetaWTextos(base.carpeta()) + QStringLiteral("/N1a_N1b.fodt")));
        QProcess cli;
        // The output is given as plain "c.pdf", which is resolved against the working folder.
        // Setting it here makes the check for a PDF at the end look in the right place.
        cli.setWorkingDirectory(base.carpeta());
        // The folder and the order come first and the arguments of the row after them, so each row
        // shows just what is particular to its case.
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  QStringList{"--carpeta", base.carpeta(), "combinar"} + argumentos);
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // What the command wrote to its error output is shown if the status is another one,
        // because the status alone would not say why.
        QVERIFY2(cli.exitCode() == salida, qPrintable(err));
        QVERIFY2(err.contains(mensaje), qPrintable(err));
        QVERIFY(!QFile::exists(base.carpeta() + QStringLiteral("/c.pdf")));
        // No data file is left in the program folder.
        QCOMPARE(QDir(base.carpeta()).entryList({"T_*.TXT"}, QDir::Files), QStringList());
    }

    // Letters on their way to LibreOffice live in the command line's private temporary
    // folder (mode 0700, named after the run), which is gone when the command has ended, here
    // after LibreOffice (a stand-in that writes nothing) failed them.
    void cartasEnCarpetaPrivadaBorradaAlTerminar()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        store::CierraDBMESAS();
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        QVERIFY(QFile::copy(kWTextos + QStringLiteral("/N1a_N1b.fodt"),
                            CarpetaWTextos(base.carpeta()) + QStringLiteral("/N1a_N1b.fodt")));
        QTemporaryDir dir;
        const QString soffice = dir.filePath(QStringLiteral("soffice"));
        const QString vistas = dir.filePath(QStringLiteral("vistas"));
        // For each start, the script notes the mode, the owner and the path of the folder that
        // holds the profile it is given. It must do so while it runs, since that folder is deleted
        // at the end. It then ends with status 0 without writing a document, so the command has to
        // notice that the letters are missing.
        QVERIFY(escribeFichero(
            soffice, "#!/bin/sh\n"
                     "for a; do case \"$a\" in -env:UserInstallation=file://*) "
                     "p=\"${a#*file://}\"; stat -c '%a %U %n' \"$(dirname \"$p\")\" >> \"" +
                         QFile::encodeName(vistas) + "\";; esac; done\nexit 0\n"));
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString tmp = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(tmp));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A temporary folder of its own for the command. What is found there later comes from this
        // run, and runs of other programs on the machine do not disturb the check.
        env.insert(QStringLiteral("TMPDIR"), tmp);
        env.insert(QStringLiteral("QUORVEL_SOFFICE"), soffice);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("datos")));
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("combinar"),
                   QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--plantilla"),
                   QStringLiteral("N1a_N1b"), QStringLiteral("--salida"),
                   base.carpeta() + QStringLiteral("/c.pdf")});
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(cli.exitCode() == 1, qPrintable(err));
        const QStringList lineas =
            QString::fromUtf8(leeFichero(vistas)).split(u'\n', Qt::SkipEmptyParts);
        // The office is also started with profiles that lie elsewhere, and those lines are not of
        // interest. At least one start must have used a folder of the run, or the checks in the
        // loop would pass without having looked at anything.
        const QStringList privadas = lineas.filter(QStringLiteral("/quorvel-run-"));
        QVERIFY2(!privadas.isEmpty(), qPrintable(lineas.join(u'\n')));
        for (const QString& l : privadas) {
            QVERIFY2(l.startsWith(QStringLiteral("700 ")), qPrintable(l));
            // The canonical path is compared because the temporary folder may be reached through a
            // link, and the path noted by the script could be the resolved one.
            QVERIFY2(l.contains(QDir(tmp).canonicalPath() + QStringLiteral("/quorvel-run-")),
                     qPrintable(l));
        }
        // Hidden entries are included, so a folder that was merely renamed to begin with the same
        // name, or left empty, would still be seen as long as it keeps the prefix.
        QCOMPARE(QDir(tmp).entryList({QStringLiteral("quorvel-run-*")},
                                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(!QFile::exists(base.carpeta() + QStringLiteral("/c.pdf")));
    }

    // A folder made by the command line has the shipped templates, as one made by the
    // window's first start: the official model merges right away.
    void crearBaseYCombinar()
    {
        if (libreoffice::programa().isEmpty())
            QSKIP("LibreOffice no está instalado");
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("oficina"));
        QProcess cli;
        // The order has to create the folder too, since carpeta does not exist yet: dir is there,
        // but "oficina" inside it is not.
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), carpeta, QStringLiteral("crear-base")});
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        for (const char* nombre : {"N1a_N1b.fodt", "N1c_N1d.fodt", "Plantilla.fodt",
                                   "Reclamación al censo electoral.fodt"}) {
            const QFileInfo f(CarpetaWTextos(carpeta) + u'/' + QString::fromUtf8(nombre));
            QVERIFY2(f.isFile(), nombre);
            // The office edits its templates.
            QVERIFY2(f.permissions() & QFile::WriteOwner, nombre);
            // The same size as the shipped file is taken as proof that the copy is complete.
            QCOMPARE(f.size(), QFileInfo(kWTextos + u'/' + QString::fromUtf8(nombre)).size());
        }
        QString error;
        // This database was made by the command and not by BaseDatosPrueba, so the connection is
        // set up from the folder. It is needed just to put one person in and is closed before the
        // command runs again.
        QVERIFY2(store::ConectaDBMESAS(store::ConfigConexion::desdeEntorno(carpeta), &error),
                 qPrintable(error));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        store::CierraDBMESAS();
        const QString pdf = dir.filePath(QStringLiteral("cartas.pdf"));
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), carpeta, QStringLiteral("combinar"),
                   QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--plantilla"),
                   QStringLiteral("N1a_N1b"), QStringLiteral("--salida"), pdf});
        // Five minutes, more than in the other tests, because the real LibreOffice does the
        // conversion here and may have to prepare its profile first.
        QVERIFY(cli.waitForFinished(300000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        QVERIFY(textoPdf(pdf).contains(QStringLiteral("MUÑOZ")));
        // A tagged PDF (its structure for screen readers): the catalogue has a structure tree
        // and says the content is marked.
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The marks are searched for in the raw bytes, with no PDF reader in between, which works
        // as long as the catalogue is not inside a compressed object.
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("/StructTreeRoot"));
        QVERIFY(bytes.contains("/Marked true"));
    }

    // LibreOffice's English reasons never reach the clerk: the template that could not be
    // opened is named, with what may be wrong with it.
    void plantillaQueLibreOfficeNoAbre()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        store::CierraDBMESAS();
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        // A Word 97 file by its first bytes, damaged after them.
        QVERIFY(escribeFichero(CarpetaWTextos(base.carpeta()) + QStringLiteral("/Rota.doc"),
                               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                   "esto no es un documento " +
                                   QByteArray::number(QDateTime::currentMSecsSinceEpoch())));
        QTemporaryDir dir;
        const QString soffice = dir.filePath(QStringLiteral("soffice"));
        // What LibreOffice says and does with a file it cannot load: a line on its output,
        // no converted file, and an exit status of 0.
        QVERIFY(escribeFichero(soffice, "#!/bin/sh\n"
                                        "echo 'Error: source file could not be loaded'\nexit 0\n"));
        // The script counts as the office only if it can be executed; writing it with QFile does
        // not give it that right.
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_SOFFICE"), soffice);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("datos")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        // Turns off the warnings of Qt's default log category in the command, so its error output
        // holds the message for the clerk without the log lines around it.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("combinar"),
                   QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--plantilla"),
                   QStringLiteral("Rota"), QStringLiteral("--salida"),
                   dir.filePath(QStringLiteral("c.pdf"))});
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // The office ended with status 0, so its own status says nothing. The command has to
        // conclude from the missing file that the conversion failed.
        QCOMPARE(cli.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("LibreOffice no ha podido abrir la plantilla "
                                             "«Rota.doc»: puede estar dañada o no ser un "
                                             "documento de texto")),
                 qPrintable(err));
        // The office's own words go to the log (silenced here), never into the message.
        QVERIFY2(!err.contains(QStringLiteral("could not be loaded")), qPrintable(err));
    }

    // A template that is not the file its name says (random bytes under .docx, text under
    // .doc, an empty .odt): LibreOffice would open it as plain text and make letters of
    // garbage. It is refused by its name before the office is started.
    void plantillaQueNoEsLoQueDice_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        // Looks random but is the same in each run, so a failure can be repeated. The first values
        // are 13 for i = 0 and 151 for i = 1, since 7932 leaves 151 when divided by 251, so the
        // file does not begin with the "PK" of a real docx.
        QByteArray azar(20000, '\0');
        for (int i = 0; i < azar.size(); ++i)
            azar[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("docx de bytes al azar") << "Azar.docx" << azar;
        QTest::newRow("doc que es texto") << "Texto.doc" << QByteArray("Estimado Sr.: ...\n");
        QTest::newRow("odt vacío") << "Vacia.odt" << QByteArray();
        // The content begins like a zip file, as docx and odt files do, but the name says rtf.
        // Being a known kind of file is not enough: it has to be the kind that the name promises.
        QTest::newRow("rtf que no lo es") << "Falsa.rtf" << QByteArray("PK\x03\x04 nada");
    }
    void plantillaQueNoEsLoQueDice()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
            "APELLIDO1, NOMBRE, SEXO) VALUES (1, '01', '001', 'A', 'P', 'T', 'A', 1, 1, "
            "'MUÑOZ', 'ANA', 'M')")));
        store::CierraDBMESAS();
        QDir().mkpath(CarpetaWTextos(base.carpeta()));
        QVERIFY(escribeFichero(CarpetaWTextos(base.carpeta()) + u'/' + nombre, contenido));
        QTemporaryDir dir;
        // A stand-in office that leaves a mark whenever it is started.
        const QString soffice = dir.filePath(QStringLiteral("soffice"));
        const QString marca = dir.filePath(QStringLiteral("arrancada"));
        // Any start leaves the mark, whatever the arguments. A question about the version or the
        // preparation of a profile would also be noticed, not just the conversion of the template.
        QVERIFY(escribeFichero(soffice, "#!/bin/sh\ntouch '" + QFile::encodeName(marca) +
                                            "'\nexit 1\n"));
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_SOFFICE"), soffice);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("combinar"),
                   QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--plantilla"),
                   nombre, QStringLiteral("--salida"), dir.filePath(QStringLiteral("c.pdf"))});
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(cli.exitCode() == 1, qPrintable(err));
        // The message must give the name with its extension, because the folder may hold several
        // templates that differ in nothing else.
        QVERIFY2(err.contains(QStringLiteral("La plantilla «%1» está dañada").arg(nombre)),
                 qPrintable(err));
        // No mark: the template was refused by looking at its content before the office was needed
        // at all.
        QVERIFY(!QFileInfo::exists(marca));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("c.pdf"))));
    }

private:
    // Belongs to the test object, so the folder lasts through all the tests and is deleted with
    // its content at the end. A prepared profile in it can therefore be used by more than one
    // test.
    QTemporaryDir m_datosUsuario;
};

// This variant creates a QApplication, which the dialogs and the print tests need. The class has
// its Q_OBJECT in a source file and not in a header, so the code generated by moc has to be
// included after it.
QTEST_MAIN(TestCartas)
#include "tst_cartas.moc"
