#include "app/CampoClave.h"
#include "store/Clave.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QCoreApplication>

namespace {

// Turns whatever is typed or pasted into upper case as it arrives.
class ValidadorMayusculas : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& entrada, int&) const override
    {
        entrada = entrada.toUpper();
        return Acceptable;
    }
};

} // namespace

QLineEdit* creaCampoClave(const QString& nombre, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setMaxLength(store::kLongitudClave);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    e->setValidator(new ValidadorMayusculas(e));
    // No completion, no history, nothing of the code leaves the field.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    return e;
}

bool esTeclaEnter(const QKeyEvent* evento)
{
    return (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
           !(evento->modifiers() & ~Qt::KeypadModifier);
}

