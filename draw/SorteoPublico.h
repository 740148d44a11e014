#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The draw seeded from numbers drawn in the public session (balls from a drum, dice, a lottery
// result announced beforehand). Every number the run uses comes from those numbers, the census
// file's digest and the number of the run's first draw, by the published method
// "QUORVEL-SORTEO-PUBLICO-1" (the manual gives it in full), so that anyone holding the census
// file and the act can work out every post again, with this program or without it.
//
//   V  canonical numbers: per line, every run of the digits 0-9 written without leading zeros
//      and followed by "."; each line holding a digit closed by "/"; lines without digits
//      left out ("Bolas: 3 07 1" and "48213" give "3.7.1./48213./").
//   K  = SHA-256 of the ASCII text "QUORVEL-SORTEO-PUBLICO-1|" + H + "|" + V + "|" + F
//      (H: the 64 lower-case hexadecimal digits of the census file's SHA-256; F: the number of
//      the run's first draw in decimal). K is the 32 bytes of the digest.
//   block j = SHA-256(K followed by j as 8 bytes, most significant first), j = 0, 1, ...;
//      each block gives four 64-bit numbers (bytes 0-7, 8-15, 16-23, 24-31, most significant
//      first), used in that order.
//   index below m: 0 without using a number for m = 1; otherwise the next number x, drawn
//      again while x >= 2^64 - (2^64 mod m); the index is x mod m.
namespace publico {

inline const QString kMetodo = QStringLiteral("QUORVEL-SORTEO-PUBLICO-1");
// Fewer digits than this cannot hold enough chance to seed a draw that nobody could steer.
constexpr int kMinimoCifras = 12;

// V for the lines as typed.
QString Canonico(const QStringList& lineas);
// The digits V holds (the significant digits of each number; "0" counts one).
int CifrasCanonicas(const QString& canonico);
// Why the lines cannot seed a draw, in Spanish; empty when they can.
QString CompruebaNumeros(const QStringList& lineas);
// The text whose SHA-256 is K.
QByteArray TextoClave(const QString& huellaCenso, const QString& canonico, int primerSorteo);
// K itself, 32 bytes.
QByteArray Clave(const QString& huellaCenso, const QString& canonico, int primerSorteo);

// The stream of 64-bit numbers of a key.
class FlujoPublico
{
public:
    explicit FlujoPublico(QByteArray clave);
    quint64 siguiente();
    // The index below m as the method defines it (m >= 1).
    quint64 indice(quint64 m);
    // Numbers taken so far.
    quint64 usados() const { return m_usados; }

private:
    QByteArray m_clave;
    quint64 m_bloque = 0;
    quint64 m_numeros[4] = {};
    int m_siguiente = 4;
    quint64 m_usados = 0;
};

// What the record of a run with public numbers keeps beyond the run's usual record: what a
// verifier needs besides the census file.
struct DatosPublicos
{
    bool hay = false;
    QStringList lineas;   // as typed
    QString canonico;     // V
    QString huellaCenso;  // H
    int primerSorteo = 0; // F
    // ORDENCARGA of the electors excluded from the draw (EXCLUIRSORTEO "S") when the run was
    // made, and of those drawn in an earlier run, ascending.
    std::vector<qint32> excluidos;
    std::vector<qint32> sorteadosAntes;
    // Stations not as the census gives them: "DT|SEC|MESA|PRESI|PRESI_S|VOCAL|VOCAL_S" for one
    // whose numbers differ from the defaults, "DT|SEC|MESA|NO" for a station of the census that
    // is not among the stations drawn; the station's texts percent-encoded, trailing blanks
    // removed.
    QStringList mesas;
};

// A list of load numbers as the record keeps it: ascending, comma-separated.
QString TextoNumeros(const std::vector<qint32>& numeros);
std::vector<qint32> LeeNumeros(const QString& texto);

// A station's key text in the record's lines.
QString CodificaClaveMesa(const QString& dt, const QString& sec, const QString& mesa);

// The values a verifier needs, one "NAME=value" line each, as the act prints them and the
// verifier script of the manual reads them. `ajustes` are the MIEMBROS values the run read;
// `sorteos` the draws the run made.
QString FichaVerificacion(const DatosPublicos& d, const QMap<QString, QString>& ajustes,
                          const QList<int>& sorteos);

// The order of the stations in the public draw: by district, section and station letter, each
// compared by its stored bytes with trailing blanks ignored.
bool MesaAntes(const QString& dt1, const QString& sec1, const QString& mesa1, const QString& dt2,
               const QString& sec2, const QString& mesa2);

} // namespace publico
