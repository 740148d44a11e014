/*
 * Qt Test cases for turning the bytes of a text file into lines with one byte per character. Most
 * tests are a pair: a function ending in _data fills a table, and the slot of the same name runs
 * once per row. The checks go from the byte level (UTF-8 validity, Windows-1252 conversion) up to
 * detecting a device's encoding, then to reading its lines, and finally to validating a whole file
 * by name. Detection has to come before reading, because the line reader is built from the
 * detection result. Each test makes its own buffer or temporary file, so no state passes between
 * them.
 */
#include "util/FicheroTexto.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <QtTest>

// Reading outside text files: which encoding a file is in, and the lines a loader gets from it.
class TestFicheroTexto : public QObject
{
    Q_OBJECT

private:
    // Runs detection and then the reader over bytes held in memory. It shares its name with a test
    // slot, but the overloads stay distinct because contenido has no default value. Being outside
    // the slots section, it is not run as a test itself.
    static QStringList lineas(const QByteArray& contenido, Codificacion* codificacion = nullptr,
                              QList<qint64>* numeros = nullptr)
    {
        QBuffer b;
        b.setData(contenido);
        b.open(QIODevice::ReadOnly);
        DeteccionCodificacion d;
        QString error;
        // A failed detection comes back as a one-element list, so the caller's comparison fails
        // and prints the cause in place of the lines.
        if (!DetectaCodificacion(b, &d, &error))
            return {QStringLiteral("ERROR ") + error};
        if (codificacion)
            *codificacion = d.codificacion;
        // The same device goes to detection and then to the reader with no seek in between, so the
        // tests depend on those two to handle its position.
        LectorLineas lector(b, d);
        QByteArrayView l;
        QStringList salida;
        while (lector.siguiente(l)) {
            // Shown as Latin-1 so that each byte is one character of the result.
            salida << QString::fromLatin1(l);
            if (numeros)
                *numeros << lector.numero();
        }
        return salida;
    }

private slots:
    void utf8Valido_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valido");
        QTest::newRow("ascii") << QByteArray("hola, mundo 0123456789") << true;
        // The literal is split because a hex escape takes in every hex digit after it: without the
        // break, the A would become part of \x91. The same split appears wherever A, a, b or c
        // follows an escape.
        QTest::newRow("dos bytes") << QByteArray("PE\xC3\x91" "A") << true;
        QTest::newRow("tres bytes") << QByteArray("\xE2\x82\xAC 100") << true;
        QTest::newRow("cuatro bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("latin-1") << QByteArray("PE\xD1" "A") << false;
        QTest::newRow("continuación suelta") << QByteArray("a\x80" "b") << false;
        // The three overlong rows spell U+0000 in two, three and four bytes. A decoder that only
        // checked lead and continuation bits would accept them.
        QTest::newRow("larga de más, 2") << QByteArray("\xC0\x80") << false;
        QTest::newRow("larga de más, 3") << QByteArray("\xE0\x80\x80") << false;
        QTest::newRow("larga de más, 4") << QByteArray("\xF0\x80\x80\x80") << false;
        // These bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("sustituto") << QByteArray("\xED\xA0\x80") << false;
        // F4 90 80 80 would decode to U+110000, one past the last code point. F5, in the next row,
        // can only start values higher still.
        QTest::newRow("más allá de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80") << false;
        QTest::newRow("cortada en medio") << QByteArray("\xC3" "A") << false;
        QTest::newRow("cortada al final") << QByteArray("abc\xE2\x82") << false;
    }
    void utf8Valido()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valido);
        QCOMPARE(EsUtf8Valido(bytes), valido);
    }

    // A block may end in the middle of a character: the reader is told how much to carry.
    void utf8CortadoAlFinalDeUnBloque()
    {
        // Starts at a value that no correct answer gives, so the checks below prove that the
        // function really wrote the count.
        qsizetype resto = -1;
        // With the second argument, a character cut short at the end is accepted and its 2 bytes
        // are reported. Without it, the same bytes are invalid, as the "cortada al final" row
        // expects.
        QVERIFY(EsUtf8Valido(QByteArray("abc\xE2\x82"), &resto));
        QCOMPARE(resto, 2);
        QVERIFY(EsUtf8Valido(QByteArray("abc\xC3\x91"), &resto));
        QCOMPARE(resto, 0);
        // Here the character is broken by an A, not by the end of the data. No later block could
        // complete it, so it is invalid even when a remainder may be reported.
        QVERIFY(!EsUtf8Valido(QByteArray("abc\xE2" "A"), &resto));
    }

    void windows1252_data()
    {
        QTest::addColumn<uint>("caracter");
        QTest::addColumn<int>("byte");
        QTest::newRow("A") << uint('A') << 0x41;
        QTest::newRow("Ñ") << 0xD1u << 0xD1;
        QTest::newRow("º") << 0xBAu << 0xBA;
        // From 0x80 to 0x9F the byte differs from the code point, so these rows need a real
        // mapping: U+20AC becomes 0x80. Ñ and º keep their own value.
        QTest::newRow("€") << 0x20ACu << 0x80;
        QTest::newRow("Š") << 0x160u << 0x8A;
        QTest::newRow("’") << 0x2019u << 0x92;
        QTest::newRow("Ÿ") << 0x178u << 0x9F;
        QTest::newRow("control C1 sin equivalente") << 0x81u << int('?');
        QTest::newRow("Ł") << 0x141u << int('?');
        QTest::newRow("emoji") << 0x1F600u << int('?');
    }
    void windows1252()
    {
        QFETCH(uint, caracter);
        QFETCH(int, byte);
        // The cast to unsigned char matters where char is signed: 0xD1 would otherwise compare as
        // a negative number.
        QCOMPARE(static_cast<unsigned char>(AWindows1252(char32_t(caracter))), byte);
    }

    void deteccion_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("codificacion");
        // Number of the first line that is not valid UTF-8 in a file taken as UTF-8, counted from
        // 1. Zero means there is no mixture.
        QTest::addColumn<qint64>("lineaMezcla");
        QTest::newRow("vacío") << QByteArray() << int(Codificacion::Ascii) << qint64(0);
        QTest::newRow("ascii") << QByteArray("abc\r\ndef\r\n") << int(Codificacion::Ascii)
                               << qint64(0);
        QTest::newRow("utf-8") << QByteArray("MU\xC3\x91OZ\r\n") << int(Codificacion::Utf8)
                               << qint64(0);
        QTest::newRow("marca sola") << QByteArray("\xEF\xBB\xBF" "abc\n") << int(Codificacion::Utf8)
                                    << qint64(0);
        // Both lines are invalid as UTF-8, but nothing else in the file points to UTF-8, so it is
        // plain Windows-1252 and not a mixture.
        QTest::newRow("windows-1252") << QByteArray("MU\xD1OZ\r\nPE\xD1" "A\r\n")
                                      << int(Codificacion::Windows1252) << qint64(0);
        // A UTF-8 file with a line saved in another encoding: neither reading is right, and the
        // first line that is not UTF-8 is named.
        QTest::newRow("utf-8 y luego un byte latin-1")
            << QByteArray("MU\xC3\x91OZ\r\nabc\r\nPE\xD1" "A\r\nMU\xC3\x91OZ\r\n")
            << int(Codificacion::Utf8) << qint64(3);
        QTest::newRow("un byte latin-1 y luego utf-8")
            << QByteArray("PE\xD1" "A\nabc\nMU\xC3\x91OZ\n") << int(Codificacion::Utf8) << qint64(1);
        QTest::newRow("marca y un byte latin-1")
            << QByteArray("\xEF\xBB\xBF" "abc\nPE\xD1" "A\n") << int(Codificacion::Utf8)
            << qint64(2);
        QTest::newRow("acaba a medio carácter")
            << QByteArray("MU\xC3\x91OZ\r\n\xC3") << int(Codificacion::Utf8) << qint64(2);
    }
    void deteccion()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, codificacion);
        QFETCH(qint64, lineaMezcla);
        QBuffer b;
        b.setData(contenido);
        QVERIFY(b.open(QIODevice::ReadOnly));
        DeteccionCodificacion d;
        QString error;
        QVERIFY(DetectaCodificacion(b, &d, &error));
        QCOMPARE(int(d.codificacion), codificacion);
        QCOMPARE(d.lineaMezcla, lineaMezcla);
        // The count covers the whole content, byte order mark included: the "marca sola" row must
        // give 7, not 4.
        QCOMPARE(d.bytes, qint64(contenido.size()));
    }

    // The check before a load: a file that mixes encodings, or holds a character the store
    // cannot keep, is refused at its first such line, with the cause; every other line is
    // accepted as it is.
    void validacionDeCaracteres_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        // Zero marks a file that must be accepted; any other value is the line where it must be
        // refused.
        QTest::addColumn<qint64>("linea");
        QTest::addColumn<QString>("causa");
        QTest::newRow("mezcla") << QByteArray("MU\xC3\x91OZ\nabc\nPE\xD1" "A\n") << qint64(3)
                                << QStringLiteral("mezcla codificaciones");
        QTest::newRow("L con trazo") << QByteArray("abc\nMU\xC3\x91OZ\n\xC5\x81UKASZ\n") << qint64(3)
                                     << QStringLiteral("«Ł» (U+0141)");
        QTest::newRow("ideograma") << QByteArray("\xE6\x9D\x8E\n") << qint64(1)
                                   << QStringLiteral("«李» (U+674E)");
        QTest::newRow("euro y eñe se guardan")
            << QByteArray("MU\xC3\x91OZ \xE2\x82\xAC\n") << qint64(0) << QString();
    }
    void validacionDeCaracteres()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(qint64, linea);
        QFETCH(QString, causa);
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write(contenido);
        // Closing writes out the buffered data, so the file can be opened again by name. The
        // temporary file stays on disk until f is destroyed.
        f.close();
        const ValidacionFichero v =
            ValidaFichero(f.fileName(), [](QByteArrayView, QString*) { return true; });
        if (linea == 0) {
            QCOMPARE(int(v.estado), int(ValidacionFichero::Estado::Correcto));
            return;
        }
        QCOMPARE(int(v.estado), int(ValidacionFichero::Estado::LineaErronea));
        QCOMPARE(v.linea, linea);
        QVERIFY2(v.detalle.contains(causa), qPrintable(v.detalle));
    }

    // A file shortened (at a line end, so that every line read is still valid) or rewritten
    // while it is read is refused: what was read is not one file.
    void ficheroQueCambiaAlLeerlo_data()
    {
        QTest::addColumn<bool>("acortado");
        QTest::newRow("acortado") << true;
        QTest::newRow("reescrito") << false;
    }
    void ficheroQueCambiaAlLeerlo()
    {
        QFETCH(bool, acortado);
        QTemporaryFile f;
        QVERIFY(f.open());
        // Each line takes exactly 100 bytes, so the file has 4,000,000 and any multiple of 100 is
        // the start of a line.
        const QByteArray linea = QByteArray(99, 'a') + '\n';
        for (int i = 0; i < 40000; ++i)
            f.write(linea);
        f.close();
        const QString ruta = f.fileName();
        bool hecho = false;
        const ValidacionFichero v = ValidaFichero(ruta, [&](QByteArrayView, QString*) {
            // The file is changed once, while its first line is being checked, with most of it
            // still ahead.
            if (!hecho) {
                hecho = true;
                QFile g(ruta);
                if (acortado) {
                    // Cuts the file to 3,000,000 bytes, right after a line end.
                    g.resize(qint64(linea.size()) * 30000);
                } else if (g.open(QIODevice::ReadWrite)) {
                    // Overwrites 99 bytes from offset 3,500,000 and leaves the line end alone.
                    // Size and line count stay the same, so comparing sizes would not reveal this
                    // change.
                    g.seek(qint64(linea.size()) * 35000);
                    g.write(QByteArray(99, 'b'));
                }
            }
            return true;
        });
        QCOMPARE(int(v.estado), int(ValidacionFichero::Estado::ErrorLectura));
        QCOMPARE(v.detalle, TextoFicheroCambiado());
    }

    // A line longer than the reader's maximum, blank or not, after records or blank lines, is
    // refused as too long at its number; nothing past it is read.
    void lineaDemasiadoLarga_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<qint64>("linea");
        // Taken from the reader's own limit, so the rows still exceed it if that constant changes.
        const qsizetype mas = LectorLineas::kLineaMaxima + 1000;
        QTest::newRow("blancos tras registros") << QByteArray("a\nb\n") + QByteArray(mas, ' ')
                                                << qint64(3);
        QTest::newRow("blancos con fin de línea")
            << QByteArray("a\n") + QByteArray(mas, ' ') + "\nb\n" << qint64(2);
        QTest::newRow("tras líneas en blanco")
            << QByteArray("a\n\n\n") + QByteArray(mas, '\t') << qint64(4);
        QTest::newRow("letras") << QByteArray(mas, 'x') << qint64(1);
    }
    void lineaDemasiadoLarga()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(qint64, linea);
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write(contenido);
        f.close();
        // Every line that is not too long is accepted, blank ones included: only the length
        // can stop this pass.
        const ValidacionFichero v =
            ValidaFichero(f.fileName(), [](QByteArrayView, QString*) { return true; });
        QCOMPARE(int(v.estado), int(ValidacionFichero::Estado::LineaErronea));
        QCOMPARE(v.linea, linea);
        // The length reported is the limit, not the real length of the line, which is 1000 bytes
        // more.
        QCOMPARE(v.longitud, LectorLineas::kLineaMaxima);
        QVERIFY(!v.blanca);
        QCOMPARE(v.detalle, TextoLineaDemasiadoLarga());
    }

    // A UTF-8 character split across the reader's 1 MiB blocks is still one character.
    void caracterPartidoEntreBloques()
    {
        QTemporaryFile f;
        QVERIFY(f.open());
        QByteArray linea(1000, 'a');
        QByteArray contenido;
        while (contenido.size() < (1 << 20) - 1001)
            contenido += linea + '\n';
        // The loop stops at 1047 lines of 1001 bytes, which is 1,048,047, and 528 b's bring the
        // content to 1,048,575. C3 is then the last byte of the first block and 91 the first of
        // the second.
        contenido += QByteArray((1 << 20) - 1 - contenido.size(), 'b');
        contenido += "\xC3\x91" "c\n";
        f.write(contenido);
        // Flushed but not closed, because the open device itself is passed on. Its position is at
        // the end by now, so detection has to find the start by itself.
        f.flush();
        DeteccionCodificacion d;
        QString error;
        QVERIFY(DetectaCodificacion(f, &d, &error));
        QCOMPARE(d.codificacion, Codificacion::Utf8);
        LectorLineas lector(f, d);
        QByteArrayView l;
        QByteArray ultima;
        while (lector.siguiente(l))
            ultima = l.toByteArray();
        QVERIFY(ultima.endsWith("b\xD1" "c"));
    }

    void lineas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QList<qint64>>("numeros");
        using L = QList<qint64>;
        QTest::newRow("CR LF y LF") << QByteArray("a\r\nb\nc") << QStringList{"a", "b", "c"}
                                    << L{1, 2, 3};
        // Blank lines at the end are dropped, those with only spaces or tabs included. Blank lines
        // followed by a record are kept as they are, since they count in the numbering.
        QTest::newRow("blancas al final") << QByteArray("a\r\nb\r\n\r\n  \r\n\t\n")
                                          << QStringList{"a", "b"} << L{1, 2};
        QTest::newRow("blanca en medio") << QByteArray("a\r\n\r\nb\r\n")
                                         << QStringList{"a", "", "b"} << L{1, 2, 3};
        QTest::newRow("blancas en medio y al final")
            << QByteArray("a\n  \n\nb\n\n") << QStringList{"a", "  ", "", "b"} << L{1, 2, 3, 4};
        QTest::newRow("solo blancas") << QByteArray("\r\n\r\n") << QStringList{} << L{};
        // A CR alone does not end a line: the inner ones remain in the text, and only the one at
        // the very end is removed.
        QTest::newRow("CR solos: una línea") << QByteArray("a\rb\rc\r")
                                             << QStringList{"a\rb\rc"} << L{1};
        QTest::newRow("marca de orden de bytes")
            << QByteArray("\xEF\xBB\xBF" "a\r\nb") << QStringList{"a", "b"} << L{1, 2};
        // The reader gives Windows-1252 bytes whatever the source: C3 91 becomes D1 and E2 82 AC
        // becomes 80. The next row expects the same result from a file already in that encoding.
        QTest::newRow("utf-8 a un byte por carácter")
            << QByteArray("MU\xC3\x91OZ \xE2\x82\xAC\n") << QStringList{QString::fromLatin1("MU\xD1OZ \x80")}
            << L{1};
        QTest::newRow("windows-1252 tal cual")
            << QByteArray("MU\xD1OZ \x80\n") << QStringList{QString::fromLatin1("MU\xD1OZ \x80")}
            << L{1};
    }
    void lineas()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, esperadas);
        QFETCH(QList<qint64>, numeros);
        QList<qint64> vistos;
        QCOMPARE(lineas(contenido, nullptr, &vistos), esperadas);
        QCOMPARE(vistos, numeros);
    }
};

// Supplies the main function that runs the slots. The moc output is included after it because the
// class is defined in this source file and that code needs its full definition.
QTEST_MAIN(TestFicheroTexto)
#include "tst_fichero_texto.moc"
