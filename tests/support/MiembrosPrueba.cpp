/*
 * Makes up the members of polling stations and stores them in RESULT through the global
 * connection. FilasEstacion builds one station, FilasCiudad repeats it over numbered stations, and
 * InsertaMiembros writes such rows under a draw number. Everything is worked out from the
 * arguments, so the same call gives the same rows and a test can predict their texts.
 */
#include "MiembrosPrueba.h"

#include "store/Conexion.h"

#include <QSqlError>
#include <QSqlQuery>

// Gives 3 + 3 * suplentes rows, nine for two substitutes: the P titular, its substitutes, both V
// titulars, then the substitutes of the first V and of the second. Tests that compare by position
// depend on this order.
QVector<FilaInforme> FilasEstacion(const QString& distrito, const QString& seccion,
                                   const QString& mesa, int suplentes)
{
    QVector<FilaInforme> filas;
    // Restarts with each call, so identifiers repeat from one station to the next.
    int orden = 100;
    auto fila = [&](const QString& pv, const QString& ts, int orpv, int orts) {
        FilaInforme f;
        f.distrito = distrito;
        f.seccion = seccion;
        f.mesa = mesa;
        f.pv = pv;
        f.ts = ts;
        f.orpv = orpv;
        f.orts = orts;
        // Packs the row's keys into the surname, so that a row can be recognised by it: section
        // "001A", table "A", P, T, 1, 1 gives "001AA-PT11".
        f.apellido1 = QStringLiteral("%1%2-%3%4%5%6")
                          .arg(seccion.trimmed(), mesa, pv, ts)
                          .arg(orpv)
                          .arg(orts);
        f.apellido2 = QStringLiteral("Núñez");
        f.nombre = QStringLiteral("María");
        f.identificador = QStringLiteral("1234%1Z").arg(orden, 4, 10, QLatin1Char('0'));
        // Raises the counter after the identifier has used it: the first row has 12340100Z, but
        // 0101 here and 101 in the address.
        f.ordenEnListas = QStringLiteral("%1").arg(++orden, 4, 10, QLatin1Char('0'));
        f.domicilio1 = QStringLiteral("CALLE MAYOR, %1").arg(orden);
        f.domicilio2 = QStringLiteral("PISO %1").arg(orden % 7);
        filas << f;
    };
    fila(QStringLiteral("P"), QStringLiteral("T"), 1, 1);
    // Substitutes count from 2 because the titular holds 1; with none asked for, the loop does not
    // run.
    for (int s = 2; s <= suplentes + 1; ++s)
        fila(QStringLiteral("P"), QStringLiteral("S"), 1, s);
    for (int v = 1; v <= 2; ++v)
        fila(QStringLiteral("V"), QStringLiteral("T"), v, 1);
    for (int v = 1; v <= 2; ++v)
        for (int s = 2; s <= suplentes + 1; ++s)
            fila(QStringLiteral("V"), QStringLiteral("S"), v, s);
    return filas;
}

// No transaction is opened here: when a row is refused, the earlier ones stay in the caller's
// hands.
bool InsertaMiembros(int sorteo, const QVector<FilaInforme>& filas, const QDate& fsustitucion)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
        "FSUSTITUCION, APELLIDO1, APELLIDO2, NOMBRE, IDENTIFICADOR, ORDENENLISTAS, "
        "DOMICILIOELECTOR1, DOMICILIOELECTOR2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const FilaInforme& f : filas) {
        // Binding is by position, so these calls must follow the column list. After exec() the
        // next addBindValue starts again at the first placeholder.
        q.addBindValue(sorteo);
        q.addBindValue(f.distrito);
        q.addBindValue(f.seccion);
        q.addBindValue(f.mesa);
        q.addBindValue(f.pv);
        q.addBindValue(f.ts);
        // AB is not part of FilaInforme; it is derived from TS, "A" for a titular and "B" for any
        // other value.
        q.addBindValue(f.ts == QLatin1String("T") ? QStringLiteral("A") : QStringLiteral("B"));
        q.addBindValue(f.orpv);
        q.addBindValue(f.orts);
        // An invalid date is stored as NULL, sent as a null of type date.
        q.addBindValue(fsustitucion.isValid() ? QVariant(fsustitucion)
                                              : QVariant(QMetaType(QMetaType::QDate)));
        q.addBindValue(f.apellido1);
        q.addBindValue(f.apellido2);
        q.addBindValue(f.nombre);
        q.addBindValue(f.identificador);
        q.addBindValue(f.ordenEnListas);
        q.addBindValue(f.domicilio1);
        q.addBindValue(f.domicilio2);
        if (!q.exec()) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

// Fixed values, some with accents; the draw falls 23 days before the election.
DatosGenerales GeneralesPrueba()
{
    DatosGenerales g;
    g.tipoEleccionesLargo = QStringLiteral("ELECCIONES LOCALES 2027");
    g.tipoElecciones = QStringLiteral("LOCALES");
    g.circ = QStringLiteral("Álava");
    g.municipioAyto = QStringLiteral("Alegría-Dulantzi");
    g.juntaDe = QStringLiteral("VITORIA-GASTEIZ");
    g.fechaSorteo = QDate(2027, 4, 30);
    g.horaSorteo = QStringLiteral("10:30");
    g.fechaElectoral = QDate(2027, 5, 23);
    return g;
}

QVector<FilaInforme> FilasCiudad(int estaciones)
{
    QVector<FilaInforme> filas;
    for (int e = 0; e < estaciones; ++e) {
        // A thousand stations to a district, two to a section, A and B. Station 999 is 01, "500 ",
        // B, and station 1000 starts again at 02, "001 ", A, so the key does not repeat. The blank
        // after the number fills the section to four characters.
        const QString dt = QStringLiteral("%1").arg(1 + e / 1000, 2, 10, QLatin1Char('0'));
        const QString sec = QStringLiteral("%1 ").arg(1 + (e / 2) % 500, 3, 10, QLatin1Char('0'));
        filas += FilasEstacion(dt, sec, e % 2 ? QStringLiteral("B") : QStringLiteral("A"));
    }
    return filas;
}
