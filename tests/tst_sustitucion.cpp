/*
 * Drives the substitution and recovery of main-draw members against a test database and checks
 * both the stored rows and the boxes shown. The usual path is creaSorteos to fill draws 1 to n,
 * fila or delElector to read a member and a reserve, then a call into sustitucion, recuperacion or
 * one of the dialogs. MensajesGuionados stands in for the user: it records the boxes and supplies
 * the answers, so it has to exist before the call that may ask. RESULT holds the current draws and
 * RESULTBCK the backups, and the tests follow one elector through both. Electors are numbered by
 * draw and post, so 105 is the fifth post of draw 1 and 205 its counterpart in draw 2.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"
#include "VolcadoTablas.h"
#include "tst_resultados_datos.h"

#include "draw/Recuperacion.h"
#include "draw/Resultados.h"
#include "draw/ResultadosModelo.h"
#include "draw/Sustitucion.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/ui/Recuperaelector.h"
#include "draw/ui/RejillaResultados.h"
#include "draw/ui/Sustituciones.h"
#include "util/Reloj.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlField>
#include <QTimer>
#include <QtTest>

using datos::cuenta;
using datos::delElector;
using datos::fila;

// Substitution of a member of the main draw by a reserve elector, and its undoing.
class TstSustitucion : public QObject
{
    Q_OBJECT

private:
    // Instant to which traslado pins the clock. The time of day is there to show that FSUSTITUCION
    // ends up as the plain date 20/05/2026.
    const QDateTime m_hoy{QDate(2026, 5, 20), QTime(17, 45, 12)};

    // ORDENCARGA identifies an elector across RESULT and RESULTBCK, so the tests compare it to
    // tell who holds a post.
    static int ordenDe(const QSqlRecord& r)
    {
        return r.value(QStringLiteral("ORDENCARGA")).toInt();
    }

    // The substitution of a post by elector `orden`, answering Yes.
    static sustitucion::Resultado sustituye(const QSqlRecord& principal, int orden)
    {
        // The elector is looked up by number in RESULT whatever its draw, so the caller doesn't
        // say which reserve draw it comes from. This has to happen before the transfer, which
        // removes that row.
        const QSqlRecord reserva = delElector(QStringLiteral("RESULT"), orden);
        // An elector that isn't found gives an empty record, handed on as a null pointer. The
        // answer to the question comes from the MensajesGuionados held by the caller: it is Yes
        // unless responde(false) was called, as in preguntaYRespuestaNo.
        return sustitucion::Elige(principal, reserva.isEmpty() ? nullptr : &reserva);
    }

    // Rows of RESULTBCK as "ordencarga/numsorteo/apellido1", sorted.
    static QStringList copias()
    {
        // Reads through the application's own connection. A backed-up elector 101 of draw 1 comes
        // out as "101/1/APE1_101/INFO 101", which lets a whole table be compared as one list.
        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT ordencarga, numsorteo, apellido1, infoadicmesa FROM "
                              "resultbck ORDER BY ordencarga"));
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1/%2/%3/%4")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toString(), q.value(3).toString());
        return l;
    }

    // Runs `accion` on the next modal dialog that opens while `disparo` runs.
    template <typename Dialogo>
    static void conDialogo(std::function<void()> disparo, std::function<void(Dialogo*)> accion)
    {
        // Set from inside the timer lambda, so that a button that opens no dialog makes the test
        // fail instead of passing with its checks skipped.
        bool visto = false;
        // The zero timer can't fire until an event loop runs, which here is the one the modal
        // dialog starts inside disparo. The lambda must therefore be queued before disparo is
        // called. It uses this frame's locals by reference, so disparo has to stay blocked until
        // the dialog closes.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
            QVERIFY(d);
            visto = true;
            accion(d);
            // A failed check inside accion just returns from that lambda and may leave the dialog
            // open. Rejecting it here ends its event loop, without which disparo would not return
            // and the test run would hang.
            if (d->isVisible())
                d->reject();
        });
        disparo();
        QVERIFY(visto);
    }

private slots:
    // Same names in any case are copied, nulls included; fields the source lacks stay.
    void copiaRegistro()
    {
        // The source differs from the destination in three ways: one name in lower case, one date
        // left null and one field, SOBRA, that the destination doesn't have.
        QSqlRecord origen;
        origen.append(QSqlField(QStringLiteral("nombre"), QMetaType(QMetaType::QString)));
        origen.append(QSqlField(QStringLiteral("FSUSTITUCION"), QMetaType(QMetaType::QDate)));
        origen.append(QSqlField(QStringLiteral("SOBRA"), QMetaType(QMetaType::Int)));
        origen.setValue(0, QStringLiteral("ANA"));
        origen.setValue(2, 7);
        QSqlRecord destino;
        destino.append(QSqlField(QStringLiteral("NOMBRE"), QMetaType(QMetaType::QString)));
        destino.append(QSqlField(QStringLiteral("FSUSTITUCION"), QMetaType(QMetaType::QDate)));
        destino.append(QSqlField(QStringLiteral("ORPV"), QMetaType(QMetaType::Int)));
        // A date is set beforehand so that the null in the source has something to erase; with an
        // empty destination the later isNull check would prove nothing.
        destino.setValue(1, QDate(2026, 1, 2));
        destino.setValue(2, 3);
        sustitucion::CopiaRegistro(origen, destino);
        // Still three fields: SOBRA is not added to the destination. NOMBRE takes "ANA" despite
        // the different case, the date turns null, and ORPV keeps its 3 because the source has no
        // such field.
        QCOMPARE(destino.count(), 3);
        QCOMPARE(destino.value(0).toString(), QStringLiteral("ANA"));
        QVERIFY(destino.isNull(1));
        QCOMPARE(destino.value(2).toInt(), 3);
    }

    void sinSorteosAuxiliares()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Draw 1 alone leaves no reserve elector to take, which is the case that must be refused.
        QVERIFY(datos::creaSorteos(1));
        MensajesGuionados cajas;
        QVERIFY(!sustitucion::PuedeSustituir());
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Error);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("No hay sorteos auxiliares"));
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("** NO HAY SORTEOS AUXILIARES **\r\rPara poder sustituir a un "
                                "elector en el sorteo principal (nº 1), antes debe generar\r"
                                "sorteos auxiliares (nº 2 y 3)."));

        // One row in draw 3 is enough, even with draw 2 empty: the check is about there being a
        // reserve elector, not about complete reserve draws.
        QVERIFY(datos::insertaResultado(3, datos::kPuestos[0], 301));
        // Drops the error box recorded above, so the empty list below speaks for the second call
        // alone.
        cajas.limpia();
        QVERIFY(sustitucion::PuedeSustituir());
        QVERIFY(cajas.cajas().isEmpty());
    }

    // The dialog proposes the draw-2 row of the same post, marks its names and stands on it;
    // once that row has been used no row is marked and the first row is current.
    void propuesta_data()
    {
        QTest::addColumn<int>("puesto");     // index into datos::kPuestos
        QTest::addColumn<bool>("usada");     // the draw-2 row of the post is gone
        QTest::addColumn<int>("filaActual"); // expected current row of the list
        QTest::addColumn<int>("elegido");    // ORDENCARGA of the current row

        // Presidents' list of draws 2 and 3: 201 202 203 301 302 303 (titular first).
        QTest::newRow("presidente titular") << 0 << false << 0 << 201;
        // Post 2 is the third president, 203 in draw 2, and the two rows 201 and 202 come before
        // it, hence row 2.
        QTest::newRow("presidente 2º suplente") << 2 << false << 2 << 203;
        // Vocales' list ordered AB, PV, ORPV, ORTS: 204 205 206 207 208 209, then draw 3.
        QTest::newRow("2º vocal titular") << 4 << false << 1 << 205;
        // Post 7 is the fifth vocal. With 204 at row 0, its counterpart 208 falls on row 4.
        QTest::newRow("2º vocal 1º suplente") << 7 << false << 4 << 208;
        // With 201 deleted the list starts at 202, so row 0 is current although it belongs to
        // another post.
        QTest::newRow("usada: primera fila") << 0 << true << 0 << 202;
        QTest::newRow("vocal usada: primera fila") << 3 << true << 0 << 205;
    }
    void propuesta()
    {
        QFETCH(int, puesto);
        QFETCH(bool, usada);
        QFETCH(int, filaActual);
        QFETCH(int, elegido);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(3));
        // Deleting the counterpart in draw 2 imitates an earlier substitution that used it up; for
        // post 0 that is elector 201.
        if (usada)
            QVERIFY(base.ejecuta(QStringLiteral("DELETE FROM result WHERE ordencarga=%1")
                                     .arg(datos::ordenCarga(2, puesto))));
        const datos::Puesto& p = datos::kPuestos[puesto];
        // The member is found by its post (PV, TS, ORPV, ORTS) and not by number, just as the
        // dialog has to match the reserve row.
        const QSqlRecord principal =
            fila(1, QString::fromLatin1(p.pv), QString::fromLatin1(p.ts), p.orpv, p.orts);
        QVERIFY(!principal.isEmpty());

        // Must be in place before the dialog is built, because the constructor itself can show a
        // box when no reserves are left.
        MensajesGuionados cajas;
        TVSustituciones dialogo(principal);
        QVERIFY(cajas.cajas().isEmpty());
        // Three presidents or six vocales per reserve draw, draws 2 and 3.
        const int lista = (p.pv[0] == 'P' ? 6 : 12) - (usada ? 1 : 0);
        // The list has the reserves of the same PV in both draws: 6 for a president or 12 for a
        // vocal, and 5 or 11 once the counterpart is gone.
        QCOMPARE(dialogo.modelo()->rowCount(), lista);
        QCOMPARE(dialogo.rejilla()->filaActual(), filaActual);
        QCOMPARE(ordenDe(*dialogo.elegida()), elegido);
        // The current row and the proposal are separate things: with the counterpart used, row 0
        // is current but filaPropuesta gives -1, so nothing counts as proposed.
        QCOMPARE(dialogo.filaPropuesta(), usada ? -1 : filaActual);

        // Lime on the names of the proposed row only.
        const int columna = dialogo.modelo()->columnaDe(QStringLiteral("APELLIDO2"));
        for (int r = 0; r < dialogo.modelo()->rowCount(); ++r) {
            const QVariant fondo =
                dialogo.modelo()->data(dialogo.modelo()->index(r, columna), Qt::BackgroundRole);
            // A row without a mark gives an invalid QVariant, whose QColor is invalid too and so
            // differs from lime. That lets one comparison cover marked and unmarked rows.
            const bool lima = fondo.value<QColor>() == QColor(0, 255, 0);
            QCOMPARE(lima, !usada && r == filaActual);
        }
    }

    // Choosing another elector than the proposed (green) one while it is free asks first; No
    // changes nothing, Yes goes on to the usual question and the transfer.
    void otroQueElPropuesto()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(3));
        MensajesGuionados cajas;
        TVSustituciones dialogo(fila(1, "P", "T", 1, 1));
        // For the first president the proposal is 201 at row 0, so the row after it is 202, a
        // reserve for another post.
        const int propuesta = dialogo.filaPropuesta();
        QVERIFY(propuesta >= 0);
        const int otra = propuesta + 1;
        dialogo.rejilla()->ponFilaActual(otra);
        // Read from the dialog after moving the row, to have the number at hand for the two
        // database counts below.
        const int elegido = ordenDe(*dialogo.elegida());
        QVERIFY(elegido != ordenDe(dialogo.modelo()->registro(propuesta)));
        // A No to the first question must stop there: one box is recorded and the transfer
        // question doesn't follow.
        cajas.responde(false);
        dialogo.findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
        QCOMPARE(cajas.cajas().size(), 1);
        QVERIFY(cajas.cajas().first().pregunta);
        // The preset button is No, so pressing Enter by reflex doesn't accept an elector other
        // than the proposed one.
        QVERIFY(cajas.cajas().first().defaultNo);
        QVERIFY2(cajas.textos().first().contains(QStringLiteral("no es el suplente propuesto")),
                 qPrintable(cajas.textos().first()));
        // The chosen reserve must not have reached draw 1 after the No.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=1 AND "
                                       "ordencarga=%1")
                            .arg(elegido)),
                 0);
        // The proposed one is taken without the extra question.
        cajas.limpia();
        // The No is scripted again because the list of boxes was just cleared. It goes to the
        // transfer question, now the first to appear.
        cajas.responde(false); // to the transfer question: nothing done
        dialogo.rejilla()->ponFilaActual(propuesta);
        dialogo.findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
        // A single title proves that the proposed row skips the extra question.
        QCOMPARE(cajas.titulos(), QStringList{QStringLiteral("Trasladar elector")});
        QVERIFY(cajas.textos().first().startsWith(QStringLiteral("¿ Desea sustituir")));
        // Yes to both: the other one takes the post.
        cajas.limpia();
        // The same dialog is used a third time: the two refusals left it open to a new choice. No
        // answer is scripted since limpia, so both questions get a Yes.
        dialogo.rejilla()->ponFilaActual(otra);
        dialogo.findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
        QVERIFY(cajas.textos().value(0).contains(QStringLiteral("no es el suplente propuesto")));
        QVERIFY(cajas.textos().value(1).startsWith(QStringLiteral("¿ Desea sustituir")));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=1 AND "
                                       "ordencarga=%1")
                            .arg(elegido)),
                 1);
    }

    void sinReservasParaElPuesto()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        // With two draws and the presidents of draw 2 removed, no reserve president is left. The
        // vocales of draw 2 are still there and must not be offered for this post.
        QVERIFY(base.ejecuta(QStringLiteral("DELETE FROM result WHERE numsorteo=2 AND pv='P'")));
        MensajesGuionados cajas;
        TVSustituciones dialogo(fila(1, "P", "T", 1, 1));
        // The notice comes from the constructor, before the dialog is shown.
        QCOMPARE(cajas.textos(),
                 QStringList{QStringLiteral("** NO QUEDAN ELECTORES EN SORTEOS AUXILIARES **")});
        QCOMPARE(cajas.titulos(), QStringList{QStringLiteral("Sustituir elector")});
        QCOMPARE(dialogo.modelo()->rowCount(), 0);
        cajas.limpia();
        // With an empty list there is no current elector, so the button must neither ask, nor
        // write, nor accept the dialog.
        dialogo.findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
        QVERIFY(cajas.cajas().isEmpty());
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    }

    void cerrarYEscape()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        TVSustituciones sustituciones(fila(1, "P", "T", 1, 1));
        // Opened with show() and not exec(), which would block here and leave no chance to send
        // the key.
        sustituciones.show();
        QTest::keyClick(&sustituciones, Qt::Key_Escape);
        QVERIFY(!sustituciones.isVisible());
        QCOMPARE(sustituciones.result(), int(QDialog::Rejected));

        // The recovery dialog opens on an empty RESULTBCK, and the check further down shows that
        // it does so without a box.
        TVRecuperarElector recuperar(fila(1, "P", "T", 1, 1));
        recuperar.show();
        auto* cerrar = recuperar.findChild<QPushButton*>(QStringLiteral("btCerrar"));
        QCOMPARE(cerrar->text(), QStringLiteral("&Cerrar"));
        cerrar->click();
        QVERIFY(!recuperar.isVisible());
        // Nothing was asked or written on the way.
        QVERIFY(cajas.cajas().isEmpty());
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck")), 0);
    }

    void preguntaYRespuestaNo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(3));
        // Second vocal, titular: elector 105. The reserve chosen is 309, from the last post of
        // draw 3, so the question has to name draw 3 and not the proposed draw 2.
        const QSqlRecord principal = fila(1, "V", "T", 2, 1);
        MensajesGuionados cajas;
        cajas.responde(false);
        QCOMPARE(sustituye(principal, 309), sustitucion::Resultado::Cancelado);
        QCOMPARE(cajas.cajas().size(), 1);
        QVERIFY(cajas.cajas()[0].pregunta);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Trasladar elector"));
        // The whole text is compared, line breaks as \r included, since the boxes are built with
        // that separator.
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("¿ Desea sustituir en el sorteo principal a:\rAPE1_105 APE2_105, "
                                "NOM105\rperteneciente al SORTEO Nº 1 - Principal\rpor: \rAPE1_309 APE2_309, NOM309\r"
                                "perteneciente al sorteo nº 3 ?\r"));
        QCOMPARE(ordenDe(fila(1, "V", "T", 2, 1)), 105);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck")), 0);
        // 27 is three draws of nine posts; a No must leave that total as it was.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result")), 27);
    }

    // Whatever row is chosen, the post keeps its slot and takes the chosen elector.
    void traslado_data()
    {
        QTest::addColumn<int>("puesto");
        QTest::addColumn<int>("elegido");
        // Post 4 is held by 105 and gets 205, its counterpart in draw 2.
        QTest::newRow("propuesta del sorteo 2") << 4 << 205;
        // Another draw and another post: 101 gives way to 303, which was a substitute in draw 3
        // and must become a titular president.
        QTest::newRow("suplente del sorteo 3 a presidente titular") << 0 << 303;
        // The opposite direction: 109 gives way to 204, a titular of draw 2 that must end up in a
        // substitute's post.
        QTest::newRow("titular del sorteo 2 a vocal suplente") << 8 << 204;
    }
    void traslado()
    {
        QFETCH(int, puesto);
        QFETCH(int, elegido);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(3));
        // The clock has to be pinned before the transfer, which stamps FSUSTITUCION with the
        // current date.
        Reloj::Fijado reloj(m_hoy);
        const datos::Puesto& p = datos::kPuestos[puesto];
        const QString pv = QString::fromLatin1(p.pv), ts = QString::fromLatin1(p.ts);
        // Both records are read before the transfer. Afterwards the post holds another elector and
        // the reserve row is gone, so the old values could no longer be fetched.
        const QSqlRecord antes = fila(1, pv, ts, p.orpv, p.orts);
        const QSqlRecord reserva = delElector(QStringLiteral("RESULT"), elegido);
        // Draw the reserve comes from, for instance 3 for elector 303. The checks below use it for
        // the draw date, the row count and the backup.
        const int origen = reserva.value(QStringLiteral("NUMSORTEO")).toInt();

        MensajesGuionados cajas;
        QCOMPARE(sustituye(antes, elegido), sustitucion::Resultado::Hecho);
        QCOMPARE(cajas.cajas().size(), 1); // the question only

        const QSqlRecord despues = fila(1, pv, ts, p.orpv, p.orts);
        QVERIFY(!despues.isEmpty());
        QCOMPARE(ordenDe(despues), elegido);
        // AB belongs to the post and stays; the personal data checked below goes with the elector.
        QCOMPARE(despues.value("AB").toString(), antes.value("AB").toString());
        QCOMPARE(despues.value("FSUSTITUCION").toDate(), QDate(2026, 5, 20));
        QCOMPARE(despues.value("APELLIDO1").toString(), QStringLiteral("APE1_%1").arg(elegido));
        // The draw date travels with the elector: 205 brings "02/05/2026" from draw 2 into draw 1.
        QCOMPARE(despues.value("FECHASORTEO").toString(),
                 QStringLiteral("0%1/05/2026").arg(origen));
        QCOMPARE(despues.value("FENACI").toDate(), reserva.value("FENACI").toDate());
        QCOMPARE(despues.value("INFOADICMESA").toString(), QStringLiteral("INFO %1").arg(elegido));
        // The reserve draw has one row less; the main draw the same number of rows.
        QCOMPARE(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=%1").arg(origen)),
            8);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=1")), 9);
        QCOMPARE(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE ordencarga=%1").arg(elegido)),
            1);
        // Both electors backed up as they were, INFOADICMESA included.
        const int sustituido = ordenDe(antes);
        // arg replaces all occurrences of %1 at once, so 101 gives "101/1/APE1_101/INFO 101". The
        // second entry carries the draw of origin, as in "303/3/APE1_303/INFO 303".
        QStringList esperado{QStringLiteral("%1/1/APE1_%1/INFO %1").arg(sustituido),
                             QStringLiteral("%1/%2/APE1_%1/INFO %1").arg(elegido).arg(origen)};
        // copias comes ordered by number. The numbers here have three digits, so sorting the
        // strings gives the same order.
        esperado.sort();
        QCOMPARE(copias(), esperado);
    }

    void rechazoSiYaEstaEnElPrincipal()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        // Elector 101 also appears in the reserve draw (in place of 202).
        QVERIFY(
            base.ejecuta(QStringLiteral("UPDATE result SET ordencarga=101 WHERE ordencarga=202")));
        // The target post is held by 103, while 101 sits in the first president's post. The
        // refusal must therefore look at the whole main draw and not just at the post being
        // filled.
        const QSqlRecord principal = fila(1, "P", "S", 1, 2);
        const QSqlRecord reserva = fila(2, "P", "S", 1, 1);
        MensajesGuionados cajas;
        QCOMPARE(sustitucion::Elige(principal, &reserva), sustitucion::Resultado::YaEnPrincipal);
        // One box, the error: the check comes before the question, so the user isn't asked about a
        // transfer that can't be done.
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Error);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Trasladar elector"));
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR PORQUE YA EXISTE EN "
                                "EL SORTEO PRINCIPAL."));
        QCOMPARE(ordenDe(fila(1, "P", "S", 1, 2)), 103);
        // Two draws of nine rows, none removed, and no backup written for the refused attempt.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result")), 18);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck")), 0);
    }

    // The choice itself shows nothing: the refusal comes back in its result, the very box
    // Elige then shows. Both the transfer and the recovery.
    void eleccionSinCajas_data()
    {
        QTest::addColumn<bool>("recuperacion");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("transfer")
            << false << "Trasladar elector"
            << "NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR PORQUE YA EXISTE EN EL SORTEO "
               "PRINCIPAL.";
        QTest::newRow("recovery")
            << true << "Recuperar elector"
            << "NO PUEDE RECUPERAR A ESTE ELECTOR PORQUE YA EXISTE EN EL SORTEO PRINCIPAL.";
    }
    void eleccionSinCajas()
    {
        QFETCH(bool, recuperacion);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        QVERIFY(
            base.ejecuta(QStringLiteral("UPDATE result SET ordencarga=101 WHERE ordencarga=202")));
        // The same pair serves both cases. For the recovery the record comes from RESULT and not
        // from RESULTBCK, which doesn't matter here because the refusal depends on 101 already
        // being in draw 1.
        const QSqlRecord principal = fila(1, "P", "S", 1, 2);
        const QSqlRecord otra = fila(2, "P", "S", 1, 1);
        MensajesGuionados cajas;
        const sustitucion::Eleccion e = recuperacion
                                            ? recuperacion::EjecutaEleccion(principal, &otra)
                                            : sustitucion::EjecutaEleccion(principal, &otra);
        QCOMPARE(e.resultado, sustitucion::Resultado::YaEnPrincipal);
        QVERIFY(cajas.cajas().isEmpty());
        // The parentheses around the braced list are needed: without them the preprocessor would
        // split the macro argument at the comma.
        QCOMPARE(e.mensajes, (Mensajes::ListaMensajes{Mensajes::Mensaje::error(titulo, texto)}));
        // Run after EjecutaEleccion on the same data. This works because the refused choice
        // changed nothing, so Elige meets the same situation and must show the box that was
        // returned.
        const sustitucion::Resultado mostrado = recuperacion
                                                    ? recuperacion::Elige(principal, &otra)
                                                    : sustitucion::Elige(principal, &otra);
        QCOMPARE(mostrado, sustitucion::Resultado::YaEnPrincipal);
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Error);
        QCOMPARE(cajas.cajas()[0].titulo, titulo);
        QCOMPARE(cajas.cajas()[0].texto, texto);
        QCOMPARE(ordenDe(fila(1, "P", "S", 1, 2)), 103);
    }

    // The second substitution of a post must not overwrite the backup of the elector first
    // drawn for it, nor back up the first replacement twice.
    void dosSustitucionesEnUnPuesto()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        // The post is read again for each call, because after the first one its member is 201 and
        // no longer 101. A record kept from before would name the wrong outgoing elector.
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Hecho);
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 202), sustitucion::Resultado::Hecho);
        QCOMPARE(ordenDe(fila(1, "P", "T", 1, 1)), 202);
        // Elector 201 appears once and with draw 2, as first backed up. A second copy taken on
        // leaving the post would say draw 1 and lose where it came from.
        QCOMPARE(copias(), (QStringList{QStringLiteral("101/1/APE1_101/INFO 101"),
                                        QStringLiteral("201/2/APE1_201/INFO 201"),
                                        QStringLiteral("202/2/APE1_202/INFO 202")}));
        // Two of the nine reserves of draw 2 have been used.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=2")), 7);
    }

    // A store error in the middle of a transfer leaves every table as it was.
    void errorNoDejaNadaAMedias()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        QVERIFY(base.ejecuta(QStringLiteral("CREATE EXCEPTION E_PRUEBA 'borrado bloqueado'")));
        // The transfer has to delete the reserve row from RESULT, and this trigger makes that
        // delete fail. Whatever was written before it must then be undone.
        QVERIFY(base.ejecuta(QStringLiteral(
            "CREATE TRIGGER T_PRUEBA FOR result BEFORE DELETE AS BEGIN EXCEPTION E_PRUEBA; END")));
        MensajesGuionados cajas;
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Error);
        // The question comes first and the store error second, hence index 1 below.
        QCOMPARE(cajas.cajas().size(), 2);
        QCOMPARE(cajas.cajas()[1].icono, Mensajes::Icono::Error);
        QCOMPARE(cajas.cajas()[1].titulo, QStringLiteral("Trasladar elector"));
        QVERIFY2(cajas.cajas()[1].texto.contains(QStringLiteral("borrado bloqueado")),
                 qPrintable(cajas.cajas()[1].texto));
        QCOMPARE(ordenDe(fila(1, "P", "T", 1, 1)), 101);
        // The post must have neither the new elector nor a leftover substitution mark.
        QVERIFY(fila(1, "P", "T", 1, 1).value("FSUSTITUCION").isNull());
        QCOMPARE(ordenDe(fila(2, "P", "T", 1, 1)), 201);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck")), 0);
        // The connection is usable afterwards.
        QVERIFY(base.ejecuta(QStringLiteral("DROP TRIGGER T_PRUEBA")));
        // The same transfer now goes through, which shows that the trigger was the one obstacle
        // and that the failed attempt left no open work behind.
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Hecho);
    }

    void avisoDeRecuperacion()
    {
        // No database is created: the warning is a plain box that depends on no stored data.
        MensajesGuionados cajas;
        recuperacion::AvisoRecuperacion();
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Aviso);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Recuperar elector"));
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("ATENCION:\r\rESTA OPCION SOLO DEBE SER UTILIZADA EN CASO DE "
                                "HABER SUSTITUIDO\rERRONEAMENTE UN ELECTOR POR OTRO DEL SORTEO "
                                "DEL RESERVA."));
    }

    // Substitution, then the first-drawn elector back: the mark goes, the reserve elector is
    // back in its reserve draw, and every table is as it was before the substitution.
    void recuperacionIdaYVuelta()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        // The tables are compared as a whole, so a leftover in a column that no single check looks
        // at would still show up.
        const QStringList tablas{QStringLiteral("RESULT"), QStringLiteral("RESULTBCK"),
                                 QStringLiteral("CINTA")};
        const QString antesDeSustituir = VolcadoTablas(tablas);
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Hecho);
        // Makes sure the dump does notice a substitution; otherwise the equality at the end could
        // hold without proving anything.
        QVERIFY(VolcadoTablas(tablas) != antesDeSustituir);

        ModeloResultados modelo(resultados::columnasResultados(),
                                ModeloResultados::Colores::Resultados);
        const int columna = modelo.columnaDe(QStringLiteral("APELLIDO1"));
        // Reads draw 1 from the database again on each call and refills the model, so the colour
        // reflects the stored row and not an earlier reading. Row 0 is the first president's post.
        auto fondoApellido = [&] {
            QList<QSqlRecord> filas;
            resultados::leeSorteo(1, &filas, nullptr);
            modelo.ponFilas(filas);
            return modelo.data(modelo.index(0, columna), Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(fondoApellido(), QColor(0, 255, 0));
        const QStringList copiasAntes = copias();

        const QSqlRecord puesto = fila(1, "P", "T", 1, 1);
        QList<QSqlRecord> lista;
        QVERIFY(recuperacion::LeeCopias(puesto, &lista, nullptr));
        // The substitution backed up both the outgoing 101 and the incoming 201. The one to bring
        // back, 101, comes first in the list.
        QCOMPARE(lista.size(), 2);
        QCOMPARE(ordenDe(lista[0]), 101);
        cajas.limpia();
        QCOMPARE(recuperacion::Elige(puesto, &lista[0]), recuperacion::Resultado::Hecho);
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].titulo, QStringLiteral("Recuperar elector"));
        // Both sides say draw 1: the backup of 101 keeps the draw in which it was first drawn.
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("¿ Desea sustituir en el sorteo principal a:\rAPE1_201 APE2_201, "
                                "NOM201\rperteneciente al SORTEO Nº 1 - Principal\rpor: \rAPE1_101 APE2_101, NOM101\r"
                                "perteneciente al sorteo nº 1 ?\r"));

        const QSqlRecord recuperado = fila(1, "P", "T", 1, 1);
        QCOMPARE(ordenDe(recuperado), 101);
        QVERIFY(recuperado.value("FSUSTITUCION").isNull());
        QCOMPARE(recuperado.value("FECHASORTEO").toString(), QStringLiteral("01/05/2026"));
        // With FSUSTITUCION null again the row has no background at all, not merely another
        // colour.
        QVERIFY(!fondoApellido().isValid());
        QCOMPARE(copiasAntes.size(), 2);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE ordencarga=201 AND "
                                       "numsorteo=2")),
                 1);
        // Equality here also means that RESULTBCK is empty again: the recovery has used up both
        // backups.
        QCOMPARE(VolcadoTablas(tablas), antesDeSustituir);
    }

    // Recovery into a post whose member was never substituted: that member is not lost but
    // kept in RESULTBCK, from where they can be recovered again.
    void recuperacionGuardaAlQueSale()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        // Counts different electors over both tables, so one that is in RESULT and also backed up
        // counts once. The figure must not drop, whatever moves between the tables.
        const QString kElectoresEnLosSorteos = QStringLiteral(
            "SELECT COUNT(DISTINCT ordencarga) FROM (SELECT ordencarga FROM result UNION ALL "
            "SELECT ordencarga FROM resultbck)");
        const int electores = cuenta(kElectoresEnLosSorteos);
        QVERIFY(electores > 10);
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Hecho);
        const QSqlRecord saliente = fila(1, "P", "S", 1, 2);
        QCOMPARE(ordenDe(saliente), 103);
        // 103 has no backup yet, so without a copy made during the recovery it would vanish when
        // 101 takes its post.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck WHERE ordencarga=103")), 0);
        const QSqlRecord copia101 = delElector(QStringLiteral("RESULTBCK"), 101);
        // Recupera is called directly, without the question and boxes of Elige, because what
        // matters here is the stored rows.
        QVERIFY(recuperacion::Recupera(saliente, copia101, nullptr));
        QCOMPARE(ordenDe(fila(1, "P", "S", 1, 2)), 101);
        // 103 is kept as it was in its post; 101's backup stays (it names another post).
        const QSqlRecord guardado = delElector(QStringLiteral("RESULTBCK"), 103);
        QVERIFY(!guardado.isEmpty());
        // The copy must name the post 103 leaves (draw 1, S, 2), since that is what a later
        // recovery needs.
        QCOMPARE(guardado.value("NUMSORTEO").toInt(), 1);
        QCOMPARE(guardado.value("TS").toString(), QStringLiteral("S"));
        QCOMPARE(guardado.value("ORTS").toInt(), 2);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck WHERE ordencarga=101")), 1);
        // Every elector ever drawn is still in RESULT or in RESULTBCK.
        QCOMPARE(cuenta(kElectoresEnLosSorteos), electores);
        // And 103 can be recovered back into its post; 101 then goes back to RESULTBCK only.
        QVERIFY(recuperacion::Recupera(fila(1, "P", "S", 1, 2), guardado, nullptr));
        QCOMPARE(ordenDe(fila(1, "P", "S", 1, 2)), 103);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck WHERE ordencarga=103")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM resultbck WHERE ordencarga=101")), 1);
    }

    void recuperacionEnOtroPuestoYRechazo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        QCOMPARE(sustituye(fila(1, "P", "T", 1, 1), 201), sustitucion::Resultado::Hecho);

        // 201 holds a post of draw 1: refused, whatever post it would go to.
        const QSqlRecord copia201 = delElector(QStringLiteral("RESULTBCK"), 201);
        cajas.limpia();
        QCOMPARE(recuperacion::Elige(fila(1, "P", "S", 1, 2), &copia201),
                 recuperacion::Resultado::YaEnPrincipal);
        QCOMPARE(cajas.cajas().size(), 1);
        QCOMPARE(cajas.cajas()[0].icono, Mensajes::Icono::Error);
        QCOMPARE(cajas.cajas()[0].texto,
                 QStringLiteral("NO PUEDE RECUPERAR A ESTE ELECTOR PORQUE YA EXISTE EN EL "
                                "SORTEO PRINCIPAL."));
        QCOMPARE(ordenDe(fila(1, "P", "S", 1, 2)), 103);

        // 101 into the second substitute's post: that post's slot is kept.
        const QSqlRecord copia101 = delElector(QStringLiteral("RESULTBCK"), 101);
        QCOMPARE(recuperacion::Elige(fila(1, "P", "S", 1, 2), &copia101),
                 recuperacion::Resultado::Hecho);
        const QSqlRecord r = fila(1, "P", "S", 1, 2);
        QCOMPARE(ordenDe(r), 101);
        // AB is that of the receiving post, and the recovery sets no substitution date although
        // the elector is new to this post.
        QCOMPARE(r.value("AB").toString(), QStringLiteral("B"));
        QVERIFY(r.value("FSUSTITUCION").isNull());
        // The recovery touches the chosen post alone: 201 stays where the substitution put it, and
        // draw 1 keeps its nine rows.
        QCOMPARE(ordenDe(fila(1, "P", "T", 1, 1)), 201);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=1")), 9);
    }

    // The page end to end: the button opens the dialog on the current member, the choice
    // replaces it, the grid stays on the post and marks it; recovery takes the mark away.
    void paginaSustituyeYRecupera()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(datos::creaSorteos(2));
        MensajesGuionados cajas;
        PaginaResultados pagina;
        pagina.abreSorteo(1);
        pagina.ponFilaActual(4); // 2º VOCAL TITULAR, elector 105
        QCOMPARE(ordenDe(pagina.registroActual()), 105);
        const int columna = pagina.modelo()->columnaDe(QStringLiteral("APELLIDO1"));
        // Asks the page for its model on each call, so it sees the rows reloaded after each
        // change.
        auto fondo = [&] {
            return pagina.modelo()
                ->data(pagina.modelo()->index(4, columna), Qt::BackgroundRole)
                .value<QColor>();
        };

        // The click doesn't return until the dialog closes; the second lambda runs meanwhile, from
        // the dialog's own event loop.
        conDialogo<TVSustituciones>(
            [&] { pagina.findChild<QPushButton*>(QStringLiteral("btSustituirElector"))->click(); },
            [](TVSustituciones* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral(" Trasladar elector"));
                // The dialog already stands on 205, the counterpart of 105, so pressing the button
                // raises just the transfer question, which is answered Yes.
                QCOMPARE(ordenDe(*d->elegida()), 205);
                d->findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
            });
        QCOMPARE(pagina.filaActual(), 4);
        QCOMPARE(ordenDe(pagina.registroActual()), 205);
        QCOMPARE(fondo(), QColor(0, 255, 0));

        // Forgets the boxes of the substitution, so the four titles checked below belong to the
        // recovery alone.
        cajas.limpia();
        conDialogo<TVRecuperarElector>(
            [&] { pagina.findChild<QPushButton*>(QStringLiteral("btRecuperarElector"))->click(); },
            [](TVRecuperarElector* d) {
                QCOMPARE(d->windowTitle(),
                         QStringLiteral(" Recuperar electores en su estado original"));
                // Backups of 105 and 205. The dialog stands on 105, so it can be chosen without
                // moving the row.
                QCOMPARE(d->modelo()->rowCount(), 2);
                QCOMPARE(ordenDe(*d->elegida()), 105);
                d->findChild<QPushButton*>(QStringLiteral("btElegir"))->click();
            });
        // The warning, the question, then the offer of the change's record (answered Yes: it
        // is written and its path shown).
        QCOMPARE(cajas.titulos(), (QStringList{QStringLiteral("Recuperar elector"),
                                               QStringLiteral("Recuperar elector"),
                                               QStringLiteral("Diligencia"),
                                               QStringLiteral("Diligencia")}));
        QVERIFY(cajas.textos().at(3).startsWith(QStringLiteral("Diligencia generada")));
        QCOMPARE(ordenDe(pagina.registroActual()), 105);
        QVERIFY(!fondo().isValid());
    }
};

// The tests build widgets and so need a QApplication, which this macro creates when Qt Widgets is
// in use. The moc file is included after it because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TstSustitucion)
#include "tst_sustitucion.moc"
