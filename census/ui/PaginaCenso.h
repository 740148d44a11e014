#pragma once

#include <QWidget>

// Content of wizard page Pg2: the census file load and the census views.
class PaginaCenso : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaCenso(QWidget* parent = nullptr);

    // Refreshes the census counter of the page.
    void refrescaContador();
    // True when CINTA holds no rows.
    bool censoVacio() const;
    // Shows the tab " Vista general " and reopens the census view on all of CINTA.
    void muestraVistaGeneral();

signals:
    // A long operation started (true) or ended (false): the main window disables what could
    // start another one.
    void operacionEnCurso(bool enCurso);
    // The census changed (a load ran): stations and counters must be refreshed.
    void censoCambiado();
};
