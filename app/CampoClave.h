#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Entry field of an access code, shared by the login and the change-code dialog: at most six
// characters, forced to upper case, each shown as "*".
QLineEdit* creaCampoClave(const QString& nombre, QWidget* parent = nullptr);

// Enter or Return without modifiers: in the access dialogs it only moves the focus to the next
// control.
bool esTeclaEnter(const QKeyEvent* evento);
