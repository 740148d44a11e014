#include "widgets/VisorPdf.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>

VisorPdf::VisorPdf(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_documento(new QPdfDocument(this)), m_vista(new QPdfView(this))
{
    setObjectName(QStringLiteral("VisorPdf"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_vista->setObjectName(QStringLiteral("vistaPdf"));
    m_vista->setDocument(m_documento);
    m_vista->setPageMode(QPdfView::PageMode::MultiPage);
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_vista);
    QSize tam(900, 1000);
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() - QSize(40, 60));
    resize(tam);
}

bool VisorPdf::abre(const QString& ruta)
{
    setWindowTitle(QFileInfo(ruta).completeBaseName());
    return m_documento->load(ruta) == QPdfDocument::Error::None;
}

int VisorPdf::paginas() const
{
    return m_documento->pageCount();
}
