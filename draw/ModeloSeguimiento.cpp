/*
 * Feeds a table view with the members of a draw without copying or reordering them for the filter.
 * m_visibles holds the positions in m_miembros that pass the filter, and every grid row is turned
 * into a member through it. Loading members or changing the filter rebuilds that list inside a
 * model reset. Searches go the other way, from a position in m_miembros back to a grid row, and
 * come back empty or as -1 when the filter hides the member.
 */
#include "draw/ModeloSeguimiento.h"

#include "util/Contraste.h"

#include "draw/CalcCargo.h"

#include <QGuiApplication>
#include <QPalette>
#include <QBrush>
#include <QFont>

namespace {

QString fecha(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

template <typename Fila>
QString campo(const Fila& r, const char* nombre)
{
    return r.value(QLatin1String(nombre)).toString().trimmed();
}

} // namespace

ModeloSeguimiento::ModeloSeguimiento(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloSeguimiento::ponMiembros(QList<seguimiento::Miembro> miembros)
{
    // The reset spans all three steps because m_visibles and m_indice hold positions in
    // m_miembros: a view that read in between would look up old positions in the new list.
    beginResetModel();
    m_miembros = std::move(miembros);
    // The index covers the hidden members too, so ponFiltro can leave it alone.
    m_indice = seguimiento::indiceBusqueda(m_miembros);
    filtra();
    endResetModel();
}

void ModeloSeguimiento::ponFiltro(const seguimiento::Filtro& filtro)
{
    beginResetModel();
    m_filtro = filtro;
    filtra();
    endResetModel();
}

void ModeloSeguimiento::filtra()
{
    // With five members of which 1 and 3 pass, m_visibles becomes {1, 3} and grid row 1 shows
    // member 3. The order of m_miembros is kept.
    m_visibles.clear();
    for (int i = 0; i < m_miembros.size(); ++i)
        if (m_filtro.pasa(m_miembros.at(i)))
            m_visibles << i;
}

int ModeloSeguimiento::filaDe(int ordenCarga) const
{
    for (int f = 0; f < m_visibles.size(); ++f)
        if (m_miembros.at(m_visibles.at(f)).ordenCarga() == ordenCarga)
            return f;
    return -1;
}

QList<int> ModeloSeguimiento::busca(const QString& texto) const
{
    QList<int> filas;
    // A text not in the index gives an empty list, so the loop does not run. Hits the filter hides
    // are dropped: with m_visibles {1, 3}, hits 3 and 4 give only row 1.
    for (int i : m_indice.value(seguimiento::claveBusqueda(texto))) {
        const int f = m_visibles.indexOf(i);
        if (f >= 0)
            filas << f;
    }
    return filas;
}

int ModeloSeguimiento::rowCount(const QModelIndex& parent) const
{
    // Cells have no children in a table model, so a valid parent has no rows; the same holds for
    // the columns.
    return parent.isValid() ? 0 : int(m_visibles.size());
}

int ModeloSeguimiento::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NumColumnas;
}

QString ModeloSeguimiento::texto(const seguimiento::Miembro& m, int columna) const
{
    const auto& r = m.fila;
    const seguimiento::Resumen& s = m.resumen;
    switch (columna) {
    case Distrito:
        return campo(r, "DISTRITO");
    case Seccion:
        return campo(r, "SECCION");
    case Mesa:
        return campo(r, "MESA");
    case Cargo:
        return CalcCargo(campo(r, "PV"), campo(r, "TS"), r.value(QStringLiteral("ORPV")).toInt(),
                         r.value(QStringLiteral("ORTS")).toInt());
    case Apellido1:
        return campo(r, "APELLIDO1");
    case Apellido2:
        return campo(r, "APELLIDO2");
    case Nombre:
        return campo(r, "NOMBRE");
    case Documento:
        return campo(r, "IDENTIFICADOR");
    case Nie:
        return campo(r, "NIE");
    case Estado:
        return seguimiento::textoEstado(s.estado);
    case Notificado:
        return fecha(s.notificado);
    case Forma:
        return seguimiento::textoForma(s.forma);
    case Agente:
        return s.agente;
    case Acuse:
        return fecha(s.acuse);
    case Excusa:
        // Without a reason the text would end in the space of the pattern, hence the trimming.
        return s.excusa.isValid() ? QStringLiteral("%1 %2").arg(fecha(s.excusa), s.motivo).trimmed()
                                  : QString();
    case Decision:
        return s.decision.isValid()
                   ? QStringLiteral("%1 %2").arg(s.excusaAceptada ? QStringLiteral("aceptada")
                                                                  : QStringLiteral("rechazada"),
                                                 fecha(s.decision))
                   : QString();
    case Avisos:
        return seguimiento::textoAvisos(m);
    }
    return {};
}

QVariant ModeloSeguimiento::data(const QModelIndex& index, int role) const
{
    // miembro() indexes both lists unchecked, so a row beyond the filtered list has to stop here.
    if (!index.isValid() || index.row() >= m_visibles.size())
        return {};
    const seguimiento::Miembro& m = miembro(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return texto(m, index.column());
    case Qt::BackgroundRole:
        if (index.column() == Estado)
            return QBrush(seguimiento::colorEstado(m.resumen.estado));
        return {};
    case Qt::ForegroundRole:
        // The letters are chosen from the same colour as the background, so both change together.
        if (index.column() == Estado)
            return QBrush(contraste::letraPara(seguimiento::colorEstado(m.resumen.estado)));
        // The red is adjusted to the palette's base colour, on which this cell is drawn, as it
        // gets no background of its own.
        if (index.column() == Avisos && !seguimiento::textoAvisos(m).isEmpty())
            return QBrush(contraste::ajusta(QColor(0xC0, 0, 0),
                                            QGuiApplication::palette().color(QPalette::Base)));
        return {};
    case Qt::FontRole:
        if (index.column() == Estado || (index.column() == Avisos && m.mesaSinPresidente)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloSeguimiento::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    // The titles follow the order of Columna: a new column needs its title at the same place here
    // and its case in texto().
    static const char* const titulos[NumColumnas] = {
        "DT",     "SECC",  "MESA",  "CARGO EN LA MESA", "APELLIDO 1", "APELLIDO 2",
        "NOMBRE", "DOCUMENTO", "N.I.E.", "ESTADO", "AVISOS", "NOTIFICADO", "FORMA",
        "AGENTE", "ACUSE", "EXCUSA", "DECISIÓN JUNTA"};
    return section >= 0 && section < NumColumnas ? QString::fromUtf8(titulos[section]) : QVariant();
}
