/*
 * Builds the form for one marking out of the kind it is given, and turns the fields into a
 * seguimiento::Anotacion. The constructor creates the widgets that kind needs and leaves the other
 * pointers null; anotacion() and accept() then use those null pointers to know which fields to
 * read and check. accept() validates the very value anotacion() returns, so a caller reading it
 * after acceptance gets what was checked. The dialog itself stores nothing: it just hands the
 * marking back.
 */
#include "draw/ui/DialogoAnotacion.h"

#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QCoreApplication>

using seguimiento::Forma;
using seguimiento::Tipo;

// The date exists for every kind, so it is created in the initialiser list; the remaining fields
// depend on `tipo`. `miembros` is shown to the clerk and does not enter the result.
DialogoAnotacion::DialogoAnotacion(Tipo tipo, int miembros, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_fecha(new CampoFecha(this))
{
    setObjectName(QStringLiteral("DialogoAnotacion"));
    QString titulo;
    // The title is also the heading of the warnings in accept(), which take it from windowTitle().
    // The default branch is the decision on an excuse.
    switch (tipo) {
    case Tipo::Notificado:
        titulo = QCoreApplication::translate("DialogoAnotacion", "Notificados hoy por …");
        break;
    case Tipo::Acuse:
        titulo = QCoreApplication::translate("DialogoAnotacion", "Acuse de recibo");
        break;
    case Tipo::Excusa:
        titulo = QCoreApplication::translate("DialogoAnotacion", "Excusa presentada");
        break;
    default:
        titulo = QCoreApplication::translate("DialogoAnotacion", "Decisión de la Junta");
        break;
    }
    setWindowTitle(titulo);
    m_fecha->setObjectName(QStringLiteral("cFecha"));
    m_fecha->setDate(Reloj::hoy());
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("DialogoAnotacion", "Miembros:"),
                 new QLabel(QString::number(miembros), this));
    form->addRow(QCoreApplication::translate("DialogoAnotacion", "Fecha:"), m_fecha);
    if (tipo == Tipo::Notificado) {
        m_forma = new QComboBox(this);
        m_forma->setObjectName(QStringLiteral("cbForma"));
        // Each entry carries its Forma as a one-character code in the item data, which anotacion()
        // turns back into the enum. The position matters too: PorAgente has to stay second, at
        // index 1.
        for (Forma f : {Forma::EnPersona, Forma::PorAgente, Forma::PorCorreo})
            m_forma->addItem(seguimiento::textoForma(f), QChar(char(f)));
        // Index 1 is PorAgente in the list above. It is set before the signal is connected, and
        // the agent's field starts enabled, so the two agree without the slot having run.
        m_forma->setCurrentIndex(1);
        m_agente = new QLineEdit(this);
        m_agente->setObjectName(QStringLiteral("eAgente"));
        m_agente->setMaxLength(100);
        form->addRow(QCoreApplication::translate("DialogoAnotacion", "Forma:"), m_forma);
        form->addRow(QCoreApplication::translate("DialogoAnotacion", "Agente:"), m_agente);
        // The agent's name can be typed just while delivery by agent is chosen. The test goes by
        // position, so reordering the list above means changing this too.
        connect(m_forma, &QComboBox::currentIndexChanged, this,
                [this] { m_agente->setEnabled(m_forma->currentIndex() == 1); });
    } else if (tipo == Tipo::Excusa) {
        m_motivo = new QLineEdit(this);
        m_motivo->setObjectName(QStringLiteral("eMotivo"));
        m_motivo->setMaxLength(500);
        form->addRow(QCoreApplication::translate("DialogoAnotacion", "&Motivo:"), m_motivo);
        // Electors of 65 or more renounce without a reason to weigh: a reason of its own.
        m_renuncia = new QCheckBox(
            QCoreApplication::translate("DialogoAnotacion", "&Renuncia por edad (%1 años o más)")
                .arg(seguimiento::kEdadRenuncia),
            this);
        m_renuncia->setObjectName(QStringLiteral("ckRenunciaEdad"));
        form->addRow(QString(), m_renuncia);
        // Ticking the box replaces whatever reason was typed with the fixed text and locks the
        // field; unticking clears that text and unlocks it. The earlier reason does not come back.
        connect(m_renuncia, &QCheckBox::toggled, this, [this](bool si) {
            m_motivo->setEnabled(!si);
            if (si)
                m_motivo->setText(seguimiento::motivoRenunciaPorEdad());
            else if (seguimiento::esRenunciaPorEdad(m_motivo->text()))
                m_motivo->clear();
        });
    } else if (tipo != Tipo::Acuse) {
        // The two radio buttons share the dialog as parent, which makes them exclude each other;
        // with one checked from the start, the decision cannot be left open.
        m_aceptada =
            new QRadioButton(QCoreApplication::translate("DialogoAnotacion", "Aceptada"), this);
        m_aceptada->setObjectName(QStringLiteral("rbAceptada"));
        m_rechazada =
            new QRadioButton(QCoreApplication::translate("DialogoAnotacion", "Rechazada"), this);
        m_rechazada->setObjectName(QStringLiteral("rbRechazada"));
        m_aceptada->setChecked(true);
        form->addRow(QCoreApplication::translate("DialogoAnotacion", "Excusa:"), m_aceptada);
        form->addRow(QString(), m_rechazada);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("DialogoAnotacion", "&Anotar"));
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btAnotar"));
    botones->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("DialogoAnotacion", "&Cancelar"));
    // Goes through the accept() of this class, so "Anotar" closes the dialog only when the checks
    // there pass.
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoAnotacion::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &DialogoAnotacion::reject);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(form);
    todo->addWidget(botones);
    // The date is today's unless changed: the clerk starts on what has to be typed.
    if (m_motivo)
        m_motivo->setFocus();
    else if (m_agente)
        m_agente->setFocus();
}

// May be called before the fields are valid, as accept() does: the result can then hold the "no
// date" value or empty texts.
seguimiento::Anotacion DialogoAnotacion::anotacion() const
{
    seguimiento::Anotacion a;
    a.tipo = m_tipo;
    // For a decision, the kind given to the constructor just selects the form and the buttons have
    // the last word: opened with ExcusaAceptada and "Rechazada" checked, the result is
    // ExcusaRechazada.
    if (m_aceptada)
        a.tipo = m_aceptada->isChecked() ? Tipo::ExcusaAceptada : Tipo::ExcusaRechazada;
    a.fecha = m_fecha->date();
    if (m_forma) {
        // The way back from the item data: the stored character becomes the Forma with that code.
        a.forma = Forma(m_forma->currentData().toChar().toLatin1());
        a.agente = m_agente->text().trimmed();
    }
    // A disabled field still gives its text, so the fixed reason of a renunciation for age arrives
    // here like a typed one.
    if (m_motivo)
        a.motivo = m_motivo->text().trimmed();
    return a;
}

// Each refusal returns before QDialog::accept(), so the dialog stays open with what was typed.
void DialogoAnotacion::accept()
{
    const seguimiento::Anotacion a = anotacion();
    // The date field cannot be truly empty: its sinFecha() value stands for a blank and counts as
    // missing here.
    if (!a.fecha.isValid() || a.fecha == CampoFecha::sinFecha()) {
        Mensajes::aviso(windowTitle(),
                        QCoreApplication::translate("DialogoAnotacion", "Escriba la fecha."));
        return;
    }
    // anotacion() has trimmed the name, so one made of spaces is refused like an empty one.
    if (a.forma == Forma::PorAgente && a.agente.isEmpty()) {
        Mensajes::aviso(windowTitle(),
                        QCoreApplication::translate("DialogoAnotacion",
                                                    "Escriba el nombre del agente que entregó "
                                                    "las notificaciones."));
        return;
    }
    if (m_motivo && a.motivo.isEmpty()) {
        Mensajes::aviso(windowTitle(), QCoreApplication::translate(
                                           "DialogoAnotacion", "Escriba el motivo de la excusa."));
        return;
    }
    QDialog::accept();
}
