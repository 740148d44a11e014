/*
 * Offers the file and printer dialogs and opens finished documents. Each of eligeFichero(),
 * eligeImpresora() and abre() first looks for a replacement function held in a static, and only
 * without one goes on to the real dialog or program. abre() tries the built-in viewer for a PDF
 * and falls back to the desktop; other files go to the spreadsheet program. The responde...()
 * functions swap those statics, which last for the whole process.
 */
#include "widgets/Dialogos.h"

#include "documents/LibreOffice.h"
#include "util/Procesos.h"
#include "widgets/AjustesUsuario.h"
#include "widgets/DialogoFicheros.h"
#include "widgets/VisorPdf.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>
#include <QCoreApplication>

namespace dialogos {

namespace {

// Returns a reference to the one static instance, so that respondeFichero() can swap its content;
// it is built on first use and starts empty.
RespuestaFichero& respuestaFichero()
{
    static RespuestaFichero r;
    return r;
}

RespuestaImpresora& respuestaImpresora()
{
    static RespuestaImpresora r;
    return r;
}

Apertura& apertura()
{
    static Apertura a;
    return a;
}

// A program started from here may outlive us: it must not keep the database's files open.
void alEscritorio(const QString& ruta)
{
    Procesos::noHeredarDescriptores();
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

void abreHojaDeCalculo(const QString& ruta)
{
    Procesos::noHeredarDescriptores();
    // With the program's own office profile: Spanish and with no first-start dialogs, whatever
    // the desktop's language.
    const QString soffice = libreoffice::programa();
    // A failed start also falls through to the desktop's association, just as a missing program
    // does.
    if (!soffice.isEmpty() &&
        QProcess::startDetached(soffice,
                                {libreoffice::argumentoPerfilInteractivo(),
                                 QStringLiteral("--calc"), QStringLiteral("--norestore"), ruta}))
        return;
    // A desktop without the office suite: whatever the desktop associates, or nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

} // namespace

QString eligeFichero(const PeticionFichero& p)
{
    // An installed answer receives the request untouched and no dialog is built, so no folder is
    // read or remembered either.
    if (respuestaFichero())
        return respuestaFichero()(p);
    QFileDialog dialogo(p.padre, p.titulo);
    PreparaDialogoFicheros(dialogo);
    if (p.guardar) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
    } else {
        dialogo.setFileMode(QFileDialog::ExistingFile);
    }
    if (!p.filtro.isEmpty())
        dialogo.setNameFilter(p.filtro);
    if (!p.sufijo.isEmpty())
        dialogo.setDefaultSuffix(p.sufijo);
    // When saving, `carpeta` is a file path: "/tmp/MESAS.XLS" opens /tmp with MESAS.XLS as the
    // proposed name.
    if (p.guardar && !p.carpeta.isEmpty()) {
        const QFileInfo propuesto(p.carpeta);
        dialogo.setDirectory(propuesto.absolutePath());
        dialogo.selectFile(propuesto.fileName());
    } else if (!p.carpeta.isEmpty()) {
        dialogo.setDirectory(p.carpeta);
    }
    // The order sets the precedence, since the last setDirectory() wins: `carpeta`, then the
    // remembered folder, then `preferida`. The chosen file's folder is still recorded when
    // `preferida` decided where the dialog opened.
    if (!p.recuerda.isEmpty())
        ajustes::usaUltimaCarpeta(dialogo, p.recuerda);
    if (!p.preferida.isEmpty())
        dialogo.setDirectory(p.preferida);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

bool eligeImpresora(QPrinter& impresora, QWidget* padre, int paginas)
{
    if (respuestaImpresora())
        return respuestaImpresora()(impresora, paginas);
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QCoreApplication::translate("Dialogos", "Imprimir"));
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, paginas > 0);
    // The range starts out as the whole document, so accepting without changes prints 1 to
    // `paginas`.
    if (paginas > 0) {
        dialogo.setMinMax(1, paginas);
        dialogo.setFromTo(1, paginas);
    }
    return dialogo.exec() == QDialog::Accepted;
}

bool muestraEnVisor(const QString& ruta, QWidget* padre)
{
    if (!padre)
        padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    auto* visor = new VisorPdf(padre);
    if (!visor->abre(ruta)) {
        // A viewer that could not load the file is deleted here; otherwise it would stay hidden
        // until its parent went, or for good without one.
        delete visor;
        return false;
    }
    // show() does not wait, so the caller goes on while the document is on screen.
    visor->show();
    visor->raise();
    visor->activateWindow();
    return true;
}

bool abre(const QString& ruta, QWidget* padre)
{
    if (apertura())
        return apertura()(ruta, padre);
    // Only the extension decides, in either case, so "ACTA.PDF" also goes to the viewer. The false
    // returned for a spreadsheet means that the viewer does not show it, not that opening failed.
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        abreHojaDeCalculo(ruta);
        return false;
    }
    if (muestraEnVisor(ruta, padre))
        return true;
    alEscritorio(ruta);
    return false;
}

RespuestaFichero respondeFichero(RespuestaFichero respuesta)
{
    // After the swap the parameter holds the former function, so a caller can pass the returned
    // value back in later to restore it.
    std::swap(respuestaFichero(), respuesta);
    return respuesta;
}

RespuestaImpresora respondeImpresora(RespuestaImpresora respuesta)
{
    std::swap(respuestaImpresora(), respuesta);
    return respuesta;
}

Apertura respondeApertura(Apertura nueva)
{
    std::swap(apertura(), nueva);
    return nueva;
}

} // namespace dialogos
