#include "store/Clave.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace store {

namespace {
constexpr int kIteraciones = 100000;
constexpr int kLongitudHash = 32;
const QString kPrefijo = QStringLiteral("PBKDF2-SHA256");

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
    QString t = tecleada.toUpper();
    // Blanks only (code 32), as the entry fields trim them.
    qsizetype ini = 0, fin = t.size();
    while (ini < fin && t.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fin > ini && t.at(fin - 1) == QLatin1Char(' '))
        --fin;
    t = t.mid(ini, fin - ini).left(6);
    return t.leftJustified(6, QLatin1Char(' '));
}

QByteArray pbkdf2Sha256(const QByteArray& clave, const QByteArray& sal, int iteraciones,
                        int longitud)
{
    QByteArray salida;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, clave);
    for (quint32 bloque = 1; salida.size() < longitud; ++bloque) {
        QByteArray indice(4, 0);
        indice[0] = char(bloque >> 24);
        indice[1] = char(bloque >> 16);
        indice[2] = char(bloque >> 8);
        indice[3] = char(bloque);
        mac.reset();
        mac.addData(sal);
        mac.addData(indice);
        QByteArray u = mac.result();
        QByteArray t = u;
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
    QByteArray sal(16, 0);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), 4);
    const QByteArray h =
        pbkdf2Sha256(normalizaClave(tecleada).toUtf8(), sal, kIteraciones, kLongitudHash);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefijo)
        .arg(kIteraciones)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(h.toBase64()));
}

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
    return CifraClave(normalizaClave(tecleada)).trimmed();
}

ResultadoClave compruebaClave(const QString& tecleada, const QString& almacenada)
{
    const QString guardada = almacenada.trimmed();
    if (guardada.startsWith(kPrefijo + QLatin1Char('$'))) {
        const QStringList partes = guardada.split(QLatin1Char('$'));
        if (partes.size() != 4)
            return ResultadoClave::Incorrecta;
        bool ok = false;
        const int iteraciones = partes.at(1).toInt(&ok);
        if (!ok || iteraciones < 1)
            return ResultadoClave::Incorrecta;
        const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
        const QByteArray esperado = QByteArray::fromBase64(partes.at(3).toLatin1());
        const QByteArray h = pbkdf2Sha256(normalizaClave(tecleada).toUtf8(), sal, iteraciones,
                                          int(esperado.size()));
        return igualesEnTiempoConstante(h, esperado) ? ResultadoClave::Correcta
                                                     : ResultadoClave::Incorrecta;
    }
    // A database from before the hash: accept its reversible form once; the caller upgrades it.
    if (!guardada.isEmpty() && formaAntigua(tecleada) == guardada)
        return ResultadoClave::CorrectaFormaAntigua;
    return ResultadoClave::Incorrecta;
}

} // namespace store
