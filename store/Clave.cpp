/*
 * Turns a typed access code into the text to be stored and checks a typed code against a stored
 * one. Hashing and checking both start from the same normal form, so case and outer blanks make no
 * difference. The check picks its path by the stored text's prefix: Argon2id, PBKDF2 or, with
 * neither, the reversible form. Nothing is written back here: the result tells the caller when to
 * store a new hash. The only state kept between calls is whether libsodium started, which is asked
 * before each Argon2id operation.
 */
#include "store/Clave.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QCoreApplication>

namespace store {

namespace {
// The PBKDF2 form written before: read (and upgraded) when its parameters are at least these.
constexpr int kIteraciones = 100000;
// In bytes: the full output of SHA-256, and one block of pbkdf2Sha256().
constexpr int kLongitudHash = 32;
const QString kPrefijo = QStringLiteral("PBKDF2-SHA256");
const QString kPrefijoArgon2id = QStringLiteral("$argon2id$");

bool iniciaSodium()
{
    // The static runs sodium_init() once, even with several threads calling; a failure is
    // remembered until the process ends. A return of 1 means it was already initialised, hence >=
    // 0.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The memory (KiB) and passes of an Argon2id string ("$argon2id$v=19$m=65536,t=2,p=1$..."),
// checked against the interactive limits: a stored hash made cheaper than that is refused, as
// an attacker who could write the database would make it.
bool parametrosSuficientes(const QString& guardada)
{
    // The leading '$' yields an empty first part, so a full string has six: empty, "argon2id",
    // version, parameters, salt and hash.
    const QStringList partes = guardada.split(QLatin1Char('$'));
    if (partes.size() != 6 || partes.at(2) != QLatin1String("v=19"))
        return false;
    // A parameter that is missing or not a number stays or becomes 0, which fails the comparison
    // below.
    qulonglong memoria = 0, pasadas = 0;
    for (const QString& p : partes.at(3).split(QLatin1Char(','))) {
        if (p.startsWith(QLatin1String("m=")))
            memoria = p.mid(2).toULongLong();
        else if (p.startsWith(QLatin1String("t=")))
            pasadas = p.mid(2).toULongLong();
    }
    // m is in KiB and libsodium's limit in bytes: m=65536 gives 67108864.
    return memoria * 1024 >= crypto_pwhash_MEMLIMIT_INTERACTIVE &&
           pasadas >= crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

// Gathers the differences of all bytes before answering, so the time taken does not tell where the
// first one is. Only a difference in length returns early.
bool igualesEnTiempoConstante(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}
} // namespace

QString normalizaClave(const QString& tecleada)
{
    // Upper case comes before the cut because it can lengthen the text ("ß" becomes "SS").
    QString t = tecleada.toUpper();
    // Blanks only (code 32), as the entry fields trim them.
    qsizetype ini = 0, fin = t.size();
    while (ini < fin && t.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fin > ini && t.at(fin - 1) == QLatin1Char(' '))
        --fin;
    // " ab1 " ends as "AB1" plus three blanks, and "abcdefgh" as "ABCDEF". An empty entry gives
    // six blanks.
    t = t.mid(ini, fin - ini).left(kLongitudClave);
    return t.leftJustified(kLongitudClave, QLatin1Char(' '));
}

QByteArray pbkdf2Sha256(const QByteArray& clave, const QByteArray& sal, int iteraciones,
                        int longitud)
{
    QByteArray salida;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, clave);
    // Each block adds 32 bytes and the excess is cut at the end: 40 bytes take two blocks.
    // Numbering starts at 1, as the standard asks.
    for (quint32 bloque = 1; salida.size() < longitud; ++bloque) {
        QByteArray indice(4, 0);
        // The block number goes in big-endian order, whatever the machine's own: block 1 is 00 00
        // 00 01.
        indice[0] = char(bloque >> 24);
        indice[1] = char(bloque >> 16);
        indice[2] = char(bloque >> 8);
        indice[3] = char(bloque);
        // reset() drops the message but keeps the key, so one object serves every pass.
        mac.reset();
        mac.addData(sal);
        mac.addData(indice);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the first pass is already in t.
        for (int i = 1; i < iteraciones; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        salida += t;
    }
    return salida.left(longitud);
}

QString hashClave(const QString& tecleada)
{
    if (!iniciaSodium())
        return {};
    const QByteArray clave = normalizaClave(tecleada).toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    // Draws a new salt on each call, so the same code gives a different string every time; a
    // stored hash can only be checked with crypto_pwhash_str_verify(), not by hashing again and
    // comparing.
    if (crypto_pwhash_str(salida, clave.constData(), qulonglong(clave.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(salida);
}

QString ProblemaClave(const QString& clave)
{
    const QString t = clave.trimmed();
    if (t.isEmpty())
        return QCoreApplication::translate(
                   "Clave", "La clave de acceso está vacía: escriba una clave de 1 a %1 "
                            "caracteres.")
            .arg(kLongitudClave);
    // Counted in code points, so a surrogate pair is one character.
    const QList<uint> caracteres = t.toUcs4();
    if (caracteres.size() > kLongitudClave)
        return QCoreApplication::translate(
                   "Clave", "La clave de acceso tiene %1 caracteres; admite como máximo %2.")
            .arg(caracteres.size())
            .arg(kLongitudClave);
    // Positions count from 1 in the trimmed text: a tab in "AB", tab, "C" is reported as code 9 at
    // position 3.
    for (int i = 0; i < caracteres.size(); ++i) {
        if (QChar::category(char32_t(caracteres.at(i))) == QChar::Other_Control)
            return QCoreApplication::translate(
                       "Clave", "La clave de acceso tiene un carácter de control (código %1) "
                                "en la posición %2, que no se puede escribir al entrar en el "
                                "programa: use solo letras, cifras y signos.")
                .arg(caracteres.at(i))
                .arg(i + 1);
    }
    return {};
}

// The shift is the text's own length, which is six for a normalised code: "AB1" padded with three
// blanks becomes "GH7&&&".
QString CifraClave(const QString& texto)
{
    QString r = texto;
    const int n = int(texto.size());
    for (QChar& c : r)
        c = QChar(c.unicode() + n);
    return r;
}

QString formaAntigua(const QString& tecleada)
{
    // Trimmed because compruebaClave() compares it with a trimmed stored value. The padding
    // survives, as its blanks have become '&'.
    return CifraClave(normalizaClave(tecleada)).trimmed();
}

ResultadoClave compruebaClave(const QString& tecleada, const QString& almacenada)
{
    const QString guardada = almacenada.trimmed();
    if (guardada.startsWith(kPrefijoArgon2id)) {
        // The costs are checked first because the verification takes them from the stored string
        // itself. A library that did not start also counts as a wrong code.
        if (!iniciaSodium() || !parametrosSuficientes(guardada))
            return ResultadoClave::Incorrecta;
        const QByteArray clave = normalizaClave(tecleada).toUtf8();
        const QByteArray hash = guardada.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), clave.constData(),
                                        qulonglong(clave.size())) == 0
                   ? ResultadoClave::Correcta
                   : ResultadoClave::Incorrecta;
    }
    if (guardada.startsWith(kPrefijo + QLatin1Char('$'))) {
        // Four parts: prefix, iterations, salt and hash.
        const QStringList partes = guardada.split(QLatin1Char('$'));
        if (partes.size() != 4)
            return ResultadoClave::Incorrecta;
        bool ok = false;
        const int iteraciones = partes.at(1).toInt(&ok);
        const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
        const QByteArray esperado = QByteArray::fromBase64(partes.at(3).toLatin1());
        // Fewer passes, a short salt or a short hash are not what the program wrote.
        if (!ok || iteraciones < kIteraciones || sal.size() < 16 ||
            esperado.size() < kLongitudHash)
            return ResultadoClave::Incorrecta;
        // Derived to the stored hash's own length, so the comparison always gets equal sizes.
        const QByteArray h = pbkdf2Sha256(normalizaClave(tecleada).toUtf8(), sal, iteraciones,
                                          int(esperado.size()));
        // Right, but in the form written before: the caller replaces it with hashClave().
        return igualesEnTiempoConstante(h, esperado) ? ResultadoClave::CorrectaFormaAntigua
                                                     : ResultadoClave::Incorrecta;
    }
    // A database from before the hash: accept its reversible form once; the caller upgrades it.
    if (!guardada.isEmpty() && !guardada.startsWith(QLatin1Char('$')) &&
        formaAntigua(tecleada) == guardada)
        return ResultadoClave::CorrectaFormaAntigua;
    // Also reached with an empty stored value, which no code matches, and with a '$' form not
    // known here.
    return ResultadoClave::Incorrecta;
}

} // namespace store
