#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"

#include "app/TVMain.h"
#include "census/ui/PaginaCenso.h"
#include "draw/Seguimiento.h"
#include "lists/ui/PaginaListas.h"
#include "util/Traduccion.h"
#include "widgets/TraduccionesQt.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

// The program's texts go through Qt's translation system. These tests run lupdate over the
// sources as a translator would, make a pseudo-translation of everything it found ("‹ca› "
// before every text), build it with lrelease and load it the way the programs do: the window's
// pages and quorvel-cli must then speak it, and without it they must say exactly what they
// said before.
namespace {

const QString kMarca = QStringLiteral("‹ca› ");

// The folders whose texts are all translatable; a sentence left there as a bare literal is a
// text a translator never sees.
const QStringList kCarpetasTraducidas = {
    QStringLiteral("cli"),          QStringLiteral("lists"),     QStringLiteral("lists/ui"),
    QStringLiteral("census"),       QStringLiteral("census/ui"), QStringLiteral("documents"),
    QStringLiteral("documents/ui"), QStringLiteral("widgets"),   QStringLiteral("draw"),
    QStringLiteral("draw/ui"),      QStringLiteral("app"),      QStringLiteral("store"),
    QStringLiteral("util"),
};

// Literals of those folders that read like sentences but are not the program's messages.
struct Excepcion
{
    const char* fichero;
    const char* comienzo;
};
const Excepcion kExcepciones[] = {
    // The manual page is made at build time, in Spanish, from these pieces.
    {"cli/PaginasAyuda.cpp", ""},
    // The names of the levels of schooling are census data: they are exported and merged
    // into letters as the census defines them.
    {"lists/ModeloListas.cpp", "NO APLICABLE POR SER MENOR"},
    {"lists/ModeloListas.cpp", "NO SABE LEER NI ESCRIBIR"},
    {"lists/ModeloListas.cpp", "TITULACION INFERIOR A GRADUADO"},
    {"lists/ModeloListas.cpp", "GRADUADO ESCOLAR O EQUIVALENTE"},
    {"lists/ModeloListas.cpp", "BACHILLER, FORMACION PROFESIONAL"},
    {"census/RegistroCenso.cpp", "BACHILLER, FORMACION PROFESIONAL"},
    // The wording of the official models N.2 and C-7.3, sent to the electoral board: the
    // document says what the model says, whatever the clerk's language.
    {"documents/InformeMesas.cpp", "COMUNICACIÓN DE LA COMPOSICIÓN DE LAS MESAS"},
    {"documents/InformeMesas.cpp", "De conformidad con lo previsto en el art. 26"},
    {"documents/InformeMesas.cpp", "nombrados para los cargos que se indican"},
    {"documents/InformeMesas.cpp", "SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL"},
    {"documents/InformeMesas.cpp", "SR/A. PRESIDENTE/A DE LA JUNTA ELECTORAL"},
    {"documents/InformeMesas.cpp", ", siendo las "},
    {"documents/InformeMesas.cpp", ", en sesión pública, a fin de dar cum-"},
    {"documents/InformeMesas.cpp", "plimiento a lo indicado en el art.º 26"},
    {"documents/InformeMesas.cpp", "Cumplidas todas las formalidades legales"},
    {"documents/InformeMesas.cpp", "con las personas que se expresan"},
    // The act of the draw and its diligences are signed documents whose text is recorded with
    // the draw; the draw's records and digests must read the same in any language.
    {"draw/ActaSorteo.cpp", ""},
    {"draw/HuellaSorteo.cpp", ""},
    {"draw/RegistroActa.cpp", ""},
    // Stored with the draw or the follow-up (the incidents, the levels of schooling required,
    // the reason of an age renunciation), so they are the same whatever the clerk reads.
    {"draw/Sorteo.cpp", "No existen habitantes censados"},
    {"draw/Sorteo.cpp", "No existen suficientes habitantes censados"},
    {"draw/Sorteo.cpp", "SORTEO Nº %1 - %2 DISTRITO"},
    {"draw/DatosGenerales.cpp", "01 NO SABE LEER"},
    {"draw/DatosGenerales.cpp", "03 GRADUADO ESCOLAR"},
    {"draw/DatosGenerales.cpp", "04 BACHILLER"},
    {"draw/Seguimiento.cpp", "renuncia por edad"},
    // The act's chain and its tables: their texts are part of what the act proves.
    {"store/Acta.cpp", ""},
    {"store/CadenaActa.cpp", ""},
    {"store/TablasActa.cpp", ""},
    // The operation that holds the writers' lock is stored in the lock's table, for the other
    // workstations to name it.
    {"store/BloqueoEscritura.cpp", "el borrado de los sorteos"},
    {"store/BloqueoEscritura.cpp", "la carga del censo"},
    {"store/BloqueoEscritura.cpp", "la carga de la exposición de listas"},
    {"store/BloqueoEscritura.cpp", "una sustitución"},
    {"store/BloqueoEscritura.cpp", "una recuperación"},
    {"store/BloqueoEscritura.cpp", "la reparación de los índices"},
    {"store/BloqueoEscritura.cpp", "la anotación de notificaciones"},
    // The engine's own English messages, recognised by their words.
    {"store/BloqueoEscritura.cpp", "concurrent transaction number is"},
    {"store/BloqueoEscritura.cpp", "lock conflict"},
    {"store/Conexion.cpp", "already opened"},
    {"store/Conexion.cpp", "incompatible with current"},
    {"store/Conexion.cpp", "No such file"},
    {"store/CreaBase.cpp", " PAGE_SIZE 16384"},
    // A date format and the widest date it shows, in the program's Spanish locale.
    {"draw/ui/PaginaDatosGenerales.cpp", "dddd, dd 'de' MMMM"},
    {"draw/ui/PaginaDatosGenerales.cpp", "miércoles, 30 de septiembre"},
};

struct Mensaje
{
    QString contexto;
    QString fuente;
};

// The text of a <source>, where lupdate writes a carriage return as <byte value="xd"/>.
QString textoDe(QXmlStreamReader& x)
{
    QString t;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isCharacters())
            t += x.text();
        else if (x.isStartElement() && x.name() == QLatin1String("byte"))
            t += QChar(x.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (x.isEndElement() && x.name() == QLatin1String("source"))
            break;
    }
    return t;
}

QList<Mensaje> leeTs(const QString& ruta)
{
    QList<Mensaje> r;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QXmlStreamReader x(&f);
    QString contexto;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("name"))
            contexto = x.readElementText();
        else if (x.name() == QLatin1String("source"))
            r.append({contexto, textoDe(x)});
    }
    return r;
}

// Every message of `mensajes` translated as the mark followed by its source text.
bool escribePseudoTraduccion(const QList<Mensaje>& mensajes, const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter x(&f);
    x.writeStartDocument();
    x.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    x.writeStartElement(QStringLiteral("TS"));
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    x.writeAttribute(QStringLiteral("language"), QStringLiteral("ca"));
    x.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("es_ES"));
    for (const Mensaje& m : mensajes) {
        x.writeStartElement(QStringLiteral("context"));
        x.writeTextElement(QStringLiteral("name"), m.contexto);
        x.writeStartElement(QStringLiteral("message"));
        x.writeTextElement(QStringLiteral("source"), m.fuente);
        x.writeTextElement(QStringLiteral("translation"), kMarca + m.fuente);
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return f.error() == QFile::NoError;
}

QString fuentes()
{
    return QStringLiteral(QUORVEL_SOURCE_DIR);
}

} // namespace

class TestTraducciones : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QList<Mensaje> m_mensajes;
    QString m_traducciones; // <tmp>/share/quorvel/translations, with quorvel_ca.qm
    QString m_cli;          // a copy of quorvel-cli in <tmp>/bin, which finds that folder

    bool contiene(const QString& contexto, const QString& fuente) const
    {
        for (const Mensaje& m : m_mensajes)
            if (m.contexto == contexto && m.fuente == fuente)
                return true;
        return false;
    }

    struct Salida
    {
        int codigo = -1;
        QString out;
        QString err;
    };
    // quorvel-cli run with the language in LANG alone, as a user's session sets it.
    static Salida ejecuta(const QString& programa, const QString& lang, const QStringList& args,
                          const QString& carpeta = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LANG"), lang);
        if (!carpeta.isEmpty())
            env.insert(QStringLiteral("QUORVEL_CARPETA"), carpeta);
        p.setProcessEnvironment(env);
        p.start(programa, args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString ts = m_dir.filePath(QStringLiteral("fuentes.ts"));
        QStringList args{QStringLiteral("-source-language"), QStringLiteral("es_ES"),
                         QStringLiteral("-locations"),       QStringLiteral("none"),
                         QStringLiteral("-extensions"),      QStringLiteral("cpp,h"),
                         QStringLiteral("-silent")};
        for (const char* d :
             {"app", "cli", "census", "documents", "draw", "lists", "store", "util", "widgets"})
            args << fuentes() + QLatin1Char('/') + QLatin1String(d);
        args << QStringLiteral("-ts") << ts;
        QProcess lupdate;
        lupdate.start(QStringLiteral(QUORVEL_LUPDATE), args);
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        m_mensajes = leeTs(ts);
        QVERIFY2(m_mensajes.size() > 100,
                 qPrintable(QString::number(m_mensajes.size()) +
                            QString::fromUtf8(lupdate.readAllStandardError())));

        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("share/quorvel/translations")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        m_traducciones = m_dir.filePath(QStringLiteral("share/quorvel/translations"));
        const QString pseudo = m_dir.filePath(QStringLiteral("quorvel_ca.ts"));
        QVERIFY(escribePseudoTraduccion(m_mensajes, pseudo));
        QProcess lrelease;
        lrelease.start(QStringLiteral(QUORVEL_LRELEASE),
                       {QStringLiteral("-silent"), pseudo, QStringLiteral("-qm"),
                        m_traducciones + QStringLiteral("/quorvel_ca.qm")});
        QVERIFY(lrelease.waitForFinished(60000));
        QVERIFY2(lrelease.exitCode() == 0, lrelease.readAllStandardError().constData());
        m_cli = m_dir.filePath(QStringLiteral("bin/quorvel-cli"));
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_CLI_PATH), m_cli));
    }

    void cleanup() { traduccion::quita(); }

    // Texts of every kind lupdate must find, each in its context: a translator gets them all.
    void mensajesConocidos_data()
    {
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("fuente");
        const char* filas[][2] = {
            {"cli", "Orden desconocida: %1 (quorvel-cli --help las lista)"},
            {"cli", "Uso: quorvel-cli %1 ORDEN [OPCIONES] [ARGUMENTOS]\n"
                    "     quorvel-cli --version | --help | ayuda [ORDEN]\n\n"},
            {"cli", "%1: Opción desconocida: %2%3 (quorvel-cli %1 --help dice cuáles admite)"},
            {"cli", " -> No: no hay un terminal donde preguntar (--si responde Sí)"},
            {"cli", "quorvel-cli: %1: %2 % (%3 de %4 %5)"},
            {"cli", "registros"},
            {"cli", "cartas"},
            // A command's help line, registered before the translation is loaded.
            {"cli",
             "Borra todos los sorteos realizados, sus incidencias y las copias de sustitución."},
            {"cli", "--cargos: se espera todos, P o V."},
            {"CargaListas", "¿ Desea cargar el fichero de EXPOSICION LISTAS ?"},
            {"CargaListas", "EL PROCESO DE CARGA HA FINALIZADO"},
            {"CargaListas", "Carga EXPOSICION LISTAS"},
            {"CargaCenso", "Carga ficheros sorteo"},
            {"NoSorteables", "EXCLUIDO DEL SORTEO"},
            {"PaginaListas", "Regs: "},
            {"PaginaListas", "&Cargar"},
            {"DialogoBusqueda", "  &4.- N.I.E.  "},
            {"Busperso1", "Búsqueda de Electores en el fichero de exposicón de listas"},
            {"PaginaCenso", "&Iniciar carga"},
            {"PaginaCenso", "Bucar personas en fichero del Sorteo"},
            {"PaginaMesas", "0 MESAS"},
            {"TmsWordMerge", "No se pudieron unir las cartas en un PDF (pdfunite): %1"},
            {"LibreOffice", "LibreOffice no pudo convertir %1"},
            {"InformeMesas", "No se ha podido empezar la impresión del informe."},
            {"PaginaImpresos", "&Imprimir el modelo indicado"},
            {"TVRBPrev", "Vista Previa"},
            {"NavegadorRegistros", "Retroceder 10 registrtos"},
            {"ServicioMensajesQt", "&Sí"},
            {"VisorPdf", "Imprimir el documento (Ctrl+P)"},
        };
        for (const auto& f : filas)
            QTest::newRow(f[1]) << QString::fromUtf8(f[0]) << QString::fromUtf8(f[1]);
    }
    void mensajesConocidos()
    {
        QFETCH(QString, contexto);
        QFETCH(QString, fuente);
        QVERIFY2(contiene(contexto, fuente), qPrintable(contexto + QStringLiteral(": ") + fuente));
    }

    // In the translated folders, no sentence is left as a bare literal.
    void ningunaFraseSinTraducir()
    {
        // A literal: "..." pieces, adjacent ones joined, inside QStringLiteral or fromUtf8.
        const QString cadena = QStringLiteral("\"(?:[^\"\\\\\\n]|\\\\.)*\"");
        static const QRegularExpression literal(
            QStringLiteral("(QStringLiteral|QString::fromUtf8)\\(\\s*((?:%1\\s*)+)\\)")
                .arg(cadena));
        static const QRegularExpression pieza(cadena);
        static const QRegularExpression sql(
            QStringLiteral("\\b(select|insert|update|delete|from|where|order by|create|alter|"
                           "drop|execute|values|join|like|cast|collate|null|and)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression minuscula(QStringLiteral("^[a-záéíóúñ]{3,}[.,:;]?$"));
        static const QRegularExpression mayuscula(QStringLiteral("^[A-ZÁÉÍÓÚÑ]{3,}[.,:;]?$"));
        QStringList sueltas;
        for (const QString& carpeta : kCarpetasTraducidas) {
            const QDir dir(fuentes() + QLatin1Char('/') + carpeta);
            for (const QString& nombre :
                 dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
                const QString relativo = carpeta + QLatin1Char('/') + nombre;
                QFile f(dir.filePath(nombre));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString codigo = QString::fromUtf8(f.readAll());
                auto it = literal.globalMatch(codigo);
                while (it.hasNext()) {
                    const QRegularExpressionMatch m = it.next();
                    QString texto;
                    auto p = pieza.globalMatch(m.captured(2));
                    while (p.hasNext())
                        texto += p.next().captured(0).chopped(1).mid(1);
                    // SQL, style sheets and the manual page's troff are not messages.
                    if (sql.match(texto).hasMatch() || texto.contains(QLatin1Char('{')) ||
                        texto.startsWith(QLatin1Char('.')))
                        continue;
                    int minusculas = 0, mayusculas = 0;
                    for (const QString& w : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                        minusculas += minuscula.match(w).hasMatch();
                        mayusculas += mayuscula.match(w).hasMatch();
                    }
                    if (minusculas < 2 && mayusculas < 3)
                        continue;
                    bool excepcion = false;
                    for (const Excepcion& e : kExcepciones)
                        excepcion = excepcion || (relativo == QLatin1String(e.fichero) &&
                                                  texto.startsWith(QString::fromUtf8(e.comienzo)));
                    if (!excepcion)
                        sueltas << relativo + QStringLiteral(": ") + texto;
                }
            }
        }
        for (const QString& s : sueltas)
            qWarning().noquote() << "sin traducir:" << s;
        QVERIFY2(sueltas.isEmpty(), qPrintable(QString::number(sueltas.size())));
    }

    // The language comes from the locale, the first folder that has it wins, and a language
    // without a file leaves the Spanish of the sources.
    void eligeIdioma_data()
    {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<bool>("traducido");
        QTest::newRow("catalán") << QStringLiteral("ca_ES") << true;
        QTest::newRow("valenciano (catalán)") << QStringLiteral("ca_ES@valencia") << true;
        QTest::newRow("gallego sin fichero") << QStringLiteral("gl_ES") << false;
        QTest::newRow("español") << QStringLiteral("es_ES") << false;
        QTest::newRow("C") << QStringLiteral("C") << false;
    }
    void eligeIdioma()
    {
        QFETCH(QString, lugar);
        QFETCH(bool, traducido);
        const QString cargado = traduccion::instala(
            qApp, QLocale(lugar), {m_dir.filePath(QStringLiteral("no-existe")), m_traducciones});
        QCOMPARE(!cargado.isEmpty(), traducido);
        QCOMPARE(QCoreApplication::translate("CargaListas", "EL PROCESO DE CARGA HA FINALIZADO"),
                 (traducido ? kMarca : QString()) +
                     QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO"));
        traduccion::quita();
        QCOMPARE(QCoreApplication::translate("CargaListas", "EL PROCESO DE CARGA HA FINALIZADO"),
                 QStringLiteral("EL PROCESO DE CARGA HA FINALIZADO"));
    }

    // Qt's own buttons follow the program's language when the program is translated into it,
    // and stay Spanish for a language whose file translates nothing yet (the build's Catalan).
    void botonesDeQtConElPrograma_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("instalada");
        QTest::addColumn<QString>("cancelar");
        QTest::newRow("pseudotraducción catalana")
            << QStringLiteral("pseudo") << true << QStringLiteral("Cancel·la");
        // lrelease writes an empty file for a language with nothing translated; Qt does not
        // load it, and the program stays in Spanish.
        QTest::newRow("catalán de la compilación, vacío")
            << QStringLiteral(QUORVEL_BUILD_DIR "/translations") << false
            << QStringLiteral("Cancelar");
        QTest::newRow("sin traducción") << QString() << false << QStringLiteral("Cancelar");
    }
    void botonesDeQtConElPrograma()
    {
        QFETCH(QString, carpeta);
        QFETCH(bool, instalada);
        QFETCH(QString, cancelar);
        if (carpeta == QLatin1String("pseudo"))
            carpeta = m_traducciones;
        if (!carpeta.isEmpty()) {
            QVERIFY(QFileInfo::exists(carpeta + QStringLiteral("/quorvel_ca.qm")));
            QCOMPARE(
                !traduccion::instala(qApp, QLocale(QStringLiteral("ca_ES")), {carpeta}).isEmpty(),
                instalada);
        }
        QVERIFY(instalaTraduccionesQt(qApp));
        QMessageBox caja(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("¿?"),
                         QMessageBox::Cancel);
        QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), cancelar);
        traduccion::quita();
    }

    // A follow-up state is shown in the user's language, and quorvel-cli's --estado takes it
    // in that language or in Spanish, so that a script works whatever the user reads.
    void estadosEnDosIdiomas()
    {
        QVERIFY(!traduccion::instala(qApp, QLocale(QStringLiteral("ca_ES")), {m_traducciones})
                     .isEmpty());
        using seguimiento::Estado;
        QCOMPARE(seguimiento::textoEstado(Estado::ExcusaPendiente),
                 kMarca + QStringLiteral("excusa pendiente"));
        QCOMPARE(seguimiento::estadoDeTexto(QStringLiteral("excusa pendiente")),
                 std::optional<Estado>(Estado::ExcusaPendiente));
        QCOMPARE(seguimiento::estadoDeTexto(kMarca + QStringLiteral("excusa pendiente")),
                 std::optional<Estado>(Estado::ExcusaPendiente));
        QCOMPARE(seguimiento::estadoDeTexto(QStringLiteral("excusa")), std::nullopt);
        traduccion::quita();
        QCOMPARE(seguimiento::estadoDeTexto(kMarca + QStringLiteral("excusa pendiente")),
                 std::nullopt);
    }

    // The window's pages and the loader's question, with the translation and without it.
    void paginasTraducidas_data()
    {
        QTest::addColumn<bool>("traducido");
        QTest::newRow("sin traducción") << false;
        QTest::newRow("pseudotraducción") << true;
    }
    void paginasTraducidas()
    {
        QFETCH(bool, traducido);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        if (traducido)
            QVERIFY(!traduccion::instala(qApp, QLocale(QStringLiteral("ca_ES")), {m_traducciones})
                         .isEmpty());
        const QString marca = traducido ? kMarca : QString();
        MensajesGuionados m;
        PaginaListas listas;
        listas.entraPagina();
        QCOMPARE(listas.findChild<QLabel*>(QStringLiteral("lbRegsListaE"))->text(),
                 marca + QStringLiteral("Regs: 0 / 0"));
        QCOMPARE(listas.findChild<QPushButton*>(QStringLiteral("btBuscarListaE"))->text(),
                 marca + QStringLiteral("&Buscar de electores"));
        m.responde(false);
        listas.ponFicheroListas(base.carpeta() + QStringLiteral("/no-existe.txt"));
        QVERIFY(!m.cajas().isEmpty());
        QCOMPARE(m.cajas().last().titulo, marca + QStringLiteral("Carga EXPOSICION LISTAS"));
        QCOMPARE(m.cajas().last().texto,
                 marca + QStringLiteral("EL FICHERO DE EXPOSICION LISTAS INDICADO NO EXISTE"));
        PaginaCenso censo;
        QCOMPARE(censo.findChild<QPushButton*>(QStringLiteral("btIniciarCarga"))->text(),
                 marca + QStringLiteral("&Iniciar carga"));
        // The record navigator's texts are marked where they are listed and translated when
        // each button is made.
        auto* retrocede = censo.findChild<QToolButton*>(QStringLiteral("btRetrocede10"));
        QVERIFY(retrocede);
        QCOMPARE(retrocede->toolTip(), marca + QStringLiteral("Retroceder 10 registrtos"));
        QCOMPARE(retrocede->accessibleName(), marca + QStringLiteral("Retroceder 10 registros"));
        QCOMPARE(retrocede->text(), QStringLiteral("<<"));
        // The main window: its menus, its step buttons and the title of the draw's assistant.
        m.responde(true);
        TVMain ventana(base.carpeta(), [](QWidget*) { return true; });
        QStringList menus;
        for (QAction* a : ventana.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{marca + QStringLiteral("S&orteo"), marca + QStringLiteral("&Ver"),
                                     marca + QStringLiteral("A&yuda")}));
        QCOMPARE(ventana.findChild<QPushButton*>(QStringLiteral("btSiguiente"))->text(),
                 marca + QStringLiteral("&Siguiente"));
    }

    // quorvel-cli in the user's language: its help (a command's line too), its refusals and
    // the messages of the loaders; the manual page it makes at build time stays Spanish.
    void ordenesTraducidas()
    {
        const Salida ayuda =
            ejecuta(m_cli, QStringLiteral("ca_ES.UTF-8"), {QStringLiteral("--help")});
        QCOMPARE(ayuda.codigo, 0);
        QVERIFY2(ayuda.out.startsWith(
                     kMarca + QStringLiteral("Uso: quorvel-cli [--carpeta DIR] [--si] ORDEN")),
                 qPrintable(ayuda.out));
        QVERIFY2(
            ayuda.out.contains(QStringLiteral("      ‹ca› Borra todos los sorteos realizados")),
            qPrintable(ayuda.out));
        const Salida orden =
            ejecuta(m_cli, QStringLiteral("ca_ES.UTF-8"), {QStringLiteral("sortea")});
        QCOMPARE(orden.codigo, 2);
        QCOMPARE(orden.err, QStringLiteral("quorvel-cli: ‹ca› Orden desconocida: sortea "
                                           "(quorvel-cli --help las lista)\n"));
        const Salida opcion = ejecuta(
            m_cli, QStringLiteral("ca_ES.UTF-8"),
            {QStringLiteral("combinar"), QStringLiteral("--cargos=X"), QStringLiteral("--sorteo=1"),
             QStringLiteral("--plantilla=P"), QStringLiteral("--salida=c.pdf")});
        QCOMPARE(opcion.err,
                 QStringLiteral("quorvel-cli: ‹ca› --cargos: se espera todos, P o V.\n"));
        const Salida manual =
            ejecuta(m_cli, QStringLiteral("ca_ES.UTF-8"), {QStringLiteral("--pagina-manual")});
        QVERIFY(manual.out.contains(QStringLiteral("Borra todos los sorteos realizados")));
        QVERIFY(!manual.out.contains(kMarca));
    }

    // Without a translation for the language (and in Spanish, whose file the build makes from
    // the sources' own texts) every text is the one in the sources.
    void ordenesSinTraduccion_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("lang");
        QTest::newRow("gallego, sin fichero")
            << QStringLiteral("copia") << QStringLiteral("gl_ES.UTF-8");
        QTest::newRow("C") << QStringLiteral("copia") << QStringLiteral("C.UTF-8");
        QTest::newRow("español, el de la compilación")
            << QStringLiteral(QUORVEL_CLI_PATH) << QStringLiteral("es_ES.UTF-8");
        QTest::newRow("catalán, el de la compilación")
            << QStringLiteral(QUORVEL_CLI_PATH) << QStringLiteral("ca_ES.UTF-8");
    }
    void ordenesSinTraduccion()
    {
        QFETCH(QString, programa);
        QFETCH(QString, lang);
        if (programa == QLatin1String("copia"))
            programa = m_cli;
        const Salida orden = ejecuta(programa, lang, {QStringLiteral("sortea")});
        QCOMPARE(orden.err, QStringLiteral("quorvel-cli: Orden desconocida: sortea "
                                           "(quorvel-cli --help las lista)\n"));
        const Salida ayuda =
            ejecuta(programa, lang, {QStringLiteral("ayuda"), QStringLiteral("borrar-sorteos")});
        QVERIFY2(ayuda.out.contains(QStringLiteral("\n\n  Borra todos los sorteos realizados")),
                 qPrintable(ayuda.out));
    }
};

QTEST_MAIN(TestTraducciones)
#include "tst_traducciones.moc"
