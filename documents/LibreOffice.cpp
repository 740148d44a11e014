#include "documents/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace libreoffice {

namespace {

QString& programaFijado()
{
    static QString ruta;
    return ruta;
}

Lanzador& lanzadorFijado()
{
    static Lanzador l;
    return l;
}

QString urlPerfil(const QString& carpeta)
{
    return QStringLiteral("-env:UserInstallation=") +
           QUrl::fromLocalFile(QDir(carpeta).absolutePath()).toString(QUrl::FullyEncoded);
}

// A new profile of the clerk's Writer starts without the tip of the day, which would cover
// the letters. Written only when the profile is new: after that it is Writer's.
void preparaPerfil(const QString& carpeta)
{
    const QString ajustes = carpeta + QStringLiteral("/user/registrymodifications.xcu");
    if (QFileInfo::exists(ajustes))
        return;
    QDir().mkpath(carpeta + QStringLiteral("/user"));
    QSaveFile f(ajustes);
    if (!f.open(QIODevice::WriteOnly))
        return; // Writer makes its own profile; only the tip would show
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
            "oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
            "</oor:items>\n");
    f.commit();
}

} // namespace

QString programa()
{
    if (!programaFijado().isEmpty())
        return QFileInfo(programaFijado()).isExecutable() ? programaFijado() : QString();
    const QString env = qEnvironmentVariable("QUORVEL_SOFFICE");
    if (!env.isEmpty())
        return QFileInfo(env).isExecutable() ? env : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

void fijaPrograma(const QString& ruta)
{
    programaFijado() = ruta;
}

QString mensajeNoInstalado()
{
    return QStringLiteral("No se encuentra LibreOffice, el procesador de textos con el que se "
                          "preparan las cartas.\rInstálelo (paquetes libreoffice-writer y "
                          "libreoffice-calc) y vuelva a intentarlo.");
}

Conversion::Conversion(QStringList entradas, QString filtro, QString carpetaSalida)
    : m_entradas(std::move(entradas)), m_filtro(std::move(filtro)),
      m_carpeta(std::move(carpetaSalida))
{
}

Conversion::~Conversion()
{
    detiene();
}

bool Conversion::inicia(QString* error)
{
    const QString soffice = programa();
    if (soffice.isEmpty()) {
        if (error)
            *error = mensajeNoInstalado();
        return false;
    }
    m_perfil = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/quorvel-lo-XXXXXX"));
    if (!m_perfil->isValid()) {
        if (error)
            *error = QStringLiteral("No se pudo crear la carpeta temporal de LibreOffice: %1")
                         .arg(m_perfil->errorString());
        return false;
    }
    for (int i = 0; i < m_entradas.size(); ++i)
        QFile::remove(salida(i));
    QStringList args{urlPerfil(m_perfil->path()),
                     QStringLiteral("--headless"),
                     QStringLiteral("--invisible"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--nolockcheck"),
                     QStringLiteral("--convert-to"),
                     m_filtro,
                     QStringLiteral("--outdir"),
                     m_carpeta};
    args << m_entradas;
    m_proceso.setProcessChannelMode(QProcess::MergedChannels);
    m_proceso.start(soffice, args);
    if (!m_proceso.waitForStarted(30000)) {
        if (error)
            *error = QStringLiteral("No se pudo iniciar LibreOffice (%1): %2")
                         .arg(soffice, m_proceso.errorString());
        return false;
    }
    return true;
}

bool Conversion::espera(int ms)
{
    if (m_proceso.state() == QProcess::NotRunning)
        return true;
    m_proceso.waitForFinished(ms);
    return m_proceso.state() == QProcess::NotRunning;
}

void Conversion::detiene()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.kill();
        m_proceso.waitForFinished(10000);
    }
}

QString Conversion::salida(int i) const
{
    QString ext = m_filtro.section(u':', 0, 0);
    return QDir(m_carpeta).filePath(QFileInfo(m_entradas.at(i)).completeBaseName() + u'.' +
                                    ext);
}

bool Conversion::correcta(QString* error) const
{
    for (int i = 0; i < m_entradas.size(); ++i) {
        const QFileInfo f(salida(i));
        if (!f.exists() || f.size() == 0) {
            if (error) {
                QString dicho =
                    QString::fromLocal8Bit(const_cast<QProcess&>(m_proceso).readAll()).trimmed();
                *error = QStringLiteral("LibreOffice no pudo convertir %1").arg(m_entradas.at(i));
                if (!dicho.isEmpty())
                    *error += QStringLiteral(" (%1)").arg(dicho.right(300));
            }
            return false;
        }
    }
    return true;
}

bool convierte(const QStringList& entradas, const QString& filtro, const QString& carpetaSalida,
               QString* error, const std::function<bool()>& sigue)
{
    Conversion c(entradas, filtro, carpetaSalida);
    if (!c.inicia(error))
        return false;
    while (!c.espera(200)) {
        if (sigue && !sigue()) {
            c.detiene();
            if (error)
                *error = QStringLiteral("interrumpida");
            return false;
        }
    }
    return c.correcta(error);
}

QString perfilInteractivo()
{
    // The same folder for the window and the command line, whatever their application names.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("quorvel/libreoffice"));
}

bool abreEnWriter(const QStringList& argumentos, const QStringList& ficheros, QString* error)
{
    const QString soffice = programa();
    if (soffice.isEmpty()) {
        if (error)
            *error = mensajeNoInstalado();
        return false;
    }
    preparaPerfil(perfilInteractivo());
    QStringList args{urlPerfil(perfilInteractivo()), QStringLiteral("--writer"),
                     QStringLiteral("--norestore")};
    args << argumentos << ficheros;
    const bool ok = lanzadorFijado() ? lanzadorFijado()(soffice, args)
                                     : QProcess::startDetached(soffice, args);
    if (!ok && error)
        *error = QStringLiteral("No se pudo iniciar LibreOffice Writer (%1).").arg(soffice);
    return ok;
}

void fijaLanzador(Lanzador lanzador)
{
    lanzadorFijado() = std::move(lanzador);
}

} // namespace libreoffice
