#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVector>

// Electors whose stored data can never match the draw's bounds: the draw picks by date of birth,
// station and education level, so an elector with no valid date of birth, a date of birth in the
// future, or a control character in the station key or the education level never qualifies;
// nor does one the clerk excluded from the draw.
// The census keeps them as read; the closing message of a load counts them and the census page
// lists them, both through CausasNoSorteable, so the two always agree.
namespace census {

// Causes, as bits: an elector may have several.
enum CausaNoSorteable : int
{
    kSinFecha = 1,       // no valid date of birth (day 00, 31/02, letters)
    kFechaFutura = 2,    // a date of birth after `hoy`
    kControlEnClave = 4, // a control character in district, section, station or education level
    kExcluido = 8,       // excluded from the draw by the clerk (EXCLUIRSORTEO = 'S')
};

// The value stored for a date that the file gives but the calendar does not have.
inline QDate FechaImposible()
{
    return QDate(1899, 12, 30);
}

// The causes that keep an elector out of every draw (0 when none). `fenaci` is the stored date
// of birth, invalid when the file gave none; the key fields are the stored bytes.
int CausasNoSorteable(const QDate& fenaci, QByteArrayView distrito, QByteArrayView seccion,
                      QByteArrayView mesa, QByteArrayView grado, const QDate& hoy);

// Electors who cannot be drawn, counted by cause.
struct NoSorteables
{
    qint64 sinFecha = 0;      // no valid date of birth (day 00, 31/02, letters)
    qint64 fechaFutura = 0;   // a date of birth after the day of the load
    qint64 controlEnClave = 0; // a control character in district, section, station or education
    qint64 excluidos = 0;      // excluded from the draw by the clerk
    bool ninguno() const
    {
        return sinFecha == 0 && fechaFutura == 0 && controlEnClave == 0 && excluidos == 0;
    }
    void cuenta(int causas)
    {
        excluidos += (causas & kExcluido) != 0;
        sinFecha += (causas & kSinFecha) != 0;
        fechaFutura += (causas & kFechaFutura) != 0;
        controlEnClave += (causas & kControlEnClave) != 0;
    }
};

// One elector of the stored census who cannot be drawn.
struct ElectorNoSorteable
{
    qint32 ordenCarga = 0;
    int causas = 0;
};

// Reads the stored census (CENSO of DBMESAS's database, through its own attachment) and returns
// the electors who cannot be drawn today, by the causes above or because the clerk excluded
// them, in load order, with their counts in *cuentas. False
// with the store's message on error.
bool LeeNoSorteables(QVector<ElectorNoSorteable>* electores, NoSorteables* cuentas,
                     QString* error);

// The name of each cause in *causas, for a list ("SIN FECHA DE NACIMIENTO VÁLIDA", ...),
// joined by " / ".
QString DescribeCausas(int causas);

} // namespace census
