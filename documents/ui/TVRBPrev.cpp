/*
 * Shows a report in its own window while its rows are still being read. A zero-interval timer
 * drives generaTramo, which moves rows from m_fuente into m_informe in short slices; the viewer
 * holds the same report and is told after each slice that pages may have been added. Whichever way
 * a run ends, terminaGeneracion puts the timer, the source and the viewer in step. An unfinished
 * report that still has its source can be completed, and one without a source cannot;
 * completaGeneracion relies on this before printing or saving. Everything runs in the GUI thread,
 * so slices, clicks and repaints take turns.
 */
#include "documents/ui/TVRBPrev.h"

#include "documents/ui/ImpresionInforme.h"
#include "documents/ui/VisorInforme.h"
#include "util/Mensajes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// Rows read in one slice of the background generation: the window stays responsive.
constexpr int kMsPorTramo = 40;

// Adds one button to the bar, with `texto` as both its label and its hint. The widget the bar
// makes for the action gets the same object name, so a lookup by name finds the action or its
// button, depending on the type asked for.
QAction* accion(QToolBar* barra, const QString& nombre, const QString& texto,
                QStyle::StandardPixmap icono)
{
    auto* a = barra->addAction(barra->style()->standardIcon(icono), texto);
    a->setObjectName(nombre);
    a->setToolTip(texto);
    if (QWidget* w = barra->widgetForAction(a))
        w->setObjectName(nombre);
    return a;
}
} // namespace

// Builds the bar from left to right in the order of the calls, then the viewer and status line,
// and makes the connections last, when both ends of each exist. The window must be created with
// new, because WA_DeleteOnClose deletes it on closing.
TVRBPrev::TVRBPrev(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TVRBPrev"));
    setWindowTitle(QCoreApplication::translate("TVRBPrev", "Vista Previa"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_barra = addToolBar(QCoreApplication::translate("TVRBPrev", "Documento"));
    m_barra->setObjectName(QStringLiteral("Documento"));
    m_barra->setMovable(false);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_acImprimir =
        accion(m_barra, QStringLiteral("btImprimir"),
               QCoreApplication::translate("TVRBPrev", "Imprimir"), QStyle::SP_DialogSaveButton);
    // The standard style has no printer icon, so the one set by accion() serves as the fallback
    // when the desktop theme lacks "document-print".
    m_acImprimir->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                           m_acImprimir->icon()));
    m_barra->addSeparator();
    m_acAjustePagina = accion(m_barra, QStringLiteral("btAjustePagina"),
                              QCoreApplication::translate("TVRBPrev", "Ajustar a la página"),
                              QStyle::SP_TitleBarNormalButton);
    m_acAjusteAncho = accion(m_barra, QStringLiteral("btAjusteAncho"),
                             QCoreApplication::translate("TVRBPrev", "Ajustar al ancho de página"),
                             QStyle::SP_TitleBarMaxButton);
    m_acTamano100 = accion(m_barra, QStringLiteral("btTamano100"),
                           QCoreApplication::translate("TVRBPrev", "Tamaño 100 %"),
                           QStyle::SP_FileDialogContentsView);
    m_ajustes = new QActionGroup(this);
    // ExclusiveOptional allows none of the three to be checked, which is the state after a zoom
    // has been typed or spun.
    m_ajustes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {m_acAjustePagina, m_acAjusteAncho, m_acTamano100}) {
        a->setCheckable(true);
        m_ajustes->addAction(a);
    }
    m_acTamano100->setChecked(true);
    // The group's triggered signal comes from the clerk's presses and not from setChecked(), so
    // SizerChange can release the buttons without coming back into pulsaAjuste.
    connect(m_ajustes, &QActionGroup::triggered, this, &TVRBPrev::pulsaAjuste);
    m_barra->addSeparator();
    m_acPrimera = accion(m_barra, QStringLiteral("btPrimera"),
                         QCoreApplication::translate("TVRBPrev", "Primera página"),
                         QStyle::SP_MediaSkipBackward);
    m_acAnterior = accion(m_barra, QStringLiteral("btAnterior"),
                          QCoreApplication::translate("TVRBPrev", "Página anterior"),
                          QStyle::SP_MediaSeekBackward);
    m_acSiguiente = accion(m_barra, QStringLiteral("btSiguiente"),
                           QCoreApplication::translate("TVRBPrev", "página siguiente"),
                           QStyle::SP_MediaSeekForward);
    m_acUltima = accion(m_barra, QStringLiteral("btUltima"),
                        QCoreApplication::translate("TVRBPrev", "Ultima página"),
                        QStyle::SP_MediaSkipForward);
    m_barra->addSeparator();
    m_acInterrumpir =
        accion(m_barra, QStringLiteral("btInterrumpir"),
               QCoreApplication::translate("TVRBPrev", "Interrumpir"), QStyle::SP_BrowserStop);
    m_acInterrumpir->setToolTip(
        QCoreApplication::translate("TVRBPrev", "Interrumpir el listado en curso"));
    // Disabled until ocupadoCambiado reports that a generation is running.
    m_acInterrumpir->setEnabled(false);
    m_acCerrar =
        accion(m_barra, QStringLiteral("btCerrar"),
               QCoreApplication::translate("TVRBPrev", "Cerrar"), QStyle::SP_DialogCloseButton);
    m_barra->addSeparator();

    m_edPagina = new QLineEdit(m_barra);
    m_edPagina->setObjectName(QStringLiteral("edPagina"));
    m_edPagina->setToolTip(QCoreApplication::translate("TVRBPrev", "Ir a la página ..."));
    m_edPagina->setMaxLength(5);
    // The pattern also accepts an empty field, so Return on it still reaches edPaginaEnter; the
    // empty text reads as 0 and irAPagina raises it to page 1 if there are pages.
    m_edPagina->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_edPagina));
    m_edPagina->setText(QStringLiteral("0"));
    m_edPagina->setFixedWidth(m_edPagina->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_edPagina->setAlignment(Qt::AlignRight);
    m_barra->addWidget(m_edPagina);

    m_Sizer = new QLineEdit(m_barra);
    m_Sizer->setObjectName(QStringLiteral("Sizer"));
    m_Sizer->setToolTip(QCoreApplication::translate("TVRBPrev", "Tamaño de visualización"));
    // At least one digit is required here: QLineEdit emits returnPressed only for text its
    // validator accepts, so Return on an empty field does nothing. "150", "150%" and "150 %" are
    // all accepted.
    m_Sizer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,3} ?%?")), m_Sizer));
    m_Sizer->setFixedWidth(m_Sizer->fontMetrics().horizontalAdvance(QStringLiteral("0000%00")));
    m_Sizer->setAlignment(Qt::AlignRight);
    m_barra->addWidget(m_Sizer);
    // The spin button of the zoom field: one percent a click, repeating while held.
    auto* giro = new QWidget(m_barra);
    giro->setObjectName(QStringLiteral("SizerSpin"));
    giro->setToolTip(
        QCoreApplication::translate("TVRBPrev", "Ampliar / reducir el tamaño de visualización"));
    auto* lg = new QVBoxLayout(giro);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->setSpacing(0);
    m_SizerMas = new QToolButton(giro);
    m_SizerMas->setObjectName(QStringLiteral("SizerMas"));
    m_SizerMas->setArrowType(Qt::UpArrow);
    m_SizerMenos = new QToolButton(giro);
    m_SizerMenos->setObjectName(QStringLiteral("SizerMenos"));
    m_SizerMenos->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_SizerMas, m_SizerMenos}) {
        // With auto-repeat, a button held down keeps emitting clicked, and each click changes the
        // zoom by one percent.
        b->setAutoRepeat(true);
        b->setToolTip(giro->toolTip());
        b->setFixedSize(18, 11);
        lg->addWidget(b);
    }
    m_barra->addWidget(giro);
    m_barra->addSeparator();
    m_acGuardarPdf = accion(m_barra, QStringLiteral("btGuardarPdf"),
                            QCoreApplication::translate("TVRBPrev", "Guardar como PDF"),
                            QStyle::SP_DialogSaveButton);
    // The whole bar fits a screen's width: the zoom buttons show their words, the paging
    // buttons their arrows (their words are in their hints).
    for (QAction* a : {m_acAjustePagina, m_acAjusteAncho, m_acTamano100})
        if (auto* b = qobject_cast<QToolButton*>(m_barra->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {m_acPrimera, m_acAnterior, m_acSiguiente, m_acUltima})
        if (auto* b = qobject_cast<QToolButton*>(m_barra->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);

    ppViewer1 = new VisorInforme(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    setCentralWidget(ppViewer1);
    pnlStatusBar = new QLabel(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    statusBar()->addWidget(pnlStatusBar, 1);

    m_generador = new QTimer(this);
    // With interval 0 the timer fires whenever the event loop has no other events waiting, so
    // painting and clicks get their turn between two slices.
    m_generador->setInterval(0);
    connect(m_generador, &QTimer::timeout, this, &TVRBPrev::generaTramo);

    connect(m_acImprimir, &QAction::triggered, this, &TVRBPrev::btImprimirClick);
    connect(m_acGuardarPdf, &QAction::triggered, this, &TVRBPrev::btGuardarPdfClick);
    // The paging buttons go straight to the viewer, which keeps the page within range; the page
    // field follows through paginaCambiada below.
    connect(m_acPrimera, &QAction::triggered, ppViewer1, &VisorInforme::primera);
    connect(m_acAnterior, &QAction::triggered, ppViewer1, &VisorInforme::anterior);
    connect(m_acSiguiente, &QAction::triggered, ppViewer1, &VisorInforme::siguiente);
    connect(m_acUltima, &QAction::triggered, ppViewer1, &VisorInforme::ultima);
    connect(m_acInterrumpir, &QAction::triggered, this, &TVRBPrev::btInterrumpirClick);
    connect(m_acCerrar, &QAction::triggered, this, &QWidget::close);
    connect(m_edPagina, &QLineEdit::returnPressed, this, &TVRBPrev::edPaginaEnter);
    connect(m_Sizer, &QLineEdit::returnPressed, this, &TVRBPrev::SizerChange);
    // The spin buttons write the new value into the field and take the same path as a typed zoom.
    // Text set from code is not checked by the validator, so the limits come from setZoom: at 999
    // the field briefly holds 1000% and ends at 999% again, and at 10 a step down gives 9%, which
    // returns to 10%.
    connect(m_SizerMas, &QToolButton::clicked, this, [this] {
        m_Sizer->setText(QString::number(int(ppViewer1->zoom()) + 1) + u'%');
        SizerChange();
    });
    connect(m_SizerMenos, &QToolButton::clicked, this, [this] {
        m_Sizer->setText(QString::number(int(ppViewer1->zoom()) - 1) + u'%');
        SizerChange();
    });
    connect(ppViewer1, &VisorInforme::paginaCambiada, this, [this](int n) {
        m_edPagina->setText(QString::number(n));
        zoomCambiado(ppViewer1->zoom());
    });
    connect(ppViewer1, &VisorInforme::zoomCambiado, this, &TVRBPrev::zoomCambiado);
    connect(ppViewer1, &VisorInforme::estadoCambiado, pnlStatusBar, &QLabel::setText);
    connect(ppViewer1, &VisorInforme::ocupadoCambiado, this, &TVRBPrev::ocupadoCambiado);
    // The viewer had its starting zoom before the signals were connected, so the field is filled
    // by hand this once.
    zoomCambiado(ppViewer1->zoom());
}

TVRBPrev::~TVRBPrev() = default;

// Takes over the source and shares the report with the viewer, which sees it as const; rows are
// added only by this window. Without a source, or with a report already finished, the report is
// simply shown and no generation starts.
void TVRBPrev::muestraInforme(std::shared_ptr<InformeMesas> informe,
                              std::unique_ptr<FuenteFilasInforme> fuente, const QString& nombre)
{
    m_informe = std::move(informe);
    m_fuente = std::move(fuente);
    m_nombre = nombre;
    setWindowTitle(QCoreApplication::translate("TVRBPrev", "Vista Previa"));
    ppViewer1->setInforme(m_informe);
    // Maximised also where no window manager does it.
    if (QScreen* pantalla = screen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    if (m_fuente && !m_informe->terminado()) {
        // Marking the viewer busy also clears its interrupted mark from an earlier run and,
        // through ocupadoCambiado, enables the interrupt button before the first slice runs.
        ppViewer1->setOcupado(true);
        m_generador->start();
    }
}

// The timer itself is the flag: it is started in muestraInforme and stopped by terminaGeneracion
// or by closing the window.
bool TVRBPrev::generando() const { return m_generador->isActive(); }

// Adds rows for about kMsPorTramo milliseconds and returns to the event loop. The clock is read
// before each row, so one slow row can make the slice longer. A false from siguiente() means
// either the end of the rows or a failed read, and only error() tells them apart.
void TVRBPrev::generaTramo()
{
    QElapsedTimer reloj;
    reloj.start();
    FilaInforme f;
    while (reloj.elapsed() < kMsPorTramo) {
        if (!m_fuente->siguiente(&f)) {
            // The text is copied because terminaGeneracion frees the source after a failure, and
            // the message below still needs it.
            const QString error = m_fuente->error();
            // Only a clean end closes the report. After a failure it stays unfinished with no
            // source, which is how completaGeneracion knows it must refuse it.
            if (error.isEmpty())
                m_informe->termina();
            // Ending the run before showing the message means the timer is already stopped, so no
            // further slice can run while the message is up.
            terminaGeneracion(!error.isEmpty());
            if (!error.isEmpty())
                Mensajes::error(QCoreApplication::translate("TVRBPrev", "Vista Previa"),
                                QCoreApplication::translate(
                                    "TVRBPrev", "No se han podido leer las personas del "
                                                "informe:\r%1")
                                    .arg(error));
            return;
        }
        m_informe->anadeFila(f);
    }
    // The viewer is told once per slice rather than once per row; the first call that finds a page
    // shows page 1, and later ones update the count in the status line.
    ppViewer1->paginasCambiadas();
}

// Common end of a run, reached when the rows are used up, when reading fails and when the clerk
// stops it. `interrumpida` is true for the last two, and the source's error text separates them.
void TVRBPrev::terminaGeneracion(bool interrumpida)
{
    m_generador->stop();
    // A report stopped by the clerk keeps its source, so that it can still be finished
    // before it is printed or saved; one that ended or failed reading needs it no more.
    if (!interrumpida || !m_fuente || !m_fuente->error().isEmpty())
        m_fuente.reset();
    // The mark is set while the viewer is still busy, so the text built by setOcupado(false)
    // already includes it. If an interrupted report has just been completed, the viewer is no
    // longer busy: this call then removes the mark and setOcupado returns at once.
    ppViewer1->setInterrumpido(interrumpida);
    ppViewer1->setOcupado(false);
    ppViewer1->paginasCambiadas();
}

// Returns true only when the report is finished. The caller must have checked that there is a
// report, since it is used here without a test.
bool TVRBPrev::completaGeneracion(const QString& accion)
{
    if (m_informe->terminado())
        return true;
    if (!m_fuente) {
        // Reading the people failed: what is on screen is not the whole report.
        Mensajes::aviso(QCoreApplication::translate("TVRBPrev", "Vista Previa"),
                        QCoreApplication::translate(
                            "TVRBPrev", "El informe está incompleto: no se pudieron leer todas "
                                        "las personas.\rUn informe incompleto no se puede %1.")
                            .arg(accion));
        return false;
    }
    // A report still being generated skips the question and is completed directly; only one that
    // was stopped asks first, and a refusal leaves it as it was, source included.
    if (!generando() &&
        !Mensajes::pregunta(QCoreApplication::translate("TVRBPrev", "Vista Previa"),
                            QCoreApplication::translate(
                                "TVRBPrev", "El informe está incompleto: se interrumpió su "
                                            "preparación y le faltan páginas (y la copia para "
                                            "el juez).\rPara %1 hay que terminarlo antes. "
                                            "¿Desea terminarlo ahora?")
                                .arg(accion),
                            false))
        return false;
    // The rest is read in one go without returning to the event loop, so the window does not
    // respond meanwhile and the wait cursor covers the whole application. The timer cannot fire
    // during the loop either, so no slice takes rows from the same source.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FilaInforme f;
    while (m_fuente->siguiente(&f))
        m_informe->anadeFila(f);
    const bool ok = m_fuente->error().isEmpty();
    if (ok)
        m_informe->termina();
    // Both the outcome and the text have to be taken from the source before it is freed on the
    // next line.
    const QString error = m_fuente->error();
    m_fuente.reset();
    // Stops the timer if it was still running. This must happen before control returns to the
    // event loop, because generaTramo uses m_fuente without testing it and the source is now gone.
    terminaGeneracion(!ok);
    // Restored before the message, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        Mensajes::error(QCoreApplication::translate("TVRBPrev", "Vista Previa"),
                        QCoreApplication::translate(
                            "TVRBPrev", "No se han podido leer las personas del informe:\r%1")
                            .arg(error));
    return ok;
}

// Without the test, a call outside a run would mark a finished report as interrupted and show that
// in the status line.
void TVRBPrev::btInterrumpirClick()
{
    if (generando())
        terminaGeneracion(true);
}

// The null test has to come first, as completaGeneracion uses the report. The word passed
// completes its messages, as in "no se puede imprimir".
void TVRBPrev::btImprimirClick()
{
    if (!m_informe || !completaGeneracion(QStringLiteral("imprimir")))
        return;
    ImprimeInformeConDialogo(this, *m_informe, m_nombre);
}

// Goes through the same check as printing, so a PDF is never made from a report that is not
// finished.
void TVRBPrev::btGuardarPdfClick()
{
    if (!m_informe || !completaGeneracion(QStringLiteral("guardar")))
        return;
    GuardaInformePdfConDialogo(this, *m_informe, m_carpetaPdf, m_nombre);
}

// The field is rewritten because paginaCambiada is emitted only when the page changes. With page
// 10 of 10 on screen, typing 99 is brought down to 10, no signal follows, and the last line
// replaces the 99.
void TVRBPrev::edPaginaEnter()
{
    ppViewer1->irAPagina(m_edPagina->text().toInt());
    m_edPagina->setText(QString::number(ppViewer1->pagina()));
}

// Applies the zoom in the field, with or without the percent sign: "150 %" becomes "150 " and,
// once trimmed, 150. Zero or unreadable text changes nothing and the field goes back to the
// current zoom.
void TVRBPrev::SizerChange()
{
    QString t = m_Sizer->text();
    t.remove(QLatin1Char('%'));
    bool ok = false;
    const int z = t.trimmed().toInt(&ok);
    if (!ok || z <= 0) {
        zoomCambiado(ppViewer1->zoom());
        return;
    }
    // A zoom typed or spun by the clerk is no longer any of the three fitted sizes.
    for (QAction* a : m_ajustes->actions())
        a->setChecked(false);
    ppViewer1->setZoom(z);
    // Needed when setZoom finds nothing to change and emits no signal: at 10 %, typing 5 is raised
    // to 10 and the field would otherwise keep the 5.
    zoomCambiado(ppViewer1->zoom());
}

void TVRBPrev::pulsaAjuste(QAction* a)
{
    if (!a->isChecked())
        return; // pressing a pressed button only releases it
    if (a == m_acAjustePagina)
        ppViewer1->setAjuste(VisorInforme::Ajuste::Pagina);
    else if (a == m_acAjusteAncho)
        ppViewer1->setAjuste(VisorInforme::Ajuste::Ancho);
    else
        ppViewer1->setAjuste(VisorInforme::Ajuste::Ninguno);
    // Writes the resulting zoom even if it did not change, which also removes a value typed but
    // not confirmed with Return.
    zoomCambiado(ppViewer1->zoom());
}

// Shows the zoom rounded to a whole percent. setText does not emit returnPressed, so this never
// leads back into SizerChange.
void TVRBPrev::zoomCambiado(double porcentaje)
{
    m_Sizer->setText(QString::number(qRound(porcentaje)) + u'%');
}

// While a report is being generated, the page and zoom fields and the spin buttons are disabled
// and the interrupt button is enabled; when it ends they swap. The paging buttons are left alone,
// so the pages already prepared can be looked through.
void TVRBPrev::ocupadoCambiado(bool ocupado)
{
    m_Sizer->setEnabled(!ocupado);
    m_edPagina->setEnabled(!ocupado);
    m_SizerMas->setEnabled(!ocupado);
    m_SizerMenos->setEnabled(!ocupado);
    m_acInterrumpir->setEnabled(ocupado);
    const QCursor cursor = ocupado ? QCursor(Qt::WaitCursor) : QCursor(Qt::ArrowCursor);
    ppViewer1->viewport()->setCursor(cursor);
    pnlStatusBar->setCursor(cursor);
    if (QWidget* b = m_barra->widgetForAction(m_acInterrumpir))
        b->setCursor(Qt::ArrowCursor);
    // Moving the pointer to where it is makes the new cursor show at once.
    QCursor::setPos(QCursor::pos());
}

// The deletion requested by WA_DeleteOnClose happens later, from the event loop, so the timer is
// stopped here to keep further slices from running until then.
void TVRBPrev::closeEvent(QCloseEvent* evento)
{
    m_generador->stop();
    QMainWindow::closeEvent(evento);
}
