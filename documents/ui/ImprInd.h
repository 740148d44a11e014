#pragma once

#include "documents/TablaFusion.h"

#include <QDialog>

class QLineEdit;

// "Impresión individual de notificaciones y cartas personalizadas": merges one template for
// the one person the clerk stands on in a grid (a drawn member, an elector of the draw's
// census or of the list-exposition file) and shows the letter in Writer.
class TVImprInd : public QDialog
{
    Q_OBJECT
public:
    // `ordenCarga` is the load order of the grid's current row (0 when the grid is empty);
    // `numSorteo` the draw of a results row.
    TVImprInd(const QString& carpeta, OrigenFusion sQCarga, int ordenCarga, int numSorteo = 0,
              QWidget* parent = nullptr);

    // What every opener does: creates the dialog with its caption, proposes a template (by
    // model name, e.g. "Reclamación al censo electoral", or empty), shows it modally and frees
    // it. The list-exposition page calls it with OrigenFusion::QCinta1.
    static int abre(QWidget* parent, const QString& carpeta, const QString& titulo,
                    OrigenFusion sQCarga, int ordenCarga, int numSorteo = 0,
                    const QString& modeloPropuesto = QString());

    // The name the census and list pages propose.
    static QString modeloReclamacion();

    void setPlantilla(const QString& texto);

public slots:
    // "Imprimir".
    void ToolbarButton971Click();

private:
    void eligePlantilla();

    QString m_carpeta;
    OrigenFusion m_origen;
    int m_ordenCarga;
    int m_numSorteo;
    QLineEdit* m_edWordMergeDocument = nullptr;
};
