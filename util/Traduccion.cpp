#include "util/Traduccion.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace traduccion {

namespace {
QPointer<QTranslator> g_instalado;
}

QStringList carpetas()
{
    const QString programa = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programa + QStringLiteral("/../share/quorvel/translations")),
            QDir::cleanPath(programa + QStringLiteral("/translations"))};
}

QString instala(QCoreApplication* aplicacion, const QLocale& lugar, const QStringList& donde)
{
    quita();
    for (const QString& carpeta : donde) {
        auto* traductor = new QTranslator(aplicacion);
        // Tries each of the locale's languages in turn (ca_ES, then ca, ...), as Qt does.
        if (traductor->load(lugar, QStringLiteral("quorvel"), QStringLiteral("_"), carpeta) &&
            QCoreApplication::installTranslator(traductor)) {
            g_instalado = traductor;
            return traductor->filePath();
        }
        delete traductor;
    }
    return {};
}

void quita()
{
    if (!g_instalado)
        return;
    QCoreApplication::removeTranslator(g_instalado);
    delete g_instalado;
}

} // namespace traduccion
