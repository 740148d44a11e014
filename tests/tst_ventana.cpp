#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "app/ReparacionIndices.h"
#include "app/TVMain.h"
#include "census/CargaCenso.h"
#include "census/ui/PaginaCenso.h"
#include "census/ui/PaginaMesas.h"
#include "draw/Resultados.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/Sustitucion.h"
#include "store/IndicesApagados.h"
#include "util/Reloj.h"
#include "widgets/DialogoFicheros.h"
#include "widgets/TablaColumnasFijas.h"
#include "widgets/TraduccionesQt.h"
#include "widgets/VisorPdf.h"
#include "widgets/TVGC.h"
#include "widgets/ServicioMensajesQt.h"

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTimer>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QSpinBox>
#include <QAction>
#include <QStackedWidget>
#include <QStatusBar>
#include <QtTest>

// What a clerk meets walking the window: Qt's own texts in Spanish, a window that fits a
// laptop screen, figures shown whole, no dead end after a void run, no stale draw after the
// draws are gone, and a line in the status bar for every quiet action.
namespace {

// Handed to TVMain as its second constructor argument; it says yes without looking at the widget
// or asking anything.
bool accesoConcedido(QWidget*)
{
    return true;
}

// Declared ahead because prepara uses it; a test also calls it alone to add an elector after the
// window is open.
bool anadeElector(int orden);

// Requirements that a draw can meet, one station needing one president and one vocal.
bool prepara(int electores)
{
    bool ok = BaseDatosPrueba::ejecuta(
                  "UPDATE MIEMBROS SET FECHAELECTORAL='" +
                  Reloj::hoy().addDays(50).toString(QStringLiteral("yyyy-MM-dd")) +
                  "', JUNTADE='BADALONA', "
                  "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=4, P_TITULO_2=4, V_TITULO_1=3, "
                  "V_TITULO_2=4, EDAD1=18, EDAD2=70, MUNICIPIOAYTO='BADALONA', FECHASORTEO='" +
                  Reloj::hoy().toString(QStringLiteral("yyyy-MM-dd")) + "', "
                  "HORASORTEO='10:30', SORTEARCERE='N', NUMSORTEOSRESERVA=0") &&
              BaseDatosPrueba::ejecuta("INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, "
                                       "VOCAL, VOCAL_S, NUMELECTORES) VALUES ('01', '001A', 'A', "
                                       "1, 0, 1, 0, 2)");
    for (int i = 1; ok && i <= electores; ++i)
        ok = anadeElector(i);
    return ok;
}

// Inserts one elector in the station that prepara creates, so the values 01, 001A and A must stay
// the same in both statements. The elector also meets prepara's limits: 1980-01-01 is 44 years
// before 2024-05-26, within 18 to 70, and level 4 lies within both 4 to 4 and 3 to 4. The caller
// picks an order not yet used.
bool anadeElector(int orden)
{
    return BaseDatosPrueba::ejecuta(
        QStringLiteral("INSERT INTO CINTA (ORDENCARGA, DISTRITO, SECCION, MESA, FENACI, "
                       "GRADOESCOLARIDAD, TIPOFICHERO, EXCLUIRSORTEO, NUMSORTEO) VALUES (%1, "
                       "'01', '001A', 'A', '1980-01-01', '4', 'CER', 'N', 0)")
            .arg(orden));
}

// Qt marks a button's shortcut letter with an ampersand, so "&Abrir" becomes "Abrir". The text is
// taken by value, which leaves the button's own text alone.
QString sinAtajo(QString t)
{
    return t.remove(QLatin1Char('&'));
}

} // namespace

class TestVentana : public QObject
{
    Q_OBJECT

    template <typename T> static T* control(QWidget* w, const QString& nombre)
    {
        // The search goes through all descendants and needs both the name and the class to match.
        // The warning puts the missing name in the log before the caller receives null.
        T* c = w->findChild<T*>(nombre);
        if (!c)
            qWarning("falta el control %s", qPrintable(nombre));
        return c;
    }
    static int paginaMasAlta(QStackedWidget* libro)
    {
        // The strict comparison keeps the lowest index on a tie. The result only serves the
        // failure text of ventanaEn1366x768.
        int mayor = 0;
        for (int i = 1; i < libro->count(); ++i)
            if (libro->widget(i)->minimumSizeHint().height() >
                libro->widget(mayor)->minimumSizeHint().height())
                mayor = i;
        return mayor;
    }
    // A failed check here returns from pulsa alone: the test is marked as failed but goes on with
    // its next line. That is why clicks are often followed by a check of the page reached.
    static void pulsa(QWidget* w, const char* nombre)
    {
        auto* b = control<QPushButton>(w, QString::fromLatin1(nombre));
        QVERIFY(b);
        // click() does nothing on a disabled button, so the check turns a silent miss into a
        // failure that names the button. isVisible() also needs the window shown and the button's
        // page in front.
        QVERIFY2(b->isEnabled() && b->isVisible(), nombre);
        b->click();
    }

private slots:
    // Standard buttons and Qt's own dialogs speak Spanish once Qt's translation is loaded.
    void textosDeQtEnEspanol_data()
    {
        // The button travels as an int and is cast back to StandardButton in the test.
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Sí") << int(QMessageBox::Yes) << "Sí";
        QTest::newRow("No") << int(QMessageBox::No) << "No";
        QTest::newRow("Aceptar") << int(QMessageBox::Ok) << "Aceptar";
        QTest::newRow("Cancelar") << int(QMessageBox::Cancel) << "Cancelar";
    }
    void textosDeQtEnEspanol()
    {
        QFETCH(int, boton);
        QFETCH(QString, texto);
        // Loaded before the box is built, so that the button gets its text with the translation
        // already in place.
        QVERIFY(instalaTraduccionesQt(qApp));
        QMessageBox caja(QMessageBox::Question, QStringLiteral("Pregunta"), QStringLiteral("¿?"),
                         QMessageBox::StandardButton(boton));
        // The box is never shown; its standard button exists as soon as the constructor ends.
        QCOMPARE(sinAtajo(caja.button(QMessageBox::StandardButton(boton))->text()), texto);
    }

    void dialogoDeFicherosEnEspanol()
    {
        QVERIFY(instalaTraduccionesQt(qApp));
        QFileDialog d(nullptr, QStringLiteral("Elegir"), QDir::homePath());
        // A native dialog has no Qt button box to look into, so Qt's own dialog is forced.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        auto* botones = d.findChild<QDialogButtonBox*>();
        QVERIFY(botones);
        QCOMPARE(sinAtajo(botones->button(QDialogButtonBox::Cancel)->text()),
                 QStringLiteral("Cancelar"));
        // The accept button reads "Abrir" because the dialog stays in its default open mode; a
        // save dialog would carry another text.
        QCOMPARE(sinAtajo(botones->button(QDialogButtonBox::Open)->text()),
                 QStringLiteral("Abrir"));
    }

    // The detail view of the program's file dialogs: dates as dd/mm/aaaa hh:mm and folders
    // called "Carpeta", whatever the desktop's language.
    void dialogoDeFicherosFechasYCarpetas()
    {
        QVERIFY(instalaTraduccionesQt(qApp));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QFile f(dir.filePath(QStringLiteral("censo.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFileDialog d(nullptr, QStringLiteral("Elegir"), dir.path());
        PreparaDialogoFicheros(d);
        // A QFileDialog has no proxy model until one is set, so a non-null one shows that
        // PreparaDialogoFicheros installed it. Texts are read through the proxy, since that is
        // what the dialog's view displays.
        QAbstractItemModel* m = d.proxyModel();
        QVERIFY(m);
        auto* ficheros = d.findChild<QFileSystemModel*>();
        QVERIFY(ficheros);
        QModelIndex sub, censo;
        // QFileSystemModel reads folders in the background, so the index is asked for again on
        // each try until it is valid and its date has text. Asking once could catch the model
        // still empty.
        QTRY_VERIFY((sub = d.proxyModel()->mapFromSource(ficheros->index(dir.filePath(QStringLiteral("sub"))))).isValid() &&
                    m->data(sub.siblingAtColumn(3)).toString().size() > 0);
        censo = d.proxyModel()->mapFromSource(ficheros->index(dir.filePath(QStringLiteral("censo.txt"))));
        // In QFileSystemModel column 2 is the type and column 3 the date of last change.
        QCOMPARE(m->data(sub.siblingAtColumn(2)).toString(), QStringLiteral("Carpeta"));
        const QString fecha = m->data(censo.siblingAtColumn(3)).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                     .match(fecha)
                     .hasMatch(),
                 qPrintable(fecha));
        // The pattern alone would accept day and month swapped, 05/06 for 06/05; comparing with
        // the file's real time settles the order.
        QCOMPARE(fecha, QFileInfo(f).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }

    // 1288 x 780 where the screen allows, never more than its free area, never below the
    // minimum that a 1366 x 768 laptop leaves under its task bar.
    void tamanoSegunPantalla_data()
    {
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QSize>("esperado");
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1040) << QSize(1288, 780);
        QTest::newRow("1366x768 con barra") << QRect(0, 0, 1366, 728) << QSize(1288, 692);
        QTest::newRow("1366x768 barra lateral") << QRect(60, 0, 1306, 768) << QSize(1288, 732);
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 760) << QSize(1272, 724);
        // Never beyond the screen, even below the usual minimum: the pages scroll.
        QTest::newRow("muy pequeña") << QRect(0, 0, 800, 600) << QSize(792, 564);
        // 1366 x 768 at 125 % (QT_FONT_DPI=120): 1093 x 614 logical pixels, 40 of task bar.
        QTest::newRow("1366x768 al 125 %") << QRect(0, 0, 1093, 582) << QSize(1085, 546);
    }
    void tamanoSegunPantalla()
    {
        QFETCH(QRect, zona);
        QFETCH(QSize, esperado);
        QCOMPARE(TVMain::tamanoInicial(zona), esperado);
    }

    // On a 1366 x 768 screen the window is resizable, every page fits in it, and the pages
    // grow with the window.
    void ventanaEn1366x768()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        const QSize disponible = TVMain::tamanoInicial(QRect(0, 0, 1366, 728));
        QVERIFY(TVMain::tamanoMinimo().width() <= disponible.width());
        QVERIFY(TVMain::tamanoMinimo().height() <= disponible.height());
        // A window of fixed size has equal minimum and maximum; a difference means that it can be
        // resized.
        QVERIFY(w.minimumSize() != w.maximumSize());
        w.resize(disponible);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* libro = control<QStackedWidget>(&w, QStringLiteral("Notebook1"));
        for (int i = 0; i <= 8; ++i) {
            // The index is set straight on the stack, without MuestraPagina, because only the
            // layout matters here.
            libro->setCurrentIndex(i);
            // Layout changes arrive as posted events. They must be handled before measuring, or a
            // page that forces the window to grow would go unnoticed in the size check below.
            QCoreApplication::processEvents();
            // A plain QStackedWidget asks for as much room as its largest page, whichever one is
            // in front. The figure may therefore come from a page other than i, which is why the
            // failure text also names the tallest.
            const QSize minimo = w.layout()->minimumSize();
            QVERIFY2(minimo.width() <= disponible.width() &&
                         minimo.height() <= disponible.height(),
                     qPrintable(QStringLiteral("página %1: %2 x %3 (la más alta: %4, %5)")
                                    .arg(i)
                                    .arg(minimo.width())
                                    .arg(minimo.height())
                                    .arg(paginaMasAlta(libro))
                                    .arg(libro->widget(paginaMasAlta(libro))->minimumSizeHint().height())));
            // A page that didn't fit would push the window beyond the size it was given.
            QCOMPARE(w.size(), disponible);
            // The declared minimum holds every page.
            QVERIFY2(minimo.width() <= TVMain::tamanoMinimo().width() &&
                         minimo.height() <= TVMain::tamanoMinimo().height(),
                     qPrintable(QStringLiteral("mínimo de la página %1: %2 x %3")
                                    .arg(i)
                                    .arg(minimo.width())
                                    .arg(minimo.height())));
        }
        // More room goes to the pages.
        libro->setCurrentIndex(3);
        auto* rejilla = control<QWidget>(&w, QStringLiteral("dgMesas"));
        // Page 3 was already laid out at this window size in the loop, so the grid's size is
        // current without handling events again.
        const QSize antes = rejilla->size();
        w.resize(1600, 1000);
        QCoreApplication::processEvents();
        QVERIFY(rejilla->width() > antes.width());
        QVERIFY(rejilla->height() > antes.height());
    }

    // The education lists of the general data show every level's name whole in a window that
    // fits a laptop screen, the 85 letters of the highest one included, and stay inside it.
    void listasDeEstudiosSinCortes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        w.resize(TVMain::tamanoInicial(QRect(0, 0, 1366, 728)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.MuestraPagina(1);
        QCoreApplication::processEvents();
        for (const char* nombre : {"cP_TITULO_1", "cP_TITULO_2", "cV_TITULO_1", "cV_TITULO_2"}) {
            auto* c = control<QComboBox>(&w, QString::fromLatin1(nombre));
            QVERIFY(c && c->isVisible());
            QCOMPARE(c->count(), 4);
            QStyleOptionComboBox opcion;
            opcion.initFrom(c);
            // The edit field is what remains for the text once the frame and the arrow are taken
            // off. Comparing with the width of the whole control would let names pass whose end is
            // cut.
            const int ancho = c->style()
                                  ->subControlRect(QStyle::CC_ComboBox, &opcion,
                                                   QStyle::SC_ComboBoxEditField, c)
                                  .width();
            for (int i = 0; i < c->count(); ++i)
                QVERIFY2(ancho >= c->fontMetrics().horizontalAdvance(c->itemText(i)),
                         qPrintable(QStringLiteral("%1: %2 px para \"%3\"")
                                        .arg(QLatin1String(nombre))
                                        .arg(ancho)
                                        .arg(c->itemText(i))));
            // The control's corner is moved to window coordinates, so that both rectangles are
            // measured from the same origin. A list can be wide enough for its text and still run
            // past the window's edge.
            const QRect enVentana(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(w.rect().contains(enVentana), nombre);
        }
    }

    // Every figure of the stations grid is shown whole, the widest electors' count included.
    void rejillaDeMesasSinCortes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados cajas;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        // Two stations of unlike size, 715 and 9 electors, give the columns both a wide and a
        // narrow count.
        f.anadeElectores(715, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        f.anadeElectores(9, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("U"));
        QVERIFY(f.escribe(ruta));
        QCOMPARE(int(census::CargaCenso(ruta).estado), int(census::EstadoCarga::Correcta));
        // The page is created after the load and on its own, with no TVMain around it.
        PaginaMesas p;
        p.resize(1200, 600);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        auto* rejilla = control<TablaColumnasFijas>(&p, QStringLiteral("dgMesas"));
        QAbstractItemModel* m = rejilla->model();
        // Besides checking the count in column 7, this proves that the grid has rows; with an
        // empty model the loops below would pass without measuring anything.
        QCOMPARE(m->data(m->index(0, 7)).toString(), QStringLiteral("715"));
        for (int c = 0; c < m->columnCount(); ++c) {
            const QFontMetrics fm(rejilla->font());
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString texto = m->data(m->index(r, c)).toString();
                // The 8 px are asked for on top of the text because a cell doesn't give its whole
                // width to it.
                QVERIFY2(rejilla->columnWidth(c) >= fm.horizontalAdvance(texto) + 8,
                         qPrintable(QStringLiteral("columna %1: %2").arg(c).arg(texto)));
            }
            // The whole column is in sight: a right-aligned count beyond the right edge would
            // show only its first digits.
            QVERIFY2(rejilla->visualRect(m->index(0, c)).right() < rejilla->viewport()->width(),
                     qPrintable(QStringLiteral("columna %1 fuera de la vista").arg(c)));
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            const QFontMetrics ft(rejilla->horizontalHeader()->font());
            // Titles may be split over several lines, so each is measured alone: the longest line
            // sets the width needed, not the sum.
            for (const QString& linea : titulo.split(QLatin1Char('\n')))
                QVERIFY2(rejilla->columnWidth(c) >= ft.horizontalAdvance(linea),
                         qPrintable(linea));
        }
    }

    // Page 3 in the window: a station corrected twice in a row (2 -> 9, 9 -> 2) with
    // "Guardar", then left with Siguiente without any question; a save the engine refuses at
    // its commit keeps the clerk on page 3 (told why, the stored value shown), and the next
    // correction is saved on leaving.
    void mesaCorregidaYGuardadaAlSalir()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(prepara(2));
        MensajesGuionados cajas;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(3);
        auto* vocal = control<QLineEdit>(&w, QStringLiteral("cVocal"));
        const auto teclea = [vocal](const QString& t) {
            vocal->setFocus();
            vocal->selectAll();
            QTest::keyClicks(vocal, t);
        };
        const auto guardado = [] {
            return BaseDatosPrueba::valor(QStringLiteral("SELECT VOCAL FROM MESAS")).toInt();
        };
        for (const int v : {9, 2}) {
            teclea(QString::number(v));
            pulsa(&w, "btGuardar");
            QCOMPARE(guardado(), v);
        }
        // Only the confirmation of nine vocales was asked (answered Yes); no error.
        QCOMPARE(cajas.cajas().size(), 1);
        QVERIFY2(cajas.textos().first().contains(QStringLiteral("9 vocales")),
                 qPrintable(cajas.textos().join(u'|')));
        cajas.limpia();
        pulsa(&w, "btSiguiente");
        QCOMPARE(w.paginaActual(), 4);
        QVERIFY(cajas.cajas().isEmpty());

        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("CREATE EXCEPTION E_NUEVE 'nueve vocales rechazados al confirmar'")));
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "CREATE TRIGGER T_NUEVE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM "
            "MESAS WHERE VOCAL = 9)) THEN EXCEPTION E_NUEVE; END")));
        w.MuestraPagina(3);
        teclea(QStringLiteral("9"));
        cajas.responde(true);
        pulsa(&w, "btSiguiente");
        QCOMPARE(w.paginaActual(), 3);
        // The question on leaving, the confirmation of nine vocales, then the refusal.
        QCOMPARE(cajas.cajas().size(), 3);
        QVERIFY(cajas.textos().at(1).contains(QStringLiteral("9 vocales")));
        QVERIFY(cajas.textos().at(2).contains(QStringLiteral("nueve vocales rechazados")));
        QCOMPARE(guardado(), 2);
        QCOMPARE(vocal->text(), QStringLiteral("2"));

        cajas.limpia();
        teclea(QStringLiteral("1"));
        cajas.responde(true);
        pulsa(&w, "btSiguiente");
        QCOMPARE(w.paginaActual(), 4);
        QCOMPARE(cajas.titulos(), QStringList{QStringLiteral("Guardar cambios")});
        QCOMPARE(guardado(), 1);
    }

    // A void run no longer ends the day: back to page 1, the requirements corrected, the draw
    // run again, all in the same window.
    void sorteoNuloVuelveALosDatosGenerales()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(prepara(1)); // one elector for two posts: void
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(3);
        pulsa(&w, "btSiguiente");
        QCOMPARE(w.paginaActual(), 4);
        pulsa(&w, "btIniciarSorteo");
        QCOMPARE(w.paginaActual(), 6);
        QVERIFY(control<QPushButton>(&w, QStringLiteral("btTerminar"))->isEnabled());
        QVERIFY(!control<QPushButton>(&w, QStringLiteral("btSiguiente"))->isEnabled());

        // Previo goes back to the draw page (there are no results to go back to).
        pulsa(&w, "btPrevio");
        QCOMPARE(w.paginaActual(), 4);
        pulsa(&w, "btIniciarSorteo");
        QCOMPARE(w.paginaActual(), 6);

        // The page's own button leads to the general data.
        pulsa(&w, "btCorregirDatosGenerales");
        QCOMPARE(w.paginaActual(), 1);
        QVERIFY(control<QPushButton>(&w, QStringLiteral("btCorregirDatosGenerales"))->isHidden());
        QVERIFY(anadeElector(2)); // the clerk's correction: now the station can be filled
        for (int pagina = 2; pagina <= 4; ++pagina) {
            pulsa(&w, "btSiguiente");
            QCOMPARE(w.paginaActual(), pagina);
        }
        pulsa(&w, "btIniciarSorteo");
        QCOMPARE(w.paginaActual(), 5);
        QCOMPARE(w.sorteoDeTrabajo(), 1);
        QCOMPARE(resultados::cuentaMiembros(1), 2);
    }

    // Once every draw is deleted no page offers, shows or exports it.
    void sinSorteosNoQuedaNadaQueVer()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(prepara(2));
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(3);
        pulsa(&w, "btSiguiente");
        pulsa(&w, "btIniciarSorteo");
        QCOMPARE(w.paginaActual(), 5);
        QCOMPARE(w.sorteoDeTrabajo(), 1);
        pulsa(&w, "btPrevio");
        QCOMPARE(w.paginaActual(), 4);
        cajas.limpia();
        pulsa(&w, "btBorrarSorteos");
        QCOMPARE(w.sorteoDeTrabajo(), 0);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Se han borrado todos los sorteos realizados."));
        // Siguiente is refused with the page's message; nothing of draw 1 is shown.
        QVERIFY(!control<QPushButton>(&w, QStringLiteral("btSiguiente"))->isEnabled());
        w.MuestraPagina(5);
        cajas.limpia();
        pulsa(&w, "btExportarExcelSorteo");
        QCOMPARE(cajas.titulos(), QStringList{QStringLiteral("Exportar sorteo")});
        QVERIFY(cajas.textos().first().contains(QStringLiteral("no hay nada que exportar")));
        QVERIFY(QDir(base.carpeta())
                    .entryList({QStringLiteral("SORTEO_NUM*")}, QDir::Files)
                    .isEmpty());
    }

    // A new census load discards the draws: the draw page offers none, the results page shows
    // none and has nothing to export.
    void nuevoCensoOlvidaLosSorteos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(prepara(2));
        MensajesGuionados cajas;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(3);
        pulsa(&w, "btSiguiente");
        pulsa(&w, "btIniciarSorteo");
        QCOMPARE(w.paginaActual(), 5);
        QVERIFY(resultados::cuentaMiembros(1) > 0);

        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        QVERIFY(f.escribe(ruta));
        w.MuestraPagina(2);
        w.findChild<PaginaCenso*>()->ponFicheroCenso(ruta);
        pulsa(&w, "btIniciarCarga");
        QCOMPARE(resultados::cuentaMiembros(1), 0);
        QCOMPARE(w.sorteoDeTrabajo(), 0);
        auto* resultados = w.findChild<PaginaResultados*>();
        QCOMPARE(resultados->filas(), 0);
        // Forward to the draw page: only a new draw is offered.
        pulsa(&w, "btSiguiente");
        pulsa(&w, "btSiguiente");
        QCOMPARE(w.paginaActual(), 4);
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("rbSorteoRealizado1")) == nullptr);
        QVERIFY(!control<QPushButton>(&w, QStringLiteral("btSiguiente"))->isEnabled());
        cajas.limpia();
        resultados->findChild<QPushButton*>(QStringLiteral("btExportarExcelSorteo"))->click();
        QCOMPARE(cajas.titulos(), QStringList{QStringLiteral("Exportar sorteo")});
        QVERIFY(cajas.textos().first().contains(QStringLiteral("no hay nada que exportar")));
    }

    // The question of a substitution says which draw the replaced member belongs to.
    void preguntaNombraElSorteo_data()
    {
        QTest::addColumn<int>("sorteo");
        QTest::addColumn<QString>("texto");
        // The closing \r is part of the expected text, so nothing may follow "Principal" or
        // "Reserva" on that line.
        QTest::newRow("principal") << 1 << "perteneciente al SORTEO Nº 1 - Principal\r";
        QTest::newRow("reserva") << 2 << "perteneciente al SORTEO Nº 2 - Reserva\r";
    }
    void preguntaNombraElSorteo()
    {
        QFETCH(int, sorteo);
        QFETCH(QString, texto);
        QSqlRecord principal;
        QSqlRecord otro;
        // The records are built by hand, with no database. The fields must be appended first,
        // since setValue ignores a name that the record doesn't have.
        for (QSqlRecord* r : {&principal, &otro})
            for (const char* c : {"NUMSORTEO", "APELLIDO1", "APELLIDO2", "NOMBRE"})
                r->append(QSqlField(QString::fromLatin1(c), QMetaType(QMetaType::QString)));
        principal.setValue(QStringLiteral("NUMSORTEO"), sorteo);
        principal.setValue(QStringLiteral("APELLIDO1"), QStringLiteral("PÉREZ"));
        // Draw 3 differs from both rows, so a text that took the number from the wrong record
        // would fail.
        otro.setValue(QStringLiteral("NUMSORTEO"), 3);
        const QString pregunta = sustitucion::TextoPregunta(principal, otro);
        QVERIFY2(pregunta.contains(texto), qPrintable(pregunta));
        QVERIFY(!pregunta.contains(QStringLiteral("---")));
    }

    // F1 in a data folder without a copy of the manual still shows it (the one beside the
    // program); the viewer pages and zooms from its bar.
    void f1SinCopiaDelManualYNavegacion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(!QFileInfo::exists(QDir(base.carpeta()).filePath("Manual del usuario.pdf")));
        MensajesGuionados cajas;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        auto* visor = w.findChild<VisorPdf*>();
        QVERIFY(visor);
        QVERIFY(cajas.cajas().isEmpty());
        QVERIFY(visor->isVisible());
        QVERIFY(visor->paginas() >= 3);
        QCOMPARE(visor->paginaActual(), 1);
        auto disparo = [visor](const char* nombre) {
            QAction* a = visor->findChild<QAction*>(QLatin1String(nombre));
            QVERIFY2(a, nombre);
            a->trigger();
        };
        disparo("btPaginaSiguiente");
        QCOMPARE(visor->paginaActual(), 2);
        disparo("btUltimaPagina");
        QCOMPARE(visor->paginaActual(), visor->paginas());
        disparo("btPaginaSiguiente"); // beyond the last: stays
        QCOMPARE(visor->paginaActual(), visor->paginas());
        disparo("btPrimeraPagina");
        QCOMPARE(visor->paginaActual(), 1);
        // The page field goes to the page typed.
        auto* campo = visor->findChild<QSpinBox*>(QStringLiteral("cPagina"));
        QVERIFY(campo);
        campo->setValue(3);
        QCOMPARE(visor->paginaActual(), 3);
        disparo("btZoom100");
        QCOMPARE(visor->zoom(), 1.0);
        disparo("btAmpliar");
        QCOMPARE(visor->zoom(), 1.25);
        QCOMPARE(visor->findChild<QLabel*>(QStringLiteral("lbZoom"))->text().trimmed(),
                 QStringLiteral("125 %"));
        disparo("btReducir");
        disparo("btReducir");
        QCOMPARE(visor->zoom(), 0.8);
        visor->close();
    }

    // A message shown while a progress panel is up (a template refused while the letters are
    // being prepared) is not hidden under it: the panel steps aside and comes back.
    void mensajeSobreElPanelDeProgreso()
    {
        ServicioMensajesQt servicio;
        TVGC panel(QStringLiteral("  Preparando cartas"));
        panel.show();
        QVERIFY(panel.isVisible());
        bool panelOculto = false, cajaVista = false;
        QTimer::singleShot(50, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            cajaVista = caja != nullptr;
            panelOculto = !panel.isVisible();
            if (caja)
                caja->accept();
        });
        servicio.mostrar(Mensajes::Icono::Error, QStringLiteral("Impresos"),
                         QStringLiteral("La plantilla Plantilla.ott está en blanco"));
        QVERIFY(cajaVista);
        QVERIFY(panelOculto);
        QVERIFY(panel.isVisible());
    }

    // F1 shows the manual in the program's own viewer: no PDF viewer needed on the desktop.
    void f1MuestraElManualEnElPrograma()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // The manual is looked for in the docs folder beside the one holding the test program, so
        // it must be generated before this test runs. copy() returns false when the source is
        // missing or the target already exists.
        const QString generado = QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../docs/Manual del usuario.pdf");
        QVERIFY(QFile::copy(generado, QDir(base.carpeta())
                                          .filePath(QStringLiteral("Manual del usuario.pdf"))));
        MensajesGuionados cajas;
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        // The key press is sent only once the window is active, as shortcuts depend on that.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        auto* visor = w.findChild<VisorPdf*>();
        QVERIFY(visor);
        QVERIFY(visor->isVisible());
        // A page count shows that the document was really opened, not just that an empty viewer
        // appeared.
        QVERIFY(visor->paginas() >= 3);
        QCOMPARE(visor->windowTitle(), QStringLiteral("Manual del usuario"));
        QVERIFY(cajas.cajas().isEmpty());
    }

    // Saving page 1 or 3, changing the code or exporting the stations says it is done.
    void accionesQueAvisan()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(prepara(2));
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        w.show();
        w.MuestraPagina(1);
        pulsa(&w, "ToolbarButton974");
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Datos generales del sorteo guardados."));
        w.MuestraPagina(3);
        // Cleared so that the text compared next can only come from this save.
        w.statusBar()->clearMessage();
        pulsa(&w, "btGuardar");
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Cambios de la mesa guardados."));
        QVERIFY(cajas.cajas().isEmpty());
    }

    // The start after a killed load: the window that says what is being done is up while the
    // rebuild waits to begin (the test holds it there), the rebuild then ends, the window goes,
    // and every index is on. A start with nothing left off shows no window.
    void reparaIndicesConVentana_data()
    {
        // The number is a position in TablasConIndicesApagables(), so changing the order of that
        // list changes which text each row must expect.
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("censo") << 0 << "Reparando los índices del censo…";
        QTest::newRow("listas") << 1 << "Reparando los índices de las listas…";
    }
    void reparaIndicesConVentana()
    {
        QFETCH(int, grupo);
        QFETCH(QString, texto);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const store::IndicesDeTabla indices = store::TablasConIndicesApagables().at(grupo);
        QString error;
        QVERIFY2(store::DesactivaIndices(store::DBMESAS(), indices, &error), qPrintable(error));
        // Confirms that the whole group is off before the repair, so the later count has something
        // to measure.
        QCOMPARE(store::IndicesInactivos(store::DBMESAS(), indices).size(),
                 indices.indices.size());
        // The connection is closed to resemble a fresh start, and is opened again after the repair
        // to inspect the indexes.
        store::CierraDBMESAS();

        // Both semaphores start at zero and form a handshake: the callback releases enEspera and
        // blocks on sigue; the timer sees the first and releases the second. This needs the
        // callback to run outside the GUI thread and the repair to keep the event loop going, or
        // neither side would move.
        QSemaphore enEspera, sigue;
        QString textoVisto, contadorVisto;
        bool vista = false;
        QTimer mira;
        mira.setInterval(5);
        connect(&mira, &QTimer::timeout, this, [&] {
            // tryAcquire doesn't wait, so the GUI thread stays free to paint the window while the
            // callback hasn't arrived.
            if (!enEspera.tryAcquire())
                return;
            // Stopped before handling events, so that the timer can't enter this lambda a second
            // time.
            mira.stop();
            QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TVReparaIndices") && w->isVisible()) {
                    vista = true;
                    if (auto* l = w->findChild<QLabel*>(QStringLiteral("lbTexto")))
                        textoVisto = l->text();
                    if (auto* l = w->findChild<QLabel*>(QStringLiteral("lbCont")))
                        contadorVisto = l->text();
                }
            // This release must be reached or the repair would wait forever. That is why the
            // lambda only notes what it sees and leaves the checks for later: a failed QVERIFY
            // would return before this line.
            sigue.release();
        });
        mira.start();
        const ResultadoReparacion r = reparaIndicesConAviso(base.config(), [&] {
            enEspera.release();
            sigue.acquire();
        });
        QVERIFY(vista);
        QCOMPARE(textoVisto, texto);
        // The rebuild is held at its very beginning, so the counter must still be at zero seconds.
        QCOMPARE(contadorVisto, QStringLiteral("0 s"));
        QCOMPARE(r.indices, int(indices.indices.size()));
        QVERIFY(r.hecha);
        // The window may still exist as an object; what counts is that none with that name remains
        // visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(w->objectName() == QLatin1String("TVReparaIndices") && w->isVisible()));

        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QVERIFY(store::IndicesInactivos(store::DBMESAS(), indices).isEmpty());
        store::CierraDBMESAS();

        // Nothing left off: no window, nothing done.
        bool llamada = false;
        const ResultadoReparacion nada =
            reparaIndicesConAviso(base.config(), [&] { llamada = true; });
        QCOMPARE(nada.indices, 0);
        // The callback not being called shows that the rebuild was never started, beyond the count
        // being zero.
        QVERIFY(!llamada);
        // Leaves the connection open again, as it was when the test began.
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
    }
};

// Supplies main() with a QApplication and runs the slots. The .moc file is included below because
// a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestVentana)
#include "tst_ventana.moc"
