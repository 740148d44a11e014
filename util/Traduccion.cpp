#include "util/Traduccion.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace traduccion {

namespace {
QPointer<QTranslator> g_instalado;
QByteArray g_idioma;
bool g_anotado = false;

QByteArray idiomaDelEntorno()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(variable);
        if (v.isEmpty())
            continue;
        // As gettext does: LANGUAGE counts only when the locale is not C.
        if (v == "C" || v.startsWith("C.") || v == "POSIX")
            return "C";
        const QByteArray lista = qgetenv("LANGUAGE");
        const QByteArray primero = lista.left(lista.indexOf(':'));
        return primero.isEmpty() ? v : primero;
    }
    return "C";
}
} // namespace

void anotaIdiomaDelUsuario()
{
    if (g_anotado)
        return;
    g_idioma = idiomaDelEntorno();
    g_anotado = true;
}

QLocale idiomaDelUsuario()
{
    // "ca_ES.UTF-8@valencia" reads as ca_ES: QLocale leaves out the character set and the
    // modifier.
    return QLocale(QString::fromLatin1(g_anotado ? g_idioma : idiomaDelEntorno()));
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

QString idiomaTraducido()
{
    return g_instalado && !g_instalado->isEmpty() ? g_instalado->language() : QString();
}

void quita()
{
    if (!g_instalado)
        return;
    QCoreApplication::removeTranslator(g_instalado);
    delete g_instalado;
}

} // namespace traduccion
