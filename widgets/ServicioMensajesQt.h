#pragma once

#include "util/Mensajes.h"

// Message boxes of the window: QMessageBox with the program's titles, icons and default
// buttons. The only place that uses QMessageBox.
class ServicioMensajesQt : public Mensajes::Servicio
{
public:
    void mostrar(Mensajes::Icono icono, const QString& titulo, const QString& texto) override;
    bool preguntar(const QString& titulo, const QString& texto, bool defaultNo) override;
};
