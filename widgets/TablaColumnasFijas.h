#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

// A read-only grid whose first columns stay in place while the rest scroll sideways: a second
// view laid over the left edge shows those columns, shares the model and the selection, and
// follows the vertical scrolling. Alternate rows are tinted RGB(240,240,240); titles may take
// two lines. The census and results grids share it; a subclass may restyle the titles.
class TablaColumnasFijas : public QTableView
{
    Q_OBJECT
public:
    explicit TablaColumnasFijas(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Number of columns kept in place (call after setModel).
    void setColumnasFijas(int n);
    // Column widths in characters of the grid's font.
    void setAnchoEnCaracteres(int columna, int caracteres);
    // Widens every column that would cut its title (widest line) or, with `celdas`, the text of
    // one of its cells (every row, in the cell's own font), so nothing shows cut. With
    // `soloEnsancha` false every column takes exactly that width, so a grid of few columns fits
    // its window whole instead of leaving its last figures beyond the right edge. Cells are
    // measured by their longest texts, so a grid of many rows costs little.
    // Widens every column whose title (with its sort mark and bold face, when it has them)
    // needs more room than the column has; never narrows one.
    void ensanchaTitulos();
    void ajustaAnchosAlContenido(bool celdas = true, bool soloEnsancha = true);

    QTableView* vistaFija() const { return m_fija; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Sets a column's width in both views, fixed or not, so a later change of the number of
    // fixed columns finds the right width.
    void ponAnchoColumna(int columna, int ancho);
    int anchoFijo() const;
    int columnasFijas() const { return m_columnasFijas; }
    // Lays the fixed view over the left edge again, after a change of widths or size.
    void ajustaGeometria();

    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void sincronizaColumnas();

    QTableView* m_fija;
    int m_columnasFijas = 0;
};

// Paints cells as usual, but a selected cell loses the per-cell colours, bold and strike-out of
// its data, so the highlighted row reads the same on every row and always reads as selected.
class DelegadoSinMarcasEnSeleccion : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
