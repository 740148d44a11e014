/*
 * Offers two panels, one that runs a new draw and one that lists the draws made, and keeps
 * m_sorteo as the draw number shared by the run, the list and the act buttons.
 * PreparaPaginaSorteos fills the list and picks the panel; clicks reach the handlers, which update
 * this state and tell the window by signals. A run goes through the check of the act's data, the
 * optional public numbers, RealizaSorteo under a locked window, and last a fresh list. Refilling a
 * list that has draws selects the first one and overwrites m_sorteo, so callers that want another
 * value set it afterwards.
 */
#include "draw/ui/PaginaSorteos.h"

#include "widgets/TVGC.h"
#include "draw/Contabilidad.h"
#include "draw/Sorteo.h"
#include "draw/ui/AccionesActa.h"
#include "draw/DatosGenerales.h"
#include "draw/ui/DialogoNumerosPublicos.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "util/Texto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Builds the explanation labels of both panels. Each \r\n pair becomes a single \r, the break used
// by the other texts of this page, before conSaltos gets it. Wrapping is off, so the lines break
// just where the text says. The label belongs to padre.
QLabel* nota(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(
        Mensajes::conSaltos(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\r"))),
        padre);
    l->setWordWrap(false);
    return l;
}

// Ends the locked state of the window also when the run leaves by an exception.
class OperacionEnCurso
{
public:
    explicit OperacionEnCurso(PaginaSorteos* pagina) : m_pagina(pagina)
    {
        // Override cursors stack in Qt, so this call needs exactly one matching
        // restoreOverrideCursor, which the destructor makes.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        emit m_pagina->operacionEnCurso(true);
    }
    ~OperacionEnCurso()
    {
        QApplication::restoreOverrideCursor();
        emit m_pagina->operacionEnCurso(false);
    }

private:
    // Not owned; the page must outlive this object, because the destructor still emits its signal.
    PaginaSorteos* m_pagina;
};

} // namespace

// Builds the widgets once; later calls work on these same widgets and replace just the radio
// buttons of the list. No stored draws are read here, so PreparaPaginaSorteos has to run before
// the list and the delete button reflect what is stored.
PaginaSorteos::PaginaSorteos(QWidget* parent) : QWidget(parent)
{
    auto* principal = new QVBoxLayout(this);

    m_rbOpcionSorteo =
        new QGroupBox(QCoreApplication::translate("PaginaSorteos", " Elija una opción "), this);
    m_rbOpcionSorteo->setObjectName(QStringLiteral("rbOpcionSorteo"));
    auto* lo = new QVBoxLayout(m_rbOpcionSorteo);
    m_opciones = new QButtonGroup(this);
    // The position of a text becomes its button id: 0 is a new draw, 1 a draw already made.
    // ponOpcion and eligeSorteoRealizado compare with these ids, so a change of order here must be
    // carried over there.
    const QStringList textos{
        QCoreApplication::translate("PaginaSorteos", "Realizar nuevo sorteo"),
        QCoreApplication::translate("PaginaSorteos", "Elegir un sorteo ya realizado")};
    for (int i = 0; i < textos.size(); ++i) {
        auto* rb = new QRadioButton(textos[i], m_rbOpcionSorteo);
        rb->setObjectName(QStringLiteral("rbOpcionSorteo%1").arg(i));
        m_opciones->addButton(rb, i);
        lo->addWidget(rb);
    }
    // idClicked follows a click and not setChecked, so code that changes the option by itself has
    // to emit opcionSorteoCambiada too.
    connect(m_opciones, &QButtonGroup::idClicked, this, [this] { rbOpcionSorteoClick(); });
    principal->addWidget(m_rbOpcionSorteo);

    // Both panels share one place; only one is shown at a time.
    auto* sitio = new QGridLayout;
    m_panelNuevo = new QFrame(this);
    m_panelNuevo->setObjectName(QStringLiteral("PanelNuevoSorteo"));
    m_panelNuevo->setFrameShape(QFrame::StyledPanel);
    auto* ln = new QVBoxLayout(m_panelNuevo);
    m_btIniciar = new QPushButton(QCoreApplication::translate("PaginaSorteos", "&INICIAR SORTEO"),
                                  m_panelNuevo);
    m_btIniciar->setObjectName(QStringLiteral("btIniciarSorteo"));
    QFont grande = m_btIniciar->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    m_btIniciar->setFont(grande);
    m_btIniciar->setMinimumHeight(60);
    connect(m_btIniciar, &QPushButton::clicked, this, [this] { btIniciarSorteoClick(); });
    // Where the draw's random numbers come from, chosen before each run.
    m_rbMetodoSorteo = new QGroupBox(
        QCoreApplication::translate("PaginaSorteos", " Números del sorteo "), m_panelNuevo);
    m_rbMetodoSorteo->setObjectName(QStringLiteral("rbMetodoSorteo"));
    auto* lm = new QVBoxLayout(m_rbMetodoSorteo);
    // Radio buttons under one parent exclude each other by default, so these two need no
    // QButtonGroup, and btIniciarSorteoClick has to ask just one of them.
    m_rbGeneradorSistema = new QRadioButton(
        QCoreApplication::translate("PaginaSorteos", "Generador del sistema"), m_rbMetodoSorteo);
    m_rbGeneradorSistema->setObjectName(QStringLiteral("rbGeneradorSistema"));
    m_rbGeneradorSistema->setChecked(true);
    m_rbNumerosPublicos =
        new QRadioButton(QCoreApplication::translate("PaginaSorteos", "Números del sorteo público"),
                         m_rbMetodoSorteo);
    m_rbNumerosPublicos->setObjectName(QStringLiteral("rbNumerosPublicos"));
    m_rbNumerosPublicos->setToolTip(QCoreApplication::translate(
        "PaginaSorteos", "El sorteo se hace con números sacados en la sesión pública (bolas, "
                         "dados, un premio de lotería) y cualquiera puede repetirlo con el censo "
                         "y el acta"));
    lm->addWidget(m_rbGeneradorSistema);
    lm->addWidget(m_rbNumerosPublicos);
    ln->addWidget(m_rbMetodoSorteo);
    ln->addWidget(m_btIniciar);
    ln->addWidget(nota(
        QCoreApplication::translate("PaginaSorteos",
                                    "Una vez inicie el sorteo, el proceso no puede ser "
                                    "interrumpido hasta que\r\naparezca en pantalla el aviso de "
                                    "<Proceso finalizado>.\r\n\r\nLa duración dependerá del "
                                    "número de mesas."),
        m_panelNuevo));
    ln->addStretch();

    m_panelElegir = new QFrame(this);
    m_panelElegir->setObjectName(QStringLiteral("PanelElegirSorteo"));
    m_panelElegir->setFrameShape(QFrame::StyledPanel);
    auto* le = new QVBoxLayout(m_panelElegir);
    le->addWidget(nota(
        QCoreApplication::translate("PaginaSorteos",
                                    "Elija uno de los sorteos ya realizados, siendo a partir de "
                                    "ahora, el sorteo seleccionado el \r\nactivo de trabajo, "
                                    "para la emisión de impresos, etc."),
        m_panelElegir));
    m_rbSorteosRealizados = new QGroupBox(m_panelElegir);
    m_rbSorteosRealizados->setObjectName(QStringLiteral("rbSorteosRealizados"));
    m_listaLayout = new QVBoxLayout(m_rbSorteosRealizados);
    // The group stays while its buttons are replaced at each refill, so one connection serves
    // every list. The id it passes is the position in the list, counted from 0, not the draw
    // number.
    m_realizados = new QButtonGroup(this);
    connect(m_realizados, &QButtonGroup::idClicked, this,
            [this](int id) { rbSorteosRealizadosClick(id); });
    // The act and its check, beside the list: they act on the draw chosen there.
    auto* filaLista = new QHBoxLayout;
    filaLista->addWidget(m_rbSorteosRealizados, 1);
    auto* botonesActa = new QVBoxLayout;
    auto* btActa = new QPushButton(QCoreApplication::translate("PaginaSorteos", "&Acta del sorteo"),
                                   m_panelElegir);
    btActa->setObjectName(QStringLiteral("btActaSorteo"));
    btActa->setToolTip(QCoreApplication::translate(
        "PaginaSorteos", "Genera en PDF el acta del sorteo elegido para su firma"));
    // The lambda reads m_sorteo at the moment of the click, so the button follows later choices
    // without being connected again.
    connect(btActa, &QPushButton::clicked, this,
            [this] { accionesacta::GeneraActa(m_sorteo); });
    auto* btVerificar = new QPushButton(
        QCoreApplication::translate("PaginaSorteos", "Ve&rificar sorteo"), m_panelElegir);
    btVerificar->setObjectName(QStringLiteral("btVerificarSorteo"));
    btVerificar->setToolTip(QCoreApplication::translate(
        "PaginaSorteos", "Comprueba que el sorteo elegido es el mismo que el de su acta"));
    connect(btVerificar, &QPushButton::clicked, this,
            [this] { accionesacta::VerificaSorteo(m_sorteo); });
    botonesActa->addWidget(btActa);
    botonesActa->addWidget(btVerificar);
    botonesActa->addStretch();
    filaLista->addLayout(botonesActa);
    le->addLayout(filaLista);
    le->addStretch();

    sitio->addWidget(m_panelNuevo, 0, 0);
    sitio->addWidget(m_panelElegir, 0, 0);
    principal->addLayout(sitio, 1);

    m_btBorrar = new QPushButton(
        QCoreApplication::translate("PaginaSorteos", "&Borrar todos los sorteos realizados"), this);
    m_btBorrar->setObjectName(QStringLiteral("btBorrarSorteos"));
    connect(m_btBorrar, &QPushButton::clicked, this, [this] { btBorrarSorteosClick(); });
    principal->addWidget(m_btBorrar, 0, Qt::AlignLeft);

    // Needs the option buttons and both panels, so it comes after they are built. It also checks
    // the first option, which no button had until now.
    ponOpcion(0);
    m_btBorrar->setVisible(false);
}

bool PaginaSorteos::eligeSorteoRealizado() const
{
    return m_opciones->checkedId() == 1;
}

// Besides the clicks in the list, setSorteoDeTrabajo, a run and the deletion of the draws also set
// this number.
int PaginaSorteos::sorteoElegido() const
{
    return m_sorteo;
}

// Checks the button and shows the matching panel without emitting a signal of the page; callers
// send opcionSorteoCambiada when the window has to know. An id without a button, such as -1,
// leaves the buttons alone and hides both panels.
void PaginaSorteos::ponOpcion(int opcion)
{
    if (auto* b = m_opciones->button(opcion))
        b->setChecked(true);
    m_panelNuevo->setVisible(opcion == 0);
    m_panelElegir->setVisible(opcion == 1);
}

// If the read fails, the clerk is told, the list stays empty and 0 is returned, so callers go on
// as if there were no draws. With draws present it also sets m_sorteo and emits
// sorteoElegidoCambiado through the click handler; with none, m_sorteo keeps its value and the
// caller must reset it if needed.
int PaginaSorteos::rellenaSorteosRealizados()
{
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop. Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : m_realizados->buttons()) {
        m_realizados->removeButton(b);
        delete b;
    }
    QList<int> sorteos;
    try {
        sorteos = SorteosRealizados();
    } catch (const ErrorBaseDatos& e) {
        Mensajes::error(
            QCoreApplication::translate("PaginaSorteos", "Sorteos"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("PaginaSorteos",
                                            "No se ha podido leer la lista de sorteos realizados."),
                e.mensaje()));
    }
    for (int i = 0; i < sorteos.size(); ++i) {
        auto* rb = new QRadioButton(TextoSorteoRealizado(sorteos[i]), m_rbSorteosRealizados);
        rb->setObjectName(QStringLiteral("rbSorteoRealizado%1").arg(sorteos[i]));
        m_realizados->addButton(rb, i);
        m_listaLayout->addWidget(rb);
    }
    if (!sorteos.isEmpty()) {
        m_realizados->button(0)->setChecked(true);
        // setChecked raises no idClicked, so the handler is called directly to set m_sorteo and
        // notify the window.
        rbSorteosRealizadosClick(0);
    }
    return int(sorteos.size());
}

// With draws stored the page opens on the list with the first one selected. With none, a new draw
// is the one thing possible, so the choice of option is disabled and the delete button hidden.
// ponOpcion is silent, hence the signal at the end.
void PaginaSorteos::PreparaPaginaSorteos()
{
    const int hay = rellenaSorteosRealizados();
    if (hay > 0) {
        ponOpcion(1);
        m_rbOpcionSorteo->setEnabled(true);
    } else {
        ponOpcion(0);
        m_rbOpcionSorteo->setEnabled(false);
    }
    m_btBorrar->setVisible(hay > 0);
    emit opcionSorteoCambiada(eligeSorteoRealizado());
}

void PaginaSorteos::rbOpcionSorteoClick()
{
    ponOpcion(m_opciones->checkedId());
    emit opcionSorteoCambiada(eligeSorteoRealizado());
}

// Position 0 stands for draw 1 and position 2 for draw 3, so the list must hold consecutive draws
// that start at 1.
void PaginaSorteos::rbSorteosRealizadosClick(int posicion)
{
    m_sorteo = posicion + 1;
    emit sorteoElegidoCambiado(m_sorteo);
}

// The page changes only after BorraTodosLosSorteos returns true. A false return leaves quietly and
// a storage error is reported first; both keep the list and m_sorteo as they were.
void PaginaSorteos::btBorrarSorteosClick()
{
    try {
        if (!BorraTodosLosSorteos())
            return;
    } catch (const ErrorBaseDatos& e) {
        Mensajes::error(QCoreApplication::translate("PaginaSorteos", "Borrado de sorteos"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "PaginaSorteos", "No se han podido borrar los sorteos realizados. "
                                                 "No se ha borrado nada."),
                            e.mensaje()));
        return;
    }
    emit hecho(QCoreApplication::translate("PaginaSorteos",
                                           "Se han borrado todos los sorteos realizados."));
    rellenaSorteosRealizados();
    // Assigned after the refill, which would put 1 here if it found a draw.
    m_sorteo = 0;
    ponOpcion(0);
    m_rbOpcionSorteo->setEnabled(false);
    m_btBorrar->setVisible(false);
    // Assigning m_sorteo and calling ponOpcion are both silent, so the two changes are announced
    // here, once the page is in its final state.
    emit sorteoElegidoCambiado(0);
    emit opcionSorteoCambiada(false);
}

// Works on a local copy of the general data in steps, each of which can stop the run: read them,
// check that the two names are filled, have a differing date confirmed, and save the new date.
// Nothing is stored unless the clerk agrees to take today's date.
bool PaginaSorteos::compruebaDatosDelActa()
{
    DatosGenerales d;
    QString error;
    if (!datosgenerales::lee(&d, &error)) {
        Mensajes::error(
            QCoreApplication::translate("PaginaSorteos", "Sorteo"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate(
                    "PaginaSorteos", "No se han podido leer los datos generales del sorteo."),
                error));
        return false;
    }
    // The act names the municipality and the board: without them it would print dots where
    // the session's place goes.
    QStringList faltan;
    // Both fields are tested before anything is shown, so that one notice can name both.
    if (EsBlanco(d.municipioAyto))
        faltan << QCoreApplication::translate("PaginaSorteos", "- Municipio");
    if (EsBlanco(d.juntaDe))
        faltan << QCoreApplication::translate("PaginaSorteos", "- Junta Electoral de");
    if (!faltan.isEmpty()) {
        Mensajes::aviso(
            QCoreApplication::translate("PaginaSorteos", "Sorteo"),
            QCoreApplication::translate("PaginaSorteos",
                                        "El acta del sorteo necesita estos datos de la página 1 "
                                        "(Datos generales del sorteo), que están en blanco:\r\r") +
                faltan.join(QLatin1Char('\r')) +
                QCoreApplication::translate("PaginaSorteos",
                                            "\r\rCumpliméntelos y guarde los cambios antes de "
                                            "iniciar el sorteo."));
        return false;
    }
    // The act states when the run really took place; a date of page 1 that is not today's is
    // most often the date of a session moved or not yet updated. A run made now takes today's
    // date and hour into the general data, so that the act, the letters (which print the date
    // of the draw) and the follow-up's deadlines all say the same.
    const QDate hoy = Reloj::hoy();
    // Only the day is compared. A stored date of yesterday leads to the question, while today's
    // date goes straight on whatever its hour. An invalid date also passes without a question and
    // is not replaced.
    if (d.fechaSorteo.isValid() && d.fechaSorteo != hoy) {
        // Taken before the question, so the hour saved is the one the clerk has read: asked at
        // 10:15 and answered at 10:20, it is stored as 10:15.
        const QString ahora = Reloj::ahora().time().toString(QStringLiteral("HH:mm"));
        const QString texto =
            QCoreApplication::translate(
                "PaginaSorteos",
                "La fecha del sorteo indicada en datos generales (%1) no es la de hoy "
                "(%2).\r\rSi realiza ahora el sorteo, los datos generales tomarán la "
                "fecha y la hora de hoy (%2, %3 horas), que harán constar el acta, las "
                "cartas y el seguimiento. Si la sesión pública es otro día, conteste No "
                "y realice el sorteo ese día.\r\r¿ Desea realizar el sorteo ahora ?")
                .arg(d.fechaSorteo.toString(QStringLiteral("dd/MM/yyyy")),
                     hoy.toString(QStringLiteral("dd/MM/yyyy")), ahora);
        if (!Mensajes::pregunta(QCoreApplication::translate("PaginaSorteos", "Fecha del sorteo"),
                                texto, true))
            return false;
        d.fechaSorteo = hoy;
        d.horaSorteo = ahora;
        // Until this succeeds the new date exists in the local copy alone; on failure the run
        // stops before anything is drawn.
        if (!datosgenerales::guarda(d, &error)) {
            Mensajes::error(QCoreApplication::translate("PaginaSorteos", "Sorteo"),
                            Mensajes::textoErrorAlmacen(
                                QCoreApplication::translate(
                                    "PaginaSorteos", "No se ha podido poner la fecha de hoy en los "
                                                     "datos generales. No se ha sorteado."),
                                error));
            return false;
        }
        // Sent after the save, so that a listener reading the general data again finds the new
        // date and hour.
        emit datosGeneralesCambiados();
    }
    return true;
}

// The checks and the numbers dialog come before the window is locked, and a refusal in either ends
// the click. Cancelado and Fallido return without touching the list; Realizado and Nulo both
// refresh the page and emit sorteoTerminado, Nulo with conIncidencias true.
void PaginaSorteos::btIniciarSorteoClick()
{
    if (!compruebaDatosDelActa())
        return;
    // Stays empty when the system generator is chosen. An empty answer from the dialog ends the
    // click, so it does not reach RealizaSorteo as if that generator had been chosen.
    QStringList publicos;
    if (m_rbNumerosPublicos->isChecked()) {
        // Nothing is drawn until the clerk has typed enough numbers and confirmed them.
        publicos = DialogoNumerosPublicos::pide(window());
        if (publicos.isEmpty())
            return;
    }
    // Declared outside the block, because the end of the block destroys the progress window and
    // then unlocks the main one, and the outcome is to be handled after that.
    ResultadoSorteo r;
    {
        m_btIniciar->setEnabled(false);
        OperacionEnCurso bloqueo(this);
        TVGC gc(QCoreApplication::translate("PaginaSorteos", "  Sorteando ..."), window());
        gc.setAvisoCierre(
            QCoreApplication::translate("PaginaSorteos", "Espere a que termine el sorteo"));
        gc.setUnidad(QCoreApplication::translate("PaginaSorteos", " miembros"));
        OpcionesSorteo o;
        o.sorteoDeTrabajo = m_sorteo;
        o.numerosPublicos = publicos;
        // The callbacks hold references to gc, which outlives o because it is declared before it.
        o.progreso = [&gc](qint64 hecho, qint64 total) { gc.avanza(hecho, total); };
        o.fase = [&gc](const QString& texto) {
            gc.setTexto(texto);
            gc.avanza(0, 0);
        };
        o.finProgreso = [&gc] { gc.hide(); };
        r = RealizaSorteo(o);
        m_btIniciar->setEnabled(true);
    }
    switch (r.estado) {
    case ResultadoSorteo::Estado::Rechazado:
        // The maximum of draws is made: the first of them becomes the working draw.
        if (r.numSorteoTrabajo == 1 && rellenaSorteosRealizados() > 0)
            m_sorteo = 1;
        return;
    case ResultadoSorteo::Estado::Cancelado:
    case ResultadoSorteo::Estado::Fallido:
        return;
    case ResultadoSorteo::Estado::Realizado:
    case ResultadoSorteo::Estado::Nulo:
        break;
    }
    const int hay = rellenaSorteosRealizados();
    // The refill has just left m_sorteo at 1, so the run's own number is assigned after it: when
    // draw 3 is the result, m_sorteo goes to 1 and then to 3. An empty list gives 0.
    m_sorteo = hay > 0 ? r.numSorteoTrabajo : 0;
    m_rbOpcionSorteo->setEnabled(hay > 0);
    m_btBorrar->setVisible(hay > 0);
    // Emitted last, so that listeners find the list, m_sorteo and the buttons already up to date.
    emit sorteoTerminado(r.numSorteoTrabajo, r.estado == ResultadoSorteo::Estado::Nulo);
}
