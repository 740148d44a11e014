#include "draw/HuellaSorteo.h"

#include "draw/Contabilidad.h"
#include "store/Conexion.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace acta {

const QStringList& ColumnasCanonicas()
{
    static const QStringList c = {QStringLiteral("NUMSORTEO"),
                                  QStringLiteral("DISTRITO"),
                                  QStringLiteral("SECCION"),
                                  QStringLiteral("MESA"),
                                  QStringLiteral("PV"),
                                  QStringLiteral("TS"),
                                  QStringLiteral("AB"),
                                  QStringLiteral("ORPV"),
                                  QStringLiteral("ORTS"),
                                  QStringLiteral("FECHASORTEO"),
                                  QStringLiteral("HORASORTEO"),
                                  QStringLiteral("ORDENCARGA"),
                                  QStringLiteral("ORDENENLISTAS"),
                                  QStringLiteral("APELLIDO1"),
                                  QStringLiteral("APELLIDO2"),
                                  QStringLiteral("NOMBRE"),
                                  QStringLiteral("SEXO"),
                                  QStringLiteral("GRADOESCOLARIDAD"),
                                  QStringLiteral("FENACI"),
                                  QStringLiteral("MUNACI"),
                                  QStringLiteral("CODNAC"),
                                  QStringLiteral("NACIONALIDAD"),
                                  QStringLiteral("NIE"),
                                  QStringLiteral("NIA"),
                                  QStringLiteral("INTENCIONVOTO"),
                                  QStringLiteral("TIPOFICHERO"),
                                  QStringLiteral("PROVINCIA"),
                                  QStringLiteral("MUNICIPIO"),
                                  QStringLiteral("IDENTIFICADOR"),
                                  QStringLiteral("DOMICILIOELECTOR1"),
                                  QStringLiteral("DOMICILIOELECTOR2"),
                                  QStringLiteral("DOMICILIOELECTOR3"),
                                  QStringLiteral("CODPOSTALELECTOR"),
                                  QStringLiteral("ENTIDAD1"),
                                  QStringLiteral("ENTIDAD2"),
                                  QStringLiteral("ENTIDAD3"),
                                  QStringLiteral("LOCALELECTORAL1"),
                                  QStringLiteral("LOCALELECTORAL2"),
                                  QStringLiteral("INFOADICMESA"),
                                  QStringLiteral("DIRMESA1"),
                                  QStringLiteral("DIRMESA2"),
                                  QStringLiteral("DIRMESA3"),
                                  QStringLiteral("DIRMESA4"),
                                  QStringLiteral("CODPOSTALMESA"),
                                  QStringLiteral("FSUSTITUCION")};
    return c;
}

namespace {

QString escapa(QString v)
{
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return v;
}

QString textoValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\\N");
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    default:
        return escapa(v.toString());
    }
}

QString conCeros(qint64 v, int ancho)
{
    return QStringLiteral("%1").arg(v, ancho, 10, QLatin1Char('0'));
}

QString campo(const QSqlRecord& r, const char* nombre)
{
    return r.value(QLatin1String(nombre)).toString();
}

} // namespace

namespace {

// Where each canonical column is in a record's layout (-1: the record lacks it). Every row of a
// query shares one layout, so it is worked out once and reused while the layout stays the same;
// looking each column up by name in every row would cost more than hashing the row.
const std::vector<int>& indicesCanonicos(const QSqlRecord& fila)
{
    thread_local QStringList nombres;
    thread_local std::vector<int> indices;
    bool igual = nombres.size() == fila.count();
    for (int i = 0; igual && i < fila.count(); ++i)
        igual = nombres.at(i) == fila.fieldName(i);
    if (!igual) {
        nombres.clear();
        for (int i = 0; i < fila.count(); ++i)
            nombres << fila.fieldName(i);
        indices.clear();
        for (const QString& c : ColumnasCanonicas())
            indices.push_back(int(fila.indexOf(c)));
    }
    return indices;
}

} // namespace

QByteArray TextoCanonico(const QSqlRecord& fila)
{
    const std::vector<int>& indices = indicesCanonicos(fila);
    const QStringList& columnas = ColumnasCanonicas();
    QString t;
    t.reserve(1024);
    for (int k = 0; k < columnas.size(); ++k) {
        t += columnas.at(k);
        t += QLatin1Char('=');
        // A column the row lacks (RESULTBCK has no FSUSTITUCION) counts as null.
        const int i = indices.at(size_t(k));
        t += i >= 0 ? textoValor(fila.value(i)) : QStringLiteral("\\N");
        t += QLatin1Char('\n');
    }
    return t.toUtf8();
}

QString ClavePuesto(const QSqlRecord& r)
{
    return conCeros(r.value(QStringLiteral("NUMSORTEO")).toLongLong(), 4) + QLatin1Char('|') +
           campo(r, "DISTRITO") + QLatin1Char('|') + campo(r, "SECCION") + QLatin1Char('|') +
           campo(r, "MESA") + QLatin1Char('|') + campo(r, "PV") + QLatin1Char('|') +
           campo(r, "AB") + QLatin1Char('|') + campo(r, "TS") + QLatin1Char('|') +
           conCeros(r.value(QStringLiteral("ORPV")).toLongLong(), 6) + QLatin1Char('|') +
           conCeros(r.value(QStringLiteral("ORTS")).toLongLong(), 6);
}

bool EntradaFila::operator<(const EntradaFila& o) const
{
    if (clave != o.clave)
        return clave < o.clave;
    if (ordenCarga != o.ordenCarga)
        return ordenCarga < o.ordenCarga;
    if (identificador != o.identificador)
        return identificador < o.identificador;
    return huella < o.huella;
}

EntradaFila EntradaDe(const QSqlRecord& fila)
{
    EntradaFila e;
    e.clave = ClavePuesto(fila);
    e.ordenCarga = fila.value(QStringLiteral("ORDENCARGA")).toInt();
    e.identificador = campo(fila, "IDENTIFICADOR");
    e.huella = QString::fromLatin1(
        QCryptographicHash::hash(TextoCanonico(fila), QCryptographicHash::Sha256).toHex());
    e.nombre = campo(fila, "APELLIDO1") + QLatin1Char(' ') + campo(fila, "APELLIDO2") +
               QStringLiteral(", ") + campo(fila, "NOMBRE");
    return e;
}

QByteArray LineaHuella(const EntradaFila& e)
{
    return (e.clave + QLatin1Char('|') + conCeros(e.ordenCarga, 10) + QLatin1Char('|') +
            escapa(e.identificador) + QLatin1Char('|') + e.huella + QLatin1Char('\n'))
        .toUtf8();
}

QString HuellaSorteo(std::vector<EntradaFila> filas)
{
    std::sort(filas.begin(), filas.end());
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const EntradaFila& e : filas)
        h.addData(LineaHuella(e));
    return QString::fromLatin1(h.result().toHex());
}

std::vector<EntradaFila> LeeFilasSorteo(int numSorteo)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM result WHERE numsorteo=:n")))
        throw ErrorBaseDatos(q.lastError().text());
    q.bindValue(QStringLiteral(":n"), numSorteo);
    ejecutaOFalla(q);
    std::vector<EntradaFila> filas;
    while (q.next())
        filas.push_back(EntradaDe(q.record()));
    std::sort(filas.begin(), filas.end());
    return filas;
}

QString TextoIndice(const std::vector<EntradaFila>& filas)
{
    QString t;
    t.reserve(int(filas.size()) * 64);
    for (const EntradaFila& e : filas)
        t += e.clave + QLatin1Char('|') + QString::number(e.ordenCarga) + QLatin1Char('|') +
             escapa(e.identificador) + QLatin1Char('|') + e.huella.left(16) + QLatin1Char('\n');
    return t;
}

std::vector<EntradaFila> LeeTextoIndice(const QString& texto)
{
    std::vector<EntradaFila> filas;
    const QStringList lineas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    filas.reserve(lineas.size());
    for (const QString& l : lineas) {
        // key (9 fields) | ORDENCARGA | identifier | digest prefix
        const QStringList p = l.split(QLatin1Char('|'));
        if (p.size() < 12)
            continue;
        EntradaFila e;
        e.clave = p.mid(0, 9).join(QLatin1Char('|'));
        e.ordenCarga = p.at(9).toInt();
        e.identificador = p.mid(10, p.size() - 11).join(QLatin1Char('|'));
        e.huella = p.last();
        filas.push_back(e);
    }
    return filas;
}

int SorteoDeClave(const QString& clave)
{
    return clave.section(QLatin1Char('|'), 0, 0).toInt();
}

QString DescribePuesto(const QString& clave)
{
    const QStringList p = clave.split(QLatin1Char('|'));
    if (p.size() < 9)
        return clave;
    const QString cargo =
        p.at(4) == QLatin1String("P") ? QStringLiteral("presidente") : QStringLiteral("vocal");
    QString texto = QStringLiteral("distrito %1, sección %2, mesa %3, %4 %5")
                        .arg(p.at(1), p.at(2), p.at(3), cargo)
                        .arg(p.at(7).toInt());
    if (p.at(6) == QLatin1String("T"))
        texto += QStringLiteral(", titular");
    else
        texto += QStringLiteral(", suplente %1").arg(p.at(8).toInt());
    return texto;
}

} // namespace acta
