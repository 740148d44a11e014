#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The small progress window of long operations (loads, the draw, documents): a counter and a
// progress bar. While it is shown the main window stays painted but takes no input, so no
// second operation can start.
class TVGC : public QDialog
{
    Q_OBJECT
public:
    explicit TVGC(const QString& titulo, QWidget* parent = nullptr);

    // Updates the counter and bar; lets pending events run at most every 50 ms so that a fast
    // loop is not slowed by repainting.
    void avanza(qint64 hecho, qint64 total);
    void setTexto(const QString& texto);

private:
    QLabel* m_texto;
    QLabel* m_contador;
    QProgressBar* m_barra;
    QElapsedTimer m_ultimo;
};
