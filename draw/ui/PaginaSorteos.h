#pragma once

#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Content of wizard page Pg4: a new draw or the choice of a draw already made.
class PaginaSorteos : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaSorteos(QWidget* parent = nullptr);

    void PreparaPaginaSorteos();
    // The option "Elegir un sorteo ya realizado" is chosen.
    bool eligeSorteoRealizado() const;
    // The draw chosen in the list of draws made (0 when none).
    int sorteoElegido() const;
    // The main window tells the page its working draw when it changes it by other means; the
    // draw run asks for confirmation only when that draw has no member.
    void setSorteoDeTrabajo(int numSorteo) { m_sorteo = numSorteo; }

    // Handlers, public so that the main window's menu and tests can run them.
    void btIniciarSorteoClick();
    void btBorrarSorteosClick();

signals:
    void operacionEnCurso(bool enCurso);
    // An action finished well: a short line for the window's status bar.
    void hecho(const QString& texto);
    // A run ended. Without incidents the main window makes numSorteo its working draw and moves
    // on; with incidents it shows Pg6.
    void sorteoTerminado(int numSorteo, bool conIncidencias);
    // The clerk picked a draw made: the working draw changes.
    void sorteoElegidoCambiado(int numSorteo);
    // The draw date and hour of the general data were set to now before a run.
    void datosGeneralesCambiados();
    // The option changed: Siguiente is enabled exactly when a draw made is to be chosen.
    void opcionSorteoCambiada(bool eligeSorteoRealizado);

private:
    void rbOpcionSorteoClick();
    void rbSorteosRealizadosClick(int posicion);
    // Before a run: the act's data of page 1 are there, and a draw date that is not today's
    // is confirmed. False (told) to stop.
    bool compruebaDatosDelActa();
    void ponOpcion(int opcion);
    // Fills rbSorteosRealizados with the draws made and selects the first one; returns how
    // many there are.
    int rellenaSorteosRealizados();

    QGroupBox* m_rbOpcionSorteo;
    QButtonGroup* m_opciones;
    QFrame* m_panelNuevo;
    QFrame* m_panelElegir;
    QGroupBox* m_rbSorteosRealizados;
    QVBoxLayout* m_listaLayout;
    QButtonGroup* m_realizados;
    QPushButton* m_btIniciar;
    QGroupBox* m_rbMetodoSorteo;
    QRadioButton* m_rbGeneradorSistema;
    QRadioButton* m_rbNumerosPublicos;
    QPushButton* m_btBorrar;
    int m_sorteo = 0;
};
