#include "util/SalidaFichero.h"

#include <QFileInfo>

SalidaFichero::SalidaFichero(const QString& ruta) : m_ruta(ruta)
{
    const QFileInfo info(ruta);
    // QSaveFile would rename its temporary file over a device node when it may write in /dev.
    if (info.exists() && !info.isFile() && !info.isDir())
        m_directo = std::make_unique<QFile>(ruta);
    else
        m_guardado = std::make_unique<QSaveFile>(ruta);
}

bool SalidaFichero::abre()
{
    if (m_directo)
        return m_directo->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_guardado->open(QIODevice::WriteOnly);
}

QFileDevice& SalidaFichero::dispositivo()
{
    if (m_directo)
        return *m_directo;
    return *m_guardado;
}

bool SalidaFichero::confirma()
{
    if (m_directo) {
        const bool ok = m_directo->error() == QFileDevice::NoError && m_directo->flush();
        m_directo->close();
        return ok && m_directo->error() == QFileDevice::NoError;
    }
    return m_guardado->flush() && m_guardado->commit();
}

void SalidaFichero::descarta()
{
    if (m_directo)
        m_directo->close();
    else
        m_guardado->cancelWriting();
}

QString SalidaFichero::errorString() const
{
    return m_directo ? m_directo->errorString() : m_guardado->errorString();
}
