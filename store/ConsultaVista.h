#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

// The query text of a list or census view, kept as lines: the last line of a list view is its
// ordering, which sorting replaces; a search replaces the whole text. Every value typed by the
// clerk travels as a named parameter, never inside the text.
struct ConsultaVista
{
    QStringList lineas;
    QList<QPair<QString, QVariant>> parametros; // ":name" -> value

    QString texto() const { return lineas.join(QLatin1Char(' ')); }
    bool operator==(const ConsultaVista& o) const
    {
        return lineas == o.lineas && parametros == o.parametros;
    }
};

// The keys (ORDENCARGA) of the rows a view's query gives, in its order: the text with its
// "select *" replaced by the key alone, run with its parameters. The grids keep only these keys
// and read the rows they show by key, so a view of a million rows costs a few megabytes.
// False with the store's message on error.
bool LeeClavesConsulta(QSqlDatabase db, const ConsultaVista& consulta, QVector<qint32>* claves,
                       QString* error);
