#pragma once

#include "documents/InformeMesas.h"
#include "documents/Modelo.h"
#include "documents/SeleccionAvisos.h"

#include <QWidget>
#include <memory>

struct ResultadoDocumento;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSqlQuery;
class QToolButton;

// Content of wizard page Pg7: the documents of the working draw. The clerk picks the model,
// narrows the persons by district, section, post and substitution date, chooses screen or
// printer and presses one button. The report models are laid out by the program itself; the
// letter models are handed to imprimeCartas().
class PaginaImpresos : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaImpresos(QWidget* parent = nullptr);

    // The working draw changed.
    void setSorteo(int numSorteo);
    int sorteo() const { return m_sorteo; }
    // The program folder: templates live in its "WTextos" folder.
    void setCarpeta(const QString& carpeta);

    // The filters as the controls hold them, for the chosen model.
    FiltrosAvisos filtros() const;
    // The choice of rbTipoInforme (its ids are the models' values, in the order listed).
    Modelo modelo() const;
    bool salidaPorImpresora() const;

    // Handlers.
    void rbTipoInformeClick();
    void ckSoloSustitucionesClick();
    void PrintButtonClick();

    // The letter models (N1a_N1b, N1c_N1d and the custom one with the template typed): the
    // persons of `filtros` merged into the template, shown or printed by the word processor.
    void imprimeCartas(Modelo modelo, const FiltrosAvisos& filtros, bool porImpresora);

signals:
    // A long operation started (true) or ended (false).
    void operacionEnCurso(bool enCurso);

private:
    void eligePlantilla();
    // Opens the window of the report made by EmiteDocumento, or prints it.
    void emiteInforme(ResultadoDocumento& hecho, const FiltrosAvisos& filtros,
                      bool porImpresora);
    QString carpetaPlantillas() const;

    int m_sorteo = 0;
    QString m_carpeta;

    QLabel* m_lbPunto7;
    QGroupBox* m_rbTipoInforme;
    QButtonGroup* m_tipos;
    QGroupBox* m_rbSalidaPor;
    QButtonGroup* m_salidas;
    QSpinBox* m_cDt1;
    QSpinBox* m_cDt2;
    QLineEdit* m_cSec1;
    QLineEdit* m_cSec2;
    QGroupBox* m_rbPV;
    QButtonGroup* m_cargos;
    QCheckBox* m_ckSoloSustituciones;
    QDateEdit* m_cFechasustitucion1;
    QDateEdit* m_cFechasustitucion2;
    QLabel* m_lbedWordMergeDocument;
    QWidget* m_plantilla;
    QLineEdit* m_edWordMergeDocument;
    QToolButton* m_btPlantilla;
    QPushButton* m_PrintButton;
};
