#pragma once

#include "util/Mensajes.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Bookkeeping of the draws: which draws exist, how many members each holds, and the deletions
// shared by the draw run, the census load, the draw page and the substitution. Every function
// runs on DBMESAS; inside an open transaction its statement joins that transaction, otherwise it
// takes effect at once.

// A statement the store refused. The window shows mensaje() in an error box; the command line
// prints it. Functions that write throw it so that a caller holding a transaction rolls back.
class ErrorBaseDatos : public std::runtime_error
{
public:
    explicit ErrorBaseDatos(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje)
    {
    }
    QString mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};

// Runs a prepared or plain query and throws ErrorBaseDatos with the store's own text when it
// fails. `sql` empty means the query was prepared already.
void ejecutaOFalla(QSqlQuery& q, const QString& sql = QString());

// One more than the highest CINTA.NUMSORTEO: 1 when no elector has been drawn.
int SiguienteSorteo();
// RESULT rows of draw n.
int CuentaMiembros(int numSorteo);
// Distinct draws present in RESULT above 1 (soloReserva) or above 0.
int NumSorteosAuxiliares(bool soloReserva);
// Members a run must write per draw: PRESI × (PRESI_S + 1) + VOCAL × (VOCAL_S + 1) summed over
// every station.
qint64 TotalMiembros();

void BorraInc();
// Deletes the RESULT rows of draw n; n 0 (or below) deletes every draw.
void BorraResultados(int numSorteo);
void BorraResultadosBck();
// Sets NUMSORTEO back to 0 and FECHASORTEO to null on every census row (HORASORTEO stays).
void LimpiaMarcasCenso();

// The draws made: the distinct NUMSORTEO above 0 of CINTA, ascending.
QList<int> SorteosRealizados();
// Text of a draw in the list of draws made: "SORTEO Nº 1 -  Principal ", "SORTEO Nº 2 -  Reserva ".
QString TextoSorteoRealizado(int numSorteo);
// "Principal" for draw 1, "Reserva" for the others (titles, progress texts).
QString TipoSorteo(int numSorteo);

// Deletes every draw after asking the clerk twice (No preselected both times; the questions go
// through the message service, the refusal by the writers' lock into the result, shown by
// nothing here). The census marks, RESULT, RESULTBCK and INC are cleared in one transaction, so a
// failure leaves all of them as they were. `hecho` is false when the clerk said No or another
// operation held the lock; throws ErrorBaseDatos on a store failure.
struct ResultadoBorradoSorteos
{
    bool hecho = false;
    Mensajes::ListaMensajes mensajes;
};
ResultadoBorradoSorteos EjecutaBorradoSorteos();
// EjecutaBorradoSorteos, then its messages shown: what the window and the command line run.
// Returns `hecho`. Defined in PresentaContabilidad.cpp.
bool BorraTodosLosSorteos();

// INC texts in ID order.
QStringList Incidencias();
// The status line of the incidents page for the current contents of INC.
QString TextoEstadoIncidencias();
