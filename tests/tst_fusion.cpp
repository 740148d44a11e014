/*
 * Runs the mail merge from end to end against a real Firebird database: people are inserted, a
 * query over them is turned into a temporary T_ table, and that table is written as a quoted text
 * file and read back. Each test first builds its own BaseDatosPrueba and then works through the
 * shared connection store::DBMESAS(), which the helpers here use too, so they can be called only
 * after it. Results are judged by the rows stored, the bytes written and the T_ tables still in
 * the catalogue, whose count shows whether a failed or interrupted run left something behind. The
 * last tests go through a whole draw, through document requests and through the command line
 * program as a separate process.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "documents/Documentos.h"
#include "documents/FicheroFusion.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TablaFusion.h"
#include "documents/TextosCargo.h"
#include "draw/Sorteo.h"
#include "store/Conexion.h"
#include "util/Reloj.h"
#include "util/Terminacion.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small reader of the merge data file, as the word processor reads it: values between
// double quotes, separated by the delimiter, records ended by CR LF.
QList<QStringList> leeCsv(const QByteArray& bytes, QChar separador = u',')
{
    QString texto = QString::fromUtf8(bytes);
    // A byte order mark left in the text would become part of the first heading, and the
    // comparison of the header with tmpcert::nombres() would fail on "ID".
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QList<QStringList> registros;
    QStringList campos;
    QString campo;
    // Inside quotes the separator and CR LF are plain data: "CALLE MAYOR, 3" stays one field
    // although it holds a comma.
    bool entreComillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreComillas) {
            // A quote inside a quoted value ends it; doubled quotes are not read as one literal
            // quote. That suits files whose values carry no quotes, as the tests expect of
            // WriteWordFields: O"NEIL is written as ONEIL.
            if (c == u'"')
                entreComillas = false;
            else
                campo += c;
        } else if (c == u'"') {
            entreComillas = true;
        } else if (c == separador) {
            campos << campo;
            // Only the pair CR LF ends a record. A CR or LF on its own falls to the last branch
            // and is kept in the field, so wrong line ends show up as wrong values and not as
            // extra records.
            campo.clear();
        } else if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') {
            campos << campo;
            campo.clear();
            registros << campos;
            campos.clear();
            // Steps over the LF, which would otherwise open the next record's first field.
            ++i;
        } else {
            campo += c;
        }
    }
    // Keeps a last record that has no CR LF after it. When the text ends in CR LF both are empty
    // here, so no empty record is added and the number of records is the header plus the rows.
    if (!campo.isEmpty() || !campos.isEmpty())
        registros << (campos << campo);
    return registros;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers must
// compare the contents or check that the file exists.
QByteArray leeFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A drawn member of station 03-0012-A (or another district).
bool miembro(const QString& pv, const QString& ts, int orpv, int orts, const QString& apellido1,
             const QString& distrito = QStringLiteral("03"),
             const QString& domicilio = QStringLiteral("CALLE MAYOR 1"))
{
    // AB is derived from TS: "T" gives "A" and anything else "B", so ORDER BY PV, AB puts the
    // holder of a post before the substitutes. The fixed values matter too: sex, school level,
    // birth date and birth municipality are what the expected texts in cargosDelSorteo are worked
    // out from.
    return insertaFila(QStringLiteral("RESULT"), {{"NUMSORTEO", 1},
                                              {"DISTRITO", distrito},
                                              {"SECCION", "0012"},
                                              {"MESA", "A"},
                                              {"PV", pv},
                                              {"TS", ts},
                                              {"AB", ts == QLatin1String("T") ? "A" : "B"},
                                              {"ORPV", orpv},
                                              {"ORTS", orts},
                                              {"APELLIDO1", apellido1},
                                              {"APELLIDO2", "MUÑOZ"},
                                              {"NOMBRE", "ANA"},
                                              {"SEXO", "M"},
                                              {"GRADOESCOLARIDAD", "4"},
                                              {"FENACI", QDate(1990, 1, 31)},
                                              {"MUNACI", "442160"},
                                              {"IDENTIFICADOR", "12345678Z"},
                                              {"DOMICILIOELECTOR1", domicilio}});
}

// Counts in Firebird's own catalogue, so it also sees tables made through other connections.
// STARTING WITH takes the underscore literally, while in LIKE it would stand for any character.
int tablasTemporales()
{
    return BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                 "RDB$RELATION_NAME STARTING WITH 'T_'"))
        .toInt();
}

// The rows of a merge table, ordered by ID, as column name -> value.
QList<QSqlRecord> filasDe(const QString& tabla)
{
    // A failed query only gives a warning and an empty list, since next() returns false on it;
    // callers therefore compare the number of rows before they use one. The table name goes in as
    // text because SQL cannot bind an identifier.
    QSqlQuery q(store::DBMESAS());
    QList<QSqlRecord> filas;
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabla)))
        qWarning("%s", qPrintable(q.lastError().text()));
    while (q.next())
        filas << q.record();
    return filas;
}

// Opens the query and hands it over still before its first row. The query ends with this function
// while the table it filled remains, so on success the caller has a table to take care of.
ResultadoFusion fusionDe(const QString& sql, OrigenFusion origen = OrigenFusion::QResult,
                         const Progreso& progreso = {})
{
    QSqlQuery q(store::DBMESAS());
    // Must come before exec(). Forward-only also means the merge cannot step back over rows it has
    // already read.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qWarning("%s", qPrintable(q.lastError().text()));
    return PreparaFicheroCircular(q, origen, progreso);
}

} // namespace

// The merge table of the letters, the rows stored in it, the data file written from it and
// the command line that does all three.
class TestFusion : public QObject
{
    Q_OBJECT

    const QDateTime m_ahora{QDate(2024, 5, 8), QTime(17, 45, 3)};

private slots:
    // Reads the structure of the new table back from the catalogue and compares types, widths,
    // order, character set and key with what tmpcert declares.
    void tablaTMP_CERT()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString error;
        const QString tabla = CrearTMP_CERT(store::DBMESAS(), &error);
        QVERIFY2(!tabla.isEmpty(), qPrintable(error));
        // T_ and 24 hexadecimal digits make 26 characters. With PK_ in front, the name of the key
        // has 29, which fits even the older Firebird limit of 31.
        QVERIFY(QRegularExpression(QStringLiteral("^T_[0-9A-F]{24}$")).match(tabla).hasMatch());

        QSqlQuery q(store::DBMESAS());
        // The LEFT JOINs keep the ID column in the result: an integer has no character set or
        // collation, and inner joins would drop it. Collation numbers repeat between character
        // sets, so that join needs both numbers. TRIM removes the blanks that pad catalogue names.
        q.prepare(QStringLiteral(
            "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
            "TRIM(cs.RDB$CHARACTER_SET_NAME), TRIM(co.RDB$COLLATION_NAME), rf.RDB$NULL_FLAG "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
            "rf.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "LEFT JOIN RDB$COLLATIONS co ON co.RDB$COLLATION_ID = rf.RDB$COLLATION_ID "
            "AND co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"));
        q.addBindValue(tabla);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QStringList nombres;
        while (q.next()) {
            const QString nombre = q.value(0).toString();
            // The list is still empty only at the first column, so this branch also checks that ID
            // comes first.
            if (nombres.isEmpty()) {
                QCOMPARE(nombre, QStringLiteral("ID"));
                QCOMPARE(q.value(1).toInt(), 8); // INTEGER
                QCOMPARE(q.value(5).toInt(), 1); // NOT NULL
            } else {
                QCOMPARE(q.value(1).toInt(), 37); // VARCHAR
                // The name is appended after the checks, so the size of the list is the position
                // of the current column: at the second column it is 1, and ancho(1) is the width
                // of ALCALDE.
                QCOMPARE(q.value(2).toInt(), tmpcert::ancho(int(nombres.size())));
                QCOMPARE(q.value(3).toString(), QStringLiteral("WIN1252"));
                QCOMPARE(q.value(4).toString(), QStringLiteral("ES_ES_CI_AI_W1252"));
            }
            nombres << nombre;
        }
        // ID and 91 text columns. ficheroDeDatos counts on the same number when it expects 91
        // separators in a line.
        QCOMPARE(nombres.size(), 92);
        QCOMPARE(nombres, tmpcert::nombres());
        // Positions and widths written out by hand catch what the comparison above cannot: if the
        // table and tmpcert::nombres() changed together, those two would still agree.
        QCOMPARE(nombres.at(1), QStringLiteral("ALCALDE"));
        QCOMPARE(nombres.at(45), QStringLiteral("JUNTAELECTORALDEZONA"));
        QCOMPARE(nombres.at(91), QStringLiteral("OTROUSO1"));
        QCOMPARE(tmpcert::ancho(tmpcert::HORARIOJUNTAE), 170);
        QCOMPARE(tmpcert::ancho(tmpcert::DCCODIGOMUNICIPIOELECTOR), 1);

        // The catalogue ties a key to its columns through the index behind it, so the column is
        // found by joining the constraint to the segments of that index.
        QCOMPARE(
            BaseDatosPrueba::valor(
                QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                               "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                               "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                               "c.RDB$RELATION_NAME = '%1'")
                    .arg(tabla))
                .toString(),
            QStringLiteral("ID"));
        // Constraint names are unique in the whole database. Building the key's name from the
        // table's own lets several merge tables exist at once, as dosEjecucionesDosTablas needs.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM "
                                                       "RDB$RELATION_CONSTRAINTS WHERE "
                                                       "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                                                       "RDB$RELATION_NAME = '%1'")
                                            .arg(tabla))
                     .toString(),
                 QStringLiteral("PK_") + tabla);

        // The collation compares without case and accents, as the templates' filters expect.
        QVERIFY(insertaFila(tabla, {{"ID", 1}, {"APELLIDO1", "PÉREZ"}}));
        QCOMPARE(BaseDatosPrueba::valor(
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE APELLIDO1 = 'perez'").arg(tabla))
                     .toInt(),
                 1);
        // And the key refuses a second row 1.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*PRIMARY.*")));
        // The duplicate must be refused by the database. The ignoreMessage above also demands the
        // warning: if no message with PRIMARY appears, the test fails.
        QVERIFY(!insertaFila(tabla, {{"ID", 1}, {"APELLIDO1", "GIL"}}));

        // Dropping by hand and counting afterwards shows that BorraTablaFusion removes the table
        // and does not merely report success.
        QVERIFY2(BorraTablaFusion(store::DBMESAS(), tabla, &error), qPrintable(error));
        QCOMPARE(tablasTemporales(), 0);
        // Only names made by NombreTemporal are ever put into a statement.
        QVERIFY(!BorraTablaFusion(store::DBMESAS(), QStringLiteral("RESULT"), &error));
        // This name begins with T_ as well, so a check of the prefix alone would let it through;
        // the whole name has to match.
        QVERIFY(
            !BorraTablaFusion(store::DBMESAS(), QStringLiteral("T_0; DROP TABLE CINTA"), &error));
    }

    // Merge tables left by a program that is gone (a kill) are dropped when the database is
    // opened next; one whose maker is still attached (another clerk on a server, here a second
    // attachment of this process) stays until its maker is gone.
    void tablasHuerfanasAlAbrir()
    {
        // Two tables are made over two attachments, and DBMESAS is then closed and opened twice.
        // The first opening must drop just the table whose maker is gone, the second the other one
        // once its maker has closed too.
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QString error;
        QString deOtra;
        {
            // The block limits the life of this handle. removeDatabase() at the end of the test
            // needs that no QSqlDatabase copy of the connection is left, or Qt warns that it is
            // still in use.
            QSqlDatabase otra = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                                          QStringLiteral("otra"));
            // The same file, user and password under another connection name give a second
            // attachment to the database, with a life of its own.
            otra.setDatabaseName(store::configActual().baseDatos);
            otra.setUserName(store::configActual().usuario);
            otra.setPassword(store::configActual().clave);
            QVERIFY2(otra.open(), qPrintable(otra.lastError().text()));
            deOtra = CrearTMP_CERT(otra, &error);
            QVERIFY2(!deOtra.isEmpty(), qPrintable(error));
        }
        // Made through DBMESAS, which then goes as a killed program's attachment would.
        const QString huerfana = CrearTMP_CERT(store::DBMESAS(), &error);
        QVERIFY2(!huerfana.isEmpty(), qPrintable(error));
        QVERIFY(huerfana != deOtra);
        QVERIFY(insertaFila(huerfana, {{"ID", 1}, {"APELLIDO1", "PÉREZ"}}));
        // Both tables must exist before the reopening, or the checks after it would prove nothing.
        QCOMPARE(tablasTemporales(), 2);
        // The cleaning belongs to the opening of the database, so closing and connecting again is
        // what sets it off.
        store::CierraDBMESAS();
        QVERIFY(store::ConectaDBMESAS(base.config(), &error));
        // LIST joins the names found with commas. Equality with the one name therefore shows two
        // things at once: the orphan is gone and the table of the live attachment is still there.
        QCOMPARE(BaseDatosPrueba::valor(QStringLiteral(
                     "SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM RDB$RELATIONS WHERE "
                     "RDB$RELATION_NAME STARTING WITH 'T_'"))
                     .toString(),
                 deOtra);
        // Ends the attachment that made the remaining table; until then a new opening has to leave
        // that table alone.
        QSqlDatabase::database(QStringLiteral("otra")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("otra"));
        store::CierraDBMESAS();
        QVERIFY(store::ConectaDBMESAS(base.config(), &error));
        QCOMPARE(tablasTemporales(), 0);
    }

    // The program asked to end (a signal, a logout) while the merge rows and the data file are
    // being made, or while a query is written to a data file: nothing is kept, neither the
    // table nor a file cut short under its name.
    void interrumpidoSinRestos_data()
    {
        QTest::addColumn<bool>("deSeleccion"); // FicheroFusionDeSeleccion, else WriteWordFields
        QTest::addColumn<int>("pedidoEn");     // the row at which the end is asked (0: before)
        QTest::newRow("selección, antes de empezar") << true << 0;
        QTest::newRow("selección, a mitad") << true << 400;
        // There is no halfway case for a plain query: the halfway request is made from the
        // progress callback, and this test passes one only to FicheroFusionDeSeleccion.
        QTest::newRow("consulta, antes de empezar") << false << 0;
    }
    void interrumpidoSinRestos()
    {
        QFETCH(bool, deSeleccion);
        QFETCH(int, pedidoEn);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Enough rows for a real halfway point: a request at row 400 leaves 1100 of the 1500
        // unread, so a run that ignored it would go on to write a full file.
        for (int i = 1; i <= 1500; ++i)
            QVERIFY(miembro("V", "S", 1, i, QStringLiteral("APE%1").arg(i)));
        QTemporaryDir dir;
        const QString fichero = dir.filePath(QStringLiteral("fusion.txt"));
        QSqlQuery q(store::DBMESAS());
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM RESULT ORDER BY ORTS")));
        // Asked only when the rows are stored and the query is open, so that the interruption
        // falls on the call under test and not on its preparation.
        if (pedidoEn == 0)
            Terminacion::pide();
        QString error;
        if (deSeleccion) {
            // Here the query is handed over already on its first row, while filaQueNoSeGuarda and
            // seleccionVacia hand it over before the first.
            QVERIFY(q.next());
            const ResultadoFicheroFusion r = FicheroFusionDeSeleccion(
                q, OrigenFusion::QResult, fichero, Delimitador::Coma,
                [pedidoEn](qint64 hecho, qint64) {
                    // Compares with >= and not ==, so the test does not depend on the callback
                    // being called at exactly row 400.
                    if (pedidoEn > 0 && hecho >= pedidoEn)
                        Terminacion::pide();
                });
            QCOMPARE(r.estado, ResultadoFicheroFusion::Error);
            error = r.error;
        } else {
            QVERIFY(!WriteWordFields(q, fichero, Delimitador::Coma, &error));
        }
        // Withdraws the request before the remaining checks. A check that fails returns from the
        // test at once, and a request still standing would interrupt the merges of the tests that
        // follow.
        Terminacion::olvida();
        QVERIFY2(error.contains(QStringLiteral("interrumpida")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(fichero));
        // The whole folder is listed, hidden files included, so a half-written file under a
        // temporary name would be noticed as well as one under the final name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(tablasTemporales(), 0);
    }

    // Checks how the letters P, V, T and S and the two order numbers of a member become the
    // printed texts, and how the columns that depend on today's date are filled.
    void cargosDelSorteo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Fixes the clock at 8 May 2024, 17:45:03. The weekday, the time and the age expected
        // below hold only for that moment.
        const Reloj::Fijado reloj(m_ahora);
        QVERIFY(miembro("P", "T", 1, 1, "PRESIDENTE"));
        QVERIFY(miembro("P", "S", 1, 1, "SUPLENTE1P"));
        QVERIFY(miembro("V", "T", 1, 1, "VOCAL1"));
        QVERIFY(miembro("V", "S", 2, 2, "SUPLENTE2V2"));
        // P sorts before V and A before B, which gives president, president's substitute, vocal,
        // vocal's substitute. The ID column and the table of expected values both follow this
        // order.
        const ResultadoFusion r =
            fusionDe(QStringLiteral("SELECT * FROM RESULT ORDER BY PV, AB, ORPV, ORTS"));
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        QCOMPARE(r.filas, 4);
        QCOMPARE(r.fallidas, 0);
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(filas.size(), 4);

        struct Esperado
        {
            const char* apellido;
            QVariant pv, orpv, ts, orts;
        };
        const QString vacio = QStringLiteral("");
        // A number is printed only where it tells posts apart. Both P rows store ORPV 1 yet print
        // nothing for it, and holders print neither TS nor ORTS. SUPLENTE2V2, stored as V, S, 2,
        // 2, gives VOCAL, 2º, SUPLENTE, 2º.
        const Esperado esperado[] = {
            {"PRESIDENTE", QStringLiteral("PRESIDENTE/A"), vacio, vacio, vacio},
            {"SUPLENTE1P", QStringLiteral("PRESIDENTE/A"), vacio, QStringLiteral("SUPLENTE"),
             QStringLiteral("1º")},
            {"VOCAL1", QStringLiteral("VOCAL"), QStringLiteral("1º"), vacio, vacio},
            {"SUPLENTE2V2", QStringLiteral("VOCAL"), QStringLiteral("2º"),
             QStringLiteral("SUPLENTE"), QStringLiteral("2º")},
        };
        for (int i = 0; i < 4; ++i) {
            const QSqlRecord& f = filas.at(i);
            // IDs start at 1 and follow the order of the query, so ORDER BY ID later gives the
            // letters back in the order asked for.
            QCOMPARE(f.value("ID").toInt(), i + 1);
            QCOMPARE(f.value("APELLIDO1").toString(), QString::fromLatin1(esperado[i].apellido));
            QCOMPARE(f.value("PV"), esperado[i].pv);
            QCOMPARE(f.value("ORPV"), esperado[i].orpv);
            QCOMPARE(f.value("TS"), esperado[i].ts);
            QCOMPARE(f.value("ORTS"), esperado[i].orts);
        }
        // Texts outside ASCII survive the ISO8859_1 table.
        const QSqlRecord& f = filas.first();
        QCOMPARE(f.value("DON").toString(), QStringLiteral("DOÑA"));
        QCOMPARE(f.value("DONABR").toString(), QStringLiteral("Dª"));
        QCOMPARE(f.value("DIA").toString(), QStringLiteral("MIÉRCOLES"));
        QCOMPARE(f.value("APELLIDO2").toString(), QStringLiteral("MUÑOZ"));
        // miembro() stores just the level "4" and no description, so this long text is produced by
        // the merge from the code.
        QCOMPARE(f.value("DESCGRADOESCOLARIDAD").toString(),
                 QStringLiteral("BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                                "EQUIVALENTES O SUPERIORES"));
        QCOMPARE(f.value("HORACOMPLETA").toString(), QStringLiteral("17:45:03"));
        // Born on 31 January 1990, the member has already had the birthday by 8 May 2024: 2024 -
        // 1990 = 34.
        QCOMPARE(f.value("EDAD").toString(), QStringLiteral("34"));
        QCOMPARE(f.value("MUNICIPIONACIMIENTO").toString(), QStringLiteral("TERUEL"));
        // isNull() is needed here because toString() would give an empty text for a null column
        // and for an empty one alike.
        QVERIFY(f.value("PSVIA").isNull());
        QCOMPARE(f.value("CODIGOMUNICIPIOELECTOR"), QVariant(vacio));
    }

    // A person taken straight from the census has no post. PV then becomes a line of fifteen
    // underscores, while TS, ORPV and ORTS stay null and are not filled with empty texts.
    void electorDelCensoSinCargo()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(insertaFila(QStringLiteral("CINTA"), {{"ORDENCARGA", 7},
                                                  {"DISTRITO", "01"},
                                                  {"SECCION", "001 "},
                                                  {"MESA", "B"},
                                                  {"APELLIDO1", "LOPEZ"},
                                                  {"SEXO", "V"},
                                                  {"GRADOESCOLARIDAD", "2"},
                                                  {"DESCGRADOESCOLARIDAD", "TITULACION INFERIOR"},
                                                  {"IDENTIFICADOR", "X1234567ABCDE"}}));
        const ResultadoFusion r =
            fusionDe(QStringLiteral("SELECT * FROM CINTA"), OrigenFusion::QCinta);
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(filas.size(), 1);
        const QSqlRecord& f = filas.first();
        QCOMPARE(f.value("PV").toString(), QString(15, u'_'));
        QVERIFY(f.value("TS").isNull());
        QVERIFY(f.value("ORPV").isNull());
        QVERIFY(f.value("ORTS").isNull());
        QCOMPARE(f.value("DON").toString(), QStringLiteral("DON"));
        QCOMPARE(f.value("DESCGRADOESCOLARIDAD").toString(), QStringLiteral("TITULACION INFERIOR"));
        QCOMPARE(f.value("DNI").toString(), QStringLiteral("X1234567ABCDE"));
        // The identifier has 13 characters, and 9 asterisks leave 4 of them to be seen. The check
        // counts the mask and does not say which four remain.
        QCOMPARE(f.value("DNI_4DIGITOS").toString().count(u'*'), 9);
    }

    // Rows of CINTA1 bring their own province and municipality. The digit 8, ÁVILA and FRANCIA are
    // not in the row inserted: the merge derives them from the codes 05, 019 and 661103.
    void listaDeExposicion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(insertaFila(QStringLiteral("CINTA1"), {{"ORDENCARGA", 1},
                                                   {"PROVINCIA", "05"},
                                                   {"MUNI", "019"},
                                                   {"DISTRITO", "01"},
                                                   {"SECCION", "002"},
                                                   {"SUBSECCION", "A"},
                                                   {"MESA", "U"},
                                                   {"APELLIDO1", "SANZ"},
                                                   {"CODNAC", "661103"},
                                                   {"NNUCL", "CENTRO"}}));
        const ResultadoFusion r =
            fusionDe(QStringLiteral("SELECT * FROM CINTA1"), OrigenFusion::QCinta1);
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(filas.size(), 1);
        const QSqlRecord& f = filas.first();
        QCOMPARE(f.value("CODIGOMUNICIPIOELECTOR").toString(), QStringLiteral("019"));
        QCOMPARE(f.value("DCCODIGOMUNICIPIOELECTOR").toString(), QStringLiteral("8"));
        QCOMPARE(f.value("MUNICIPIOELECTOR").toString(), QStringLiteral("ÁVILA"));
        QCOMPARE(f.value("NACIONALIDAD").toString(), QStringLiteral("FRANCIA"));
        QCOMPARE(f.value("SUBSECCION").toString(), QStringLiteral("A"));
        QCOMPARE(f.value("NNUCL").toString(), QStringLiteral("CENTRO"));
        // The row has no school level, so no text is printed. toString() turns null into an empty
        // text, so this line accepts either.
        QCOMPARE(f.value("DESCGRADOESCOLARIDAD").toString(), QStringLiteral(""));
        // Null here but underscores in electorDelCensoSinCargo: neither row has a post, and it is
        // the origin passed in that decides how PV is filled.
        QVERIFY(f.value("PV").isNull());
    }

    // Two merges over the same people must not share anything: the names differ, both tables exist
    // together and each one numbers its rows from 1.
    void dosEjecucionesDosTablas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(miembro("P", "T", 1, 1, "UNO"));
        QVERIFY(miembro("V", "T", 1, 1, "DOS"));
        // Starts at a value that no progress report would give, so a callback that is never called
        // makes the comparison fail.
        QPair<qint64, qint64> ultimo{-1, -1};
        const auto progreso = [&](qint64 hecho, qint64 total) { ultimo = {hecho, total}; };
        const ResultadoFusion a =
            fusionDe(QStringLiteral("SELECT * FROM RESULT"), OrigenFusion::QResult, progreso);
        // The last report must say that everything is done, 2 of 2. The extra parentheses keep the
        // comma between the template arguments from splitting the macro's arguments.
        QCOMPARE(ultimo, (QPair<qint64, qint64>{2, 2}));
        const ResultadoFusion b = fusionDe(QStringLiteral("SELECT * FROM RESULT"));
        QVERIFY2(a.ok && b.ok, qPrintable(a.error + b.error));
        GuardaTablaFusion ga(store::DBMESAS(), a.tabla);
        GuardaTablaFusion gb(store::DBMESAS(), b.tabla);
        QVERIFY(a.tabla != b.tabla);
        QCOMPARE(tablasTemporales(), 2);
        for (const QString& t : {a.tabla, b.tabla}) {
            const QList<QSqlRecord> filas = filasDe(t);
            QCOMPARE(filas.size(), 2);
            QCOMPARE(filas.at(0).value("ID").toInt(), 1);
            QCOMPARE(filas.at(1).value("ID").toInt(), 2);
        }
    }

    // A row the table refuses is skipped and counted, and the run goes on and ends well. That
    // differs from errorDetieneYBorraLaTabla, where the error ends the run and the table is
    // dropped.
    void filaQueNoSeGuarda()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Collects the messages the program would show, so the checks on textos() can prove that
        // none was shown while the rows were made.
        MensajesGuionados mensajes;
        QVERIFY(miembro("P", "T", 1, 1, "UNO"));
        QVERIFY(miembro("V", "T", 1, 1, "DOS"));
        QVERIFY(miembro("V", "T", 2, 1, "TRES"));
        // A surname with a letter the ISO8859_1 table cannot hold makes that one row fail.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Fila de fusión 2 .*")));
        // The columns are written out because APELLIDO1 is replaced by an expression of the same
        // name; with r.* there would be two columns called so. Ł does not exist in WIN1252, the
        // set tablaTMP_CERT finds on the text columns. The order is UNO, DOS, TRES, so the failing
        // row is number 2, as the expected warning says.
        const QString sql = QStringLiteral(
            "SELECT r.NUMSORTEO, r.DISTRITO, r.SECCION, r.MESA, r.PV, r.TS, r.AB, r.ORPV, r.ORTS, "
            "r.FENACI, r.MUNACI, r.NIA, r.NIE, r.PROVINCIA, r.APELLIDO2, r.NOMBRE, "
            "r.IDENTIFICADOR, r.GRADOESCOLARIDAD, r.SEXO, r.ORDENENLISTAS, r.INTENCIONVOTO, "
            "r.DOMICILIOELECTOR1, r.DOMICILIOELECTOR2, r.DOMICILIOELECTOR3, r.ENTIDAD1, "
            "r.ENTIDAD2, r.ENTIDAD3, r.CODPOSTALELECTOR, r.LOCALELECTORAL1, r.LOCALELECTORAL2, "
            "r.INFOADICMESA, r.DIRMESA1, r.DIRMESA2, r.DIRMESA3, r.DIRMESA4, r.CODPOSTALMESA, "
            "r.MUNICIPIO, r.NACIONALIDAD, "
            "CASE WHEN r.APELLIDO1 = 'DOS' THEN _UTF8 'ŁUKASZ' ELSE r.APELLIDO1 END AS APELLIDO1 "
            "FROM RESULT r ORDER BY r.PV, r.ORPV");
        const ResultadoFusion r = fusionDe(sql);
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        QCOMPARE(r.filas, 2);
        QCOMPARE(r.fallidas, 1);
        // The message is the caller's to show; building the rows shows nothing.
        QCOMPARE(r.avisos,
                 QStringList{"** COD. A002 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **"});
        QVERIFY(mensajes.textos().isEmpty());
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas.at(0).value("APELLIDO1").toString(), QStringLiteral("UNO"));
        // The number belongs to the row read and not to the row stored: TRES keeps ID 3 and the
        // table has a gap at 2. Code that walks the table must not expect consecutive IDs.
        QCOMPARE(filas.at(1).value("ID").toInt(), 3);
        QCOMPARE(filas.at(1).value("APELLIDO1").toString(), QStringLiteral("TRES"));

        // The data file holds the rows stored, and its result carries the message on.
        QTemporaryDir dir;
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(sql));
        // Each ignoreMessage call covers one warning. The rows are built a second time here, so
        // the warning comes again and has to be announced again.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Fila de fusión 2 .*")));
        const ResultadoFicheroFusion rf = FicheroFusionDeSeleccion(
            q, OrigenFusion::QResult, dir.filePath(QStringLiteral("datos.txt")));
        QCOMPARE(rf.estado, ResultadoFicheroFusion::Escrito);
        QCOMPARE(rf.filas, 2);
        QCOMPARE(rf.avisos, r.avisos);
        QVERIFY(mensajes.textos().isEmpty());
    }

    // The two levels treat an empty selection differently. PreparaFicheroCircular succeeds and
    // leaves an empty table for the caller to drop, while FicheroFusionDeSeleccion reports
    // SinPersonas and leaves neither file nor table.
    void seleccionVacia()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const ResultadoFusion r = fusionDe(QStringLiteral("SELECT * FROM RESULT"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.filas, 0);
        QCOMPARE(tablasTemporales(), 1);
        // Dropped before the second half, so that the count of 0 at the end speaks for
        // FicheroFusionDeSeleccion alone.
        QVERIFY(BorraTablaFusion(store::DBMESAS(), r.tabla));

        QTemporaryDir dir;
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM RESULT")));
        const QString fichero = dir.filePath(QStringLiteral("vacio.txt"));
        const ResultadoFicheroFusion rf =
            FicheroFusionDeSeleccion(q, OrigenFusion::QResult, fichero);
        QCOMPARE(rf.estado, ResultadoFicheroFusion::SinPersonas);
        QVERIFY(!QFile::exists(fichero));
        QCOMPARE(tablasTemporales(), 0);
    }

    // A municipality code that is not a number ends the whole run. The result then carries an
    // error and an empty table name, so the caller has nothing to drop. The query is ordered so
    // that the row with 01 is read before the one with 0X9.
    void errorDetieneYBorraLaTabla()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(insertaFila(QStringLiteral("CINTA1"),
                        {{"ORDENCARGA", 1}, {"PROVINCIA", "05"}, {"MUNI", "01"}}));
        QVERIFY(insertaFila(QStringLiteral("CINTA1"),
                        {{"ORDENCARGA", 2}, {"PROVINCIA", "05"}, {"MUNI", "0X9"}}));
        const ResultadoFusion r = fusionDe(
            QStringLiteral("SELECT * FROM CINTA1 ORDER BY ORDENCARGA"), OrigenFusion::QCinta1);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(r.tabla.isEmpty());
        QCOMPARE(tablasTemporales(), 0);
    }

    void ficheroDeDatos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Needed for the year written out in words that is expected in the first data row.
        const Reloj::Fijado reloj(m_ahora);
        // The two members bring the characters that matter in a quoted file: a double quote, which
        // is removed, and a comma, which stays because the value is quoted.
        QVERIFY(miembro("P", "T", 1, 1, "O\"NEIL", "03", "CALLE MAYOR, 3"));
        QVERIFY(miembro("V", "T", 1, 1, "PEÑA", "03", "PLAZA \"ESPAÑA\""));
        const ResultadoFusion r = fusionDe(QStringLiteral("SELECT * FROM RESULT ORDER BY PV"));
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);

        QTemporaryDir dir;
        const QString fichero = dir.filePath(QStringLiteral("T_DATOS.TXT"));
        QFile previo(fichero);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write(QByteArray(100000, 'x')); // an older file is replaced, not appended to
        previo.close();
        QString error;
        qint64 escritas = 0;
        {
            // The scope ends this query, and with it its hold on the merge table, before the
            // second query of the same name is opened.
            QSqlQuery q(store::DBMESAS());
            QVERIFY(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(r.tabla)));
            QVERIFY2(WriteWordFields(q, fichero, Delimitador::Coma, &error, &escritas),
                     qPrintable(error));
        }
        QCOMPARE(escritas, 2);
        const QByteArray bytes = leeFichero(fichero);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"ID\",\"ALCALDE\",\"ANO\",\"APELLIDO1\","));
        QVERIFY(bytes.endsWith("\r\n"));
        // Without the 3 bytes of the mark and the final CR LF, splitting at LF gives exactly the
        // header and two rows. The last piece has lost its CR with the chopped bytes, so the check
        // that follows looks at the first two only.
        const QList<QByteArray> lineas = bytes.mid(3).chopped(2).split('\n');
        QCOMPARE(lineas.size(), 3);
        for (const QByteArray& l : lineas.mid(0, 2))
            QVERIFY(l.endsWith('\r'));
        const QByteArray cabecera = lineas.at(0).chopped(1);
        // 92 headings need 91 commas and 2 x 92 = 184 quotes; any other count means a heading that
        // is unquoted or holds one of these characters.
        QCOMPARE(cabecera.count(','), 91);
        QCOMPARE(cabecera.count('"'), 184);
        QVERIFY(cabecera.endsWith("\"TS\",\"OTROUSO1\""));
        // ID 1, an empty ALCALDE, the year in words and the surname without its double quote. An
        // empty value is still written as a pair of quotes, which keeps the columns in place.
        QVERIFY(lineas.at(1).startsWith("\"1\",\"\",\"DOS MIL VEINTICUATRO\",\"ONEIL\","));
        QVERIFY(lineas.at(1).contains(",\"CALLE MAYOR, 3\","));
        QVERIFY(lineas.at(2).contains(",\"PLAZA ESPAÑA\","));
        QVERIFY(lineas.at(2).contains(QStringLiteral(",\"PEÑA\",\"MUÑOZ\",").toUtf8()));

        // Read back, the file gives the stored values (without their double quotes).
        const QList<QStringList> csv = leeCsv(bytes);
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(csv.size(), 1 + filas.size());
        QCOMPARE(csv.first(), tmpcert::nombres());
        for (int i = 0; i < filas.size(); ++i) {
            // Compares every value of every row with the table, so a column written in the wrong
            // place cannot pass. Null columns read as empty texts on both sides.
            QCOMPARE(csv.at(i + 1).size(), 92);
            for (int c = 0; c < 92; ++c)
                QCOMPARE(csv.at(i + 1).at(c), filas.at(i).value(c).toString().remove(u'"'));
        }
        QCOMPARE(csv.at(1).at(tmpcert::APELLIDO1), QStringLiteral("ONEIL"));
        QCOMPARE(csv.at(1).at(tmpcert::DOMICILIOELECTOR1), QStringLiteral("CALLE MAYOR, 3"));

        // The tab-separated form differs only in the separator.
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(r.tabla)));
        const QString conTab = dir.filePath(QStringLiteral("tab.txt"));
        QVERIFY(WriteWordFields(q, conTab, Delimitador::Tabulador, &error));
        // Lets go of the merge table: Firebird refuses to drop a table that an active statement
        // still uses.
        q.finish();
        const QByteArray bytesTab = leeFichero(conTab);
        QCOMPARE(leeCsv(bytesTab, u'\t'), csv);
        // Three lines with 91 separators each make 273. The count is exact because none of the
        // values contains a tab.
        QCOMPARE(bytesTab.count('\t'), 3 * 91);
        // Only the header can be checked for commas, since the first data row holds CALLE MAYOR,
        // 3.
        QVERIFY(!bytesTab.split('\n').first().contains(','));
    }

    void cabeceraSinPuntosNiBlancos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QTemporaryDir dir;
        QSqlQuery q(store::DBMESAS());
        // RDB$DATABASE has exactly one row, so this gives one record without needing a table. The
        // quoted aliases allow a dot and a blank in a column name, which a plain identifier could
        // not have.
        QVERIFY(q.exec(QStringLiteral(
            "SELECT CAST('a' AS VARCHAR(5)) AS \"NOM. COMPLETO\", CAST(NULL AS VARCHAR(5)) AS "
            "\"X\", "
            "CAST('2024-05-08' AS DATE) AS \"F\", CAST('x\"y' AS VARCHAR(5)) AS \"Q\" "
            "FROM RDB$DATABASE")));
        const QString fichero = dir.filePath(QStringLiteral("c.txt"));
        QVERIFY(WriteWordFields(q, fichero, Delimitador::Coma));
        // The dot and the blank of the heading come out as a single underscore, null as a pair of
        // quotes, the date as day/month/year, and the quote inside x"y is removed. Comparing the
        // whole file also fixes the mark at the start and the line ends.
        QCOMPARE(leeFichero(fichero),
                 QByteArray("\xEF\xBB\xBF\"NOM_COMPLETO\",\"X\",\"F\",\"Q\"\r\n"
                            "\"a\",\"\",\"08/05/2024\",\"xy\"\r\n"));
    }

    // A row that cannot be read stops the file whole: no file cut short under the name (it
    // would look complete), and an earlier file of that name stays as it was.
    void ficheroHastaDondeLlego_data()
    {
        QTest::addColumn<bool>("habiaFichero");
        QTest::newRow("nuevo") << false;
        QTest::newRow("sobre uno anterior") << true;
    }
    void ficheroHastaDondeLlego()
    {
        QFETCH(bool, habiaFichero);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QTemporaryDir dir;
        QSqlQuery q(store::DBMESAS());
        // Rows are then fetched one at a time as the writer asks for them, so the failure appears
        // in the middle of the writing and not before it.
        q.setForwardOnly(true);
        // The third row cannot be read (division by zero while fetching it).
        QVERIFY(q.exec(QStringLiteral(
            "SELECT n AS ID, 10 / (3 - n) AS V FROM (SELECT 1 AS n FROM RDB$DATABASE UNION ALL "
            "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL "
            "SELECT 4 FROM RDB$DATABASE)")));
        const QString fichero = dir.filePath(QStringLiteral("parcial.txt"));
        const QByteArray anterior("el fichero anterior");
        // The earlier file is closed at the end of this block, so its contents are on disk before
        // the writer starts.
        if (habiaFichero) {
            QFile f(fichero);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(anterior);
        }
        QString error;
        qint64 filas = -1;
        QVERIFY(!WriteWordFields(q, fichero, Delimitador::Coma, &error, &filas));
        QVERIFY(!error.isEmpty());
        // The count tells how far the writing got, two rows, even though no file is left to show
        // them. Starting at -1 makes a count that is never set visible.
        QCOMPARE(filas, 2);
        QCOMPARE(QFileInfo::exists(fichero), habiaFichero);
        if (habiaFichero)
            QCOMPARE(leeFichero(fichero), anterior);
        // One entry at most: the earlier file. A temporary file left beside it under any name,
        // even a hidden one, would raise the number.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 habiaFichero ? 1 : 0);
    }

    void ficheroNoEscribible()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // With nobody selected the result would be SinPersonas, as in seleccionVacia, and the
        // writing would not be reached.
        QVERIFY(miembro("P", "T", 1, 1, "UNO"));
        QSqlQuery q(store::DBMESAS());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM RESULT")));
        // The folder in the path does not exist, so opening the file fails whatever rights the
        // user running the tests has.
        const ResultadoFicheroFusion r = FicheroFusionDeSeleccion(
            q, OrigenFusion::QResult, base.carpeta() + QStringLiteral("/no/existe/T.TXT"));
        QCOMPARE(r.estado, ResultadoFicheroFusion::Error);
        QVERIFY(r.error.contains(QStringLiteral("No se puede escribir")));
        // The merge table goes also when the file could not be written.
        QCOMPARE(tablasTemporales(), 0);
    }

    // A real draw of one station followed by the letters of its members: the posts the draw
    // numbers come out as the texts the letters print.
    void sorteoYCartas()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        // Sets the limits that the draw reads. The electors added below, born in January 1980 and
        // with school level 4, are 44 on election day, inside the ages 18 to 70 and the levels 1
        // to 4.
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL = '2024-07-23', JUNTADE = 'TERUEL', "
            "TIPOELECCIONES = 'GENERALES', P_TITULO_1 = 1, P_TITULO_2 = 4, V_TITULO_1 = 1, "
            "V_TITULO_2 = 4, EDAD1 = 18, EDAD2 = 70, NUMSORTEOSRESERVA = 0, SORTEARCERE = 'S', "
            "FECHASORTEO = '2024-06-28', HORASORTEO = '10:00', MUNICIPIOAYTO = 'Teruel'")));
        // One president, 2 substitutes for the president, 2 vocals and 2 substitutes for each
        // vocal: 1 + 2 + 2 + 4 = 9 posts. Twelve electors fill them with three to spare.
        QVERIFY(insertaFila(QStringLiteral("MESAS"), {{"DT", "01"},
                                                  {"SEC", "001 "},
                                                  {"MESA", "A"},
                                                  {"PRESI", 1},
                                                  {"PRESI_S", 2},
                                                  {"VOCAL", 2},
                                                  {"VOCAL_S", 2},
                                                  {"NUMELECTORES", 12}}));
        // The surnames ELECTOR1 to ELECTOR12 are all different, which the map from surname to post
        // further down depends on.
        for (int i = 1; i <= 12; ++i)
            QVERIFY(
                insertaFila(QStringLiteral("CINTA"),
                        {{"ORDENCARGA", i},
                         {"DISTRITO", "01"},
                         {"SECCION", "001 "},
                         {"MESA", "A"},
                         {"ORDENENLISTAS", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                         {"APELLIDO1", QStringLiteral("ELECTOR%1").arg(i)},
                         {"SEXO", i % 2 ? "V" : "M"},
                         {"FENACI", QDate(1980, 1, i)},
                         {"GRADOESCOLARIDAD", "4"},
                         {"DESCGRADOESCOLARIDAD", "BACHILLER"},
                         {"TIPOFICHERO", "CER"},
                         {"EXCLUIRSORTEO", "N"},
                         {"NUMSORTEO", 0}}));
        OpcionesSorteo opciones;
        opciones.copiaSeguridad = false;
        const ResultadoSorteo sorteo = RealizaSorteo(opciones);
        // A failed draw is reported with its error and any messages collected, since the state
        // alone would not tell the reason.
        QVERIFY2(sorteo.estado == ResultadoSorteo::Estado::Realizado,
                 qPrintable(sorteo.error + mensajes.textos().join(u'|')));

        FiltrosAvisos filtros;
        filtros.modeloN2 = true;
        QSqlQuery seleccion(store::DBMESAS());
        QVERIFY(AbreSeleccionAvisos(seleccion, filtros));
        QStringList cargosSorteo;
        // The test does not assume who gets which post. It notes the post of each person here and
        // later compares that person's letter with it.
        QMap<QString, QString> cargoDe; // APELLIDO1 -> post as the results grid writes it
        while (seleccion.next()) {
            const QString cargo = TextoCargoResultados(
                seleccion.value("PV").toString(), seleccion.value("TS").toString(),
                seleccion.value("ORPV").toInt(), seleccion.value("ORTS").toInt());
            cargosSorteo << cargo;
            cargoDe.insert(seleccion.value("APELLIDO1").toString(), cargo);
        }
        // The order is part of the check: the president and the president's substitutes, then both
        // vocals, then the substitutes of the first vocal and those of the second.
        QCOMPARE(cargosSorteo,
                 (QStringList{"PRESIDENTE/A TITULAR", "PRESIDENTE/A 1º SUPLENTE",
                              "PRESIDENTE/A 2º SUPLENTE", "1º VOCAL TITULAR", "2º VOCAL TITULAR",
                              "1º VOCAL 1º SUPLENTE", "1º VOCAL 2º SUPLENTE",
                              "2º VOCAL 1º SUPLENTE", "2º VOCAL 2º SUPLENTE"}));

        // The loop above has read the selection to its end, so it is opened again to give the
        // merge its rows.
        QVERIFY(AbreSeleccionAvisos(seleccion, filtros));
        const ResultadoFusion r = PreparaFicheroCircular(seleccion, OrigenFusion::QResult);
        QVERIFY2(r.ok, qPrintable(r.error));
        GuardaTablaFusion guarda(store::DBMESAS(), r.tabla);
        QCOMPARE(r.filas, 9);
        // What each letter prints for its post, by the grid's text of the same person.
        const QMap<QString, QString> textoCarta = {
            {"PRESIDENTE/A TITULAR", "PRESIDENTE/A|||"},
            {"PRESIDENTE/A 1º SUPLENTE", "PRESIDENTE/A||SUPLENTE|1º"},
            {"PRESIDENTE/A 2º SUPLENTE", "PRESIDENTE/A||SUPLENTE|2º"},
            {"1º VOCAL TITULAR", "VOCAL|1º||"},
            {"2º VOCAL TITULAR", "VOCAL|2º||"},
            {"1º VOCAL 1º SUPLENTE", "VOCAL|1º|SUPLENTE|1º"},
            {"1º VOCAL 2º SUPLENTE", "VOCAL|1º|SUPLENTE|2º"},
            {"2º VOCAL 1º SUPLENTE", "VOCAL|2º|SUPLENTE|1º"},
            {"2º VOCAL 2º SUPLENTE", "VOCAL|2º|SUPLENTE|2º"},
        };
        const QList<QSqlRecord> filas = filasDe(r.tabla);
        QCOMPARE(filas.size(), 9);
        for (const QSqlRecord& f : filas) {
            const QString quien = f.value("APELLIDO1").toString();
            // QMap::value() gives an empty text for an unknown key. Without this check a stranger
            // in the table would show up only as a puzzling comparison of texts.
            QVERIFY2(cargoDe.contains(quien), qPrintable(quien));
            // Joined as PV, ORPV, TS, ORTS. Empty parts keep their bars, so the president gives
            // PRESIDENTE/A||| and a number in the wrong column cannot pass for the right one.
            const QString carta = QStringList{f.value("PV").toString(), f.value("ORPV").toString(),
                                              f.value("TS").toString(), f.value("ORTS").toString()}
                                      .join(u'|');
            QCOMPARE(carta, textoCarta.value(cargoDe.value(quien)));
            // CINTA was loaded with the short text BACHILLER, yet the letter prints the full one:
            // for drawn members the text follows the level code.
            QCOMPARE(f.value("DESCGRADOESCOLARIDAD").toString(),
                     QStringLiteral("BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS "
                                    "EQUIVALENTES O SUPERIORES"));
            QCOMPARE(f.value("FECHASORTEO").toString(), QStringLiteral("28/06/2024"));
        }
    }

    // One request, one result: each outcome decided by the core call, with its message, and
    // nothing shown by it.
    void documentoPorPeticion_data()
    {
        // The enumerations travel as integers and are turned back into their types when the
        // request is filled in.
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<int>("sorteo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("hechos");
        const int fichero = int(SalidaDocumento::FicheroDatos);
        const int pdf = int(SalidaDocumento::Pdf);
        QTest::newRow("fichero de datos")
            << int(Modelo::Personalizado) << fichero << QString() << 1
            << int(ResultadoDocumento::Hecho) << QString() << 2;
        // Draw 2 stands for nobody, since miembro() stores its rows under draw 1.
        QTest::newRow("fichero de datos, nadie")
            << int(Modelo::Personalizado) << fichero << QString() << 2
            << int(ResultadoDocumento::SinPersonas)
            << "No existen personas que cumplan las condiciones indicadas" << 0;
        QTest::newRow("plantilla que no está")
            << int(Modelo::Personalizado) << pdf << "NoExiste.odt" << 1
            << int(ResultadoDocumento::SinPlantilla) << "El documento MS-Word indicado no existe"
            << 0;
        // Both things are wrong here, and the message must be the one about the template: it is
        // looked for before the selection is found to be empty.
        QTest::newRow("plantilla que no está, nadie: la plantilla primero")
            << int(Modelo::Personalizado) << pdf << "NoExiste.odt" << 2
            << int(ResultadoDocumento::SinPlantilla) << "El documento MS-Word indicado no existe"
            << 0;
        QTest::newRow("informe N2, nadie")
            << int(Modelo::N2) << pdf << QString() << 2 << int(ResultadoDocumento::SinPersonas)
            << "No existen personas que cumplan las condiciones indicadas" << 0;
        QTest::newRow("informe C73 en PDF")
            << int(Modelo::C73) << pdf << QString() << 1 << int(ResultadoDocumento::Hecho)
            << QString() << 2;
    }
    void documentoPorPeticion()
    {
        QFETCH(int, modelo);
        QFETCH(int, salida);
        QFETCH(QString, plantilla);
        QFETCH(int, sorteo);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        QFETCH(int, hechos);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        QVERIFY(miembro("P", "T", 1, 1, "UNO"));
        QVERIFY(miembro("V", "T", 1, 1, "DOS"));
        QTemporaryDir dir;
        PeticionDocumento p;
        p.modelo = Modelo(modelo);
        p.carpeta = base.carpeta();
        p.plantilla = plantilla;
        p.filtros.numSorteo = sorteo;
        p.salida = SalidaDocumento(salida);
        // The same name without an extension serves for the data file and the PDF, so the format
        // can come only from p.salida.
        p.destino = dir.filePath(QStringLiteral("salida"));
        const ResultadoDocumento r = EmiteDocumento(p);
        QCOMPARE(int(r.estado), estado);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(int(r.hechos), hechos);
        // The file must exist exactly when the result says it was made, which covers the failures
        // as well as the successes.
        QCOMPARE(QFile::exists(p.destino), r.hecho());
        QVERIFY(mensajes.textos().isEmpty());
        // Holds for every outcome in the table above: whichever way a request ends, no merge table
        // stays behind.
        QCOMPARE(tablasTemporales(), 0);
    }

    // The exit code is 0 when the file was written, 1 when nobody matches and 2 when the arguments
    // are wrong. For wrong arguments only the option's name is looked for in the message, so its
    // wording may change.
    void lineaDeOrdenes_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QStringList>("apellidos"); // rows of the file, in any order
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("todo el sorteo") << QStringList{"--sorteo", "1"} << 0
                                        << QStringList{"PRES03", "VOC03", "PRES07", "SUST07"} << "";
        // A district typed as 3 must find the rows stored as 03.
        QTest::newRow("distrito 3") << QStringList{"--sorteo", "1", "--distritos", "3-3"} << 0
                                    << QStringList{"PRES03", "VOC03"} << "";
        QTest::newRow("vocales") << QStringList{"--sorteo", "1", "--cargos", "V"} << 0
                                 << QStringList{"VOC03"} << "";
        // The range goes from four blanks to 999Z and so includes section 0012. The argument
        // starts with blanks, which must reach the program untouched.
        QTest::newRow("secciones por defecto explícitas")
            << QStringList{"--sorteo", "1", "--secciones", "    -999Z", "--cargos", "P"} << 0
            << QStringList{"PRES03", "PRES07", "SUST07"} << "";
        // Both ends of the range count: from 2 May to 2 May still finds the member substituted on
        // that day. Members without a substitution date are left out.
        QTest::newRow("sustituciones")
            << QStringList{"--sorteo", "1", "--sustituciones", "02/05/2024-02/05/2024"} << 0
            << QStringList{"SUST07"} << "";
        QTest::newRow("nadie") << QStringList{"--sorteo", "2"} << 1 << QStringList()
                               << "No existen personas que cumplan las condiciones indicadas";
        QTest::newRow("cargo no válido")
            << QStringList{"--sorteo", "1", "--cargos", "X"} << 2 << QStringList() << "--cargos";
        // 31 February is well formed but does not exist, so checking the shape of the text is not
        // enough.
        QTest::newRow("fecha no válida")
            << QStringList{"--sorteo", "1", "--sustituciones", "31/02/2024-01/03/2024"} << 2
            << QStringList() << "--sustituciones";
        QTest::newRow("sin sorteo") << QStringList{} << 2 << QStringList() << "--sorteo";
    }
    void lineaDeOrdenes()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, salida);
        QFETCH(QStringList, apellidos);
        QFETCH(QString, mensaje);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(miembro("P", "T", 1, 1, "PRES03"));
        QVERIFY(miembro("V", "T", 1, 1, "VOC03"));
        QVERIFY(miembro("P", "T", 1, 1, "PRES07", "07"));
        // Inserted in full because miembro() has no parameter for the substitution date.
        QVERIFY(insertaFila(QStringLiteral("RESULT"), {{"NUMSORTEO", 1},
                                                   {"DISTRITO", "07"},
                                                   {"SECCION", "0012"},
                                                   {"MESA", "A"},
                                                   {"PV", "P"},
                                                   {"TS", "S"},
                                                   {"AB", "B"},
                                                   {"ORPV", 1},
                                                   {"ORTS", 1},
                                                   {"APELLIDO1", "SUST07"},
                                                   {"FSUSTITUCION", QDate(2024, 5, 2)}}));
        // The embedded engine lets one process at a time open the database.
        store::CierraDBMESAS();
        const QString fichero = base.carpeta() + QStringLiteral("/T_SALIDA.TXT");
        QProcess cli;
        cli.start(QStringLiteral(QUORVEL_CLI_PATH),
                  QStringList{"--carpeta", base.carpeta(), "fichero-fusion"} + argumentos +
                      QStringList{"--salida", fichero});
        // Also false when the program could not be started, so a wrong path ends the test here.
        QVERIFY(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(cli.exitCode() == salida, qPrintable(err));
        if (!mensaje.isEmpty())
            QVERIFY2(err.contains(mensaje), qPrintable(err));
        // The current user's read and write bits are masked out on both sides, so the comparison
        // is about the rest, above all what group and others may do.
        if (salida == 0) {
            // Personal data: the database's own mode, whatever the umask.
            QCOMPARE(QFileInfo(fichero).permissions() & ~(QFileDevice::ReadUser |
                                                          QFileDevice::WriteUser),
                     QFileInfo(base.carpeta() + QStringLiteral("/MESAS.FDB")).permissions() &
                         ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
            const QList<QStringList> csv = leeCsv(leeFichero(fichero));
            QStringList obtenidos;
            for (const QStringList& fila : csv.mid(1))
                obtenidos << fila.at(tmpcert::APELLIDO1);
            // Both lists are sorted because the cases say who is in the file and not in which
            // order. The header was left out by mid(1).
            obtenidos.sort();
            apellidos.sort();
            QCOMPARE(obtenidos, apellidos);
        } else {
            // Neither an empty selection nor wrong arguments may leave a file, not even an empty
            // one.
            QVERIFY(!QFile::exists(fichero));
        }
        // The program has ended by now, so this process can open the database again, which the
        // count of tables needs.
        QVERIFY(store::ConectaDBMESAS(base.config(), nullptr));
        QCOMPARE(tablasTemporales(), 0);
    }
};

// Supplies main() and runs the private slots one after another. The moc file included after it is
// needed because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestFusion)
#include "tst_fusion.moc"
