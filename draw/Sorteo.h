#pragma once

#include "util/Mensajes.h"
#include "util/Progreso.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

class SelectorSorteo;

// The draw run: one press of "INICIAR SORTEO". It makes the main draw and every reserve draw
// still allowed, each among the qualifying electors of every station not drawn before, records
// the incidents of stations that cannot be filled, and copies the database to a backup folder.
//
// The run is one transaction: either every draw of the run is stored, or (void run) every draw
// is cleared and the incidents are stored, or (failure, crash, kill) the database stays exactly
// as it was before the press. The picks are made in memory first; only then is the store
// written, in a few large statements, which keeps a run over a million electors within seconds.

// The requirements and general data the run reads from the single MIEMBROS row.
struct AjustesSorteo
{
    QDate fechaElectoral;
    QString juntaDe;
    QString tipoElecciones;
    int pTitulo1 = 0, pTitulo2 = 0, vTitulo1 = 0, vTitulo2 = 0;
    int edad1 = 0, edad2 = 0;
    QDate fechaSorteo;
    QString horaSorteo;
    int numSorteosReserva = 0;
    QString sortearCere;

    // The draw date as the run writes it, "dd/MM/yyyy" (empty when not set).
    QString textoFechaSorteo() const;
};
// Throws ErrorBaseDatos.
AjustesSorteo LeeAjustesSorteo();

// A polling station and its numbers of members.
struct MesaSorteo
{
    QString dt, sec, mesa;
    int presi = 0, presiS = 0, vocal = 0, vocalS = 0;

    // Titular posts of the kind 'P' or 'V'.
    int titulares(char pv) const { return pv == 'P' ? presi : vocal; }
    // Places of that kind: the titulares and their substitutes.
    int plazas(char pv) const
    {
        return pv == 'P' ? presi * presiS + presi : vocal * vocalS + vocal;
    }
};
// MESAS in the order "dt,sec,mesa". Throws ErrorBaseDatos.
QList<MesaSorteo> LeeMesas();

// Birth-date bounds of the age requirement: an elector qualifies when d2 <= FENACI <= d1, that
// is when at least edad1 and younger than edad2 years old on the election date. The bound years
// are the election year lowered by each age with the same day and month; an election on
// 29 February uses 28 February in a bound year that is not a leap year, which keeps the ages
// exact (someone born on 28 February of that year has had that birthday by 29 February).
struct LimitesNacimiento
{
    QDate d1; // latest birth date
    QDate d2; // earliest birth date
};
LimitesNacimiento CalculaLimitesNacimiento(const QDate& fechaElectoral, int edad1, int edad2);

// Text of an incident. sinCandidatos: no candidate at all (otherwise too few); plazas: the places
// needed before any reduction.
QString TextoIncidencia(int numSorteo, const MesaSorteo& mesa, char pv, bool sinCandidatos,
                        int plazas);

// Post of the i-th pick (0-based) of a pass with `titulares` titular posts: the first picks are
// the titulares of posts 1, 2, ...; the following ones substitutes of posts 1, 2, ..., 1, 2, ...
// (The substitute ranks are numbered when the rows are stored, among the rows actually stored.)
struct Puesto
{
    char ts;
    int orpv;
};
Puesto PuestoDeEleccion(int titulares, int i);

// Picks `plazas` electors at random among `candidatos` (at most as many as there are), each pick
// among those still left, every one equally likely. The chosen ones are removed from the list
// and returned in pick order.
std::vector<qint32> ExtraeAlAzar(std::vector<qint32>& candidatos, int plazas,
                                 SelectorSorteo& selector);

// The qualifying electors of every station as a run keeps them in memory: by station (in the
// order of the run's list of stations), in load order.
struct CandidatoSorteo
{
    qint32 ordenCarga;
    quint16 grado; // position of its education level in CandidatosSorteo::grados
    // The person's group when the census names this person in more than one row (a census
    // loaded before such files were refused), -1 otherwise: a group takes one post at most.
    qint32 grupo = -1;
};
struct CandidatosSorteo
{
    std::vector<std::vector<CandidatoSorteo>> porMesa;
    QStringList grados;
    // Per group of rows of one person: drawn already (one of its rows is marked in the census).
    std::vector<char> grupoTomado;
    // ORDENCARGA of the electors drawn before the run, ascending.
    std::vector<qint32> marcados;
    // Stations of the census with electors who meet the requirements but are not among the
    // stations drawn: publico::DatosPublicos::mesas lines ("...|NO").
    QStringList mesasFuera;
};

// One pick, in the order of the passes.
struct EleccionSorteo
{
    int mesa;
    char pv;
    Puesto puesto;
    qint32 ordenCarga;
};

struct SorteoPlanificado
{
    int numero = 0;
    std::vector<EleccionSorteo> elecciones;
    QStringList incidencias;
};

// The picks of every draw of a run, in memory: draws primero, primero + 1, ...; in each, every
// station and in it the presidents, then the vocales. `enSorteo` gives the electors already among
// the rows of a draw, who never take a place in it. With `ordenPublico` the stations are visited
// by their stored bytes (publico::MesaAntes), as the public draw's method fixes; otherwise in the
// list's order.
std::vector<SorteoPlanificado>
PlanificaEjecucion(const AjustesSorteo& a, const QList<MesaSorteo>& mesas,
                   const CandidatosSorteo& candidatos, int primero, int numSorteos,
                   const std::function<QSet<qint32>(int)>& enSorteo, SelectorSorteo& selector,
                   bool ordenPublico);

// "COPIA_SORTEO_" + day, month, year of the draw date text + "_PROCESADO_" + today's date and
// the hour and minute of `ahora`.
QString NombreCarpetaCopia(const QString& textoFechaSorteo, const QDateTime& ahora);
// Copies every file of `origen` whose name matches `mascara` into `destino`; false at the first
// failed copy, true otherwise (also when nothing matches).
bool CopiaFicheros(const QString& origen, const QString& destino, const QString& mascara);

struct OpcionesSorteo
{
    // The working draw of the main window (0: none). The run asks for confirmation only when
    // that draw (every draw for 0) has no member.
    int sorteoDeTrabajo = 0;
    // The backup copy of the database after the draws.
    bool copiaSeguridad = true;
    // Members written in the current draw out of the members of one draw.
    Progreso progreso;
    // The phase of the run ("  Generando sorteo nº 1 - Principal", ...).
    std::function<void(const QString&)> fase;
    // Called once when the run is over, before its messages are shown, so that the progress
    // window closes first.
    std::function<void()> finProgreso;
    // The numbers drawn in the public session, one line per source as typed: when given, every
    // pick comes from them by the method of publico (SorteoPublico.h) instead of the system's
    // generator.
    QStringList numerosPublicos;
};

struct ResultadoSorteo
{
    enum class Estado
    {
        Rechazado, // maximum draws made or data missing: nothing done
        Cancelado, // the clerk answered No
        Realizado, // every draw stored
        Nulo,      // a station could not be filled: every draw cleared, incidents stored
        Fallido    // the store failed: nothing changed
    };
    Estado estado = Estado::Rechazado;
    QList<int> sorteos;     // the draws the run generated (also for a void run)
    QList<qint64> miembrosPorSorteo; // members drawn in each of them, in the same order
    qint64 miembros = 0;    // RESULT rows written
    int fallosGuardado = 0; // rows lost with the message A001
    QStringList incidencias;
    QString carpetaCopia; // full path of the backup folder (empty when none was tried)
    bool copiaHecha = false;
    QString errorCopia;        // why the backup was not made (the server's message on a server)
    QString error;             // the store's message on failure
    int numSorteoTrabajo = 0;  // the working draw after the run (iNumsorteo)
    qint64 msSorteo = 0;       // reading, picking and writing, up to the commit
    qint64 msCopia = 0;        // closing, copying and reopening
    QString canonico;          // public numbers: the canonical form the run used
    // What the clerk is told, in order: the refusal, one "** COD. A001 ... **" per row the
    // store refused (in the order they were lost), the closing boxes of the backup copy and of
    // a void run, or the store's failure. Shown by muestraResultado (PresentaSorteo.h).
    Mensajes::ListaMensajes mensajes;
};

// The whole press of "INICIAR SORTEO" without showing anything: its one question ("¿ DESEA
// COMENZAR EL SORTEO ?", asked only when the working draw has no member) goes through the
// message service, every message the press ends with goes into the result. Never throws for a
// store failure: the result says Fallido and carries the error's message.
ResultadoSorteo EjecutaSorteo(const OpcionesSorteo& opciones);

// EjecutaSorteo, then its messages shown (muestraResultado): what the window and the command
// line run for one press. Defined in PresentaSorteo.cpp.
ResultadoSorteo RealizaSorteo(const OpcionesSorteo& opciones);
