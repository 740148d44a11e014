#pragma once

#include "store/Desenlace.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QString>

#include <optional>

// Following the members of a draw after it, until every station is complete: who has been
// notified, whose receipt is back, whose excuse waits for the board, whose accepted excuse
// still waits for the substitution. Every fact is an event of a member kept in the table
// SEGUIMIENTO; a member's state is never stored, it is derived from the member's events and from
// whether the member still holds a post of the draw.
namespace seguimiento {

// What a member's events say. The first five are the page's filters; a member who no longer
// holds a post (replaced by a substitution) is Sustituido and is not listed.
enum class Estado
{
    SinNotificar,
    NotificadoSinAcuse,
    ExcusaPendiente,
    ExcusaAceptadaSinSustituir,
    Completo,
    Sustituido
};

// "sin notificar", "notificado sin acuse", "excusa pendiente", "excusa aceptada sin sustituir",
// "completo", "sustituido".
QString textoEstado(Estado estado);
// The five states a listed member can be in, in the order of the filters.
QList<Estado> estadosDeFiltro();
// The state named by `texto`: its text as above, in any case, with "-" or "_" for the blanks.
std::optional<Estado> estadoDeTexto(const QString& texto);
// The colour of a state's cell.
QColor colorEstado(Estado estado);

// The kinds of event, as TIPO keeps them.
enum class Tipo : char
{
    Notificado = 'N',
    Acuse = 'A',           // the signed receipt came back
    Excusa = 'E',          // an excuse was filed with the board
    ExcusaAceptada = 'C',  // the board accepted it
    ExcusaRechazada = 'R', // the board rejected it
    Sustituido = 'S'       // the post went to a reserve elector after an accepted excuse
};
QString textoTipo(Tipo tipo);

// How a member was notified (FORMA).
enum class Forma : char
{
    Ninguna = 0,
    EnPersona = 'P',
    PorAgente = 'A',
    PorCorreo = 'C'
};
// "en persona", "por agente", "por correo" ("" for Ninguna).
QString textoForma(Forma forma);

// One event of a member.
struct Evento
{
    qint64 id = 0; // order of recording; events are read back in this order
    int ordenCarga = 0;
    Tipo tipo = Tipo::Notificado;
    QDate fecha;
    Forma forma = Forma::Ninguna;
    QString agente; // the agent who delivered the notice (Forma::PorAgente)
    QString motivo; // the excuse's reason
    qint64 idCambio = 0; // Sustituido: the ACTA_CAMBIO row of the substitution
    int sustituto = 0;   // Sustituido: ORDENCARGA of the elector who took the post
};

// What a member's events add up to, with the dates the page shows.
struct Resumen
{
    Estado estado = Estado::SinNotificar;
    QDate notificado; // a receipt also counts as notification on its date
    Forma forma = Forma::Ninguna;
    QString agente;
    QDate acuse;
    QDate excusa; // the last excuse filed
    QString motivo;
    QDate decision; // the board's decision on the last excuse
    bool excusaAceptada = false;
    QDate sustitucion;
    int sustituto = 0;
};

// Derives the state from a member's events in their order of recording. `enPuesto` tells
// whether the member holds a post of the draw now: one who does not has been replaced, whatever
// the events say; one who does is never Sustituido (a substitution that was undone).
Resumen resume(const QList<Evento>& eventos, bool enPuesto);

// Whether event `tipo` dated `fecha` may be recorded for a member whose events give `actual`,
// in a draw held on `fechaSorteo`, with today being `hoy`. Empty when it may; otherwise the
// Spanish reason, which names no member (the caller adds who).
QString compruebaAnotacion(const Resumen& actual, Tipo tipo, const QDate& fecha,
                           const QDate& fechaSorteo, const QDate& hoy);

struct Anotacion;
// The same for a whole annotation of a member born on `nacimiento` (invalid when the census
// does not give it): a renunciation for age needs 65 years on its date, and the board cannot
// reject one.
QString compruebaAnotacion(const Resumen& actual, const Anotacion& anotacion,
                           const QDate& fechaSorteo, const QDate& hoy, const QDate& nacimiento);

// The deadlines of the electoral law, each counted in whole days from the day after its start,
// the last day included: a member who took the post on day 0 is notified in time up to day 3
// and late from day 4.
//  - the notice, within three days of taking the post (the draw's date, or the substitution's);
//  - an excuse, or a renunciation for age, within seven days of the notice;
//  - the board's decision, within five days of the excuse.
inline constexpr int kDiasNotificacion = 3;
inline constexpr int kDiasExcusa = 7;
inline constexpr int kDiasDecision = 5;
// Electors of this age or more may renounce the post without further reason; the board accepts
// the renunciation without appeal.
inline constexpr int kEdadRenuncia = 65;
// The reason an excuse carries when it is a renunciation for age.
QString motivoRenunciaPorEdad();
bool esRenunciaPorEdad(const QString& motivo);

struct Plazos
{
    bool notificacionVencida = false; // not notified once the third day has ended
    bool excusaFueraDePlazo = false;  // the last excuse came after the seventh day of the notice
    bool decisionTardia = false;      // the board has not decided once the fifth day has ended
};
Plazos plazos(const Resumen& resumen, const QDate& inicio, const QDate& hoy);

// The columns of a member's RESULT row that the follow-up shows, searches and exports, and
// nothing else, its texts in one string: a whole record per member took over 500 MiB for the
// draw of a city (31,300 members), a QSqlRecord carrying a copy of every column's description.
// The window reads the whole row of one member when it needs it (leeFilaMiembro).
class DatosMiembro
{
public:
    // The text columns kept, as RESULT names them.
    static const QList<QString>& columnasTexto();
    // Every column kept: the texts, ORDENCARGA, ORPV, ORTS and FSUSTITUCION.
    static QStringList columnas();

    // The columns above that `fila` holds; the others stay empty.
    static DatosMiembro de(const QSqlRecord& fila);

    // The value of a column kept (as the row gave it), a null QVariant for any other.
    QVariant value(const QString& columna) const;
    // Sets a column kept (tests and callers that build a member by hand).
    void setValue(const QString& columna, const QVariant& valor);

private:
    QString texto(int i) const;
    void ponTexto(int i, const QString& v);

    QString m_textos;                  // the text columns one after the other
    QList<quint16> m_fin;              // where each text ends in m_textos
    int m_ordenCarga = 0, m_orpv = 0, m_orts = 0;
    QDate m_fsustitucion;
};

// One member of the draw as the follow-up shows it.
struct Miembro
{
    DatosMiembro fila; // the columns of its RESULT row that the follow-up uses
    Resumen resumen;
    Plazos plazos;
    bool mesaSinPresidente = false; // no president row of the station can serve

    int ordenCarga() const;
    QString distrito() const;
    QString seccion() const;
    QString mesa() const;
    // The day the member took the post: FSUSTITUCION, else the draw's date.
    QDate inicio() const;
};

// The members of draw `numSorteo` in the results grid's order, each with its events summed up
// and its deadlines as of `hoy`; the stations none of whose president rows can serve (each
// holds an accepted excuse not yet replaced) come first. False with the store's message.
bool leeMiembros(int numSorteo, const QDate& hoy, QList<Miembro>* miembros, QString* error);

// The whole RESULT row of member `ordenCarga` of draw `numSorteo` (with LOOKUP_CODNUM), for the
// substitution and the letters. False with the store's message, or when it is no member.
bool leeFilaMiembro(int numSorteo, int ordenCarga, QSqlRecord* fila, QString* error);

// The texts of the marks of a member: "mesa sin presidente", "notificación fuera de plazo",
// "excusa fuera de plazo", "decisión de la Junta atrasada", joined by "; ".
QString textoAvisos(const Miembro& m);

// A filter of the list: a state and a place (district, section, station); empty parts let
// everything through.
struct Filtro
{
    std::optional<Estado> estado;
    QString distrito, seccion, mesa;

    bool pasaLugar(const Miembro& m) const;
    bool pasa(const Miembro& m) const { return pasaLugar(m) && (!estado || m.resumen.estado == *estado); }
};

// Members per state among those of the filter's place (the state filter is not applied: the
// counts say what each state filter would show).
QMap<Estado, int> cuentas(const QList<Miembro>& miembros, const Filtro& filtro);

// Indexes of the members whose elector number (NIE) or document (IDENTIFICADOR) is `texto`;
// blanks, hyphens and case are ignored, so a scanned or typed document finds its member.
QList<int> busca(const QList<Miembro>& miembros, const QString& texto);
// The form `busca` compares: without blanks or hyphens, in capitals.
QString claveBusqueda(const QString& texto);
// The members by that form of their elector number and of their document, for many searches.
QHash<QString, QList<int>> indiceBusqueda(const QList<Miembro>& miembros);

// The members named by `texto`, one elector number or document per line (blank lines are
// skipped, a member named twice counts once), as ORDENCARGA in the order of the lines. False
// when any line names no member or more than one; *errores then says which lines and why.
bool miembrosDeLista(const QString& texto, const QList<Miembro>& miembros,
                     QList<int>* ordenesCarga, QStringList* errores);

// What the clerk records for one or many members at once.
struct Anotacion
{
    Tipo tipo = Tipo::Notificado;
    QDate fecha;
    Forma forma = Forma::Ninguna; // Notificado
    QString agente;               // Notificado por agente
    QString motivo;               // Excusa
};

// Records `anotacion` for every member of `ordenesCarga` in draw `numSorteo`, in one
// transaction: each must hold a post of the draw and compruebaAnotacion must allow it, or
// nothing at all is written and *error names every member refused and why. Sustituido is not
// recorded here (see sustituyeExcusado). Another operation holding the writers' lock gives
// Ocupado; a member refused gives Fallo.
store::Desenlace anota(int numSorteo, const QList<int>& ordenesCarga, const Anotacion& anotacion,
                       QString* error);

// The substitution that follows an accepted excuse, in one transaction: the post of
// `principal` (a member of draw 1 whose excuse was accepted) goes to `reserva` exactly as the
// substitution of the results page does it, and the member gets the event Sustituido linked to
// that substitution's record. Nothing is written on any failure.
store::Desenlace sustituyeExcusado(const QSqlRecord& principal, const QSqlRecord& reserva,
                                   QString* error);

// Appends the follow-up's change to the draw's chained record through the act's writer
// (acta::RegistraSeguimiento), inside the change's own transaction, when the store has such a
// chain (a run has been recorded); a failure rolls the whole change back.
bool registraEnCadena(int numSorteo, const QList<Evento>& eventos, QString* error);

// The chained content of a follow-up change of draw `numSorteo`: this first line, then one
// lineaEnCadena per event recorded, each after a line end.
QByteArray cabeceraEnCadena(int numSorteo);
QByteArray lineaEnCadena(const Evento& evento);
// Every event of draw `numSorteo` as stored, every field, in their order of recording.
bool leeEventosSorteo(int numSorteo, QList<Evento>* eventos, QString* error);

} // namespace seguimiento
