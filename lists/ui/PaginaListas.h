#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TablaColumnasFijas;

namespace lists {
class ModeloListas;
}

// Content of wizard page Pg8: the list-exposition file load, the list grid with its sorting
// titles, the detail of the current elector, the counter, the person search and the claim
// printing.
class PaginaListas : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaListas(QWidget* parent = nullptr);

    // Record counter: "Regs: " + rows shown + " / " + rows of the table.
    void PonRegsListaE();
    // Entering the page: the whole list (a search made earlier is cleared), the general view,
    // the counter, and the search button when there are rows.
    void entraPagina();

    // Puts a file name in cFi_LISTAS as the browse dialog does; the load starts at once.
    void ponFicheroListas(const QString& ruta);
    lists::ModeloListas* modelo() const { return m_modelo; }
    int filaActual() const;

    // Opens the search dialog (btBuscarListaE).
    void btBuscarListaEClick();
    // Clears a search: the whole list in the current order.
    void btMostrarTodosClick();

signals:
    void operacionEnCurso(bool enCurso);
    // The clerk asked to print a claim for the elector of the current row (its ORDENCARGA,
    // -1 with no current row).
    void imprimirReclamacion(int ordenCarga);

private:
    void construye();
    QWidget* construyeDetalle();
    void btExaminarClick();
    void cFi_LISTASChange();
    void btCargaListaEClick();
    void dgListaETitleButtonClick(int columna);
    void dgListaEDblClick();
    void filaCambiada();
    void mueve(int desplazamiento, bool absoluto);
    void habilitaControles(bool si);
    void muestraTodos();

    lists::ModeloListas* m_modelo;
    QLineEdit* m_cFi_LISTAS = nullptr;
    QToolButton* m_btExaminar = nullptr;
    QPushButton* m_btCargaListaE = nullptr;
    QPushButton* m_btBuscarListaE = nullptr;
    QPushButton* m_btMostrarTodos = nullptr;
    QPushButton* m_SpeedButton2 = nullptr;
    QLabel* m_lbRegsListaE = nullptr;
    QWidget* m_dbNavListaE = nullptr;
    QTabWidget* m_TabLista = nullptr;
    TablaColumnasFijas* m_dgListaE = nullptr;
    QList<QPair<QString, QLineEdit*>> m_detalles;
};
