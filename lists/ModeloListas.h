#pragma once

#include "store/ConsultaVista.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class QSqlDatabase;

// The list view (CINTA1) for the grid of page Pg8, its detail tab and its search.
//
// The view runs its query once to learn which rows it shows and in what order: only their keys
// (ORDENCARGA, four bytes a row) are kept, and the rows themselves are read by key in pages
// when the grid first shows them, with a small cache of the pages seen last. So a list of a
// million electors costs a few megabytes whatever the clerk does, sorting and searching
// included.
//
// On a large list, reading every key in order means a sort of the whole table (seconds at a
// million rows). Every ordering line of the grid has an index of its columns and the load
// order (store::indicesListas()), so when the whole table is shown the view reads only the
// first page's keys by walking that index (milliseconds), shows them at once with the row
// count kept from the load, and reads the complete key list on a second attachment in a
// thread of its own; the rows past the first page are blank until it arrives
// (clavesCompletas()), a few seconds later. Searches read every key before they show anything.
//
// Besides the stored columns it offers the readable texts of the codes (CALC_*) and the names
// of the birth municipality and the nationality looked up in MUNICIPI (LOOKUP_*).
namespace lists {

struct ColumnaLista
{
    const char* campo;
    const char* titulo; // "~" separates the two title lines
    int ancho;          // characters
};
inline constexpr int kNumColumnasLista = 28;
extern const std::array<ColumnaLista, kNumColumnasLista> kColumnasLista;
inline constexpr int kColumnasFijasLista = 5;

// The view's text when first opened.
ConsultaVista ConsultaInicialListas();
// The ordering line for a click on a column title (the field name, any case); empty for an
// unknown field. A calculated or lookup column sorts by the stored code behind it.
QString LineaOrdenLista(const QString& campo);

// Readable texts of the codes (empty for anything not listed).
QString CalcTipoIdentificador(const QString& tipo);
QString CalcEstudios(const QString& gradoEscolaridad);
QString CalcProvincia(const QString& provincia);

class ModeloListas : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloListas(QObject* parent = nullptr);

    // Runs the current query text: reads the keys of the rows it gives and the municipality
    // list, forgets the cached pages. On error the view is left empty and closed.
    bool abre(QString* error = nullptr);
    void cierra();
    bool abierto() const { return m_abierto; }

    const ConsultaVista& consulta() const { return m_consulta; }
    // Replaces the whole query text (a search, or back to the whole table); does not open.
    // The query of the next abre(); the sort mark moves to the column whose order the query's
    // ordering line gives (by its first key), so the mark always tells the order shown.
    void ponConsulta(const ConsultaVista& consulta);
    // Sorts by a column title: nothing when the view has no rows; otherwise the clicked field
    // becomes the marked column, its ordering line replaces the last line and the view is
    // reopened (a search's filter, in the earlier lines, stays). False when nothing changed.
    bool ordena(const QString& campo, QString* error = nullptr);
    // The column last used for sorting ("DISTRITO" at start).
    QString sColumna() const { return m_sColumna; }
    // The image drawn in the marked title.
    void ponImagenMarca(const QIcon& icono) { m_imagenMarca = icono; }

    // Rows of the whole table (COUNT of CINTA1). Kept between opens; a load must call
    // olvidaTotal() so the next call counts again.
    qint64 totalTabla(QString* error = nullptr) const;
    void olvidaTotal() { m_total = -1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Any field of a row by name: stored columns, CALC_* and LOOKUP_*. FENACI is a QDate.
    QVariant valor(int fila, const QString& campo) const;
    int ordenCarga(int fila) const;
    int fila(int ordenCarga) const { return m_claves.indexOf(ordenCarga); }

    static constexpr int kFilasPorPagina = 200;
    static constexpr int kPaginasEnCache = 40;

    // True when every key of the current query is known (false only while the background
    // read of a large list runs).
    bool completo() const { return m_completo; }
    // Lists of more rows than this open by their first page (see above). Tests lower it.
    void ponUmbralPrimeraPagina(qint64 filas) { m_umbralPrimeraPagina = filas; }
    static constexpr qint64 kUmbralPrimeraPagina = 50000;
    // True for an ordering line (any case) that an index of CINTA1 gives, ties by load order.
    static bool ordenConIndice(const QString& lineaOrden);

    ~ModeloListas() override;

signals:
    // The background read finished: every row of the view can now be shown.
    void clavesCompletas();
    // The background read failed: only the first page is shown; the store's message.
    void errorClaves(const QString& error);

private:
    using Fila = QVector<QVariant>;
    struct Pagina
    {
        QVector<Fila> filas;
    };
    const Fila* filaDatos(int r) const;
    Pagina* leePagina(int numero) const;

    ConsultaVista m_consulta;
    QString m_sColumna = QStringLiteral("DISTRITO");
    QIcon m_imagenMarca;
    bool m_abierto = false;
    QVector<qint32> m_claves;
    QStringList m_campos;
    QHash<QString, int> m_indices;
    QHash<QString, QString> m_municipios; // CODNUM -> MNOMBRE
    mutable qint64 m_total = -1;
    mutable QCache<int, Pagina> m_paginas;

    bool abrePorPrimeraPagina(QString* error);
    void recibeClaves(quint64 generacion, QVector<qint32> claves, bool ok, const QString& fallo);
    void olvidaLecturas();
    struct LecturaClaves;
    std::vector<std::unique_ptr<LecturaClaves>> m_lecturas; // running or finished, joined later
    quint64 m_generacion = 0;
    bool m_completo = true;
    int m_filas = 0; // rows of the view (the kept total while the keys are still coming)
    qint64 m_umbralPrimeraPagina = kUmbralPrimeraPagina;
};

} // namespace lists
