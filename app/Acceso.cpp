/*
 * Asks for the access code in a modal dialog and remembers whether it was granted. The button, the
 * Enter key and a queued call made when the field is full all lead to btAccesoClick, which hands
 * the text to acceso::compruebaClave and then accepts, rejects or leaves the dialog open for
 * another try. ejecuta reads m_lAcceso once exec returns, not the dialog's result code, so closing
 * the window counts as no access.
 */
#include "app/Acceso.h"

#include "app/AcercaDe.h"
#include "app/CampoClave.h"
#include "app/ControlAcceso.h"
#include "util/Mensajes.h"
#include "util/Texto.h"
#include "widgets/CursorEspera.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QCoreApplication>

TVAcceso::TVAcceso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVAcceso"));
    setWindowTitle(QCoreApplication::translate("Acceso", " Clave de acceso"));
    setToolTip(QCoreApplication::translate("Acceso", "Ventana de Acceso a la Aplicación"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* titulo = new QLabel(QCoreApplication::translate("Acceso", "Elección Miembros de Mesas"));
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto* subtitulo = new QLabel(QCoreApplication::translate("Acceso", "Sorteo"));
    subtitulo->setObjectName(QStringLiteral("lbSubtitulo"));
    // The font already carries the 1.5 factor, so this leaves 1.2 times the base size: 10 points
    // give a 15-point title and a 12-point subtitle.
    f.setPointSizeF(f.pointSizeF() / 1.25);
    subtitulo->setFont(f);
    subtitulo->setAlignment(Qt::AlignCenter);

    m_edClave = creaCampoClave(QStringLiteral("edClave"), this);
    m_edClave->setToolTip(QCoreApplication::translate("Acceso", "Clave secreta de acceso"));
    m_edClave->setFixedWidth(
        m_edClave->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")) + 16);
    auto* etiqueta = new QLabel(QCoreApplication::translate("Acceso", "&Clave de acceso"));
    etiqueta->setBuddy(m_edClave);

    m_btAcceso = new QPushButton(QCoreApplication::translate("Acceso", "Entrar"));
    m_btAcceso->setObjectName(QStringLiteral("btAcceso"));
    // Return checks a code of any length, as "Entrar" does (a six-character code is checked as
    // soon as it is typed).
    m_btAcceso->setAutoDefault(false);
    m_btAcceso->setDefault(true);
    QSizePolicy p = m_btAcceso->sizePolicy();
    p.setRetainSizeWhenHidden(true); // the field does not jump when the button appears
    m_btAcceso->setSizePolicy(p);
    m_btAcceso->setVisible(false);

    auto* version = new QLabel(TVAcercaDe::version());
    version->setObjectName(QStringLiteral("lbVersion"));
    version->setAlignment(Qt::AlignRight);

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(etiqueta);
    fila->addWidget(m_edClave);
    fila->addWidget(m_btAcceso);
    fila->addStretch();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 10);
    v->addWidget(titulo);
    v->addWidget(subtitulo);
    v->addSpacing(18);
    v->addLayout(fila);
    v->addSpacing(14);
    v->addWidget(version);
    // The hidden button still counts in the hint because it retains its size, so there is room for
    // it when it appears. A hint 380 wide becomes 420; the height is kept.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    if (!parent) {
        if (QScreen* pantalla = QGuiApplication::primaryScreen())
            move(pantalla->availableGeometry().center() - rect().center());
    }

    connect(m_edClave, &QLineEdit::textChanged, this, &TVAcceso::edClaveChange);
    connect(m_btAcceso, &QPushButton::clicked, this, &TVAcceso::btAccesoClick);
    m_edClave->setFocus();
}

bool TVAcceso::ejecuta(QWidget* parent)
{
    TVAcceso d(parent);
    d.exec();
    return d.lAcceso();
}

void TVAcceso::edClaveChange(const QString& texto)
{
    m_btAcceso->setVisible(!EsBlanco(texto));
    // A complete code is checked at once; queued so that the keystroke finishes first.
    if (texto.size() == m_edClave->maxLength())
        QMetaObject::invokeMethod(this, &TVAcceso::btAccesoClick, Qt::QueuedConnection);
}

void TVAcceso::btAccesoClick()
{
    // A queued check can arrive after another one has granted access or closed the dialog; dropped
    // here, it neither reads the database again nor counts an attempt.
    if (m_lAcceso || !isVisible())
        return;
    QString error;
    acceso::Resultado r;
    {
        // The block ends the wait cursor's life before any message box opens.
        CursorEspera espera;
        r = acceso::compruebaClave(m_edClave->text(), &error);
    }
    if (r == acceso::Resultado::Concedido) {
        m_lAcceso = true;
        m_edClave->clear();
        accept();
        return;
    }
    m_edClave->clear();
    // A database failure, like a missing stored code below, says nothing about the typed code: it
    // closes the dialog without counting an attempt, and m_lAcceso stays false.
    if (r == acceso::Resultado::ErrorBase) {
        Mensajes::error(QCoreApplication::translate("Acceso", "Clave de acceso"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "Acceso", "No se ha podido comprobar la clave de acceso."),
                            error));
        reject();
        return;
    }
    if (r == acceso::Resultado::SinClave) {
        Mensajes::error(QCoreApplication::translate("Acceso", "Clave de acceso"), error);
        reject();
        return;
    }
    // The counter starts at 1 and is raised after the message. Refusals with 1 and 2 show the
    // plain notice; the third, with 3, shows the final one, raises the counter to 4 and closes the
    // dialog.
    Mensajes::aviso(QStringLiteral("CONFIRMACION"),
                    m_iIntentos < 3 ? QCoreApplication::translate("Acceso", "Usuario no autorizado")
                                    : QCoreApplication::translate(
                                          "Acceso", "Numerosos intentos. ACCESO DENEGADO"));
    ++m_iIntentos;
    m_edClave->setFocus();
    if (m_iIntentos > 3)
        reject();
}

void TVAcceso::keyPressEvent(QKeyEvent* evento)
{
    // Enter is consumed even when the field is blank, so an empty code is not checked and costs no
    // attempt. Other keys, Escape among them, keep QDialog's handling.
    if (esTeclaEnter(evento)) {
        if (!EsBlanco(m_edClave->text()))
            btAccesoClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}
