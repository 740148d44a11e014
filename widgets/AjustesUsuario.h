#pragma once

#include <QByteArray>
#include <QString>

class QFileDialog;
class QWidget;

// What the window remembers for its user between sessions (~/.config/Quorvel/quorvel.conf):
// its size and position, and the last folder of each kind of file. Nothing of an election's
// data is kept there.
namespace ajustes {

// The folder last used for files of kind `clave` ("censo", "listas"), empty when none or gone.
QString ultimaCarpeta(const QString& clave);
void recuerdaCarpeta(const QString& clave, const QString& carpeta);

// A file dialog that opens in the last folder of its kind (when `carpeta` is empty or missing)
// and remembers the folder of the file chosen.
void usaUltimaCarpeta(QFileDialog& dialogo, const QString& clave);

// The window's size and position: restored only when the saved place is still on a screen and
// fits it (a laptop taken from a large monitor gets the default size instead).
bool restauraGeometria(QWidget* ventana, const QString& clave);
void guardaGeometria(const QWidget* ventana, const QString& clave);

} // namespace ajustes
