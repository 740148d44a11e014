/*
 * Types codes into the login dialog and the change-code dialog as a clerk would and checks the
 * outcome in three places: the dialog's own state, the boxes recorded by MensajesGuionados and the
 * text stored in USUARIO. Fields and buttons are found by object name, so renaming one in a dialog
 * breaks these tests. The tests with a dialog start from their own BaseDatosPrueba, whose code is
 * "SORTEO"; those that need another stored value write it before the dialog is built. Codes of six
 * characters are checked without a click, so many steps wait for the dialog to close where shorter
 * codes press a button.
 */
#include "BaseDatosPrueba.h"
#include "MensajesGuionados.h"
#include "TeclasAlt.h"

#include "app/Acceso.h"
#include "app/Clave.h"
#include "app/ControlAcceso.h"
#include "store/Clave.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// The login dialog and the change-code dialog against a real database.
class TestAcceso : public QObject
{
    Q_OBJECT

private:
    // Writes the stored text as given, with no hashing, so a test can plant an old form as well as
    // a current one. A failed QVERIFY here marks the test as failed but returns only from this
    // helper. The helpers are not slots, so QTest does not run them as tests.
    static void ponClaveAlmacenada(const QString& almacenada)
    {
        QSqlQuery q(store::DBMESAS());
        q.prepare(QStringLiteral("UPDATE USUARIO SET CLAVE = :c"));
        q.bindValue(QStringLiteral(":c"), almacenada);
        QVERIFY(q.exec());
    }
    // Gives the raw stored text, not the code. Comparing it before and after an action shows
    // whether a dialog wrote anything.
    static QString claveAlmacenada()
    {
        return BaseDatosPrueba::valor(QStringLiteral("SELECT CLAVE FROM USUARIO")).toString();
    }
    static QLineEdit* campo(QWidget* d, const char* nombre)
    {
        // A missing field is named in the log, because the null pointer returned does not say
        // which name was not found.
        auto* e = d->findChild<QLineEdit*>(QLatin1String(nombre));
        if (!e)
            qWarning("falta el campo %s", nombre);
        return e;
    }
    static QPushButton* boton(QWidget* d, const char* nombre)
    {
        return d->findChild<QPushButton*>(QLatin1String(nombre));
    }

private slots:
    void claveCorrectaConEntrar()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVAcceso d;
        d.show();
        QLineEdit* ed = campo(&d, "edClave");
        QVERIFY(ed);
        QCOMPARE(ed->maxLength(), 6);
        QCOMPARE(ed->echoMode(), QLineEdit::Password);
        QTest::keyClicks(ed, QStringLiteral("sorte"));
        QCOMPARE(ed->text(), QStringLiteral("SORTE")); // forced to upper case
        // Lets a deferred check run, if one had been started, before asserting that the dialog is
        // still waiting.
        QCoreApplication::processEvents();
        QVERIFY(d.isVisible()); // five characters wait for "Entrar"
        QVERIFY(mensajes.cajas().isEmpty());
        // "SORTE" is not the code: refused with the first message.
        boton(&d, "btAcceso")->click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Usuario no autorizado")});
        // A refusal empties the field, so the next code starts from nothing and is not appended to
        // the wrong one.
        QVERIFY(ed->text().isEmpty());
        QCOMPARE(d.iIntentos(), 2);
        // The right code at the second attempt.
        ed->setText(QStringLiteral("SORTEO"));
        // Set by program and not typed: the check must follow from the text reaching six
        // characters, not from key events. The wait allows the dialog to close after control
        // returns to the event loop.
        QTRY_VERIFY(!d.isVisible());
        QVERIFY(d.lAcceso());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void seisCaracteresSeCompruebanAlTeclear()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVAcceso d;
        d.show();
        // Typed in lower case on purpose: the field turns it into "SORTEO", which is the stored
        // code.
        QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("sorteo"));
        // No click on "Entrar": the sixth character starts the check.
        QTRY_VERIFY(!d.isVisible());
        QVERIFY(d.lAcceso());
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void tresIntentosFallidos()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVAcceso d;
        d.show();
        QLineEdit* ed = campo(&d, "edClave");
        // The three misses go through both ways of checking, button, sixth character and button
        // again, to show that they share one count of attempts.
        QTest::keyClicks(ed, QStringLiteral("MAL"));
        boton(&d, "btAcceso")->click();
        QTest::keyClicks(ed, QStringLiteral("SORTEA")); // six characters: checked at once
        // The second check starts by itself, so the test waits for its box before typing the next
        // code; otherwise the "X" could reach a field that is still full.
        QTRY_COMPARE(mensajes.cajas().size(), 2);
        QVERIFY(d.isVisible());
        QTest::keyClicks(ed, QStringLiteral("X"));
        boton(&d, "btAcceso")->click();
        // The third miss shows only the final message; it is not preceded by another "Usuario no
        // autorizado".
        QCOMPARE(mensajes.textos(),
                 (QStringList{QStringLiteral("Usuario no autorizado"),
                              QStringLiteral("Usuario no autorizado"),
                              QStringLiteral("Numerosos intentos. ACCESO DENEGADO")}));
        for (const auto& c : mensajes.cajas()) {
            QCOMPARE(c.titulo, QStringLiteral("CONFIRMACION"));
            QCOMPARE(c.icono, Mensajes::Icono::Aviso);
        }
        // After the last attempt the dialog closes by itself as rejected, with no access given.
        QVERIFY(!d.isVisible());
        QVERIFY(!d.lAcceso());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void formasEquivalentes_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::newRow("minúsculas") << "abc";
        QTest::newRow("mayúsculas") << "ABC";
        // Three letters and three blanks make six characters, so this row is checked without the
        // button; "  abc" has five and needs it.
        QTest::newRow("blancos detrás") << "ABC   ";
        QTest::newRow("blancos delante") << "  abc";
    }
    void formasEquivalentes()
    {
        QFETCH(QString, tecleada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        // The stored code is replaced by the hash of a three-letter one, which leaves room for
        // blanks within the six characters the field takes.
        ponClaveAlmacenada(store::hashClave(QStringLiteral("ABC")));
        MensajesGuionados mensajes;
        TVAcceso d;
        d.show();
        QTest::keyClicks(campo(&d, "edClave"), tecleada);
        // Clicks only for the short rows. The six-character row has already started its own check,
        // and a click could count as a second attempt.
        if (d.isVisible() && tecleada.size() < 6)
            boton(&d, "btAcceso")->click();
        QTRY_VERIFY(!d.isVisible());
        QVERIFY(d.lAcceso());
        QVERIFY(mensajes.cajas().isEmpty());
    }

    void botonEntrarSoloConTexto()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        TVAcceso d;
        d.show();
        QPushButton* entrar = boton(&d, "btAcceso");
        QVERIFY(entrar);
        QCOMPARE(entrar->text(), QStringLiteral("Entrar"));
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents, so it is the sharper question here.
        QVERIFY(entrar->isHidden());
        QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("  "));
        QVERIFY(entrar->isHidden()); // blanks only
        // The field now holds two blanks and an "A": one character that is not blank is enough to
        // bring the button out.
        QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("A"));
        QVERIFY(!entrar->isHidden());
    }

    // Return checks what was typed, whatever its length; on a blank field it does nothing.
    void enterCompruebaLaClave_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("acceso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("corta correcta") << "abc" << true << QStringList{};
        QTest::newRow("corta incorrecta")
            << "MAL" << false << QStringList{QStringLiteral("Usuario no autorizado")};
        QTest::newRow("en blanco") << "  " << false << QStringList{};
    }
    void enterCompruebaLaClave()
    {
        QFETCH(QString, tecleada);
        QFETCH(bool, acceso);
        // Here "mensajes" is the list of expected texts, so the message recorder takes the name
        // "cajas" in this test.
        QFETCH(QStringList, mensajes);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        ponClaveAlmacenada(store::hashClave(QStringLiteral("ABC")));
        MensajesGuionados cajas;
        TVAcceso d;
        d.show();
        // Focus and the default button depend on the dialog being the active window, so the test
        // waits for that before sending Return.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(boton(&d, "btAcceso")->isDefault());
        QLineEdit* ed = campo(&d, "edClave");
        ed->setFocus();
        QTest::keyClicks(ed, tecleada);
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(d.lAcceso(), acceso);
        // One wrong or blank code leaves the dialog open, so in these rows it is visible exactly
        // when access was not given.
        QCOMPARE(d.isVisible(), !acceso);
        QStringList vistos;
        for (const auto& c : cajas.cajas())
            vistos << c.texto;
        QCOMPARE(vistos, mensajes);
    }

    // Forms written before (the reversible one, then PBKDF2) are accepted once and replaced by
    // the current hash at the next good login.
    void formaAntiguaSeActualiza_data()
    {
        QTest::addColumn<QString>("almacenada");
        QTest::newRow("reversible") << QStringLiteral("GHI&&&"); // "ABC" in the reversible form
        // A fixed salt makes the row the same at each run.
        const QByteArray sal = QByteArray("0123456789abcdef");
        // The stored text joins the scheme, the iteration count, the salt and the derived key with
        // "$", the last two in Base64. The count written in the text and the one passed to the
        // function must agree, or the right code would not verify. The code is normalised first,
        // as the text to be hashed.
        QTest::newRow("PBKDF2")
            << QStringLiteral("PBKDF2-SHA256$100000$%1$%2")
                   .arg(QString::fromLatin1(sal.toBase64()),
                        QString::fromLatin1(
                            store::pbkdf2Sha256(store::normalizaClave(QStringLiteral("ABC")).toUtf8(),
                                                sal, 100000, 32)
                                .toBase64()));
    }
    void formaAntiguaSeActualiza()
    {
        QFETCH(QString, almacenada);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        ponClaveAlmacenada(almacenada);
        MensajesGuionados mensajes;
        {
            // A wrong code leaves the old form alone.
            TVAcceso d;
            d.show();
            QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("ABD"));
            boton(&d, "btAcceso")->click();
            QCOMPARE(claveAlmacenada(), almacenada);
        }
        // A second dialog, so the wrong attempt made in the first one does not count against it.
        TVAcceso d;
        d.show();
        QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("abc"));
        boton(&d, "btAcceso")->click();
        QVERIFY(d.lAcceso());
        const QString nueva = claveAlmacenada();
        // The prefix shows that the good login rewrote the stored text, not only that it accepted
        // the code.
        QVERIFY2(nueva.startsWith(QStringLiteral("$argon2id$")), qPrintable(nueva));
        QCOMPARE(store::compruebaClave(QStringLiteral("ABC"), nueva),
                 store::ResultadoClave::Correcta);
        // The next login uses the hash.
        QCOMPARE(acceso::compruebaClave(QStringLiteral("ABC")), acceso::Resultado::Concedido);
        // The old stored text typed as a code must be refused: once the form is replaced, knowing
        // what the table held opens nothing.
        QCOMPARE(acceso::compruebaClave(QStringLiteral("GHI&&&")), acceso::Resultado::Denegado);
        QCOMPARE(acceso::compruebaClave(QStringLiteral("ABD")), acceso::Resultado::Denegado);
    }

    // No code stored at all (no USUARIO row, or a blank code): every code would be refused
    // without a word; the login and the change-code dialog say what is wrong instead, and
    // nobody gets in.
    void sinClaveGuardada_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("causa");
        // A missing row has its own cause; empty, null and blank codes share another, since the
        // three leave nothing to compare with.
        QTest::newRow("sin fila") << "DELETE FROM USUARIO"
                                  << "la tabla USUARIO no tiene ninguna fila";
        QTest::newRow("clave vacía") << "UPDATE USUARIO SET CLAVE = ''"
                                     << "la clave de la tabla USUARIO está en blanco";
        QTest::newRow("clave nula") << "UPDATE USUARIO SET CLAVE = NULL"
                                    << "la clave de la tabla USUARIO está en blanco";
        QTest::newRow("clave de blancos") << "UPDATE USUARIO SET CLAVE = '      '"
                                          << "la clave de la tabla USUARIO está en blanco";
    }
    void sinClaveGuardada()
    {
        QFETCH(QString, sql);
        QFETCH(QString, causa);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        QVERIFY(BaseDatosPrueba::ejecuta(sql));
        // The texts include an empty and a blank one because they would equal a blank stored code
        // in a plain comparison. The answer must be SinClave, not Concedido or Denegado.
        for (const QString& texto : {QString(), QStringLiteral("SORTEO"), QStringLiteral("      ")})
            QCOMPARE(acceso::compruebaClave(texto), acceso::Resultado::SinClave);
        MensajesGuionados mensajes;
        {
            TVAcceso d;
            d.show();
            QTest::keyClicks(campo(&d, "edClave"), QStringLiteral("SORTEO"));
            // The login closes after this one check instead of asking for more attempts, as no
            // code could succeed.
            QTRY_VERIFY(!d.isVisible());
            QVERIFY(!d.lAcceso());
        }
        {
            // The change-code dialog also closes at its first step, so a new code cannot be set
            // while none is stored.
            TVClave d;
            d.show();
            QTest::keyClicks(campo(&d, "cClaveActual"), QStringLiteral("SORTEO"));
            boton(&d, "Button3")->click();
            QVERIFY(!d.isVisible());
        }
        // One box from each dialog, in the order they were opened: index 0 is the login, index 1
        // the change of code.
        QCOMPARE(mensajes.textos().size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(mensajes.cajas().at(i).icono, Mensajes::Icono::Error);
            QVERIFY2(mensajes.textos().at(i).contains(causa), qPrintable(mensajes.textos().at(i)));
            QVERIFY(mensajes.textos().at(i).contains(
                QStringLiteral("ninguna clave puede ser válida")));
        }
    }

    void problemaClave_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("problema"); // the start of the reason, empty when it is valid
        QTest::newRow("letras") << "ABC" << "";
        QTest::newRow("eñe y cifras") << "AÑO27" << "";
        QTest::newRow("blancos alrededor") << "  AB  " << "";
        QTest::newRow("vacía") << "" << "La clave de acceso está vacía";
        // Seven characters is one more than the six the login field accepts. The row with blanks
        // around "AB" has exactly six and is valid.
        QTest::newRow("siete") << "ABCDEFG" << "La clave de acceso tiene 7 caracteres";
        QTest::newRow("tabulador") << "A\tB" << "La clave de acceso tiene un carácter de control";
        // Built from pieces as a QString because a plain C string would end at the NUL. Positions
        // in the message count from 1: "A" is 1, "B" is 2 and the NUL is 3.
        QTest::newRow("NUL") << QString(QStringLiteral("AB") + QChar(0) + QStringLiteral("C"))
                             << "La clave de acceso tiene un carácter de control (código 0) en "
                                "la posición 3";
        QTest::newRow("salto de línea") << "A\nB" << "La clave de acceso tiene un carácter de";
        // 0x9B lies in the second block of control characters, 0x80 to 0x9F, which a test for
        // codes below 32 alone would let through.
        QTest::newRow("control C1") << QString(QStringLiteral("A") + QChar(0x9B) + QStringLiteral("B"))
                                    << "La clave de acceso tiene un carácter de control";
    }
    void problemaClave()
    {
        QFETCH(QString, clave);
        QFETCH(QString, problema);
        // Needs neither database nor dialog: the rule is a plain function from the code to the
        // reason it is refused.
        const QString dicho = store::ProblemaClave(clave);
        // A valid code must give exactly an empty reason. For the others the start is enough, as
        // the message may go on with the code and position of the character.
        if (problema.isEmpty())
            QCOMPARE(dicho, QString());
        else
            QVERIFY2(dicho.startsWith(problema), qPrintable(dicho));
    }

    void cambioConClaveActualErronea()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString antes = claveAlmacenada();
        MensajesGuionados mensajes;
        TVClave d;
        d.show();
        // The panel for the new code stays hidden until the current one has been accepted.
        QVERIFY(!d.findChild<QWidget*>(QStringLiteral("PanelClaveNueva"))->isVisible());
        QTest::keyClicks(campo(&d, "cClaveActual"), QStringLiteral("OTRA"));
        boton(&d, "Button3")->click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Clave no válida")});
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Ninguno);
        QCOMPARE(mensajes.titulos().first(), Mensajes::tituloAplicacion());
        // Unlike the login, a single wrong code closes this dialog; there is no second attempt.
        QVERIFY(!d.isVisible());
        QCOMPARE(claveAlmacenada(), antes);
    }

    void cambioConEntradasQueNoCoinciden_data()
    {
        QTest::addColumn<QString>("clave1");
        QTest::addColumn<QString>("clave2");
        QTest::addColumn<QString>("mensaje");
        // The two words differ in their last letter only, so comparing lengths or beginnings would
        // not be enough to pass.
        QTest::newRow("distintas") << "NUEVA"
                                   << "NUEVO"
                                   << "La clave y confirmación introducida no coincide";
        QTest::newRow("confirmación vacía") << "NUEVA"
                                            << ""
                                            << "Debe introducir la clave y confirmación";
        // Blanks count as nothing typed, so this row gets the message for a missing entry and not
        // the one for entries that differ.
        QTest::newRow("sólo blancos") << "   "
                                      << "NUEVA"
                                      << "Debe introducir la clave y confirmación";
    }
    void cambioConEntradasQueNoCoinciden()
    {
        QFETCH(QString, clave1);
        QFETCH(QString, clave2);
        QFETCH(QString, mensaje);
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString antes = claveAlmacenada();
        MensajesGuionados mensajes;
        TVClave d;
        d.show();
        QTest::keyClicks(campo(&d, "cClaveActual"), QStringLiteral("sorteo"));
        boton(&d, "Button3")->click();
        // A good current code gives no box; the only sign is that one panel takes the place of the
        // other.
        QVERIFY(mensajes.cajas().isEmpty());
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("PanelClaveNueva"))->isVisible());
        QVERIFY(!d.findChild<QWidget*>(QStringLiteral("PanelClaveActual"))->isVisible());
        QTest::keyClicks(campo(&d, "cClave1"), clave1);
        QTest::keyClicks(campo(&d, "cClave2"), clave2);
        boton(&d, "Button1")->click();
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        QCOMPARE(mensajes.cajas().first().icono, Mensajes::Icono::Ninguno);
        // After a refusal both entries are emptied and the dialog stays open, so the clerk types
        // the pair again without repeating the current code.
        QVERIFY(campo(&d, "cClave1")->text().isEmpty());
        QVERIFY(campo(&d, "cClave2")->text().isEmpty());
        QVERIFY(d.isVisible());
        QCOMPARE(claveAlmacenada(), antes);
    }

    void cambioCorrecto()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVClave d;
        d.show();
        QTest::keyClicks(campo(&d, "cClaveActual"), QStringLiteral("SORTEO"));
        boton(&d, "Button3")->click();
        // The entries differ in case and in a trailing blank and must still match, because both
        // are brought to the same form before being compared.
        QTest::keyClicks(campo(&d, "cClave1"), QStringLiteral("nueva "));
        QTest::keyClicks(campo(&d, "cClave2"), QStringLiteral("NUEVA"));
        boton(&d, "Button1")->click();
        QVERIFY(mensajes.cajas().isEmpty());
        QVERIFY(!d.isVisible());
        const QString guardada = claveAlmacenada();
        // The new code must not be readable in what is stored. The two checks that follow prove
        // the change through the login's own function: the new code enters and the old one no
        // longer does.
        QVERIFY(!guardada.contains(QStringLiteral("NUEVA")));
        QCOMPARE(acceso::compruebaClave(QStringLiteral("NUEVA")), acceso::Resultado::Concedido);
        QCOMPARE(acceso::compruebaClave(QStringLiteral("SORTEO")), acceso::Resultado::Denegado);
    }

    // By keyboard alone: Return presses "Aceptar" (or the focused button, which shows it is
    // the one Return presses), Tab goes through the fields and buttons in reading order.
    void clavePorTeclado()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        MensajesGuionados mensajes;
        TVClave d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY2(TeclasAltRepetidas(&d).isEmpty(), qPrintable(TeclasAltRepetidas(&d).join(u'\n')));
        QLineEdit* actual = campo(&d, "cClaveActual");
        // Focus may arrive a little after activation, so this first look waits; the later ones
        // follow a key directly and do not.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(actual));
        QVERIFY(boton(&d, "Button3")->isDefault());
        // Goes forward and back between the field and its button before typing, so the focus is in
        // the field again when the code is entered.
        QTest::keyClick(actual, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boton(&d, "Button3")));
        QTest::keyClick(boton(&d, "Button3"), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(actual));
        QTest::keyClicks(actual, QStringLiteral("SORTEO"));
        QTest::keyClick(actual, Qt::Key_Return);
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("PanelClaveNueva"))->isVisible());
        QLineEdit* clave1 = campo(&d, "cClave1");
        QLineEdit* clave2 = campo(&d, "cClave2");
        // The focus must move to the first new field by itself when the panels change, or the
        // clerk would need the mouse.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(clave1));
        // The default button changes with the panel: Button3 before, Button1 now. Return would
        // otherwise still press the button of the hidden panel.
        QVERIFY(boton(&d, "Button1")->isDefault());
        QTest::keyClicks(clave1, QStringLiteral("NUEVA"));
        QTest::keyClick(clave1, Qt::Key_Return); // on to the confirmation
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(clave2));
        // Follows the Tab ring from the confirmation to Button1, then btCancelar and back to the
        // first field. The field and button of the first panel must not turn up in it.
        QTest::keyClick(clave2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boton(&d, "Button1")));
        QTest::keyClick(boton(&d, "Button1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boton(&d, "btCancelar")));
        QTest::keyClick(boton(&d, "btCancelar"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(clave1));
        // The first field still holds "NUEVA" from before, so one Tab leads to the confirmation
        // and only that one is typed.
        QTest::keyClick(clave1, Qt::Key_Tab);
        QTest::keyClicks(clave2, QStringLiteral("NUEVA"));
        // On the confirmation Return saves and closes, whereas on the first field it only moved
        // on.
        QTest::keyClick(clave2, Qt::Key_Return);
        QVERIFY(mensajes.cajas().isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(acceso::compruebaClave(QStringLiteral("NUEVA")), acceso::Resultado::Concedido);
    }

    void escapeNoGuardaNada()
    {
        BaseDatosPrueba base;
        QVERIFY2(base.ok(), qPrintable(base.error()));
        const QString antes = claveAlmacenada();
        MensajesGuionados mensajes;
        TVClave d;
        d.show();
        QTest::keyClicks(campo(&d, "cClaveActual"), QStringLiteral("SORTEO"));
        boton(&d, "Button3")->click();
        // Both entries are filled with a matching pair that could be saved, so an unchanged store
        // can only be due to Escape.
        QTest::keyClicks(campo(&d, "cClave1"), QStringLiteral("NUEVA"));
        QTest::keyClicks(campo(&d, "cClave2"), QStringLiteral("NUEVA"));
        QTest::keyClick(campo(&d, "cClave2"), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(claveAlmacenada(), antes);
        QVERIFY(mensajes.cajas().isEmpty());
    }
};

// Supplies main() and runs the private slots in the order they are declared. The moc output is
// included after it because the class with Q_OBJECT lives in a .cpp and not in a header.
QTEST_MAIN(TestAcceso)
#include "tst_acceso.moc"
