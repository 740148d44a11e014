// Writes a synthetic list-exposition file: gen_listas FICHERO REGISTROS [SEMILLA]
#include "GeneradorListas.h"

#include <QCoreApplication>
#include <cstdio>

// Passes the record count and seed from the command line to the generator, and exits with 0 when
// written, 1 when writing fails, 2 when arguments are missing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The program name counts too, so FICHERO and REGISTROS make 3.
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: gen_listas FICHERO REGISTROS [SEMILLA]\n");
        return 2;
    }
    const qint64 n = a.at(2).toLongLong();
    // Runs without SEMILLA all share this fixed seed; the closing message prints whichever was
    // used.
    const quint64 semilla = a.size() > 3 ? a.at(3).toULongLong() : 20261214;
    bench::GeneradorListas g(semilla);
    if (!g.escribe(a.at(1), n)) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(a.at(1)));
        return 1;
    }
    std::printf("%lld registros en %s (semilla %llu)\n", static_cast<long long>(n),
                qPrintable(a.at(1)), static_cast<unsigned long long>(semilla));
    return 0;
}
