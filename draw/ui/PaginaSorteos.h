#pragma once

#include <QWidget>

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

signals:
    void operacionEnCurso(bool enCurso);
    // A run ended. Without incidents the main window sets iNumsorteo to numSorteo and moves
    // on; with incidents it shows Pg6.
    void sorteoTerminado(int numSorteo, bool conIncidencias);
    // The clerk picked a draw made: the working draw changes.
    void sorteoElegidoCambiado(int numSorteo);
};
