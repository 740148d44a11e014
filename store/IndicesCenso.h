#pragma once

#include "store/IndicesApagados.h"

// The secondary indexes of the census table (CENSO, under the view CINTA): IX_CINTA_MESA,
// IX_CINTA_APELLIDOS, IX_CINTA_IDENTIFICADOR and IX_CINTA_NOSORTEABLE, switched off by the census load (see
// IndicesApagados.h).
namespace store {

inline QStringList IndicesSecundariosCenso() { return IndicesDelCenso().indices; }

inline bool DesactivaIndicesCenso(QSqlDatabase db, QString* error)
{
    return DesactivaIndices(db, IndicesDelCenso(), error);
}
inline bool ActivaIndicesCenso(QSqlDatabase db, QString* error, int* reparados = nullptr)
{
    return ActivaIndices(db, IndicesDelCenso(), error, reparados);
}
inline QStringList IndicesCensoInactivos(QSqlDatabase db, QString* error = nullptr)
{
    return IndicesInactivos(db, IndicesDelCenso(), error);
}

class IndicesCensoApagados : public IndicesApagados
{
public:
    explicit IndicesCensoApagados(QSqlDatabase db) : IndicesApagados(db, IndicesDelCenso()) {}
};

} // namespace store
