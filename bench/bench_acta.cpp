// The CPU cost of the record of the draw, without the store:
//   1. the digest of a draw: canonical text, SHA-256 of every row and of the sorted row lines,
//      for as many result rows as the largest city's three draws (94,500 members each), against
//      the bound of writing the same canonical texts without hashing them;
//   2. the census fingerprint: SHA-256 (the program's, through OpenSSL) of a buffer the size of
//      a census file, against the bound of one plain pass over the same bytes.
//
//   bench_acta [--filas N] [--megas M]

#include "draw/HuellaSorteo.h"
#include "util/Sha256.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>
#include <cstdio>
#include <ctime>

namespace {

QTextStream out(stdout);

qint64 msCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int opcion(const QStringList& a, const QString& nombre, int porDefecto)
{
    const int i = a.indexOf(nombre);
    return i >= 0 && i + 1 < a.size() ? a.at(i + 1).toInt() : porDefecto;
}

// A result row with every column filled as a real one is (names, addresses, station data).
QSqlRecord fila(int i)
{
    QSqlRecord r;
    for (const QString& c : acta::ColumnasCanonicas())
        r.append(QSqlField(c, QMetaType(QMetaType::QString)));
    for (const QString& c : acta::ColumnasCanonicas())
        r.setValue(c, QStringLiteral("%1 DATO %2 ÑÁÉ").arg(c).arg(i));
    r.setValue(QStringLiteral("NUMSORTEO"), 1 + i % 3);
    r.setValue(QStringLiteral("DISTRITO"), QStringLiteral("%1").arg(i % 21 + 1, 2, 10, QChar('0')));
    r.setValue(QStringLiteral("SECCION"), QStringLiteral("%1A").arg(i % 999, 3, 10, QChar('0')));
    r.setValue(QStringLiteral("MESA"), QStringLiteral("ABC").mid(i % 3, 1));
    r.setValue(QStringLiteral("PV"), i % 2 ? QStringLiteral("V") : QStringLiteral("P"));
    r.setValue(QStringLiteral("TS"), i % 5 ? QStringLiteral("S") : QStringLiteral("T"));
    r.setValue(QStringLiteral("AB"), i % 5 ? QStringLiteral("B") : QStringLiteral("A"));
    r.setValue(QStringLiteral("ORPV"), i % 2 + 1);
    r.setValue(QStringLiteral("ORTS"), i);
    r.setValue(QStringLiteral("ORDENCARGA"), i * 7 + 1);
    r.setValue(QStringLiteral("FENACI"), QDate(1960, 1, 1).addDays(i % 15000));
    r.setValue(QStringLiteral("FSUSTITUCION"), QVariant());
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int n = opcion(a, QStringLiteral("--filas"), 3 * 94500);
    const int megas = opcion(a, QStringLiteral("--megas"), 512);

    QList<QSqlRecord> filas;
    filas.reserve(n);
    for (int i = 0; i < n; ++i)
        filas << fila(i);

    // Wall time and the process's CPU time of each part: the machine is shared, and the CPU
    // time tells what the digest itself costs.
    QElapsedTimer t;
    t.start();
    qint64 cpu = msCpu();
    qint64 bytes = 0;
    for (const QSqlRecord& r : filas)
        bytes += acta::TextoCanonico(r).size();
    const qint64 msTexto = t.elapsed(), cpuTexto = msCpu() - cpu;

    t.restart();
    cpu = msCpu();
    std::vector<acta::EntradaFila> entradas;
    entradas.reserve(size_t(n));
    for (const QSqlRecord& r : filas)
        entradas.push_back(acta::EntradaDe(r));
    const qint64 msEntradas = t.elapsed(), cpuEntradas = msCpu() - cpu;
    const QString huella = acta::HuellaSorteo(entradas);
    const qint64 msHuella = t.elapsed(), cpuHuella = msCpu() - cpu;

    out << "Huella de " << n << " filas de resultado (" << bytes / 1024 << " KiB de texto canónico): "
        << msHuella << " ms, CPU " << cpuHuella << " ms ("
        << qint64(n) * 1000 / qMax<qint64>(1, msHuella) << " filas/s)\n";
    out << "  de ello, texto y SHA-256 de cada fila: " << msEntradas << " ms, CPU " << cpuEntradas
        << " ms; orden y huella del sorteo: " << (msHuella - msEntradas) << " ms, CPU "
        << (cpuHuella - cpuEntradas) << " ms\n";
    out << "  cota: solo el texto canónico, sin SHA-256: " << msTexto << " ms, CPU " << cpuTexto
        << " ms\n";
    out << "  huella " << huella << "\n";

    QByteArray censo(megas * 1024 * 1024, 'x');
    for (int i = 0; i < censo.size(); i += 97)
        censo[i] = char('A' + i % 26);
    t.restart();
    const QByteArray sha = Sha256::de(censo);
    const qint64 msSha = t.elapsed();
    t.restart();
    quint64 suma = 0;
    for (char c : std::as_const(censo))
        suma += quint8(c);
    const qint64 msPasada = t.elapsed();
    out << "SHA-256 de " << megas << " MiB (tamaño de un fichero de censo): " << msSha << " ms ("
        << qint64(megas) * 1000 / qMax<qint64>(1, msSha) << " MiB/s)\n";
    out << "  cota: una pasada simple por los mismos bytes: " << msPasada << " ms (suma " << suma
        << ")\n";
    out << "  huella " << sha << Qt::endl;
    return 0;
}
