#pragma once

#include <QWidget>

class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class TablaColumnasFijas;

// Content of wizard page Pg3: the polling stations (MESAS), their grid, the entry fields of the
// current station, saving and the spreadsheet export.
//
// Edits go to the model's cache and reach the database only through guardaCambios(), so the
// clerk can still discard them when leaving the page.
class PaginaMesas : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaMesas(QWidget* parent = nullptr);

    // Refreshes the station count label.
    void refrescaContador();
    // Reloads the stations from MESAS (after a census load).
    void recarga();
    // The current MESAS row has edits not yet saved.
    bool hayCambios() const;
    // Stores the edited stations, all or none; false (after telling the clerk why) when they
    // could not be stored. Either way the grid then shows what MESAS holds.
    bool guardaCambios();
    void descartaCambios();

    // Leaving the page: takes the pending entry into the station and, when there are unsaved
    // changes, asks "LA MESA HA SIDO MODIFICADA. ¿ Desea guardar los cambios ?" (No preselected),
    // saving on Yes and discarding on No. False when the save failed: the page is not left.
    bool confirmaCambiosAlSalir();

    // Export of the station list to MESAS.XLS in the program folder, opened with the desktop's
    // spreadsheet program unless `abrir` is false. Returns the file written (empty on error).
    QString exportaMesas(bool abrir = true);

signals:
    // An action finished well: a short line for the window's status bar.
    void hecho(const QString& texto);

protected:
    // Refuses a count out of its range when its field is left.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void btGuardarClick();
    void btExportarExcel_mesasClick();
    QLineEdit* campo(const char* nombre, int columna);
    void instalaModelo();
    void releeMesas(int fila);
    bool compruebaRango(QLineEdit* caja);

    QSqlTableModel* m_modelo;
    QDataWidgetMapper* m_mapeo;
    TablaColumnasFijas* m_dgMesas = nullptr;
    QLabel* m_lbMesas = nullptr;
    QPushButton* m_btGuardar = nullptr;
    QPushButton* m_btExportar = nullptr;
    QList<QLineEdit*> m_campos;
};
