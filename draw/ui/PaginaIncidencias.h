#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Content of wizard page Pg6: the incidents of the last draw run.
class PaginaIncidencias : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaIncidencias(QWidget* parent = nullptr);

    // Refreshes the status line from INC; when INC holds the incidents of a void run, the memo
    // lists them (a successful run empties INC but leaves the memo as it was).
    void PonEstadoIncidencias();

    // After a void run the page offers the way back to the general data, where the clerk
    // corrects the requirements before running the draw again.
    void ponSorteoNulo(bool nulo);

signals:
    void corregirDatosGenerales();

private:
    QPushButton* m_btCorregir;
    QLabel* m_lbInc1;
    QPlainTextEdit* m_memoInc;
};
