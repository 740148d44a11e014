/*
 * Sets the default locale before looking for the translation, so Spanish number and date formats
 * stay in force even when loading fails and the result is false.
 */
#include "widgets/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool instalaTraduccionesQt(QCoreApplication* aplicacion)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    auto* traductor = new QTranslator(aplicacion);
    if (!traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Not installed, it would otherwise linger until its parent is destroyed.
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}
