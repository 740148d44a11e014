#pragma once

#include "store/ConsultaVista.h"

#include "util/Mensajes.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>

// The census view (CINTA) for the grid of page Pg2 and its detail tabs.
//
// A census may hold a million rows or more, so the model never reads the whole table: CINTA's
// rows are numbered 1..n by ORDENCARGA (the load numbers them without gaps and nothing deletes a
// single row), row r of the model is ORDENCARGA r + 1, and rows are read in pages of consecutive
// keys through the primary key when the view first asks for them. A small cache keeps the pages
// seen last, so memory stays bounded however far the user scrolls.
//
// Besides the stored columns it offers the calculated fields CALC_SEXO,
// CALC_PROVINCIANACIMIENTO, CALC_CODPROVMUNACI and the birth-municipality name LOOKUP_CODNUM,
// computed from the row alone and from the municipality list held in memory.
namespace census {

// A grid column: field name, two-line title ("~" marks the break), width in characters.
struct ColumnaCenso
{
    const char* campo;
    const char* titulo;
    int ancho;
};
inline constexpr int kNumColumnasCenso = 34;
extern const std::array<ColumnaCenso, kNumColumnasCenso> kColumnasCenso;
// Columns kept in place while the grid scrolls sideways.
inline constexpr int kColumnasFijasCenso = 4;

// "VARON" for "V", "MUJER" for "M", otherwise empty (a lower-case letter included).
QString CalcSexo(const QString& sexo);
// The province of the first two characters of the birth-municipality code; empty for "66"
// (born abroad), blanks or anything that is not a province code.
QString CalcProvinciaNacimiento(const QString& munaci);
// The first two characters of the code, except "66", which gives the empty text.
QString CalcCodProvMunaci(const QString& munaci);

class ModeloCenso : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloCenso(QObject* parent = nullptr);

    // (Re)opens the view on CINTA: reads the municipality list, counts the rows, forgets every
    // cached page. A closed model has no rows (the loader closes it while it writes).
    bool abre(QString* error = nullptr);
    void cierra();
    bool abierto() const { return m_abierto; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Any field of a row by name: stored columns, CALC_* and LOOKUP_CODNUM. FENACI is a QDate.
    QVariant valor(int fila, const QString& campo) const;
    int ordenCarga(int fila) const;

    // The person search: the view shows only the rows of `consulta` (its keys are read once,
    // rows are still read in pages), until quitaFiltro(). abre() keeps a search in force.
    bool ponFiltro(const ConsultaVista& consulta, QString* error = nullptr);
    // A fixed list of electors (ORDENCARGA, in load order) instead of a query: the view shows
    // only them until quitaFiltro(); abre() keeps the list in force.
    void ponFiltroClaves(const QVector<qint32>& claves);
    void quitaFiltro();
    bool filtrado() const { return m_filtrado; }
    bool excluido(int fila) const;

    // Stores EXCLUIRSORTEO of the row at once ("S" excluded, "N" included).
    bool ponExclusion(int fila, bool excluir, QString* error = nullptr);

    // Rows per page read from the database, and pages kept in memory.
    static constexpr int kFilasPorPagina = 200;
    static constexpr int kPaginasEnCache = 40;
    // Pages read from the database since the model was opened (for the benchmark).
    qint64 paginasLeidas() const { return m_paginasLeidas; }

private:
    using Fila = QVector<QVariant>;
    struct Pagina
    {
        QVector<Fila> filas;
    };

    const Fila* fila(int r) const;
    Pagina* leePagina(int numero) const;
    int indiceCampo(const QString& campo) const;
    static int cuentaFilas(QString* error);

    bool m_abierto = false;
    int m_filas = 0;
    bool m_filtrado = false;
    ConsultaVista m_filtro;
    bool m_filtroClaves = false; // the search is the fixed list m_claves, not m_filtro
    QVector<qint32> m_claves; // ORDENCARGA of each row while a search is in force
    QStringList m_campos; // stored columns read for each row
    QHash<QString, int> m_indices;
    QHash<QString, QString> m_municipios; // CODNUM -> MNOMBRE
    mutable QCache<int, Pagina> m_paginas;
    mutable qint64 m_paginasLeidas = 0;
};

// The exclusion switch of the census page: asks the clerk to confirm (through the message
// service), then includes or excludes the elector of row `fila`. `hecho` when the row changed;
// the store's failure in `mensajes`, shown by nothing here.
struct ResultadoExclusion
{
    bool hecho = false;
    Mensajes::ListaMensajes mensajes;
};
ResultadoExclusion EjecutaCambioExclusion(ModeloCenso& modelo, int fila);
// EjecutaCambioExclusion, then its messages shown; true when the row changed. Defined in
// PresentaExclusion.cpp.
bool CambiaExclusion(ModeloCenso& modelo, int fila);

} // namespace census
