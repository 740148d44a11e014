#include "widgets/ServicioMensajesQt.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QCoreApplication>

namespace {

// A message box is as wide as its text up to half the screen, and wraps longer lines where it
// likes ("SUSTITUIDO" left alone on a line before the text's own break); the window manager cuts
// a longer caption ("CONFI… uorvel"). The box is widened to show its caption whole, with the
// program's name the desktop adds and the title bar's buttons, and its longest line unbroken
// as far as the screen allows.
void anchoParaElTitulo(QMessageBox& box)
{
    QFont f = box.font();
    f.setBold(true);
    const QString mostrado =
        box.windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    int ancho = QFontMetrics(f).horizontalAdvance(mostrado) * 5 / 4 + 140;
    const QFontMetrics fm(box.font());
    int linea = 0;
    for (const QString& l : box.text().split(QLatin1Char('\n')))
        linea = qMax(linea, fm.horizontalAdvance(l));
    // The icon and the margins beside the text.
    ancho = qMax(ancho, linea + 100);
    if (const QScreen* pantalla = box.screen())
        ancho = qMin(ancho, pantalla->availableGeometry().width() * 3 / 5);
    if (auto* g = qobject_cast<QGridLayout*>(box.layout()))
        g->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                   g->rowCount(), 0, 1, g->columnCount());
}

// A progress panel stays on top of every window: a message shown while one is up (a template
// refused half-way through preparing the letters) would open under it, unreadable. The panels
// step aside while the box is shown and come back after it.
class ProgresosApartados
{
public:
    ProgresosApartados()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("TVGC")) {
                w->hide();
                m_ocultos << w;
            }
    }
    ~ProgresosApartados()
    {
        for (const QPointer<QWidget>& w : m_ocultos)
            if (w)
                w->show();
    }
    ProgresosApartados(const ProgresosApartados&) = delete;
    ProgresosApartados& operator=(const ProgresosApartados&) = delete;

private:
    QList<QPointer<QWidget>> m_ocultos;
};

} // namespace

void ServicioMensajesQt::mostrar(Mensajes::Icono icono, const QString& titulo,
                                 const QString& texto)
{
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icono) {
    case Mensajes::Icono::Aviso: i = QMessageBox::Warning; break;
    case Mensajes::Icono::Error: i = QMessageBox::Critical; break;
    case Mensajes::Icono::Informacion: i = QMessageBox::Information; break;
    case Mensajes::Icono::Pregunta: i = QMessageBox::Question; break;
    case Mensajes::Icono::Ninguno: break;
    }
    QMessageBox box(i, titulo, Mensajes::conSaltos(texto), QMessageBox::Ok,
                    QApplication::activeWindow());
    anchoParaElTitulo(box);
    ProgresosApartados apartados;
    box.exec();
}

bool ServicioMensajesQt::preguntar(const QString& titulo, const QString& texto, bool defaultNo)
{
    QMessageBox box(QMessageBox::Question, titulo, Mensajes::conSaltos(texto),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("ServicioMensajesQt", "&Sí"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("ServicioMensajesQt", "&No"));
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    anchoParaElTitulo(box);
    ProgresosApartados apartados;
    return box.exec() == QMessageBox::Yes;
}
