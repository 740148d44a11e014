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
#include <vector>

namespace {

template <typename F> double medianaMs(int veces, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        f();
        t.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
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
    std::printf("  hash nuevo (Argon2id interactivo): %.1f ms\n",
                medianaMs(veces, [] { store::hashClave(QStringLiteral("SORTEO")); }));
    std::printf("  comprobación Argon2id: %.1f ms\n", medianaMs(veces, [&] {
                    store::compruebaClave(QStringLiteral("SORTEO"), hash);
                }));
    std::printf("  comprobación PBKDF2 de 100.000 pasadas (forma anterior): %.1f ms\n",
                medianaMs(veces, [&] { store::compruebaClave(QStringLiteral("SORTEO"), pbkdf2); }));
    return 0;
}
