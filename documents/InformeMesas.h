#pragma once

#include "documents/Modelo.h"

#include "draw/DatosGenerales.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QSqlQuery;

// The station reports the program lays out itself: the communication of the stations'
// composition "N.2" (A4 landscape, once for the zone board and once more for the judge) and
// the constitution record "C-7.3" (A4 portrait). A banded report: per station a heading block,
// one row per person (rows grow when a text wraps), the station's signature block; each
// station starts a page and the heading repeats on every page of a station that overflows.
//
// The work is split in two so that a city's report (thousands of pages) opens at once:
// pagination decides in one pass, station by station as the rows arrive, which rows and bands
// go on which page; any page is then painted by its number, on any paint device (PDF, printer,
// an image for the screen or for tests). Nothing here uses widgets.

// A report is made for one of the two report models (Modelo::N2 or Modelo::C73).
using ModeloInforme = Modelo;

// The columns of a RESULT row that the reports print.
struct FilaInforme
{
    QString distrito;
    QString seccion;
    QString mesa;
    QString nombre;
    QString apellido1;
    QString apellido2;
    QString identificador;
    QString ordenEnListas;
    QString domicilio1;
    QString domicilio2;
    QString pv;
    QString ts;
    int orpv = 0;
    int orts = 0;
};

// Where the rows come from, one at a time, in the report's order. False at the end (or when
// reading failed: error() then says why).
class FuenteFilasInforme
{
public:
    virtual ~FuenteFilasInforme() = default;
    virtual bool siguiente(FilaInforme* fila) = 0;
    virtual QString error() const { return {}; }
};

// Rows from the notice selection. The query must be active; when it is already positioned on
// a row (the caller looked whether the selection was empty) that row comes first.
class FuenteConsultaInforme : public FuenteFilasInforme
{
public:
    explicit FuenteConsultaInforme(std::unique_ptr<QSqlQuery> consulta);
    ~FuenteConsultaInforme() override;
    bool siguiente(FilaInforme* fila) override;
    QString error() const override { return m_error; }

private:
    std::unique_ptr<QSqlQuery> m_q;
    QVector<int> m_columnas;
    bool m_primera = true;
    QString m_error;
};

// One thing painted on a page, in millimetres from the paper's top-left corner. A frame, a
// text, or both (a framed cell). Kept apart from the painting so that tests can check what
// goes where without reading pixels.
struct ElementoPagina
{
    QRectF rect; // mm
    QString texto;
    double puntos = 0; // font size in points
    bool negrita = false;
    bool subrayado = false;
    bool marco = false;
    int alineacion = 0; // Qt::Alignment flags; Qt::TextWordWrap for texts that wrap
    // A one-line text wider than its box is condensed to fit it rather than cut or wrapped.
    bool condensar = false;
};

class InformeMesas
{
public:
    InformeMesas(ModeloInforme modelo, const DatosGenerales& generales);

    ModeloInforme modelo() const { return m_modelo; }
    // Paper, orientation, and no printer margins: every position is measured from the
    // paper's corner and the report keeps its own margins.
    QPageLayout disenoPagina() const;

    // Adds the next row (rows of one station arrive together). A station is paginated as soon
    // as the first row of the next one arrives.
    void anadeFila(const FilaInforme& fila);
    // No more rows: paginates the last station and, for N.2, the judge's copy of all of them.
    void termina();
    bool terminado() const { return m_terminado; }

    // Reads every row of a source and finishes; progress after every station. False when the
    // source failed (its error()) or the progress callback asked to stop (returns false).
    bool generaDesde(FuenteFilasInforme& fuente, const std::function<bool(int filas)>& seguir = {});

    int filas() const { return m_filas.size(); }
    int estaciones() const { return m_estaciones.size(); }
    // Pages paginated so far (all of them once terminado()).
    int paginas() const { return m_paginas.size(); }
    // Whether page n belongs to the judge's copy of N.2.
    bool esCopiaJuez(int pagina) const;

    // What page n (0-based) holds.
    QVector<ElementoPagina> elementosPagina(int pagina) const;
    // Paints page n on the painter's device, whose origin is the paper's corner; one
    // millimetre is the device's logical resolution / 25.4 pixels, so the same call serves a
    // 1200 dpi PDF, a printer and a screen image.
    void pintaPagina(QPainter& pintor, int pagina) const;

    // The texts of this report's model: upper-casing of the board's data (every letter, so
    // that "Alegría-Dulantzi" prints as "ALEGRÍA-DULANTZI").
    static QString mayusculas(const QString& texto);
    // The family the design names; mapped to the metric-compatible Liberation Sans.
    static QFont fuente(double puntos, bool negrita = false);

private:
    struct Banda
    {
        int fila;         // row the band prints (first row of the group for a TS header)
        bool cabeceraTs;  // C-7.3 header of the titular/substitute group
        double alto;      // mm
        int lineasDomicilio1 = 1; // N.2: lines of the first address line, as paginated
    };
    struct Estacion
    {
        int filaDesde;
        int bandaDesde;
        int bandaHasta;
    };
    struct Pagina
    {
        int estacion;
        int bandaDesde;
        int bandaHasta;
        bool pie;
        bool copiaJuez;
    };

    void cierraEstacion();
    void paginaEstacion(int estacion, bool copiaJuez);
    double altoFila(const FilaInforme& f, int* lineasDomicilio1) const;
    double altoCabecera(bool copiaJuez) const;
    double altoPie() const;
    double altoUtil() const;
    double margenSuperior() const;

    void cabeceraN2(QVector<ElementoPagina>& e, const FilaInforme& f, double y,
                    bool copiaJuez) const;
    void filaN2(QVector<ElementoPagina>& e, const FilaInforme& f, double y, double alto,
                int lineasDomicilio1) const;
    void pieN2(QVector<ElementoPagina>& e, double y, bool copiaJuez) const;
    void cabeceraC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const;
    void grupoTsC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const;
    void filaC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const;
    void pieC73(QVector<ElementoPagina>& e, double y) const;

    ModeloInforme m_modelo;
    DatosGenerales m_generales;
    QString m_circMayus;
    QString m_municipioMayus;
    QVector<FilaInforme> m_filas;
    QVector<Banda> m_bandas;
    QVector<Estacion> m_estaciones;
    QVector<Pagina> m_paginas;
    int m_filaEstacion = 0; // first row of the station still open
    bool m_terminado = false;
};

// Paints pages desde..hasta (1-based, both included) on a paged device already set up with
// the report's page layout, a new page between two. `seguir` is asked after every page
// (pages done, pages to do) and stops the run when it returns false. Returns the pages
// painted; -1 with *error when the device could not be painted on.
int ImprimeInforme(const InformeMesas& informe, QPagedPaintDevice& dispositivo, int desde,
                   int hasta, const std::function<bool(int hechas, int total)>& seguir = {},
                   QString* error = nullptr);

// Writes the whole report as a PDF with its fonts embedded, through a temporary file that
// replaces `ruta` only when everything was written. False with a Spanish message otherwise.
bool GuardaInformePdf(const InformeMesas& informe, const QString& ruta, QString* error,
                      const std::function<bool(int hechas, int total)>& seguir = {});
