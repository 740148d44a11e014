/*
 * Shows one page of a report at a time, scaled and centred on a grey background with scroll bars.
 * Moving to a page or changing the zoom only updates the state, asks for a repaint and emits a
 * signal; the page is drawn in paintEvent through an image kept for the current page and zoom.
 * Page 0 means that there is nothing to show. The report is shared and can grow from outside, so
 * its owner must call paginasCambiadas when it does.
 */
#include "documents/ui/VisorInforme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QCoreApplication>

namespace {
constexpr int kMargen = 12; // grey border around the page, in screen pixels
}

VisorInforme::VisorInforme(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The viewport is filled with the grey before each paintEvent, which therefore draws only the
    // page and its shadow.
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    actualizaEstado();
}

// Starts again from page 0 so that paginasCambiadas goes to page 1 if there is one. The stored
// image is discarded because page 1 of the new report at the same zoom would otherwise match the
// old image.
void VisorInforme::setInforme(std::shared_ptr<const InformeMesas> informe)
{
    m_informe = std::move(informe);
    m_pagina = 0;
    m_imagenPagina = -1;
    paginasCambiadas();
}

int VisorInforme::paginas() const { return m_informe ? m_informe->paginas() : 0; }

// Keeps n within 1 and the last page, so anterior() on page 1 asks for 0, gets 1 and changes
// nothing. An empty report is handled apart because std::clamp needs a lower limit no greater than
// the upper one.
void VisorInforme::irAPagina(int n)
{
    const int total = paginas();
    n = total == 0 ? 0 : std::clamp(n, 1, total);
    if (n == m_pagina)
        return;
    m_pagina = n;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    actualizaEstado();
    emit paginaCambiada(m_pagina);
}

// The first page is shown as soon as it exists; after that, new pages affect only the status line
// and the clerk stays on the current page.
void VisorInforme::paginasCambiadas()
{
    if (m_pagina == 0 && paginas() > 0) {
        irAPagina(1);
        actualizaBarras();
        return;
    }
    actualizaEstado();
}

void VisorInforme::setZoom(double porcentaje)
{
    // Fitting is switched off even if the zoom turns out the same, so a later resize leaves this
    // zoom alone.
    m_ajuste = Ajuste::Ninguno;
    porcentaje = std::clamp(porcentaje, 10.0, 999.0);
    if (qFuzzyCompare(porcentaje, m_zoom))
        return;
    m_zoom = porcentaje;
    actualizaBarras();
    viewport()->update();
    emit zoomCambiado(m_zoom);
}

void VisorInforme::setAjuste(Ajuste ajuste)
{
    if (ajuste == Ajuste::Ninguno) {
        m_ajuste = ajuste;
        setZoom(100.0);
        return;
    }
    m_ajuste = ajuste;
    aplicaAjuste();
}

// Finds the largest whole percentage that fits, with a minimum of 10. For a 297 x 210 mm sheet at
// 96 dpi, the full size is about 1122.5 x 793.7 pixels; a 1000 x 600 viewport less the margins
// leaves 976 x 576, giving 86 % by width and 72 % by height. Fitting the page takes 72, fitting
// the width 86.
void VisorInforme::aplicaAjuste()
{
    if (m_ajuste == Ajuste::Ninguno)
        return;
    const QSizeF mm = papelMm();
    const double ppmm = logicalDpiX() / 25.4;
    const double ancho = (viewport()->width() - 2 * kMargen) / (mm.width() * ppmm);
    const double alto = (viewport()->height() - 2 * kMargen) / (mm.height() * ppmm);
    const double z = std::max(10.0, std::floor(100.0 * (m_ajuste == Ajuste::Pagina
                                                            ? std::min(ancho, alto)
                                                            : ancho)));
    if (!qFuzzyCompare(z, m_zoom)) {
        m_zoom = z;
        viewport()->update();
        emit zoomCambiado(m_zoom);
    }
    actualizaBarras();
}

// Size of the whole sheet, margins included. Without a report it is A4 landscape, so the zoom
// calculations always have a size to work with.
QSizeF VisorInforme::papelMm() const
{
    if (!m_informe)
        return QSizeF(297, 210);
    return m_informe->disenoPagina().fullRect(QPageLayout::Millimeter).size();
}

QSize VisorInforme::tamanoPagina() const
{
    const QSizeF mm = papelMm();
    const double ppmm = logicalDpiX() / 25.4 * m_zoom / 100.0;
    return QSize(qRound(mm.width() * ppmm), qRound(mm.height() * ppmm));
}

// Each bar covers what does not fit: a page 1123 pixels wide with its two margins in a 1000-pixel
// viewport gives a range of 0 to 147. A page that fits gives 0.
void VisorInforme::actualizaBarras()
{
    const QSize p = tamanoPagina();
    const QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, p.width() + 2 * kMargen - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    verticalScrollBar()->setRange(0, std::max(0, p.height() + 2 * kMargen - v.height()));
    verticalScrollBar()->setPageStep(v.height());
}

void VisorInforme::setOcupado(bool ocupado)
{
    if (ocupado == m_ocupado)
        return;
    m_ocupado = ocupado;
    // A new run removes the mark left by an earlier interruption.
    if (ocupado)
        m_interrumpido = false;
    actualizaEstado();
    emit ocupadoCambiado(ocupado);
}

void VisorInforme::setInterrumpido(bool interrumpido)
{
    m_interrumpido = interrumpido;
    actualizaEstado();
}

void VisorInforme::actualizaEstado()
{
    QString t;
    if (m_ocupado)
        t = QCoreApplication::translate("VisorInforme",
                                        "Generando el informe: %1 páginas preparadas")
                .arg(paginas());
    else if (paginas() == 0)
        t = m_interrumpido ? QCoreApplication::translate("VisorInforme", "Listado interrumpido")
                           : QString();
    else
        t = QCoreApplication::translate("VisorInforme", "Página %1 de %2")
                .arg(m_pagina)
                .arg(paginas());
    if (!m_ocupado && m_interrumpido && paginas() > 0)
        t += QCoreApplication::translate("VisorInforme", " (listado interrumpido)");
    // The signal is emitted only when the text changes, as this is called after every slice of the
    // generation.
    if (t != m_estado) {
        m_estado = t;
        emit estadoCambiado(t);
    }
}

// Returns the current page as an image, painting it only if the page or the zoom has changed since
// the last time; scrolling reuses it. There must be a report and a page, which paintEvent checks
// first.
const QImage& VisorInforme::imagenPagina()
{
    if (m_imagenPagina == m_pagina && qFuzzyCompare(m_imagenZoom, m_zoom))
        return m_imagen;
    const QSize tam = tamanoPagina();
    m_imagen = QImage(tam, QImage::Format_RGB32);
    // The zoom is passed on as the image's resolution: 96 dpi at 150 % becomes 144 dpi, or 5669
    // dots per metre. It is set before the painter opens, so that point-sized text grows with the
    // page.
    const double dpi = logicalDpiX() * m_zoom / 100.0;
    m_imagen.setDotsPerMeterX(qRound(dpi / 0.0254));
    m_imagen.setDotsPerMeterY(qRound(dpi / 0.0254));
    m_imagen.fill(Qt::white);
    QPainter p(&m_imagen);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_informe->pintaPagina(p, m_pagina - 1);
    p.end();
    m_imagenPagina = m_pagina;
    m_imagenZoom = m_zoom;
    ++m_pintadas;
    return m_imagen;
}

void VisorInforme::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (!m_informe || m_pagina == 0)
        return;
    const QImage& img = imagenPagina();
    // A page narrower than the viewport is centred, and a wider one starts at the margin and moves
    // with the scroll bar: in 1000 pixels, a 561-pixel page starts at 219.
    const int x = std::max(kMargen, (viewport()->width() - img.width()) / 2) -
                  horizontalScrollBar()->value();
    const int y = kMargen - verticalScrollBar()->value();
    p.fillRect(QRect(x + 4, y + 4, img.width(), img.height()), QColor(0x40, 0x40, 0x40));
    p.drawImage(x, y, img);
}

void VisorInforme::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    aplicaAjuste();
    // aplicaAjuste returns early at a fixed zoom, so the scroll ranges have to be updated here for
    // the new size.
    actualizaBarras();
}

// Home and End change page only with Ctrl, and without it they do nothing. Keys not listed go to
// the base class, which scrolls with the arrows.
void VisorInforme::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_PageDown:
        siguiente();
        break;
    case Qt::Key_PageUp:
        anterior();
        break;
    case Qt::Key_Home:
        if (evento->modifiers() & Qt::ControlModifier)
            primera();
        break;
    case Qt::Key_End:
        if (evento->modifiers() & Qt::ControlModifier)
            ultima();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(evento);
        return;
    }
}
