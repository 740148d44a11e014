/*
 * Stores window geometries and last-used folders in QSettings, under "ventanas/" and "carpetas/"
 * followed by the caller's `clave`. Each function opens its own settings object, so they share
 * only the stored values. For a file dialog, the remembered folder is read while the dialog is
 * being set up and written once a file is chosen.
 */
#include "widgets/AjustesUsuario.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QCoreApplication>

namespace ajustes {

namespace {

QSettings abre() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("quorvel")); }

} // namespace

QString ultimaCarpeta(const QString& clave)
{
    const QString c = abre().value(QStringLiteral("carpetas/") + clave).toString();
    return !c.isEmpty() && QDir(c).exists() ? c : QString();
}

void recuerdaCarpeta(const QString& clave, const QString& carpeta)
{
    QSettings s = abre();
    s.setValue(QStringLiteral("carpetas/") + clave, QDir::cleanPath(carpeta));
}

void usaUltimaCarpeta(QFileDialog& dialogo, const QString& clave)
{
    const QString ultima = ultimaCarpeta(clave);
    if (!ultima.isEmpty())
        dialogo.setDirectory(ultima);
    // The key is captured by value because the lambda runs after this function has returned.
    QObject::connect(&dialogo, &QFileDialog::fileSelected, &dialogo, [clave](const QString& f) {
        recuerdaCarpeta(clave, QFileInfo(f).absolutePath());
    });
}

bool restauraGeometria(QWidget* ventana, const QString& clave)
{
    const QByteArray g = abre().value(QStringLiteral("ventanas/") + clave).toByteArray();
    if (g.isEmpty())
        return false;
    const QRect antes = ventana->geometry();
    if (!ventana->restoreGeometry(g))
        return false;
    // The place can only be checked once restoreGeometry() has applied it, so a refusal has to put
    // `antes` back: a saved width of 1900 on a screen with 1366 available ends that way.
    const QScreen* pantalla = QGuiApplication::screenAt(ventana->geometry().center());
    if (!pantalla || !pantalla->availableGeometry().contains(ventana->frameGeometry().center()) ||
        ventana->width() > pantalla->availableGeometry().width() ||
        ventana->height() > pantalla->availableGeometry().height()) {
        ventana->setGeometry(antes);
        return false;
    }
    return true;
}

void guardaGeometria(const QWidget* ventana, const QString& clave)
{
    QSettings s = abre();
    s.setValue(QStringLiteral("ventanas/") + clave, ventana->saveGeometry());
}

} // namespace ajustes
