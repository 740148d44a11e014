/*
 * Turns whole tables into text that can be compared: a row becomes "COLUMN=value" fields joined by
 * "|", and a table a heading with its row count and its rows. A query that fails returns the error
 * text alone, without the tables already dumped.
 */
#include "VolcadoTablas.h"

#include "store/Conexion.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString VolcadoTablas(const QStringList& tablas)
{
    QString salida;
    for (const QString& tabla : tablas) {
        QSqlQuery q(store::DBMESAS());
        if (!q.exec(QStringLiteral("SELECT * FROM ") + tabla))
            return QStringLiteral("ERROR %1: %2").arg(tabla, q.lastError().text());
        QStringList filas;
        while (q.next()) {
            QStringList campos;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = q.value(i);
                QString t;
                // Null is tested first, because toString() would turn it into the same text as an
                // empty string.
                if (v.isNull())
                    t = QStringLiteral("<NULL>");
                else if (v.typeId() == QMetaType::QDate)
                    t = v.toDate().toString(Qt::ISODate);
                else if (v.typeId() == QMetaType::QDateTime)
                    t = v.toDateTime().toString(Qt::ISODateWithMs);
                else
                    t = v.toString();
                campos << r.fieldName(i) + QLatin1Char('=') + t;
            }
            filas << campos.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so without sorting equal tables could give different texts.
        filas.sort();
        salida += QStringLiteral("== %1 (%2 filas)\n").arg(tabla).arg(filas.size()) +
                  filas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return salida;
}
