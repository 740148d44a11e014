/*
 * Lists the replaced electors kept for one post of the main draw and puts the chosen one back. The
 * constructor hands the post's row to the base dialog and loads the copies into its model; the
 * base calls elige on a choice, and elige closes the dialog after a successful recovery.
 */
#include "draw/ui/Recuperaelector.h"

#include "draw/ui/AccionesActa.h"
#include "draw/Recuperacion.h"
#include "draw/ResultadosModelo.h"
#include "util/Mensajes.h"

#include <QCoreApplication>

TVRecuperarElector::TVRecuperarElector(const QSqlRecord& principal, QWidget* parent)
    : DialogoListaElectores(principal,
                            QCoreApplication::translate(
                                "Recuperaelector", " Recuperar electores en su estado original"),
                            QCoreApplication::translate("Recuperaelector", "Recuperar elector"),
                            parent)
{
    setObjectName(QStringLiteral("TVRecuperarElector"));
    FormCreate();
}

// A failed read is reported and leaves the model unfilled. After a good read the first row becomes
// current, so that there is a choice to act on; with no rows ponFilaActual does nothing.
void TVRecuperarElector::FormCreate()
{
    QList<QSqlRecord> filas;
    QString error;
    if (!recuperacion::LeeCopias(m_principal, &filas, &error)) {
        Mensajes::error(
            QCoreApplication::translate("Recuperaelector", "Recuperar elector"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("Recuperaelector",
                                            "No se han podido leer los electores sustituidos."),
                error));
        return;
    }
    m_modelo->ponFilas(filas);
    m_rejilla->ponFilaActual(0);
}

// Results other than Hecho leave the dialog open for another choice. The diligencia is offered
// before accept, while this dialog is still open.
void TVRecuperarElector::elige()
{
    if (recuperacion::Elige(m_principal, elegida()) == recuperacion::Resultado::Hecho) {
        accionesacta::OfreceDiligencia();
        accept();
    }
}

namespace recuperacion {

void AvisoRecuperacion()
{
    Mensajes::aviso(QCoreApplication::translate("Recuperacion", "Recuperar elector"),
                    QCoreApplication::translate(
                        "Recuperacion",
                        "ATENCION:\r\rESTA OPCION SOLO DEBE SER UTILIZADA EN CASO DE "
                        "HABER SUSTITUIDO\rERRONEAMENTE UN ELECTOR POR OTRO DEL "
                        "SORTEO DEL RESERVA."));
}

} // namespace recuperacion
