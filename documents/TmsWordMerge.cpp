/*
 * Mail-merges a delimited data file into a letter template and shows, saves or prints the result.
 * ejecuta first writes the data file from the query, ejecutaFichero takes the one already there,
 * and both go through combina into fusionaFichero. There the template becomes flat OpenDocument
 * text, its fields are bound to the header of the data file, and the option picks the output. PDF
 * and printing share aPdf, which cuts the letters into pieces, converts them in parallel and joins
 * them again. Failures leave through falla, which records the text, and m_cartas carries the
 * letter count of the run.
 */
#include "documents/TmsWordMerge.h"

#include "util/Codigos.h"

#include "documents/LectorFicheroFusion.h"
#include "documents/LibreOffice.h"
#include "documents/PlantillaOdf.h"
#include "util/CarpetaTemporal.h"
#include "util/Mensajes.h"
#include "util/Procesos.h"
#include "util/SalidaFichero.h"
#include "util/Terminacion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>
#include <QCoreApplication>

namespace {

// Letters per document handed to LibreOffice: its layout time grows faster than the size of
// a document, and smaller pieces let two processes share the work and the progress bar move
// (a piece is counted once done: 200 letters move it every few seconds).
constexpr qint64 kCartasPorTrozo = kCartasPorTrozoPdf;

// Decided by the last suffix alone, in any case: "carta.v2.FODT" counts as flat. plantillaFodt
// reads such a template directly, while other kinds go through LibreOffice and the cache.
bool esOdfPlano(const QString& ruta)
{
    const QString ext = QFileInfo(ruta).suffix().toLower();
    return ext == QLatin1String("fodt") || ext == QLatin1String("fott");
}

// Whether the first bytes of a template are those of its kind of file, as its name says: a
// Word 2007 or OpenDocument file is a ZIP archive, a Word 97 one an OLE2 compound file, RTF
// begins with "{\rtf". LibreOffice opens anything else as plain text, and a damaged or foreign
// file would become letters of garbage. Other names are left to LibreOffice's own check.
bool cabeceraDeSuTipo(const QString& ruta)
{
    const QString ext = QFileInfo(ruta).suffix().toLower();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return true; // the conversion says why it cannot be read
    // A file shorter than eight bytes simply yields fewer, so an empty .docx or .doc fails the
    // comparisons below and is reported as damaged.
    const QByteArray inicio = f.read(8);
    static const QStringList zip = {QStringLiteral("docx"), QStringLiteral("docm"),
                                    QStringLiteral("dotx"), QStringLiteral("dotm"),
                                    QStringLiteral("odt"),  QStringLiteral("ott")};
    static const QStringList ole = {QStringLiteral("doc"), QStringLiteral("dot")};
    if (zip.contains(ext))
        return inicio.startsWith("PK\x03\x04");
    if (ole.contains(ext))
        return inicio == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) ||
               inicio.startsWith("{\\rtf"); // Word saves RTF under .doc too
    if (ext == QLatin1String("rtf"))
        return inicio.startsWith("{\\rtf");
    return true;
}

// Both paths go in through one arg call, which replaces the two markers in a single pass. With
// chained calls, a template path that itself contains "%2" would swallow the name of the data
// file.
QString mensajeDanado(const QString& plantilla, const QString& datos)
{
    return QCoreApplication::translate(
               "TmsWordMerge",
               "El documento Word \"%1\" o el fichero resultante de la fusión \"%2\" "
               "no se encuentra o está dañado. NO SE PUEDE PROCESAR")
        .arg(plantilla, datos);
}

// Copies `origen` onto `destino` whole or not at all: every write checked (a disk that fills
// up cuts a write short without an error) and the copy flushed before it takes the name.
bool copiaEntera(const QString& origen, const QString& destino, QFileDevice::Permissions permisos,
                 QString* error)
{
    QFile f(origen);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("TmsWordMerge", "No se puede leer el fichero %1: %2")
                     .arg(origen, f.errorString());
        return false;
    }
    SalidaFichero s(destino);
    if (!s.abre(permisos)) {
        *error = s.mensajeError();
        return false;
    }
    // Reads 1 MiB at a time, so a file of 2.5 MiB takes three rounds. An empty source skips the
    // loop and still reaches confirma, giving an empty copy.
    while (!f.atEnd()) {
        const QByteArray b = f.read(1 << 20);
        // Before the end of the file an empty block can only mean a failed read, so it must not be
        // taken for the end. The same test then decides whether the reason comes from the source
        // or from the destination.
        if (b.isEmpty() || !s.escribe(b)) {
            if (b.isEmpty())
                *error = QCoreApplication::translate("TmsWordMerge",
                                                     "No se puede leer el fichero %1: %2")
                             .arg(origen, f.errorString());
            else
                *error = s.mensajeError();
            s.descarta();
            return false;
        }
    }
    if (!s.confirma()) {
        *error = s.mensajeError();
        return false;
    }
    return true;
}

// LibreOffice gives its reasons in English and names our temporary files: when it ran and
// wrote nothing (`tipo` SinSalida) the clerk reads in Spanish what could not be done
// (`queFallo`) and the office's own words go to the log for whoever looks after the machine.
// Our own reasons (LibreOffice missing, not started, interrupted) stay.
QString motivoEnEspanol(libreoffice::Convertido::Tipo tipo, const QString& error,
                        const QString& queFallo)
{
    if (tipo != libreoffice::Convertido::Tipo::SinSalida)
        return error;
    // noquote keeps the office's text as it is, without added quotes or escaped line breaks.
    qWarning().noquote() << error;
    return queFallo;
}

} // namespace

// Path of the printing program, or the empty text when there is none. QUORVEL_LP takes precedence
// over the search path: when it is set but does not name an executable, the result is empty and lp
// is not looked for.
QString ProgramaImpresion()
{
    const QString env = qEnvironmentVariable("QUORVEL_LP");
    if (!env.isEmpty())
        return QFileInfo(env).isExecutable() ? env : QString();
    return QStandardPaths::findExecutable(QStringLiteral("lp"));
}

TmsWordMerge::TmsWordMerge() = default;
TmsWordMerge::~TmsWordMerge() = default;

// Returns false in every case, so that callers can record the reason and leave in one statement.
// The text is kept twice: m_error holds the latest one and is cleared when a run starts, while
// m_mensajes is only added to here and is not cleared by ejecuta or ejecutaFichero.
bool TmsWordMerge::falla(const QString& texto)
{
    m_error = texto;
    m_mensajes << Mensajes::Mensaje::error(Mensajes::tituloAplicacion(), texto);
    return false;
}

// Asked from the long loops with the letters done and the total; false means stop. Without a
// progress function only a request to end the program stops the work.
bool TmsWordMerge::sigue(qint64 hecho, qint64 total)
{
    // The program asked to end (logout, a signal): the letters stop where they are.
    if (Terminacion::pedida())
        return false;
    return !m_progreso || m_progreso(hecho, total);
}

bool TmsWordMerge::WriteWordFields(QString* error)
{
    m_datos->seek(-1);
    if (m_datos->isForwardOnly() && m_datos->at() != QSql::BeforeFirstRow) {
        // A forward-only query cannot go back: run it again.
        m_datos->exec();
    }
    // The leading :: reaches the free function, which the member of the same name hides. Any
    // delimiter other than fmsComma means a tab; fusionaFichero and aPdf make the same choice when
    // they read the file back, and the three must agree or the columns would not be split.
    return ::WriteWordFields(*m_datos, m_datosFichero,
                             m_delimitador == fmsComma ? Delimitador::Coma
                                                       : Delimitador::Tabulador,
                             error, nullptr, m_permisos);
}

// Needs a query that has been executed and is a SELECT. The count, the shown file and the error of
// an earlier run are cleared before the first check, so a run that fails at once does not show old
// results.
bool TmsWordMerge::ejecuta()
{
    m_cartas = 0;
    m_mostrado.clear();
    m_error.clear();
    if (!m_datos)
        return falla(QCoreApplication::translate("TmsWordMerge", "DataSource no especificado"));
    if (!m_datos->isActive() || !m_datos->isSelect())
        return falla(QCoreApplication::translate("TmsWordMerge",
                                                 "DataSource necesita especificar un dataset"));
    return combina(true);
}

// Merges the data file already on disk, so no query is needed and m_datos is not looked at.
bool TmsWordMerge::ejecutaFichero()
{
    m_cartas = 0;
    m_mostrado.clear();
    m_error.clear();
    return combina(false);
}

// The cheap checks come before the data file is written: with fmsNew a missing template, the empty
// path included, stops the run without touching that file.
bool TmsWordMerge::combina(bool escribeDatos)
{
    if (m_opcion == fmsNew) {
        if (!QFileInfo::exists(m_plantilla))
            return falla(QCoreApplication::translate(
                "TmsWordMerge",
                "Debe especificar un Documento Word válido para crear el nuevo documento"));
    }
    if (m_datosFichero.isEmpty())
        return falla(
            QCoreApplication::translate("TmsWordMerge", "Fichero de fusión no especificado"));
    QString error;
    if (escribeDatos && !WriteWordFields(&error))
        return falla(QCoreApplication::translate("TmsWordMerge",
                                                 "No se pudo escribir el fichero de datos de la "
                                                 "combinación.\r%1")
                         .arg(error));
    // For options other than fmsNew the template is optional: without one the run ends
    // successfully once the data file is dealt with, and no letter is made.
    if (m_plantilla.isEmpty())
        return true;
    if (!QFileInfo(m_plantilla).isFile())
        return falla(QCoreApplication::translate("TmsWordMerge",
                                                 "No se encuentra el documento Word a fusionar"));
    // Held while the merge reads it: another program starting in the folder leaves it.
    const UsoFicheroTemporal enUso(m_datosFichero);
    return fusionaFichero(m_plantilla, m_datosFichero);
}

// Delivers the template as flat OpenDocument bytes in *fodt. A flat template is read in place;
// another kind is read from a converted copy in the user's cache, made the first time that version
// of the template is used. On failure *error holds the reason and *fodt is left alone.
bool TmsWordMerge::plantillaFodt(const QString& plantilla, QByteArray* fodt, QString* error)
{
    QString fuente = plantilla;
    if (!cabeceraDeSuTipo(plantilla)) {
        *error = QCoreApplication::translate(
                     "TmsWordMerge", "La plantilla «%1» está dañada o no es lo que su nombre dice: "
                                     "no es un documento de texto de Word ni de OpenDocument.")
                     .arg(QFileInfo(plantilla).fileName());
        return false;
    }
    if (!esOdfPlano(plantilla)) {
        // Converted once per version of the template: the key is its path, size and time.
        const QFileInfo info(plantilla);
        // Saving the template again changes its time, and so the key, which leads to a new
        // conversion instead of the outdated copy. The bars keep neighbouring numbers apart: size
        // 12 with time 345 and size 123 with time 45 would otherwise give the same text. Nothing
        // here removes the copies of earlier versions.
        const QByteArray clave = QCryptographicHash::hash(
                                     (info.absoluteFilePath() + u'|' +
                                      QString::number(info.size()) + u'|' +
                                      QString::number(info.lastModified().toMSecsSinceEpoch()))
                                         .toUtf8(),
                                     QCryptographicHash::Sha1)
                                     .toHex();
        QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        // Without a cache location the converted templates go under the temporary folder, so the
        // merge still works.
        if (cache.isEmpty())
            cache = QDir::tempPath();
        cache += QStringLiteral("/quorvel/plantillas");
        QDir().mkpath(cache);
        fuente = QDir(cache).filePath(QString::fromLatin1(clave) + QStringLiteral(".fodt"));
        // Existence is the whole test for a usable copy. It is enough because the file gets this
        // name only through copiaEntera, once it is complete.
        if (!QFileInfo::exists(fuente)) {
            const auto trabajo = temporales::nuevaCarpeta(QStringLiteral("plantilla"));
            QTemporaryDir& tmp = *trabajo;
            // soffice names its output after the input: a copy under a plain name keeps
            // accents and blanks out of the command line.
            const QString copia = tmp.filePath(QStringLiteral("plantilla.") + info.suffix());
            if (!tmp.isValid() || !QFile::copy(plantilla, copia)) {
                *error = QCoreApplication::translate("TmsWordMerge",
                                                     "No se pudo preparar la plantilla %1.")
                             .arg(plantilla);
                return false;
            }
            // Success is judged by the returned object; its tipo then tells motivoEnEspanol
            // whether the text in *error is the office's own or ours.
            if (const libreoffice::Convertido hecho =
                    libreoffice::convierte({copia}, QStringLiteral("fodt"), tmp.path(), error);
                !hecho) {
                *error = motivoEnEspanol(
                    hecho.tipo(), *error,
                    QCoreApplication::translate("TmsWordMerge",
                                                "LibreOffice no ha podido abrir la plantilla «%1»: "
                                                "puede estar dañada o no ser un documento de texto "
                                                "(Word u OpenDocument).")
                        .arg(info.fileName()));
                return false;
            }
            QString e2;
            // Copied under the cache name only after the conversion has succeeded. Writing there
            // directly could leave a cut file that later runs would take for a finished template.
            if (!copiaEntera(tmp.filePath(QStringLiteral("plantilla.fodt")), fuente, {}, &e2)) {
                *error = e2;
                return false;
            }
        }
    }
    QFile f(fuente);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *fodt = f.readAll();
    return true;
}

// Runs one merge with a template and a data file that both exist. The template is loaded, then
// bound to the header, then checked for being blank, and only after that does the option decide
// the output, so an unsuitable template is refused before any letter is written. The counter
// starts at zero here, which the .odt and .fodt output relies on to recognise its first letter.
bool TmsWordMerge::fusionaFichero(const QString& plantilla, const QString& datos)
{
    m_cartas = 0;
    if (!QFileInfo(plantilla).isFile() || !QFileInfo(datos).isFile())
        return falla(mensajeDanado(plantilla, datos));
    if (libreoffice::programa().isEmpty())
        return falla(libreoffice::mensajeNoInstalado());

    const QChar sep = m_delimitador == fmsComma ? u',' : u'\t';
    QString error;

    // These two options only open the template in Writer and leave here, before any conversion.
    // With -n it opens as a new untitled document, with -o the file itself is opened for editing.
    if (m_opcion == fmsNoMerge || m_opcion == fmsNew) {
        const QStringList args = m_opcion == fmsNew ? QStringList{QStringLiteral("-n")}
                                                    : QStringList{QStringLiteral("-o")};
        if (!libreoffice::abreEnWriter(args, {plantilla}, &error))
            return falla(error);
        return true;
    }

    QByteArray fodt;
    if (!plantillaFodt(plantilla, &fodt, &error))
        return falla(mensajeDanado(plantilla, datos) + u'\r' + error);
    PlantillaOdf p;
    if (!p.carga(fodt, &error))
        return falla(mensajeDanado(plantilla, datos) + QStringLiteral("\r(") + error + u')');
    LectorFicheroFusion lector;
    if (!lector.abre(datos, sep, &error))
        return falla(mensajeDanado(plantilla, datos) + u'\r' + error);
    QStringList desconocidos;
    // Binding comes before the first letter because it matches the template's fields with the
    // columns of this header. Fields without a column are collected, so the clerk reads the
    // missing names in one message.
    if (!p.enlaza(lector.cabecera(), &desconocidos))
        return falla(QCoreApplication::translate(
                         "TmsWordMerge",
                         "La plantilla %1 usa campos de combinación que no existen en "
                         "los datos: %2.")
                         .arg(QFileInfo(plantilla).fileName(), desconocidos.join(u", ")));
    // A blank template (the shipped "Plantilla" is the starting point of new ones) would
    // print one empty page per person.
    if (p.enBlanco())
        return falla(QCoreApplication::translate(
                         "TmsWordMerge",
                         "La plantilla %1 está en blanco: cada carta sería una página "
                         "sin nada escrito. Escriba antes la carta en ella con el "
                         "«Asistente cartas», o elija otra plantilla.")
                         .arg(QFileInfo(plantilla).fileName()));

    switch (m_opcion) {
    case fmsPreview: {
        // Written as a template and opened with -n: Writer shows an untitled document, so the
        // clerk saves the letters wherever and under whatever name they choose.
        // In the run's private folder (mode 0700), removed when the program ends: Writer may
        // read the file at any time while it opens it.
        const QString carpeta = temporales::carpetaPrivada();
        if (carpeta.isEmpty())
            return falla(QCoreApplication::translate(
                             "TmsWordMerge", "No se pudo crear la carpeta temporal privada de las "
                                             "cartas en %1.")
                             .arg(QDir::toNativeSeparators(QDir::tempPath())));
        const QString nombre =
            QDir(carpeta).filePath(QStringLiteral("Cartas %1.fott")
                                       .arg(QDateTime::currentDateTime().toString(
                                           QStringLiteral("yyyyMMdd-HHmmsszzz"))));
        QSaveFile s(nombre);
        if (!s.open(QIODevice::WriteOnly))
            return falla(QCoreApplication::translate("TmsWordMerge", "No se puede escribir %1: %2")
                             .arg(nombre, s.errorString()));
        // Counted ahead of the loop to give the progress its total; the loop below still reads
        // from the first row.
        const qint64 total = lector.cuentaFilas();
        p.escribeInicio(s);
        QStringList v;
        bool primera = true;
        while (lector.siguiente(&v)) {
            p.escribeCarta(s, v, primera);
            primera = false;
            ++m_cartas;
            // Progress is reported, and a stop noticed, once in 200 letters: 450 letters ask at
            // 200 and 400, and a run of 150 never asks. On a stop the unfinished file is dropped
            // and the count returns to zero, as no letter reaches the clerk.
            if (m_cartas % 200 == 0 && !sigue(m_cartas, total)) {
                s.cancelWriting();
                m_cartas = 0;
                return falla(QCoreApplication::translate(
                    "TmsWordMerge", "Se ha interrumpido la preparación de las cartas."));
            }
        }
        p.escribeFin(s);
        // The single check for the writes above: QSaveFile remembers a failed write and then
        // refuses to commit, so the file takes its name only when complete.
        if (!s.commit())
            return falla(QCoreApplication::translate("TmsWordMerge", "No se puede escribir %1: %2")
                             .arg(nombre, s.errorString()));
        if (!libreoffice::abreEnWriter({QStringLiteral("-n")}, {nombre}, &error))
            return falla(error);
        // Set only once Writer has been started on the file, so it stays empty after a failure.
        m_mostrado = nombre;
        return true;
    }
    // Saves the letters to m_destino in the format its suffix asks for: .pdf goes through aPdf,
    // while .odt and .fodt are written as one document. Other suffixes are refused before a letter
    // is composed.
    case fmsPdf: {
        if (m_destino.isEmpty())
            return falla(QCoreApplication::translate(
                "TmsWordMerge", "No se ha indicado el fichero de las cartas."));
        const QString ext = QFileInfo(m_destino).suffix().toLower();
        if (ext == QLatin1String("pdf")) {
            // aPdf opens the data file with a reader of its own, so the rows of the reader above
            // are not consumed here; that one served for its header.
            if (!aPdf(p, datos, m_destino, &error)) {
                m_cartas = 0;
                return falla(error);
            }
            return true;
        }
        if (ext != QLatin1String("odt") && ext != QLatin1String("fodt"))
            return falla(QCoreApplication::translate(
                             "TmsWordMerge",
                             "El fichero de las cartas debe terminar en .pdf, .odt o "
                             ".fodt: %1")
                             .arg(m_destino));
        const auto trabajo = temporales::nuevaCarpeta(QStringLiteral("cartas"));
        QTemporaryDir& tmp = *trabajo;
        const QString plano = tmp.filePath(QStringLiteral("cartas.fodt"));
        {
            // The block around this file closes it at its end, which flushes the last letters
            // before LibreOffice or the copy reads them.
            QFile s(plano);
            if (!tmp.isValid() || !s.open(QIODevice::WriteOnly))
                return falla(
                    QCoreApplication::translate("TmsWordMerge", "No se puede escribir %1: %2")
                        .arg(plano, s.errorString()));
            p.escribeInicio(s);
            QStringList v;
            while (lector.siguiente(&v)) {
                p.escribeCarta(s, v, m_cartas == 0);
                ++m_cartas;
            }
            p.escribeFin(s);
            if (s.error() != QFileDevice::NoError)
                return falla(
                    QCoreApplication::translate("TmsWordMerge", "No se puede escribir %1: %2")
                        .arg(plano, s.errorString()));
        }
        QString hecho = plano;
        if (ext == QLatin1String("odt")) {
            // Inside this if, hecho is the outcome of the conversion and hides the path of the
            // same name; the path is set after the block. The document is converted in one go, so
            // the callback reports 0 done and its use is to let the run be stopped.
            if (const libreoffice::Convertido hecho =
                    libreoffice::convierte({plano}, QStringLiteral("odt"), tmp.path(), &error,
                                           [this] { return sigue(0, m_cartas); });
                !hecho) {
                m_cartas = 0;
                return falla(
                    QCoreApplication::translate("TmsWordMerge",
                                                "No se pudieron preparar las cartas.\r%1")
                        .arg(motivoEnEspanol(hecho.tipo(), error,
                                             QCoreApplication::translate("TmsWordMerge",
                                                                         "LibreOffice no ha podido "
                                                                         "escribir las cartas."))));
            }
            hecho = tmp.filePath(QStringLiteral("cartas.odt"));
        }
        // For .fodt the flat document itself is copied, for .odt the converted one. The work is
        // done in the temporary folder, so the destination is touched only at this last step.
        if (!copiaEntera(hecho, m_destino, m_permisos, &error)) {
            m_cartas = 0;
            return falla(error);
        }
        return true;
    }
    case fmsPrint: {
        // Looked up before the letters are made, so a machine without lp fails at once and not
        // after a long conversion.
        const QString lp = ProgramaImpresion();
        if (lp.isEmpty())
            return falla(QCoreApplication::translate(
                "TmsWordMerge", "No se encuentra el programa de impresión lp (CUPS). "
                                "Instale el paquete cups-client."));
        const auto trabajo = temporales::nuevaCarpeta(QStringLiteral("imprimir"));
        QTemporaryDir& tmp = *trabajo;
        const QString pdf = tmp.filePath(QStringLiteral("cartas.pdf"));
        if (!tmp.isValid() || !aPdf(p, datos, pdf, &error)) {
            m_cartas = 0;
            // When the temporary folder could not be created aPdf is not called and error is still
            // empty; the reason then comes from the folder.
            return falla(error.isEmpty() ? tmp.errorString() : error);
        }
        QStringList args;
        // Without -d, lp sends the job to the default printer. A copy count of zero or less is
        // raised to one.
        if (!m_impresora.isEmpty())
            args << QStringLiteral("-d") << m_impresora;
        args << QStringLiteral("-n") << QString::number(qMax(1, m_copias)) << pdf;
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        Procesos::noHeredarDescriptores();
        Procesos::ligaAlPrograma(proceso);
        proceso.start(lp, args);
        // The program is waited for while the PDF still exists, as the folder is removed on
        // leaving this block. Exit code 0 means that lp has accepted the job, not that the paper
        // is out.
        const bool ok = Procesos::espera(proceso, 120000) &&
                        proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
        if (!ok) {
            // Saved before the counter is cleared, because the message names how many letters were
            // refused.
            const qint64 hechas = m_cartas;
            m_cartas = 0;
            return falla(QCoreApplication::translate("TmsWordMerge",
                                                     "La impresora no aceptó las %1 cartas.\r%2")
                             .arg(hechas)
                             .arg(QString::fromLocal8Bit(proceso.readAll()).trimmed()));
        }
        return true;
    }
    case fmsNoMerge:
    case fmsNew:
        break;
    }
    return true;
}

// Makes one PDF of the letters: writes them as numbered pieces, converts the pieces in several
// LibreOffice processes, joins the results and copies the file to `pdf`. `p` must already be bound
// to the header of `datos`. Until the final copy everything happens in a temporary folder, so a
// failure or a stop before it leaves an existing `pdf` as it was. m_cartas advances during the
// run, and the callers reset it when this returns false.
bool TmsWordMerge::aPdf(const PlantillaOdf& p, const QString& datos, const QString& pdf,
                        QString* error)
{
    LectorFicheroFusion lector;
    if (!lector.abre(datos, m_delimitador == fmsComma ? u',' : u'\t', error))
        return false;
    const qint64 total = lector.cuentaFilas();
    const auto trabajo = temporales::nuevaCarpeta(QStringLiteral("pdf"));
    QTemporaryDir& tmp = *trabajo;
    if (!tmp.isValid()) {
        *error = tmp.errorString();
        return false;
    }

    // The letters cut in pieces, each a document of its own.
    QStringList trozos;
    // Runs parallel to trozos: entry i is the number of letters in piece i. The name is added when
    // a piece is opened and the count when it is closed. If a piece held 200 letters, 450 rows
    // would give 200, 200 and 50.
    std::vector<qint64> cartasTrozo;
    {
        QStringList v;
        std::unique_ptr<QFile> f;
        qint64 enTrozo = 0;
        // Ends the open piece and records its letters; with no piece open it does nothing and
        // succeeds. The error is read before reset destroys the file. The call after the loop
        // closes a last, partly filled piece; when the rows fill the pieces exactly, the loop has
        // closed them already and that call finds nothing to do.
        const auto cierra = [&]() {
            if (!f)
                return true;
            p.escribeFin(*f);
            const bool ok = f->error() == QFileDevice::NoError;
            f.reset();
            cartasTrozo.push_back(enTrozo);
            return ok;
        };
        while (lector.siguiente(&v)) {
            if (!f) {
                // Numbered from zero in five digits: c00000.fodt, c00001.fodt and so on. The name
                // is taken before the piece joins the list, so the number equals its index.
                const QString nombre =
                    tmp.filePath(QStringLiteral("c%1.fodt").arg(trozos.size(), 5, 10, QChar(u'0')));
                f = std::make_unique<QFile>(nombre);
                if (!f->open(QIODevice::WriteOnly)) {
                    *error =
                        QCoreApplication::translate("TmsWordMerge", "No se puede escribir %1: %2")
                            .arg(nombre, f->errorString());
                    return false;
                }
                trozos << nombre;
                enTrozo = 0;
                p.escribeInicio(*f);
            }
            // The first-letter flag starts again with each piece, since each one is a complete
            // document with its own beginning and end.
            p.escribeCarta(*f, v, enTrozo == 0);
            ++enTrozo;
            if (enTrozo == kCartasPorTrozo && !cierra()) {
                *error = QCoreApplication::translate("TmsWordMerge",
                                                     "No se pudieron escribir las cartas en %1.")
                             .arg(tmp.path());
                return false;
            }
        }
        if (!cierra()) {
            *error = QCoreApplication::translate("TmsWordMerge",
                                                 "No se pudieron escribir las cartas en %1.")
                         .arg(tmp.path());
            return false;
        }
    }
    if (trozos.isEmpty()) {
        *error = QCoreApplication::translate(
            "TmsWordMerge", "No hay cartas que preparar: el fichero de datos no tiene filas.");
        return false;
    }

    // Both cores: each process converts a run of consecutive pieces.
    const int procesos = int(qMin<qsizetype>(qMax(1, QThread::idealThreadCount()), trozos.size()));
    std::vector<std::unique_ptr<libreoffice::Conversion>> conversiones;
    // Index in trozos of the first piece of each process. Together with a position inside the
    // process it leads back to the letter count in cartasTrozo.
    std::vector<int> primero;
    for (int i = 0; i < procesos; ++i) {
        // Splits the pieces into consecutive runs that differ by one at most: 5 pieces over 2
        // processes give 0 to 1 and 2 to 4. There are never more processes than pieces, so no run
        // is empty.
        const int desde = int(trozos.size() * i / procesos);
        const int hasta = int(trozos.size() * (i + 1) / procesos);
        primero.push_back(desde);
        conversiones.push_back(std::make_unique<libreoffice::Conversion>(
            trozos.mid(desde, hasta - desde), QString::fromLatin1(libreoffice::kFiltroPdfEtiquetado),
            tmp.path()));
        if (!conversiones.back()->inicia(error))
            return false;
    }
    // Counts the letters in finished pieces by looking at the output files. While a process runs,
    // its newest output may still be half written, so a piece counts only when the following
    // output exists: with pieces of 200, 200 and 50 in one process, the appearance of the second
    // output gives 200. The last piece counts once the process has ended.
    const auto hechas = [&]() {
        qint64 n = 0;
        for (int i = 0; i < procesos; ++i) {
            const auto& c = conversiones[i];
            const bool acabada = c->espera(0);
            for (int k = 0; k < c->numEntradas(); ++k) {
                // A piece is done when the next one has started or its process has ended.
                const bool lista = acabada ? QFileInfo::exists(c->salida(k))
                                           : (k + 1 < c->numEntradas() &&
                                              QFileInfo::exists(c->salida(k + 1)));
                if (lista)
                    n += cartasTrozo[primero[i] + k];
            }
        }
        return n;
    };
    for (;;) {
        bool todas = true;
        for (auto& c : conversiones)
            todas = c->espera(100) && todas;
        m_cartas = hechas();
        // Tested before sigue, so a stop requested after the last process has ended no longer
        // discards the work.
        if (todas)
            break;
        if (!sigue(m_cartas, total)) {
            // The other processes must be stopped too, since they are writing into the folder that
            // is removed on return.
            for (auto& c : conversiones)
                c->detiene();
            *error = QCoreApplication::translate(
                "TmsWordMerge", "Se ha interrumpido la preparación de las cartas.");
            return false;
        }
    }
    // Having ended is not the same as having succeeded, so each process is checked before its
    // files are used. The first failure gives the reason, and SinSalida is passed so that the
    // office's text goes to the log and the clerk reads the Spanish one.
    for (auto& c : conversiones) {
        if (!c->correcta(error)) {
            *error = QCoreApplication::translate("TmsWordMerge",
                                                 "No se pudieron preparar las cartas.\r") +
                     motivoEnEspanol(libreoffice::Convertido::Tipo::SinSalida, *error,
                                     QCoreApplication::translate(
                                         "TmsWordMerge", "LibreOffice no ha podido convertir las "
                                                         "cartas en PDF."));
            return false;
        }
    }
    m_cartas = total;

    // Built from trozos and not from a listing of the folder, so the PDFs follow the rows of the
    // data file whichever process finished first. Each has the base name of its piece and lies
    // beside it, because the processes write into the same folder.
    QStringList pdfs;
    for (const QString& t : trozos)
        pdfs << QFileInfo(t).path() + u'/' + QFileInfo(t).completeBaseName() + QStringLiteral(".pdf");
    QString unido = pdfs.first();
    // A single piece is already the finished PDF and needs no pdfunite. Otherwise the inputs are
    // passed in order with the result as the last argument, as that program expects.
    if (pdfs.size() > 1) {
        unido = tmp.filePath(QStringLiteral("todas.pdf"));
        QProcess une;
        une.setProcessChannelMode(QProcess::MergedChannels);
        Procesos::noHeredarDescriptores();
        Procesos::ligaAlPrograma(une);
        une.start(QStringLiteral("pdfunite"), QStringList(pdfs) << unido);
        if (!Procesos::espera(une, 600000) || une.exitCode() != 0 ||
            !QFileInfo::exists(unido)) {
            *error = QCoreApplication::translate(
                         "TmsWordMerge", "No se pudieron unir las cartas en un PDF (pdfunite): %1")
                         .arg(QString::fromLocal8Bit(une.readAll()).trimmed() + une.errorString());
            return false;
        }
    }
    // Copied while the temporary folder still exists, because it goes when this function returns.
    // Only here does the result take its final name and permissions.
    return copiaEntera(unido, pdf, m_permisos, error);
}
