#include "store/JuegoCaracteres.h"

#include "lists/NormalizaNombre.h"
#include "store/Escritura.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace store {

namespace {

constexpr int kOctetos = 1;
constexpr int kIso8859_1 = 21;
constexpr int kVarchar = 37;
const char* const kMarca = "GEN_MEJORA_WIN1252";

// The control codes U+0080-U+009F, as an ISO8859_1 pattern: the rows whose bytes would not
// survive a plain change of character set.
QString patronControles()
{
    return QStringLiteral("_ISO8859_1 '%[") + QChar(0x80) + QLatin1Char('-') + QChar(0x9F) +
           QStringLiteral("]%'");
}

enum class Orden
{
    Binario,    // WIN1252's own (byte order), as ISO8859_1's own was
    Espanol,    // ES_ES before
    EspanolCiAi // ES_ES_CI_AI before
};

struct Columna
{
    QString tabla;
    QString nombre;
    QString dominio;
    bool varchar = true;
    int longitud = 0;
    int juego = 0;
    Orden orden = Orden::Binario;
};

QString tipo(const Columna& c, const char* juego)
{
    return QStringLiteral("%1(%2) CHARACTER SET %3")
        .arg(c.varchar ? QStringLiteral("VARCHAR") : QStringLiteral("CHAR"))
        .arg(c.longitud)
        .arg(QLatin1String(juego));
}

QString sufijo(const Columna& c)
{
    return QStringLiteral("%1%2_%3")
        .arg(c.varchar ? QLatin1Char('V') : QLatin1Char('C'))
        .arg(c.longitud)
        .arg(c.orden == Orden::Espanol ? QStringLiteral("ES") : QStringLiteral("CIAI"));
}

// A column with a collation of its own cannot go through ALTER DOMAIN (the collation's number
// would be kept for the new character set, where it names nothing): it is moved to a domain
// of ours, first of OCTETS, then of WIN1252 with the collation that matches the old one.
QString dominioOctetos(const Columna& c) { return QStringLiteral("QW_OCT_") + sufijo(c); }
QString dominioFinal(const Columna& c) { return QStringLiteral("QW_") + sufijo(c); }

bool leeColumnas(QSqlDatabase db, std::vector<Columna>* columnas, QString* error)
{
    columnas->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Text columns of the tables (views follow their tables' domains); computed ones have no
    // data of their own. Collation names are read from the column, else from its domain.
    if (!q.exec(QStringLiteral(
            "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), "
            "TRIM(rf.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
            "f.RDB$CHARACTER_SET_ID, TRIM(co.RDB$COLLATION_NAME) "
            "FROM RDB$RELATION_FIELDS rf "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$COLLATIONS co ON co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "AND co.RDB$COLLATION_ID = COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
            "AND f.RDB$COMPUTED_BLR IS NULL AND f.RDB$FIELD_TYPE IN (14, 37) "
            "AND f.RDB$CHARACTER_SET_ID IN (1, 21) "
            "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"))) {
        *error = TextoError(q.lastError());
        return false;
    }
    static const QRegularExpression temporal(QStringLiteral("^T_[0-9A-F]{24}$"));
    while (q.next()) {
        Columna c;
        c.tabla = q.value(0).toString();
        // Another clerk's merge rows, on a server: dropped when that program ends.
        if (temporal.match(c.tabla).hasMatch())
            continue;
        c.nombre = q.value(1).toString();
        c.dominio = q.value(2).toString();
        c.varchar = q.value(3).toInt() == kVarchar;
        c.longitud = q.value(4).toInt();
        c.juego = q.value(5).toInt();
        const QString coleccion = q.value(6).toString();
        if (c.juego == kOctetos) {
            // Only ours: a column we moved to OCTETS for step 2 (its domain tells its order).
            if (c.dominio.startsWith(QLatin1String("QW_OCT_")))
                c.orden = c.dominio.endsWith(QLatin1String("_CIAI")) ? Orden::EspanolCiAi
                                                                      : Orden::Espanol;
        } else if (coleccion == QLatin1String("ES_ES_CI_AI")) {
            c.orden = Orden::EspanolCiAi;
        } else if (!coleccion.isEmpty() && coleccion != QLatin1String("ISO8859_1")) {
            c.orden = Orden::Espanol;
        }
        if (c.longitud <= 0)
            continue;
        columnas->push_back(c);
    }
    return true;
}

bool existe(QSqlDatabase db, const QString& sql, const QString& nombre, bool* si, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        *error = TextoError(q.lastError());
        return false;
    }
    q.addBindValue(nombre);
    if (!q.exec()) {
        *error = TextoError(q.lastError());
        return false;
    }
    *si = q.next();
    return true;
}

bool hayMarca(QSqlDatabase db, bool* si, QString* error)
{
    return existe(db,
                  QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                  QLatin1String(kMarca), si, error);
}

// The text of the row's columns of `tabla` (as ISO 8859-1 from their bytes) holds a control
// code U+0080-U+009F.
QString condicionControles(const std::vector<const Columna*>& columnas)
{
    QStringList partes;
    for (const Columna* c : columnas) {
        const QString valor = c->juego == kOctetos
                                  ? QStringLiteral("CAST(%1 AS %2)")
                                        .arg(c->nombre, tipo(*c, "ISO8859_1"))
                                  : c->nombre;
        partes << QStringLiteral("COALESCE(%1, _ISO8859_1 '')").arg(valor);
    }
    return QStringLiteral("(%1) SIMILAR TO %2").arg(partes.join(QStringLiteral(" || ")),
                                                    patronControles());
}

std::map<QString, std::vector<const Columna*>> porTabla(const std::vector<Columna>& columnas)
{
    std::map<QString, std::vector<const Columna*>> t;
    for (const Columna& c : columnas)
        t[c.tabla].push_back(&c);
    return t;
}

// The list table keeps each name also in its search form (lists::NormalizaNombre). The old
// form left the bytes 0x80-0x9F as they were; the new one turns Š and š into S and so on. The
// change, as nested REPLACEs over the OCTETS bytes, made from the same table the loader uses.
QString busquedaNueva(const QString& columna)
{
    QString e = columna;
    for (int b = 0x80; b <= 0x9F; ++b) {
        const char antes = char(b);
        const QByteArray despues = lists::NormalizaNombre(QByteArrayView(&antes, 1));
        if (despues.at(0) == antes)
            continue;
        e = QStringLiteral("REPLACE(%1, x'%2', x'%3')")
                .arg(e)
                .arg(b, 2, 16, QLatin1Char('0'))
                .arg(uchar(despues.at(0)), 2, 16, QLatin1Char('0'));
    }
    return e;
}

bool coleccionesQueFaltan(QSqlDatabase db, QStringList* sentencias, QString* error)
{
    const QStringList todas = SentenciasColecciones();
    const char* const nombres[] = {kOrdenEspanol, kOrdenEspanolCiAi};
    for (int i = 0; i < 2; ++i) {
        bool si = false;
        if (!existe(db,
                    QStringLiteral("SELECT 1 FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME = ?"),
                    QLatin1String(nombres[i]), &si, error))
            return false;
        if (!si)
            *sentencias << todas.at(i);
    }
    return true;
}

bool dominiosQueFaltan(QSqlDatabase db, const std::vector<Columna>& columnas, bool octetos,
                       QStringList* sentencias, QString* error)
{
    QSet<QString> hechos;
    for (const Columna& c : columnas) {
        if (c.orden == Orden::Binario)
            continue;
        const QString nombre = octetos ? dominioOctetos(c) : dominioFinal(c);
        if (hechos.contains(nombre))
            continue;
        hechos.insert(nombre);
        bool si = false;
        if (!existe(db, QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = ?"),
                    nombre, &si, error))
            return false;
        if (si)
            continue;
        *sentencias << (octetos ? QStringLiteral("CREATE DOMAIN %1 AS %2").arg(nombre, tipo(c, "OCTETS"))
                                : QStringLiteral("CREATE DOMAIN %1 AS %2 COLLATE %3")
                                      .arg(nombre, tipo(c, "WIN1252"),
                                           QLatin1String(c.orden == Orden::Espanol
                                                             ? kOrdenEspanol
                                                             : kOrdenEspanolCiAi)));
    }
    return true;
}

QString retipa(const Columna& c, bool aOctetos)
{
    if (c.orden == Orden::Binario)
        return QStringLiteral("ALTER DOMAIN %1 TYPE %2")
            .arg(c.dominio, tipo(c, aOctetos ? "OCTETS" : "WIN1252"));
    return QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3")
        .arg(c.tabla, c.nombre, aOctetos ? dominioOctetos(c) : dominioFinal(c));
}

// The engine refuses to retype a column of a primary key or unique constraint ("Cannot update
// index segment used by an Integrity Constraint"): such a constraint is dropped before and made
// again after, in the same transaction, with its own name and columns.
bool conRestricciones(QSqlDatabase db, const std::vector<Columna>& retipadas,
                      const QStringList& cambios, QStringList* sentencias, QString* error)
{
    QSet<QString> tablas;
    QSet<QString> columnas;
    for (const Columna& c : retipadas) {
        tablas.insert(c.tabla);
        columnas.insert(c.tabla + QLatin1Char('.') + c.nombre);
    }
    QStringList antes, despues;
    for (const QString& tabla : tablas) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral(
                "SELECT TRIM(c.RDB$CONSTRAINT_NAME), TRIM(c.RDB$CONSTRAINT_TYPE), "
                "TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s "
                "ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = ? AND "
                "c.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE') "
                "ORDER BY c.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION"))) {
            *error = TextoError(q.lastError());
            return false;
        }
        q.addBindValue(tabla);
        if (!q.exec()) {
            *error = TextoError(q.lastError());
            return false;
        }
        std::map<QString, std::pair<QString, QStringList>> porNombre;
        while (q.next()) {
            auto& r = porNombre[q.value(0).toString()];
            r.first = q.value(1).toString();
            r.second << q.value(2).toString();
        }
        for (const auto& [nombre, r] : porNombre) {
            bool toca = false;
            for (const QString& c : r.second)
                toca = toca || columnas.contains(tabla + QLatin1Char('.') + c);
            if (!toca)
                continue;
            antes << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabla, nombre);
            despues << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3 (%4)")
                           .arg(tabla, nombre, r.first, r.second.join(QStringLiteral(", ")));
        }
    }
    *sentencias << antes << cambios << despues;
    return true;
}

bool ejecutaTodas(QSqlDatabase db, const QStringList& sentencias, int paso, QString* error)
{
    if (sentencias.isEmpty())
        return true;
    QString fallo;
    if (Escribe(sentencias, &fallo, db))
        return true;
    *error = QCoreApplication::translate("JuegoCaracteres",
                                         "No se pudo pasar la base de datos al juego de "
                                         "caracteres WIN1252 (paso %1 de 3); no se ha cambiado "
                                         "nada de ese paso: %2")
                 .arg(paso)
                 .arg(fallo);
    return false;
}

// Step 1: the collations, the database's default, and every ISO8859_1 column, to WIN1252 or,
// in a table that holds a control code, to OCTETS.
bool paso1(QSqlDatabase db, const std::vector<Columna>& columnas, QString* error)
{
    QStringList s;
    if (!coleccionesQueFaltan(db, &s, error))
        return false;
    s << QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET WIN1252");
    QSet<QString> conControles;
    for (const auto& [tabla, cols] : porTabla(columnas)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2")
                        .arg(tabla, condicionControles(cols)))) {
            *error = TextoError(q.lastError());
            return false;
        }
        if (q.next())
            conControles.insert(tabla);
    }
    std::vector<Columna> aOctetos, aFinal;
    for (const Columna& c : columnas)
        (conControles.contains(c.tabla) ? aOctetos : aFinal).push_back(c);
    if (!conControles.isEmpty())
        s << QStringLiteral("CREATE SEQUENCE %1").arg(QLatin1String(kMarca));
    if (!dominiosQueFaltan(db, aOctetos, true, &s, error) ||
        !dominiosQueFaltan(db, aFinal, false, &s, error))
        return false;
    QStringList cambios;
    for (const Columna& c : aOctetos)
        cambios << retipa(c, true);
    for (const Columna& c : aFinal)
        cambios << retipa(c, false);
    if (!conRestricciones(db, columnas, cambios, &s, error))
        return false;
    return ejecutaTodas(db, s, 1, error);
}

// Step 2: the rows with a control code rewritten, so that they are kept as OCTETS bytes (and
// not converted from ISO8859_1 when read after step 3); their search forms renewed.
bool paso2(QSqlDatabase db, const std::vector<Columna>& columnas, QString* error)
{
    QStringList s;
    for (const auto& [tabla, cols] : porTabla(columnas)) {
        std::vector<const Columna*> octetos;
        for (const Columna* c : cols)
            if (c->juego == kOctetos)
                octetos.push_back(c);
        if (octetos.empty())
            continue;
        QStringList sets;
        for (const Columna* c : octetos)
            sets << (c->nombre.startsWith(QLatin1String("BUSCA_"))
                         ? QStringLiteral("%1 = %2").arg(c->nombre, busquedaNueva(c->nombre))
                         : QStringLiteral("%1 = %1").arg(c->nombre));
        s << QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(tabla, sets.join(QStringLiteral(", ")), condicionControles(octetos));
    }
    return ejecutaTodas(db, s, 2, error);
}

// Step 3: the OCTETS columns to WIN1252, which takes their bytes as they are; the mark and our
// intermediate domains go.
bool paso3(QSqlDatabase db, const std::vector<Columna>& columnas, QString* error)
{
    std::vector<Columna> octetos;
    for (const Columna& c : columnas)
        if (c.juego == kOctetos)
            octetos.push_back(c);
    QStringList s;
    if (!dominiosQueFaltan(db, octetos, false, &s, error))
        return false;
    QSet<QString> intermedios;
    QStringList cambios;
    for (const Columna& c : octetos) {
        cambios << retipa(c, false);
        if (c.orden != Orden::Binario)
            intermedios.insert(dominioOctetos(c));
    }
    if (!conRestricciones(db, octetos, cambios, &s, error))
        return false;
    s << QStringLiteral("DROP SEQUENCE %1").arg(QLatin1String(kMarca));
    if (!ejecutaTodas(db, s, 3, error))
        return false;
    // Unused now; a domain left behind is harmless, so a failure here is not one of the upgrade.
    for (const QString& d : intermedios) {
        QString fallo;
        Escribe(QStringLiteral("DROP DOMAIN ") + d, &fallo, db);
    }
    return true;
}

} // namespace

QStringList SentenciasColecciones()
{
    // ICU's collation over Windows-1252: the same order ES_ES gave for ISO 8859-1 (modern
    // Spanish: CH and LL inside C and L, Ñ its own letter), and the 27 letters beside their
    // base letters instead of after Z.
    return {QStringLiteral("CREATE COLLATION %1 FOR WIN1252 FROM EXTERNAL ('WIN1252_UNICODE') "
                           "'LOCALE=es_ES'")
                .arg(QLatin1String(kOrdenEspanol)),
            QStringLiteral("CREATE COLLATION %1 FOR WIN1252 FROM EXTERNAL ('WIN1252_UNICODE') "
                           "CASE INSENSITIVE ACCENT INSENSITIVE 'LOCALE=es_ES'")
                .arg(QLatin1String(kOrdenEspanolCiAi))};
}

bool QuedaPorActualizar(QSqlDatabase db, QString* error)
{
    std::vector<Columna> columnas;
    QString fallo;
    if (!leeColumnas(db, &columnas, &fallo)) {
        if (error)
            *error = fallo;
        return true;
    }
    bool marca = false;
    if (!hayMarca(db, &marca, &fallo)) {
        if (error)
            *error = fallo;
        return true;
    }
    for (const Columna& c : columnas)
        if (c.juego == kIso8859_1 || marca)
            return true;
    return marca;
}

bool ActualizaJuegoCaracteres(QSqlDatabase db, QString* error)
{
    return ActualizaJuegoCaracteres(db, error, 3);
}

bool ActualizaJuegoCaracteres(QSqlDatabase db, QString* error, int ultimoPaso)
{
    QString fallo;
    std::vector<Columna> columnas;
    bool marca = false;
    const auto lee = [&] { return leeColumnas(db, &columnas, &fallo) && hayMarca(db, &marca, &fallo); };
    if (!lee()) {
        if (error)
            *error = fallo;
        return false;
    }
    bool hayIso = false;
    for (const Columna& c : columnas)
        hayIso = hayIso || c.juego == kIso8859_1;
    if (!marca) {
        // OCTETS columns without the mark are nobody's step 2: left alone.
        std::vector<Columna> iso;
        for (const Columna& c : columnas)
            if (c.juego == kIso8859_1)
                iso.push_back(c);
        if (iso.empty())
            return true;
        if (!paso1(db, iso, &fallo)) {
            if (error)
                *error = fallo;
            return false;
        }
        if (!lee()) {
            if (error)
                *error = fallo;
            return false;
        }
        if (!marca || ultimoPaso <= 1)
            return true;
    } else if (hayIso) {
        // Step 1 is one transaction: the mark never comes without it.
        if (error)
            *error = QCoreApplication::translate(
                "JuegoCaracteres", "La base de datos está a medio pasar a WIN1252 y aún tiene "
                                   "columnas ISO8859_1: no se toca.");
        return false;
    }
    std::vector<Columna> octetos;
    for (const Columna& c : columnas)
        if (c.juego == kOctetos && (c.orden == Orden::Binario ? c.dominio.startsWith(QLatin1String("RDB$"))
                                                               : c.dominio.startsWith(QLatin1String("QW_OCT_"))))
            octetos.push_back(c);
    if (!paso2(db, octetos, &fallo) || (ultimoPaso >= 3 && !paso3(db, octetos, &fallo))) {
        if (error)
            *error = fallo;
        return false;
    }
    return true;
}

} // namespace store
