#pragma once

#include <QSqlRecord>
#include <QWidget>

class ModeloResultados;
class RejillaResultados;
class QLabel;
class QPushButton;

// Content of wizard page Pg5: the results of the working draw in a coloured grid, their
// export to a spreadsheet file, and the substitution and recovery of members of the main draw.
class PaginaResultados : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaResultados(QWidget* parent = nullptr);

    // Reopens the results view on draw numSorteo.
    void abreSorteo(int numSorteo);
    // Rows of the results view.
    int filas() const;
    // The substitution and recovery buttons, offered on the main draw only.
    void muestraBotonesSustitucion(bool visibles);

    int numSorteo() const { return m_numSorteo; }
    // "Resultados ** SORTEO Nº n - Principal|Reserva **", for the page's title.
    QString titulo() const;
    ModeloResultados* modelo() const { return m_modelo; }
    RejillaResultados* rejilla() const { return m_rejilla; }
    // The member the grid stands on (an empty record when the view is empty).
    QSqlRecord registroActual() const;
    int filaActual() const;
    void ponFilaActual(int fila);

signals:
    // "Imprimir modelo" on the current member: the individual printing dialog answers it.
    void imprimirResultado(const QSqlRecord& registro);
    // The follow-up made a substitution and the clerk wants the newcomer's letter: the
    // individual printing dialog opens on the citation model.
    void cartaSustituto(const QSqlRecord& registro);
    // A substitution or a recovery changed the main draw.
    void resultadosCambiados();
    // The page shows another draw: its title (titulo()) changed.
    void tituloCambiado(const QString& titulo);

public slots:
    void btSustituirElectorClick();
    void btRecuperarElectorClick();
    void btExportarExcelSorteoClick();
    void btImprimirResultadosClick();
    // Opens "Seguimiento de notificaciones" on the draw shown.
    void btSeguimientoClick();

private:
    // Reads the draw again and puts the grid back on the row it stood on.
    void recarga();

    int m_numSorteo = 0;
    ModeloResultados* m_modelo;
    RejillaResultados* m_rejilla;
    QLabel* m_lbElegidos;
    QPushButton* m_btImprimirResultados;
    QPushButton* m_btSustituirElector;
    QPushButton* m_btRecuperarElector;
    QPushButton* m_btExportarExcelSorteo;
    QPushButton* m_btSeguimiento;
};
