/*
 * Replays what happens to drawn polling-station members after the draw and checks what the
 * tracking functions make of it. The first tests need no database: short strings of event letters
 * become event lists that are summed up into a state, a refusal or a deadline mark. The later ones
 * build a scratch database, stop the clock on a chosen day, write events through anota and read
 * them back with leeMiembros. The last group checks lists, summaries and the command-line program,
 * which runs as a separate process, so the database is closed here before it starts and reopened
 * to look at the result.
 */
#include "BaseDatosPrueba.h"
#include "tst_resultados_datos.h"

#include "draw/ListadosSeguimiento.h"
#include "draw/Seguimiento.h"
#include "store/TablasSeguimiento.h"
#include "util/Reloj.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlField>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

using namespace seguimiento;

// The data tables carry Estado values inside QVariant, through addColumn and QFETCH, which needs
// the type known to the meta-type system. The macro specialises a global template, so it has to
// stand outside the namespaces.
Q_DECLARE_METATYPE(seguimiento::Estado)

namespace {

// A sequence of events written as "N A E C R S" (one letter per event, by its TIPO).
QList<Evento> eventosDe(const QString& secuencia)
{
    // The n-th event gets id n and the date 02/05/2026 plus n-1 days, so order by id and order by
    // date agree. "N E C" gives N on 02/05, E on 03/05 and C on 04/05; tests that pass their own
    // dates depend on these.
    QList<Evento> l;
    QDate d(2026, 5, 2);
    qint64 id = 0;
    // Skipping empty parts makes the empty string give an empty list. Without it the split would
    // yield one empty part, and reading its first letter would be out of range.
    for (const QString& t : secuencia.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Evento e;
        e.id = ++id;
        // The letter itself is the value of the enumeration, the same letter stored in the TIPO
        // column, so no table of names is needed. An unknown letter is not caught here.
        e.tipo = Tipo(t.at(0).toLatin1());
        e.fecha = d;
        d = d.addDays(1);
        l << e;
    }
    return l;
}

// The draw 1 member of post k of the fixture's station A.
int miembro(int k)
{
    // Draw 1 numbers its members from 101: miembro(0) is 101 and miembro(8) is 109, while draws 2
    // and 3 begin at 201 and 301. Some expected texts and queries below spell these numbers out,
    // so a change in the numbering has to reach them too.
    return datos::ordenCarga(1, k);
}

// Fills in the type and the date and leaves the rest at its defaults. Tests that need a reason, a
// form of delivery or an agent set them on the returned copy.
Anotacion anotacion(Tipo tipo, const QDate& fecha)
{
    Anotacion a;
    a.tipo = tipo;
    a.fecha = fecha;
    return a;
}

// Counts the rows of all draws together, one for each recorded event. Taken before and after a
// refused call, it shows that nothing was written, not even for the members that would have
// passed.
int filasSeguimiento()
{
    return datos::cuenta(QStringLiteral("SELECT COUNT(*) FROM SEGUIMIENTO"));
}

// Gives a pointer into the caller's list, good only while that list lives and is not read again.
// It is null when the elector holds no post in the list, which one test uses to show that a
// replaced member has gone.
const Miembro* delElector(const QList<Miembro>& l, int ordenCarga)
{
    for (const Miembro& m : l)
        if (m.ordenCarga() == ordenCarga)
            return &m;
    return nullptr;
}

// Text of a PDF with every run of blanks, line breaks and page breaks reduced to one space, so
// that a table row can be compared as plain words. It gives an empty string if pdftotext cannot be
// run, so callers look for the program first and skip.
QString textoPdf(const QString& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// Following notifications, receipts, excuses and the board's decisions after the draw.
class TstSeguimiento : public QObject
{
    Q_OBJECT

private:
    // The "today" shared by several tests: nine days after the draw of 01/05, so a member not
    // notified by then is already past the three days allowed.
    const QDateTime m_hoy{QDate(2026, 5, 10), QTime(10, 0)};

private slots:
    // What a member's events add up to.
    void estado_data()
    {
        // enPuesto tells whether the member still holds the post in the results. It outranks the
        // events: "N A" is complete while in the post and replaced when out of it.
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<bool>("enPuesto");
        QTest::addColumn<Estado>("estado");

        QTest::newRow("nada") << "" << true << Estado::SinNotificar;
        QTest::newRow("notificado") << "N" << true << Estado::NotificadoSinAcuse;
        QTest::newRow("notificado y acuse") << "N A" << true << Estado::Completo;
        QTest::newRow("acuse sin notificación anotada") << "A" << true << Estado::Completo;
        QTest::newRow("excusa") << "N E" << true << Estado::ExcusaPendiente;
        QTest::newRow("excusa tras el acuse") << "N A E" << true << Estado::ExcusaPendiente;
        QTest::newRow("excusa aceptada") << "N E C" << true << Estado::ExcusaAceptadaSinSustituir;
        QTest::newRow("excusa aceptada y sustituido") << "N E C S" << false << Estado::Sustituido;
        // A rejection takes the member back to where the notice and the receipt had left them: "N
        // E R" still lacks the receipt, while "N A E R" has it and is complete again.
        QTest::newRow("excusa rechazada sin acuse") << "N E R" << true << Estado::NotificadoSinAcuse;
        QTest::newRow("excusa rechazada con acuse") << "N A E R" << true << Estado::Completo;
        QTest::newRow("rechazada y otra excusa") << "N E R E" << true << Estado::ExcusaPendiente;
        QTest::newRow("acuse y luego sustituido") << "N A" << false << Estado::Sustituido;
        QTest::newRow("acuse de un sustituido") << "N E C S A" << false << Estado::Sustituido;
        // The substitution was undone: the member holds the post again with the accepted excuse.
        QTest::newRow("sustitución deshecha") << "N E C S" << true
                                              << Estado::ExcusaAceptadaSinSustituir;
    }
    void estado()
    {
        // Both sides are compared as texts so that a failing row prints the words of the two
        // states.
        QFETCH(QString, eventos);
        QFETCH(bool, enPuesto);
        QFETCH(Estado, estado);
        QCOMPARE(textoEstado(resume(eventosDe(eventos), enPuesto).estado), textoEstado(estado));
    }

    // What may be recorded after what; dates outside the draw-to-today span are refused.
    void comprueba_data()
    {
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("admitida");

        // One day before the "today" of 10/05 and later than every date eventosDe gives to these
        // sequences, the last being 04/05. Rows using it are therefore accepted or refused for the
        // order of the events and not for the date.
        const QDate dia(2026, 5, 9);
        QTest::newRow("notificar") << "" << "N" << dia << true;
        QTest::newRow("notificar dos veces") << "N" << "N" << dia << false;
        QTest::newRow("notificar tras el acuse") << "A" << "N" << dia << false;
        QTest::newRow("acuse") << "N" << "A" << dia << true;
        QTest::newRow("acuse sin notificar") << "" << "A" << dia << true;
        QTest::newRow("acuse dos veces") << "N A" << "A" << dia << false;
        // A receipt may come in while an excuse awaits its decision, since the two follow separate
        // courses. A second excuse may not: the row after next is refused until the first one is
        // rejected.
        QTest::newRow("acuse con excusa pendiente") << "N E" << "A" << dia << true;
        QTest::newRow("excusa") << "N" << "E" << dia << true;
        QTest::newRow("excusa con otra pendiente") << "N E" << "E" << dia << false;
        QTest::newRow("excusa tras una aceptada") << "N E C" << "E" << dia << false;
        QTest::newRow("excusa tras una rechazada") << "N E R" << "E" << dia << true;
        QTest::newRow("aceptar") << "N E" << "C" << dia << true;
        QTest::newRow("rechazar") << "N E" << "R" << dia << true;
        QTest::newRow("decidir sin excusa") << "N" << "C" << dia << false;
        QTest::newRow("decidir dos veces") << "N E R" << "R" << dia << false;
        // The span includes both ends: 10/05 (today) and 01/05 (the draw) are accepted, 11/05 and
        // 30/04 refused. An invalid date is refused as well.
        QTest::newRow("fecha futura") << "" << "N" << QDate(2026, 5, 11) << false;
        QTest::newRow("fecha de hoy") << "" << "N" << QDate(2026, 5, 10) << true;
        QTest::newRow("antes del sorteo") << "" << "N" << QDate(2026, 4, 30) << false;
        QTest::newRow("el día del sorteo") << "" << "N" << QDate(2026, 5, 1) << true;
        QTest::newRow("sin fecha") << "" << "N" << QDate() << false;
        // eventosDe dates the excuse of "N E" on 03/05.
        QTest::newRow("decisión antes de la excusa") << "N E" << "C" << QDate(2026, 5, 2) << false;
    }
    void comprueba()
    {
        QFETCH(QString, eventos);
        QFETCH(QString, tipo);
        QFETCH(QDate, fecha);
        QFETCH(bool, admitida);
        // The answer is the reason for refusing, and an empty one means the event may be recorded.
        // Draw date and today are passed in, so this test does not touch the clock.
        const QString motivo = compruebaAnotacion(resume(eventosDe(eventos), true),
                                                  Tipo(tipo.at(0).toLatin1()), fecha,
                                                  QDate(2026, 5, 1), QDate(2026, 5, 10));
        QVERIFY2(motivo.isEmpty() == admitida, qPrintable(motivo));
    }

    // Each deadline of the law, day by day from its start (day 0): the notice within three
    // days of taking the post, an excuse within seven days of the notice, the board's decision
    // within five days of the excuse. Late only once the last day has ended; the clock is the
    // program's own, stopped on the day.
    void plazos_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<int>("dia");
        QTest::addColumn<bool>("esperada");
        // The last day on which each thing is still in time, counted from its own day 0. With 3,
        // days 0 to 3 expect no mark and days 4 to 8 expect one; with 7, only day 8 does. The loop
        // has to run past the longest term or that limit would never be crossed.
        const struct
        {
            const char* marca;
            int plazo;
        } marcas[] = {{"notificación", 3}, {"excusa", 7}, {"excusa aceptada", 7}, {"decisión", 5}};
        for (const auto& m : marcas)
            for (int dia = 0; dia <= 8; ++dia)
                QTest::addRow("%s, día %d", m.marca, dia)
                    << QString::fromUtf8(m.marca) << dia << (dia > m.plazo);
    }
    void plazos()
    {
        QFETCH(QString, marca);
        QFETCH(int, dia);
        QFETCH(bool, esperada);
        const QDate inicio(2026, 5, 1); // took the post
        const QDate notificado(2026, 5, 2);
        // Unlike eventosDe, this lets each event have its own date, which the day-by-day rows
        // need. The reason is given to all of them, though it only means something for an excuse.
        auto evento = [](Tipo tipo, const QDate& fecha, qint64 id) {
            Evento e;
            e.id = id;
            e.tipo = tipo;
            e.fecha = fecha;
            e.motivo = QStringLiteral("enfermedad");
            return e;
        };
        QList<Evento> eventos;
        QDate hoy;
        // With no events at all, the only term running is that of the notice, counted from the day
        // the post was taken.
        if (marca == QStringLiteral("notificación")) {
            hoy = inicio.addDays(dia);
        } else if (marca.startsWith(QLatin1String("excusa"))) {
            // The excuse is filed on day `dia` after the notice and looked at that day; an
            // accepted one a month later, the mark kept.
            eventos << evento(Tipo::Notificado, notificado, 1)
                    << evento(Tipo::Excusa, notificado.addDays(dia), 2);
            // Looking on the day of filing keeps the board's term at day 0, so the only mark that
            // can show is the one for a late excuse. The notice itself went out one day after the
            // post was taken, well in time.
            hoy = notificado.addDays(dia);
            if (marca == QLatin1String("excusa aceptada")) {
                // The decision comes one day after the excuse, so it is in time, and the view from
                // 01/06 checks that the lateness of the excuse is judged by its filing date and
                // does not fade once it is accepted.
                eventos << evento(Tipo::ExcusaAceptada, notificado.addDays(dia + 1), 3);
                hoy = notificado.addDays(30);
            }
        } else {
            // The excuse is filed on the day of the notice so that it cannot be late itself. The
            // board's five days then run from 02/05: on 07/05 there is no mark, on 08/05 there is.
            eventos << evento(Tipo::Notificado, notificado, 1)
                    << evento(Tipo::Excusa, notificado, 2);
            hoy = notificado.addDays(dia);
        }
        // One minute before midnight, so that the last day of a term is seen to count whole: at
        // 23:59 on day 3 the notice is still in time.
        Reloj::Fijado reloj(QDateTime(hoy, QTime(23, 59)));
        // The full name is needed: inside this class plain plazos means the test slot, which hides
        // the function of the namespace.
        const Plazos p = seguimiento::plazos(resume(eventos, true), inicio, Reloj::hoy());
        const bool marcada = marca == QStringLiteral("notificación") ? p.notificacionVencida
                             : marca == QStringLiteral("decisión")   ? p.decisionTardia
                                                                    : p.excusaFueraDePlazo;
        QCOMPARE(marcada, esperada);
        // No mark but the one of the row.
        QCOMPARE(int(p.notificacionVencida) + int(p.excusaFueraDePlazo) + int(p.decisionTardia),
                 int(esperada));
        // A member with nothing but its marks is enough for the notice text. The comparison is
        // exact, so a second notice beside the expected one would fail the row, as would any text
        // on a day still in time.
        Miembro m;
        m.plazos = p;
        const QString texto = marca == QStringLiteral("notificación")
                                  ? QStringLiteral("notificación fuera de plazo")
                              : marca == QStringLiteral("decisión")
                                  ? QStringLiteral("decisión de la Junta atrasada")
                                  : QStringLiteral("excusa fuera de plazo");
        QCOMPARE(textoAvisos(m), esperada ? texto : QString());
    }

    // A renunciation for age: from 65 years on the day it is filed, and the board cannot reject
    // it. A late excuse may still be accepted and keeps its mark.
    void renunciaPorEdad()
    {
        // The steps depend on one another: each refused attempt must leave no event behind, or the
        // valid one that follows for the same member would be turned down as an excuse already
        // pending.
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // Member 0 turns 65 on 09/05/2026, the seventh day after the notice; member 1 is 46.
        QVERIFY(base.ejecuta(QStringLiteral("UPDATE RESULT SET FENACI='1961-05-09' WHERE "
                                            "ORDENCARGA=%1")
                                 .arg(miembro(0))));
        // Stopped after the last date recorded below, 13/05, so none of the events is refused as
        // lying in the future.
        Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        QString error;
        QVERIFY(anota(1, {miembro(0), miembro(1)}, anotacion(Tipo::Notificado, QDate(2026, 5, 2)),
                      &error));
        // Born on 09/05/1961, the member is still 64 on 08/05/2026. Age is taken on the filing
        // date: the clock already says 20/05, when the member is 65, and the filing is refused all
        // the same.
        Anotacion renuncia = anotacion(Tipo::Excusa, QDate(2026, 5, 8));
        renuncia.motivo = QStringLiteral("Renuncia por edad");
        // The day before the 65th birthday: refused, and nothing is written for anybody.
        const int antes = filasSeguimiento();
        QVERIFY(!anota(1, {miembro(0)}, renuncia, &error));
        QVERIFY2(error.contains(QStringLiteral("tiene 64 años")), qPrintable(error));
        QCOMPARE(filasSeguimiento(), antes);
        renuncia.fecha = QDate(2026, 5, 9);
        QVERIFY2(anota(1, {miembro(0)}, renuncia, &error), qPrintable(error));
        // The date that was good for member 0 does not help member 1, who is 46. The refusal also
        // leaves member 1 free to file the ordinary excuse further down.
        QVERIFY(!anota(1, {miembro(1)}, renuncia, &error));
        QVERIFY2(error.contains(QStringLiteral("tiene 46 años")), qPrintable(error));
        // The board cannot reject it.
        QVERIFY(!anota(1, {miembro(0)}, anotacion(Tipo::ExcusaRechazada, QDate(2026, 5, 11)),
                       &error));
        // Refusing the rejection leaves the renunciation pending, which is why the acceptance on
        // the same date goes through next.
        QVERIFY2(error.contains(QStringLiteral("renuncia por edad no se rechaza")),
                 qPrintable(error));
        QVERIFY2(anota(1, {miembro(0)}, anotacion(Tipo::ExcusaAceptada, QDate(2026, 5, 11)),
                       &error),
                 qPrintable(error));
        // Member 1's excuse on the tenth day after the notice: late, accepted all the same,
        // the mark kept.
        Anotacion tardia = anotacion(Tipo::Excusa, QDate(2026, 5, 12));
        tardia.motivo = QStringLiteral("viaje");
        QVERIFY2(anota(1, {miembro(1)}, tardia, &error), qPrintable(error));
        QVERIFY2(anota(1, {miembro(1)}, anotacion(Tipo::ExcusaAceptada, QDate(2026, 5, 13)),
                       &error),
                 qPrintable(error));
        QList<Miembro> l;
        QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));
        const Miembro* mayor = delElector(l, miembro(0));
        // Typed as "Renuncia por edad" and read back in small letters: the reason comes back in
        // one fixed spelling, not as it was written.
        QCOMPARE(mayor->resumen.motivo, QStringLiteral("renuncia por edad"));
        QCOMPARE(mayor->resumen.estado, Estado::ExcusaAceptadaSinSustituir);
        // Filed on 09/05, exactly seven days after the notice of 02/05, so it is the last day in
        // time and carries no mark.
        QVERIFY(!mayor->plazos.excusaFueraDePlazo);
        const Miembro* tarde = delElector(l, miembro(1));
        QCOMPARE(tarde->resumen.estado, Estado::ExcusaAceptadaSinSustituir);
        QVERIFY(tarde->plazos.excusaFueraDePlazo);
        QVERIFY(textoAvisos(*tarde).contains(QStringLiteral("excusa fuera de plazo")));
    }

    void estadoDeTexto()
    {
        // Capitals, hyphens, underscores and outer blanks do not matter, but the whole name of the
        // state does: "notificado" alone gives no value. The namespace is written out because this
        // slot has the same name as the function.
        QVERIFY(seguimiento::estadoDeTexto(QStringLiteral("Sin-Notificar")) ==
                Estado::SinNotificar);
        QVERIFY(seguimiento::estadoDeTexto(QStringLiteral("excusa_aceptada_sin_sustituir")) ==
                Estado::ExcusaAceptadaSinSustituir);
        QVERIFY(seguimiento::estadoDeTexto(QStringLiteral(" completo ")) == Estado::Completo);
        QVERIFY(!seguimiento::estadoDeTexto(QStringLiteral("notificado")));
    }

    // A new database has the tables; an older one gets them when it is opened; a creation that
    // fails part of the way leaves none of its objects behind.
    void tablas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // A newly made database already answers the count, so its creation includes the table.
        QCOMPARE(filasSeguimiento(), 0);
        // Table and sequence are dropped to imitate a database from before the tracking existed.
        QVERIFY(base.ejecuta(QStringLiteral("DROP TABLE SEGUIMIENTO")));
        QVERIFY(base.ejecuta(QStringLiteral("DROP SEQUENCE GEN_SEGUIMIENTO")));
        // The index name is taken by another table: the creation fails at its last statement.
        QVERIFY(base.ejecuta(QStringLiteral("CREATE TABLE ESTORBO (A INTEGER)")));
        // Index names are unique in the whole database, not per table, so this one blocks the
        // index of the same name that the creation makes once the table and the sequence are
        // there.
        QVERIFY(base.ejecuta(
            QStringLiteral("CREATE INDEX IX_SEGUIMIENTO_MIEMBRO ON ESTORBO (A)")));
        QSqlDatabase db = store::DBMESAS();
        QString error;
        // The two queries after this look in the system catalogue for the table and the sequence:
        // both must be gone although their own statements had succeeded.
        QVERIFY(!store::aseguraTablasSeguimiento(db, &error));
        QVERIFY(error.contains(QStringLiteral("seguimiento de notificaciones")));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='SEGUIMIENTO'"))
                     .toInt(),
                 0);
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                                       "RDB$GENERATOR_NAME='GEN_SEGUIMIENTO'"))
                     .toInt(),
                 0);
        // Dropping the table drops its index too and frees the name. Without this the creation on
        // reopening would hit the same obstacle.
        QVERIFY(base.ejecuta(QStringLiteral("DROP TABLE ESTORBO")));
        // Opening the database again adds them.
        store::CierraDBMESAS();
        QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
        QCOMPARE(filasSeguimiento(), 0);
        QVERIFY(datos::creaSorteos(1));
        Reloj::Fijado reloj(m_hoy);
        // Recording one event shows that the table and its sequence can be used after being added,
        // not just that they exist.
        QVERIFY2(anota(1, {miembro(0)}, anotacion(Tipo::Notificado, QDate(2026, 5, 2)), &error),
                 qPrintable(error));
        QCOMPARE(filasSeguimiento(), 1);
    }

    // Marking many members at once: all of them, or none when one of them is refused.
    void anotaTodoONada()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        Reloj::Fijado reloj(m_hoy);
        QString error;
        // The agent's name is given with blanks around it on purpose; it must come back as
        // "PEREZ".
        Anotacion n = anotacion(Tipo::Notificado, QDate(2026, 5, 3));
        n.forma = Forma::PorAgente;
        n.agente = QStringLiteral("  PEREZ  ");
        QVERIFY2(anota(1, {miembro(0), miembro(1)}, n, &error), qPrintable(error));
        QCOMPARE(filasSeguimiento(), 2);
        // Member 0 is notified already; member 301 holds no post of draw 1.
        QVERIFY(!anota(1, {miembro(2), miembro(0), miembro(3)}, n, &error));
        QCOMPARE(filasSeguimiento(), 2);
        QVERIFY2(error.contains(QStringLiteral("APE1_101 APE2_101, NOM101: ya consta como "
                                               "notificado el 03/05/2026")),
                 qPrintable(error));
        // Being unknown to the draw refuses the group just as a repeated event does, and member 2,
        // valid by itself, again gets nothing.
        QVERIFY(!anota(1, {miembro(2), datos::ordenCarga(3, 0)}, n, &error));
        QVERIFY2(error.contains(QStringLiteral("no es miembro del sorteo nº 1")),
                 qPrintable(error));
        QCOMPARE(filasSeguimiento(), 2);
        // A member of draw 2 is followed in draw 2 only.
        QVERIFY(!anota(1, {datos::ordenCarga(2, 0)}, n, &error));
        QVERIFY2(anota(2, {datos::ordenCarga(2, 0)}, n, &error), qPrintable(error));

        QList<Miembro> l;
        QVERIFY2(leeMiembros(1, Reloj::hoy(), &l, &error), qPrintable(error));
        // Nine posts of draw 1 only, though draw 2 has members and an event of its own in the same
        // tables.
        QCOMPARE(l.size(), 9);
        const Miembro* m = delElector(l, miembro(0));
        QVERIFY(m);
        QCOMPARE(m->resumen.estado, Estado::NotificadoSinAcuse);
        QCOMPARE(m->resumen.forma, Forma::PorAgente);
        QCOMPARE(m->resumen.agente, QStringLiteral("PEREZ"));
        QCOMPARE(m->resumen.notificado, QDate(2026, 5, 3));
        // Member 2 was named in two refused calls and still counts as not notified.
        QCOMPARE(delElector(l, miembro(2))->resumen.estado, Estado::SinNotificar);
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT COUNT(*) FROM SEGUIMIENTO WHERE NUMSORTEO=2")).toInt(),
                 1);
    }

    // The list keeps only some columns of each member's row: every one of them as the whole
    // row gives it (a substitution's date included), every other column absent, and the whole
    // row still read for one member when the window needs it.
    void miembroGuardaSusColumnas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // Gives one member a substitution date and a second address line, so that these two
        // columns are compared with real values and not just blank against blank.
        QVERIFY(base.ejecuta(QStringLiteral(
            "UPDATE RESULT SET FSUSTITUCION = '2026-05-06', DOMICILIOELECTOR2 = 'PISO 3º' WHERE "
            "ORDENCARGA = %1").arg(miembro(1))));
        QString error;
        QList<Miembro> l;
        QVERIFY2(leeMiembros(1, QDate(2026, 5, 10), &l, &error), qPrintable(error));
        QCOMPARE(l.size(), 9);
        for (const Miembro& m : l) {
            QSqlRecord completa;
            QVERIFY2(leeFilaMiembro(1, m.ordenCarga(), &completa, &error), qPrintable(error));
            // The full row must have more columns than the list keeps; otherwise the comparison
            // could not tell a reduced row from a whole one.
            QVERIFY(completa.count() > DatosMiembro::columnas().size());
            for (const QString& c : DatosMiembro::columnas()) {
                const QVariant esperado = completa.value(c);
                // Values are compared by meaning, as number, date or text, because the reduced row
                // need not hold a value in the same variant type as the row read by the query.
                if (c == QLatin1String("ORDENCARGA") || c == QLatin1String("ORPV") ||
                    c == QLatin1String("ORTS"))
                    QCOMPARE(m.fila.value(c).toInt(), esperado.toInt());
                else if (c == QLatin1String("FSUSTITUCION"))
                    QCOMPARE(m.fila.value(c).toDate(), esperado.toDate());
                else
                    QCOMPARE(m.fila.value(c).toString(), esperado.toString());
            }
            // A column that is not kept gives an invalid value rather than a blank text, which
            // tells "not loaded" from "empty in the database".
            QVERIFY(!m.fila.value(QStringLiteral("MUNACI")).isValid());
        }
        const Miembro* sustituido = delElector(l, miembro(1));
        QVERIFY(sustituido);
        // For a member who came in by substitution the terms start on that day, not on the day of
        // the draw.
        QCOMPARE(sustituido->inicio(), QDate(2026, 5, 6));
        QCOMPARE(sustituido->fila.value(QStringLiteral("DOMICILIOELECTOR2")).toString(),
                 QStringLiteral("PISO 3º"));
        QSqlRecord ninguna;
        // Elector 301 holds no post in draw 1, so the read fails instead of giving an empty row as
        // if it were good.
        QVERIFY(!leeFilaMiembro(1, datos::ordenCarga(3, 0), &ninguna, &error));
    }

    // The counts per state among the members of a place, the filters, and the search by elector
    // number or document.
    void filtrosYCuentas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // Adds three members in station B, electors 150 to 152, to the nine of station A, twelve
        // in total.
        for (int k = 0; k < 3; ++k)
            QVERIFY(datos::insertaResultado(1, datos::kPuestos[k], 150 + k, QStringLiteral("B")));
        QVERIFY(base.ejecuta(QStringLiteral("UPDATE RESULT SET NIE = '0000' || ORDENCARGA")));
        Reloj::Fijado reloj(m_hoy);
        QString error;
        const QDate d(2026, 5, 4);
        // Final states: 101 notified; 102 and 150 complete; 103 with an excuse pending; 104 with
        // one accepted, though never notified. The other seven, 105 to 109 and 151 and 152, have
        // no events.
        QVERIFY(anota(1, {miembro(0), miembro(1), miembro(2), 150}, anotacion(Tipo::Notificado, d),
                      &error));
        QVERIFY(anota(1, {miembro(1), 150}, anotacion(Tipo::Acuse, d), &error));
        Anotacion excusa = anotacion(Tipo::Excusa, d);
        excusa.motivo = QStringLiteral("Enfermedad");
        QVERIFY(anota(1, {miembro(2), miembro(3)}, excusa, &error));
        QVERIFY(anota(1, {miembro(3)}, anotacion(Tipo::ExcusaAceptada, d.addDays(1)), &error));

        QList<Miembro> l;
        QVERIFY2(leeMiembros(1, Reloj::hoy(), &l, &error), qPrintable(error));
        QCOMPARE(l.size(), 12);
        // A filter with nothing set lets every member through, so the counts add up to the twelve
        // of the list: 7+1+1+1+2.
        Filtro todos;
        QMap<Estado, int> c = cuentas(l, todos);
        QCOMPARE(c.value(Estado::SinNotificar), 7);
        QCOMPARE(c.value(Estado::NotificadoSinAcuse), 1);
        QCOMPARE(c.value(Estado::ExcusaPendiente), 1);
        QCOMPARE(c.value(Estado::ExcusaAceptadaSinSustituir), 1);
        QCOMPARE(c.value(Estado::Completo), 2);
        Filtro mesaB;
        mesaB.mesa = QStringLiteral("B");
        c = cuentas(l, mesaB);
        QCOMPARE(c.value(Estado::Completo), 1);
        QCOMPARE(c.value(Estado::SinNotificar), 2);
        QCOMPARE(c.value(Estado::ExcusaPendiente), 0);
        // The state filter does not change the counts but does change the rows.
        mesaB.estado = Estado::SinNotificar;
        // Still 1 although the filter now asks for unnotified members. The counts follow the place
        // alone, so that the figure of each state stays in view whichever state is chosen.
        QCOMPARE(cuentas(l, mesaB).value(Estado::Completo), 1);
        int pasan = 0;
        for (const Miembro& m : l)
            pasan += mesaB.pasa(m) ? 1 : 0;
        QCOMPARE(pasan, 2);
        // A place with no members gives zeros and not an error: value() answers 0 for a state
        // missing from the map.
        Filtro otraSeccion;
        otraSeccion.seccion = QStringLiteral("002");
        QCOMPARE(cuentas(l, otraSeccion).value(Estado::SinNotificar), 0);

        // The excuse's details.
        const Miembro* m = delElector(l, miembro(2));
        QCOMPARE(m->resumen.motivo, QStringLiteral("Enfermedad"));
        QCOMPARE(m->resumen.excusa, d);

        // By elector number and by document, however typed.
        QList<int> i = busca(l, QStringLiteral(" 0000103 "));
        QCOMPARE(i.size(), 1);
        QCOMPARE(l.at(i.first()).ordenCarga(), miembro(2));
        // Found by document: the hyphen is ignored and the small x counts as a capital.
        i = busca(l, QStringLiteral("00000150-x"));
        QCOMPARE(i.size(), 1);
        QCOMPARE(l.at(i.first()).ordenCarga(), 150);
        QVERIFY(busca(l, QStringLiteral("999")).isEmpty());
        // A blank search finds nobody; it does not mean "everybody".
        QVERIFY(busca(l, QStringLiteral("  ")).isEmpty());
    }

    // Marks from the clock: the draw was on 01/05; stations whose president rows all hold an
    // accepted excuse come first.
    void marcasDePlazo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Station A: electors 150-158; station B, after it in the grid's order: 101-109.
        for (int k = 0; k < 9; ++k) {
            QVERIFY(datos::insertaResultado(1, datos::kPuestos[k], 150 + k, QStringLiteral("A")));
            QVERIFY(datos::insertaResultado(1, datos::kPuestos[k], miembro(k), QStringLiteral("B")));
        }
        QString error;
        {
            // Two of station B's three president rows are excused and the third excuse is still
            // pending, so the station can yet have a president and the usual order holds, with A
            // first. On 03/05, two days after the draw, no notice is late either.
            Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 3), QTime(9, 0)));
            QVERIFY(anota(1, {miembro(0), miembro(1), miembro(2)},
                          anotacion(Tipo::Excusa, QDate(2026, 5, 2)), &error));
            QVERIFY(anota(1, {miembro(0), miembro(1)},
                          anotacion(Tipo::ExcusaAceptada, QDate(2026, 5, 3)), &error));
            QList<Miembro> l;
            QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));
            QCOMPARE(l.first().mesa(), QStringLiteral("A"));
            QVERIFY(!l.first().plazos.notificacionVencida);
            QVERIFY(!delElector(l, miembro(2))->plazos.decisionTardia);
        }
        {
            // Accepting the third excuse changes the order of the stations: B moves ahead of A
            // with its nine rows together, and every one of them carries the mark, not just the
            // three president rows.
            Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 8), QTime(9, 0)));
            QVERIFY(anota(1, {miembro(2)}, anotacion(Tipo::ExcusaAceptada, QDate(2026, 5, 8)),
                          &error));
            QList<Miembro> l;
            QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));
            // Station B's three president rows cannot serve: it comes first, whole.
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(l.at(i).mesa(), QStringLiteral("B"));
                QVERIFY(l.at(i).mesaSinPresidente);
                QVERIFY(textoAvisos(l.at(i)).contains(QStringLiteral("mesa sin presidente")));
            }
            QVERIFY(!l.at(9).mesaSinPresidente);
            // Seven days after the draw nobody in station A has been notified, so its first row is
            // past the three days.
            QVERIFY(l.at(9).plazos.notificacionVencida);
            QVERIFY(textoAvisos(l.at(9)).contains(QStringLiteral("notificación fuera de plazo")));
        }
        {
            // An excuse filed on 02/05 with no decision is late from 08/05.
            Reloj::Fijado reloj(QDateTime(QDate(2026, 5, 8), QTime(9, 0)));
            // Excuse on 02/05 plus five days gives 07/05 as the last day in time. On 08/05 the
            // mark shows, and the second read, with 07/05 passed as the date, shows none:
            // leeMiembros judges by the date given and not by the stopped clock.
            QVERIFY(anota(1, {150}, anotacion(Tipo::Excusa, QDate(2026, 5, 2)), &error));
            QList<Miembro> l;
            QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));
            QVERIFY(delElector(l, 150)->plazos.decisionTardia);
            QVERIFY(leeMiembros(1, QDate(2026, 5, 7), &l, &error));
            QVERIFY(!delElector(l, 150)->plazos.decisionTardia);
        }
    }

    // An accepted excuse leads to the substitution the results page makes, linked to its
    // record; the substitute starts unnotified, with the deadline counted from the substitution.
    void excusaASustitucion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(3));
        Reloj::Fijado reloj(m_hoy);
        QString error;
        // Both are copies of rows as they stand now: the holder of the first president post in
        // draw 1 (101) and of the same post in draw 2 (201), who will take over. They are not
        // refreshed later, and the last attempt relies on that.
        const QSqlRecord principal = datos::fila(1, QStringLiteral("P"), QStringLiteral("T"), 1, 1);
        const QSqlRecord reserva = datos::fila(2, QStringLiteral("P"), QStringLiteral("T"), 1, 1);
        QVERIFY(!principal.isEmpty() && !reserva.isEmpty());
        // Without an accepted excuse nothing is done.
        QVERIFY(anota(1, {miembro(0)}, anotacion(Tipo::Excusa, QDate(2026, 5, 5)), &error));
        // The excuse is recorded but not yet decided, and that is not enough. The checks that
        // follow make sure that the post and the record of changes are as they were.
        QVERIFY(!sustituyeExcusado(principal, reserva, &error));
        QVERIFY2(error.contains(QStringLiteral("no tiene ninguna excusa aceptada")),
                 qPrintable(error));
        QCOMPARE(datos::fila(1, QStringLiteral("P"), QStringLiteral("T"), 1, 1)
                     .value(QStringLiteral("ORDENCARGA"))
                     .toInt(),
                 miembro(0));
        QCOMPARE(datos::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO")), 0);

        QVERIFY(anota(1, {miembro(0)}, anotacion(Tipo::ExcusaAceptada, QDate(2026, 5, 9)),
                      &error));
        QVERIFY2(sustituyeExcusado(principal, reserva, &error), qPrintable(error));
        const QSqlRecord ahora = datos::fila(1, QStringLiteral("P"), QStringLiteral("T"), 1, 1);
        // Elector 201 now holds the post in draw 1, and the row has the substitution dated by the
        // stopped clock.
        QCOMPARE(ahora.value(QStringLiteral("ORDENCARGA")).toInt(), datos::ordenCarga(2, 0));
        QCOMPARE(ahora.value(QStringLiteral("FSUSTITUCION")).toDate(), m_hoy.date());
        QCOMPARE(datos::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO WHERE TIPO='S'")),
                 1);
        // Joins the tracking event with the change it came from: one row of type S for 101, naming
        // 201 as substitute and pointing to an existing change record.
        QCOMPARE(datos::cuenta(QStringLiteral(
                     "SELECT COUNT(*) FROM SEGUIMIENTO s JOIN ACTA_CAMBIO c ON c.ID = s.ID_CAMBIO "
                     "WHERE s.TIPO='S' AND s.ORDENCARGA=101 AND s.SUSTITUTO=201")),
                 1);
        QList<Miembro> l;
        QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));
        // The list follows who holds the posts today, so 101 is no longer in it even though the
        // events of 101 remain.
        QVERIFY(!delElector(l, miembro(0)));
        const Miembro* nuevo = delElector(l, datos::ordenCarga(2, 0));
        QVERIFY(nuevo);
        QCOMPARE(nuevo->resumen.estado, Estado::SinNotificar);
        QCOMPARE(nuevo->inicio(), m_hoy.date());
        // The post was taken on 10/05, so the three days start then. Counted from the draw of
        // 01/05 the notice would already be six days late.
        QVERIFY(!nuevo->plazos.notificacionVencida);
        // The replaced member takes nothing more; a second substitution is refused.
        QVERIFY(!anota(1, {miembro(0)}, anotacion(Tipo::Acuse, QDate(2026, 5, 10)), &error));
        // The same copies again: principal still says 101, but the post now belongs to 201. The
        // current holder is checked, so a stale copy cannot make a second change.
        QVERIFY(!sustituyeExcusado(principal, reserva, &error));
        QVERIFY2(error.contains(QStringLiteral("ya no es miembro del sorteo nº 1")),
                 qPrintable(error));
        QCOMPARE(datos::cuenta(QStringLiteral("SELECT COUNT(*) FROM ACTA_CAMBIO")), 1);
    }

    // A receipts file: every line must name exactly one member, or none is taken.
    void lista_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("ordenes");
        QTest::addColumn<QStringList>("errores"); // beginnings of the messages

        // One file may mix elector numbers and documents, in small letters, with outer blanks and
        // with either kind of line ending.
        QTest::newRow("números y documentos")
            << "NIE101\n00000103X\r\n  nie105  \n" << QList<int>{101, 103, 105} << QStringList();
        // The number and the document of the same elector count as one: three lines naming 102
        // give a single entry.
        QTest::newRow("líneas en blanco y repetidos")
            << "\n NIE102\n\nNIE102\n00000102x\n\n" << QList<int>{102} << QStringList();
        // The members found are still handed over when a line is wrong, here 101 and 103. Only the
        // returned false says that the list must not be used.
        QTest::newRow("uno desconocido")
            << "NIE101\nNIE999\nNIE103" << QList<int>{101, 103}
            << QStringList{QStringLiteral("Línea 2: «NIE999» no es")};
        QTest::newRow("un número de dos miembros")
            << "DOBLE\nNIE101" << QList<int>{101}
            << QStringList{QStringLiteral("Línea 1: «DOBLE» es de 2 miembros")};
        // A file of blank lines is not an error: the function returns true with no members, so an
        // empty list is left to the caller to deal with.
        QTest::newRow("vacío") << "\n \n" << QList<int>() << QStringList();
    }
    void lista()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, ordenes);
        QFETCH(QStringList, errores);
        // The members are made in memory with just the three columns the matching looks at; no
        // database is needed.
        QList<Miembro> l;
        for (int oc = 101; oc <= 109; ++oc) {
            Miembro m;
            m.fila.setValue(QStringLiteral("ORDENCARGA"), oc);
            // Electors 108 and 109 share a wrong number, as a badly typed census could give.
            m.fila.setValue(QStringLiteral("NIE"),
                            oc >= 108 ? QStringLiteral("DOBLE") : QStringLiteral("NIE%1").arg(oc));
            // Eight digits and an X, so elector 103 has the document 00000103X.
            m.fila.setValue(QStringLiteral("IDENTIFICADOR"),
                            QStringLiteral("%1X").arg(oc, 8, 10, QLatin1Char('0')));
            l << m;
        }
        QList<int> halladas;
        QStringList mensajes;
        // True only when there is no message at all, so the result and the list of messages have
        // to agree in every row.
        QCOMPARE(miembrosDeLista(texto, l, &halladas, &mensajes), errores.isEmpty());
        QCOMPARE(halladas, ordenes);
        QCOMPARE(mensajes.size(), errores.size());
        for (int i = 0; i < errores.size(); ++i)
            QVERIFY2(mensajes.at(i).startsWith(errores.at(i)), qPrintable(mensajes.at(i)));
    }

    // What `notificar --fichero` is given that is not a list of numbers: refused at once with
    // the reason (status 2), never read without end nor waited on, and nothing recorded.
    void notificarFicheroNoValido_data()
    {
        QTest::addColumn<QString>("fichero"); // @ is the office folder
        QTest::addColumn<QString>("motivo");
        QTest::newRow("/dev/zero") << "/dev/zero" << "no es un fichero normal";
        QTest::newRow("tubería sin escritor") << "@/tuberia" << "no es un fichero normal";
        QTest::newRow("carpeta") << "@" << "no es un fichero normal";
        QTest::newRow("línea sin fin") << "@/larga.txt" << "Línea 2 del fichero";
        QTest::newRow("demasiado grande") << "@/grande.txt" << "demasiado grande";
        QTest::newRow("no existe") << "@/no-existe.txt" << "No se puede leer el fichero";
    }
    void notificarFicheroNoValido()
    {
        QFETCH(QString, fichero);
        QFETCH(QString, motivo);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        QVERIFY(base.ejecuta(QStringLiteral("UPDATE RESULT SET NIE = 'NIE' || ORDENCARGA")));
        // The program opens the database from its own process, and the embedded engine lets only
        // one process at a time have it open.
        store::CierraDBMESAS();
        const QDir oficina(base.carpeta());
        // Opening a pipe to read waits until somebody opens it to write, and here nobody does. A
        // program that opened it without looking first at what it is would hang.
        QVERIFY(::mkfifo(QFile::encodeName(oficina.filePath(QStringLiteral("tuberia"))).constData(),
                         0600) == 0);
        {
            QFile f(oficina.filePath(QStringLiteral("larga.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("NIE101\n" + QByteArray(5000, '1') + "\n");
        }
        {
            QFile f(oficina.filePath(QStringLiteral("grande.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray linea("NIE101\n");
            // About 17 MB of a line that is valid by itself, so size is the only reason left to
            // refuse the file.
            for (int i = 0; i < (17 << 20) / linea.size(); ++i)
                f.write(linea);
        }
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI_PATH),
                {QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("notificar"),
                 QStringLiteral("--sorteo"), QStringLiteral("1"), QStringLiteral("--fichero"),
                 fichero.replace(u'@', base.carpeta())});
        // The time limit is part of the test: reading /dev/zero or waiting on the pipe would never
        // end. If it runs out, the destructor of QProcess kills the program.
        QVERIFY2(p.waitForFinished(20000), "notificar did not end");
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // Status 2 stands for something that cannot be used as a list at all; a readable list with
        // a wrong line ends in 1, as the command-line test below shows.
        QVERIFY2(p.exitCode() == 2, qPrintable(err));
        QVERIFY2(err.contains(motivo), qPrintable(err));
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(datos::cuenta(QStringLiteral("SELECT COUNT(*) FROM SEGUIMIENTO")), 0);
    }

    // The command line: receipts from a file, all or nothing, and the exports.
    void lineaDeOrdenes()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        QVERIFY(base.ejecuta(QStringLiteral("UPDATE RESULT SET NIE = 'NIE' || ORDENCARGA")));
        store::CierraDBMESAS();
        // Gives the exit status, or -1 if the program did not start or finish in time and -2 if it
        // crashed, so neither can pass for a status expected here. Error output comes before
        // normal output in the joined text.
        auto cli = [&](const QStringList& args, QString* salida = nullptr) {
            QProcess p;
            p.start(QStringLiteral(QUORVEL_CLI_PATH),
                    QStringList{QStringLiteral("--carpeta"), base.carpeta()} + args);
            if (!p.waitForFinished(120000))
                return -1;
            if (salida)
                *salida = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        };
        // Returns the full path of the written file, or an empty string if it could not be opened.
        auto escribe = [&](const QString& nombre, const QByteArray& contenido) {
            QFile f(QDir(base.carpeta()).filePath(nombre));
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            f.write(contenido);
            return f.fileName();
        };
        // Opens the database just for the count and closes it again, because the next run of the
        // program needs it free. Gives -1 if it cannot be opened, which no comparison below
        // accepts.
        auto acuses = [&] {
            const bool abierta = store::ConectaDBMESAS(base.config(), nullptr);
            const int n = abierta ? datos::cuenta(QStringLiteral(
                                        "SELECT COUNT(*) FROM SEGUIMIENTO WHERE TIPO='A'"))
                                  : -1;
            store::CierraDBMESAS();
            return n;
        };
        QString salida;
        const QString malo = escribe(QStringLiteral("malo.txt"), "NIE101\r\nNIE102\r\n12345\r\n");
        QCOMPARE(cli({QStringLiteral("notificar"), QStringLiteral("--sorteo"), QStringLiteral("1"),
                      QStringLiteral("--fichero"), malo, QStringLiteral("--fecha"),
                      QStringLiteral("05/05/2026")},
                     &salida),
                 1);
        QVERIFY2(salida.contains(QStringLiteral("Línea 3: «12345»")), qPrintable(salida));
        QCOMPARE(acuses(), 0);
        const QString bueno = escribe(QStringLiteral("bueno.txt"), "NIE101\nNIE102\n");
        QCOMPARE(cli({QStringLiteral("notificar"), QStringLiteral("--sorteo"), QStringLiteral("1"),
                      QStringLiteral("--fichero"), bueno, QStringLiteral("--fecha"),
                      QStringLiteral("05/05/2026")},
                     &salida),
                 0);
        QVERIFY2(salida.contains(QStringLiteral("2 acuses de recibo anotados con fecha 05/05/2026")),
                 qPrintable(salida));
        QCOMPARE(acuses(), 2);
        // The same file again: both have their receipt already; nothing is added.
        QCOMPARE(cli({QStringLiteral("notificar"), QStringLiteral("--sorteo"), QStringLiteral("1"),
                      QStringLiteral("--fichero"), bueno, QStringLiteral("--fecha"),
                      QStringLiteral("05/05/2026")},
                     &salida),
                 1);
        // Repeating a file is an error and not a silent success: status 1, and the count stays at
        // 2.
        QVERIFY2(salida.contains(QStringLiteral("ya tiene el acuse de recibo")), qPrintable(salida));
        QCOMPARE(acuses(), 2);
        // There is only draw 1. A draw that does not exist gives 2, unlike the 1 given when the
        // draw is right and its members are refused.
        QCOMPARE(cli({QStringLiteral("notificar"), QStringLiteral("--sorteo"), QStringLiteral("4"),
                      QStringLiteral("--fichero"), bueno}),
                 2);

        const QString hoja = QDir(base.carpeta()).filePath(QStringLiteral("completos.xls"));
        QCOMPARE(cli({QStringLiteral("notificaciones"), QStringLiteral("--sorteo"),
                      QStringLiteral("1"), QStringLiteral("--estado"), QStringLiteral("completo"),
                      QStringLiteral("--salida"), hoja},
                     &salida),
                 0);
        QVERIFY2(salida.contains(QStringLiteral("(2 miembros)")), qPrintable(salida));
        QFile h(hoja);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString sylk = QString::fromUtf8(h.readAll());
        // The quotes are part of the search: they pin the whole cell, so a longer surname
        // beginning the same way would not match. 102 has a receipt and 103 does not.
        QVERIFY(sylk.contains(QStringLiteral("\"APE1_102\"")));
        QVERIFY(!sylk.contains(QStringLiteral("\"APE1_103\"")));
        QCOMPARE(cli({QStringLiteral("notificaciones"), QStringLiteral("--sorteo"),
                      QStringLiteral("1"), QStringLiteral("--estado"), QStringLiteral("hecho"),
                      QStringLiteral("--salida"), hoja},
                     &salida),
                 2);
        QVERIFY(salida.contains(QStringLiteral("Estado no válido")));
        const QString resumen = QDir(base.carpeta()).filePath(QStringLiteral("resumen.pdf"));
        QCOMPARE(cli({QStringLiteral("notificaciones"), QStringLiteral("--sorteo"),
                      QStringLiteral("1"), QStringLiteral("--resumen"), QStringLiteral("--salida"),
                      resumen}),
                 0);
        QVERIFY(QFileInfo(resumen).size() > 0);
        // Leaves the database open again, as it was when the test began.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
    }

    // The sheet and the PDF lists hold the filter's members; the summary adds up by district.
    void listados()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // Adds a second station of nine members, electors 150 to 158, and then moves it to
        // district 02 so that the summary has two districts to add up.
        for (int k = 0; k < 9; ++k)
            QVERIFY(datos::insertaResultado(1, datos::kPuestos[k], 150 + k, QStringLiteral("B")));
        QVERIFY(base.ejecuta(QStringLiteral("UPDATE RESULT SET DISTRITO='02' WHERE MESA='B'")));
        Reloj::Fijado reloj(m_hoy);
        QString error;
        const QDate d(2026, 5, 4);
        QList<int> todosB;
        for (int k = 0; k < 9; ++k)
            todosB << 150 + k;
        // Station B gets receipts without any notice, which already makes its members complete. In
        // station A only 101 has an event, a notice without receipt.
        QVERIFY(anota(1, todosB, anotacion(Tipo::Acuse, d), &error));
        QVERIFY(anota(1, {miembro(0)}, anotacion(Tipo::Notificado, d), &error));
        QList<Miembro> l;
        QVERIFY(leeMiembros(1, Reloj::hoy(), &l, &error));

        const QList<ResumenDistrito> r = resumenPorDistrito(l);
        // One row for each district and a last one with the total.
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).distrito, QStringLiteral("01"));
        QCOMPARE(r.at(0).mesas, 1);
        QCOMPARE(r.at(0).mesasCompletas, 0);
        QCOMPARE(r.at(0).porEstado.value(Estado::NotificadoSinAcuse), 1);
        // The eight unnotified members of district 01; the ninth, 101, was notified on 04/05 and
        // is not counted as late here.
        QCOMPARE(r.at(0).fueraDePlazo, 8); // 10/05 is well past the third day
        QCOMPARE(r.at(1).mesasCompletas, 1);
        QCOMPARE(r.at(2).distrito, QStringLiteral("Total"));
        QCOMPARE(r.at(2).miembros, 18);
        QCOMPARE(r.at(2).porEstado.value(Estado::Completo), 9);

        QTemporaryDir dir;
        Filtro f;
        // Eight members pass, 102 to 109, and the count of the state's text in the sheet has to be
        // that same 8.
        f.estado = Estado::SinNotificar;
        const QString hoja = dir.filePath(QStringLiteral("s.xls"));
        QVERIFY2(exportaHoja(l, f, hoja, &error), qPrintable(error));
        // Members' names and documents: never readable by other users.
        QVERIFY(!(QFileInfo(hoja).permissions() & QFileDevice::ReadOther));
        QFile h(hoja);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString sylk = QString::fromUtf8(h.readAll());
        QVERIFY(sylk.contains(QStringLiteral("\"APE1_102\"")));
        QVERIFY(!sylk.contains(QStringLiteral("\"APE1_101\""))); // notified
        QVERIFY(!sylk.contains(QStringLiteral("\"APE1_150\""))); // complete
        QVERIFY(sylk.contains(QStringLiteral("\"notificación fuera de plazo\"")));
        QCOMPARE(sylk.count(QStringLiteral("\"sin notificar\"")), 8);

        // The folder does not exist and is not created for the occasion: the export fails.
        QVERIFY(!exportaHoja(l, f, dir.filePath(QStringLiteral("no/existe.xls")), &error));

        // Skipping leaves the test at this point, so the checks on the summary and the sheet stand
        // before it and run even without the program.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF back");
        const QString lista = dir.filePath(QStringLiteral("l.pdf"));
        // An empty filter takes in all 18 members, complete ones too, so both stations must appear
        // with their headings.
        QVERIFY2(exportaListaPdf(l, Filtro(), 1, Reloj::hoy(), lista, &error), qPrintable(error));
        QVERIFY(!(QFileInfo(lista).permissions() & QFileDevice::ReadOther));
        const QString t = textoPdf(lista);
        QVERIFY2(t.contains(QStringLiteral("Distrito 01 Sección 001A Mesa A")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Distrito 02 Sección 001A Mesa B")));
        QVERIFY2(t.contains(QStringLiteral("Firma del miembro")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("APE1_158 APE2_158, NOM158")));
        QVERIFY(t.contains(QStringLiteral("página 2 de 2")));
        const QString resumen = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY2(exportaResumenPdf(l, 1, Reloj::hoy(), resumen, &error), qPrintable(error));
        const QString tr = textoPdf(resumen);
        // The row of totals read across: it opens with 2 stations, 1 of them complete, and after
        // the 18 members come the states, 8 unnotified, 1 without receipt, two zeros and 9
        // complete, which add up to 18; the last 8 are those past a term.
        QVERIFY2(tr.contains(QStringLiteral("Total 2 1 0 18 8 1 0 0 9 8")), qPrintable(tr));
        QVERIFY(tr.contains(QStringLiteral("página 1 de 1")));
        // A folder that cannot be written leaves no file and says so.
        QVERIFY(!exportaResumenPdf(l, 1, Reloj::hoy(), dir.filePath(QStringLiteral("no/r.pdf")),
                                   &error));
        QVERIFY(error.contains(QStringLiteral("no/r.pdf")));
    }

    // The agents' delivery list gives names, posts and addresses whole: wrapped, or in a
    // smaller type, never cut with "…".
    void listaDeEntregaSinCortes()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF back");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(1));
        // Address, surnames and name are longer than a column would normally hold, to force the
        // list to wrap them or shrink the type.
        const QString domicilio =
            QStringLiteral("CALLE HERMANOS MARTÍNEZ DE LA ROSA Y VILLARREAL 125 IZQ");
        const QString apellido = QStringLiteral("FERNÁNDEZ-CASTELLANOS");
        QVERIFY(base.ejecuta(
            QStringLiteral("UPDATE RESULT SET DOMICILIOELECTOR1='%1', DOMICILIOELECTOR2='PISO 4 "
                           "PUERTA B', APELLIDO1='%2', APELLIDO2='DE LA TORRE-MALDONADO', "
                           "NOMBRE='MARÍA ÁNGELES' WHERE ORDENCARGA=%3")
                .arg(domicilio, apellido)
                .arg(miembro(0))));
        QList<Miembro> l;
        QString error;
        // The date is passed directly to the reading and to the list, so no stopped clock is
        // needed here.
        QVERIFY(leeMiembros(1, QDate(2026, 5, 2), &l, &error));
        QTemporaryDir dir;
        const QString lista = dir.filePath(QStringLiteral("l.pdf"));
        QVERIFY2(exportaListaPdf(l, Filtro(), 1, QDate(2026, 5, 2), lista, &error),
                 qPrintable(error));
        QProcess p;
        // Raw mode gives the text in the order it was drawn and not by its place on the page,
        // unlike textoPdf, which keeps the layout.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), lista, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString t = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(!t.contains(QStringLiteral("…")), qPrintable(t));
        // Looked for word by word, because a wrapped cell may have other text between its lines. A
        // line break between words is accepted; a word cut short is not found and is named in the
        // failure.
        for (const QString& palabra :
             (domicilio + QStringLiteral(" PISO 4 PUERTA B ") + apellido +
              QStringLiteral(" DE LA TORRE-MALDONADO, MARÍA ÁNGELES PRESIDENTE"))
                 .split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(t.contains(palabra), qPrintable(palabra + QStringLiteral(" falta en: ") + t));
    }
};

// Supplies main() and runs the private slots, calling a _data slot first and then its test once
// per row. The class is declared in this source file, so the moc output has to be included after
// it for the Q_OBJECT parts to be defined.
QTEST_MAIN(TstSeguimiento)
#include "tst_seguimiento.moc"
