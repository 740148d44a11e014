/*
 * Offers the rows of a draw or of a reserve list to Qt's table views, taking texts, titles and
 * colours from the resultados functions. ponFilas replaces the rows and forgets the marks, so
 * ponFilasMarcadas has to be called after it. Nothing derived is stored: data() works out text and
 * style from the record at each request, and `colores`, fixed at construction, decides which of
 * the two style rules applies.
 */
#include "draw/ResultadosModelo.h"

#include "util/Contraste.h"

#include <QGuiApplication>
#include <QPalette>
#include <QFont>

ModeloResultados::ModeloResultados(QList<resultados::Columna> columnas, Colores colores,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_columnas(std::move(columnas)), m_colores(colores)
{
}

void ModeloResultados::ponFilas(QList<QSqlRecord> filas)
{
    beginResetModel();
    m_filas = std::move(filas);
    // Marks are row numbers, which mean nothing once the rows have changed.
    m_marcadas.clear();
    endResetModel();
}

// The new set replaces the earlier one. The whole table is announced as changed, because rows that
// lose their mark need repainting as much as those that gain it.
void ModeloResultados::ponFilasMarcadas(const QSet<int>& filas)
{
    m_marcadas = filas;
    if (!m_filas.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Compares the post and not the person in it, so a row still matches after its member has been
// replaced. Order numbers are compared as integers, so "02" equals 2, and a null equals 0.
bool mismoHueco(const QSqlRecord& a, const QSqlRecord& b)
{
    for (const char* campo : {"NUMSORTEO", "DISTRITO", "SECCION", "MESA", "PV", "TS", "AB"}) {
        const QString c = QString::fromLatin1(campo);
        if (a.value(c).toString() != b.value(c).toString())
            return false;
    }
    return a.value(QStringLiteral("ORPV")).toInt() == b.value(QStringLiteral("ORPV")).toInt() &&
           a.value(QStringLiteral("ORTS")).toInt() == b.value(QStringLiteral("ORTS")).toInt();
}

// Gives the first matching row, or -1 when the post is not in the list.
int ModeloResultados::buscaHueco(const QSqlRecord& hueco) const
{
    for (int i = 0; i < m_filas.size(); ++i)
        if (mismoHueco(m_filas.at(i), hueco))
            return i;
    return -1;
}

int ModeloResultados::columnaDe(const QString& campo) const
{
    for (int i = 0; i < m_columnas.size(); ++i)
        if (m_columnas.at(i).campo == campo)
            return i;
    return -1;
}

// Both indexes must be in range, which data() checks first. Marked rows count only with
// Colores::Reserva; otherwise a date in FSUSTITUCION is what marks a substituted member.
resultados::EstiloCelda ModeloResultados::estilo(int fila, int columna) const
{
    const QSqlRecord& r = m_filas.at(fila);
    const QString& campo = m_columnas.at(columna).campo;
    const QString texto = resultados::textoCelda(r, campo);
    if (m_colores == Colores::Reserva)
        return resultados::EstiloCeldaReserva(campo, texto, m_marcadas.contains(fila));
    return resultados::EstiloCeldaResultados(campo, texto, r.value(QStringLiteral("PV")).toString(),
                                             r.value(QStringLiteral("TS")).toString(),
                                             !r.value(QStringLiteral("FSUSTITUCION")).isNull());
}

// A table has no child rows, so any valid parent gives 0.
int ModeloResultados::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloResultados::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloResultados::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size() || index.column() >= m_columnas.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return resultados::textoCelda(m_filas.at(index.row()), m_columnas.at(index.column()).campo);
    case Qt::BackgroundRole: {
        const QColor c = estilo(index.row(), index.column()).fondo;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        // The colour of the letters, as readable as it can be on the cell's own background (or,
        // without one, on the palette's); black or white on a coloured cell that names none.
        const auto e = estilo(index.row(), index.column());
        // The draw number, for example, has red letters and no background, so its red is adjusted
        // against the palette's base colour.
        const QColor fondo =
            e.fondo.isValid() ? e.fondo : QGuiApplication::palette().color(QPalette::Base);
        if (e.letra.isValid())
            return contraste::ajusta(e.letra, fondo);
        return e.fondo.isValid() ? QVariant(contraste::letraPara(e.fondo)) : QVariant();
    }
    case Qt::FontRole: {
        if (!estilo(index.row(), index.column()).negrita)
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    default:
        return {};
    }
}

QVariant ModeloResultados::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Rows are numbered from 1, like the records in the exported spreadsheet.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_columnas.size())
        return {};
    return resultados::tituloVisible(m_columnas.at(section).titulo);
}
