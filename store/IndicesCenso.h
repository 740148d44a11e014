#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The secondary indexes of the census table (CENSO, under the view CINTA).
//
// A census load writes a million rows or more; with these indexes live the engine updates
// every one of them per row and writes many times the size of the database to disk. The load
// switches them off before it writes and rebuilds each of them once, in one pass, after its
// rows are committed.
//
// A load that fails or is killed between the two leaves them off, which would make the draw
// and the person search read the whole census: ReparaIndicesCenso, run whenever the database
// is opened, rebuilds any of them found off.
namespace store {

// IX_CINTA_MESA, IX_CINTA_APELLIDOS, IX_CINTA_IDENTIFICADOR.
QStringList IndicesSecundariosCenso();

// Switches the indexes off (each statement committed at once). False with the store's message.
bool DesactivaIndicesCenso(QSqlDatabase db, QString* error);

// Rebuilds and switches on every census index that is off (committed). False with the store's
// message; `reparados` (if given) gets the number rebuilt.
bool ActivaIndicesCenso(QSqlDatabase db, QString* error, int* reparados = nullptr);

// Names of the census indexes that are off now.
QStringList IndicesCensoInactivos(QSqlDatabase db, QString* error = nullptr);

// The indexes switched off for the lifetime of a load: apaga() switches them off, enciende()
// rebuilds them and reports how that went; if neither ran to the end (an error, an early
// return), the destructor rebuilds them as well as it can, and the next opening of the
// database repairs whatever is left off.
class IndicesCensoApagados
{
public:
    explicit IndicesCensoApagados(QSqlDatabase db) : m_db(db) {}
    ~IndicesCensoApagados()
    {
        if (m_apagados)
            ActivaIndicesCenso(m_db, nullptr);
    }
    IndicesCensoApagados(const IndicesCensoApagados&) = delete;
    IndicesCensoApagados& operator=(const IndicesCensoApagados&) = delete;

    bool apaga(QString* error)
    {
        m_apagados = true;
        return DesactivaIndicesCenso(m_db, error);
    }
    bool enciende(QString* error)
    {
        m_apagados = false;
        return ActivaIndicesCenso(m_db, error);
    }

private:
    QSqlDatabase m_db;
    bool m_apagados = false;
};

} // namespace store
