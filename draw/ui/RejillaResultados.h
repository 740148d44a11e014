#pragma once

#include "draw/Resultados.h"

#include "widgets/NavegadorRegistros.h"
#include "widgets/TablaColumnasFijas.h"

#include <QWidget>

class ModeloResultados;

// The grid of result rows: the shared grid with fixed left columns, titles on one line aligned
// left, per-pixel vertical scrolling, and widths taken from the model's columns.
class RejillaResultados : public TablaColumnasFijas
{
    Q_OBJECT
public:
    explicit RejillaResultados(QWidget* parent = nullptr);

    // Sets the model, the fixed columns and the widths in characters of `columnas`.
    void ponModelo(ModeloResultados* modelo, int columnasFijas);

    int filaActual() const;
    void ponFilaActual(int fila);

protected:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void aplicaAnchos();

    ModeloResultados* m_modelo = nullptr;
};

// The record navigator above the result grids: moves the grid's current row.
class NavegadorResultados : public NavegadorRegistros
{
    Q_OBJECT
public:
    NavegadorResultados(RejillaResultados* rejilla, QWidget* parent = nullptr);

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

public slots:
    void btElegirClick() { elige(); }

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
