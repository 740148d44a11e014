/*
 * Checks the SYLK spreadsheet writer at three levels: the bytes it builds, the files it saves, and
 * what LibreOffice Calc reads back. Tests fill an EscritorSylk through celda, titulo and
 * anchoColumna, take bytes(), and look at its lines or at the cell records that registrosC picks
 * out. File tests save through guarda, escribeSylk or escribeSylkPorFilas into a temporary folder
 * that goes away with the test, then read the result again. The last test turns an export into CSV
 * with Calc and parses that with leeCsv, so the format is also judged by a real reader.
 */
#include "util/Sylk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Splits at LF alone, so the CR stays at the end of each line and the tests can check for it.
// Empty input gives an empty list.
QList<QByteArray> lineas(const QByteArray& datos)
{
    QList<QByteArray> salida = datos.split('\n');
    // Data ending in LF splits into one empty piece too many: "a\r\nb\r\n" gives "a\r", "b\r" and
    // "". Without this step ls.last() would be that empty piece instead of the closing E record.
    if (!salida.isEmpty() && salida.last().isEmpty())
        salida.removeLast();
    return salida;
}

// Keeps the cell records in file order, so comparing the list checks the order of the cells as
// well as their content. The last byte is cut off unseen; estructura is the test that proves it is
// a CR.
QList<QByteArray> registrosC(const QByteArray& datos)
{
    QList<QByteArray> salida;
    for (const QByteArray& linea : lineas(datos))
        if (linea.startsWith("C;"))
            salida.append(linea.chopped(1)); // without the CR
    return salida;
}

// One CSV field as Calc writes it: its text, and whether it came quoted (Calc quotes text
// cells only, so an unquoted field is a number or an empty cell).
struct Campo
{
    QString texto;
    // Set by the opening quote and kept after the closing one. It is what tells a quoted empty
    // text from an empty cell, since both have an empty texto.
    bool entreComillas = false;
};

// Enough CSV for what Calc writes: "," separators, '"' quotes with doubled '"' inside, LF ends.
QList<QList<Campo>> leeCsv(const QString& csv)
{
    QList<QList<Campo>> filas;
    QList<Campo> fila;
    Campo campo;
    // True between an opening and a closing quote. Commas and line ends met in that state belong
    // to the text and do not end the field or the row.
    bool dentro = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (dentro) {
            // A doubled quote inside a quoted field stands for one: "a""b" gives a"b. The size
            // check stops the look-ahead at the last character, and the extra step of i below
            // keeps the second quote from being taken as the closing one.
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                campo.texto += u'"';
                ++i;
            } else if (c == u'"') {
                dentro = false;
            } else {
                campo.texto += c;
            }
        } else if (c == u'"') {
            dentro = true;
            campo.entreComillas = true;
        } else if (c == u',') {
            fila.append(campo);
            // Clears the quoted mark along with the text; otherwise an unquoted number after a
            // text cell would count as text.
            campo = {};
        } else if (c == u'\n') {
            // The last field of a row has no comma after it, so the line end must store it. An
            // empty line therefore gives a row with one empty field.
            fila.append(campo);
            filas.append(fila);
            fila.clear();
            // A CR outside quotes is dropped, so CRLF line ends parse like LF ones.
            campo = {};
        } else if (c != u'\r') {
            campo.texto += c;
        }
    }
    // Saves a last row that has no line end. After a closing LF both fila and campo are empty, so
    // no extra row appears.
    if (!fila.isEmpty() || !campo.texto.isEmpty())
        filas.append(fila << campo);
    return filas;
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// test of the same name runs once for each row of it. The class holds no fields, so a test gets
// nothing from the ones before it.
class TstSylk : public QObject
{
    Q_OBJECT

private slots:
    void estructura();
    void valor_data();
    void valor();
    void celdaVaciaNoSeEscribe_data();
    void celdaVaciaNoSeEscribe();
    void ultimaEscrituraGana();
    void posicionFueraDeRangoSeIgnora();
    void numerosConPuntoEnCualquierIdioma();
    void anchosDeColumna();
    void guardaEscribeLosBytes();
    void guardaInformaDelError();
    void escribeSylkTabla();
    void porFilasIgualQueEnMemoria_data();
    void porFilasIgualQueEnMemoria();
    void fuenteQueFallaNoTocaElFichero();
    void calcLeeLoExportado();
};

void TstSylk::estructura()
{
    EscritorSylk e;
    // Written out of order: the file must still go row by row, column by column.
    e.celda(3, 2, 7);
    // titulo takes only a column: titles go to row 1, as the expected records below show.
    e.titulo(2, QStringLiteral("B"));
    e.celda(2, 1, QStringLiteral("x"));
    e.titulo(1, QStringLiteral("A"));

    const QByteArray datos = e.bytes();
    QVERIFY(datos.endsWith("\r\n"));
    const QList<QByteArray> ls = lineas(datos);
    for (const QByteArray& l : ls)
        QVERIFY2(l.endsWith('\r'), l.constData());
    QVERIFY(ls.first().startsWith("ID;P"));
    QCOMPARE(ls.last(), QByteArray("E\r"));
    // The E record closes the file, so a second one further up would cut the sheet short for a
    // reader.
    QCOMPARE(ls.count("E\r"), 1);
    // The bounds record comes straight after the header. Y3 and X2 are the highest row and column
    // written, counted from 1; the D part gives the first and last cell counted from 0, row before
    // column, so row 3 and column 2 become 2 and 1.
    QCOMPARE(ls.at(1), QByteArray("B;Y3;X2;D0 0 2 1\r"));
    QCOMPARE(registrosC(datos), (QList<QByteArray>{"C;Y1;X1;K\"A\"", "C;Y1;X2;K\"B\"",
                                                   "C;Y2;X1;K\"x\"", "C;Y3;X2;K7"}));
}

void TstSylk::valor_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QByteArray>("registro");

    QTest::newRow("entero") << QVariant(12) << QByteArray("C;Y2;X3;K12");
    QTest::newRow("negativo") << QVariant(-40) << QByteArray("C;Y2;X3;K-40");
    // This is 2 to the power 32, one more than 32 bits can hold, so a writer that narrowed it to
    // int would fail here.
    QTest::newRow("entero largo") << QVariant(qlonglong(4294967296LL))
                                  << QByteArray("C;Y2;X3;K4294967296");
    QTest::newRow("real") << QVariant(12.5) << QByteArray("C;Y2;X3;K12.5");
    QTest::newRow("real negativo") << QVariant(-3.25) << QByteArray("C;Y2;X3;K-3.25");
    // 0.1 has no exact binary form; the shortest text that reads back to the same value is
    // expected, not a long tail of digits.
    QTest::newRow("real exacto") << QVariant(0.1) << QByteArray("C;Y2;X3;K0.1");
    QTest::newRow("lógico") << QVariant(true) << QByteArray("C;Y2;X3;K1");
    QTest::newRow("texto") << QVariant(QStringLiteral("Mesa")) << QByteArray("C;Y2;X3;K\"Mesa\"");
    // The quotes keep the leading zeros: written as a number, 001 would come back as 1.
    QTest::newRow("texto con dígitos sigue texto")
        << QVariant(QStringLiteral("001")) << QByteArray("C;Y2;X3;K\"001\"");
    // A semicolon separates fields in SYLK, so one inside a text is doubled. The four in "a;b;;c;"
    // become eight.
    QTest::newRow("punto y coma doblado")
        << QVariant(QStringLiteral("a;b;;c;")) << QByteArray("C;Y2;X3;K\"a;;b;;;;c;;\"");
    QTest::newRow("acentos en UTF-8")
        << QVariant(QStringLiteral("Peñíscola Nº 1"))
        << QByteArray("C;Y2;X3;K\"Pe\xC3\xB1\xC3\xADscola N\xC2\xBA 1\"");
    // Unlike the semicolon, a quote inside the text is neither doubled nor escaped.
    QTest::newRow("comillas tal cual")
        << QVariant(QStringLiteral("dijo \"sí\"")) << QByteArray("C;Y2;X3;K\"dijo \"s\xC3\xAD\"\"");
    // A record must stay on one line, and ESC has a meaning of its own in SYLK. CR, LF, tab and
    // ESC each turn into one space, so the CR LF pair leaves two.
    QTest::newRow("saltos y ESC a espacios")
        << QVariant(QStringLiteral("a\r\nb\tc\x1B")) << QByteArray("C;Y2;X3;K\"a  b c \"");
    QTest::newRow("fecha como texto")
        << QVariant(QDate(2027, 3, 5)) << QByteArray("C;Y2;X3;K\"05/03/2027\"");
}

void TstSylk::valor()
{
    QFETCH(QVariant, valor);
    QFETCH(QByteArray, registro);
    EscritorSylk e;
    // All rows of the table are written to row 2, column 3, which is why every expected record
    // starts with C;Y2;X3.
    e.celda(2, 3, valor);
    QCOMPARE(registrosC(e.bytes()), QList<QByteArray>{registro});
}

void TstSylk::celdaVaciaNoSeEscribe_data()
{
    QTest::addColumn<QVariant>("valor");
    // An invalid QVariant, an empty text, a null text and a NaN all count as an empty cell,
    // although they are different values to Qt.
    QTest::newRow("nulo") << QVariant();
    QTest::newRow("texto vacío") << QVariant(QString(""));
    QTest::newRow("texto nulo") << QVariant(QString());
    QTest::newRow("no es número") << QVariant(std::nan(""));
}

void TstSylk::celdaVaciaNoSeEscribe()
{
    QFETCH(QVariant, valor);
    EscritorSylk e;
    e.celda(1, 1, 5);
    // Lies beyond the cell above on purpose: if this empty value were counted, the bounds would
    // grow to Y4;X6.
    e.celda(4, 6, valor);
    const QByteArray datos = e.bytes();
    QCOMPARE(registrosC(datos), QList<QByteArray>{"C;Y1;X1;K5"});
    // The bounds count written cells only.
    QVERIFY2(datos.contains("B;Y1;X1;"), datos.constData());
}

void TstSylk::ultimaEscrituraGana()
{
    EscritorSylk e;
    e.celda(2, 2, 1);
    // The second write also changes the type, from number to text, and must leave one record for
    // the position, not two.
    e.celda(2, 2, QStringLiteral("dos"));
    QCOMPARE(registrosC(e.bytes()), QList<QByteArray>{"C;Y2;X2;K\"dos\""});
}

void TstSylk::posicionFueraDeRangoSeIgnora()
{
    EscritorSylk e;
    // Rows and columns count from 1, so zero, negative and too large positions are dropped without
    // an error. None of these calls may leave a trace.
    e.celda(0, 1, 1);
    e.celda(1, 0, 1);
    e.celda(-3, 2, 1);
    e.celda(EscritorSylk::MaxFilas + 1, 1, 1);
    e.titulo(0, QStringLiteral("x"));
    e.anchoColumna(0, 10);
    // With no cell accepted there is no bounds record, and the ignored width leaves no F record:
    // just the header and the end.
    QCOMPARE(e.bytes(), QByteArray("ID;PQUORVEL;N;E\r\nE\r\n"));
}

void TstSylk::numerosConPuntoEnCualquierIdioma()
{
    // A default-built QLocale is a copy of the current default, kept here to be put back.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EscritorSylk e;
    e.celda(1, 1, 1234.5);
    // Both celda and bytes run under the Spanish locale, where the number would read 1.234,5, so
    // it does not matter in which of them the number becomes text.
    const QByteArray datos = e.bytes();
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the Spanish default would carry over into later tests.
    QLocale::setDefault(anterior);
    QCOMPARE(registrosC(datos), QList<QByteArray>{"C;Y1;X1;K1234.5"});
}

void TstSylk::anchosDeColumna()
{
    EscritorSylk e;
    // The widths are given for column 3 first, to show that they come out in column order.
    e.anchoColumna(3, 20);
    e.anchoColumna(1, 1000); // capped
    e.celda(1, 1, 1);
    const QList<QByteArray> ls = lineas(e.bytes());
    const qsizetype f1 = ls.indexOf("F;W1 1 255\r");
    const qsizetype f3 = ls.indexOf("F;W3 3 20\r");
    const qsizetype c = ls.indexOf("C;Y1;X1;K1\r");
    // indexOf gives -1 for a missing line, so these conditions also prove that both records exist.
    // A position above 0 means after the header.
    QVERIFY(f1 > 0 && f3 > f1);
    QVERIFY2(c > f3, "column widths go before the cells");
}

void TstSylk::guardaEscribeLosBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EscritorSylk e;
    e.titulo(1, QStringLiteral("Núm."));
    e.celda(2, 1, 3);
    const QString ruta = dir.filePath(QStringLiteral("MESAS.XLS"));
    QString error;
    QVERIFY2(e.guarda(ruta, &error), qPrintable(error));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // bytes() is called after guarda, so this also shows that saving leaves the cells in the
    // writer.
    QCOMPARE(f.readAll(), e.bytes());
}

void TstSylk::guardaInformaDelError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folders in this path do not exist and guarda is not to create them, so opening the file
    // fails. The message must name the path.
    const QString ruta = dir.filePath(QStringLiteral("no/existe/MESAS.XLS"));
    EscritorSylk e;
    e.celda(1, 1, 1);
    QString error;
    QVERIFY(!e.guarda(ruta, &error));
    QVERIFY2(error.contains(ruta), qPrintable(error));
    QVERIFY(!e.guarda(ruta, nullptr)); // no error text wanted: must not crash
    QVERIFY(!escribeSylk(ruta, {QStringLiteral("A")}, {}, &error));
}

void TstSylk::escribeSylkTabla()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("t.slk"));
    QString error;
    const QString largo(100, u'x');
    // The rows differ in length: the second has three cells, more than there are titles, with an
    // empty one in the middle.
    QVERIFY2(escribeSylk(ruta, {QStringLiteral("Mesa"), QStringLiteral("Electores")},
                         {{QStringLiteral("01-001-A"), 512}, {largo, QVariant(), 7}}, &error),
             qPrintable(error));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    // Titles take row 1 and data starts in row 2. The empty cell at row 3, column 2 has no record,
    // and the long text is written whole although its column width is capped.
    QCOMPARE(
        registrosC(datos),
        (QList<QByteArray>{"C;Y1;X1;K\"Mesa\"", "C;Y1;X2;K\"Electores\"", "C;Y2;X1;K\"01-001-A\"",
                           "C;Y2;X2;K512", "C;Y3;X1;K\"" + largo.toLatin1() + '"', "C;Y3;X3;K7"}));
    // Widths follow the longest text, within 8..60.
    QVERIFY2(datos.contains("F;W1 1 60\r\n"), datos.constData());
    // "Electores" has 9 characters and 2 are added as margin, which gives 11.
    QVERIFY2(datos.contains("F;W2 2 11\r\n"), datos.constData());
    // One character plus 2 makes 3, raised to the minimum of 8. The column has no title, so its
    // width comes from the data alone.
    QVERIFY2(datos.contains("F;W3 3 8\r\n"), datos.constData());

    // Without titles the data starts in row 1.
    QVERIFY(escribeSylk(ruta, {}, {{1, 2}}, &error));
    // f still has the first file open, so the new content is read through a second QFile opened by
    // path.
    QFile otra(ruta); // the file was replaced, not rewritten in place
    QVERIFY(otra.open(QIODevice::ReadOnly));
    QCOMPARE(registrosC(otra.readAll()), (QList<QByteArray>{"C;Y1;X1;K1", "C;Y1;X2;K2"}));
}

// The table written row by row (the export of a large draw) is byte for byte the sheet the
// in-memory writer makes of the same cells and widths.
void TstSylk::porFilasIgualQueEnMemoria_data()
{
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QList<QVariantList>>("filas");
    const QString largo(70, u'y');
    // The first title is empty: column 1 gets a width but no cell.
    QTest::newRow("sin filas") << QStringList{QString(), QStringLiteral("Mesa")}
                               << QList<QVariantList>{};
    QTest::newRow("sin títulos") << QStringList{} << QList<QVariantList>{{1, QStringLiteral("a")}};
    QTest::newRow("nada") << QStringList{} << QList<QVariantList>{};
    // Columns 2 and 3 hold nothing but empty values. They still count for the widths, at the
    // minimum of 8, but not for the bounds.
    QTest::newRow("celdas vacías al final")
        << QStringList{QStringLiteral("A")}
        << QList<QVariantList>{{QStringLiteral("x"), QVariant(), QString()}, {QVariant()}};
    QTest::newRow("tipos y anchos")
        << QStringList{QString(), QStringLiteral("Nº"), QStringLiteral("Fecha")}
        << QList<QVariantList>{{1, QStringLiteral("PEÑA;MUÑOZ"), QDate(2024, 5, 26)},
                               {2, largo, -3.25},
                               {3, QStringLiteral("línea\r\nrota"), true}};
    QList<QVariantList> muchas;
    // The third value is 0 to 6 characters long, so every seventh row ends in an empty cell, and
    // its column has no title.
    for (int i = 1; i <= 5000; ++i)
        muchas << QVariantList{i, QStringLiteral("APELLIDO%1").arg(i), QString(i % 7, u'z')};
    QTest::newRow("5000 filas") << QStringList{QString(), QStringLiteral("Apellido")} << muchas;
}

void TstSylk::porFilasIgualQueEnMemoria()
{
    QFETCH(QStringList, titulos);
    QFETCH(QList<QVariantList>, filas);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("t.xls"));
    QString error;
    int entregadas = 0;
    // The source is a function that hands over its rows one at a time through fila and returns
    // true once it has given them all.
    QVERIFY2(escribeSylkPorFilas(
                 ruta, titulos,
                 [&](const FilaSylk& fila, QString*) {
                     for (const QVariantList& f : filas) {
                         fila(f);
                         ++entregadas;
                     }
                     return true;
                 },
                 &error),
             qPrintable(error));
    // Also shows that the source ran just once: a second pass over it would double the count.
    QCOMPARE(entregadas, filas.size());

    // The same sheet built cell by cell in memory.
    EscritorSylk e;
    QList<int> anchos;
    int fila = 1;
    // Writes one row at fila and moves down, so the titles, when there are any, push the data to
    // row 2. It also notes the longest text seen in each column.
    const auto anade = [&](const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) {
            e.celda(fila, i + 1, valores[i]);
            // A row may be longer than those before it; new columns start at length 0.
            if (anchos.size() <= i)
                anchos.resize(i + 1, 0);
            // The length is that of the value as QVariant turns it into text, not of what is
            // written: true counts 4 characters although its cell holds 1.
            anchos[i] = std::max(anchos[i], int(valores[i].toString().size()));
        }
        ++fila;
    };
    if (!titulos.isEmpty()) {
        QVariantList t;
        for (const QString& x : titulos)
            t << x;
        anade(t);
    }
    for (const QVariantList& f : filas)
        anade(f);
    // Margin of 2, then limits of 8 and 60: a longest text of 70 gives 72 and is cut to 60, while
    // an empty column gives 2 and is raised to 8.
    for (int i = 0; i < anchos.size(); ++i)
        e.anchoColumna(i + 1, std::clamp(anchos[i] + 2, 8, 60));

    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Bounds and widths stand before the cells in the file but are known only after the last row,
    // so equality here proves that the row-by-row writer still gets them right.
    QCOMPARE(f.readAll(), e.bytes());
}

// A source that cannot read all its rows makes the whole write fail with its message, and the
// file that was there stays as it was.
void TstSylk::fuenteQueFallaNoTocaElFichero()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("t.xls"));
    {
        // The inner block closes the file, so that its content is on disk before the writer meets
        // it.
        QFile previo(ruta);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("anterior");
    }
    QString error;
    QVERIFY(!escribeSylkPorFilas(
        ruta, {QStringLiteral("A")},
        [](const FilaSylk& fila, QString* e) {
            // One row is delivered before the failure, so the writer has already begun its work
            // when it must give up.
            fila({1});
            *e = QStringLiteral("lectura cortada");
            return false;
        },
        &error));
    QCOMPARE(error, QStringLiteral("lectura cortada"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
    // No other visible file may remain in the folder, such as a half-written copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.xls")});
}

// The file must open in Calc under a UTF-8 desktop with its accents, its ";" and its numbers
// intact: we let Calc itself convert an exported file to CSV and compare cell by cell.
void TstSylk::calcLeeLoExportado()
{
    // Looked up in the PATH. Without LibreOffice the test is skipped, not failed, so the suite can
    // still pass on such a machine.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice (LibreOffice) is not installed: cannot check that Calc reads the file");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList titulos{QStringLiteral("Nº Mesa"), QStringLiteral("Población"),
                              QStringLiteral("Electores"), QStringLiteral("Observación")};
    const QList<QVariantList> filas{
        {QStringLiteral("001"), QStringLiteral("Peñíscola"), 1234, QStringLiteral("a;b;;c")},
        {QStringLiteral("002-Ñ"), QStringLiteral("ÁÉÍÓÚ áéíóú üÜ çÇ"), -3.25, QVariant()},
        {QStringLiteral("003"), QStringLiteral("dijo \"sí\"; y \"fin\""), 0.5,
         QStringLiteral("1º B")},
    };
    // The name the program gives the polling-station list: Calc must detect SYLK by content.
    const QString ruta = dir.filePath(QStringLiteral("MESAS.XLS"));
    QString error;
    QVERIFY2(escribeSylk(ruta, titulos, filas, &error), qPrintable(error));

    const QString salida = dir.filePath(QStringLiteral("csv"));
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // a UTF-8 desktop
    proceso.setProcessEnvironment(entorno);
    // Joins error output to normal output, so that the failure message below can show both.
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    // Own profile, so a running Calc or another test cannot interfere. CSV options: "," and
    // '"', UTF-8 (76), and every text cell quoted, so a number shows up as an unquoted field.
    proceso.start(soffice,
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dir.filePath(QStringLiteral("perfil"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"),
                   QStringLiteral("--outdir"), salida, ruta});
    QVERIFY2(proceso.waitForStarted(30000), qPrintable(proceso.errorString()));
    if (!proceso.waitForFinished(180000)) {
        // Kill and then wait: the process must be gone before QProcess and the temporary folder,
        // which holds its profile, are destroyed.
        proceso.kill();
        proceso.waitForFinished(10000);
        QFAIL("soffice did not finish converting the file within 180 s");
    }
    const QString registro = QString::fromLocal8Bit(proceso.readAll());

    // Calc names the result after the input file, with the extension changed. Whether this file is
    // there decides if the conversion worked.
    QFile csv(QDir(salida).filePath(QStringLiteral("MESAS.csv")));
    QVERIFY2(csv.open(QIODevice::ReadOnly),
             qPrintable(QStringLiteral("soffice wrote no CSV. Its output:\n") + registro));
    const QByteArray bytesCsv = csv.readAll();
    // These three bytes are U+FFFD in UTF-8, the mark that a decoder leaves for bytes it cannot
    // read.
    QVERIFY2(!bytesCsv.contains("\xEF\xBF\xBD"), "Calc replaced characters it could not read");
    const QList<QList<Campo>> leido = leeCsv(QString::fromUtf8(bytesCsv));

    // Expected: each cell's text as Calc shows it, and whether it is a text cell.
    const QList<QList<Campo>> esperado{
        {{QStringLiteral("Nº Mesa"), true},
         {QStringLiteral("Población"), true},
         {QStringLiteral("Electores"), true},
         {QStringLiteral("Observación"), true}},
        {{QStringLiteral("001"), true},
         {QStringLiteral("Peñíscola"), true},
         {QStringLiteral("1234"), false},
         {QStringLiteral("a;b;;c"), true}},
        {{QStringLiteral("002-Ñ"), true},
         {QStringLiteral("ÁÉÍÓÚ áéíóú üÜ çÇ"), true},
         {QStringLiteral("-3.25"), false},
         {QString(), false}},
        {{QStringLiteral("003"), true},
         {QStringLiteral("dijo \"sí\"; y \"fin\""), true},
         {QStringLiteral("0.5"), false},
         {QStringLiteral("1º B"), true}},
    };
    // The counts are checked before indexing: a failed QCOMPARE leaves the test, so the loops
    // below cannot run past the end of leido.
    QCOMPARE(leido.size(), esperado.size());
    for (qsizetype f = 0; f < esperado.size(); ++f) {
        QCOMPARE(leido[f].size(), esperado[f].size());
        for (qsizetype c = 0; c < esperado[f].size(); ++c) {
            const QString donde = QStringLiteral("row %1 column %2").arg(f + 1).arg(c + 1);
            QVERIFY2(leido[f][c].texto == esperado[f][c].texto,
                     qPrintable(donde + QStringLiteral(": got «%1», expected «%2»")
                                            .arg(leido[f][c].texto, esperado[f][c].texto)));
            // The text alone is not enough: 1234 stored as text would read the same and differ
            // only in its quotes.
            QVERIFY2(leido[f][c].entreComillas == esperado[f][c].entreComillas,
                     qPrintable(donde + QStringLiteral(": text/number kind differs")));
        }
    }
}

// Creates main with the Qt application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstSylk)
#include "tst_sylk.moc"
