/*
 * Builds the search tabs, gathers what the clerk typed and runs the search through the two
 * callbacks given by the caller. The construye methods create the fields and set the pointers that
 * criterio() reads, so the first five tabs have to exist before a search can run. Procesar or
 * Enter leads to btProcesarClick(), where criterio() copies the fields, ConsultaBusqueda() turns
 * them into a query, m_aplica runs it and m_filas gives the number of rows found. Tab positions
 * and radio button ids are the only link between the widgets and the criterion, so a change in
 * their order has to be made on both sides.
 */
#include "lists/ui/DialogoBusqueda.h"

#include "util/Codigos.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CampoFecha.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

using namespace lists;

namespace {

// An entry field that turns what is typed into upper case.
QLineEdit* campoMayusculas(QWidget* padre, const char* nombre, int maximo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(maximo);
    // textEdited is emitted for the user's edits and not for setText(), so the setText() below
    // does not call this lambda again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString mayusculas = t.toUpper();
        if (mayusculas != t) {
            const int cursor = e->cursorPosition();
            e->setText(mayusculas);
            // setText() leaves the cursor at the end; without this, typing in the middle of a
            // surname would continue after its last letter.
            e->setCursorPosition(cursor);
        }
    });
    return e;
}

// The "Tipo de búsqueda" choice: a framed group of radio buttons, the first one (or
// `marcado`) chosen; the group box carries the control's name.
QButtonGroup* eleccion(QWidget* padre, QBoxLayout* destino, const char* nombre,
                       const QStringList& opciones)
{
    auto* caja =
        new QGroupBox(QCoreApplication::translate("DialogoBusqueda", "Tipo de búsqueda"), padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QHBoxLayout(caja);
    auto* grupo = new QButtonGroup(caja);
    for (int i = 0; i < opciones.size(); ++i) {
        auto* b = new QRadioButton(opciones.at(i), caja);
        b->setObjectName(QString::fromLatin1(nombre) + QString::number(i));
        // The id is the position of the option in the list; criterio() decides by these ids, not
        // by the captions.
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    // The first option is the default search type, so the list must hold at least one: with none,
    // button(0) would be null.
    grupo->button(0)->setChecked(true);
    destino->addWidget(caja);
    return grupo;
}

} // namespace

// The order of the addTab() calls is a contract with criterio(), which knows each tab by its index
// from 0 to 5. A new tab put in the middle would make the later ones search by the wrong field.
DialogoBusqueda::DialogoBusqueda(TablaBusqueda tabla, Aplica aplica, Filas filas, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_tabla(tabla), m_aplica(std::move(aplica)), m_filas(std::move(filas))
{
    setModal(true);
    auto* principal = new QVBoxLayout(this);
    m_pestanas = new QTabWidget(this);
    m_pestanas->setObjectName(QStringLiteral("pcBusqueda"));
    m_pestanas->addTab(construyeNombres(), QCoreApplication::translate(
                                               "DialogoBusqueda", "  &1.- Apellidos y nombre  "));
    m_pestanas->addTab(
        construyeDocumento(),
        QCoreApplication::translate("DialogoBusqueda", "  &2.- Documento de identidad  "));
    m_pestanas->addTab(construyeFechas(), QCoreApplication::translate(
                                              "DialogoBusqueda", "  &3.- Fecha de nacimiento  "));
    m_pestanas->addTab(construyeCodigo(true),
                       QCoreApplication::translate("DialogoBusqueda", "  &4.- N.I.E.  "));
    m_pestanas->addTab(
        construyeCodigo(false),
        QCoreApplication::translate("DialogoBusqueda", "  &5.- N.I.A. (Idtf. Ayto)  "));
    // Added last and only for the census, so the other five tabs keep the same index in both uses
    // of the dialog.
    if (tabla == TablaBusqueda::Censo)
        m_pestanas->addTab(
            construyeExclusiones(),
            QCoreApplication::translate("DialogoBusqueda", "&6. - Filtrar exclusiones "));
    m_pestanas->setCurrentIndex(0);
    // Wide enough for every tab's title at once.
    m_pestanas->setMinimumWidth(m_pestanas->tabBar()->sizeHint().width() + 24);
    m_pestanas->setUsesScrollButtons(false);
    principal->addWidget(m_pestanas);
    // The field exists only once construyeNombres() has run, so the focus is set after the tabs
    // are built.
    m_sApe1->setFocus();

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* procesar =
        new QPushButton(QCoreApplication::translate("DialogoBusqueda", "&Procesar"), this);
    procesar->setObjectName(QStringLiteral("btProcesar"));
    auto* cerrar = new QPushButton(QCoreApplication::translate("DialogoBusqueda", "&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("btCerrar"));
    // Enter runs the search (keyPressEvent) wherever the focus is, so no button is the
    // default one.
    for (QPushButton* b : {procesar, cerrar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        botones->addWidget(b);
    }
    principal->addLayout(botones);
    connect(procesar, &QPushButton::clicked, this, &DialogoBusqueda::btProcesarClick);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// The lengths 25, 25 and 20 are those of the BUSCA_* name columns of CINTA1, so no text longer
// than such a column can be typed.
QWidget* DialogoBusqueda::construyeNombres()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    m_sApe1 = campoMayusculas(w, "sApe1", 25);
    m_sApe2 = campoMayusculas(w, "sApe2", 25);
    m_sNombre = campoMayusculas(w, "sNombre", 20);
    f->addRow(QCoreApplication::translate("DialogoBusqueda", "&Apellido 1º"), m_sApe1);
    f->addRow(QCoreApplication::translate("DialogoBusqueda", "Apellid&o 2º"), m_sApe2);
    f->addRow(QCoreApplication::translate("DialogoBusqueda", "&Nombre"), m_sNombre);
    v->addLayout(f);
    // These captions must stay in the order of the nombres array in criterio(): id 0 is Iniciales,
    // 1 Contenido and 2 Exacto.
    m_rbTipoBusqueda = eleccion(w, v, "rbTipoBusqueda",
                                {QCoreApplication::translate("DialogoBusqueda", "Iniciales"),
                                 QCoreApplication::translate("DialogoBusqueda", "Contenido"),
                                 QCoreApplication::translate("DialogoBusqueda", "Exacto")});
    v->addStretch();
    return w;
}

QWidget* DialogoBusqueda::construyeDocumento()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    m_sDocumento = campoMayusculas(w, "sDocumento", 13);
    f->addRow(QCoreApplication::translate("DialogoBusqueda", "Número Documento"), m_sDocumento);
    v->addLayout(f);
    // Here Exacto is id 0 and Contenido id 1, unlike in the names tab; criterio() reads this group
    // with its own rule.
    m_rbTipoBusquedaDocumento =
        eleccion(w, v, "rbTipoBusquedaDocumento",
                 {QCoreApplication::translate("DialogoBusqueda", "Exacto"),
                  QCoreApplication::translate("DialogoBusqueda", "Contenido")});
    v->addStretch();
    return w;
}

QWidget* DialogoBusqueda::construyeFechas()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* fila = new QHBoxLayout;
    const QDate hoy = Reloj::hoy();
    auto fecha = [&](const char* nombre) {
        // Typed as ddmmaaaa, ddmmaa (a birth: 80 is 1980) or dd/mm/aaaa, or picked.
        auto* d = new CampoFecha(w);
        d->setObjectName(QString::fromLatin1(nombre));
        d->setAniosPasados(true);
        // Both dates start as today, a valid range of one day.
        d->setDate(hoy);
        return d;
    };
    m_dFenaci1 = fecha("dFenaci1");
    m_dFenaci2 = fecha("dFenaci2");
    fila->addWidget(
        new QLabel(QCoreApplication::translate("DialogoBusqueda", "Fecha nacimiento"), w));
    fila->addWidget(m_dFenaci1);
    fila->addWidget(new QLabel(QCoreApplication::translate("DialogoBusqueda", "a"), w));
    fila->addWidget(m_dFenaci2);
    fila->addStretch();
    v->addLayout(fila);
    v->addStretch();
    // A change of the first date is copied to the second, so one entry is enough for a single day.
    // For a range the second date has to be set after the first, as a later change of the first
    // overwrites it.
    connect(m_dFenaci1, &QDateEdit::dateChanged, m_dFenaci2, &QDateEdit::setDate);
    return w;
}

// Called once with true and once with false: each call creates one field and one group and sets
// only that pair of members. criterio() reads both pairs, so both calls are needed.
QWidget* DialogoBusqueda::construyeCodigo(bool nie)
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    if (nie) {
        m_cNie = new QLineEdit(w);
        m_cNie->setObjectName(QStringLiteral("cNie"));
        m_cNie->setMaxLength(11);
        // Only digits can be typed here, while the N.I.A. field below takes any text. The lengths
        // 11 and 15 are those LeeRegistroLista() cuts from the file for each code.
        m_cNie->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_cNie));
        f->addRow(QCoreApplication::translate("DialogoBusqueda", "Número Idtf. Electoral - N.I.E."),
                  m_cNie);
    } else {
        m_cNia = new QLineEdit(w);
        m_cNia->setObjectName(QStringLiteral("cNia"));
        m_cNia->setMaxLength(15);
        f->addRow(QCoreApplication::translate("DialogoBusqueda", "N.I.A."), m_cNia);
    }
    v->addLayout(f);
    QButtonGroup* g = eleccion(w, v, nie ? "rbTipoBusquedaNIE" : "rbTipoBusquedaNIA",
                               {QCoreApplication::translate("DialogoBusqueda", "Exacto"),
                                QCoreApplication::translate("DialogoBusqueda", "Contenido")});
    (nie ? m_rbTipoBusquedaNIE : m_rbTipoBusquedaNIA) = g;
    v->addStretch();
    return w;
}

// The box is ticked and disabled because it only tells the clerk what this tab does: no member
// keeps it and criterio() never reads it. Being on this tab is what asks for the excluded
// electors.
QWidget* DialogoBusqueda::construyeExclusiones()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* ck = new QCheckBox(
        QCoreApplication::translate("DialogoBusqueda",
                                    "Mostrar en pantalla sólo los electores excluidos del sorteo"),
        w);
    ck->setObjectName(QStringLiteral("ckExcluidos"));
    ck->setChecked(true);
    ck->setEnabled(false);
    v->addWidget(ck);
    v->addStretch();
    return w;
}

// Copies the fields of every tab, also those not shown; c.pestana says which of them the clerk is
// asking with. Text left in another tab therefore travels in the criterion too.
CriterioBusqueda DialogoBusqueda::criterio() const
{
    static const TipoCoincidencia nombres[] = {TipoCoincidencia::Iniciales,
                                               TipoCoincidencia::Contenido,
                                               TipoCoincidencia::Exacto};
    // Id 1 is Contenido in the three groups read this way; anything else, even the -1 of a group
    // with nothing checked, counts as Exacto.
    auto exactoOContenido = [](const QButtonGroup* g) {
        return g->checkedId() == 1 ? TipoCoincidencia::Contenido : TipoCoincidencia::Exacto;
    };
    CriterioBusqueda c;
    switch (m_pestanas->currentIndex()) {
    case 0:
        c.pestana = PestanaBusqueda::Nombre;
        break;
    case 1:
        c.pestana = PestanaBusqueda::Documento;
        break;
    case 2:
        c.pestana = PestanaBusqueda::Fecha;
        break;
    case 3:
        c.pestana = PestanaBusqueda::Nie;
        break;
    case 4:
        c.pestana = PestanaBusqueda::Nia;
        break;
    // Index 5, the exclusions tab, arrives here.
    default:
        c.pestana = PestanaBusqueda::Exclusiones;
        break;
    }
    c.apellido1 = m_sApe1->text();
    c.apellido2 = m_sApe2->text();
    c.nombre = m_sNombre->text();
    // checkedId() is -1 when nothing is checked; the bound turns that into 0, Iniciales, and keeps
    // the index inside the array of three.
    c.tipoNombre = nombres[qBound(0, m_rbTipoBusqueda->checkedId(), 2)];
    c.documento = m_sDocumento->text();
    c.tipoDocumento = exactoOContenido(m_rbTipoBusquedaDocumento);
    c.fecha1 = m_dFenaci1->date();
    c.fecha2 = m_dFenaci2->date();
    c.nie = m_cNie->text();
    c.tipoNie = exactoOContenido(m_rbTipoBusquedaNIE);
    c.nia = m_cNia->text();
    c.tipoNia = exactoOContenido(m_rbTipoBusquedaNIA);
    return c;
}

void DialogoBusqueda::btProcesarClick()
{
    const CriterioBusqueda c = criterio();
    // Only the dates tab can be refused, since the dates of a tab not shown do not matter. Equal
    // dates pass and mean a single day. The return leaves the dialog open with the dates in place.
    if (c.pestana == PestanaBusqueda::Fecha && c.fecha1 > c.fecha2) {
        MuestraErrorValidacion(QString(), QStringLiteral("0100"));
        return;
    }
    const ConsultaVista consulta = ConsultaBusqueda(c, m_tabla);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = m_aplica(consulta, &error);
    // The normal pointer comes back before any message is shown, as the clerk has to answer it.
    QApplication::restoreOverrideCursor();
    // The rows are counted only after a query that worked; otherwise the grid's count would say
    // nothing about this search.
    const int filas = ok ? m_filas() : 0;
    if (filas == 0)
        Mensajes::aviso(
            QCoreApplication::translate("DialogoBusqueda", "Atención"),
            QCoreApplication::translate("DialogoBusqueda",
                                        "No existen personas que cumplan la consulta solicitada"));
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("DialogoBusqueda", "Error"), error);
        return;
    }
    // Accepting closes the dialog and leaves the matches in the grid; with no rows it stays open
    // so the clerk can correct the search.
    if (filas > 0)
        accept();
}

void DialogoBusqueda::keyPressEvent(QKeyEvent* evento)
{
    // Enter runs the search, as in any search box: the clerk types a surname and presses it.
    // On a button it presses that button (Cerrar closes).
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // isAncestorOf() limits this to the buttons of this dialog. Radio buttons are not
        // QPushButton, so Enter on one of them runs the search.
        if (auto* boton = qobject_cast<QPushButton*>(QApplication::focusWidget());
            boton && isAncestorOf(boton)) {
            boton->click();
            return;
        }
        btProcesarClick();
        return;
    }
    // Other keys keep their usual effect, such as Escape, which rejects the dialog.
    QDialog::keyPressEvent(evento);
}
