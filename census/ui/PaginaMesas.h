#pragma once

#include <QWidget>

// Content of wizard page Pg3: the polling stations.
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
    void guardaCambios();
    void descartaCambios();
};
