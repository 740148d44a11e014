/*
 * Shows the incidents of a draw as a bold status line over a read-only memo, with a button that
 * leads back to the general data. PonEstadoIncidencias refreshes the two texts and ponSorteoNulo
 * shows or hides the button; neither calls the other, so a caller that wants both must make both
 * calls. A click on the button is only passed on as the signal corregirDatosGenerales, and the
 * page itself does not navigate.
 */
#include "draw/ui/PaginaIncidencias.h"

#include "draw/Contabilidad.h"
#include "util/Mensajes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QCoreApplication>

PaginaIncidencias::PaginaIncidencias(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    m_lbInc1 = new QLabel(this);
    m_lbInc1->setObjectName(QStringLiteral("lbInc1"));
    // A label does not paint its own background by default; without this the yellow set below
    // would not show.
    m_lbInc1->setAutoFillBackground(true);
    QPalette p = m_lbInc1->palette();
    p.setColor(QPalette::Window, Qt::yellow);
    p.setColor(QPalette::WindowText, Qt::black);
    m_lbInc1->setPalette(p);
    QFont f = m_lbInc1->font();
    f.setBold(true);
    m_lbInc1->setFont(f);
    m_lbInc1->setMargin(6);
    // Room for the two lines of the void-run status, so the layout never clips it.
    m_lbInc1->setMinimumHeight(QFontMetrics(f).lineSpacing() * 2 + 2 * m_lbInc1->margin() + 4);
    m_lbInc1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_memoInc = new QPlainTextEdit(this);
    m_memoInc->setObjectName(QStringLiteral("MemoInc"));
    m_memoInc->setReadOnly(true);
    m_memoInc->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memoInc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoInc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_btCorregir =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack),
                        QCoreApplication::translate("PaginaIncidencias",
                                                    "&Corregir los datos generales y repetir el "
                                                    "sorteo"),
                        this);
    m_btCorregir->setObjectName(QStringLiteral("btCorregirDatosGenerales"));
    m_btCorregir->setToolTip(QCoreApplication::translate(
        "PaginaIncidencias", "Vuelve a la página 1 (Datos generales del sorteo)"));
    // Inside a dialog, a push button would otherwise become an automatic default that Enter can
    // press.
    m_btCorregir->setAutoDefault(false);
    m_btCorregir->setVisible(false);
    connect(m_btCorregir, &QPushButton::clicked, this,
            &PaginaIncidencias::corregirDatosGenerales);
    auto* fila = new QHBoxLayout;
    fila->addWidget(m_btCorregir);
    fila->addStretch();
    l->addWidget(m_lbInc1);
    l->addWidget(m_memoInc, 1);
    l->addLayout(fila);
}

void PaginaIncidencias::ponSorteoNulo(bool nulo)
{
    m_btCorregir->setVisible(nulo);
}

void PaginaIncidencias::PonEstadoIncidencias()
{
    try {
        // Set before the list is read, so if Incidencias() throws, the new status stands above the
        // memo's earlier text.
        m_lbInc1->setText(Mensajes::conSaltos(TextoEstadoIncidencias()));
        const QStringList incidencias = Incidencias();
        if (incidencias.isEmpty())
            return;
        QString texto;
        for (QString inc : incidencias) {
            // The pair goes first: if lone returns were replaced before it, "a\r\nb" would become
            // "a\n\nb" and gain a blank line.
            inc.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            inc.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // The blank line after each incident keeps those that span several lines apart.
            texto += inc + QStringLiteral("\n\n");
        }
        m_memoInc->setPlainText(texto);
    } catch (const ErrorBaseDatos& e) {
        Mensajes::error(
            QCoreApplication::translate("PaginaIncidencias", "Incidencias"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("PaginaIncidencias",
                                            "No se han podido leer las incidencias del sorteo."),
                e.mensaje()));
    }
}
