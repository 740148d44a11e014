#include "widgets/TVGC.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TVGC::TVGC(const QString& texto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TVGC"));
    setWindowTitle(texto.trimmed());
    setModal(true);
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
    rojo.setColor(QPalette::WindowText, Qt::red);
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

    if (parent) {
        const QWidget* w = parent->window();
        move(w->mapToGlobal(w->rect().center()) - rect().center());
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
    m_ultimo.start();
}

TVGC::~TVGC()
{
    if (m_cursor)
        QApplication::restoreOverrideCursor();
}

void TVGC::setTexto(const QString& texto)
{
    m_texto->setText(texto);
    m_contador->clear();
}

void TVGC::setContador(const QString& texto)
{
    m_contador->setText(texto);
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
    if (total > 0) {
        m_barra->setRange(0, 1000);
        m_barra->setValue(int(hecho * 1000 / total));
    } else {
        m_barra->setRange(0, 0);
    }
    if (!isVisible())
        show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TVGC::permiteInterrumpir()
{
    auto* boton = new QPushButton(QStringLiteral("Interrumpir"), this);
    boton->setObjectName(QStringLiteral("btInterrumpir"));
    // The wait cursor of the operation must not hide that this button can be pressed.
    boton->setCursor(Qt::ArrowCursor);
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
