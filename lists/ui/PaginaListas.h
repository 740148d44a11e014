#pragma once

#include <QWidget>

// Content of wizard page Pg8: the list-exposition workflow.
class PaginaListas : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaListas(QWidget* parent = nullptr);

    void PonRegsListaE();
};
