/*
 * Shows the text, count and bar of a running operation, which calls avanza from its own loop;
 * avanza runs the pending events that repaint the window.
 */
#include "app/TVGC.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

TVGC::TVGC(const QString& titulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TVGC"));
    setWindowTitle(titulo);
    setModal(true);
    auto* l = new QVBoxLayout(this);
    m_texto = new QLabel(titulo, this);
    m_texto->setObjectName(QStringLiteral("lbTexto"));
    m_contador = new QLabel(QStringLiteral("0"), this);
    m_contador->setObjectName(QStringLiteral("lbContador"));
    m_contador->setAlignment(Qt::AlignCenter);
    QFont f = m_contador->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    m_contador->setFont(f);
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("pbProgreso"));
    l->addWidget(m_texto);
    l->addWidget(m_contador);
    l->addWidget(m_barra);
    setMinimumWidth(360);
    m_ultimo.start();
}

void TVGC::setTexto(const QString& texto) { m_texto->setText(texto); }

void TVGC::avanza(qint64 hecho, qint64 total)
{
    // The first and last steps get through; the others are dropped within 50 ms of the last one
    // drawn.
    if (hecho != 0 && hecho != total && m_ultimo.elapsed() < 50)
        return;
    m_ultimo.restart();
    m_contador->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(hecho));
    if (total > 0) {
        m_barra->setRange(0, 1000);
        // In thousandths, so a 64-bit count fits the bar's int range: 250 of 2000 gives 125.
        m_barra->setValue(int(hecho * 1000 / total));
    } else {
        // Total unknown: an empty range makes Qt show a busy bar.
        m_barra->setRange(0, 0);
    }
    if (!isVisible())
        show();
    // User input stays queued, so a click cannot start something else from inside the operation's
    // loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
