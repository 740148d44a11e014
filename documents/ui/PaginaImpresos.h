#pragma once

#include <QWidget>

// Content of wizard page Pg7: the documents of the working draw.
class PaginaImpresos : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaImpresos(QWidget* parent = nullptr);

    // The working draw changed.
    void setSorteo(int numSorteo);
};
