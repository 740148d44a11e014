#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The login dialog shown at start-up: one shared access code, three attempts. A code of six
// characters is checked the moment it is complete; a shorter one with "Entrar".
class TVAcceso : public QDialog
{
    Q_OBJECT
public:
    explicit TVAcceso(QWidget* parent = nullptr);

    // Shows the dialog modally and returns whether the code was right.
    static bool ejecuta(QWidget* parent = nullptr);

    bool lAcceso() const { return m_lAcceso; }
    int iIntentos() const { return m_iIntentos; }

    void btAccesoClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void edClaveChange(const QString& texto);

    QLineEdit* m_edClave;
    QPushButton* m_btAcceso;
    bool m_lAcceso = false;
    int m_iIntentos = 1;
};
