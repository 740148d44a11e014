/*
 * Turns the followed-up members of a draw into three outputs: a SYLK sheet with a row per member,
 * a PDF delivery list with a signature cell, and a PDF summary by district. The sheet and the list
 * keep the members that the caller's filter lets through, in the order given, while the summary
 * counts the whole list. Both PDFs are first built in memory as columns and groups of rows and
 * then go through one layout routine, which plans the pages, draws them and confirms the file
 * last. The exports return false on failure, and the caller's error text, if it passed one, says
 * why.
 */
#include "draw/ListadosSeguimiento.h"

#include "draw/CalcCargo.h"
#include "store/Conexion.h"
#include "util/Equipo.h"
#include "util/SalidaFichero.h"
#include "util/Sylk.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QCoreApplication>

namespace seguimiento {

namespace {

// Works on any row type whose value() takes a column name and gives a QVariant. A null column
// comes out as an empty string, so callers need no null test of their own.
template <typename Fila>
QString campo(const Fila& r, const char* nombre)
{
    return r.value(QLatin1String(nombre)).toString().trimmed();
}

// An invalid date stands for something that has not happened yet and gives an empty cell; 7 March
// 2024 gives "07/03/2024".
QString fecha(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ORPV and ORTS go through toInt(), so a null or non-numeric value reaches CalcCargo as 0.
QString cargo(const seguimiento::DatosMiembro& r)
{
    return CalcCargo(campo(r, "PV"), campo(r, "TS"), r.value(QStringLiteral("ORPV")).toInt(),
                     r.value(QStringLiteral("ORTS")).toInt());
}

// The three fields go into a single arg() call, which replaces all the markers in one pass, so a
// "%2" inside a surname is left as it is. simplified() then reduces inner runs of spaces to one.
QString nombreCompleto(const seguimiento::DatosMiembro& r)
{
    return QStringLiteral("%1 %2, %3")
        .arg(campo(r, "APELLIDO1"), campo(r, "APELLIDO2"), campo(r, "NOMBRE"))
        .simplified();
}

// Empty address lines still take part in the join; simplified() removes the extra spaces they
// leave, so "C/ Mayor 3", "" and "Bajo" give "C/ Mayor 3 Bajo".
QString domicilio(const seguimiento::DatosMiembro& r)
{
    return QStringList{campo(r, "DOMICILIOELECTOR1"), campo(r, "DOMICILIOELECTOR2"),
                       campo(r, "DOMICILIOELECTOR3")}
        .join(QLatin1Char(' '))
        .simplified();
}

// A table laid out over PDF pages: groups of rows, each starting on a page of its own under its
// head lines, the column titles repeated on every page, "página i de n" at the foot.
struct Columna
{
    QString titulo;
    double ancho; // share of the page width
};
// The cells of a row follow the order of the columns given to escribeTablaPdf; a row with fewer
// cells has the rest drawn as empty boxes.
struct Grupo
{
    QStringList cabecera;
    QList<QStringList> filas;
    // Sets the group's last row in bold, for a table that ends in a total.
    bool ultimaEnNegrita = false;
};

// A cell's text whole: on one line when it fits, else wrapped over the lines of the row, else in
// a smaller type down to 6 points (an agent delivers to the address written, not to a part of
// it); only a text too long even so is cut, with "…".
void dibujaCelda(QPainter& p, QPaintDevice& dispositivo, const QRect& caja, const QString& t)
{
    const QFont original = p.font();
    QFont f = original;
    int banderas = Qt::AlignLeft | Qt::AlignVCenter;
    bool cabe = false;
    // Every way of wrapping is tried at one size before the type shrinks by half a point: from 8.5
    // the sizes are 8.5, 8.0 and so on down to 6.0. Breaking inside a word at 8.5 therefore wins
    // over whole words at 8.0.
    for (double tam = original.pointSizeF(); tam >= 6.0 && !cabe; tam -= 0.5) {
        f.setPointSizeF(tam);
        // Measured against the PDF device, because the cell's box is in that device's pixels;
        // metrics for the screen would give sizes on another scale.
        const QFontMetrics fm(f, &dispositivo);
        for (int envoltura : {0, int(Qt::TextWordWrap), int(Qt::TextWrapAnywhere)}) {
            // The trial box has the cell's width but practically no limit in height, so the result
            // tells how tall the wrapped text really is, to be compared with the cell.
            const QRect necesario =
                fm.boundingRect(QRect(0, 0, caja.width(), 100000), Qt::AlignLeft | envoltura, t);
            if (necesario.width() <= caja.width() && necesario.height() <= caja.height()) {
                banderas = Qt::AlignLeft | Qt::AlignVCenter | envoltura;
                cabe = true;
                break;
            }
        }
    }
    p.setFont(f);
    // When nothing fitted, f still holds the last size tried, and the text is cut to one line
    // measured in that same size.
    if (cabe)
        p.drawText(caja, banderas, t);
    else
        p.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f, &dispositivo).elidedText(t, Qt::ElideRight, caja.width()));
    // The row's font is set once for all its cells, so it must be put back here; otherwise one
    // long address would shrink every cell to its right.
    p.setFont(original);
}

// Works in three steps: measure the fixed heights and column edges, split the groups into pages,
// then draw. Nothing is confirmed until the painter has ended well, and every failure leaves
// through falla before that point.
bool escribeTablaPdf(const QString& ruta, const QString& titulo, const QList<Columna>& columnas,
                     const QList<Grupo>& grupos, bool apaisado, double altoFilaMm,
                     QString* error)
{
    // Returns false so that each failing step can report and leave in one statement; error may be
    // null when the caller does not want the text.
    auto falla = [&](const QString& causa) {
        if (error)
            *error =
                QCoreApplication::translate("ListadosSeguimiento", "No se pudo escribir %1: %2")
                    .arg(ruta, causa);
        return false;
    };
    const QFileInfo destino(ruta);
    // A path that does not exist yet is accepted; a folder or a device under that name is refused
    // before anything is opened.
    if (destino.exists() && !destino.isFile())
        return falla(QCoreApplication::translate("ListadosSeguimiento", "no es un fichero normal"));
    // Members' names and documents: the file is made with the database's mode, whole or not
    // at all, every write of the PDF writer checked.
    SalidaFichero fichero(ruta);
    if (!fichero.abre(PermisosDatosPersonales(store::configActual().carpeta)))
        return falla(fichero.causaError());
    {
        // The enclosing block matters: the painter and then the writer are destroyed at its end,
        // so the PDF is complete in the stream before confirma() is called. Resolution and page
        // layout are set before the painter begins, so that they hold for the first page too.
        QPdfWriter pdf(&fichero.flujo());
        const int dpi = 300;
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      apaisado ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(14, 14, 14, 14), QPageLayout::Millimeter));
        pdf.setTitle(titulo);
        pdf.setCreator(equipo::versionPrograma());
        QPainter p;
        if (!p.begin(&pdf))
            return falla(QCoreApplication::translate("ListadosSeguimiento",
                                                     "no se puede preparar el documento PDF"));
        // Only the width and height of this rectangle are used. The painter's origin is already
        // the corner inside the margins, so all drawing starts from 0, 0.
        const QRect area = pdf.pageLayout().paintRectPixels(dpi);
        const int ancho = area.width();
        const int pie = dpi / 3;
        // Millimetres to device pixels: 11 mm gives 11 / 25.4 * 300 = 129.9, cut to 129.
        const int altoFila = int(altoFilaMm / 25.4 * dpi);
        QFont normal(QStringLiteral("Liberation Sans"));
        normal.setPointSizeF(8.5);
        QFont negrita = normal;
        negrita.setBold(true);
        QFont cabeza = negrita;
        cabeza.setPointSizeF(11);
        const int altoCabeza = QFontMetrics(cabeza, &pdf).height() * 3 / 2;
        // Room for titles of two lines.
        const int altoTitulos = QFontMetrics(negrita, &pdf).height() * 5 / 2;
        // Column edges, one more than there are columns: column c runs from x[c] to x[c + 1]. With
        // a width of 2000, shares of 0.21 and 0.26 give 0, 420, 940. The shares must add up to no
        // more than 1, or the table runs past the right margin.
        QList<int> x{0};
        for (const Columna& c : columnas)
            x << x.last() + int(c.ancho * ancho);

        // Pages first, so that the foot can say how many there are.
        struct Pagina
        {
            // Index into grupos, or -1 for the single page that says the selection is empty.
            int grupo;
            // Rows of the group on this page, hasta not included.
            int desde, hasta;
        };
        QList<Pagina> paginas;
        for (int g = 0; g < grupos.size(); ++g) {
            const int cabeceraAlto = int(grupos.at(g).cabecera.size()) * altoCabeza;
            // The rows that fit between the titles and the foot. At least 1, because this is also
            // the step of the loop below, which would never advance with 0.
            const int caben =
                qMax(1, (area.height() - pie - cabeceraAlto - altoTitulos) / altoFila);
            const int n = int(grupos.at(g).filas.size());
            // With 45 rows and 20 to a page this gives 0-20, 20-40 and 40-45. A group without rows
            // still gets one page, with its head and titles.
            for (int desde = 0; desde < n || (n == 0 && desde == 0); desde += caben) {
                paginas.append({g, desde, qMin(n, desde + caben)});
                if (n == 0)
                    break;
            }
        }
        if (paginas.isEmpty())
            paginas.append({-1, 0, 0});

        for (int np = 0; np < paginas.size(); ++np) {
            // begin() has already opened the first page, so a new one is asked for only from the
            // second on.
            if (np > 0 && !pdf.newPage())
                return falla(QCoreApplication::translate("ListadosSeguimiento",
                                                         "no se puede añadir una página"));
            const Pagina& pg = paginas.at(np);
            int y = 0;
            p.setPen(Qt::black);
            if (pg.grupo < 0) {
                p.setFont(cabeza);
                p.drawText(QRect(0, 0, ancho, altoCabeza), Qt::AlignLeft | Qt::AlignVCenter,
                           QCoreApplication::translate("ListadosSeguimiento",
                                                       "No hay ningún miembro en la selección."));
            } else {
                const Grupo& gr = grupos.at(pg.grupo);
                p.setFont(cabeza);
                for (const QString& linea : gr.cabecera) {
                    p.drawText(QRect(0, y, ancho, altoCabeza), Qt::AlignLeft | Qt::AlignVCenter,
                               linea);
                    y += altoCabeza;
                }
                p.setFont(negrita);
                // The shading ends at the last column edge, not at the page width, so it matches
                // the boxes even when the columns do not fill the page.
                p.fillRect(QRect(0, y, x.last(), altoTitulos), QColor(0xE6, 0xE6, 0xE6));
                for (int c = 0; c < columnas.size(); ++c) {
                    p.drawRect(QRect(x[c], y, x[c + 1] - x[c], altoTitulos));
                    p.drawText(QRect(x[c] + dpi / 40, y, x[c + 1] - x[c] - dpi / 20, altoTitulos),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                               columnas.at(c).titulo);
                }
                y += altoTitulos;
                for (int f = pg.desde; f < pg.hasta; ++f) {
                    const QStringList& fila = gr.filas.at(f);
                    // f counts within the whole group, not the page, so the bold falls on the last
                    // row of the group and not on the last row of each page.
                    p.setFont(gr.ultimaEnNegrita && f == gr.filas.size() - 1 ? negrita : normal);
                    for (int c = 0; c < columnas.size(); ++c) {
                        const QRect celda(x[c], y, x[c + 1] - x[c], altoFila);
                        p.drawRect(celda);
                        // A margin of dpi / 40, 7 pixels, on each side keeps the text off the
                        // cell's border; fitting is judged on this narrower box.
                        const QRect texto = celda.adjusted(dpi / 40, 0, -dpi / 40, 0);
                        const QString t = c < fila.size() ? fila.at(c) : QString();
                        dibujaCelda(p, pdf, texto, t);
                    }
                    y += altoFila;
                }
            }
            // The font left by the table or by the notice is still set at this point, so the foot
            // chooses its own.
            p.setFont(normal);
            p.drawText(QRect(0, area.height() - pie + dpi / 10, ancho, pie - dpi / 10),
                       Qt::AlignHCenter | Qt::AlignTop,
                       QCoreApplication::translate("ListadosSeguimiento", "%1 — página %2 de %3")
                           .arg(titulo)
                           .arg(np + 1)
                           .arg(paginas.size()));
        }
        // Ending the painter closes the document, so it has to happen while the writer is alive,
        // and its result is the last check before the file is confirmed.
        if (!p.end())
            return falla(QCoreApplication::translate("ListadosSeguimiento",
                                                     "no se pudo terminar el documento PDF"));
    }
    if (!fichero.confirma())
        return falla(QCoreApplication::translate(
                         "ListadosSeguimiento",
                         "error al escribir el fichero (%1); compruebe que hay espacio "
                         "en el disco y que se puede escribir en la carpeta")
                         .arg(fichero.causaError()));
    return true;
}

} // namespace

// The 18 titles pair by position with the values of filaHoja; a column added, removed or moved in
// one must be changed in the other as well.
QStringList titulosHoja()
{
    return {QStringLiteral("DISTRITO"),      QStringLiteral("SECCION"),
            QStringLiteral("MESA"),          QStringLiteral("CARGO EN LA MESA"),
            QStringLiteral("APELLIDO1"),     QStringLiteral("APELLIDO2"),
            QStringLiteral("NOMBRE"),        QStringLiteral("DOCUMENTO"),
            QStringLiteral("N.I.E."),        QStringLiteral("ESTADO"),
            QStringLiteral("NOTIFICADO"),    QStringLiteral("FORMA"),
            QStringLiteral("AGENTE"),        QStringLiteral("ACUSE"),
            QStringLiteral("EXCUSA"),        QStringLiteral("MOTIVO"),
            QStringLiteral("DECISION JUNTA"), QStringLiteral("AVISOS")};
}

// Dates go out as dd/MM/yyyy text, not as date values, and a missing one as an empty cell.
QVariantList filaHoja(const Miembro& m)
{
    const auto& r = m.fila;
    const Resumen& s = m.resumen;
    // Stays empty until the decision has a valid date, so a refusal is not shown for an excuse
    // still undecided; afterwards it reads like "aceptada 05/03/2024".
    QString decision;
    if (s.decision.isValid())
        decision = QStringLiteral("%1 %2").arg(s.excusaAceptada ? QStringLiteral("aceptada")
                                                                : QStringLiteral("rechazada"),
                                               fecha(s.decision));
    return {campo(r, "DISTRITO"), campo(r, "SECCION"),   campo(r, "MESA"),
            cargo(r),             campo(r, "APELLIDO1"), campo(r, "APELLIDO2"),
            campo(r, "NOMBRE"),   campo(r, "IDENTIFICADOR"), campo(r, "NIE"),
            textoEstado(s.estado), fecha(s.notificado), textoForma(s.forma),
            s.agente,             fecha(s.acuse),        fecha(s.excusa),
            s.motivo,             decision,              textoAvisos(m)};
}

// When no member passes the filter the sheet is still written, with its titles and no rows.
bool exportaHoja(const QList<Miembro>& miembros, const Filtro& filtro, const QString& ruta,
                 QString* error)
{
    QList<QVariantList> filas;
    for (const Miembro& m : miembros)
        if (filtro.pasa(m))
            filas << filaHoja(m);
    return escribeSylk(ruta, titulosHoja(), filas, error,
                       PermisosDatosPersonales(store::configActual().carpeta));
}

// Groups are made from runs of consecutive members of the same station, so the order of the list
// decides the pages. The filter comes first: a station with no member left gets no page, and a
// skipped member does not break a run.
bool exportaListaPdf(const QList<Miembro>& miembros, const Filtro& filtro, int numSorteo,
                     const QDate& hoy, const QString& ruta, QString* error)
{
    const QList<Columna> columnas = {
        {QCoreApplication::translate("ListadosSeguimiento", "Cargo"), 0.21},
        {QCoreApplication::translate("ListadosSeguimiento", "Apellidos y nombre"), 0.26},
        {QCoreApplication::translate("ListadosSeguimiento", "Documento"), 0.10},
        {QCoreApplication::translate("ListadosSeguimiento", "Domicilio"), 0.15},
        {QCoreApplication::translate("ListadosSeguimiento", "Estado"), 0.11},
        {QCoreApplication::translate("ListadosSeguimiento", "Firma del miembro y fecha"), 0.17}};
    QList<Grupo> grupos;
    QString mesaActual;
    for (const Miembro& m : miembros) {
        if (!filtro.pasa(m))
            continue;
        // The separator keeps the parts apart: "1" with "23" and "12" with "3" would otherwise
        // give the same key.
        const QString clave = m.distrito() + QLatin1Char('|') + m.seccion() + QLatin1Char('|') +
                              m.mesa();
        if (grupos.isEmpty() || clave != mesaActual) {
            // A station that comes back later in the list (one moved first for lack of a
            // president is never split) gets a group of its own.
            mesaActual = clave;
            Grupo g;
            g.cabecera << QCoreApplication::translate(
                              "ListadosSeguimiento",
                              "Entrega de notificaciones — Sorteo nº %1 — %2")
                              .arg(numSorteo)
                              .arg(fecha(hoy));
            // trimmed() removes the spaces left at the end when the polling place is empty.
            g.cabecera << QCoreApplication::translate("ListadosSeguimiento",
                                                      "Distrito %1   Sección %2   Mesa %3   %4")
                              .arg(m.distrito(), m.seccion(), m.mesa(),
                                   campo(m.fila, "LOCALELECTORAL1"))
                              .trimmed();
            g.cabecera << QCoreApplication::translate("ListadosSeguimiento",
                                                      "Agente: ______________________________");
            grupos << g;
        }
        // Six cells for the six columns above; the last is left empty for the member to sign and
        // date by hand.
        grupos.last().filas << QStringList{cargo(m.fila), nombreCompleto(m.fila),
                                           campo(m.fila, "IDENTIFICADOR"), domicilio(m.fila),
                                           textoEstado(m.resumen.estado), QString()};
    }
    return escribeTablaPdf(
        ruta,
        QCoreApplication::translate("ListadosSeguimiento", "Notificaciones del sorteo nº %1")
            .arg(numSorteo),
        columnas, grupos, false, 11.0, error);
}

// Counts members in one pass, and gathers what each station needs before any station can be
// judged; a second pass over the districts counts the stations and adds up the total. Districts
// come out in the text order of their keys, with the total last. An empty list gives the total
// alone, all zeros.
QList<ResumenDistrito> resumenPorDistrito(const QList<Miembro>& miembros)
{
    QMap<QString, ResumenDistrito> porDistrito;
    // Stations by district, with what each needs.
    struct Mesa
    {
        // Starts true and is lowered by the first member who is not complete, so one pending
        // member is enough to keep the station out of mesasCompletas.
        bool completa = true;
        bool sinPresidente = false;
    };
    QMap<QString, QMap<QString, Mesa>> mesas;
    ResumenDistrito total;
    total.distrito = QCoreApplication::translate("ListadosSeguimiento", "Total");
    for (Estado e : estadosDeFiltro())
        total.porEstado.insert(e, 0);
    for (const Miembro& m : miembros) {
        ResumenDistrito& d = porDistrito[m.distrito()];
        if (d.distrito.isEmpty()) {
            d.distrito = m.distrito();
            for (Estado e : estadosDeFiltro())
                d.porEstado.insert(e, 0);
        }
        ++d.miembros;
        ++d.porEstado[m.resumen.estado];
        // One test for the three deadlines, so a member who has missed two of them still counts
        // once.
        if (m.plazos.notificacionVencida || m.plazos.excusaFueraDePlazo ||
            m.plazos.decisionTardia)
            ++d.fueraDePlazo;
        // Section and station together are the key within the district, as the same station letter
        // may occur in several sections.
        Mesa& mesa = mesas[m.distrito()][m.seccion() + QLatin1Char('|') + m.mesa()];
        mesa.completa = mesa.completa && m.resumen.estado == Estado::Completo;
        mesa.sinPresidente = mesa.sinPresidente || m.mesaSinPresidente;
    }
    QList<ResumenDistrito> lista;
    for (auto it = porDistrito.begin(); it != porDistrito.end(); ++it) {
        // A copy: the station counts are added to it and not to the map's entry. It has to be
        // finished before it is added to the total below.
        ResumenDistrito d = it.value();
        for (const Mesa& mesa : mesas.value(it.key())) {
            ++d.mesas;
            d.mesasCompletas += mesa.completa ? 1 : 0;
            d.mesasSinPresidente += mesa.sinPresidente ? 1 : 0;
        }
        total.mesas += d.mesas;
        total.mesasCompletas += d.mesasCompletas;
        total.mesasSinPresidente += d.mesasSinPresidente;
        total.miembros += d.miembros;
        total.fueraDePlazo += d.fueraDePlazo;
        for (Estado e : estadosDeFiltro())
            total.porEstado[e] += d.porEstado.value(e);
        lista << d;
    }
    lista << total;
    return lista;
}

// Uses the whole list, without a filter, on landscape pages with rows of 7 mm, as a single group
// that runs on to further pages if it has to.
bool exportaResumenPdf(const QList<Miembro>& miembros, int numSorteo, const QDate& hoy,
                       const QString& ruta, QString* error)
{
    QList<Columna> columnas = {
        {QCoreApplication::translate("ListadosSeguimiento", "Distrito"), 0.07},
        {QCoreApplication::translate("ListadosSeguimiento", "Mesas"), 0.06},
        {QCoreApplication::translate("ListadosSeguimiento", "Mesas completas"), 0.08},
        {QCoreApplication::translate("ListadosSeguimiento", "Mesas sin presidente"), 0.09},
        {QCoreApplication::translate("ListadosSeguimiento", "Miembros"), 0.07}};
    // The other columns take 0.37 + 0.08 = 0.45 of the width, which leaves 0.55 for the states:
    // the wide one and four more make 0.14 + 0.4 = 0.54. A further state would need narrower
    // shares.
    for (Estado e : estadosDeFiltro())
        columnas << Columna{textoEstado(e), e == Estado::ExcusaAceptadaSinSustituir ? 0.14 : 0.1};
    columnas << Columna{QCoreApplication::translate("ListadosSeguimiento", "Fuera de plazo"), 0.08};
    Grupo g;
    g.cabecera << QCoreApplication::translate(
                      "ListadosSeguimiento",
                      "Resumen de notificaciones por distrito — Sorteo nº %1")
                      .arg(numSorteo);
    g.cabecera
        << QCoreApplication::translate("ListadosSeguimiento", "Situación a %1").arg(fecha(hoy));
    for (const ResumenDistrito& d : resumenPorDistrito(miembros)) {
        // The cells must follow the order in which the columns were added: five fixed ones, one
        // per state from the same estadosDeFiltro(), then the late count.
        QStringList fila{d.distrito,
                         QString::number(d.mesas),
                         QString::number(d.mesasCompletas),
                         QString::number(d.mesasSinPresidente),
                         QString::number(d.miembros)};
        for (Estado e : estadosDeFiltro())
            fila << QString::number(d.porEstado.value(e));
        fila << QString::number(d.fueraDePlazo);
        g.filas << fila;
    }
    // Relies on resumenPorDistrito putting the total at the end of its list.
    g.ultimaEnNegrita = true;
    return escribeTablaPdf(
        ruta,
        QCoreApplication::translate("ListadosSeguimiento", "Resumen por distrito del sorteo nº %1")
            .arg(numSorteo),
        columnas, {g}, true, 7.0, error);
}

} // namespace seguimiento
