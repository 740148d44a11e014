/*
 * Checks NumeroEnLetras, which spells an int in Spanish words, by exact text comparison. One table
 * pairs numbers and a gender character with the literal text expected; a second holds numbers only
 * and requires a number and its negative to read the same. The second check can't tell whether the
 * words are right, so it leans on the first for that.
 */
#include "util/NumeroEnLetras.h"

#include <QtTest>
#include <climits>

// Ages and years are printed in words in the letters to polling-station members; the trailing
// blanks are part of the text the printed models expect.
class TestNumeroEnLetras : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: the table function is the slot's name plus
    // _data. Rename both together, or the test runs without its rows.
    void palabras_data();
    void palabras();
    void signoIgnorado_data();
    void signoIgnorado();
};

void TestNumeroEnLetras::palabras_data()
{
    // QFETCH finds these columns by name and requires the same type, so a change here must be
    // repeated in palabras().
    QTest::addColumn<int>("numero");
    QTest::addColumn<QChar>("genero");
    QTest::addColumn<QString>("esperado");
    // Kept as QChar because the row operator takes the type of each value; a bare u'M' is a
    // char16_t and would not match the column.
    const QChar m = u'M';
    const QChar f = u'F';

    QTest::newRow("0 masc") << 0 << m << "";
    QTest::newRow("0 fem") << 0 << f << "";
    QTest::newRow("1 masc") << 1 << m << "uno";
    QTest::newRow("1 fem") << 1 << f << "una";
    // Only a capital M gives the masculine in these rows. Other characters, even a lower-case m,
    // fall to the feminine.
    QTest::newRow("1 other char is feminine") << 1 << QChar(u'x') << "una";
    QTest::newRow("lower-case m is feminine") << 1 << QChar(u'm') << "una";
    QTest::newRow("9") << 9 << m << "nueve";
    QTest::newRow("10") << 10 << m << "diez";
    QTest::newRow("15") << 15 << m << "quince";
    QTest::newRow("16 accent") << 16 << m << "dieciséis";
    QTest::newRow("19") << 19 << m << "diecinueve";
    QTest::newRow("20") << 20 << m << "veinte";
    QTest::newRow("21 masc") << 21 << m << "veintiuno";
    QTest::newRow("21 fem") << 21 << f << "veintiuna";
    QTest::newRow("22 accent") << 22 << m << "veintidós";
    // The comparison is exact, so accents count: 16 and 22 carry one, 23 and 26 do not.
    QTest::newRow("23 no accent") << 23 << m << "veintitres";
    QTest::newRow("26 no accent") << 26 << m << "veintiseis";
    QTest::newRow("30") << 30 << m << "treinta";
    QTest::newRow("31 masc") << 31 << m << "treinta y uno";
    QTest::newRow("31 fem") << 31 << f << "treinta y una";
    QTest::newRow("43") << 43 << m << "cuarenta y tres";
    QTest::newRow("99") << 99 << m << "noventa y nueve";
    // 100 alone is "cien"; with anything after it, as in 101 or 115, it becomes "ciento".
    QTest::newRow("100") << 100 << m << "cien";
    QTest::newRow("101") << 101 << m << "ciento uno";
    QTest::newRow("115") << 115 << m << "ciento quince";
    QTest::newRow("120") << 120 << m << "ciento veinte";
    QTest::newRow("200 masc") << 200 << m << "doscientos";
    QTest::newRow("200 fem") << 200 << f << "doscientas";
    QTest::newRow("201 fem") << 201 << f << "doscientas una";
    QTest::newRow("234 masc") << 234 << m << "doscientos treinta y cuatro";
    // Among the round hundreds, 300, 400, 600, 800 and 900 end in a blank, while 100, 200, 500 and
    // 700 do not.
    QTest::newRow("300 trailing blank") << 300 << m << "trescientos ";
    QTest::newRow("400 trailing blank") << 400 << m << "cuatrocientos ";
    QTest::newRow("500 masc") << 500 << m << "quinientos";
    QTest::newRow("500 fem") << 500 << f << "quinientas";
    QTest::newRow("501 fem") << 501 << f << "quinientas una";
    QTest::newRow("600 trailing blank") << 600 << m << "seiscientos ";
    QTest::newRow("700") << 700 << m << "setecientos";
    // Gender reaches the hundreds as well as a final one: 777 feminine starts "setecientas", and
    // 201 feminine is "doscientas una".
    QTest::newRow("777 fem") << 777 << f << "setecientas setenta y siete";
    QTest::newRow("800 trailing blank") << 800 << m << "ochocientos ";
    QTest::newRow("900 trailing blank") << 900 << m << "novecientos ";
    QTest::newRow("999 fem") << 999 << f << "novecientas noventa y nueve";
    // One thousand is "mil", with no "un" before it, and a round thousand keeps the blank that
    // would separate the next group.
    QTest::newRow("1000") << 1000 << m << "mil ";
    QTest::newRow("1001") << 1001 << m << "mil uno";
    QTest::newRow("1492") << 1492 << m << "mil cuatrocientos noventa y dos";
    QTest::newRow("2000") << 2000 << m << "dos mil ";
    QTest::newRow("2024") << 2024 << m << "dos mil veinticuatro";
    QTest::newRow("2300") << 2300 << m << "dos mil trescientos ";
    QTest::newRow("21000 masc") << 21000 << m << "veintiuno mil ";
    QTest::newRow("45678") << 45678 << m << "cuarenta y cinco mil seiscientos setenta y ocho";
    QTest::newRow("100000") << 100000 << m << "cien mil ";
    QTest::newRow("999999") << 999999 << m
                            << "novecientos noventa y nueve mil novecientos noventa y nueve";
    QTest::newRow("1000000") << 1000000 << m << "un millón ";
    QTest::newRow("1234567")
        << 1234567 << m << "un millón doscientos treinta y cuatro mil quinientos sesenta y siete";
    // Read in groups of three digits, 3|500|000: "tres millones ", then "quinientos mil ", then
    // nothing, which leaves the final blank.
    QTest::newRow("3500000") << 3500000 << m << "tres millones quinientos mil ";
    QTest::newRow("9999999")
        << 9999999 << m
        << "nueve millones novecientos noventa y nueve mil novecientos noventa y nueve";
    // Eight and nine digits are never printed; they are written in plain correct Spanish.
    QTest::newRow("10000000") << 10000000 << m << "diez millones ";
    // The gender does not touch the millions group: F still gives "veintiún millones" here and
    // "trescientos millones" below.
    QTest::newRow("21000005 fem") << 21000005 << f << "veintiún millones cinco";
    QTest::newRow("31000000") << 31000000 << m << "treinta y un millones ";
    QTest::newRow("100000000") << 100000000 << m << "cien millones ";
    QTest::newRow("101000000") << 101000000 << f << "ciento un millones ";
    QTest::newRow("121000000") << 121000000 << m << "ciento veintiún millones ";
    QTest::newRow("300000000 fem") << 300000000 << f << "trescientos millones ";
    QTest::newRow("999999999")
        << 999999999 << m
        << "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos "
           "noventa y nueve";
    // 999999999 is the last number spelled out; from here on the fixed text is returned. INT_MIN
    // belongs here too, although its positive value does not fit in an int.
    QTest::newRow("1000000000") << 1000000000 << m << "Demasiado grande";
    QTest::newRow("1234567890") << 1234567890 << m << "Demasiado grande";
    QTest::newRow("INT_MAX") << INT_MAX << m << "Demasiado grande";
    QTest::newRow("INT_MIN") << INT_MIN << m << "Demasiado grande";
}

void TestNumeroEnLetras::palabras()
{
    QFETCH(int, numero);
    QFETCH(QChar, genero);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroEnLetras(numero, genero), esperado);
}

void TestNumeroEnLetras::signoIgnorado_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QChar>("genero");
    // The list takes in short, round and compound numbers and one beyond the limit. INT_MIN must
    // stay out, since negating it below would overflow.
    for (int n : {1, 43, 300, 2024, 21000, 1234567, 21000005, 999999999, 1000000000})
        QTest::newRow(qPrintable(QString::number(n))) << n << QChar(u'F');
}

void TestNumeroEnLetras::signoIgnorado()
{
    QFETCH(int, numero);
    QFETCH(QChar, genero);
    QCOMPARE(NumeroEnLetras(-numero, genero), NumeroEnLetras(numero, genero));
}

// Starts a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestNumeroEnLetras)
#include "tst_numeroenletras.moc"
