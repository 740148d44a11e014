/*
 * Prints one letter for one fixed person: the grid source, load order and draw are taken at
 * construction and stay as they are, and only the template can change while the dialog is open.
 * abre() builds the dialog, proposes a template and runs it modally. Printing is checked first
 * with CompruebaDocumento and then done with EmiteDocumento on the same request; a failed check
 * leaves the dialog open, while an emission closes it.
 */
#include "documents/ui/ImprInd.h"

#include "documents/Documentos.h"
#include "documents/Plantillas.h"
#include "documents/ui/ImpresionCartas.h"
#include "util/Mensajes.h"
#include "widgets/CursorEspera.h"
#include "widgets/Dialogos.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

TVImprInd::TVImprInd(const QString& carpeta, OrigenFusion sQCarga, int ordenCarga, int numSorteo,
                     QWidget* parent)
    : QDialog(parent), m_carpeta(carpeta), m_origen(sQCarga), m_ordenCarga(ordenCarga),
      m_numSorteo(numSorteo)
{
    setObjectName(QStringLiteral("TVImprInd"));
    setWindowTitle(QCoreApplication::translate(
        "ImprInd", "Impresión individual de notificaciones y cartas personalizadas"));
    auto* etiqueta = new QLabel(
        QCoreApplication::translate("ImprInd", "Modelo de notificación o carta personalizada"),
        this);
    m_edWordMergeDocument = new QLineEdit(this);
    m_edWordMergeDocument->setObjectName(QStringLiteral("edWordMergeDocument"));
    m_edWordMergeDocument->setMinimumWidth(420);
    auto* examinar = new QToolButton(this);
    examinar->setObjectName(QStringLiteral("btElegirPlantilla"));
    examinar->setText(QStringLiteral("..."));
    examinar->setToolTip(QCoreApplication::translate("ImprInd", "Elegir plantilla"));
    auto* imprimir = new QPushButton(QCoreApplication::translate("ImprInd", "Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("ToolbarButton971"));
    // As the default button, it also takes Enter pressed in the template field.
    imprimir->setDefault(true);
    auto* cerrar = new QPushButton(QCoreApplication::translate("ImprInd", "Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("btCerrar"));

    auto* fila = new QHBoxLayout;
    fila->addWidget(m_edWordMergeDocument, 1);
    fila->addWidget(examinar);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(imprimir);
    botones->addWidget(cerrar);
    // Given `this`, the layout becomes the dialog's own; addLayout() then hands it the two rows,
    // so none of these objects needs deleting by hand.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiqueta);
    todo->addLayout(fila);
    todo->addSpacing(8);
    todo->addLayout(botones);

    connect(examinar, &QToolButton::clicked, this, &TVImprInd::eligePlantilla);
    connect(imprimir, &QPushButton::clicked, this, &TVImprInd::ToolbarButton971Click);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TVImprInd::modeloReclamacion()
{
    return QCoreApplication::translate("ImprInd", "Reclamación al censo electoral");
}

int TVImprInd::abre(QWidget* parent, const QString& carpeta, const QString& titulo,
                    OrigenFusion sQCarga, int ordenCarga, int numSorteo,
                    const QString& modeloPropuesto)
{
    // Lives on the stack: exec() blocks until the dialog is closed, so the widgets are gone when
    // abre() returns QDialog's Accepted or Rejected code.
    TVImprInd d(carpeta, sQCarga, ordenCarga, numSorteo, parent);
    if (!titulo.isEmpty())
        d.setWindowTitle(titulo);
    if (!modeloPropuesto.isEmpty()) {
        // The file of the model that is there (an office's own .dot first); the bare name
        // when there is none, so that "Imprimir" says the document does not exist.
        const QString ruta = PlantillaModelo(carpeta, modeloPropuesto);
        // With no file found, "Reclamación al censo electoral" goes into the field as "Reclamación
        // al censo electoral.dot"; with one found, only its file name goes in, without the folder.
        d.setPlantilla(ruta.isEmpty() ? modeloPropuesto + QStringLiteral(".dot")
                                      : QFileInfo(ruta).fileName());
    }
    return d.exec();
}

void TVImprInd::setPlantilla(const QString& texto)
{
    m_edWordMergeDocument->setText(texto);
}

void TVImprInd::eligePlantilla()
{
    dialogos::PeticionFichero peticion;
    peticion.padre = this;
    peticion.titulo = QCoreApplication::translate("ImprInd", "Elegir plantilla");
    peticion.carpeta = CarpetaWTextos(m_carpeta);
    peticion.filtro = FiltroDialogoPlantillas();
    const QString elegido = dialogos::eligeFichero(peticion);
    // An empty name chooses nothing: the template already in the field stays.
    if (!elegido.isEmpty())
        m_edWordMergeDocument->setText(elegido);
}

void TVImprInd::ToolbarButton971Click()
{
    PeticionDocumento peticion;
    peticion.modelo = Modelo::Personalizado;
    peticion.carpeta = m_carpeta;
    peticion.plantilla = m_edWordMergeDocument->text();
    peticion.persona = PersonaDocumento{m_origen, m_ordenCarga, m_numSorteo};
    peticion.salida = SalidaDocumento::Pantalla;
    // The check comes before the wait cursor and the merge; a result such as a missing template is
    // shown and the dialog stays open, with the field ready to be corrected.
    const ResultadoDocumento listo = CompruebaDocumento(peticion);
    // Nobody standing on the grid leaves nothing to print: the dialog stays, silent.
    if (listo.estado == ResultadoDocumento::SinPersonas)
        return;
    if (!listo.hecho()) {
        MuestraResultadoDocumento(listo, windowTitle());
        return;
    }
    // The lambda bounds the life of `espera`: it is destroyed as soon as EmiteDocumento returns,
    // before any message box opens.
    const ResultadoDocumento r = [&] {
        const CursorEspera espera;
        return EmiteDocumento(peticion);
    }();
    if (r.estado == ResultadoDocumento::SinPersonas) {
        // Every row was left out: their messages say so.
        for (const QString& aviso : r.avisos)
            Mensajes::simple(aviso);
    } else {
        MuestraResultadoDocumento(r, windowTitle());
    }
    accept();
}
