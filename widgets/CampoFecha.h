#pragma once

#include <QDateEdit>

class QLineEdit;

// A date field that takes a date typed as dd/mm/aaaa (or ddmmaaaa, ddmmaa) as well as one picked in its calendar.
// Shown in its long format ("domingo, 23 de mayo de 2027") while the clerk is elsewhere; while
// it has the focus it shows and takes the short form as free text (a date edit's own editing,
// section by section, loses a date typed in one go). A typed date is kept when the field is
// left; text that is not a date is refused with a message and the field gets back its date.
// The lowest date stands for "no date" and shows as a blank; an emptied field means no date.
class CampoFecha : public QDateEdit
{
    Q_OBJECT
public:
    explicit CampoFecha(QWidget* parent = nullptr);

    // The date that stands for "no date".
    static QDate sinFecha() { return QDate(1900, 1, 1); }

    // Reads "d/m/aaaa" (also with "-" or "." between the parts) and the digits alone,
    // "ddmmaaaa" or "ddmmaa" (a year of two digits is one of 2000 to 2099). An empty or blank text gives
    // sinFecha(); anything that is not a date of 1900-01-02 to 2099-12-31 gives an invalid date.
    // With `pasado` a year of two digits is the latest such year not after this one (a birth
    // date: 15/06/80 is 1980).
    static QDate interpreta(const QString& texto, bool pasado = false);

    // Two-digit years in the past, for dates that cannot lie ahead (births).
    void setAniosPasados(bool pasado) { m_aniosPasados = pasado; }

    // The field where the clerk types (tests drive it).
    QLineEdit* campoTexto() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& texto, int& posicion) const override;
    void fixup(QString& texto) const override;
    QDateTime dateTimeFromText(const QString& texto) const override;
    QString textFromDateTime(const QDateTime& fecha) const override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    QString textoDe(const QDate& fecha) const;
    void entraEnEdicion();
    // Leaves the field: takes the typed date or refuses it (message, back to the field).
    void sal(QFocusEvent* evento);

    QDate m_fechaAlEntrar;
    bool m_enEdicion = false;    // entered and not yet left (a message or the calendar do not leave it)
    bool m_porReemplazar = false; // nothing typed since entering: the next key replaces the date
    bool m_avisando = false;
    bool m_aniosPasados = false;
};
