#pragma once

#include <QHash>
#include <QWidget>

#include "store/ConsultaVista.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TablaColumnasFijas;

namespace census {
class ModeloCenso;
}

// Content of wizard page Pg2: the census file load and the census views (grid, personal data,
// station data), the navigator, the counter and the exclusion switch.
class PaginaCenso : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaCenso(QWidget* parent = nullptr);

    // Refreshes the census counter of the page.
    void refrescaContador();
    // True when CINTA holds no rows.
    bool censoVacio() const;
    // "Buscar electores" is offered whenever CINTA holds anyone, whatever the view shows.
    void ofreceBusqueda();
    // Shows the tab " Vista general " and reopens the census view on all of CINTA.
    void muestraVistaGeneral();

    // Puts a file name in cFi_CER, as the browse dialog does (tests and drag and drop use it).
    void ponFicheroCenso(const QString& ruta);
    census::ModeloCenso* modelo() const { return m_modelo; }
    // Row of the grid's current elector (-1 when none).
    int filaActual() const;

    // The person search: shows only its matches (counter "Regs: n"); False on a store error.
    bool aplicaBusqueda(const ConsultaVista& consulta, QString* error);
    // Clears a search: the whole census again.
    void mostrarTodos();
    // Shows in the grid only the electors who can never be drawn (counter "Regs: n"), with the
    // cause of the current one beside the counter; "Mostrar todos" goes back. When there is none
    // or the census cannot be read, says so. False on a store error.
    bool muestraNoSorteables();

signals:
    // A long operation started (true) or ended (false): the main window disables what could
    // start another one.
    void operacionEnCurso(bool enCurso);
    // The census changed (a load ran): stations and counters must be refreshed.
    void censoCambiado();
    // The clerk asked for the person search or the individual printing of the current elector.
    void buscarElectores();
    void imprimirModelo(int ordenCarga);

private:
    void primeraFilaActual();
    void construye();
    QWidget* construyeNavegador();
    QWidget* construyeDatosPersonales();
    QWidget* construyeDatosMesa();
    void btExaminarClick();
    void cFi_CERChange();
    void btIniciarCargaClick();
    void btIncExclElectorClick();
    void dgCargaCensoDblClick();
    void dgCargaCensoRowChanged();
    void mueve(int desplazamiento, bool absoluto);
    void habilitaControles(bool si);

    census::ModeloCenso* m_modelo;
    QLineEdit* m_cFi_CER = nullptr;
    QToolButton* m_btExaminar = nullptr;
    QPushButton* m_btIniciarCarga = nullptr;
    QTabWidget* m_tabCer = nullptr;
    TablaColumnasFijas* m_dgCargaCenso = nullptr;
    QWidget* m_dbNavCarga = nullptr;
    QLabel* m_lbRegsCenso = nullptr;
    QPushButton* m_btIncExclElector = nullptr;
    QPushButton* m_btBuscar = nullptr;
    QPushButton* m_btImprimir = nullptr;
    QPushButton* m_btMostrarTodos = nullptr;
    QPushButton* m_btNoSorteables = nullptr;
    QLabel* m_lbCausaNoSorteable = nullptr;
    QHash<qint32, int> m_causasNoSorteable; // ORDENCARGA -> causes, while the grid lists them
    QList<QPair<QString, QLineEdit*>> m_detalles; // field name -> read-only box
};
