#include "documents/TmsWordMerge.h"

// The merge's public entries: the work (TmsWordMerge.cpp, which shows nothing), then its
// failures shown through the message service unless the caller keeps them
// (setMuestraErrores(false)) to tell them its own way.

bool TmsWordMerge::termina(bool ok)
{
    if (m_muestraErrores)
        Mensajes::muestra(m_mensajes);
    return ok;
}

bool TmsWordMerge::Execute()
{
    m_mensajes.clear();
    return termina(ejecuta());
}

bool TmsWordMerge::ExecuteFichero()
{
    m_mensajes.clear();
    return termina(ejecutaFichero());
}

bool TmsWordMerge::combinaFichero(const QString& plantilla, const QString& datos)
{
    m_mensajes.clear();
    return termina(fusionaFichero(plantilla, datos));
}
