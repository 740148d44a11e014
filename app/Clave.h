#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

// The change-code dialog: the current code first, then the new code twice. The new code is in
// force from the next login.
class TVClave : public QDialog
{
    Q_OBJECT
public:
    explicit TVClave(QWidget* parent = nullptr);

    // Confirms the current code ("&Aceptar" of the upper panel).
    void Button3Click();
    // Stores the new code ("&Aceptar" of the lower panel).
    void Button1Click();
    void btCancelarClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* m_panelActual;
    QPushButton* m_button1 = nullptr;
    QWidget* m_panelNueva;
    QLineEdit* m_cClaveActual;
    QLineEdit* m_cClave1;
    QLineEdit* m_cClave2;
};
