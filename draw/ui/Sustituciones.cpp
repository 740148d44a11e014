/*
 * Builds the chooser that moves an elector of a reserve draw into a main-draw post. Construction
 * reads the candidates, marks those that EsPropuesta accepts and puts the cursor on the row that
 * Propuesta returns. Choosing hands that row to sustitucion::Elige, and the dialog is accepted
 * only when the result is Hecho.
 */
#include "draw/ui/Sustituciones.h"

#include "draw/ui/AccionesActa.h"
#include "draw/ResultadosModelo.h"
#include "draw/Sustitucion.h"
#include "util/Mensajes.h"

#include <QPushButton>

TVSustituciones::TVSustituciones(const QSqlRecord& principal, QWidget* parent)
    : DialogoListaElectores(
          principal, QStringLiteral(" Trasladar elector"),
          QStringLiteral("Trasladar este elector del sorteo de reserva al sorteo principal *"),
          parent)
{
    setObjectName(QStringLiteral("TVSustituciones"));
    ponNota(QStringLiteral("* Debe elegirse del sorteo de reserva (sorteo 2) al elector con el "
                           "mismo cargo, condición de titular o suplente y orden que tenga el "
                           "elector del\r\n  sorteo principal a sustituir. Si está disponible "
                           "se señala en color verde el nombre del elector sustituto a elegir."));
    FormCreate();
}

void TVSustituciones::FormCreate()
{
    // Both early returns leave m_propuesta at -1, which filaPropuesta reports as no proposal.
    QList<QSqlRecord> filas;
    QString error;
    if (!sustitucion::LeeReservas(m_principal, &filas, &error)) {
        Mensajes::error(QStringLiteral("Sustituir elector"),
                        Mensajes::textoErrorAlmacen(
                            QStringLiteral("No se han podido leer los electores de los sorteos "
                                           "de reserva."),
                            error));
        return;
    }
    m_modelo->ponFilas(filas);
    if (filas.isEmpty()) {
        Mensajes::error(QStringLiteral("Sustituir elector"),
                        QStringLiteral("** NO QUEDAN ELECTORES EN SORTEOS AUXILIARES **"));
        return;
    }
    QSet<int> marcadas;
    for (int i = 0; i < filas.size(); ++i)
        if (sustitucion::EsPropuesta(m_principal, filas.at(i)))
            marcadas.insert(i);
    // Marks are row numbers, so they are computed from the same list, in the same order, that was
    // given to ponFilas.
    m_modelo->ponFilasMarcadas(marcadas);
    m_propuesta = sustitucion::Propuesta(m_principal, filas);
    // With no proposal the cursor still needs a row; 0 exists because the empty list returned
    // above.
    m_rejilla->ponFilaActual(m_propuesta >= 0 ? m_propuesta : 0);
}

void TVSustituciones::elige()
{
    if (sustitucion::Elige(m_principal, elegida()) == sustitucion::Resultado::Hecho) {
        accionesacta::OfreceDiligencia();
        accept();
    }
}
