/*
 * Drives the draw page and the incidents page through simulated mouse clicks on child widgets
 * found by object name, with a test database behind them. A test opens the database, fills it with
 * censo where a draw is to run, builds the page and calls PreparaPaginaSorteos before it clicks.
 * The outcome is then read from the page's signals, the message boxes recorded by
 * MensajesGuionados, the widget states and the stored rows. Scripted answers must be queued before
 * the click, because the whole run has ended by the time mouseClick returns.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "draw/Contabilidad.h"
#include "draw/ui/PaginaIncidencias.h"
#include "draw/ui/PaginaSorteos.h"
#include "util/Reloj.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

// The draw page Pg4 and the incidents page Pg6 driven through their named controls.
namespace {

// Sets up the general data, a single table with one PRESI and one VOCAL seat and no substitutes,
// and the given number of electors. A run makes one main draw plus reservas more, so censo(6, 2)
// leads to draws 1 to 3. The general data is written with an UPDATE, so it relies on a row that
// MIEMBROS already holds.
bool censo(int electores, int reservas)
{
    // The draw date is today's, so a run on this data does not meet the question about a differing
    // date. Both dates come from Reloj, the clock the tests compare with, and not from fixed
    // values that would go stale.
    bool ok = BaseDatosPrueba::ejecuta(
                  "UPDATE MIEMBROS SET FECHAELECTORAL='" +
                  Reloj::hoy().addDays(50).toString(QStringLiteral("yyyy-MM-dd")) +
                  "', JUNTADE='BADALONA', "
                  "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=4, P_TITULO_2=4, V_TITULO_1=3, "
                  "V_TITULO_2=4, EDAD1=18, EDAD2=70, MUNICIPIOAYTO='BADALONA', FECHASORTEO='" +
                  Reloj::hoy().toString(QStringLiteral("yyyy-MM-dd")) + "', "
                  "HORASORTEO='10:30', SORTEARCERE='N', NUMSORTEOSRESERVA=" +
                  QString::number(reservas)) &&
              BaseDatosPrueba::ejecuta("INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, "
                                       "VOCAL, VOCAL_S) VALUES ('01', '001A', 'A', 1, 0, 1, 0)");
    // The electors differ only in ORDENCARGA and all belong to the one table. Testing ok in the
    // condition ends the loop at the first failed insert, and that failure is what gets returned.
    for (int i = 1; ok && i <= electores; ++i)
        ok = BaseDatosPrueba::ejecuta(
            QStringLiteral("INSERT INTO CINTA (ORDENCARGA, DISTRITO, SECCION, MESA, FENACI, "
                           "GRADOESCOLARIDAD, TIPOFICHERO, EXCLUIRSORTEO, NUMSORTEO) VALUES (%1, "
                           "'01', '001A', 'A', '1980-01-01', '4', 'CER', 'N', 0)")
                .arg(i));
    return ok;
}

// Gives the captions in the order findChildren meets the buttons, so comparing the list checks the
// order of the draws as well as their texts. The group box must exist, since the pointer is used
// directly.
QStringList textosRealizados(PaginaSorteos& p)
{
    QStringList t;
    for (auto* rb : p.findChild<QGroupBox*>("rbSorteosRealizados")->findChildren<QRadioButton*>())
        t << rb->text();
    return t;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The database is the first local in each test, so it is destroyed last,
// after the pages and the message script.
class TestSorteoPaginas : public QObject
{
    Q_OBJECT

private slots:
    void sinSorteos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        // The page is never shown, so isVisible() would be false for every child. isHidden() still
        // tells whether a widget was hidden explicitly.
        QVERIFY(!p.findChild<QWidget*>("PanelNuevoSorteo")->isHidden());
        QVERIFY(p.findChild<QWidget*>("PanelElegirSorteo")->isHidden());
        QVERIFY(!p.findChild<QGroupBox*>("rbOpcionSorteo")->isEnabled());
        QVERIFY(p.findChild<QPushButton*>("btBorrarSorteos")->isHidden());
        QVERIFY(!p.eligeSorteoRealizado());
        QCOMPARE(p.sorteoElegido(), 0);
    }

    // A press on the new page makes draws 1 to 3; the page then lists them, the first one is
    // the working draw, and choosing the third makes draw 3 the working one.
    void sorteoYEleccion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // No answer is queued, yet the run goes ahead after its start question, so an unscripted
        // question counts as accepted.
        MensajesGuionados m;
        // Three draws of two seats need six people, so six electors are enough even if nobody may
        // be drawn twice.
        QVERIFY(censo(6, 2));
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        // The spies are attached after the page is prepared, so they count only what the click
        // causes.
        QSignalSpy enCurso(&p, &PaginaSorteos::operacionEnCurso);
        QSignalSpy terminado(&p, &PaginaSorteos::sorteoTerminado);
        QTest::mouseClick(p.findChild<QPushButton*>("btIniciarSorteo"), Qt::LeftButton);
        QCOMPARE(enCurso.size(), 2);
        QCOMPARE(enCurso.at(0).at(0).toBool(), true);
        QCOMPARE(enCurso.at(1).at(0).toBool(), false);
        QCOMPARE(terminado.size(), 1);
        QCOMPARE(terminado.at(0).at(0).toInt(), 1);
        // The second argument marks a void run; sorteoNuloMuestraIncidencias gets true here.
        QCOMPARE(terminado.at(0).at(1).toBool(), false);
        QCOMPARE(m.textos().first(), QStringLiteral("¿ DESEA COMENZAR EL SORTEO ?"));
        QVERIFY(m.textos().last().startsWith("PROCESO FINALIZADO.\rSE HA HECHO UNA COPIA"));

        // With draws now stored, preparing the page again brings up the choice panel in place of
        // the new draw panel, the reverse of sinSorteos.
        p.PreparaPaginaSorteos();
        QVERIFY(p.eligeSorteoRealizado());
        QVERIFY(p.findChild<QWidget*>("PanelNuevoSorteo")->isHidden());
        QVERIFY(!p.findChild<QWidget*>("PanelElegirSorteo")->isHidden());
        QVERIFY(!p.findChild<QPushButton*>("btBorrarSorteos")->isHidden());
        QCOMPARE(textosRealizados(p),
                 (QStringList{"SORTEO Nº 1 -  Principal ", "SORTEO Nº 2 -  Reserva ",
                              "SORTEO Nº 3 -  Reserva "}));
        QCOMPARE(p.sorteoElegido(), 1);
        QSignalSpy elegido(&p, &PaginaSorteos::sorteoElegidoCambiado);
        QTest::mouseClick(p.findChild<QRadioButton*>("rbSorteoRealizado3"), Qt::LeftButton);
        QCOMPARE(p.sorteoElegido(), 3);
        QCOMPARE(elegido.size(), 1);
        QCOMPARE(elegido.at(0).at(0).toInt(), 3);

        // Back to a new draw: Siguiente is no longer allowed, and the press is refused.
        QSignalSpy opcion(&p, &PaginaSorteos::opcionSorteoCambiada);
        QTest::mouseClick(p.findChild<QRadioButton*>("rbOpcionSorteo0"), Qt::LeftButton);
        QVERIFY(!p.eligeSorteoRealizado());
        QCOMPARE(opcion.last().at(0).toBool(), false);
        QVERIFY(!p.findChild<QWidget*>("PanelNuevoSorteo")->isHidden());
        // Drops the boxes of the first run, so the list of titles below holds the refusal alone.
        m.limpia();
        QTest::mouseClick(p.findChild<QPushButton*>("btIniciarSorteo"), Qt::LeftButton);
        QCOMPARE(m.titulos(), QStringList{"Nº sorteos"});
        // Draw 3 was chosen before, but the working draw is now 1 again.
        QCOMPARE(p.sorteoElegido(), 1);
        // Still the one signal of the first run: the refused press did not start another.
        QCOMPARE(terminado.size(), 1);
    }

    // Before a run: the act's place must be given, and a draw date of page 1 that is not
    // today's is confirmed (the act states the real date and hour).
    void datosDelActaAntesDelSorteo_data()
    {
        // An assignment for the SET clause of MIEMBROS, applied on top of the values from censo.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("respuesta"); // to the date question: -1 none asked
        QTest::addColumn<bool>("sortea");
        QTest::newRow("sin municipio") << "MUNICIPIOAYTO=''" << -1 << false;
        // A single blank instead of an empty text: a place made only of spaces counts as missing
        // too.
        QTest::newRow("sin junta") << "JUNTADE=' '" << -1 << false;
        QTest::newRow("otra fecha, no") << "FECHASORTEO='2024-04-29'" << 0 << false;
        QTest::newRow("otra fecha, sí") << "FECHASORTEO='2024-04-29'" << 1 << true;
        // Writes the hour that censo has already stored, so this row runs on unchanged data.
        QTest::newRow("hoy") << "HORASORTEO='10:30'" << -1 << true;
    }
    void datosDelActaAntesDelSorteo()
    {
        QFETCH(QString, cambio);
        QFETCH(int, respuesta);
        QFETCH(bool, sortea);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(censo(6, 0));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE MIEMBROS SET ") + cambio));
        if (respuesta >= 0)
            m.responde(respuesta == 1);
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        QSignalSpy terminado(&p, &PaginaSorteos::sorteoTerminado);
        QTest::mouseClick(p.findChild<QPushButton*>("btIniciarSorteo"), Qt::LeftButton);
        QCOMPARE(terminado.size(), sortea ? 1 : 0);
        // The stored members must agree with the signal: a refused press leaves none for draw 1.
        QCOMPARE(CuentaMiembros(1) > 0, sortea);
        // A run made on another day than page 1's takes today's date into the general data,
        // which the act, the letters and the follow-up read; a refused one changes nothing.
        const QDate fecha =
            BaseDatosPrueba::valor(QStringLiteral("SELECT FECHASORTEO FROM MIEMBROS")).toDate();
        if (respuesta == 1)
            QCOMPARE(fecha, Reloj::hoy());
        else if (respuesta == 0)
            QCOMPARE(fecha, QDate(2024, 4, 29));
        // value(0) yields an empty text when no box appeared, so the checks below fail with a
        // report where first() would hit an assertion.
        const QString primera = m.textos().value(0);
        if (respuesta >= 0) {
            QVERIFY2(primera.startsWith(QStringLiteral("La fecha del sorteo indicada en datos "
                                                       "generales (29/04/2024) no es la de hoy")),
                     qPrintable(primera));
            QVERIFY(m.cajas().first().pregunta);
        } else if (!sortea) {
            QCOMPARE(m.titulos().value(0), QStringLiteral("Sorteo"));
            // The change itself selects the expected line: "MUNICIPIOAYTO=''" starts with
            // MUNICIPIO and must be reported as "- Municipio", while "JUNTADE=' '" takes the other
            // text.
            QVERIFY2(primera.contains(cambio.startsWith(QLatin1String("MUNICIPIO"))
                                          ? QStringLiteral("- Municipio")
                                          : QStringLiteral("- Junta Electoral de")),
                     qPrintable(primera));
        } else {
            QCOMPARE(primera, QStringLiteral("¿ DESEA COMENZAR EL SORTEO ?"));
        }
    }

    void sorteoNuloMuestraIncidencias()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        // One elector for two seats: the PRESI seat can be filled and the VOCAL seat cannot, which
        // is why the incident below names only VOCAL.
        QVERIFY(censo(1, 0));
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        QSignalSpy terminado(&p, &PaginaSorteos::sorteoTerminado);
        QTest::mouseClick(p.findChild<QPushButton*>("btIniciarSorteo"), Qt::LeftButton);
        QCOMPARE(terminado.size(), 1);
        // A void run still ends with sorteoTerminado and is told apart only by this flag.
        QCOMPARE(terminado.at(0).at(1).toBool(), true);

        PaginaIncidencias inc;
        inc.PonEstadoIncidencias();
        QCOMPARE(inc.findChild<QLabel*>("lbInc1")->text(),
                 QStringLiteral("EL SORTEO NO TIENE VALIDEZ. Se han producido incidencias.\n¡¡ "
                                "Corrija las incidencias y repita el Sorteo. !!"));
        QCOMPARE(inc.findChild<QPlainTextEdit*>("MemoInc")->toPlainText(),
                 QStringLiteral("SORTEO Nº 1 - PRINCIPAL DISTRITO 01 SECCION 001A MESA A:\nNo "
                                "existen habitantes censados que cumplan los requisitos para "
                                "las\n1 plazas de VOCAL\n\n"));
        QVERIFY(inc.findChild<QPlainTextEdit*>("MemoInc")->isReadOnly());

        // A later run without incidents empties INC: the status line says so, the memo keeps
        // the last void run's lines.
        BaseDatosPrueba::ejecuta("DELETE FROM inc");
        inc.PonEstadoIncidencias();
        QCOMPARE(inc.findChild<QLabel*>("lbInc1")->text(),
                 QStringLiteral("No se han producido incidencias durante la realización de los "
                                "sorteos"));
        QVERIFY(!inc.findChild<QPlainTextEdit*>("MemoInc")->toPlainText().isEmpty());
    }

    // The store fails in mid-run: the window is given back, the error shown, nothing stored.
    void falloDelAlmacenDevuelveLaVentana()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        // One reserve gives draws 1 and 2, so the run does reach the draw on which the trigger
        // raises its exception.
        QVERIFY(censo(4, 1));
        // The exception has to exist before the trigger that names it. Its text is searched for in
        // the error box at the end.
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE EXCEPTION E_PRUEBA 'fallo provocado'"));
        // The marks of CINTA are stored in MARCAS: the failure comes when draw 2 is marked.
        QVERIFY(BaseDatosPrueba::ejecuta("CREATE TRIGGER T_PRUEBA FOR MARCAS BEFORE INSERT OR "
                                         "UPDATE AS BEGIN IF (NEW.NUMSORTEO = 2) THEN EXCEPTION "
                                         "E_PRUEBA; END"));
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        QSignalSpy enCurso(&p, &PaginaSorteos::operacionEnCurso);
        QSignalSpy terminado(&p, &PaginaSorteos::sorteoTerminado);
        auto* boton = p.findChild<QPushButton*>("btIniciarSorteo");
        QTest::mouseClick(boton, Qt::LeftButton);
        // The busy state must be switched off on the failing path too, or the window would stay
        // locked.
        QCOMPARE(enCurso.size(), 2);
        QCOMPARE(enCurso.last().at(0).toBool(), false);
        QCOMPARE(terminado.size(), 0);
        QVERIFY(boton->isEnabled());
        // Override cursors form a stack in Qt, so a null pointer proves that every one set during
        // the run was restored.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(m.cajas().last().icono, Mensajes::Icono::Error);
        QVERIFY(m.textos().last().contains("fallo provocado"));
        // Draw 1 had been made when draw 2 failed, so an empty list shows that the run is undone
        // as a whole and not just its last draw.
        QCOMPARE(SorteosRealizados(), QList<int>{});
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM result").toInt(), 0);
    }

    // The first question is answered yes in both rows; only the answer to the second varies.
    void borrarSorteos_data()
    {
        QTest::addColumn<bool>("segunda");
        QTest::newRow("yes") << true;
        QTest::newRow("no to the second question") << false;
    }
    void borrarSorteos()
    {
        QFETCH(bool, segunda);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QVERIFY(censo(4, 1));
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        QTest::mouseClick(p.findChild<QPushButton*>("btIniciarSorteo"), Qt::LeftButton);
        p.PreparaPaginaSorteos();
        QCOMPARE(SorteosRealizados(), (QList<int>{1, 2}));
        // Forgets the boxes of the run, so the count of two below covers the deletion alone.
        m.limpia();
        m.responde(true);
        m.responde(segunda);
        QTest::mouseClick(p.findChild<QPushButton*>("btBorrarSorteos"), Qt::LeftButton);
        QCOMPARE(m.cajas().size(), 2);
        // A no to the second question must leave the draws, the working draw and the delete button
        // as they were.
        if (!segunda) {
            QCOMPARE(SorteosRealizados(), (QList<int>{1, 2}));
            QCOMPARE(p.sorteoElegido(), 1);
            QVERIFY(!p.findChild<QPushButton*>("btBorrarSorteos")->isHidden());
            return;
        }
        // The page is not prepared again after the deletion, so the click itself must bring it
        // back to the state checked in sinSorteos.
        QCOMPARE(SorteosRealizados(), QList<int>{});
        QCOMPARE(p.sorteoElegido(), 0);
        QVERIFY(!p.eligeSorteoRealizado());
        QVERIFY(!p.findChild<QGroupBox*>("rbOpcionSorteo")->isEnabled());
        QVERIFY(p.findChild<QPushButton*>("btBorrarSorteos")->isHidden());
        QVERIFY(p.findChild<QWidget*>("PanelElegirSorteo")->isHidden());
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSorteoPaginas)
#include "tst_sorteo_paginas.moc"
