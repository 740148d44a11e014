#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The numbers drawn in the public session, typed before a draw made with them: one line per
// source ("Bolas del bombo: 3 7 1 9 0 4", "Lotería Nacional del 02/05/2027, primer premio
// 48213"). The dialog shows the canonical form the draw will use as the clerk types, and refuses
// to confirm with fewer digits than the method asks for. Nothing is drawn from here: the page
// draws only after the clerk confirms.
class DialogoNumerosPublicos : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoNumerosPublicos(QWidget* parent = nullptr);

    // The lines typed that hold some character, in order (valid after the dialog is accepted).
    QStringList lineas() const;

    // Shows the dialog; the lines when the clerk confirms, an empty list otherwise.
    static QStringList pide(QWidget* parent);

    void accept() override;

private:
    void actualiza();

    QPlainTextEdit* m_texto;
    QLabel* m_porLinea;
    QLabel* m_canonico;
    QLabel* m_cifras;
    QPushButton* m_confirmar;
};
