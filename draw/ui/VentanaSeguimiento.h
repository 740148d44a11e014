#pragma once

#include "draw/Seguimiento.h"

#include <QDialog>
#include <QSqlRecord>

class ModeloSeguimiento;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Seguimiento de notificaciones": the members of a draw in the results grid's order with their
// state in colour and the dates, filters by state and by place, the counts per state always in
// view, the markings of one or many selected members at once, the search of a member by typing
// or scanning its elector number or document, the substitution after an accepted excuse and the
// lists for the agents and the board.
class VentanaSeguimiento : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaSeguimiento(int numSorteo, QWidget* parent = nullptr);

    ModeloSeguimiento* modelo() const { return m_modelo; }
    QTableView* rejilla() const { return m_rejilla; }
    // True once a substitution changed the draw while the window was open.
    bool sorteoCambiado() const { return m_sorteoCambiado; }
    // ORDENCARGA of the members selected in the grid, in the grid's order.
    QList<int> elegidos() const;

signals:
    // The clerk wants the letter of the elector who now holds this post.
    void cartaSustituto(const QSqlRecord& registro);

public slots:
    // Reads the members again, keeping the filter and the selection.
    void recarga();
    void buscaElector();
    void btNotificadosClick();
    void btAcuseClick();
    void btExcusaClick();
    void btDecisionClick();
    void btSustituirClick();
    void btExportarHojaClick();
    void btListaPdfClick();
    void btResumenPdfClick();

private:
    void cambiaFiltro();
    void llenaLugares();
    void actualizaCuentas();
    void seleccionaMiembros(const QList<int>& ordenesCarga);
    bool anotaElegidos(seguimiento::Tipo tipo, seguimiento::Anotacion* hecha = nullptr);
    void ofreceSustitucion(int ordenCarga); // the member's whole row is read from the store
    QString rutaSalida(const QString& que, const QString& extension) const;

    int m_numSorteo;
    bool m_sorteoCambiado = false;
    bool m_llenando = false;
    ModeloSeguimiento* m_modelo;
    QTableView* m_rejilla;
    QComboBox* m_cbEstado;
    QComboBox* m_cbDistrito;
    QComboBox* m_cbSeccion;
    QComboBox* m_cbMesa;
    QList<QLabel*> m_cuentas;
    QLabel* m_lbTotal;
    QLineEdit* m_eBusca;
    QLabel* m_lbBusca;
};
