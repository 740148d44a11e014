#pragma once

#include "documents/InformeMesas.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QToolButton;
class VisorInforme;

// The preview window of the station reports ("Vista Previa"): the page viewer ppViewer1 with
// its status line, and the "Documento" tool bar (print, zoom, paging, interrupt, close, page
// and zoom fields) plus saving as PDF. The report is generated while the window is already
// up: the first page shows as soon as it is laid out, the rest follow in the background and
// "Interrumpir" stops them. It opens maximised, does not block the main window, and frees
// itself when closed.
class TVRBPrev : public QMainWindow
{
    Q_OBJECT
public:
    explicit TVRBPrev(QWidget* parent = nullptr);
    ~TVRBPrev() override;

    // Folder the "Guardar como PDF" dialog starts in.
    void setCarpetaPdf(const QString& carpeta) { m_carpetaPdf = carpeta; }
    // Shows the window and generates `informe` from `fuente` into it.
    void muestraInforme(std::shared_ptr<InformeMesas> informe,
                        std::unique_ptr<FuenteFilasInforme> fuente, const QString& nombre);

    VisorInforme* visor() const { return ppViewer1; }
    bool generando() const;

    // Tool bar handlers.
    void btImprimirClick();
    void btGuardarPdfClick();
    void btInterrumpirClick();
    void edPaginaEnter();
    void SizerChange();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void generaTramo();
    void terminaGeneracion(bool interrumpida);
    void ocupadoCambiado(bool ocupado);
    void zoomCambiado(double porcentaje);
    void pulsaAjuste(QAction* accion);
    // Printing and saving need every page: a report still being generated is finished first;
    // one stopped with "Interrumpir" is finished only if the clerk says so, and one whose
    // reading failed is refused. `accion` ("imprimir", "guardar") goes into the messages.
    bool completaGeneracion(const QString& accion);

    VisorInforme* ppViewer1;
    QLabel* pnlStatusBar;
    QToolBar* m_barra;
    QAction* m_acImprimir;
    QAction* m_acAjustePagina;
    QAction* m_acAjusteAncho;
    QAction* m_acTamano100;
    QActionGroup* m_ajustes;
    QAction* m_acPrimera;
    QAction* m_acAnterior;
    QAction* m_acSiguiente;
    QAction* m_acUltima;
    QAction* m_acInterrumpir;
    QAction* m_acCerrar;
    QAction* m_acGuardarPdf;
    QLineEdit* m_edPagina;
    QLineEdit* m_Sizer;
    QToolButton* m_SizerMas;
    QToolButton* m_SizerMenos;

    std::shared_ptr<InformeMesas> m_informe;
    std::unique_ptr<FuenteFilasInforme> m_fuente;
    QTimer* m_generador;
    QString m_nombre;
    QString m_carpetaPdf;
    bool m_ajustandoZoom = false;
};
