#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The progress panel of long operations (loads, the draw, documents): a borderless,
// always-on-top panel centred on the main window, with a yellow caption area that says what is
// being done, a counter at its right end and a progress bar below. It is modal: while it is
// shown the main window stays painted but takes no input, so no second operation can start.
class TVGC : public QDialog
{
    Q_OBJECT
public:
    explicit TVGC(const QString& texto, QWidget* parent = nullptr);
    ~TVGC() override;

    // Updates the counter and bar; lets pending events run at most every 50 ms so that a fast
    // loop is not slowed by repainting. With a unit set and a known total the counter reads
    // "n de total <unit>", otherwise it shows n.
    void avanza(qint64 hecho, qint64 total);
    // The caption text (PanelProcesando).
    void setTexto(const QString& texto);
    // Any text in the counter's place (e.g. the seconds a repair has taken so far).
    void setContador(const QString& texto);
    // Unit of the counter, e.g. " miembros" (leading blank included).
    void setUnidad(const QString& unidad) { m_unidad = unidad; }
    // Adds the button "Interrumpir"; once pressed, interrumpido() is true and the operation is
    // expected to stop at its next step.
    void permiteInterrumpir();
    bool interrumpido() const { return m_interrumpido; }

private:
    QLabel* m_texto;
    QLabel* m_contador;
    QProgressBar* m_barra;
    QElapsedTimer m_ultimo;
    QString m_unidad;
    bool m_cursor = false;
    bool m_interrumpido = false;
};
