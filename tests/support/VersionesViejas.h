#pragma once

#include <QString>
#include <QStringList>

// Old row versions that a fresh reader still finds in `tablas` and has to clean itself: the
// records it backs out, purges or expunges while it reads each table whole, through an
// attachment of its own to the database of DBMESAS. 0 when a load left nothing behind; -1 with
// *error when the store could not be read. Call it before anything else reads the tables.
qint64 VersionesQueEncuentraUnLector(const QStringList& tablas, QString* error);
