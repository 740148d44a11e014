#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The progress panel of long operations (loads, the draw, documents): a borderless,
// always-on-top panel centred on the main window, with a yellow caption area that says what is
// being done, a counter at its right end and a progress bar below. While it exists the other
// windows stay painted but take no input (a filter on the application drops their mouse, key
// and shortcut events; modal dialogs, such as a message of the operation, keep theirs), so no
// second operation can start. It is not a Qt modal window on purpose: Qt drops in silence the
// close box of a window a modal one blocks, and the clerk who tries to close the program during
// a load must be told why it stays open (avisaCierre()).
class TVGC : public QDialog
{
    Q_OBJECT
public:
    explicit TVGC(const QString& texto, QWidget* parent = nullptr);
    ~TVGC() override;

    // What the clerk is asked to wait for when they try to close the program, e.g. "Espere a
    // que termine la carga"; ", o pulse Interrumpir" is added when that button is offered.
    // A panel given this text also refuses its own close (it ends with its operation).
    void setAvisoCierre(const QString& texto)
    {
        m_avisoCierre = texto;
        m_rehusaCierre = true;
    }
    // Shows that text in the panel (and beeps): the answer to a close asked for meanwhile,
    // given without a message box that would hold the operation until it is answered.
    void avisaCierre();
    QString textoAvisoCierre() const;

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

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Widens the panel (never narrows it, up to the screen) so that the caption and the
    // counter are read whole: "Preparando 3.600 cartas: 400 presidentes, …" is wider than the
    // panel's usual width.
    void ajustaAncho();
    QLabel* m_texto;
    QLabel* m_aviso = nullptr;
    QString m_avisoCierre =
        QCoreApplication::translate("TVGC", "Espere a que termine el proceso en curso");
    QLabel* m_contador;
    QProgressBar* m_barra;
    QElapsedTimer m_ultimo;
    QString m_unidad;
    bool m_cursor = false;
    bool m_interrumpido = false;
    bool m_conInterrumpir = false;
    bool m_rehusaCierre = false;
    bool m_centrado = false;
};
