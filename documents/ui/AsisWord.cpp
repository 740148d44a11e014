/*
 * Runs a dialog of three pages from which the clerk creates or opens a template in the folder
 * given by CarpetaWTextos. The radio choice on page 1 leads to page 2 (name of a new template) or
 * page 3 (list of existing files), and Previo goes back to page 1 from either. Terminar picks
 * creaDocumento or abreDocumento by the page on show; both finish in AbrePlantillaParaDiseno. The
 * dialog is accepted when they return true and stays open on false, so the clerk can correct the
 * entry. The current page is kept nowhere but in the stacked widget.
 */
#include "documents/ui/AsisWord.h"

#include "documents/Plantillas.h"
#include "util/Codigos.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// A function rather than a constant, so that the text is looked up at each call, after the
// application has installed its translator.
QString kTitulo()
{
    return QCoreApplication::translate("AsisWord", "Documento Word");
}

// The label belongs to padre, which deletes it; callers need not keep the pointer.
QLabel* etiqueta(const QString& texto, QWidget* padre, bool negrita = false)
{
    auto* l = new QLabel(texto, padre);
    if (negrita) {
        // font() gives a copy, so the bold version has to be set back on the label to take effect.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// Every widget gets a parent or is added to a layout of one, so Qt deletes them with the dialog
// and the member pointers are never deleted by hand.
TVAsisWord::TVAsisWord(const QString& carpeta, QWidget* parent)
    : QDialog(parent), m_carpeta(carpeta)
{
    setObjectName(QStringLiteral("TVAsisWord"));
    setWindowTitle(QCoreApplication::translate("AsisWord", "Asistente MS-Word"));
    auto* cabecera =
        etiqueta(QCoreApplication::translate("AsisWord", "Asistente diseño de modelos (MS-Word)"),
                 this, true);
    cabecera->setObjectName(QStringLiteral("lbCabecera"));
    m_lbPagina = new QLabel(this);
    m_lbPagina->setObjectName(QStringLiteral("lbPagina"));

    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("Notebook1"));

    // 1: what to do.
    auto* p1 = new QWidget(m_paginas);
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(etiqueta(QCoreApplication::translate("AsisWord", "Documentos Word"), p1, true));
    l1->addWidget(etiqueta(
        QCoreApplication::translate("AsisWord",
                                    "Este asistente le guiará en la apretura de un documento "
                                    "existente o en"),
        p1));
    l1->addWidget(
        etiqueta(QCoreApplication::translate("AsisWord", "la creación de uno nuevo."), p1));
    auto* grupo = new QGroupBox(QCoreApplication::translate("AsisWord", "  Opciones  "), p1);
    grupo->setObjectName(QStringLiteral("rbOpcion"));
    auto* abrir = new QRadioButton(
        QCoreApplication::translate("AsisWord", "Abrir un documento existente"), grupo);
    abrir->setObjectName(QStringLiteral("rbAbrir"));
    auto* crear = new QRadioButton(
        QCoreApplication::translate("AsisWord", "Crear un nuevo documento"), grupo);
    crear->setObjectName(QStringLiteral("rbCrear"));
    // One button is checked from the start, so checkedId() in btSiguienteClick gives 0 or 1 and
    // not the -1 of a group without a choice.
    abrir->setChecked(true);
    m_rbOpcion = new QButtonGroup(this);
    // These ids are what btSiguienteClick tests: 0 leads to the list of page 3, 1 to the name of
    // page 2.
    m_rbOpcion->addButton(abrir, 0);
    m_rbOpcion->addButton(crear, 1);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(abrir);
    lg->addWidget(crear);
    l1->addWidget(grupo);
    l1->addStretch(1);

    // 2: a new template.
    auto* p2 = new QWidget(m_paginas);
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(
        etiqueta(QCoreApplication::translate("AsisWord", "Creación del documento"), p2, true));
    l2->addWidget(etiqueta(
        QCoreApplication::translate(
            "AsisWord", "Cuando pulse el botón <Terminar>, se abrirá MS-Word con un nuevo"),
        p2));
    l2->addWidget(etiqueta(
        QCoreApplication::translate("AsisWord", "documento en  blanco del tipo plantilla (*.dot)."),
        p2));
    l2->addWidget(etiqueta(
        QCoreApplication::translate(
            "AsisWord", "Indique un nombre descriptivo del documento que va a ser creado, con"),
        p2));
    l2->addWidget(
        etiqueta(QCoreApplication::translate("AsisWord", "un máximo de 255 caracteres."), p2));
    l2->addSpacing(10);
    l2->addWidget(etiqueta(
        QCoreApplication::translate("AsisWord", "Nombre del nuevo documento MS-Word '97"), p2));
    m_cDocumento = new QLineEdit(p2);
    m_cDocumento->setObjectName(QStringLiteral("cDocumento"));
    m_cDocumento->setMaxLength(255);
    l2->addWidget(m_cDocumento);
    l2->addStretch(1);

    // 3: an existing template.
    auto* p3 = new QWidget(m_paginas);
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(
        etiqueta(QCoreApplication::translate("AsisWord", "Elija un documento"), p3, true));
    m_lbDocumentos = new QListWidget(p3);
    m_lbDocumentos->setObjectName(QStringLiteral("lbDocumentos"));
    l3->addWidget(m_lbDocumentos, 1);

    // The order of insertion fixes the indexes 0, 1 and 2, which paginaActual and muestraPagina
    // turn into pages 1, 2 and 3. A page inserted in between would shift the numbers tested in
    // btTerminarClick.
    m_paginas->addWidget(p1);
    m_paginas->addWidget(p2);
    m_paginas->addWidget(p3);

    m_btPrevio = new QPushButton(QCoreApplication::translate("AsisWord", "<< &Previo"), this);
    m_btPrevio->setObjectName(QStringLiteral("btPrevio"));
    m_btSiguiente = new QPushButton(QCoreApplication::translate("AsisWord", "&Siguiente >>"), this);
    m_btSiguiente->setObjectName(QStringLiteral("btSiguiente"));
    m_btTerminar = new QPushButton(QCoreApplication::translate("AsisWord", "&Terminar"), this);
    m_btTerminar->setObjectName(QStringLiteral("btTerminar"));
    m_btCancelar = new QPushButton(QCoreApplication::translate("AsisWord", "&Cancelar"), this);
    m_btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then click one
    // of them, for instance from the list, whose Enter keyPressEvent leaves to QDialog.
    for (QPushButton* b : {m_btPrevio, m_btSiguiente, m_btTerminar, m_btCancelar})
        b->setAutoDefault(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cabecera, 1);
    arriba->addWidget(m_lbPagina);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(m_btPrevio);
    botones->addWidget(m_btSiguiente);
    botones->addSpacing(12);
    botones->addWidget(m_btTerminar);
    botones->addWidget(m_btCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(m_paginas, 1);
    todo->addLayout(botones);
    resize(560, 380);

    connect(m_btSiguiente, &QPushButton::clicked, this, &TVAsisWord::btSiguienteClick);
    connect(m_btPrevio, &QPushButton::clicked, this, &TVAsisWord::btPrevioClick);
    connect(m_btTerminar, &QPushButton::clicked, this, &TVAsisWord::btTerminarClick);
    connect(m_btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click selects the file and finishes in one go; the list is visible only on page 3,
    // so btTerminarClick goes to abreDocumento.
    connect(m_lbDocumentos, &QListWidget::itemDoubleClicked, this, &TVAsisWord::btTerminarClick);

    // The folder is read once, here; files added while the dialog is open do not appear in the
    // list.
    llenaLista();
    m_paginas->setCurrentIndex(0);
    // On opening the counter still counts the three pages.
    m_btPrevio->setEnabled(false);
    m_btSiguiente->setEnabled(true);
    m_btTerminar->setEnabled(false);
    m_lbPagina->setText(QCoreApplication::translate("AsisWord", "Página 1/3"));
}

// Pages count from 1, the stacked widget from 0.
int TVAsisWord::paginaActual() const
{
    return m_paginas->currentIndex() + 1;
}

void TVAsisWord::llenaLista()
{
    // Names are taken whole, with their extension, because abreDocumento joins them to the folder
    // as they stand. There is no filter by type; subfolders and hidden files are left out.
    // IgnoreCase keeps "alfa" before "Zeta".
    const QDir dir(CarpetaWTextos(m_carpeta));
    m_lbDocumentos->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Takes a page from 1 to 3 and sets the buttons to match. Pages 2 and 3 are alternatives, so each
// is the second and last step: page 3 shows "Página 2/2", with Siguiente off and Terminar on.
void TVAsisWord::muestraPagina(int pagina)
{
    m_paginas->setCurrentIndex(pagina - 1);
    const bool primera = pagina == 1;
    m_btPrevio->setEnabled(!primera);
    m_btSiguiente->setEnabled(primera);
    m_btTerminar->setEnabled(!primera);
    m_lbPagina->setText(primera ? QCoreApplication::translate("AsisWord", "Página 1/2")
                                : QCoreApplication::translate("AsisWord", "Página 2/2"));
    if (pagina == 2)
        m_cDocumento->setFocus();
    else if (pagina == 3)
        m_lbDocumentos->setFocus();
}

void TVAsisWord::btSiguienteClick()
{
    muestraPagina(m_rbOpcion->checkedId() == 1 ? 2 : 3);
}

void TVAsisWord::btPrevioClick()
{
    muestraPagina(1);
}

// Page 1 has nothing to finish and gives false, which leaves the dialog open.
void TVAsisWord::btTerminarClick()
{
    const bool hecho = paginaActual() == 2 ? creaDocumento()
                                            : paginaActual() == 3 ? abreDocumento() : false;
    if (hecho)
        accept();
}

// Returns false, keeping the dialog open, while no template has been made: empty name, overwriting
// declined, no blank template or a failed copy. Once the copy exists it returns true.
bool TVAsisWord::creaDocumento()
{
    // A name of blanks alone becomes empty here and is refused below.
    const QString nombre = m_cDocumento->text().trimmed();
    if (nombre.isEmpty()) {
        Mensajes::aviso(kTitulo(), QCoreApplication::translate(
                                       "AsisWord", "Debe indicar el nombre del documento Word."));
        return false;
    }
    // The new template is of the kind of the blank one: an office's own Plantilla.dot gives
    // .dot files, ours gives flat ODF.
    const QString plantilla = PlantillaModelo(m_carpeta, QStringLiteral("Plantilla"));
    // suffix() gives the part after the last dot, without the dot: with a blank template
    // Plantilla.dot, the name Carta becomes Carta.dot. The "dot" used when there is no blank
    // template only serves the question about an existing file, since the function stops right
    // after it.
    const QString extension =
        plantilla.isEmpty() ? QStringLiteral("dot") : QFileInfo(plantilla).suffix();
    const QString destino =
        QDir(CarpetaWTextos(m_carpeta)).filePath(nombre + u'.' + extension);
    if (QFileInfo::exists(destino) &&
        !Mensajes::pregunta(kTitulo(),
                            QCoreApplication::translate(
                                "AsisWord", "EL DOCUMENTO INDICADO YA EXISTE\r\r     ¿ Desea "
                                            "sobreescribir el archivo ?\r"),
                            true))
        return false;
    if (plantilla.isEmpty()) {
        Mensajes::aviso(kTitulo(),
                        QCoreApplication::translate(
                            "AsisWord", "No existe la plantilla para la creación de nuevos "
                                        "documentos."));
        return false;
    }
    if (!CopiaFichero(plantilla, destino) || !QFileInfo::exists(destino)) {
        Mensajes::aviso(kTitulo(), QCoreApplication::translate(
                                       "AsisWord", "El documento Word no pudo ser creado."));
        return false;
    }
    // Override cursors are stacked, so this one needs exactly one restore, done before any error
    // box so that the box does not appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = AbrePlantillaParaDiseno(m_carpeta, destino, &error);
    QApplication::restoreOverrideCursor();
    // The template has been made: the assistant closes also when Writer did not start, and
    // says so.
    if (!ok)
        Mensajes::error(kTitulo(), error);
    return true;
}

// Returns false only when no file is chosen. If Writer cannot be opened the error is shown and the
// result is still true, so the dialog closes as it does in creaDocumento.
bool TVAsisWord::abreDocumento()
{
    QListWidgetItem* elegido = m_lbDocumentos->currentItem();
    // An item can be current without being selected, as when the list merely receives the focus;
    // asking for both avoids opening a file the clerk did not pick.
    if (!elegido || !elegido->isSelected()) {
        Mensajes::aviso(kTitulo(), QCoreApplication::translate("AsisWord", "Elija un documento"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = AbrePlantillaParaDiseno(
        m_carpeta, QDir(CarpetaWTextos(m_carpeta)).filePath(elegido->text()), &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        Mensajes::error(kTitulo(), error);
    return true;
}

void TVAsisWord::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves to the next control, as everywhere in the program.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget()) && focusWidget() != m_lbDocumentos) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Empties the whole stack of override cursors, so that a wait cursor set by whoever opens the
// dialog does not stay over it. A later restore by that caller finds the stack empty and does
// nothing.
void TVAsisWord::showEvent(QShowEvent* evento)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QDialog::showEvent(evento);
}
