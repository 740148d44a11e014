/*
 * Runs the command-line program as a child process and judges it from outside, by its exit code
 * and by what it prints. Two launchers serve the tests: ejecuta gives the child plain pipes with
 * its input closed, enTerminal goes through script(1), and both hand back a Resultado. Tests that
 * load a census build a database with BaseDatosPrueba, close this process's own connection to it,
 * and then run the program on that folder. The last test calls the reader of usage lines directly,
 * with no child process.
 */
#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"

#include "cli/LineaOrdenes.h"
#include "store/Conexion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// quorvel-cli's conventions: --version, options read the same in every spelling, `--` ends
// them, an unknown option is refused by name, help within 80 columns, a question asked on a
// terminal and refused without one unless --si, the progress line on a terminal.
class TestLineaOrdenes : public QObject
{
    Q_OBJECT

private:
    struct Resultado
    {
        // Stays at -1 when the child did not start or ran past the time limit, and becomes -2 when
        // it crashed, so neither can pass for an exit code the tests expect.
        int salida = -1;
        QString out, err;
    };

    // Blocks until the child ends, for two minutes at most, and keeps its two output streams
    // apart. An empty carpetaTrabajo leaves the child in the test's own working directory.
    static Resultado ejecuta(const QStringList& args, const QString& carpetaTrabajo = {})
    {
        QProcess p;
        if (!carpetaTrabajo.isEmpty())
            p.setWorkingDirectory(carpetaTrabajo);
        p.start(QStringLiteral(QUORVEL_CLI_PATH), args);
        // The child gets end-of-file on its standard input, so a question that tried to read an
        // answer could not hang the test until the time limit.
        p.closeWriteChannel();
        Resultado r;
        // On a timeout the early return destroys the QProcess, which kills the child.
        if (!p.waitForFinished(120000))
            return r;
        r.salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The command run on a pseudo-terminal by script(1), with `entrada` typed on it: standard
    // input and error are then a terminal, as for a clerk at the keyboard.
    static Resultado enTerminal(const QStringList& args, const QByteArray& entrada)
    {
        QStringList partes{QStringLiteral(QUORVEL_CLI_PATH)};
        partes += args;
        // script hands the command to a shell as one string, so each word goes in single quotes
        // and a quote inside it becomes '\''. A path with a blank would otherwise split into two
        // arguments.
        for (QString& a : partes)
            a = QLatin1Char('\'') + a.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                QLatin1Char('\'');
        QProcess p;
        // -q drops script's own messages, -e makes it return the exit code of the command, and -c
        // gives that command. The recording goes to /dev/null, because the output is read from
        // script's standard output.
        p.start(QStringLiteral("script"), {QStringLiteral("-qec"), partes.join(QLatin1Char(' ')),
                                           QStringLiteral("/dev/null")});
        Resultado r;
        if (!p.waitForStarted(30000))
            return r;
        // With nothing to type, both the wait and the write are skipped, as in the cases where
        // --si gives the answer.
        if (!entrada.isEmpty()) {
            QTest::qWait(1500); // the question is asked before the answer is read
            p.write(entrada);
        }
        // The child may have ended during the wait above. waitForFinished returns false for a
        // process that is no longer running, which would look like a timeout here.
        if (p.state() != QProcess::NotRunning && !p.waitForFinished(120000))
            return r;
        r.salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput()); // the terminal: both streams
        return r;
    }

    // Connects, counts and disconnects again, so no connection of this process outlives the call.
    // A failed connection gives -1, which matches neither of the expected counts, 0 and 3.
    static int filasCinta(const BaseDatosPrueba& base)
    {
        QString e;
        if (!store::ConectaDBMESAS(base.config(), &e))
            return -1;
        const int n = BaseDatosPrueba::valor(QStringLiteral("SELECT COUNT(*) FROM CINTA")).toInt();
        store::CierraDBMESAS();
        return n;
    }

    // Writes a census of `electores` records into the database's folder and returns its path, or
    // an empty string when the file could not be written; callers check for that before going on.
    static QString censo(const BaseDatosPrueba& base, int electores)
    {
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("censo.txt"));
        FicheroCenso f;
        f.anadeElectores(electores, "04", "0004", "D");
        return f.escribe(ruta) ? ruta : QString();
    }

private slots:
    void version()
    {
        const Resultado r = ejecuta({QStringLiteral("--version")});
        QCOMPARE(r.salida, 0);
        QCOMPARE(r.out.trimmed(), QStringLiteral("quorvel-cli " QUORVEL_VERSION_CMAKE));
    }

    // Every option the usage line does not name is refused by name before anything runs, and so
    // are a missing value and a value given to a switch.
    void opcionesRechazadas_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("global") << QStringList{"--nada", "sortear"}
                                << "quorvel-cli: Opción desconocida: --nada";
        QTest::newRow("corta") << QStringList{"-x"} << "quorvel-cli: Opción desconocida: -x";
        QTest::newRow("de la orden")
            << QStringList{"sortear", "--publicoo"}
            << "quorvel-cli: sortear: Opción desconocida: --publicoo";
        // An option is still recognised after an argument, and the message names it without the
        // part from the equals sign on.
        QTest::newRow("tras un argumento")
            << QStringList{"exportar-sorteo", "1", "--salidas=x.xls"}
            << "quorvel-cli: exportar-sorteo: Opción desconocida: --salidas";
        // --salida does exist, for exportar-mesas as the next row shows, but options are checked
        // against the command actually given.
        QTest::newRow("de otra orden")
            << QStringList{"cargar-censo", "--salida", "x", "f.txt"}
            << "quorvel-cli: cargar-censo: Opción desconocida: --salida";
        QTest::newRow("sin valor") << QStringList{"exportar-mesas", "--salida"}
                                   << "quorvel-cli: exportar-mesas: Falta el valor de --salida";
        QTest::newRow("valor a un interruptor")
            << QStringList{"cargar-censo", "--progreso=si", "f.txt"}
            << "quorvel-cli: cargar-censo: --progreso no lleva valor";
        QTest::newRow("orden") << QStringList{"sortea"}
                               << "quorvel-cli: Orden desconocida: sortea";
    }
    void opcionesRechazadas()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensaje);
        QTemporaryDir carpeta;
        // The folder goes first, so a command that ran by mistake would work in the temporary
        // folder, where the last check looks for a new database.
        const Resultado r =
            ejecuta(QStringList{QStringLiteral("--carpeta"), carpeta.path()} + args);
        QCOMPARE(r.salida, 2);
        QVERIFY2(r.err.contains(mensaje), qPrintable(r.err));
        // Refused before the folder was touched.
        QVERIFY(!QFile::exists(QDir(carpeta.path()).filePath(QStringLiteral("MESAS.FDB"))));
    }

    // "--opcion valor", "--opcion=valor", options after the arguments, the global ones after the
    // command, and "--" before an argument that starts with a dash.
    void formasDeEscribir_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("separado") << QStringList{"censo-ejemplo", "a.txt", "--electores", "20"}
                                  << "a.txt";
        QTest::newRow("con igual") << QStringList{"censo-ejemplo", "--electores=20", "a.txt"}
                                   << "a.txt";
        QTest::newRow("-- y un guion")
            << QStringList{"censo-ejemplo", "--electores", "20", "--", "-raro.txt"} << "-raro.txt";
        // After the double dash, a word shaped like an option is taken as the file name.
        QTest::newRow("-- y una opción")
            << QStringList{"censo-ejemplo", "--electores=20", "--", "--mesas"} << "--mesas";
    }
    void formasDeEscribir()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, fichero);
        QTemporaryDir trabajo;
        // The file names in the table are relative, so the child runs inside the temporary folder
        // and the result is looked for there.
        const Resultado r = ejecuta(args, trabajo.path());
        QVERIFY2(r.salida == 0, qPrintable(r.err));
        QFile f(QDir(trabajo.path()).filePath(fichero));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(fichero));
        // The example census has one line per elector. Counting 20 proves that the value of
        // --electores was read, not just that a file appeared.
        QCOMPARE(f.readAll().count('\n'), 20);
    }

    // The general help and every command's, no line wider than 80 columns, every command listed.
    void ayudaEnOchentaColumnas()
    {
        const Resultado general = ejecuta({QStringLiteral("--help")});
        QCOMPARE(general.salida, 0);
        QStringList ordenes;
        // A command's line in the help starts with two blanks and a lower-case name. "  sortear"
        // matches, while "  --help" does not, because its third character is a dash.
        static const QRegularExpression linea(QStringLiteral("^  ([a-z][a-z-]+)( |$)"));
        for (const QString& l : general.out.split(u'\n')) {
            // The text is already decoded, so size() counts an accented letter as one column and
            // not as the two bytes it takes in UTF-8.
            QVERIFY2(l.size() <= 80, qPrintable(QStringLiteral("%1: %2").arg(l.size()).arg(l)));
            const QRegularExpressionMatch m = linea.match(l);
            if (m.hasMatch())
                ordenes << m.captured(1);
        }
        // Guards the loop below: if the pattern stopped matching the help, the checks of each
        // command would pass without running.
        QVERIFY2(ordenes.size() >= 15, qPrintable(ordenes.join(u' ')));
        QVERIFY(ordenes.contains(QStringLiteral("borrar-sorteos")));
        const QString completado =
            ejecuta({QStringLiteral("--completado-bash")}).out;
        const QString manual = ejecuta({QStringLiteral("--pagina-manual")}).out;
        for (const QString& o : ordenes) {
            const Resultado r = ejecuta({o, QStringLiteral("--help")});
            QCOMPARE(r.salida, 0);
            QVERIFY2(r.out.startsWith(QStringLiteral("Uso: quorvel-cli")), qPrintable(r.out));
            for (const QString& l : r.out.split(u'\n'))
                QVERIFY2(l.size() <= 80, qPrintable(l));
            // This is the command's label in a bash case statement: eight blanks, the name and a
            // closing parenthesis, alone on its line.
            QVERIFY2(completado.contains(QStringLiteral("        %1)\n").arg(o)), qPrintable(o));
            // replace() changes the string it is called on, so it works on a copy and `o` stays
            // plain for the failure message. The manual writes its hyphens escaped: cargar-censo
            // is looked for as cargar\-censo.
            QString enTroff = o;
            QVERIFY2(manual.contains(QStringLiteral(".TP\n\\fB%1\\fR")
                                         .arg(enTroff.replace(u'-', QStringLiteral("\\-")))),
                     qPrintable(o));
        }
    }

    // The question before a census load (the draws made "SERÁN ELIMINADOS"): refused without a
    // terminal, answered by --si, asked on a terminal and done only on a yes.
    void preguntaDestructiva_data()
    {
        // The census file holds 3 electors, so `filas` is 3 when the load ran and 0 when it was
        // refused; `salida` is the exit code.
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<int>("salida");
        QTest::addColumn<int>("filas");
        QTest::newRow("sin terminal") << false << false << QByteArray() << 2 << 0;
        QTest::newRow("sin terminal, --si") << false << true << QByteArray() << 0 << 3;
        QTest::newRow("terminal, no") << true << false << QByteArray("n\r") << 2 << 0;
        // Enter alone takes the default, which the capital N of [s/N] announces.
        QTest::newRow("terminal, Intro (No)") << true << false << QByteArray("\r") << 2 << 0;
        QTest::newRow("terminal, sí") << true << false << QByteArray("s\r") << 0 << 3;
        QTest::newRow("terminal, --si") << true << true << QByteArray() << 0 << 3;
    }
    void preguntaDestructiva()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, si);
        QFETCH(QByteArray, respuesta);
        QFETCH(int, salida);
        QFETCH(int, filas);
        if (terminal && QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
            QSKIP("script(1) is needed to give the command a terminal");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString ruta = censo(base, 3);
        QVERIFY(!ruta.isEmpty());
        // The census was written with the test's connection open; it is closed here so that the
        // child opens the database with no connection of this process on it.
        store::CierraDBMESAS();
        QStringList args{QStringLiteral("--carpeta"), base.carpeta()};
        if (si)
            args << QStringLiteral("--si");
        args << QStringLiteral("cargar-censo") << ruta;
        const Resultado r = terminal ? enTerminal(args, respuesta) : ejecuta(args);
        // On a terminal both streams arrive in `out` and `err` is empty. Joining them lets the
        // same checks serve both ways of running.
        const QString dicho = r.out + r.err;
        QVERIFY2(r.salida == salida, qPrintable(dicho));
        QVERIFY2(dicho.contains(QStringLiteral("¿ DESEA HACER AHORA LA CARGA DEL FICHERO ?")),
                 qPrintable(dicho));
        if (!terminal && !si)
            QVERIFY2(dicho.contains(QStringLiteral("no hay un terminal donde preguntar")),
                     qPrintable(dicho));
        if (terminal && !si)
            QVERIFY2(dicho.contains(QStringLiteral("[s/N]")), qPrintable(dicho));
        QCOMPARE(filasCinta(base), filas);
    }

    // On a terminal a load shows one line rewritten in place with the percent; without one and
    // without --progreso, nothing; with --progreso, the figures line by line.
    void progreso_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("pedido");
        QTest::newRow("terminal") << true << false;
        QTest::newRow("sin terminal") << false << false;
        QTest::newRow("sin terminal, --progreso") << false << true;
    }
    void progreso()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, pedido);
        if (terminal && QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
            QSKIP("script(1) is needed to give the command a terminal");
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // Large enough for the load to report its progress more than once; at least two figures
        // are required below.
        const QString ruta = censo(base, 25000);
        QVERIFY(!ruta.isEmpty());
        store::CierraDBMESAS();
        QStringList args{QStringLiteral("--carpeta"), base.carpeta(), QStringLiteral("--si"),
                         QStringLiteral("cargar-censo")};
        if (pedido)
            args << QStringLiteral("--progreso");
        args << ruta;
        const Resultado r = terminal ? enTerminal(args, {}) : ejecuta(args);
        QVERIFY2(r.salida == 0, qPrintable(r.out + r.err));
        const QString visto = terminal ? r.out : r.err;
        // Captures the percent, the records done and the total. For example, "40 % (10000 de 25000
        // registros)" gives 40, 10000 and 25000.
        static const QRegularExpression linea(
            QStringLiteral("quorvel-cli: cargar-censo: (\\d+) % \\((\\d+) de (\\d+) registros\\)"));
        QList<int> porCientos;
        for (auto it = linea.globalMatch(visto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            porCientos << m.captured(1).toInt();
            QVERIFY(m.captured(2).toLongLong() <= m.captured(3).toLongLong());
            // Before the file is counted there is nothing to say ("0 de 0 registros").
            QVERIFY2(m.captured(3).toLongLong() > 0, qPrintable(m.captured(0)));
        }
        if (!terminal && !pedido) {
            QVERIFY2(porCientos.isEmpty(), qPrintable(visto));
            return;
        }
        QVERIFY2(porCientos.size() >= 2, qPrintable(visto));
        // Two equal figures in a row are accepted; a step backwards is not.
        QVERIFY(std::is_sorted(porCientos.begin(), porCientos.end()));
        if (terminal) {
            // Rewritten in place: carriage returns, and the line ended before the next message.
            QVERIFY2(visto.contains(QStringLiteral("\rquorvel-cli: cargar-censo: ")),
                     qPrintable(visto));
            QCOMPARE(porCientos.last(), 100);
        } else {
            QVERIFY(!visto.contains(u'\r'));
        }
        QVERIFY(r.out.contains(QStringLiteral("25000 registros cargados")));
    }

    // The bash completion completes the commands and each command's own options.
    void completadoBash_data()
    {
        // `palabras` is the line typed so far, and its last word is the one being completed.
        // `esperado` holds the candidates in the order the completion function gives them.
        QTest::addColumn<QStringList>("palabras");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("órdenes") << QStringList{"quorvel-cli", "car"}
                                 << "cargar-censo cargar-listas";
        // The function has to step over --carpeta and its value; if /tmp passed for the command,
        // no command would be offered.
        QTest::newRow("tras --carpeta")
            << QStringList{"quorvel-cli", "--carpeta", "/tmp", "sor"} << "sortear";
        QTest::newRow("opciones de la orden")
            << QStringList{"quorvel-cli", "combinar", "--s"}
            << "--sorteo --secciones --sustituciones --salida --si";
        QTest::newRow("globales") << QStringList{"quorvel-cli", "--v"} << "--version";
    }
    void completadoBash()
    {
        QFETCH(QStringList, palabras);
        QFETCH(QString, esperado);
        const QString bashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");
        if (!QFile::exists(bashCompletion))
            QSKIP("bash-completion is not installed");
        QTemporaryDir dir;
        const QString guion = dir.filePath(QStringLiteral("quorvel-cli"));
        {
            // The inner block closes the file, and so flushes it, before bash reads it.
            QFile f(guion);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ejecuta({QStringLiteral("--completado-bash")}).out.toUtf8());
        }
        const QString linea = palabras.join(u' ');
        // Does by hand what bash does on Tab: it fills the COMP_ variables, calls the function and
        // prints the candidates. COMP_CWORD counts from zero, so "quorvel-cli car" gives 1. The
        // words go unquoted into the array, so none in the table may hold a blank.
        const QString orden =
            QStringLiteral("source %1; source %2; COMP_WORDS=(%3); COMP_CWORD=%4; "
                           "COMP_LINE='%3'; COMP_POINT=${#COMP_LINE}; _quorvel_cli; "
                           "echo \"${COMPREPLY[*]}\"")
                .arg(bashCompletion, guion, linea)
                .arg(palabras.size() - 1);
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), orden});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), esperado);
    }

    // An option followed by a word inside the same brackets takes that word as its value; one
    // without it is a switch with an empty value. In "[--resumen] FICHERO" the bracket closes
    // first, so FICHERO is neither the value of --resumen nor a fifth option.
    void opcionesDeUso()
    {
        const QList<cli::OpcionUso> o = cli::opcionesDeUso(
            QStringLiteral("--sorteo N [--progreso] [--salida F.pdf|F.odt] [--resumen] FICHERO"));
        QCOMPARE(o.size(), 4);
        QCOMPARE(o.at(0).nombre, QStringLiteral("sorteo"));
        QCOMPARE(o.at(0).valor, QStringLiteral("N"));
        QCOMPARE(o.at(1).nombre, QStringLiteral("progreso"));
        QVERIFY(o.at(1).valor.isEmpty());
        QCOMPARE(o.at(2).valor, QStringLiteral("F.pdf|F.odt"));
        QVERIFY(o.at(3).valor.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLineaOrdenes)
#include "tst_linea_ordenes.moc"
