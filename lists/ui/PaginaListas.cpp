/*
 * Shows the electoral list table in a grid with a detail tab, and lets the clerk load it from a
 * file, search it, sort it and walk through it. Everything goes through one model, m_modelo: the
 * load closes it and opens it again, a search gives it another query, and a title click reorders
 * it. The detail boxes follow the grid's current row through filaCambiada(). Since row numbers
 * change with each sort, an elector is remembered by its load order key, which ordenCarga() and
 * fila() translate from and to rows; m_ordenPendiente holds that key while the model is still
 * reading. entraPagina() has to run on entering the page, as it prepares the table and opens the
 * list.
 */
#include "lists/ui/PaginaListas.h"

#include "lists/CargaListas.h"
#include "lists/ModeloListas.h"
#include "lists/TablaListas.h"
#include "lists/ui/Busperso1.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Texto.h"
#include "widgets/Dialogos.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/TVGC.h"
#include "widgets/TablaColumnasFijas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// The model is created before construye() runs, because the grid and the connections made there
// need it.
PaginaListas::PaginaListas(QWidget* parent) : QWidget(parent), m_modelo(new lists::ModeloListas(this))
{
    m_modelo->ponImagenMarca(style()->standardIcon(QStyle::SP_ArrowDown));
    construye();
}

void PaginaListas::construye()
{
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        new QLabel(QCoreApplication::translate("PaginaListas",
                                               "Elegir fichero para carga de exposición listas"),
                   this));
    auto* fila = new QHBoxLayout;
    m_cFi_LISTAS = new QLineEdit(this);
    m_cFi_LISTAS->setObjectName(QStringLiteral("cFi_LISTAS"));
    // Chosen with "..." or typed (a path copied from the file manager); the load checks that
    // the file is there before anything is touched.
    m_cFi_LISTAS->setPlaceholderText(QCoreApplication::translate(
        "PaginaListas", "Escriba la ruta del fichero o elíjalo con «...»"));
    m_btExaminar = new QToolButton(this);
    m_btExaminar->setObjectName(QStringLiteral("btExaminarLISTAS"));
    m_btExaminar->setText(QStringLiteral("..."));
    m_btCargaListaE = new QPushButton(QCoreApplication::translate("PaginaListas", "&Cargar"), this);
    m_btCargaListaE->setObjectName(QStringLiteral("btCargaListaE"));
    m_btCargaListaE->setToolTip(QCoreApplication::translate(
        "PaginaListas", "Iniciar la carga del fichero del Censo Electoral"));
    // Disabled until cFi_LISTASChange() finds a path in the field.
    m_btCargaListaE->setEnabled(false);
    fila->addWidget(m_cFi_LISTAS, 1);
    fila->addWidget(m_btExaminar);
    fila->addWidget(m_btCargaListaE);
    principal->addLayout(fila);

    auto* barra = new QHBoxLayout;
    auto* navegador = new NavegadorRegistros({"btPrimeroLista", "btRetrocede10Lista",
                                              "btPrevioLista", "btSiguienteLista",
                                              "btAvanza10Lista", "btUltimoLista"},
                                             this);
    navegador->setObjectName(QStringLiteral("dbNavListaE"));
    // The navigator does not touch the grid itself: it asks for a movement and mueve() chooses the
    // row.
    connect(navegador, &NavegadorRegistros::pideMovimiento, this, &PaginaListas::mueve);
    m_dbNavListaE = navegador;
    barra->addWidget(navegador);
    m_lbRegsListaE = new QLabel(QCoreApplication::translate("PaginaListas", "Regs:"), this);
    m_lbRegsListaE->setObjectName(QStringLiteral("lbRegsListaE"));
    barra->addWidget(m_lbRegsListaE);
    barra->addStretch();
    m_btBuscarListaE =
        new QPushButton(QCoreApplication::translate("PaginaListas", "&Buscar de electores"), this);
    m_btBuscarListaE->setObjectName(QStringLiteral("btBuscarListaE"));
    m_btBuscarListaE->setToolTip(QCoreApplication::translate(
        "PaginaListas", "Bucar personas en el fichero\r\nde listas electorales"));
    // Stays disabled until entraPagina() or a load finds rows to search.
    m_btBuscarListaE->setEnabled(false);
    // A search with no match would otherwise leave the grid empty and the search disabled.
    m_btMostrarTodos =
        new QPushButton(QCoreApplication::translate("PaginaListas", "Mostrar to&dos"), this);
    m_btMostrarTodos->setObjectName(QStringLiteral("btMostrarTodosListaE"));
    m_btMostrarTodos->setToolTip(
        QCoreApplication::translate("PaginaListas", "Quitar la búsqueda y ver toda la lista"));
    m_btMostrarTodos->setEnabled(false);
    m_SpeedButton2 =
        new QPushButton(QCoreApplication::translate(
                            "PaginaListas", "Imprimir &reclamación al censo u otros modelos"),
                        this);
    m_SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    m_SpeedButton2->setToolTip(QCoreApplication::translate(
        "PaginaListas", "Impresión de cartas personalizadas del elector en que esté situado"));
    barra->addWidget(m_btBuscarListaE);
    barra->addWidget(m_btMostrarTodos);
    barra->addWidget(m_SpeedButton2);
    principal->addLayout(barra);

    m_TabLista = new QTabWidget(this);
    m_TabLista->setObjectName(QStringLiteral("TabLista"));
    m_dgListaE = new TablaColumnasFijas(this);
    m_dgListaE->setAccessibleName(
        QCoreApplication::translate("PaginaListas", "Electores de la exposición de listas"));
    m_dgListaE->setObjectName(QStringLiteral("dgListaE"));
    m_dgListaE->setFocusPolicy(Qt::ClickFocus);
    QFont arial(QCoreApplication::translate("PaginaListas", "Arial"));
    arial.setPointSize(m_dgListaE->font().pointSize());
    m_dgListaE->setFont(arial);
    // setModel() gives the view a new selection model, so it must come before the connections to
    // selectionModel() below; made earlier, they would listen to the old one.
    m_dgListaE->setModel(m_modelo);
    for (int c = 0; c < lists::kNumColumnasLista; ++c)
        m_dgListaE->setAnchoEnCaracteres(c, lists::kColumnasLista[size_t(c)].ancho);
    m_dgListaE->setColumnasFijas(lists::kColumnasFijasLista);
    // The sort mark and the bold title of the sorted column must not squeeze its title.
    connect(m_modelo, &QAbstractItemModel::headerDataChanged, m_dgListaE,
            &TablaColumnasFijas::ensanchaTitulos);
    m_dgListaE->ensanchaTitulos();
    // The fixed columns are a second view with a header of its own. Both headers are connected, or
    // a click on the title of a fixed column would not sort.
    for (QTableView* vista : {static_cast<QTableView*>(m_dgListaE), m_dgListaE->vistaFija()}) {
        vista->horizontalHeader()->setSectionsClickable(true);
        vista->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(vista->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &PaginaListas::dgListaETitleButtonClick);
    }
    m_TabLista->addTab(m_dgListaE,
                       QCoreApplication::translate("PaginaListas", "  Vista general  "));
    m_TabLista->addTab(construyeDetalle(),
                       QCoreApplication::translate("PaginaListas", "  Detalle  "));
    principal->addWidget(m_TabLista, 1);

    connect(m_btExaminar, &QToolButton::clicked, this, &PaginaListas::btExaminarClick);
    connect(m_cFi_LISTAS, &QLineEdit::textChanged, this, &PaginaListas::cFi_LISTASChange);
    connect(m_btCargaListaE, &QPushButton::clicked, this, &PaginaListas::btCargaListaEClick);
    connect(m_btBuscarListaE, &QPushButton::clicked, this, &PaginaListas::btBuscarListaEClick);
    connect(m_btMostrarTodos, &QPushButton::clicked, this, &PaginaListas::btMostrarTodosClick);
    // The signal carries the elector's load order key and not the row number, which depends on the
    // current sort and search.
    connect(m_SpeedButton2, &QPushButton::clicked, this,
            [this] { emit imprimirReclamacion(m_modelo->ordenCarga(filaActual())); });
    // Connected on the grid only, so a double click in the detail boxes does not switch tabs.
    connect(m_dgListaE, &QTableView::doubleClicked, this, &PaginaListas::dgListaEDblClick);
    // The cursor keys, the mouse, the navigator and a sort all end in a change of the current row,
    // so this one connection keeps the detail up to date for them.
    connect(m_dgListaE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaginaListas::filaCambiada);
    // Like a data-aware grid, the view always has a current elector when it has rows.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (m_modelo->rowCount() > 0 && !m_dgListaE->currentIndex().isValid())
            m_dgListaE->setCurrentIndex(m_modelo->index(0, 0));
        // A reset drops the current row without emitting currentRowChanged, so the detail is
        // refreshed by hand; with no rows this empties the boxes.
        filaCambiada();
    });
    // A large list shows its first page before every key is read: when the rest arrives, the
    // elector the clerk was on before a sort becomes current, and the detail shows the row.
    connect(m_modelo, &lists::ModeloListas::clavesCompletas, this, [this] {
        // A value of -1 means that no elector is waiting. The key is looked up again here because
        // it may lie among the rows that were not yet read when the sort was made.
        const int fila = m_ordenPendiente >= 0 ? m_modelo->fila(m_ordenPendiente) : -1;
        m_ordenPendiente = -1;
        if (fila >= 0) {
            const QModelIndex i =
                m_modelo->index(fila, qMax(0, m_dgListaE->currentIndex().column()));
            m_dgListaE->setCurrentIndex(i);
            m_dgListaE->scrollTo(i);
        }
        // Called even when no row was chosen: the current row may have stayed the same while its
        // data arrived.
        filaCambiada();
    });
    // Once the clerk moves, the elector of before the sort no longer matters.
    connect(m_dgListaE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_ordenPendiente = -1; });
    connect(m_modelo, &lists::ModeloListas::errorClaves, this, [](const QString& error) {
        Mensajes::error(QCoreApplication::translate("PaginaListas", "Error"), error);
    });
}

namespace {
// Makes one read-only box of the detail and adds it to the list under its field name, by which
// filaCambiada() asks the model for the value. The Qt parent owns the box; the list only points to
// it.
QLineEdit* caja(QWidget* padre, const QString& campo, QList<QPair<QString, QLineEdit*>>& lista,
                int ancho)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("dt_") + campo);
    e->setReadOnly(true);
    // Three quarters of an M per character plus 14 pixels. With an M of 10 pixels and a width of
    // 25, 10 * 25 * 3 / 4 is 187, and the box gets 201. Multiplying before dividing keeps the
    // integer result from losing more than a fraction.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * ancho * 3 / 4 + 14);
    lista.append({campo, e});
    return e;
}
} // namespace

QWidget* PaginaListas::construyeDetalle()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    // One line of the detail: pairs of label and fields.
    auto linea = [&](std::initializer_list<std::pair<const char*, std::vector<std::pair<const char*, int>>>> partes) {
        auto* h = new QHBoxLayout;
        for (const auto& [etiqueta, campos] : partes) {
            // An empty label adds no widget, so the boxes start at the left edge.
            if (etiqueta && *etiqueta)
                h->addWidget(new QLabel(QCoreApplication::translate("PaginaListas", etiqueta), w));
            for (const auto& [campo, ancho] : campos)
                h->addWidget(caja(w, QString::fromLatin1(campo), m_detalles, ancho));
        }
        // The stretch takes up the spare width, so the boxes of each line stay together at the
        // left.
        h->addStretch();
        v->addLayout(h);
    };
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; linea() translates it when
    // it makes the label. The names in inner braces are model fields and must be written exactly
    // as m_modelo->valor() knows them.
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Dist."), {{"DISTRITO", 3}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Sec."), {{"SECCION", 5}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Ss."), {{"SUBSECCION", 3}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Mesa"), {{"MESA", 3}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Orden listas"), {{"ORDENENLISTAS", 6}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Entidad"), {{"NENT", 25}, {"ENT", 4}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Nucleo"), {{"NNUCL", 25}, {"NUCL", 3}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "N.I.E."), {{"NIE", 12}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "N.I.A."), {{"NIA", 16}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Apellido primero"), {{"APELLIDO1", 25}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Apellido segundo"), {{"APELLIDO2", 25}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Nombre"), {{"NOMBRE", 20}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Tipo documento"), {{"CALC_TIPOIDENTIFICADOR", 10}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Nº documento identidad"), {{"IDENTIFICADOR", 14}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Sexo"), {{"CALC_SEXO", 6}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "F. nacimiento"), {{"FENACI", 10}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Grado escolaridad"),
            {{"CALC_ESTUDIOS", 80}, {"GRADOESCOLARIDAD", 3}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Municipio nacto."),
            {{"LOOKUP_CODNUM", 30}, {"MUNACI", 7}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Provincia"),
            {{"CALC_PROVINCIA", 16}, {"PROVINCIA", 3}}},
           {QT_TRANSLATE_NOOP("PaginaListas", "Nacionalidad"),
            {{"LOOKUP_NACION", 20}, {"CODNAC", 7}}}});
    linea({{QT_TRANSLATE_NOOP("PaginaListas", "Domicilio / Pseudovía"), {{"DOMICILIO1", 60}}}});
    // The pseudo-street goes without a label because the one on the line above names both.
    linea({{"", {{"PSVIA", 60}}}});
    v->addStretch();
    return w;
}

void PaginaListas::ponFicheroListas(const QString& ruta)
{
    // A text different from the present one emits textChanged and so calls cFi_LISTASChange(),
    // which goes on to the load and its question. Setting the same text does nothing, which is why
    // btExaminarClick() handles that case itself.
    m_cFi_LISTAS->setText(ruta);
}

// Returns -1 when no row is current; the callers rely on that value to tell an empty grid from row
// 0.
int PaginaListas::filaActual() const
{
    const QModelIndex i = m_dgListaE->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PaginaListas::btExaminarClick()
{
    dialogos::PeticionFichero peticion;
    peticion.padre = this;
    peticion.titulo = QCoreApplication::translate("PaginaListas", "Elegir plantilla");
    peticion.filtro =
        QCoreApplication::translate("PaginaListas", "Todos los archivos *.* (*)") +
        QStringLiteral(";;") +
        QCoreApplication::translate("PaginaListas", "Archivos de texto *.txt (*.txt)");
    peticion.sufijo = QStringLiteral("txt");
    peticion.recuerda = QStringLiteral("listas");
    const QString elegido = dialogos::eligeFichero(peticion);
    // An empty answer means that no file was chosen; the path already in the field is kept.
    if (elegido.isEmpty())
        return;
    // Choosing the same file again loads it again.
    if (m_cFi_LISTAS->text() == elegido)
        cFi_LISTASChange();
    else
        ponFicheroListas(elegido);
}

void PaginaListas::cFi_LISTASChange()
{
    // A path made only of blanks counts as no path.
    const bool hay = !EsBlanco(m_cFi_LISTAS->text());
    m_btCargaListaE->setEnabled(hay);
    if (hay)
        btCargaListaEClick();
}

// Turning the controls on does not turn on the search and show-all buttons: whether they make
// sense depends on the rows and on the query, so the caller decides it afterwards.
void PaginaListas::habilitaControles(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_btCargaListaE, m_btExaminar, m_cFi_LISTAS,
                                                       m_dgListaE, m_dbNavListaE, m_SpeedButton2})
        w->setEnabled(si);
    if (!si) {
        m_btBuscarListaE->setEnabled(false);
        m_btMostrarTodos->setEnabled(false);
    }
}

void PaginaListas::muestraTodos()
{
    // The whole table in the order last chosen by title.
    ConsultaVista todos = lists::ConsultaInicialListas();
    // The titles keep their order in the last line of the query. After a search sorted by NIE, for
    // example, that line replaces the last one of the initial query, which must therefore be its
    // own order line. It is copied before ponConsulta(), which replaces the query it is read from.
    const ConsultaVista& actual = m_modelo->consulta();
    if (!actual.lineas.isEmpty() &&
        actual.lineas.last().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
        todos.lineas.last() = actual.lineas.last();
    m_modelo->ponConsulta(todos);
    QString error;
    if (!m_modelo->abre(&error))
        Mensajes::error(QCoreApplication::translate("PaginaListas", "Error"), error);
}

void PaginaListas::btCargaListaEClick()
{
    const QString ruta = lists::RutaListas(m_cFi_LISTAS->text());
    // Nothing has been changed up to this point, so a refused file or a "no" leaves the page as it
    // was.
    if (!lists::ConfirmaCargaListas(ruta))
        return;
    emit operacionEnCurso(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled before the model is closed, so that neither the grid, the navigator nor a search
    // can ask a closed model for rows during the load.
    habilitaControles(false);
    // The view lets go of CINTA1 while the load rewrites it.
    m_modelo->cierra();
    lists::ResultadoCargaListas r;
    {
        // The block ends the progress window before the list is opened again. The lambda below
        // holds gc by reference, so the load has to finish inside this block.
        TVGC gc(
            QCoreApplication::translate("PaginaListas", "  Cargando fichero exposición listas ..."),
            window());
        gc.setAvisoCierre(
            QCoreApplication::translate("PaginaListas", "Espere a que termine la carga"));
        gc.avanza(0, 0);
        r = lists::CargaListas(ruta, [&gc](qint64 hecho, qint64 total) { gc.avanza(hecho, total); });
    }
    // The load can change how many rows CINTA1 holds, so the total is dropped before
    // PonRegsListaE() asks for it.
    m_modelo->olvidaTotal();
    // The list is opened again whatever the result was, because the model was closed for the load
    // in either case.
    muestraTodos();
    habilitaControles(true);
    // habilitaControles(true) has just enabled the button without looking at the path; this puts
    // back the rule that it needs one.
    m_btCargaListaE->setEnabled(!EsBlanco(m_cFi_LISTAS->text()));
    PonRegsListaE();
    m_btBuscarListaE->setEnabled(m_modelo->rowCount() > 0);
    QApplication::restoreOverrideCursor();
    emit operacionEnCurso(false);
    // Shown last, when the pointer, the controls and the rest of the program are already back to
    // normal, since the message may wait for the clerk.
    lists::MuestraResultadoCargaListas(r);
}

// Shows the rows in view against those of the whole table: a search that finds 12 people among
// 8500 gives "Regs: 12 / 8500". A closed model is opened first, so the count can be taken at any
// moment.
void PaginaListas::PonRegsListaE()
{
    if (!m_modelo->abierto())
        m_modelo->abre();
    m_lbRegsListaE->setText(QCoreApplication::translate("PaginaListas", "Regs: ") +
                            QString::number(m_modelo->rowCount()) + QStringLiteral(" / ") +
                            QString::number(m_modelo->totalTabla()));
}

void PaginaListas::entraPagina()
{
    // A database made before the name search columns gets them here, before the first search.
    QString error;
    // A failure here is reported but does not stop the page: the list is still opened and can be
    // read.
    if (!lists::PreparaTablaListas(&error))
        Mensajes::error(QCoreApplication::translate("PaginaListas", "Error"), error);
    muestraTodos();
    m_btMostrarTodos->setEnabled(false);
    m_btBuscarListaE->setEnabled(m_modelo->rowCount() > 0);
    PonRegsListaE();
    m_TabLista->setCurrentIndex(0);
}

void PaginaListas::btBuscarListaEClick()
{
    // The callbacks capture this page and are used only while exec() runs, so they cannot outlive
    // it. The counter is refreshed after each attempt, also after one that finds nothing and
    // leaves the dialog open.
    TVBusperso1 dialogo(
        [this](const ConsultaVista& consulta, QString* error) {
            m_modelo->ponConsulta(consulta);
            const bool ok = m_modelo->abre(error);
            PonRegsListaE();
            return ok;
        },
        [this] { return m_modelo->rowCount(); }, window());
    dialogo.exec();
    // After any search the whole list is one click away.
    m_btMostrarTodos->setEnabled(m_modelo->consulta().lineas.value(0) !=
                                 lists::ConsultaInicialListas().lineas.value(0));
    // With no match the grid is empty but the table is not; the total keeps the search available
    // for another try.
    m_btBuscarListaE->setEnabled(m_modelo->rowCount() > 0 || m_modelo->totalTabla() > 0);
}

void PaginaListas::btMostrarTodosClick()
{
    muestraTodos();
    m_btMostrarTodos->setEnabled(false);
    m_btBuscarListaE->setEnabled(m_modelo->rowCount() > 0);
    PonRegsListaE();
}

void PaginaListas::dgListaETitleButtonClick(int columna)
{
    // The header gives the logical index of the column, the same one that orders kColumnasLista,
    // so it leads straight to the field to sort by.
    if (columna < 0 || columna >= lists::kNumColumnasLista)
        return;
    QString error;
    // Taken before the sort: afterwards the same row number would belong to another elector.
    const int orden = m_modelo->ordenCarga(filaActual());
    if (!m_modelo->ordena(QString::fromLatin1(lists::kColumnasLista[size_t(columna)].campo),
                          &error)) {
        // A refusal with no error text is not a failure, so it ends without a message.
        if (!error.isEmpty())
            Mensajes::error(QCoreApplication::translate("PaginaListas", "Error"), error);
        return;
    }
    // The elector the clerk was on stays current in the new order.
    const int fila = orden >= 0 ? m_modelo->fila(orden) : -1;
    // The elector may be missing only because its key has not been read yet; then clavesCompletas
    // finishes the job. In a model already complete there is nothing to wait for. The value is set
    // after ordena(), because a change of the current row during the sort would clear it.
    m_ordenPendiente = fila < 0 && !m_modelo->completo() ? orden : -1;
    if (fila >= 0) {
        const QModelIndex i = m_modelo->index(fila, qMax(0, columna));
        m_dgListaE->setCurrentIndex(i);
        m_dgListaE->scrollTo(i);
    }
}

void PaginaListas::dgListaEDblClick()
{
    // With two tabs, (0 + 1) % 2 goes from the general view to the detail, which already shows the
    // elector clicked.
    m_TabLista->setCurrentIndex((m_TabLista->currentIndex() + 1) % m_TabLista->count());
}

void PaginaListas::filaCambiada()
{
    const int f = filaActual();
    for (const auto& [campo, caja] : m_detalles) {
        // With no current row the value is an invalid QVariant, whose text is empty, so the boxes
        // are cleared and do not keep the previous elector.
        const QVariant v = f >= 0 ? m_modelo->valor(f, campo) : QVariant();
        caja->setText(v.typeId() == QMetaType::QDate ? FechaATexto(v.toDate())
                                                     : QuitaBlancos(v.toString().toUpper()));
        // setText() leaves the cursor at the end, which would show the tail of a text longer than
        // its box; this shows its beginning.
        caja->setCursorPosition(0);
    }
}

// With absoluto only the sign of paso counts: negative goes to the last row, anything else to the
// first. Otherwise paso is added to the current row, or to row 0 when there is none.
void PaginaListas::mueve(int paso, bool absoluto)
{
    // An empty list returns at once, as the limits below would be 0 and -1.
    const int n = m_modelo->rowCount();
    if (n == 0)
        return;
    int destino = absoluto ? (paso < 0 ? n - 1 : 0) : qMax(0, filaActual()) + paso;
    // Steps that go too far stop at the ends: in 8 rows, 10 forward from row 5 gives 15 and ends
    // at 7, and 10 back from row 3 gives -7 and ends at 0.
    destino = qBound(0, destino, n - 1);
    // The column is kept, so moving through the records does not scroll the grid sideways; the new
    // current row refreshes the detail by its signal.
    const QModelIndex i = m_modelo->index(destino, qMax(0, m_dgListaE->currentIndex().column()));
    m_dgListaE->setCurrentIndex(i);
    m_dgListaE->scrollTo(i);
}
