#include "widgets/CampoFecha.h"

#include "util/Mensajes.h"
#include "util/Reloj.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QCoreApplication>

namespace {
const QString kFormatoCorto = QStringLiteral("dd/MM/yyyy");
}

CampoFecha::CampoFecha(QWidget* parent) : QDateEdit(parent)
{
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setCalendarPopup(true);
    setMinimumDate(sinFecha());
    setMaximumDate(QDate(2099, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    // The year in full unless a page asks for another form: the locale's short form has two
    // digits, too little for a date that goes on a record.
    setDisplayFormat(kFormatoCorto);
    lineEdit()->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
}

QDate CampoFecha::interpreta(const QString& texto, bool pasado)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return sinFecha();
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    // Typed on a numeric pad, with no separators: ddmmaaaa, or ddmmaa in this century.
    static const QRegularExpression seguida(
        QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        m = seguida.match(t);
    if (!m.hasMatch())
        return {};
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        anio += 2000;
        if (pasado && anio > Reloj::hoy().year())
            anio -= 100;
    }
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || d <= sinFecha() || d > QDate(2099, 12, 31))
        return {};
    return d;
}

QString CampoFecha::textoDe(const QDate& fecha) const
{
    if (!fecha.isValid() || fecha == sinFecha())
        return QString();
    return m_enEdicion ? fecha.toString(kFormatoCorto) : locale().toString(fecha, displayFormat());
}

QValidator::State CampoFecha::validate(QString& texto, int&) const
{
    // What the program itself shows (the long form, the blank of "no date") is always fine.
    // Whether the clerk is typing is our own state, not the widget's focus: while a message or
    // another window is in front the field has no focus, yet what it holds is still typing.
    if (texto.trimmed().isEmpty() || !m_enEdicion)
        return QValidator::Acceptable;
    static const QRegularExpression parcial(
        QStringLiteral("^\\s*(\\d{0,2}([/.-]\\d{0,2}([/.-]\\d{0,4})?)?|\\d{0,8})\\s*$"));
    if (!parcial.match(texto).hasMatch())
        return QValidator::Invalid;
    // Six digits may be ddmmaa or the start of ddmmaaaa: taken as a date only when the field
    // is left, or the field would take it at once and rewrite it under the clerk's typing.
    static const QRegularExpression seisCifras(QStringLiteral("^\\s*\\d{6}\\s*$"));
    if (seisCifras.match(texto).hasMatch())
        return QValidator::Intermediate;
    return interpreta(texto, m_aniosPasados).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

void CampoFecha::fixup(QString&) const
{
    // Nothing is guessed: a wrong date is refused when the field is left.
}

QDateTime CampoFecha::dateTimeFromText(const QString& texto) const
{
    const QDate d = m_enEdicion ? interpreta(texto, m_aniosPasados) : QDate();
    return QDateTime(d.isValid() ? d : date(), QTime(0, 0));
}

QString CampoFecha::textFromDateTime(const QDateTime& fecha) const
{
    return textoDe(fecha.date());
}

void CampoFecha::keyPressEvent(QKeyEvent* evento)
{
    // A key can reach the field without its focus having come in first (a window whose
    // activation the desktop did not report, after a message is closed): typing starts the
    // editing all the same, so what is typed is checked as a date.
    if (!m_enEdicion)
        entraEnEdicion();
    // The first key typed after entering the field replaces the whole date, even when it comes
    // before the selection made on entry could be shown (keys typed fast after Tab or a click).
    if (m_porReemplazar) {
        const QString t = evento->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !lineEdit()->hasSelectedText())
            lineEdit()->selectAll();
        if (evento->key() != Qt::Key_Shift && evento->key() != Qt::Key_Control &&
            evento->key() != Qt::Key_Alt && evento->key() != Qt::Key_Meta)
            m_porReemplazar = false;
    }
    // Ctrl+A selects the whole text to be typed over, as on entry (the spin box's own selection
    // leaves the next keys refused).
    if (evento->matches(QKeySequence::SelectAll)) {
        lineEdit()->selectAll();
        m_porReemplazar = true;
        evento->accept();
        return;
    }
    // Arrows step the date and F4 / Alt+Down open the calendar, as in any date edit; every other
    // key edits the text freely instead of section by section.
    switch (evento->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        QDateEdit::keyPressEvent(evento);
        return;
    default:
        QAbstractSpinBox::keyPressEvent(evento);
    }
}

void CampoFecha::focusInEvent(QFocusEvent* evento)
{
    QAbstractSpinBox::focusInEvent(evento);
    if (m_enEdicion)
        return; // back from the calendar, a message or another window: the field was never left
    entraEnEdicion();
}

void CampoFecha::entraEnEdicion()
{
    m_enEdicion = true;
    m_fechaAlEntrar = date();
    lineEdit()->setText(textoDe(date()));
    lineEdit()->selectAll();
    m_porReemplazar = true;
    // A click that gave the focus places the cursor after this: select again once it is done,
    // unless the clerk has already started typing.
    QPointer<CampoFecha> yo(this);
    QTimer::singleShot(0, this, [yo] {
        if (yo && yo->m_porReemplazar && yo->m_enEdicion)
            yo->lineEdit()->selectAll();
    });
}

void CampoFecha::focusOutEvent(QFocusEvent* evento)
{
    const auto razon = evento->reason();
    // Opening the calendar, a message or another window is no leaving of the field: what the
    // clerk has typed so far stays as it is, to be finished on return.
    if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason || m_avisando) {
        QWidget::focusOutEvent(evento);
        return;
    }
    sal(evento);
}

void CampoFecha::sal(QFocusEvent* evento)
{
    const QString tecleado = lineEdit()->text();
    const QDate d = m_enEdicion ? interpreta(tecleado, m_aniosPasados) : date();
    m_enEdicion = false;
    m_porReemplazar = false;
    if (d.isValid()) {
        // The date is taken before the spin box's own leaving, which would otherwise bring its
        // last value back (six digits are held as unfinished while typing).
        setDate(d);
        if (evento)
            QAbstractSpinBox::focusOutEvent(evento);
        lineEdit()->setText(textoDe(date()));
        m_fechaAlEntrar = QDate();
        return;
    }
    // Refused: the field gets back its date, the clerk is told why and returns to it.
    m_avisando = true;
    setDate(m_fechaAlEntrar.isValid() ? m_fechaAlEntrar : sinFecha());
    if (evento)
        QAbstractSpinBox::focusOutEvent(evento);
    lineEdit()->setText(textoDe(date()));
    m_fechaAlEntrar = QDate();
    Mensajes::aviso(QCoreApplication::translate("CampoFecha", "Fecha no válida"),
                    QCoreApplication::translate(
                        "CampoFecha", "«%1» no es una fecha válida.\r\rEscriba la fecha como "
                                      "dd/mm/aaaa o ddmmaaaa (por ejemplo 23/05/2027 o "
                                      "23052027) o elíjala en el calendario.")
                        .arg(tecleado.trimmed()));
    m_avisando = false;
    QPointer<CampoFecha> yo(this);
    QTimer::singleShot(0, this, [yo] {
        if (yo && yo->isVisible())
            yo->setFocus(Qt::OtherFocusReason);
    });
}

bool CampoFecha::focusNextPrevChild(bool siguiente)
{
    // Tab leaves the field (a date edit would take it to move between its sections). In a
    // window the desktop has not reported active no focus-out will come: the field is left here.
    if (m_enEdicion && !isActiveWindow()) {
        const bool refusada = !interpreta(lineEdit()->text(), m_aniosPasados).isValid();
        sal(nullptr);
        if (refusada)
            return true;
    }
    return QWidget::focusNextPrevChild(siguiente);
}
