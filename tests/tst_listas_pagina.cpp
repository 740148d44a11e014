/*
 * Qt Test suite that loads generated elector lists into the list page, then sorts, searches and
 * resets them, and does the same kind of search on the census page. Controls are found by object
 * name, and results are read back from the counter label, the grid and the page's model. Each test
 * function gets its own database from init(), and the list files are written into that database's
 * folder before the page is told to load them. The search dialogs block their caller, so the steps
 * to run inside one are queued through alAbrirse() before the call that opens it.
 */
#include "BaseDatosPrueba.h"
#include "FicheroListas.h"
#include "MensajesGuionados.h"
#include "TeclasAlt.h"

#include "census/ModeloCenso.h"
#include "census/ui/PaginaCenso.h"
#include "lists/ModeloListas.h"
#include "lists/ui/Busperso.h"
#include "lists/ui/Busperso1.h"
#include "lists/ui/PaginaListas.h"
#include "store/Conexion.h"
#include "widgets/TablaColumnasFijas.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// Page Pg8 and the two search dialogs, driven through their named controls as a clerk would.
class TestListasPagina : public QObject
{
    Q_OBJECT

private:
    // Alive only between init() and cleanup(). ruta() dereferences it, so paths can't be asked for
    // outside a running test.
    std::unique_ptr<BaseDatosPrueba> m_base;

    QString ruta(const QString& nombre) const { return QDir(m_base->carpeta()).filePath(nombre); }

    // A list of `total` electors where `munoz` of them are called MUÑOZ.
    void escribeLista(const QString& fichero, int total, int munoz)
    {
        // Identifiers run downwards: with total 1200 the first record gets 00000001200 and the
        // last 00000000001. Sorting by NIE therefore reverses the load order, and the zero padding
        // to 11 digits makes text order agree with numeric order. The MUÑOZ records come first, so
        // they hold the highest numbers.
        FicheroListas f;
        for (int i = 0; i < total; ++i) {
            QByteArray r = FicheroListas::registro(
                i < munoz ? QStringLiteral("MUÑOZ") : QStringLiteral("GARCÍA"));
            FicheroListas::pon(r, 404, QStringLiteral("%1").arg(total - i, 11, 10, QLatin1Char('0')));
            FicheroListas::pon(r, 379, QStringLiteral("N%1").arg(i));
            f.anade(r);
        }
        QVERIFY(f.escribe(fichero));
    }

    // Runs `accion` on the modal dialog once it is shown, then lets the caller's exec() go on.
    static void alAbrirse(std::function<void(QDialog*)> accion)
    {
        // A zero timer fires only when an event loop runs, here the nested one of the dialog's
        // exec(). Call this before the blocking call; `accion` is captured by value because this
        // function has returned by the time it runs.
        QTimer::singleShot(0, [accion] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // With no modal dialog the cast gives null, and the check leaves the lambda before
            // `accion` can use it.
            QVERIFY(d);
            accion(d);
            // A search without matches, or a failed check that returns early from `accion`, leaves
            // the dialog open. Rejecting it lets exec() return, so the test can't hang there.
            if (d->isVisible())
                d->reject();
        });
    }

    // Text of the list counter, "Regs: shown / total": the first number follows the current
    // search, the second stays at the size of the loaded list.
    static QString contador(PaginaListas& p)
    {
        return p.findChild<QLabel*>(QStringLiteral("lbRegsListaE"))->text();
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row, so both rows of ordenarListaGrande
        // start from a new database.
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
    }
    // The test function has returned by now, so its local page is already destroyed when the
    // database goes.
    void cleanup() { m_base.reset(); }

    // On a large list a sort by an indexed title shows its first page at once; when the rest
    // of the keys arrive the elector the clerk was on is current again, unless the clerk moved
    // meanwhile.
    void ordenarListaGrande_data()
    {
        QTest::addColumn<bool>("mueve");
        QTest::newRow("se queda") << false;
        QTest::newRow("se mueve antes") << true;
    }
    void ordenarListaGrande()
    {
        QFETCH(bool, mueve);
        MensajesGuionados m;
        // 1200 records against a threshold of 100 take the model down its first-page path, where
        // the remaining keys arrive later.
        escribeLista(ruta(QStringLiteral("l.txt")), 1200, 5);
        PaginaListas p;
        p.modelo()->ponUmbralPrimeraPagina(100);
        QSignalSpy llegada(p.modelo(), &lists::ModeloListas::clavesCompletas);
        p.ponFicheroListas(ruta(QStringLiteral("l.txt")));
        QCOMPARE(contador(p), QStringLiteral("Regs: 1200 / 1200"));
        // The load may already have finished. Waiting then for a signal that won't come again
        // would run out the 60 seconds and fail.
        if (!p.modelo()->completo())
            QVERIFY(llegada.wait(60000));
        auto* grid = p.findChild<TablaColumnasFijas*>(QStringLiteral("dgListaE"));
        grid->setCurrentIndex(p.modelo()->index(900, 0));
        // The row number changes with the sort, so the elector is remembered by load order, which
        // stays with the record.
        const int elector = p.modelo()->ordenCarga(900);
        QVERIFY(elector > 0);
        llegada.clear();
        emit grid->horizontalHeader()->sectionClicked(26); // NIE: the list loaded backwards
        // Checked before control goes back to the event loop: the remaining keys are still
        // pending, yet the row count is already the full 1200.
        QVERIFY(!p.modelo()->completo());
        QCOMPARE(p.modelo()->rowCount(), 1200);
        // The move has to fall between the click and the arrival of the keys, as that is the
        // window in which the clerk's choice must win.
        if (mueve)
            grid->setCurrentIndex(p.modelo()->index(5, 0));
        QVERIFY(llegada.wait(60000));
        QVERIFY(p.modelo()->completo());
        const int fila = grid->currentIndex().row();
        if (mueve) {
            QCOMPARE(fila, 5);
        } else {
            // Row 900 of the file holds NIE 1200 - 900 = 300. In ascending order number 300 sits
            // at row 299, which is 1200 - 900 - 1.
            QCOMPARE(fila, 1200 - 900 - 1);
            QCOMPARE(p.modelo()->ordenCarga(fila), elector);
        }
        // The last sorted row holds the highest number, written in the first record of the file.
        QCOMPARE(p.modelo()->valor(1199, QStringLiteral("NIE")).toString(),
                 QStringLiteral("00000001200"));
    }

    // Choosing a file asks at once; the load fills the grid, the counter and the search button.
    void cargaDesdeLaPagina()
    {
        MensajesGuionados m;
        PaginaListas p;
        p.entraPagina();
        QCOMPARE(contador(p), QStringLiteral("Regs: 0 / 0"));
        auto* buscar = p.findChild<QPushButton*>(QStringLiteral("btBuscarListaE"));
        QVERIFY(!buscar->isEnabled());
        escribeLista(ruta(QStringLiteral("l.txt")), 30, 3);
        // Refuses the question, so the file is chosen but nothing is loaded. The load button must
        // then be enabled, so the load can be started without choosing the file again.
        m.responde(false);
        p.ponFicheroListas(ruta(QStringLiteral("l.txt")));
        QCOMPARE(m.cajas().last().texto,
                 QStringLiteral("¿ Desea cargar el fichero de EXPOSICION LISTAS ?"));
        QCOMPARE(p.modelo()->rowCount(), 0);
        QVERIFY(p.findChild<QPushButton*>(QStringLiteral("btCargaListaE"))->isEnabled());
        p.findChild<QPushButton*>(QStringLiteral("btCargaListaE"))->click();
        QCOMPARE(m.textos().last(), QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO"));
        QCOMPARE(contador(p), QStringLiteral("Regs: 30 / 30"));
        QVERIFY(buscar->isEnabled());
        auto* grid = p.findChild<TablaColumnasFijas*>(QStringLiteral("dgListaE"));
        QCOMPARE(grid->model()->rowCount(), 30);
        // A bold title marks the column that orders the list, which is column 0 after a load.
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(),
                 true);
        // The detail follows the current row; a double click opens it.
        auto* tab = p.findChild<QTabWidget*>(QStringLiteral("TabLista"));
        QCOMPARE(tab->tabText(1), QStringLiteral("  Detalle  "));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The signal is emitted directly, so the page needs no visible window or mouse position.
        emit grid->doubleClicked(grid->model()->index(0, 0));
        QCOMPARE(tab->currentIndex(), 1);
        QCOMPARE(p.findChild<QLineEdit*>(QStringLiteral("dt_LOOKUP_NACION"))->text(),
                 QStringLiteral("ESPAÑA"));
        QCOMPARE(p.findChild<QLineEdit*>(QStringLiteral("dt_CALC_TIPOIDENTIFICADOR"))->text(),
                 QStringLiteral("DNI"));
    }

    // A search by surname shows its matches ("5 / 1200"); clicking a title re-orders only
    // the matches; "Mostrar todos" brings the whole table back.
    void buscarOrdenarYMostrarTodos()
    {
        MensajesGuionados m;
        escribeLista(ruta(QStringLiteral("l.txt")), 1200, 5);
        PaginaListas p;
        p.entraPagina();
        p.ponFicheroListas(ruta(QStringLiteral("l.txt")));
        QCOMPARE(contador(p), QStringLiteral("Regs: 1200 / 1200"));

        alAbrirse([](QDialog* d) {
            QCOMPARE(d->windowTitle(),
                     QStringLiteral("Búsqueda de Electores en el fichero de exposicón de listas"));
            QCOMPARE(d->findChild<QTabWidget*>()->count(), 5);
            // The field turns the typed text into capitals, and the plain N still finds MUÑOZ: 5
            // of the 1200 records.
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("sApe1")), QStringLiteral("munoz"));
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("sApe1"))->text(),
                     QStringLiteral("MUNOZ"));
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
        });
        p.btBuscarListaEClick();
        QCOMPARE(contador(p), QStringLiteral("Regs: 5 / 1200"));
        auto* grid = p.findChild<TablaColumnasFijas*>(QStringLiteral("dgListaE"));
        const int nie = 26;
        emit grid->horizontalHeader()->sectionClicked(nie);
        QCOMPARE(p.modelo()->rowCount(), 5);
        QCOMPARE(p.modelo()->sColumna(), QStringLiteral("NIE"));
        QStringList nies;
        // The five matches were written first, with numbers 1200 down to 1196, so an ascending
        // sort has to turn them round. Checking the surname on each row shows that the sort kept
        // the filter.
        for (int f = 0; f < 5; ++f) {
            QCOMPARE(p.modelo()->valor(f, QStringLiteral("APELLIDO1")).toString(),
                     QStringLiteral("MUÑOZ"));
            nies << p.modelo()->valor(f, QStringLiteral("NIE")).toString();
        }
        QStringList ordenados = nies;
        ordenados.sort();
        QCOMPARE(nies, ordenados);
        QVERIFY(grid->model()->headerData(nie, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());

        // A search that finds nobody: the message, the dialog stays, the grid is empty.
        bool abierto = false;
        alAbrirse([&abierto](QDialog* d) {
            d->findChild<QTabWidget*>()->setCurrentIndex(3);
            // The field drops the letter: "77x7" leaves "777".
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("cNie")), QStringLiteral("77x7"));
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("cNie"))->text(), QStringLiteral("777"));
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
            abierto = d->isVisible();
        });
        // Forgets the messages of the load, so the lists compared below hold just those of this
        // search.
        m.limpia();
        p.btBuscarListaEClick();
        QVERIFY(abierto);
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("No existen personas que cumplan la consulta solicitada")});
        QCOMPARE(m.titulos(), QStringList{QStringLiteral("Atención")});
        QCOMPARE(contador(p), QStringLiteral("Regs: 0 / 1200"));
        auto* todos = p.findChild<QPushButton*>(QStringLiteral("btMostrarTodosListaE"));
        QVERIFY(todos->isEnabled());
        // Searching again must stay possible even with no rows showing.
        QVERIFY(p.findChild<QPushButton*>(QStringLiteral("btBuscarListaE"))->isEnabled());
        todos->click();
        QCOMPARE(contador(p), QStringLiteral("Regs: 1200 / 1200"));
        QVERIFY(!todos->isEnabled());
        // Still ordered by the last title clicked.
        QCOMPARE(p.modelo()->consulta().lineas.last(), QStringLiteral("ORDER BY nie"));

        // Re-entering the page after a search shows the whole list too.
        alAbrirse([](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("sNombre")), QStringLiteral("nadie"));
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
        });
        p.btBuscarListaEClick();
        QCOMPARE(p.modelo()->rowCount(), 0);
        p.entraPagina();
        QCOMPARE(contador(p), QStringLiteral("Regs: 1200 / 1200"));
    }

    // Dates in the wrong order are refused before the view is touched.
    void fechasAlReves()
    {
        MensajesGuionados m;
        escribeLista(ruta(QStringLiteral("l.txt")), 4, 1);
        PaginaListas p;
        p.entraPagina();
        p.ponFicheroListas(ruta(QStringLiteral("l.txt")));
        // A copy of the query in force, compared after the refused search to show that the view
        // wasn't changed.
        const ConsultaVista antes = p.modelo()->consulta();
        m.limpia();
        alAbrirse([](QDialog* d) {
            d->findChild<QTabWidget*>()->setCurrentIndex(2);
            auto* desde = d->findChild<QDateEdit*>(QStringLiteral("dFenaci1"));
            auto* hasta = d->findChild<QDateEdit*>(QStringLiteral("dFenaci2"));
            // Setting the start date carries the end date along with it. The end has to be set
            // second, or its 1980 value would be overwritten.
            desde->setDate(QDate(1990, 5, 1));
            QCOMPARE(hasta->date(), QDate(1990, 5, 1));
            hasta->setDate(QDate(1980, 1, 1));
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
        });
        p.btBuscarListaEClick();
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("El valor <hasta> debe ser mayor o igual al valor <desde>")});
        QCOMPARE(m.titulos(), QStringList{QStringLiteral("Error")});
        QCOMPARE(p.modelo()->consulta(), antes);
        QCOMPARE(p.modelo()->rowCount(), 4);

        // The same day on both ends finds the electors born that day.
        alAbrirse([](QDialog* d) {
            d->findChild<QTabWidget*>()->setCurrentIndex(2);
            // Only the start is set; the end follows it, so both hold 15 June 1980. The query then
            // uses a plain equality instead of a range, and the 4 generated records match.
            d->findChild<QDateEdit*>(QStringLiteral("dFenaci1"))->setDate(QDate(1980, 6, 15));
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
        });
        p.btBuscarListaEClick();
        QCOMPARE(contador(p), QStringLiteral("Regs: 4 / 4"));
        QCOMPARE(p.modelo()->consulta().lineas.first(),
                 QStringLiteral("Select * from cinta1 where fenaci=:fenaci1"));
    }

    // The census search: the exclusions tab, MUNOZ for MUÑOZ, and "Mostrar todos".
    void busquedaEnElCenso()
    {
        MensajesGuionados m;
        // Three rows cover both searches: LUIS is the only one with EXCLUIRSORTEO 'S', while ANA
        // and EVA have the same surname spelled with Ñ and with N.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, NUMSORTEO, APELLIDO1, NOMBRE, EXCLUIRSORTEO) VALUES "
            "(1, 0, 'MUÑOZ', 'ANA', 'N')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, NUMSORTEO, APELLIDO1, NOMBRE, EXCLUIRSORTEO) VALUES "
            "(2, 0, 'PÉREZ', 'LUIS', 'S')")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "INSERT INTO CINTA (ORDENCARGA, NUMSORTEO, APELLIDO1, NOMBRE, EXCLUIRSORTEO) VALUES "
            "(3, 0, 'MUNOZ', 'EVA', 'N')")));
        PaginaCenso p;
        p.muestraVistaGeneral();
        QCOMPARE(p.modelo()->rowCount(), 3);
        // Each Alt letter of the dialog leads to one control; Alt+2 to the second tab.
        {
            // The dialog reaches the page through two callbacks: one applies the query, the other
            // reports how many rows the page then holds.
            TVBusperso d([&p](const ConsultaVista& c, QString* e) { return p.aplicaBusqueda(c, e); },
                         [&p] { return p.modelo()->rowCount(); });
            QVERIFY2(TeclasAltRepetidas(&d).isEmpty(), qPrintable(TeclasAltRepetidas(&d).join(u'\n')));
            // Shown without exec(), so the test keeps control and can send keys itself. Shortcuts
            // and focusWidget() depend on the active window, hence the wait before the first key.
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto* tabs = d.findChild<QTabWidget*>();
            QTest::keyClick(&d, Qt::Key_2, Qt::AltModifier);
            QCOMPARE(tabs->currentIndex(), 1);
            QTest::keyClick(&d, Qt::Key_1, Qt::AltModifier);
            QCOMPARE(tabs->currentIndex(), 0);
            QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(d.findChild<QLineEdit*>(QStringLiteral("sApe2"))));
            d.reject();
        }
        // Builds a new dialog for each search and returns once it has closed, so the checks that
        // follow look at the page alone.
        auto abre = [&p](std::function<void(QDialog*)> accion) {
            alAbrirse(accion);
            TVBusperso d([&p](const ConsultaVista& c, QString* e) { return p.aplicaBusqueda(c, e); },
                         [&p] { return p.modelo()->rowCount(); });
            d.exec();
        };
        abre([](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Búsqueda de personas en el fichero Sorteo"));
            auto* tabs = d->findChild<QTabWidget*>();
            QCOMPARE(tabs->count(), 6);
            QCOMPARE(tabs->tabText(5), QStringLiteral("&6. - Filtrar exclusiones "));
            // No field is filled in: being on this tab when the button is pressed is enough to ask
            // for the exclusions.
            tabs->setCurrentIndex(5);
            d->findChild<QPushButton*>(QStringLiteral("btProcesar"))->click();
        });
        // One row of three is left, the one with ORDENCARGA 2.
        QCOMPARE(p.modelo()->rowCount(), 1);
        QCOMPARE(p.modelo()->ordenCarga(0), 2);
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lbRegsCenso"))->text(), QStringLiteral("Regs: 1"));
        QCOMPARE(p.modelo()->valor(0, QStringLiteral("NOMBRE")).toString(), QStringLiteral("LUIS"));

        // Enter in the surname field runs the search.
        abre([](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("rbTipoBusqueda2"))->setChecked(true);
            auto* ape1 = d->findChild<QLineEdit*>(QStringLiteral("sApe1"));
            QTest::keyClicks(ape1, QStringLiteral("Munoz"));
            QTest::keyClick(ape1, Qt::Key_Return);
        });
        // The previous search had left only LUIS. Finding ANA and EVA shows that a new search
        // replaces the old filter instead of narrowing it, and that both spellings match.
        QCOMPARE(p.modelo()->rowCount(), 2);
        QCOMPARE(p.modelo()->valor(0, QStringLiteral("NOMBRE")).toString(), QStringLiteral("ANA"));
        QCOMPARE(p.modelo()->valor(1, QStringLiteral("NOMBRE")).toString(), QStringLiteral("EVA"));
        auto* todos = p.findChild<QPushButton*>(QStringLiteral("btMostrarTodos"));
        QVERIFY(todos->isEnabled());
        todos->click();
        QCOMPARE(p.modelo()->rowCount(), 3);
        // The unfiltered view words its counter differently: "3 regs." here, "Regs: 1" after a
        // search.
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lbRegsCenso"))->text(), QStringLiteral("3 regs."));
    }
};

// Supplies main() with the QApplication that the widgets need. The Q_OBJECT class is defined in a
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestListasPagina)
#include "tst_listas_pagina.moc"
