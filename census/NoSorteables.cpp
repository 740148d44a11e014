/*
 * Finds the electors who cannot enter the draw and says why, as a set of bits in one int.
 * CausasNoSorteable judges a single elector from plain values; LeeNoSorteables fetches the
 * candidates through a bulk cursor, applies that rule to each, adds the exclusion mark and fills
 * both a list and its counts. DescribeCausas turns the bits into text for the user.
 */
#include "census/NoSorteables.h"

#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/Esquema.h"
#include "util/Reloj.h"

#include <QStringList>

#include <algorithm>
#include <QCoreApplication>

namespace census {

namespace {

bool tieneControl(QByteArrayView t)
{
    for (char c : t) {
        // Where char is signed, an accented byte such as 0xD1 would be -47 and pass for a control
        // character, so the comparison is made on the unsigned value.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return true;
    }
    return false;
}

} // namespace

int CausasNoSorteable(const QDate& fenaci, QByteArrayView distrito, QByteArrayView seccion,
                      QByteArrayView mesa, QByteArrayView grado, const QDate& hoy)
{
    int causas = 0;
    // The two date causes exclude each other, since an unusable date cannot be compared with
    // today. A birth date of today is accepted. The control cause is added independently, so an
    // elector can carry both kinds.
    if (!fenaci.isValid() || fenaci == FechaImposible())
        causas |= kSinFecha;
    else if (fenaci > hoy)
        causas |= kFechaFutura;
    if (tieneControl(distrito) || tieneControl(seccion) || tieneControl(mesa) ||
        tieneControl(grado))
        causas |= kControlEnClave;
    return causas;
}

bool LeeNoSorteables(QVector<ElectorNoSorteable>* electores, NoSorteables* cuentas,
                     QString* error)
{
    // Both results are emptied first, so that each early return below leaves them empty.
    electores->clear();
    *cuentas = {};
    // An indexed read (IX_CINTA_NOSORTEABLE): only the candidates are fetched, never the whole
    // census; each one is then judged by the same rule the load counts with. The engine's own
    // cursor reads the stored bytes with no conversion. The date comes as yyyymmdd, or null.
    store::CargaMasiva lectura;
    if (!lectura.abre(store::configActual(), error))
        return false;
    const QByteArray clave = store::ExpresionNoSorteable().toLatin1();
    store::CargaMasiva::Sentencia* s = lectura.prepara(
        "SELECT ORDENCARGA, EXTRACT(YEAR FROM FENACI) * 10000 + EXTRACT(MONTH FROM FENACI) * 100 "
        "+ EXTRACT(DAY FROM FENACI), DISTRITO, SECCION, MESA, GRADOESCOLARIDAD, EXCLUIRSORTEO "
        "FROM CENSO WHERE (" + clave + ") = DATE '" + store::FechaNuncaSorteable() + "' OR (" +
            clave + ") > ?",
        error);
    if (!s)
        return false;
    // Today is taken once, so the query and the rule compare with the same day even if midnight
    // passes during the read.
    const QDate hoy = Reloj::hoy();
    s->ponFecha(0, hoy.year(), hoy.month(), hoy.day());
    if (!s->abreCursor(error))
        return false;
    QString fallo;
    while (s->siguiente(&fallo)) {
        QDate fecha;
        // A null date leaves fecha invalid, which the rule reports as kSinFecha. Otherwise the
        // number is split into its parts: 19870305 gives 1987, then 198703 % 100 = 3, then 5.
        if (!s->esNulo(1)) {
            const qint64 f = s->entero(1);
            fecha = QDate(int(f / 10000), int(f / 100 % 100), int(f % 100));
        }
        int causas =
            CausasNoSorteable(fecha, s->texto(2), s->texto(3), s->texto(4), s->texto(5), hoy);
        if (!s->esNulo(6) && s->texto(6) == QByteArrayView("S"))
            causas |= kExcluido;
        // A candidate without any cause is neither listed nor counted, so the list and the counts
        // agree.
        if (causas) {
            electores->append({qint32(s->entero(0)), causas});
            cuentas->cuenta(causas);
        }
    }
    s->cierraCursor();
    // The query sets no order, so the list is put in load order here.
    std::sort(electores->begin(), electores->end(),
              [](const ElectorNoSorteable& a, const ElectorNoSorteable& b) {
                  return a.ordenCarga < b.ordenCarga;
              });
    // The loop ends in the same way at the last row and on a failure; only the text in fallo tells
    // them apart. A partial list is discarded, so it cannot pass for a complete one.
    if (!fallo.isEmpty()) {
        *error = fallo;
        electores->clear();
        *cuentas = {};
        return false;
    }
    return true;
}

QString DescribeCausas(int causas)
{
    // The texts follow this fixed order whatever the bits: kSinFecha with kExcluido gives the date
    // text, " / " and "EXCLUIDO DEL SORTEO". With no bits set the result is empty.
    QStringList t;
    if (causas & kSinFecha)
        t << QCoreApplication::translate("NoSorteables", "SIN FECHA DE NACIMIENTO VÁLIDA");
    if (causas & kFechaFutura)
        t << QCoreApplication::translate("NoSorteables", "CON FECHA DE NACIMIENTO POSTERIOR A HOY");
    if (causas & kControlEnClave)
        t << QCoreApplication::translate(
            "NoSorteables", "CON CARACTERES DE CONTROL EN DISTRITO, SECCIÓN, MESA O GRADO DE "
                            "ESCOLARIDAD");
    if (causas & kExcluido)
        t << QCoreApplication::translate("NoSorteables", "EXCLUIDO DEL SORTEO");
    return t.join(QStringLiteral(" / "));
}

} // namespace census
