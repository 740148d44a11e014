#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

// A read-only grid whose first columns stay in place while the rest scroll sideways: a second
// view laid over the left edge shows those columns, shares the model and the selection, and
// follows the vertical scrolling. Alternate rows are tinted RGB(240,240,240); titles may take
// two lines.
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

    QTableView* vistaFija() const { return m_fija; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void ajustaGeometria();
    void sincronizaColumnas();

    QTableView* m_fija;
    int m_columnasFijas = 0;
};

// Paints cells as usual, but a selected cell loses the per-cell colours and strike-out of its
// data, so the highlighted row reads the same for every elector.
class DelegadoSinMarcasEnSeleccion : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
