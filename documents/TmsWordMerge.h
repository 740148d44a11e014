#pragma once

#include "documents/FicheroFusion.h"
#include "util/Mensajes.h"

#include <QFileDevice>
#include <QSqlQuery>
#include <QString>
#include <functional>

// What Execute does with the merged letters.
enum TfmsMergeOptions
{
    fmsNoMerge, // open the template in Writer with the merge fields at hand, merge nothing
    fmsPreview, // the letters in Writer as one new, editable document (one letter per page)
    fmsPrint,   // the letters to a printer, Writer not shown
    fmsNew,     // a new document from the template in Writer, merge fields at hand
    fmsPdf      // the letters to the file MergedFileName (PDF, or ODF text by its extension)
};

enum tfmsDelimiters
{
    fmsComma,
    fmsTab
};

// Letters per piece when they go to PDF: each piece is a document of its own converted by one of
// the LibreOffice processes (one per processor), and the PDFs are joined after. A merged
// document of thousands of letters takes LibreOffice longer than linearly to lay out.
inline constexpr qint64 kCartasPorTrozoPdf = 200;

// The word-processor merge component: the caller names a data source, a template and what to
// do, and Execute writes the data file from the data source, merges the template with it in
// LibreOffice and shows, prints or saves the letters.
//
// Every failure is shown to the clerk through the message service (error box), or kept for the
// caller (setMuestraErrores), and Execute returns false; nothing is left half-done: no output
// file is written unless it is whole.
class TmsWordMerge
{
public:
    TmsWordMerge();
    ~TmsWordMerge();

    // The dataset the data file is written from, from its first row to its end.
    void setDataSource(QSqlQuery* datos) { m_datos = datos; }
    // Full path of the template (Word .dot/.doc/.docx, ODF .ott/.odt/.fodt).
    void setWordMergeDocument(const QString& ruta) { m_plantilla = ruta; }
    // Full path of the data file to write.
    void setOutputFile(const QString& ruta) { m_datosFichero = ruta; }
    void setMergeOption(TfmsMergeOptions opcion) { m_opcion = opcion; }
    // Kept for callers that set them: Writer is a program of its own here and is never quit by
    // the component.
    void setCloseWord(bool v) { m_cerrarWord = v; }
    void setPromptSave(bool v) { m_preguntarGuardar = v; }
    void setDelimiter(tfmsDelimiters d) { m_delimitador = d; }
    // Target of fmsPdf: ".pdf" gives a PDF; ".odt" and ".fodt" an editable document.
    void setMergedFileName(const QString& ruta) { m_destino = ruta; }
    // The mode of the data file and of the letters written: they hold personal data.
    void setPermisos(QFileDevice::Permissions permisos) { m_permisos = permisos; }
    // Printer (CUPS queue name; empty for the default one) and copies of fmsPrint.
    void setImpresora(const QString& nombre, int copias)
    {
        m_impresora = nombre;
        m_copias = copias;
    }
    // Called as the letters are made (letters done, letters in all); returning false
    // interrupts the run.
    void setProgreso(std::function<bool(qint64, qint64)> progreso)
    {
        m_progreso = std::move(progreso);
    }

    QString OutputFile() const { return m_datosFichero; }
    TfmsMergeOptions MergeOption() const { return m_opcion; }

    // The merge; true when it completed. On failure the reason has been shown.
    bool Execute();
    // The merge of the data file OutputFile already written (no data source): the rest of
    // Execute.
    bool ExecuteFichero();
    // Writes the data file (a step of Execute); false with the reason.
    bool WriteWordFields(QString* error);
    // Failures are shown to the clerk (the default) or only kept in error() and mensajes() for
    // the caller.
    void setMuestraErrores(bool si) { m_muestraErrores = si; }
    // The boxes the last Execute, ExecuteFichero or combinaFichero is to show (its failures), in
    // order; shown by them unless setMuestraErrores(false).
    const Mensajes::ListaMensajes& mensajes() const { return m_mensajes; }
    // Why the last Execute failed (empty when it did not, or was interrupted).
    QString error() const { return m_error; }
    // Letters produced by the last Execute.
    qint64 cartas() const { return m_cartas; }
    // The document shown in Writer by the last fmsPreview.
    QString documentoMostrado() const { return m_mostrado; }

    // Merges an already written data file with a template, without a data source. Used by
    // Execute; also by the benchmark. Shows its failures like Execute.
    bool combinaFichero(const QString& plantilla, const QString& datos);

private:
    bool falla(const QString& texto);
    // Execute, ExecuteFichero and combinaFichero without showing anything (their failures go
    // into m_mensajes); the public ones, in PresentaCombinacion.cpp, run these and show.
    bool ejecuta();
    bool ejecutaFichero();
    bool fusionaFichero(const QString& plantilla, const QString& datos);
    bool termina(bool ok);
    bool combina(bool escribeDatos);
    bool plantillaFodt(const QString& plantilla, QByteArray* fodt, QString* error);
    bool aPdf(const class PlantillaOdf& p, const QString& datos, const QString& pdf,
              QString* error);
    bool sigue(qint64 hecho, qint64 total);

    QSqlQuery* m_datos = nullptr;
    QString m_plantilla;
    QString m_datosFichero;
    TfmsMergeOptions m_opcion = fmsPreview;
    bool m_cerrarWord = false;
    bool m_preguntarGuardar = false;
    tfmsDelimiters m_delimitador = fmsComma;
    QString m_destino;
    QFileDevice::Permissions m_permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QString m_impresora;
    int m_copias = 1;
    std::function<bool(qint64, qint64)> m_progreso;
    qint64 m_cartas = 0;
    QString m_mostrado;
    bool m_muestraErrores = true;
    QString m_error;
    Mensajes::ListaMensajes m_mensajes;
};

// The printing program (CUPS lp): $QUORVEL_LP when set, otherwise "lp" on the PATH.
QString ProgramaImpresion();
