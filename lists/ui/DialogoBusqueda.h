#pragma once

#include "lists/BusquedaPersonas.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;

// The person search dialog shared by the census (TVBusperso) and the lists (TVBusperso1): one
// tab per kind of search; "&Procesar" builds the query of the tab shown and hands it to the
// grid, which shows only the matches. With no match the dialog stays open for another try.
class DialogoBusqueda : public QDialog
{
    Q_OBJECT
public:
    // Runs the query on the grid; returns false with the store's message on error.
    using Aplica = std::function<bool(const ConsultaVista&, QString*)>;
    // Rows the grid shows after the search.
    using Filas = std::function<int()>;

    DialogoBusqueda(lists::TablaBusqueda tabla, Aplica aplica, Filas filas,
                    QWidget* parent = nullptr);

    // What the tab shown and its fields ask for.
    lists::CriterioBusqueda criterio() const;
    void btProcesarClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* construyeNombres();
    QWidget* construyeDocumento();
    QWidget* construyeFechas();
    QWidget* construyeCodigo(bool nie);
    QWidget* construyeExclusiones();

    lists::TablaBusqueda m_tabla;
    Aplica m_aplica;
    Filas m_filas;
    QTabWidget* m_pestanas = nullptr;
    QLineEdit* m_sApe1 = nullptr;
    QLineEdit* m_sApe2 = nullptr;
    QLineEdit* m_sNombre = nullptr;
    QButtonGroup* m_rbTipoBusqueda = nullptr;
    QLineEdit* m_sDocumento = nullptr;
    QButtonGroup* m_rbTipoBusquedaDocumento = nullptr;
    QDateEdit* m_dFenaci1 = nullptr;
    QDateEdit* m_dFenaci2 = nullptr;
    QLineEdit* m_cNie = nullptr;
    QButtonGroup* m_rbTipoBusquedaNIE = nullptr;
    QLineEdit* m_cNia = nullptr;
    QButtonGroup* m_rbTipoBusquedaNIA = nullptr;
};
