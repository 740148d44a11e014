/*
 * Checks the general data of an election twice over: as a DatosGenerales struct saved to and
 * loaded from MIEMBROS, and as a form page whose widgets are driven with synthetic keys and
 * clicks. A typical page test opens a BaseDatosPrueba, seeds it with guarda(), builds the page,
 * calls carga(), acts on widgets found by object name, and compares the widget, the page's datos()
 * and the stored row. The database object comes first because the storage calls and the page work
 * on it. Tests that expect or forbid message boxes create a MensajesGuionados before the page, so
 * boxes are collected and counted. Focus tests also need the window shown and active before any
 * key is sent.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "draw/DatosGenerales.h"
#include "draw/ui/PaginaDatosGenerales.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

// The general data of the election (MIEMBROS): storage, defaults, the rule for leaving the
// page, and the form of page Pg1.
class TestDatosGenerales : public QObject
{
    Q_OBJECT

private:
    // Baseline record that passes DatosGenerales::completos(), as the "completos" row of
    // reglaParaSalirDeLaPagina proves. Several tests write its values out again as literals, such
    // as "MADRID", 09/06/2024 and 20/05/2024, so a change here has to be carried over to them. The
    // draw date must stay on or before the election date, or the page refuses to save.
    static DatosGenerales completos()
    {
        DatosGenerales d;
        d.fechaElectoral = QDate(2024, 6, 9);
        d.fechaSorteo = QDate(2024, 5, 20);
        d.horaSorteo = QStringLiteral("09:30");
        d.juntaDe = QStringLiteral("MADRID");
        d.tipoElecciones = QStringLiteral("ELECCIONES EUROPEAS");
        // These levels (4, 4, 3, 4) equal the ones aplicaRequisitosPorDefecto() puts into an
        // untouched database.
        d.pTitulo1 = d.pTitulo2 = 4;
        d.vTitulo1 = 3;
        d.vTitulo2 = 4;
        return d;
    }
    // Types any character, also those QTest::keyClicks cannot (outside ASCII).
    static void teclea(QWidget* w, const QString& texto)
    {
        // The character travels as the text of the key event, with no key code of its own, which
        // is enough for a line edit to insert it. One event is sent per QChar, so a character that
        // needs a surrogate pair would arrive as two halves.
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The lookup matches both the object name and the type, and gives null if either differs. T
    // may be a base class: "cFECHAELECTORAL" is found as QWidget, QDateEdit or CampoFecha,
    // depending on what the test needs from it. Most callers use the result at once, so the
    // warning is what tells which name was missing.
    template <typename T> static T* control(QWidget* w, const QString& nombre)
    {
        T* c = w->findChild<T*>(nombre);
        if (!c)
            qWarning("falta el control %s", qPrintable(nombre));
        return c;
    }

private slots:
    // Round trip through the database compared with the struct's operator==. A field forgotten by
    // guarda() or lee() shows up only if it holds something other than its default here, so a new
    // field of the struct needs a line below with a distinctive value.
    void guardaYLeeTodo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales d = completos();
        d.numSorteosReserva = 1;
        d.circ = QStringLiteral("A CORUÑA");
        d.domicilioJuntaE = QStringLiteral("Plaza de María Pita, 1");
        d.telefonoJuntaE = QStringLiteral("981000000");
        d.faxJuntaE = QStringLiteral("981000001");
        // As many characters as the form accepts for this field (170 in limitesDeLosCampos), so
        // the column is tested at full width.
        d.horarioJuntaE = QString(170, QLatin1Char('h'));
        d.emailJuntaE = QStringLiteral("junta@example.org");
        d.tipoEleccionesLargo = QStringLiteral("ELECCIONES AL PARLAMENTO EUROPEO");
        d.srJuez = QStringLiteral("D. Iñigo Pérez");
        d.srJuezLugar = QStringLiteral("Betanzos");
        d.nombreAyto = QStringLiteral("AYUNTAMIENTO DE LA CORUÑA");
        d.domicilioAyto = QStringLiteral("Plaza de María Pita, 1");
        d.telefonoAyto = QStringLiteral("981184200");
        d.cpostAyto = QStringLiteral("15001");
        d.municipioAyto = QStringLiteral("A Coruña");
        d.provinciaAyto = QStringLiteral("A CORUÑA");
        d.nombreAlcalde = QStringLiteral("Dña. Inés Rey");
        d.nombreSecretario = QStringLiteral("D. Ángel Díaz");
        d.otroUso1 = QStringLiteral("otro");
        d.edad1 = 18;
        d.edad2 = 70;
        d.sortearCere = true;
        QString error;
        QVERIFY2(datosgenerales::guarda(d, &error), qPrintable(error));
        DatosGenerales leidos;
        QVERIFY2(datosgenerales::lee(&leidos, &error), qPrintable(error));
        QVERIFY(leidos == d);
        // guarda() must update the existing row and not add another. The SELECT and UPDATE
        // statements in these tests have no WHERE that picks a row, so they depend on there being
        // exactly one.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM MIEMBROS")).toInt(),
                 1);
        QCOMPARE(
            BaseDatosPrueba::valor(QStringLiteral("SELECT SORTEARCERE FROM MIEMBROS")).toString(),
            QStringLiteral("S"));

        // Cleared texts and dates go back to NULL, unset ages too.
        d.juntaDe.clear();
        // The row already holds values from the first save, so this second save shows that they
        // are overwritten and not merely left out.
        d.fechaSorteo = QDate();
        d.edad2.reset();
        d.sortearCere = false;
        QVERIFY2(datosgenerales::guarda(d, &error), qPrintable(error));
        // The four conditions are asked of the database itself, because an empty string in JUNTADE
        // and a NULL could look the same once read back. The count is 1 only if the single row
        // meets them all.
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral(
                         "SELECT COUNT(*) FROM MIEMBROS WHERE JUNTADE IS NULL AND FECHASORTEO IS "
                         "NULL AND EDAD2 IS NULL AND SORTEARCERE = 'N'"))
                     .toInt(),
                 1);
        QVERIFY(datosgenerales::lee(&leidos, &error));
        // leidos still holds the first load, with its draw date and an age of 70. Equality
        // therefore also requires lee() to reset a field whose column is NULL and not skip it.
        QVERIFY(leidos == d);
    }

    // The documents print "Junta Electoral de Zona de" before the board's place: words of the
    // board's name typed before the place are not printed twice.
    void lugarJunta_data()
    {
        // The first column is what the clerk typed and the second is the place that remains once
        // the leading words are taken off.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("lugar");
        QTest::newRow("el lugar") << "Teruel" << "Teruel";
        QTest::newRow("zona de") << "Zona de Teruel" << "Teruel";
        QTest::newRow("nombre entero") << "Junta Electoral de Zona de Teruel" << "Teruel";
        // Matching ignores case and extra blanks, while the place keeps its own capitals: "  ZONA
        // DE  ALCAÑIZ  " gives "ALCAÑIZ".
        QTest::newRow("mayúsculas y blancos") << "  ZONA DE  ALCAÑIZ  " << "ALCAÑIZ";
        QTest::newRow("junta de zona") << "Junta de Zona de La Almunia" << "La Almunia";
        QTest::newRow("sin zona") << "Junta Electoral de Calamocha" << "Calamocha";
        // Only whole words are taken off, so a place that merely begins with "Zona" stays as
        // typed.
        QTest::newRow("lugar que empieza igual") << "Zonazo" << "Zonazo";
        // When nothing would be left as the place, the typed words are kept with their outer
        // blanks trimmed, and the result is not empty.
        QTest::newRow("solo las palabras") << "Zona de " << "Zona de";
        QTest::newRow("vacío") << "" << "";
    }
    void lugarJunta()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, lugar);
        QCOMPARE(datosgenerales::lugarJunta(tecleado), lugar);
    }

    // The lists hold P_TITULO_1, P_TITULO_2, V_TITULO_1 and V_TITULO_2, in that order. Each pair
    // is judged by itself: 0,0 means not set and becomes 4,4 for the P pair or 3,4 for the V pair,
    // so 2,3,0,0 turns into 2,3,3,4.
    void requisitosPorDefecto_data()
    {
        QTest::addColumn<QList<int>>("antes");
        QTest::addColumn<QList<int>>("despues");
        QTest::addColumn<bool>("cambia");
        QTest::newRow("base nueva") << QList<int>{0, 0, 0, 0} << QList<int>{4, 4, 3, 4} << true;
        QTest::newRow("sólo vocales") << QList<int>{2, 3, 0, 0} << QList<int>{2, 3, 3, 4} << true;
        QTest::newRow("sólo presidentes")
            << QList<int>{0, 0, 1, 2} << QList<int>{4, 4, 1, 2} << true;
        // One non-zero limit marks a pair as set, and the zero beside it is then a deliberate
        // value that must survive. With 0,4 and 3,0 neither pair is touched and no change is
        // reported.
        QTest::newRow("un límite basta")
            << QList<int>{0, 4, 3, 0} << QList<int>{0, 4, 3, 0} << false;
        QTest::newRow("ya puestos") << QList<int>{1, 4, 2, 4} << QList<int>{1, 4, 2, 4} << false;
    }
    void requisitosPorDefecto()
    {
        QFETCH(QList<int>, antes);
        QFETCH(QList<int>, despues);
        QFETCH(bool, cambia);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // A plain UPDATE is enough because a new database already has its row. JUNTADE is set too,
        // as a marker to show that applying the defaults leaves other columns alone.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("UPDATE MIEMBROS SET P_TITULO_1=%1, P_TITULO_2=%2, V_TITULO_1=%3, "
                           "V_TITULO_2=%4, JUNTADE='MADRID'")
                .arg(antes[0])
                .arg(antes[1])
                .arg(antes[2])
                .arg(antes[3])));
        QString error;
        // Starts as the opposite of the expected answer, so the comparison fails if the function
        // never writes the flag.
        bool cambiados = !cambia;
        QVERIFY2(datosgenerales::aplicaRequisitosPorDefecto(&error, &cambiados), qPrintable(error));
        QCOMPARE(cambiados, cambia);
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral(
            "SELECT P_TITULO_1, P_TITULO_2, V_TITULO_1, V_TITULO_2, JUNTADE FROM MIEMBROS")));
        QVERIFY(q.next());
        // The extra parentheses keep the commas of the braced list from being read as separate
        // arguments of the QCOMPARE macro.
        QCOMPARE((QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             q.value(3).toInt()}),
                 despues);
        QCOMPARE(q.value(4).toString(), QStringLiteral("MADRID")); // the rest is untouched
    }

    // Each row changes one thing in the complete record. The text is "key=value", or just the key
    // for a date to be removed, or empty for no change at all.
    void reglaParaSalirDeLaPagina_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("completos") << "" << true;
        // An hour within 00:xx counts as not filled in, even though the form field itself accepts
        // 00:30 (see horaFueraDeRango). The 09:30 row shows that the leading zero alone is not the
        // reason.
        QTest::newRow("hora 00:30") << "hora=00:30" << false;
        QTest::newRow("hora 00:00") << "hora=00:00" << false;
        QTest::newRow("hora 09:30") << "hora=09:30" << true;
        QTest::newRow("hora 10:00") << "hora=10:00" << true;
        QTest::newRow("sin fecha electoral") << "fechaElectoral" << false;
        QTest::newRow("sin fecha sorteo") << "fechaSorteo" << false;
        // A name made only of blanks is treated as missing.
        QTest::newRow("junta en blanco") << "junta=   " << false;
        QTest::newRow("sin tipo") << "tipo=" << false;
        // Here too a pair of levels counts as missing only when both are 0; 0,4 and 2,0 are enough
        // to leave the page.
        QTest::newRow("presidentes 0-0") << "p=0,0" << false;
        QTest::newRow("presidentes 0-4") << "p=0,4" << true;
        QTest::newRow("vocales 0-0") << "v=0,0" << false;
        QTest::newRow("vocales 2-0") << "v=2,0" << true;
    }
    void reglaParaSalirDeLaPagina()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, permitido);
        DatosGenerales d = completos();
        // Takes everything after the first "=", or an empty string if there is none. For "p=0,4"
        // this is "0,4", which the branch below splits at the comma into pTitulo1 = 0 and pTitulo2
        // = 4.
        const QString valor = cambio.section(QLatin1Char('='), 1);
        // A text that matches no branch leaves the record complete, which is how the empty first
        // row works. A new row with a new key therefore needs its own branch, or it tests the
        // unchanged record.
        if (cambio.startsWith(QStringLiteral("hora")))
            d.horaSorteo = valor;
        else if (cambio == QStringLiteral("fechaElectoral"))
            d.fechaElectoral = QDate();
        else if (cambio == QStringLiteral("fechaSorteo"))
            d.fechaSorteo = QDate();
        else if (cambio.startsWith(QStringLiteral("junta")))
            d.juntaDe = valor;
        else if (cambio.startsWith(QStringLiteral("tipo")))
            d.tipoElecciones = valor;
        else if (cambio.startsWith(QStringLiteral("p=")))
            d.pTitulo1 = valor.section(u',', 0, 0).toInt(),
            d.pTitulo2 = valor.section(u',', 1).toInt();
        else if (cambio.startsWith(QStringLiteral("v=")))
            d.vTitulo1 = valor.section(u',', 0, 0).toInt(),
            d.vTitulo2 = valor.section(u',', 1).toInt();
        QCOMPARE(d.completos(), permitido);
    }

    // Follows the data both ways: stored row to widgets on carga(), then widgets to stored row on
    // the button click, with the result read back by SQL so that the page does not vouch for
    // itself.
    void formularioMuestraYGuarda()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales d = completos();
        d.numSorteosReserva = 2;
        d.sortearCere = true;
        QString error;
        QVERIFY(datosgenerales::guarda(d, &error));

        MensajesGuionados mensajes;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        // Filling the widgets from the database must not count as editing. Without this, merely
        // opening the page would make it look unsaved.
        QVERIFY(!p.hayCambios());
        QCOMPARE(control<QLineEdit>(&p, "cJUNTADE")->text(), QStringLiteral("MADRID"));
        QCOMPARE(control<QLineEdit>(&p, "cHORASORTEO")->text(), QStringLiteral("09:30"));
        QCOMPARE(control<QDateEdit>(&p, "cFECHAELECTORAL")->date(), QDate(2024, 6, 9));
        QVERIFY(control<QRadioButton>(&p, "rbNUMSORTEOSRESERVA2")->isChecked());
        QVERIFY(control<QCheckBox>(&p, "ckSORTEARCERE")->isChecked());
        // The struct holds only the number 4; the list shows the entry whose text starts with
        // "04". The comparison covers the whole text, so rewording a level in the list breaks this
        // test.
        QCOMPARE(control<QComboBox>(&p, "cP_TITULO_1")->currentText(),
                 QStringLiteral("04 BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                                "EQUIVALENTES O SUPERIORES"));
        QCOMPARE(control<QComboBox>(&p, "cV_TITULO_1")->currentText(),
                 QStringLiteral("03 GRADUADO ESCOLAR O EQUIVALENTE"));

        // Text shown, number stored; radio group and check box stored as their codes.
        control<QComboBox>(&p, "cV_TITULO_1")->setCurrentIndex(1);
        // Index 1 shows level 02: the list starts at level 1, so the stored number is the index
        // plus one, and the query below expects 2. An entry inserted in the list would shift this
        // relation.
        QCOMPARE(control<QComboBox>(&p, "cV_TITULO_1")->currentText(),
                 QStringLiteral("02 SIN ESTUDIOS"));
        control<QRadioButton>(&p, "rbNUMSORTEOSRESERVA0")->setChecked(true);
        control<QCheckBox>(&p, "ckSORTEARCERE")->setChecked(false);
        QVERIFY(p.hayCambios());
        // The save is triggered through the toolbar button and not by calling guarda(), so the
        // connection between the two is tested as well. A successful save clears the change mark
        // and shows no message.
        control<QPushButton>(&p, "ToolbarButton974")->click();
        QVERIFY(!p.hayCambios());
        QVERIFY(mensajes.cajas().isEmpty());
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(
            QStringLiteral("SELECT V_TITULO_1, NUMSORTEOSRESERVA, SORTEARCERE FROM MIEMBROS")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toString(), QStringLiteral("N"));
    }

    // Makes one edit by keyboard and one from code, since both a text and a date must raise the
    // change mark and both must return to the stored values after descarta().
    void descartaRecuperaLoAlmacenado()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString error;
        QVERIFY(datosgenerales::guarda(completos(), &error));
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        QTest::keyClicks(control<QLineEdit>(&p, "cJUNTADE"), QStringLiteral(" CENTRO"));
        control<QDateEdit>(&p, "cFECHASORTEO")->setDate(QDate(2024, 5, 21));
        QVERIFY(p.hayCambios());
        p.descarta();
        QVERIFY(!p.hayCambios());
        QCOMPARE(control<QLineEdit>(&p, "cJUNTADE")->text(), QStringLiteral("MADRID"));
        QCOMPARE(control<QDateEdit>(&p, "cFECHASORTEO")->date(), QDate(2024, 5, 20));
    }

    void horaTecleadaBajoLaMascara()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        auto* hora = control<QLineEdit>(&p, "cHORASORTEO");
        // A new database does hold an hour, 00:00, unlike the dates, which start out empty.
        QCOMPARE(p.datos().horaSorteo, QStringLiteral("00:00")); // as the new database ships
        hora->clear();
        // With a mask, a cleared line edit still carries its separator. The page must report that
        // as an empty hour and not as ":".
        QVERIFY(p.datos().horaSorteo.isEmpty());
        // Typing in a masked field fills positions from the cursor onwards, so it has to stand at
        // the start. The four digits 0930 then give "09:30", the colon coming from the mask.
        hora->setCursorPosition(0);
        QTest::keyClicks(hora, QStringLiteral("0930"));
        QCOMPARE(p.datos().horaSorteo, QStringLiteral("09:30"));
    }

    void fechaVaciaSeGuardaComoNula()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        QVERIFY(!p.datos().fechaElectoral.isValid());
        QVERIFY(!p.hayCambios());
        // A date edit has no empty state of its own, so "no date" needs two things to agree: an
        // invalid date in datos() and a blank text on screen.
        QVERIFY(control<QDateEdit>(&p, "cFECHAELECTORAL")->text().trimmed().isEmpty());
        control<QDateEdit>(&p, "cFECHAELECTORAL")->setDate(QDate(2024, 6, 9));
        // Saving succeeds although the draw date is still missing. Completeness governs leaving
        // the page, not storing what has been entered so far.
        QVERIFY(p.guarda());
        QCOMPARE(
            BaseDatosPrueba::valor(QStringLiteral("SELECT FECHAELECTORAL FROM MIEMBROS")).toDate(),
            QDate(2024, 6, 9));
        // The draw date was never touched, so it must reach the column as NULL and not as whatever
        // date the widget uses internally to show a blank.
        QVERIFY(
            BaseDatosPrueba::valor(QStringLiteral("SELECT FECHASORTEO FROM MIEMBROS")).isNull());
    }

    // The widths are the number of characters each field accepts. They are tied to what guarda()
    // can store, so a field and its column have to be changed together.
    void limitesDeLosCampos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("ancho");
        QTest::newRow("JUNTADE") << "cJUNTADE" << 50;
        QTest::newRow("CIRC") << "cCIRC" << 30;
        QTest::newRow("TELEFONOJUNTAE") << "cTELEFONOJUNTAE" << 9;
        QTest::newRow("HORARIOJUNTAE") << "cHORARIOJUNTAE" << 170;
        QTest::newRow("TIPOELECCIONES_LARGO") << "cTIPOELECCIONES_LARGO" << 70;
        QTest::newRow("CPOSTAYTO") << "cCPOSTAYTO" << 5;
        QTest::newRow("PROVINCIAAYTO") << "cPROVINCIAAYTO" << 20;
        QTest::newRow("OTROUSO1") << "cOTROUSO1" << 60;
        QTest::newRow("EDAD1") << "cEDAD1" << 2;
    }
    void limitesDeLosCampos()
    {
        QFETCH(QString, campo);
        QFETCH(int, ancho);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaDatosGenerales p;
        auto* e = control<QLineEdit>(&p, campo);
        QVERIFY(e);
        // The page is used without carga(), so the field is emptied explicitly and the count
        // starts from zero.
        e->clear();
        // Types five characters too many and expects exactly the limit to remain: for CPOSTAYTO
        // ten sevens go in and five stay. A digit is used because cEDAD1 refuses letters, so the
        // same loop serves text and number fields.
        QTest::keyClicks(e, QString(ancho + 5, QLatin1Char('7')));
        QCOMPARE(e->text().size(), ancho);
        // The whole width reaches the store.
        QVERIFY(p.guarda());
    }

    // The fields take what the WIN1252 columns keep: Windows-1252's letters (€, Š) yes,
    // anything else (Ł, 李) no.
    void caracteresFueraDeWindows1252()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaDatosGenerales p;
        auto* junta = control<QLineEdit>(&p, "cJUNTADE");
        // Refusal works character by character: Ł and 李 disappear while the characters typed
        // before and after them stay, giving "Ñ€üŠ". Neither the field nor the rest of the typing
        // is lost.
        teclea(junta, QStringLiteral("ÑŁ€李üŠ"));
        QCOMPARE(junta->text(), QStringLiteral("Ñ€üŠ"));
        // The age field takes digits only, so the letter is dropped and the 1 that follows it is
        // still accepted.
        QTest::keyClicks(control<QLineEdit>(&p, "cEDAD1"), QStringLiteral("a1"));
        QCOMPARE(control<QLineEdit>(&p, "cEDAD1")->text(), QStringLiteral("1"));
    }

    // Tab goes through the education lists like through any field: they do not open on entry
    // (an open list would take the Tab), they open when asked, and Escape closes them.
    void listaDeEstudiosPorTeclado()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        // Focus only moves for real in an active window, so without this wait the focusWidget()
        // checks below could fail for reasons unrelated to the lists.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* edad2 = control<QLineEdit>(&p, "cEDAD2");
        auto* lista1 = control<QComboBox>(&p, "cP_TITULO_1");
        auto* lista2 = control<QComboBox>(&p, "cP_TITULO_2");
        edad2->setFocus();
        QTest::keyClick(edad2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista1));
        QCoreApplication::processEvents(); // what would open it on entry has had its turn
        QVERIFY(!lista1->view()->isVisible());
        QTest::keyClick(lista1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista2));
        QVERIFY(!lista2->view()->isVisible());
        // Goes back with Shift+Tab, so entering a list from below is covered too before it is
        // opened on purpose with Alt+Down.
        QTest::keyClick(lista2, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lista1));
        QTest::keyClick(lista1, Qt::Key_Down, Qt::AltModifier);
        // The popup may need some turns of the event loop to appear or vanish, hence the retrying
        // form here and after Escape.
        QTRY_VERIFY(lista1->view()->isVisible());
        // The open list shows the longest level whole.
        QVERIFY(lista1->view()->width() >=
                lista1->fontMetrics().horizontalAdvance(lista1->itemText(3)));
        QTest::keyClick(lista1->view(), Qt::Key_Escape);
        QTRY_VERIFY(!lista1->view()->isVisible());
        // Opening a list and closing it without choosing must not count as an edit.
        QVERIFY(!p.hayCambios());
    }

    // A date typed in one go is kept when the field is left; text that is not a date is
    // refused with a message and the field keeps its date.
    void fechaTecleada_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QDate>("esperada"); // invalid: refused, the stored date stays
        QTest::newRow("dd/mm/aaaa") << "23/05/2027" << QDate(2027, 5, 23);
        QTest::newRow("d/m/aaaa") << "1/5/2027" << QDate(2027, 5, 1);
        QTest::newRow("con guiones") << "23-05-2027" << QDate(2027, 5, 23);
        QTest::newRow("29 de febrero bisiesto") << "29/02/2028" << QDate(2028, 2, 29);
        QTest::newRow("31 de febrero") << "31/02/2027" << QDate();
        QTest::newRow("29 de febrero no bisiesto") << "29/02/2027" << QDate();
        QTest::newRow("mes 13") << "01/13/2027" << QDate();
        // With separators the year must have four digits, so 23/05/27 is refused. Without
        // separators six digits are read as ddmmyy: 230527 is day 23, month 05, year 27, giving
        // 2027.
        QTest::newRow("año de dos cifras") << "23/05/27" << QDate();
        QTest::newRow("ddmmaaaa") << "23052027" << QDate(2027, 5, 23);
        QTest::newRow("ddmmaa") << "230527" << QDate(2027, 5, 23);
        QTest::newRow("ddmmaaaa imposible") << "31022027" << QDate();
        // Bare digits are accepted as six or eight. Seven, like the four of the next row, are
        // refused and not completed by guessing.
        QTest::newRow("siete cifras") << "2305202" << QDate();
        QTest::newRow("sólo día y mes") << "2305" << QDate();
        QTest::newRow("incompleta") << "23/05" << QDate();
    }
    // One body serves both outcomes. The field is typed into from the stored date of 9 June 2024
    // and left with Tab; the expected date then decides between checking acceptance and checking
    // refusal.
    void fechaTecleada()
    {
        QFETCH(QString, tecleada);
        QFETCH(QDate, esperada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales d = completos();
        QVERIFY(datosgenerales::guarda(d, nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* fecha = control<CampoFecha>(&p, "cFECHAELECTORAL");
        QLineEdit* texto = fecha->campoTexto();
        fecha->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fecha));
        // While the field has the focus it shows the short form, ready to be typed over.
        QCOMPARE(texto->text(), QStringLiteral("09/06/2024"));
        // The selection may be made only after the focus event has been handled, so it is waited
        // for. It is what makes the first digit replace the old date and not join it.
        QTRY_VERIFY(texto->hasSelectedText());
        // Key by key, with the events in between a real keyboard gives the field (it must not
        // take "230520" as a date and rewrite it before the year is complete).
        for (const QChar c : tecleada) {
            QTest::keyClicks(fecha, QString(c));
            QCoreApplication::processEvents();
        }
        // The text must still be exactly what was typed, with no separators added or year
        // expanded. Interpretation waits until the field is left.
        QCOMPARE(texto->text(), tecleada);
        // Tab leaves the field for the next one, as in every other field.
        QTest::keyClick(fecha, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (esperada.isValid()) {
            // The field and the record the page would save are checked separately, since a date
            // shown but not passed on would be lost on saving.
            QCOMPARE(fecha->date(), esperada);
            QCOMPARE(p.datos().fechaElectoral, esperada);
            QVERIFY(cajas.cajas().isEmpty());
            // Shown in the long form once the field is left.
            QCOMPARE(texto->text(),
                     QLocale(QLocale::Spanish, QLocale::Spain)
                         .toString(esperada, QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy")));
        } else {
            QCOMPARE(fecha->date(), QDate(2024, 6, 9));
            // Exactly one message: handing the focus back to the field after a refusal must not
            // set off a second check and a second box.
            QCOMPARE(cajas.cajas().size(), 1);
            QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Fecha no válida"));
            QVERIFY(cajas.cajas()[0].texto.contains(tecleada));
            // The refused text leaves no trace as an edit, because the date is the stored one
            // again.
            QVERIFY(!p.hayCambios());
            // The clerk is taken back to the field.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fecha));
        }
    }

    // A date typed in one go right after entering the field, before the program has had a turn
    // of its event loop (a fast typist, a numeric pad, a barcode reader), replaces the date whole.
    void fechaTecleadaDeCorrido_data()
    {
        QTest::addColumn<bool>("conClic");
        QTest::addColumn<QString>("tecleada");
        QTest::newRow("Tab, ddmmaaaa") << false << "23052027";
        QTest::newRow("Tab, ddmmaa") << false << "230527";
        QTest::newRow("Tab, con barras") << false << "23/05/2027";
        QTest::newRow("clic, ddmmaaaa") << true << "23052027";
        QTest::newRow("clic, ddmmaa") << true << "230527";
    }
    void fechaTecleadaDeCorrido()
    {
        QFETCH(bool, conClic);
        QFETCH(QString, tecleada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* fecha = control<CampoFecha>(&p, "cFECHAELECTORAL");
        QLineEdit* texto = fecha->campoTexto();
        // The click lands inside the text, a third of the way in. Entering this way would normally
        // just place the cursor there, yet the digits must still replace the whole date.
        if (conClic)
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->width() / 3, texto->height() / 2));
        else
            fecha->setFocus(Qt::TabFocusReason);
        // The first key comes before the program's turn after the entry, the rest after it.
        QTest::keyClicks(fecha, tecleada.left(1));
        // This turn is where anything queued on entry would run. If it selected the whole text
        // now, the next key would wipe out the first digit and 23052027 would end up as 3052027.
        QCoreApplication::processEvents();
        QTest::keyClicks(fecha, tecleada.mid(1));
        QCOMPARE(texto->text(), tecleada);
        QTest::keyClick(fecha, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(fecha->date(), QDate(2027, 5, 23));
        QCOMPARE(p.datos().fechaElectoral, QDate(2027, 5, 23));
        QVERIFY(cajas.cajas().isEmpty());
    }

    // While another window is in front (a message, the clerk switching programs), the field keeps
    // what was typed, still refuses what is not a date, and takes the rest on return.
    void fechaAMediasConOtraVentanaDelante()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* fecha = control<CampoFecha>(&p, "cFECHAELECTORAL");
        QLineEdit* texto = fecha->campoTexto();
        fecha->setFocus(Qt::TabFocusReason);
        // Four digits are not a date by themselves, as the "sólo día y mes" row shows. If losing
        // the active window counted as leaving the field, this would be refused with a message and
        // the typing lost.
        QTest::keyClicks(fecha, QStringLiteral("2305"));
        QWidget otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        QTRY_VERIFY(!p.isActiveWindow());
        QCOMPARE(texto->text(), QStringLiteral("2305"));
        // Keys that still reach the field are held to a date's characters.
        QTest::keyClicks(fecha, QStringLiteral("Teruel"));
        QCOMPARE(texto->text(), QStringLiteral("2305"));
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fecha));
        QCOMPARE(texto->text(), QStringLiteral("2305"));
        // Continues the earlier 2305 to make 23052027. If coming back selected the text as a fresh
        // entry does, these digits would replace it and leave only 2027.
        QTest::keyClicks(fecha, QStringLiteral("2027"));
        QTest::keyClick(fecha, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(fecha->date(), QDate(2027, 5, 23));
        QVERIFY(cajas.cajas().isEmpty());
    }

    // Keys may reach the field of a window the desktop never reported active (no focus came
    // in, none will go out): they are still checked as a date, and Tab still takes it.
    void fechaTecleadaSinVentanaActiva()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        // The other window is shown and activated before the page, so that the page appears
        // without becoming active.
        QWidget otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        p.show();
        QTRY_VERIFY(!p.isActiveWindow());
        auto* fecha = control<CampoFecha>(&p, "cFECHAELECTORAL");
        QLineEdit* texto = fecha->campoTexto();
        // In an inactive window this only records which widget would have the focus, so the
        // field's handling on focus entry does not run. What follows must work without it.
        fecha->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(fecha, QStringLiteral("Teruel"));
        // Only the absence of the letters is checked, because the field may still be showing its
        // old date in whichever form it has.
        QVERIFY2(!texto->text().contains(QStringLiteral("Teruel")), qPrintable(texto->text()));
        QTest::keyClicks(fecha, QStringLiteral("23052027"));
        QCOMPARE(texto->text(), QStringLiteral("23052027"));
        QTest::keyClick(fecha, Qt::Key_Tab);
        // No event loop turn comes between Tab and this check: the key itself must take the date,
        // since no focus change will do it later.
        QCOMPARE(fecha->date(), QDate(2027, 5, 23));
        QVERIFY(cajas.cajas().isEmpty());
        // A refused one is told as in an active window, and the field keeps its date.
        QTest::keyClicks(fecha, QStringLiteral("310227"));
        QTest::keyClick(fecha, Qt::Key_Tab);
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Fecha no válida"));
        // The date kept is the last one accepted in the field, 23 May 2027, and not the one in the
        // database, which is still from 2024.
        QCOMPARE(fecha->date(), QDate(2027, 5, 23));
    }

    // A draw dated after the election is refused when saved, and nothing is stored.
    void sorteoPosteriorALaEleccion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        // One day after the election, the smallest difference that must be refused.
        control<QDateEdit>(&p, "cFECHASORTEO")->setDate(QDate(2024, 6, 10));
        QVERIFY(!p.guarda());
        QCOMPARE(cajas.cajas().size(), 1);
        // Both dates are compared as dd/mm/yyyy, so the clerk can see which two values clash. Only
        // the beginning of the message is fixed, and the rest may be reworded.
        QVERIFY2(cajas.cajas()[0].texto.startsWith(QStringLiteral(
                     "La fecha del sorteo (10/06/2024) es posterior a la de las elecciones "
                     "(09/06/2024)")),
                 qPrintable(cajas.cajas()[0].texto));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT FECHASORTEO FROM MIEMBROS")).toDate(),
                 QDate(2024, 5, 20));
        // The day of the election itself is allowed.
        control<QDateEdit>(&p, "cFECHASORTEO")->setDate(QDate(2024, 6, 9));
        QVERIFY(p.guarda());
    }

    // Tab goes down the dates as the clerk reads them: election date, draw date, hour, board.
    void tabulacionDeLasFechas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        control<QWidget>(&p, "cFECHAELECTORAL")->setFocus(Qt::TabFocusReason);
        // The key goes to whichever widget has the focus, so each step starts where the previous
        // one really ended. ordenDeTabulacion reads the chain without pressing anything; here a
        // field that swallowed Tab would be noticed.
        for (const char* siguiente : {"cFECHASORTEO", "cHORASORTEO", "cJUNTADE"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(siguiente));
        }
        QVERIFY(cajas.cajas().isEmpty());
    }

    // Two-digit years of a birth date are in the past.
    void anioDeDosCifrasPasado()
    {
        // With the clock pinned to 4 January 2027 the results do not depend on the day the tests
        // run.
        Reloj::Fijado reloj(QDateTime(QDate(2027, 1, 4), QTime(10, 0)));
        // The second argument asks for a past date: 80 would be 2080, later than the pinned day,
        // so it becomes 1980, while 20 is already past as 2020. Without the argument the same 80
        // stays 2080.
        QCOMPARE(CampoFecha::interpreta(QStringLiteral("150680"), true), QDate(1980, 6, 15));
        QCOMPARE(CampoFecha::interpreta(QStringLiteral("150620"), true), QDate(2020, 6, 15));
        QCOMPARE(CampoFecha::interpreta(QStringLiteral("150680")), QDate(2080, 6, 15));
    }

    // A date field of any dialog shows the year in full when the page sets no form of its own.
    void fechaConAnioCompleto()
    {
        // A bare field outside any page. On the general data page the same class shows a long form
        // with the weekday once it is left, so that form has to come from the page.
        CampoFecha c;
        c.setDate(QDate(2027, 4, 28));
        QCOMPARE(c.campoTexto()->text(), QStringLiteral("28/04/2027"));
    }

    // Emptying the field means "no date".
    void fechaBorrada()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datosgenerales::guarda(completos(), nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* fecha = control<CampoFecha>(&p, "cFECHASORTEO");
        fecha->setFocus(Qt::TabFocusReason);
        QCOMPARE(fecha->campoTexto()->text(), QStringLiteral("20/05/2024"));
        // Empties the field as a clerk would, by selecting everything and deleting, and not
        // through setDate().
        QTest::keyClick(fecha, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fecha, Qt::Key_Delete);
        control<QLineEdit>(&p, "cJUNTADE")->setFocus(Qt::TabFocusReason);
        // Empty text is a valid answer, unlike an incomplete date such as 2305: it gives an
        // invalid QDate, shows no message and does not bring the old date back.
        QVERIFY(!p.datos().fechaSorteo.isValid());
        QVERIFY(cajas.cajas().isEmpty());
    }

    // Hours are hh:mm of a day; anything else is refused and the field gets its hour back.
    void horaFueraDeRango_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("99:75") << "9975" << "10:15" << true;
        QTest::newRow("24:00") << "2400" << "10:15" << true;
        QTest::newRow("12:60") << "1260" << "10:15" << true;
        // Two digits fill only the hour part of the mask. The remainder is not completed with
        // zeros; the entry is refused like an impossible hour.
        QTest::newRow("a medias") << "93" << "10:15" << true;
        QTest::newRow("23:59") << "2359" << "23:59" << false;
        QTest::newRow("00:30") << "0030" << "00:30" << false;
    }
    // Starts from a stored 10:15, which appears in no typed value, so finding it again after a
    // refusal proves that the field was restored.
    void horaFueraDeRango()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, guardada);
        QFETCH(bool, rechazada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales d = completos();
        d.horaSorteo = QStringLiteral("10:15");
        QVERIFY(datosgenerales::guarda(d, nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* hora = control<QLineEdit>(&p, "cHORASORTEO");
        hora->setFocus(Qt::TabFocusReason);
        hora->clear();
        hora->setCursorPosition(0);
        QTest::keyClicks(hora, tecleada);
        // The check takes place when the field loses the focus, so moving to another field stands
        // in for the clerk leaving it.
        control<QLineEdit>(&p, "cJUNTADE")->setFocus(Qt::TabFocusReason);
        QCOMPARE(p.datos().horaSorteo, guardada);
        QCOMPARE(cajas.cajas().size(), rechazada ? 1 : 0);
        if (rechazada) {
            QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Hora no válida"));
            // The focus is returned after the message, possibly in a later turn of the event loop,
            // so this check retries until it arrives.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hora));
        }
    }

    // However the clerk enters the hour, by a click anywhere in it or by Tab, the digits typed
    // replace it.
    void horaReemplazadaAlTeclear_data()
    {
        QTest::addColumn<int>("entrada"); // 0: Tab; otherwise the x of the click, in eighths
        QTest::newRow("Tab") << 0;
        QTest::newRow("clic al final") << 7;
        QTest::newRow("clic en medio") << 4;
        QTest::newRow("clic al principio") << 1;
    }
    void horaReemplazadaAlTeclear()
    {
        QFETCH(int, entrada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        DatosGenerales d = completos();
        d.horaSorteo = QStringLiteral("09:30");
        QVERIFY(datosgenerales::guarda(d, nullptr));
        MensajesGuionados cajas;
        PaginaDatosGenerales p;
        QVERIFY(p.carga());
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto* hora = control<QLineEdit>(&p, "cHORASORTEO");
        if (entrada == 0) {
            // Puts the focus elsewhere first, so that entering the hour is a real change of focus
            // even if the page had opened with the hour focused.
            control<QLineEdit>(&p, "cJUNTADE")->setFocus(Qt::OtherFocusReason);
            hora->setFocus(Qt::TabFocusReason);
        } else {
            // The position is a fraction of the width: 7 is close to the right edge, 4 the middle,
            // 1 near the left. The cursor would land at different places in the mask, yet the
            // result must be the same.
            QTest::mouseClick(hora, Qt::LeftButton, {},
                              QPoint(hora->width() * entrada / 8, hora->height() / 2));
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hora));
        // The first key may come before the program's turn after the entry, the rest after it.
        QTest::keyClicks(hora, QStringLiteral("1"));
        // Whatever was queued on entry runs here. If it moved the cursor back to the start, the
        // following 015 would overwrite the 1 and the hour would not read 10:15.
        QCoreApplication::processEvents();
        QTest::keyClicks(hora, QStringLiteral("015"));
        QCOMPARE(hora->displayText(), QStringLiteral("10:15"));
        control<QLineEdit>(&p, "cJUNTADE")->setFocus(Qt::TabFocusReason);
        QCOMPARE(p.datos().horaSorteo, QStringLiteral("10:15"));
        QVERIFY(cajas.cajas().isEmpty());
    }

    // Walks the focus chain of a page that is neither loaded nor shown, so no database is needed
    // and the order is the one set up on construction.
    void ordenDeTabulacion()
    {
        PaginaDatosGenerales p;
        // The dates and the hour together; the reserve draws open the right half.
        const QStringList esperado = {"cFECHAELECTORAL",
                                      "cFECHASORTEO",
                                      "cHORASORTEO",
                                      "cJUNTADE",
                                      "cCIRC",
                                      "cDOMICILIOJUNTAE",
                                      "cTELEFONOJUNTAE",
                                      "cFAXJUNTAE",
                                      "cHORARIOJUNTAE",
                                      "cEMAILJUNTAE",
                                      "cTIPOELECCIONES",
                                      "cTIPOELECCIONES_LARGO",
                                      "cSRJUEZ",
                                      "cSRJUEZLUGAR",
                                      "rbNUMSORTEOSRESERVA0",
                                      "rbNUMSORTEOSRESERVA1",
                                      "rbNUMSORTEOSRESERVA2",
                                      "cNOMBREAYTO",
                                      "cDOMICILIOAYTO",
                                      "cTELEFONOAYTO",
                                      "cCPOSTAYTO",
                                      "cMUNICIPIOAYTO",
                                      "cPROVINCIAAYTO",
                                      "cNOMBREALCALDE",
                                      "cNOMBRESECRETARIO",
                                      "cOTROUSO1",
                                      "cEDAD1",
                                      "cEDAD2",
                                      "cP_TITULO_1",
                                      "cP_TITULO_2",
                                      "cV_TITULO_1",
                                      "cV_TITULO_2",
                                      "ckSORTEARCERE"};
        QStringList visto;
        QWidget* w = control<QWidget>(&p, "cFECHAELECTORAL");
        // The focus chain is circular, so the walk needs a bound of its own: it stops once every
        // expected name has been seen or after 500 steps. A name missing from the page leaves the
        // list short, and the comparison fails.
        for (int i = 0; w && i < 500 && visto.size() < esperado.size(); ++i) {
            // Widgets that are not listed, such as labels or the inner parts of compound fields,
            // are passed over. A field added to the page is therefore checked only once its name
            // is put in the expected list.
            if (esperado.contains(w->objectName()) && !visto.contains(w->objectName()))
                visto << w->objectName();
            w = w->nextInFocusChain();
        }
        QCOMPARE(visto, esperado);
    }
};

// Provides main() with the QApplication that the widgets need. As the class with Q_OBJECT is
// defined in a .cpp, its moc output has to be included after it.
QTEST_MAIN(TestDatosGenerales)
#include "tst_datosgenerales.moc"
