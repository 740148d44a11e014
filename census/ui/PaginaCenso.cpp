/*
 * Lays out the census page and answers its buttons: loading a draw file, walking the grid,
 * searching, switching an elector's exclusion, and listing the electors who cannot be drawn. The
 * grid shows one ModeloCenso, and two detail tabs hold boxes that are filled by field name from
 * its current row. dgCargaCensoRowChanged is where the page catches up with the model, whether the
 * row moved, the data changed or the model was reset. m_causasNoSorteable maps an elector's load
 * order to the causes and doubles as a flag: while it has entries, the page treats the grid as the
 * list of electors who cannot be drawn, so whatever removes or replaces that filter also clears
 * it.
 */
#include "census/ui/PaginaCenso.h"

#include "widgets/TVGC.h"
#include "census/CargaCenso.h"
#include "census/ModeloCenso.h"
#include "census/NoSorteables.h"
#include "widgets/Dialogos.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/TablaColumnasFijas.h"
#include "store/Conexion.h"
#include "util/Contraste.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Texto.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <QCoreApplication>

// The model is created before construye runs, because construye hands it to the grid and connects
// to its signals. Nothing here opens it; refrescaContador does so if it is still closed.
PaginaCenso::PaginaCenso(QWidget* parent) : QWidget(parent), m_modelo(new census::ModeloCenso(this))
{
    construye();
}

void PaginaCenso::construye()
{
    auto* principal = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QCoreApplication::translate("PaginaCenso", "FICHERO CARGA DE DATOS DEL SORTEO - Formato "
                                                   "denominado \"841 CER / 867 CER+CERE\""),
        this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    principal->addWidget(titulo);
    principal->addWidget(
        new QLabel(QCoreApplication::translate(
                       "PaginaCenso", "Carga del fichero de censo para realizar el sorteo"),
                   this));

    auto* fila = new QHBoxLayout;
    m_cFi_CER = new QLineEdit(this);
    m_cFi_CER->setObjectName(QStringLiteral("cFi_CER"));
    // Chosen with "..." or typed (a path copied from the file manager); the load checks that
    // the file is there before anything is touched.
    m_cFi_CER->setPlaceholderText(QCoreApplication::translate(
        "PaginaCenso", "Escriba la ruta del fichero o elíjalo con «...»"));
    m_btExaminar = new QToolButton(this);
    m_btExaminar->setObjectName(QStringLiteral("btExaminarCER"));
    m_btExaminar->setText(QStringLiteral("..."));
    m_btIniciarCarga =
        new QPushButton(QCoreApplication::translate("PaginaCenso", "&Iniciar carga"), this);
    m_btIniciarCarga->setObjectName(QStringLiteral("btIniciarCarga"));
    m_btIniciarCarga->setToolTip(QCoreApplication::translate(
        "PaginaCenso", "Iniciar la carga del fichero del Censo Electoral"));
    // Stays off until the path field holds something other than blanks; cFi_CERChange decides that
    // on each change of the text.
    m_btIniciarCarga->setEnabled(false);
    fila->addWidget(m_cFi_CER, 1);
    fila->addWidget(m_btExaminar);
    fila->addWidget(m_btIniciarCarga);
    principal->addLayout(fila);

    auto* barra = new QHBoxLayout;
    barra->addWidget(construyeNavegador());
    m_lbRegsCenso = new QLabel(QCoreApplication::translate("PaginaCenso", "0 regs."), this);
    m_lbRegsCenso->setObjectName(QStringLiteral("lbRegsCenso"));
    barra->addWidget(m_lbRegsCenso);
    barra->addStretch();
    m_btIncExclElector = new QPushButton(QStringLiteral("-"), this);
    m_btIncExclElector->setObjectName(QStringLiteral("btIncExclElector"));
    m_btIncExclElector->setToolTip(
        QCoreApplication::translate("PaginaCenso", "Incluir/Excluir elector \r\ndel sorteo"));
    m_btBuscar =
        new QPushButton(QCoreApplication::translate("PaginaCenso", "&Buscar electores"), this);
    m_btBuscar->setObjectName(QStringLiteral("btBuscar"));
    m_btBuscar->setToolTip(
        QCoreApplication::translate("PaginaCenso", "Bucar personas en fichero del Sorteo"));
    // Nothing has been read yet, so there is nothing to search; refrescaContador or ofreceBusqueda
    // turns it on once the census is known to have rows.
    m_btBuscar->setEnabled(false);
    m_btNoSorteables =
        new QPushButton(QCoreApplication::translate("PaginaCenso", "&No sorteables"), this);
    m_btNoSorteables->setObjectName(QStringLiteral("btNoSorteables"));
    m_btNoSorteables->setToolTip(QCoreApplication::translate(
        "PaginaCenso", "Ver los electores que no podrán ser sorteados y por qué"));
    m_btNoSorteables->setEnabled(false);
    m_btImprimir =
        new QPushButton(QCoreApplication::translate("PaginaCenso", "Imprimir &modelo"), this);
    m_btImprimir->setObjectName(QStringLiteral("btImprimir"));
    // A search with no match would otherwise leave the grid empty for good.
    m_btMostrarTodos =
        new QPushButton(QCoreApplication::translate("PaginaCenso", "Mostrar to&dos"), this);
    m_btMostrarTodos->setObjectName(QStringLiteral("btMostrarTodos"));
    m_btMostrarTodos->setToolTip(
        QCoreApplication::translate("PaginaCenso", "Quitar la búsqueda y ver todo el censo"));
    m_btMostrarTodos->setEnabled(false);
    barra->addWidget(m_btIncExclElector);
    barra->addWidget(m_btBuscar);
    barra->addWidget(m_btNoSorteables);
    barra->addWidget(m_btMostrarTodos);
    barra->addWidget(m_btImprimir);
    principal->addLayout(barra);
    // While the grid lists the electors who cannot be drawn, why the current one cannot: a line
    // of its own, since the longest cause does not fit beside the buttons.
    m_lbCausaNoSorteable = new QLabel(this);
    m_lbCausaNoSorteable->setObjectName(QStringLiteral("lbCausaNoSorteable"));
    {
        // The dark red is adjusted against the window background of the palette in force now,
        // once, while the page is built.
        QPalette p = m_lbCausaNoSorteable->palette();
        p.setColor(QPalette::WindowText,
                   contraste::ajusta(QColor(0xa0, 0, 0), p.color(QPalette::Window)));
        m_lbCausaNoSorteable->setPalette(p);
    }
    // Shown by dgCargaCensoRowChanged as soon as m_causasNoSorteable has entries.
    m_lbCausaNoSorteable->setVisible(false);
    principal->addWidget(m_lbCausaNoSorteable);

    m_tabCer = new QTabWidget(this);
    m_tabCer->setObjectName(QStringLiteral("TabCer"));
    m_dgCargaCenso = new TablaColumnasFijas(this);
    m_dgCargaCenso->setAccessibleName(
        QCoreApplication::translate("PaginaCenso", "Electores del censo"));
    m_dgCargaCenso->setObjectName(QStringLiteral("dgCargaCenso"));
    m_dgCargaCenso->setModel(m_modelo);
    for (int c = 0; c < census::kNumColumnasCenso; ++c)
        m_dgCargaCenso->setAnchoEnCaracteres(c, census::kColumnasCenso[size_t(c)].ancho);
    // Cells are as wide as their fields; only a title could be wider.
    m_dgCargaCenso->ajustaAnchosAlContenido(false);
    m_dgCargaCenso->setColumnasFijas(census::kColumnasFijasCenso);
    m_tabCer->addTab(m_dgCargaCenso, QCoreApplication::translate("PaginaCenso", " Vista general "));
    // The detail tabs scroll when the window is short (a laptop screen) instead of making the
    // window taller than the screen.
    auto desplazable = [](QWidget* contenido) {
        // Needs no parent here: addTab gives the area to the tab widget, and setWidget makes the
        // area the owner of the form. With setWidgetResizable the form still stretches to the full
        // width when there is room.
        auto* area = new QScrollArea;
        area->setWidget(contenido);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    m_tabCer->addTab(desplazable(construyeDatosPersonales()),
                     QCoreApplication::translate("PaginaCenso", " Datos personales "));
    m_tabCer->addTab(desplazable(construyeDatosMesa()),
                     QCoreApplication::translate("PaginaCenso", " Datos de la mesa "));
    principal->addWidget(m_tabCer, 1);

    connect(m_btExaminar, &QToolButton::clicked, this, &PaginaCenso::btExaminarClick);
    connect(m_cFi_CER, &QLineEdit::textChanged, this, &PaginaCenso::cFi_CERChange);
    connect(m_btIniciarCarga, &QPushButton::clicked, this, &PaginaCenso::btIniciarCargaClick);
    connect(m_btIncExclElector, &QPushButton::clicked, this, &PaginaCenso::btIncExclElectorClick);
    connect(m_btBuscar, &QPushButton::clicked, this, &PaginaCenso::buscarElectores);
    connect(m_btMostrarTodos, &QPushButton::clicked, this, &PaginaCenso::mostrarTodos);
    connect(m_btNoSorteables, &QPushButton::clicked, this, &PaginaCenso::muestraNoSorteables);
    // Sends the load order and not the row number, since the same elector sits on another row once
    // a filter is applied. With no current row nothing is emitted.
    connect(m_btImprimir, &QPushButton::clicked, this, [this] {
        const int f = filaActual();
        if (f >= 0)
            emit imprimirModelo(m_modelo->ordenCarga(f));
    });
    connect(m_dgCargaCenso, &QTableView::doubleClicked, this, &PaginaCenso::dgCargaCensoDblClick);
    // Must come after setModel, which is what gives the grid its selection model; another setModel
    // would bring a new one and leave this connection on the old. The row signal is enough, as
    // moving between columns of one elector changes no detail.
    connect(m_dgCargaCenso->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaginaCenso::dgCargaCensoRowChanged);
    // A reset drops the current row without emitting currentRowChanged, so without this connection
    // the detail boxes would keep the data of an elector no longer shown.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &PaginaCenso::dgCargaCensoRowChanged);
    // The current elector's data can change with no move of the row, and the boxes and the
    // exclusion button have to follow.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, &PaginaCenso::dgCargaCensoRowChanged);
}

// The bar moves nothing by itself: it asks through pideMovimiento and mueve works out the row. The
// pointer is kept so that habilitaControles can block the bar during a load.
QWidget* PaginaCenso::construyeNavegador()
{
    auto* navegador = new NavegadorRegistros(
        {"btPrimero", "btRetrocede10", "btPrevio", "btSiguienteRegistro", "btAvanza10", "btUltimo"},
        this);
    navegador->setObjectName(QStringLiteral("dbNavCarga"));
    connect(navegador, &NavegadorRegistros::pideMovimiento, this, &PaginaCenso::mueve);
    m_dbNavCarga = navegador;
    return m_dbNavCarga;
}

namespace {
// Makes a read-only box and enters it in the list with its field name, which is how
// dgCargaCensoRowChanged later finds what to ask the model for. The object name comes from the
// same field: "NIE" gives dt_NIE.
QLineEdit* caja(QWidget* padre, const QString& campo, QList<QPair<QString, QLineEdit*>>& lista)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("dt_") + campo);
    e->setReadOnly(true);
    lista.append({campo, e});
    return e;
}
// Puts several boxes in one row of the form. The margins are zero so that the row lines up with
// those that hold a single box; the layout makes the boxes children of the new container.
QWidget* enLinea(QWidget* padre, std::initializer_list<QWidget*> w)
{
    auto* c = new QWidget(padre);
    auto* l = new QHBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : w)
        l->addWidget(x);
    return c;
}
} // namespace

QWidget* PaginaCenso::construyeDatosPersonales()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    // Boxes have to be made through this helper: one created directly would not be in m_detalles
    // and would stay blank.
    auto c = [&](const char* campo) { return caja(w, QString::fromLatin1(campo), m_detalles); };
    f->addRow(QCoreApplication::translate("PaginaCenso", "N.I.E."), c("NIE"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "N.I.A."), c("NIA"));
    // LeeRegistroCenso leaves this field and the nationality empty in a record it does not take as
    // CERE, hence the asterisk explained at the foot of the form.
    f->addRow(QCoreApplication::translate("PaginaCenso", "* Intención voto"), c("INTENCIONVOTO"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Tipo fichero"), c("TIPOFICHERO"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Apellido primero"), c("APELLIDO1"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Apellido segundo"), c("APELLIDO2"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Nombre"), c("NOMBRE"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Nº documento identidad"),
              c("IDENTIFICADOR"));
    // Not every name used in these forms is a text field of the record: CALC_SEXO or LOOKUP_CODNUM
    // do not appear in kCamposCenso, so the model's valor has to answer for them by name.
    f->addRow(QCoreApplication::translate("PaginaCenso", "Sexo"), c("CALC_SEXO"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "F. nacimiento"), c("FENACI"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Grado escolaridad"),
              enLinea(w, {c("DESCGRADOESCOLARIDAD"), c("GRADOESCOLARIDAD")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Municipio nacimiento"),
              enLinea(w, {c("LOOKUP_CODNUM"), c("MUNACI")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Provincia"),
              enLinea(w, {c("CALC_PROVINCIANACIMIENTO"), c("CALC_CODPROVMUNACI")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "* Nacionalidad"), c("NACIONALIDAD"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Domicilio"),
              enLinea(w, {c("DOMICILIOELECTOR1"), c("DOMICILIOELECTOR2"), c("DOMICILIOELECTOR3")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Cód. postal"), c("CODPOSTALELECTOR"));
    f->addRow(
        new QLabel(QCoreApplication::translate("PaginaCenso", "(*) Sólo en fichero CERE"), w));
    return w;
}

QWidget* PaginaCenso::construyeDatosMesa()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    // Adds to the same list as the personal data, so one pass over m_detalles fills both tabs.
    auto c = [&](const char* campo) { return caja(w, QString::fromLatin1(campo), m_detalles); };
    f->addRow(QCoreApplication::translate("PaginaCenso", "Dist."), c("DISTRITO"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Sec."), c("SECCION"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Mesa"), c("MESA"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Orden listas"), c("ORDENENLISTAS"));
    f->addRow(
        QCoreApplication::translate("PaginaCenso", "Local electoral / Local electoral-idioma"),
        enLinea(w, {c("LOCALELECTORAL1"), c("LOCALELECTORAL2")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Información adicional de la mesa"),
              c("INFOADICMESA"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Dirección de la mesa"),
              enLinea(w, {c("DIRMESA1"), c("DIRMESA2"), c("DIRMESA3"), c("DIRMESA4")}));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Cód. postal"), c("CODPOSTALMESA"));
    f->addRow(QCoreApplication::translate("PaginaCenso", "Entidad"),
              enLinea(w, {c("ENTIDAD1"), c("ENTIDAD2"), c("ENTIDAD3")}));
    return w;
}

// Changing the text fires textChanged, so the load button follows a path set from here just as it
// follows a typed one.
void PaginaCenso::ponFicheroCenso(const QString& ruta)
{
    m_cFi_CER->setText(ruta);
}

// Gives -1 when the grid has no current row; callers test for it or replace it with 0 before using
// it as a row.
int PaginaCenso::filaActual() const
{
    const QModelIndex i = m_dgCargaCenso->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PaginaCenso::btExaminarClick()
{
    dialogos::PeticionFichero peticion;
    peticion.padre = this;
    peticion.titulo = QCoreApplication::translate("PaginaCenso", "Elegir plantilla");
    peticion.filtro = QCoreApplication::translate("PaginaCenso", "Todos los archivos *.* (*)") +
                      QStringLiteral(";;") +
                      QCoreApplication::translate("PaginaCenso", "Archivos de texto *.txt (*.txt)");
    peticion.sufijo = QStringLiteral("txt");
    // The folder of the file named in the field, else the last one used (in this session or
    // an earlier one), else the clerk's home: never the folder the program happened to be
    // started from.
    const QFileInfo escrito(census::RutaCenso(m_cFi_CER->text()));
    peticion.carpeta = QDir::homePath();
    peticion.recuerda = QStringLiteral("censo");
    // Blank text is ruled out first: it names no file, yet its folder could resolve to the current
    // one, which exists and would then be taken as the preferred folder.
    if (!m_cFi_CER->text().trimmed().isEmpty() && escrito.absoluteDir().exists())
        peticion.preferida = escrito.absoluteDir().path();
    const QString elegido = dialogos::eligeFichero(peticion);
    // An empty answer means no file was chosen, and the field keeps what it had.
    if (!elegido.isEmpty())
        ponFicheroCenso(elegido);
}

// Looks only at whether there is text; whether the path can be loaded is left to ConfirmaCarga,
// when the button is pressed.
void PaginaCenso::cFi_CERChange()
{
    m_btIniciarCarga->setEnabled(!EsBlanco(m_cFi_CER->text()));
}

void PaginaCenso::habilitaControles(bool si)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_btIniciarCarga, m_btExaminar, m_cFi_CER, m_dgCargaCenso,
                                         m_dbNavCarga, m_btIncExclElector, m_btImprimir})
        w->setEnabled(si);
    if (!si) {
        m_btBuscar->setEnabled(false);
        m_btNoSorteables->setEnabled(false);
        m_btMostrarTodos->setEnabled(false);
    }
}

void PaginaCenso::btIniciarCargaClick()
{
    const QString ruta = census::RutaCenso(m_cFi_CER->text());
    // Runs before anything changes: if the date format or the file is refused, or the clerk says
    // no, the grid, its filter and the stored census stay as they were.
    if (!census::ConfirmaCarga(ruta))
        return;
    // This signal, the wait cursor and the disabled controls are each undone further down, so a
    // return added in between would leave the page blocked and the cursor waiting.
    emit operacionEnCurso(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    habilitaControles(false);
    // The view lets go of CINTA while the load rewrites it, and shows the whole new census.
    m_modelo->cierra();
    // The filter and the causes belong to the census being replaced; kept, their load orders could
    // point at other electors in the new one.
    m_modelo->quitaFiltro();
    m_causasNoSorteable.clear();
    census::ResultadoCarga r;
    {
        // The progress window lives just for this block, so it is gone before the grid reopens and
        // the closing message appears. The callback below holds a reference to it and must not be
        // called after the block.
        TVGC gc(QCoreApplication::translate("PaginaCenso", "  Cargando fichero sorteo ..."),
                window());
        gc.setAvisoCierre(
            QCoreApplication::translate("PaginaCenso", "Espere a que termine la carga"));
        gc.avanza(0, 0);
        r = census::CargaCenso(ruta,
                               [&gc](qint64 hecho, qint64 total) { gc.avanza(hecho, total); });
    }
    // Done whatever the result in r, so that the grid is back after a failed load too.
    m_modelo->abre();
    habilitaControles(true);
    // habilitaControles has just enabled the button unconditionally, so the rule about blank text
    // is applied again.
    m_btIniciarCarga->setEnabled(!EsBlanco(m_cFi_CER->text()));
    refrescaContador();
    QApplication::restoreOverrideCursor();
    emit operacionEnCurso(false);
    emit censoCambiado();
    // Comes last because it shows messages to the clerk: by then the normal cursor is back, the
    // operation is announced as finished and the listeners of censoCambiado have been told.
    census::MuestraResultadoCarga(r);
}

void PaginaCenso::btIncExclElectorClick()
{
    const int f = filaActual();
    if (f < 0)
        return;
    // The causes are touched only if the change was really made and the list is on show. Without
    // the second test, the operator[] below would add an entry to an empty map and so turn the
    // list mode on over the ordinary grid.
    if (census::CambiaExclusion(*m_modelo, f) && !m_causasNoSorteable.isEmpty()) {
        // The list of the electors who cannot be drawn shows the new cause at once.
        const qint32 clave = m_modelo->ordenCarga(f);
        int& causas = m_causasNoSorteable[clave];
        // Only the clerk's bit moves; the other causes stay. An elector with no date of birth (1)
        // becomes 1 | 8 = 9 when excluded, and 9 & ~8 = 1 when included again. One listed just for
        // the exclusion drops to 0: the entry remains, with no cause to show.
        causas = m_modelo->excluido(f) ? causas | census::kExcluido : causas & ~census::kExcluido;
    }
    // Called directly because the causes are updated after the model has changed; a refresh set
    // off by the model itself would have read the old ones.
    dgCargaCensoRowChanged();
}

void PaginaCenso::dgCargaCensoDblClick()
{
    // Steps to the next tab and wraps round at the end. From the grid, tab 0 of 3, it gives (0 +
    // 1) % 3 = 1, the personal data.
    m_tabCer->setCurrentIndex((m_tabCer->currentIndex() + 1) % m_tabCer->count());
}

// Brings the exclusion button, the cause line and the detail boxes into step with the current row.
// It also serves when there is no row: f is then -1, the model is not asked for anything and the
// boxes are emptied.
void PaginaCenso::dgCargaCensoRowChanged()
{
    const int f = filaActual();
    const bool excluido = f >= 0 && m_modelo->excluido(f);
    // The sign tells what a click would do, not the present state: "+" on an excluded elector puts
    // him back in the draw.
    m_btIncExclElector->setText(excluido ? QStringLiteral("+") : QStringLiteral("-"));
    // Read with value(), which gives 0 for an elector not in the map and adds nothing to it; an
    // added entry would upset the use of the map as a flag.
    const int causas =
        f >= 0 && !m_causasNoSorteable.isEmpty() ? m_causasNoSorteable.value(m_modelo->ordenCarga(f))
                                                 : 0;
    m_lbCausaNoSorteable->setText(
        causas ? QCoreApplication::translate("PaginaCenso", "No sorteable: ") +
                     census::DescribeCausas(causas)
               : QString());
    // Depends on the list being on show and not on this row's causes, so the line keeps its place
    // and the grid does not jump as the clerk moves through the rows.
    m_lbCausaNoSorteable->setVisible(!m_causasNoSorteable.isEmpty());
    m_btIncExclElector->setToolTip(
        excluido ? QCoreApplication::translate("PaginaCenso", "Incluir elector en el sorteo")
                 : QCoreApplication::translate("PaginaCenso", "Excluir elector del sorteo"));
    for (const auto& [campo, caja] : m_detalles) {
        const QVariant v = f >= 0 ? m_modelo->valor(f, campo) : QVariant();
        // Dates go through FechaATexto instead of the variant's own conversion. The empty variant
        // used when there is no row gives an empty text.
        caja->setText(v.typeId() == QMetaType::QDate ? FechaATexto(v.toDate()) : v.toString());
    }
}

// With absoluto only the sign of paso counts: negative goes to the last row, anything else to the
// first. Otherwise paso is added to the current row, or to row 0 if there is none, and the result
// is kept within the grid: with 25 rows, 10 forward from row 20 gives 30 and stops at 24, and 10
// back from row 3 gives -7 and stops at 0.
void PaginaCenso::mueve(int paso, bool absoluto)
{
    const int n = m_modelo->rowCount();
    // An empty grid has no valid destination, and the limits 0 and n - 1 passed to qBound below
    // would be the wrong way round.
    if (n == 0)
        return;
    int destino = absoluto ? (paso < 0 ? n - 1 : 0) : qMax(0, filaActual()) + paso;
    destino = qBound(0, destino, n - 1);
    // Keeps the clerk's column; with no current cell the column is -1, which becomes 0.
    const QModelIndex i =
        m_modelo->index(destino, qMax(0, m_dgCargaCenso->currentIndex().column()));
    // Making the cell current is also what refreshes the details, through currentRowChanged.
    m_dgCargaCenso->setCurrentIndex(i);
    m_dgCargaCenso->scrollTo(i);
}

void PaginaCenso::refrescaContador()
{
    // The count comes from the model, so a closed one is opened first.
    if (!m_modelo->abierto())
        m_modelo->abre();
    const int n = m_modelo->rowCount();
    // The page writes "N regs." here, for the whole census, and "Regs: N" where it applies a
    // filter.
    m_lbRegsCenso->setText(QString::number(n) +
                           QCoreApplication::translate("PaginaCenso", " regs."));
    m_btBuscar->setEnabled(n > 0);
    m_btNoSorteables->setEnabled(n > 0);
}

bool PaginaCenso::censoVacio() const
{
    QSqlQuery q(store::DBMESAS());
    // Asks for a single row instead of counting, as the census can have millions. A query that
    // fails also answers true, the same as an empty census.
    return !(q.exec(QStringLiteral("SELECT FIRST 1 1 FROM CINTA")) && q.next());
}

void PaginaCenso::ofreceBusqueda()
{
    // Asks the database directly, so the search can be offered without opening the model or
    // counting its rows.
    m_btBuscar->setEnabled(!censoVacio());
}

void PaginaCenso::muestraVistaGeneral()
{
    m_tabCer->setCurrentIndex(0);
    // The causes go before the filter: a reset of the model runs dgCargaCensoRowChanged, which
    // would otherwise still show a cause over the whole census.
    m_causasNoSorteable.clear();
    m_modelo->quitaFiltro();
    m_btMostrarTodos->setEnabled(false);
    m_modelo->abre();
    refrescaContador();
}

bool PaginaCenso::aplicaBusqueda(const ConsultaVista& consulta, QString* error)
{
    m_causasNoSorteable.clear();
    const bool ok = m_modelo->ponFiltro(consulta, error);
    m_lbRegsCenso->setText(QCoreApplication::translate("PaginaCenso", "Regs: ") +
                           QString::number(m_modelo->rowCount()));
    m_btMostrarTodos->setEnabled(true);
    primeraFilaActual();
    return ok;
}

void PaginaCenso::primeraFilaActual()
{
    // The first row shown is the current one, so that its details and the exclusion button
    // apply to it without a click.
    if (m_modelo->rowCount() > 0) {
        const QModelIndex i =
            m_modelo->index(0, qMax(0, m_dgCargaCenso->currentIndex().column()));
        m_dgCargaCenso->setCurrentIndex(i);
        m_dgCargaCenso->scrollTo(i);
    }
    // Needed although setCurrentIndex usually leads here by itself: with no rows, or with row 0
    // already current, no row change is signalled and the boxes would keep the previous data.
    dgCargaCensoRowChanged();
}

// Returns to the whole census without leaving the current tab, unlike muestraVistaGeneral, and
// makes the first elector current.
void PaginaCenso::mostrarTodos()
{
    m_causasNoSorteable.clear();
    m_modelo->quitaFiltro();
    m_modelo->abre();
    m_btMostrarTodos->setEnabled(false);
    refrescaContador();
    primeraFilaActual();
}

// Turns the grid into the list of electors who cannot be drawn. False means only that the census
// could not be read; finding none is a success with its own message. In both of those cases the
// grid, its filter and the causes are left as they were.
bool PaginaCenso::muestraNoSorteables()
{
    const QString titulo = QCoreApplication::translate("PaginaCenso", "Electores no sorteables");
    QVector<census::ElectorNoSorteable> electores;
    census::NoSorteables cuentas;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = census::LeeNoSorteables(&electores, &cuentas, &error);
    // Restored before looking at the result, so that neither message below opens under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Mensajes::error(
            titulo, QCoreApplication::translate("PaginaCenso",
                                                "NO SE HAN PODIDO LEER LOS ELECTORES DEL CENSO.\r\r"
                                                "Detalle técnico: ") +
                        error);
        return false;
    }
    if (electores.isEmpty()) {
        Mensajes::informacion(
            titulo, QCoreApplication::translate(
                        "PaginaCenso", "TODOS LOS ELECTORES DEL CENSO PUEDEN SER SORTEADOS."));
        return true;
    }
    QVector<qint32> claves;
    claves.reserve(electores.size());
    // The map is filled before the filter is applied, because a reset of the model makes
    // dgCargaCensoRowChanged look up the causes straight away.
    m_causasNoSorteable.clear();
    for (const census::ElectorNoSorteable& e : std::as_const(electores)) {
        claves.append(e.ordenCarga);
        // Keyed by load order, the number m_modelo->ordenCarga gives for a row, so the cause is
        // found wherever the elector falls in the grid.
        m_causasNoSorteable.insert(e.ordenCarga, e.causas);
    }
    m_tabCer->setCurrentIndex(0);
    m_modelo->ponFiltroClaves(claves);
    m_lbRegsCenso->setText(QCoreApplication::translate("PaginaCenso", "Regs: ") +
                           QString::number(m_modelo->rowCount()));
    m_btMostrarTodos->setEnabled(true);
    // Also makes the cause line appear, already with the first elector's causes.
    primeraFilaActual();
    return true;
}
