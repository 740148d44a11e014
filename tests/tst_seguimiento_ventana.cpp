/*
 * Drives the tracking window and its annotation dialog by clicking and typing into controls found
 * by object name, then compares what the model, the labels, the message boxes and the database
 * hold afterwards. The tests that need data build their own database before creating the window.
 * Clicks that open modal dialogs block until those close, so the answers are queued first and a
 * timer delivers them from inside the dialog's event loop. Message boxes are recorded separately,
 * which lets a test check both their order and their absence.
 */
#include "BaseDatosPrueba.h"
#include "TeclasAlt.h"
#include "MensajesGuionados.h"
#include "tst_resultados_datos.h"

#include "draw/ModeloSeguimiento.h"
#include "draw/ui/DialogoAnotacion.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/ui/SustitucionExcusa.h"
#include "widgets/VisorPdf.h"
#include "draw/ui/VentanaSeguimiento.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QDir>
#include <QTimer>
#include <QtTest>

using seguimiento::Estado;

namespace {

// Answers the modal dialogs that open while `disparo` runs, in order: each handler gets the
// dialog on top when it is of its class.
class Modales : public QObject
{
public:
    using Manejador = std::function<bool(QWidget* dialogo)>; // true: handled
    // Handlers are used strictly in the order they were added. One that returns false stays at the
    // head of the queue and is tried again on the next tick, so a dialog of another class delays
    // it but does not use it up.
    void espera(Manejador m) { m_cola << m; }
    void corre(const std::function<void()>& disparo)
    {
        // The timer ticks only while an event loop runs, and while disparo blocks in a modal
        // dialog that loop is the dialog's own. Starting it before disparo is therefore essential:
        // nothing after the call runs until the dialog has closed.
        QTimer t;
        t.setInterval(5);
        connect(&t, &QTimer::timeout, [this] {
            QWidget* d = QApplication::activeModalWidget();
            // An answered dialog can still be the active modal widget on a later tick. Comparing
            // with m_ultimo keeps the next handler from being spent on it.
            if (!d || m_cola.isEmpty() || d == m_ultimo)
                return;
            if (m_cola.first()(d)) {
                m_ultimo = d;
                m_cola.removeFirst();
            }
        });
        t.start();
        disparo();
        t.stop();
    }
    // False after corre means that an expected dialog never came up or that its handler kept
    // refusing it.
    bool hecho() const { return m_cola.isEmpty(); }

private:
    QList<Manejador> m_cola;
    // Compared by address and never dereferenced, since the dialog may already be destroyed.
    QWidget* m_ultimo = nullptr;
};

QPushButton* boton(QWidget* w, const char* nombre)
{
    return w->findChild<QPushButton*>(QLatin1String(nombre));
}

// Gives an empty string when the elector has no row in the model, so a comparison with a real
// state name fails cleanly instead of reading an invalid index.
QString estadoDe(VentanaSeguimiento& v, int ordenCarga)
{
    const int f = v.modelo()->filaDe(ordenCarga);
    return f < 0 ? QString()
                 : v.modelo()->data(v.modelo()->index(f, ModeloSeguimiento::Estado)).toString();
}

// Types as a keyboard scanner would, ending with Return. The field is not cleared here, so
// successive calls count on the window leaving it ready for the next number.
void busca(VentanaSeguimiento& v, const QString& texto)
{
    auto* e = v.findChild<QLineEdit*>(QStringLiteral("eBuscaElector"));
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

// The window "Seguimiento de notificaciones", driven through its named controls.
class TstSeguimientoVentana : public QObject
{
    Q_OBJECT

private:
    // Tests that depend on dates fix the clock to this moment, so the proposed date can be
    // compared with a constant.
    const QDateTime m_hoy{QDate(2026, 5, 10), QTime(10, 0)};

    // Draws 1-3 of station A (electors 101-109, 201-209, 301-309) and station B of draw 1
    // (150-158); elector numbers "NIE<ordencarga>".
    static bool creaDatos()
    {
        if (!datos::creaSorteos(3))
            return false;
        // Adds nine rows to draw 1 only, 150 + 0 up to 150 + 8. With the nine of station A that
        // draw has 18 members, the total the tests expect.
        for (int k = 0; k < 9; ++k)
            if (!datos::insertaResultado(1, datos::kPuestos[k], 150 + k, QStringLiteral("B")))
                return false;
        // There is no WHERE, so this must follow every insert: a row added later would lack its
        // number. Elector 152, for example, becomes NIE152.
        return BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE RESULT SET NIE = 'NIE' || ORDENCARGA"));
    }

private slots:
    // Filters, counts, the search that selects one member after another and the marking of
    // all of them at once.
    void filtrosBusquedaYMarcado()
    {
        // Declared first so that it is destroyed last, after the window that works on it.
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        Reloj::Fijado reloj(m_hoy);
        MensajesGuionados cajas;
        VentanaSeguimiento v(1);
        v.show();
        QCOMPARE(v.modelo()->rowCount(), 18);
        auto* cuenta = v.findChild<QLabel*>(QStringLiteral("lbCuenta0"));
        QVERIFY(cuenta);
        QCOMPARE(cuenta->text(), QStringLiteral("sin notificar: 18"));

        // Station B only: the counts follow the place.
        auto* cbMesa = v.findChild<QComboBox*>(QStringLiteral("cbMesa"));
        cbMesa->setCurrentText(QStringLiteral("B"));
        QCOMPARE(v.modelo()->rowCount(), 9);
        QCOMPARE(cuenta->text(), QStringLiteral("sin notificar: 9"));
        // The first entry lifts the station filter, which brings back 9 + 9 = 18 rows.
        cbMesa->setCurrentIndex(0);
        QCOMPARE(v.modelo()->rowCount(), 18);

        // Two members read by the scanner, one typed wrong.
        busca(v, QStringLiteral("nie152"));
        busca(v, QStringLiteral("NIE999"));
        auto* lbBusca = v.findChild<QLabel*>(QStringLiteral("lbBusca"));
        QVERIFY(lbBusca->text().contains(QStringLiteral("No hay ningún miembro con el número")));
        busca(v, QStringLiteral("00000103X")); // the document of elector 103
        // The failed search in between has not dropped 152. The list comes back as 103, 152
        // although 152 was found first.
        QCOMPARE(v.elegidos(), (QList<int>{103, 152}));

        Modales modales;
        QDate fechaPropuesta;
        modales.espera([&](QWidget* d) {
            auto* dialogo = qobject_cast<DialogoAnotacion*>(d);
            if (!dialogo)
                return false;
            // Read before the click on btAnotar, which ends the dialog, and kept outside the
            // handler so it can be checked after corre returns.
            fechaPropuesta = dialogo->findChild<CampoFecha*>(QStringLiteral("cFecha"))->date();
            dialogo->findChild<QLineEdit*>(QStringLiteral("eAgente"))
                ->setText(QStringLiteral("GARCIA"));
            boton(dialogo, "btAnotar")->click();
            return true;
        });
        modales.corre([&] { boton(&v, "btNotificados")->click(); });
        QVERIFY(modales.hecho());
        QCOMPARE(fechaPropuesta, QDate(2026, 5, 10));
        QVERIFY2(cajas.cajas().isEmpty(), qPrintable(cajas.textos().join(QLatin1Char('|'))));
        QCOMPARE(estadoDe(v, 103), QStringLiteral("notificado sin acuse"));
        QCOMPARE(estadoDe(v, 152), QStringLiteral("notificado sin acuse"));
        QCOMPARE(v.modelo()->data(v.modelo()->index(v.modelo()->filaDe(152),
                                                    ModeloSeguimiento::Agente))
                     .toString(),
                 QStringLiteral("GARCIA"));
        // Two of the 18 members were marked, which leaves 16.
        QCOMPARE(cuenta->text(), QStringLiteral("sin notificar: 16"));
        // The selection stays for the next marking.
        QCOMPARE(v.elegidos(), (QList<int>{103, 152}));

        // The state filter shows the two, the counts stay.
        auto* cbEstado = v.findChild<QComboBox*>(QStringLiteral("cbEstado"));
        cbEstado->setCurrentText(QStringLiteral("notificado sin acuse"));
        QCOMPARE(v.modelo()->rowCount(), 2);
        // Only two rows are visible, yet the count still covers the whole draw: it follows the
        // station filter but not the state filter.
        QCOMPARE(cuenta->text(), QStringLiteral("sin notificar: 16"));

        // Notifying one of them again is refused, and nothing is written for the other either.
        busca(v, QStringLiteral("NIE101"));
        QVERIFY(lbBusca->text().contains(QStringLiteral("fuera del filtro")));
        cbEstado->setCurrentIndex(0);
        busca(v, QStringLiteral("NIE101"));
        QCOMPARE(v.elegidos(), (QList<int>{101, 103, 152}));
        Modales otra;
        otra.espera([](QWidget* d) {
            auto* dialogo = qobject_cast<DialogoAnotacion*>(d);
            if (!dialogo)
                return false;
            dialogo->findChild<QComboBox*>(QStringLiteral("cbForma"))->setCurrentIndex(0);
            boton(dialogo, "btAnotar")->click();
            return true;
        });
        otra.corre([&] { boton(&v, "btNotificados")->click(); });
        // The list was verified empty after the first marking, so this single box belongs to the
        // refused one.
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas().first().icono, Mensajes::Icono::Error);
        QVERIFY(cajas.cajas().first().texto.contains(QStringLiteral("No se ha anotado nada")));
        // 101 on its own could have been notified. Its unchanged state shows that the marking is
        // all or nothing for the selection.
        QCOMPARE(estadoDe(v, 101), QStringLiteral("sin notificar"));
    }

    // Accepting an excuse offers the substitution, and then the letter of the substitute.
    void excusaSustitucionYCarta()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        Reloj::Fijado reloj(m_hoy);
        seguimiento::Anotacion e;
        e.tipo = seguimiento::Tipo::Excusa;
        e.fecha = QDate(2026, 5, 5);
        e.motivo = QStringLiteral("Viaje");
        QString error;
        // Written before the window is created, so the window loads 101 with its excuse already
        // pending.
        QVERIFY(seguimiento::anota(1, {101}, e, &error));

        MensajesGuionados cajas; // every question answered Yes
        VentanaSeguimiento v(1);
        v.show();
        QList<QSqlRecord> cartas;
        // Connected before the decision is clicked, because the signal is emitted during that
        // click. Each record is copied into the list to be examined later.
        connect(&v, &VentanaSeguimiento::cartaSustituto, this,
                [&](const QSqlRecord& r) { cartas << r; });
        QCOMPARE(estadoDe(v, 101), QStringLiteral("excusa pendiente"));
        busca(v, QStringLiteral("NIE101"));
        Modales modales;
        // Two handlers for one click: the annotation dialog comes first, and accepting the excuse
        // there leads to the substitution dialog.
        modales.espera([](QWidget* d) {
            auto* dialogo = qobject_cast<DialogoAnotacion*>(d);
            if (!dialogo)
                return false;
            dialogo->findChild<QRadioButton*>(QStringLiteral("rbAceptada"))->setChecked(true);
            boton(dialogo, "btAnotar")->click();
            return true;
        });
        modales.espera([](QWidget* d) {
            auto* dialogo = qobject_cast<SustitucionExcusa*>(d);
            if (!dialogo)
                return false;
            // The natural replacement (the draw-2 president) is proposed and chosen.
            boton(dialogo, "btElegir")->click();
            return true;
        });
        modales.corre([&] { boton(&v, "btDecision")->click(); });
        QVERIFY(modales.hecho());
        QVERIFY(v.sorteoCambiado());
        // The substituted elector leaves the list of draw 1, and 201, who belonged to draw 2,
        // takes a place in it with no notification yet.
        QCOMPARE(v.modelo()->filaDe(101), -1);
        QCOMPARE(estadoDe(v, 201), QStringLiteral("sin notificar"));
        // The substitution is offered its Diligencia, as on the results page, and it is made.
        QCOMPARE(cajas.titulos(), (QStringList{QStringLiteral("Sustituir elector"),
                                               QStringLiteral("Trasladar elector"),
                                               QStringLiteral("Diligencia"),
                                               QStringLiteral("Diligencia"),
                                               QStringLiteral("Carta del sustituto")}));
        // Read after the substitution, so the highest id of type S is the change just made. The
        // same number must appear in the question and in the name of the PDF.
        const int idCambio =
            datos::cuenta(QStringLiteral("SELECT MAX(ID) FROM ACTA_CAMBIO WHERE TIPO='S'"));
        // Of the two boxes titled "Diligencia", the one at index 2 announces the number and the
        // one at index 3 reports the generated document.
        QVERIFY(cajas.textos().at(2).startsWith(
            QStringLiteral("La sustitución está hecha. Su diligencia lleva el nº %1,").arg(idCambio)));
        QVERIFY(cajas.textos().at(3).startsWith(QStringLiteral("Diligencia generada:")));
        // The underscore after the number keeps the match exact: with id 7 the pattern does not
        // accept a file for 70.
        QCOMPARE(QDir(base.carpeta())
                     .entryList({QStringLiteral("DILIGENCIA_%1_*.pdf").arg(idCambio)})
                     .size(),
                 1);
        QCOMPARE(cartas.size(), 1);
        const QSqlRecord r = cartas.first();
        QCOMPARE(r.value(QStringLiteral("ORDENCARGA")).toInt(), 201);
        QCOMPARE(r.value(QStringLiteral("PV")).toString(), QStringLiteral("P"));
        // The tracking entry must name both electors and be linked to the change; exactly one is
        // expected.
        QCOMPARE(datos::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM SEGUIMIENTO WHERE TIPO='S' AND ORDENCARGA=101 AND "
                     "SUSTITUTO=201 AND ID_CAMBIO IS NOT NULL")),
                 1);
    }

    // The clerk types straight into what has to be typed: the date is today's already.
    void dialogoEmpiezaPorLoQueFalta_data()
    {
        // The type travels as the code of its letter, a plain int that the data table can hold,
        // and the test converts it back through char.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("excusa") << int('E') << "eMotivo";
        QTest::newRow("notificación") << int('N') << "eAgente";
    }
    void dialogoEmpiezaPorLoQueFalta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, campo);
        Reloj::Fijado reloj(m_hoy);
        DialogoAnotacion d(seguimiento::Tipo(char(tipo)), 1);
        d.show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus can be checked only after activation.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.findChild<QLineEdit*>(campo));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PEREZ"));
        const seguimiento::Anotacion a = d.anotacion();
        QCOMPARE(a.fecha, m_hoy.date());
        // The typed text must land in the field that belongs to the type: the reason for 'E', the
        // agent for 'N'.
        QCOMPARE(tipo == 'E' ? a.motivo : a.agente, QStringLiteral("PEREZ"));
    }

    // The answer at the top of the window is read whole on a 1366×768 screen: it wraps in the
    // room it has, never cut.
    void respuestaDeBusquedaEntera()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        // Long surnames and a long given name make the answer wide enough to need wrapping. They
        // are stored before the window reads the draw.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE RESULT SET APELLIDO1='FERNÁNDEZ-CASTELLANOS', APELLIDO2='DE LA "
            "TORRE-MALDONADO', NOMBRE='MARÍA DE LOS ÁNGELES' WHERE ORDENCARGA=101")));
        MensajesGuionados cajas;
        VentanaSeguimiento v(1);
        v.resize(1340, 700);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        busca(v, QStringLiteral("NIE101"));
        auto* l = v.findChild<QLabel*>(QStringLiteral("lbBusca"));
        QVERIFY(l);
        QVERIFY2(l->text().contains(QStringLiteral("MARÍA DE LOS ÁNGELES")), qPrintable(l->text()));
        // The new text changes the label's size hint, and the layout adapts through posted events.
        // Without this the label would be measured with its old geometry.
        QCoreApplication::processEvents();
        // A layout can force a window to be wider than the size asked for, so the 1340 requested
        // is not proof enough.
        QVERIFY(v.width() <= 1366);
        // Measures the text wrapped at the label's present width, with a height of 10000 so that
        // height is no limit. The width is compared as well because a single word longer than the
        // line cannot wrap and would stick out.
        const QRect necesario = l->fontMetrics().boundingRect(
            QRect(0, 0, l->contentsRect().width(), 10000), Qt::TextWordWrap, l->text());
        QVERIFY2(necesario.width() <= l->contentsRect().width() &&
                     necesario.height() <= l->contentsRect().height(),
                 qPrintable(QStringLiteral("%1x%2 en %3x%4")
                                .arg(necesario.width())
                                .arg(necesario.height())
                                .arg(l->contentsRect().width())
                                .arg(l->contentsRect().height())));
    }

    // Each Alt letter of the window leads to one control, and its buttons have one.
    void teclasAlt()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        MensajesGuionados cajas;
        VentanaSeguimiento v(1);
        v.show();
        QVERIFY2(TeclasAltRepetidas(&v).isEmpty(), qPrintable(TeclasAltRepetidas(&v).join(u'\n')));
        // In Qt an ampersand in a button's text marks its Alt letter. The button's name is the
        // failure message, so it is clear which one lacks it.
        for (const char* b : {"btNotificados", "btAcuse", "btExcusa", "btDecision", "btSustituir",
                              "btExportarHoja", "btListaPdf", "btResumenPdf"})
            QVERIFY2(boton(&v, b)->text().contains(QLatin1Char('&')), b);
    }

    // The list by station and the summary by district open in the program's own viewer, in
    // front of the window.
    void listasPdfEnElVisor_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::newRow("lista por mesa") << "btListaPdf";
        QTest::newRow("resumen por distrito") << "btResumenPdf";
    }
    void listasPdfEnElVisor()
    {
        QFETCH(QString, boton);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        MensajesGuionados cajas;
        VentanaSeguimiento v(1);
        v.show();
        // The local string boton hides the helper of the same name, so the button is looked up
        // directly.
        v.findChild<QPushButton*>(boton)->click();
        VisorPdf* visor = nullptr;
        // The viewer does not block the click, so it is found afterwards among the top-level
        // widgets. Requiring it to be visible passes over one closed by an earlier data row.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<VisorPdf*>(w); x && x->isVisible())
                visor = x;
        QVERIFY(visor);
        QVERIFY(visor->paginas() >= 1);
        QVERIFY(visor->windowTitle().startsWith(QStringLiteral("SEGUIMIENTO_SORTEO1_")));
        QVERIFY2(cajas.cajas().isEmpty(), qPrintable(cajas.textos().join(u'|')));
        // Closed so that the next data row cannot take this viewer for its own.
        visor->close();
    }

    // The results page opens the window on its draw and hands on the substitute's letter.
    void desdeResultados()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(creaDatos());
        MensajesGuionados cajas;
        PaginaResultados pagina;
        pagina.abreSorteo(1);
        bool abierta = false;
        // Queued before the click, because the click blocks in the modal window; the lambda then
        // runs in that window's event loop and accepts it so the click can return.
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<VentanaSeguimiento*>(QApplication::activeModalWidget());
            QVERIFY(v);
            abierta = true;
            QCOMPARE(v->modelo()->rowCount(), 18);
            QVERIFY(v->windowTitle().startsWith(QStringLiteral("Seguimiento de notificaciones")));
            v->accept();
        });
        boton(&pagina, "btSeguimiento")->click();
        // A failed check in the lambda returns only from the lambda, so this flag tells the test
        // itself whether the window was found.
        QVERIFY(abierta);
    }
};

// Supplies a main that creates the QApplication these widgets need and runs the private slots,
// pairing each test with its _data slot. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TstSeguimientoVentana)
#include "tst_seguimiento_ventana.moc"
