#pragma once

#include <QList>
#include <QString>
#include <memory>

// The one place every message box of the program goes through. The window installs a
// QMessageBox-backed service, the command line one that prints "TITLE: TEXT" to standard error
// and answers every question Yes, and tests a scripted one that records what was shown.
//
// How the work is split between the logic and its callers:
// - The logic shows nothing. An operation returns what the clerk is to be told (its refusals,
//   each row it could not store, its closing message, its failure) as a list of `Mensaje`s in
//   its result, in the order they are to be shown. A presentation function beside it (the
//   draw's PresentaSorteo, the census load's PresentaCarga, ...) shows that list through this
//   service, and the window, the command line and the tests all call it, so each front end
//   shows the same boxes in the same order.
// - A question asked in the middle of an operation ("¿ DESEA COMENZAR EL SORTEO ?" once the
//   run holds the writers' lock and has counted the members, the confirmation of a load) stays
//   a call to `pregunta` from the logic: the answer changes what the logic does next, so it
//   cannot wait until the operation has returned.
namespace Mensajes {

enum class Icono { Ninguno, Aviso, Pregunta, Error, Informacion };

// Texts use "\r" as the line break, as the program has always written them; services turn it
// into a real line break when they show it.
class Servicio
{
public:
    virtual ~Servicio() = default;
    // Shows a box with one OK button.
    virtual void mostrar(Icono icono, const QString& titulo, const QString& texto) = 0;
    // Asks a Yes/No question; returns true for Yes. defaultNo preselects No.
    virtual bool preguntar(const QString& titulo, const QString& texto, bool defaultNo) = 0;
};

// The service in force; never null (a default one that writes to standard error is used until
// someone installs another).
Servicio& servicio();
// Installs a service and returns the previous one (ownership passes both ways).
std::unique_ptr<Servicio> instalar(std::unique_ptr<Servicio> nuevo);

// The application title, used by the plain boxes.
QString tituloAplicacion();

// One box to be shown with one OK button: what an operation's result carries.
struct Mensaje
{
    Icono icono = Icono::Ninguno;
    QString titulo;
    QString texto;

    bool operator==(const Mensaje&) const = default;

    static Mensaje aviso(const QString& titulo, const QString& texto)
    {
        return {Icono::Aviso, titulo, texto};
    }
    static Mensaje error(const QString& titulo, const QString& texto)
    {
        return {Icono::Error, titulo, texto};
    }
    static Mensaje informacion(const QString& titulo, const QString& texto)
    {
        return {Icono::Informacion, titulo, texto};
    }
    // A plain box titled with the application title.
    static Mensaje simple(const QString& texto);
};
using ListaMensajes = QList<Mensaje>;

// Shows each message through the service in force, in order.
void muestra(const Mensaje& mensaje);
void muestra(const ListaMensajes& mensajes);

// Shortcuts for the kinds of box the program uses.
void aviso(const QString& titulo, const QString& texto);
void error(const QString& titulo, const QString& texto);
void informacion(const QString& titulo, const QString& texto);
// A plain box titled with the application title.
void simple(const QString& texto);
bool pregunta(const QString& titulo, const QString& texto, bool defaultNo = true);

// A failure told to the clerk: a Spanish sentence saying what could not be done, then the
// database engine's or the system's own text (often English) as detail on its own lines.
QString textoErrorAlmacen(const QString& queFallo, const QString& detalle);

// "\r" line breaks to "\n", for showing.
QString conSaltos(const QString& texto);

// Writes "TITLE: TEXT" lines to standard error and answers Yes: the command line's service.
class ServicioConsola : public Servicio
{
public:
    void mostrar(Icono icono, const QString& titulo, const QString& texto) override;
    bool preguntar(const QString& titulo, const QString& texto, bool defaultNo) override;
};

} // namespace Mensajes
