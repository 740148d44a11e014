#include "widgets/TVGC.h"

#include "util/Contraste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <QCoreApplication>

TVGC::TVGC(const QString& texto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TVGC"));
    setWindowTitle(texto.trimmed());
    setFixedSize(614, 80);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelProcesando"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    panel->setPalette(pal);

    m_texto = new QLabel(texto, panel);
    m_texto->setObjectName(QStringLiteral("lbTexto"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    m_texto->setFont(f);
    QPalette rojo = m_texto->palette();
    // Red on the yellow panel: a red dark enough to read.
    rojo.setColor(QPalette::WindowText, contraste::ajusta(Qt::red, QColor(255, 255, 0)));
    m_texto->setPalette(rojo);

    m_contador = new QLabel(panel);
    m_contador->setObjectName(QStringLiteral("lbCont"));
    m_contador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fc = m_contador->font();
    fc.setBold(true);
    m_contador->setFont(fc);
    QPalette negro = m_contador->palette();
    negro.setColor(QPalette::WindowText, Qt::black);
    m_contador->setPalette(negro);

    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 10, 4);
    fila->addWidget(m_texto, 1);
    fila->addWidget(m_contador);

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("pbProgreso"));
    m_barra->setTextVisible(false);
    m_barra->setFixedHeight(14);
    m_barra->setRange(0, 0);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    l->addWidget(panel, 1);
    l->addWidget(m_barra);
    setStyleSheet(QStringLiteral("TVGC { border: 1px solid #404040; background: #f0f0f0; }"));

    ajustaAncho();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
    m_ultimo.start();
    qApp->installEventFilter(this);
}

TVGC::~TVGC()
{
    qApp->removeEventFilter(this);
    if (m_cursor)
        QApplication::restoreOverrideCursor();
}

void TVGC::setTexto(const QString& texto)
{
    m_texto->setText(texto);
    m_contador->clear();
    ajustaAncho();
}

void TVGC::setContador(const QString& texto)
{
    m_contador->setText(texto);
    ajustaAncho();
}

void TVGC::ajustaAncho()
{
    // Row margins (6 + 10), the spacing between caption and counter, the frame (2 + 2).
    const int necesario = m_texto->sizeHint().width() + m_contador->sizeHint().width() +
                          6 + 10 + 12 + 4;
    const QScreen* pantalla = parentWidget() ? parentWidget()->screen() : screen();
    const int maximo = pantalla ? pantalla->availableGeometry().width() - 20 : necesario;
    const int ancho = std::min(std::max(width(), necesario), std::max(width(), maximo));
    if (ancho == width() && m_centrado)
        return;
    setFixedSize(ancho, height());
    m_centrado = true;
    if (parentWidget()) {
        const QWidget* w = parentWidget()->window();
        move(w->mapToGlobal(w->rect().center()) - rect().center());
    }
}

void TVGC::avanza(qint64 hecho, qint64 total)
{
    if (hecho != 0 && hecho != total && m_ultimo.elapsed() < 50)
        return;
    m_ultimo.restart();
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    if (hecho == 0 && total == 0)
        m_contador->clear();
    else if (!m_unidad.isEmpty() && total > 0)
        m_contador->setText(QStringLiteral("%1 de %2%3").arg(hecho).arg(total).arg(m_unidad));
    else
        m_contador->setText(es.toString(hecho));
    ajustaAncho();
    if (total > 0) {
        m_barra->setRange(0, 1000);
        m_barra->setValue(int(hecho * 1000 / total));
    } else {
        m_barra->setRange(0, 0);
    }
    if (!isVisible())
        show();
    // User input is let through so that a close asked for meanwhile is answered now (Qt would
    // hold it until the operation ends); the filter below keeps it from the other windows.
    QApplication::processEvents();
}

QString TVGC::textoAvisoCierre() const
{
    return m_avisoCierre + (m_conInterrumpir
                                ? QCoreApplication::translate("TVGC", ", o pulse Interrumpir.")
                                : QStringLiteral("."));
}

void TVGC::avisaCierre()
{
    if (!m_aviso) {
        m_aviso = new QLabel(this);
        m_aviso->setObjectName(QStringLiteral("lbAvisoCierre"));
        QFont f = m_aviso->font();
        f.setBold(true);
        m_aviso->setFont(f);
        m_aviso->setAlignment(Qt::AlignCenter);
        setFixedSize(width(), height() + m_aviso->sizeHint().height() + 4);
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_aviso);
    }
    m_aviso->setText(textoAvisoCierre());
    m_aviso->show();
    QApplication::beep();
}

void TVGC::closeEvent(QCloseEvent* evento)
{
    // A panel given its wait text ends only with its operation (hidden or destroyed); a close
    // asked for by the window manager (Alt+F4) is then answered like the main window's close
    // box. (Qt delivers the panel's own close() as a spontaneous event too, so the two cannot
    // be told apart by the event: panels their caller closes get no wait text.)
    if (m_rehusaCierre) {
        evento->ignore();
        avisaCierre();
        return;
    }
    QDialog::closeEvent(evento);
}

void TVGC::keyPressEvent(QKeyEvent* evento)
{
    // Escape would hide the panel while the operation goes on.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TVGC::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (!objeto->isWidgetType())
        return false;
    const QWidget* ventana = static_cast<QWidget*>(objeto)->window();
    // This panel and any modal dialog of the operation (a message, a question) take input;
    // every other window waits.
    if (ventana == this || ventana->isModal())
        return false;
    return true;
}

void TVGC::permiteInterrumpir()
{
    auto* boton = new QPushButton(QCoreApplication::translate("TVGC", "Interrumpir"), this);
    boton->setObjectName(QStringLiteral("btInterrumpir"));
    // The wait cursor of the operation must not hide that this button can be pressed.
    boton->setCursor(Qt::ArrowCursor);
    // Return pressed for something else must not stop the operation.
    boton->setAutoDefault(false);
    m_conInterrumpir = true;
    setFixedSize(width(), height() + boton->sizeHint().height() + 6);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(boton);
    static_cast<QVBoxLayout*>(layout())->addLayout(fila);
    connect(boton, &QPushButton::clicked, this, [this, boton] {
        m_interrumpido = true;
        boton->setEnabled(false);
    });
}
