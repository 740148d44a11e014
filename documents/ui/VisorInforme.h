#pragma once

#include "documents/InformeMesas.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

// The page viewer of the report preview: shows one page at a time, painted when it is shown
// (only the page on screen is ever painted, whatever the report's size), at a zoom given as a
// percentage of the paper's real size or fitted to the window.
class VisorInforme : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Ajuste
    {
        Ninguno,
        Pagina,
        Ancho
    };

    explicit VisorInforme(QWidget* parent = nullptr);

    void setInforme(std::shared_ptr<const InformeMesas> informe);
    // Absolute page number shown (1-based); 0 while there is none.
    int pagina() const { return m_pagina; }
    int paginas() const;
    // Moves to page n, kept within the pages there are.
    void irAPagina(int n);
    void primera() { irAPagina(1); }
    void anterior() { irAPagina(m_pagina - 1); }
    void siguiente() { irAPagina(m_pagina + 1); }
    void ultima() { irAPagina(paginas()); }

    double zoom() const { return m_zoom; }
    // A fixed zoom in percent; no fitting to the window.
    void setZoom(double porcentaje);
    // Fit to the window (whole page or page width), or 100 %.
    void setAjuste(Ajuste ajuste);
    Ajuste ajuste() const { return m_ajuste; }

    // The report gained pages (it is still being generated) or finished.
    void paginasCambiadas();
    bool ocupado() const { return m_ocupado; }
    void setOcupado(bool ocupado);
    void setInterrumpido(bool interrumpido);
    QString estado() const { return m_estado; }
    // Times a page was painted (the preview never paints more than it shows).
    int paginasPintadas() const { return m_pintadas; }

signals:
    void paginaCambiada(int pagina);
    void zoomCambiado(double porcentaje);
    void estadoCambiado(const QString& texto);
    void ocupadoCambiado(bool ocupado);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QSizeF papelMm() const;
    QSize tamanoPagina() const;
    void aplicaAjuste();
    void actualizaBarras();
    void actualizaEstado();
    const QImage& imagenPagina();

    std::shared_ptr<const InformeMesas> m_informe;
    int m_pagina = 0;
    double m_zoom = 100.0;
    Ajuste m_ajuste = Ajuste::Ninguno;
    bool m_ocupado = false;
    bool m_interrumpido = false;
    QString m_estado;
    QImage m_imagen;
    int m_imagenPagina = -1;
    double m_imagenZoom = 0;
    int m_pintadas = 0;
};
