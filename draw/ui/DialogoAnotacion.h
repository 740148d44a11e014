#pragma once

#include "draw/Seguimiento.h"

#include <QDialog>

class CampoFecha;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The small form of one marking of the follow-up: the date (today unless changed) and what the
// kind of marking needs: how the notice was delivered and by which agent, the excuse's reason,
// or the board's decision.
class DialogoAnotacion : public QDialog
{
    Q_OBJECT
public:
    // `tipo` Notificado, Acuse, Excusa or ExcusaAceptada (the decision: accepted or rejected);
    // `miembros` how many members it is for.
    DialogoAnotacion(seguimiento::Tipo tipo, int miembros, QWidget* parent = nullptr);

    // What the clerk filled in (the decision's kind included).
    seguimiento::Anotacion anotacion() const;

public slots:
    void accept() override;

private:
    seguimiento::Tipo m_tipo;
    CampoFecha* m_fecha;
    QComboBox* m_forma = nullptr;
    QLineEdit* m_agente = nullptr;
    QLineEdit* m_motivo = nullptr;
    QCheckBox* m_renuncia = nullptr; // the excuse is a renunciation for age
    QRadioButton* m_aceptada = nullptr;
    QRadioButton* m_rechazada = nullptr;
};
