/*
 * Shows a PDF in a scrolling view under a bar of page and zoom controls, and prints it page by
 * page as images. The view and its page navigator hold the current page and zoom; the page box and
 * the zoom label only mirror them, refreshed by actualizaPagina after a jump, a scroll, a zoom or
 * a resize. Page numbers are 1-based here and 0-based in Qt's PDF classes, so they are converted
 * at each call. Until abre has loaded a document there are 0 pages, and jumping and printing do
 * nothing.
 */
#include "widgets/VisorPdf.h"

#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/SalidaFichero.h"
#include "widgets/Dialogos.h"

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

VisorPdf::VisorPdf(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_documento(new QPdfDocument(this)), m_vista(new QPdfView(this))
{
    setObjectName(QStringLiteral("VisorPdf"));
    // Closing the window deletes it, so it must be created with new, and a caller must not use a
    // plain pointer to it after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_vista->setObjectName(QStringLiteral("vistaPdf"));
    m_vista->setDocument(m_documento);
    m_vista->setPageMode(QPdfView::PageMode::MultiPage);
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraVisorPdf"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imprimir = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                         QCoreApplication::translate("VisorPdf", "&Imprimir"));
    imprimir->setObjectName(QStringLiteral("btImprimirPdf"));
    imprimir->setShortcut(QKeySequence::Print);
    imprimir->setToolTip(QCoreApplication::translate("VisorPdf", "Imprimir el documento (Ctrl+P)"));
    connect(imprimir, &QAction::triggered, this, &VisorPdf::btImprimirClick);

    // Pages: first, previous, the number to go to, next, last.
    barra->addSeparator();
    // Adds one icon button to the bar. Its shortcut, when there is one, goes in brackets after the
    // tooltip's text; an empty key gives the bare text. The references it captures are used only
    // while the constructor runs.
    auto accion = [&](QStyle::StandardPixmap icono, const QString& texto, const char* nombre,
                      const QKeySequence& tecla, auto&& hacer) {
        QAction* a = barra->addAction(style()->standardIcon(icono), texto);
        a->setObjectName(QLatin1String(nombre));
        a->setToolTip(tecla.isEmpty() ? texto
                                      : QStringLiteral("%1 (%2)").arg(
                                            texto, tecla.toString(QKeySequence::NativeText)));
        if (!tecla.isEmpty())
            a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, hacer);
        return a;
    };
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    accion(QStyle::SP_MediaSkipBackward, QCoreApplication::translate("VisorPdf", "Primera página"),
           "btPrimeraPagina", QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { irAPagina(1); });
    accion(QStyle::SP_ArrowLeft, QCoreApplication::translate("VisorPdf", "Página anterior"),
           "btPaginaAnterior", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
           [this] { irAPagina(paginaActual() - 1); });
    m_pagina = new QSpinBox(this);
    m_pagina->setObjectName(QStringLiteral("cPagina"));
    m_pagina->setToolTip(QCoreApplication::translate("VisorPdf", "Ir a la página ..."));
    m_pagina->setAccessibleName(QCoreApplication::translate("VisorPdf", "Página"));
    // Only page 1 can be chosen until abre sets the real range.
    m_pagina->setRange(1, 1);
    // Without this, typing 12 would jump to page 1 on the first digit; now the jump waits for
    // Enter or for the box to lose the focus.
    m_pagina->setKeyboardTracking(false);
    barra->addWidget(m_pagina);
    m_dePaginas = new QLabel(this);
    m_dePaginas->setObjectName(QStringLiteral("lbDePaginas"));
    barra->addWidget(m_dePaginas);
    connect(m_pagina, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != paginaActual())
            irAPagina(n);
    });
    accion(QStyle::SP_ArrowRight, QCoreApplication::translate("VisorPdf", "Página siguiente"),
           "btPaginaSiguiente", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
           [this] { irAPagina(paginaActual() + 1); });
    accion(QStyle::SP_MediaSkipForward, QCoreApplication::translate("VisorPdf", "Última página"),
           "btUltimaPagina", QKeySequence(Qt::CTRL | Qt::Key_End),
           [this] { irAPagina(paginas()); });

    // Zoom: the whole page, the page's width, 100 %, smaller and larger.
    barra->addSeparator();
    accion(QStyle::SP_TitleBarNormalButton,
           QCoreApplication::translate("VisorPdf", "Ajustar a la página"), "btAjustarPagina",
           QKeySequence(), [this] {
               // A change of mode is not among the signals connected below, so the zoom label is
               // refreshed here.
               m_vista->setZoomMode(QPdfView::ZoomMode::FitInView);
               actualizaPagina();
           });
    accion(QStyle::SP_TitleBarMaxButton,
           QCoreApplication::translate("VisorPdf", "Ajustar al ancho de página"), "btAjustarAncho",
           QKeySequence(), [this] {
               m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
               actualizaPagina();
           });
    QAction* cien = barra->addAction(QStringLiteral("100 %"));
    cien->setObjectName(QStringLiteral("btZoom100"));
    cien->setToolTip(QCoreApplication::translate("VisorPdf", "Tamaño 100 %"));
    connect(cien, &QAction::triggered, this, [this] { ponZoom(1.0); });
    QAction* reducir = barra->addAction(QStringLiteral("−"));
    reducir->setObjectName(QStringLiteral("btReducir"));
    reducir->setShortcut(QKeySequence::ZoomOut);
    reducir->setToolTip(QCoreApplication::translate("VisorPdf", "Reducir (Ctrl+-)"));
    // The step starts from the zoom in effect, even under a fitting mode: a page fitted at 80 %
    // goes to 64 %, and enlarging from there returns to 80 %.
    connect(reducir, &QAction::triggered, this, [this] { ponZoom(zoom() / 1.25); });
    QAction* ampliar = barra->addAction(QStringLiteral("+"));
    ampliar->setObjectName(QStringLiteral("btAmpliar"));
    ampliar->setShortcut(QKeySequence::ZoomIn);
    ampliar->setToolTip(QCoreApplication::translate("VisorPdf", "Ampliar (Ctrl++)"));
    connect(ampliar, &QAction::triggered, this, [this] { ponZoom(zoom() * 1.25); });
    m_lbZoom = new QLabel(this);
    m_lbZoom->setObjectName(QStringLiteral("lbZoom"));
    m_lbZoom->setToolTip(QCoreApplication::translate("VisorPdf", "Tamaño de visualización"));
    barra->addWidget(m_lbZoom);
    imprimir->setText(QCoreApplication::translate("VisorPdf", "&Imprimir"));
    // The bar's icon-only style, set above, also reached this button, so its text is given back on
    // the button itself, after that change.
    if (auto* b = barra->widgetForAction(imprimir))
        if (auto* t = qobject_cast<QToolButton*>(b))
            t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Connected only now because actualizaPagina writes to m_pagina and m_lbZoom, which must exist
    // by then.
    connect(m_vista->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &VisorPdf::actualizaPagina);
    connect(m_vista, &QPdfView::zoomFactorChanged, this, &VisorPdf::actualizaPagina);
    // A fitting zoom changes with the window's size: the figure shown follows it.
    m_vista->viewport()->installEventFilter(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(m_vista);
    // On a screen with 1920 x 1040 available, the limit is 1880 x 980 and the window opens at 900
    // x 980.
    QSize tam(900, 1000);
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() - QSize(40, 60));
    resize(tam);
}

// The view and its page navigator are children destroyed after this object has stopped being a
// VisorPdf: their last signals (the navigator resets its page as the view goes) must not reach
// this object's slots any more.
VisorPdf::~VisorPdf()
{
    m_vista->viewport()->removeEventFilter(this);
    m_vista->pageNavigator()->disconnect(this);
    m_vista->disconnect(this);
}

bool VisorPdf::abre(const QString& ruta)
{
    setWindowTitle(QFileInfo(ruta).completeBaseName());
    const bool ok = m_documento->load(ruta) == QPdfDocument::Error::None;
    // A failed load leaves 0 pages; the lower limit of 1 keeps the range valid. The range is set
    // before actualizaPagina, since the box would cut a page number beyond its old maximum.
    m_pagina->setRange(1, qMax(1, paginas()));
    m_dePaginas->setText(QStringLiteral(" de %1 ").arg(qMax(1, paginas())));
    actualizaPagina();
    return ok;
}

int VisorPdf::paginaActual() const
{
    return m_vista->pageNavigator()->currentPage() + 1;
}

void VisorPdf::irAPagina(int n)
{
    if (paginas() <= 0)
        return;
    // The buttons may ask for one page too few or too many: "previous" on page 1 asks for 0 and
    // stays on 1.
    n = qBound(1, n, paginas());
    m_vista->pageNavigator()->jump(n - 1, QPointF(), m_vista->zoomFactor());
    // A jump to the page already shown gives no page change signal, so the box is brought back to
    // the real number here.
    actualizaPagina();
}

double VisorPdf::zoom() const
{
    // Under a fitting mode zoomFactor() is not the scale on screen, so that is worked out below;
    // without pages there is nothing to measure.
    if (m_vista->zoomMode() == QPdfView::ZoomMode::Custom || paginas() <= 0)
        return m_vista->zoomFactor();
    // A fitting mode: the factor that results, from the page's size and the viewport's (the
    // view works at the screen's 96 points to 72).
    const QSizeF puntos = m_documento->pagePointSize(qMax(0, paginaActual() - 1));
    const QSize area = m_vista->viewport()->size();
    if (puntos.isEmpty() || area.isEmpty())
        return 1.0;
    // A page 600 points wide takes 800 pixels at 100 %, so a viewport 1000 pixels wide gives 1.25.
    const double ancho = area.width() / (puntos.width() * 96.0 / 72.0);
    if (m_vista->zoomMode() == QPdfView::ZoomMode::FitToWidth)
        return ancho;
    // The whole page fits only at the smaller factor: if that page is 750 points high (1000
    // pixels) and the viewport 900, the result is 0.9, not 1.25.
    return qMin(ancho, area.height() / (puntos.height() * 96.0 / 72.0));
}

void VisorPdf::ponZoom(double factor)
{
    // Kept between 10 % and 800 %, however often the buttons are pressed.
    factor = qBound(0.1, factor, 8.0);
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    m_vista->setZoomFactor(factor);
    // Setting the factor it already had sends no signal, though leaving a fitting mode may have
    // changed the scale, so the label is refreshed directly.
    actualizaPagina();
}

bool VisorPdf::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_vista->viewport() && evento->type() == QEvent::Resize)
        actualizaPagina();
    // The resize is only observed; the event goes on to the viewport as usual.
    return QDialog::eventFilter(objeto, evento);
}

void VisorPdf::actualizaPagina()
{
    // Writing the number must not come back through valueChanged as a request to jump.
    const QSignalBlocker bloqueo(m_pagina);
    m_pagina->setValue(paginaActual());
    m_lbZoom->setText(QStringLiteral(" %1 % ").arg(qRound(zoom() * 100)));
}

int VisorPdf::paginas() const
{
    return m_documento->pageCount();
}

void VisorPdf::btImprimirClick()
{
    const int n = paginas();
    if (n <= 0)
        return;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(windowTitle());
    // Offers the whole document as the range before the dialog opens.
    impresora.setFromTo(1, n);
    if (!dialogos::eligeImpresora(impresora, this, n))
        return;
    // Printed to a file: the documents shown here name electors, so the copy is no more
    // readable than the database.
    if (!PreparaFicheroImpresion(impresora.outputFileName(),
                                 PermisosDatosPersonales(store::configActual().carpeta))) {
        Mensajes::error(
            QCoreApplication::translate("VisorPdf", "Imprimir"),
            QCoreApplication::translate("VisorPdf", "No se puede escribir el fichero %1.")
                .arg(impresora.outputFileName()));
        return;
    }
    int desde = 1, hasta = n;
    // A first page of 0 means that no range was set, and the whole document is printed. With 10
    // pages, a request for 8 to 15 prints 8 to 10.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = impresora.fromPage();
        hasta = qBound(desde, impresora.toPage(), n);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int hechas = imprime(impresora, desde, hasta);
    QApplication::restoreOverrideCursor();
    // Catches both a run cut short and the -1 of a printer that did not start, which is shown as 0
    // pages. For pages 3 to 7, a result of 2 reads "2 de 5".
    if (hechas < hasta - desde + 1)
        Mensajes::error(QCoreApplication::translate("VisorPdf", "Imprimir"),
                        QCoreApplication::translate(
                            "VisorPdf", "No se ha podido imprimir «%1»: se han enviado %2 de %3 "
                                        "páginas.")
                            .arg(windowTitle())
                            .arg(qMax(0, hechas))
                            .arg(hasta - desde + 1));
}

int VisorPdf::imprime(QPrinter& impresora, int desde, int hasta)
{
    desde = qMax(1, desde);
    hasta = qMin(hasta, paginas());
    if (desde > hasta)
        return 0;
    // Each page goes on paper of its own size and orientation, whole.
    const QSizeF primera = m_documento->pagePointSize(desde - 1);
    // Set before the painter begins, so that the first sheet already has it.
    impresora.setPageOrientation(primera.width() > primera.height() ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&impresora))
        return -1;
    int hechas = 0;
    for (int i = desde; i <= hasta; ++i) {
        // Beginning the painter has already opened the first sheet; a new one here for page
        // `desde` would leave a blank sheet in front.
        if (i > desde && !impresora.newPage())
            break;
        const QRect area = p.viewport();
        const QSizeF puntos = m_documento->pagePointSize(i - 1);
        // The largest size with the page's proportions that fits the area: 600 x 800 points in
        // 4000 x 4000 dots gives 3000 x 4000.
        const QSize tam = puntos.scaled(area.size(), Qt::KeepAspectRatio).toSize();
        // Drawn from an image of at most 300 dpi: sharp on paper, and a page of a 1200 dpi
        // printer would otherwise take half a gigabyte.
        const double escala = qMin(1.0, 300.0 / qMax(1, impresora.resolution()));
        const QImage imagen = m_documento->render(i - 1, (QSizeF(tam) * escala).toSize());
        // Stops at the first page that cannot be rendered; the count returned then falls short,
        // which is how the caller learns of it.
        if (imagen.isNull())
            break;
        // Centres the page: 3000 dots in a width of 4000 leave 500 on each side. The image is
        // stretched back to the full `tam` when drawn.
        const QPoint origen(area.x() + (area.width() - tam.width()) / 2,
                            area.y() + (area.height() - tam.height()) / 2);
        p.drawImage(QRect(origen, tam), imagen);
        ++hechas;
    }
    p.end();
    return hechas;
}
