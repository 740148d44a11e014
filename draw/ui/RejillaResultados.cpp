/*
 * Provides the grid of draw members, a button bar that moves through its rows, and a base dialog
 * that joins both with a choose button. They share the grid's current row: the navigator moves it
 * through ponFilaActual, and elegida turns it into a record. The grid needs ponModelo before it
 * has rows or widths to show. The choose button and a double click both reach elige, which
 * deriving dialogs override.
 */
#include "draw/ui/RejillaResultados.h"

#include "draw/ResultadosModelo.h"
#include "draw/Sustitucion.h"
#include "util/Mensajes.h"

#include <QHBoxLayout>
#include <QHeaderView>

RejillaResultados::RejillaResultados(QWidget* parent) : TablaColumnasFijas(parent)
{
    setVerticalScrollMode(ScrollPerPixel);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumHeight(0);

    QTableView* fija = vistaFija();
    fija->setObjectName(QStringLiteral("columnasFijas"));
    fija->setVerticalScrollMode(ScrollPerPixel);
    fija->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fija->horizontalHeader()->setMinimumHeight(0);
    // The fixed columns keep their own frame here.
    fija->setStyleSheet(QString());
}

// m_modelo is set before aplicaAnchos, which returns at once without it. The widths are worked out
// here and again at each modelReset, so that newly loaded data are fitted too.
void RejillaResultados::ponModelo(ModeloResultados* modelo, int columnasFijas)
{
    m_modelo = modelo;
    setModel(modelo);
    setColumnasFijas(columnasFijas);
    aplicaAnchos();
    connect(modelo, &QAbstractItemModel::modelReset, this, &RejillaResultados::aplicaAnchos);
}

void RejillaResultados::aplicaAnchos()
{
    if (!m_modelo)
        return;
    // The data are mostly capitals and digits, some in bold: measure those, or the posts and
    // names would be cut at the widths the columns are meant to show whole.
    QFont negrita = font();
    negrita.setBold(true);
    const QString muestra = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Average width of a character, rounded up: 36 characters measuring 325 pixels give (325 + 35)
    // / 36 = 10, not 9. A column whose ancho is 12 then gets 12 * 10 + 10 = 130 pixels before
    // ajustaAnchosAlContenido runs.
    const int car =
        (QFontMetrics(negrita).horizontalAdvance(muestra) + muestra.size() - 1) / muestra.size();
    const auto& columnas = m_modelo->columnas();
    for (int i = 0; i < columnas.size(); ++i)
        ponAnchoColumna(i, columnas.at(i).ancho * car + 10);
    ajustaAnchosAlContenido();
}

// An index in a fixed column is exchanged for the same row in the first column that is not fixed:
// with 3 fixed columns out of 8, row 20 column 1 becomes row 20 column 3. If all columns are fixed
// the index keeps its column, and an invalid index does nothing.
void RejillaResultados::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int fijas = columnasFijas();
    if (index.column() >= fijas)
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        // Scroll vertically only: a fixed column is always in view sideways.
        QTableView::scrollTo(
            model()->index(index.row(), fijas < model()->columnCount() ? fijas : index.column()),
            hint);
}

int RejillaResultados::filaActual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row out of range is ignored and the current one stays. The current column is kept, so moving
// up or down does not jump sideways; without a current cell column 0 is used.
void RejillaResultados::ponFilaActual(int fila)
{
    if (!model() || fila < 0 || fila >= model()->rowCount())
        return;
    const int columna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(fila, columna));
    selectRow(fila);
}

NavegadorResultados::NavegadorResultados(RejillaResultados* rejilla, QWidget* parent)
    : NavegadorRegistros({"btNavPrimero", "btNavRetroceder10", "btNavPrevio", "btNavSiguiente",
                          "btNavAvanzar10", "btNavUltimo"},
                         parent),
      m_rejilla(rejilla)
{
    ocupaAnchoLibre();
    connect(this, &NavegadorRegistros::pideMovimiento, this, &NavegadorResultados::mueve);
}

// An absolute move goes to the last row when desplazamiento is negative and to the first
// otherwise. A relative one is held within the grid: from row 18 of 25, +10 gives 28 and ends at
// 24. Without a current row filaActual is -1, so +1 lands on row 0.
void NavegadorResultados::mueve(int desplazamiento, bool absoluto)
{
    if (!m_rejilla->model())
        return;
    // An empty grid has to leave here, since the upper bound total - 1 would be -1.
    const int total = m_rejilla->model()->rowCount();
    if (total == 0)
        return;
    int destino;
    if (absoluto)
        destino = desplazamiento < 0 ? total - 1 : 0;
    else
        destino = qBound(0, m_rejilla->filaActual() + desplazamiento, total - 1);
    m_rejilla->ponFilaActual(destino);
}

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

DialogoListaElectores::DialogoListaElectores(const QSqlRecord& principal, const QString& titulo,
                                             const QString& textoElegir, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_principal(principal),
      m_modelo(new ModeloResultados(resultados::columnasReserva(),
                                    ModeloResultados::Colores::Reserva, this)),
      m_rejilla(new RejillaResultados(this)), m_btElegir(new QPushButton(textoElegir, this)),
      m_lbCargo(new QLabel(sustitucion::TextoSorteoDeFila(principal), this)), m_nota(new QLabel(this))
{
    setWindowTitle(titulo);
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(font().pointSize());
    // The font is set before ponModelo, because the column widths are measured with it.
    m_rejilla->setFont(arial);
    m_rejilla->vistaFija()->setFont(arial);
    m_rejilla->setObjectName(QStringLiteral("wwDBGrid2"));
    m_rejilla->setAccessibleName(
        QCoreApplication::translate("RejillaResultados", "Miembros del sorteo"));
    m_rejilla->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    m_rejilla->ponModelo(m_modelo, resultados::kColumnasFijasReserva);
    m_btElegir->setObjectName(QStringLiteral("btElegir"));
    // What the question quotes: the draw of the member being replaced.
    m_lbCargo->setObjectName(QStringLiteral("lbCargo"));
    m_lbCargo->hide();
    m_nota->setObjectName(QStringLiteral("lbNota"));
    m_nota->hide();

    auto* btCerrar =
        new QPushButton(QCoreApplication::translate("RejillaResultados", "&Cerrar"), this);
    btCerrar->setObjectName(QStringLiteral("btCerrar"));
    btCerrar->setAutoDefault(false);
    // QDialog makes its push buttons auto-default; with that off on both, Enter does not choose an
    // elector or close the dialog by accident.
    m_btElegir->setAutoDefault(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new NavegadorResultados(m_rejilla, this));
    arriba->addWidget(m_btElegir);
    arriba->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(m_nota);
    todo->addWidget(m_rejilla, 1);
    todo->addWidget(m_lbCargo);
    todo->addLayout(abajo);

    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btElegir, &QPushButton::clicked, this, [this] { elige(); });
    connect(m_rejilla, &QAbstractItemView::doubleClicked, this, [this] { elige(); });

    // A tool window of fixed size, as wide as the screen allows for the long rows.
    setFixedSize(980, 460);
}

void DialogoListaElectores::ponNota(const QString& texto)
{
    m_nota->setText(Mensajes::conSaltos(texto));
    m_nota->setWordWrap(true);
    m_nota->show();
}

// Returns null when no row is current, so callers must allow for it. The pointer leads to the
// record the model hands out by reference, not to a copy, so use it before the model's rows are
// replaced.
const QSqlRecord* DialogoListaElectores::elegida() const
{
    const int fila = m_rejilla->filaActual();
    if (fila < 0 || fila >= m_modelo->rowCount())
        return nullptr;
    return &m_modelo->registro(fila);
}
