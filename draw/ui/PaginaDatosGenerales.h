#pragma once

#include "draw/DatosGenerales.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// Content of wizard page Pg1: the form of the general data and the requirements of the draw,
// bound to the single row of MIEMBROS. Edits stay in the form until they are saved with the
// save button or when the wizard leaves the page and the clerk agrees.
class PaginaDatosGenerales : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaDatosGenerales(QWidget* parent = nullptr);

    // Reads the stored row into the form. Shows the store's error and returns false when it
    // cannot be read.
    bool carga();
    // The values the form holds now.
    DatosGenerales datos() const;
    // The values last read or saved.
    const DatosGenerales& almacenados() const { return m_almacenados; }
    // The form holds values that differ from the stored ones.
    bool hayCambios() const;
    // Stores the form. Shows the store's error and returns false when it cannot.
    bool guarda();
    // Puts the stored values back into the form.
    void descarta();

    // Puts the cursor in the first field, the election date.
    void enfocaPrimerCampo();

    // An hour as the field shows it ("09:30", "  :  " when empty, "_" for an empty
    // position): empty, or two-digit hours 00 to 23 and minutes 00 to 59.
    static bool horaValida(const QString& hora);

    // Save button "Guardar cambios".
    void ToolbarButton974Click();

signals:
    // An action finished well: a short line for the window's status bar.
    void hecho(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* campoTexto(const char* columna);
    QDateEdit* campoFecha(const char* columna);
    QComboBox* campoEstudios(const char* columna);
    void muestra(const DatosGenerales& d);
    void ordenTabulacion();

    QDateEdit* m_fechaElectoral = nullptr;
    QDateEdit* m_fechaSorteo = nullptr;
    QButtonGroup* m_reserva = nullptr;
    QLineEdit* m_hora = nullptr;
    QLineEdit* m_juntaDe = nullptr;
    QLineEdit* m_circ = nullptr;
    QLineEdit* m_domicilioJuntaE = nullptr;
    QLineEdit* m_telefonoJuntaE = nullptr;
    QLineEdit* m_faxJuntaE = nullptr;
    QLineEdit* m_horarioJuntaE = nullptr;
    QLineEdit* m_emailJuntaE = nullptr;
    QLineEdit* m_tipoElecciones = nullptr;
    QLineEdit* m_tipoEleccionesLargo = nullptr;
    QLineEdit* m_srJuez = nullptr;
    QLineEdit* m_srJuezLugar = nullptr;
    QLineEdit* m_nombreAyto = nullptr;
    QLineEdit* m_domicilioAyto = nullptr;
    QLineEdit* m_telefonoAyto = nullptr;
    QLineEdit* m_cpostAyto = nullptr;
    QLineEdit* m_municipioAyto = nullptr;
    QLineEdit* m_provinciaAyto = nullptr;
    QLineEdit* m_nombreAlcalde = nullptr;
    QLineEdit* m_nombreSecretario = nullptr;
    QLineEdit* m_otroUso1 = nullptr;
    QLineEdit* m_edad1 = nullptr;
    QLineEdit* m_edad2 = nullptr;
    QComboBox* m_pTitulo1 = nullptr;
    QComboBox* m_pTitulo2 = nullptr;
    QComboBox* m_vTitulo1 = nullptr;
    QComboBox* m_vTitulo2 = nullptr;
    QCheckBox* m_sortearCere = nullptr;
    QPushButton* m_guardar = nullptr;
    // The hour the field held when it got the focus; a wrong hour is replaced by it.
    QString m_horaAnterior;
    bool m_avisandoHora = false;
    bool m_horaPorReemplazar = false; // entered, nothing typed yet: typing replaces the hour

    DatosGenerales m_almacenados;
};
