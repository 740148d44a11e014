#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolBar;
class PaginaCenso;
class PaginaDatosGenerales;
class PaginaImpresos;
class PaginaIncidencias;
class PaginaListas;
class PaginaMesas;
class PaginaResultados;
class PaginaSorteos;

// The main window: the step-by-step assistant of the draw (pages Pg0 to Pg7) and the
// list-exposition workflow (Pg8), with the toolbar, the menus and the page flow. The content
// of pages Pg2 to Pg8 belongs to the subsystems' page widgets; this window creates them and
// calls their hooks when the clerk moves between pages. It reaches each page through the
// page's own class, never by a control's name.
class TVMain : public QMainWindow
{
    Q_OBJECT
public:
    // The pages of the stack (objectNames Pg0 to Pg8): the welcome, the seven steps of the
    // draw and the list exposition.
    enum Pagina : int {
        PgBienvenida,
        PgDatos,
        PgCenso,
        PgMesas,
        PgSorteos,
        PgResultados,
        PgIncidencias,
        PgImpresos,
        PgListas
    };

    // Runs the login and returns whether access was granted. The program shows TVAcceso;
    // tests may drive that dialog or replace it.
    using FuncionAcceso = std::function<bool(QWidget* parent)>;

    // Builds the window, asks for the access code, clears left-over temporary merge files and
    // prepares the pages. DBMESAS must be open. A refused login leaves the window to close
    // itself as soon as it is shown.
    explicit TVMain(const QString& carpeta, FuncionAcceso acceso = {}, QWidget* parent = nullptr);
    ~TVMain() override;

    QString carpeta() const { return m_carpeta; }
    bool lPermitidoElAcceso() const { return m_lPermitidoElAcceso; }

    // The working draw: the draw the results and printing pages show (0 until one is chosen
    // or made).
    int sorteoDeTrabajo() const { return m_sorteoDeTrabajo; }
    // Kind of database.
    const QString sDriverName = QStringLiteral("FIREBIRD");

    // Page flow.
    int paginaActual() const;
    void ActualizaPaso();
    // Save prompt when leaving Pg1 or Pg3. False when saving failed and the page must stay.
    bool GuardaCambiosPagina();
    void btSiguienteClick();
    void btPrevioClick();
    void btTerminarClick();
    // Shows a page directly (for the subsystems' pages and for tests) and refreshes the
    // step buttons.
    void MuestraPagina(int indice);

    // Workflow switches.
    void btSorteoClick();
    void btListaElectoresClick();

    // Toolbar and menu actions.
    void btCerrarClick();
    void btHelpClick();
    void btClavesClick();
    void btWordClick();
    void ToolbarButton977Click(); // about box
    void ToolbarButton972Click(); // always on top
    void ToolbarButton971Click(); // e-mail to support

    // The window's first size on a screen whose free area (without task bars) is `zona`:
    // 1288 x 780 where it fits, otherwise as much as the area allows (never more: with large
    // text the logical screen is smaller than tamanoMinimo, and the pages scroll).
    static QSize tamanoInicial(const QRect& zona);
    // The smallest window: it fits a 1366 x 768 laptop screen under its task bar.
    static QSize tamanoMinimo();

    // One tick of the corner label's animation (every 100 ms).
    void TimerFunTimer();

    // Creates a dialog of the given kind, shows it modally and frees it.
    template <typename Dialogo> int MuestraModal()
    {
        Dialogo d(this);
        return d.exec();
    }

private slots:
    // A page's long operation started (true) or ended (false): nothing that could start
    // another one stays enabled meanwhile.
    void operacionEnCurso(bool enCurso);
    // A page finished an action well: a line in the status bar says so.
    void avisaHecho(const QString& texto);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaAcciones();
    void creaMenus();
    QWidget* creaCabecera();
    void creaPaginas();
    QWidget* pagina(int indice, const QString& titulo, QWidget* contenido,
                    QLabel** etiqueta = nullptr);
    void FormCreate();
    void ponTitulosSorteo();
    void sorteoTerminado(int numSorteo, bool conIncidencias);
    void sorteoElegidoCambiado(int numSorteo);
    // The one way the working draw changes: kept here and told to the draw page.
    void ponSorteoDeTrabajo(int numSorteo);
    // The results and printing pages open the working draw.
    void muestraSorteoDeTrabajo();
    // The draws known to the pages are gone (a new census, every draw deleted): no page may
    // keep offering, showing or exporting them.
    void olvidaSorteos();
    // After a void run: back to Pg1 to correct the requirements.
    void corregirDatosGenerales();
    void ponSorteoNulo(bool nulo);
    void borraTemporales();

    QString m_carpeta;
    bool m_lPermitidoElAcceso = false;
    bool m_enOperacion = false;
    int m_sorteoDeTrabajo = 0;
    // A run ended void: on Pg6 only Terminar is offered.
    bool m_sorteoNulo = false;

    int bCharFun = 169;
    bool lCharFun = true;
    QTimer* TimerFun;

    QLabel* lbC;
    QFrame* shPagina;
    QLabel* lbPagina;
    QLabel* lbCharFun;
    QPushButton* btPrevio;
    QPushButton* btSiguiente;
    QPushButton* btTerminar;
    QToolBar* Toolbar971;
    QStackedWidget* Notebook1;
    QLabel* m_tituloPg5;
    QLabel* m_tituloPg7;
    QLabel* lbVersion;
    QLabel* lbEXE_Info;
    QLabel* lbOS_Info;

    // Toolbar buttons (their QToolButton carries the objectName) and menu entries.
    QAction* m_acAcercaDe;
    QAction* m_acCerrar;
    QAction* m_acHelp;
    QAction* m_acClaves;
    QAction* m_acWord;
    QAction* m_acSorteo;
    QAction* m_acListaElectores;
    QAction* m_acSiempreVisible;
    QAction* m_acCorreo;
    QAction* miAcercaDe;
    QAction* miSalir;
    QAction* miAyuda;
    QAction* miClaves;
    QAction* miWord;
    QAction* miSorteo;
    QAction* miListaElectores;
    QAction* miSiempreVisible;
    QAction* miCorreo;

    PaginaDatosGenerales* m_datos;
    PaginaCenso* m_censo;
    PaginaMesas* m_mesas;
    PaginaSorteos* m_sorteos;
    PaginaResultados* m_resultados;
    PaginaIncidencias* m_incidencias;
    PaginaImpresos* m_impresos;
    PaginaListas* m_listas;
};
