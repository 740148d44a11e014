#pragma once

#include "draw/Resultados.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class ModeloResultados;

// A read-only grid of result rows whose first columns stay in view while it scrolls sideways.
// The fixed columns are a second view laid over the left edge of this one, sharing its model
// and selection, so both scroll together vertically and the current row is the same in both.
class RejillaResultados : public QTableView
{
    Q_OBJECT
public:
    explicit RejillaResultados(QWidget* parent = nullptr);

    // Sets the model, the fixed columns and the widths in characters of `columnas`.
    void ponModelo(ModeloResultados* modelo, int columnasFijas);
    QTableView* vistaFija() const { return m_fija; }

    int filaActual() const;
    void ponFilaActual(int fila);

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    int anchoFijo() const;
    void colocaVistaFija();
    void aplicaColumnas();

    QTableView* m_fija;
    ModeloResultados* m_modelo = nullptr;
    int m_columnasFijas = 0;
};

// Paints the model's colours except on the selected row, which keeps the grid's own look so
// that the current member always reads as selected.
class DelegadoResultados : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The record navigator above the grids: first, back 10, previous, next, forward 10, last.
class NavegadorRegistros : public QWidget
{
    Q_OBJECT
public:
    NavegadorRegistros(RejillaResultados* rejilla, QWidget* parent = nullptr);

private:
    void mueve(int desplazamiento, bool absoluto);
    RejillaResultados* m_rejilla;
};

#include <QDialog>
#include <QSqlRecord>

class QLabel;
class QPushButton;

// The common frame of the substitution and recovery dialogs: a list of rows of the current
// member's station and kind of post, a navigator, the choose button, the hidden post label
// the question quotes, and "&Cerrar". Subclasses fill the list and act on the choice.
class DialogoListaElectores : public QDialog
{
    Q_OBJECT
public:
    DialogoListaElectores(const QSqlRecord& principal, const QString& titulo,
                          const QString& textoElegir, QWidget* parent);

    ModeloResultados* modelo() const { return m_modelo; }
    RejillaResultados* rejilla() const { return m_rejilla; }
    // The row the clerk stands on, or null when the list is empty.
    const QSqlRecord* elegida() const;

protected:
    // Chooses the current row; closes the dialog when the post changed.
    virtual void elige() = 0;
    void ponNota(const QString& texto);

    QSqlRecord m_principal;
    ModeloResultados* m_modelo;
    RejillaResultados* m_rejilla;
    QPushButton* m_btElegir;
    QLabel* m_lbCargo;
    QLabel* m_nota;
};
