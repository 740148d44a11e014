/*
 * Builds and runs the main window of a step-by-step assistant: a stack of pages for the draw,
 * walked with Previo and Siguiente, and a separate list page with its own switch. The constructor
 * makes the actions, menus, header and pages, runs the login and lets the pages read data if
 * access was granted. Siguiente and Previo first settle unsaved edits, then prepare and show the
 * next page, and ActualizaPaso sets the buttons. The working draw number (0 for none), the
 * void-run flag and the operation flag are the shared state: signals from the pages change them
 * and the steps read them.
 */
#include "app/TVMain.h"

#include "widgets/TVGC.h"

#include "app/AcercaDe.h"
#include "app/Acceso.h"
#include "util/Terminacion.h"
#include "app/Clave.h"
#include "census/ui/PaginaCenso.h"
#include "census/ui/PaginaMesas.h"
#include "documents/ui/AsisWord.h"
#include "documents/ui/ImprInd.h"
#include "documents/ui/PaginaImpresos.h"
#include "draw/DatosGenerales.h"
#include "draw/ui/PaginaDatosGenerales.h"
#include "draw/ui/PaginaIncidencias.h"
#include "draw/ui/PaginaResultados.h"
#include "draw/ui/PaginaSorteos.h"
#include "census/ModeloCenso.h"
#include "lists/ui/Busperso.h"
#include "lists/ui/PaginaListas.h"
#include "store/Conexion.h"
#include "store/PreparaCarpeta.h"
#include "widgets/AjustesUsuario.h"
#include "widgets/NombresAccesibles.h"
#include "widgets/Dialogos.h"
#include "util/Codigos.h"
#include "util/Contraste.h"
#include "util/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// A function rather than a constant, so that translate() runs at each use, when a translator may
// already be installed.
QString kTituloSorteo()
{
    return QCoreApplication::translate("TVMain", "Asistente paso a paso para la ELECCIÓN DE MIEMBROS DE MESAS");
}
} // namespace

namespace {

QString kTituloPg5()
{
    return QCoreApplication::translate("TVMain", "Resultados del SORTEO Nº");
}
QString kTituloPg7()
{
    return QCoreApplication::translate("TVMain", "Emisión de impresos del sorteo nº");
}

// Scales the point size, so base must be set in points (Qt reports -1 for a font set in pixels). A
// 10-point base with escala 1.4 gives 14 points.
QFont fuenteTitulo(const QFont& base, double escala)
{
    QFont f = base;
    f.setPointSizeF(f.pointSizeF() * escala);
    f.setBold(true);
    return f;
}

// A label's text in the program's colour for it, as readable as the palette allows.
void colorDeTexto(QLabel* l, const QColor& deseado)
{
    // Starts from the label's own palette so that its other colours stay; the wished colour is
    // adjusted against the Window colour in force at the call.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText,
               contraste::ajusta(deseado, p.color(QPalette::Window)));
    l->setPalette(p);
}

// A page inside a scroll area: with large text or a small screen the page keeps its size and
// scrolls instead of being cut or pushing the window off the screen.
QWidget* conDesplazamiento(QWidget* pagina)
{
    auto* s = new QScrollArea;
    // Derived from the page's name, so the page must be named before it comes here: "Pg3" gives
    // "desplazaPg3".
    s->setObjectName(QStringLiteral("desplaza") + pagina->objectName());
    s->setFrameShape(QFrame::NoFrame);
    // The page grows with the area; scroll bars appear when the area falls below the page's
    // minimum size.
    s->setWidgetResizable(true);
    s->setWidget(pagina);
    return s;
}

QPushButton* botonPaso(const QString& texto, const QString& nombre, const QString& ayuda,
                       QStyle::StandardPixmap icono)
{
    auto* b = new QPushButton(QApplication::style()->standardIcon(icono), texto);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setMinimumWidth(110);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order of the steps matters. The actions come first because the menus and the toolbar place
// them; the pages must be in Notebook1 before it goes into the layout; FormCreate comes last
// because it fills labels and pages and reads the result of the login. The login runs in here,
// before the window is shown.
TVMain::TVMain(const QString& carpeta, FuncionAcceso acceso, QWidget* parent)
    : QMainWindow(parent), m_carpeta(QDir::cleanPath(carpeta))
{
    setObjectName(QStringLiteral("TVMain"));
    setWindowTitle(
        QCoreApplication::translate("TVMain", " Elección miembros de mesas y exposición de listas electorales"));
    // CustomizeWindowHint switches the default title-bar buttons off, so those wanted have to be
    // listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(tamanoMinimo());

    creaAcciones();
    creaMenus();
    auto* central = new QWidget;
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(8, 0, 8, 8);
    v->setSpacing(6);
    v->addWidget(creaCabecera());
    creaPaginas();
    v->addWidget(Notebook1, 1);
    setCentralWidget(central);
    NombraControles(this);
    statusBar()->setObjectName(QStringLiteral("barraEstado"));
    statusBar()->setSizeGripEnabled(true);
    // The first size once the window's content exists, so that nothing resizes it afterwards.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        // On a small screen the minimum has to shrink too, or the window could not fit: a free
        // area of 1093 x 614 gives 1085 x 578 instead of 1180 x 680.
        setMinimumSize(tamanoMinimo().boundedTo(tamanoInicial(zona)));
        resize(tamanoInicial(zona));
        move(zona.center() - rect().center());
        // Where the clerk left it last time, when that still fits the screen.
        ajustes::restauraGeometria(this, QStringLiteral("principal"));
    } else {
        resize(1288, 780);
    }

    // Drives the corner character, ten steps a second; FormCreate starts it and closeEvent stops
    // it once the close is accepted.
    TimerFun = new QTimer(this);
    TimerFun->setObjectName(QStringLiteral("TimerFun"));
    TimerFun->setInterval(100);
    connect(TimerFun, &QTimer::timeout, this, &TVMain::TimerFunTimer);

    // The window sees key strokes before its controls (Enter and F1).
    qApp->installEventFilter(this);

    // Start-up: login, clean-up of temporary files (whatever the login gave), then the pages.
    m_lPermitidoElAcceso = acceso ? acceso(nullptr) : TVAcceso::ejecuta(nullptr);
    borraTemporales();
    FormCreate();
}

TVMain::~TVMain()
{
    // Unhooked while this is still a whole TVMain: the filter sits on the application, and events
    // sent later in the destruction would otherwise reach a window being taken apart.
    qApp->removeEventFilter(this);
    borraTemporales();
}

// Makes two sets of actions, for the toolbar and for the menus, and ties each pair to one slot.
// They are separate objects, so a change of state such as enabling has to be made on both, as
// btSorteoClick does.
void TVMain::creaAcciones()
{
    QStyle* s = style();
    auto accion = [this](const QIcon& icono, const QString& texto, const QString& ayuda) {
        auto* a = new QAction(icono, texto, this);
        a->setToolTip(ayuda);
        // A tool tip may span several lines but the status bar has one, so line breaks become
        // spaces.
        a->setStatusTip(QString(ayuda).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return a;
    };
    const QString ayudaWord =
        Mensajes::conSaltos(QCoreApplication::translate("TVMain", "Asistente para el diseño de notificaciones y\r\ncartas "
                                           "personalizadas en MS-Word' 97/2000/XP"));

    // Toolbar buttons.
    m_acAcercaDe = accion(s->standardIcon(QStyle::SP_MessageBoxInformation),
                          QCoreApplication::translate("TVMain", "Acerca de ..."), QCoreApplication::translate("TVMain", "Acerca de ..."));
    m_acHelp = accion(s->standardIcon(QStyle::SP_DialogHelpButton), QCoreApplication::translate("TVMain", "Ayuda <F1>"),
                      QCoreApplication::translate("TVMain", "Ayuda <F1>"));
    m_acClaves =
        accion(QIcon::fromTheme(QStringLiteral("dialog-password"),
                                s->standardIcon(QStyle::SP_DialogResetButton)),
               QCoreApplication::translate("TVMain", "Clave de acceso"), QCoreApplication::translate("TVMain", "Modificar clave de acceso"));
    m_acWord = accion(s->standardIcon(QStyle::SP_FileDialogContentsView),
                      QCoreApplication::translate("TVMain", "Asistente cartas"), ayudaWord);
    m_acSorteo = accion(s->standardIcon(QStyle::SP_ArrowBack), QCoreApplication::translate("TVMain", "Sorteo"),
                        QCoreApplication::translate("TVMain", "Sorteo"));
    m_acListaElectores =
        accion(s->standardIcon(QStyle::SP_FileDialogListView), QCoreApplication::translate("TVMain", "Exposición listas"),
               QCoreApplication::translate("TVMain", "Exposición Listas Electorales"));
    m_acSiempreVisible =
        accion(s->standardIcon(QStyle::SP_TitleBarShadeButton), QCoreApplication::translate("TVMain", "Siempre visible"),
               QCoreApplication::translate("TVMain", "Siempre visible"));
    m_acCorreo = accion(s->standardIcon(QStyle::SP_DriveNetIcon), QCoreApplication::translate("TVMain", "Correo"),
                        QCoreApplication::translate("TVMain", "Enviar correo electrónico"));
    m_acCerrar = accion(s->standardIcon(QStyle::SP_DialogCloseButton), QCoreApplication::translate("TVMain", "Salir"),
                        QCoreApplication::translate("TVMain", "Cerrar la aplicación"));

    // Menu entries.
    miSorteo = new QAction(QCoreApplication::translate("TVMain", "&Sorteo ..."), this);
    miListaElectores = new QAction(QCoreApplication::translate("TVMain", "&Exposición listas ..."), this);
    miSalir = new QAction(QCoreApplication::translate("TVMain", "&Salir"), this);
    miClaves = new QAction(QCoreApplication::translate("TVMain", "Modificar &clave de acceso ..."), this);
    miWord = new QAction(QCoreApplication::translate("TVMain", "&Asistente para el diseño de notificaciones y cartas "
                                        "personalizadas en MS-Word' 97/2000/XP ..."),
                         this);
    miSiempreVisible = new QAction(QCoreApplication::translate("TVMain", "&Siempre visible"), this);
    // ToolbarButton972Click sets this mark from the window's real flag, since the toolbar button
    // can change the flag as well.
    miSiempreVisible->setCheckable(true);
    miCorreo = new QAction(QCoreApplication::translate("TVMain", "Enviar correo electrónico ..."), this);
    miAyuda = new QAction(QCoreApplication::translate("TVMain", "Ayuda <F1>"), this);
    miAcercaDe = new QAction(QCoreApplication::translate("TVMain", "Acerca de ..."), this);
    const std::pair<QAction*, const char*> nombres[] = {
        {miSorteo, "miSorteo"},     {miListaElectores, "miListaElectores"},
        {miSalir, "miSalir"},       {miClaves, "miClaves"},
        {miWord, "miWord"},         {miSiempreVisible, "miSiempreVisible"},
        {miCorreo, "miCorreo"},     {miAyuda, "miAyuda"},
        {miAcercaDe, "miAcercaDe"},
    };
    for (const auto& [a, n] : nombres)
        a->setObjectName(QLatin1String(n));

    // Connects both actions to the same slot, so toolbar and menu do the same thing; b may be null
    // for an action with no partner.
    auto conecta = [this](QAction* a, QAction* b, void (TVMain::*f)()) {
        connect(a, &QAction::triggered, this, f);
        if (b)
            connect(b, &QAction::triggered, this, f);
    };
    conecta(m_acAcercaDe, miAcercaDe, &TVMain::ToolbarButton977Click);
    conecta(m_acCerrar, miSalir, &TVMain::btCerrarClick);
    conecta(m_acHelp, miAyuda, &TVMain::btHelpClick);
    conecta(m_acClaves, miClaves, &TVMain::btClavesClick);
    conecta(m_acWord, miWord, &TVMain::btWordClick);
    conecta(m_acSorteo, miSorteo, &TVMain::btSorteoClick);
    conecta(m_acListaElectores, miListaElectores, &TVMain::btListaElectoresClick);
    conecta(m_acSiempreVisible, miSiempreVisible, &TVMain::ToolbarButton972Click);
    conecta(m_acCorreo, miCorreo, &TVMain::ToolbarButton971Click);

    // What is offered at start. The draw switch only makes sense from the list workflow; the
    // list switch is offered so that that workflow can be reached at all.
    m_acSorteo->setVisible(false);
    // Disabled rather than hidden: btListaElectoresClick enables it when the lists are shown, and
    // btSorteoClick disables it again.
    miSorteo->setEnabled(false);
    m_acSiempreVisible->setVisible(false);
    miSiempreVisible->setVisible(false);
    m_acCorreo->setVisible(false);
    miCorreo->setVisible(false);
}

// Places actions that creaAcciones has made, so it must run after it. The window owns the actions,
// not the menus, and other methods change their state through the members.
void TVMain::creaMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* sorteo = menuBar()->addMenu(QCoreApplication::translate("TVMain", "S&orteo"));
    sorteo->setObjectName(QStringLiteral("mnSorteo"));
    sorteo->addAction(miSorteo);
    sorteo->addAction(miListaElectores);
    sorteo->addSeparator();
    sorteo->addAction(miSalir);
    QMenu* ver = menuBar()->addMenu(QCoreApplication::translate("TVMain", "&Ver"));
    ver->setObjectName(QStringLiteral("mnVer"));
    ver->addAction(miClaves);
    ver->addAction(miWord);
    ver->addAction(miCorreo);
    ver->addAction(miSiempreVisible);
    QMenu* ayuda = menuBar()->addMenu(QCoreApplication::translate("TVMain", "A&yuda"));
    ayuda->setObjectName(QStringLiteral("mnAyuda"));
    ayuda->addAction(miAyuda);
    ayuda->addSeparator();
    ayuda->addAction(miAcercaDe);
}

// Builds the toolbar and the row with the title, step label and step buttons, and needs the
// actions from creaAcciones. The widget is returned without a parent; the constructor's layout
// adopts it.
QWidget* TVMain::creaCabecera()
{
    auto* cabecera = new QWidget;
    auto* v = new QVBoxLayout(cabecera);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // Toolbar, with the corner label at its right end.
    Toolbar971 = new QToolBar(QCoreApplication::translate("TVMain", "Herramientas"));
    Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
    Toolbar971->setMovable(false);
    Toolbar971->setFloatable(false);
    Toolbar971->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar971->setIconSize(QSize(20, 20));
    const std::pair<QAction*, const char*> botones[] = {
        {m_acCerrar, "btCerrar"},
        {m_acHelp, "btHelp"},
        {m_acClaves, "btClaves"},
        {m_acWord, "btWord"},
        {m_acSorteo, "btSorteo"},
        {m_acListaElectores, "btListaElectores"},
        {m_acSiempreVisible, "ToolbarButton972"},
        {m_acCorreo, "ToolbarButton971"},
        {m_acAcercaDe, "ToolbarButton977"},
    };
    for (const auto& [accion, nombre] : botones) {
        Toolbar971->addAction(accion);
        // The tool button exists once addAction has made it, so it is named here; the action takes
        // the same name with a prefix: "btCerrar" and "ac_btCerrar".
        Toolbar971->widgetForAction(accion)->setObjectName(QLatin1String(nombre));
        accion->setObjectName(QStringLiteral("ac_") + QLatin1String(nombre));
    }
    auto* relleno = new QWidget;
    relleno->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar971->addWidget(relleno);
    lbCharFun = new QLabel;
    lbCharFun->setObjectName(QStringLiteral("lbCharFun"));
    lbCharFun->setFont(fuenteTitulo(font(), 1.4));
    // Fixed, so that the label keeps its width while TimerFunTimer changes the character.
    lbCharFun->setFixedWidth(28);
    lbCharFun->setAlignment(Qt::AlignCenter);
    Toolbar971->addWidget(lbCharFun);
    v->addWidget(Toolbar971);

    // Header, step label and the three step buttons.
    auto* fila = new QHBoxLayout;
    fila->setSpacing(8);
    lbC = new QLabel(kTituloSorteo());
    lbC->setObjectName(QStringLiteral("lbC"));
    lbC->setFont(fuenteTitulo(font(), 1.35));
    colorDeTexto(lbC, QColor(0x1f, 0x3f, 0x77));
    // The long title wraps rather than widen the window beyond the screen.
    lbC->setWordWrap(true);
    // Ignored leaves the title's natural width out of the row's needs. Height-for-width is set by
    // hand because this policy replaces the one that word wrap had adjusted.
    QSizePolicy titulo(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titulo.setHeightForWidth(true);
    lbC->setSizePolicy(titulo);
    lbC->setMinimumWidth(200);
    fila->addWidget(lbC, 1);
    shPagina = new QFrame;
    shPagina->setObjectName(QStringLiteral("shPagina"));
    shPagina->setFrameShape(QFrame::StyledPanel);
    shPagina->setFrameShadow(QFrame::Sunken);
    auto* marco = new QHBoxLayout(shPagina);
    marco->setContentsMargins(10, 3, 10, 3);
    lbPagina = new QLabel(QCoreApplication::translate("TVMain", "Página 1/7"));
    lbPagina->setObjectName(QStringLiteral("lbPagina"));
    lbPagina->setFont(fuenteTitulo(font(), 1.1));
    marco->addWidget(lbPagina);
    QSizePolicy p = shPagina->sizePolicy();
    p.setRetainSizeWhenHidden(true); // the step buttons keep their place on Pg0
    shPagina->setSizePolicy(p);
    fila->addWidget(shPagina);
    fila->addSpacing(16);
    btPrevio = botonPaso(QCoreApplication::translate("TVMain", "&Previo"), QStringLiteral("btPrevio"),
                         QCoreApplication::translate("TVMain", "Paso previo"), QStyle::SP_ArrowLeft);
    btSiguiente = botonPaso(QCoreApplication::translate("TVMain", "&Siguiente"), QStringLiteral("btSiguiente"),
                            QCoreApplication::translate("TVMain", "Paso siguiente"), QStyle::SP_ArrowRight);
    btTerminar = botonPaso(QCoreApplication::translate("TVMain", "&Terminar"), QStringLiteral("btTerminar"),
                           QCoreApplication::translate("TVMain", "Terminar el proceso"), QStyle::SP_DialogCloseButton);
    fila->addWidget(btPrevio);
    fila->addWidget(btSiguiente);
    fila->addWidget(btTerminar);
    connect(btPrevio, &QPushButton::clicked, this, &TVMain::btPrevioClick);
    connect(btSiguiente, &QPushButton::clicked, this, &TVMain::btSiguienteClick);
    connect(btTerminar, &QPushButton::clicked, this, &TVMain::btTerminarClick);
    v->addLayout(fila);

    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    v->addWidget(linea);
    // The wrapped title's lines take the height they need.
    QSizePolicy altura = cabecera->sizePolicy();
    altura.setHeightForWidth(true);
    cabecera->setSizePolicy(altura);
    return cabecera;
}

// Wraps contenido in a page with a heading and appends it to the stack. indice goes into the
// object names but does not choose the position: the calls must follow the order of the Pg
// constants, because navigation passes those constants to setCurrentIndex. It returns the inner
// page, while the stack holds the scroll area around it. etiqueta, if not null, receives the
// heading so that its text can be changed later.
QWidget* TVMain::pagina(int indice, const QString& titulo, QWidget* contenido, QLabel** etiqueta)
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Pg%1").arg(indice));
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(4, 2, 4, 2);
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("lbTituloPg%1").arg(indice));
    t->setFont(fuenteTitulo(font(), 1.2));
    v->addWidget(t);
    v->addWidget(contenido, 1);
    if (etiqueta)
        *etiqueta = t;
    Notebook1->addWidget(conDesplazamiento(p));
    return p;
}

// Fills the stack in the order of the page indexes, the welcome page first as index 0 and the
// lists last as 8, then connects the pages' signals. The pages do not know each other: what one
// changes reaches the others through the connections made here.
void TVMain::creaPaginas()
{
    Notebook1 = new QStackedWidget;
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    // Pg0: welcome.
    {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("Pg0"));
        auto* v = new QVBoxLayout(p);
        v->setContentsMargins(40, 30, 40, 20);
        auto* t1 = new QLabel(QCoreApplication::translate("TVMain", "Elección miembros de mesas"));
        t1->setObjectName(QStringLiteral("lbTituloPg0"));
        t1->setFont(fuenteTitulo(font(), 2.6));
        colorDeTexto(t1, QColor(0x1f, 0x3f, 0x77));
        t1->setWordWrap(true);
        auto* t2 = new QLabel(QCoreApplication::translate("TVMain", "Sorteo"));
        t2->setObjectName(QStringLiteral("lbSubtituloPg0"));
        t2->setFont(fuenteTitulo(font(), 2.0));
        colorDeTexto(t2, QColor(0x3f, 0x6f, 0xb0));
        auto* pasos = new QLabel(QCoreApplication::translate("TVMain", "<p>Este asistente le guía paso a paso por el sorteo de los miembros de las mesas "
            "electorales. Pulse <b>Siguiente</b> para avanzar y <b>Previo</b> para volver.</p>"
            "<ol>"
            "<li>Datos generales del sorteo y requisitos de presidentes y vocales.</li>"
            "<li>Carga del fichero de censo para realizar el sorteo.</li>"
            "<li>Mesas electorales.</li>"
            "<li>Sorteos: realizar un sorteo nuevo o elegir uno ya realizado.</li>"
            "<li>Resultados del sorteo, sustituciones y exportación.</li>"
            "<li>Incidencias detectadas durante la realización de los sorteos.</li>"
            "<li>Emisión de impresos del sorteo.</li>"
            "</ol>"
            "<p>Pulse <b>F1</b> en cualquier momento para abrir el manual del usuario.</p>"));
        pasos->setObjectName(QStringLiteral("lbPasos"));
        pasos->setWordWrap(true);
        pasos->setTextFormat(Qt::RichText);
        QFont fp = pasos->font();
        fp.setPointSizeF(fp.pointSizeF() * 1.1);
        pasos->setFont(fp);
        lbVersion = new QLabel;
        lbVersion->setObjectName(QStringLiteral("lbVersion"));
        lbEXE_Info = new QLabel;
        lbEXE_Info->setObjectName(QStringLiteral("lbEXE_Info"));
        lbEXE_Info->setVisible(false);
        lbOS_Info = new QLabel;
        lbOS_Info->setObjectName(QStringLiteral("lbOS_Info"));
        lbOS_Info->setVisible(false);
        for (QLabel* l : {lbVersion, lbEXE_Info, lbOS_Info})
            colorDeTexto(l, QColor(0x55, 0x55, 0x55));
        v->addWidget(t1);
        v->addWidget(t2);
        v->addSpacing(24);
        v->addWidget(pasos);
        v->addStretch();
        v->addWidget(lbVersion);
        v->addWidget(lbEXE_Info);
        v->addWidget(lbOS_Info);
        Notebook1->addWidget(conDesplazamiento(p));
    }

    m_datos = new PaginaDatosGenerales;
    m_censo = new PaginaCenso;
    m_mesas = new PaginaMesas;
    m_sorteos = new PaginaSorteos;
    m_resultados = new PaginaResultados;
    m_incidencias = new PaginaIncidencias;
    m_impresos = new PaginaImpresos;
    m_listas = new PaginaListas;
    pagina(PgDatos, QCoreApplication::translate("TVMain", "Datos generales del sorteo"), m_datos);
    pagina(PgCenso, QCoreApplication::translate("TVMain", "Carga del fichero de censo para realizar el sorteo"), m_censo);
    pagina(PgMesas, QCoreApplication::translate("TVMain", "Mesas electorales"), m_mesas);
    pagina(PgSorteos, QCoreApplication::translate("TVMain", "Sorteos"), m_sorteos);
    pagina(PgResultados, kTituloPg5(), m_resultados, &m_tituloPg5);
    pagina(PgIncidencias,
           QCoreApplication::translate("TVMain", "Incidencias detectadas DURANTE LA REALIZACIÓN DE LOS SORTEOS"),
           m_incidencias);
    pagina(PgImpresos, kTituloPg7(), m_impresos, &m_tituloPg7);
    m_tituloPg7->setObjectName(QStringLiteral("lbPunto7"));
    m_impresos->setCarpeta(m_carpeta);
    pagina(PgListas, QCoreApplication::translate("TVMain", "Exposición Listas Electorales"), m_listas);

    connect(m_censo, &PaginaCenso::censoCambiado, this, [this] {
        // The table page and its counter read the new census first. The working draw is then reset
        // before the draw page is prepared, so that page does not start from a draw of the old
        // census.
        m_mesas->recarga();
        m_mesas->refrescaContador();
        // A load empties the draws of the previous census.
        olvidaSorteos();
        m_sorteos->PreparaPaginaSorteos();
    });
    connect(m_incidencias, &PaginaIncidencias::corregirDatosGenerales, this,
            &TVMain::corregirDatosGenerales);
    // The pages whose long operations must lock the window, and those that say an action is
    // done (a line in the status bar).
    connect(m_censo, &PaginaCenso::operacionEnCurso, this, &TVMain::operacionEnCurso);
    connect(m_sorteos, &PaginaSorteos::operacionEnCurso, this, &TVMain::operacionEnCurso);
    connect(m_impresos, &PaginaImpresos::operacionEnCurso, this, &TVMain::operacionEnCurso);
    connect(m_listas, &PaginaListas::operacionEnCurso, this, &TVMain::operacionEnCurso);
    connect(m_datos, &PaginaDatosGenerales::hecho, this, &TVMain::avisaHecho);
    connect(m_mesas, &PaginaMesas::hecho, this, &TVMain::avisaHecho);
    connect(m_sorteos, &PaginaSorteos::hecho, this, &TVMain::avisaHecho);
    connect(m_sorteos, &PaginaSorteos::sorteoTerminado, this, &TVMain::sorteoTerminado);
    // The data page loads again what the draw page reports as changed, so it does not go on
    // showing the earlier values.
    connect(m_sorteos, &PaginaSorteos::datosGeneralesCambiados, m_datos,
            &PaginaDatosGenerales::carga);
    connect(m_resultados, &PaginaResultados::imprimirResultado, this,
            [this](const QSqlRecord& registro) {
                // The row supplies the census load and the draw; a column missing from the record
                // would arrive as 0, since an invalid QVariant converts to 0.
                TVImprInd::abre(this, m_carpeta, QString(), OrigenFusion::QResult,
                                registro.value(QStringLiteral("ORDENCARGA")).toInt(),
                                registro.value(QStringLiteral("NUMSORTEO")).toInt());
            });
    // The letter of a substitute is its citation: the dialog opens with that model filled in.
    connect(m_resultados, &PaginaResultados::cartaSustituto, this,
            [this](const QSqlRecord& registro) {
                TVImprInd::abre(this, m_carpeta, QString(), OrigenFusion::QResult,
                                registro.value(QStringLiteral("ORDENCARGA")).toInt(),
                                registro.value(QStringLiteral("NUMSORTEO")).toInt(),
                                QStringLiteral("N1a_N1b"));
            });
    connect(m_censo, &PaginaCenso::imprimirModelo, this, [this](int ordenCarga) {
        // The form starts from a census load with no draw involved, hence the 0. The list page
        // does the same below with QCinta1 as its source.
        TVImprInd::abre(this, m_carpeta, QString(), OrigenFusion::QCinta, ordenCarga, 0,
                        TVImprInd::modeloReclamacion());
    });
    connect(m_censo, &PaginaCenso::buscarElectores, this, [this] {
        // The dialog gets the page as two callbacks: one applies a search and reports a failure
        // through error, the other counts the rows the model then holds. Both capture this, which
        // must outlive the modal exec().
        TVBusperso dialogo(
            [this](const ConsultaVista& consulta, QString* error) {
                return m_censo->aplicaBusqueda(consulta, error);
            },
            [this] { return m_censo->modelo()->rowCount(); }, this);
        dialogo.exec();
    });
    connect(m_listas, &PaginaListas::imprimirReclamacion, this, [this](int ordenCarga) {
        TVImprInd::abre(this, m_carpeta, QString(), OrigenFusion::QCinta1, ordenCarga, 0,
                        TVImprInd::modeloReclamacion());
    });
    connect(m_sorteos, &PaginaSorteos::sorteoElegidoCambiado, this, &TVMain::sorteoElegidoCambiado);
    // On the draw page Siguiente is offered exactly when a draw made is to be chosen.
    connect(m_sorteos, &PaginaSorteos::opcionSorteoCambiada, this, [this](bool elige) {
        // Both conditions keep a signal that arrives under another page, or during an operation,
        // from undoing what ActualizaPaso set.
        if (Notebook1->currentIndex() == PgSorteos && !m_enOperacion)
            btSiguiente->setEnabled(elige);
    });
}

// Puts the window in its starting state: welcome texts, no working draw, the first page and the
// corner animation. Without access the window is still complete but its pages load nothing, and
// showEvent closes it. ActualizaPaso comes after the loading because the buttons depend on the
// state set here.
void TVMain::FormCreate()
{
    // Welcome page.
    lbEXE_Info->setText(TVAcercaDe::infoEjecutable(sDriverName));
    lbOS_Info->setText(QSysInfo::prettyProductName());
    lbEXE_Info->setVisible(true);
    lbOS_Info->setVisible(true);
    lbVersion->setText(TVAcercaDe::version());

    ponSorteoDeTrabajo(0);
    Notebook1->setCurrentIndex(PgBienvenida);
    // Starting point of the corner character, which TimerFunTimer moves from 169 up to 175 and
    // back.
    bCharFun = 169;
    lCharFun = true;

    // Nobody reads or changes data before the login has granted access.
    if (m_lPermitidoElAcceso) {
        m_censo->muestraVistaGeneral();
        QString error;
        // Before carga(), so that the data page reads the defaults just stored. A failure is
        // reported and the start goes on.
        if (!datosgenerales::aplicaRequisitosPorDefecto(&error))
            Mensajes::error(QCoreApplication::translate("TVMain", "Datos generales"),
                            Mensajes::textoErrorAlmacen(
                                QCoreApplication::translate("TVMain", "No se han podido guardar los requisitos por "
                                               "defecto de presidentes y vocales."),
                                error));
        m_datos->carga();
        m_mesas->recarga();
        m_mesas->refrescaContador();
    }
    ActualizaPaso();
    TimerFun->start();
}

int TVMain::paginaActual() const
{
    return Notebook1->currentIndex();
}

// Works out the step label and buttons from the current page, m_enOperacion and m_sorteoNulo, so
// it has to be called after a change to one of them. It enables and disables the buttons but does
// not show or hide them: that is done by btSorteoClick and btListaElectoresClick when the workflow
// changes.
void TVMain::ActualizaPaso()
{
    const int i = Notebook1->currentIndex();
    lbC->setVisible(true);
    if (i == PgListas) {
        // The list workflow is a single page with no step buttons, loading or not.
        lbPagina->setText(QCoreApplication::translate("TVMain", "Página 1/1"));
        shPagina->setVisible(true);
        return;
    }
    // The welcome page has index 0, so the index is also the step number: index 3 reads "Página
    // 3/7".
    lbPagina->setText(QCoreApplication::translate("TVMain", "Página %1/7").arg(i));
    shPagina->setVisible(i > 0);
    // The label is already right at this point; the buttons stay locked until
    // operacionEnCurso(false) comes back through here.
    if (m_enOperacion) {
        for (QPushButton* b : {btPrevio, btSiguiente, btTerminar})
            b->setEnabled(false);
        return;
    }
    if (i == PgBienvenida) {
        btPrevio->setEnabled(false);
        btSiguiente->setEnabled(true);
        btTerminar->setEnabled(false);
    } else if (i >= PgDatos && i <= PgIncidencias) {
        // The usual state of the middle steps; the draw page and a void run on the incidents page
        // change it below.
        btPrevio->setEnabled(true);
        btTerminar->setEnabled(false);
        bool siguiente = true;
        // On the draw page the results must exist; the choice of a draw made also counts,
        // since the results of that draw are opened on leaving the page.
        if (i == PgSorteos)
            siguiente = m_resultados->filas() > 0 || m_sorteos->eligeSorteoRealizado();
        btSiguiente->setEnabled(siguiente);
        if (i == PgIncidencias && m_sorteoNulo) {
            // A void run: Previo goes back to the draw page and the page's own button to the
            // general data, so the clerk corrects the requirements and runs again; Terminar
            // stays for the clerk who stops here.
            btPrevio->setEnabled(true);
            btSiguiente->setEnabled(false);
            btTerminar->setEnabled(true);
        }
    } else if (i == PgImpresos) {
        // Last step of the draw. The next index in the stack is the list page, which belongs to
        // the other workflow.
        btPrevio->setEnabled(true);
        btSiguiente->setEnabled(false);
        btTerminar->setEnabled(true);
    }
}

// Settles the edits of the page being left; it must run before the stack moves, as it looks at the
// current page. It returns false when a save fails, and the caller then stays on the page. An
// answer of no discards the edits and returns true, as do the pages with nothing to save here.
bool TVMain::GuardaCambiosPagina()
{
    const int i = Notebook1->currentIndex();
    if (i == PgDatos) {
        // An edit in progress (a date being typed) reaches its field before the comparison.
        if (QWidget* foco = QApplication::focusWidget(); foco && m_datos->isAncestorOf(foco))
            focusNextChild();
        if (m_datos->hayCambios()) {
            if (Mensajes::pregunta(QCoreApplication::translate("TVMain", "Guardar cambios"),
                                   QCoreApplication::translate("TVMain", "LOS DATOS GENERALES PARA LA REALIZACION DEL "
                                                  "SORTEO HAN SIDO MODIFICADOS. ¿ Desea guardar "
                                                  "los cambios ?"),
                                   true)) {
                // The result counts: going on after a failed save would leave the clerk believing
                // that the data were stored.
                if (!m_datos->guarda())
                    return false;
            } else {
                m_datos->descarta();
            }
        }
    } else if (i == PgMesas) {
        if (m_mesas->hayCambios()) {
            if (Mensajes::pregunta(QCoreApplication::translate("TVMain", "Guardar cambios"),
                                   QCoreApplication::translate("TVMain", "LA MESA HA SIDO MODIFICADA. ¿ Desea guardar "
                                                  "los cambios ?"),
                                   true)) {
                // A save that failed keeps the clerk on the page, which shows what is stored.
                if (!m_mesas->guardaCambios())
                    return false;
            } else {
                m_mesas->descartaCambios();
            }
        }
    }
    return true;
}

// Writes the working draw into the headings of the results and print pages. Draw 1 is the
// principal one and other numbers are reserves: 3 gives "Resultados ** SORTEO Nº 3 - Reserva **".
void TVMain::ponTitulosSorteo()
{
    const QString palabra =
        m_sorteoDeTrabajo == 1 ? QCoreApplication::translate("TVMain", "Principal") : QCoreApplication::translate("TVMain", "Reserva");
    m_tituloPg5->setText(QCoreApplication::translate("TVMain", "Resultados ** SORTEO Nº %1 - %2 **")
                             .arg(m_sorteoDeTrabajo)
                             .arg(palabra));
    m_tituloPg7->setText(QCoreApplication::translate("TVMain", "Emisión impresos ** SORTEO Nº %1 - %2 **")
                             .arg(m_sorteoDeTrabajo)
                             .arg(palabra));
}

// Takes one step forward. The current page's edits are settled first; then its case checks whether
// the step is allowed and prepares the page to come. A case refuses by clearing avanza, after
// telling the clerk why, and the stack stays where it is. sorteoTerminado also calls this, to open
// the results of a new draw.
void TVMain::btSiguienteClick()
{
    if (!GuardaCambiosPagina())
        return;
    const int i = Notebook1->currentIndex();
    bool avanza = true;
    switch (i) {
    case PgDatos: {
        // Checks what is stored, not what is typed: GuardaCambiosPagina has already saved the
        // edits or dropped them.
        avanza = m_datos->almacenados().completos();
        if (!avanza)
            Mensajes::aviso(QCoreApplication::translate("TVMain", "Atención"), datosgenerales::mensajeFaltanDatos());
        m_censo->refrescaContador();
        m_censo->ofreceBusqueda();
        break;
    }
    case PgCenso:
        m_censo->muestraVistaGeneral();
        m_censo->refrescaContador();
        // The warning leaves the clerk on this page, where the load is made; the draw cannot go on
        // without a census.
        if (m_censo->censoVacio()) {
            Mensajes::aviso(QCoreApplication::translate("TVMain", "Carga ficheros sorteo"),
                            QCoreApplication::translate("TVMain", "ATENCION, PARA PODER CONTINUAR ANTES\rDEBE HACER LA "
                                           "CARGA DE LOS FICHEROS DEL SORTEO.\r\r1) Indique el "
                                           "nombre de los ficheros en los puntos 1 y 2.\r2) "
                                           "Después pulse el botón <Iniciar carga>"));
            avanza = false;
        }
        m_mesas->refrescaContador();
        break;
    case PgMesas:
        m_sorteos->PreparaPaginaSorteos();
        break;
    case PgSorteos: {
        // A draw picked from those made becomes the working draw here. When a new draw is chosen
        // instead, the number that sorteoTerminado set stands, and 0 means that none has been made
        // yet.
        const bool elegido = m_sorteos->eligeSorteoRealizado();
        if (elegido && m_sorteos->sorteoElegido() > 0)
            ponSorteoDeTrabajo(m_sorteos->sorteoElegido());
        // True for draw 1, the principal one, and false for a reserve such as 2; it has to follow
        // the lines above, which may change the working draw.
        m_resultados->muestraBotonesSustitucion(m_sorteoDeTrabajo == 1);
        if (elegido || m_sorteoDeTrabajo != 0) {
            // The results page counts the members and offers printing from the rows it read.
            muestraSorteoDeTrabajo();
            ponTitulosSorteo();
            m_incidencias->PonEstadoIncidencias();
        } else {
            Mensajes::aviso(QCoreApplication::translate("TVMain", "Sorteo"),
                            QCoreApplication::translate("TVMain", "ATENCION, HA ELEGIDO <REALIZAR NUEVO SORTEO>, POR "
                                           "TANTO PARA PODER CONTINUAR ANTES DEBE HACER EL "
                                           "SORTEO PULSANDO EL BOTON <INICIAR SORTEO>."));
            avanza = false;
        }
        break;
    }
    case PgResultados:
        m_incidencias->PonEstadoIncidencias();
        break;
    default:
        break;
    }
    // The limit keeps Siguiente at index 7 from sliding into the list page at index 8.
    if (avanza && i < PgImpresos)
        Notebook1->setCurrentIndex(i + 1);
    // i is the page just left, so this is the arrival at the data page, which must be the current
    // one before its field can take the focus.
    if (avanza && i == PgBienvenida)
        m_datos->enfocaPrimerCampo();
    ActualizaPaso();
}

// Takes one step back, with the same handling of edits as btSiguienteClick: a failed save cancels
// the move. The page of destination is prepared where it may have changed, and no completeness
// check is made in this direction.
void TVMain::btPrevioClick()
{
    if (!GuardaCambiosPagina())
        return;
    const int i = Notebook1->currentIndex();
    if (i > PgBienvenida) {
        int destino = i - 1;
        if (i == PgCenso) {
            m_censo->muestraVistaGeneral();
            m_censo->refrescaContador();
        } else if (i == PgResultados) {
            m_sorteos->PreparaPaginaSorteos();
        } else if (i == PgIncidencias && m_sorteoNulo) {
            // A void run has no results page to go back to: the draw page it came from.
            ponSorteoNulo(false);
            m_sorteos->PreparaPaginaSorteos();
            // From index 6 straight to 4, past the results at 5.
            destino = PgSorteos;
        }
        Notebook1->setCurrentIndex(destino);
    }
    ActualizaPaso();
}

// Goes through closeEvent, so the question and the wait for an operation apply as they do with the
// close box.
void TVMain::btTerminarClick()
{
    close();
}

// Moves without GuardaCambiosPagina, so a caller must not use it to leave a page with edits
// pending; corregirDatosGenerales comes from the incidents page, which has none.
void TVMain::MuestraPagina(int indice)
{
    Notebook1->setCurrentIndex(indice);
    ActualizaPaso();
}

// Returns from the lists to the welcome page of the draw. It undoes what btListaElectoresClick
// did: the pair of switches, the title and the hidden step buttons, which ActualizaPaso would not
// show again. The working draw is kept, but the mark of a void run is cleared.
void TVMain::btSorteoClick()
{
    ponSorteoNulo(false);
    m_acSorteo->setEnabled(false);
    miSorteo->setEnabled(false);
    m_acListaElectores->setEnabled(true);
    miListaElectores->setEnabled(true);
    Notebook1->setCurrentIndex(PgBienvenida);
    // The draw workflow keeps the title it had at start, however often the lists were shown.
    lbC->setText(kTituloSorteo());
    lbPagina->setText(QCoreApplication::translate("TVMain", "Página 1/7"));
    shPagina->setVisible(false);
    for (QPushButton* b : {btPrevio, btSiguiente, btTerminar})
        b->setVisible(true);
    btPrevio->setEnabled(false);
    btSiguiente->setEnabled(true);
    btTerminar->setEnabled(false);
}

// Switches to the list workflow: one page, so the step buttons are hidden and the label reads 1/1.
// The two switches are enabled in turn, so that just the other workflow is on offer. btSorteoClick
// is the reverse, and a change in one usually needs its match in the other.
void TVMain::btListaElectoresClick()
{
    m_acListaElectores->setEnabled(false);
    miListaElectores->setEnabled(false);
    m_acSorteo->setEnabled(true);
    miSorteo->setEnabled(true);
    Notebook1->setCurrentIndex(PgListas);
    m_listas->entraPagina();
    lbC->setText(QCoreApplication::translate("TVMain", "Exposición Listas Electorales"));
    lbPagina->setText(QCoreApplication::translate("TVMain", "Página 1/1"));
    lbC->setVisible(true);
    shPagina->setVisible(true);
    for (QPushButton* b : {btPrevio, btSiguiente, btTerminar})
        b->setVisible(false);
}

void TVMain::btCerrarClick()
{
    close();
}

void TVMain::btHelpClick()
{
    // The office's copy, else the installed one, else the one the build made beside the
    // program (a folder the window made itself has no copy); shown in the program's own viewer,
    // so F1 works on a desktop without a PDF viewer.
    const QString nombre = QStringLiteral("Manual del usuario.pdf");
    const QString programa = QCoreApplication::applicationDirPath();
    QStringList lugares{m_carpeta};
    if (!store::carpetaDatosInstalados().isEmpty())
        lugares << store::carpetaDatosInstalados();
    // The last two places are a docs folder inside the program's own and one beside it; cleanPath
    // below takes the ".." out of the path found.
    lugares << programa << programa + QStringLiteral("/docs")
            << programa + QStringLiteral("/../docs");
    QString manual;
    for (const QString& lugar : lugares)
        if (QFileInfo::exists(QDir(lugar).filePath(nombre))) {
            manual = QDir::cleanPath(QDir(lugar).filePath(nombre));
            break;
        }
    if (manual.isEmpty()) {
        Mensajes::aviso(QCoreApplication::translate("TVMain", "Ayuda"),
                        QCoreApplication::translate("TVMain", "No se encuentra el manual del usuario («%1») en la "
                                       "carpeta de datos %2 ni junto al programa.\r\rPida al "
                                       "servicio de informática que instale el programa con su "
                                       "manual.")
                            .arg(nombre, QDir::toNativeSeparators(m_carpeta)));
        return;
    }
    dialogos::abre(manual, this);
}

void TVMain::btClavesClick()
{
    if (MuestraModal<TVClave>() == QDialog::Accepted)
        avisaHecho(QCoreApplication::translate("TVMain", "Clave de acceso modificada. La nueva clave sirve desde el "
                                  "próximo acceso."));
}

void TVMain::btWordClick()
{
    TVAsisWord asistente(m_carpeta, this);
    asistente.exec();
}

void TVMain::ToolbarButton977Click()
{
    MuestraModal<TVAcercaDe>();
}

// Turns "stay on top" on or off by reading the window's present flag, so the toolbar button and
// the menu entry give the same result. The menu entry has already flipped its own mark when
// clicked, while the toolbar button has not touched it; setting the mark here makes both cases
// agree.
void TVMain::ToolbarButton972Click()
{
    const bool encima = !(windowFlags() & Qt::WindowStaysOnTopHint);
    miSiempreVisible->setChecked(encima);
    setWindowFlag(Qt::WindowStaysOnTopHint, encima);
    show(); // changing a window flag hides the window
}

void TVMain::ToolbarButton971Click()
{
    Mensajes::informacion(QCoreApplication::translate("TVMain", "Enviar correo electrónico"),
                          QCoreApplication::translate("TVMain", "El envío de correo electrónico todavía no está "
                                         "disponible en esta versión."));
}

// Called after the login and again from the destructor, so that what a session cut short left
// behind is dealt with at the next start.
void TVMain::borraTemporales()
{
    QuitaFicherosTemporales(m_carpeta);
}

// Moves the character code up and down between 169 and 175. At 175 the direction turns, 175 is
// shown and the code drops to 174; at 169 it turns again. The turn is decided before the text is
// set and the step is taken after it, so both ends are shown once per swing.
void TVMain::TimerFunTimer()
{
    if (bCharFun > 174)
        lCharFun = false;
    else if (bCharFun <= 169)
        lCharFun = true;
    lbCharFun->setText(QString(QChar(bCharFun)));
    bCharFun += lCharFun ? 1 : -1;
}

void TVMain::avisaHecho(const QString& texto)
{
    statusBar()->showMessage(texto, 15000);
}

QSize TVMain::tamanoMinimo()
{
    // What the widest and tallest pages need, well inside 1366 x 768 less a task bar of 48
    // and a title bar of 32.
    return QSize(1180, 680);
}

QSize TVMain::tamanoInicial(const QRect& zona)
{
    // The free area includes the window frame; the title bar takes about 32 pixels of it.
    // With large text (QT_FONT_DPI=120, a device pixel ratio of 1.25) a 1366 x 768 screen is
    // 1093 x 614 logical pixels: the window takes what there is and its pages scroll.
    const QSize cabe = zona.size() - QSize(8, 36);
    // boundedTo comes last so that the screen wins over the minimum. A free area of 1920 x 1040
    // gives the full 1288 x 780, and one of 1366 x 720 gives 1288 x 684.
    return QSize(1288, 780).expandedTo(tamanoMinimo()).boundedTo(cabe);
}

// Locks the window while a page works and unlocks it afterwards. The flag is set before
// ActualizaPaso, which reads it to disable the step buttons or to give them back the state their
// page asks for. The pages are not disabled here, and closeEvent reads the same flag to refuse a
// close.
void TVMain::operacionEnCurso(bool enCurso)
{
    m_enOperacion = enCurso;
    Toolbar971->setEnabled(!enCurso);
    menuBar()->setEnabled(!enCurso);
    ActualizaPaso();
}

// Receives the end of a run. The void mark is set first in both cases, so a good run clears the
// one left by an earlier void run. A good run becomes the working draw and the window steps on to
// its results, as if the clerk had pressed Siguiente.
void TVMain::sorteoTerminado(int numSorteo, bool conIncidencias)
{
    ponSorteoNulo(conIncidencias);
    if (!conIncidencias) {
        ponSorteoDeTrabajo(numSorteo);
        btSiguienteClick();
        return;
    }
    // A void run leaves no draw: the incidents page says what to correct.
    olvidaSorteos();
    Notebook1->setCurrentIndex(PgIncidencias);
    m_incidencias->PonEstadoIncidencias();
    ActualizaPaso();
}

// Keeps the window and the draw page on the same number, so the member should not be set directly.
// 0 means no draw.
void TVMain::ponSorteoDeTrabajo(int numSorteo)
{
    m_sorteoDeTrabajo = numSorteo;
    m_sorteos->setSorteoDeTrabajo(numSorteo);
}

// Opens the working draw in the results and print pages. It is separate from ponSorteoDeTrabajo so
// that choosing a draw in the list does not load its results: that waits until Siguiente leaves
// the draw page.
void TVMain::muestraSorteoDeTrabajo()
{
    m_resultados->abreSorteo(m_sorteoDeTrabajo);
    m_impresos->setSorteo(m_sorteoDeTrabajo);
}

void TVMain::sorteoElegidoCambiado(int numSorteo)
{
    // 0: every draw was deleted.
    if (numSorteo == 0)
        olvidaSorteos();
    else
        ponSorteoDeTrabajo(numSorteo);
    ActualizaPaso();
}

// Used when the draws no longer stand: a new census, a void run or the deletion of them all. The 0
// is passed on to the results and print pages at once, since no Siguiente will follow to replace
// the old draw there.
void TVMain::olvidaSorteos()
{
    ponSorteoDeTrabajo(0);
    muestraSorteoDeTrabajo();
    ActualizaPaso();
}

// Records whether the last run was void, for the buttons in ActualizaPaso and for the incidents
// page, which must agree. It leaves the buttons as they are, so callers that stay in view call
// ActualizaPaso afterwards.
void TVMain::ponSorteoNulo(bool nulo)
{
    m_sorteoNulo = nulo;
    m_incidencias->ponSorteoNulo(nulo);
}

// The way out of a void run towards its cause: the mark is cleared so that a later visit to the
// incidents page has the usual buttons, and the focus is given once the page is in view.
void TVMain::corregirDatosGenerales()
{
    ponSorteoNulo(false);
    MuestraPagina(PgDatos);
    m_datos->enfocaPrimerCampo();
}

void TVMain::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and are left out. The close is queued so that it runs after the showing has finished rather
    // than inside it.
    if (!evento->spontaneous() && !m_lPermitidoElAcceso) {
        // Access refused: the window closes at once, with no question.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Decides whether the window may close: a running operation refuses it, then the clerk is asked.
// Without access, or when termination was requested, the question is skipped. Nothing is stopped
// or saved until both checks have passed, so a refused close leaves the window working as before.
void TVMain::closeEvent(QCloseEvent* evento)
{
    // A close asked for while a load, the draw or the letters are under way (the close box)
    // waits for them, and says so; at logout or shutdown the operation is rolled back instead.
    if (m_enOperacion && !Terminacion::pedida()) {
        evento->ignore();
        // The progress panel answers in its own text: a message box here would hold the
        // operation until the clerk closed it.
        for (TVGC* panel : findChildren<TVGC*>())
            if (panel->isVisible()) {
                // The search covers all descendants, so a panel is found wherever its parent lies
                // in this window; the first visible one answers.
                panel->avisaCierre();
                return;
            }
        Mensajes::aviso(QCoreApplication::translate("TVMain", "Cerrar aplicación"),
                        QCoreApplication::translate("TVMain", "Espere a que termine el proceso en curso (o pulse "
                                       "Interrumpir, si se ofrece) antes de cerrar el programa."));
        return;
    }
    // At logout or shutdown (SIGTERM) nobody is there to answer the question.
    if (m_lPermitidoElAcceso && !Terminacion::pedida() &&
        !Mensajes::pregunta(QCoreApplication::translate("TVMain", "Cerrar aplicación"),
                            QCoreApplication::translate("TVMain", "¿ Seguro que desea salir de la aplicación ?"), true)) {
        evento->ignore();
        return;
    }
    // The close is certain from here on; had the timer stopped earlier, a refused close would
    // leave the corner character frozen.
    TimerFun->stop();
    ajustes::guardaGeometria(this, QStringLiteral("principal"));
    evento->accept();
}

// Sees the events of the whole application before their targets do, because it is installed on
// qApp. Returning true swallows the key. The test for a widget makes the cast valid, and the test
// on window() leaves dialogs alone: they are windows of their own, so Enter and F1 keep their
// usual meaning there.
bool TVMain::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier) {
            btHelpClick();
            return true;
        }
        // Enter moves to the next control, like Tab, and does not press the focused button. The
        // keypad's Enter carries KeypadModifier, so that one is allowed; with Ctrl, Shift or Alt
        // the key goes on to the control.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            !(tecla->modifiers() & ~Qt::KeypadModifier)) {
            focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}
