// Access-code check benchmark: bench_clave [VECES]
//
// Prints how long the program takes to hash a new code and to check a typed code against the
// stored hash (Argon2id, libsodium's interactive limits), next to the PBKDF2 form it still reads
// from older databases, and the half-second the check must stay under on this machine.
#include "store/Clave.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The median wall time of `veces` calls, and the median CPU time of the process in them: the
// machine may be shared, and the CPU time is what the hash itself costs.
template <typename F> QString medianaMs(int veces, F&& f)
{
    std::vector<double> t, c;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        const double cpu = cpuMs();
        f();
        t.push_back(reloj.nsecsElapsed() / 1e6);
        c.push_back(cpuMs() - cpu);
    }
    std::sort(t.begin(), t.end());
    std::sort(c.begin(), c.end());
    return QStringLiteral("%1 ms (CPU %2 ms)")
        .arg(t[t.size() / 2], 0, 'f', 1)
        .arg(c[c.size() / 2], 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int veces = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString hash = store::hashClave(QStringLiteral("SORTEO"));
    const QByteArray sal("0123456789abcdef");
    const QString pbkdf2 =
        QStringLiteral("PBKDF2-SHA256$100000$%1$%2")
            .arg(QString::fromLatin1(sal.toBase64()),
                 QString::fromLatin1(store::pbkdf2Sha256(store::normalizaClave(
                                                             QStringLiteral("SORTEO"))
                                                             .toUtf8(),
                                                         sal, 100000, 32)
                                         .toBase64()));
    std::printf("Clave de acceso (mediana de %d veces); cota: 500 ms por comprobación\n", veces);
    std::printf("  hash nuevo (Argon2id interactivo): %s\n",
                qPrintable(medianaMs(veces, [] { store::hashClave(QStringLiteral("SORTEO")); })));
    std::printf("  comprobación Argon2id: %s\n", qPrintable(medianaMs(veces, [&] {
                    store::compruebaClave(QStringLiteral("SORTEO"), hash);
                })));
    std::printf("  comprobación PBKDF2 de 100.000 pasadas (forma anterior): %s\n",
                qPrintable(medianaMs(veces, [&] {
                    store::compruebaClave(QStringLiteral("SORTEO"), pbkdf2);
                })));
    return 0;
}
