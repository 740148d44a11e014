#include "documents/InformeMesas.h"
#include "documents/CompresionPdf.h"
#include "util/SalidaFichero.h"

#include "documents/TextosCargo.h"
#include "store/Conexion.h"
#include "util/Fechas.h"
#include "util/Texto.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <QCoreApplication>
#include <deque>
#include <mutex>

namespace {

// Page setup: N.2 on A4 landscape, C-7.3 on A4 portrait; the report's own margins.
constexpr double kMargenSuperior = 6.35;
constexpr double kMargenInferiorN2 = 6.35;
constexpr double kMargenInferiorC73 = 8.0;
constexpr double kAltoPapelN2 = 210.0;
constexpr double kAltoPapelC73 = 297.0;

// N.2 bands.
constexpr double kCabeceraN2 = 67.2;
// The judge's heading is 1.86 mm taller, so the same station can break at a different row in each
// copy.
constexpr double kCabeceraJuezN2 = 69.06;
constexpr double kFilaN2 = 9.26;
constexpr double kPieN2 = 40.2;
// Columns of N.2: left edge and width of each framed cell.
struct Columna
{
    double x;
    double ancho;
    const char* titulo;
};
// Each cell ends 0.2 or 0.3 mm inside the next one, so neighbouring frames merge into one line:
// the first ends at 60.3 and the second starts at 60.1. altoFila and filaN2 address the columns by
// index, so the order matters.
constexpr Columna kColumnasN2[] = {
    {13.5, 46.8, "CARGO EN LA MESA"}, {60.1, 41.0, "1º APELLIDO"}, {100.8, 41.0, "2º APELLIDO"},
    {141.6, 32.8, "NOMBRE"},          {174.1, 15.6, "D.N.I."},     {189.4, 16.9, "NºELECTOR"},
    {206.1, 74.1, "D I R E C C I Ó N"}};
constexpr double kTextoFilaN2 = 2.1;       // texts of a row, below its top
constexpr double kSegundaDireccion = 5.3;  // second address line, below the row's top
// Has to equal the size medidas() uses for N.2, or the heights reserved would not be those of the
// texts drawn.
constexpr double kPuntosFilaN2 = 7.0;
// Texts inside a framed cell keep clear of its frame by this much.
constexpr double kSangria = 0.8;

// C-7.3 bands. The heading ends with the SECCION/MESA line (84.7 mm) and a caption's text
// with 7.9 mm: their blank below is kept short so that an ordinary station of nine members
// (four captions) fits on one page with its signature block, whose blank is the space
// for the signatures and stays whole.
constexpr double kCabeceraC73 = 86.5;
// With the heights around it, nine members under four captions take 86.5 + 4 × 11.6 + 9 × 7.1 +
// 69.3 = 266.1 mm of the 282.65 usable, which leaves room for two more rows of minimum height.
constexpr double kGrupoTsC73 = 11.6;
constexpr double kFilaC73 = 7.1;
constexpr double kPieC73 = 69.3;
constexpr double kTextoFilaC73 = 1.6;

// Widths are measured once at a fixed resolution with hinting off, so that line breaks (and
// therefore pagination) do not depend on the device a page is later painted on.
constexpr double kDpiMedida = 1200.0;

// A one-pixel image that serves just to lend its resolution to the font metrics. 1200 dots per
// inch over 0.0254 m gives 47244 dots per metre.
const QImage& dispositivoMedida()
{
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = qRound(kDpiMedida / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return imagen;
}

// Lines a text takes in a box `ancho` mm wide when it wraps at word boundaries.
int lineas(const QFontMetricsF& fm, const QString& texto, double ancho)
{
    // An empty text still counts as one line, so a blank first address keeps its place above the
    // second.
    if (texto.isEmpty())
        return 1;
    // Millimetres to pixels of the measuring device: a surname cell with 39.4 mm for text gives
    // 39.4 × 1200 / 25.4, about 1861 px.
    const double px = ancho * kDpiMedida / 25.4;
    if (fm.horizontalAdvance(texto) <= px)
        return 1;
    // The box is practically endless downwards, so its used height grows with the lines. Dividing
    // by the line spacing and rounding absorbs the small difference between that height and a
    // whole number of spacings.
    const QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e9), Qt::TextWordWrap, texto);
    return std::max(1, int(std::lround(r.height() / fm.lineSpacing())));
}

double interlineado(const QFontMetricsF& fm) { return fm.lineSpacing() * 25.4 / kDpiMedida; }

// The fonts whose widths decide line breaks, measured once: pagination asks for every row.
struct Medidas
{
    QFontMetricsF normal;  // N.2 post column
    QFontMetricsF negrita; // N.2 other columns
    QFontMetricsF c73;     // C-7.3 rows
    double interlineadoNegrita; // mm
};

const Medidas& medidas()
{
    static const Medidas m = [] {
        const QFontMetricsF negrita(InformeMesas::fuente(7.0, true), &dispositivoMedida());
        return Medidas{QFontMetricsF(InformeMesas::fuente(7.0), &dispositivoMedida()), negrita,
                       QFontMetricsF(InformeMesas::fuente(8.0), &dispositivoMedida()),
                       interlineado(negrita)};
    }();
    return m;
}

// Width in mm that a one-line text takes on the measuring device: it decides whether the text
// is condensed to fit its box. Every page asks again for its heading and post texts, and a
// city's report has thousands of pages; shaping each text once more only to ask cost about as
// much as painting it. So:
// - a text of Latin letters whose characters' advances add up to clearly less than its box
//   fits without being shaped: with kerning off, shaping such a text never makes it wider than
//   the sum of its characters' advances (a ligature only makes it narrower);
// - any other text is shaped, and the width is remembered per font and text (a bounded
//   memory: the texts that come back are the fixed ones, the posts and the heading's values).
class MedidaLineas
{
public:
    static MedidaLineas& instancia()
    {
        static MedidaLineas m;
        return m;
    }

    // Whether the text surely fits in `anchoMm` without shaping it; false means "shape it".
    bool cabeSeguro(const QString& texto, double puntos, bool negrita, double anchoMm)
    {
        const std::lock_guard<std::mutex> cierre(m_cierre);
        const Fuente& f = fuenteDe(puntos, negrita);
        double suma = 0;
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            if (u >= kCaracteres || f.avance[u] < 0)
                return false;
            suma += f.avance[u];
        }
        return suma * 25.4 / kDpiMedida <= anchoMm * (1 - kHolgura);
    }

    double ancho(const QString& texto, double puntos, bool negrita)
    {
        const std::lock_guard<std::mutex> cierre(m_cierre);
        Fuente& f = fuenteDe(puntos, negrita);
        const auto it = f.anchos.constFind(texto);
        if (it != f.anchos.constEnd())
            return *it;
        if (f.anchos.size() >= kRecordados)
            f.anchos.clear();
        const double mm = f.medida.horizontalAdvance(texto) * 25.4 / kDpiMedida;
        f.anchos.insert(texto, mm);
        return mm;
    }

private:
    // Latin-1 and Latin Extended-A: Spanish, Catalan, Galician and Basque names.
    static constexpr char16_t kCaracteres = 0x180;
    // Margin against any rounding between the advances of single characters and of a run.
    static constexpr double kHolgura = 0.03;
    static constexpr int kRecordados = 4096;

    struct Fuente
    {
        double puntos;
        bool negrita;
        QFontMetricsF medida;
        std::array<double, kCaracteres> avance; // pixels of the measuring device; -1: shape
        QHash<QString, double> anchos;          // mm
    };

    Fuente& fuenteDe(double puntos, bool negrita)
    {
        for (Fuente& f : m_fuentes)
            if (f.puntos == puntos && f.negrita == negrita)
                return f;
        Fuente f{puntos, negrita,
                 QFontMetricsF(InformeMesas::fuente(puntos, negrita), &dispositivoMedida()), {}, {}};
        for (char16_t u = 0; u < kCaracteres; ++u) {
            const QChar c(u);
            // Controls, and characters the font lacks (another font would draw them).
            const bool simple = c.isPrint() && c.category() != QChar::Mark_NonSpacing &&
                                f.medida.inFont(c);
            f.avance[u] = simple ? f.medida.horizontalAdvance(c) : -1;
        }
        m_fuentes.push_back(std::move(f));
        return m_fuentes.back();
    }

    std::mutex m_cierre;
    std::deque<Fuente> m_fuentes; // a handful of sizes; references stay valid as it grows
};

// Builds a text element from millimetres and points; an alignment of 0 stands for top left.
// Leaving out the wrap flag also marks the text for condensing, so the choice of alignment decides
// whether pintaPagina narrows a long text or breaks it.
ElementoPagina texto(double x, double y, double ancho, double alto, const QString& t,
                     double puntos, bool negrita = false, int alineacion = 0)
{
    ElementoPagina e;
    e.rect = QRectF(x, y, ancho, alto);
    e.texto = t;
    e.puntos = puntos;
    e.negrita = negrita;
    e.alineacion = alineacion ? alineacion : int(Qt::AlignLeft | Qt::AlignTop);
    // One-line texts never lose letters at their box's edge.
    e.condensar = !(e.alineacion & Qt::TextWordWrap);
    return e;
}

ElementoPagina marco(double x, double y, double ancho, double alto)
{
    ElementoPagina e;
    e.rect = QRectF(x, y, ancho, alto);
    e.marco = true;
    return e;
}

// "En ..." texts of C-7.3 fill their fields with blanks to a fixed number of characters.
QString rellenaDerecha(const QString& t, int ancho)
{
    // Counts characters, not width: a name of 6 filled to 80 gets 74 blanks. A longer text is
    // returned whole, not cut.
    return t.size() >= ancho ? t : t + QString(ancho - t.size(), QLatin1Char(' '));
}

// Compares the texts exactly, so "1" and "01" would be two different sections.
bool mismaEstacion(const FilaInforme& a, const FilaInforme& b)
{
    return a.distrito == b.distrito && a.seccion == b.seccion && a.mesa == b.mesa;
}

} // namespace

// --- Rows from the store -------------------------------------------------------------------

FuenteConsultaInforme::FuenteConsultaInforme(std::unique_ptr<QSqlQuery> consulta)
    : m_q(std::move(consulta))
{
    const QSqlRecord r = m_q->record();
    // The order of this list is the index siguiente() reads by: 0 is DISTRITO, 3 is NOMBRE, 13 is
    // ORTS. A column the query lacks is kept as -1 and later read as empty text, so queries with
    // fewer columns also work.
    for (const char* c : {"DISTRITO", "SECCION", "MESA", "NOMBRE", "APELLIDO1", "APELLIDO2",
                          "IDENTIFICADOR", "ORDENENLISTAS", "DOMICILIOELECTOR1",
                          "DOMICILIOELECTOR2", "PV", "TS", "ORPV", "ORTS"})
        m_columnas << r.indexOf(QLatin1String(c));
    // A query already standing on a row must hand that row over before moving on, or the first
    // person would be lost.
    m_primera = m_q->isValid();
}

FuenteConsultaInforme::~FuenteConsultaInforme() = default;

bool FuenteConsultaInforme::siguiente(FilaInforme* f)
{
    if (m_primera)
        m_primera = false;
    else if (!m_q->next()) {
        // next() returns false both at the end and on a failure; the text kept here tells the two
        // apart.
        if (m_q->lastError().isValid())
            m_error = m_q->lastError().text();
        return false;
    }
    auto v = [this](int i) {
        const int c = m_columnas.at(i);
        return c < 0 ? QString() : m_q->value(c).toString().trimmed();
    };
    f->distrito = v(0);
    f->seccion = v(1);
    f->mesa = v(2);
    f->nombre = v(3);
    f->apellido1 = v(4);
    f->apellido2 = v(5);
    f->identificador = v(6);
    f->ordenEnListas = v(7);
    f->domicilio1 = v(8);
    f->domicilio2 = v(9);
    f->pv = v(10);
    f->ts = v(11);
    // Empty or non-numeric text becomes 0.
    f->orpv = v(12).toInt();
    f->orts = v(13).toInt();
    return true;
}

// --- Report --------------------------------------------------------------------------------

InformeMesas::InformeMesas(ModeloInforme modelo, const DatosGenerales& generales)
    : m_modelo(modelo), m_generales(generales), m_circMayus(mayusculas(generales.circ)),
      m_municipioMayus(mayusculas(generales.municipioAyto))
{
}

QString InformeMesas::mayusculas(const QString& texto) { return texto.toUpper(); }

QFont InformeMesas::fuente(double puntos, bool negrita)
{
    // Registered once, before the first font is made. Where Arial is missing Qt then takes
    // Liberation Sans, whose letters have the same widths, so the line breaks stay where they
    // were.
    static const bool sustituida = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(sustituida);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    // Without hinting or kerning, widths grow evenly with the size, which lets pintaPagina draw at
    // one scale what was measured at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QPageLayout InformeMesas::disenoPagina() const
{
    // The margins are zero because the elements carry positions from the edge of the paper; the
    // report's own margins are already in those positions and in altoUtil().
    return QPageLayout(QPageSize(QPageSize::A4),
                       m_modelo == ModeloInforme::N2 ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

double InformeMesas::margenSuperior() const { return kMargenSuperior; }

// Height left for heading, bands and signature block: 210 - 6.35 - 6.35 = 197.3 mm for N.2 and 297
// - 6.35 - 8 = 282.65 mm for C-7.3.
double InformeMesas::altoUtil() const
{
    return m_modelo == ModeloInforme::N2 ? kAltoPapelN2 - kMargenSuperior - kMargenInferiorN2
                                         : kAltoPapelC73 - kMargenSuperior - kMargenInferiorC73;
}

double InformeMesas::altoCabecera(bool copiaJuez) const
{
    if (m_modelo == ModeloInforme::C73)
        return kCabeceraC73;
    return copiaJuez ? kCabeceraJuezN2 : kCabeceraN2;
}

double InformeMesas::altoPie() const { return m_modelo == ModeloInforme::N2 ? kPieN2 : kPieC73; }

double InformeMesas::altoFila(const FilaInforme& f, int* lineasDomicilio1) const
{
    *lineasDomicilio1 = 1;
    if (m_modelo == ModeloInforme::C73) {
        const QFontMetricsF& fm = medidas().c73;
        const QString persona = f.nombre + u' ' + f.apellido1 + u' ' + f.apellido2;
        const int n = MedidaLineas::instancia().cabeSeguro(persona, 8.0, false, 91.0)
                          ? 1
                          : lineas(fm, persona, 91.0);
        return std::max(kFilaC73, kTextoFilaC73 + n * interlineado(fm) + 0.8);
    }
    // A row grows when one of its texts wraps in its cell.
    const QFontMetricsF& normal = medidas().normal;
    const QFontMetricsF& negrita = medidas().negrita;
    const double lh = interlineado(negrita);
    auto n = [&](int c, const QString& t, const QFontMetricsF& fu) {
        const double ancho = kColumnasN2[c].ancho - 2 * kSangria;
        return MedidaLineas::instancia().cabeSeguro(t, kPuntosFilaN2, true, ancho)
                   ? 1
                   : lineas(fu, t, ancho);
    };
    Q_UNUSED(normal);
    int maximo = std::max({n(1, f.apellido1, negrita), n(2, f.apellido2, negrita),
                           n(3, f.nombre, negrita), n(4, f.identificador, negrita)});
    double fondo = kTextoFilaN2 + maximo * lh;
    *lineasDomicilio1 = n(6, f.domicilio1, negrita);
    const double segunda = std::max(kSegundaDireccion, kTextoFilaN2 + *lineasDomicilio1 * lh);
    fondo = std::max(fondo, segunda + n(6, f.domicilio2, negrita) * lh);
    return std::max(kFilaN2, fondo + 0.8);
}

void InformeMesas::anadeFila(const FilaInforme& fila)
{
    // m_filaEstacion is the first row of the open station. Just that row is compared, so rows must
    // arrive grouped: a station that comes back later is laid out as a new one, with its own
    // heading and signature block.
    if (m_filaEstacion < m_filas.size() && !mismaEstacion(m_filas.at(m_filaEstacion), fila))
        cierraEstacion();
    m_filas.append(fila);
}

void InformeMesas::cierraEstacion()
{
    if (m_filaEstacion >= m_filas.size())
        return;
    Estacion e;
    e.filaDesde = m_filaEstacion;
    e.bandaDesde = m_bandas.size();
    for (int i = m_filaEstacion; i < m_filas.size(); ++i) {
        const FilaInforme& f = m_filas.at(i);
        // C-7.3 groups the persons of a station by titular/substitute under a caption.
        if (m_modelo == ModeloInforme::C73 &&
            (i == m_filaEstacion || m_filas.at(i - 1).ts != f.ts))
            m_bandas.append({i, true, kGrupoTsC73});
        int lineasDomicilio1 = 1;
        const double alto = altoFila(f, &lineasDomicilio1);
        m_bandas.append({i, false, alto, lineasDomicilio1});
    }
    e.bandaHasta = m_bandas.size();
    m_estaciones.append(e);
    m_filaEstacion = m_filas.size();
    paginaEstacion(m_estaciones.size() - 1, false);
}

// Cuts the bands of a closed station into pages and adds them to m_paginas. Bands are shared
// between the copies and stay untouched; a page just records a range of them, its end excluded.
void InformeMesas::paginaEstacion(int estacion, bool copiaJuez)
{
    const Estacion& e = m_estaciones.at(estacion);
    const double util = altoUtil();
    const double cabecera = altoCabecera(copiaJuez);
    int desde = e.bandaDesde;
    // Counted from the top of the usable area, not of the paper; the heading is repeated on each
    // page and so is charged again after each cut.
    double y = cabecera;
    for (int b = e.bandaDesde; b < e.bandaHasta; ++b) {
        const double alto = m_bandas.at(b).alto;
        // The tolerance keeps rounding in the sums from breaking a page that fits exactly. The
        // second condition gives each page at least one band, so a band taller than the page does
        // not leave an empty one before it. With N.2 rows of 9.26 mm, 67.2 + 14 × 9.26 = 196.84
        // fits in 197.3, while the judge's heading of 69.06 leaves room for 13.
        if (y + alto > util + 1e-9 && b > desde) {
            m_paginas.append({estacion, desde, b, false, copiaJuez});
            desde = b;
            y = cabecera;
        }
        y += alto;
    }
    // The signature block follows the last person. When it does not fit, the C-7.3's last
    // person (with the caption of his group when it stands just above him) moves on with it,
    // so the signed page always names someone; the new page again starts with the heading.
    if (y + altoPie() > util + 1e-9 && desde < e.bandaHasta) {
        // Report N.2 keeps its own rule: its block goes on alone.
        int corte = m_modelo == ModeloInforme::C73 ? e.bandaHasta - 1 : desde;
        // Takes the caption along with its person. If bands 0 to 7 are on the page and 6 is a
        // caption, corte goes from 7 to 6: the page ends after band 5 and both move on.
        if (corte > desde && m_bandas.at(corte - 1).cabeceraTs)
            --corte;
        // For N.2 corte equals desde, so the other branch runs: the page keeps all its persons and
        // the block moves on without any.
        if (corte > desde) {
            m_paginas.append({estacion, desde, corte, false, copiaJuez});
            desde = corte;
        } else {
            // One person alone fills the page: the block cannot share it.
            m_paginas.append({estacion, desde, e.bandaHasta, false, copiaJuez});
            // Leaves an empty range, so the last page holds just the heading and the signature
            // block.
            desde = e.bandaHasta;
        }
    }
    // The station's last page and the one place where the signature block is requested, so each
    // copy of a station is signed once.
    m_paginas.append({estacion, desde, e.bandaHasta, true, copiaJuez});
}

void InformeMesas::termina()
{
    // A second run would append the judge's copies again.
    if (m_terminado)
        return;
    // The last station has no following row to close it.
    cierraEstacion();
    // The judge's copies come after all the ordinary pages, in the same order of stations. They
    // reuse the bands but are cut anew because their heading is taller.
    if (m_modelo == ModeloInforme::N2)
        for (int e = 0; e < m_estaciones.size(); ++e)
            paginaEstacion(e, true);
    m_terminado = true;
}

bool InformeMesas::generaDesde(FuenteFilasInforme& fuente, const std::function<bool(int)>& seguir)
{
    FilaInforme f;
    int n = 0;
    while (fuente.siguiente(&f)) {
        anadeFila(f);
        // Asks whether to go on at rows 256, 512 and so on, not at each one. A stop returns before
        // termina(), so the station being read has no pages yet.
        if (seguir && (++n % 256) == 0 && !seguir(n))
            return false;
    }
    // The loop ends alike at the last row and on a failed read. After a failure the report is left
    // unfinished: the open station is not paged and N.2 has no judge's copies.
    if (!fuente.error().isEmpty())
        return false;
    termina();
    return true;
}

bool InformeMesas::esCopiaJuez(int pagina) const
{
    return pagina >= 0 && pagina < m_paginas.size() && m_paginas.at(pagina).copiaJuez;
}

// --- What each band holds ------------------------------------------------------------------

void InformeMesas::cabeceraN2(QVector<ElementoPagina>& e, const FilaInforme& f, double y,
                              bool copiaJuez) const
{
    e << texto(13.5, y + (copiaJuez ? 4.8 : 5.0), 266.4, 9.0, m_generales.tipoEleccionesLargo,
               18, true, Qt::AlignHCenter | Qt::AlignTop);
    e << texto(13.5, y + 23.0, 266.4, 6.0,
               QStringLiteral("COMUNICACIÓN DE LA COMPOSICIÓN DE LAS MESAS"), 12);
    struct Caja
    {
        double x, ancho, anchoValor;
        const char* titulo;
        QString valor;
    };
    // The first five boxes repeat the edges and widths of kColumnasN2, so they line up with the
    // table below. The last spans two columns and ends where the addresses do: 189.4 + 90.8 =
    // 206.1 + 74.1 = 280.2.
    const Caja cajas[] = {
        {13.5, 46.8, 43.1, "Circunscripción Electoral", m_circMayus},
        {60.1, 41.0, 39.4, "Municipio", m_municipioMayus},
        {100.8, 41.0, 39.4, "Distrito Censal", f.distrito},
        {141.6, 32.8, 31.2, "Sección", f.seccion},
        {174.1, 15.6, 14.0, "Mesa", f.mesa},
        {189.4, 90.8, 89.2, "Junta Electoral de Zona de", datosgenerales::lugarJunta(m_generales.juntaDe)},
    };
    const double top = y + 29.6;
    for (const Caja& c : cajas) {
        e << marco(c.x, top, c.ancho, 14.3);
        e << texto(c.x + kSangria, top + 1.1, c.ancho - 2 * kSangria, 4.5,
                   QString::fromUtf8(c.titulo), 9);
        e << texto(c.x + kSangria, top + 8.0, c.anchoValor, 4.5, c.valor, 8, true);
    }
    e << texto(13.5, y + 45.0, 265.4, 3.7,
               QStringLiteral("De conformidad con lo previsto en el art. 26 de la Ley Orgánica del "
                              "Régimen Electoral General y a los efectos de lo establecido en los "
                              "artículos 27.5 y 101.2 de dicha Ley, han sido"),
               9);
    e << texto(13.5, y + 48.7, 265.4, 3.7,
               QStringLiteral("nombrados para los cargos que se indican de los/las electores/as "
                              "que a continuación se detallan:"),
               9);
    // The title cells end at 57.4 + 6.35 = 63.75 mm, which leaves 3.45 mm before the first row, or
    // 5.31 on the judge's copy.
    for (const Columna& c : kColumnasN2) {
        e << marco(c.x, y + 57.4, c.ancho, 6.35);
        e << texto(c.x + 0.3, y + 57.4, c.ancho - 0.6, 6.35, QString::fromUtf8(c.titulo), 8,
                   false, Qt::AlignCenter);
    }
}

void InformeMesas::filaN2(QVector<ElementoPagina>& e, const FilaInforme& f, double y,
                          double alto, int lineasDomicilio1) const
{
    const QString valores[] = {TextoCargoN2(f.pv, f.ts, f.orpv, f.orts),
                               f.apellido1,
                               f.apellido2,
                               f.nombre,
                               f.identificador,
                               f.mesa + f.ordenEnListas,
                               f.domicilio1};
    const double lh = medidas().interlineadoNegrita;
    for (int c = 0; c < 7; ++c) {
        const Columna& col = kColumnasN2[c];
        e << marco(col.x, y, col.ancho, alto);
        const int alin = c == 5 ? int(Qt::AlignHCenter | Qt::AlignTop)
                                : int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        const double ancho = col.ancho - 2 * kSangria;
        if (c == 0) {
            // The post texts are one line each; the longest are a little wider than the
            // column at this size, so they are condensed rather than broken.
            e << texto(col.x + kSangria, y + kTextoFilaN2, ancho, alto - kTextoFilaN2,
                       valores[c], kPuntosFilaN2);
            continue;
        }
        if (c < 6) {
            e << texto(col.x + kSangria, y + kTextoFilaN2, ancho, alto - kTextoFilaN2,
                       valores[c], kPuntosFilaN2, true, alin);
            continue;
        }
        const int n1 = lineasDomicilio1;
        const double segunda = std::max(kSegundaDireccion, kTextoFilaN2 + n1 * lh);
        e << texto(col.x + kSangria, y + kTextoFilaN2, ancho, n1 * lh, f.domicilio1,
                   kPuntosFilaN2, true, alin);
        e << texto(col.x + kSangria, y + segunda, ancho, alto - segunda, f.domicilio2,
                   kPuntosFilaN2, true, alin);
    }
}

void InformeMesas::pieN2(QVector<ElementoPagina>& e, double y, bool copiaJuez) const
{
    e << texto(174.6, y + 0.8, 30.0, 4.0, QStringLiteral("FIRMA"), 9);
    // The copies differ here just in whom they are addressed to.
    if (copiaJuez) {
        e << texto(15.3, y + 19.3, 145.5, 4.0, QStringLiteral("SR./A. JUEZ"), 9);
    } else {
        e << texto(13.5, y + 19.3, 91.5, 4.0,
                   QStringLiteral("SR/A PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE"), 9);
        e << texto(110.1, y + 19.3, 170.0, 4.0, datosgenerales::lugarJunta(m_generales.juntaDe), 9, true);
    }
    e << texto(13.5, y + 27.0, 20.0, 3.0, QStringLiteral("N.2"), 7);
}

void InformeMesas::cabeceraC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const
{
    // The title is centred over the boxes below it.
    e << texto(16.7, y + 1.3, 174.6, 7.5, m_generales.tipoEleccionesLargo, 16, true,
               Qt::AlignHCenter | Qt::AlignTop);
    struct Caja
    {
        double x, ancho;
        const char* titulo;
        QString valor;
        bool centrado;
    };
    const Caja cajas[] = {
        {16.7, 37.8, "Junta Electoral de Zona de", datosgenerales::lugarJunta(m_generales.juntaDe), false},
        {54.2, 36.2, "Distrito Censal", f.distrito, true},
        {90.2, 65.6, "Municipio", m_municipioMayus, false},
        {155.6, 35.7, "Circunscripción Electoral", m_circMayus, true},
    };
    const double top = y + 16.1;
    for (const Caja& c : cajas) {
        e << marco(c.x, top, c.ancho, 13.8);
        e << texto(c.x + kSangria, top + 1.0, c.ancho - 2 * kSangria, 3.5,
                   QString::fromUtf8(c.titulo), 7);
        e << texto(c.x + kSangria, top + 7.0, c.ancho - 2 * kSangria, 4.0, c.valor, 8, true,
                   c.centrado ? int(Qt::AlignHCenter | Qt::AlignTop) : 0);
    }
    // Without a valid draw date the day and the year are left blank instead of printing zeros.
    const QDate fecha = m_generales.fechaSorteo;
    const QString lugar =
        QStringLiteral("En ") + rellenaDerecha(m_municipioMayus, 80) + QStringLiteral(", a ") +
        (fecha.isValid() ? QString::number(fecha.day()) : QString()) + QStringLiteral(" de ") +
        rellenaDerecha(NombreMes(fecha), 12) + QStringLiteral(" de ") +
        (fecha.isValid() ? QString::number(fecha.year()) : QString()) +
        QStringLiteral(", siendo las ") + m_generales.horaSorteo + QStringLiteral(" horas,");
    // The line ends in a split word that the next fixed text completes ("cum-" and "plimiento"),
    // so these lines must keep their breaks.
    const QString linea2 = QStringLiteral("reunido el Ayuntamiento de ") +
                           rellenaDerecha(m_municipioMayus, 66) +
                           QStringLiteral(", en sesión pública, a fin de dar cum-");
    // No wrap flag: a line padded beyond 180 mm is narrowed to fit instead of flowing onto the one
    // below.
    const int sinCorte = int(Qt::AlignLeft | Qt::AlignTop);
    e << texto(16.7, y + 43.1, 180.0, 4.0, lugar, 9, false, sinCorte);
    e << texto(16.7, y + 48.2, 180.0, 4.0, linea2, 9, false, sinCorte);
    e << texto(16.7, y + 53.2, 180.0, 4.0,
               QStringLiteral("plimiento a lo indicado en el art.º 26 de la vigente Ley Orgánica "
                              "del Régimen Electoral General."),
               9);
    e << texto(16.7, y + 59.8, 180.0, 4.0,
               QStringLiteral("Cumplidas todas las formalidades legales establecidas, este "
                              "Ayuntamiento ha formado las Mesas Electorales que se indican,"),
               9);
    e << texto(16.7, y + 64.6, 180.0, 4.0,
               QStringLiteral("con las personas que se expresan y para los cargos que se "
                              "reseñan."),
               9);
    e << texto(16.7, y + 80.2, 24.0, 4.5, QStringLiteral("SECCION"), 10, true);
    e << texto(41.0, y + 80.2, 20.0, 4.5, f.seccion, 10, true, Qt::AlignHCenter | Qt::AlignTop);
    e << texto(70.4, y + 80.2, 17.0, 4.5, QStringLiteral("MESA"), 10, true);
    e << texto(87.8, y + 80.2, 10.0, 4.5, f.mesa, 10, true, Qt::AlignHCenter | Qt::AlignTop);
}

void InformeMesas::grupoTsC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const
{
    // Anything other than "T", an empty ts included, goes under SUPLENTES.
    ElementoPagina t = texto(17.5, y + 3.4, 60.0, 4.5,
                             f.ts == QLatin1String("T") ? QStringLiteral("TITULARES")
                                                        : QStringLiteral("SUPLENTES"),
                             10, true);
    t.subrayado = true;
    e << t;
}

void InformeMesas::filaC73(QVector<ElementoPagina>& e, const FilaInforme& f, double y) const
{
    const double t = y + kTextoFilaC73;
    e << texto(20.6, t, 34.0, 3.5, TextoCargoC73(f.pv, f.ts, f.orpv), 8);
    // The name wraps at the 91.0 mm altoFila measures with.
    e << texto(55.0, t, 91.0, kFilaC73, f.nombre + u' ' + f.apellido1 + u' ' + f.apellido2, 8,
               false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    e << texto(146.6, t, 24.0, 3.5, QStringLiteral("D.N.I. ") + f.identificador, 8);
    // Passing through a number drops leading zeros, so "0042" prints as 42, whereas N.2 prints the
    // text as stored.
    e << texto(170.4, t, 30.0, 3.5,
               QStringLiteral("ELECTOR N.º ") + QString::number(f.ordenEnListas.toInt()), 8);
}

void InformeMesas::pieC73(QVector<ElementoPagina>& e, double y) const
{
    // From 11.9 mm, where this text ends, to the addressee at 55.3 the band stays blank for the
    // signatures.
    e << texto(94.2, y + 7.4, 30.0, 4.5, QStringLiteral("(FIRMA)"), 10);
    e << texto(16.7, y + 55.3, 180.0, 4.0,
               QStringLiteral("SR/A. PRESIDENTE/A DE LA JUNTA ELECTORAL DE ZONA DE ") +
                   datosgenerales::lugarJunta(m_generales.juntaDe),
               9);
    e << texto(14.8, y + 66.4, 20.0, 3.0, QStringLiteral("C-7.3"), 6);
}

QVector<ElementoPagina> InformeMesas::elementosPagina(int pagina) const
{
    QVector<ElementoPagina> e;
    if (pagina < 0 || pagina >= m_paginas.size())
        return e;
    const Pagina& p = m_paginas.at(pagina);
    const Estacion& est = m_estaciones.at(p.estacion);
    const FilaInforme& primera = m_filas.at(est.filaDesde);
    double y = margenSuperior();
    if (m_modelo == ModeloInforme::N2)
        cabeceraN2(e, primera, y, p.copiaJuez);
    else
        cabeceraC73(e, primera, y);
    y += altoCabecera(p.copiaJuez);
    for (int b = p.bandaDesde; b < p.bandaHasta; ++b) {
        const Banda& banda = m_bandas.at(b);
        const FilaInforme& f = m_filas.at(banda.fila);
        if (m_modelo == ModeloInforme::N2)
            filaN2(e, f, y, banda.alto, banda.lineasDomicilio1);
        else if (banda.cabeceraTs)
            grupoTsC73(e, f, y);
        else
            filaC73(e, f, y);
        y += banda.alto;
    }
    if (p.pie) {
        if (m_modelo == ModeloInforme::N2)
            pieN2(e, y, p.copiaJuez);
        else
            pieC73(e, y);
    }
    return e;
}

void InformeMesas::pintaPagina(QPainter& pintor, int pagina) const
{
    // The page is laid out once at the resolution it was measured at and painted scaled to
    // the device: text then takes the widths it was measured with on screen at any zoom as on
    // paper, so a value that fits in the PDF never wraps or is cut on screen.
    const QPaintDevice* d = pintor.device();
    const double escalaX = d->logicalDpiX() / kDpiMedida;
    const double escalaY = d->logicalDpiY() / kDpiMedida;
    const double k = kDpiMedida / 25.4;
    auto px = [&](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    pintor.save();
    pintor.scale(escalaX, escalaY);
    // Point sizes go through the device's resolution; this one gives the font the size in
    // pixels it has on the measuring device.
    const double puntosMedida = kDpiMedida / d->logicalDpiY();
    // Frames: 0.2 mm, never thinner than one pixel of the device.
    pintor.setPen(QPen(Qt::black, std::max(1.0 / escalaX, 0.2 * k)));
    pintor.setBrush(Qt::NoBrush);
    double puntos = -1;
    bool negrita = false, subrayado = false;
    int estiramiento = 100;
    // A page goes back and forth between a few fonts (posts, persons' data, frames' titles):
    // each is made once per page.
    struct FuentePintada
    {
        double puntos;
        bool negrita, subrayado;
        int estira;
        QFont fuente;
    };
    QVarLengthArray<FuentePintada, 8> fuentes;
    auto fuentePintada = [&](double pt, bool ng, bool sub, int est) {
        for (const FuentePintada& f : fuentes)
            if (f.puntos == pt && f.negrita == ng && f.subrayado == sub && f.estira == est)
                return f.fuente;
        QFont f = fuente(pt * puntosMedida, ng);
        f.setUnderline(sub);
        if (est != 100)
            f.setStretch(est);
        fuentes.append({pt, ng, sub, est, f});
        return f;
    };
    for (const ElementoPagina& e : elementosPagina(pagina)) {
        if (e.marco)
            pintor.drawRect(px(e.rect));
        if (e.texto.isEmpty())
            continue;
        int estira = 100;
        if (e.condensar) {
            // Measured at the fixed resolution, as the layout is, so the result does not
            // depend on the device.
            MedidaLineas& medida = MedidaLineas::instancia();
            if (!medida.cabeSeguro(e.texto, e.puntos, e.negrita, e.rect.width())) {
                const double ancho = medida.ancho(e.texto, e.puntos, e.negrita);
                if (ancho > e.rect.width())
                    estira = std::max(50, int(std::floor(100.0 * e.rect.width() / ancho)));
            }
        }
        if (e.puntos != puntos || e.negrita != negrita || e.subrayado != subrayado ||
            estira != estiramiento) {
            pintor.setFont(fuentePintada(e.puntos, e.negrita, e.subrayado, estira));
            puntos = e.puntos;
            negrita = e.negrita;
            subrayado = e.subrayado;
            estiramiento = estira;
        }
        pintor.drawText(px(e.rect), e.alineacion, e.texto);
    }
    pintor.restore();
}

// --- Devices -------------------------------------------------------------------------------

int ImprimeInforme(const InformeMesas& informe, QPagedPaintDevice& dispositivo, int desde,
                   int hasta, const std::function<bool(int, int)>& seguir, QString* error)
{
    desde = std::max(1, desde);
    hasta = std::min(informe.paginas(), hasta);
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        if (error)
            *error = QCoreApplication::translate(
                "InformeMesas", "No se ha podido empezar la impresión del informe.");
        return -1;
    }
    int hechas = 0;
    for (int n = desde; n <= hasta; ++n) {
        if (n > desde && !dispositivo.newPage()) {
            if (error)
                *error = QCoreApplication::translate("InformeMesas",
                                                     "No se ha podido pasar a la página %1.")
                             .arg(n);
            pintor.end();
            return -1;
        }
        informe.pintaPagina(pintor, n - 1);
        ++hechas;
        if (seguir && !seguir(hechas, hasta - desde + 1))
            break;
    }
    pintor.end();
    return hechas;
}

bool GuardaInformePdf(const InformeMesas& informe, const QString& ruta, QString* error,
                      const std::function<bool(int, int)>& seguir)
{
    auto falla = [&](const QString& motivo) {
        if (error)
            *error = QCoreApplication::translate("InformeMesas",
                                                 "No se ha podido guardar el PDF \"%1\":\r%2")
                         .arg(ruta, motivo);
        return false;
    };
    // A regular file is written through a temporary one that replaces it only when complete;
    // a device or pipe named by the clerk is written as it is. Every write is checked: the PDF
    // writer does not look at what a write returns.
    SalidaFichero fichero(ruta);
    // Names and identity documents: no more readable than the database they come from.
    if (!fichero.abre(PermisosDatosPersonales(store::configActual().carpeta)))
        return falla(fichero.causaError());
    int hechas = 0;
    bool interrumpido = false;
    {
        // Pages of small text: compressing them as hard as zlib's default took a third of
        // the writing.
        const CompresionRapidaPdf compresion;
        QPdfWriter pdf(&fichero.flujo());
        pdf.setPageLayout(informe.disenoPagina());
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Quorvel"));
        pdf.setTitle(informe.modelo() == ModeloInforme::N2
                         ? QStringLiteral("N.2 Comunicación de la Composición de las Mesas")
                         : QStringLiteral("C-7.3 Constitución de las Mesas Electorales"));
        QString motivo;
        hechas = ImprimeInforme(informe, pdf, 1, informe.paginas(),
                                [&](int h, int total) {
                                    if (seguir && !seguir(h, total)) {
                                        interrumpido = true;
                                        return false;
                                    }
                                    return true;
                                },
                                &motivo);
        if (hechas < 0) {
            fichero.descarta();
            return falla(fichero.sinEspacio() ? fichero.causaError() : motivo);
        }
    }
    if (interrumpido) {
        fichero.descarta();
        return falla(QCoreApplication::translate("InformeMesas", "Interrumpido por el usuario."));
    }
    if (!fichero.confirma())
        return falla(fichero.causaError());
    return true;
}
