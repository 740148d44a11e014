/*
 * A table whose first columns stay in place while the rest scroll sideways. A second QTableView,
 * m_fija, lies over the left edge of the grid, shares its model and selection, and hides every
 * column that is not fixed. The two vertical scroll bars drive each other, and column widths are
 * copied from the grid to the overlay. Whatever changes the fixed widths or the size of the grid
 * must end in ajustaGeometria(), which places the overlay again. The delegate at the end gives
 * selected rows a uniform look in both views.
 */
#include "widgets/TablaColumnasFijas.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <array>
#include <QScrollBar>
#include <QCoreApplication>

TablaColumnasFijas::TablaColumnasFijas(QWidget* parent)
    : QTableView(parent), m_fija(new QTableView(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    QPalette p = palette();
    // Every other row a shade of the palette's own base (light or dark), so that the text
    // keeps its contrast on both.
    const QColor base = p.color(QPalette::Base);
    // A white base (lightness 255) takes the first branch and gives a light grey of about 240; a
    // dark base is lightened instead.
    p.setColor(QPalette::AlternateBase, base.lightness() > 128 ? base.darker(106) : base.lighter(125));
    setPalette(p);
    // moveCursor() adds pixel distances to the scroll bar's value, which is only right while the
    // bar counts pixels and not columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Room for titles of two lines.
    horizontalHeader()->setMinimumHeight(fontMetrics().height() * 2 + 8);
    setWordWrap(false);
    setItemDelegate(new DelegadoSinMarcasEnSeleccion(this));

    m_fija->setObjectName(objectName() + QStringLiteral("_fija"));
    // Keyboard focus stays in the grid, so the keys go through its moveCursor() even after a click
    // on the fixed columns.
    m_fija->setFocusPolicy(Qt::NoFocus);
    m_fija->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fija->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fija->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fija->setAlternatingRowColors(true);
    m_fija->setPalette(p);
    m_fija->verticalHeader()->hide();
    m_fija->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fija->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fija->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fija->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_fija->horizontalHeader()->setMinimumHeight(horizontalHeader()->minimumHeight());
    // The overlay's bars are hidden but still hold its scroll position, which the connections
    // below keep equal to the grid's.
    m_fija->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fija->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fija->setWordWrap(false);
    m_fija->setItemDelegate(new DelegadoSinMarcasEnSeleccion(m_fija));
    m_fija->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Puts the grid's viewport below the overlay; otherwise it could cover the fixed columns.
    viewport()->stackUnder(m_fija);

    // The two connections do not loop: valueChanged is emitted only when the value really changes,
    // so the echo stops at the second bar.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fija->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_fija->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int columna, int, int nuevo) {
                if (columna < m_columnasFijas) {
                    m_fija->setColumnWidth(columna, nuevo);
                    ajustaGeometria();
                }
            });
    // A click on the fixed part selects the same row in the grid.
    connect(m_fija, &QTableView::clicked, this,
            [this](const QModelIndex& i) { setCurrentIndex(i); });
    // A double click on the fixed columns counts as one on the grid.
    connect(m_fija, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
}

void TablaColumnasFijas::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_fija->setModel(model);
    // Must follow both setModel() calls, since each one gives its view a new selection model. With
    // a shared one, a row selected in either view is highlighted across both.
    m_fija->setSelectionModel(selectionModel());
    sincronizaColumnas();
    // A reset may bring a different number of columns, so hiding and widths are applied again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { sincronizaColumnas(); });
}

// May be called before there is a model: the number is kept and setModel() applies it. With 0 the
// overlay is hidden.
void TablaColumnasFijas::setColumnasFijas(int n)
{
    m_columnasFijas = n;
    sincronizaColumnas();
}

// With an 'N' 9 pixels wide, 10 characters give 9 * 10 + 10 = 100 pixels. Zero or negative counts
// are taken as one character.
void TablaColumnasFijas::setAnchoEnCaracteres(int columna, int caracteres)
{
    // Census texts are upper case and digits: an upper-case letter is the fair unit.
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('N')) * qMax(caracteres, 1) + 10;
    ponAnchoColumna(columna, ancho);
}

// Titles always count towards the width, each by its widest line; cells count only with `celdas`.
// With `soloEnsancha` a column already wide enough is left alone, otherwise it may also shrink.
// Reading the cells asks the model for the text of every row in every column.
void TablaColumnasFijas::ajustaAnchosAlContenido(bool celdas, bool soloEnsancha)
{
    QAbstractItemModel* m = model();
    if (!m)
        return;
    // Room a cell and a title take beside their text (margins and the focus frame).
    const int margenCelda =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int margenTitulo =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 8;
    const QFontMetrics fmTitulo(horizontalHeader()->font());
    const int filas = celdas ? m->rowCount() : 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        int ancho = 0;
        const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const QString& linea : titulo.split(QLatin1Char('\n')))
            ancho = qMax(ancho, fmTitulo.horizontalAdvance(linea) + margenTitulo);
        // The few longest texts of the column are measured: widths follow lengths closely
        // enough among upper-case texts and digits.
        struct Candidato
        {
            // A length of -1 lets even an empty text take a free slot; a row of -1 marks a slot
            // never filled.
            qsizetype largo = -1;
            int fila = -1;
        };
        std::array<Candidato, 4> largos;
        for (int f = 0; f < filas; ++f) {
            const qsizetype l = m->data(m->index(f, c), Qt::DisplayRole).toString().size();
            // The shortest of the four kept gives way to a longer text. For lengths 3, 5, 2, 7, 4
            // the slots hold 3, 5, 2, 7 until the 4 replaces the 2. On a tie the earlier row
            // stays.
            auto menor = std::min_element(largos.begin(), largos.end(),
                                          [](const Candidato& a, const Candidato& b) {
                                              return a.largo < b.largo;
                                          });
            if (l > menor->largo)
                *menor = {l, f};
        }
        for (const Candidato& k : largos) {
            if (k.fila < 0)
                continue;
            const QModelIndex i = m->index(k.fila, c);
            const QVariant fuente = m->data(i, Qt::FontRole);
            // A cell with its own font, such as bold, is measured in that font.
            const QFont f = fuente.canConvert<QFont>() ? fuente.value<QFont>() : font();
            ancho = qMax(ancho, QFontMetrics(f).horizontalAdvance(
                                    m->data(i, Qt::DisplayRole).toString()) +
                                    margenCelda);
        }
        if (ancho > columnWidth(c) || !soloEnsancha)
            ponAnchoColumna(c, ancho);
    }
    ajustaGeometria();
}

// Only widens, and takes the header's own size hint instead of measuring the text as
// ajustaAnchosAlContenido() does.
void TablaColumnasFijas::ensanchaTitulos()
{
    if (!model())
        return;
    bool cambia = false;
    for (int c = 0; c < model()->columnCount(); ++c) {
        const int titulo = horizontalHeader()->sectionSizeHint(c);
        if (titulo > columnWidth(c)) {
            ponAnchoColumna(c, titulo);
            cambia = true;
        }
    }
    if (cambia)
        ajustaGeometria();
}

// Sets the width in both views, so that a fixed column is as wide in the overlay as in the grid
// beneath it.
void TablaColumnasFijas::ponAnchoColumna(int columna, int ancho)
{
    setColumnWidth(columna, ancho);
    m_fija->setColumnWidth(columna, ancho);
}

int TablaColumnasFijas::anchoFijo() const
{
    int ancho = 0;
    for (int c = 0; c < m_columnasFijas; ++c)
        ancho += columnWidth(c);
    return ancho;
}

void TablaColumnasFijas::sincronizaColumnas()
{
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        // Fixed columns are the first ones by model index: with 2 of them, columns 0 and 1 show
        // and the rest are hidden.
        m_fija->setColumnHidden(c, c >= m_columnasFijas);
        if (c < m_columnasFijas)
            m_fija->setColumnWidth(c, columnWidth(c));
    }
    m_fija->setVisible(m_columnasFijas > 0);
    ajustaGeometria();
}

void TablaColumnasFijas::ajustaGeometria()
{
    // Both title rows must be equally tall, or the rows of the two views would not line up.
    m_fija->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Covers the title row as well as the rows, but ends with the viewport so that the horizontal
    // scroll bar stays free.
    m_fija->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), anchoFijo(),
                        viewport()->height() + horizontalHeader()->height());
}

void TablaColumnasFijas::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    ajustaGeometria();
}

QModelIndex TablaColumnasFijas::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods)
{
    QModelIndex actual = QTableView::moveCursor(accion, mods);
    const int ancho = anchoFijo();
    // Keep the current cell out from under the fixed columns when moving left.
    if (accion == MoveLeft && actual.column() >= m_columnasFijas &&
        visualRect(actual).topLeft().x() < ancho) {
        // With 200 pixels fixed, the bar at 300 and the cell's left edge at 150, the new value is
        // 300 + 150 - 200 = 250, which puts the cell exactly at the edge of the fixed part.
        const int nuevo = horizontalScrollBar()->value() + visualRect(actual).topLeft().x() - ancho;
        horizontalScrollBar()->setValue(nuevo);
    }
    return actual;
}

void TablaColumnasFijas::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A cell of the fixed columns is always in view sideways: only scroll up or down.
    const int horizontal = horizontalScrollBar()->value();
    // In the grid itself the fixed columns do scroll away beneath the overlay, so the base class
    // may move sideways to reach them; the saved value undoes that.
    QTableView::scrollTo(index, hint);
    if (index.column() < m_columnasFijas)
        horizontalScrollBar()->setValue(horizontal);
}

void DelegadoSinMarcasEnSeleccion::initStyleOption(QStyleOptionViewItem* option,
                                                   const QModelIndex& index) const
{
    // The base class fills in the model's font and colours first; the changes below would be lost
    // if made before it. They touch only this option, not the model's data.
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) {
        if (option->widget)
            option->font = option->widget->font();
        option->font.setStrikeOut(false);
        option->backgroundBrush = QBrush();
        // A text colour set by the model could be hard to read on the highlight, so selected cells
        // use the palette's highlighted text.
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::HighlightedText));
    }
}
