/*
 * Lays out station reports from rows held in memory or read from a scratch database, then checks
 * them at four levels: page elements, painted pixels, PDF bytes and the command-line program. Most
 * cases go through genera() and read the result back with textos(), elemento() or columnaCargo().
 * The PDF cases save through GuardaInformePdf and examine the file with poppler's tools or by
 * inflating its streams. Element rectangles are in millimetres, and the report counts pages from 0
 * whereas pdftotext counts them from 1. An N.2 report holds the board's copy of all its stations
 * first and the judge's copy after it, so many checks split the pages in two halves.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"
#include "MiembrosPrueba.h"

#include "documents/CompresionPdf.h"
#include "documents/InformeMesas.h"
#include "documents/SeleccionAvisos.h"
#include "draw/DatosGenerales.h"
#include "store/Conexion.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <qplatformdefs.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <zlib.h>

// The station reports: which rows and bands land on which page, what each page says and
// where, and the PDF that leaves the program.
class TestInforme : public QObject
{
    Q_OBJECT

    static std::unique_ptr<InformeMesas> genera(const QVector<FilaInforme>& filas,
                                                ModeloInforme modelo = ModeloInforme::N2)
    {
        auto informe = std::make_unique<InformeMesas>(modelo, GeneralesPrueba());
        // The source lives only until this function returns, while callers keep reading the
        // report, so a finished report must not depend on its source.
        FuenteMemoria fuente(filas);
        // A failed generation comes back as a null pointer, which callers check with QVERIFY
        // before they dereference it.
        if (!informe->generaDesde(fuente))
            return nullptr;
        return informe;
    }

    static QStringList textos(const InformeMesas& informe, int pagina)
    {
        // Elements without text, such as plain frames, are dropped. Indexes into the result, like
        // t.at(0) or t.at(9), therefore count texts only, in the order in which the report lists
        // its elements.
        QStringList l;
        for (const ElementoPagina& e : informe.elementosPagina(pagina))
            if (!e.texto.isEmpty())
                l << e.texto;
        return l;
    }

    // The first element whose text is `texto`, or a null one.
    static ElementoPagina elemento(const InformeMesas& informe, int pagina, const QString& texto)
    {
        for (const ElementoPagina& e : informe.elementosPagina(pagina))
            if (e.texto == texto)
                return e;
        // The null element has an empty text, so a caller can tell "not found" by
        // e.texto.isEmpty().
        return {};
    }

    // Texts of the "CARGO EN LA MESA" column of a page, top to bottom.
    static QStringList columnaCargo(const InformeMesas& informe, int pagina)
    {
        QStringList l;
        // The column is recognised by its left edge at 14.3 mm together with the 7 point size; the
        // position is compared with a tolerance because it is a double. If the layout moves the
        // column or changes its type size, these two numbers must follow, or the list comes back
        // empty and the row counts fail.
        for (const ElementoPagina& e : informe.elementosPagina(pagina))
            if (!e.texto.isEmpty() && qAbs(e.rect.x() - 14.3) < 0.01 && e.puntos == 7.0)
                l << e.texto;
        return l;
    }

    // Runs an external program to its end and returns its standard output. A timeout of 60 s and a
    // program that cannot start both make waitForFinished() return false; the marker text returned
    // then matches none of the expected strings and names the tool in the failure message.
    static QString herramienta(const QString& programa, const QStringList& args)
    {
        QProcess p;
        p.start(programa, args);
        if (!p.waitForFinished(60000))
            return QStringLiteral("<%1 no terminó>").arg(programa);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Reads the count from the "Pages:" line of pdfinfo. Without such a line the result is -1,
    // which can't equal a real page count, so a broken PDF doesn't pass as one with 0 pages.
    static int paginasPdf(const QString& pdf)
    {
        const QString info = herramienta(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The same number goes to -f and -l to extract a single page, and the final "-" sends the text
    // to standard output. Page 1 here is page 0 of the report.
    static QString textoPdf(const QString& pdf, int pagina)
    {
        return herramienta(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                            QString::number(pagina), pdf, QStringLiteral("-")});
    }

    // `datos` deflated by a stream opened at `nivel` (Z_DEFAULT_COMPRESSION: whatever the
    // program makes of zlib's default), fed in pieces as the PDF writer feeds its pages.
    static QByteArray desinfla(const QByteArray& datos, int nivel)
    {
        // Zeroing the structure leaves the allocator pointers null, which tells zlib to use its
        // own.
        z_stream z{};
        if (deflateInit(&z, nivel) != Z_OK)
            return {};
        // deflateBound() gives an upper limit for the compressed size, so the output buffer is
        // sized once and never grown in the loop.
        QByteArray salida(int(deflateBound(&z, uLong(datos.size()))), '\0');
        z.next_out = reinterpret_cast<Bytef*>(salida.data());
        z.avail_out = uInt(salida.size());
        // An input of 2500 bytes goes in as 1000, 1000 and 500. Z_NO_FLUSH forces no block
        // boundary between pieces, and the Z_FINISH call after the loop writes whatever zlib still
        // holds.
        for (qsizetype i = 0; i < datos.size(); i += 1000) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData() + i));
            z.avail_in = uInt(std::min<qsizetype>(1000, datos.size() - i));
            deflate(&z, Z_NO_FLUSH);
        }
        const int fin = deflate(&z, Z_FINISH);
        salida.truncate(qsizetype(z.total_out));
        deflateEnd(&z);
        // Only Z_STREAM_END means that the stream is complete. Any other result gives an empty
        // array, so a truncated stream is not compared as if it were whole.
        return fin == Z_STREAM_END ? salida : QByteArray();
    }

    // Inverse of desinfla(). The whole stream is inflated in one call into a fixed buffer of 4 MiB
    // (1 << 22 bytes); a page that needs more does not reach Z_STREAM_END and gives an empty
    // array, as empty or damaged input does.
    static QByteArray infla(const QByteArray& datos)
    {
        z_stream z{};
        if (datos.isEmpty() || inflateInit(&z) != Z_OK)
            return {};
        QByteArray salida(1 << 22, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData()));
        z.avail_in = uInt(datos.size());
        z.next_out = reinterpret_cast<Bytef*>(salida.data());
        z.avail_out = uInt(salida.size());
        const int fin = inflate(&z, Z_FINISH);
        salida.truncate(qsizetype(z.total_out));
        inflateEnd(&z);
        return fin == Z_STREAM_END ? salida : QByteArray();
    }

    // A file that can't be opened gives an empty array, the same as an empty file, so callers
    // notice it by the content they then fail to find.
    static QByteArray leeFichero(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The content of the first page of a PDF that QPdfWriter wrote: its stream, as stored.
    static QByteArray primerContenido(const QByteArray& pdf)
    {
        // The word boundary after "/Page" keeps the "/Pages" tree node from matching, and [^>]*
        // keeps the search from running past the end of the page's dictionary. The capture is the
        // number of the object that holds the content.
        const QRegularExpression re(QStringLiteral("/Type /Page\\b[^>]*/Contents (\\d+) 0 R"));
        // Latin-1 turns each byte into one character, so the binary parts of the file go through
        // the conversion without being rejected or merged.
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
        if (!m.hasMatch())
            return {};
        // The newline in front makes the number match whole: looking for object 12 must not stop
        // at "112 0 obj".
        const QByteArray objeto = "\n" + m.captured(1).toLatin1() + " 0 obj";
        qsizetype i = pdf.indexOf(objeto);
        i = i < 0 ? -1 : pdf.indexOf("stream\n", i);
        if (i < 0)
            return {};
        // Skips the 7 characters of "stream\n" to reach the first stored byte. At the other end
        // chopped(1) removes the newline that precedes "endstream", which is not part of the data;
        // leaving it in would break the byte comparison in nivelDeCompresion().
        i += 7;
        const qsizetype fin = pdf.indexOf("endstream", i);
        return fin < 0 ? QByteArray() : pdf.mid(i, fin - i).chopped(1);
    }

private slots:
    // The reports print their own "Junta Electoral de Zona de" before the board's place: a
    // board typed with those words is not named twice, in the heading box nor under the
    // signature.
    void juntaTecleadaEntera_data()
    {
        // The model travels as an int and is cast back in the test, which spares registering the
        // enum as a metatype.
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QStringList>("contiene");
        // In N.2 the place is an element of its own beside the caption, whereas the C-7.3
        // signature line carries caption and place in a single text.
        QTest::newRow("N.2") << int(ModeloInforme::N2)
                             << QStringList{"Junta Electoral de Zona de", "Teruel",
                                            "SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE"};
        QTest::newRow("C-7.3") << int(ModeloInforme::C73)
                               << QStringList{"Junta Electoral de Zona de", "Teruel",
                                              "SR/A. PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA "
                                              "DE Teruel"};
    }
    void juntaTecleadaEntera()
    {
        QFETCH(int, modelo);
        QFETCH(QStringList, contiene);
        DatosGenerales g = GeneralesPrueba();
        // The value already starts with "Zona de", so a report that merely put its caption before
        // it would say "Zona de" twice. The expected place is "Teruel" alone.
        g.juntaDe = QStringLiteral("Zona de Teruel");
        InformeMesas informe(ModeloInforme(modelo), g);
        FuenteMemoria fuente(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe.generaDesde(fuente));
        const QStringList t = textos(informe, 0);
        for (const QString& c : contiene)
            QVERIFY2(t.contains(c), qPrintable(c + QStringLiteral("\n---\n") + t.join(u'\n')));
        // No element may consist of the board's name exactly as typed. The loop below looks for
        // the repetition inside longer texts, ignoring case because the signature caption is in
        // capitals.
        QVERIFY(!t.contains(g.juntaDe));
        for (const QString& x : t)
            QVERIFY2(!x.contains(QStringLiteral("zona de zona de"), Qt::CaseInsensitive),
                     qPrintable(x));
    }

    // --- Pagination -------------------------------------------------------------------------

    void dosEstacionesDeUnaSeccion()
    {
        // Two stations of nine members make four pages: A and B for the board, then A and B for
        // the judge. This is why the stations expected are A, B, A, B and esCopiaJuez() changes at
        // page 2.
        const auto informe = genera(FilasEstacion("01", "001 ", "A") +
                                    FilasEstacion("01", "001 ", "B"));
        QVERIFY(informe);
        QCOMPARE(informe->paginas(), 4);
        const QString junta = GeneralesPrueba().juntaDe;
        const QString titulo = QStringLiteral("COMUNICACIÓN DE LA COMPOSICIÓN DE LAS MESAS");
        const QStringList mesas{"A", "B", "A", "B"};
        for (int p = 0; p < 4; ++p) {
            const QStringList t = textos(*informe, p);
            // Every page opens with the heading block of its own station.
            QCOMPARE(t.at(0), GeneralesPrueba().tipoEleccionesLargo);
            QCOMPARE(t.at(1), titulo);
            QVERIFY(t.contains(mesas.at(p)));
            QCOMPARE(informe->esCopiaJuez(p), p >= 2);
            // Nine rows are three posts with one titular and two substitutes each, the default
            // station of the fixture.
            QCOMPARE(columnaCargo(*informe, p).size(), 9);
            QVERIFY(t.contains(QStringLiteral("FIRMA")));
            QVERIFY(t.contains(QStringLiteral("N.2")));
            if (p < 2) {
                QVERIFY(t.contains(
                    QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE")));
                // Under the signature: the board's name in bold beside the addressee.
                const QVector<ElementoPagina> e = informe->elementosPagina(p);
                // The board's name also stands in the heading box, so the search runs backwards to
                // reach the last occurrence, the one under the signature.
                const auto firma = std::find_if(e.rbegin(), e.rend(), [&](const ElementoPagina& x) {
                    return x.texto == junta;
                });
                QVERIFY(firma != e.rend());
                QCOMPARE(firma->rect.x(), 110.1);
                QVERIFY(firma->negrita);
                QVERIFY(!t.contains(QStringLiteral("SR./A. JUEZ")));
            } else {
                QVERIFY(t.contains(QStringLiteral("SR./A. JUEZ")));
                QVERIFY(!t.contains(
                    QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE")));
                // The board's name stays in its heading box only, never under the signature.
                QCOMPARE(t.count(junta), 1);
            }
            // Nothing under the signature but the addressee and the model mark: no place or
            // date line.
            for (const QString& s : t)
                QVERIFY2(!s.startsWith(QStringLiteral("En ")), qPrintable(s));
        }
        // The judge's copy puts its title 4.8 mm below the band's top instead of 5.0 mm.
        QCOMPARE(elemento(*informe, 0, GeneralesPrueba().tipoEleccionesLargo).rect.y(), 6.35 + 5.0);
        // The two heights are 11.35 mm and 11.15 mm, with 6.35 mm being the top margin in both.
        QCOMPARE(elemento(*informe, 2, GeneralesPrueba().tipoEleccionesLargo).rect.y(), 6.35 + 4.8);
    }

    void estacionQueDesborda_data()
    {
        // The expected lists hold the rows of each page, and a 0 is a page that carries only the
        // signature block.
        QTest::addColumn<int>("filas");
        QTest::addColumn<QList<int>>("filasPorPagina");
        QTest::addColumn<QList<int>>("filasPorPaginaJuez");
        // 14 rows of 9.26 mm fit under the board's heading and 13 under the judge's, which is
        // 1.86 mm taller; the signature block (40.2 mm) needs the room of about four and a half
        // rows more.
        QTest::newRow("9 filas") << 9 << QList<int>{9} << QList<int>{9};
        // The first row starts at 73.55 mm and the page ends at 203.65 mm, which leaves 130.1 mm.
        // Nine rows and the signature take 83.34 + 40.2 = 123.54 mm and fit; ten take 92.6 + 40.2
        // = 132.8 mm, so the signature moves to a page of its own.
        QTest::newRow("10 filas: firma sola") << 10 << QList<int>{10, 0} << QList<int>{10, 0};
        // The two copies break differently here: 14 rows take 129.64 mm of the board's 130.1 mm,
        // but the judge's taller heading leaves 128.24 mm, so its last row goes to the second
        // page.
        QTest::newRow("14 filas") << 14 << QList<int>{14, 0} << QList<int>{13, 1};
        QTest::newRow("15 filas") << 15 << QList<int>{14, 1} << QList<int>{13, 2};
        // After the break the board's copy has 9 rows left, which share their page with the
        // signature. The judge's copy has 10 left, and these do not leave room for it, so that
        // copy needs a third page.
        QTest::newRow("23 filas") << 23 << QList<int>{14, 9} << QList<int>{13, 10, 0};
        QTest::newRow("24 filas") << 24 << QList<int>{14, 10, 0} << QList<int>{13, 11, 0};
    }
    void estacionQueDesborda()
    {
        QFETCH(int, filas);
        QFETCH(QList<int>, filasPorPagina);
        QFETCH(QList<int>, filasPorPaginaJuez);
        QVector<FilaInforme> estacion;
        // Rows are added by whole stations of the same section and letter until there are enough,
        // and resize() then trims them to the exact count. Keeping one station means that every
        // page break comes from lack of room and not from a change of station.
        while (estacion.size() < filas)
            estacion += FilasEstacion("02", "005 ", "U", 40);
        estacion.resize(filas);
        const auto informe = genera(estacion);
        QVERIFY(informe);
        // The board's pages, then the judge's.
        const QList<int> todas = filasPorPagina + filasPorPaginaJuez;
        QCOMPARE(informe->paginas(), todas.size());
        int vistas = 0;
        for (int p = 0; p < todas.size(); ++p) {
            // The board's copy may have fewer pages than the judge's (2 against 3 for 23 rows), so
            // the boundary comes from the length of its list and not from half the total.
            const bool juez = p >= filasPorPagina.size();
            QCOMPARE(informe->esCopiaJuez(p), juez);
            const QStringList t = textos(*informe, p);
            QCOMPARE(t.at(1), QStringLiteral("COMUNICACIÓN DE LA COMPOSICIÓN DE LAS MESAS"));
            QCOMPARE(columnaCargo(*informe, p).size(), todas.at(p));
            // The signature block closes the last page of each copy only.
            const bool ultima = p == filasPorPagina.size() - 1 || p == todas.size() - 1;
            QCOMPARE(t.contains(QStringLiteral("FIRMA")), ultima);
            vistas += todas.at(p);
            // Nothing is painted below the bottom margin.
            for (const ElementoPagina& e : informe->elementosPagina(p))
                if (e.marco)
                    QVERIFY2(e.rect.bottom() <= 210.0 - 6.35 + 1e-6,
                             qPrintable(QString::number(e.rect.bottom())));
        }
        // Each row is printed once per copy: 24 rows give 14 + 10 + 0 for the board and 13 + 11 +
        // 0 for the judge, 48 in all.
        QCOMPARE(vistas, 2 * filas);
    }

    void filaQueCrece()
    {
        QVector<FilaInforme> filas = FilasEstacion("01", "001 ", "A");
        filas[0].domicilio1 = QStringLiteral(
            "CALLE DEL GENERAL ÁLVAREZ DE CASTRO ESQUINA CON LA AVENIDA DE LA CONSTITUCIÓN "
            "ESPAÑOLA DE MIL NOVECIENTOS SETENTA Y OCHO, BLOQUE 3");
        const auto informe = genera(filas);
        QVERIFY(informe);
        QList<double> altos;
        // Picks the row frames by their left edge at 13.5 mm and a top below 73.35 mm. The first
        // row starts at 73.55 mm, so the 0.2 mm of slack lets it in while the heading boxes, which
        // share that left edge, stay out.
        for (const ElementoPagina& e : informe->elementosPagina(0))
            if (e.marco && qAbs(e.rect.x() - 13.5) < 0.01 && e.rect.y() > 6.35 + 67.0)
                altos << e.rect.height();
        QCOMPARE(altos.size(), 9);
        // The long address wraps: its row grows, the others keep the design's height, and
        // the second address line moves below the wrapped first one.
        QVERIFY2(altos.at(0) > 9.26 + 1.0, qPrintable(QString::number(altos.at(0))));
        // Growth must stay within the row that needs it; a height computed for the whole table
        // would stretch these too.
        for (int i = 1; i < altos.size(); ++i)
            QCOMPARE(altos.at(i), 9.26);
        const ElementoPagina piso = elemento(*informe, 0, filas[0].domicilio2);
        // The limit is the row's top at 73.55 mm plus 5.3 mm plus another millimetre, that is
        // 79.85 mm.
        QVERIFY(piso.rect.y() > 6.35 + 67.2 + 5.3 + 1.0);
    }

    // --- Texts ------------------------------------------------------------------------------

    void textosDeCargo_data()
    {
        // pv selects president (P) or vocal (V) and ts selects titular (T) or substitute (S). orpv
        // is printed only for a vocal and orts only for a substitute, and that last number appears
        // in N.2 but not in C-7.3.
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QString>("ts");
        QTest::addColumn<int>("orpv");
        QTest::addColumn<int>("orts");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("c73");
        QTest::newRow("presidente titular")
            << "P" << "T" << 1 << 1 << "TITULAR DE PRESIDENTE/A: D/Dª" << "PRESIDENTE/A: D/Dª.";
        // The space before "2º" is part of the expected text: the comparison is exact, so the
        // padding in front of the numbers and the gaps after "VOCAL:" count too.
        QTest::newRow("2º suplente del presidente")
            << "P" << "S" << 1 << 2 << " 2º SUPLENTE DE PRESIDENTE/A: D/Dª"
            << "DE PRESIDENTE/A: D/Dª.";
        QTest::newRow("1º vocal titular")
            << "V" << "T" << 1 << 1 << "TITULAR DE  1º VOCAL: D/Dª" << "1º VOCAL:        D/Dª.";
        QTest::newRow("3º suplente del 2º vocal") << "V" << "S" << 2 << 3
                                                 << " 3º SUPLENTE DE  2º VOCAL: D/Dª"
                                                 << "DE 2º VOCAL:        D/Dª.";
    }
    void textosDeCargo()
    {
        QFETCH(QString, pv);
        QFETCH(QString, ts);
        QFETCH(int, orpv);
        QFETCH(int, orts);
        QFETCH(QString, n2);
        QFETCH(QString, c73);
        // Only the four fields that decide the wording are replaced; the rest of the row stays as
        // the fixture made it.
        FilaInforme f = FilasEstacion("01", "001 ", "A").first();
        f.pv = pv;
        f.ts = ts;
        f.orpv = orpv;
        f.orts = orts;
        const auto n = genera({f});
        QVERIFY(n);
        // Comparing the entire list also proves that a report of one row puts exactly one text in
        // this column.
        QCOMPARE(columnaCargo(*n, 0), QStringList{n2});
        // Regular weight for the post, bold for the person's data.
        QVERIFY(!elemento(*n, 0, n2).negrita);
        QVERIFY(elemento(*n, 0, f.apellido1).negrita);
        const auto c = genera({f}, ModeloInforme::C73);
        QVERIFY(c);
        QVERIFY2(textos(*c, 0).contains(c73), qPrintable(textos(*c, 0).join('|')));
        // C-7.3 doesn't say "TITULAR" in the line itself; it groups people under a caption, so the
        // caption is checked as well.
        QVERIFY(textos(*c, 0).contains(ts == "T" ? QStringLiteral("TITULARES")
                                                 : QStringLiteral("SUPLENTES")));
    }

    void numeroDeElector()
    {
        // With no substitutes the station has three rows, and only the second gets a known elector
        // number.
        QVector<FilaInforme> filas = FilasEstacion("01", "001 ", "A", 0);
        filas[1].ordenEnListas = QStringLiteral("0123");
        const auto informe = genera(filas);
        QVERIFY(informe);
        const ElementoPagina e = elemento(*informe, 0, QStringLiteral("A0123"));
        QVERIFY(!e.texto.isEmpty());
        // The alignment is a set of flags that may include a vertical one, so the horizontal bit
        // is tested by itself.
        QVERIFY(e.alineacion & Qt::AlignHCenter);
        // Centred in the NºELECTOR column.
        QVERIFY(e.rect.x() >= 189.4 && e.rect.right() <= 189.4 + 16.9);
        const auto c73 = genera(filas, ModeloInforme::C73);
        // The same stored "0123" loses its leading zero in C-7.3, while N.2 keeps the zero and
        // puts the letter in front.
        QVERIFY(textos(*c73, 0).contains(QStringLiteral("ELECTOR N.º 123")));
    }

    void mayusculasDeTodasLasLetras()
    {
        const auto informe = genera(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe);
        const QStringList t = textos(*informe, 0);
        // The accented Í, and the Á of the next check, are the letters that matter: an uppercase
        // conversion limited to ASCII would leave them small.
        QVERIFY2(t.contains(QStringLiteral("ALEGRÍA-DULANTZI")), qPrintable(t.join('|')));
        QVERIFY(t.contains(QStringLiteral("ÁLAVA")));
        // The board's name is printed as stored.
        QVERIFY(t.contains(QStringLiteral("VITORIA-GASTEIZ")));
    }

    void constitucionC73()
    {
        const auto informe = genera(FilasEstacion("03", "012B", "A"), ModeloInforme::C73);
        QVERIFY(informe);
        QVERIFY(informe->paginas() >= 1);
        // The last page is the one to ask, because a judge's copy would come after the board's;
        // C-7.3 has none.
        QVERIFY(!informe->esCopiaJuez(informe->paginas() - 1));
        QCOMPARE(informe->disenoPagina().orientation(), QPageLayout::Portrait);
        const QStringList t = textos(*informe, 0);
        // One title plus four boxes with a caption and a value each make nine texts, so the place
        // line has index 9. A heading with one text more or less shifts it.
        const QString lugar = t.at(9); // after the title and the four boxes' captions/values
        QVERIFY2(lugar.startsWith(QStringLiteral("En ALEGRÍA-DULANTZI ")), qPrintable(lugar));
        // The place is padded to 80 characters after "En ", which puts the comma at index 83.
        // "ALEGRÍA-DULANTZI" has 16 characters, so 64 spaces follow it.
        QCOMPARE(lugar.indexOf(QStringLiteral(", a 30 de ABRIL")), 3 + 80);
        QVERIFY(lugar.endsWith(QStringLiteral(" de 2027, siendo las 10:30 horas,")));
        QString ultima;
        // Collects the texts of all pages, not just the last, so the checks below hold wherever
        // the page breaks fall.
        for (int p = 0; p < informe->paginas(); ++p)
            ultima += textos(*informe, p).join('|');
        QVERIFY(ultima.contains(QStringLiteral(
            "SR/A. PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE VITORIA-GASTEIZ")));
        QVERIFY(ultima.contains(QStringLiteral("C-7.3")));
        // Titulares and substitutes alternate by post: four captions for one station.
        QCOMPARE(ultima.count(QStringLiteral("TITULARES")) + ultima.count(QStringLiteral("SUPLENTES")),
                 4);
    }

    // An ordinary station (nine members) fits on one page with its signature block, so the
    // signed record names its members; a station that overflows carries at least one of them
    // onto the signed page.
    void constitucionC73UnaPagina_data()
    {
        QTest::addColumn<int>("suplentes"); // per post
        QTest::addColumn<int>("paginas");
        // The station has three posts, each with one titular and this many substitutes: 2 gives 3
        // x 3 = 9 members, 6 gives 21 and 9 gives 30.
        QTest::newRow("nueve miembros") << 2 << 1;
        QTest::newRow("sin suplentes") << 0 << 1;
        QTest::newRow("veintiún miembros") << 6 << 2;
        QTest::newRow("treinta miembros") << 9 << 2;
    }
    void constitucionC73UnaPagina()
    {
        QFETCH(int, suplentes);
        QFETCH(int, paginas);
        const QVector<FilaInforme> filas = FilasEstacion("01", "001 ", "A", suplentes);
        const auto informe = genera(filas, ModeloInforme::C73);
        QVERIFY(informe);
        QCOMPARE(informe->paginas(), paginas);
        QStringList todas;
        for (int p = 0; p < informe->paginas(); ++p)
            todas += textos(*informe, p);
        // Whatever the page breaks, nobody may be lost: each member's full name must be an element
        // by itself on some page.
        for (const FilaInforme& f : filas)
            QVERIFY2(todas.contains(f.nombre + u' ' + f.apellido1 + u' ' + f.apellido2),
                     qPrintable(f.apellido1));
        const QStringList firmada = textos(*informe, informe->paginas() - 1);
        QVERIFY(firmada.contains(QStringLiteral("(FIRMA)")));
        int personas = 0;
        // contains() returns a bool, which adds 0 or 1 per member found on the signed page.
        for (const FilaInforme& f : filas)
            personas += firmada.contains(f.nombre + u' ' + f.apellido1 + u' ' + f.apellido2);
        QVERIFY2(personas > 0, qPrintable(firmada.join(u'|')));
        // No line of text starts below the paper's printable height (a line is 3.5 mm; a
        // name's box is taller than its one line).
        for (int p = 0; p < informe->paginas(); ++p)
            for (const ElementoPagina& e : informe->elementosPagina(p))
                QVERIFY2(e.rect.top() + 3.5 <= 297.0 - 8.0 + 1e-6,
                         qPrintable(QStringLiteral("%1: %2").arg(e.texto).arg(e.rect.bottom())));
    }

    // --- Painting ---------------------------------------------------------------------------

    // Where the ink of a text lies across its box, in mm, painted at `dpi`.
    static QPair<double, double> tinta(const InformeMesas& informe, const ElementoPagina& e,
                                       double dpi)
    {
        const double k = dpi / 25.4;
        // The image is a square of the longer A4 side, so it holds a page in either orientation.
        QImage img(qCeil(297 * k), qCeil(297 * k), QImage::Format_RGB32);
        // Font sizes in points are turned into pixels through the resolution of the device, so the
        // image must declare the same dpi that the scale k uses. Otherwise the text would not
        // match the boxes.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage has undefined contents, and leftover dark pixels would be read as ink.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        informe.pintaPagina(p, 0);
        p.end();
        // If no ink is found these starting values remain, with the right edge below the left one;
        // the caller detects that with papel.second > papel.first.
        double izquierda = 1e9, derecha = -1;
        // Leaves out the outermost pixel rows of the box, where a horizontal frame line could pass
        // for ink.
        const int y0 = qFloor(e.rect.top() * k) + 1, y1 = qCeil(e.rect.bottom() * k) - 1;
        // The search goes 3 mm beyond the box on both sides so that text spilling out of it is
        // measured too. The grey threshold of 160 ignores the faintest antialiased pixels.
        for (int x = qFloor((e.rect.left() - 3) * k); x <= qCeil((e.rect.right() + 3) * k); ++x)
            for (int y = y0; y <= y1; ++y)
                if (qGray(img.pixel(x, y)) < 160) {
                    izquierda = std::min(izquierda, x / k);
                    // x + 1 is the right edge of the pixel, so the width includes the last inked
                    // column. At 96 dpi one pixel is 0.26 mm.
                    derecha = std::max(derecha, (x + 1) / k);
                }
        return {izquierda, derecha};
    }

    // The preview paints what the paper shows: at a screen's zoom a value that fits on paper
    // takes the same width, neither cut nor wrapped.
    void vistaComoElPapel_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("83 %") << 96.0 * 0.83;
        QTest::newRow("100 %") << 96.0;
        QTest::newRow("150 %") << 144.0;
    }
    void vistaComoElPapel()
    {
        QFETCH(double, dpi);
        DatosGenerales g = GeneralesPrueba();
        // A long name makes the box tight, which is where the coarser glyph widths of a screen
        // could cut or wrap a value that fits on paper.
        g.municipioAyto = QStringLiteral("L'Hospitalet de Llobregat");
        InformeMesas informe(ModeloInforme::C73, g);
        FuenteMemoria fuente(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe.generaDesde(fuente));
        ElementoPagina valor;
        for (const ElementoPagina& e : informe.elementosPagina(0))
            if (e.texto == QStringLiteral("L'HOSPITALET DE LLOBREGAT"))
                valor = e;
        QVERIFY(!valor.texto.isEmpty());
        // 600 dpi stands for paper: a pixel is 0.04 mm there, so its rounding hardly counts beside
        // the margin allowed below.
        const auto papel = tinta(informe, valor, 600);
        QVERIFY(papel.second > papel.first);
        const auto pantalla = tinta(informe, valor, dpi);
        // Within two pixels of the screen.
        const double margen = 2 * 25.4 / dpi;
        // Both edges are compared, not just the width, so a shifted text fails too. The margin is
        // 0.53 mm at 96 dpi and 0.64 mm at the 83 % zoom.
        QVERIFY2(std::abs(pantalla.first - papel.first) <= margen &&
                     std::abs(pantalla.second - papel.second) <= margen,
                 qPrintable(QStringLiteral("papel %1-%2 mm, pantalla %3-%4 mm")
                                .arg(papel.first)
                                .arg(papel.second)
                                .arg(pantalla.first)
                                .arg(pantalla.second)));
    }

    void posicionesEnLaImagen()
    {
        const auto informe = genera(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe);
        // 300 dpi: 11.81 pixels a millimetre.
        const double k = 300 / 25.4;
        // A4 landscape at this scale is 3508 x 2480 pixels.
        QImage img(qRound(297 * k), qRound(210 * k), QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(300 / 0.0254));
        img.setDotsPerMeterY(qRound(300 / 0.0254));
        img.fill(Qt::white);
        QPainter p(&img);
        informe->pintaPagina(p, 0);
        p.end();
        auto oscuro = [&](double xmm, double ymm) {
            return qGray(img.pixel(qRound(xmm * k), qRound(ymm * k))) < 128;
        };
        // Samples the line every half millimetre, and a single light pixel makes it false. The
        // negated checks therefore ask only that the line is not continuous there, so text
        // crossing that position doesn't disturb them.
        auto lineaVertical = [&](double xmm, double y0, double y1) {
            for (double y = y0; y < y1; y += 0.5)
                if (!oscuro(xmm, y))
                    return false;
            return true;
        };
        // The left frame of the first box and of the post column sit at 13.5 mm, within a
        // fraction of a millimetre; 0.5 mm to either side there is paper.
        const double cajas = 6.35 + 29.6;
        // The boxes start at 35.95 mm, and the samples run from 36.95 to just under 48.95 mm,
        // clear of the corners where horizontal frames cross.
        QVERIFY(lineaVertical(13.5, cajas + 1, cajas + 13));
        QVERIFY(!lineaVertical(13.0, cajas + 1, cajas + 13));
        QVERIFY(!lineaVertical(14.0, cajas + 1, cajas + 13));
        const double filas = 6.35 + 67.2;
        // Nine rows of 9.26 mm span 83.34 mm, from 73.55 to 156.89 mm. The first and last
        // millimetre are left out, and the frame must have no gap between rows.
        QVERIFY(lineaVertical(13.5, filas + 1, filas + 9 * 9.26 - 1));
        QVERIFY(lineaVertical(206.1, filas + 1, filas + 9 * 9.26 - 1));
        // The first detail row's top frame runs at 73.55 mm.
        int enLinea = 0, encima = 0;
        // Takes 180 samples across the page. More than 170 must be dark on the line, and fewer
        // than 5 dark 0.6 mm above it, which leaves some room for vertical strokes and rounding.
        for (double x = 20; x < 200; x += 1.0) {
            enLinea += oscuro(x, filas);
            encima += oscuro(x, filas - 0.6);
        }
        QVERIFY2(enLinea > 170, qPrintable(QString::number(enLinea)));
        QVERIFY2(encima < 5, qPrintable(QString::number(encima)));
    }

    void pdfConSusPaginasYFuentes()
    {
        QTemporaryDir dir;
        const auto informe = genera(FilasEstacion("01", "001 ", "A") +
                                    FilasEstacion("01", "001 ", "B"));
        QVERIFY(informe);
        const QString pdf = dir.filePath("n2.pdf");
        QString error;
        QVERIFY2(GuardaInformePdf(*informe, pdf, &error), qPrintable(error));
        QCOMPARE(paginasPdf(pdf), 4);
        // Names and identity documents: never readable by other users.
        QVERIFY(!(QFileInfo(pdf).permissions() & QFileDevice::ReadOther));
        // Page 1 is station A for the board and page 3 is station A for the judge, so together the
        // two cover both kinds of copy.
        const QString p1 = textoPdf(pdf, 1);
        QVERIFY2(p1.contains(QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE")),
                 qPrintable(p1));
        QVERIFY(p1.contains(QStringLiteral("ALEGRÍA-DULANTZI")));
        QVERIFY(p1.contains(QStringLiteral("TITULAR DE PRESIDENTE/A: D/Dª")));
        const QString p3 = textoPdf(pdf, 3);
        QVERIFY2(p3.contains(QStringLiteral("SR./A. JUEZ")), qPrintable(p3));
        QVERIFY(!p3.contains(QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA")));
        // A4 landscape and the font embedded, so that every machine shows the same lines.
        const QString info = herramienta(QStringLiteral("pdfinfo"), {pdf});
        // A4 is 841.89 x 595.28 points; the pattern accepts 841 or 842 so that it doesn't depend
        // on how the size is rounded.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d*)? x 595"))),
                 qPrintable(info));
        const QString fuentes = herramienta(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fuentes.contains(QStringLiteral("LiberationSans")), qPrintable(fuentes));
        // The first two lines of pdffonts are the column titles and the dashes below them. In the
        // others the first "yes" is the embedded column; the subset and Unicode columns may have
        // either value.
        for (const QString& linea : fuentes.split('\n').mid(2))
            if (!linea.trimmed().isEmpty())
                QVERIFY2(linea.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                         qPrintable(fuentes));
    }

    // Pages are compressed at the quicker level only while the report is written, only in
    // the thread that writes it, and only for streams asking zlib's default level.
    void nivelDeCompresion()
    {
        QByteArray texto;
        // Builds text similar to a page's drawing commands, long and varied enough for two
        // compression levels to give different bytes.
        for (int i = 0; i < 4000; ++i)
            texto += QByteArray::number(i * 83.34375, 'f', 5) + " 0 Td <00" +
                     QByteArray::number(i % 37, 16) + "> Tj\n";
        const QByteArray seis = desinfla(texto, 6);
        const QByteArray rapido = desinfla(texto, CompresionRapidaPdf::kNivel);
        // If both levels gave the same bytes, the comparisons below would hold whichever level was
        // in use, so the difference is established first.
        QVERIFY(!seis.isEmpty() && !rapido.isEmpty() && seis != rapido);
        QCOMPARE(desinfla(texto, Z_DEFAULT_COMPRESSION), seis);
        {
            // The quicker level lasts as long as this object, hence the inner block: its closing
            // brace restores the default that is checked right after it.
            const CompresionRapidaPdf compresion;
            QCOMPARE(desinfla(texto, Z_DEFAULT_COMPRESSION), rapido);
            // An explicit level is kept.
            QCOMPARE(desinfla(texto, 6), seis);
            QByteArray otroHilo;
            // join() comes before the result is read, so the other thread has finished writing,
            // and the object of this thread is alive during the whole of its run.
            std::thread([&] { otroHilo = desinfla(texto, Z_DEFAULT_COMPRESSION); }).join();
            QCOMPARE(otroHilo, seis);
            {
                const CompresionRapidaPdf anidada;
                QCOMPARE(CompresionRapidaPdf::nivelActual(), CompresionRapidaPdf::kNivel);
            }
            // Destroying the nested object must bring back the outer one's level, not zlib's
            // default.
            QCOMPARE(CompresionRapidaPdf::nivelActual(), CompresionRapidaPdf::kNivel);
        }
        QCOMPARE(desinfla(texto, Z_DEFAULT_COMPRESSION), seis);

        // The report's PDF: its first page stored as the quicker level stores it; a PDF
        // written afterwards outside the report at zlib's default again.
        QTemporaryDir dir;
        const auto informe = genera(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe);
        QString error;
        QVERIFY2(GuardaInformePdf(*informe, dir.filePath("n2.pdf"), &error), qPrintable(error));
        const QByteArray almacenado = primerContenido(leeFichero(dir.filePath("n2.pdf")));
        // The compression level is found by inflating the stored stream and deflating it again at
        // a known level: equal bytes mean the same level. This relies on the same zlib and on
        // desinfla() feeding the data as the PDF writer does.
        const QByteArray pagina = infla(almacenado);
        // Text operators show that the stream found is a real page and not an empty result, for
        // which the next comparison would say little.
        QVERIFY2(pagina.contains(" Tj"), pagina.left(200).constData());
        QCOMPARE(desinfla(pagina, CompresionRapidaPdf::kNivel), almacenado);
        QVERIFY(desinfla(pagina, 6) != almacenado);
        {
            QPdfWriter otro(dir.filePath("otro.pdf"));
            // The painter is declared after the writer, so it is destroyed first, and the file is
            // complete once this block closes and before it is read.
            QPainter p(&otro);
            p.drawText(QPointF(100, 100), QString::fromLatin1(texto.left(3000)));
        }
        const QByteArray otroAlmacenado = primerContenido(leeFichero(dir.filePath("otro.pdf")));
        QCOMPARE(desinfla(infla(otroAlmacenado), 6), otroAlmacenado);
    }

    void pdfQueNoSePuedeEscribir()
    {
        QTemporaryDir dir;
        const auto informe = genera(FilasEstacion("01", "001 ", "A"));
        QVERIFY(informe);
        // The parent folders do not exist, so the output can't be created at all.
        const QString malo = dir.filePath("no/existe/n2.pdf");
        QString error;
        QVERIFY(!GuardaInformePdf(*informe, malo, &error));
        QVERIFY2(error.contains(QStringLiteral("No se ha podido guardar el PDF")), qPrintable(error));
        QVERIFY(!QFile::exists(malo));
        // An interrupted save leaves the earlier file as it was.
        const QString pdf = dir.filePath("n2.pdf");
        QVERIFY(GuardaInformePdf(*informe, pdf, &error));
        // The lambda's file closes when it returns, so no handle from this read is open during the
        // second save.
        const QByteArray antes = [&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const auto largo = genera(FilasCiudad(20));
        // The progress callback cancels by returning false, here once 3 pages are done. The report
        // must have more pages than that for the save to be interrupted midway, hence the larger
        // city.
        QVERIFY(!GuardaInformePdf(*largo, pdf, &error, [](int hechas, int) { return hechas < 3; }));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
    }

    void pdfEnUnDispositivoLleno()
    {
        // A device named as the output (here a node of /dev/full: every write fails for lack
        // of room) is written to, not replaced: the failure is told and the device stays.
        QTemporaryDir dir;
        const QString lleno = dir.filePath("lleno");
        // Creating a device node needs privileges that an ordinary user lacks, so the test is
        // skipped there instead of failing.
        if (::mknod(QFile::encodeName(lleno).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("Crear un nodo de dispositivo necesita privilegios");
        const auto informe = genera(FilasCiudad(3));
        QVERIFY(informe);
        QString error;
        QVERIFY(!GuardaInformePdf(*informe, lleno, &error));
        QVERIFY2(error.contains(QStringLiteral("No se ha podido guardar el PDF")), qPrintable(error));
        // Asking whether the path exists would not be enough: a save that replaced the node by
        // renaming a file over it would leave something there, but no longer a character device.
        QT_STATBUF st;
        QVERIFY(QT_STAT(QFile::encodeName(lleno).constData(), &st) == 0);
        QVERIFY(S_ISCHR(st.st_mode));
    }

    // --- From the store ---------------------------------------------------------------------

    void filtrosDelInforme_data()
    {
        QTest::addColumn<int>("dt1");
        QTest::addColumn<int>("dt2");
        QTest::addColumn<QString>("sec1");
        QTest::addColumn<QString>("sec2");
        QTest::addColumn<QStringList>("estaciones");
        // Four spaces sort before any section and "999Z" after the ones used here, so this pair
        // lets all sections through.
        QTest::newRow("todo") << 0 << 99 << "    " << "999Z"
                              << QStringList{"01001 A", "02004 A", "02005 A", "02005 B", "03005 A"};
        // The limits have three characters while the stored section is "005 " with a trailing
        // space; the two must still match.
        QTest::newRow("distrito 2, sección 005") << 2 << 2 << "005" << "005"
                                                 << QStringList{"02005 A", "02005 B"};
        QTest::newRow("distrito 2") << 2 << 2 << "    " << "999Z"
                                    << QStringList{"02004 A", "02005 A", "02005 B"};
        // Finding nobody is not an error at this level: generaDesde() still returns true and the
        // report has no pages.
        QTest::newRow("nadie") << 4 << 9 << "    " << "999Z" << QStringList{};
    }
    void filtrosDelInforme()
    {
        QFETCH(int, dt1);
        QFETCH(int, dt2);
        QFETCH(QString, sec1);
        QFETCH(QString, sec2);
        QFETCH(QStringList, estaciones);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Inserted out of order: the report's order comes from the selection.
        for (const auto& [dt, sec, mesa] : QList<std::tuple<QString, QString, QString>>{
                 {"03", "005 ", "A"}, {"02", "005 ", "B"}, {"01", "001 ", "A"},
                 {"02", "005 ", "A"}, {"02", "004 ", "A"}})
            QVERIFY(InsertaMiembros(1, FilasEstacion(dt, sec, mesa, 0)));
        // Station C belongs to 2, not to 1 like the others. It appears in none of the expected
        // lists although its district and section pass the filters.
        QVERIFY(InsertaMiembros(2, FilasEstacion("02", "005 ", "C", 0)));
        FiltrosAvisos f;
        f.modeloN2 = true;
        f.distrito1 = dt1;
        f.distrito2 = dt2;
        f.seccion1 = sec1;
        f.seccion2 = sec2;
        auto q = std::make_unique<QSqlQuery>(store::DBMESAS());
        QString error;
        QVERIFY2(AbreSeleccionAvisos(*q, f, &error), qPrintable(error));
        // The source takes over the query, which must already be open and is not used here again.
        FuenteConsultaInforme fuente(std::move(q));
        InformeMesas informe(ModeloInforme::N2, GeneralesPrueba());
        QVERIFY(informe.generaDesde(fuente));
        QStringList vistas;
        // Each station has three rows and fits on one page, so the first half of the pages, the
        // board's copy, shows every station once.
        for (int p = 0; p < informe.paginas() / 2; ++p) {
            const QVector<ElementoPagina> e = informe.elementosPagina(p);
            // Values of the District, Section and Station boxes.
            QString clave;
            // Bold 8 point text at these three left edges is the value of a box, not its caption.
            // The pieces join in element order: "02", "005" and "A" make "02005A".
            for (const ElementoPagina& x : e)
                if (x.negrita && x.puntos == 8 && (qAbs(x.rect.x() - 101.6) < 0.01 ||
                                                    qAbs(x.rect.x() - 142.4) < 0.01 ||
                                                    qAbs(x.rect.x() - 174.9) < 0.01))
                    clave += x.texto;
            // Two digits of district and three of section come before the letter, so "02005A"
            // becomes "02005 A".
            vistas << clave.left(5) + " " + clave.mid(5);
        }
        QCOMPARE(vistas, estaciones);
        // filas() counts a row once although it is printed in both copies: five stations give 15.
        QCOMPARE(informe.filas(), estaciones.size() * 3);
    }

    // --- Command line -----------------------------------------------------------------------

    void lineaDeOrdenes_data()
    {
        // Exit code 0 means that the PDF was written, 1 that nobody meets the conditions, and 2
        // that an argument or the draw was not accepted.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QString>("mensaje");
        // Three stations with a page for the board and one for the judge make 6 pages; the next
        // row filters down to a single station and gets 2.
        QTest::newRow("N2 completo") << QStringList{"--modelo", "N2", "--sorteo", "1"} << 0 << 6
                                     << "";
        QTest::newRow("N2 distrito 2 sección 005")
            << QStringList{"--modelo", "N2", "--sorteo", "1", "--distritos", "2-2", "--secciones",
                           "005-005"}
            << 0 << 2 << "";
        // With -1 the number of pages is not compared, only that the program announces the number
        // the PDF really has.
        QTest::newRow("C73") << QStringList{"--modelo", "C73", "--sorteo", "1"} << 0 << -1 << "";
        QTest::newRow("nadie") << QStringList{"--modelo", "N2", "--sorteo", "1", "--distritos",
                                              "9-9"}
                               << 1 << 0
                               << "No existen personas que cumplan las condiciones indicadas";
        QTest::newRow("sustituciones de otro día")
            << QStringList{"--modelo", "N2", "--sorteo", "1", "--sustituciones",
                           "01/01/2020-02/01/2020"}
            << 1 << 0 << "No existen personas que cumplan las condiciones indicadas";
        QTest::newRow("sorteo que no existe")
            << QStringList{"--modelo", "N2", "--sorteo", "3"} << 2 << 0 << "No existe el sorteo 3";
        QTest::newRow("modelo desconocido")
            << QStringList{"--modelo", "N9", "--sorteo", "1"} << 2 << 0 << "--modelo";
        // Districts are written as a range, "2-2" even for just one, so a lone "2" is rejected and
        // the message must name the option.
        QTest::newRow("distritos mal escritos")
            << QStringList{"--modelo", "N2", "--sorteo", "1", "--distritos", "2"} << 2 << 0
            << "--distritos";
    }
    void lineaDeOrdenes()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(int, paginas);
        QFETCH(QString, mensaje);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(InsertaMiembros(1, FilasEstacion("01", "001 ", "A")));
        QVERIFY(InsertaMiembros(1, FilasEstacion("02", "005 ", "A")));
        QVERIFY(InsertaMiembros(1, FilasEstacion("02", "006 ", "A")));
        QString error;
        // The program runs as another process, so it can get the general data only from what is
        // stored in the folder.
        QVERIFY2(datosgenerales::guarda(GeneralesPrueba(), &error), qPrintable(error));
        // Closes this process's connection before the program opens the same database, so that the
        // two do not hold it at once.
        store::CierraDBMESAS();
        const QString pdf = base.carpeta() + "/informe.pdf";
        QProcess cli;
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  QStringList{"--carpeta", base.carpeta(), "informe"} + argumentos +
                      QStringList{"--salida", pdf});
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        // Both output streams go into the failure message, because an unexpected exit code says
        // little without them.
        QVERIFY2(cli.exitCode() == salida, qPrintable(err + out));
        if (!mensaje.isEmpty())
            QVERIFY2(err.contains(mensaje), qPrintable(err));
        if (salida == 0) {
            const int enPdf = paginasPdf(pdf);
            if (paginas > 0)
                QCOMPARE(enPdf, paginas);
            // The parenthesis stays open in the expected text because more may follow the count.
            // It is compared with the PDF itself, so the announced number can't drift from the
            // file.
            QVERIFY2(out.contains(QStringLiteral("(%1 páginas").arg(enPdf)), qPrintable(out));
        } else {
            // A run that ends with 1 or 2 must not leave even an empty PDF behind.
            QVERIFY(!QFile::exists(pdf));
        }
        // Reopens the connection closed above, which also shows that the database can still be
        // opened after the program has used it.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
    }
};

// Supplies main() with the application object that fonts and painting need. The .moc include after
// it is required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestInforme)
#include "tst_informe.moc"
