#include "documents/LibreOffice.h"

#include "util/CarpetaTemporal.h"
#include "util/Procesos.h"
#include "util/Terminacion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <signal.h>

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

// One preparation of the prepared profile at a time in this program; another program
// preparing it holds the lock file beside it.
std::mutex& mutexPreparacion()
{
    static std::mutex m;
    return m;
}

// Set when the program ends with a preparation still running: it stops.
std::atomic<bool>& preparacionCancelada()
{
    static std::atomic<bool> c{false};
    return c;
}

// While the window's thread waits for a preparation it keeps painting (no input: the clerk's
// action that is waiting is still under way).
void atiendeVentana()
{
    // processEvents returns at once when nothing is pending: the pause keeps this wait from
    // taking the processor the preparation it waits for needs.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(30);
}

// The fields of a process's /proc/<pid>/stat after its name: its state first, then its
// parent's id. Empty once the process is gone.
QList<QByteArray> camposEstado(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // pid (name) state ppid ...: the name may hold blanks and brackets.
    const QByteArray x = stat.readAll();
    const qsizetype fin = x.lastIndexOf(')');
    return fin < 0 ? QList<QByteArray>() : x.mid(fin + 2).split(' ');
}

// Ends a process and every process it started. The soffice command runs LibreOffice's
// launcher, which starts the office as a child of its own: killing the launcher alone leaves
// the office running on, orphaned, with the work it was asked to stop.
void terminaArbol(QProcess& proceso)
{
    const qint64 raiz = proceso.processId();
    if (raiz <= 0 || proceso.state() == QProcess::NotRunning)
        return;
    // Descendants first collected (once the launcher is gone they no longer point to it).
    QList<qint64> arbol{raiz};
    QHash<qint64, qint64> padres;
    for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numero = false;
        const qint64 pid = d.toLongLong(&numero);
        if (!numero)
            continue;
        const QList<QByteArray> campos = camposEstado(pid);
        if (campos.size() > 1)
            padres.insert(pid, campos.at(1).toLongLong());
    }
    for (int i = 0; i < arbol.size(); ++i) {
        for (auto it = padres.cbegin(); it != padres.cend(); ++it) {
            if (it.value() == arbol.at(i) && !arbol.contains(it.key()))
                arbol << it.key();
        }
    }
    // Its process group too (ligaAlPrograma gives it one): what it started and already left.
    ::kill(-pid_t(raiz), SIGKILL);
    proceso.kill();
    QList<qint64> muertos;
    for (int i = 1; i < arbol.size(); ++i) {
        if (::kill(pid_t(arbol.at(i)), SIGKILL) == 0)
            muertos << arbol.at(i);
    }
    proceso.waitForFinished(10000);
    // A signal is only delivered when its process next runs: on a busy machine an office
    // killed a moment ago can still be writing into the profile or the output folder the
    // caller is about to remove. Those that are not our children are not ours to reap, so
    // their ending is watched for in /proc (a zombie has ended).
    QElapsedTimer espera;
    espera.start();
    for (int i = 0; i < muertos.size() && espera.elapsed() < 10000;) {
        const QList<QByteArray> campos = camposEstado(muertos.at(i));
        if (campos.isEmpty() || campos.first() == "Z")
            ++i;
        else
            QThread::msleep(2);
    }
}

QString urlPerfil(const QString& carpeta)
{
    return QStringLiteral("-env:UserInstallation=") +
           QUrl::fromLocalFile(QDir(carpeta).absolutePath()).toString(QUrl::FullyEncoded);
}

// Settings every profile of ours holds: a Spanish interface and Spanish formats whatever the
// desktop's language (the l10n package gives the texts), and no first-start dialog. The tip of
// the day would cover the letters; OpenCL is probed at a profile's first start and only
// spreadsheets use it.
struct Ajuste
{
    const char* ruta;
    const char* nombre;
    const char* valor;
};
const Ajuste kAjustes[] = {
    {"/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false"},
    {"/org.openoffice.Office.Common/Misc", "FirstRun", "false"},
    {"/org.openoffice.Office.Common/Misc", "UseOpenCL", "false"},
    {"/org.openoffice.Office.Linguistic/General", "UILocale", "es-ES"},
    {"/org.openoffice.Office.Linguistic/General", "DefaultLocale", "es-ES"},
    {"/org.openoffice.Setup/L10N", "ooLocale", "es-ES"},
    {"/org.openoffice.Setup/L10N", "ooSetupSystemLocale", "es-ES"},
};
// Changes whenever kAjustes does: a profile marked with another one gets the settings again.
const char kVersionAjustes[] = "2";

QByteArray lineaAjuste(const Ajuste& a)
{
    return QByteArray("<item oor:path=\"") + a.ruta + "\"><prop oor:name=\"" + a.nombre +
           "\" oor:op=\"fuse\"><value>" + a.valor + "</value></prop></item>\n";
}

QString ficheroVersionAjustes(const QString& carpeta)
{
    return carpeta + QStringLiteral("/quorvel-ajustes");
}

bool marcaVersionAjustes(const QString& carpeta)
{
    QSaveFile f(ficheroVersionAjustes(carpeta));
    return f.open(QIODevice::WriteOnly) && f.write(kVersionAjustes) > 0 && f.commit();
}

bool escribeAjustes(const QString& carpeta)
{
    QDir().mkpath(carpeta + QStringLiteral("/user"));
    QSaveFile f(carpeta + QStringLiteral("/user/registrymodifications.xcu"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                   "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (const Ajuste& a : kAjustes)
        x += lineaAjuste(a);
    x += "</oor:items>\n";
    f.write(x);
    return f.commit() && marcaVersionAjustes(carpeta);
}

// A profile made before the settings changed (an interface in the desktop's language, the tip
// of the day) gets them now: the office writes one item a line, so each of ours replaces its
// line, and the clerk's other settings stay.
bool fusionaAjustes(const QString& carpeta)
{
    QFile f(ficheroVersionAjustes(carpeta));
    if (f.open(QIODevice::ReadOnly) && f.readAll() == kVersionAjustes)
        return true;
    const QString ruta = carpeta + QStringLiteral("/user/registrymodifications.xcu");
    QFile leido(ruta);
    if (!leido.open(QIODevice::ReadOnly))
        return escribeAjustes(carpeta);
    QList<QByteArray> lineas = leido.readAll().split('\n');
    leido.close();
    QByteArray x;
    for (const QByteArray& l : std::as_const(lineas)) {
        bool nuestra = false;
        for (const Ajuste& a : kAjustes)
            nuestra = nuestra || (l.contains(QByteArray("oor:path=\"") + a.ruta + '"') &&
                                  l.contains(QByteArray("oor:name=\"") + a.nombre + '"'));
        if (nuestra)
            continue;
        if (l.trimmed() == "</oor:items>") {
            for (const Ajuste& a : kAjustes)
                x += lineaAjuste(a);
        }
        x += l + '\n';
    }
    if (!x.contains("</oor:items>"))
        return escribeAjustes(carpeta);
    x.chop(1); // the split added a line end the file did not have
    QSaveFile s(ruta);
    return s.open(QIODevice::WriteOnly) && s.write(x) == x.size() && s.commit() &&
           marcaVersionAjustes(carpeta);
}

QString carpetaPropia()
{
    // The same folder for the window and the command line, whatever their application names.
    // In the cache: the profiles are made again from LibreOffice when they are missing, so
    // they are no data of the user's to back up.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("quorvel"));
}

// Identifies the installed LibreOffice: a profile prepared by another version would be
// upgraded, slowly, at every start it is copied for.
QString firmaInstalacion(const QString& soffice)
{
    const QFileInfo real(QFileInfo(soffice).canonicalFilePath());
    const QFileInfo version(real.dir().filePath(QStringLiteral("versionrc")));
    return real.absoluteFilePath() + u'|' +
           QString::number(real.lastModified().toMSecsSinceEpoch()) + u'|' +
           QString::number(version.lastModified().toMSecsSinceEpoch()) + u'|' +
           QLatin1String(kVersionAjustes);
}

QString ficheroFirma(const QString& perfil)
{
    return perfil + QStringLiteral("/quorvel-firma");
}

bool firmaVale(const QString& perfil, const QString& firma)
{
    QFile f(ficheroFirma(perfil));
    return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()) == firma;
}

// Copies a profile tree into `destino` (an existing, empty folder). The lock of the run that
// made it is left behind.
bool copiaArbol(const QString& origen, const QString& destino)
{
    const QDir raiz(origen);
    QDirIterator it(origen, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        const QString relativo = raiz.relativeFilePath(f.filePath());
        if (relativo == QLatin1String(".lock"))
            continue;
        const QString copia = QDir(destino).filePath(relativo);
        if (f.isDir() && !f.isSymLink()) {
            if (!QDir().mkpath(copia))
                return false;
        } else if (f.isFile()) {
            QDir().mkpath(QFileInfo(copia).path());
            if (!QFile::copy(f.filePath(), copia))
                return false;
        }
    }
    return true;
}

// Removes everything inside `carpeta`, keeping the folder.
void vacia(const QString& carpeta)
{
    QDir d(carpeta);
    for (const QFileInfo& f :
         d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)) {
        if (f.isDir() && !f.isSymLink())
            QDir(f.filePath()).removeRecursively();
        else
            QFile::remove(f.filePath());
    }
}

// A new profile starts as a copy of the prepared one, or with our settings alone when there
// is none: LibreOffice then does its first-start work in it.
void llenaPerfil(const QString& carpeta)
{
    const QString base = perfilPreparado();
    if (!base.isEmpty() && copiaArbol(base, carpeta))
        return;
    vacia(carpeta);
    escribeAjustes(carpeta);
}

// What a conversion leaves undone of a profile's first start. The office marks a new profile
// as restarting and records its version only when it shows a window; a copy carrying neither
// would make Writer's first window run the work of a new version (seconds) every time.
bool terminaPrimerInicio(const QString& soffice, const QString& perfil)
{
    QProcess p;
    Procesos::noHeredarDescriptores();
    Procesos::ligaAlPrograma(p);
    p.start(soffice, {QStringLiteral("--version")});
    if (!Procesos::espera(p, 60000))
        return false;
    static const QRegularExpression reVersion(QStringLiteral("\\b(\\d+\\.\\d+)\\.\\d+"));
    const QRegularExpressionMatch m = reVersion.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        return false;
    const QString ruta = perfil + QStringLiteral("/user/registrymodifications.xcu");
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray x = f.readAll();
    f.close();
    x.replace("<prop oor:name=\"OfficeRestartInProgress\" oor:op=\"fuse\"><value>true</value>",
              "<prop oor:name=\"OfficeRestartInProgress\" oor:op=\"fuse\"><value>false</value>");
    if (!x.contains("oor:name=\"ooSetupLastVersion\"")) {
        const qsizetype fin = x.lastIndexOf("</oor:items>");
        if (fin < 0)
            return false;
        x.insert(fin, "<item oor:path=\"/org.openoffice.Setup/Product\"><prop "
                      "oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" +
                          m.captured(1).toUtf8() + "</value></prop></item>\n");
    }
    QSaveFile s(ruta);
    return s.open(QIODevice::WriteOnly) && s.write(x) == x.size() && s.commit();
}

// Makes the prepared profile; called with both locks held and the profile missing.
QString preparaPerfil(const QString& soffice, const QString& firma, const QString& destino)
{
    // Made beside its place and moved there whole, so that a run never copies half a profile
    // and two programs preparing it at once both end with one good profile.
    QDir().mkpath(carpetaPropia());
    QTemporaryDir nuevo(QDir(carpetaPropia()).filePath(QStringLiteral("libreoffice-base-XXXXXX")));
    const QString perfil = nuevo.filePath(QStringLiteral("perfil"));
    if (!nuevo.isValid() || !escribeAjustes(perfil))
        return QString();
    // One small conversion does a profile's first-start work: the settings, the extensions'
    // registration and the compatibility check after which a new profile restarts the office.
    const QString doc = nuevo.filePath(QStringLiteral("prueba.fodt"));
    {
        QSaveFile f(doc);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                "<office:body><office:text><text:p>Quorvel</text:p></office:text></office:body>"
                "</office:document>\n");
        if (!f.commit())
            return QString();
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    Procesos::noHeredarDescriptores();
    Procesos::ligaAlPrograma(p);
    p.start(soffice, {urlPerfil(perfil),
                      QStringLiteral("--headless"), QStringLiteral("--invisible"),
                      QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                      QStringLiteral("--convert-to"), QStringLiteral("txt"),
                      QStringLiteral("--outdir"), nuevo.path(), doc});
    const QDeadlineTimer limite(180000);
    while (!p.waitForFinished(100)) {
        if (preparacionCancelada() || limite.hasExpired() || Terminacion::pedida()) {
            terminaArbol(p);
            return QString();
        }
    }
    if (!QFileInfo::exists(nuevo.filePath(QStringLiteral("prueba.txt"))) ||
        !QFileInfo::exists(perfil + QStringLiteral("/user/registrymodifications.xcu")))
        return QString();
    if (!terminaPrimerInicio(soffice, perfil))
        return QString();
    {
        QSaveFile f(ficheroFirma(perfil));
        if (!f.open(QIODevice::WriteOnly) || f.write(firma.toUtf8()) < 0 || !f.commit())
            return QString();
    }
    if (QFileInfo::exists(destino)) {
        // Another version's profile: moved aside first, then removed.
        const QString viejo = nuevo.filePath(QStringLiteral("viejo"));
        if (!QDir().rename(destino, viejo) && !firmaVale(destino, firma))
            return QString();
    }
    if (!QDir().rename(perfil, destino))
        return firmaVale(destino, firma) ? destino : QString(); // another program got there first
    return destino;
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
    return QCoreApplication::translate(
        "LibreOffice", "No se encuentra LibreOffice, el procesador de textos con el que se "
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
    // In the run's private folder: the profile records the documents it converted.
    m_perfil = temporales::nuevaCarpeta(QStringLiteral("lo"));
    if (!m_perfil->isValid()) {
        if (error)
            *error = QCoreApplication::translate(
                         "LibreOffice", "No se pudo crear la carpeta temporal de LibreOffice: %1")
                         .arg(m_perfil->errorString());
        return false;
    }
    for (int i = 0; i < m_entradas.size(); ++i)
        QFile::remove(salida(i));
    llenaPerfil(m_perfil->path());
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
    Procesos::noHeredarDescriptores();
    Procesos::ligaAlPrograma(m_proceso);
    m_proceso.start(soffice, args);
    if (!m_proceso.waitForStarted(30000)) {
        if (error)
            *error = QCoreApplication::translate("LibreOffice",
                                                 "No se pudo iniciar LibreOffice (%1): %2")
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
    terminaArbol(m_proceso);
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
                *error =
                    QCoreApplication::translate("LibreOffice", "LibreOffice no pudo convertir %1")
                        .arg(m_entradas.at(i));
                if (!dicho.isEmpty())
                    *error += QStringLiteral(" (%1)").arg(dicho.right(300));
            }
            return false;
        }
    }
    return true;
}

Convertido convierte(const QStringList& entradas, const QString& filtro,
                     const QString& carpetaSalida, QString* error,
                     const std::function<bool()>& sigue)
{
    Conversion c(entradas, filtro, carpetaSalida);
    if (!c.inicia(error))
        return Convertido::Tipo::NoInicia;
    // The program asked to end stops the conversion at once (its process group with it).
    while (!c.espera(200)) {
        if (Terminacion::pedida() || (sigue && !sigue())) {
            c.detiene();
            if (error)
                *error = QStringLiteral("interrumpida");
            return Convertido::Tipo::Interrumpida;
        }
    }
    return c.correcta(error) ? Convertido::Tipo::Hecho : Convertido::Tipo::SinSalida;
}

QString perfilInteractivo()
{
    return QDir(carpetaPropia()).filePath(QStringLiteral("libreoffice"));
}

QString argumentoPerfilInteractivo()
{
    const QString perfil = perfilInteractivo();
    if (!QFileInfo::exists(perfil + QStringLiteral("/user/registrymodifications.xcu"))) {
        // A new profile of the clerk's windows: filled beside its place and moved there whole.
        QDir().mkpath(carpetaPropia());
        QTemporaryDir nuevo(perfil + QStringLiteral("-XXXXXX"));
        if (nuevo.isValid()) {
            llenaPerfil(nuevo.path());
            QDir(perfil).removeRecursively();
            if (QDir().rename(nuevo.path(), perfil))
                nuevo.setAutoRemove(false);
        }
    } else {
        fusionaAjustes(perfil);
    }
    return urlPerfil(perfil);
}

QString perfilPreparado()
{
    const QString soffice = programa();
    if (soffice.isEmpty())
        return QString();
    const QString firma = firmaInstalacion(soffice);
    const QString destino = QDir(carpetaPropia()).filePath(QStringLiteral("libreoffice-base"));
    if (firmaVale(destino, firma))
        return destino;

    // Being prepared by this program (at its start, in the background): wait for it rather
    // than start a second preparation.
    std::unique_lock<std::mutex> propio(mutexPreparacion(), std::defer_lock);
    while (!propio.try_lock())
        atiendeVentana();
    if (firmaVale(destino, firma))
        return destino;
    // Being prepared by another program (the command line, a second window): the same.
    QDir().mkpath(carpetaPropia());
    QLockFile cerrojo(destino + QStringLiteral(".lock"));
    // Never taken over for its age, only when the program holding it is gone: a preparation
    // on a busy machine can take minutes.
    cerrojo.setStaleLockTime(0);
    const QDeadlineTimer limite(300000);
    while (!cerrojo.tryLock(0)) {
        if (cerrojo.error() != QLockFile::LockFailedError || limite.hasExpired() ||
            preparacionCancelada())
            return QString();
        atiendeVentana();
    }
    if (firmaVale(destino, firma))
        return destino;
    // What a preparation cut short (the program killed) left beside the profile: with the
    // lock held, none is under way.
    for (const QFileInfo& resto : QDir(carpetaPropia()).entryInfoList(
             {QStringLiteral("libreoffice-base-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(resto.filePath()).removeRecursively();
    return preparaPerfil(soffice, firma, destino);
}

bool abreEnWriter(const QStringList& argumentos, const QStringList& ficheros, QString* error)
{
    const QString soffice = programa();
    if (soffice.isEmpty()) {
        if (error)
            *error = mensajeNoInstalado();
        return false;
    }
    QStringList args{argumentoPerfilInteractivo(), QStringLiteral("--writer"),
                     QStringLiteral("--norestore")};
    args << argumentos << ficheros;
    Procesos::noHeredarDescriptores();
    const bool ok = lanzadorFijado() ? lanzadorFijado()(soffice, args)
                                     : QProcess::startDetached(soffice, args);
    if (!ok && error)
        *error = QCoreApplication::translate("LibreOffice",
                                             "No se pudo iniciar LibreOffice Writer (%1).")
                     .arg(soffice);
    return ok;
}

PreparacionPerfil::PreparacionPerfil()
{
    const QString soffice = programa();
    if (soffice.isEmpty())
        return;
    if (firmaVale(QDir(carpetaPropia()).filePath(QStringLiteral("libreoffice-base")),
                  firmaInstalacion(soffice)))
        return;
    preparacionCancelada() = false;
    m_hilo = std::thread([] { perfilPreparado(); });
}

PreparacionPerfil::~PreparacionPerfil()
{
    if (m_hilo.joinable()) {
        preparacionCancelada() = true;
        m_hilo.join();
        preparacionCancelada() = false;
    }
}

bool PreparacionPerfil::enMarcha() const
{
    return m_hilo.joinable();
}

void fijaLanzador(Lanzador lanzador)
{
    lanzadorFijado() = std::move(lanzador);
}

} // namespace libreoffice
