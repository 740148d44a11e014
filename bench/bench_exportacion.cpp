// Peak memory of the draw export: runs `quorvel-cli exportar-sorteo N` on the database of a
// folder (bench_sorteo --carpeta DIR leaves a city's draws there) and prints the peak resident
// memory of that process beside the peak of the same program when it opens the database and
// exports nothing (a draw that does not exist), with the size of the file written.
//
//   bench_exportacion --carpeta DIR [--sorteo N]
//
// The export streams its rows to the file, so the two peaks should stay close whatever the
// size of the draw.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

QTextStream out(stdout);

struct Ejecucion
{
    int estado = -1;
    long picoMiB = 0;
    double segundos = 0;
};

// Runs the program and waits for it; its own peak resident memory comes from wait4.
Ejecucion ejecuta(const QString& programa, const QStringList& argumentos)
{
    std::vector<QByteArray> textos;
    textos.push_back(QFile::encodeName(programa));
    for (const QString& a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    Ejecucion e;
    QElapsedTimer reloj;
    reloj.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return e;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid)
        return e;
    e.segundos = reloj.elapsed() / 1000.0;
    e.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    e.picoMiB = uso.ru_maxrss / 1024;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto opcion = [&](const QString& nombre, const QString& defecto) {
        const int i = int(args.indexOf(nombre));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : defecto;
    };
    const QString carpeta = opcion(QStringLiteral("--carpeta"), QString());
    const QString sorteo = opcion(QStringLiteral("--sorteo"), QStringLiteral("1"));
    if (carpeta.isEmpty() || !QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("MESAS.FDB")))) {
        out << "Uso: bench_exportacion --carpeta DIR [--sorteo N] (DIR con MESAS.FDB y sus sorteos, "
               "por ejemplo el de bench_sorteo --carpeta DIR)"
            << Qt::endl;
        return 2;
    }
    QString cli;
    for (const QString& c : {QStringLiteral("/../quorvel-cli"), QStringLiteral("/quorvel-cli")}) {
        const QString ruta = QDir::cleanPath(QCoreApplication::applicationDirPath() + c);
        if (QFileInfo(ruta).isExecutable()) {
            cli = ruta;
            break;
        }
    }
    if (cli.isEmpty()) {
        out << "No se encuentra quorvel-cli junto al benchmark." << Qt::endl;
        return 1;
    }
    const QString salida = QDir(carpeta).filePath(QStringLiteral("bench_exportacion.xls"));
    const QStringList comun{QStringLiteral("--carpeta"), carpeta};

    // The same program opening the same database, refused before any export.
    const Ejecucion base = ejecuta(cli, comun + QStringList{QStringLiteral("exportar-sorteo"),
                                                            QStringLiteral("99")});
    const Ejecucion exp =
        ejecuta(cli, comun + QStringList{QStringLiteral("exportar-sorteo"), sorteo,
                                         QStringLiteral("--salida"), salida});
    if (exp.estado != 0) {
        out << "exportar-sorteo " << sorteo << " ha fallado (estado " << exp.estado << ")"
            << Qt::endl;
        return 1;
    }
    const double mb = QFileInfo(salida).size() / (1024.0 * 1024.0);
    int filas = 0;
    {
        QFile f(salida);
        if (f.open(QIODevice::ReadOnly)) {
            // Rows are the C records of the first column (the record number; its title is blank).
            while (!f.atEnd()) {
                const QByteArray l = f.readLine();
                if (l.startsWith("C;Y") && l.contains(";X1;"))
                    ++filas;
            }
        }
    }
    out << "exportar-sorteo " << sorteo << ": " << filas << " filas, fichero de "
        << QString::number(mb, 'f', 1) << " MB, " << QString::number(exp.segundos, 'f', 1)
        << " s" << Qt::endl
        << "  pico de memoria exportando: " << exp.picoMiB << " MiB" << Qt::endl
        << "  pico del mismo programa sin exportar (abre la base, sorteo inexistente): "
        << base.picoMiB << " MiB" << Qt::endl
        << "  memoria propia de la exportación: " << (exp.picoMiB - base.picoMiB) << " MiB"
        << Qt::endl;
    QFile::remove(salida);
    return 0;
}
