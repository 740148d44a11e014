/*
 * Takes polling stations through their whole life: a small census text is written and loaded, rows
 * appear in MESAS, a PaginaMesas edits them, and an export writes them out as SYLK. Each test
 * makes its own BaseDatosPrueba before it touches data, and builds the page after the rows exist,
 * since the page is expected to show the first station as soon as it is constructed. Results are
 * read back from more than one side, by SQL, through the grid model and the named fields, or from
 * the exported bytes, so that a page and a table that disagree are noticed. Where questions or
 * errors matter, a MensajesGuionados records the boxes and gives the answers.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "census/Mesas.h"
#include "census/ui/PaginaMesas.h"
#include "store/Conexion.h"

#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QSqlError>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

// The polling stations: derivation from the census, the stations page and MESAS.XLS.
class TestMesas : public QObject
{
    Q_OBJECT

private:
    // Loads the census of the usual example: 3 electors in 01/0001/A and 2 in 01/0002/B (the
    // file lists the second station first, so the order comes from the derivation).
    static bool cargaEjemplo(const BaseDatosPrueba& base)
    {
        // Lives only for the load, so the boxes a test counts later come from the object that the
        // test makes itself.
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"));
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        // The load is tried only if the file could be written. The result goes back as a bool for
        // the caller's QVERIFY, because that macro ends in a bare return and does not compile in a
        // function that returns a value.
        return f.escribe(ruta) && census::CargaCenso(ruta).estado == census::EstadoCarga::Correcta;
    }

    // Gives station n, counted from 0 in key order, as its eight columns joined by '|'. Past the
    // last station it gives a null string, and a SELECT that fails ends the same way, because
    // next() is then false at once.
    static QString filaMesa(int n)
    {
        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES "
                              "FROM MESAS ORDER BY DT, SEC, MESA"));
        // A query starts before its first record, so row n needs n + 1 calls of next(): one for n
        // = 0, two for n = 1.
        for (int i = 0; i <= n; ++i)
            if (!q.next())
                return {};
        QStringList c;
        for (int i = 0; i < 8; ++i)
            c << q.value(i).toString();
        return c.join(QLatin1Char('|'));
    }

    // Searches the whole tree below w by object name and type. A child with the right name but
    // another class counts as absent; the warning puts the name in the log before the caller gets
    // the null pointer.
    template <typename T> static T* hijo(QWidget& w, const char* nombre)
    {
        T* h = w.findChild<T*>(QString::fromLatin1(nombre));
        if (!h)
            qWarning("no existe %s", nombre);
        return h;
    }

    // Sends the event straight to the field, so the checks made on leaving it do not depend on the
    // window system really moving the focus. sendEvent delivers before it returns, which is why an
    // event on the stack is enough and the caller can read the field right away.
    static void dejaCampo(QLineEdit* caja)
    {
        QFocusEvent salida(QEvent::FocusOut);
        QCoreApplication::sendEvent(caja, &salida);
    }

    // The C records of a SYLK file as (row, column) -> K value.
    static QMap<QPair<int, int>, QByteArray> celdas(const QByteArray& sylk)
    {
        QMap<QPair<int, int>, QByteArray> m;
        for (const QByteArray& linea : sylk.split('\n')) {
            // Splitting at '\n' leaves the '\r' of each line end behind; untrimmed, it would stick
            // to the last field and a value would read "2\r".
            const QByteArray l = linea.trimmed();
            if (!l.startsWith("C;"))
                continue;
            // Both start again at 0 for each record, so position is not carried over from the
            // record before: a cell has to state its own Y and X to be found under them.
            int y = 0, x = 0;
            QByteArray k;
            const QList<QByteArray> partes = l.split(';');
            // The fields are told apart by their first letter, in whatever order they come. A
            // record C;Y3;X2;K"0001" becomes (3, 2) -> "0001" with the quotes kept, which lets the
            // tests tell a text from a number.
            for (const QByteArray& p : partes) {
                if (p.startsWith('Y'))
                    y = p.mid(1).toInt();
                else if (p.startsWith('X'))
                    x = p.mid(1).toInt();
                else if (p.startsWith('K'))
                    k = p.mid(1);
            }
            // A second record for the same cell replaces the first, so the size of the map is the
            // number of distinct cells.
            m.insert({y, x}, k);
        }
        return m;
    }

private slots:
    void derivacionDelEjemplo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(cargaEjemplo(base));
        // The row reads as the key 01, 0001, A, then 1 president with 2 substitutes, 2 vocales
        // with 2 substitutes each, and 3 electors. Only the key and the last number come from the
        // census file; the four counts between them are the defaults of the derivation.
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|2|2|2|3"));
        QCOMPARE(filaMesa(1), QStringLiteral("01|0002|B|1|2|2|2|2"));
        // No third row: the five electors fall into exactly two stations.
        QCOMPARE(filaMesa(2), QString());
        // Excluded electors count too, and a new derivation drops edits.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE CINTA SET EXCLUIRSORTEO = 'S'")));
        // 7 differs from the default of 2, so the comparison after the derivation can only pass if
        // the row was really rebuilt.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE MESAS SET VOCAL = 7")));
        QString error;
        QVERIFY2(census::DerivaMesas(&error), qPrintable(error));
        // The final 3 shows that the excluded electors are still counted, and the 2 in the place
        // of VOCAL that the 7 is gone.
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|2|2|2|3"));
    }

    void paginaConEstaciones()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        PaginaMesas pagina;
        // Nothing is selected or reloaded by the test: label, fields and grid must already be
        // filled by the constructor.
        QCOMPARE(hijo<QLabel>(pagina, "lbMesas")->text(), QStringLiteral("2 MESAS"));
        QVERIFY(hijo<QPushButton>(pagina, "btGuardar")->isEnabled());
        QCOMPARE(hijo<QLineEdit>(pagina, "cDT")->text(), QStringLiteral("01"));
        QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("0001"));
        QCOMPARE(hijo<QLineEdit>(pagina, "cMesa")->text(), QStringLiteral("A"));
        QCOMPARE(hijo<QLineEdit>(pagina, "cVocal_S")->text(), QStringLiteral("2"));
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 2);
        // Column 6 is VOCAL_S. The title has two blanks after "Nº" and a line break; the exported
        // file has the same words with a blank in place of the break.
        QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(),
                 QStringLiteral("Nº  VOCALES\nSUPLENTES"));
        // The model keeps the column order of MESAS, so column 7 is the number of electors, here
        // the 2 of station 0002 in the second row.
        QCOMPARE(grid->model()->data(grid->model()->index(1, 7)).toInt(), 2);
        QCOMPARE(grid->model()->data(grid->model()->index(1, 0), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
        // Filling the fields from the table must not count as an edit, or merely opening the page
        // would lead to a question on leaving it.
        QVERIFY(!pagina.hayCambios());
    }

    // A section without subsection letter ends in a blank that the masked field cannot show:
    // looking at the station is not a change, and saving another value keeps the key as it is.
    void seccionConBlancoFinal()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        // The section is four characters long, the last one a blank.
        QVERIFY(FicheroCenso().anadeElectores(2, "05", "046 ", "U").escribe(ruta));
        QCOMPARE(census::CargaCenso(ruta).estado, census::EstadoCarga::Correcta);
        PaginaMesas pagina;
        QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("046"));
        QVERIFY(!pagina.hayCambios());
        hijo<QLineEdit>(pagina, "cVocal")->setText(QStringLiteral("4"));
        pagina.guardaCambios();
        // The brackets make the final blank visible in the result: "[046 ]4" holds the key
        // untouched next to the new count, which a bare SEC would not show clearly.
        QCOMPARE(
            BaseDatosPrueba::valor(QStringLiteral("SELECT '[' || SEC || ']' || VOCAL FROM MESAS"))
                .toString(),
            QStringLiteral("[046 ]4"));
    }

    // Many stations: the list is fetched whole, also after saving.
    void muchasMesas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        // Writes the 700 stations directly, without a census. LPAD gives 001A to 700A, so text
        // order equals number order and grid row r holds section r + 1. Qt's SQL models fetch
        // blocks of 255 rows when a driver does not report the result size, so 700 needs more than
        // one block.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 700) DO BEGIN "
            "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES) "
            "VALUES ('01', LPAD(:i, 3, '0') || 'A', 'U', 1, 2, 2, 2, 500); i = i + 1; END END")));
        PaginaMesas pagina;
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        QCOMPARE(grid->model()->rowCount(), 700);
        QCOMPARE(hijo<QLabel>(pagina, "lbMesas")->text(), QStringLiteral("700 MESAS"));
        // Row 650 is the 651st station, well beyond a first block, and so proves that a late row
        // can be selected and shown.
        grid->setCurrentIndex(grid->model()->index(650, 0));
        QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("651A"));
        hijo<QLineEdit>(pagina, "cPresi")->setText(QStringLiteral("3"));
        hijo<QPushButton>(pagina, "btGuardar")->click();
        QCOMPARE(grid->model()->rowCount(), 700);
        // The grid is read again after saving; the selection has to come back to the edited
        // station and not jump to the first one.
        QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("651A"));
        // The block gave each row PRESI = 1, so a 3 can only be in the station just edited.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT SEC FROM MESAS WHERE PRESI = 3"))
                     .toString(),
                 QStringLiteral("651A"));
        // Reading the last row checks its content as well as the row count, so a list cut short by
        // the save would be seen.
        QCOMPARE(grid->model()->data(grid->model()->index(699, 1)).toString(),
                 QStringLiteral("700A"));
    }

    void censoVacio()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        // No census has been loaded, so the page must open on an empty MESAS with nothing to save.
        PaginaMesas pagina;
        QCOMPARE(hijo<QLabel>(pagina, "lbMesas")->text(), QStringLiteral("0 MESAS"));
        QVERIFY(!hijo<QPushButton>(pagina, "btGuardar")->isEnabled());
    }

    void guardarVocales()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        PaginaMesas pagina;
        auto* vocal = hijo<QLineEdit>(pagina, "cVocal");
        vocal->setText(QStringLiteral("3"));
        // setText alone is enough to mark the change; the field has not been left yet.
        QVERIFY(pagina.hayCambios());
        hijo<QPushButton>(pagina, "btGuardar")->click();
        QVERIFY(!pagina.hayCambios());
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|2|3|2|3"));
        // Reading again from MESAS gives 3 only if the click stored it, whereas the text left in
        // the field would prove nothing.
        pagina.recarga();
        QCOMPARE(vocal->text(), QStringLiteral("3"));
        // The next load derives the stations again with their defaults.
        QVERIFY(cargaEjemplo(base));
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|2|2|2|3"));
    }

    // Counts beyond one president and two vocales with two substitutes each are asked for
    // before they are stored; No stores nothing and keeps the edit.
    void cuentasInusualesSeConfirman_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto"); // empty: no question
        QTest::newRow("9 vocales") << "cVocal" << "9" << "9 vocales";
        QTest::newRow("2 presidentes") << "cPresi" << "2" << "2 presidentes";
        QTest::newRow("3 suplentes por vocal") << "cVocal_S" << "3" << "3 suplentes por vocal";
        // Only counts above the usual ones are asked about. One vocal is below two, and no
        // substitutes is below two, so both of these rows are saved without a box.
        QTest::newRow("1 vocal") << "cVocal" << "1" << "";
        QTest::newRow("0 suplentes") << "cPresi_S" << "0" << "";
    }
    void cuentasInusualesSeConfirman()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        // Kept to tell "stored" from "not stored" without spelling out the expected row for each
        // case.
        const QString antes = filaMesa(0);
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.show();
        auto* caja = hijo<QLineEdit>(pagina, qPrintable(campo));
        teclea(caja, valor);
        // Prepares a No for the next question. In the rows without a question it is simply not
        // used.
        mensajes.responde(false);
        hijo<QPushButton>(pagina, "btGuardar")->click();
        // An empty texto means no box may appear, and the changed row then proves that the click
        // did save.
        if (texto.isEmpty()) {
            QVERIFY2(mensajes.cajas().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
            QVERIFY(filaMesa(0) != antes);
            return;
        }
        QCOMPARE(mensajes.cajas().size(), 1);
        // The button offered by default must be No, so that pressing Enter without reading does
        // not store an unusual count.
        QVERIFY(mensajes.cajas().first().defaultNo);
        // The line names the station by its key and then the count, as in "- Mesa 01-0001-A: 9
        // vocales".
        QVERIFY2(mensajes.textos().first().contains(QStringLiteral("- Mesa 01-0001-A: ") + texto),
                 qPrintable(mensajes.textos().first()));
        // After a No, table and page differ on purpose: the row is as before, while the edit is
        // still pending for the second click.
        QCOMPARE(filaMesa(0), antes);
        QVERIFY(pagina.hayCambios());
        hijo<QPushButton>(pagina, "btGuardar")->click(); // Yes this time
        QVERIFY(filaMesa(0) != antes);
        QVERIFY(!pagina.hayCambios());
    }

    // Types a count into a field as the clerk does: select what it holds, type, leave it.
    static void teclea(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        // With the old text selected the first key replaces it; otherwise typing 9 over a 2 would
        // leave both digits in the field.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        dejaCampo(caja);
    }

    // Asks the database and not the page, so it shows what was really stored. SEC alone identifies
    // a station here because the two of the example have different sections.
    static QString vocalesGuardados(const QString& sec)
    {
        return BaseDatosPrueba::valor(
                   QStringLiteral("SELECT VOCAL FROM MESAS WHERE SEC = '%1'").arg(sec))
            .toString();
    }

    // The same station corrected twice in a row (2 -> 9, then 9 -> 2), and then again after
    // moving to the other station and back: every save reaches MESAS, the grid shows what is
    // stored and no error is shown.
    void correccionesSeguidas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.show();
        auto* vocal = hijo<QLineEdit>(pagina, "cVocal");
        auto* guardar = hijo<QPushButton>(pagina, "btGuardar");
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        // Column 5 is VOCAL. The model is asked for again on each call, so the lambda does not
        // hold on to an index from before a save.
        const auto enRejilla = [grid](int fila) {
            return grid->model()->data(grid->model()->index(fila, 5)).toString();
        };
        // Each value differs from the one stored just before it (2, 9, 2, 9), so each round is a
        // real change and hasCambios must be true after typing.
        const QStringList valores{QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("9"),
                                  QStringLiteral("2")};
        for (int i = 0; i < valores.size(); ++i) {
            if (i == 2) {
                // To the other station and back with the keyboard's own moves of the grid.
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Down);
                QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("0002"));
                QTest::keyClick(grid, Qt::Key_Up);
                QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("0001"));
            }
            teclea(vocal, valores.at(i));
            QVERIFY(pagina.hayCambios());
            QTest::mouseClick(guardar, Qt::LeftButton);
            // Nine vocales are confirmed first (answered Yes); no error is shown.
            if (valores.at(i) == QLatin1String("9")) {
                // Exactly one box, and it is a question: an error shown after the Yes would make
                // the count 2.
                QCOMPARE(mensajes.cajas().size(), 1);
                QVERIFY(mensajes.cajas().first().pregunta);
                QVERIFY(mensajes.textos().first().contains(QStringLiteral("9 vocales")));
                // Empties the record so that the next check, that there are no boxes, holds for
                // the rounds with 9 and with 2 alike.
                mensajes.limpia();
            }
            QVERIFY2(mensajes.cajas().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
            QCOMPARE(vocalesGuardados(QStringLiteral("0001")), valores.at(i));
            // Table, grid and field are compared one by one, because a save could reach MESAS and
            // leave the page showing the old count.
            QCOMPARE(enRejilla(0), valores.at(i));
            QCOMPARE(vocal->text(), valores.at(i));
            QVERIFY(!pagina.hayCambios());
            // Leaving the page asks nothing: there is nothing left to save.
            QVERIFY(pagina.confirmaCambiosAlSalir());
            QVERIFY(mensajes.cajas().isEmpty());
        }
        // The other station was only visited, so it keeps its default.
        QCOMPARE(vocalesGuardados(QStringLiteral("0002")), QStringLiteral("2"));
    }

    // Edits of two stations (the first one left with its edit for the second) are saved
    // together, and the grid shows both.
    void dosMesasEditadas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.show();
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        teclea(hijo<QLineEdit>(pagina, "cVocal"), QStringLiteral("4"));
        // Moves on without saving: the 4 typed for the first station has to be kept by the page
        // while the fields show the second.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        teclea(hijo<QLineEdit>(pagina, "cVocal"), QStringLiteral("5"));
        // One call covers both stations. 4 and 5 are above the usual two vocales, so a
        // confirmation is due, and the scripted messages answer Yes when no other answer has been
        // set.
        QVERIFY(pagina.guardaCambios());
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|2|4|2|3"));
        QCOMPARE(filaMesa(1), QStringLiteral("01|0002|B|1|2|5|2|2"));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 5)).toInt(), 4);
        QCOMPARE(grid->model()->data(grid->model()->index(1, 5)).toInt(), 5);
        // Saving two stations must leave the clerk on the one being edited, not on the first.
        QCOMPARE(hijo<QLineEdit>(pagina, "cSEC")->text(), QStringLiteral("0002"));
    }

    // A save whose commit the engine refuses (a commit trigger raises, as a server may refuse
    // a commit) is told with the engine's own words; nothing is stored, the grid and the fields
    // show what MESAS holds, leaving the page is refused, and the next save works (the refused
    // transaction holds no lock).
    void guardadoQueFallaAlConfirmar()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("CREATE EXCEPTION E_NUEVE 'un vocal rechazado al confirmar'")));
        // Runs at commit, so the UPDATE itself succeeds and the refusal comes only at the last
        // step. It looks for VOCAL = 1 in the whole table: the example holds only 2, so other
        // commits pass until a test types a 1.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "CREATE TRIGGER T_NUEVE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM "
            "MESAS WHERE VOCAL = 1)) THEN EXCEPTION E_NUEVE; END")));
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.show();
        auto* vocal = hijo<QLineEdit>(pagina, "cVocal");
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        // One vocal: a count the page stores without asking (more would be confirmed first).
        teclea(vocal, QStringLiteral("1"));
        QTest::mouseClick(hijo<QPushButton>(pagina, "btGuardar"), Qt::LeftButton);
        QCOMPARE(mensajes.cajas().size(), 1);
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Error);
        QVERIFY2(mensajes.textos().first().contains(
                     QStringLiteral("un vocal rechazado al confirmar")),
                 qPrintable(mensajes.textos().first()));
        // The box must hold both the page's own sentence and the text of the engine's exception.
        QVERIFY(mensajes.textos().first().contains(
            QStringLiteral("No se han podido guardar los cambios de la mesa.")));
        QCOMPARE(vocalesGuardados(QStringLiteral("0001")), QStringLiteral("2"));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 5)).toString(), QStringLiteral("2"));
        // The refused 1 is dropped from the field too, and with field and table equal again
        // nothing is left pending.
        QCOMPARE(vocal->text(), QStringLiteral("2"));
        QVERIFY(!pagina.hayCambios());

        // Leaving with "Sí" after a refused save: told again, and the page is not left.
        mensajes.limpia();
        teclea(vocal, QStringLiteral("1"));
        mensajes.responde(true);
        QVERIFY(!pagina.confirmaCambiosAlSalir());
        // The first box is the question about saving, the second the error, hence the look at
        // index 1.
        QCOMPARE(mensajes.cajas().size(), 2);
        QVERIFY(mensajes.textos().at(1).contains(QStringLiteral("un vocal rechazado")));
        QCOMPARE(vocal->text(), QStringLiteral("2"));

        mensajes.limpia();
        // Changes another count and leaves VOCAL at 2, so the trigger has nothing to object to and
        // the commit goes through. The row becomes 1|1|2|2, with only PRESI_S changed.
        teclea(hijo<QLineEdit>(pagina, "cPresi_S"), QStringLiteral("1"));
        QVERIFY(pagina.guardaCambios());
        QVERIFY(mensajes.cajas().isEmpty());
        QCOMPARE(filaMesa(0), QStringLiteral("01|0001|A|1|1|2|2|3"));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 4)).toString(), QStringLiteral("1"));
    }

    // Another clerk (a second attachment) changes the same station and commits while this
    // save waits for its row: the engine refuses the save at once after ("update conflicts"),
    // the clerk is told so in the engine's words, and the page then shows the other clerk's
    // value, the one stored.
    void otroPuestoGuardaLaMismaMesa()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.show();
        auto* vocal = hijo<QLineEdit>(pagina, "cVocal");
        // One vocal: a count saved without the confirmation that more would ask.
        teclea(vocal, QStringLiteral("1"));
        // Taken here so that the thread works with its own constant settings and does not reach
        // into base.
        const store::ConfigConexion config = base.config();
        // 0 while the other clerk is starting, 1 once the UPDATE has been tried, 2 at the end. It
        // is atomic because one thread writes it while the other polls it.
        std::atomic<int> paso{0};
        QString errorOtro;
        std::thread otro([&] {
            const QString nombre = QStringLiteral("otro_puesto");
            {
                // A QSqlDatabase connection may only be used in the thread that created it, so the
                // second clerk opens one here under its own name.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nombre);
                db.setDatabaseName(config.baseDatos);
                db.setUserName(config.usuario);
                if (!db.open() || !db.transaction())
                    errorOtro = db.lastError().text();
                QSqlQuery q(db);
                if (errorOtro.isEmpty() &&
                    !q.exec(QStringLiteral("UPDATE MESAS SET VOCAL = 7 WHERE SEC = '0001'")))
                    errorOtro = q.lastError().text();
                // Set even if opening or updating failed; otherwise the loop in the main thread
                // would never end. The failure itself travels in errorOtro.
                paso = 1;
                // Long enough for the save to be waiting on the row.
                QThread::msleep(1500);
                // Ends the statement before the commit, so that it is no longer active on the
                // transaction being closed.
                q.finish();
                if (errorOtro.isEmpty() && !db.commit())
                    errorOtro = db.lastError().text();
                db.close();
            }
            // Comes after the inner block because db and q must be destroyed first; removeDatabase
            // warns about a connection still in use while such objects exist.
            QSqlDatabase::removeDatabase(nombre);
            paso = 2;
        });
        // The click must not come before the other clerk holds the row, or the page would save
        // first and there would be no conflict.
        while (paso.load() == 0)
            QThread::msleep(10);
        QTest::mouseClick(hijo<QPushButton>(pagina, "btGuardar"), Qt::LeftButton);
        // Joined before any check, because a failing QVERIFY returns from the test and destroying
        // a thread that is still joinable ends the program. After the join errorOtro can also be
        // read without a race.
        otro.join();
        QVERIFY2(errorOtro.isEmpty(), qPrintable(errorOtro));
        QCOMPARE(mensajes.cajas().size(), 1);
        QVERIFY2(mensajes.textos().first().contains(QStringLiteral("update conflicts")),
                 qPrintable(mensajes.textos().first()));
        // The 7 committed by the other clerk stays, and the 1 typed here is not stored.
        QCOMPARE(vocalesGuardados(QStringLiteral("0001")), QStringLiteral("7"));
        auto* grid = hijo<QTableView>(pagina, "dgMesas");
        QCOMPARE(grid->model()->data(grid->model()->index(0, 5)).toString(), QStringLiteral("7"));
        QCOMPARE(vocal->text(), QStringLiteral("7"));
        QVERIFY(!pagina.hayCambios());
    }

    // Counts outside their range are refused when the field is left; characters that do not
    // fit are refused as they are typed.
    void rangos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // The 0 is typed without objection but refused on leaving, and the field returns to the 1
        // that the station had.
        QTest::newRow("presidentes 0") << "cPresi"
                                       << "0"
                                       << "1";
        QTest::newRow("presidentes 999") << "cPresi"
                                         << "999"
                                         << "999";
        QTest::newRow("vocales 0") << "cVocal"
                                   << "0"
                                   << "2";
        // Unlike presidents and vocales, substitutes may be none, so this 0 stays.
        QTest::newRow("suplentes 0") << "cPresi_S"
                                     << "0"
                                     << "0";
        // The field takes three digits: "100" fits and the last 0 is refused as it is typed.
        QTest::newRow("suplentes 1000") << "cVocal_S"
                                        << "1000"
                                        << "100";
        QTest::newRow("letras") << "cVocal"
                                << "a5"
                                << "5";
        QTest::newRow("distrito letras") << "cDT"
                                         << "x7"
                                         << "7";
        QTest::newRow("mesa minuscula") << "cMesa"
                                        << "b"
                                        << "B";
        // Three digits and a letter, which is turned into a capital as in the row above.
        QTest::newRow("seccion subseccion") << "cSEC"
                                            << "012c"
                                            << "012C";
    }
    void rangos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        PaginaMesas pagina;
        pagina.show();
        auto* caja = pagina.findChild<QLineEdit*>(campo);
        QVERIFY(caja);
        caja->selectAll();
        caja->del();
        // A field with a mask keeps its mask after the deletion, so only the fields without one
        // are cleared outright.
        if (caja->inputMask().isEmpty())
            caja->clear();
        // In a masked field typing starts at the cursor, so it has to stand on the first position
        // for "012c" to fill the mask from its beginning.
        caja->setCursorPosition(0);
        QTest::keyClicks(caja, tecleado);
        dejaCampo(caja);
        QCOMPARE(caja->text(), queda);
    }

    void preguntaAlSalir_data()
    {
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<QString>("guardado");
        // The edit sets PRESI_S to 1. With Yes the row shows 1|1|2|2; with No it keeps 1|2|2|2.
        QTest::newRow("si guarda") << true << "01|0001|A|1|1|2|2|3";
        QTest::newRow("no descarta") << false << "01|0001|A|1|2|2|2|3";
    }
    void preguntaAlSalir()
    {
        QFETCH(bool, respuesta);
        QFETCH(QString, guardado);
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        MensajesGuionados mensajes;
        PaginaMesas pagina;
        pagina.confirmaCambiosAlSalir(); // nothing changed: no question
        QVERIFY(mensajes.cajas().isEmpty());
        auto* caja = hijo<QLineEdit>(pagina, "cPresi_S");
        caja->setText(QStringLiteral("1"));
        mensajes.responde(respuesta);
        pagina.confirmaCambiosAlSalir();
        // Comparing the whole list also proves that there was a single question, and that the
        // earlier call without changes added none.
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("LA MESA HA SIDO MODIFICADA. ¿ Desea guardar los "
                                            "cambios ?")});
        QCOMPARE(mensajes.titulos(), QStringList{QStringLiteral("Guardar cambios")});
        QVERIFY(mensajes.cajas().first().defaultNo);
        QCOMPARE(filaMesa(0), guardado);
        // After a No the field goes back to the stored 2, so the page does not ask again about an
        // edit already discarded.
        QCOMPARE(caja->text(), respuesta ? QStringLiteral("1") : QStringLiteral("2"));
        QVERIFY(!pagina.hayCambios());
    }

    void ficheroMesasXls()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        PaginaMesas pagina;
        const QString ruta = pagina.exportaMesas(false);
        QCOMPARE(ruta, QDir(base.carpeta()).filePath(QStringLiteral("MESAS.XLS")));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        // A SYLK file opens with an ID record and closes with an E record; finding both shows that
        // the file was written to its end.
        QVERIFY(bytes.startsWith("ID;"));
        QVERIFY(bytes.endsWith("E\r\n"));
        const auto c = celdas(bytes);
        QCOMPARE(c.value({1, 1}), QByteArray("\"MESAS.XLS\""));
        const QStringList titulos{"DISTRITO",
                                  "SECC SUBS",
                                  "MESA",
                                  "NUMERO PRESIDENTES",
                                  "Nº PRESIDENTES SUPLENTES",
                                  "NUMERO VOCALES",
                                  "Nº  VOCALES SUPLENTES",
                                  "NUMERO ELECTORES EN LA MESA"};
        // Row 1 holds the file name and row 2 the titles. toUtf8 fixes the encoding expected in
        // the file, which matters for the "º" in two of them.
        for (int col = 1; col <= 8; ++col)
            QCOMPARE(c.value({2, col}), '"' + titulos.at(col - 1).toUtf8() + '"');
        // The keys are quoted and so stay texts with their leading zeros, while the counts are
        // bare numbers.
        const QList<QByteArray> fila3{"\"01\"", "\"0001\"", "\"A\"", "1", "2", "2", "2", "3"};
        const QList<QByteArray> fila4{"\"01\"", "\"0002\"", "\"B\"", "1", "2", "2", "2", "2"};
        for (int col = 1; col <= 8; ++col) {
            QCOMPARE(c.value({3, col}), fila3.at(col - 1));
            QCOMPARE(c.value({4, col}), fila4.at(col - 1));
        }
        // One title cell plus eight columns in three rows (headings and two stations) make 25, so
        // no extra cell has been written.
        QCOMPARE(c.size(), 1 + 8 * 3);

        // Exporting again replaces the file with the current stations.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE MESAS SET VOCAL = 9")));
        // The UPDATE went past the page, so the 9 found below shows that the export does not rely
        // on what the page loaded when it was built.
        QCOMPARE(pagina.exportaMesas(false), ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto c2 = celdas(f.readAll());
        QCOMPARE(c2.value({3, 6}), QByteArray("9"));
        QCOMPARE(c2.size(), c.size());
    }

    void lineaDeOrdenes()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        // Closes this process's connection first, so that it does not stand in the way of the
        // command-line program opening the same database.
        store::CierraDBMESAS();
        const QString otra = QDir(base.carpeta()).filePath(QStringLiteral("otra.slk"));
        // The empty name is the run without --salida, which must fall back to MESAS.XLS in the
        // data folder; the second run must write to the given file.
        for (const QString& salida : {QString(), otra}) {
            QStringList args{QStringLiteral("--carpeta"), base.carpeta(),
                             QStringLiteral("exportar-mesas")};
            if (!salida.isEmpty())
                args << QStringLiteral("--salida") << salida;
            QProcess p;
            p.start(QStringLiteral(QUORVEL_CLI_PATH), args);
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            const QString esperado =
                salida.isEmpty() ? QDir(base.carpeta()).filePath(QStringLiteral("MESAS.XLS"))
                                 : salida;
            // The program has to print the path and nothing else, apart from the line end that
            // trimmed() removes.
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), esperado);
            QFile f(esperado);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Row 4 is the second station, after title, headings and first station, so this cell
            // is reached only if the whole list was exported.
            QCOMPARE(celdas(f.readAll()).value({4, 2}), QByteArray("\"0002\""));
        }
    }

    // Calc, under a UTF-8 desktop, reads MESAS.XLS back with its accents and keeps the station
    // keys as texts.
    void calcLeeMesasXls()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("soffice (LibreOffice) no está instalado");
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaEjemplo(base));
        QString error;
        const QString ruta = census::RutaExportacionMesas(base.carpeta());
        QVERIFY2(census::ExportaMesas(ruta, &error), qPrintable(error));

        const QString salida = QDir(base.carpeta()).filePath(QStringLiteral("csv"));
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Only the locale is replaced in a copy of the system environment; the rest, such as PATH,
        // is still there for soffice.
        entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(entorno);
        // Puts error output into the same stream, so that one readAll gives the full log for a
        // failure message.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The separate profile inside the test folder keeps this run apart from a LibreOffice
        // already open on the desktop, which could otherwise take over the request.
        p.start(soffice,
                {QStringLiteral("-env:UserInstallation=") +
                     QUrl::fromLocalFile(QDir(base.carpeta()).filePath(QStringLiteral("perfil")))
                         .toString(),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                 QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"),
                 QStringLiteral("--outdir"), salida, ruta});
        QVERIFY(p.waitForStarted(30000));
        if (!p.waitForFinished(180000)) {
            p.kill();
            // kill() does not wait, so the process is given time to end before the test returns
            // and its folder goes away.
            p.waitForFinished(10000);
            QFAIL("soffice no terminó en 180 s");
        }
        const QString registro = QString::fromLocal8Bit(p.readAll());
        QFile csv(QDir(salida).filePath(QStringLiteral("MESAS.csv")));
        // A conversion that failed shows up as a CSV that cannot be opened, and the log then says
        // why.
        QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(registro));
        const QStringList lineas =
            QString::fromUtf8(csv.readAll())
                .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        // The file name, the headings and the two stations; the empty piece after the last line
        // end has been skipped.
        QCOMPARE(lineas.size(), 4);
        QVERIFY2(lineas.at(0).startsWith(QStringLiteral("\"MESAS.XLS\"")),
                 qPrintable(lineas.at(0)));
        QCOMPARE(lineas.at(1),
                 QStringLiteral("\"DISTRITO\",\"SECC SUBS\",\"MESA\",\"NUMERO PRESIDENTES\","
                                "\"Nº PRESIDENTES SUPLENTES\",\"NUMERO VOCALES\",\"Nº  VOCALES "
                                "SUPLENTES\",\"NUMERO ELECTORES EN LA MESA\""));
        // The quotes around 01 and 0001 show that Calc kept them as texts; read as numbers they
        // would have lost their zeros.
        QCOMPARE(lineas.at(2), QStringLiteral("\"01\",\"0001\",\"A\",1,2,2,2,3"));
        QCOMPARE(lineas.at(3), QStringLiteral("\"01\",\"0002\",\"B\",1,2,2,2,2"));
    }
};

QTEST_MAIN(TestMesas)
#include "tst_mesas.moc"
