/*
 * Shows a PDF in a scrolling view and prints it by rendering each page to an image and painting
 * that on the printer. One document object feeds the view, the page count and the printing, so a
 * file must be loaded before there is anything to print. The print button settles printer and page
 * range through a dialog, prepares the output file, and only then hands the range to the page
 * loop. That loop returns how many pages it completed, which the button handler compares with the
 * number requested to report a partial or failed job.
 */
#include "widgets/VisorPdf.h"

#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/SalidaFichero.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Holds the replacement dialog for every viewer in the process; it is returned by reference so
// that the setter can assign to it.
VisorPdf::DialogoImpresion& dialogoFijado()
{
    static VisorPdf::DialogoImpresion d;
    return d;
}

} // namespace

void VisorPdf::fijaDialogoImpresion(DialogoImpresion dialogo)
{
    dialogoFijado() = std::move(dialogo);
}

VisorPdf::VisorPdf(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_documento(new QPdfDocument(this)), m_vista(new QPdfView(this))
{
    setObjectName(QStringLiteral("VisorPdf"));
    // Closing destroys the viewer, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    m_vista->setObjectName(QStringLiteral("vistaPdf"));
    m_vista->setDocument(m_documento);
    m_vista->setPageMode(QPdfView::PageMode::MultiPage);
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraVisorPdf"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imprimir = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                         QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("btImprimirPdf"));
    imprimir->setShortcut(QKeySequence::Print);
    imprimir->setToolTip(QStringLiteral("Imprimir el documento (Ctrl+P)"));
    connect(imprimir, &QAction::triggered, this, &VisorPdf::btImprimirClick);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(m_vista);
    QSize tam(900, 1000);
    // Leaves room for the window frame: an available area of 1366x768 limits the window to
    // 900x708. Without a screen the initial size stands.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() - QSize(40, 60));
    resize(tam);
}

bool VisorPdf::abre(const QString& ruta)
{
    // Set before loading, so it changes even if the load fails; printing reuses it as the job
    // name.
    setWindowTitle(QFileInfo(ruta).completeBaseName());
    return m_documento->load(ruta) == QPdfDocument::Error::None;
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
    // Gives the dialog, Qt's or the replacement, the whole document as its starting range.
    impresora.setFromTo(1, n);
    bool aceptado = false;
    if (dialogoFijado()) {
        aceptado = dialogoFijado()(impresora, this);
    } else {
        QPrintDialog dialogo(&impresora, this);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        dialogo.setMinMax(1, n);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
        aceptado = dialogo.exec() == QDialog::Accepted;
    }
    if (!aceptado)
        return;
    // Printed to a file: the documents shown here name electors, so the copy is no more
    // readable than the database.
    if (!PreparaFicheroImpresion(impresora.outputFileName(),
                                 PermisosDatosPersonales(store::configActual().carpeta))) {
        Mensajes::error(QStringLiteral("Imprimir"),
                        QStringLiteral("No se puede escribir el fichero %1.")
                            .arg(impresora.outputFileName()));
        return;
    }
    int desde = 1, hasta = n;
    // The upper end is kept between the first page and the last: in a document of 5 pages, 3 to 9
    // prints 3 to 5, and 4 to 2 prints just page 4.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = impresora.fromPage();
        hasta = qBound(desde, impresora.toPage(), n);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int hechas = imprime(impresora, desde, hasta);
    QApplication::restoreOverrideCursor();
    // A result of -1 also lands here, and is shown as 0 pages sent.
    if (hechas < hasta - desde + 1)
        Mensajes::error(QStringLiteral("Imprimir"),
                        QStringLiteral("No se ha podido imprimir «%1»: se han enviado %2 de %3 "
                                       "páginas.")
                            .arg(windowTitle())
                            .arg(qMax(0, hechas))
                            .arg(hasta - desde + 1));
}

int VisorPdf::imprime(QPrinter& impresora, int desde, int hasta)
{
    // Limits are clamped, so 0 to 99 on 5 pages becomes 1 to 5. An empty range returns 0 before
    // the printer is started.
    desde = qMax(1, desde);
    hasta = qMin(hasta, paginas());
    if (desde > hasta)
        return 0;
    // Each page goes on paper of its own size and orientation, whole.
    const QSizeF primera = m_documento->pagePointSize(desde - 1);
    impresora.setPageOrientation(primera.width() > primera.height() ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&impresora))
        return -1;
    int hechas = 0;
    for (int i = desde; i <= hasta; ++i) {
        // Starting the painter already opened the first sheet; asking for another on the first
        // pass would leave a blank one.
        if (i > desde && !impresora.newPage())
            break;
        const QRect area = p.viewport();
        const QSizeF puntos = m_documento->pagePointSize(i - 1);
        const QSize tam = puntos.scaled(area.size(), Qt::KeepAspectRatio).toSize();
        // Drawn from an image of at most 300 dpi: sharp on paper, and a page of a 1200 dpi
        // printer would otherwise take half a gigabyte.
        const double escala = qMin(1.0, 300.0 / qMax(1, impresora.resolution()));
        // At 1200 dpi the scale is 0.25, so a 4800x6400 target is rendered as 1200x1600. Page
        // indexes here start at 0.
        const QImage imagen = m_documento->render(i - 1, (QSizeF(tam) * escala).toSize());
        if (imagen.isNull())
            break;
        // Centres the page in the space left over: a width of 4664 in an area of 4800 leaves 68 on
        // each side.
        const QPoint origen(area.x() + (area.width() - tam.width()) / 2,
                            area.y() + (area.height() - tam.height()) / 2);
        // The target rectangle keeps the full size, so the painter enlarges a reduced image to
        // fill it.
        p.drawImage(QRect(origen, tam), imagen);
        ++hechas;
    }
    p.end();
    return hechas;
}
