#pragma once

#include "draw/HuellaSorteo.h"
#include "draw/SorteoPublico.h"
#include "store/Acta.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The records of the draw that the draw itself makes, and the one reader of the whole act.
// What the act keeps, who writes each kind of record, and how the chain holds them together
// is told once, in store/Acta.h. Each writer here runs inside the transaction of the operation
// it records, so a run, a substitution or a recovery that does not commit leaves no record,
// and one that commits always leaves its record.
namespace acta {

// ---------------------------------------------------------------------------------------------
// Writing

// What the draw run knows that the store does not.
struct DatosEjecucion
{
    QDateTime inicio;         // the press of "INICIAR SORTEO"
    QList<int> sorteos;       // the draws the run made (also for a void run)
    QList<qint64> elecciones; // picks per draw, in the order of `sorteos`
    bool nulo = false;        // a station could not be filled: every draw was cleared
    QStringList incidencias;  // the incidents of a void run
    QStringList elegidos;     // a void run: TextoElegidos of each draw's picks, as `sorteos`
    publico::DatosPublicos publico; // a run seeded from numbers drawn in public
};

// The picks of a void run as its record keeps them: one line per pick with its post key,
// ORDENCARGA, identifier and name (no row digest: the row was never stored).
QString TextoElegidos(const std::vector<EntradaFila>& elegidos);
std::vector<EntradaFila> LeeElegidos(const QString& texto);

// The generator in force, as the act describes it; a run with public numbers names its method.
QString DescripcionGenerador(bool numerosPublicos = false);

// The rows of draw n as the run wrote them, read inside the run's own transaction.
using LectorFilas = std::function<std::vector<EntradaFila>(int numSorteo)>;

// Records a run, valid or void, inside its transaction `t`: the data it used (read from
// MIEMBROS), the census it ran on, and for each draw it made the digest and index of its rows
// (a valid run, read through `filas`) or the text of its picks (a void run, from `datos`),
// then its link in the chain, whose content is made from the very values written. Throws
// ErrorBaseDatos.
void RegistraEjecucion(const DatosEjecucion& datos, store::TransaccionActa& t,
                       const LectorFilas& filas = {});

// A change of a post of the main draw, recorded inside the change's own transaction:
//   CambioPuesto cambio('S');           // 'S' substitution, 'R' recovery
//   cambio.lee(principal, origen, ...)  // before the change
//   ... the change ...
//   cambio.registra(e)                  // after it
// Besides who left the post and who came in, the record keeps every RESULT row of the station
// that the change removed or added, in any draw, so that the verification can undo exactly
// what the change did, whatever the change's own steps were.
class CambioPuesto
{
public:
    explicit CambioPuesto(char tipo) : m_tipo(tipo) {}
    // `origen` is the row whose elector comes in (the reserve row of a substitution, the
    // backup row of a recovery); `tablaOrigen` "RESULT" or "RESULTBCK".
    bool lee(const QSqlRecord& principal, const QSqlRecord& origen, const QString& tablaOrigen,
             QString* error);
    bool registra(QString* error);
    // After registra(): the change's record number and the chain's digest after it.
    qint64 id() const { return m_id; }
    QString huellaCadena() const { return m_huellaCadena; }

private:
    char m_tipo;
    qint64 m_id = 0;
    QString m_huellaCadena;
    QSqlRecord m_clavePuesto;
    EntradaFila m_sale, m_origen;
    std::vector<EntradaFila> m_antes; // the station's RESULT rows before the change
};

// The deletion of every draw by the clerk. Inside its transaction; throws ErrorBaseDatos.
void RegistraBorrado();

// A change of the follow-up of the members, inside the change's transaction of DBMESAS: one
// link of kind SEGUIM whose content is `contenido` (the follow-up's own lines, see
// seguimiento::lineaEnCadena), when the store's record has a chain (a run has been recorded).
bool RegistraSeguimiento(const QByteArray& contenido, QString* error);

// ---------------------------------------------------------------------------------------------
// Reading

struct RegistroCenso
{
    qint64 id = 0;
    QString fichero;
    qint64 tamano = 0;
    QString sha256;
    qint64 registros = 0, cer = 0, cere = 0;
    QString momento, equipo, usuario;
    bool completa = false;
};

struct RegistroSorteo
{
    int numero = 0;
    qint64 elecciones = 0, filas = 0, mesas = 0;
    QString sha256;
    QString indice;
};

struct RegistroEjecucion
{
    qint64 id = 0;
    QString inicio, fin, equipo, usuario, version, generador;
    qint64 idCenso = 0;
    QMap<QString, QString> ajustes; // MIEMBROS columns as the run read them
    bool nulo = false;
    bool borraSorteos = false; // a void run that left no draw in RESULT
    QList<int> sorteos;
    QStringList incidencias;
    QList<RegistroSorteo> detalle; // valid runs: one per draw
    publico::DatosPublicos publico; // `hay` when the run was seeded from public numbers
};

struct RegistroCambio
{
    qint64 id = 0;
    char tipo = 0; // 'S', 'R', 'B'
    QString momento, equipo, usuario;
    QString puesto; // key of the post of draw 1 (S, R)
    EntradaFila sale, entra;
    EntradaFila origen; // S: the reserve row taken; R: the backup row taken
    std::vector<EntradaFila> quitadas, anadidas; // RESULT rows the change removed and added

    // True when the change touched draw n.
    bool tocaSorteo(int numSorteo) const;
};

// The whole record in the order of events. Throws ErrorBaseDatos.
struct Historial
{
    QList<RegistroCenso> cargas;
    QList<RegistroEjecucion> ejecuciones;
    QList<RegistroCambio> cambios;

    // The valid run that made draw n and was not undone since (by a void run, the deletion of
    // every draw or a new census); null when none.
    const RegistroEjecucion* ejecucionVigente(int numSorteo) const;
    // The latest run of any outcome that made draw n; null when none.
    const RegistroEjecucion* ultimaEjecucion(int numSorteo) const;
    // Why the record of a run no longer stands: the text of the first event after it that
    // cleared the draws, or empty.
    QString anuladaPor(qint64 idEjecucion) const;
    // The record number of that event, or 0.
    qint64 anuladaEn(qint64 idEjecucion) const;
    const RegistroCenso* carga(qint64 id) const;
    // The substitutions and recoveries after run `idEjecucion`, oldest first.
    QList<RegistroCambio> cambiosDesde(qint64 idEjecucion) const;

private:
    QPair<qint64, QString> anulacion(qint64 idEjecucion) const;
};
Historial LeeHistorial();

// The index kept with draw n of run idEjecucion. Throws ErrorBaseDatos.
QString LeeIndice(qint64 idEjecucion, int numSorteo);

// The content of every link of the follow-up (kind SEGUIM), in their order. Throws
// ErrorBaseDatos.
QList<QByteArray> LeeNotasSeguimiento();

// The latest substitution or recovery: its record number, and its kind ('S' or 'R') in *tipo;
// 0 when there is none. Throws ErrorBaseDatos.
qint64 UltimoCambioDePuesto(char* tipo);

// "14/12/2026 18:30:05" for a recorded instant.

QString MomentoLegible(const QString& momento);

} // namespace acta
