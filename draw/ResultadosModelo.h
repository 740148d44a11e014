#pragma once

#include "draw/Resultados.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QSqlRecord>

// Result rows (of RESULT or RESULTBCK) shown in a grid: the columns of a results grid, the cell
// texts, two-line titles, and the cell colours through the background, foreground and font
// roles. The rows are read by the caller and handed over whole, so the model never holds a
// cursor open on the database.
class ModeloResultados : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Colores
    {
        Resultados, // the results page: post colours and the substitution mark
        Reserva     // the dialogs' lists: cells on their own value, proposed rows in lime
    };

    ModeloResultados(QList<resultados::Columna> columnas, Colores colores,
                     QObject* parent = nullptr);

    void ponFilas(QList<QSqlRecord> filas);
    const QList<QSqlRecord>& filas() const { return m_filas; }
    const QSqlRecord& registro(int fila) const { return m_filas.at(fila); }
    const QList<resultados::Columna>& columnas() const { return m_columnas; }

    // Rows drawn with the proposal mark (Colores::Reserva only).
    void ponFilasMarcadas(const QSet<int>& filas);
    bool marcada(int fila) const { return m_marcadas.contains(fila); }

    // Row holding the post (NUMSORTEO, station, PV, TS, AB, ORPV, ORTS) of `hueco`, or -1.
    int buscaHueco(const QSqlRecord& hueco) const;

    // Index of a column by field name, or -1.
    int columnaDe(const QString& campo) const;

    resultados::EstiloCelda estilo(int fila, int columna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<resultados::Columna> m_columnas;
    Colores m_colores;
    QList<QSqlRecord> m_filas;
    QSet<int> m_marcadas;
};

// True when both records hold the same post slot.
bool mismoHueco(const QSqlRecord& a, const QSqlRecord& b);
