/*
 * Edits the general data of the election and the draw in one page. carga() reads them from the
 * store into m_almacenados and muestra() puts them in the fields; datos() goes the other way,
 * hayCambios() compares its result with m_almacenados, and guarda() checks, writes and takes the
 * new values as the reference. m_almacenados also supplies the values the widgets cannot show, so
 * carga() belongs before datos() or guarda(). The event filter looks after the hour field and the
 * first month of the calendars.
 */
#include "draw/ui/PaginaDatosGenerales.h"

#include "util/Mensajes.h"
#include "widgets/CampoFecha.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// A date picker cannot hold "no date"; its lowest date stands for it and shows as a blank.
const QDate kSinFecha = CampoFecha::sinFecha();

// Makes `campo` the label's buddy, so that a shortcut in the text would move the focus there. The
// label has no parent until a layout takes it, and the field has to exist already.
QLabel* etiqueta(const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    return l;
}

} // namespace

// Works in three stages: create the fields, place them in groups, chain the tab order. Most fields
// are created without a parent and get one when their layout is installed, so a field left out of
// the layouts would belong to nobody.
PaginaDatosGenerales::PaginaDatosGenerales(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaginaDatosGenerales"));

    // The argument is the column's name; the field's object name is that with a "c" in front, here
    // cFECHAELECTORAL.
    m_fechaElectoral = campoFecha("FECHAELECTORAL");
    QFont negrita = m_fechaElectoral->font();
    negrita.setBold(true);
    m_fechaElectoral->setFont(negrita);
    m_fechaElectoral->calendarWidget()->setFont(font()); // only the date itself is bold
    m_fechaSorteo = campoFecha("FECHASORTEO");

    m_hora = new QLineEdit;
    m_hora->setObjectName(QStringLiteral("cHORASORTEO"));
    // The mask takes digits around a fixed colon and shows '_' for an empty position. It does not
    // limit the values, so 27:80 can be typed; horaValida() is what refuses it.
    m_hora->setInputMask(QStringLiteral("99:99;_"));
    m_hora->setFixedWidth(m_hora->fontMetrics().horizontalAdvance(QStringLiteral("000:000")) + 12);
    // The selection on entry and the check on leaving are done in eventFilter(), which sees this
    // field's events before the field does.
    m_hora->installEventFilter(this);

    m_juntaDe = campoTexto("JUNTADE");
    // The documents print "Junta Electoral de Zona de" before it: the clerk types the place.
    m_juntaDe->setPlaceholderText(QCoreApplication::translate(
        "PaginaDatosGenerales", "el lugar de la Junta Electoral de Zona, p. ej. Teruel"));
    m_circ = campoTexto("CIRC");
    m_domicilioJuntaE = campoTexto("DOMICILIOJUNTAE");
    m_telefonoJuntaE = campoTexto("TELEFONOJUNTAE");
    m_faxJuntaE = campoTexto("FAXJUNTAE");
    m_horarioJuntaE = campoTexto("HORARIOJUNTAE");
    m_emailJuntaE = campoTexto("EMAILJUNTAE");
    m_tipoElecciones = campoTexto("TIPOELECCIONES");
    m_tipoEleccionesLargo = campoTexto("TIPOELECCIONES_LARGO");
    m_srJuez = campoTexto("SRJUEZ");
    m_srJuezLugar = campoTexto("SRJUEZLUGAR");
    m_nombreAyto = campoTexto("NOMBREAYTO");
    m_domicilioAyto = campoTexto("DOMICILIOAYTO");
    m_telefonoAyto = campoTexto("TELEFONOAYTO");
    m_cpostAyto = campoTexto("CPOSTAYTO");
    m_municipioAyto = campoTexto("MUNICIPIOAYTO");
    m_provinciaAyto = campoTexto("PROVINCIAAYTO");
    m_nombreAlcalde = campoTexto("NOMBREALCALDE");
    m_nombreSecretario = campoTexto("NOMBRESECRETARIO");
    m_otroUso1 = campoTexto("OTROUSO1");
    // Measured with the field's own font, so the short fields keep room for their digits when the
    // font is larger.
    const int anchoCorto =
        m_hora->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    for (QLineEdit* e : {m_telefonoJuntaE, m_faxJuntaE, m_telefonoAyto, m_cpostAyto})
        e->setFixedWidth(anchoCorto);

    // Accepts from none to two digits, so an age can be left empty; datos() turns that into "no
    // age". One validator serves both fields and belongs to the page.
    auto* validadorEdad =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), this);
    m_edad1 = new QLineEdit;
    m_edad1->setObjectName(QStringLiteral("cEDAD1"));
    m_edad2 = new QLineEdit;
    m_edad2->setObjectName(QStringLiteral("cEDAD2"));
    for (QLineEdit* e : {m_edad1, m_edad2}) {
        e->setMaxLength(2);
        e->setValidator(validadorEdad);
        e->setFixedWidth(m_hora->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    }

    m_pTitulo1 = campoEstudios("P_TITULO_1");
    m_pTitulo2 = campoEstudios("P_TITULO_2");
    m_vTitulo1 = campoEstudios("V_TITULO_1");
    m_vTitulo2 = campoEstudios("V_TITULO_2");

    m_sortearCere = new QCheckBox(
        QCoreApplication::translate("PaginaDatosGenerales", "Incluir C.E.R.E. en el sorteo"));
    m_sortearCere->setObjectName(QStringLiteral("ckSORTEARCERE"));

    // Save button and the reserve-draws group, top right.
    m_guardar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                        QCoreApplication::translate("PaginaDatosGenerales", "&Guardar cambios"));
    m_guardar->setObjectName(QStringLiteral("ToolbarButton974"));
    m_guardar->setToolTip(
        QCoreApplication::translate("PaginaDatosGenerales", "Guardar modificaciones"));
    m_guardar->setAutoDefault(false);
    connect(m_guardar, &QPushButton::clicked, this, &PaginaDatosGenerales::ToolbarButton974Click);

    auto* grupoReserva = new QGroupBox(
        QCoreApplication::translate("PaginaDatosGenerales", " Nº sorteos de reserva  "));
    grupoReserva->setObjectName(QStringLiteral("rgNUMSORTEOSRESERVA"));
    // Created as a child of the page and not of the box, since it just groups the buttons and
    // takes no place on screen.
    m_reserva = new QButtonGroup(this);
    auto* filaReserva = new QHBoxLayout(grupoReserva);
    // The id of each button is the number it stands for, 0 to 2, so muestra() and datos() use the
    // id as the value without a table.
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::number(i));
        rb->setObjectName(QStringLiteral("rbNUMSORTEOSRESERVA%1").arg(i));
        m_reserva->addButton(rb, i);
        filaReserva->addWidget(rb);
    }

    // Left half: the election and the electoral board.
    auto* grupoEleccion =
        new QGroupBox(QCoreApplication::translate("PaginaDatosGenerales", "Datos de la elección"));
    auto* g = new QGridLayout(grupoEleccion);
    g->setColumnStretch(1, 1);
    // Row of the grid being filled: the label uses it as it is and the field beside it advances
    // it, so the field has to be added after its label.
    int f = 0;
    g->addWidget(
        etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Fecha de las elecciones"),
                 m_fechaElectoral),
        f, 0);
    g->addWidget(m_fechaElectoral, f++, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(etiqueta(QCoreApplication::translate("PaginaDatosGenerales",
                                                      "Fecha de realización del sorteo"),
                          m_fechaSorteo),
                 f, 0);
    {
        // Date and hour share one row: a horizontal layout takes the place of the single field and
        // advances the row in the same way.
        auto* fila = new QHBoxLayout;
        fila->addWidget(m_fechaSorteo);
        fila->addSpacing(12);
        fila->addWidget(
            etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Hora"), m_hora));
        fila->addWidget(m_hora);
        fila->addWidget(new QLabel(QCoreApplication::translate("PaginaDatosGenerales", "hh:mm")));
        fila->addStretch();
        g->addLayout(fila, f++, 1, 1, 3);
    }
    // Holds the row counter by reference, so the rows it adds and those built by hand follow one
    // another in the order of the calls.
    auto fila = [&](const QString& texto, QWidget* campo) {
        g->addWidget(etiqueta(texto, campo), f, 0);
        g->addWidget(campo, f++, 1, 1, 3);
    };
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Junta Electoral de"), m_juntaDe);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Circunscripción Electoral"), m_circ);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Dirección"), m_domicilioJuntaE);
    {
        auto* tel = new QHBoxLayout;
        tel->addWidget(m_telefonoJuntaE);
        tel->addSpacing(12);
        tel->addWidget(
            etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Fax"), m_faxJuntaE));
        tel->addWidget(m_faxJuntaE);
        tel->addStretch();
        g->addWidget(etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Teléfono"),
                              m_telefonoJuntaE),
                     f, 0);
        g->addLayout(tel, f++, 1, 1, 3);
    }
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Horario"), m_horarioJuntaE);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Email / url excusas"), m_emailJuntaE);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Tipo de elecciones (Elecciones ...)"),
         m_tipoElecciones);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Tipo de elecciones largo"),
         m_tipoEleccionesLargo);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "Juez de Paz, 1ª inst. "), m_srJuez);
    fila(QCoreApplication::translate("PaginaDatosGenerales", "De (localidad)"), m_srJuezLugar);

    // Left half, below: the requirements of presidents and vocales.
    auto* grupoRequisitos = new QGroupBox(
        QCoreApplication::translate("PaginaDatosGenerales", "Requisitos de presidentes y vocales"));
    auto* r = new QGridLayout(grupoRequisitos);
    {
        auto* edades = new QHBoxLayout;
        edades->addWidget(etiqueta(
            QCoreApplication::translate("PaginaDatosGenerales", "Desde edad >="), m_edad1));
        edades->addWidget(m_edad1);
        edades->addSpacing(24);
        edades->addWidget(
            etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Hasta edad <"), m_edad2));
        edades->addWidget(m_edad2);
        edades->addSpacing(48);
        edades->addWidget(m_sortearCere);
        edades->addStretch();
        r->addLayout(edades, 0, 0, 1, 2);
    }
    // The highest level's name is some 85 letters long: each list gets a line of its own across
    // the whole page, where it is shown whole.
    auto hasta = [](QComboBox* campo) {
        QLabel* l = etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Hasta"), campo);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    r->addWidget(
        etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "TITULACION PRESIDENTES"),
                 m_pTitulo1),
        1, 0);
    // Aligned left so that the list keeps its own width instead of being stretched over the
    // column.
    r->addWidget(m_pTitulo1, 1, 1, Qt::AlignLeft);
    r->addWidget(hasta(m_pTitulo2), 2, 0);
    r->addWidget(m_pTitulo2, 2, 1, Qt::AlignLeft);
    r->addWidget(etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "TITULACION VOCALES"),
                          m_vTitulo1),
                 3, 0);
    r->addWidget(m_vTitulo1, 3, 1, Qt::AlignLeft);
    r->addWidget(hasta(m_vTitulo2), 4, 0);
    r->addWidget(m_vTitulo2, 4, 1, Qt::AlignLeft);
    r->setColumnStretch(1, 1);
    r->setVerticalSpacing(2);

    // Right half: the body that issues the documents.
    auto* grupoOrganismo =
        new QGroupBox(QCoreApplication::translate("PaginaDatosGenerales", "Organismo"));
    auto* o = new QGridLayout(grupoOrganismo);
    o->setColumnStretch(1, 1);
    int fo = 0;
    // The same scheme as for the left half, with a row counter of its own because this is another
    // grid.
    auto filaO = [&](const QString& texto, QWidget* campo) {
        o->addWidget(etiqueta(texto, campo), fo, 0);
        o->addWidget(campo, fo++, 1);
    };
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Nombre del Organismo"),
          m_nombreAyto);
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Dirección"), m_domicilioAyto);
    {
        auto* tel = new QHBoxLayout;
        tel->addWidget(m_telefonoAyto);
        tel->addSpacing(12);
        tel->addWidget(
            etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "C.postal"), m_cpostAyto));
        tel->addWidget(m_cpostAyto);
        tel->addStretch();
        o->addWidget(etiqueta(QCoreApplication::translate("PaginaDatosGenerales", "Teléfono"),
                              m_telefonoAyto),
                     fo, 0);
        o->addLayout(tel, fo++, 1);
    }
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Municipio"), m_municipioAyto);
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Provincia"), m_provinciaAyto);
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Nombre del Alcalde"),
          m_nombreAlcalde);
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Nombre del Secretario"),
          m_nombreSecretario);
    filaO(QCoreApplication::translate("PaginaDatosGenerales", "Variable para otros usos"),
          m_otroUso1);
    // `fo` is now the row after the last one: giving it the stretch sends spare height below the
    // fields instead of between them.
    o->setRowStretch(fo, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(grupoEleccion);
    izquierda->addStretch();

    auto* cabeceraDerecha = new QHBoxLayout;
    cabeceraDerecha->addWidget(grupoReserva);
    cabeceraDerecha->addStretch();
    cabeceraDerecha->addWidget(m_guardar, 0, Qt::AlignTop);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(cabeceraDerecha);
    derecha->addWidget(grupoOrganismo);
    derecha->addStretch();

    // The stretch factors 11 and 9 share out the width: of 1000 free pixels the left half would
    // get about 550 and the right one 450, as far as minimum sizes allow.
    auto* mitades = new QHBoxLayout;
    mitades->addLayout(izquierda, 11);
    mitades->addSpacing(8);
    mitades->addLayout(derecha, 9);
    // Installing this layout on the page makes the groups, and the fields inside them, children of
    // the page.
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addLayout(mitades);
    principal->addWidget(grupoRequisitos);
    principal->addStretch();

    // Last on purpose: setTabOrder() needs both widgets in the same window, and until the layouts
    // are installed the fields have no common parent.
    ordenTabulacion();
}

// `columna` serves twice: for the object name and for the length limit looked up by column. A new
// text field therefore needs a column name that anchoColumna() knows.
QLineEdit* PaginaDatosGenerales::campoTexto(const char* columna)
{
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("c") + QLatin1String(columna));
    // The limit comes from the column, so the clerk cannot type more than fits. It also cuts
    // longer texts given through setText().
    e->setMaxLength(datosgenerales::anchoColumna(columna));
    // The columns are WIN1252: a character outside Windows-1252 could not be stored.
    static const QRegularExpression win1252(QStringLiteral(
        "[\\x{0000}-\\x{00FF}\\x{20AC}\\x{201A}\\x{0192}\\x{201E}\\x{2026}\\x{2020}\\x{2021}"
        "\\x{02C6}\\x{2030}\\x{0160}\\x{2039}\\x{0152}\\x{017D}\\x{2018}\\x{2019}\\x{201C}"
        "\\x{201D}\\x{2022}\\x{2013}\\x{2014}\\x{02DC}\\x{2122}\\x{0161}\\x{203A}\\x{0153}"
        "\\x{017E}\\x{0178}]*"));
    // Acts on typing and pasting: an "é" or a "€" goes in, while an arrow sign or a Greek letter
    // is refused. Empty text is accepted. The validator belongs to the field and is destroyed with
    // it.
    e->setValidator(new QRegularExpressionValidator(win1252, e));
    return e;
}

// Returns the field as a plain QDateEdit, which is why the blank date has to be recognised by its
// value, kSinFecha, in the rest of the page.
QDateEdit* PaginaDatosGenerales::campoFecha(const char* columna)
{
    // Typed as dd/mm/aaaa or picked in the calendar; shown in the long form.
    auto* d = new CampoFecha;
    d->setObjectName(QStringLiteral("c") + QLatin1String(columna));
    // The quotes keep "de" as literal text; without them its "d" would be read as the day number.
    d->setDisplayFormat(QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy"));
    d->setToolTip(QCoreApplication::translate("PaginaDatosGenerales", "Calendario"));
    // A long weekday and month serve as the measure, so that a date in the long form is not cut
    // off.
    d->setMinimumWidth(
        d->fontMetrics().horizontalAdvance(QStringLiteral("miércoles, 30 de septiembre de 2099")) +
        48);
    // Lets eventFilter() see the calendar being shown, to choose the month when the field holds no
    // date.
    d->calendarWidget()->installEventFilter(this);
    return d;
}

// Offers the levels of datosgenerales::nivelesEstudios() in a list that cannot be typed in. The
// fields hold codes, not texts, through the data of each entry.
QComboBox* PaginaDatosGenerales::campoEstudios(const char* columna)
{
    auto* c = new QComboBox;
    c->setObjectName(QStringLiteral("c") + QLatin1String(columna));
    c->setEditable(false);
    c->setMaxVisibleItems(4);
    int anchoLista = 0;
    for (const auto& nivel : datosgenerales::nivelesEstudios()) {
        // The code travels as the entry's data: muestra() finds the entry by it and datos() reads
        // it back, so the order of the levels can change without changing what is stored.
        c->addItem(nivel.texto, nivel.codigo);
        anchoLista = qMax(anchoLista, c->fontMetrics().horizontalAdvance(nivel.texto));
    }
    // Filling the list selects its first entry; this undoes it, so that a level is not shown as
    // chosen before muestra() sets one.
    c->setCurrentIndex(-1);
    // The box is as wide as its longest level (the page gives each list a line of its own),
    // and so is the open list.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->view()->setMinimumWidth(anchoLista + 40);
    // Repeats the chosen level as the tooltip, for when the box is narrower than the text. Using
    // the list itself as context ends the connection with it.
    connect(c, &QComboBox::currentTextChanged, c,
            [c](const QString& texto) { c->setToolTip(texto); });
    return c;
}

// Sets the order explicitly because the fields were created in another one, which Qt would
// otherwise follow. A field added to the page has to be added here as well.
void PaginaDatosGenerales::ordenTabulacion()
{
    // The two dates and the hour one after the other, as the clerk reads them down the page;
    // the reserve draws, at the top of the right half, come before that half's fields.
    QList<QWidget*> orden = {m_fechaElectoral, m_fechaSorteo, m_hora, m_juntaDe, m_circ,
                             m_domicilioJuntaE, m_telefonoJuntaE, m_faxJuntaE, m_horarioJuntaE,
                             m_emailJuntaE, m_tipoElecciones, m_tipoEleccionesLargo, m_srJuez,
                             m_srJuezLugar};
    for (QAbstractButton* b : m_reserva->buttons())
        orden << b;
    orden << m_nombreAyto << m_domicilioAyto
          << m_telefonoAyto << m_cpostAyto << m_municipioAyto << m_provinciaAyto << m_nombreAlcalde
          << m_nombreSecretario << m_otroUso1 << m_edad1 << m_edad2 << m_pTitulo1 << m_pTitulo2
          << m_vTitulo1 << m_vTitulo2 << m_sortearCere << m_guardar;
    // Links each widget to the one before it. Going from first to last matters, since each call
    // places its second widget right after the first.
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

// Takes the text as displayed, with '_' in the empty positions. An hour left wholly empty is
// valid, a half-typed one is not: "__:__" passes, "9_:30" fails for the blank, "24:00" fails
// because 24 is over 23, and "23:59" passes.
bool PaginaDatosGenerales::horaValida(const QString& hora)
{
    // Works on a copy, as replace() changes the string it is called on.
    const QString t = QString(hora).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String(":"))
        return true;
    static const QRegularExpression forma(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = forma.match(t);
    return m.hasMatch() && m.captured(1).toInt() <= 23 && m.captured(2).toInt() <= 59;
}

// Watches the hour field and the two calendars. It acts alongside the events without consuming
// them: the call at the end lets the widget go on to handle its own.
bool PaginaDatosGenerales::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_hora && evento->type() == QEvent::FocusIn) {
        // Remembered only when valid, because this is the value put back if the clerk leaves a
        // wrong hour: entering with a bad hour on display keeps the earlier one.
        if (horaValida(m_hora->displayText()))
            m_horaAnterior = m_hora->text();
        // Typing in the hour replaces it, however the field was entered: a click would
        // otherwise leave the cursor where the mask has no room for what is typed.
        m_horaPorReemplazar = true;
        m_hora->selectAll();
        // A click that gave the focus places the cursor after this: select again once it is
        // done, unless the clerk has already started typing (keys may come first).
        QPointer<QLineEdit> hora(m_hora);
        // The zero timer waits until the events in progress are done. The QPointer becomes null if
        // the field has been destroyed by then, and the focus test leaves alone a field already
        // left.
        QTimer::singleShot(0, this, [this, hora] {
            if (hora && hora->hasFocus() && m_horaPorReemplazar)
                hora->selectAll();
        });
    } else if (objeto == m_hora && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Arrows, Home and the like carry no printable text and are left out. For a digit, the
        // whole hour is selected before the field handles this same key, so typing 0 over "09:30"
        // starts a new hour instead of looking for a free position.
        if (m_horaPorReemplazar && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            if (!m_hora->hasSelectedText())
                m_hora->selectAll();
        }
        // The first key pressed decides: after it (a digit, an arrow, Home) the clerk edits.
        if (tecla->key() != Qt::Key_Shift && tecla->key() != Qt::Key_Control &&
            tecla->key() != Qt::Key_Alt)
            m_horaPorReemplazar = false;
    } else if (objeto == m_hora && evento->type() == QEvent::FocusOut) {
        // Opening a context menu or switching to another window also takes the focus away, but the
        // clerk has not finished with the field, so those two reasons do not trigger the check.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Taken before the old hour is put back, since the message quotes what was typed.
        const QString tecleada = m_hora->displayText();
        if (!m_avisandoHora && razon != Qt::PopupFocusReason &&
            razon != Qt::ActiveWindowFocusReason && !horaValida(tecleada)) {
            // Refused: the field gets back the hour it had, the clerk is told why and
            // returns to the field.
            m_avisandoHora = true;
            // Restored before the message opens, so the field already holds the remembered hour
            // while the message is up. m_avisandoHora stops a further loss of focus in that time
            // from giving a second message.
            m_hora->setText(m_horaAnterior);
            Mensajes::aviso(
                QCoreApplication::translate("PaginaDatosGenerales", "Hora no válida"),
                QCoreApplication::translate("PaginaDatosGenerales",
                                            "«%1» no es una hora válida.\r\rEscriba la hora como "
                                            "hh:mm, de 00:00 a 23:59 (por ejemplo 09:30).")
                    .arg(QString(tecleada).replace(QLatin1Char('_'), QLatin1Char(' '))));
            m_avisandoHora = false;
            QPointer<QLineEdit> hora(m_hora);
            // Delayed because the focus is still on its way to another widget: set here directly,
            // it could be taken away again. The page may have been hidden or destroyed meanwhile,
            // hence both tests.
            QTimer::singleShot(0, this, [hora] {
                if (hora && hora->isVisible()) {
                    hora->setFocus(Qt::OtherFocusReason);
                    hora->selectAll();
                }
            });
        }
    }
    // The education lists open only when asked (a click, Alt+Down, F4): opened on entry they
    // would take the Tab meant for the next field.
    if (evento->type() == QEvent::Show) {
        // An empty date opens its calendar on the current month, not on the "no date" year.
        auto* calendario = qobject_cast<QCalendarWidget*>(objeto);
        // Other objects give a null pointer here and are passed over. Just the month on view
        // changes: the selected date stays at the blank value until the clerk picks one.
        if (calendario && calendario->selectedDate() == kSinFecha) {
            const QDate hoy = QDate::currentDate();
            calendario->setCurrentPage(hoy.year(), hoy.month());
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Writes the fields and nothing else: m_almacenados is left as it is, so carga() sets it itself
// and descarta() can use this to go back to it.
void PaginaDatosGenerales::muestra(const DatosGenerales& d)
{
    // An invalid date becomes the lowest one, which the field shows as a blank; datos() makes the
    // opposite change.
    m_fechaElectoral->setDate(d.fechaElectoral.isValid() ? d.fechaElectoral : kSinFecha);
    // The group offers 0, 1 and 2. With another stored number, say 5, there is no button and none
    // is left checked, which datos() reads as "keep the stored value".
    if (QAbstractButton* b = m_reserva->button(d.numSorteosReserva)) {
        b->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while clearing them and set again afterwards.
        m_reserva->setExclusive(false);
        for (QAbstractButton* rb : m_reserva->buttons())
            rb->setChecked(false);
        m_reserva->setExclusive(true);
    }
    m_fechaSorteo->setDate(d.fechaSorteo.isValid() ? d.fechaSorteo : kSinFecha);
    m_hora->setText(d.horaSorteo);
    m_juntaDe->setText(d.juntaDe);
    m_circ->setText(d.circ);
    m_domicilioJuntaE->setText(d.domicilioJuntaE);
    m_telefonoJuntaE->setText(d.telefonoJuntaE);
    m_faxJuntaE->setText(d.faxJuntaE);
    m_horarioJuntaE->setText(d.horarioJuntaE);
    m_emailJuntaE->setText(d.emailJuntaE);
    m_tipoElecciones->setText(d.tipoElecciones);
    m_tipoEleccionesLargo->setText(d.tipoEleccionesLargo);
    m_srJuez->setText(d.srJuez);
    m_srJuezLugar->setText(d.srJuezLugar);
    m_nombreAyto->setText(d.nombreAyto);
    m_domicilioAyto->setText(d.domicilioAyto);
    m_telefonoAyto->setText(d.telefonoAyto);
    m_cpostAyto->setText(d.cpostAyto);
    m_municipioAyto->setText(d.municipioAyto);
    m_provinciaAyto->setText(d.provinciaAyto);
    m_nombreAlcalde->setText(d.nombreAlcalde);
    m_nombreSecretario->setText(d.nombreSecretario);
    m_otroUso1->setText(d.otroUso1);
    // An age that is not set shows as an empty field, not as 0, so that datos() can tell the two
    // apart.
    m_edad1->setText(d.edad1 ? QString::number(*d.edad1) : QString());
    m_edad2->setText(d.edad2 ? QString::number(*d.edad2) : QString());
    // A code missing from the list makes findData() return -1, which leaves the box blank; datos()
    // then falls back on the stored code.
    m_pTitulo1->setCurrentIndex(m_pTitulo1->findData(d.pTitulo1));
    m_pTitulo2->setCurrentIndex(m_pTitulo2->findData(d.pTitulo2));
    m_vTitulo1->setCurrentIndex(m_vTitulo1->findData(d.vTitulo1));
    m_vTitulo2->setCurrentIndex(m_vTitulo2->findData(d.vTitulo2));
    m_sortearCere->setChecked(d.sortearCere);
}

// Reads the page without checking it: the order of the dates is tested in guarda() and the hour
// when its field is left. The conversions mirror those of muestra(), so that data shown and not
// touched do not count as a change.
DatosGenerales PaginaDatosGenerales::datos() const
{
    // Turns the blank value back into an invalid date, so the lowest date of the picker does not
    // reach the store as a real one.
    auto fecha = [](const QDateEdit* e) { return e->date() == kSinFecha ? QDate() : e->date(); };
    // toInt() fails on an empty text, which gives "no age": "18" gives 18 and "" gives nullopt,
    // while "0" is a real 0.
    auto edad = [](const QLineEdit* e) -> std::optional<int> {
        bool ok = false;
        const int n = e->text().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    // A code the lists do not offer (none shown) is kept as it was stored.
    auto nivel = [](const QComboBox* c, int almacenado) {
        return c->currentIndex() < 0 ? almacenado : c->currentData().toInt();
    };
    DatosGenerales d;
    d.fechaElectoral = fecha(m_fechaElectoral);
    // A value the group does not offer (none checked) is kept as it was stored.
    d.numSorteosReserva =
        m_reserva->checkedId() >= 0 ? m_reserva->checkedId() : m_almacenados.numSorteosReserva;
    d.fechaSorteo = fecha(m_fechaSorteo);
    // The hour is kept as typed under its mask, a position left empty as a blank.
    d.horaSorteo = m_hora->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    // With nothing typed just the mask's colon is left: "__:__" has become "  :  ", and it is
    // stored as empty. A partial hour such as "09:3_" stays as "09:3 ".
    if (d.horaSorteo.trimmed() == QLatin1String(":"))
        d.horaSorteo.clear();
    d.juntaDe = m_juntaDe->text();
    d.circ = m_circ->text();
    d.domicilioJuntaE = m_domicilioJuntaE->text();
    d.telefonoJuntaE = m_telefonoJuntaE->text();
    d.faxJuntaE = m_faxJuntaE->text();
    d.horarioJuntaE = m_horarioJuntaE->text();
    d.emailJuntaE = m_emailJuntaE->text();
    d.tipoElecciones = m_tipoElecciones->text();
    d.tipoEleccionesLargo = m_tipoEleccionesLargo->text();
    d.srJuez = m_srJuez->text();
    d.srJuezLugar = m_srJuezLugar->text();
    d.nombreAyto = m_nombreAyto->text();
    d.domicilioAyto = m_domicilioAyto->text();
    d.telefonoAyto = m_telefonoAyto->text();
    d.cpostAyto = m_cpostAyto->text();
    d.municipioAyto = m_municipioAyto->text();
    d.provinciaAyto = m_provinciaAyto->text();
    d.nombreAlcalde = m_nombreAlcalde->text();
    d.nombreSecretario = m_nombreSecretario->text();
    d.otroUso1 = m_otroUso1->text();
    d.edad1 = edad(m_edad1);
    d.edad2 = edad(m_edad2);
    d.pTitulo1 = nivel(m_pTitulo1, m_almacenados.pTitulo1);
    d.pTitulo2 = nivel(m_pTitulo2, m_almacenados.pTitulo2);
    d.vTitulo1 = nivel(m_vTitulo1, m_almacenados.vTitulo1);
    d.vTitulo2 = nivel(m_vTitulo2, m_almacenados.vTitulo2);
    d.sortearCere = m_sortearCere->isChecked();
    return d;
}

// Reads into a local copy first, so after a failed read both the fields and m_almacenados keep
// what they had. Edits not yet saved are replaced without asking.
bool PaginaDatosGenerales::carga()
{
    QString error;
    DatosGenerales d;
    if (!datosgenerales::lee(&d, &error)) {
        Mensajes::error(QCoreApplication::translate("PaginaDatosGenerales", "Datos generales"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "PaginaDatosGenerales",
                                "No se han podido leer los datos generales del sorteo."),
                            error));
        return false;
    }
    // Becomes the reference for hayCambios() and descarta(), and the source of the values the
    // widgets cannot show.
    m_almacenados = d;
    muestra(d);
    return true;
}

// Compares values and does not track typing: a field changed and then put back as it was counts as
// no change.
bool PaginaDatosGenerales::hayCambios() const
{
    return datos() != m_almacenados;
}

// Returns false when nothing was saved, after telling the clerk why, so a caller that wants to
// leave the page can stop there.
bool PaginaDatosGenerales::guarda()
{
    // Read once: the check, the write and the new reference use this same copy, so m_almacenados
    // matches what was sent to the store.
    const DatosGenerales d = datos();
    // The members are drawn for an election to come: a draw dated after it is a typing error,
    // and the act and the letters would carry it.
    if (d.fechaSorteo.isValid() && d.fechaElectoral.isValid() && d.fechaSorteo > d.fechaElectoral) {
        Mensajes::aviso(
            QCoreApplication::translate("PaginaDatosGenerales", "Datos generales"),
            QCoreApplication::translate("PaginaDatosGenerales",
                                        "La fecha del sorteo (%1) es posterior a la de las "
                                        "elecciones (%2).\r\rCorrija una de las dos fechas antes "
                                        "de guardar.")
                .arg(d.fechaSorteo.toString(QStringLiteral("dd/MM/yyyy")),
                     d.fechaElectoral.toString(QStringLiteral("dd/MM/yyyy"))));
        // Takes the clerk to one of the two dates at fault once the message is closed. Equal dates
        // pass the test above, and so does a blank one, since both have to be valid.
        m_fechaSorteo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString error;
    if (!datosgenerales::guarda(d, &error)) {
        Mensajes::error(
            QCoreApplication::translate("PaginaDatosGenerales", "Datos generales"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("PaginaDatosGenerales",
                                            "No se han podido guardar los datos generales del "
                                            "sorteo."),
                error));
        return false;
    }
    // Set after the write has succeeded, so a failed save still counts as pending changes, and
    // before the signal, so a receiver that asks hayCambios() finds the page up to date.
    m_almacenados = d;
    emit hecho(QCoreApplication::translate("PaginaDatosGenerales",
                                           "Datos generales del sorteo guardados."));
    return true;
}

// Goes back to the values last loaded or saved here, without reading the store again.
void PaginaDatosGenerales::descarta()
{
    muestra(m_almacenados);
}

// The result can be ignored: guarda() itself shows the refusal or announces the save.
void PaginaDatosGenerales::ToolbarButton974Click()
{
    guarda();
}

// Given the Tab reason so that the field behaves as if the clerk had reached it with the keyboard.
void PaginaDatosGenerales::enfocaPrimerCampo()
{
    m_fechaElectoral->setFocus(Qt::TabFocusReason);
}
