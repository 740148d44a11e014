/*
 * Drives the application's main window, TVMain, through its page flow, login, menus and dialogs,
 * and checks the outcome on the widgets, in the database and in the recorded message boxes. A
 * window test builds a test database first, then the scripted messages, then the window, so the
 * window is destroyed before the things it uses. Dialogs that would block are handled by a timer
 * armed before the step that opens them. Work done by the pages is mostly simulated by emitting
 * their signals, which leaves the window's own reaction as the thing under test.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"
#include "TeclasAlt.h"

#include "app/Acceso.h"
#include "app/Clave.h"
#include "app/TVMain.h"
#include "documents/ui/AsisWord.h"
#include "documents/ui/ImprInd.h"
#include "documents/ui/PaginaImpresos.h"
#include "documents/ui/TVRBPrev.h"
#include "census/ui/PaginaCenso.h"
#include "draw/Resultados.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/ui/PaginaSorteos.h"
#include "lists/ui/DialogoBusqueda.h"
#include "lists/ui/PaginaListas.h"
#include "widgets/TVGC.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

// Runs `accion` on the modal dialog of kind T as soon as it is open (the login runs inside
// the main window's constructor, so the test cannot reach it any other way).
template <typename T> void alAbrirse(std::function<void(T*)> accion)
{
    // The timer keeps firing inside a dialog's own event loop, which is what lets the action run
    // while the caller is still blocked in the constructor or signal that opened it. It must
    // therefore be armed before that step. It has no parent and disposes of itself once the dialog
    // has been found.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, accion] {
        // The cast gives null both when no modal window is open and when the open one is of
        // another kind; in either case the timer simply tries again 5 ms later.
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, because the action may process events and a second
            // timeout would then run it again on the same dialog. One call therefore serves one
            // dialog.
            t->stop();
            // Deletion is deferred because this lambda is being called by the timer itself, and
            // its captured action is still needed on the next line.
            t->deleteLater();
            accion(d);
        }
    });
    t->start();
}

// Passed as the window's second constructor argument in place of the password dialog. It grants
// access whatever widget it gets, so tests that are not about the login start with an open window
// and no modal loop.
bool accesoConcedido(QWidget*)
{
    return true;
}

// Exact text, spaces included: one test expects it when the user closes the window, another
// expects that it does not appear after a refused login.
const QString kPreguntaSalir = QStringLiteral("¿ Seguro que desea salir de la aplicación ?");
// A name of the form the window deletes at start and at exit: "T_", 24 hexadecimal digits and the
// extension TXT. The neighbours in borraFicherosTemporales differ from it in one respect or
// another and have to survive.
const QString kNombreTemporal = QStringLiteral("T_0123456789ABCDEF01234567.TXT");

} // namespace

// Receives the URLs the window asks the desktop to open.
class Escritorio : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival and without removing duplicates, so the size tells how many times
    // something was opened.
    QList<QUrl> abiertas;
public slots:
    // Has to remain a slot with this name and a single QUrl argument: QDesktopServices finds it by
    // the text "abre" at run time, so the compiler would not notice a renaming.
    void abre(const QUrl& url) { abiertas << url; }
};

// The main window: start-up, the page flow, the toolbar and menus, the exit question.
class TestShell : public QObject
{
    Q_OBJECT

private:
    // Finds a control by its Qt object name at any depth below the given widget. The names are
    // thus part of the contract between the window and these tests, and the type must match too:
    // asking for a QPushButton does not find a QToolButton of the same name.
    template <typename T> static T* control(QWidget* w, const QString& nombre)
    {
        // Most callers use the result without testing it, so the warning is what tells which name
        // was not found.
        T* c = w->findChild<T*>(nombre);
        if (!c)
            qWarning("falta el control %s", qPrintable(nombre));
        return c;
    }
    // Reads the enabled state of the three step buttons in the fixed order Previo, Siguiente,
    // Terminar. The expected lists in the tests follow that order: {true, false, true} means back
    // and finish are offered but not forward. It says nothing about whether the buttons are
    // visible.
    static QList<bool> pasos(TVMain& w)
    {
        return {control<QPushButton>(&w, "btPrevio")->isEnabled(),
                control<QPushButton>(&w, "btSiguiente")->isEnabled(),
                control<QPushButton>(&w, "btTerminar")->isEnabled()};
    }
    // Fills in the general data that page 1 asks for, straight in the database. It is an UPDATE,
    // so it relies on MIEMBROS already having its row, and it has to run before the window is
    // built if the page is to open on these values.
    static void datosCompletos()
    {
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL='2024-06-09', FECHASORTEO='2024-05-20', "
            "HORASORTEO='10:00', JUNTADE='MADRID', TIPOELECCIONES='ELECCIONES EUROPEAS', "
            "P_TITULO_1=4, P_TITULO_2=4, V_TITULO_1=3, V_TITULO_2=4")));
    }

private slots:
    // The progress panel is read whole: a caption that says how many people the letters
    // cover is wider than the panel's usual width, which then grows to show it and its count.
    void panelDeProgresoSeLeeEntero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("total");
        // The short caption covers the usual width, where the panel has no need to grow.
        QTest::newRow("corto") << "Cargando el censo ..." << 1234;
        // The long caption is the one that forces growth; its figures agree with the total, 4 + 8
        // + 24 = 36.
        QTest::newRow("cartas") << "Preparando 36 cartas: 4 presidentes, 8 vocales, 24 suplentes"
                                << 36;
    }
    void panelDeProgresoSeLeeEntero()
    {
        QFETCH(QString, texto);
        QFETCH(int, total);
        // The parent is wider than the panel's usual 614, which leaves the panel room to grow
        // inside it.
        QWidget ventana;
        ventana.resize(760, 500);
        ventana.show();
        TVGC panel(texto, &ventana);
        panel.setUnidad(QStringLiteral(" cartas"));
        panel.permiteInterrumpir();
        panel.show();
        panel.avanza(0, total); // the count as the letters show it: "0 de 36 cartas"
        // Sizes are compared only once the panel is really on screen, since a layout may not have
        // given the labels their final width before that.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* titulo = panel.findChild<QLabel*>(QStringLiteral("lbTexto"));
        auto* cuenta = panel.findChild<QLabel*>(QStringLiteral("lbCont"));
        QVERIFY(titulo && cuenta);
        // A label's size hint is the width its whole text needs, so a width below it would mean a
        // cut caption. The message prints both figures, which a bare comparison would not show.
        QVERIFY2(titulo->width() >= titulo->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(titulo->width()).arg(
                     titulo->sizeHint().width())));
        QVERIFY(cuenta->width() >= cuenta->sizeHint().width());
        QVERIFY(panel.width() >= 614); // never narrower than its usual size
    }

    // Two ways in with the right password: typing alone, and typing followed by the button. The
    // rows also differ in letter case, and both have to be accepted.
    void arranqueConLaClaveCorrecta_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("pulsaEntrar");
        QTest::newRow("seis caracteres, sin pulsar Entrar") << "sorteo" << false;
        QTest::newRow("con Entrar") << "SORTEO" << true;
    }
    void arranqueConLaClaveCorrecta()
    {
        QFETCH(QString, tecleada);
        QFETCH(bool, pulsaEntrar);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        // Armed before the window exists, because the constructor below does not return until the
        // login is over. The row's values are captured by copy, as the action runs later from the
        // timer.
        alAbrirse<TVAcceso>([tecleada, pulsaEntrar](TVAcceso* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("edClave")), tecleada);
            // The last character may already have closed the dialog, which is what the first row
            // relies on, so the button is pressed only while the dialog is still showing.
            if (pulsaEntrar && d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("btAcceso"))->click();
        });
        TVMain w(base.carpeta());
        // The access flag is already settled when the constructor returns, before the window is
        // shown. A correct password must also leave no message behind, and the start is page 0
        // with no draw selected, which is draw number 0.
        QVERIFY(w.lPermitidoElAcceso());
        QVERIFY(mensajes.cajas().isEmpty());
        w.show();
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QCOMPARE(w.paginaActual(), 0);
        QCOMPARE(w.sorteoDeTrabajo(), 0);
    }

    // A refused login must close the window by itself, without the exit question an ordinary close
    // brings up.
    void tresClavesErroneasCierranSinPreguntar()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        alAbrirse<TVAcceso>([](TVAcceso* d) {
            auto* ed = d->findChild<QLineEdit*>(QStringLiteral("edClave"));
            // None of the three words reaches six characters, so each attempt needs the button.
            // The first two failures give the same message and the third gives the final one, as
            // the list compared below shows.
            for (const char* mala : {"UNO", "DOS", "TRES"}) {
                QTest::keyClicks(ed, QLatin1String(mala));
                d->findChild<QPushButton*>(QStringLiteral("btAcceso"))->click();
            }
        });
        TVMain w(base.carpeta());
        QVERIFY(!w.lPermitidoElAcceso());
        w.show();
        // The window may close a little after show() returns, so the check is repeated while
        // events are processed instead of being made once.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(mensajes.textos(),
                 (QStringList{QStringLiteral("Usuario no autorizado"),
                              QStringLiteral("Usuario no autorizado"),
                              QStringLiteral("Numerosos intentos. ACCESO DENEGADO")}));
        QVERIFY(!mensajes.textos().contains(kPreguntaSalir));
    }

    // Checks what a window opened on a new database leaves ready: the default requirements in
    // MIEMBROS, the texts of the welcome page, the initial size and the filters of the printing
    // page.
    void arranquePreparaDatosYBienvenida()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        // Requirement defaults of a new database, stored at once.
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(
            QStringLiteral("SELECT P_TITULO_1, P_TITULO_2, V_TITULO_1, V_TITULO_2 FROM MIEMBROS")));
        QVERIFY(q.next());
        // The lists stand in an extra pair of parentheses because the preprocessor does not
        // understand braces: without them the commas between the elements would split the macro's
        // arguments. The other comparisons with a braced list need the same.
        QCOMPARE((QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             q.value(3).toInt()}),
                 (QList<int>{4, 4, 3, 4}));
        // Welcome page.
        const QString exe = control<QLabel>(&w, "lbEXE_Info")->text();
        // The number is the word size the program was compiled for, so a 64-bit build has to read
        // "64 bits"; it is not taken from the machine's own system.
        QCOMPARE(
            exe,
            QStringLiteral("Quorvel %1 bits - BD FIREBIRD (embebida)").arg(QSysInfo::WordSize));
        QCOMPARE(control<QLabel>(&w, "lbOS_Info")->text(), QSysInfo::prettyProductName());
        // isHidden() is used because the window has not been shown: isVisible() would be false for
        // every child, while isHidden() tells only whether the label itself has been hidden.
        QVERIFY(!control<QLabel>(&w, "lbOS_Info")->isHidden());
        QVERIFY(!control<QLabel>(&w, "lbEXE_Info")->isHidden());
        // The macro must expand to a string literal, since it is joined to the text before it at
        // compile time.
        QCOMPARE(control<QLabel>(&w, "lbVersion")->text(),
                 QStringLiteral("Quorvel - Versión " QUORVEL_VERSION_CMAKE));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral(" Elección miembros de mesas y exposición de listas electorales"));
        // 1288 x 780 where the screen allows; never beyond the screen's free area.
        QCOMPARE(w.size(),
                 TVMain::tamanoInicial(QGuiApplication::primaryScreen()->availableGeometry()));
        // A fixed screen makes the result independent of the machine running the test: 1920 x 1040
        // has room for the full 1288 x 780.
        QCOMPARE(TVMain::tamanoInicial(QRect(0, 0, 1920, 1040)), QSize(1288, 780));
        QCOMPARE(control<QLabel>(&w, "lbC")->text(),
                 QStringLiteral("Asistente paso a paso para la ELECCIÓN DE MIEMBROS DE MESAS"));
        // The printing page starts on every district and section, and no report preview is
        // shown.
        auto* impresos = w.findChild<PaginaImpresos*>();
        QVERIFY(impresos);
        const FiltrosAvisos filtros = impresos->filtros();
        // The limits span the whole range: districts 0 to 99, and sections from four spaces to
        // "999Z". Sections are text, and a space sorts before a digit, so a code such as "001A"
        // falls between the two.
        QCOMPARE(filtros.distrito1, 0);
        QCOMPARE(filtros.distrito2, 99);
        QCOMPARE(filtros.seccion1, QStringLiteral("    "));
        QCOMPARE(filtros.seccion2, QStringLiteral("999Z"));
        // Goes over the application's top-level windows and not the main window's children, so a
        // preview created without a parent would be noticed as well.
        for (QWidget* ventana : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TVRBPrev*>(ventana));
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void borraFicherosTemporales()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QDir carpeta(base.carpeta());
        // Creates a one-byte file in the database folder. The file is closed when the lambda ends,
        // so nothing holds it open when the window tries to delete it. QVERIFY returns without a
        // value on failure, so the lambda must not return anything.
        auto crea = [&](const QString& nombre) {
            QFile f(carpeta.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        };
        crea(kNombreTemporal);
        crea(QStringLiteral("TODO.TXT"));                       // the office's own file
        crea(QStringLiteral("T_0123456789ABCDEF01234567.DOC")); // not a merge data file
        {
            // The inner block ends the window's life before the last checks, while the database
            // object and its folder path are still there. Deletion is thus tested twice: once by
            // the constructor and once by the window going away.
            MensajesGuionados mensajes;
            TVMain w(base.carpeta(), accesoConcedido);
            QVERIFY(!carpeta.exists(kNombreTemporal));
            QVERIFY(carpeta.exists(QStringLiteral("TODO.TXT")));
            QVERIFY(carpeta.exists(QStringLiteral("T_0123456789ABCDEF01234567.DOC")));
            crea(kNombreTemporal); // made while the program runs
        }
        QVERIFY(!carpeta.exists(kNombreTemporal)); // deleted again when the window goes
        QVERIFY(carpeta.exists(QStringLiteral("TODO.TXT")));
    }

    // Gives the step buttons and page label expected for a page reached directly. Page 4 has
    // Siguiente off because the new database holds no draw, and of these rows only page 7 offers
    // Terminar.
    void botonesDePaso_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QList<bool>>("esperado");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("Pg0") << 0 << QList<bool>{false, true, false} << "";
        QTest::newRow("Pg1") << 1 << QList<bool>{true, true, false} << "Página 1/7";
        QTest::newRow("Pg4 sin resultados") << 4 << QList<bool>{true, false, false} << "Página 4/7";
        QTest::newRow("Pg6") << 6 << QList<bool>{true, true, false} << "Página 6/7";
        QTest::newRow("Pg7") << 7 << QList<bool>{true, false, true} << "Página 7/7";
    }
    void botonesDePaso()
    {
        QFETCH(int, pagina);
        QFETCH(QList<bool>, esperado);
        QFETCH(QString, etiqueta);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(pagina);
        QCOMPARE(pasos(w), esperado);
        auto* marco = control<QWidget>(&w, "shPagina");
        // The frame with the page label is shown on the numbered pages only. The welcome page
        // hides it, so its empty caption in the table is not compared.
        QCOMPARE(marco->isHidden(), pagina == 0);
        if (pagina > 0)
            QCOMPARE(control<QLabel>(&w, "lbPagina")->text(), etiqueta);
        QVERIFY(!control<QLabel>(&w, "lbC")->isHidden());
    }

    // The four ways out must all lead to the same question; each row names the control to use, or
    // "close" for the window's own close box.
    void preguntaAlSalir_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("caja de cierre") << "close";
        QTest::newRow("btCerrar") << "btCerrar";
        QTest::newRow("menú Salir") << "miSalir";
        QTest::newRow("btTerminar") << "btTerminar";
    }
    void preguntaAlSalir()
    {
        QFETCH(QString, como);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        // Terminar is enabled on page 7 and not on the welcome page, and click() on a disabled
        // button does nothing, so the window has to be on that page before the attempt.
        if (como == QLatin1String("btTerminar"))
            w.MuestraPagina(7);
        // Repeats the same attempt for both answers. The branches differ because each way out is a
        // different class, and control() needs the exact type to find it.
        auto pide = [&] {
            if (como == QLatin1String("close"))
                w.close();
            else if (como == QLatin1String("miSalir"))
                control<QAction>(&w, como)->trigger();
            else if (como == QLatin1String("btCerrar"))
                control<QToolButton>(&w, como)->click();
            else
                control<QPushButton>(&w, como)->click();
        };
        // No comes first: it has to leave the window open, so that the same window can then be
        // closed with Yes. The box must also have No as its default, so that a stray Enter does
        // not end the program.
        mensajes.responde(false);
        pide();
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QCOMPARE(mensajes.cajas().size(), 1);
        const auto& caja = mensajes.cajas().first();
        QVERIFY(caja.pregunta);
        QVERIFY(caja.defaultNo);
        QCOMPARE(caja.titulo, QStringLiteral("Cerrar aplicación"));
        QCOMPARE(caja.texto, kPreguntaSalir);
        mensajes.responde(true);
        pide();
        QCoreApplication::processEvents();
        QVERIFY(!w.isVisible());
    }

    // Two hours that are equally well formed but treated differently: half past midnight keeps the
    // user on page 1 as if the data were missing, while 09:30 lets the flow go on to page 2.
    void horaDelSorteoEnPg1_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<int>("paginaFinal");
        QTest::newRow("00:30") << "0030" << 1;
        QTest::newRow("09:30") << "0930" << 2;
    }
    void horaDelSorteoEnPg1()
    {
        QFETCH(QString, hora);
        QFETCH(int, paginaFinal);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(1);
        // The other general data are filled in as well, so that the hour is the only thing that
        // can decide between the two rows.
        control<QDateEdit>(&w, "cFECHAELECTORAL")->setDate(QDate(2024, 6, 9));
        control<QDateEdit>(&w, "cFECHASORTEO")->setDate(QDate(2024, 5, 20));
        QTest::keyClicks(control<QLineEdit>(&w, "cJUNTADE"), QStringLiteral("MADRID"));
        QTest::keyClicks(control<QLineEdit>(&w, "cTIPOELECCIONES"), QStringLiteral("EUROPEAS"));
        auto* campoHora = control<QLineEdit>(&w, "cHORASORTEO");
        // Typing starts from an empty field with the cursor at its beginning, so the four digits
        // are entered from the left whatever the field held before.
        campoHora->clear();
        campoHora->setCursorPosition(0);
        QTest::keyClicks(campoHora, hora);
        control<QPushButton>(&w, "btSiguiente")->click();
        QCOMPARE(w.paginaActual(), paginaFinal);
        // The save question came first and was answered Yes: the hour is stored as typed.
        QVERIFY(mensajes.cajas().size() >= 1);
        QCOMPARE(mensajes.cajas().first().titulo, QStringLiteral("Guardar cambios"));
        QVERIFY(mensajes.cajas().first().defaultNo);
        // The digits are typed without a colon but stored with one: "0930" gives "09" + ":" +
        // "30". The check applies to both rows, so an hour that holds the user on the page has
        // been saved all the same.
        QCOMPARE(
            BaseDatosPrueba::valor(QStringLiteral("SELECT HORASORTEO FROM MIEMBROS")).toString(),
            hora.left(2) + QLatin1Char(':') + hora.mid(2));
        // The refused hour brings a second box, the warning, after the save question. With the
        // accepted hour the save question stays the only one.
        if (paginaFinal == 1) {
            QCOMPARE(mensajes.cajas().size(), 2);
            QCOMPARE(mensajes.cajas().last().titulo, QStringLiteral("Atención"));
            QCOMPARE(mensajes.cajas().last().icono, Mensajes::Icono::Aviso);
            QVERIFY(mensajes.cajas().last().texto.startsWith(
                QStringLiteral("NO HA CUMPLIMENTADO ALGUNO/S DE LOS SIGUIENTES DATOS:\r\r")));
        } else {
            QCOMPARE(mensajes.cajas().size(), 1);
        }
    }

    void salirDePg1ConCambios_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("No restaura") << false;
        QTest::newRow("Sí guarda") << true;
    }
    // Changes one field on page 1 and leaves with Siguiente. Both answers go on to page 2; what
    // differs is whether the new text or the old one remains, in the field and in the table alike.
    void salirDePg1ConCambios()
    {
        QFETCH(bool, guardar);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Done before the window is built so that page 1 opens complete. Otherwise the warning
        // about missing data could hold the page and add a box to the count.
        datosCompletos();
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(1);
        auto* junta = control<QLineEdit>(&w, "cJUNTADE");
        QCOMPARE(junta->text(), QStringLiteral("MADRID"));
        junta->clear();
        QTest::keyClicks(junta, QStringLiteral("GETAFE"));
        mensajes.responde(guardar);
        control<QPushButton>(&w, "btSiguiente")->click();
        QCOMPARE(mensajes.cajas().size(), 1);
        QCOMPARE(mensajes.cajas().first().texto,
                 QStringLiteral("LOS DATOS GENERALES PARA LA REALIZACION DEL SORTEO HAN SIDO "
                                "MODIFICADOS. ¿ Desea guardar los cambios ?"));
        // With No, the field has to go back to "MADRID", not just leave the table alone, or the
        // page would go on showing a value that was never stored.
        const QString esperado = guardar ? QStringLiteral("GETAFE") : QStringLiteral("MADRID");
        QCOMPARE(junta->text(), esperado);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT JUNTADE FROM MIEMBROS")).toString(),
                 esperado);
        QCOMPARE(w.paginaActual(), 2);
        // Back on Pg1 with nothing changed: no question.
        control<QPushButton>(&w, "btPrevio")->click();
        QCOMPARE(w.paginaActual(), 1);
        control<QPushButton>(&w, "btPrevio")->click();
        QCOMPARE(w.paginaActual(), 0);
        // The count runs from the start of the test, so one box means that neither of the two
        // steps back asked again.
        QCOMPARE(mensajes.cajas().size(), 1);
    }

    // A new database has no census loaded, so page 2 must refuse to go on and say what has to be
    // done first.
    void censoVacioRetieneEnPg2()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(2);
        w.btSiguienteClick();
        QCOMPARE(w.paginaActual(), 2);
        QCOMPARE(mensajes.titulos(), QStringList{QStringLiteral("Carga ficheros sorteo")});
        QVERIFY(mensajes.textos().first().startsWith(
            QStringLiteral("ATENCION, PARA PODER CONTINUAR ANTES\rDEBE HACER LA CARGA")));
    }

    void pg4SinSorteoNoAvanza()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(4);
        // Calls the method itself because the button is disabled on this page without a draw, and
        // a click would never arrive. The method has to hold the page on its own account as well.
        w.btSiguienteClick();
        QCOMPARE(w.paginaActual(), 4);
        QCOMPARE(mensajes.titulos(), QStringList{QStringLiteral("Sorteo")});
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Aviso);
    }

    // The draw's number decides the word in the titles: 1 is the main draw and 3 stands for the
    // reserves. Line by line, row two expects "SORTEO Nº 3 - Reserva".
    void sorteoSinIncidenciasMuestraResultados_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("palabra");
        QTest::newRow("principal") << 1 << "Principal";
        QTest::newRow("reserva") << 3 << "Reserva";
    }
    void sorteoSinIncidenciasMuestraResultados()
    {
        QFETCH(int, numero);
        QFETCH(QString, palabra);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(4);
        // Signals are public functions in Qt, so the test can emit the draw page's signal in its
        // place. No draw is run; what is tested is how the window responds to the number and to a
        // draw without incidents.
        emit w.findChild<PaginaSorteos*>()->sorteoTerminado(numero, false);
        QCOMPARE(w.sorteoDeTrabajo(), numero);
        QCOMPARE(w.paginaActual(), 5);
        QCOMPARE(control<QLabel>(&w, "lbTituloPg5")->text(),
                 QStringLiteral("Resultados ** SORTEO Nº %1 - %2 **").arg(numero).arg(palabra));
        QCOMPARE(
            control<QLabel>(&w, "lbPunto7")->text(),
            QStringLiteral("Emisión impresos ** SORTEO Nº %1 - %2 **").arg(numero).arg(palabra));
        QCOMPARE(pasos(w), (QList<bool>{true, true, false}));
        QVERIFY(mensajes.cajas().isEmpty());
    }

    // A draw that ends as void leads to page 6 and leaves no working draw selected, in contrast to
    // a good one, which selects its number and goes to page 5.
    void sorteoNuloMuestraIncidencias()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(4);
        auto* sorteos = w.findChild<PaginaSorteos*>();
        // The signals go in this order: the window is locked, the result arrives while it is
        // locked, and only then is it released. The release must therefore leave the buttons as
        // the new page needs them, not as they were before the run.
        emit sorteos->operacionEnCurso(true);
        emit sorteos->sorteoTerminado(1, true);
        emit sorteos->operacionEnCurso(false);
        QCOMPARE(w.paginaActual(), 6);
        QCOMPARE(w.sorteoDeTrabajo(), 0);
        // Terminar, and the ways back to correct the data and run again (Previo to the draw
        // page, the page's own button to the general data), also after the run has released
        // the window.
        QCOMPARE(pasos(w), (QList<bool>{true, false, true}));
        QVERIFY(!control<QPushButton>(&w, "btCorregirDatosGenerales")->isHidden());
    }

    void opcionDelSorteoDecideSiguiente()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(4);
        auto* sorteos = w.findChild<PaginaSorteos*>();
        auto* siguiente = control<QPushButton>(&w, "btSiguiente");
        // On page 4 the signal's value goes straight to Siguiente, in both directions: true
        // enables it and false disables it again.
        emit sorteos->opcionSorteoCambiada(true);
        QVERIFY(siguiente->isEnabled());
        emit sorteos->opcionSorteoCambiada(false);
        QVERIFY(!siguiente->isEnabled());
        // Elsewhere the option does not touch the step buttons.
        w.MuestraPagina(2);
        emit sorteos->opcionSorteoCambiada(false);
        QVERIFY(siguiente->isEnabled());
    }

    void sorteoYaRealizadoMuestraSusResultados()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Two draws made: elector 1 in the main draw, elector 2 in the first reserve draw.
        for (int n : {1, 2}) {
            // A single arg() call replaces every %1 in the text, so for n = 2 both the elector's
            // order and the draw number become 2. That keeps the CINTA row and its RESULT row
            // paired.
            QVERIFY(BaseDatosPrueba::ejecuta(
                QStringLiteral("INSERT INTO CINTA (ORDENCARGA, DISTRITO, SECCION, MESA, "
                               "NUMSORTEO) VALUES (%1, '01', '001A', 'A', %1)")
                    .arg(n)));
            QVERIFY(BaseDatosPrueba::ejecuta(
                QStringLiteral("INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, "
                               "AB, ORPV, ORTS, ORDENCARGA) VALUES (%1, '01', '001A', 'A', 'P', "
                               "'T', 'A', 1, 1, %1)")
                    .arg(n)));
        }
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        // Page 4 is reached through Siguiente from page 3, since it is the arrival on the page
        // that must read the draws and select one.
        w.MuestraPagina(3);
        w.btSiguienteClick();
        QCOMPARE(w.paginaActual(), 4);
        QCOMPARE(w.sorteoDeTrabajo(), 1); // the first draw made is selected on arrival
        QVERIFY(control<QPushButton>(&w, "btSiguiente")->isEnabled());
        // Choosing the second draw has to change the window's working draw at once, before any
        // step is taken; the results page then receives that number.
        control<QAbstractButton>(&w, "rbSorteoRealizado2")->click();
        QCOMPARE(w.sorteoDeTrabajo(), 2);
        control<QPushButton>(&w, "btSiguiente")->click();
        QCOMPARE(w.paginaActual(), 5);
        QCOMPARE(w.findChild<PaginaResultados*>()->numSorteo(), 2);
        // Draw 2 has one row in RESULT and so has draw 1. A count of 2 would mean that the page is
        // mixing both draws.
        QCOMPARE(w.findChild<PaginaResultados*>()->filas(), 1);
        QCOMPARE(control<QLabel>(&w, "lbTituloPg5")->text(),
                 QStringLiteral("Resultados ** SORTEO Nº 2 - Reserva **"));
        QVERIFY(mensajes.cajas().isEmpty());
        // Back on the draw page, the list is read again and the main draw is selected.
        control<QPushButton>(&w, "btPrevio")->click();
        QCOMPARE(w.paginaActual(), 4);
        QCOMPARE(w.sorteoDeTrabajo(), 1);
    }

    void operacionEnCursoBloqueaLaVentana()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.MuestraPagina(2);
        auto* censo = w.findChild<PaginaCenso*>();
        // The same signal locks step buttons, toolbar and menus together. Only the census page
        // emits it in this test, also later on with page 7 showing, because the window's state
        // must follow the page shown and not the sender.
        emit censo->operacionEnCurso(true);
        QCOMPARE(pasos(w), (QList<bool>{false, false, false}));
        QVERIFY(!control<QToolBar>(&w, "Toolbar971")->isEnabled());
        QVERIFY(!w.menuBar()->isEnabled());
        emit censo->operacionEnCurso(false);
        QCOMPARE(pasos(w), (QList<bool>{true, true, false}));
        QVERIFY(control<QToolBar>(&w, "Toolbar971")->isEnabled());
        QVERIFY(w.menuBar()->isEnabled());
        // On the printing page, where "Terminar" is offered, it is visibly off while the
        // letters are made, and back after.
        w.MuestraPagina(7);
        QCOMPARE(pasos(w), (QList<bool>{true, false, true}));
        emit censo->operacionEnCurso(true);
        QCOMPARE(pasos(w), (QList<bool>{false, false, false}));
        emit censo->operacionEnCurso(false);
        QCOMPARE(pasos(w), (QList<bool>{true, false, true}));
        // Closing the window meanwhile is refused with the reason, never done in silence.
        w.show();
        emit censo->operacionEnCurso(true);
        // close() returns false when the window rejects the close event, which tells a refusal
        // apart from a window that is merely still on screen.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        // value(0) gives an empty string for an empty list, so a missing message fails the
        // comparison instead of reading outside the list.
        QCOMPARE(mensajes.titulos().value(0), QStringLiteral("Cerrar aplicación"));
        QVERIFY(mensajes.textos().value(0).startsWith(QStringLiteral("Espere a que termine")));
        emit censo->operacionEnCurso(false);
        // Once the operation has ended, closing is again the ordinary question, and with Yes it
        // goes through.
        mensajes.responde(true);
        QVERIFY(w.close());
    }

    // The close box during a real load: the progress panel is no Qt modal window (Qt drops in
    // silence the close of a window one blocks), the close reaches the main window, which stays
    // open and has the panel say why without a message box that would hold the load; the
    // panel's own close is refused alike; the load then ends as usual.
    void cierreDuranteUnaCarga()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        // Any exit question would be answered Yes, so if the window stays open it is because the
        // close was refused and not because of a No.
        mensajes.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(2);
        auto* censo = w.findChild<PaginaCenso*>();
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        QVERIFY(FicheroCenso().anadeElectores(7, "01", "0001", "A").escribe(ruta));
        // The path is given wrapped in quotation marks, and the load button must be enabled with
        // it.
        censo->ponFicheroCenso(QLatin1Char('"') + ruta + QLatin1Char('"'));
        auto* cargar = control<QPushButton>(&w, "btIniciarCarga");
        QVERIFY(cargar && cargar->isEnabled());

        // The starting values are the ones that fail the checks, so the test cannot pass if the
        // timer's code never runs or finds no panel.
        bool visto = false, cierreAceptado = true, cierrePanelAceptado = true, panelVisible = false;
        QWidget* modal = nullptr;
        QString aviso;
        // cargar->click() does not return until the load has ended, so the checks made halfway
        // need this timer. It fires when the load first lets events through, at which point the
        // progress panel should be visible.
        QTimer::singleShot(0, &w, [&] {
            TVGC* panel = nullptr;
            for (TVGC* p : w.findChildren<TVGC*>())
                if (p->isVisible())
                    panel = p;
            if (!panel)
                return;
            visto = true;
            // Noted here and compared after the load: null means that no Qt modal window was
            // active while the panel was showing.
            modal = QApplication::activeModalWidget();
            // The close event is sent by hand so that its accepted state can be read afterwards.
            // It starts as accepted, so it ends as refused only if the window explicitly ignores
            // it.
            QCloseEvent cierre;
            QApplication::sendEvent(&w, &cierre);
            cierreAceptado = cierre.isAccepted();
            QCloseEvent cierrePanel;
            QApplication::sendEvent(panel, &cierrePanel);
            cierrePanelAceptado = cierrePanel.isAccepted();
            panelVisible = panel->isVisible();
            if (auto* l = panel->findChild<QLabel*>(QStringLiteral("lbAvisoCierre")))
                aviso = l->isVisible() ? l->text() : QString();
        });
        cargar->click();
        QVERIFY(visto);
        QCOMPARE(modal, nullptr);
        QVERIFY(!cierreAceptado);
        QVERIFY(!cierrePanelAceptado);
        QVERIFY(panelVisible);
        QCOMPARE(aviso, QStringLiteral("Espere a que termine la carga."));
        QVERIFY(w.isVisible());
        QVERIFY(!mensajes.titulos().contains(QStringLiteral("Cerrar aplicación")));
        QCOMPARE(mensajes.textos().last(),
                 QStringLiteral("EL PROCESO DE CARGA DE FICHEROS DEL SORTEO HA FINALIZADO"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lbRegsCenso"))->text(),
                 QStringLiteral("7 regs."));
        // The panel must have been destroyed, not just hidden, by the time the load returns; the
        // count of 7 above matches the electors written to the file.
        QVERIFY(w.findChildren<TVGC*>().isEmpty());
    }

    void recorridoHaciaDelanteYAtras()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        auto* previo = control<QPushButton>(&w, "btPrevio");
        auto* siguiente = control<QPushButton>(&w, "btSiguiente");
        // From the results on, Siguiente walks to the printing page and stops there.
        w.MuestraPagina(5);
        siguiente->click();
        QCOMPARE(w.paginaActual(), 6);
        siguiente->click();
        QCOMPARE(w.paginaActual(), 7);
        QVERIFY(!siguiente->isEnabled());
        w.btSiguienteClick(); // even when called directly, Pg7 is the last step
        QCOMPARE(w.paginaActual(), 7);
        // Previo walks back to the welcome page, one step at a time.
        for (int esperada = 6; esperada >= 0; --esperada) {
            previo->click();
            QCOMPARE(w.paginaActual(), esperada);
        }
        QVERIFY(!previo->isEnabled());
        QVERIFY(mensajes.cajas().isEmpty());
    }

    // Needs no window, as the count comes from the database. Draw 1 has two rows that differ in
    // ORPV and draw 2 has one, so the count must be by draw; a draw without rows gives 0.
    void cuentaMiembros()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString ins = QStringLiteral(
            "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS) "
            "VALUES (%1, '01', '001A', 'A', 'P', 'T', 'A', %2, 1)");
        // arg() fills the lowest-numbered marker first: the first call sets the draw number and
        // the second sets ORPV.
        QVERIFY(BaseDatosPrueba::ejecuta(ins.arg(1).arg(1)));
        QVERIFY(BaseDatosPrueba::ejecuta(ins.arg(1).arg(2)));
        QVERIFY(BaseDatosPrueba::ejecuta(ins.arg(2).arg(1)));
        QCOMPARE(resultados::cuentaMiembros(1), 2);
        QCOMPARE(resultados::cuentaMiembros(2), 1);
        QCOMPARE(resultados::cuentaMiembros(3), 0);
    }

    // Goes from the draw workflow to the electoral lists and back. The two exclude each other: the
    // way to the current one is disabled in the menu while the other is enabled.
    void cambioDeFlujo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        // The window is shown because this test relies on isVisible(), which is false for the
        // controls of a window that is not on screen.
        w.show();
        // What is offered at start.
        QVERIFY(control<QToolButton>(&w, "btListaElectores")->isVisible());
        QVERIFY(control<QToolButton>(&w, "btListaElectores")->isEnabled());
        QVERIFY(control<QAction>(&w, "miListaElectores")->isVisible());
        QVERIFY(control<QAction>(&w, "miListaElectores")->isEnabled());
        QVERIFY(!control<QToolButton>(&w, "btSorteo")->isVisible());
        QVERIFY(control<QAction>(&w, "miSorteo")->isVisible());
        QVERIFY(!control<QAction>(&w, "miSorteo")->isEnabled());
        QVERIFY(!control<QToolButton>(&w, "ToolbarButton972")->isVisible());
        QVERIFY(!control<QToolButton>(&w, "ToolbarButton971")->isVisible());
        for (const char* visible : {"ToolbarButton977", "btCerrar", "btHelp", "btClaves", "btWord"})
            QVERIFY2(control<QToolButton>(&w, QLatin1String(visible))->isVisible(), visible);

        // The lists are page 8, outside the numbered run of the draw: the label reads 1/1 and the
        // step buttons disappear altogether instead of being disabled.
        control<QToolButton>(&w, "btListaElectores")->click();
        QCOMPARE(w.paginaActual(), 8);
        QCOMPARE(control<QLabel>(&w, "lbC")->text(),
                 QStringLiteral("Exposición Listas Electorales"));
        QCOMPARE(control<QLabel>(&w, "lbPagina")->text(), QStringLiteral("Página 1/1"));
        QVERIFY(control<QWidget>(&w, "shPagina")->isVisible());
        for (const char* b : {"btPrevio", "btSiguiente", "btTerminar"})
            QVERIFY2(!control<QPushButton>(&w, QLatin1String(b))->isVisible(), b);
        QVERIFY(control<QAction>(&w, "miSorteo")->isEnabled());
        QVERIFY(!control<QAction>(&w, "miListaElectores")->isEnabled());
        // A list load locks the window and leaves the page and its label as they were.
        auto* listas = w.findChild<PaginaListas*>();
        QVERIFY(listas);
        // Releasing the lock restores the buttons of a page, and on this one it must not bring the
        // step buttons back or write a draw page's label.
        emit listas->operacionEnCurso(true);
        QCOMPARE(control<QLabel>(&w, "lbPagina")->text(), QStringLiteral("Página 1/1"));
        QVERIFY(!w.menuBar()->isEnabled());
        emit listas->operacionEnCurso(false);
        QCOMPARE(control<QLabel>(&w, "lbPagina")->text(), QStringLiteral("Página 1/1"));
        QCOMPARE(control<QLabel>(&w, "lbC")->text(),
                 QStringLiteral("Exposición Listas Electorales"));
        for (const char* b : {"btPrevio", "btSiguiente", "btTerminar"})
            QVERIFY2(!control<QPushButton>(&w, QLatin1String(b))->isVisible(), b);

        control<QAction>(&w, "miSorteo")->trigger();
        QCOMPARE(w.paginaActual(), 0);
        // The draw workflow's title is the one shown at start.
        QCOMPARE(control<QLabel>(&w, "lbC")->text(),
                 QStringLiteral("Asistente paso a paso para la ELECCIÓN DE MIEMBROS DE MESAS"));
        QVERIFY(!control<QWidget>(&w, "shPagina")->isVisible());
        QCOMPARE(pasos(w), (QList<bool>{false, true, false}));
        for (const char* b : {"btPrevio", "btSiguiente", "btTerminar"})
            QVERIFY2(control<QPushButton>(&w, QLatin1String(b))->isVisible(), b);
        QVERIFY(!control<QAction>(&w, "miSorteo")->isEnabled());
        QVERIFY(control<QAction>(&w, "miListaElectores")->isEnabled());
        QVERIFY(mensajes.cajas().isEmpty());
    }

    // On every page of the window each Alt letter leads to one control only.
    void teclasAltUnicasEnCadaPagina()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        for (int pagina = 0; pagina <= 7; ++pagina) {
            w.MuestraPagina(pagina);
            // The helper returns a description of each repeated letter, so an empty list is
            // success and a failure prints the clashes under the page number.
            const QStringList repetidas = TeclasAltRepetidas(&w);
            QVERIFY2(repetidas.isEmpty(),
                     qPrintable(QStringLiteral("Página %1: ").arg(pagina) + repetidas.join(u'\n')));
            // The main buttons of the page have their letter.
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->isVisible() && !b->text().trimmed().isEmpty() && b->text().size() > 3 &&
                    b->window() == &w)
                    QVERIFY2(b->text().contains(QLatin1Char('&')),
                             qPrintable(QStringLiteral("Página %1: «%2» sin tecla Alt")
                                            .arg(pagina)
                                            .arg(b->text())));
        }
        // The lists page belongs to the other workflow, so the loop over pages 0 to 7 does not
        // reach it and it is opened with its own button.
        control<QToolButton>(&w, "btListaElectores")->click();
        QVERIFY2(TeclasAltRepetidas(&w).isEmpty(), qPrintable(TeclasAltRepetidas(&w).join(u'\n')));
    }

    void enterPasaAlSiguienteCampo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        // Keyboard focus exists only in an active window. Without this wait focusWidget() could be
        // null and the key presses below would have nowhere to go.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.MuestraPagina(1);
        auto* junta = control<QLineEdit>(&w, "cJUNTADE");
        junta->setFocus();
        QTest::keyClick(junta, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cCIRC"));
        // The keypad key has its own code and modifier, so it is tried separately from Return. It
        // is sent to the field just reached, which proves that the chain goes on from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cDOMICILIOJUNTAE"));
        QCOMPARE(w.paginaActual(), 1); // Enter is not a click on a step button
    }

    void f1AbreElManual()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString manual =
            QDir(base.carpeta()).filePath(QStringLiteral("Manual del usuario.pdf"));
        {
            // The inner block closes the file before the window is created, so its content is on
            // disk by the time the help looks for it.
            QFile f(manual);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        Escritorio escritorio;
        // Diverts file URLs to the recorder, so no PDF viewer starts and the test can see what
        // would have been opened.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abre");
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.MuestraPagina(1);
        control<QLineEdit>(&w, "cJUNTADE")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        control<QToolButton>(&w, "btHelp")->click();
        // Removed before the comparisons, since a failing one leaves the test at once and the
        // handler would go on pointing to an object that no longer exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // One opening for F1 pressed inside a field and another for the help button; both must
        // lead to the same file, next to the database.
        QCOMPARE(escritorio.abiertas.size(), 2);
        for (const QUrl& u : escritorio.abiertas)
            QCOMPARE(u.toLocalFile(), manual);
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void manualGeneradoEnLaCompilacion()
    {
        // The path is relative to the folder of the test program, so the build has to leave the
        // manual in a docs folder beside it, and before the tests run.
        const QString pdf = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../docs/Manual del usuario.pdf");
        QFile f(pdf);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(pdf));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("%PDF"));
        // A real manual of several pages, not an empty document.
        const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
        // Page objects are counted by their type mark. The pattern excludes "/Pages", the node
        // that groups them, which would otherwise add to the count. Latin-1 turns every byte into
        // one character, so the binary parts of the file do not stop the search.
        QVERIFY(QString::fromLatin1(contenido).count(pagina) >= 3);
    }

    void etiquetaDeLaEsquina()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        auto* etiqueta = control<QLabel>(&w, "lbCharFun");
        QList<int> codigos;
        // The timer's method is called directly, so the test does not wait for real time. Going
        // from one end to the other takes 6 steps and a full swing 12, so 30 calls reach both ends
        // wherever the label starts.
        for (int i = 0; i < 30; ++i) {
            w.TimerFunTimer();
            QCOMPARE(etiqueta->text().size(), 1);
            codigos << etiqueta->text().at(0).unicode();
        }
        // A triangle between 169 and 175 that turns only at its ends.
        QVERIFY(codigos.contains(169) && codigos.contains(175));
        for (int i = 1; i < codigos.size(); ++i) {
            QVERIFY(codigos[i] >= 169 && codigos[i] <= 175);
            QCOMPARE(qAbs(codigos[i] - codigos[i - 1]), 1);
            // A change of sign between two consecutive steps marks a turn, and the code before it
            // must be an end: in 174, 175, 174 the steps are +1 and -1, and the turning point is
            // 175. Two earlier codes are needed, hence i >= 2.
            if (i >= 2 && (codigos[i] - codigos[i - 1]) != (codigos[i - 1] - codigos[i - 2]))
                QVERIFY(codigos[i - 1] == 169 || codigos[i - 1] == 175);
        }
    }

    // One row for each menu action that still only announces itself; the row gives the action's
    // object name.
    void funcionesPendientesAvisan_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::newRow("correo") << "miCorreo";
    }
    void funcionesPendientesAvisan()
    {
        QFETCH(QString, accion);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        control<QAction>(&w, accion)->trigger();
        QCOMPARE(mensajes.cajas().size(), 1);
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Informacion);
        QVERIFY(
            mensajes.cajas().first().texto.contains(QStringLiteral("todavía no está disponible")));
    }

    // "Imprimir modelo" of the results and census pages and the list page's claim button open
    // individual printing, proposing the claim against the census only from census and lists.
    void imprimirModeloAbreLaImpresionIndividual()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        QStringList propuestas;
        // Notes the document the dialog proposes, then cancels it. Cancelling ends the dialog's
        // modal loop, which is what lets the emit below return.
        const auto anota = [&propuestas](TVImprInd* d) {
            propuestas << d->findChild<QLineEdit*>(QStringLiteral("edWordMergeDocument"))->text();
            d->reject();
        };
        // Armed again before each emit, because alAbrirse serves a single dialog.
        alAbrirse<TVImprInd>(anota);
        emit w.findChild<PaginaResultados*>()->imprimirResultado(QSqlRecord());
        alAbrirse<TVImprInd>(anota);
        emit w.findChild<PaginaCenso*>()->imprimirModelo(1);
        alAbrirse<TVImprInd>(anota);
        emit w.findChild<PaginaListas*>()->imprimirReclamacion(1);
        // The letter of a substitute from the follow-up is its citation.
        alAbrirse<TVImprInd>(anota);
        emit w.findChild<PaginaResultados*>()->cartaSustituto(QSqlRecord());
        // The count comes first: it proves that the four signals each opened a dialog, and last()
        // needs a list that is not empty.
        QCOMPARE(propuestas.size(), 4);
        QVERIFY2(propuestas.last().startsWith(QStringLiteral("N1a_N1b."), Qt::CaseInsensitive),
                 qPrintable(propuestas.last()));
        // The substitute's letter has been checked by its prefix, so it is taken out and the other
        // three are compared exactly: nothing proposed from the results, the claim from census and
        // lists.
        propuestas.removeLast();
        QCOMPARE(propuestas, (QStringList{QString(), QStringLiteral("Reclamación al censo electoral.dot"),
                                          QStringLiteral("Reclamación al censo electoral.dot")}));
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void asistenteWordDesdeElMenu()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        // The flag is needed because a menu action that opened nothing would also leave no
        // messages, and the test would pass without it.
        bool abierto = false;
        alAbrirse<TVAsisWord>([&abierto](TVAsisWord* d) {
            abierto = true;
            d->reject();
        });
        control<QAction>(&w, QStringLiteral("miWord"))->trigger();
        QVERIFY(abierto);
        QVERIFY(mensajes.cajas().isEmpty());
    }

    // "Buscar electores" on the census page opens the census person search.
    void buscarElectoresAbreLaBusqueda()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        QString abierto;
        alAbrirse<DialogoBusqueda>([&abierto](DialogoBusqueda* d) {
            // Name and title are joined into one string, so a single comparison covers both and an
            // empty value shows that the dialog never opened.
            abierto = d->objectName() + QLatin1Char('|') + d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        emit w.findChild<PaginaCenso*>()->buscarElectores();
        QCOMPARE(abierto, QStringLiteral("TVBusperso|Búsqueda de personas en el fichero Sorteo"));
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void cambioDeClaveDesdeElMenu()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVMain w(base.carpeta(), accesoConcedido);
        bool abierto = false;
        alAbrirse<TVClave>([&abierto](TVClave* d) {
            abierto = true;
            // Leaves with Escape, as a user would, and without typing anything, so the dialog must
            // close without complaint or question.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        control<QAction>(&w, "miClaves")->trigger();
        QVERIFY(abierto);
        QVERIFY(mensajes.cajas().isEmpty());
    }
};

// Generates main(), which creates the application object and runs the private slots as tests,
// calling a slot with its rows when there is one of the same name ending in _data. The include
// after it is required because classes with Q_OBJECT are declared in this source file and not in a
// header.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
