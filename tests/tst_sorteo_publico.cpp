#include "BaseDatosPrueba.h"
#include "FicheroCenso.h"
#include "MensajesGuionados.h"

#include "census/CargaCenso.h"
#include "draw/ActaSorteo.h"
#include "draw/RegistroActa.h"
#include "draw/ReproduceSorteo.h"
#include "draw/Sorteo.h"
#include "draw/SorteoAzar.h"
#include "draw/SorteoPublico.h"
#include "draw/Sustitucion.h"
#include "draw/VerificaSorteo.h"
#include "store/CadenaActa.h"
#include "draw/ui/DialogoNumerosPublicos.h"
#include "draw/ui/PaginaSorteos.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

// The draw seeded from numbers drawn in the public session: the method worked by hand, and the
// same census and numbers through the window, the command line, the reproduction and the
// verifier script of the manual (a second implementation, in Python), which must all give the
// same members.
namespace {

const QStringList kNumeros = {QStringLiteral("Bolas del bombo: 3 7 1 9 0 4"),
                              QStringLiteral("Lotería Nacional del 02/05/2027, primer premio "
                                             "48213")};
const QString kVacio =
    QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

QString script()
{
    return QDir::cleanPath(QStringLiteral(QUORVEL_TEST_DATA "/../../docs/verifica_sorteo_publico.py"));
}

bool requisitos(int reservas)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "UPDATE MIEMBROS SET FECHAELECTORAL=:fe, JUNTADE='TERUEL', TIPOELECCIONES='LOCALES', "
        "P_TITULO_1=4, P_TITULO_2=4, V_TITULO_1=3, V_TITULO_2=4, EDAD1=18, EDAD2=70, "
        "FECHASORTEO=:fs, HORASORTEO='10:30', NUMSORTEOSRESERVA=:res, SORTEARCERE='N', "
        "MUNICIPIOAYTO='TERUEL'"));
    q.bindValue(QStringLiteral(":fe"), QDate(2027, 5, 23));
    q.bindValue(QStringLiteral(":fs"), QDate(2027, 4, 28));
    q.bindValue(QStringLiteral(":res"), reservas);
    return q.exec();
}

// Two stations with electors of every kind the draw tells apart: education levels that
// qualify for both posts, for vocal only or for none, a CERE elector (left out: SORTEARCERE
// "N"), one too old, one without a birth date. `cambio` alters one byte of a surname.
QByteArray censo(int electoresPorMesa, bool cambio = false)
{
    // The same census, byte for byte, every time it is made: the public draw is seeded on it.
    FicheroCenso::reiniciaElectores();
    FicheroCenso f;
    const char* grados = "4434332343";
    for (const char* mesa : {"A", "B"}) {
        for (int i = 0; i < electoresPorMesa; ++i) {
            QByteArray r = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                                  QLatin1String(mesa));
            FicheroCenso::pon(r, 421, QStringLiteral("APELLIDO%1%2").arg(QLatin1String(mesa)).arg(i, 3, 10, QLatin1Char('0')));
            FicheroCenso::pon(r, 837, QString(QLatin1Char(grados[i % 10])));
            FicheroCenso::pon(r, 799, QStringLiteral("%1%2%3")
                                          .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                          .arg(1960 + i % 40));
            f.anade(r);
        }
        QByteArray cere = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                                 QLatin1String(mesa), 867);
        FicheroCenso::pon(cere, 837, QStringLiteral("4"));
        f.anade(cere);
        QByteArray viejo = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                                  QLatin1String(mesa));
        FicheroCenso::pon(viejo, 799, QStringLiteral("01011940"));
        FicheroCenso::pon(viejo, 837, QStringLiteral("4"));
        f.anade(viejo);
        QByteArray sinFecha = FicheroCenso::registro(QStringLiteral("01"), QStringLiteral("001A"),
                                                     QLatin1String(mesa));
        FicheroCenso::pon(sinFecha, 799, QStringLiteral("00001980"));
        FicheroCenso::pon(sinFecha, 837, QStringLiteral("4"));
        f.anade(sinFecha);
    }
    QByteArray datos;
    for (const QByteArray& l : f.lineas())
        datos += l + "\r\n";
    if (cambio)
        datos[420 + 5] = 'X'; // a letter of the first elector's surname
    return datos;
}

QSqlRecord filaResultado(const QString& condicion)
{
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral("SELECT FIRST 1 * FROM result WHERE ") + condicion);
    return q.next() ? q.record() : QSqlRecord();
}

bool escribe(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// A database with the census loaded, requirements set, station B with other numbers and
// elector 3 excluded from the draw. The census file's path in *ruta.
bool prepara(const BaseDatosPrueba& base, int reservas, QString* ruta, bool cambio = false,
             int electores = 16)
{
    *ruta = QDir(base.carpeta()).filePath(QStringLiteral("CENSO.TXT"));
    if (!requisitos(reservas) || !escribe(*ruta, censo(electores, cambio)))
        return false;
    if (census::CargaCenso(*ruta).estado != census::EstadoCarga::Correcta)
        return false;
    return BaseDatosPrueba::ejecuta("UPDATE MESAS SET PRESI_S=1, VOCAL_S=1 WHERE MESA='B'") &&
           BaseDatosPrueba::ejecuta("UPDATE CINTA SET EXCLUIRSORTEO='S' WHERE ORDENCARGA=3");
}

ResultadoSorteo corre(const QStringList& numeros = kNumeros)
{
    OpcionesSorteo o;
    o.copiaSeguridad = false;
    o.numerosPublicos = numeros;
    return RealizaSorteo(o);
}

// The posts of a draw, "n|dt|sec|mesa|pv|ts|orpv|orts|ordencarga", in listing order.
QStringList puestos(int n)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT numsorteo, distrito, seccion, mesa, pv, ts, orpv, orts, "
                             "ordencarga FROM result WHERE numsorteo=:n"));
    q.bindValue(QStringLiteral(":n"), n);
    q.exec();
    QStringList l;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 9; ++i)
            c << q.value(i).toString().trimmed();
        l << c.join(QLatin1Char('|'));
    }
    l.sort();
    return l;
}

struct Salida
{
    int codigo = -1;
    QString texto;
};

Salida ejecuta(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(180000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()) +
                QString::fromUtf8(p.readAllStandardError())};
}

Salida cli(const QString& carpeta, const QStringList& args)
{
    return ejecuta(QStringLiteral(QUORVEL_CLI_PATH), QStringList{"--carpeta", carpeta, "--si"} + args);
}

// The record of the run that made draw n, as the act prints its values for the verifier.
QString ficha(int n)
{
    const acta::Historial h = acta::LeeHistorial();
    const acta::RegistroEjecucion* e = h.ultimaEjecucion(n);
    if (!e)
        return {};
    return publico::FichaVerificacion(e->publico, e->ajustes, e->sorteos);
}

// The verifier script's posts of draw n ("PUESTO" lines, the first nine fields).
QStringList puestosPython(const QString& rutaCenso, const QString& datos, int n, int* codigo,
                          QString* salida = nullptr)
{
    const QString rutaDatos = QFileInfo(rutaCenso).dir().filePath(QStringLiteral("DATOS.TXT"));
    escribe(rutaDatos, datos.toUtf8());
    const Salida s = ejecuta(QStringLiteral("python3"),
                             {script(), "--censo", rutaCenso, "--datos", rutaDatos});
    *codigo = s.codigo;
    if (salida)
        *salida = s.texto;
    QStringList l;
    for (const QString& linea : s.texto.split(QLatin1Char('\n'))) {
        if (!linea.startsWith(QLatin1String("PUESTO ")))
            continue;
        const QStringList c = linea.mid(7).split(QLatin1Char('|'));
        if (c.value(0).toInt() == n)
            l << c.mid(0, 9).join(QLatin1Char('|'));
    }
    l.sort();
    return l;
}

} // namespace

class TstSorteoPublico : public QObject
{
    Q_OBJECT

private slots:
    void canonico_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("v");
        QTest::newRow("ejemplo") << QStringList{"Bolas: 3 07 1", "48213"} << "3.7.1./48213./";
        QTest::newRow("dos origenes") << kNumeros << "3.7.1.9.0.4./2.5.2027.48213./";
        QTest::newRow("ceros") << QStringList{"000 0 00100"} << "0.0.100./";
        QTest::newRow("linea sin cifras fuera")
            << QStringList{"Bolas:", "", "12-34", "sin números"} << "12.34./";
        QTest::newRow("cifras pegadas a letras") << QStringList{"a1b22c333"} << "1.22.333./";
        // Digits of other scripts are not the ASCII digits the method reads.
        QTest::newRow("otras cifras") << QStringList{QString::fromUtf8("٣ ５ 7")} << "7./";
        QTest::newRow("numero largo")
            << QStringList{"0000123456789012345678901234567890"}
            << "123456789012345678901234567890./";
        QTest::newRow("nada") << QStringList{"sin cifras"} << "";
    }
    void canonico()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, v);
        QCOMPARE(publico::Canonico(lineas), v);
    }

    void cifrasMinimas_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<bool>("valen");
        QTest::newRow("11 cifras") << QStringList{"1 2 3 4 5 6", "78901"} << false;
        QTest::newRow("12 cifras") << QStringList{"1 2 3 4 5 6", "789012"} << true;
        // Leading zeros add nothing to the key, so they do not count.
        QTest::newRow("ceros a la izquierda") << QStringList{"000000000001 2"} << false;
        QTest::newRow("ejemplo del manual") << kNumeros << true;
    }
    void cifrasMinimas()
    {
        QFETCH(QStringList, lineas);
        QFETCH(bool, valen);
        const QString motivo = publico::CompruebaNumeros(lineas);
        QCOMPARE(motivo.isEmpty(), valen);
        if (!valen)
            QVERIFY2(motivo.contains(QStringLiteral("al menos 12")), qPrintable(motivo));
    }

    // The example of the manual worked by hand (Python's hashlib, outside the program): the
    // census digest H is that of an empty file, F = 1, a station of 5 candidates (load numbers
    // 1 to 5) with 1 president without substitutes and 2 vocales with 1 substitute each.
    void ejemploDelManual()
    {
        const QString v = publico::Canonico(kNumeros);
        QCOMPARE(publico::TextoClave(kVacio, v, 1),
                 QByteArray("QUORVEL-SORTEO-PUBLICO-1|" + kVacio.toLatin1() +
                            "|3.7.1.9.0.4./2.5.2027.48213./|1"));
        const QByteArray k = publico::Clave(kVacio, v, 1);
        QCOMPARE(k.toHex(),
                 QByteArray("cecda2d14c66a9af21de557f860e89fbdae851b61c88b1c3d40b98a833e314ef"));
        publico::FlujoPublico numeros(k);
        QCOMPARE(numeros.siguiente(), Q_UINT64_C(9114366297176530069));
        QCOMPARE(numeros.siguiente(), Q_UINT64_C(1161954208390544883));
        QCOMPARE(numeros.siguiente(), Q_UINT64_C(7174603495790775436));
        QCOMPARE(numeros.siguiente(), Q_UINT64_C(14038822925841143418));
        // Block 1 follows block 0.
        QCOMPARE(numeros.siguiente(), Q_UINT64_C(1121795661654066336));

        // The picks: index 4 of 5 (the president), 3 of 4, 1 of 3 (the vocales), 0 of 2 (the
        // substitute of vocal 1); the last candidate is left.
        publico::FlujoPublico flujo(k);
        SelectorSorteo selector(&flujo);
        std::vector<qint32> candidatos{1, 2, 3, 4, 5};
        const std::vector<qint32> presidente = ExtraeAlAzar(candidatos, 1, selector);
        const std::vector<qint32> vocales = ExtraeAlAzar(candidatos, 3, selector);
        QCOMPARE(presidente, std::vector<qint32>({5}));
        QCOMPARE(vocales, std::vector<qint32>({4, 2, 1}));
        QCOMPARE(candidatos, std::vector<qint32>({3}));
        QCOMPARE(flujo.usados(), quint64(4));
        // With one candidate left no number is used.
        QCOMPARE(ExtraeAlAzar(candidatos, 1, selector), std::vector<qint32>({3}));
        QCOMPARE(flujo.usados(), quint64(4));
    }

    // A number in the uneven top slice is drawn again: with m = 2^63 + 1 the 4th number of the
    // example (above 2^63 + 1) is refused and the first of block 1 taken.
    void rechazoDelTramoSuperior()
    {
        publico::FlujoPublico flujo(publico::Clave(kVacio, publico::Canonico(kNumeros), 1));
        for (int i = 0; i < 3; ++i)
            flujo.siguiente();
        const quint64 m = (Q_UINT64_C(1) << 63) + 1;
        QCOMPARE(flujo.indice(m), Q_UINT64_C(1121795661654066336));
        QCOMPARE(flujo.usados(), quint64(5));
        // m a power of two: every number is valid, the index is its low bits.
        publico::FlujoPublico otro(publico::Clave(kVacio, publico::Canonico(kNumeros), 1));
        QCOMPARE(otro.indice(Q_UINT64_C(1) << 32), Q_UINT64_C(9114366297176530069) % (Q_UINT64_C(1) << 32));
    }

    void ordenDeMesas()
    {
        // Bytes, trailing blanks ignored: "01 " is "01"; "A" before "B"; "0010" before "001A".
        QVERIFY(publico::MesaAntes("01", "0010", "A", "01", "001A", "A"));
        QVERIFY(!publico::MesaAntes("01 ", "001A", "A", "01", "001A", "A"));
        QVERIFY(!publico::MesaAntes("01", "001A", "A", "01 ", "001A", "A"));
        QVERIFY(publico::MesaAntes("01", "001A", "A", "01", "001A", "B"));
        QVERIFY(publico::MesaAntes("01", "001A", "Z", "02", "0001", "A"));
        // Latin-1 bytes above 127 after every ASCII letter.
        QVERIFY(publico::MesaAntes("01", "001A", "Z", "01", "001A", QString(QChar(0xD1))));
    }

    // The same census and numbers: the run, reproducir-sorteo, the command line in another
    // folder, the window in a third one and the Python verifier give the same members.
    void mismosMiembrosPorCadaCamino()
    {
        QStringList enBase;
        QString ruta;
        {
            BaseDatosPrueba base;
            QVERIFY2(base.ok(), qPrintable(base.error()));
            MensajesGuionados m;
            QVERIFY(prepara(base, 0, &ruta));
            const ResultadoSorteo r = corre();
            QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Realizado));
            QCOMPARE(r.canonico, QStringLiteral("3.7.1.9.0.4./2.5.2027.48213./"));
            enBase = puestos(1);
            QCOMPARE(enBase.size(), 9 + 6);

            // The reproduction from the file and the record.
            const publico::Reproduccion rep = publico::ReproduceSorteo(1, ruta);
            QVERIFY2(rep.estado == publico::Reproduccion::Estado::Coincide, qPrintable(rep.mensaje));
            QVERIFY(rep.mismoCenso);
            QCOMPARE(rep.puestos, qint64(15));

            // The second implementation, from the act's values only.
            const QString datos = ficha(1);
            QVERIFY2(datos.contains(QStringLiteral("EXCLUIDOS=3\n")), qPrintable(datos));
            QVERIFY2(datos.contains(QStringLiteral("MESA=01|001A|B|1|1|2|1\n")), qPrintable(datos));
            int codigo = -1;
            QString salida;
            QCOMPARE(puestosPython(ruta, datos, 1, &codigo, &salida), enBase);
            QVERIFY2(codigo == 0, qPrintable(salida));
            // None of the electors left out is drawn.
            for (const QString& p : enBase) {
                const int orden = p.section(QLatin1Char('|'), 8).toInt();
                QVERIFY2(orden != 3, qPrintable(p));
                const QString tipo =
                    BaseDatosPrueba::valor(QStringLiteral("SELECT TIPOFICHERO FROM CINTA WHERE "
                                                          "ORDENCARGA=%1").arg(orden))
                        .toString()
                        .trimmed();
                QCOMPARE(tipo, QStringLiteral("CER"));
            }
            store::CierraDBMESAS();
            const Salida s = cli(base.carpeta(), {"reproducir-sorteo", "1", "--censo", ruta});
            QVERIFY2(s.codigo == 0 && s.texto.contains(QStringLiteral("coincide")), qPrintable(s.texto));
        }
        {
            // The command line in a folder of its own.
            BaseDatosPrueba base;
            QVERIFY2(base.ok(), qPrintable(base.error()));
            QString otra;
            QVERIFY(prepara(base, 0, &otra));
            store::CierraDBMESAS();
            const Salida s = cli(base.carpeta(),
                                 {"sortear", "--publico", kNumeros.at(0), "--publico", kNumeros.at(1)});
            QVERIFY2(s.codigo == 0 || s.codigo == 3, qPrintable(s.texto));
            QVERIFY2(s.texto.contains(QStringLiteral("3.7.1.9.0.4./2.5.2027.48213./")), qPrintable(s.texto));
            QString error;
            QVERIFY2(store::ConectaDBMESAS(base.config(), &error), qPrintable(error));
            QCOMPARE(puestos(1), enBase);
        }
        {
            // The window: the choice on the page, the dialog, the confirmation.
            BaseDatosPrueba base;
            QVERIFY2(base.ok(), qPrintable(base.error()));
            MensajesGuionados m;
            QString otra;
            QVERIFY(prepara(base, 0, &otra));
            PaginaSorteos p;
            p.PreparaPaginaSorteos();
            p.findChild<QRadioButton*>(QStringLiteral("rbNumerosPublicos"))->setChecked(true);
            QString canonicoVisto, porLineaVisto;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<DialogoNumerosPublicos*>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->findChild<QPlainTextEdit*>(QStringLiteral("memoNumerosPublicos"))
                    ->setPlainText(kNumeros.join(QLatin1Char('\n')));
                canonicoVisto = d->findChild<QLabel*>(QStringLiteral("lbCanonico"))->text();
                porLineaVisto = d->findChild<QLabel*>(QStringLiteral("lbCanonicoPorLinea"))->text();
                d->findChild<QPushButton*>(QStringLiteral("btConfirmarNumeros"))->click();
            });
            p.btIniciarSorteoClick();
            QCOMPARE(canonicoVisto, QStringLiteral("3.7.1.9.0.4./2.5.2027.48213./"));
            QCOMPARE(porLineaVisto, QStringLiteral("Línea 1: 3.7.1.9.0.4./\nLínea 2: 2.5.2027.48213./"));
            QCOMPARE(puestos(1), enBase);
        }
    }

    // One digit more, one line more, or one byte of the census file changed: another draw.
    void otroDatoOtroSorteo_data()
    {
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<bool>("cambioCenso");
        QTest::newRow("una cifra") << QStringList{kNumeros.at(0), QStringLiteral("Lotería Nacional del 02/05/2027, primer premio 48214")} << false;
        QTest::newRow("una linea mas") << (kNumeros + QStringList{QStringLiteral("Dado: 6")}) << false;
        QTest::newRow("las lineas en otro orden") << QStringList{kNumeros.at(1), kNumeros.at(0)} << false;
        QTest::newRow("un byte del censo") << kNumeros << true;
    }
    void otroDatoOtroSorteo()
    {
        QFETCH(QStringList, numeros);
        QFETCH(bool, cambioCenso);
        QStringList referencia;
        {
            BaseDatosPrueba base;
            QVERIFY2(base.ok(), qPrintable(base.error()));
            MensajesGuionados m;
            QString ruta;
            QVERIFY(prepara(base, 0, &ruta));
            QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
            referencia = puestos(1);
        }
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta, cambioCenso));
        QCOMPARE(int(corre(numeros).estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(puestos(1).size(), referencia.size());
        QVERIFY(puestos(1) != referencia);
        // The other draw is itself reproducible.
        const publico::Reproduccion rep = publico::ReproduceSorteo(1, ruta);
        QVERIFY2(rep.estado == publico::Reproduccion::Estado::Coincide, qPrintable(rep.mensaje));
    }

    // Too few digits: refused with a Spanish message, nothing drawn, nothing recorded; from the
    // window the dialog stays open and nothing is drawn until it is confirmed.
    void pocasCifras()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta));
        const int registros = BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_EJECUCION").toInt();
        const ResultadoSorteo r = corre({QStringLiteral("Bolas: 3 7 1 9 0 4"), QStringLiteral("48213")});
        QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Rechazado));
        QVERIFY2(m.textos().join("\n").contains(QStringLiteral("tienen 11 cifras y hacen falta al menos 12")),
                 qPrintable(m.textos().join("\n")));
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM RESULT").toInt(), 0);
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM MARCAS").toInt(), 0);
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_EJECUCION").toInt(), registros);

        // The window: the dialog refuses, stays open; cancelled, nothing is drawn.
        m.limpia();
        PaginaSorteos p;
        p.PreparaPaginaSorteos();
        p.findChild<QRadioButton*>(QStringLiteral("rbNumerosPublicos"))->setChecked(true);
        bool seguiaAbierto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DialogoNumerosPublicos*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->findChild<QPlainTextEdit*>(QStringLiteral("memoNumerosPublicos"))
                ->setPlainText(QStringLiteral("3 7 1 9 0 4\n48213"));
            d->findChild<QPushButton*>(QStringLiteral("btConfirmarNumeros"))->click();
            seguiaAbierto = d->isVisible();
            d->findChild<QPushButton*>(QStringLiteral("btCancelarNumeros"))->click();
        });
        p.btIniciarSorteoClick();
        QVERIFY(seguiaAbierto);
        QVERIFY2(m.textos().join("\n").contains(QStringLiteral("al menos 12")), qPrintable(m.textos().join("\n")));
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM RESULT").toInt(), 0);
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_EJECUCION").toInt(), registros);

        store::CierraDBMESAS();
        const Salida s = cli(base.carpeta(), {"sortear", "--publico", "3 7 1 9 0 4 48213"});
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.texto.contains(QStringLiteral("al menos 12")), qPrintable(s.texto));
    }

    // Reserve draws after an earlier main draw: F = 2, the electors of draw 1 listed as drawn
    // before, and the reserve draw reproduced by the program and by the script.
    void reservaTrasUnSorteoPrincipal()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta, false, 30));
        OpcionesSorteo sistema;
        sistema.copiaSeguridad = false;
        QCOMPARE(int(RealizaSorteo(sistema).estado), int(ResultadoSorteo::Estado::Realizado));
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE MIEMBROS SET NUMSORTEOSRESERVA=1"));
        const ResultadoSorteo r = corre();
        QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(r.sorteos, QList<int>({2}));
        const QString datos = ficha(2);
        QVERIFY2(datos.contains(QStringLiteral("F=2\n")), qPrintable(datos));
        QVERIFY2(datos.contains(QStringLiteral("SORTEADOS_ANTES=")) &&
                     !datos.contains(QStringLiteral("SORTEADOS_ANTES=\n")),
                 qPrintable(datos));
        // F enters the key: the same numbers in a run starting at draw 1 would give another key.
        QVERIFY(publico::Clave(kVacio, r.canonico, 2) != publico::Clave(kVacio, r.canonico, 1));
        const publico::Reproduccion rep = publico::ReproduceSorteo(2, ruta);
        QVERIFY2(rep.estado == publico::Reproduccion::Estado::Coincide, qPrintable(rep.mensaje));
        int codigo = -1;
        QString salida;
        QCOMPARE(puestosPython(ruta, datos, 2, &codigo, &salida), puestos(2));
        QCOMPARE(codigo, 0);
        // Draw 1 was made with the system's generator: it cannot be reproduced (exit 2).
        QCOMPARE(int(publico::ReproduceSorteo(1, ruta).estado),
                 int(publico::Reproduccion::Estado::NoPublico));
        store::CierraDBMESAS();
        QCOMPARE(cli(base.carpeta(), {"reproducir-sorteo", "1", "--censo", ruta}).codigo, 2);
        QCOMPARE(cli(base.carpeta(), {"reproducir-sorteo", "2", "--censo", ruta}).codigo, 0);
    }

    // A post changed by hand afterwards is named; a census file that is not the act's is told.
    void reproduccionQueNoCoincide()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        const int presidente =
            BaseDatosPrueba::valor("SELECT ORDENCARGA FROM RESULT WHERE MESA='A' AND PV='P' AND "
                                   "TS='T'").toInt();
        const int otro = presidente == 1 ? 2 : 1;
        QVERIFY(BaseDatosPrueba::ejecuta(QStringLiteral("UPDATE RESULT SET ORDENCARGA=%1 WHERE "
                                                        "MESA='A' AND PV='P' AND TS='T'").arg(otro)));
        const publico::Reproduccion rep = publico::ReproduceSorteo(1, ruta);
        QCOMPARE(int(rep.estado), int(publico::Reproduccion::Estado::Difiere));
        QVERIFY2(rep.diferencia.contains(QStringLiteral("presidente")) &&
                     rep.diferencia.contains(QString::number(presidente)),
                 qPrintable(rep.diferencia));
        store::CierraDBMESAS();
        const Salida s = cli(base.carpeta(), {"reproducir-sorteo", "1", "--censo", ruta});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(rep.diferencia), qPrintable(s.texto));

        // Another file: the digest is told apart.
        const QString otroFichero = QDir(base.carpeta()).filePath(QStringLiteral("OTRO.TXT"));
        QVERIFY(escribe(otroFichero, censo(16, true)));
        const Salida o = cli(base.carpeta(), {"reproducir-sorteo", "1", "--censo", otroFichero});
        QCOMPARE(o.codigo, 1);
        QVERIFY2(o.texto.contains(QStringLiteral("no es el fichero del censo")), qPrintable(o.texto));
    }

    // A void run with public numbers: its act states the method and every value, and the chain
    // covers them: a number changed in the record breaks it.
    void ejecucionNulaConNumerosPublicos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 1, &ruta, false, 12));
        const ResultadoSorteo r = corre();
        QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Nulo));
        QCOMPARE(BaseDatosPrueba::valor("SELECT COUNT(*) FROM ACTA_PUBLICO").toInt(), 1);
        acta::ContenidoActa c;
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Nula));
        const QString t = c.texto();
        for (const QString& esperado :
             {QStringLiteral("QUORVEL-SORTEO-PUBLICO-1"), kNumeros.at(1),
              QStringLiteral("3.7.1.9.0.4./2.5.2027.48213./"),
              BaseDatosPrueba::valor("SELECT SHA256 FROM ACTA_CENSO").toString(),
              QStringLiteral("F, número del primer sorteo de esta ejecución: 1"),
              QStringLiteral("sorteados antes de esta ejecución, que no participan (número de orden): ninguno"),
              QStringLiteral("(número de orden en el fichero del censo): 3"),
              QStringLiteral("distrito 01, sección 001A, mesa B: 1 presidente(s) con 1"),
              QStringLiteral("SORTEOS=2")})
            QVERIFY2(t.contains(esperado), qPrintable(esperado + QStringLiteral("\n---\n") + t));
        // The void run's picks are those the script gives.
        int codigo = -1;
        QStringList python = puestosPython(ruta, ficha(1), 1, &codigo);
        QCOMPARE(codigo, 0);
        QStringList elegidos;
        for (const acta::EntradaFila& e : acta::LeeElegidos(acta::LeeIndice(
                 acta::LeeHistorial().ultimaEjecucion(1)->id, 1)))
            elegidos << QString::number(e.ordenCarga);
        QStringList dePython;
        for (const QString& p : python)
            dePython << p.section(QLatin1Char('|'), 8);
        elegidos.sort();
        dePython.sort();
        QCOMPARE(dePython, elegidos);

        QString error;
        store::cadena::EstadoCadena cadena;
        QSqlDatabase db = store::DBMESAS();
        QVERIFY(store::cadena::compruebaCadena(db, &cadena, &error));
        QVERIFY2(cadena.integra, qPrintable(cadena.motivo));
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE ACTA_PUBLICO SET CANONICO='3.7.1.9.0.4./2.5.2027.48214./'"));
        QVERIFY(store::cadena::compruebaCadena(db, &cadena, &error));
        QVERIFY(!cadena.integra);
    }

    // Every value of the public record is under the chain: changed or removed, the chain breaks
    // and the verification says the draw differs.
    void cadenaCubreLosNumeros_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("V") << "UPDATE ACTA_PUBLICO SET CANONICO='3.7.1.9.0.4./2.5.2027.48214./'";
        QTest::newRow("numeros") << "UPDATE ACTA_PUBLICO SET NUMEROS='otra cosa 123456789012'";
        QTest::newRow("H") << "UPDATE ACTA_PUBLICO SET HUELLA_CENSO=REVERSE(HUELLA_CENSO)";
        QTest::newRow("F") << "UPDATE ACTA_PUBLICO SET PRIMER_SORTEO=2";
        QTest::newRow("metodo") << "UPDATE ACTA_PUBLICO SET METODO='OTRO'";
        QTest::newRow("excluidos") << "UPDATE ACTA_PUBLICO SET EXCLUIDOS=''";
        QTest::newRow("sin registro") << "DELETE FROM ACTA_PUBLICO";
    }
    void cadenaCubreLosNumeros()
    {
        QFETCH(QString, cambio);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(int(acta::VerificaSorteo(1).estado), int(acta::Verificacion::Estado::Coincide));
        QVERIFY(BaseDatosPrueba::ejecuta(cambio));
        const acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Difiere));
        QVERIFY(!v.cadenaIntegra);
    }

    // A census saved by an editor in UTF-8 with LF line ends: the program reads it character by
    // character, and so must the script; both give the same posts.
    void censoEnUtf8()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("CENSO-UTF8.TXT"));
        const QByteArray utf8 =
            QString::fromLatin1(censo(16)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
        QVERIFY(utf8.size() > censo(16).size()); // the accents take two bytes each
        QVERIFY(requisitos(0) && escribe(ruta, utf8));
        QCOMPARE(int(census::CargaCenso(ruta).estado), int(census::EstadoCarga::Correcta));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        int codigo = -1;
        QString salida;
        QCOMPARE(puestosPython(ruta, ficha(1), 1, &codigo, &salida), puestos(1));
        QVERIFY2(codigo == 0, qPrintable(salida));
        // The names come out as they are, not as bytes of the other encoding.
        QVERIFY2(salida.contains(QStringLiteral("PEÑA, JOSÉ MARÍA")), qPrintable(salida));
        const publico::Reproduccion rep = publico::ReproduceSorteo(1, ruta);
        QVERIFY2(rep.estado == publico::Reproduccion::Estado::Coincide, qPrintable(rep.mensaje));
    }

    // After a substitution recorded by the program the draw is still reproduced: the comparison
    // is with the draw as it was made.
    void reproduccionTrasUnaSustitucion()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 1, &ruta, false, 30));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        const QStringList antes = puestos(1);
        QString error;
        QVERIFY2(sustitucion::Traslada(filaResultado("numsorteo=1 AND mesa='A' AND pv='P' AND ts='T'"),
                                       filaResultado("numsorteo=2 AND mesa='A' AND pv='P' AND ts='T'"),
                                       &error),
                 qPrintable(error));
        QVERIFY(puestos(1) != antes);
        for (int n : {1, 2}) {
            const publico::Reproduccion rep = publico::ReproduceSorteo(n, ruta);
            QVERIFY2(rep.estado == publico::Reproduccion::Estado::Coincide, qPrintable(rep.mensaje));
        }
    }

    // A station key changed on page 3: the census station is left out ("NO") and the station of
    // the list, without electors, gives incidents; the script gives the same picks and incidents.
    void mesaCambiadaEnLaPagina3()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta));
        QVERIFY(BaseDatosPrueba::ejecuta("UPDATE MESAS SET MESA='C' WHERE MESA='B'"));
        const ResultadoSorteo r = corre();
        QCOMPARE(int(r.estado), int(ResultadoSorteo::Estado::Nulo));
        const QString datos = ficha(1);
        QVERIFY2(datos.contains(QStringLiteral("MESA=01|001A|B|NO\n")), qPrintable(datos));
        QVERIFY2(datos.contains(QStringLiteral("MESA=01|001A|C|1|1|2|1\n")), qPrintable(datos));
        int codigo = -1;
        QString salida;
        const QStringList python = puestosPython(ruta, datos, 1, &codigo, &salida);
        QCOMPARE(codigo, 0);
        QCOMPARE(salida.count(QStringLiteral("INCIDENCIA ")), r.incidencias.size());
        QStringList elegidos, dePython;
        for (const acta::EntradaFila& e : acta::LeeElegidos(
                 acta::LeeIndice(acta::LeeHistorial().ultimaEjecucion(1)->id, 1)))
            elegidos << QString::number(e.ordenCarga);
        for (const QString& p : python)
            dePython << p.section(QLatin1Char('|'), 8);
        elegidos.sort();
        dePython.sort();
        QVERIFY(!elegidos.isEmpty());
        QCOMPARE(dePython, elegidos);
    }

    // verificar-sorteo reports the method and V, H, F; the chain breaks when F or H change; a
    // run with the system's generator says it in the act.
    void verificacionYActa()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados m;
        QString ruta;
        QVERIFY(prepara(base, 0, &ruta));
        QCOMPARE(int(corre().estado), int(ResultadoSorteo::Estado::Realizado));
        const QString h = BaseDatosPrueba::valor("SELECT SHA256 FROM ACTA_CENSO").toString();
        acta::Verificacion v = acta::VerificaSorteo(1);
        QCOMPARE(int(v.estado), int(acta::Verificacion::Estado::Coincide));
        const QString informe = v.informe();
        for (const QString& esperado :
             {QStringLiteral("QUORVEL-SORTEO-PUBLICO-1"),
              QStringLiteral("V (forma canónica): 3.7.1.9.0.4./2.5.2027.48213./"),
              QStringLiteral("H (huella del fichero del censo): ") + h,
              QStringLiteral("F (primer sorteo de la ejecución): 1")})
            QVERIFY2(informe.contains(esperado), qPrintable(informe));
        acta::ContenidoActa c;
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));
        QVERIFY2(c.texto().contains(QStringLiteral("LINEA=") + kNumeros.at(0)), qPrintable(c.texto()));
        // A system run: the act says so.
        BaseDatosPrueba sistema;
        QVERIFY2(sistema.ok(), qPrintable(sistema.error()));
        QVERIFY(prepara(sistema, 0, &ruta));
        OpcionesSorteo o;
        o.copiaSeguridad = false;
        QCOMPARE(int(RealizaSorteo(o).estado), int(ResultadoSorteo::Estado::Realizado));
        QCOMPARE(int(acta::PreparaActa(1, &c)), int(acta::EstadoActa::Hecha));
        QVERIFY2(c.texto().contains(QStringLiteral("generador de números aleatorios del sistema, "
                                                   "no con números sacados en la sesión pública")),
                 qPrintable(c.texto()));
        QVERIFY(!acta::VerificaSorteo(1).publico.hay);
        QVERIFY2(acta::VerificaSorteo(1).informe().contains(QStringLiteral("generador de números aleatorios del sistema")),
                 qPrintable(acta::VerificaSorteo(1).informe()));
    }
};

QTEST_MAIN(TstSorteoPublico)
#include "tst_sorteo_publico.moc"
