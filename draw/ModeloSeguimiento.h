#pragma once

#include "draw/Seguimiento.h"

#include <QAbstractTableModel>
#include <QList>

// The members of a draw under follow-up as a grid: the rows that pass the filter, in the order
// the follow-up reads them, with the state cell in the state's colour and the members with a
// mark (a deadline passed, a station without president) in red letters.
class ModeloSeguimiento : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna
    {
        Distrito,
        Seccion,
        Mesa,
        Cargo,
        Apellido1,
        Apellido2,
        Nombre,
        Documento,
        Nie,
        Estado,
        Avisos,
        Notificado,
        Forma,
        Agente,
        Acuse,
        Excusa,
        Decision,
        NumColumnas
    };

    explicit ModeloSeguimiento(QObject* parent = nullptr);

    void ponMiembros(QList<seguimiento::Miembro> miembros);
    void ponFiltro(const seguimiento::Filtro& filtro);
    const seguimiento::Filtro& filtro() const { return m_filtro; }
    const QList<seguimiento::Miembro>& miembros() const { return m_miembros; }

    // The member shown on grid row `fila`.
    const seguimiento::Miembro& miembro(int fila) const { return m_miembros.at(m_visibles.at(fila)); }
    // Grid row of the member with that ORDENCARGA, or -1 when the filter hides it.
    int filaDe(int ordenCarga) const;
    // Grid rows of the members whose elector number or document is `texto`.
    QList<int> busca(const QString& texto) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void filtra();
    QString texto(const seguimiento::Miembro& m, int columna) const;

    QList<seguimiento::Miembro> m_miembros;
    seguimiento::Filtro m_filtro;
    QList<int> m_visibles; // indexes into m_miembros
    QHash<QString, QList<int>> m_indice; // elector numbers and documents, for the scanner
};
