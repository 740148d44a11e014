#pragma once

#include <QString>
#include <QStringList>

// Every row of the tables, every column, as text (NULL shown as such, dates in ISO form), rows
// sorted, one table after another: two dumps compare equal exactly when the tables hold the same
// data. Tests take one before and one after an operation that must change nothing.
QString VolcadoTablas(const QStringList& tablas);

// The tables a census load replaces or keeps: the census, its stations, the draws, the backups of
// substitutions and the incidents.
inline const QStringList kTablasCenso = {QStringLiteral("CINTA"), QStringLiteral("MESAS"),
                                         QStringLiteral("RESULT"), QStringLiteral("RESULTBCK"),
                                         QStringLiteral("INC")};
