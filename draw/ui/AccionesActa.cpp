/*
 * Carries out the draw page's requests for an act, the record of a change or a verification, from
 * the first check to the closing message. GeneraActa and GeneraDiligencia follow the same path:
 * fill a ContenidoActa, write it as a PDF with the date and time in its name, then report and open
 * it. A failure on that path ends up as text in one local string, which decides between the error
 * message and the viewer. OfreceDiligencia finds the latest change and passes its number to
 * GeneraDiligencia. No state is kept here between calls.
 */
#include "draw/ui/AccionesActa.h"

#include "draw/ActaSorteo.h"
#include "draw/Contabilidad.h"
#include "draw/RegistroActa.h"
#include "draw/VerificaSorteo.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CursorEspera.h"
#include "widgets/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QCoreApplication>

namespace accionesacta {

namespace {

// A function and not a constant, so that the text is translated at the moment of use: a static
// string would be built before the application has installed its translators.
QString kTituloActa()
{
    return QCoreApplication::translate("AccionesActa", "Acta del sorteo");
}
QString kTituloVerificar()
{
    return QCoreApplication::translate("AccionesActa", "Verificar sorteo");
}

} // namespace

// The path returned doubles as the result: an empty string means no act was shown, and the clerk
// has by then been told why.
QString GeneraActa(int n)
{
    // Zero or a negative number stands for "no draw chosen" and is refused before the store is
    // touched.
    if (n <= 0) {
        Mensajes::aviso(kTituloActa(), QCoreApplication::translate(
                                           "AccionesActa", "Elija antes un sorteo realizado."));
        return QString();
    }
    // The second is part of the name, so an act made again later does not replace the earlier one:
    // draw 3 at 09:05:07 on 2 May 2027 gives ACTA_SORTEO_3_20270502_090507.pdf.
    const QString ruta =
        QDir(store::configActual().carpeta)
            .filePath(QStringLiteral("ACTA_SORTEO_%1_%2.pdf")
                          .arg(n)
                          .arg(Reloj::ahora().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    // Empty means success: the cases below write here and the test after the block reads it.
    QString error;
    {
        // Lives just for this inner block, so the wait cursor's object is gone before a message
        // asks for a click.
        CursorEspera espera;
        acta::ContenidoActa contenido;
        try {
            switch (acta::PreparaActa(n, &contenido)) {
            case acta::EstadoActa::NoExiste:
                error = QCoreApplication::translate("AccionesActa", "No existe el sorteo nº %1.")
                            .arg(n);
                break;
            case acta::EstadoActa::SinRegistro:
                error =
                    QCoreApplication::translate(
                        "AccionesActa", "El sorteo nº %1 no tiene registro de su ejecución (se "
                                        "hizo con una versión del programa que no lo guardaba): "
                                        "no se puede extender su acta.")
                        .arg(n);
                break;
            case acta::EstadoActa::Nula: // the act of the void run that last tried draw n
            case acta::EstadoActa::Hecha:
                // The result is judged by `error` alone, so a failed write has to leave its reason
                // there.
                acta::EscribeActaPdf(contenido, ruta, &error);
                break;
            }
        } catch (const ErrorBaseDatos& e) {
            // Kept instead of shown here, so that a database failure leaves by the same exit as
            // the other refusals, after the wait cursor.
            error = e.mensaje();
        }
    }
    if (!error.isEmpty()) {
        Mensajes::error(kTituloActa(), error);
        return QString();
    }
    // Told first, then shown: the viewer opened after the message stays in front of the window
    // the message returns to.
    Mensajes::informacion(
        kTituloActa(),
        QCoreApplication::translate("AccionesActa", "Acta del sorteo generada:\r\r") +
            QDir::toNativeSeparators(ruta) +
            QCoreApplication::translate("AccionesActa", "\r\rSe muestra ahora en el visor del "
                                                        "programa: imprímala con su botón "
                                                        "«Imprimir» para su firma por el "
                                                        "Alcalde y el Secretario."));
    // The program's own viewer, with its print button: the act is printed for signing also
    // on a desktop without a PDF viewer.
    dialogos::abre(ruta, QApplication::activeWindow());
    return ruta;
}

// Unlike GeneraActa it does not test the number first: an id that matches no change comes back as
// false from PreparaDiligencia and is reported as not existing.
QString GeneraDiligencia(qint64 id)
{
    const QString titulo = QCoreApplication::translate("AccionesActa", "Diligencia");
    const QString ruta =
        QDir(store::configActual().carpeta)
            .filePath(QStringLiteral("DILIGENCIA_%1_%2.pdf")
                          .arg(id)
                          .arg(Reloj::ahora().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    QString error;
    {
        CursorEspera espera;
        acta::ContenidoActa contenido;
        try {
            if (!acta::PreparaDiligencia(id, &contenido))
                error = QCoreApplication::translate(
                            "AccionesActa", "No existe la sustitución ni la recuperación nº %1.")
                            .arg(id);
            else
                acta::EscribeActaPdf(contenido, ruta, &error);
        } catch (const ErrorBaseDatos& e) {
            error = e.mensaje();
        }
    }
    if (!error.isEmpty()) {
        Mensajes::error(titulo, error);
        return QString();
    }
    Mensajes::informacion(
        titulo,
        QCoreApplication::translate("AccionesActa", "Diligencia generada:\r\r") +
            QDir::toNativeSeparators(ruta) +
            QCoreApplication::translate("AccionesActa", "\r\rSe muestra ahora en el visor del "
                                                        "programa: imprímala con su botón "
                                                        "«Imprimir» para su firma por el Alcalde y "
                                                        "el Secretario."));
    dialogos::abre(ruta, QApplication::activeWindow());
    return ruta;
}

// Works on the latest recorded change, so it has to be called before another one is made, or the
// offer would be about that other change.
void OfreceDiligencia()
{
    // Both are filled by the lookup; an id still at 0 means there is no change to offer a record
    // for, and the clerk is not disturbed.
    qint64 id = 0;
    char tipo = 0;
    try {
        id = acta::UltimoCambioDePuesto(&tipo);
    } catch (const ErrorBaseDatos& e) {
        Mensajes::error(QCoreApplication::translate("AccionesActa", "Diligencia"), e.mensaje());
        return;
    }
    if (id == 0)
        return;
    // The number is the one the Diligencia and the verification give the change (they number
    // every recorded event of the draw, so a first substitution may carry a 4): said as the
    // paper's number, not as the change's.
    const QString que =
        tipo == 'S' ? QCoreApplication::translate("AccionesActa", "La sustitución está hecha")
                    : QCoreApplication::translate("AccionesActa", "La recuperación está hecha");
    // The path returned is dropped, since GeneraDiligencia has already told the clerk how it went.
    // Answering no just skips the paper.
    if (Mensajes::pregunta(
            QCoreApplication::translate("AccionesActa", "Diligencia"),
            QCoreApplication::translate("AccionesActa",
                                        "%1. Su diligencia lleva el nº %2, el mismo con que la "
                                        "lista «Verificar sorteo».\r\r¿ Desea generar ahora "
                                        "su diligencia para imprimirla y firmarla ?")
                .arg(que)
                .arg(id)))
        GeneraDiligencia(id);
}

void VerificaSorteo(int n)
{
    if (n <= 0) {
        Mensajes::aviso(
            kTituloVerificar(),
            QCoreApplication::translate("AccionesActa", "Elija antes un sorteo realizado."));
        return;
    }
    // Declared outside the try so that the outcome outlives it and the messages come after the
    // wait cursor.
    acta::Verificacion v;
    try {
        // Inside the try on purpose: if the check throws, this object is destroyed before the
        // handler runs, so the error message does not appear under the wait cursor.
        CursorEspera espera;
        v = acta::VerificaSorteo(n);
    } catch (const ErrorBaseDatos& e) {
        Mensajes::error(kTituloVerificar(), e.mensaje());
        return;
    }
    // The message texts of these functions break their lines with '\r', while the verification's
    // may hold '\n': both of its texts are converted to match.
    const QString texto = v.texto().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QString informe = v.informe().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // The kind of message follows the outcome: a match is plain information, a difference a
    // warning, both with the detailed report below the summary.
    switch (v.estado) {
    case acta::Verificacion::Estado::Coincide:
        Mensajes::informacion(kTituloVerificar(), texto + QStringLiteral("\r\r") + informe);
        break;
    case acta::Verificacion::Estado::Difiere:
        Mensajes::aviso(kTituloVerificar(), texto + QStringLiteral("\r\r") + informe);
        break;
    // A draw that does not exist shows its summary without the report.
    case acta::Verificacion::Estado::NoExiste:
        Mensajes::aviso(kTituloVerificar(), texto);
        break;
    }
}

} // namespace accionesacta
