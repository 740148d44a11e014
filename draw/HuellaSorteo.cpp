#include "draw/HuellaSorteo.h"

#include "draw/Contabilidad.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "util/Sha256.h"
#include "util/Windows1252.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <charconv>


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

namespace {

// The canonical text is written straight into one byte buffer: a draw of a big city has
// hundreds of thousands of rows of 45 columns, and a QString per value (plus its UTF-8 copy)
// would cost more than everything else in the record of the run. The bytes are exactly those of
// the text built value by value: escapes, then UTF-8.
void anadeDigitos(QByteArray& t, qint64 v, int ancho = 0)
{
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    for (qsizetype i = r.ptr - b; i < ancho; ++i)
        t += '0';
    t.append(b, r.ptr - b);
}

// A text value, escaped (backslash, line ends) and in UTF-8. Characters outside the basic plane
// (or a lone surrogate) are left to Qt's own conversion of the escaped text, as before.
//
// A text of the store (`tienda`) is written as its Windows-1252 bytes, each byte as the
// character of the same number: the 27 letters Windows-1252 has beyond ISO 8859-1 (Š is 0x8A)
// go as the control codes U+0080-U+009F, which is how the same bytes were read when the store
// was ISO8859_1. A draw made then, over the same bytes, keeps its digest after the database is
// upgraded; for any text without those letters nothing changes.
void anadeTexto(QByteArray& t, QStringView v, bool tienda = false)
{
    const qsizetype inicio = t.size();
    for (const QChar qc : v) {
        char16_t c = qc.unicode();
        if (tienda && c > 0xFF) {
            const unsigned char b = w1252::Byte(c);
            if (b >= 0x80 && b <= 0x9F)
                c = b;
        }
        if (c < 0x80) {
            switch (c) {
            case u'\\':
                t += "\\\\";
                break;
            case u'\n':
                t += "\\n";
                break;
            case u'\r':
                t += "\\r";
                break;
            default:
                t += char(c);
            }
        } else if (c < 0x800) {
            t += char(0xC0 | (c >> 6));
            t += char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            t += char(0xE0 | (c >> 12));
            t += char(0x80 | ((c >> 6) & 0x3F));
            t += char(0x80 | (c & 0x3F));
        } else {
            t.truncate(inicio);
            t += escapa(tienda ? w1252::ComoLatin1(v) : v.toString()).toUtf8();
            return;
        }
    }
}

void anadeValor(QByteArray& t, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        t += "\\N";
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        anadeTexto(t, v.toString(), true);
        return;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (d.year() >= 1000 && d.year() <= 9999) {
            anadeDigitos(t, d.year(), 4);
            t += '-';
            anadeDigitos(t, d.month(), 2);
            t += '-';
            anadeDigitos(t, d.day(), 2);
            return;
        }
        break;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        anadeDigitos(t, v.toLongLong());
        return;
    default:
        break;
    }
    t += textoValor(v).toUtf8();
}

// The column names of the canonical text, with their "=", as bytes.
const std::vector<QByteArray>& prefijosCanonicos()
{
    static const std::vector<QByteArray> p = [] {
        std::vector<QByteArray> r;
        for (const QString& c : ColumnasCanonicas())
            r.push_back(c.toLatin1() + '=');
        return r;
    }();
    return p;
}

void textoCanonico(const QSqlRecord& fila, const std::vector<int>& indices, QByteArray& t)
{
    const std::vector<QByteArray>& prefijos = prefijosCanonicos();
    t.clear();
    for (size_t k = 0; k < prefijos.size(); ++k) {
        t += prefijos[k];
        // A column the row lacks (RESULTBCK has no FSUSTITUCION) counts as null.
        const int i = indices.at(k);
        if (i >= 0)
            anadeValor(t, fila.value(i));
        else
            t += "\\N";
        t += '\n';
    }
}

} // namespace

QByteArray TextoCanonico(const QSqlRecord& fila)
{
    QByteArray t;
    t.reserve(2048);
    textoCanonico(fila, indicesCanonicos(fila), t);
    return t;
}

namespace {

// Positions in ColumnasCanonicas() of the columns the entry of a row reads by name.
enum Canonica : size_t
{
    kNumSorteo = 0,
    kDistrito = 1,
    kSeccion = 2,
    kMesa = 3,
    kPv = 4,
    kTs = 5,
    kAb = 6,
    kOrpv = 7,
    kOrts = 8,
    kOrdenCarga = 11,
    kApellido1 = 13,
    kApellido2 = 14,
    kNombre = 15,
    kIdentificador = 28,
};

// A column of the row by its canonical position in the row's layout (indicesCanonicos); an
// invalid value when the row lacks it, as QSqlRecord::value(name) gives. (Asking the record
// by name, or for its layout, copies every field with its value: once per row is enough.)
QVariant valor(const QSqlRecord& r, const std::vector<int>& indices, Canonica k)
{
    const int i = indices.at(k);
    return i >= 0 ? r.value(i) : QVariant();
}

QString texto(const QSqlRecord& r, const std::vector<int>& indices, Canonica k)
{
    return valor(r, indices, k).toString();
}

QString clavePuesto(const QSqlRecord& r, const std::vector<int>& x)
{
    return conCeros(valor(r, x, kNumSorteo).toLongLong(), 4) + QLatin1Char('|') +
           texto(r, x, kDistrito) + QLatin1Char('|') + texto(r, x, kSeccion) + QLatin1Char('|') +
           texto(r, x, kMesa) + QLatin1Char('|') + texto(r, x, kPv) + QLatin1Char('|') +
           texto(r, x, kAb) + QLatin1Char('|') + texto(r, x, kTs) + QLatin1Char('|') +
           conCeros(valor(r, x, kOrpv).toLongLong(), 6) + QLatin1Char('|') +
           conCeros(valor(r, x, kOrts).toLongLong(), 6);
}

} // namespace

QString ClavePuesto(const QSqlRecord& r)
{
    return clavePuesto(r, indicesCanonicos(r));
}

QString ClavePuesto(int numSorteo, const QString& distrito, const QString& seccion,
                    const QString& mesa, char pv, char ts, int orpv, int orts)
{
    return conCeros(numSorteo, 4) + QLatin1Char('|') + distrito + QLatin1Char('|') + seccion +
           QLatin1Char('|') + mesa + QLatin1Char('|') + QLatin1Char(pv) + QLatin1Char('|') +
           QLatin1Char(ts == 'T' ? 'A' : 'B') + QLatin1Char('|') + QLatin1Char(ts) +
           QLatin1Char('|') + conCeros(orpv, 6) + QLatin1Char('|') + conCeros(orts, 6);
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
    const std::vector<int>& x = indicesCanonicos(fila);
    EntradaFila e;
    e.clave = clavePuesto(fila, x);
    e.ordenCarga = valor(fila, x, kOrdenCarga).toInt();
    e.identificador = texto(fila, x, kIdentificador);
    thread_local QByteArray canonico;
    if (canonico.capacity() < 2048)
        canonico.reserve(2048);
    textoCanonico(fila, x, canonico);
    char hex[64];
    Sha256::de(canonico, hex);
    e.huella = QString::fromLatin1(hex, 64);
    e.nombre = texto(fila, x, kApellido1) + QLatin1Char(' ') + texto(fila, x, kApellido2) +
               QStringLiteral(", ") + texto(fila, x, kNombre);
    return e;
}

QByteArray LineaHuella(const EntradaFila& e)
{
    // The key and the identifier are texts of the store: in the digest's form (see anadeTexto).
    return w1252::ComoLatin1(e.clave + QLatin1Char('|') + conCeros(e.ordenCarga, 10) +
                             QLatin1Char('|') + escapa(e.identificador) + QLatin1Char('|') +
                             e.huella + QLatin1Char('\n'))
        .toUtf8();
}

QString HuellaSorteo(std::vector<EntradaFila> filas)
{
    std::sort(filas.begin(), filas.end());
    Sha256 h;
    for (const EntradaFila& e : filas)
        h.anade(LineaHuella(e));
    return QString::fromLatin1(h.hexadecimal());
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
    // One record for every row: its layout is made once and only the values change.
    QSqlRecord fila = q.record();
    while (q.next()) {
        for (int i = 0; i < fila.count(); ++i)
            fila.setValue(i, q.value(i));
        filas.push_back(EntradaDe(fila));
    }
    std::sort(filas.begin(), filas.end());
    return filas;
}

namespace {

// A text value escaped into the canonical text, from its bytes in the column's own character
// set (WIN1252, or the ISO8859_1 of an older database). Plain ASCII (nearly every value) is
// copied as it is, which gives the very bytes anadeTexto() writes for it; anything else goes
// through the text of one character per byte of the same number, which is the form anadeTexto()
// gives a text of the store (the 27 letters of Windows-1252 as U+0080-U+009F), so the bytes
// are the same as from the value Qt's driver reads.
void anadeTextoLatin1(QByteArray& t, QByteArrayView v)
{
    for (const char c : v) {
        if (uchar(c) >= 0x80) {
            anadeTexto(t, QString::fromLatin1(v));
            return;
        }
    }
    qsizetype desde = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c != '\\' && c != '\n' && c != '\r')
            continue;
        t.append(v.data() + desde, i - desde);
        t += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : "\\r";
        desde = i + 1;
    }
    t.append(v.data() + desde, v.size() - desde);
}

// The column list of the read-back of RESULT, in canonical order. A UTF8 attachment would have
// the engine convert every text of every row to UTF-8, which doubles the time of the read; so
// the texts kept in WIN1252 (all of them, as the database is made) are read as their own
// bytes (a cast to OCTETS copies them unconverted) and turned into text here. *latin1 tells,
// column by column, which ones come that way.
QByteArray columnasLectura(store::CargaMasiva& conexion, std::vector<char>* latin1)
{
    constexpr int kVarchar = 37;
    constexpr int kIso8859_1 = 21;
    constexpr int kWin1252 = 53;
    QString error;
    store::CargaMasiva::Sentencia* q = conexion.prepara(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_SET_ID, "
        "f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = 'RESULT'",
        &error);
    if (!q || !q->abreCursor(&error))
        throw ErrorBaseDatos(error);
    QHash<QByteArray, qint64> anchoLatin1;
    while (q->siguiente(&error)) {
        if (!q->esNulo(2) && q->entero(1) == kVarchar &&
            (q->entero(2) == kWin1252 || q->entero(2) == kIso8859_1) &&
            q->entero(3) > 0)
            anchoLatin1.insert(q->texto(0).toByteArray(), q->entero(3));
    }
    if (!error.isEmpty())
        throw ErrorBaseDatos(error);
    QByteArrayList columnas;
    latin1->clear();
    for (const QString& c : ColumnasCanonicas()) {
        const QByteArray nombre = c.toLatin1();
        const qint64 ancho = anchoLatin1.value(nombre, 0);
        latin1->push_back(ancho > 0);
        columnas << (ancho > 0 ? "CAST(" + nombre + " AS VARCHAR(" + QByteArray::number(ancho) +
                                     ") CHARACTER SET OCTETS)"
                               : nombre);
    }
    return columnas.join(", ");
}

} // namespace

std::vector<EntradaFila> LeeFilasSorteo(int numSorteo, store::CargaMasiva& conexion)
{
    std::vector<char> latin1;
    const QByteArray sql =
        "SELECT " + columnasLectura(conexion, &latin1) + " FROM result WHERE numsorteo=?";
    QString error;
    store::CargaMasiva::Sentencia* q = conexion.prepara(sql, &error);
    if (!q)
        throw ErrorBaseDatos(error);
    using Tipo = store::CargaMasiva::Sentencia::Tipo;
    q->ponEntero(0, numSorteo);
    if (!q->abreCursor(&error))
        throw ErrorBaseDatos(error);
    const int n = q->numColumnas();
    std::vector<Tipo> tipos;
    for (int i = 0; i < n; ++i) {
        tipos.push_back(q->tipoColumna(i));
        if (tipos.back() == Tipo::Otro) {
            q->cierraCursor();
            throw ErrorBaseDatos(QCoreApplication::translate(
                                     "HuellaSorteo", "La columna %1 de RESULT no es de un tipo que "
                                                     "el registro del sorteo sepa leer.")
                                     .arg(ColumnasCanonicas().at(i)));
        }
    }
    const std::vector<QByteArray>& prefijos = prefijosCanonicos();
    // A text as Qt's driver gives it: from the column's bytes, or from the attachment's UTF-8.
    const auto textoDe = [&](int i) {
        const QByteArrayView v = q->texto(i);
        return latin1[size_t(i)] ? w1252::Decodifica(v) : QString::fromUtf8(v.data(), v.size());
    };
    const auto enteroDe = [q](int i) { return q->esNulo(i) ? 0 : q->entero(i); };
    std::vector<EntradaFila> filas;
    QByteArray canonico;
    canonico.reserve(2048);
    while (q->siguiente(&error)) {
        canonico.clear();
        for (int k = 0; k < n; ++k) {
            canonico += prefijos[size_t(k)];
            if (q->esNulo(k))
                canonico += "\\N";
            else if (tipos[size_t(k)] == Tipo::Texto && latin1[size_t(k)])
                anadeTextoLatin1(canonico, q->texto(k));
            else if (tipos[size_t(k)] == Tipo::Texto)
                anadeTexto(canonico, QString::fromUtf8(q->texto(k)), true);
            else if (tipos[size_t(k)] == Tipo::Entero)
                anadeDigitos(canonico, q->entero(k));
            else
                anadeValor(canonico, QVariant(q->fecha(k)));
            canonico += '\n';
        }
        EntradaFila e;
        e.clave = conCeros(enteroDe(kNumSorteo), 4) + QLatin1Char('|') + textoDe(kDistrito) +
                  QLatin1Char('|') + textoDe(kSeccion) + QLatin1Char('|') + textoDe(kMesa) +
                  QLatin1Char('|') + textoDe(kPv) + QLatin1Char('|') + textoDe(kAb) +
                  QLatin1Char('|') + textoDe(kTs) + QLatin1Char('|') +
                  conCeros(enteroDe(kOrpv), 6) + QLatin1Char('|') + conCeros(enteroDe(kOrts), 6);
        // As QVariant::toInt() of the driver's integer.
        e.ordenCarga = qint32(enteroDe(kOrdenCarga));
        e.identificador = textoDe(kIdentificador);
        char hex[64];
        Sha256::de(canonico, hex);
        e.huella = QString::fromLatin1(hex, 64);
        e.nombre = textoDe(kApellido1) + QLatin1Char(' ') + textoDe(kApellido2) +
                   QStringLiteral(", ") + textoDe(kNombre);
        filas.push_back(std::move(e));
    }
    if (!error.isEmpty())
        throw ErrorBaseDatos(error);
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
    // In the digests' form, as LineaHuella: the index is digested with the record.
    return w1252::ComoLatin1(t);
}

std::vector<EntradaFila> LeeTextoIndice(const QString& texto)
{
    std::vector<EntradaFila> filas;
    // The texts back to the store's letters, to be compared with the rows read now.
    const QStringList lineas =
        w1252::ComoWindows1252(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    // A section's fourth character may be a blank: "sección 001, mesa B", never "001 ,".
    QString texto = QStringLiteral("distrito %1, sección %2, mesa %3, %4 %5")
                        .arg(p.at(1), p.at(2).trimmed(), p.at(3), cargo)
                        .arg(p.at(7).toInt());
    if (p.at(6) == QLatin1String("T"))
        texto += QStringLiteral(", titular");
    else
        texto += QStringLiteral(", suplente %1").arg(p.at(8).toInt());
    return texto;
}

} // namespace acta
