/*
 * Runs Qt Test cases that click, type and trigger by object name, then compare the texts shown,
 * the filters handed out and the pages produced. One database, filled once in initTestCase with
 * three stations in districts 1 and 2, serves the page tests, while most preview tests lay out
 * rows held in memory. Message boxes, file choices and the printer dialog are answered by scripted
 * replies, which have to be in place before the click and be replaced before the locals they
 * capture go away. Expected page counts follow from the N2 report taking two pages per station,
 * one for the board and one for the judge.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"
#include "MiembrosPrueba.h"

#include "documents/ui/ImpresionInforme.h"
#include "documents/ui/PaginaImpresos.h"
#include "documents/ui/TVRBPrev.h"
#include "documents/ui/VisorInforme.h"
#include "draw/DatosGenerales.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"
#include "widgets/Dialogos.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// The printing page and the report's preview window, driven through their named controls.
class TestImpresos : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDatosPrueba> m_base;

    // Finds a descendant by object name and type together, so a control with the right name but
    // another class also counts as missing. Many callers dereference the result at once; the
    // warning names the missing control before that happens.
    template <typename T> static T* control(QWidget* w, const char* nombre)
    {
        T* c = w->findChild<T*>(QLatin1String(nombre));
        if (!c)
            qWarning("falta el control %s", nombre);
        return c;
    }

    // Selects a radio button through click(), which emits the same signals as a user's click. A
    // failed QVERIFY2 here records the failure but returns from this helper alone, and the calling
    // test goes on.
    static void elige(QWidget* w, const QString& nombre)
    {
        auto* rb = w->findChild<QRadioButton*>(nombre);
        QVERIFY2(rb, qPrintable(nombre));
        rb->click();
    }

    // Looks through the application's top-level windows, since the page gives no handle to the
    // previews it opens. Hidden windows are left out, so a preview that is closed but not yet
    // deleted is not counted.
    static QList<TVRBPrev*> vistas()
    {
        QList<TVRBPrev*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TVRBPrev*>(w); v && v->isVisible())
                l << v;
        return l;
    }

    static void cierraVistas()
    {
        for (TVRBPrev* v : vistas())
            v->close();
        // Deletions asked for with deleteLater() wait for an event loop, and none runs between
        // tests. Sending the DeferredDelete events by hand destroys the closed windows now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void dispara(TVRBPrev* v, const char* accion)
    {
        auto* a = v->findChild<QAction*>(QLatin1String(accion));
        QVERIFY2(a, accion);
        // On a checkable action trigger() also flips the checked state, which the zoom tests rely
        // on when they press the same button twice.
        a->trigger();
    }

    static bool pulsado(TVRBPrev* v, const char* accion)
    {
        return v->findChild<QAction*>(QLatin1String(accion))->isChecked();
    }

    // Counts the pages of a finished PDF with the external pdfinfo tool, so the check does not
    // depend on the program's own page count. It gives -1 if the tool cannot run, the file is
    // missing or no count is printed, a value that no expected count equals.
    static int paginasPdf(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(60000);
        // Takes the digits after the label whatever the padding: "Pages:          4" gives 4.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // A preview of `estaciones` stations generated from memory.
    static constexpr int kEstacionesLargo = 30000;

    // Opens a preview of 2 x `estaciones` pages without touching the database. The window has no
    // parent and is not deleted by the caller; cleanup closes it. Layout goes on after the return,
    // so tests that need the final page count first wait for generando() to become false.
    static TVRBPrev* vistaDeMemoria(int estaciones)
    {
        auto* v = new TVRBPrev;
        // The last argument is the document's name, which comes back as the proposed file name
        // when the report is saved as PDF. The row source is handed over for good, as layout still
        // reads from it after this call.
        v->muestraInforme(std::make_shared<InformeMesas>(ModeloInforme::N2, GeneralesPrueba()),
                          std::make_unique<FuenteMemoria>(FilasCiudad(estaciones)),
                          QStringLiteral("N2_SORTEO_1"));
        return v;
    }

private slots:
    void initTestCase()
    {
        // The database has to exist before the general data and the members are stored. If a check
        // fails in this function, Qt Test skips the remaining tests instead of running them on a
        // half-filled base.
        m_base = std::make_unique<BaseDatosPrueba>();
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QString error;
        QVERIFY2(datosgenerales::guarda(GeneralesPrueba(), &error), qPrintable(error));
        // Three stations in all: two in district 1, section "001 ", and one in district 2, section
        // "005 ". Section codes are four characters wide, padded with a blank. The counts of 3
        // presidents, 6 vocales and 6 N2 pages below depend on these three calls.
        QVERIFY(InsertaMiembros(1, FilasEstacion("01", "001 ", "A")));
        QVERIFY(InsertaMiembros(1, FilasEstacion("01", "001 ", "B")));
        QVERIFY(InsertaMiembros(1, FilasEstacion("02", "005 ", "A"), Reloj::hoy()));
        // The custom templates are looked up in this subfolder of the data folder, and
        // plantillaPersonalizada creates its file there without making the folder itself.
        QDir(m_base->carpeta()).mkpath(QStringLiteral("WTextos"));
    }
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test calls this after each test function and each data row, also when a check made the
    // test return early. Without it a leftover preview would be counted by vistas() in the next
    // test.
    void cleanup() { cierraVistas(); }

    // --- The page ---------------------------------------------------------------------------

    void controlesYValoresIniciales()
    {
        PaginaImpresos p;
        auto* tipos = control<QGroupBox>(&p, "rbTipoInforme");
        QVERIFY(tipos);
        QCOMPARE(tipos->title(),
                 QStringLiteral(" MODELOS     (** Envíe una muestra de los modelos oficiales a su "
                                "Junta Electoral para su aprobación **)    "));
        // The position in this list is the number at the end of rbTipoInforme0 to rbTipoInforme4,
        // and also the value of the Modelo enumeration, so the order matters: index 0 is N2 and
        // index 3 the custom model.
        const QStringList textos{
            "<N.2> Comunicación de la Composición de las Mesas a los Jueces de Paz y Junta "
            "Electoral de Zona",
            "<N.1a y N.1b> Nombramiento y Citación de Miembros de Mesa / Acuse de recibo",
            "<N.1c y N.1d> Comunicación Datos Identificación al Juez de Paz o 1ª Instancia / "
            "Comunic.Datos Idtf. (copia)",
            "Otros modelos personalizados (no oficiales)",
            "<C-7.3> Constitución de las Mesas Electorales"};
        for (int i = 0; i < textos.size(); ++i)
            QCOMPARE(control<QRadioButton>(&p, qPrintable(QStringLiteral("rbTipoInforme%1").arg(i)))
                         ->text(),
                     textos.at(i));
        QCOMPARE(p.modelo(), Modelo::N2);
        QCOMPARE(control<QGroupBox>(&p, "rbSalidaPor")->title(), QStringLiteral(" Salida por "));
        QCOMPARE(control<QRadioButton>(&p, "rbSalidaPor0")->text(), QStringLiteral("Vista previa"));
        QCOMPARE(control<QRadioButton>(&p, "rbSalidaPor1")->text(), QStringLiteral("Impresora"));
        QVERIFY(!p.salidaPorImpresora());
        QCOMPARE(control<QSpinBox>(&p, "cDt1")->value(), 0);
        QCOMPARE(control<QSpinBox>(&p, "cDt2")->value(), 99);
        // Four blanks come before any digit in character order and "999Z" after the fixture's
        // codes, so the initial range 0 to 99, "    " to "999Z" leaves no station out.
        // filtroDeCargoPorModelo counts all three with these values untouched.
        QCOMPARE(control<QLineEdit>(&p, "cSec1")->text(), QStringLiteral("    "));
        QCOMPARE(control<QLineEdit>(&p, "cSec2")->text(), QStringLiteral("999Z"));
        QCOMPARE(control<QGroupBox>(&p, "rbPV")->title(), QStringLiteral("  Filtro por "));
        QCOMPARE(control<QCheckBox>(&p, "ckSoloSustituciones")->text(),
                 QStringLiteral("Imprimir solo las sustituciones realizadas entre el día"));
        QVERIFY(!control<QCheckBox>(&p, "ckSoloSustituciones")->isChecked());
        auto* f1 = control<QDateEdit>(&p, "cFechasustitucion1");
        auto* f2 = control<QDateEdit>(&p, "cFechasustitucion2");
        // Both days start at today's (no "30/12/1899" for the clerk to type over).
        QCOMPARE(f1->date(), Reloj::hoy());
        QCOMPARE(f2->date(), Reloj::hoy());
        QCOMPARE(f1->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(f1->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(f2->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        // The days can be edited only while the substitutions box is ticked, and it starts
        // unticked.
        QVERIFY(!f1->isEnabled() && !f2->isEnabled());
        QCOMPARE(control<QLabel>(&p, "lbedWordMergeDocument")->text(),
                 QStringLiteral("Elija un modelo personalizado (no oficial)"));
        auto* boton = control<QPushButton>(&p, "PrintButton");
        QCOMPARE(boton->text(), QStringLiteral("&Imprimir el modelo indicado"));
        QCOMPARE(boton->toolTip(), QStringLiteral("Impresión de notificaciones  y\ncartas "
                                                  "personalizadas del\nelector en el que esté "
                                                  "siuado"));
    }

    void modeloPersonalizadoMuestraSusControles_data()
    {
        QTest::addColumn<int>("modelo");
        for (int m = 0; m < 5; ++m)
            QTest::addRow("modelo %d", m) << m;
    }
    void modeloPersonalizadoMuestraSusControles()
    {
        QFETCH(int, modelo);
        PaginaImpresos p;
        // isVisible() is false for any child of a window that is not shown, so without this the
        // check for model 3 would fail and the others would prove nothing.
        p.show();
        elige(&p, QStringLiteral("rbTipoInforme%1").arg(modelo));
        const bool visible = modelo == 3;
        QCOMPARE(control<QWidget>(&p, "rbPV")->isVisible(), visible);
        QCOMPARE(control<QWidget>(&p, "lbedWordMergeDocument")->isVisible(), visible);
        QCOMPARE(control<QWidget>(&p, "edWordMergeDocument")->isVisible(), visible);
    }

    // The substitution days take a date typed in one go, as every date field does: ddmmaaaa,
    // ddmmaa, with bars, after Ctrl+A, and Tab goes on to the next day.
    void fechasDeSustitucionTecleadas_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("conCtrlA");
        // The rows all mean 5 January 2027: the day comes first, so "5/1/2027" is not 1 May, and
        // the two-digit year 27 is read as 2027.
        QTest::newRow("ddmmaaaa") << "05012027" << false;
        QTest::newRow("ddmmaa") << "050127" << false;
        QTest::newRow("con barras") << "5/1/2027" << false;
        QTest::newRow("Ctrl+A y ddmmaaaa") << "05012027" << true;
    }
    void fechasDeSustitucionTecleadas()
    {
        QFETCH(QString, tecleada);
        QFETCH(bool, conCtrlA);
        MensajesGuionados cajas;
        PaginaImpresos p;
        p.show();
        // Keyboard focus reaches a widget only in the active window, and the test later asks which
        // widget has it, so it waits for activation before typing.
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        control<QCheckBox>(&p, "ckSoloSustituciones")->click();
        auto* f1 = control<CampoFecha>(&p, "cFechasustitucion1");
        auto* f2 = control<CampoFecha>(&p, "cFechasustitucion2");
        QVERIFY(f1 && f2);
        // Focus is given with the Tab reason, as if the clerk had arrived from the previous
        // control, because a field may react differently to a mouse click. The events are then
        // processed so that anything queued on focus is done before the first key.
        f1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (conCtrlA) {
            // End moves the cursor away from the start first, so the row checks that Ctrl+A and
            // typing replace the whole date wherever the cursor was.
            QTest::keyClick(f1, Qt::Key_End);
            QTest::keyClick(f1, Qt::Key_A, Qt::ControlModifier);
        }
        // Keys go in one at a time with the event loop run between them, as in real typing; work
        // that the field queues after a key would otherwise run only once the whole text was in.
        for (const QChar c : tecleada) {
            QTest::keyClicks(f1, QString(c));
            QCoreApplication::processEvents();
        }
        // While typing, the text stays exactly as entered, for example "050127" without bars. It
        // becomes a date when Tab leaves the field.
        QCOMPARE(f1->campoTexto()->text(), tecleada);
        QTest::keyClick(f1, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(f1->date(), QDate(2027, 1, 5));
        // One Tab has to leave the whole date field, not step from day to month inside it. The
        // cast gives both sides of QCOMPARE the same type, which the template needs.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f2));
        QTest::keyClicks(f2, QStringLiteral("07012027"));
        QTest::keyClick(f2, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(f2->date(), QDate(2027, 1, 7));
        QVERIFY(cajas.cajas().isEmpty());
        // The filters are read from the page after both fields are left, which shows that the
        // typed days reach the selection and not just the display.
        const FiltrosAvisos f = p.filtros();
        QCOMPARE(f.fechaSustitucion1, QDate(2027, 1, 5));
        QCOMPARE(f.fechaSustitucion2, QDate(2027, 1, 7));
    }

    void soloSustitucionesHabilitaLasFechas()
    {
        PaginaImpresos p;
        auto* ck = control<QCheckBox>(&p, "ckSoloSustituciones");
        ck->click();
        QVERIFY(control<QDateEdit>(&p, "cFechasustitucion1")->isEnabled());
        QVERIFY(control<QDateEdit>(&p, "cFechasustitucion2")->isEnabled());
        QVERIFY(p.filtros().soloSustituciones);
        ck->click();
        QVERIFY(!control<QDateEdit>(&p, "cFechasustitucion1")->isEnabled());
        QVERIFY(!control<QDateEdit>(&p, "cFechasustitucion2")->isEnabled());
        QVERIFY(!p.filtros().soloSustituciones);
    }

    void filtrosDeLosControles()
    {
        PaginaImpresos p;
        p.setSorteo(2);
        control<QSpinBox>(&p, "cDt1")->setValue(2);
        control<QSpinBox>(&p, "cDt2")->setValue(3);
        auto* s1 = control<QLineEdit>(&p, "cSec1");
        // The field starts with four blanks, so it is emptied before typing. The lower-case "a"
        // then has to come out as "A", the form in which section codes are compared.
        s1->clear();
        QTest::keyClicks(s1, "005a");
        QCOMPARE(s1->text(), QStringLiteral("005A"));
        // The post filter is chosen with the custom model and counts for it alone: hidden, it
        // narrows no other model.
        elige(&p, "rbTipoInforme3");
        elige(&p, "rbPV1");
        QCOMPARE(p.filtros().cargo, FiltroCargo::Presidentes);
        elige(&p, "rbTipoInforme1");
        FiltrosAvisos f = p.filtros();
        QCOMPARE(f.numSorteo, 2);
        QCOMPARE(f.distrito1, 2);
        QCOMPARE(f.distrito2, 3);
        QCOMPARE(f.seccion1, QStringLiteral("005A"));
        QCOMPARE(f.seccion2, QStringLiteral("999Z"));
        QCOMPARE(f.cargo, FiltroCargo::Todos);
        QVERIFY(!f.modeloN2);
        elige(&p, "rbTipoInforme0");
        QVERIFY(p.filtros().modeloN2);
        // The values stay while the program runs: a new working draw does not reset them.
        p.setSorteo(1);
        QCOMPARE(p.filtros().distrito1, 2);
        QCOMPARE(p.filtros().seccion1, QStringLiteral("005A"));
    }

    // Every model with every post filter left chosen: only the custom model, the one it is
    // shown with, is narrowed by it.
    void filtroDeCargoPorModelo_data()
    {
        // Five models by three filters give fifteen rows. The filter number is both the end of the
        // rbPV button's name and the FiltroCargo value.
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("pv");
        for (int m = 0; m <= 4; ++m)
            for (int pv = 0; pv <= 2; ++pv)
                QTest::addRow("modelo %d, filtro %d", m, pv) << m << pv;
    }
    void filtroDeCargoPorModelo()
    {
        QFETCH(int, modelo);
        QFETCH(int, pv);
        PaginaImpresos p;
        p.setSorteo(1);
        // The order matters: the custom model comes first because the filter belongs to it, then
        // the filter, then the model under test. That leaves the filter chosen but hidden for the
        // other four models.
        elige(&p, "rbTipoInforme3");
        elige(&p, QStringLiteral("rbPV%1").arg(pv));
        elige(&p, QStringLiteral("rbTipoInforme%1").arg(modelo));
        const FiltroCargo esperado = Modelo(modelo) == Modelo::Personalizado
                                         ? FiltroCargo(pv)
                                         : FiltroCargo::Todos;
        QCOMPARE(p.filtros().cargo, esperado);
        // What the selection then holds: the stations of the fixture have one president, two
        // vocales and six substitutes each.
        ResumenAvisos r;
        QString error;
        QVERIFY2(CuentaSeleccionAvisos(p.filtros(), &r, &error), qPrintable(error));
        QCOMPARE(r.presidentes, esperado == FiltroCargo::Vocales ? 0 : 3);
        QCOMPARE(r.vocales, esperado == FiltroCargo::Presidentes ? 0 : 6);
    }

    void textoResumen_data()
    {
        QTest::addColumn<qint64>("presidentes");
        QTest::addColumn<qint64>("vocales");
        QTest::addColumn<qint64>("suplentes");
        QTest::addColumn<QString>("texto");
        // The total is the sum of the three posts, 400 + 800 + 2,400 = 3,600, with a dot between
        // thousands. The other rows show that a post with zero people is left out and that a count
        // of one takes the singular, for the total and for each post on its own.
        QTest::newRow("ciudad") << qint64(400) << qint64(800) << qint64(2400)
                                << "3.600 cartas: 400 presidentes, 800 vocales, 2.400 suplentes";
        QTest::newRow("uno") << qint64(1) << qint64(0) << qint64(0)
                             << "1 carta: 1 presidente";
        QTest::newRow("millón") << qint64(0) << qint64(1234567) << qint64(1)
                                << "1.234.568 cartas: 1.234.567 vocales, 1 suplente";
    }
    void textoResumen()
    {
        QFETCH(qint64, presidentes);
        QFETCH(qint64, vocales);
        QFETCH(qint64, suplentes);
        QFETCH(QString, texto);
        ResumenAvisos r;
        r.presidentes = presidentes;
        r.vocales = vocales;
        r.suplentes = suplentes;
        QCOMPARE(TextoResumenAvisos(r, QStringLiteral("cartas")), texto);
    }

    void seleccionVacia_data()
    {
        QTest::addColumn<int>("modelo");
        // Model 3 is left out because it asks for a template before it looks at the selection;
        // plantillaPersonalizada covers it.
        for (int m : {0, 1, 2, 4})
            QTest::addRow("modelo %d", m) << m;
    }
    void seleccionVacia()
    {
        QFETCH(int, modelo);
        MensajesGuionados mensajes;
        PaginaImpresos p;
        p.setCarpeta(m_base->carpeta());
        p.setSorteo(1);
        elige(&p, QStringLiteral("rbTipoInforme%1").arg(modelo));
        // The fixture has nobody above district 2, so the range 7 to 9 is valid but selects no
        // one.
        control<QSpinBox>(&p, "cDt1")->setValue(7);
        control<QSpinBox>(&p, "cDt2")->setValue(9);
        control<QPushButton>(&p, "PrintButton")->click();
        // Comparing the whole list also proves that exactly one box was raised, not merely that
        // this text was among them.
        QCOMPARE(mensajes.textos(),
                 QStringList{"No existen personas que cumplan las condiciones indicadas"});
        QCOMPARE(mensajes.titulos(), QStringList{"Atención"});
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Aviso);
        QVERIFY(vistas().isEmpty());
        // The filters are still there for the next try.
        QCOMPARE(control<QSpinBox>(&p, "cDt1")->value(), 7);
    }

    void plantillaPersonalizada_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("existe");
        // Only the file name counts, looked up in WTextos: quotes and any folder are dropped, so
        // "/home/x/propia.dot" finds propia.dot there, while "/tmp/otra.dot" fails because WTextos
        // has no otra.dot. An empty field is treated as a template that does not exist.
        QTest::newRow("vacío") << "" << false;
        QTest::newRow("no está en WTextos") << "/tmp/otra.dot" << false;
        QTest::newRow("entre comillas") << "\"propia.dot\"" << true;
        QTest::newRow("de otra carpeta, mismo nombre") << "/home/x/propia.dot" << true;
        // As the letters find a model: a name without its extension.
        QTest::newRow("sin extensión") << "propia" << true;
        QTest::newRow("sin extensión, entre comillas") << "\"propia\"" << true;
        QTest::newRow("sin extensión, no existe") << "ajena" << false;
    }
    void plantillaPersonalizada()
    {
        QFETCH(QString, escrito);
        QFETCH(bool, existe);
        // An empty file will do, since the row that finds it ends at the empty selection before
        // any letter is written. Opening it for writing truncates it, so it can be created again
        // for every row.
        QFile plantilla(m_base->carpeta() + "/WTextos/propia.dot");
        QVERIFY(plantilla.open(QIODevice::WriteOnly));
        plantilla.close();
        MensajesGuionados mensajes;
        PaginaImpresos p;
        p.setCarpeta(m_base->carpeta());
        p.setSorteo(1);
        elige(&p, "rbTipoInforme3");
        control<QLineEdit>(&p, "edWordMergeDocument")->setText(escrito);
        // Nobody in district 9: once the template is found, the empty selection is told.
        control<QSpinBox>(&p, "cDt1")->setValue(9);
        control<QPushButton>(&p, "PrintButton")->click();
        // A single box in both cases shows the order of the checks: a missing template stops the
        // print before the selection is counted, otherwise the message about no persons would
        // follow it.
        QCOMPARE(mensajes.cajas().size(), 1);
        if (existe) {
            QCOMPARE(mensajes.textos().first(),
                     QStringLiteral("No existen personas que cumplan las condiciones indicadas"));
        } else {
            QCOMPARE(mensajes.textos().first(),
                     QStringLiteral("El documento MS-Word indicado no existe"));
            QCOMPARE(mensajes.titulos().first(), QStringLiteral("ATENCION"));
        }
    }

    void eligePlantillaEnWTextos()
    {
        QString carpetaPedida;
        QString filtroPedido;
        // Installing a reply returns the one that was there, which is put back right after the
        // click. The new one captures local strings by reference and must not outlive this
        // function.
        const auto anterior =
            dialogos::respondeFichero([&](const dialogos::PeticionFichero& p) {
                carpetaPedida = p.carpeta;
                filtroPedido = p.filtro;
                // An empty path stands for a cancelled dialog, so a request with any other title
                // leaves the template field unfilled and the test fails.
                return p.titulo == QStringLiteral("Elegir plantilla")
                           ? p.carpeta + QStringLiteral("/propia.dot")
                           : QString();
            });
        PaginaImpresos p;
        p.setCarpeta(m_base->carpeta());
        elige(&p, "rbTipoInforme3");
        control<QToolButton>(&p, "btedWordMergeDocument")->click();
        dialogos::respondeFichero(anterior);
        QCOMPARE(carpetaPedida, QDir(m_base->carpeta()).filePath("WTextos"));
        QCOMPARE(control<QLineEdit>(&p, "edWordMergeDocument")->text(),
                 QDir(m_base->carpeta()).filePath("WTextos/propia.dot"));
        // The first filter, the one shown, lists every form the letters accept (the shipped
        // templates and the design assistant's are .fodt); then one filter per form.
        const QStringList filtros = filtroPedido.split(QStringLiteral(";;"));
        QCOMPARE(filtros.first(), QStringLiteral("Plantillas (*.fodt *.fott *.odt *.ott *.docx "
                                                 "*.dotx *.doc *.dot)"));
        // The brackets make each match exact: "(*.doc)" is not found inside "(*.docx)", nor in the
        // first entry, where the extensions are separated by blanks. So each form has one entry of
        // its own.
        for (const char* ext : {"fodt", "fott", "odt", "ott", "docx", "dotx", "doc", "dot"})
            QCOMPARE(filtros.filter(QStringLiteral("(*.%1)").arg(QLatin1String(ext))).size(), 1);
    }

    // --- Model 0 ----------------------------------------------------------------------------

    void vistaPreviaDelN2()
    {
        MensajesGuionados mensajes;
        PaginaImpresos p;
        p.setCarpeta(m_base->carpeta());
        p.setSorteo(1);
        control<QPushButton>(&p, "PrintButton")->click();
        // The window is awaited instead of expected at once, since it may appear only after the
        // click has returned to the event loop.
        QTRY_COMPARE(vistas().size(), 1);
        TVRBPrev* v = vistas().first();
        QCOMPARE(v->windowTitle(), QStringLiteral("Vista Previa"));
        QVERIFY(v->windowState() & Qt::WindowMaximized);
        QVERIFY(!v->isModal());
        // The page count grows during layout, so the total of 6 and the text "Página 1 de 6" can
        // be compared only once generation has ended.
        QTRY_VERIFY(!v->generando());
        // Three stations, once for the board and once for the judge.
        QCOMPARE(v->visor()->paginas(), 6);
        QCOMPARE(v->visor()->pagina(), 1);
        QCOMPARE(control<QLabel>(v, "pnlStatusBar")->text(), QStringLiteral("Página 1 de 6"));
        // A second print opens a second preview beside the first.
        elige(&p, "rbTipoInforme4");
        control<QPushButton>(&p, "PrintButton")->click();
        QTRY_COMPARE(vistas().size(), 2);
        QVERIFY(mensajes.cajas().isEmpty());
        // Closing frees the window.
        QPointer<TVRBPrev> cerrada = v;
        dispara(v, "btCerrar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(cerrada.isNull());
    }

    void impresoraConSuDialogo()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("impreso.pdf");
        int ofrecidas = 0;
        // Takes the place of the printer dialog: it notes how many pages are offered, sends the
        // output to a PDF file, asks for pages 2 to 3 and accepts by returning true.
        dialogos::respondeImpresora([&](QPrinter& impresora, int paginas) {
            ofrecidas = paginas;
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(pdf);
            impresora.setPrintRange(QPrinter::PageRange);
            impresora.setFromTo(2, 3);
            return true;
        });
        MensajesGuionados mensajes;
        PaginaImpresos p;
        p.setCarpeta(m_base->carpeta());
        p.setSorteo(1);
        elige(&p, "rbSalidaPor1");
        control<QPushButton>(&p, "PrintButton")->click();
        // An empty function removes the reply before the locals it refers to, `ofrecidas` and
        // `pdf`, go out of scope.
        dialogos::respondeImpresora({});
        // The dialog is offered the whole report, 3 stations x 2 = 6 pages, but the file holds
        // only the chosen range, 3 - 2 + 1 = 2 pages. The temporary folder is deleted when the
        // test ends, so the file is inspected before that.
        QCOMPARE(ofrecidas, 6);
        QVERIFY(vistas().isEmpty());
        QCOMPARE(paginasPdf(pdf), 2);
        // Printed to a file: names and documents, never readable by other users.
        QVERIFY(!(QFileInfo(pdf).permissions() & QFileDevice::ReadOther));
        QVERIFY(mensajes.cajas().isEmpty());
    }

    // --- The preview window -----------------------------------------------------------------

    void controlesDeLaVista()
    {
        TVRBPrev* v = vistaDeMemoria(3);
        auto* barra = control<QToolBar>(v, "Documento");
        QVERIFY(barra);
        QCOMPARE(barra->windowTitle(), QStringLiteral("Documento"));
        QStringList orden;
        // Separators and actions without text, such as those that hold an embedded field, are
        // skipped. Just the first ten names are compared, so further actions may follow "Cerrar"
        // without breaking the test.
        for (QAction* a : barra->actions())
            if (!a->isSeparator() && !a->text().isEmpty())
                orden << a->text();
        QCOMPARE(orden.mid(0, 10),
                 (QStringList{"Imprimir", "Ajustar a la página", "Ajustar al ancho de página",
                              "Tamaño 100 %", "Primera página", "Página anterior",
                              "página siguiente", "Ultima página", "Interrumpir", "Cerrar"}));
        QCOMPARE(v->findChild<QAction*>("btInterrumpir")->toolTip(),
                 QStringLiteral("Interrumpir el listado en curso"));
        QCOMPARE(control<QLineEdit>(v, "edPagina")->toolTip(), QStringLiteral("Ir a la página ..."));
        QCOMPARE(control<QLineEdit>(v, "Sizer")->toolTip(),
                 QStringLiteral("Tamaño de visualización"));
        QCOMPARE(control<QWidget>(v, "SizerSpin")->toolTip(),
                 QStringLiteral("Ampliar / reducir el tamaño de visualización"));
        QVERIFY(pulsado(v, "btTamano100"));
        QVERIFY(!pulsado(v, "btAjustePagina") && !pulsado(v, "btAjusteAncho"));
        QTRY_VERIFY(!v->generando());
        QCOMPARE(control<QLineEdit>(v, "Sizer")->text(), QStringLiteral("100%"));
        QCOMPARE(control<QLineEdit>(v, "edPagina")->text(), QStringLiteral("1"));
    }

    void campoDePagina_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<int>("pagina");
        // Three stations make six pages, and a number outside 1 to 6 goes to the nearest end: 99
        // becomes 6 and 0 becomes 1.
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("la última") << "6" << 6;
        QTest::newRow("más allá de la última") << "99" << 6;
        QTest::newRow("0") << "0" << 1;
    }
    void campoDePagina()
    {
        QFETCH(QString, escrito);
        QFETCH(int, pagina);
        TVRBPrev* v = vistaDeMemoria(3);
        QTRY_VERIFY(!v->generando());
        auto* campo = control<QLineEdit>(v, "edPagina");
        campo->clear();
        QTest::keyClicks(campo, escrito);
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(v->visor()->pagina(), pagina);
        // The field shows the page reached, not what was typed: after "99" it reads "6". The
        // buttons then have to move the same position, from 1 to 2, to 6 and back to 5.
        QCOMPARE(campo->text(), QString::number(pagina));
        dispara(v, "btPrimera");
        QCOMPARE(v->visor()->pagina(), 1);
        dispara(v, "btSiguiente");
        QCOMPARE(campo->text(), QStringLiteral("2"));
        dispara(v, "btUltima");
        QCOMPARE(v->visor()->pagina(), 6);
        dispara(v, "btAnterior");
        QCOMPARE(v->visor()->pagina(), 5);
    }

    void campoDeZoom()
    {
        TVRBPrev* v = vistaDeMemoria(3);
        QTRY_VERIFY(!v->generando());
        dispara(v, "btAjustePagina");
        QVERIFY(pulsado(v, "btAjustePagina"));
        QVERIFY(!pulsado(v, "btTamano100"));
        // The fitted zoom depends on the size of the window, so no fixed figure is expected. The
        // field has to agree with the viewer, rounded to a whole number: 63.6 would read "64%".
        const QString ajustado = control<QLineEdit>(v, "Sizer")->text();
        QCOMPARE(ajustado, QString::number(qRound(v->visor()->zoom())) + "%");
        QVERIFY(v->visor()->zoom() != 100.0);
        // Pressing a pressed button releases it.
        dispara(v, "btAjustePagina");
        QVERIFY(!pulsado(v, "btAjustePagina"));
        dispara(v, "btAjusteAncho");
        QVERIFY(pulsado(v, "btAjusteAncho"));
        auto* sizer = control<QLineEdit>(v, "Sizer");
        sizer->clear();
        QTest::keyClicks(sizer, "150");
        QTest::keyClick(sizer, Qt::Key_Return);
        // A typed zoom is applied on Return and the percent sign is added by the field. It matches
        // none of the three preset sizes, so all their buttons have to be released.
        QCOMPARE(v->visor()->zoom(), 150.0);
        QCOMPARE(sizer->text(), QStringLiteral("150%"));
        for (const char* b : {"btAjustePagina", "btAjusteAncho", "btTamano100"})
            QVERIFY2(!pulsado(v, b), b);
        // The spin button adds one point to the current zoom, 150 to 151, and does not jump to a
        // preset.
        control<QToolButton>(v, "SizerMas")->click();
        QCOMPARE(v->visor()->zoom(), 151.0);
        dispara(v, "btTamano100");
        QCOMPARE(v->visor()->zoom(), 100.0);
        QCOMPARE(sizer->text(), QStringLiteral("100%"));
    }

    void interrumpirUnListadoLargo()
    {
        // A report from memory large enough to be still laid out when its first page shows:
        // 30,000 stations, 270,000 rows (a city's 3,000 stations take a fraction of a second).
        TVRBPrev* v = vistaDeMemoria(kEstacionesLargo);
        auto* interrumpir = v->findChild<QAction*>("btInterrumpir");
        // No event loop has run since the report was handed over, so it cannot be finished yet.
        // Meanwhile the page and zoom fields are locked and only stopping makes sense.
        QVERIFY(v->generando());
        QVERIFY(interrumpir->isEnabled());
        QVERIFY(!control<QLineEdit>(v, "edPagina")->isEnabled());
        QVERIFY(!control<QLineEdit>(v, "Sizer")->isEnabled());
        // The first page is on screen while the rest is still being laid out.
        QTRY_VERIFY(v->visor()->pagina() == 1);
        QVERIFY(v->generando());
        interrumpir->trigger();
        // Stopping takes effect within trigger() itself: the state and the controls are checked
        // without returning to the event loop.
        QVERIFY(!v->generando());
        QVERIFY(!interrumpir->isEnabled());
        QVERIFY(control<QLineEdit>(v, "edPagina")->isEnabled());
        QVERIFY(control<QLineEdit>(v, "Sizer")->isEnabled());
        const int paginas = v->visor()->paginas();
        // The full report would have 60,000 pages. Fewer than 30,000 shows that the stop came
        // before even half of it was laid out, and at least one page must remain to look at.
        QVERIFY2(paginas > 0 && paginas < kEstacionesLargo, qPrintable(QString::number(paginas)));
        QVERIFY(control<QLabel>(v, "pnlStatusBar")->text().contains("interrumpido"));
        // Once stopped, nothing more is generated, and "Interrumpir" does nothing.
        QTest::qWait(100);
        QCOMPARE(v->visor()->paginas(), paginas);
        interrumpir->trigger();
        QCOMPARE(v->visor()->paginas(), paginas);
    }

    // A report stopped with "Interrumpir" is never printed or saved as if whole: the clerk is
    // told it is incomplete and may finish it first.
    void imprimirOGuardarTrasInterrumpir_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::newRow("imprimir") << "btImprimir";
        QTest::newRow("guardar") << "btGuardarPdf";
    }
    void imprimirOGuardarTrasInterrumpir()
    {
        QFETCH(QString, accion);
        int ofrecidos = 0;
        int paginasOfrecidas = -1;
        // Both dialogs raise the same counter, so the checks below serve either action. Each one
        // answers as cancelled, so nothing is printed or written.
        dialogos::respondeImpresora([&](QPrinter&, int paginas) {
            ++ofrecidos;
            paginasOfrecidas = paginas;
            return false;
        });
        dialogos::respondeFichero([&](const dialogos::PeticionFichero&) {
            ++ofrecidos;
            return QString(); // cancelled: the page count is checked below
        });
        // The guard removes both replies even if a check returns early. It is declared after the
        // counters they refer to, and so runs before those are destroyed.
        const auto restaura = qScopeGuard([] {
            dialogos::respondeImpresora({});
            dialogos::respondeFichero({});
        });
        MensajesGuionados mensajes;
        TVRBPrev* v = vistaDeMemoria(kEstacionesLargo);
        QTRY_VERIFY(v->visor()->pagina() == 1);
        dispara(v, "btInterrumpir");
        QVERIFY(!v->generando());
        const int parciales = v->visor()->paginas();
        QVERIFY(parciales < 2 * kEstacionesLargo);

        // No: nothing is printed or saved, and the preview stays as it was.
        mensajes.responde(false);
        dispara(v, qPrintable(accion));
        QCOMPARE(ofrecidos, 0);
        QCOMPARE(mensajes.cajas().size(), 1);
        QVERIFY(mensajes.cajas().first().pregunta);
        QVERIFY2(mensajes.textos().first().contains(QStringLiteral("incompleto")),
                 qPrintable(mensajes.textos().first()));
        QCOMPARE(v->visor()->paginas(), parciales);

        // Yes: the report is finished, judge's copy included, and only then offered.
        mensajes.responde(true);
        dispara(v, qPrintable(accion));
        QCOMPARE(ofrecidos, 1);
        // Answering yes finishes the layout before the dialog opens: 2 x 30,000 = 60,000 pages by
        // the time the action returns.
        QCOMPARE(v->visor()->paginas(), 2 * kEstacionesLargo);
        // Only the printer dialog is told the number of pages. A file request carries none, so for
        // saving the check on the viewer above has to do.
        if (accion == QLatin1String("btImprimir"))
            QCOMPARE(paginasOfrecidas, 2 * kEstacionesLargo);
        QVERIFY(!control<QLabel>(v, "pnlStatusBar")->text().contains("interrumpido"));
        // Once whole, nothing more is asked.
        mensajes.limpia();
        dispara(v, qPrintable(accion));
        QCOMPARE(ofrecidos, 2);
        QCOMPARE(mensajes.cajas().size(), 0);
    }

    void soloSePintaLaPaginaVista()
    {
        TVRBPrev* v = vistaDeMemoria(400);
        // Laying out 800 pages may take longer than the default wait of QTRY_VERIFY, so up to a
        // minute is allowed.
        QTRY_VERIFY_WITH_TIMEOUT(!v->generando(), 60000);
        QCOMPARE(v->visor()->paginas(), 800);
        v->visor()->irAPagina(600);
        // repaint() draws at once, whereas update() would only queue it and the count could be
        // read too soon. With page 600 of 800 in view, at most three pages may have been drawn;
        // painting the ones passed over would go far beyond that.
        v->visor()->viewport()->repaint();
        QCOMPARE(v->visor()->pagina(), 600);
        QVERIFY2(v->visor()->paginasPintadas() <= 3,
                 qPrintable(QString::number(v->visor()->paginasPintadas())));
    }

    void guardarComoPdf()
    {
        QTemporaryDir dir;
        QString propuesto;
        // The request's folder field carries the full proposed path: the folder set with
        // setCarpetaPdf plus the document's name and ".pdf". The reply leaves out the extension on
        // purpose, and the file has to turn up as "enviado.pdf".
        dialogos::respondeFichero([&](const dialogos::PeticionFichero& p) {
            propuesto = p.carpeta;
            return dir.filePath("enviado");
        });
        MensajesGuionados mensajes;
        TVRBPrev* v = vistaDeMemoria(2);
        v->setCarpetaPdf(dir.path());
        // Saving while the report is still being generated waits for all of it.
        dispara(v, "btGuardarPdf");
        dialogos::respondeFichero({});
        QCOMPARE(propuesto, dir.filePath("N2_SORTEO_1.pdf"));
        // Two stations make four pages. A file saved from a report only partly laid out would have
        // fewer.
        QCOMPARE(paginasPdf(dir.filePath("enviado.pdf")), 4);
        QCOMPARE(mensajes.titulos(), QStringList{"Guardar como PDF"});
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Informacion);
    }

    void guardarComoPdfQueFalla()
    {
        // The folder does not exist, so the PDF cannot be created. The clerk has to get one error
        // box and no notice of success.
        dialogos::respondeFichero([](const dialogos::PeticionFichero&) {
            return QStringLiteral("/no/existe/carpeta/n2.pdf");
        });
        MensajesGuionados mensajes;
        TVRBPrev* v = vistaDeMemoria(1);
        QTRY_VERIFY(!v->generando());
        dispara(v, "btGuardarPdf");
        dialogos::respondeFichero({});
        QCOMPARE(mensajes.cajas().size(), 1);
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Error);
        QVERIFY(mensajes.textos().first().contains("No se ha podido guardar el PDF"));
    }
};

// Supplies main() with the application object and runs the private slots as tests. As the Q_OBJECT
// class lives in a source file, its generated moc code has to be included after it.
QTEST_MAIN(TestImpresos)
#include "tst_impresos.moc"
