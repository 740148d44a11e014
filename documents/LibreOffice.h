#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <thread>

// How the program reaches LibreOffice (soffice), the word processor the letters are made with.
//
// Every run without a window (a conversion) gets a profile folder of its own, removed after
// it: two runs sharing a profile would hand their work to one another's process or stall on
// its lock. A run is judged by the file it was asked to write, never by its exit code, which
// is 0 also when a document could not be loaded.
namespace libreoffice {

// The soffice program: $QUORVEL_SOFFICE when set, otherwise "soffice" on the PATH. Empty when
// neither exists.
QString programa();
// Replaces the program (tests point it at a missing file or a script); empty restores the
// default.
void fijaPrograma(const QString& ruta);

// "No se encuentra LibreOffice ..." with what to do about it.
QString mensajeNoInstalado();

// The filter that writes a tagged PDF (structure, reading order and the text's language for
// screen readers, as public administration documents must be accessible).
inline constexpr char kFiltroPdfEtiquetado[] =
    R"(pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}})";

// One conversion process: soffice --headless --convert-to `filtro` of `entradas` into
// `carpetaSalida`, each output named after its input with the filter's extension.
class Conversion
{
public:
    Conversion(QStringList entradas, QString filtro, QString carpetaSalida);
    ~Conversion();
    // Starts soffice; false with a reason when it cannot be started.
    bool inicia(QString* error);
    // Waits up to `ms` milliseconds; true once the process has ended.
    bool espera(int ms);
    // Stops the process (interruption or failure elsewhere).
    void detiene();
    // After the end: every expected output exists and is not empty; otherwise false with the
    // first missing file and what soffice said.
    bool correcta(QString* error) const;
    // The output expected for input `i`.
    QString salida(int i) const;
    int numEntradas() const { return int(m_entradas.size()); }

private:
    QStringList m_entradas;
    QString m_filtro;
    QString m_carpeta;
    std::unique_ptr<QTemporaryDir> m_perfil;
    QProcess m_proceso;
};

// How a conversion by convierte() ended, by kind: the caller words a missing output (soffice
// ran and wrote nothing, its reasons in English) for the clerk, and keeps the others' reasons.
class Convertido
{
public:
    enum class Tipo
    {
        Hecho,
        NoInicia,     // soffice could not be started
        Interrumpida, // `sigue` or the program's end stopped it
        SinSalida     // it ran, but an output is missing or empty (Conversion::correcta)
    };
    Convertido(Tipo tipo) : m_tipo(tipo) {}
    Tipo tipo() const { return m_tipo; }
    explicit operator bool() const { return m_tipo == Tipo::Hecho; }

private:
    Tipo m_tipo;
};

// Converts and waits. `sigue` is called every fraction of a second; returning false stops the
// run (Interrumpida, with the reason "interrumpida").
Convertido convierte(const QStringList& entradas, const QString& filtro,
                     const QString& carpetaSalida, QString* error,
                     const std::function<bool()>& sigue = {});

// The profile folder of the clerk's Writer windows (letters shown on screen, templates opened
// for design): one folder of the program's own, so that the merge fields' data source is
// registered there and never in a profile the user keeps for other work.
QString perfilInteractivo();
// The soffice argument that starts the office with that profile, made first when missing and
// given the program's settings (Spanish interface, no first-start dialogs) when made before
// them. For Writer and for Calc alike.
QString argumentoPerfilInteractivo();

// A profile prepared once per installed LibreOffice (first-start work done), which every new
// profile of ours starts as a copy of: a conversion then pays no first start. Made at first
// use, or by PreparacionPerfil; empty when it cannot be made (each profile then does its own
// first start). While this or another program prepares it, the caller waits for that
// preparation (painting the window if called from its thread) instead of starting another.
QString perfilPreparado();

// Prepares the profile above in a thread of its own when it is missing, so that the program
// starts at once and its first letter finds the profile made. The destructor stops a
// preparation still running (the program is ending; the next start prepares it again).
class PreparacionPerfil
{
public:
    PreparacionPerfil();
    ~PreparacionPerfil();
    PreparacionPerfil(const PreparacionPerfil&) = delete;
    PreparacionPerfil& operator=(const PreparacionPerfil&) = delete;
    // Whether a preparation was started (it may have ended since).
    bool enMarcha() const;

private:
    std::thread m_hilo;
};

// Starts Writer showing the given files with the interactive profile; the program does not
// wait for it. `argumentos` go before the files ("-n" opens a file as a new, untitled document).
bool abreEnWriter(const QStringList& argumentos, const QStringList& ficheros, QString* error);

// Replaces the launcher of abreEnWriter (tests record what would be opened instead of starting
// Writer); an empty function restores the real one.
using Lanzador = std::function<bool(const QString& programa, const QStringList& argumentos)>;
void fijaLanzador(Lanzador lanzador);

} // namespace libreoffice
