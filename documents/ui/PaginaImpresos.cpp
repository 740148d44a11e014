/*
 * Gathers the clerk's choice of model, range, post and dates, and starts the printing of it. The
 * ids of the checked radio buttons are cast straight to enums, so the order of the captions
 * matters. PrintButtonClick reads the widgets at that moment and splits the work: letters go to
 * ImprimeModeloCartas, which shows its own messages, while station reports come back from
 * EmiteDocumento as a report and a row source that emiteInforme prints or hands to a preview.
 * setSorteo() and setCarpeta() have to be called before that, since the filters and the paths are
 * built from them.
 */
#include "documents/ui/PaginaImpresos.h"

#include "documents/Documentos.h"
#include "documents/Plantillas.h"
#include "documents/ui/ImpresionCartas.h"
#include "documents/ui/ImpresionInforme.h"
#include "documents/ui/TVRBPrev.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"
#include "widgets/Dialogos.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Builds a box of radio buttons in which a button's id is its position in `textos`, and its object
// name is `nombre` plus that number, as in "rbPV0". The first is checked, so checkedId() gives a
// choice from the start; `textos` must not be empty, or button(0) would be null. The box owns the
// group and the buttons, and `grupo` only receives a pointer to the group.
QGroupBox* grupoOpciones(QWidget* padre, const QString& nombre, const QString& titulo,
                         const QStringList& textos, QButtonGroup** grupo)
{
    auto* caja = new QGroupBox(titulo, padre);
    caja->setObjectName(nombre);
    auto* lo = new QVBoxLayout(caja);
    lo->setSpacing(2);
    *grupo = new QButtonGroup(caja);
    for (int i = 0; i < textos.size(); ++i) {
        auto* rb = new QRadioButton(textos.at(i), caja);
        rb->setObjectName(nombre + QString::number(i));
        (*grupo)->addButton(rb, i);
        lo->addWidget(rb);
    }
    (*grupo)->button(0)->setChecked(true);
    return caja;
}

// Section field: three digits (or blanks) and one character forced to upper case.
QLineEdit* campoSeccion(QWidget* padre, const QString& nombre, const QString& valor)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setMaxLength(4);
    // Accepts up to three digits or blanks and then one character of any kind: "12a" passes and is
    // turned into "12A". setMaxLength() holds the total to four.
    c->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ]{0,3}.?")), c));
    c->setText(valor);
    // textEdited fires for typing and not for setText(), so the correction does not call itself.
    // setText() sends the cursor to the end; putting `pos` back lets the clerk go on typing in the
    // middle of the text.
    QObject::connect(c, &QLineEdit::textEdited, c, [c](const QString& t) {
        const QString mayus = t.toUpper();
        if (mayus != t) {
            const int pos = c->cursorPosition();
            c->setText(mayus);
            c->setCursorPosition(pos);
        }
    });
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    return c;
}

QSpinBox* campoDistrito(QWidget* padre, const QString& nombre, int valor)
{
    auto* c = new QSpinBox(padre);
    c->setObjectName(nombre);
    // The page opens with 0 and 99, the two ends of this range, so the district filter starts as
    // wide as it can be.
    c->setRange(0, 99);
    c->setValue(valor);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
    return c;
}

QDateEdit* campoFecha(QWidget* padre, const QString& nombre, const QDate& valor)
{
    // Typed as ddmmaaaa, ddmmaa or dd/mm/aaaa, as every date of the program, or picked in the
    // calendar.
    auto* c = new CampoFecha(padre);
    c->setObjectName(nombre);
    // calendarWidget() is null unless the calendar popup is on, so CampoFecha has to switch it on
    // in its constructor.
    c->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    c->setDate(valor);
    c->setEnabled(false);
    return c;
}

} // namespace

PaginaImpresos::PaginaImpresos(QWidget* parent) : QWidget(parent)
{
    auto* principal = new QVBoxLayout(this);

    // The order of these captions must follow the values of Modelo, because modelo() casts the id
    // of the checked button. A caption inserted in the middle would shift the ids after it: the
    // custom models, now id 3, would become id 4.
    m_rbTipoInforme = grupoOpciones(
        this, QStringLiteral("rbTipoInforme"),
        QCoreApplication::translate(
            "PaginaImpresos",
            " MODELOS     (** Envíe una muestra de los modelos oficiales a su Junta "
            "Electoral para su aprobación **)    "),
        {QCoreApplication::translate(
             "PaginaImpresos",
             "<N.2> Comunicación de la Composición de las Mesas a los Jueces de Paz y "
             "Junta Electoral de Zona"),
         QCoreApplication::translate(
             "PaginaImpresos",
             "<N.1a y N.1b> Nombramiento y Citación de Miembros de Mesa / Acuse de "
             "recibo"),
         QCoreApplication::translate(
             "PaginaImpresos",
             "<N.1c y N.1d> Comunicación Datos Identificación al Juez de Paz o 1ª "
             "Instancia / Comunic.Datos Idtf. (copia)"),
         QCoreApplication::translate("PaginaImpresos",
                                     "Otros modelos personalizados (no oficiales)"),
         QCoreApplication::translate("PaginaImpresos",
                                     "<C-7.3> Constitución de las Mesas Electorales")},
        &m_tipos);
    connect(m_tipos, &QButtonGroup::idClicked, this, [this] { rbTipoInformeClick(); });
    principal->addWidget(m_rbTipoInforme);

    // The template of a model of the clerk's own.
    m_lbedWordMergeDocument = new QLabel(
        QCoreApplication::translate("PaginaImpresos", "Elija un modelo personalizado (no oficial)"),
        this);
    m_lbedWordMergeDocument->setObjectName(QStringLiteral("lbedWordMergeDocument"));
    // Field and button share one container, so rbTipoInformeClick() shows or hides both with a
    // single call.
    m_plantilla = new QWidget(this);
    auto* lp = new QHBoxLayout(m_plantilla);
    lp->setContentsMargins(0, 0, 0, 0);
    m_edWordMergeDocument = new QLineEdit(m_plantilla);
    m_edWordMergeDocument->setObjectName(QStringLiteral("edWordMergeDocument"));
    m_btPlantilla = new QToolButton(m_plantilla);
    m_btPlantilla->setObjectName(QStringLiteral("btedWordMergeDocument"));
    m_btPlantilla->setText(QStringLiteral("..."));
    m_btPlantilla->setToolTip(QCoreApplication::translate("PaginaImpresos", "Elegir plantilla"));
    connect(m_btPlantilla, &QToolButton::clicked, this, [this] { eligePlantilla(); });
    lp->addWidget(m_edWordMergeDocument, 1);
    lp->addWidget(m_btPlantilla);
    principal->addWidget(m_lbedWordMergeDocument);
    principal->addWidget(m_plantilla);

    auto* fila = new QHBoxLayout;
    // salidaPorImpresora() tests for id 1, so "Impresora" has to stay second.
    m_rbSalidaPor = grupoOpciones(this, QStringLiteral("rbSalidaPor"),
                                  QCoreApplication::translate("PaginaImpresos", " Salida por "),
                                  {QCoreApplication::translate("PaginaImpresos", "Vista previa"),
                                   QCoreApplication::translate("PaginaImpresos", "Impresora")},
                                  &m_salidas);
    fila->addWidget(m_rbSalidaPor);

    auto* rangos = new QGroupBox(this);
    rangos->setObjectName(QStringLiteral("gbRangos"));
    auto* g = new QGridLayout(rangos);
    m_cDt1 = campoDistrito(rangos, QStringLiteral("cDt1"), 0);
    m_cDt2 = campoDistrito(rangos, QStringLiteral("cDt2"), 99);
    // As plain text, a blank sorts before digits and letters, so four blanks to "999Z" spans
    // sections such as "001A".
    m_cSec1 = campoSeccion(rangos, QStringLiteral("cSec1"), QStringLiteral("    "));
    m_cSec2 = campoSeccion(rangos, QStringLiteral("cSec2"), QStringLiteral("999Z"));
    g->addWidget(
        new QLabel(QCoreApplication::translate("PaginaImpresos", "Desde distrito"), rangos), 0, 0);
    g->addWidget(m_cDt1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("hasta"), rangos), 0, 2);
    g->addWidget(m_cDt2, 0, 3);
    g->addWidget(new QLabel(QCoreApplication::translate("PaginaImpresos", "Desde sección"), rangos),
                 1, 0);
    g->addWidget(m_cSec1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("hasta"), rangos), 1, 2);
    g->addWidget(m_cSec2, 1, 3);
    g->setColumnStretch(4, 1);
    fila->addWidget(rangos);

    // These positions are cast to FiltroCargo in filtros(), so they must keep the order of that
    // enum.
    m_rbPV = grupoOpciones(
        this, QStringLiteral("rbPV"),
        QCoreApplication::translate("PaginaImpresos", "  Filtro por "),
        {QCoreApplication::translate("PaginaImpresos", "Presidentes, vocales y suplentes"),
         QCoreApplication::translate("PaginaImpresos", "Presidentes y suplentes"),
         QCoreApplication::translate("PaginaImpresos", "Vocales y suplentes")},
        &m_cargos);
    fila->addWidget(m_rbPV);
    fila->addStretch();
    principal->addLayout(fila);

    auto* fechas = new QHBoxLayout;
    m_ckSoloSustituciones = new QCheckBox(
        QCoreApplication::translate("PaginaImpresos",
                                    "Imprimir solo las sustituciones realizadas entre el día"),
        this);
    m_ckSoloSustituciones->setObjectName(QStringLiteral("ckSoloSustituciones"));
    connect(m_ckSoloSustituciones, &QCheckBox::clicked, this,
            [this] { ckSoloSustitucionesClick(); });
    // Both days start at today's: the substitutions of the day are the ones whose letters go out.
    m_cFechasustitucion1 = campoFecha(this, QStringLiteral("cFechasustitucion1"), Reloj::hoy());
    m_cFechasustitucion2 = campoFecha(this, QStringLiteral("cFechasustitucion2"), Reloj::hoy());
    fechas->addWidget(m_ckSoloSustituciones);
    fechas->addWidget(m_cFechasustitucion1);
    fechas->addWidget(new QLabel(QStringLiteral("y"), this));
    fechas->addWidget(m_cFechasustitucion2);
    fechas->addStretch();
    principal->addLayout(fechas);

    m_PrintButton = new QPushButton(
        QCoreApplication::translate("PaginaImpresos", "&Imprimir el modelo indicado"), this);
    m_PrintButton->setObjectName(QStringLiteral("PrintButton"));
    m_PrintButton->setToolTip(QCoreApplication::translate(
        "PaginaImpresos", "Impresión de notificaciones  y\ncartas "
                          "personalizadas del\nelector en el que esté siuado"));
    QFont negrita = m_PrintButton->font();
    negrita.setBold(true);
    m_PrintButton->setFont(negrita);
    // Taken after the bold font is set, as sizeHint() depends on it: a hint of 24 pixels gives 24
    // * 3 / 2 = 36.
    m_PrintButton->setMinimumHeight(m_PrintButton->sizeHint().height() * 3 / 2);
    connect(m_PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    auto* boton = new QHBoxLayout;
    boton->addWidget(m_PrintButton);
    boton->addStretch();
    principal->addLayout(boton);
    principal->addStretch();

    // The initial setChecked() raised no idClicked, so the widgets of the custom model are shown
    // or hidden here by hand. It comes last because the slot touches m_rbPV and the template
    // widgets, which must exist by then.
    rbTipoInformeClick();
}

void PaginaImpresos::setSorteo(int numSorteo) { m_sorteo = numSorteo; }

// Read anew at each print and template choice, so a change takes effect with the next one;
// previews already open are not told.
void PaginaImpresos::setCarpeta(const QString& carpeta) { m_carpeta = carpeta; }

QString PaginaImpresos::carpetaPlantillas() const
{
    return QDir(m_carpeta).filePath(QStringLiteral("WTextos"));
}

Modelo PaginaImpresos::modelo() const { return static_cast<Modelo>(m_tipos->checkedId()); }

bool PaginaImpresos::salidaPorImpresora() const { return m_salidas->checkedId() == 1; }

void PaginaImpresos::rbTipoInformeClick()
{
    // Hiding m_rbPV does not reset it: its checked button stays, and filtros() still reads it.
    const bool propio = modelo() == Modelo::Personalizado;
    m_lbedWordMergeDocument->setVisible(propio);
    m_plantilla->setVisible(propio);
    m_rbPV->setVisible(propio);
}

void PaginaImpresos::ckSoloSustitucionesClick()
{
    const bool si = m_ckSoloSustituciones->isChecked();
    m_cFechasustitucion1->setEnabled(si);
    m_cFechasustitucion2->setEnabled(si);
}

void PaginaImpresos::eligePlantilla()
{
    dialogos::PeticionFichero peticion;
    peticion.padre = this;
    peticion.titulo = QCoreApplication::translate("PaginaImpresos", "Elegir plantilla");
    peticion.carpeta = carpetaPlantillas();
    peticion.filtro = FiltroDialogoPlantillas();
    const QString f = dialogos::eligeFichero(peticion);
    // An empty name leaves the typed template as it was; a chosen one goes in with the platform's
    // separators, backslashes on Windows.
    if (!f.isEmpty())
        m_edWordMergeDocument->setText(QDir::toNativeSeparators(f));
}

FiltrosAvisos PaginaImpresos::filtros() const
{
    FiltrosAvisos f;
    f.numSorteo = m_sorteo;
    f.distrito1 = m_cDt1->value();
    f.distrito2 = m_cDt2->value();
    f.seccion1 = m_cSec1->text();
    f.seccion2 = m_cSec2->text();
    // The post filter is seen only with the custom model, so it narrows only that model: a
    // choice left from it never takes the presidents' letters out of model 1.
    f.cargo = static_cast<FiltroCargo>(m_cargos->checkedId());
    // The two days are copied below even with the box off, so whoever reads the filters has to
    // look at this flag first.
    f.soloSustituciones = m_ckSoloSustituciones->isChecked();
    // An emptied day leaves that end of the range open.
    f.fechaSustitucion1 = m_cFechasustitucion1->date();
    f.fechaSustitucion2 = m_cFechasustitucion2->date() == CampoFecha::sinFecha()
                              ? m_cFechasustitucion2->maximumDate()
                              : m_cFechasustitucion2->date();
    return FiltrosDelModelo(modelo(), f);
}

void PaginaImpresos::PrintButtonClick()
{
    const Modelo m = modelo();
    const FiltrosAvisos f = filtros();
    if (!EsInforme(m)) {
        imprimeCartas(m, f, salidaPorImpresora());
        return;
    }
    PeticionDocumento peticion;
    peticion.modelo = m;
    peticion.carpeta = m_carpeta;
    peticion.filtros = f;
    peticion.salida =
        salidaPorImpresora() ? SalidaDocumento::Impresora : SalidaDocumento::Pantalla;
    // When hecho() is true, both the report and its row source must have come back, as
    // emiteInforme() uses them without a null test. `r` is not const because they are moved out of
    // it.
    ResultadoDocumento r = EmiteDocumento(peticion);
    if (!r.hecho()) {
        MuestraResultadoDocumento(r, QCoreApplication::translate("PaginaImpresos", "Impresos"));
        return;
    }
    emiteInforme(r, f, salidaPorImpresora());
}

void PaginaImpresos::emiteInforme(ResultadoDocumento& hecho, const FiltrosAvisos& f,
                                  bool porImpresora)
{
    // Both are moved out, which leaves `hecho` empty. On the printer path the source dies with
    // this function, after the rows have been read; on the preview path TVRBPrev is given the
    // source, plus a share of the report.
    std::shared_ptr<InformeMesas> informe = std::move(hecho.informe);
    std::unique_ptr<FuenteConsultaInforme> fuente = std::move(hecho.fuente);
    const QString nombre = NombreDocumentoInforme(informe->modelo(), f.numSorteo);
    if (porImpresora) {
        ResumenAvisos resumen;
        QString cuantas;
        // The count serves only the progress text; if it fails, `cuantas` stays empty and
        // GeneraInformeConProgreso shows its general text.
        if (CuentaSeleccionAvisos(f, &resumen))
            cuantas = TextoResumenAvisos(resumen, QStringLiteral("personas"));
        // The signal pair covers the reading alone, and false is sent whether or not it worked;
        // the print dialog opens after that.
        emit operacionEnCurso(true);
        const bool leido = GeneraInformeConProgreso(window(), *informe, *fuente, cuantas);
        emit operacionEnCurso(false);
        if (leido)
            ImprimeInformeConDialogo(window(), *informe, nombre);
        return;
    }
    // The preview belongs to the main window but does not block it; it frees itself when
    // closed, and several may be open at once.
    auto* vista = new TVRBPrev(window());
    vista->setCarpetaPdf(m_carpeta);
    vista->muestraInforme(informe, std::move(fuente), nombre);
}

void PaginaImpresos::imprimeCartas(Modelo modelo, const FiltrosAvisos& filtros,
                                   bool porImpresora)
{
    // The official models are found by their names; the typed template goes by its file name
    // inside the template folder.
    const QString elegida =
        modelo == Modelo::Personalizado ? m_edWordMergeDocument->text() : QString();
    // Here the pair wraps the whole run, dialogs and messages included, and an early return of
    // ImprimeModeloCartas still comes back to the false below.
    emit operacionEnCurso(true);
    // The last parameter is `vistaPrevia`, the opposite of `porImpresora`, hence the negation.
    ImprimeModeloCartas(window(), m_carpeta, modelo, elegida, filtros, !porImpresora);
    emit operacionEnCurso(false);
}
