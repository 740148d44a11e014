/*
 * Carries out a document request as a report, a set of letters or a data file, and brings the
 * different outcomes into one result type. EmiteDocumento settles the template first, then opens
 * the persons, then branches by model and output. abrePersonas has to fetch the first row to learn
 * whether anybody matches, so the query reaches the later steps already standing on it.
 * CompruebaDocumento makes the same checks with a query of its own that closes on return, so the
 * selection runs again when the document is made.
 */
#include "documents/Documentos.h"

#include "documents/Cartas.h"
#include "documents/FicheroFusion.h"
#include "documents/Plantillas.h"
#include "draw/DatosGenerales.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

namespace {

// Sets only the state and the two texts. Counts, notices and template path keep their defaults, so
// a caller that knows them must add them afterwards.
ResultadoDocumento con(ResultadoDocumento::Estado estado, const QString& titulo,
                       const QString& mensaje)
{
    ResultadoDocumento r;
    r.estado = estado;
    r.titulo = titulo;
    r.mensaje = mensaje;
    return r;
}

ResultadoDocumento sinPersonas()
{
    return con(ResultadoDocumento::SinPersonas,
               QCoreApplication::translate("Documentos", "Atención"),
               QCoreApplication::translate(
                   "Documentos", "No existen personas que cumplan las condiciones indicadas"));
}

// A failure told with the engine's or the file's own words; the caller gives it its title.
ResultadoDocumento fallo(const QString& mensaje, const QString& titulo = QString())
{
    return con(ResultadoDocumento::Fallo, titulo, mensaje);
}

// Opens the persons of the request on `q`, standing on the first of them.
ResultadoDocumento abrePersonas(const PeticionDocumento& p, QSqlQuery& q)
{
    QString error;
    if (p.persona) {
        if (!AbreAvisoIndividual(q, p.persona->origen, p.persona->ordenCarga,
                                 p.persona->numSorteo, &error))
            return fallo(error);
    } else {
        // Has to be set before the query runs. Rows can then only be read onwards, so no later
        // step may go back to the first one after leaving it.
        q.setForwardOnly(true);
        if (!AbreSeleccionAvisos(q, FiltrosDelModelo(p.modelo, p.filtros), &error))
            return fallo(error);
    }
    // next() returns false both for an empty selection and for a read error; only lastError()
    // tells them apart.
    if (!q.next())
        return q.lastError().isValid() ? fallo(q.lastError().text()) : sinPersonas();
    ResultadoDocumento r;
    r.estado = ResultadoDocumento::Hecho;
    return r;
}

// Persons chosen by filters are merged as rows of RESULT; CINTA and CINTA1 can come only with a
// given person.
OrigenFusion origenDe(const PeticionDocumento& p)
{
    return p.persona ? p.persona->origen : OrigenFusion::QResult;
}

// Takes ownership of the query because, except for Pdf, the rows are read after this function
// returns: the result carries the source and the report that will consume it. For Pdf all the
// reading and writing happens here.
ResultadoDocumento informe(const PeticionDocumento& p, std::unique_ptr<QSqlQuery> q)
{
    DatosGenerales generales;
    QString error;
    if (!datosgenerales::lee(&generales, &error))
        return fallo(error);
    ResultadoDocumento r;
    // The selection is already on its first row; the report reads on from there.
    r.fuente = std::make_unique<FuenteConsultaInforme>(std::move(q));
    r.informe = std::make_shared<InformeMesas>(p.modelo, generales);
    if (p.salida == SalidaDocumento::Pdf) {
        if (!r.informe->generaDesde(*r.fuente))
            return fallo(r.fuente->error());
        if (!GuardaInformePdf(*r.informe, p.destino, &error))
            return fallo(error);
        // The counts must be taken before the report is released. After a PDF the caller receives
        // only numbers, with no report or open query left in the result.
        r.hechos = r.informe->filas();
        r.paginas = r.informe->paginas();
        r.informe.reset();
        r.fuente.reset();
    }
    r.estado = ResultadoDocumento::Hecho;
    return r;
}

ResultadoDocumento ficheroDatos(const PeticionDocumento& p, QSqlQuery& q)
{
    const ResultadoFicheroFusion f = FicheroFusionDeSeleccion(q, origenDe(p), p.destino);
    ResultadoDocumento r;
    switch (f.estado) {
    case ResultadoFicheroFusion::SinPersonas:
        r = sinPersonas();
        break;
    case ResultadoFicheroFusion::Error:
        r = fallo(f.error);
        break;
    case ResultadoFicheroFusion::Escrito:
        r.estado = ResultadoDocumento::Hecho;
        r.hechos = f.filas;
        break;
    }
    // Copied after the switch because sinPersonas() and fallo() replace the whole of `r`, which
    // would wipe counts set earlier.
    r.fallidas = f.fallidas;
    r.avisos = f.avisos;
    return r;
}

ResultadoDocumento cartas(const PeticionDocumento& p, const QString& plantilla, QSqlQuery& q)
{
    PeticionCartas peticion;
    peticion.carpeta = p.carpeta;
    peticion.plantilla = plantilla;
    // Queue and copies are passed on only for Impresora. For the other outputs the defaults of
    // PeticionCartas stand, so a request for a PDF with `copias` at 3 still asks for one copy.
    switch (p.salida) {
    case SalidaDocumento::Pantalla:
        peticion.opcion = fmsPreview;
        break;
    case SalidaDocumento::Impresora:
        peticion.opcion = fmsPrint;
        peticion.impresora = p.impresora;
        peticion.copias = p.copias;
        break;
    case SalidaDocumento::Pdf:
    case SalidaDocumento::FicheroDatos:
        peticion.opcion = fmsPdf;
        peticion.destino = p.destino;
        break;
    }
    peticion.progreso = p.progreso;
    const ResultadoCartas c = EmiteCartas(q, origenDe(p), peticion);
    ResultadoDocumento r;
    switch (c.estado) {
    case ResultadoCartas::SinPersonas:
        r = sinPersonas();
        break;
    case ResultadoCartas::Fallo:
        r = fallo(c.mensaje, Mensajes::tituloAplicacion());
        break;
    case ResultadoCartas::Hechas:
        r.estado = ResultadoDocumento::Hecho;
        r.hechos = c.cartas;
        break;
    }
    r.fallidas = c.fallidas;
    r.avisos = c.avisos;
    r.rutaPlantilla = plantilla;
    return r;
}

} // namespace

FiltrosAvisos FiltrosDelModelo(Modelo modelo, const FiltrosAvisos& filtros)
{
    FiltrosAvisos f = filtros;
    f.modeloN2 = EsInforme(modelo);
    if (modelo != Modelo::Personalizado)
        f.cargo = FiltroCargo::Todos;
    return f;
}

ResultadoDocumento CompruebaPlantilla(const PeticionDocumento& p)
{
    ResultadoDocumento r;
    r.estado = ResultadoDocumento::Hecho;
    if (EsInforme(p.modelo) || p.salida == SalidaDocumento::FicheroDatos)
        return r;
    // Individual printing comes here whatever its model: a person with N1aN1b gets the file named
    // in `plantilla`, not the official one.
    if (p.modelo == Modelo::Personalizado || p.persona) {
        // Only the file's name counts: the template must be in the program's template folder.
        // A name typed without its extension is found as the letters find it.
        r.rutaPlantilla = RutaPlantillaElegida(p.carpeta, p.plantilla);
        if (r.rutaPlantilla.isEmpty())
            return con(ResultadoDocumento::SinPlantilla, QStringLiteral("ATENCION"),
                       QCoreApplication::translate("Documentos",
                                                   "El documento MS-Word indicado no existe"));
        return r;
    }
    // Reports and the custom model have already returned, so any model other than N1aN1b takes the
    // second name.
    const QString nombre =
        p.modelo == Modelo::N1aN1b ? QStringLiteral("N1a_N1b") : QStringLiteral("N1c_N1d");
    r.rutaPlantilla = PlantillaModelo(p.carpeta, nombre);
    // A missing official model is told by the merge, after the data are built.
    if (r.rutaPlantilla.isEmpty())
        r.rutaPlantilla = QDir(CarpetaWTextos(p.carpeta)).filePath(nombre + QStringLiteral(".dot"));
    return r;
}

ResultadoDocumento CompruebaDocumento(const PeticionDocumento& p)
{
    ResultadoDocumento r = CompruebaPlantilla(p);
    if (!r.hecho())
        return r;
    QSqlQuery q(store::DBMESAS());
    ResultadoDocumento personas = abrePersonas(p, q);
    // abrePersonas starts a fresh result that knows nothing of the template, so the path found
    // above is added here, whether or not the persons could be opened.
    personas.rutaPlantilla = r.rutaPlantilla;
    return personas;
}

ResultadoDocumento EmiteDocumento(const PeticionDocumento& p)
{
    ResultadoDocumento plantilla = CompruebaPlantilla(p);
    if (!plantilla.hecho())
        return plantilla;
    // Held on the heap so that informe() can keep it beyond this call; the data file and the
    // letters only borrow it.
    auto q = std::make_unique<QSqlQuery>(store::DBMESAS());
    ResultadoDocumento r = abrePersonas(p, *q);
    if (!r.hecho())
        return r;
    // The model is tested before the output, so a report never reaches the data file or letter
    // branches.
    if (EsInforme(p.modelo))
        return informe(p, std::move(q));
    if (p.salida == SalidaDocumento::FicheroDatos)
        return ficheroDatos(p, *q);
    return cartas(p, plantilla.rutaPlantilla, *q);
}
