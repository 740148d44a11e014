#pragma once

#include <QWidget>

// Content of wizard page Pg5: the results of the working draw.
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
};
