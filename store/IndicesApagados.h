#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Secondary indexes switched off while a bulk load writes a table, and rebuilt once after.
//
// A load of a million rows with its indexes live makes the engine update every index per row
// and write many times the size of the database to disk. The census load and the list load
// therefore switch their table's secondary indexes off before they write and rebuild each of
// them once, in one pass, after their rows are committed (or rolled back).
//
// A load that is killed between the two leaves them off, and every search and sort would then
// read the whole table: ReparaIndices, run whenever the database is opened, rebuilds any
// index of any of these tables that it finds off.
namespace store {

// A table and the secondary indexes its bulk load switches off (the primary key cannot be).
struct IndicesDeTabla
{
    QString tabla;
    QStringList indices;
};

// CENSO: IX_CINTA_MESA, IX_CINTA_APELLIDOS, IX_CINTA_IDENTIFICADOR, IX_CINTA_NOSORTEABLE.
IndicesDeTabla IndicesDelCenso();
// CINTA1: the person search's and the grid's indexes (store::indicesListas()).
IndicesDeTabla IndicesDeLasListas();
// Every table whose load switches indexes off: the census and the lists.
QList<IndicesDeTabla> TablasConIndicesApagables();

// Switches the indexes off (each statement committed at once). False with the store's message.
bool DesactivaIndices(QSqlDatabase db, const IndicesDeTabla& grupo, QString* error);

// Rebuilds and switches on every index of the group that is off (each committed). False with
// the store's message; `reparados` (if given) gets the number rebuilt.
bool ActivaIndices(QSqlDatabase db, const IndicesDeTabla& grupo, QString* error,
                   int* reparados = nullptr);

// Makes the census indexes that a database of an earlier version lacks (the one of the electors
// who cannot be drawn), each committed at once. False with the store's message.
bool AseguraIndicesCenso(QSqlDatabase db, QString* error);

// Names of the group's indexes that are off now.
QStringList IndicesInactivos(QSqlDatabase db, const IndicesDeTabla& grupo,
                             QString* error = nullptr);

// Rebuilds every index of every table above that is off (the repair at opening). False with
// the store's message.
bool ReparaIndices(QSqlDatabase db, QString* error, int* reparados = nullptr);

// The indexes switched off for the lifetime of a load: apaga() switches them off, enciende()
// rebuilds them and reports how that went; if neither ran to the end (an error, an early
// return), the destructor rebuilds them as well as it can, and the next opening of the
// database repairs whatever is left off.
class IndicesApagados
{
public:
    IndicesApagados(QSqlDatabase db, IndicesDeTabla grupo) : m_db(db), m_grupo(std::move(grupo)) {}
    ~IndicesApagados()
    {
        if (m_apagados)
            ActivaIndices(m_db, m_grupo, nullptr);
    }
    IndicesApagados(const IndicesApagados&) = delete;
    IndicesApagados& operator=(const IndicesApagados&) = delete;

    bool apaga(QString* error)
    {
        m_apagados = true;
        return DesactivaIndices(m_db, m_grupo, error);
    }
    bool enciende(QString* error)
    {
        m_apagados = false;
        return ActivaIndices(m_db, m_grupo, error);
    }

private:
    QSqlDatabase m_db;
    IndicesDeTabla m_grupo;
    bool m_apagados = false;
};

} // namespace store
