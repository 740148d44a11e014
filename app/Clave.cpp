/*
 * Changes the access code in two stages inside one fixed-size dialog. Button3Click checks the
 * current code and, only if it is granted, swaps the upper panel for the lower one; Button1Click
 * then validates the new code typed twice and stores it through acceso::guardaClave. Mistakes in
 * the new code leave the dialog open, whereas a refused current code or a storage failure closes
 * it. The fields are cleared after each use, whatever the outcome.
 */
#include "app/Clave.h"

#include "app/CampoClave.h"
#include "app/ControlAcceso.h"
#include "store/Clave.h"
#include "util/Mensajes.h"
#include "util/Texto.h"
#include "widgets/CursorEspera.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// Returns the button without a parent; the panel layout it is added to gives it one, and with it
// an owner.
QPushButton* boton(const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // A button that has the focus shows it and takes Return; otherwise Return goes to the
    // panel's "Aceptar".
    b->setAutoDefault(true);
    return b;
}
} // namespace

TVClave::TVClave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVClave"));
    setWindowTitle(QCoreApplication::translate("Clave", "Modificar clave de acceso"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_cClaveActual = creaCampoClave(QStringLiteral("cClaveActual"), this);
    m_cClave1 = creaCampoClave(QStringLiteral("cClave1"), this);
    m_cClave2 = creaCampoClave(QStringLiteral("cClave2"), this);
    const int ancho = m_cClave1->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")) + 16;
    for (QLineEdit* e : {m_cClaveActual, m_cClave1, m_cClave2})
        e->setFixedWidth(ancho);

    m_panelActual = new QWidget;
    m_panelActual->setObjectName(QStringLiteral("PanelClaveActual"));
    auto* button3 =
        boton(QCoreApplication::translate("Clave", "&Aceptar"), QStringLiteral("Button3"));
    {
        auto* etiqueta =
            new QLabel(QCoreApplication::translate("Clave", "Intorduza la clave actual"));
        etiqueta->setBuddy(m_cClaveActual);
        auto* h = new QHBoxLayout(m_panelActual);
        h->addWidget(etiqueta);
        h->addWidget(m_cClaveActual);
        h->addStretch();
        h->addWidget(button3);
    }

    m_panelNueva = new QWidget;
    m_panelNueva->setObjectName(QStringLiteral("PanelClaveNueva"));
    auto* button1 =
        boton(QCoreApplication::translate("Clave", "&Aceptar"), QStringLiteral("Button1"));
    auto* btCancelar =
        boton(QCoreApplication::translate("Clave", "&Cancelar"), QStringLiteral("btCancelar"));
    {
        auto* g = new QGridLayout(m_panelNueva);
        auto* e1 = new QLabel(QCoreApplication::translate("Clave", "Clave acceso"));
        e1->setBuddy(m_cClave1);
        auto* e2 = new QLabel(QCoreApplication::translate("Clave", "Confirme la clave"));
        e2->setBuddy(m_cClave2);
        g->addWidget(e1, 0, 0);
        g->addWidget(m_cClave1, 0, 1);
        g->addWidget(e2, 1, 0);
        g->addWidget(m_cClave2, 1, 1);
        g->setColumnStretch(2, 1);
        auto* botones = new QVBoxLayout;
        botones->addWidget(button1);
        botones->addWidget(btCancelar);
        g->addLayout(botones, 0, 3, 2, 1);
    }
    m_panelNueva->setVisible(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->addWidget(m_panelActual);
    v->addWidget(m_panelNueva);
    // Both panels fit, so that the dialog keeps one size when the lower one replaces the upper.
    m_panelNueva->setVisible(true);
    // A layout leaves hidden widgets out of its hint, so measuring with the lower panel hidden
    // would give a size too small for the second stage.
    const QSize tam = sizeHint().expandedTo(QSize(440, 0));
    m_panelNueva->setVisible(false);
    setFixedSize(tam);

    // Done once the layouts have placed everything in the dialog: a default button registers with
    // the dialog it finds among its parents, and setTabOrder needs widgets of the same window.
    button3->setDefault(true);
    m_button1 = button1;
    setTabOrder(m_cClaveActual, button3);
    setTabOrder(button3, m_cClave1);
    setTabOrder(m_cClave1, m_cClave2);
    setTabOrder(m_cClave2, button1);
    setTabOrder(button1, btCancelar);
    connect(button3, &QPushButton::clicked, this, &TVClave::Button3Click);
    connect(button1, &QPushButton::clicked, this, &TVClave::Button1Click);
    connect(btCancelar, &QPushButton::clicked, this, &TVClave::btCancelarClick);
    m_cClaveActual->setFocus();
}

void TVClave::Button3Click()
{
    QString error;
    acceso::Resultado r;
    {
        CursorEspera espera;
        r = acceso::compruebaClave(m_cClaveActual->text(), &error);
    }
    // Cleared before the result is looked at, so the current code does not linger in the hidden
    // panel during the second stage.
    m_cClaveActual->clear();
    if (r == acceso::Resultado::ErrorBase) {
        Mensajes::error(QCoreApplication::translate("Clave", "Modificar clave de acceso"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "Clave", "No se ha podido consultar o guardar la clave de "
                                         "acceso. La clave no ha cambiado."),
                            error));
        reject();
        return;
    }
    // This text comes complete from acceso::TextoSinClave, advice included, so it is shown without
    // the storage-error wording used above.
    if (r == acceso::Resultado::SinClave) {
        Mensajes::error(QCoreApplication::translate("Clave", "Modificar clave de acceso"), error);
        reject();
        return;
    }
    // A wrong code gets one try: the dialog closes, and changing the code means opening it again.
    if (r != acceso::Resultado::Concedido) {
        Mensajes::simple(QCoreApplication::translate("Clave", "Clave no válida"));
        reject();
        return;
    }
    m_panelActual->setVisible(false);
    m_panelNueva->setVisible(true);
    // Return must now press the lower panel's button, as the former default has just been hidden
    // along with the field that had the focus.
    m_button1->setDefault(true);
    m_cClave1->setFocus();
}

void TVClave::Button1Click()
{
    const QString clave1 = QuitaBlancos(m_cClave1->text());
    const QString clave2 = QuitaBlancos(m_cClave2->text());
    QString mensaje;
    // The order decides which single message appears: "ABC" with an empty confirmation is reported
    // as missing, not as a mismatch. By the last branch both texts are equal, so checking clave1
    // covers both. Typed "abc1" and "ABC1" match, because the fields turn everything into upper
    // case.
    if (clave1.isEmpty() || clave2.isEmpty())
        mensaje = QCoreApplication::translate("Clave", "Debe introducir la clave y confirmación");
    else if (clave1 != clave2)
        mensaje =
            QCoreApplication::translate("Clave", "La clave y confirmación introducida no coincide");
    else
        mensaje = store::ProblemaClave(clave1); // a pasted tab or line end: untypeable
    // The characters are masked, so the user cannot see which field is wrong: both are emptied and
    // typed again.
    if (!mensaje.isEmpty()) {
        Mensajes::simple(mensaje);
        m_cClave1->clear();
        m_cClave2->clear();
        m_cClave1->setFocus();
        return;
    }
    QString error;
    bool ok;
    {
        CursorEspera espera;
        // The stored row is read again here, not carried over from the first stage. The call also
        // fails if that row changes between the reading and the update.
        ok = acceso::guardaClave(clave1, &error);
    }
    m_cClave1->clear();
    m_cClave2->clear();
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("Clave", "Modificar clave de acceso"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "Clave", "No se ha podido consultar o guardar la clave de "
                                         "acceso. La clave no ha cambiado."),
                            error));
        reject();
        return;
    }
    accept();
}

void TVClave::btCancelarClick()
{
    reject();
}

void TVClave::keyPressEvent(QKeyEvent* evento)
{
    // Return in the new code's first field goes on to its confirmation; anywhere else it
    // presses the focused button or the panel's "Aceptar" (QDialog's own handling), as Escape
    // closes the dialog from any control, storing nothing.
    if (esTeclaEnter(evento) && focusWidget() == m_cClave1) {
        // Without this, Return after the first field would press "Aceptar" with the confirmation
        // still empty, and Button1Click would complain and clear what was typed. The Tab reason
        // makes the field select its contents, as if reached with the Tab key.
        m_cClave2->setFocus(Qt::TabFocusReason);
        return;
    }
    QDialog::keyPressEvent(evento);
}
