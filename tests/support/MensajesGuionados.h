#pragma once

#include "util/Mensajes.h"

#include <QList>
#include <QQueue>
#include <QString>

// A message service for tests: records every box shown and answers questions from a queue
// (Yes when the queue is empty). Installed for its lifetime; the previous service comes back
// when it is destroyed.
class MensajesGuionados
{
public:
    struct Caja
    {
        Mensajes::Icono icono;
        QString titulo;
        QString texto;
        bool pregunta = false;
        bool defaultNo = false;
    };

    MensajesGuionados();
    ~MensajesGuionados();

    void responde(bool si) { m_respuestas->enqueue(si); }
    const QList<Caja>& cajas() const { return *m_cajas; }
    void limpia() { m_cajas->clear(); }
    // Texts of the boxes shown, in order.
    QStringList textos() const;
    QStringList titulos() const;

private:
    std::shared_ptr<QList<Caja>> m_cajas;
    std::shared_ptr<QQueue<bool>> m_respuestas;
    std::unique_ptr<Mensajes::Servicio> m_anterior;
};
