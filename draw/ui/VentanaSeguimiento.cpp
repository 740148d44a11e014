/*
 * Shows the members of one draw with the state of their notifications, and records notices,
 * receipts, excuses and decisions on the selected ones. recarga() reads the members into the
 * model; the four combo boxes become a filter in cambiaFiltro(), and the counts are rewritten
 * whenever the list or the selection changes. The marking buttons share anotaElegidos(), which
 * writes to the store and reloads. Across reloads and filter changes a member is identified by its
 * ordenCarga(), since row numbers do not last. An accepted excuse in draw 1 can go on to
 * ofreceSustitucion(), and the exports work from the members already in the model.
 */
#include "draw/ui/VentanaSeguimiento.h"

#include "draw/ListadosSeguimiento.h"
#include "draw/ModeloSeguimiento.h"
#include "draw/Sustitucion.h"
#include "draw/ui/DialogoAnotacion.h"
#include "draw/ui/SustitucionExcusa.h"
#include "store/Conexion.h"
#include "util/Contraste.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CursorEspera.h"
#include "widgets/Dialogos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <QCoreApplication>

using seguimiento::Estado;
using seguimiento::Tipo;

namespace {

// A function and not a constant: a string at namespace scope would be translated before main()
// could install a translator.
QString kTitulo()
{
    return QCoreApplication::translate("VentanaSeguimiento", "Seguimiento de notificaciones");
}
QString kTodos()
{
    return QCoreApplication::translate("VentanaSeguimiento", "(todos)");
}

// The lists are shown in the program's own viewer, as the act is, in front of this window
// (modal as it is, a window of the desktop's would open behind it); only when the viewer cannot
// read them does the desktop's viewer get them, with their name said.
void muestra(const QString& ruta)
{
    // A spreadsheet that cannot be opened gets no message here, because btExportarHojaClick()
    // names the generated file itself after calling this.
    if (!dialogos::abre(ruta) && ruta.endsWith(QStringLiteral(".pdf")))
        Mensajes::informacion(kTitulo(), QCoreApplication::translate("VentanaSeguimiento",
                                                                     "Documento generado:\r\r") +
                                             QDir::toNativeSeparators(ruta));
}

QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // In a QDialog, Enter presses an auto-default button. With that off, Enter in the search box
    // runs buscaElector() without also setting off a button.
    b->setAutoDefault(false);
    return b;
}

QComboBox* lista(const char* nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

} // namespace

// The state list is filled before the signals are connected, so filling it does not trigger a
// filter. recarga() comes near the end because it uses the grid's selection model and the labels
// in m_cuentas, which must exist by then.
VentanaSeguimiento::VentanaSeguimiento(int numSorteo, QWidget* parent)
    : QDialog(parent), m_numSorteo(numSorteo), m_modelo(new ModeloSeguimiento(this)),
      m_rejilla(new QTableView(this)), m_cbEstado(lista("cbEstado", this)),
      m_cbDistrito(lista("cbDistrito", this)), m_cbSeccion(lista("cbSeccion", this)),
      m_cbMesa(lista("cbMesa", this)), m_lbTotal(new QLabel(this)), m_eBusca(new QLineEdit(this)),
      m_lbBusca(new QLabel(this))
{
    setObjectName(QStringLiteral("VentanaSeguimiento"));
    setWindowTitle(QCoreApplication::translate("VentanaSeguimiento", "%1 ** SORTEO Nº %2 **")
                       .arg(kTitulo())
                       .arg(numSorteo));
    resize(1340, 720);

    m_cbEstado->addItem(kTodos());
    for (Estado e : seguimiento::estadosDeFiltro())
        m_cbEstado->addItem(seguimiento::textoEstado(e), int(e));

    // The counts, one coloured box per state, always in view above the grid.
    auto* cuentas = new QHBoxLayout;
    // m_cuentas receives one label per state in the order of estadosDeFiltro(). actualizaCuentas()
    // pairs labels and states by position, so both loops must go through the same list.
    for (Estado e : seguimiento::estadosDeFiltro()) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lbCuenta%1").arg(int(e)));
        // The state's colour behind a letter chosen for it, not the palette's.
        const QColor fondo = seguimiento::colorEstado(e);
        l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: 3px 8px; "
                                        "border: 1px solid #909090; }")
                             .arg(fondo.name(), contraste::letraPara(fondo).name()));
        m_cuentas << l;
        cuentas->addWidget(l);
    }
    m_lbTotal->setObjectName(QStringLiteral("lbTotal"));
    cuentas->addWidget(m_lbTotal);
    cuentas->addSpacing(16);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(
        new QLabel(QCoreApplication::translate("VentanaSeguimiento", "Estado:"), this));
    filtros->addWidget(m_cbEstado);
    filtros->addSpacing(16);
    filtros->addWidget(
        new QLabel(QCoreApplication::translate("VentanaSeguimiento", "Distrito:"), this));
    filtros->addWidget(m_cbDistrito);
    filtros->addWidget(
        new QLabel(QCoreApplication::translate("VentanaSeguimiento", "Sección:"), this));
    filtros->addWidget(m_cbSeccion);
    filtros->addWidget(
        new QLabel(QCoreApplication::translate("VentanaSeguimiento", "Mesa:"), this));
    filtros->addWidget(m_cbMesa);
    filtros->addSpacing(16);
    auto* etiquetaBusca = new QLabel(
        QCoreApplication::translate("VentanaSeguimiento", "&Nº de elector o documento:"), this);
    etiquetaBusca->setBuddy(m_eBusca);
    filtros->addWidget(etiquetaBusca);
    m_eBusca->setObjectName(QStringLiteral("eBuscaElector"));
    m_eBusca->setPlaceholderText(QCoreApplication::translate(
        "VentanaSeguimiento", "teclee o lea con el escáner y pulse Intro"));
    m_eBusca->setMinimumWidth(260);
    filtros->addWidget(m_eBusca);
    filtros->addStretch();
    m_lbBusca->setObjectName(QStringLiteral("lbBusca"));
    // The answer to a search or a marking has the rest of the counts' line, and wraps there
    // rather than being cut or widening the window past the screen.
    m_lbBusca->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_lbBusca->setWordWrap(true);
    cuentas->addWidget(m_lbBusca, 1);

    auto* acciones = new QHBoxLayout;
    auto* btNotificados =
        boton(QCoreApplication::translate("VentanaSeguimiento", "N&otificados hoy por …"),
              "btNotificados", this);
    auto* btAcuse = boton(QCoreApplication::translate("VentanaSeguimiento", "Acuse &recibido"),
                          "btAcuse", this);
    auto* btExcusa = boton(QCoreApplication::translate("VentanaSeguimiento", "&Excusa presentada"),
                           "btExcusa", this);
    auto* btDecision =
        boton(QCoreApplication::translate("VentanaSeguimiento", "&Decisión de la Junta"),
              "btDecision", this);
    auto* btSustituir =
        boton(QCoreApplication::translate("VentanaSeguimiento", "S&ustituir (excusa aceptada)"),
              "btSustituir", this);
    auto* btHoja = boton(QCoreApplication::translate("VentanaSeguimiento", "E&xportar a excel"),
                         "btExportarHoja", this);
    auto* btLista =
        boton(QCoreApplication::translate("VentanaSeguimiento", "&Lista por mesa (PDF)"),
              "btListaPdf", this);
    auto* btResumen =
        boton(QCoreApplication::translate("VentanaSeguimiento", "Resumen por d&istrito (PDF)"),
              "btResumenPdf", this);
    auto* btCerrar =
        boton(QCoreApplication::translate("VentanaSeguimiento", "&Cerrar"), "btCerrar", this);
    // Substitution fills a post of the main draw, which is number 1, so the button is disabled for
    // the reserve draws. btDecisionClick() makes the same test before it offers one.
    btSustituir->setEnabled(numSorteo == 1);
    for (QPushButton* b : {btNotificados, btAcuse, btExcusa, btDecision, btSustituir})
        acciones->addWidget(b);
    acciones->addStretch();
    for (QPushButton* b : {btHoja, btLista, btResumen, btCerrar})
        acciones->addWidget(b);

    m_rejilla->setObjectName(QStringLiteral("dgSeguimiento"));
    m_rejilla->setAccessibleName(
        QCoreApplication::translate("VentanaSeguimiento", "Miembros del sorteo y su notificación"));
    m_rejilla->setModel(m_modelo);
    m_rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rejilla->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rejilla->setAlternatingRowColors(true);
    m_rejilla->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_rejilla->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int ancho = fontMetrics().averageCharWidth();
    // The marks beside the state, so that they are seen without scrolling.
    const int anchos[ModeloSeguimiento::NumColumnas] = {4, 6, 5, 30, 14, 14, 12, 11, 12,
                                                        24, 30, 11, 10, 14, 11, 18, 18};
    // With an average character of 7 pixels, a width of 4 gives 4 * 7 + 12 = 40 pixels; the 12 is
    // a fixed allowance per column.
    for (int c = 0; c < ModeloSeguimiento::NumColumnas; ++c)
        m_rejilla->setColumnWidth(c, anchos[c] * ancho + 12);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filtros);
    todo->addLayout(cuentas);
    todo->addWidget(m_rejilla, 1);
    todo->addLayout(acciones);

    connect(m_cbEstado, &QComboBox::currentIndexChanged, this, &VentanaSeguimiento::cambiaFiltro);
    // The dependent lists are rebuilt before the filter is read, so cambiaFiltro() sees sections
    // and tables that belong to the new district. The guard stops the rebuild from calling itself,
    // because refilling this box emits the same signal.
    connect(m_cbDistrito, &QComboBox::currentIndexChanged, this, [this] {
        if (m_llenando)
            return;
        llenaLugares();
        cambiaFiltro();
    });
    connect(m_cbSeccion, &QComboBox::currentIndexChanged, this, [this] {
        if (m_llenando)
            return;
        llenaLugares();
        cambiaFiltro();
    });
    connect(m_cbMesa, &QComboBox::currentIndexChanged, this, &VentanaSeguimiento::cambiaFiltro);
    connect(m_eBusca, &QLineEdit::returnPressed, this, &VentanaSeguimiento::buscaElector);
    // This must follow setModel(), which gives the view its selection model; before it there would
    // be none to connect to, and a later setModel() would leave this connection on the old one.
    connect(m_rejilla->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VentanaSeguimiento::actualizaCuentas);
    connect(btNotificados, &QPushButton::clicked, this, &VentanaSeguimiento::btNotificadosClick);
    connect(btAcuse, &QPushButton::clicked, this, &VentanaSeguimiento::btAcuseClick);
    connect(btExcusa, &QPushButton::clicked, this, &VentanaSeguimiento::btExcusaClick);
    connect(btDecision, &QPushButton::clicked, this, &VentanaSeguimiento::btDecisionClick);
    connect(btSustituir, &QPushButton::clicked, this, &VentanaSeguimiento::btSustituirClick);
    connect(btHoja, &QPushButton::clicked, this, &VentanaSeguimiento::btExportarHojaClick);
    connect(btLista, &QPushButton::clicked, this, &VentanaSeguimiento::btListaPdfClick);
    connect(btResumen, &QPushButton::clicked, this, &VentanaSeguimiento::btResumenPdfClick);
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::accept);

    recarga();
    m_eBusca->setFocus();
}

void VentanaSeguimiento::recarga()
{
    // The selection is kept as load orders before the model changes, because the rows may hold
    // other members afterwards.
    const QList<int> antes = elegidos();
    QList<seguimiento::Miembro> miembros;
    QString error;
    {
        CursorEspera espera;
        if (!seguimiento::leeMiembros(m_numSorteo, Reloj::hoy(), &miembros, &error))
            Mensajes::error(
                kTitulo(), Mensajes::textoErrorAlmacen(
                               QCoreApplication::translate("VentanaSeguimiento",
                                                           "No se han podido leer los miembros del "
                                                           "sorteo."),
                               error));
        // The model is given the list even when the read failed, so after the error message the
        // grid holds whatever leeMiembros() left in it.
        m_modelo->ponMiembros(std::move(miembros));
    }
    // The places come from the members just loaded, so the boxes are refilled first, then the
    // filter is applied from them, and the old selection is restored last, on the final rows.
    llenaLugares();
    cambiaFiltro();
    seleccionaMiembros(antes);
}

void VentanaSeguimiento::seleccionaMiembros(const QList<int>& ordenesCarga)
{
    QItemSelection seleccion;
    for (int oc : ordenesCarga) {
        // A member that is not among the model's current rows gives a negative row and is left out
        // of the selection without notice.
        const int f = m_modelo->filaDe(oc);
        // The range covers all the columns because selectedRows(), on which elegidos() relies,
        // returns a row only when every one of its columns is selected.
        if (f >= 0)
            seleccion.select(m_modelo->index(f, 0),
                             m_modelo->index(f, ModeloSeguimiento::NumColumnas - 1));
    }
    m_rejilla->selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect);
    // Called directly because selectionChanged is not emitted when the selection stays the same,
    // for example empty before and after, while the members or the filter behind the counts may
    // have changed.
    actualizaCuentas();
}

void VentanaSeguimiento::llenaLugares()
{
    // Each list offers the places inside the one chosen before it.
    m_llenando = true;
    const QString distrito = m_cbDistrito->currentIndex() > 0 ? m_cbDistrito->currentText() : QString();
    const QString seccion = m_cbSeccion->currentIndex() > 0 ? m_cbSeccion->currentText() : QString();
    const QString mesa = m_cbMesa->currentIndex() > 0 ? m_cbMesa->currentText() : QString();
    QStringList distritos, secciones, mesas;
    for (const seguimiento::Miembro& m : m_modelo->miembros()) {
        distritos << m.distrito();
        if (distrito.isEmpty() || m.distrito() == distrito) {
            secciones << m.seccion();
            if (seccion.isEmpty() || m.seccion() == seccion)
                mesas << m.mesa();
        }
    }
    auto llena = [](QComboBox* c, QStringList valores, const QString& actual) {
        valores.removeDuplicates();
        valores.sort();
        c->clear();
        c->addItem(kTodos());
        c->addItems(valores);
        const int i = valores.indexOf(actual);
        c->setCurrentIndex(i >= 0 ? i + 1 : 0);
    };
    llena(m_cbDistrito, distritos, distrito);
    llena(m_cbSeccion, secciones, seccion);
    llena(m_cbMesa, mesas, mesa);
    // Until this point clear(), addItem() and setCurrentIndex() emit currentIndexChanged, which
    // the slots ignore while the flag is set. Callers therefore have to call cambiaFiltro()
    // themselves afterwards.
    m_llenando = false;
}

void VentanaSeguimiento::cambiaFiltro()
{
    // The state and table boxes are connected straight to this method, so the test for a refill in
    // progress has to be here as well as in the two lambdas.
    if (m_llenando)
        return;
    seguimiento::Filtro f;
    if (m_cbEstado->currentIndex() > 0)
        f.estado = Estado(m_cbEstado->currentData().toInt());
    if (m_cbDistrito->currentIndex() > 0)
        f.distrito = m_cbDistrito->currentText();
    if (m_cbSeccion->currentIndex() > 0)
        f.seccion = m_cbSeccion->currentText();
    if (m_cbMesa->currentIndex() > 0)
        f.mesa = m_cbMesa->currentText();
    // The members chosen stay chosen while the filter shows them.
    const QList<int> antes = elegidos();
    m_modelo->ponFiltro(f);
    // Members hidden by the new filter drop out of the selection, and widening the filter later
    // does not bring them back.
    seleccionaMiembros(antes);
}

void VentanaSeguimiento::actualizaCuentas()
{
    const QMap<Estado, int> c = seguimiento::cuentas(m_modelo->miembros(), m_modelo->filtro());
    const QList<Estado> estados = seguimiento::estadosDeFiltro();
    // Each count is looked up with value(), which gives 0 for a state missing from the map, so a
    // state without members still shows its zero.
    for (int i = 0; i < estados.size(); ++i)
        m_cuentas.at(i)->setText(QStringLiteral("%1: %2")
                                     .arg(seguimiento::textoEstado(estados.at(i)))
                                     .arg(c.value(estados.at(i))));
    const int seleccionados = int(m_rejilla->selectionModel()->selectedRows().size());
    m_lbTotal->setText(
        QCoreApplication::translate("VentanaSeguimiento", "En la lista: %1   Seleccionados: %2")
            .arg(m_modelo->rowCount())
            .arg(seleccionados));
}

// Gives the selected members as load orders, in the order of the grid. selectedRows() promises no
// such order, hence the sort. The numbers stay usable after a reload or a new filter, which row
// numbers would not.
QList<int> VentanaSeguimiento::elegidos() const
{
    QList<int> filas;
    for (const QModelIndex& i : m_rejilla->selectionModel()->selectedRows())
        filas << i.row();
    std::sort(filas.begin(), filas.end());
    QList<int> ordenes;
    for (int f : filas)
        ordenes << m_modelo->miembro(f).ordenCarga();
    return ordenes;
}

void VentanaSeguimiento::buscaElector()
{
    const QString texto = m_eBusca->text().trimmed();
    if (texto.isEmpty())
        return;
    const QList<int> filas = m_modelo->busca(texto);
    // The box is emptied whatever the result, so the next scanned number does not get appended to
    // this one. The messages below use the copy in `texto`.
    m_eBusca->clear();
    // Only a single match is acted on. Two or more ask for the other number; with none among the
    // rows shown, the whole list is searched too, to tell a member hidden by the filter from a
    // number that does not exist.
    if (filas.size() != 1) {
        QApplication::beep();
        m_lbBusca->setStyleSheet(
            QStringLiteral("QLabel { color: %1; font-weight: bold; }")
                .arg(contraste::ajusta(QColor(0xc0, 0, 0), palette().color(QPalette::Window))
                         .name()));
        if (filas.size() > 1)
            m_lbBusca->setText(
                QCoreApplication::translate("VentanaSeguimiento",
                                            "«%1» es de %2 miembros: use el otro número.")
                    .arg(texto)
                    .arg(filas.size()));
        else if (!seguimiento::busca(m_modelo->miembros(), texto).isEmpty())
            m_lbBusca->setText(QCoreApplication::translate("VentanaSeguimiento",
                                                           "«%1» está fuera del filtro elegido.")
                                   .arg(texto));
        else
            m_lbBusca->setText(
                QCoreApplication::translate("VentanaSeguimiento",
                                            "No hay ningún miembro con el número «%1».")
                    .arg(texto));
        return;
    }
    // Each member found joins the selection, so that a pile of receipts is read one after
    // another and marked at once.
    const int f = filas.first();
    const QModelIndex i = m_modelo->index(f, 0);
    m_rejilla->selectionModel()->select(
        QItemSelection(i, m_modelo->index(f, ModeloSeguimiento::NumColumnas - 1)),
        QItemSelectionModel::Select);
    // NoUpdate moves the current row without touching the selection that is being gathered. The
    // current row matters because btSustituirClick() works on it.
    m_rejilla->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    m_rejilla->scrollTo(i);
    const seguimiento::Miembro& m = m_modelo->miembro(f);
    m_lbBusca->setStyleSheet(QString());
    m_lbBusca->setText(QStringLiteral("%1 %2, %3 (%4)")
                           .arg(m.fila.value(QStringLiteral("APELLIDO1")).toString().trimmed(),
                                m.fila.value(QStringLiteral("APELLIDO2")).toString().trimmed(),
                                m.fila.value(QStringLiteral("NOMBRE")).toString().trimmed(),
                                seguimiento::textoEstado(m.resumen.estado)));
}

// Asks for the details of one kind of entry and records it for all the selected members. Returns
// false, with `hecha` untouched, when nothing is selected, the dialog is cancelled or the store
// fails; `hecha` may be null when the caller does not need the entry.
bool VentanaSeguimiento::anotaElegidos(Tipo tipo, seguimiento::Anotacion* hecha)
{
    const QList<int> ordenes = elegidos();
    if (ordenes.isEmpty()) {
        Mensajes::aviso(kTitulo(),
                        QCoreApplication::translate("VentanaSeguimiento",
                                                    "Elija primero en la lista los miembros (o "
                                                    "búsquelos por su número)."));
        return false;
    }
    DialogoAnotacion dialogo(tipo, int(ordenes.size()), this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // The entry's own type can differ from the `tipo` the dialog was opened with:
    // btDecisionClick() opens it with ExcusaAceptada and then checks which decision came back. The
    // message below therefore uses a.tipo.
    const seguimiento::Anotacion a = dialogo.anotacion();
    QString error;
    bool ok;
    {
        // The inner block ends the wait cursor before a message box can appear. The exports below
        // use the same arrangement.
        CursorEspera espera;
        ok = static_cast<bool>(seguimiento::anota(m_numSorteo, ordenes, a, &error));
    }
    if (!ok) {
        Mensajes::error(dialogo.windowTitle(), error);
        return false;
    }
    // The reload shows the new states and restores the selection, except for members that the
    // filter no longer shows under their new state.
    recarga();
    m_lbBusca->setStyleSheet(QString());
    m_lbBusca->setText(
        QCoreApplication::translate("VentanaSeguimiento", "Anotado: %1 de %2 miembro(s).")
            .arg(seguimiento::textoTipo(a.tipo))
            .arg(ordenes.size()));
    if (hecha)
        *hecha = a;
    return true;
}

void VentanaSeguimiento::btNotificadosClick()
{
    anotaElegidos(Tipo::Notificado);
}

void VentanaSeguimiento::btAcuseClick()
{
    // Searching adds to the selection, so it is emptied once a pile of receipts is recorded;
    // otherwise the next pile would mark these members again. After a cancel or an error it stays,
    // ready for another try.
    if (anotaElegidos(Tipo::Acuse))
        m_rejilla->clearSelection();
}

void VentanaSeguimiento::btExcusaClick()
{
    anotaElegidos(Tipo::Excusa);
}

void VentanaSeguimiento::btDecisionClick()
{
    // Taken before the entry is recorded, because the reload inside anotaElegidos() can drop
    // members from the selection when the state filter no longer shows them.
    const QList<int> ordenes = elegidos();
    seguimiento::Anotacion a;
    if (!anotaElegidos(Tipo::ExcusaAceptada, &a) || a.tipo != Tipo::ExcusaAceptada)
        return;
    if (m_numSorteo != 1)
        return;
    // One accepted member leads straight to the substitution; with three, for instance, the clerk
    // is told to substitute them one by one with the button.
    if (ordenes.size() != 1) {
        Mensajes::informacion(kTitulo(),
                              QCoreApplication::translate("VentanaSeguimiento",
                                                          "Sustituya ahora a cada uno con "
                                                          "\"Sustituir (excusa aceptada)\"."));
        return;
    }
    // After the reload the member may have left the filtered list. The row is then negative and no
    // substitution is offered here.
    const int f = m_modelo->filaDe(ordenes.first());
    if (f >= 0)
        ofreceSustitucion(m_modelo->miembro(f).ordenCarga());
}

void VentanaSeguimiento::btSustituirClick()
{
    // Works on the current row and not on the selection, since one member is substituted at a
    // time.
    const QModelIndex actual = m_rejilla->currentIndex();
    if (!actual.isValid()) {
        Mensajes::aviso(kTitulo(),
                        QCoreApplication::translate("VentanaSeguimiento",
                                                    "Elija en la lista al miembro que sustituir."));
        return;
    }
    const seguimiento::Miembro& m = m_modelo->miembro(actual.row());
    // The button stays enabled whatever row is current, so the state is checked at the click.
    if (m.resumen.estado != Estado::ExcusaAceptadaSinSustituir) {
        Mensajes::aviso(kTitulo(),
                        QCoreApplication::translate(
                            "VentanaSeguimiento", "Sólo se sustituye aquí a un miembro cuya excusa "
                                                  "ha aceptado la Junta."));
        return;
    }
    // The load order is passed by value: ofreceSustitucion() reloads the model, after which `m`
    // could no longer be relied on.
    ofreceSustitucion(m.ordenCarga());
}

void VentanaSeguimiento::ofreceSustitucion(int ordenCarga)
{
    // The list keeps only what it shows: the substitution takes the member's whole row.
    QSqlRecord principal;
    QString errorFila;
    if (!seguimiento::leeFilaMiembro(m_numSorteo, ordenCarga, &principal, &errorFila)) {
        Mensajes::error(kTitulo(),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate("VentanaSeguimiento",
                                                        "No se ha podido leer al miembro."),
                            errorFila));
        return;
    }
    const QString nombre =
        QStringLiteral("%1 %2, %3")
            .arg(principal.value(QStringLiteral("APELLIDO1")).toString().trimmed(),
                 principal.value(QStringLiteral("APELLIDO2")).toString().trimmed(),
                 principal.value(QStringLiteral("NOMBRE")).toString().trimmed());
    if (!Mensajes::pregunta(
            QCoreApplication::translate("VentanaSeguimiento", "Sustituir elector"),
            QCoreApplication::translate("VentanaSeguimiento",
                                        "La Junta ha aceptado la excusa de %1.\r\r¿ Desea "
                                        "sustituirlo ahora por un elector del sorteo de "
                                        "reserva ?")
                .arg(nombre),
            false))
        return;
    // Checked before the dialog is built, because its constructor already reads the reserve
    // electors. With no reserve draws the clerk has been told by the time this returns.
    if (!sustitucion::PuedeSustituir())
        return;
    int resultado;
    {
        // The constructor reads the store, so it runs under the wait cursor, and the inner block
        // ends that cursor before exec() waits for the clerk. The pointer is declared outside so
        // that the dialog outlives the block.
        std::unique_ptr<SustitucionExcusa> dialogo;
        {
            CursorEspera espera;
            dialogo = std::make_unique<SustitucionExcusa>(principal, this);
        }
        resultado = dialogo->exec();
    }
    if (resultado != QDialog::Accepted)
        return;
    // Set as soon as the transfer is recorded, so that it holds even if reading the replacement
    // fails below.
    m_sorteoCambiado = true;
    recarga();
    QSqlRecord nuevo;
    QString error;
    // `principal` still describes the member who was replaced; here it serves to find the post and
    // read who holds it now.
    if (!sustitucion::LeePuesto(principal, &nuevo, &error)) {
        Mensajes::error(kTitulo(),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate("VentanaSeguimiento",
                                                        "No se ha podido leer al sustituto."),
                            error));
        return;
    }
    const int f = m_modelo->filaDe(nuevo.value(QStringLiteral("ORDENCARGA")).toInt());
    // The replacement may be hidden by the current filter. Then no row is selected, but the letter
    // is still offered, as it depends on the record and not on the grid.
    if (f >= 0) {
        m_rejilla->selectRow(f);
        m_rejilla->scrollTo(m_modelo->index(f, 0));
    }
    if (Mensajes::pregunta(
            QCoreApplication::translate("VentanaSeguimiento", "Carta del sustituto"),
            QCoreApplication::translate("VentanaSeguimiento",
                                        "¿ Desea preparar ahora la carta de notificación de "
                                        "%1 %2, %3 ?")
                .arg(nuevo.value(QStringLiteral("APELLIDO1")).toString().trimmed(),
                     nuevo.value(QStringLiteral("APELLIDO2")).toString().trimmed(),
                     nuevo.value(QStringLiteral("NOMBRE")).toString().trimmed()),
            false)) {
        // The row as the results grid gives it (with the birth place's name), when it reads.
        QSqlRecord completa;
        QString errorFila;
        // The condition is evaluated first, so `completa` is already filled when it is chosen. If
        // that read fails, the letter goes ahead with `nuevo`, and no error is shown.
        emit cartaSustituto(seguimiento::leeFilaMiembro(
                                m_numSorteo, nuevo.value(QStringLiteral("ORDENCARGA")).toInt(),
                                &completa, &errorFila)
                                ? completa
                                : nuevo);
    }
}

// Builds a path in the configured folder. For draw 1 and LISTA the name is
// SEGUIMIENTO_SORTEO1_LISTA_, twelve digits from day to second, and .pdf. Two files of the same
// kind made within one second would share a name.
QString VentanaSeguimiento::rutaSalida(const QString& que, const QString& extension) const
{
    return QDir(store::configActual().carpeta)
        .filePath(QStringLiteral("SEGUIMIENTO_SORTEO%1_%2_%3.%4")
                      .arg(m_numSorteo)
                      .arg(que, Reloj::ahora().toString(QStringLiteral("ddMMyyhhmmss")), extension));
}

void VentanaSeguimiento::btExportarHojaClick()
{
    const QString ruta = rutaSalida(QStringLiteral("NOTIFICACIONES"), QStringLiteral("xls"));
    QString error;
    bool ok;
    {
        CursorEspera espera;
        // The export receives all the members together with the filter; the rows selected in the
        // grid play no part.
        ok = seguimiento::exportaHoja(m_modelo->miembros(), m_modelo->filtro(), ruta, &error);
    }
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("VentanaSeguimiento", "Exportar a excel"),
                        error);
        return;
    }
    muestra(ruta);
    Mensajes::informacion(
        QCoreApplication::translate("VentanaSeguimiento", "Exportar a excel"),
        QCoreApplication::translate("VentanaSeguimiento", "Archivo excel generado: \r\r") +
            QDir::toNativeSeparators(ruta));
}

void VentanaSeguimiento::btListaPdfClick()
{
    // rowCount() counts the rows left by the filter, so a filter that matches nobody stops here,
    // before a file name is made.
    if (m_modelo->rowCount() == 0) {
        Mensajes::aviso(kTitulo(), QCoreApplication::translate(
                                       "VentanaSeguimiento", "No hay ningún miembro en la lista."));
        return;
    }
    const QString ruta = rutaSalida(QStringLiteral("LISTA"), QStringLiteral("pdf"));
    QString error;
    bool ok;
    {
        CursorEspera espera;
        ok = seguimiento::exportaListaPdf(m_modelo->miembros(), m_modelo->filtro(), m_numSorteo,
                                          Reloj::hoy(), ruta, &error);
    }
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("VentanaSeguimiento", "Lista por mesa"), error);
        return;
    }
    muestra(ruta);
}

void VentanaSeguimiento::btResumenPdfClick()
{
    const QString ruta = rutaSalida(QStringLiteral("RESUMEN"), QStringLiteral("pdf"));
    QString error;
    bool ok;
    {
        CursorEspera espera;
        // Unlike the list by table, the summary is given no filter: it is drawn from all the
        // loaded members of the draw, whatever the boxes show.
        ok = seguimiento::exportaResumenPdf(m_modelo->miembros(), m_numSorteo, Reloj::hoy(), ruta,
                                            &error);
    }
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("VentanaSeguimiento", "Resumen por distrito"),
                        error);
        return;
    }
    muestra(ruta);
}
