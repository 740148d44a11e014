/*
 * Collects the numbers of a public draw and shows, while they are typed, how they will be read. A
 * change in the text runs actualiza(), which works out the labels again from the whole text;
 * accept() has publico::CompruebaNumeros judge the same lines and closes if there is no objection.
 * The preview, the check and the result of pide() all read the text through lineas(), so what the
 * clerk sees on screen is what the caller receives.
 */
#include "draw/ui/DialogoNumerosPublicos.h"

#include "draw/SorteoPublico.h"
#include "util/Mensajes.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// The widgets are created from top to bottom in the order they appear. The labels have to exist
// before the last two statements, since actualiza() writes to them.
DialogoNumerosPublicos::DialogoNumerosPublicos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoNumerosPublicos"));
    setWindowTitle(
        QCoreApplication::translate("DialogoNumerosPublicos", "Números del sorteo público"));
    auto* l = new QVBoxLayout(this);
    auto* ayuda =
        new QLabel(QCoreApplication::translate(
                       "DialogoNumerosPublicos",
                       "Escriba los números sacados en la sesión pública, una línea por cada "
                       "origen, tal como se anuncian; por ejemplo:\n"
                       "    Bolas del bombo: 3 7 1 9 0 4\n"
                       "    Lotería Nacional del 02/05/2027, primer premio 48213\n"
                       "Hacen falta al menos %1 cifras en total. El sorteo usará la forma "
                       "canónica que se muestra debajo (método %2), que constará en el acta.")
                       .arg(publico::kMinimoCifras)
                       .arg(publico::kMetodo),
                   this);
    ayuda->setWordWrap(true);
    l->addWidget(ayuda);
    m_texto = new QPlainTextEdit(this);
    m_texto->setObjectName(QStringLiteral("memoNumerosPublicos"));
    // Tab moves on to the buttons instead of putting a tab character among the numbers.
    m_texto->setTabChangesFocus(true);
    m_texto->setMinimumSize(560, 120);
    l->addWidget(m_texto);
    // Each source with the numbers read from it, so that a misread ball shows at once.
    m_porLinea = new QLabel(this);
    m_porLinea->setObjectName(QStringLiteral("lbCanonicoPorLinea"));
    m_porLinea->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Shown literally: left to itself, a QLabel guesses the format and could take a text for
    // markup.
    m_porLinea->setTextFormat(Qt::PlainText);
    l->addWidget(m_porLinea);
    l->addWidget(new QLabel(QCoreApplication::translate("DialogoNumerosPublicos",
                                                        "Forma canónica que usará el sorteo:"),
                            this));
    m_canonico = new QLabel(this);
    m_canonico->setObjectName(QStringLiteral("lbCanonico"));
    m_canonico->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lets the clerk select the canonical form with the mouse, to copy it elsewhere.
    m_canonico->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_canonico->setWordWrap(true);
    l->addWidget(m_canonico);
    m_cifras = new QLabel(this);
    m_cifras->setObjectName(QStringLiteral("lbCifras"));
    l->addWidget(m_cifras);
    auto* botones = new QDialogButtonBox(this);
    // The button stays enabled even with too few digits: pressing it then brings the reason from
    // accept(), which a greyed button could not give.
    m_confirmar = botones->addButton(
        QCoreApplication::translate("DialogoNumerosPublicos", "Confirmar y sortear"),
        QDialogButtonBox::AcceptRole);
    m_confirmar->setObjectName(QStringLiteral("btConfirmarNumeros"));
    QPushButton* cancelar =
        botones->addButton(QCoreApplication::translate("DialogoNumerosPublicos", "Cancelar"),
                           QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("btCancelarNumeros"));
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoNumerosPublicos::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &DialogoNumerosPublicos::reject);
    l->addWidget(botones);
    connect(m_texto, &QPlainTextEdit::textChanged, this, &DialogoNumerosPublicos::actualiza);
    // textChanged has not fired yet, so this first call puts the "nothing yet" texts and the digit
    // count in the labels.
    actualiza();
}

// Blank lines are dropped and the rest trimmed, in the order typed: "  3 7", an empty line and
// "48213 " give the two entries "3 7" and "48213".
QStringList DialogoNumerosPublicos::lineas() const
{
    QStringList l;
    for (const QString& linea : m_texto->toPlainText().split(QLatin1Char('\n')))
        if (!linea.trimmed().isEmpty())
            l << linea.trimmed();
    return l;
}

void DialogoNumerosPublicos::actualiza()
{
    const QStringList l = lineas();
    QStringList porLinea;
    // The number shown counts the lines kept by lineas(), not those of the box: with the second
    // line blank, the third one typed is shown as "Línea 2".
    for (int i = 0; i < l.size(); ++i) {
        // Each line is passed alone, as a list of one, to show what is read from that source. An
        // empty result is shown as a line that does not count, so the clerk notices a source
        // without digits.
        const QString c = publico::Canonico({l.at(i)});
        porLinea << QCoreApplication::translate("DialogoNumerosPublicos", "Línea %1: %2")
                        .arg(i + 1)
                        .arg(c.isEmpty() ? QCoreApplication::translate("DialogoNumerosPublicos",
                                                                       "(sin cifras: no cuenta)")
                                         : c);
    }
    m_porLinea->setText(porLinea.join(QLatin1Char('\n')));
    // Worked out from the full list, not by joining the results above, so that the preview comes
    // from the same kind of call on the same lines the caller gets.
    const QString v = publico::Canonico(l);
    m_canonico->setText(v.isEmpty() ? QCoreApplication::translate("DialogoNumerosPublicos",
                                                                  "(ningún número todavía)")
                                    : v);
    // Counted on the canonical form and not on the raw text, so it tells how many digits the form
    // just shown holds.
    const int cifras = publico::CifrasCanonicas(v);
    m_cifras->setText(
        QCoreApplication::translate("DialogoNumerosPublicos", "Cifras: %1 (mínimo %2)")
            .arg(cifras)
            .arg(publico::kMinimoCifras));
}

// An empty answer from CompruebaNumeros means the lines are accepted; otherwise it is the reason
// to show, and the dialog stays open with the text as typed.
void DialogoNumerosPublicos::accept()
{
    const QString motivo = publico::CompruebaNumeros(lineas());
    if (!motivo.isEmpty()) {
        Mensajes::aviso(
            QCoreApplication::translate("DialogoNumerosPublicos", "Números del sorteo público"),
            motivo);
        return;
    }
    QDialog::accept();
}

// Runs the dialog modally from the stack. Cancelling or closing it gives an empty list, which the
// caller has to take as "do not draw".
QStringList DialogoNumerosPublicos::pide(QWidget* parent)
{
    DialogoNumerosPublicos d(parent);
    if (d.exec() != QDialog::Accepted)
        return {};
    // Read before `d` goes out of scope: the lines live in its text box and are gone once it is
    // destroyed.
    return d.lineas();
}
