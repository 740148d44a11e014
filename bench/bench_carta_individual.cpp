// Times one letter of individual printing from the press of "Imprimir" to the letter's window
// in Writer, with Writer not running before (a cold start of LibreOffice; its profile may exist
// or not, see --perfil-nuevo). Needs a display (DISPLAY) and xdotool to see the window.
//
//   bench_carta_individual [--plantilla FICHERO] [--perfil-nuevo] [--veces N]
//                          [--desde-cero [--espera SEG]]
//
// --desde-cero: every round is the program's very first start on the machine: no LibreOffice
// profile of ours at all. The program starts preparing one at its start; the letter is asked
// for SEG seconds later (0 by default: at once, the worst case; a clerk first logs in and
// finds the person) and waits for that preparation if it is still running.
#include "documents/LibreOffice.h"
#include "documents/TmsWordMerge.h"
#include "documents/TablaFusion.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <signal.h>

namespace {

QTextStream out(stdout);

bool hayVentana()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"),
             QStringLiteral("(Untitled|Sin título).*LibreOffice Writer")});
    p.waitForFinished(5000);
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    const QStringList args = app.arguments().mid(1);
    const int i = int(args.indexOf(QStringLiteral("--plantilla")));
    const QString plantilla =
        i >= 0 && i + 1 < args.size()
            ? args.at(i + 1)
            : QDir(QCoreApplication::applicationDirPath())
                  .filePath(QStringLiteral("../../data/WTextos/Reclamación al censo electoral.fodt"));
    const int v = int(args.indexOf(QStringLiteral("--veces")));
    const int veces = v >= 0 && v + 1 < args.size() ? args.at(v + 1).toInt() : 3;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty()) {
        out << "Hace falta una pantalla (DISPLAY) y xdotool." << Qt::endl;
        return 1;
    }
    if (hayVentana()) {
        out << "Ya hay una carta abierta en Writer: ciérrela antes de medir." << Qt::endl;
        return 1;
    }

    QTemporaryDir dir;
    // One person's row, as individual printing writes it.
    const QString datos = dir.filePath(QStringLiteral("T_UNA.TXT"));
    {
        QFile f(datos);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QStringList nombres, valores;
        for (const QString& n : tmpcert::nombres()) {
            nombres << u'"' + n + u'"';
            valores << (n == QLatin1String("NOMBREYAPELLIDOS") ? QStringLiteral("\"ANA MUÑOZ PEÑA\"")
                                                               : QStringLiteral("\"X\""));
        }
        f.write("\xEF\xBB\xBF" + nombres.join(u',').toUtf8() + "\r\n" +
                valores.join(u',').toUtf8() + "\r\n");
    }
    qint64 pid = 0;
    libreoffice::fijaLanzador([&pid](const QString& programa, const QStringList& a) {
        return QProcess::startDetached(programa, a, QString(), &pid);
    });
    out << "Perfil de Writer del programa: "
        << (QFileInfo::exists(libreoffice::perfilInteractivo()) ? "existe" : "no existe")
        << "; perfil preparado: "
        << (QFileInfo::exists(QFileInfo(libreoffice::perfilInteractivo()).path() +
                              QStringLiteral("/libreoffice-base"))
                ? "existe"
                : "no existe (la primera vuelta lo prepara)")
        << Qt::endl;
    const bool desdeCero = args.contains(QStringLiteral("--desde-cero"));
    const int e = int(args.indexOf(QStringLiteral("--espera")));
    const double espera = e >= 0 && e + 1 < args.size() ? args.at(e + 1).toDouble() : 0;
    for (int n = 0; n < veces; ++n) {
        if (args.contains(QStringLiteral("--perfil-nuevo")) || desdeCero)
            QDir(libreoffice::perfilInteractivo()).removeRecursively();
        std::unique_ptr<libreoffice::PreparacionPerfil> arranque;
        QElapsedTimer desdeArranque;
        if (desdeCero) {
            QDir(QFileInfo(libreoffice::perfilInteractivo()).path() +
                 QStringLiteral("/libreoffice-base"))
                .removeRecursively();
            desdeArranque.start();
            // What the program does at its start.
            arranque = std::make_unique<libreoffice::PreparacionPerfil>();
            QThread::msleep(qint64(espera * 1000));
        }
        QElapsedTimer t;
        t.start();
        TmsWordMerge m;
        m.setMergeOption(fmsPreview);
        if (!m.combinaFichero(plantilla, datos))
            return 1;
        const double combinada = t.nsecsElapsed() / 1e9;
        while (!hayVentana() && t.elapsed() < 180000)
            QThread::msleep(100);
        out << QStringLiteral("Carta combinada en %1 s; ventana de Writer a los %2 s (objetivo < 6 s)")
                   .arg(combinada, 0, 'f', 2)
                   .arg(t.nsecsElapsed() / 1e9, 0, 'f', 2);
        if (desdeCero)
            out << QStringLiteral("; pedida %1 s después del arranque, %2 s desde el arranque")
                       .arg(espera, 0, 'f', 1)
                       .arg(desdeArranque.nsecsElapsed() / 1e9, 0, 'f', 2);
        out << Qt::endl;
        arranque.reset();
        // Writer is closed again, and waited for, so that the next round starts it cold.
        // soffice runs Writer as a child of its launcher: the children first, then the launcher.
        if (pid > 0) {
            QProcess hijos;
            hijos.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(pid)});
            hijos.waitForFinished(5000);
            QList<pid_t> todos;
            for (const QByteArray& h : hijos.readAllStandardOutput().split('\n'))
                if (h.trimmed().toInt() > 0)
                    todos << pid_t(h.trimmed().toInt());
            todos << pid_t(pid);
            for (pid_t p : todos)
                ::kill(p, SIGTERM);
            for (int espera = 0; espera < 300; ++espera) {
                bool vivo = false;
                for (pid_t p : todos)
                    vivo = vivo || QFileInfo::exists(QStringLiteral("/proc/%1").arg(p));
                if (!vivo)
                    break;
                QThread::msleep(100);
            }
        }
        QThread::sleep(1);
        QFile::remove(m.documentoMostrado());
    }
    return 0;
}
