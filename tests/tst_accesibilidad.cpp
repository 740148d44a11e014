/*
 * Checks that what the windows show can be read and named. The contrast helpers are tried on fixed
 * colour pairs, then the main window and the access dialog are shown under a light and a dark
 * palette and the colours of their visible labels are measured. Two more tests look for accessible
 * names and for settings that come back after being saved. Offending controls are gathered in a
 * list and reported together, so one run names them all. The palette belongs to the whole
 * application: the tests set it before building a window and restore it once the window is
 * destroyed.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "app/Acceso.h"
#include "app/TVMain.h"
#include "util/Contraste.h"
#include "widgets/AjustesUsuario.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QtTest>

namespace {

// Given to TVMain's constructor by the tests that open the main window; it grants access without
// looking at the widget, so no code has to be typed.
bool accesoConcedido(QWidget*) { return true; }

// The palettes a clerk's desktop may give: Fusion's light one and a dark one as dark themes
// make it.
QPalette paleta(bool oscura)
{
    QPalette p = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    if (!oscura)
        return p;
    const QColor ventana(0x20, 0x20, 0x20), base(0x2b, 0x2b, 0x2b), texto(0xe8, 0xe8, 0xe8);
    // Only the Active and Inactive groups are darkened. A window that loses activation during the
    // test takes its colours from Inactive, so both must agree; Disabled keeps Fusion's colours.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, ventana);
        p.setColor(g, QPalette::WindowText, texto);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, ventana);
        p.setColor(g, QPalette::Text, texto);
        p.setColor(g, QPalette::Button, QColor(0x35, 0x35, 0x35));
        p.setColor(g, QPalette::ButtonText, texto);
    }
    return p;
}

} // namespace

// What the window shows can be read and named by everyone: text contrast of at least 4.5:1 on
// light and dark palettes, a name for every table and every button without words.
class TestAccesibilidad : public QObject
{
    Q_OBJECT

private slots:
    void ajusteDeContraste_data()
    {
        QTest::addColumn<QColor>("deseado");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<bool>("igual"); // already readable: kept as it is
        // The same blue appears twice to show that the background decides: on the pale grey it
        // already passes and must come back untouched, on the dark one it must be changed.
        QTest::newRow("azul del título en claro") << QColor(0x1f, 0x3f, 0x77) << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("azul del título en oscuro") << QColor(0x1f, 0x3f, 0x77) << QColor(0x20, 0x20, 0x20) << false;
        QTest::newRow("gris en oscuro") << QColor(0x55, 0x55, 0x55) << QColor(0x20, 0x20, 0x20) << false;
        QTest::newRow("rojo sobre amarillo") << QColor(Qt::red) << QColor(Qt::yellow) << false;
        // The less obvious failures are close to the limit: black on this green gives about 4.1
        // and white on pure red about 4.0, both under 4.5, so a new colour is expected.
        QTest::newRow("negro sobre verde") << QColor(Qt::black) << QColor(0, 128, 0) << false;
        QTest::newRow("blanco sobre rojo") << QColor(Qt::white) << QColor(Qt::red) << false;
        QTest::newRow("rojo claro sobre gris medio") << QColor(0xff, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << false;
    }
    void ajusteDeContraste()
    {
        QFETCH(QColor, deseado);
        QFETCH(QColor, fondo);
        QFETCH(bool, igual);
        const QColor c = contraste::ajusta(deseado, fondo);
        QVERIFY2(contraste::ratio(c, fondo) >= contraste::kMinimo,
                 qPrintable(QStringLiteral("%1 sobre %2: %3").arg(c.name(), fondo.name()).arg(contraste::ratio(c, fondo))));
        // Checks both directions: a readable colour must not be altered, and an unreadable one
        // must not be returned as it came.
        QCOMPARE(c == deseado, igual);
        // The letter chosen from the background alone must pass too. On the medium grey row white
        // reaches only about 3.9 while black reaches about 5.3, so a fixed white would fail here.
        QVERIFY(contraste::ratio(contraste::letraPara(fondo), fondo) >= contraste::kMinimo);
    }

    void relacionesConocidas()
    {
        // Ratios are multiplied by ten and rounded to compare one decimal without floating-point
        // noise: 21:1 becomes 210, 1:1 becomes 10, and 4.54 becomes 45.
        QCOMPARE(qRound(contraste::ratio(Qt::black, Qt::white) * 10), 210);
        QCOMPARE(qRound(contraste::ratio(Qt::white, Qt::white) * 10), 10);
        // #767676 on white is the usual example of the 4.5:1 limit.
        QCOMPARE(qRound(contraste::ratio(QColor(0x76, 0x76, 0x76), Qt::white) * 10), 45);
    }

    // Every label of every page of the window, on a light and on a dark palette.
    void ventanaLegible_data()
    {
        QTest::addColumn<bool>("oscura");
        QTest::newRow("clara") << false;
        QTest::newRow("oscura") << true;
    }
    void ventanaLegible()
    {
        QFETCH(bool, oscura);
        const QPalette antes = QApplication::palette();
        QApplication::setPalette(paleta(oscura));
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados cajas;
        // Queues a Yes for a question the window may ask, so that no real box stops the test.
        cajas.responde(true);
        {
            TVMain w(base.carpeta(), accesoConcedido);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto* libro = w.findChild<QStackedWidget*>(QStringLiteral("Notebook1"));
            QVERIFY(libro);
            QStringList malas;
            int vistas = 0;
            for (int i = 0; i < libro->count(); ++i) {
                // A stacked widget shows one page at a time, so each page is brought to the front
                // and its events handled before the visible labels are read.
                libro->setCurrentIndex(i);
                QCoreApplication::processEvents();
                for (QLabel* l : w.findChildren<QLabel*>()) {
                    // Labels on the other pages count as not visible here and get their turn when
                    // their page is current. Disabled and blank ones are left out of the measure.
                    if (!l->isVisible() || !l->isEnabled() || l->text().trimmed().isEmpty())
                        continue;
                    ++vistas;
                    // Without an explicit group, the palette answers for the state the label is in
                    // now, active or inactive window.
                    QColor letra = l->palette().color(l->foregroundRole());
                    QColor fondo = l->palette().color(l->backgroundRole());
                    // A colour given by a style sheet is the one painted.
                    static const QRegularExpression color(
                        QStringLiteral("(?<![-\\w])color:\\s*(#[0-9a-fA-F]{6})"));
                    static const QRegularExpression fondoHoja(
                        QStringLiteral("background(?:-color)?:\\s*(#[0-9a-fA-F]{6})"));
                    if (const auto m = color.match(l->styleSheet()); m.hasMatch())
                        letra = QColor(m.captured(1));
                    if (const auto m = fondoHoja.match(l->styleSheet()); m.hasMatch())
                        fondo = QColor(m.captured(1));
                    const double r = contraste::ratio(letra, fondo);
                    if (r < contraste::kMinimo)
                        malas << QStringLiteral("%1 «%2» %3 sobre %4: %5")
                                     .arg(l->objectName(), l->text().left(30), letra.name(),
                                          fondo.name())
                                     .arg(r, 0, 'f', 2);
                }
            }
            // Guards against an empty pass: if the pages did not show their labels, the list of
            // bad ones would be empty too.
            QVERIFY2(vistas > 30, qPrintable(QString::number(vistas)));
            // A label outside the pages is seen again at each index, so the same line could be
            // repeated.
            malas.removeDuplicates();
            QVERIFY2(malas.isEmpty(), qPrintable(malas.join(u'\n')));
        }
        QApplication::setPalette(antes);
    }

    // The access dialog is the first thing every clerk reads: no label of it is greyed out as
    // a disabled control (disabled text is not held to the contrast rule, and so was unreadable).
    void accesoLegible_data() { ventanaLegible_data(); }
    void accesoLegible()
    {
        QFETCH(bool, oscura);
        const QPalette antes = QApplication::palette();
        QApplication::setPalette(paleta(oscura));
        {
            // No database is opened for this test: the dialog is only shown and its labels read.
            TVAcceso d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QStringList malas;
            int vistas = 0;
            for (QLabel* l : d.findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().trimmed().isEmpty())
                    continue;
                ++vistas;
                // The group is named explicitly, so the result does not depend on whether the
                // dialog is the active window, and a disabled label is measured with its greyed
                // colours.
                const QPalette::ColorGroup g = l->isEnabled() ? QPalette::Active : QPalette::Disabled;
                const QColor letra = l->palette().color(g, l->foregroundRole());
                const QColor fondo = l->palette().color(g, l->backgroundRole());
                const double r = contraste::ratio(letra, fondo);
                // A disabled label is reported even when its ratio is high enough; the suffix in
                // the message tells the two cases apart.
                if (!l->isEnabled() || r < contraste::kMinimo)
                    malas << QStringLiteral("%1 «%2» %3 sobre %4: %5%6")
                                 .arg(l->objectName(), l->text().left(30), letra.name(), fondo.name())
                                 .arg(r, 0, 'f', 2)
                                 .arg(l->isEnabled() ? QString() : QStringLiteral(" (desactivada)"));
            }
            QVERIFY2(vistas >= 3, qPrintable(QString::number(vistas)));
            QVERIFY2(malas.isEmpty(), qPrintable(malas.join(u'\n')));
        }
        QApplication::setPalette(antes);
    }

    // Tables, grids and lists have a name; buttons that show only an icon or arrows too.
    void nombresAccesibles()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados cajas;
        cajas.responde(true);
        TVMain w(base.carpeta(), accesoConcedido);
        QStringList sinNombre;
        // Works on a window that is not shown: findChildren also returns the descendants on hidden
        // pages.
        for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>())
            if (v->accessibleName().trimmed().isEmpty())
                sinNombre << QStringLiteral("%1 %2").arg(v->metaObject()->className(), v->objectName());
        static const QRegularExpression letra(QStringLiteral("\\p{L}"));
        // Texts such as "..." or ">" hold no letter and count as wordless. Buttons without a
        // tooltip are passed over, which leaves out Qt's own, such as the corner button of a table
        // view.
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (!letra.match(b->text()).hasMatch() && b->accessibleName().trimmed().isEmpty() &&
                !b->toolTip().isEmpty())
                sinNombre << QStringLiteral("botón %1 «%2»").arg(b->objectName(), b->text());
        QVERIFY2(sinNombre.isEmpty(), qPrintable(sinNombre.join(u'\n')));
        // The record navigator says what its arrows do.
        auto* primero = w.findChild<QAbstractButton*>(QStringLiteral("btPrimeroLista"));
        QVERIFY(primero);
        QCOMPARE(primero->accessibleName(), QStringLiteral("Primer registro"));
        // The census grid by its own name.
        auto* censo = w.findChild<QAbstractItemView*>(QStringLiteral("dgCargaCenso"));
        QVERIFY(censo);
        QCOMPARE(censo->accessibleName(), QStringLiteral("Electores del censo"));
    }

    // The window's size and place and the last folder of each kind survive a restart.
    void ajustesRecordados()
    {
        QTemporaryDir carpeta;
        ajustes::recuerdaCarpeta(QStringLiteral("censo"), carpeta.path());
        // Both sides go through cleanPath form, so a different spelling of the same path does not
        // fail the test.
        QCOMPARE(ajustes::ultimaCarpeta(QStringLiteral("censo")), QDir::cleanPath(carpeta.path()));
        QFileDialog d;
        // With Qt's own dialog, directory() answers from the widget and not from a desktop dialog.
        d.setOption(QFileDialog::DontUseNativeDialog);
        ajustes::usaUltimaCarpeta(d, QStringLiteral("censo"));
        QCOMPARE(QDir::cleanPath(d.directory().absolutePath()), QDir::cleanPath(carpeta.path()));
        // A folder that is gone is not proposed.
        ajustes::recuerdaCarpeta(QStringLiteral("listas"), carpeta.filePath(QStringLiteral("no")));
        QCOMPARE(ajustes::ultimaCarpeta(QStringLiteral("listas")), QString());

        QWidget v;
        v.setGeometry(100, 80, 500, 400);
        ajustes::guardaGeometria(&v, QStringLiteral("prueba"));
        QWidget otra;
        // The second widget starts with another size, so 500 by 400 can only come from what was
        // saved under the same key. The position is not compared.
        otra.setGeometry(0, 0, 300, 200);
        QVERIFY(ajustes::restauraGeometria(&otra, QStringLiteral("prueba")));
        QCOMPARE(otra.size(), QSize(500, 400));
    }
};

QTEST_MAIN(TestAccesibilidad)
#include "tst_accesibilidad.moc"
