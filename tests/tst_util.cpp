#include "util/Azar.h"
#include "util/Codigos.h"
#include "util/Domicilio.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "util/Texto.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

namespace {

// Records every box instead of showing it, so the tests can check title, text and icon.
class ServicioGrabador : public Mensajes::Servicio
{
public:
    // One recorded call of mostrar, with its arguments as they came.
    struct Caja
    {
        Mensajes::Icono icono;
        QString titulo;
        QString texto;
    };
    void mostrar(Mensajes::Icono icono, const QString& titulo, const QString& texto) override
    {
        cajas->append({icono, titulo, texto});
    }
    // Answers no without recording the question, so a test that counts boxes sees only those from
    // mostrar.
    bool preguntar(const QString&, const QString&, bool) override { return false; }
    // Shared because the recorder itself is handed over to Mensajes when installed: the test keeps
    // its own hold on the list and can read it without reaching the service.
    std::shared_ptr<QList<Caja>> cajas = std::make_shared<QList<Caja>>();
};

// Installs a recording message service for one test and puts the previous one back.
class MensajesGrabados
{
public:
    MensajesGrabados()
    {
        auto servicio = std::make_unique<ServicioGrabador>();
        // The list must be taken before the next line, since servicio is null once it has been
        // moved.
        cajas = servicio->cajas;
        // instalar hands back the service that was active; owning it here keeps it alive until the
        // destructor installs it again.
        anterior = Mensajes::instalar(std::move(servicio));
    }
    // The recorder is replaced here, but boxes read through another copy of the shared pointer
    // would stay valid.
    ~MensajesGrabados() { Mensajes::instalar(std::move(anterior)); }
    std::shared_ptr<QList<ServicioGrabador::Caja>> cajas;

private:
    std::unique_ptr<Mensajes::Servicio> anterior;
};

// Installs a random source for one test and puts the previous one back.
class AzarInstalado
{
public:
    // The swap happens while the member is initialised, so the given source is in use as soon as
    // the object exists. Use a named object: an unnamed one would be destroyed, and the swap
    // undone, at the end of its own statement.
    explicit AzarInstalado(std::unique_ptr<FuenteAzar> fuente)
        : anterior(Azar::instalar(std::move(fuente)))
    {
    }
    ~AzarInstalado() { Azar::instalar(std::move(anterior)); }

private:
    // Being a unique_ptr, it also makes the class non-copyable, so the previous source is put back
    // once and not twice.
    std::unique_ptr<FuenteAzar> anterior;
};

// A file that cannot be opened gives a marker text, so a comparison can tell a missing file from
// an empty one.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se puede leer>");
}

// Replaces what the file held. The file is closed on return, so the data can be read by path
// straight afterwards.
bool escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

} // namespace

// The slots carry the names of the helpers they test, apart from case. Where the name is exactly
// the same, as with indiceUniforme, the helper must be called with a leading :: or the slot would
// be found instead.
class TestUtil : public QObject
{
    Q_OBJECT

private slots:
    // Text
    void quitaBlancos_data();
    void quitaBlancos();
    void rellena_data();
    void rellena();
    void repite();
    void cambiaCaracter_data();
    void cambiaCaracter();
    void contieneAlguno_data();
    void contieneAlguno();
    void soloDigitos_data();
    void soloDigitos();
    void quitaCerosIzquierda_data();
    void quitaCerosIzquierda();
    void valorEntero_data();
    void valorEntero();
    void capitaliza_data();
    void capitaliza();
    void mayusculas_data();
    void mayusculas();
    void mayusculasAZ();
    void tituloEnUnaLinea_data();
    void tituloEnUnaLinea();

    // Dates
    void textoAFecha_data();
    void textoAFecha();
    void fechaATexto();
    void partesFecha();
    void nombreMesYDia_data();
    void nombreMesYDia();
    void edadEnAnos_data();
    void edadEnAnos();
    void selloFechaHora_data();
    void selloFechaHora();
    void compruebaFormatoFecha_data();
    void compruebaFormatoFecha();
    void reloj();

    // Randomness
    void indiceUniforme_data();
    void indiceUniforme();
    void indiceUniformeSinCandidatos();
    void indiceUniformeCubreElRango();

    // Codes and checks
    void digitoControlMunicipio_data();
    void digitoControlMunicipio();
    void digitoControlMunicipioNoNumerico_data();
    void digitoControlMunicipioNoNumerico();
    void enmascaraDocumento_data();
    void enmascaraDocumento();
    void enmascaraDocumentoVariaPosiciones();
    void nombreTemporal();
    void copiaFichero();
    void muestraErrorValidacion_data();
    void muestraErrorValidacion();

    // Address
    void abreviaNumeracion_data();
    void abreviaNumeracion();
    void formateaNumeroVia_data();
    void formateaNumeroVia();
    void componeDomicilio_data();
    void componeDomicilio();
};

// ---------------------------------------------------------------------------------------------
// Text

void TestUtil::quitaBlancos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("three spaces") << "   "
                                  << "";
    QTest::newRow("inner space kept") << " a b "
                                      << "a b";
    // Only the plain space is trimmed. A tab or a non-breaking space counts as content and also
    // shields the spaces behind it.
    QTest::newRow("leading tab kept") << "\ta "
                                      << "\ta";
    QTest::newRow("trailing tab kept") << " a\t"
                                       << "a\t";
    QTest::newRow("non-breaking space kept")
        << QString(QChar(0xA0)) + "x " << QString(QChar(0xA0)) + "x";
}

void TestUtil::quitaBlancos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(QuitaBlancos(texto), esperado);
    // Ties the two helpers together: a text is blank exactly when trimming leaves nothing of it.
    QCOMPARE(EsBlanco(texto), esperado.isEmpty());
}

void TestUtil::rellena_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QChar>("relleno");
    // True sets the text against the right edge, so the fill goes on the left; false does the
    // opposite.
    QTest::addColumn<bool>("derecha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("pad right-justified") << "7" << 2 << QChar(u'0') << true << "07";
    // A text that is too long is cut on the side where the fill would go: right-justified "12345"
    // in 3 keeps "345", while the left-justified case below keeps the first three.
    QTest::newRow("long right-justified loses left")
        << "12345" << 3 << QChar(u'0') << true << "345";
    QTest::newRow("pad left-justified") << "ab" << 4 << QChar(u' ') << false << "ab  ";
    QTest::newRow("long left-justified loses right")
        << "abcdef" << 3 << QChar(u'*') << false << "abc";
    QTest::newRow("empty gives all fill") << "" << 3 << QChar(u'0') << true << "000";
    // The blanks go first, so "7" is padded to "007". Cutting "  7 " to three characters without
    // trimming would give " 7 ".
    QTest::newRow("trims before padding") << "  7 " << 3 << QChar(u'0') << true << "007";
    QTest::newRow("exact width") << "abc" << 3 << QChar(u'0') << false << "abc";
    QTest::newRow("zero width") << "abc" << 0 << QChar(u'0') << true << "";
}

void TestUtil::rellena()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QChar, relleno);
    QFETCH(bool, derecha);
    QFETCH(QString, esperado);
    QCOMPARE(Rellena(texto, ancho, relleno, derecha), esperado);
}

void TestUtil::repite()
{
    QCOMPARE(Repite(u'x', 3), QStringLiteral("xxx"));
    QCOMPARE(Repite(u'x', 0), QString());
    // A negative count is taken as zero, so callers may pass the result of a subtraction without
    // checking it.
    QCOMPARE(Repite(u'x', -2), QString());
    QCOMPARE(Espacios(2), QStringLiteral("  "));
}

void TestUtil::cambiaCaracter_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QChar>("caracter");
    QTest::addColumn<QString>("reemplazo");
    QTest::addColumn<QString>("esperado");
    // An empty replacement deletes the character wherever it occurs.
    QTest::newRow("removed") << "12.345.678" << QChar(u'.') << ""
                             << "12345678";
    // The replacement may be longer than the character, and one at the very end is replaced too.
    QTest::newRow("longer replacement") << "a;b;" << QChar(u';') << "--"
                                        << "a--b--";
    QTest::newRow("absent") << "abc" << QChar(u'z') << "Z"
                            << "abc";
    QTest::newRow("accented") << "camión" << QChar(u'ó') << "o"
                              << "camion";
    QTest::newRow("empty") << "" << QChar(u'a') << "b"
                           << "";
}

void TestUtil::cambiaCaracter()
{
    QFETCH(QString, texto);
    QFETCH(QChar, caracter);
    QFETCH(QString, reemplazo);
    QFETCH(QString, esperado);
    QCOMPARE(CambiaCaracter(texto, caracter, reemplazo), esperado);
}

void TestUtil::contieneAlguno_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caracteres");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("one present") << "X1234567L"
                                 << "XYZ" << true;
    QTest::newRow("last of set present") << "12345678Z"
                                         << "XYZ" << true;
    QTest::newRow("none present") << "12345678"
                                  << "XYZ" << false;
    // With no characters to look for, or no text to look in, the answer is false.
    QTest::newRow("empty set") << "abc"
                               << "" << false;
    QTest::newRow("empty text") << ""
                                << "abc" << false;
}

void TestUtil::contieneAlguno()
{
    QFETCH(QString, texto);
    QFETCH(QString, caracteres);
    QFETCH(bool, esperado);
    QCOMPARE(ContieneAlguno(texto, caracteres), esperado);
}

void TestUtil::soloDigitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("document") << " 12.345.678-Z "
                              << "12345678";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("no digits") << "ABC"
                               << "";
    // The middle character is an Arabic-Indic digit. Unicode calls it a digit, but only 0 to 9 are
    // kept.
    QTest::newRow("other scripts' digits dropped") << QString::fromUtf8("1٢3") << "13";
}

void TestUtil::soloDigitos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(SoloDigitos(texto), esperado);
}

void TestUtil::quitaCerosIzquierda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // Zeros are removed to the last one, so "000" gives an empty text and not "0". A caller that
    // needs to show a zero must handle that case.
    QTest::newRow("all zeros") << "000"
                               << "";
    QTest::newRow("inner zero kept") << "0102"
                                     << "102";
    QTest::newRow("blank") << "  "
                           << "";
    QTest::newRow("trimmed first") << " 007 "
                                   << "7";
    QTest::newRow("leading zero then letter") << "0A0"
                                              << "A0";
    // The zero before a decimal comma gets no special treatment; the address test further down
    // expects a kilometre written in this same shape.
    QTest::newRow("decimal loses leading zero") << "0,5"
                                                << ",5";
}

void TestUtil::quitaCerosIzquierda()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(QuitaCerosIzquierda(texto), esperado);
}

void TestUtil::valorEntero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("esperado");
    // Blanks around the number are accepted, but the rest must be a whole number with an optional
    // sign. Other input gives 0, so the result alone cannot tell a bad text from a real zero.
    QTest::newRow("surrounded by spaces") << " 12 " << 12;
    QTest::newRow("letter") << "1A" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blank") << "   " << 0;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("inner space") << "1 2" << 0;
    QTest::newRow("decimal") << "1,5" << 0;
    // Both ends of the int range are still read. One more than the maximum gives 0; it is neither
    // wrapped round nor held at the limit.
    QTest::newRow("max") << "2147483647" << INT_MAX;
    QTest::newRow("min") << "-2147483648" << INT_MIN;
    QTest::newRow("overflow") << "2147483648" << 0;
    QTest::newRow("huge overflow") << "99999999999999999999999" << 0;
}

void TestUtil::valorEntero()
{
    QFETCH(QString, texto);
    QFETCH(int, esperado);
    QCOMPARE(ValorEntero(texto), esperado);
}

void TestUtil::capitaliza_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("words") << "juan garcía"
                           << "Juan García";
    QTest::newRow("accented initial") << "ángel úbeda"
                                      << "Ángel Úbeda";
    // A space, a hyphen or a dot starts a new word, so the letter after it is raised.
    QTest::newRow("after hyphen and dot") << "josé-maría o.ruiz"
                                          << "José-María O.Ruiz";
    // Letters are only ever raised: capitals inside a word stay as they were typed.
    QTest::newRow("nothing lowered") << "ana MARÍA"
                                     << "Ana MARÍA";
    QTest::newRow("leading blanks") << "  ana"
                                    << "  Ana";
    // A digit counts as the first character of its word, so the "a" of "1abc" is no longer an
    // initial and stays small.
    QTest::newRow("digit clears the flag") << "1abc 2x"
                                           << "1abc 2x";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUtil::capitaliza()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(Capitaliza(texto), esperado);
}

void TestUtil::mayusculas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("acentos y eñe") << QStringLiteral("avda. constitución, ñu 3")
                                   << QStringLiteral("AVDA. CONSTITUCIÓN, ÑU 3");
    QTest::newRow("ya en mayúsculas") << QStringLiteral("ARMIÑÓN") << QStringLiteral("ARMIÑÓN");
    QTest::newRow("diéresis y cedilla") << QStringLiteral("güeñes, lleida-ç")
                                        << QStringLiteral("GÜEÑES, LLEIDA-Ç");
    QTest::newRow("ordinales y signos") << QStringLiteral("1º dª 2ª") << QStringLiteral("1º Dª 2ª");
    // Its capital lies outside Windows-1252: kept so that the text still fits the columns.
    QTest::newRow("µ") << QStringLiteral("µm") << QStringLiteral("µM");
    // Capitals Windows-1252 has beyond Latin-1 (the store keeps them).
    QTest::newRow("ÿ š ž œ") << QStringLiteral("ÿ šimko žižek œuvre")
                             << QStringLiteral("Ÿ ŠIMKO ŽIŽEK ŒUVRE");
}

void TestUtil::mayusculas()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(Mayusculas(texto), esperado);
}

void TestUtil::mayusculasAZ()
{
    // Raises a to z alone, so ó and ñ stay small. This is where it differs from Mayusculas, and
    // the address tests expect the same mix.
    QCOMPARE(MayusculasAZ(QStringLiteral("avda. constitución, ñu 3")),
             QStringLiteral("AVDA. CONSTITUCIóN, ñU 3"));
}

void TestUtil::tituloEnUnaLinea_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("esperado");
    // The tilde marks a line break in a title. When one to three capitals and nothing else stand
    // before it, it is taken as a word cut in two and the pieces are joined; otherwise it becomes
    // a space.
    QTest::newRow("palabra cortada") << "DI~ST" << "DIST";
    QTest::newRow("tres letras") << "SEC~CION" << "SECCION";
    QTest::newRow("una letra") << "S~X" << "SX";
    QTest::newRow("dos palabras") << "CARGO~EN LA MESA" << "CARGO EN LA MESA";
    // Four letters are already past that limit, so "SECC~SUBS" is read as two words.
    QTest::newRow("cuatro letras") << "SECC~SUBS" << "SECC SUBS";
    QTest::newRow("con signo") << "Nº~SORTEO" << "Nº SORTEO";
    // The dot makes the first piece more than plain capitals, so a space is put in even though it
    // is just three characters long.
    QTest::newRow("con punto") << "S.X~Y" << "S.X Y";
    QTest::newRow("minúsculas no") << "de~lo" << "de lo";
    QTest::newRow("sin salto") << "APELLIDO 1º" << "APELLIDO 1º";
    // Only the tilde is replaced: the two spaces already in the title are not merged.
    QTest::newRow("doble blanco intacto") << "Nº  VOCALES~SUPLENTES" << "Nº  VOCALES SUPLENTES";
}

void TestUtil::tituloEnUnaLinea()
{
    QFETCH(QString, titulo);
    QFETCH(QString, esperado);
    QCOMPARE(TituloEnUnaLinea(titulo), esperado);
}

// ---------------------------------------------------------------------------------------------
// Dates

void TestUtil::textoAFecha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperado");
    // The form is strict: two digits, two digits and four digits with slashes between them, day
    // first. Apart from blanks around it, a different form gives an invalid date and no guess is
    // made.
    QTest::newRow("plain") << "05/03/2026" << QDate(2026, 3, 5);
    QTest::newRow("blanks around") << " 29/02/2024 " << QDate(2024, 2, 29);
    // 2023 is not a leap year. The day is checked against the calendar and does not roll over to 1
    // March.
    QTest::newRow("no leap day") << "29/02/2023" << QDate();
    QTest::newRow("impossible day") << "31/04/2024" << QDate();
    QTest::newRow("one-digit parts") << "5/3/2026" << QDate();
    QTest::newRow("two-digit year") << "05/03/26" << QDate();
    QTest::newRow("iso") << "2026-03-05" << QDate();
    QTest::newRow("letters") << "0a/03/2026" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestUtil::textoAFecha()
{
    QFETCH(QString, texto);
    QFETCH(QDate, esperado);
    QCOMPARE(TextoAFecha(texto), esperado);
}

void TestUtil::fechaATexto()
{
    QCOMPARE(FechaATexto(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    // The year is filled up to four digits, so the text keeps its fixed length of ten.
    QCOMPARE(FechaATexto(QDate(999, 12, 31)), QStringLiteral("31/12/0999"));
    // An invalid date gives an empty text, and textoAFecha turns an empty text back into an
    // invalid date.
    QCOMPARE(FechaATexto(QDate()), QString());
    const QDate d(1980, 6, 15);
    QCOMPARE(TextoAFecha(FechaATexto(d)), d);
}

void TestUtil::partesFecha()
{
    const QDateTime m(QDate(2026, 3, 5), QTime(21, 7, 3));
    QCOMPARE(Dia(m), 5);
    QCOMPARE(Mes(m), 3);
    QCOMPARE(Ano(m), 2026);
    QCOMPARE(Hora(m), 21);
    QCOMPARE(Minuto(m), 7);
    QCOMPARE(Segundo(m), 3);
    // Ano also takes a plain QDate, without a time.
    QCOMPARE(Ano(QDate(1899, 12, 30)), 1899);
    // The parts of an invalid moment are 0. For the day that cannot be mistaken for a real value,
    // but for the hour it looks like midnight.
    QCOMPARE(Dia(QDateTime()), 0);
    QCOMPARE(Hora(QDateTime()), 0);
}

void TestUtil::nombreMesYDia_data()
{
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("dia");
    // Months come out in capitals, while weekdays have just their initial raised.
    QTest::newRow("sunday in january") << QDate(2026, 1, 4) << "ENERO"
                                       << "Domingo";
    QTest::newRow("monday") << QDate(2026, 2, 2) << "FEBRERO"
                            << "Lunes";
    QTest::newRow("wednesday") << QDate(2026, 3, 4) << "MARZO"
                               << "Miércoles";
    QTest::newRow("thursday") << QDate(2026, 3, 5) << "MARZO"
                              << "Jueves";
    QTest::newRow("saturday in september") << QDate(2026, 9, 5) << "SEPTIEMBRE"
                                           << "Sábado";
    QTest::newRow("december") << QDate(2026, 12, 25) << "DICIEMBRE"
                              << "Viernes";
    QTest::newRow("invalid") << QDate() << ""
                             << "";
}

void TestUtil::nombreMesYDia()
{
    QFETCH(QDate, fecha);
    QFETCH(QString, mes);
    QFETCH(QString, dia);
    QCOMPARE(NombreMes(fecha), mes);
    QCOMPARE(NombreDia(fecha), dia);
    // The same names must come from a QDateTime. 23:59 is the last minute of the day, so a shift
    // in time would show up as a different weekday.
    QCOMPARE(NombreMes(QDateTime(fecha, QTime(23, 59))), mes);
    QCOMPARE(NombreDia(QDateTime(fecha, QTime(23, 59))), dia);
}

void TestUtil::edadEnAnos_data()
{
    QTest::addColumn<QDate>("nacimiento");
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<int>("esperado");
    const QDate junio(1980, 6, 15);
    // 2024 less 1980 is 44, and one is taken off because the birthday has not come yet. The next
    // row is the day itself, when the full 44 count.
    QTest::newRow("day before birthday") << junio << QDate(2024, 6, 14) << 43;
    QTest::newRow("on birthday") << junio << QDate(2024, 6, 15) << 44;
    QTest::newRow("earlier month") << junio << QDate(2024, 5, 1) << 43;
    QTest::newRow("later month") << junio << QDate(2024, 7, 1) << 44;
    QTest::newRow("new year's eve birth") << QDate(1990, 12, 31) << QDate(2024, 1, 1) << 33;
    // Someone born on 29 February turns a year older on 1 March when the year has no such day:
    // still 17 on the 28th and 18 the day after.
    QTest::newRow("leap day, 28 Feb") << QDate(2000, 2, 29) << QDate(2018, 2, 28) << 17;
    QTest::newRow("leap day, 1 Mar") << QDate(2000, 2, 29) << QDate(2018, 3, 1) << 18;
    QTest::newRow("turns 18 today") << QDate(2008, 3, 5) << QDate(2026, 3, 5) << 18;
    QTest::newRow("born today") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << 0;
    QTest::newRow("under one year") << QDate(2025, 6, 15) << QDate(2026, 6, 14) << 0;
    // Without a valid birth date the age is 0, which looks the same as a newborn's.
    QTest::newRow("invalid birth") << QDate() << QDate(2026, 3, 5) << 0;
}

void TestUtil::edadEnAnos()
{
    QFETCH(QDate, nacimiento);
    QFETCH(QDate, referencia);
    QFETCH(int, esperado);
    QCOMPARE(EdadEnAnos(nacimiento, referencia), esperado);
}

void TestUtil::selloFechaHora_data()
{
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QString>("esperado");
    // Twelve digits in the order day, month, two-digit year, hour, minute, second: 05 03 26 09 07
    // 03. Stamps in this order do not sort by time.
    QTest::newRow("morning") << QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)) << "050326090703";
    QTest::newRow("24-hour clock")
        << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "311299235959";
    QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << "010100000000";
}

void TestUtil::selloFechaHora()
{
    QFETCH(QDateTime, momento);
    QFETCH(QString, esperado);
    QCOMPARE(SelloFechaHora(momento), esperado);
}

void TestUtil::compruebaFormatoFecha_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("program's own") << "dd/MM/yyyy" << true;
    // Case does not matter, "a" is accepted for the year like "y", and the separator may be a
    // hyphen. What counts is the order and the number of letters.
    QTest::newRow("spanish letters") << "dd/mm/aaaa" << true;
    QTest::newRow("upper case") << "DD-MM-YYYY" << true;
    QTest::newRow("one-digit day and month") << "d/M/yyyy" << false;
    QTest::newRow("iso") << "yyyy-MM-dd" << false;
    QTest::newRow("two-digit year") << "dd/MM/yy" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUtil::compruebaFormatoFecha()
{
    QFETCH(QString, formato);
    QFETCH(bool, esperado);
    MensajesGrabados mensajes;

    // With false the check is silent: the answer comes back and no box appears, even for a bad
    // format.
    QCOMPARE(CompruebaFormatoFecha(formato, false), esperado);
    QVERIFY(mensajes.cajas->isEmpty());

    // The second argument adds the box for a bad format but never changes the answer.
    QCOMPARE(CompruebaFormatoFecha(formato, true), esperado);
    if (esperado) {
        QVERIFY(mensajes.cajas->isEmpty());
        return;
    }
    // The box from this call is the first one in the list, because the silent call before it
    // recorded nothing.
    QCOMPARE(mensajes.cajas->size(), 1);
    const auto& caja = mensajes.cajas->first();
    QCOMPARE(caja.icono, Mensajes::Icono::Error);
    QCOMPARE(caja.titulo, QStringLiteral("CONFIGURACION FORMATO FECHA DEL SISTEMA"));
    QCOMPARE(
        caja.texto,
        QStringLiteral("¡¡ ATENCION !!\r\rEl formato de FECHA de WINDOWS no está correctamente "
                       "configurada.\rCompruebe en la carpeta <INICIO - CONFIGURACION - "
                       "PANEL DE CONTROL - CONFIGURACION REGIONAL> que el formato de fecha "
                       "sea:\r\rdd/MM/aaaa"));
}

void TestUtil::reloj()
{
    const QDateTime instante(QDate(2026, 3, 5), QTime(9, 7, 3));
    {
        // The clock is fixed while this object lives, so the block sets how long that lasts. The
        // check after it sees the real time again.
        Reloj::Fijado fijado(instante);
        QCOMPARE(Reloj::ahora(), instante);
        QCOMPARE(Reloj::hoy(), QDate(2026, 3, 5));
    }
    // Freed: back to the real clock, which is nowhere near the fixed instant.
    QVERIFY(qAbs(Reloj::ahora().secsTo(QDateTime::currentDateTime())) < 3600);
}

// ---------------------------------------------------------------------------------------------
// Randomness

void TestUtil::indiceUniforme_data()
{
    // n is the number of candidates, crudos the raw 32-bit values offered, and consumidos how many
    // of them must be used up. Raw values from the largest multiple of n upwards are redrawn; the
    // rest give the raw value modulo n.
    QTest::addColumn<quint32>("n");
    QTest::addColumn<QList<quint32>>("crudos");
    QTest::addColumn<quint32>("esperado");
    QTest::addColumn<int>("consumidos");
    // 2^32 = 3 * 1431655765 + 1: the single top value would favour index 0 and is redrawn.
    QTest::newRow("n=3 top value redrawn") << 3u << QList<quint32>{0xFFFFFFFFu, 5u} << 2u << 2;
    // 0xFFFFFFFE is the highest value kept for n=3. The number after it is a multiple of 3, so the
    // remainder here is 2, and the 7 must stay in the source.
    QTest::newRow("n=3 just below the cut")
        << 3u << QList<quint32>{0xFFFFFFFEu, 7u} << quint32(0xFFFFFFFEu % 3) << 1;
    QTest::newRow("n=3 small value kept") << 3u << QList<quint32>{0u, 9u} << 0u << 1;
    // Half the range plus one: almost half of the raw values must be redrawn.
    QTest::newRow("n=2^31+1 upper half redrawn")
        << 0x80000001u << QList<quint32>{0x80000001u, 0xFFFFFFFFu, 0x80000000u} << 0x80000000u << 3;
    // 2 to the power 32 is a multiple of 8, so no value would favour an index: even the highest
    // one is kept, and its remainder is 7.
    QTest::newRow("power of two never redraws") << 8u << QList<quint32>{0xFFFFFFFFu} << 7u << 1;
    // There is nothing to choose between, yet one raw value is still taken.
    QTest::newRow("n=1") << 1u << QList<quint32>{0xFFFFFFFFu} << 0u << 1;
}

void TestUtil::indiceUniforme()
{
    QFETCH(quint32, n);
    QFETCH(QList<quint32>, crudos);
    QFETCH(quint32, esperado);
    QFETCH(int, consumidos);
    // The list ends with a marker so the test can tell how many raw values were taken.
    std::vector<quint32> valores(crudos.begin(), crudos.end());
    valores.push_back(0x12345678u);
    FuenteAzarFija fuente(valores);
    // The leading :: reaches the helper; without it the name would mean this test slot.
    QCOMPARE(::indiceUniforme(fuente, n), esperado);
    // The raw values after the consumed ones must still be there, in order, and then the marker.
    // Taking one too many or too few shifts this sequence and fails.
    for (int i = consumidos; i < int(crudos.size()); ++i)
        QCOMPARE(fuente.siguiente(), crudos.at(i));
    QCOMPARE(fuente.siguiente(), 0x12345678u);
}

void TestUtil::indiceUniformeSinCandidatos()
{
    FuenteAzarFija fuente({1u});
    // There is no index below 0 to return, so a count of zero is reported by an exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ::indiceUniforme(fuente, 0));
}

void TestUtil::indiceUniformeCubreElRango()
{
    // Through the installed source, as the draw uses it: every index of a small range comes up.
    AzarInstalado azar(std::make_unique<FuenteAzarSemilla>(2026));
    // With seven indexes and 700 draws about 100 are expected for each. The seed is fixed, so the
    // counts are the same on every run and the wide limits of 50 and 150 cannot fail by chance.
    QList<int> veces(7, 0);
    for (int i = 0; i < 700; ++i)
        ++veces[int(Azar::indice(7))];
    for (int v : veces)
        QVERIFY2(v > 50 && v < 150, qPrintable(QString::number(v)));
}

// ---------------------------------------------------------------------------------------------
// Codes and checks

void TestUtil::digitoControlMunicipio_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("01001") << "01001" << 4;
    QTest::newRow("08019") << "08019" << 3;
    QTest::newRow("46250") << "46250" << 8;
    QTest::newRow("41091") << "41091" << 7;
    QTest::newRow("00000") << "00000" << 0;
    QTest::newRow("99999") << "99999" << 1;
    QTest::newRow("28079") << "28079" << 6;
    // Characters after the fifth are ignored. Here the sixth is the control digit itself, so a
    // code that already carries it gives the same answer, 4.
    QTest::newRow("only five first read") << "010014" << 4;
}

void TestUtil::digitoControlMunicipio()
{
    QFETCH(QString, codigo);
    QFETCH(int, esperado);
    QCOMPARE(DigitoControlMunicipio(codigo), esperado);
}

void TestUtil::digitoControlMunicipioNoNumerico_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("letter") << "01A01";
    QTest::newRow("blank inside") << "01 01";
    // The code is not trimmed: a blank counts as a wrong character, even at the end.
    QTest::newRow("trailing blank") << "0100 ";
    QTest::newRow("too short") << "0100";
    QTest::newRow("empty") << "";
    // The last character is an Arabic-Indic digit, which is refused like a letter.
    QTest::newRow("other script digit") << QString::fromUtf8("0100٣");
}

void TestUtil::digitoControlMunicipioNoNumerico()
{
    QFETCH(QString, codigo);
    QVERIFY_THROWS_EXCEPTION(ErrorConversion, DigitoControlMunicipio(codigo));
    // Calls it again to get hold of the exception, since the macro above checks just the type. The
    // message must have some text to show to the user.
    try {
        DigitoControlMunicipio(codigo);
    } catch (const ErrorConversion& e) {
        QVERIFY(!e.mensaje().isEmpty());
    }
}

void TestUtil::enmascaraDocumento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<int>("mostrar");
    // base is the text that is left to mask, and visibles how many of its characters must show.
    // Which ones show is random, so the table cannot give the masked text itself.
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("visibles");
    // Types D and T are reduced to their digits before masking, which drops the letter as well as
    // dots, hyphens and blanks. Type P keeps its letter.
    QTest::newRow("D drops the letter") << "D"
                                        << "12345678Z" << 4 << "12345678" << 4;
    QTest::newRow("T drops the letter") << "T"
                                        << " 12.345.678-Z " << 4 << "12345678" << 4;
    QTest::newRow("P keeps the letter") << "P"
                                        << "12345678Z" << 4 << "12345678Z" << 4;
    // Asking for more characters than there are shows them all; a negative request, below, shows
    // none.
    QTest::newRow("more requested than length") << "P"
                                                << "AB12" << 10 << "AB12" << 4;
    QTest::newRow("none requested") << "P"
                                    << "AB12" << 0 << "AB12" << 0;
    QTest::newRow("negative requested") << "P"
                                        << "AB12" << -3 << "AB12" << 0;
    QTest::newRow("empty") << "D"
                           << "  " << 4 << "" << 0;
}

void TestUtil::enmascaraDocumento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, documento);
    QFETCH(int, mostrar);
    QFETCH(QString, base);
    QFETCH(int, visibles);
    // The positions are drawn at random, so one pass could succeed by luck; twenty passes make an
    // error more likely to show.
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        const QString r = EnmascaraDocumento(tipo, documento, mostrar);
        QCOMPARE(r.size(), base.size());
        int mostrados = 0;
        for (qsizetype i = 0; i < r.size(); ++i) {
            // A character that shows must be the one base has at that place. Counting those that
            // are not asterisks works because no base in the table contains one.
            if (r.at(i) != u'*') {
                QCOMPARE(r.at(i), base.at(i));
                ++mostrados;
            }
        }
        QCOMPARE(mostrados, visibles);
    }
}

void TestUtil::enmascaraDocumentoVariaPosiciones()
{
    // The shown positions are drawn anew on every call and any position can be shown.
    AzarInstalado azar(std::make_unique<FuenteAzarSemilla>(7));
    // Choosing 4 places out of 8 gives the 70 possible masks mentioned below. Type D leaves 8
    // digits of the document, which is why the counters have 8 places.
    QSet<QString> distintos;
    QList<int> vecesMostrada(8, 0);
    for (int i = 0; i < 200; ++i) {
        const QString r = EnmascaraDocumento(QStringLiteral("D"), QStringLiteral("12345678Z"), 4);
        distintos.insert(r);
        for (int p = 0; p < 8; ++p)
            vecesMostrada[p] += r.at(p) != u'*';
    }
    QVERIFY(distintos.size() > 30); // 70 possible masks
    for (int v : vecesMostrada)
        QVERIFY2(v > 60 && v < 140, qPrintable(QString::number(v))); // 100 expected

    // Beyond 255 characters nothing is ever shown.
    const QString largo(300, u'7');
    // All 300 characters are requested, so whatever stays hidden is due to the limit: the first
    // 255 show in full and the other 45 are asterisks.
    const QString r = EnmascaraDocumento(QStringLiteral("P"), largo, 300);
    QCOMPARE(r.left(255), largo.left(255));
    QCOMPARE(r.mid(255), QString(45, u'*'));
}

void TestUtil::nombreTemporal()
{
    const QString a = NombreTemporal();
    const QString b = NombreTemporal();
    // The whole name must match: T_ and 24 capital hexadecimal digits, 26 characters in all. Built
    // once, as it is static.
    static const QRegularExpression forma(QStringLiteral("^T_[0-9A-F]{24}$"));
    QVERIFY2(forma.match(a).hasMatch(), qPrintable(a));
    QVERIFY2(forma.match(b).hasMatch(), qPrintable(b));
    // Two calls in a row must differ, so the name cannot depend on a slow-moving clock alone.
    QVERIFY(a != b);
}

void TestUtil::copiaFichero()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString origen = dir.filePath(QStringLiteral("origen.fdb"));
    const QString destino = dir.filePath(QStringLiteral("destino.fdb"));
    QVERIFY(escribir(origen, "nuevo"));

    QVERIFY(CopiaFichero(origen, destino));
    QCOMPARE(leer(destino), QByteArray("nuevo"));

    // An existing destination is replaced.
    QVERIFY(escribir(destino, "viejo y más largo"));
    // The old content is longer than the new, so a copy that wrote over it without cutting the
    // file would leave a visible tail.
    QVERIFY(CopiaFichero(origen, destino));
    QCOMPARE(leer(destino), QByteArray("nuevo"));

    // A missing source fails and leaves the destination alone.
    QVERIFY(escribir(destino, "viejo"));
    // A copy that cleared the destination before it looked for the source would lose "viejo" here.
    QVERIFY(!CopiaFichero(dir.filePath(QStringLiteral("no-existe")), destino));
    QCOMPARE(leer(destino), QByteArray("viejo"));

    // Onto itself: nothing is lost.
    QVERIFY(CopiaFichero(origen, origen));
    // Opening the same file for writing would empty it before it was read, so this case needs care
    // even though the call reports success.
    QCOMPARE(leer(origen), QByteArray("nuevo"));

    // Into a folder that does not exist.
    QVERIFY(!CopiaFichero(origen, dir.filePath(QStringLiteral("falta/destino.fdb"))));
}

void TestUtil::muestraErrorValidacion_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("codigo");
    // False means that no box may appear; the two expected texts are then not looked at.
    QTest::addColumn<bool>("muestra");
    QTest::addColumn<QString>("tituloEsperado");
    QTest::addColumn<QString>("textoEsperado");
    // An empty title is replaced by "Error", while the other rows show that a given title is used
    // as it is.
    QTest::newRow("empty title, 0100")
        << ""
        << "0100" << true << "Error"
        << "El valor <hasta> debe ser mayor o igual al valor <desde>";
    QTest::newRow("0105") << "Fechas"
                          << "0105" << true << "Fechas"
                          << "Valor máximo 31 días";
    QTest::newRow("0106") << "T"
                          << "0106" << true << "T"
                          << "Valor máximo 12 meses";
    QTest::newRow("0200") << "T"
                          << "0200" << true << "T"
                          << "Valor no válido";
    QTest::newRow("0210") << "T"
                          << "0210" << true << "T"
                          << "Valor no válido. Debe indicar algún contenido";
    QTest::newRow("0215") << "T"
                          << "0215" << true << "T"
                          << "Ya existe";
    // A code without a text of its own is shown itself, so the user sees something and the error
    // does not vanish.
    QTest::newRow("unknown code shown as is") << "T"
                                              << "9999" << true << "T"
                                              << "9999";
    // A blank code means there is no error to report. Spaces alone count as blank.
    QTest::newRow("blank code") << "T"
                                << "   " << false << ""
                                << "";
    QTest::newRow("empty code") << ""
                                << "" << false << ""
                                << "";
}

void TestUtil::muestraErrorValidacion()
{
    QFETCH(QString, titulo);
    QFETCH(QString, codigo);
    QFETCH(bool, muestra);
    QFETCH(QString, tituloEsperado);
    QFETCH(QString, textoEsperado);
    MensajesGrabados mensajes;
    MuestraErrorValidacion(titulo, codigo);
    // Returns before first(), which must not be called on an empty list.
    if (!muestra) {
        QVERIFY(mensajes.cajas->isEmpty());
        return;
    }
    QCOMPARE(mensajes.cajas->size(), 1);
    QCOMPARE(mensajes.cajas->first().icono, Mensajes::Icono::Error);
    QCOMPARE(mensajes.cajas->first().titulo, tituloEsperado);
    QCOMPARE(mensajes.cajas->first().texto, textoEsperado);
}

// ---------------------------------------------------------------------------------------------
// Address

void TestUtil::abreviaNumeracion_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("N") << "N"
                       << "Nº";
    QTest::newRow("S") << "S"
                       << "SN";
    QTest::newRow("K") << "K"
                       << "KM";
    QTest::newRow("P") << "P"
                       << "PC";
    // An unknown kind gives an empty text and no error; the address test shows the gap that this
    // leaves.
    QTest::newRow("other") << "X"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUtil::abreviaNumeracion()
{
    QFETCH(QString, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(AbreviaNumeracion(tipo), esperado);
}

void TestUtil::formateaNumeroVia_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QChar>("separador");
    QTest::addColumn<QString>("esperado");
    // For kind K the number is in metres and is shown in kilometres: 1500 gives 1,5, without the
    // zeros at the end.
    QTest::newRow("km with decimals") << "K" << 1500 << QChar(u',') << "1,5";
    // With no metres left over, the separator goes too.
    QTest::newRow("whole km") << "K" << 2000 << QChar(u',') << "2";
    QTest::newRow("below one km") << "K" << 500 << QChar(u',') << "0,5";
    QTest::newRow("metres exact") << "K" << 12345 << QChar(u',') << "12,345";
    // Of the three decimals 050 only the last zero is dropped. Losing the first one would turn
    // 1,05 into 1,5.
    QTest::newRow("inner zero kept") << "K" << 1050 << QChar(u',') << "1,05";
    QTest::newRow("point separator") << "K" << 1250 << QChar(u'.') << "1.25";
    QTest::newRow("zero km") << "K" << 0 << QChar(u',') << "0";
    // Kinds other than K are padded with zeros to six digits and take no separator.
    QTest::newRow("street number") << "N" << 12 << QChar(u',') << "000012";
    QTest::newRow("zero street number") << "N" << 0 << QChar(u',') << "000000";
    // Too long a number loses digits on the left, just as Rellena cuts a right-justified text:
    // 1234567 keeps 234567.
    QTest::newRow("over six digits keeps the last six")
        << "N" << 1234567 << QChar(u',') << "234567";
    QTest::newRow("other kind padded too") << "S" << 7 << QChar(u',') << "000007";
}

void TestUtil::formateaNumeroVia()
{
    QFETCH(QString, tipo);
    QFETCH(int, numero);
    QFETCH(QChar, separador);
    QFETCH(QString, esperado);
    QCOMPARE(FormateaNumeroVia(tipo, numero, separador), esperado);
    // The separator is a comma when left out, so the short call must agree on the rows that use
    // one.
    if (separador == u',')
        QCOMPARE(FormateaNumeroVia(tipo, numero), esperado);
}

void TestUtil::componeDomicilio_data()
{
    QTest::addColumn<QStringList>("partes"); // type, particle, name, kind, suffix, block,
                                             // portal, staircase, floor, door
    QTest::addColumn<int>("numero");
    // The most characters of the street name to keep; the rows with 0 show that it means no limit.
    QTest::addColumn<int>("maxNombre");
    QTest::addColumn<bool>("particula");
    QTest::addColumn<QString>("esperado");
    // The suffix is joined to the number, floor and door are joined by a hyphen, and the empty
    // portal leaves out its label as well as its value.
    QTest::newRow("full") << QStringList{"CALLE", "", "MAYOR", "N", "B", "1", "", "A", "3", "IZQ"}
                          << 12 << 0 << true << "CALLE MAYOR Nº 12B Bl 1 Esc A 3-IZQ";
    // Each part is trimmed and put in capitals from a to z alone, so "constitución" becomes
    // "CONSTITUCIóN" with its small accented letter.
    QTest::newRow("lower case and blanks, accents kept")
        << QStringList{" avda ", "", " de la constitución ", "N", " bis ", "", " 2 ", "", "", ""}
        << 7 << 0 << true << "AVDA DE LA CONSTITUCIóN Nº 7BIS Por 2";
    QTest::newRow("particle written when asked")
        << QStringList{"CALLE", "de", "LA PAZ", "N", "", "", "", "", "", ""} << 3 << 0 << true
        << "CALLE DE LA PAZ Nº 3";
    QTest::newRow("particle left out")
        << QStringList{"CALLE", "de", "LA PAZ", "N", "", "", "", "", "", ""} << 3 << 0 << false
        << "CALLE LA PAZ Nº 3";
    // A limit of 3 cuts ESPAÑA to ESP; the street type is not shortened.
    QTest::newRow("name cut") << QStringList{"PZA", "", "ESPAÑA", "N", "", "", "", "", "", ""} << 1
                              << 3 << true << "PZA ESP Nº 1";
    // 500 metres read "0,5" in FormateaNumeroVia, but the address drops the leading zero and keeps
    // the comma.
    QTest::newRow("kilometre below one")
        << QStringList{"CTRA", "", "N-340", "K", "", "", "", "", "", ""} << 500 << 0 << true
        << "CTRA N-340 KM ,5";
    // The number 0 is not written, but the blank that would stand before it is. The space at the
    // end of the expected text is meant.
    QTest::newRow("no number keeps the blank")
        << QStringList{"CALLE", "", "MAYOR", "S", "", "", "", "", "", ""} << 0 << 0 << true
        << "CALLE MAYOR SN ";
    // The hyphen is written only between a floor and a door, so a door alone follows a plain
    // blank.
    QTest::newRow("door without floor")
        << QStringList{"CALLE", "", "MAYOR", "N", "", "", "", "", "", "B"} << 4 << 0 << true
        << "CALLE MAYOR Nº 4 B";
    // The abbreviation is empty, so the blanks on both sides of it meet and two stand before the
    // 4.
    QTest::newRow("unknown kind: separator still written")
        << QStringList{"CALLE", "", "MAYOR", "X", "", "", "", "", "2", ""} << 4 << 0 << true
        << "CALLE MAYOR  4 2";
    // With type, particle and name all empty, no blank is left at the start.
    QTest::newRow("no street at all")
        << QStringList{"", "", "", "N", "", "", "", "", "", ""} << 8 << 0 << true << "Nº 8";
}

void TestUtil::componeDomicilio()
{
    QFETCH(QStringList, partes);
    QFETCH(int, numero);
    QFETCH(int, maxNombre);
    QFETCH(bool, particula);
    QFETCH(QString, esperado);
    // The number goes in between partes[3] and partes[4], so the list positions are not the
    // argument positions. A new part in the table must be placed with this call in mind.
    QCOMPARE(ComponeDomicilio(partes[0], partes[1], partes[2], partes[3], numero, partes[4],
                              partes[5], partes[6], partes[7], partes[8], partes[9], maxNombre,
                              particula),
             esperado);
}

// Runs with a QCoreApplication, so these tests need no display. Message boxes are recorded and
// never drawn.
QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
