#pragma once

#include <QList>
#include <QString>

// The act of the draw ("Acta del sorteo"): the formal record of a draw run that the secretary
// prints and the mayor and the secretary sign at the public session. It is made from the
// record the run left (RegistroActa.h), never from the draws as they are now, so a copy
// printed a month later still states what was drawn; the changes recorded since and the result
// of checking the database against the record are added at its end.
namespace acta {

struct BloqueActa
{
    enum class Tipo
    {
        Titulo,
        Subtitulo,
        Apartado, // a numbered heading
        Parrafo,
        Dato,   // "label: value" line
        Huella, // a digest, in a fixed-width font
        Firmas  // the signature lines: texto holds "left\tright"
    };
    Tipo tipo;
    QString texto;
};

struct ContenidoActa
{
    int numSorteo = 0;
    // The document's name, for the PDF's title and the foot of every page; empty for the act
    // of draw numSorteo ("Acta del sorteo nº 1").
    QString titulo;
    QList<BloqueActa> bloques;

    // The act as plain text, one block a paragraph (what a reader of the PDF gets back).
    QString texto() const;
};

enum class EstadoActa
{
    Hecha,
    NoExiste,   // there is no draw n
    SinRegistro, // draw n exists but no recorded run made it (a draw older than the record)
    Nula         // no draw n: the act is that of the void run that last tried to make it
};

// The act of the run that made draw n, or, when there is no draw n because the last run that
// tried it ended void (and no later census load or deletion of every draw followed), the act of
// that void run with its incidents. Throws ErrorBaseDatos.
EstadoActa PreparaActa(int numSorteo, ContenidoActa* contenido);

// The one-page record of change `idCambio` (its number as the verification lists it): a
// "Diligencia de sustitución" or "de recuperación" with the draw, the station, the post, who
// left and who came in, the date and hour, the chain's digest after the change and room for
// the signatures. False when there is no substitution or recovery with that number. Throws
// ErrorBaseDatos.
bool PreparaDiligencia(qint64 idCambio, ContenidoActa* contenido);

// Paints the act into a PDF file at `ruta` through QSaveFile (whole or not at all). False with
// a Spanish message on failure.
bool EscribeActaPdf(const ContenidoActa& contenido, const QString& ruta, QString* error);

// The honest limits of the record, as the act and the manual state them.
QString TextoLimites();

} // namespace acta
