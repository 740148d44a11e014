#pragma once

#include <QWidget>

// Content of wizard page Pg6: the incidents of the last draw run.
class PaginaIncidencias : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaIncidencias(QWidget* parent = nullptr);

    // Refreshes the incidents memo and the status line of the incidents.
    void PonEstadoIncidencias();
};
