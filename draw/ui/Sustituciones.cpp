/*
 * Offers the electors of the reserve draws as replacements for one member of the main draw and
 * moves the chosen one into that post. The constructor loads the list at once through
 * FormCreate(), which also remembers the proposed row. A choice passes through
 * confirmaOtroQueElPropuesto() before sustitucion::Elige() makes the transfer, and the dialog is
 * accepted when that reports Hecho. PuedeSustituir() is the check to make before the dialog is
 * built.
 */
#include "draw/ui/Sustituciones.h"

#include "draw/ui/AccionesActa.h"
#include "draw/ResultadosModelo.h"
#include "draw/Sustitucion.h"
#include "util/Mensajes.h"

#include <QPushButton>
#include <QCoreApplication>

TVSustituciones::TVSustituciones(const QSqlRecord& principal, QWidget* parent)
    : DialogoListaElectores(
          principal, QCoreApplication::translate("Sustituciones", " Trasladar elector"),
          QCoreApplication::translate(
              "Sustituciones",
              "Trasladar este elector del sorteo de reserva al sorteo principal *"),
          parent)
{
    setObjectName(QStringLiteral("TVSustituciones"));
    ponNota(QCoreApplication::translate(
        "Sustituciones", "* Debe elegirse del sorteo de reserva (sorteo 2) al elector con el "
                         "mismo cargo, condición de titular o suplente y orden que tenga el "
                         "elector del\r\n  sorteo principal a sustituir. Si está disponible "
                         "se señala en color verde el nombre del elector sustituto a elegir."));
    FormCreate();
}

void TVSustituciones::FormCreate()
{
    QList<QSqlRecord> filas;
    QString error;
    // A failed read or an empty list returns early with m_propuesta still -1: the dialog then
    // opens without rows and elegida() gives null.
    if (!sustitucion::LeeReservas(m_principal, &filas, &error)) {
        Mensajes::error(
            QCoreApplication::translate("Sustituciones", "Sustituir elector"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("Sustituciones",
                                            "No se han podido leer los electores de los sorteos "
                                            "de reserva."),
                error));
        return;
    }
    m_modelo->ponFilas(filas);
    if (filas.isEmpty()) {
        Mensajes::error(QCoreApplication::translate("Sustituciones", "Sustituir elector"),
                        QCoreApplication::translate(
                            "Sustituciones", "** NO QUEDAN ELECTORES EN SORTEOS AUXILIARES **"));
        return;
    }
    // The marks are positions in `filas`, valid for the model because it was given that same list.
    // Several rows can be marked but one is made current: row 3 when Propuesta() gives 3, row 0
    // when it gives -1.
    QSet<int> marcadas;
    for (int i = 0; i < filas.size(); ++i)
        if (sustitucion::EsPropuesta(m_principal, filas.at(i)))
            marcadas.insert(i);
    m_modelo->ponFilasMarcadas(marcadas);
    m_propuesta = sustitucion::Propuesta(m_principal, filas);
    m_rejilla->ponFilaActual(m_propuesta >= 0 ? m_propuesta : 0);
}

bool TVSustituciones::confirmaOtroQueElPropuesto()
{
    const QSqlRecord* fila = elegida();
    const int actual = m_rejilla->filaActual();
    // No question is needed when nothing is chosen, nothing was proposed or the proposal itself is
    // current. The test against rowCount() keeps registro(m_propuesta) below within the list.
    if (!fila || m_propuesta < 0 || actual == m_propuesta || m_propuesta >= m_modelo->rowCount())
        return true;
    // Another row that is also a proposal (never the case today) needs no question.
    if (sustitucion::EsPropuesta(m_principal, *fila))
        return true;
    const QSqlRecord& propuesta = m_modelo->registro(m_propuesta);
    auto nombre = [](const QSqlRecord& r) {
        return QStringLiteral("%1 %2, %3")
            .arg(r.value(QStringLiteral("APELLIDO1")).toString().trimmed(),
                 r.value(QStringLiteral("APELLIDO2")).toString().trimmed(),
                 r.value(QStringLiteral("NOMBRE")).toString().trimmed());
    };
    // The texts go in through a single arg() call, so a percent sign inside a name is not taken
    // for a marker, and %1 is filled in at both places.
    return Mensajes::pregunta(
        QCoreApplication::translate("Sustituciones", "Trasladar elector"),
        QCoreApplication::translate(
            "Sustituciones",
            "%1 no es el suplente propuesto (marcado en verde): el propuesto es %2, "
            "del sorteo nº %3, con el mismo cargo, condición de titular o suplente y "
            "orden que el elector que se sustituye.\r\r¿ Desea elegir de todos "
            "modos a %1 ?")
            .arg(nombre(*fila), nombre(propuesta),
                 QString::number(propuesta.value(QStringLiteral("NUMSORTEO")).toInt())),
        true);
}

void TVSustituciones::elige()
{
    if (!confirmaOtroQueElPropuesto())
        return;
    // elegida() can be null here, since the confirmation lets an empty list through. A result
    // other than Hecho leaves the dialog open for another choice.
    if (sustitucion::Elige(m_principal, elegida()) == sustitucion::Resultado::Hecho) {
        accionesacta::OfreceDiligencia();
        accept();
    }
}

namespace sustitucion {

bool PuedeSustituir()
{
    if (NumSorteosAuxiliares() > 0)
        return true;
    Mensajes::error(
        QCoreApplication::translate("Sustitucion", "No hay sorteos auxiliares"),
        QCoreApplication::translate("Sustitucion",
                                    "** NO HAY SORTEOS AUXILIARES **\r\rPara poder sustituir a un "
                                    "elector en el sorteo principal (nº 1), antes debe generar\r"
                                    "sorteos auxiliares (nº 2 y 3)."));
    return false;
}

} // namespace sustitucion
