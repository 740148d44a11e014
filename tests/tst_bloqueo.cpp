#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "FicheroListas.h"
#include "MensajesGuionados.h"
#include "VolcadoTablas.h"

#include "census/CargaCenso.h"
#include "draw/Contabilidad.h"
#include "draw/Recuperacion.h"
#include "draw/Seguimiento.h"
#include "draw/Sorteo.h"
#include "draw/Sustitucion.h"
#include "lists/CargaListas.h"
#include "store/BloqueoEscritura.h"
#include "store/IndicesApagados.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QtTest>

// One writer at a time: while the writers' lock is held, every operation that changes the draw
// or the census is refused with the name of what runs and where, and changes nothing.
namespace {

using Op = store::OperacionEscritura;

bool requisitos()
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "UPDATE MIEMBROS SET FECHAELECTORAL=:fe, JUNTADE='BADALONA', "
        "TIPOELECCIONES='ELECCIONES LOCALES', P_TITULO_1=3, P_TITULO_2=4, V_TITULO_1=3, "
        "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO=:fs, HORASORTEO='10:30', "
        "NUMSORTEOSRESERVA=2, SORTEARCERE='N'"));
    q.bindValue(QStringLiteral(":fe"), QDate(2027, 5, 23));
    q.bindValue(QStringLiteral(":fs"), QDate(2027, 4, 28));
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QString escribeCenso(const QString& carpeta, int electores)
{
    FicheroCenso f;
    f.anadeElectores(electores, QStringLiteral("01"), QStringLiteral("001A"), QStringLiteral("A"));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("CENSO_%1.TXT").arg(electores));
    return f.escribe(ruta) ? ruta : QString();
}

QString escribeListas(const QString& carpeta)
{
    FicheroListas f;
    f.anade(FicheroListas::registro()).anade(FicheroListas::registro(QStringLiteral("PÉREZ")));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("LISTAS.TXT"));
    return f.escribe(ruta) ? ruta : QString();
}

QSqlRecord filaPrincipal()
{
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral("SELECT FIRST 1 * FROM result WHERE numsorteo = 1 AND pv = 'P' AND "
                          "ts = 'T' ORDER BY mesa, orpv"));
    return q.next() ? q.record() : QSqlRecord();
}

QSqlRecord reservaDe(const QSqlRecord& principal)
{
    QList<QSqlRecord> filas;
    QString error;
    if (!sustitucion::LeeReservas(principal, &filas, &error))
        return QSqlRecord();
    // The proposed one, or, once that one was used, any left.
    const int i = sustitucion::Propuesta(principal, filas);
    return i >= 0 ? filas.at(i) : filas.isEmpty() ? QSqlRecord() : filas.first();
}

// The post of the main draw whose elector is `orden` now.
QSqlRecord puestoDe(int orden)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT * FROM result WHERE numsorteo = 1 AND ordencarga = :o"));
    q.bindValue(QStringLiteral(":o"), orden);
    q.exec();
    return q.next() ? q.record() : QSqlRecord();
}

const QStringList kTablas = kTablasCenso + QStringList{QStringLiteral("CINTA1"),
                                                       QStringLiteral("ACTA_EJECUCION"),
                                                       QStringLiteral("ACTA_SORTEO"),
                                                       QStringLiteral("ACTA_CAMBIO"),
                                                       QStringLiteral("ACTA_CENSO")};

// A database with a census of 40 electors, draws 1 to 3 and one substitution done: every
// operation has something to change.
bool preparaEstado(const BaseDatosPrueba& base, QSqlRecord* sustituido, QSqlRecord* original)
{
    const QString censo = escribeCenso(base.carpeta(), 40);
    if (censo.isEmpty() || !requisitos() ||
        census::CargaCenso(censo).estado != census::EstadoCarga::Correcta)
        return false;
    OpcionesSorteo o;
    o.copiaSeguridad = false;
    if (RealizaSorteo(o).estado != ResultadoSorteo::Estado::Realizado)
        return false;
    *original = filaPrincipal();
    const QSqlRecord reserva = reservaDe(*original);
    QString error;
    if (original->isEmpty() || reserva.isEmpty() ||
        !sustitucion::Traslada(*original, reserva, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    *sustituido = puestoDe(reserva.value(QStringLiteral("ORDENCARGA")).toInt());
    return !sustituido->isEmpty();
}

} // namespace

class TstBloqueo : public QObject
{
    Q_OBJECT

private slots:
    void operacionRechazada_data()
    {
        QTest::addColumn<QString>("intento");
        QTest::addColumn<int>("tenedor");
        QTest::newRow("sorteo bajo sorteo") << "sorteo" << int(Op::Sorteo);
        QTest::newRow("sorteo bajo carga del censo") << "sorteo" << int(Op::CargaCenso);
        QTest::newRow("borrado bajo sustitución") << "borrado" << int(Op::Sustitucion);
        QTest::newRow("carga del censo bajo sorteo") << "censo" << int(Op::Sorteo);
        QTest::newRow("carga de listas bajo carga del censo") << "listas" << int(Op::CargaCenso);
        QTest::newRow("sustitución bajo sustitución") << "sustitucion" << int(Op::Sustitucion);
        QTest::newRow("recuperación bajo borrado") << "recuperacion" << int(Op::BorradoSorteos);
    }

    // Refused at once, told who holds the lock and where, nothing changed.
    void operacionRechazada()
    {
        QFETCH(QString, intento);
        QFETCH(int, tenedor);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QSqlRecord sustituido, original;
        QVERIFY(preparaEstado(base, &sustituido, &original));
        const QString censo = escribeCenso(base.carpeta(), 25);
        const QString listas = escribeListas(base.carpeta());
        QVERIFY(!censo.isEmpty() && !listas.isEmpty());
        const QString antes = VolcadoTablas(kTablas);

        store::BloqueoEscritura otro;
        QString mensaje;
        QCOMPARE(otro.toma(Op(tenedor), &mensaje), store::BloqueoEscritura::Resultado::Tomado);
        MensajesGuionados cajas;
        if (intento == QLatin1String("sorteo")) {
            OpcionesSorteo o;
            o.copiaSeguridad = false;
            QCOMPARE(RealizaSorteo(o).estado, ResultadoSorteo::Estado::Rechazado);
        } else if (intento == QLatin1String("borrado")) {
            QVERIFY(!BorraTodosLosSorteos());
        } else if (intento == QLatin1String("censo")) {
            QCOMPARE(census::CargaCenso(censo).estado, census::EstadoCarga::Ocupada);
        } else if (intento == QLatin1String("listas")) {
            QCOMPARE(lists::CargaListas(listas).estado, lists::EstadoCargaListas::Ocupada);
        } else if (intento == QLatin1String("sustitucion")) {
            const QSqlRecord reserva = reservaDe(sustituido);
            QVERIFY(!reserva.isEmpty());
            QCOMPARE(sustitucion::Elige(sustituido, &reserva), sustitucion::Resultado::Rechazado);
        } else {
            QCOMPARE(recuperacion::Elige(sustituido, &original),
                     recuperacion::Resultado::Rechazado);
        }
        QCOMPARE(VolcadoTablas(kTablas), antes);

        const QString esperado =
            store::mensajeOcupado(store::nombreOperacion(Op(tenedor)), QSysInfo::machineHostName());
        QVERIFY(esperado.startsWith(QStringLiteral("Se está realizando ")));
        if (intento == QLatin1String("censo") || intento == QLatin1String("listas")) {
            // The loads report their refusal when the caller shows their result.
            QVERIFY(cajas.textos().isEmpty());
        } else {
            QVERIFY2(cajas.textos().contains(esperado), qPrintable(cajas.textos().join(" | ")));
        }

        // Once let go, the same operation runs.
        otro.libera();
        if (intento == QLatin1String("censo"))
            QCOMPARE(census::CargaCenso(censo).estado, census::EstadoCarga::Correcta);
        else if (intento == QLatin1String("borrado"))
            QVERIFY(BorraTodosLosSorteos());
        else if (intento == QLatin1String("listas"))
            QCOMPARE(lists::CargaListas(listas).estado, lists::EstadoCargaListas::Correcta);
    }

    void rechazoPorTipo_data()
    {
        QTest::addColumn<QString>("llamada");
        QTest::newRow("traslado") << "traslado";
        QTest::newRow("recuperación") << "recuperacion";
        QTest::newRow("anotación") << "anotacion";
        QTest::newRow("sustitución del excusado") << "excusado";
    }

    // Every caller that changes a post or a member's record gets the refusal of the writers'
    // lock as its kind, with the refusal's words beside it, and a post changed since it was
    // shown as the other kind; the store's own failures are neither.
    void rechazoPorTipo()
    {
        QFETCH(QString, llamada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QSqlRecord sustituido, original;
        QVERIFY(preparaEstado(base, &sustituido, &original));
        const QSqlRecord reserva = reservaDe(sustituido);
        QVERIFY(!reserva.isEmpty());
        const int miembro = sustituido.value(QStringLiteral("ORDENCARGA")).toInt();
        const auto llama = [&](const QSqlRecord& principal, const QSqlRecord& otra,
                               QString* error) -> store::Desenlace {
            if (llamada == QLatin1String("traslado"))
                return sustitucion::Traslada(principal, otra, error);
            if (llamada == QLatin1String("recuperacion"))
                return recuperacion::Recupera(principal, otra, error);
            if (llamada == QLatin1String("anotacion")) {
                seguimiento::Anotacion a;
                a.tipo = seguimiento::Tipo::Acuse;
                a.fecha = QDate::currentDate();
                return seguimiento::anota(1, {principal.value(QStringLiteral("ORDENCARGA")).toInt()},
                                          a, error);
            }
            return seguimiento::sustituyeExcusado(principal, otra, error);
        };
        const QString antes = VolcadoTablas(kTablas);
        {
            store::BloqueoEscritura otro;
            QString mensaje;
            QCOMPARE(otro.toma(Op::Sorteo, &mensaje), store::BloqueoEscritura::Resultado::Tomado);
            QString error;
            const store::Desenlace d =
                llama(sustituido, llamada == QLatin1String("recuperacion") ? original : reserva,
                      &error);
            QVERIFY(!d);
            QCOMPARE(d.tipo(), store::Desenlace::Tipo::Ocupado);
            QVERIFY(d.rechazo());
            QCOMPARE(error, store::mensajeOcupado(store::nombreOperacion(Op::Sorteo),
                                                  QSysInfo::machineHostName()));
            QCOMPARE(VolcadoTablas(kTablas), antes);
        }
        QString error;
        if (llamada == QLatin1String("anotacion")) {
            // A member the draw does not have: refused by the data, not by the lock.
            seguimiento::Anotacion a;
            a.tipo = seguimiento::Tipo::Acuse;
            a.fecha = QDate::currentDate();
            const store::Desenlace d = seguimiento::anota(1, {miembro + 100000}, a, &error);
            QCOMPARE(d.tipo(), store::Desenlace::Tipo::Fallo);
            QVERIFY(!d.rechazo());
        } else if (llamada == QLatin1String("excusado")) {
            // The elector of the old view is no longer a member: refused by the data.
            const store::Desenlace d = llama(original, reserva, &error);
            QCOMPARE(d.tipo(), store::Desenlace::Tipo::Fallo);
            QVERIFY(!d.rechazo());
        } else {
            // From the view of the post before the substitution.
            const store::Desenlace d =
                llama(original, llamada == QLatin1String("recuperacion") ? original : reserva,
                      &error);
            QCOMPARE(d.tipo(), store::Desenlace::Tipo::Cambiado);
            QVERIFY(d.rechazo());
            QCOMPARE(error, sustitucion::TextoPuestoCambiado());
        }
        QCOMPARE(VolcadoTablas(kTablas), antes);
    }

    // A lock goes with its holder: letting it go, or destroying it, frees it for the next.
    void liberacion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString mensaje;
        {
            store::BloqueoEscritura a;
            QCOMPARE(a.toma(Op::Sorteo, &mensaje), store::BloqueoEscritura::Resultado::Tomado);
            store::BloqueoEscritura b;
            QCOMPARE(b.toma(Op::CargaListas, &mensaje), store::BloqueoEscritura::Resultado::Ocupado);
            QCOMPARE(mensaje, store::mensajeOcupado(QStringLiteral("el sorteo"),
                                                    QSysInfo::machineHostName()));
            QVERIFY(!b.tomado());
        }
        store::BloqueoEscritura c;
        QCOMPARE(c.toma(Op::CargaCenso, &mensaje), store::BloqueoEscritura::Resultado::Tomado);
        c.libera();
        QVERIFY(!c.tomado());
        store::BloqueoEscritura d;
        QCOMPARE(d.toma(Op::Sustitucion, &mensaje), store::BloqueoEscritura::Resultado::Tomado);
    }

    // Indexes left off are not rebuilt at opening while another operation (a load that will
    // rebuild them itself) holds the lock; the next opening with the lock free rebuilds them.
    void reparacionEsperaAlQueCarga()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString error;
        QVERIFY(store::DesactivaIndices(store::DBMESAS(), store::IndicesDelCenso(), &error));
        const int apagados = int(store::IndicesInactivos(store::DBMESAS(), store::IndicesDelCenso()).size());
        QVERIFY(apagados > 0);
        {
            store::BloqueoEscritura carga;
            QCOMPARE(carga.toma(Op::CargaCenso, &error), store::BloqueoEscritura::Resultado::Tomado);
            QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
            QCOMPARE(int(store::IndicesInactivos(store::DBMESAS(), store::IndicesDelCenso()).size()),
                     apagados);
        }
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QVERIFY(store::IndicesInactivos(store::DBMESAS(), store::IndicesDelCenso()).isEmpty());
    }

    // A post changed since the list showed it (another clerk substituted or recovered it) is
    // not changed again from the old view: the clerk is told, nothing is written.
    void puestoCambiado()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QSqlRecord sustituido, original;
        QVERIFY(preparaEstado(base, &sustituido, &original));
        const QString antes = VolcadoTablas(kTablas);
        MensajesGuionados cajas;

        // The first view of the post, before the substitution: its reserve is gone, its
        // elector too.
        const QSqlRecord otraReserva = reservaDe(sustituido);
        QVERIFY(!otraReserva.isEmpty());
        QCOMPARE(sustitucion::Elige(original, &otraReserva), sustitucion::Resultado::Rechazado);
        QCOMPARE(cajas.textos().value(1), sustitucion::TextoPuestoCambiado());
        QCOMPARE(VolcadoTablas(kTablas), antes);

        // A recovery from the old view of the post, too.
        cajas.limpia();
        QCOMPARE(recuperacion::Elige(original, &original), recuperacion::Resultado::Rechazado);
        QCOMPARE(VolcadoTablas(kTablas), antes);

        // From the current view the substitution goes through.
        QCOMPARE(sustitucion::Elige(sustituido, &otraReserva), sustitucion::Resultado::Hecho);
        QVERIFY(VolcadoTablas(kTablas) != antes);
    }
};

QTEST_GUILESS_MAIN(TstBloqueo)
#include "tst_bloqueo.moc"
