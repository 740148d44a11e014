/*
 * Installs Qt's own qtbase texts on the application, trying the program's language first and
 * Spanish (Spain) after it, and stopping at the first translation that loads.
 */
#include "widgets/TraduccionesQt.h"

#include "util/Traduccion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool instalaTraduccionesQt(QCoreApplication* aplicacion)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    // Qt's buttons in the language the program's texts are shown in, Spanish otherwise.
    const QString idioma = traduccion::idiomaTraducido();
    QList<QLocale> lugares;
    if (!idioma.isEmpty())
        lugares << QLocale(idioma);
    lugares << espanol;
    for (const QLocale& lugar : lugares) {
        auto* traductor = new QTranslator(aplicacion);
        if (traductor->load(lugar, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return QCoreApplication::installTranslator(traductor);
        // A translator that failed to load would otherwise stay with the application, its parent,
        // until exit.
        delete traductor;
    }
    return false;
}
