#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Names as a clerk types them: upper case, without accents, Ñ as N and Ç as C. The list table
// keeps each name also in this form (BUSCA_* columns, indexed), and the search compares the typed
// text in the same form, so MUNOZ, Muñoz and MUÑOZ find each other quickly.
namespace lists {

// Windows-1252 bytes in, Windows-1252 bytes out (Š and Ž as S and Z, Ÿ as Y); anything that
// is not a letter stays as it is (the wildcards "%" and "_" included).
QByteArray NormalizaNombre(QByteArrayView latin1);
QString NormalizaNombre(const QString& texto);

} // namespace lists
