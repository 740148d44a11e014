/*
 * Runs the program's database writes against a Firebird test base and checks what was stored, what
 * error text came back and whether a transaction stayed open. A map of named write paths, each a
 * trio of functions, feeds two data-driven tests: one runs a path twice, the other has its commit
 * refused and then runs it again. For each path the order is fixed: set up the state, build the
 * SQL condition, see that it is false, write, and read it again. The remaining tests cover a
 * refused statement, nested transactions, a table held by a second connection and a closed
 * connection. The tests here that need a base create their own, so no rows pass from one to the
 * next.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "app/ControlAcceso.h"
#include "census/CargaCenso.h"
#include "census/Mesas.h"
#include "census/ModeloCenso.h"
#include "documents/TablaFusion.h"
#include "draw/Contabilidad.h"
#include "draw/DatosGenerales.h"
#include "lists/TablaListas.h"
#include "store/BloqueoEscritura.h"
#include "store/CreaBase.h"
#include "store/Escritura.h"
#include "store/IndicesApagados.h"
#include "store/TablasActa.h"
#include "store/TablasSeguimiento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <utility>
#include <memory>

// Every way the program writes to the store: each runs in a transaction it opened and whose
// commit it checks. Each write path is run twice in a row (a statement or a prepared query
// that kept the handle of an earlier transaction fails the second time), and once with the
// commit refused by the engine (a commit trigger raises): the failure must come back with the
// engine's own words, nothing may be stored, and no transaction may be left behind holding
// locks (the same path then works).
class TestEscritura : public QObject
{
    Q_OBJECT

    // One write path: `prepara` sets up the state before a run (outside the path's own
    // transaction), `escribe` runs the path, `efecto` is a condition in SQL that holds once the
    // run's change is stored (it is read after `prepara`, so it may name what was there).
    struct Camino
    {
        // Must leave the condition of `efecto` false for this round, since the tests check that
        // before writing. `vuelta` is 0 on the first run and 1 on the second.
        std::function<bool(int vuelta)> prepara;
        // Returns false on failure and leaves the reason in `error`, which the tests always pass
        // as a real pointer.
        std::function<bool(int vuelta, QString* error)> escribe;
        // Built once per round and then evaluated before and after the write. The text also goes
        // into the body of a trigger, so it must be one boolean expression that compiles while the
        // change is still absent.
        std::function<QString(int vuelta)> efecto;
    };

    // Loads a small census with two stations, 01-0002-B and 01-0001-A. The other tests lean on
    // this: the loaded stations have VOCAL = 2, and there are two of them in the same district, so
    // that one can be moved onto the key of the other.
    static bool cargaCenso(const BaseDatosPrueba& base)
    {
        // Has to be alive while CargaCenso runs, so it is declared before the load and lasts until
        // the function returns.
        MensajesGuionados mensajes;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(2, QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"));
        f.anadeElectores(3, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"));
        return f.escribe(ruta) && census::CargaCenso(ruta).estado == census::EstadoCarga::Correcta;
    }

    static bool ejecutaTodas(const QStringList& sentencias)
    {
        for (const QString& s : sentencias)
            if (!BaseDatosPrueba::ejecuta(s))
                return false;
        return true;
    }

    // RDB$DATABASE holds exactly one row, so the query gives one 1 or one 0 whatever tables the
    // condition looks at. A condition that evaluates to NULL falls into ELSE and counts as not
    // met.
    static bool cumple(const QString& condicion)
    {
        return BaseDatosPrueba::valor(
                   QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END FROM RDB$DATABASE")
                       .arg(condicion))
                   .toInt() == 1;
    }

    // Transactions of DBMESAS open in the engine besides the one of this very query.
    static int transaccionesAbiertas()
    {
        // The filter on CURRENT_CONNECTION leaves out other attachments, which is why a second
        // connection may hold its reading transaction open while this still gives 0. With one
        // forgotten transaction here the count is 2, and the result 1.
        return BaseDatosPrueba::valor(
                   QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                  "MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                   .toInt() -
               1;
    }

    // Gives a condition on the system catalogue, not on the table itself, so it can be evaluated
    // whether or not the table exists. `nombre` is compared as text and must have the case the
    // catalogue stores, upper case for names created without quotes.
    static QString relacion(const char* nombre, bool hay = true)
    {
        return QStringLiteral("%1 EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                              "= '%2')")
            .arg(hay ? QString() : QStringLiteral("NOT"), QLatin1String(nombre));
    }

    // Makes an SQL literal by doubling the inner quotes: O'B becomes 'O''B'. The parameter is
    // taken by value because replace() changes it in place.
    static QString cita(QString t)
    {
        return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }

    // Each call builds the map anew, with its own empty shared strings. The lambdas hold those
    // strings by shared pointer, so a Camino copied out of a temporary map keeps its state alive,
    // and two tests never see each other's.
    static QMap<QString, Camino> caminos()
    {
        QMap<QString, Camino> c;
        // For paths whose written value changes with the round: the loaded state, or what round 0
        // left, already makes the next condition false.
        const auto nada = [](int) { return true; };

        // VOCAL starts at 2 after the load, so round 0 writes 9 and round 1 goes back to 2. Each
        // round therefore stores a value different from the one present.
        c.insert(QStringLiteral("mesas corregidas 2-9-2"),
                 {nada,
                  [](int v, QString* e) {
                      // The first three texts are the key of the station to change and the next
                      // three the key it is to have. Here they are equal, so only the numbers can
                      // change.
                      census::CambioMesa m{QStringLiteral("01"), QStringLiteral("0001"),
                                           QStringLiteral("A"), QStringLiteral("01"),
                                           QStringLiteral("0001"), QStringLiteral("A"), 1, 2,
                                           v == 0 ? 9 : 2, 2};
                      return census::GuardaMesas({m}, e);
                  },
                  [](int v) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM MESAS WHERE SEC = '0001' AND "
                                            "VOCAL = %1)")
                          .arg(v == 0 ? 9 : 2);
                  }});
        // The preparation puts 7 in every station, a mark that deriving the stations again has to
        // remove. The second half of the condition keeps an emptied table from passing as a
        // success.
        c.insert(QStringLiteral("mesas derivadas del censo"),
                 {[](int) {
                      return store::Escribe(QStringLiteral("UPDATE MESAS SET VOCAL = 7"), nullptr);
                  },
                  [](int, QString* e) { return census::DerivaMesas(e); },
                  [](int) {
                      return QStringLiteral("NOT EXISTS (SELECT 1 FROM MESAS WHERE VOCAL = 7) "
                                            "AND EXISTS (SELECT 1 FROM MESAS)");
                  }});
        // Round 0 excludes the elector and round 1 readmits it, so the flag goes to S and then to
        // N. Row 0 of the model is the elector with ORDENCARGA = 1.
        c.insert(QStringLiteral("exclusión de un elector"),
                 {nada,
                  [](int v, QString* e) {
                      census::ModeloCenso modelo;
                      // The chain stops at the first failure, so when the model does not open, its
                      // error is the one reported.
                      return modelo.abre(e) && modelo.ponExclusion(0, v == 0, e);
                  },
                  [](int v) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM CINTA WHERE ORDENCARGA = 1 AND "
                                            "EXCLUIRSORTEO = '%1')")
                          .arg(v == 0 ? QStringLiteral("S") : QStringLiteral("N"));
                  }});
        // Reads the whole record first and changes a single field, so the save hands back the
        // other values as they were. The round number in the text makes 'JUNTA 0' and 'JUNTA 1'
        // differ.
        c.insert(QStringLiteral("datos generales"),
                 {nada,
                  [](int v, QString* e) {
                      DatosGenerales d;
                      if (!datosgenerales::lee(&d, e))
                          return false;
                      d.juntaDe = QStringLiteral("JUNTA %1").arg(v);
                      return datosgenerales::guarda(d, e);
                  },
                  [](int v) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM MIEMBROS WHERE JUNTADE = "
                                            "'JUNTA %1')")
                          .arg(v);
                  }});
        // Both columns are set to 0 beforehand, so the 4 the condition expects can only come from
        // applying the defaults, in the second round too.
        c.insert(QStringLiteral("requisitos por defecto"),
                 {[](int) {
                      return store::Escribe(
                          QStringLiteral("UPDATE MIEMBROS SET P_TITULO_1 = 0, P_TITULO_2 = 0"),
                          nullptr);
                  },
                  [](int, QString* e) { return datosgenerales::aplicaRequisitosPorDefecto(e); },
                  [](int) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM MIEMBROS WHERE P_TITULO_1 = 4 "
                                            "AND P_TITULO_2 = 4)");
                  }});
        // Carries the stored value from `prepara` to `efecto`. The condition only asks that the
        // former value is gone, so it does not depend on the form in which the new one is stored.
        // It reads the string when called, so `efecto` must come after `prepara`.
        auto claveAntes = std::make_shared<QString>();
        c.insert(QStringLiteral("clave de acceso"),
                 {[claveAntes](int) {
                      *claveAntes =
                          BaseDatosPrueba::valor(QStringLiteral("SELECT FIRST 1 CLAVE FROM USUARIO"))
                              .toString();
                      return !claveAntes->isEmpty();
                  },
                  [](int v, QString* e) {
                      return acceso::guardaClave(v == 0 ? QStringLiteral("CLAVE1")
                                                        : QStringLiteral("CLAVE2"),
                                                 e);
                  },
                  [claveAntes](int) {
                      return QStringLiteral("NOT EXISTS (SELECT 1 FROM USUARIO WHERE CLAVE = %1)")
                          .arg(cita(*claveAntes));
                  }});
        // The indices are active after the load, so round 0 needs no setup; round 1 has to switch
        // them on again, because round 0 left them off. One index stands for the group in the
        // condition.
        c.insert(QStringLiteral("índices del censo apagados"),
                 {[](int v) {
                      return v == 0 || store::ActivaIndices(store::DBMESAS(),
                                                            store::IndicesDelCenso(), nullptr);
                  },
                  [](int, QString* e) {
                      return store::DesactivaIndices(store::DBMESAS(), store::IndicesDelCenso(), e);
                  },
                  [](int) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM RDB$INDICES WHERE "
                                            "RDB$INDEX_NAME = 'IX_CINTA_MESA' AND "
                                            "RDB$INDEX_INACTIVE = 1)");
                  }});
        // The reverse of the path above: they are switched off before each round. An active index
        // may have 0 or NULL in RDB$INDEX_INACTIVE, and comparing with 1 treats both as active.
        c.insert(QStringLiteral("índices del censo reconstruidos"),
                 {[](int) {
                      return store::DesactivaIndices(store::DBMESAS(), store::IndicesDelCenso(),
                                                     nullptr);
                  },
                  [](int, QString* e) {
                      return store::ActivaIndices(store::DBMESAS(), store::IndicesDelCenso(), e);
                  },
                  [](int) {
                      return QStringLiteral("NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE "
                                            "RDB$RELATION_NAME = 'CENSO' AND RDB$INDEX_INACTIVE "
                                            "= 1)");
                  }});
        // Dropping the index gives AseguraIndicesCenso something to add in each round; with the
        // index present, the condition would already hold before the write.
        c.insert(QStringLiteral("índice de no sorteables añadido"),
                 {[](int) {
                      return store::Escribe(QStringLiteral("DROP INDEX IX_CINTA_NOSORTEABLE"),
                                            nullptr);
                  },
                  [](int, QString* e) { return store::AseguraIndicesCenso(store::DBMESAS(), e); },
                  [](int) {
                      return QStringLiteral("EXISTS (SELECT 1 FROM RDB$INDICES WHERE "
                                            "RDB$INDEX_NAME = 'IX_CINTA_NOSORTEABLE')");
                  }});
        // A plain DROP fails when the object is missing, so the preparation also demands that all
        // of these exist. In round 1 they are the ones round 0 created, which shows that the
        // sequence came back as well, although the condition names only two tables.
        c.insert(QStringLiteral("tablas del acta"),
                 {[](int) {
                      return store::Escribe(
                          QStringList{QStringLiteral("DROP TABLE ACTA_CADENA"),
                                      QStringLiteral("DROP TABLE ACTA_CAMBIO"),
                                      QStringLiteral("DROP TABLE ACTA_SORTEO"),
                                      QStringLiteral("DROP TABLE ACTA_EJECUCION"),
                                      QStringLiteral("DROP TABLE ACTA_CENSO"),
                                      QStringLiteral("DROP SEQUENCE GEN_ACTA")},
                          nullptr);
                  },
                  [](int, QString* e) {
                      QSqlDatabase d = store::DBMESAS();
                      return store::aseguraTablasActa(d, e);
                  },
                  [](int) { return relacion("ACTA_CAMBIO") + QStringLiteral(" AND ") + relacion("ACTA_CADENA"); }});
        // The sequence is dropped along with the table, so the path has to create both. If round 0
        // had not recreated the sequence, the preparation of round 1 would fail.
        c.insert(QStringLiteral("tablas del seguimiento"),
                 {[](int) {
                      return store::Escribe(QStringList{QStringLiteral("DROP TABLE SEGUIMIENTO"),
                                                        QStringLiteral("DROP SEQUENCE "
                                                                       "GEN_SEGUIMIENTO")},
                                            nullptr);
                  },
                  [](int, QString* e) {
                      QSqlDatabase d = store::DBMESAS();
                      return store::aseguraTablasSeguimiento(d, e);
                  },
                  [](int) { return relacion("SEGUIMIENTO"); }});
        c.insert(QStringLiteral("tabla de bloqueo"),
                 {[](int) { return store::Escribe(QStringLiteral("DROP TABLE BLOQUEO"), nullptr); },
                  [](int, QString* e) {
                      QSqlDatabase d = store::DBMESAS();
                      return store::aseguraTablaBloqueo(d, e);
                  },
                  [](int) { return relacion("BLOQUEO"); }});
        // Removes the search column and its index so that PreparaTablaListas has to add them to a
        // table that already holds a row. That row is inserted in round 0 only; it survives the
        // dropping of the column and serves round 1 too.
        c.insert(QStringLiteral("columnas de búsqueda de las listas"),
                 {[](int v) {
                      QStringList s{QStringLiteral("DROP INDEX IX_CINTA1_BUSCA"),
                                    QStringLiteral("ALTER TABLE CINTA1 DROP BUSCA_NOMBRE")};
                      if (v == 0)
                          s.prepend(QStringLiteral(
                              "INSERT INTO CINTA1 (ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE) "
                              "VALUES (1, 'PÉREZ', 'GÓMEZ', 'JOSÉ')"));
                      // Each on its own: a table's column goes only once the index on it has.
                      for (const QString& t : s)
                          if (!store::Escribe(t, nullptr))
                              return false;
                      return true;
                  },
                  [](int, QString* e) {
                      // The filled value is checked here and not in `efecto`: a condition naming
                      // BUSCA_NOMBRE would not compile while the column is missing, neither in the
                      // first reading nor in the trigger. JOSÉ has to come out as JOSE, without
                      // its accent.
                      if (!lists::PreparaTablaListas(e))
                          return false;
                      // The rows loaded before the column existed get it filled.
                      if (BaseDatosPrueba::valor(QStringLiteral("SELECT BUSCA_NOMBRE FROM CINTA1"))
                              .toString() != QLatin1String("JOSE")) {
                          *e = QStringLiteral("BUSCA_NOMBRE sin rellenar");
                          return false;
                      }
                      return true;
                  },
                  [](int) {
                      return QStringLiteral(
                          "EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                          "'IX_CINTA1_BUSCA') AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS "
                          "WHERE RDB$RELATION_NAME = 'CINTA1' AND RDB$FIELD_NAME = "
                          "'BUSCA_NOMBRE')");
                  }});
        // Name of the merge table, shared by the two paths that follow. Each test works with one
        // path from its own map, so it starts empty.
        auto tabla = std::make_shared<QString>();
        // The name is not known until the table is created, so the condition looks for any user
        // table with the prefix. STARTING WITH takes the underscore literally, where LIKE would
        // match any character there.
        const QString tablaFusion = QStringLiteral(
            "EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'T_' AND "
            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0)");
        c.insert(QStringLiteral("tabla de fusión creada"),
                 {[tabla](int) {
                      // In round 0 there is no name and nothing to drop. In round 1 the table of
                      // round 0 goes first, or the condition would already be true; exchange
                      // empties the name in the same step, so a dropped table is not kept as
                      // current.
                      return tabla->isEmpty() || BorraTablaFusion(store::DBMESAS(),
                                                                  std::exchange(*tabla, QString()));
                  },
                  [tabla](int, QString* e) {
                      *tabla = CrearTMP_CERT(store::DBMESAS(), e);
                      return !tabla->isEmpty();
                  },
                  [tablaFusion](int) { return tablaFusion; }});
        // Each round creates its own table and then drops it. Since the condition is the negation
        // of the previous one, it holds only if no user table with the prefix remains.
        c.insert(QStringLiteral("tabla de fusión borrada"),
                 {[tabla](int) {
                      *tabla = CrearTMP_CERT(store::DBMESAS(), nullptr);
                      return !tabla->isEmpty();
                  },
                  [tabla](int, QString* e) { return BorraTablaFusion(store::DBMESAS(), *tabla, e); },
                  [tablaFusion](int) { return QStringLiteral("NOT ") + tablaFusion; }});
        // The table is emptied first, so the rows counted come from this load. cargaMunicipios
        // returns a number, and only a positive one counts as success; the condition then asks for
        // more than 1000 stored rows.
        c.insert(QStringLiteral("municipios"),
                 {[](int) { return store::Escribe(QStringLiteral("DELETE FROM MUNICIPI"), nullptr); },
                  [](int, QString* e) {
                      QSqlDatabase d = store::DBMESAS();
                      return store::cargaMunicipios(d, e) > 0;
                  },
                  [](int) { return QStringLiteral("(SELECT COUNT(*) FROM MUNICIPI) > 1000"); }});
        // MATCHING (ORDENCARGA) updates the mark of elector 1 if it exists and inserts it
        // otherwise, so the preparation works in both rounds and always leaves a draw to delete.
        c.insert(QStringLiteral("borrado de los sorteos"),
                 {[](int) {
                      return store::Escribe(QStringLiteral("UPDATE OR INSERT INTO MARCAS "
                                                           "(ORDENCARGA, NUMSORTEO, FECHASORTEO) "
                                                           "VALUES (1, 1, '04/01/2027') MATCHING "
                                                           "(ORDENCARGA)"),
                                            nullptr);
                  },
                  [](int, QString* e) {
                      MensajesGuionados mensajes;
                      // This path reports a database failure by exception instead of through a
                      // text pointer. The catch turns it into the false and message that the tests
                      // expect of every path.
                      try {
                          return BorraTodosLosSorteos();
                      } catch (const ErrorBaseDatos& x) {
                          *e = x.mensaje();
                          return false;
                      }
                  },
                  [](int) {
                      return QStringLiteral("NOT EXISTS (SELECT 1 FROM MARCAS WHERE NUMSORTEO > "
                                            "0)");
                  }});
        return c;
    }

    // The rows carry only the name, and each test looks its path up in a new map. The names have
    // accents, hence the UTF-8, and QMap gives them in key order.
    static void tablaDeCaminos()
    {
        QTest::addColumn<QString>("camino");
        for (const QString& nombre : caminos().keys())
            QTest::newRow(nombre.toUtf8().constData()) << nombre;
    }

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the test once per row, so
    // every path gets its own result and its own base.
    void dosVecesSeguidas_data() { tablaDeCaminos(); }
    void dosVecesSeguidas()
    {
        QFETCH(QString, camino);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(cargaCenso(base));
        const Camino c = caminos().value(camino);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QVERIFY(c.prepara(vuelta));
            const QString efecto = c.efecto(vuelta);
            // Without this check, a path that wrote nothing could pass because its condition
            // already held.
            QVERIFY(!cumple(efecto));
            QString error;
            QVERIFY2(c.escribe(vuelta, &error), qPrintable(QStringLiteral("vuelta %1: %2")
                                                               .arg(vuelta)
                                                               .arg(error)));
            QVERIFY2(cumple(efecto), qPrintable(efecto));
            // Checked inside the loop, so a transaction left open by round 0 is caught before
            // round 1 starts.
            QCOMPARE(transaccionesAbiertas(), 0);
        }
    }

    void confirmacionRechazada_data() { tablaDeCaminos(); }
    void confirmacionRechazada()
    {
        QFETCH(QString, camino);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(cargaCenso(base));
        const Camino c = caminos().value(camino);
        // Runs before the trigger exists, because the preparation commits changes of its own and
        // the condition may name what it found.
        QVERIFY(c.prepara(0));
        const QString efecto = c.efecto(0);
        QVERIFY(!cumple(efecto));
        // The commit that would store the change is refused by the engine, only while this
        // session asks for it.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("CREATE EXCEPTION E_CONFIRMACION 'confirmacion rechazada por el "
                           "motor'")));
        // The trigger carries the path's own condition, which sees the changes of the transaction
        // being committed. Commits that do not bring the effect, such as those of plain reads, go
        // through even while the refusal is on.
        QVERIFY(BaseDatosPrueba::ejecuta(
            QStringLiteral("CREATE TRIGGER T_CONFIRMACION ON TRANSACTION COMMIT AS BEGIN IF "
                           "(RDB$GET_CONTEXT('USER_SESSION', 'RECHAZA') = '1' AND %1) THEN "
                           "EXCEPTION E_CONFIRMACION; END")
                .arg(efecto)));
        // USER_SESSION variables belong to the connection and outlast the transaction that sets
        // them, so the refusal stays on until it is cleared. Setting NULL removes the variable,
        // and the comparison with '1' in the trigger is then no longer true. isValid() asks only
        // whether the call returned a value, not which one.
        const auto rechaza = [](bool si) {
            return BaseDatosPrueba::valor(
                       QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'RECHAZA', %1) "
                                      "FROM RDB$DATABASE")
                           .arg(si ? QStringLiteral("'1'") : QStringLiteral("NULL")))
                .isValid();
        };
        QVERIFY(rechaza(true));
        QString error;
        QVERIFY(!c.escribe(0, &error));
        // The text is that of the exception created above, so finding it shows that the failure
        // came from the commit and that its message reached the caller.
        QVERIFY2(error.contains(QStringLiteral("confirmacion rechazada por el motor")),
                 qPrintable(error));
        QVERIFY2(!cumple(efecto), qPrintable(efecto));
        QCOMPARE(transaccionesAbiertas(), 0);

        // Nothing was left holding locks: the same path then goes through.
        QVERIFY(rechaza(false));
        error.clear();
        // The preparation is not repeated: the undone write must have left its state intact, or
        // this run would not have what it needs. The trigger is still there, but the cleared
        // variable keeps it quiet.
        QVERIFY2(c.escribe(0, &error), qPrintable(error));
        QVERIFY(cumple(efecto));
        QCOMPARE(transaccionesAbiertas(), 0);
    }

    // A statement refused by the engine (a check at the statement, a unique key) makes the
    // whole write fail with the engine's words: the statements before it are undone too.
    void sentenciaRechazadaLoDeshaceTodo()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaCenso(base));
        QString error;
        // The first statement is valid by itself. The second gives both stations the key
        // 01-0001-A, so the engine refuses it, and no row may keep the 5.
        QVERIFY(!store::Escribe(QStringList{QStringLiteral("UPDATE MESAS SET VOCAL = 5"),
                                            QStringLiteral("UPDATE MESAS SET SEC = '0001', MESA = 'A'")},
                                &error));
        QVERIFY2(error.contains(QStringLiteral("PK_MESAS")), qPrintable(error));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM MESAS WHERE VOCAL = "
                                                       "5"))
                     .toInt(),
                 0);
        QCOMPARE(transaccionesAbiertas(), 0);

        // Two stations corrected at once, the second onto the key of the first: neither stays.
        const census::CambioMesa a{QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"),
                                   QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"),
                                   1, 2, 9, 2};
        // Moves 01-0002-B onto 01-0001-A, the key that `a` keeps. As `a` goes first with VOCAL =
        // 9, reading 2 afterwards shows that its change was undone too.
        const census::CambioMesa b{QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("B"),
                                   QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("A"),
                                   1, 2, 2, 2};
        QVERIFY(!census::GuardaMesas({a, b}, &error));
        QVERIFY2(error.contains(QStringLiteral("PK_MESAS")), qPrintable(error));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT VOCAL FROM MESAS WHERE SEC = "
                                                       "'0001'"))
                     .toInt(),
                 2);

        // A station that is no longer there is not a saved station.
        const census::CambioMesa c{QStringLiteral("09"), QStringLiteral("0009"), QStringLiteral("Z"),
                                   QStringLiteral("09"), QStringLiteral("0009"), QStringLiteral("Z"),
                                   1, 2, 2, 2};
        // An UPDATE that finds no row is not an error for the engine, so this failure has to come
        // from GuardaMesas itself, and the text names the station by its key. The change in `a` is
        // undone with it.
        QVERIFY(!census::GuardaMesas({a, c}, &error));
        QVERIFY2(error.contains(QStringLiteral("09-0009-Z")), qPrintable(error));
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT VOCAL FROM MESAS WHERE SEC = "
                                                       "'0001'"))
                     .toInt(),
                 2);
    }

    // A write inside another joins it: the outer one commits both or neither, and an inner one
    // that gives up makes the outer commit refuse.
    void transaccionesAnidadas()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QVERIFY(cargaCenso(base));
        QString error;
        {
            store::Transaccion fuera;
            QVERIFY(fuera.abre(&error));
            // True here because no transaction was open before: this object started it, so it is
            // the one that decides its end.
            QVERIFY(fuera.propia());
            QVERIFY(store::Escribe(QStringLiteral("UPDATE MESAS SET VOCAL = 6"), &error));
            // Not yet committed: the inner write did not commit the outer transaction.
            fuera.deshace();
        }
        // MAX shows that no station kept the 6. Further down MIN is used for the opposite, that
        // every station has it; with values 6 and 2, MAX alone would give 6 and hide the one left
        // behind.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT MAX(VOCAL) FROM MESAS")).toInt(), 2);
        {
            store::Transaccion fuera;
            QVERIFY(fuera.abre(&error));
            QVERIFY(store::Escribe(QStringLiteral("UPDATE MESAS SET VOCAL = 6"), &error));
            // The column does not exist, so the statement fails inside a transaction that already
            // holds a good update. The outer commit must then refuse, or half of the work would be
            // stored.
            QVERIFY(!store::Escribe(QStringLiteral("UPDATE MESAS SET NINGUNA = 1"), &error));
            QVERIFY(!error.isEmpty());
            QVERIFY(!fuera.confirma(&error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT MAX(VOCAL) FROM MESAS")).toInt(), 2);
        {
            store::Transaccion fuera;
            QVERIFY(fuera.abre(&error));
            QVERIFY(store::Escribe(QStringLiteral("UPDATE MESAS SET VOCAL = 6"), &error));
            QVERIFY2(fuera.confirma(&error), qPrintable(error));
        }
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT MIN(VOCAL) FROM MESAS")).toInt(), 6);
        // Code that opened the driver's transaction itself is joined, not refused.
        QSqlDatabase db = store::DBMESAS();
        QVERIFY(db.transaction());
        QVERIFY2(store::Escribe(QStringLiteral("UPDATE MESAS SET VOCAL = 8"), &error),
                 qPrintable(error));
        // The rollback can only bring the 6 back if Escribe left the driver's transaction open;
        // had it committed, the 8 would remain.
        QVERIFY(db.rollback());
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT MIN(VOCAL) FROM MESAS")).toInt(), 6);
        QCOMPARE(transaccionesAbiertas(), 0);
    }

    // A merge table that another attachment still reads cannot be dropped: the engine waits
    // for the reader, and gives up after the wait the store allows (never for ever). The
    // refusal is told with the engine's words, the table stays, no transaction is left, and
    // once the reader lets go the same drop goes through.
    void tablaEnUsoNoSeBorraNiSeEsperaSiempre()
    {
        BaseDatosPrueba base;
        QVERIFY(base.ok());
        QString error;
        const QString tabla = CrearTMP_CERT(store::DBMESAS(), &error);
        QVERIFY2(!tabla.isEmpty(), qPrintable(error));
        // Holds the bytes for as long as the test needs them, because relacion() takes a plain
        // pointer and constData() does not own what it points to.
        const QByteArray nombreTabla = tabla.toLatin1();
        const QString otra = QStringLiteral("lector_tabla_fusion");
        // The wait is a setting shared by the whole process, so the former value is kept and put
        // back after the reader is gone. The short wait keeps the test quick.
        const int espera = store::EsperaMaximaBloqueo();
        store::PonEsperaMaximaBloqueo(2);
        {
            // A second named connection is a separate attachment with its own transactions, which
            // is what makes the engine see the table as in use by someone else.
            QSqlDatabase lector = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), otra);
            lector.setDatabaseName(base.config().baseDatos);
            lector.setUserName(base.config().usuario);
            QVERIFY2(lector.open(), qPrintable(lector.lastError().text()));
            // The reader's query, and with it its transaction, lives until the reader is done.
            auto lee = std::make_unique<QSqlQuery>(lector);
            QVERIFY2(lee->exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)),
                     qPrintable(lee->lastError().text()));
            QVERIFY(lee->next());
            QElapsedTimer reloj;
            reloj.start();
            QVERIFY(!BorraTablaFusion(store::DBMESAS(), tabla, &error));
            // The limit is one minute in milliseconds, far above the wait set, so a slow machine
            // does not fail the test but an endless wait does.
            QVERIFY2(reloj.elapsed() < 60000, "la espera no tiene límite");
            QVERIFY2(error.contains(QStringLiteral("lock time-out"), Qt::CaseInsensitive),
                     qPrintable(error));
            QVERIFY2(error.contains(tabla), qPrintable(error));
            QVERIFY(cumple(relacion(nombreTabla.constData())));
            QCOMPARE(transaccionesAbiertas(), 0);
            // The query goes before the connection closes, as its open result is what holds the
            // table.
            lee.reset();
            lector.close();
        }
        // Comes after the block because Qt wants no QSqlDatabase or QSqlQuery of a connection left
        // when it is removed; `lector` ceases to exist at the closing brace.
        QSqlDatabase::removeDatabase(otra);
        store::PonEsperaMaximaBloqueo(espera);
        QVERIFY2(BorraTablaFusion(store::DBMESAS(), tabla, &error), qPrintable(error));
        QVERIFY(cumple(relacion(nombreTabla.constData(), false)));
    }

    // A write that cannot even start says why: never an empty text.
    void sinConexion()
    {
        // Closes the program's connection on purpose, so Escribe fails before any statement
        // reaches the engine and there are no engine words to pass on.
        store::CierraDBMESAS();
        QString error;
        QVERIFY(!store::Escribe(QStringLiteral("DELETE FROM MESAS"), &error));
        QVERIFY(!error.isEmpty());
        // A default QSqlError carries no text, so TextoError has to supply one. With a context
        // given, the message must begin with it.
        QVERIFY(!store::TextoError(QSqlError()).isEmpty());
        QVERIFY(store::TextoError(QSqlError(), QStringLiteral("Al guardar"))
                    .startsWith(QStringLiteral("Al guardar")));
    }
};

// Generates main(), which runs the private slots in the order declared. The class has Q_OBJECT
// inside a .cpp file, so the moc output must be included after it.
QTEST_MAIN(TestEscritura)
#include "tst_escritura.moc"
