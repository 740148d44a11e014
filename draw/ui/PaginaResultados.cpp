/*
 * Shows the members of one draw in a grid and starts the actions on them: print, substitute,
 * recover, export and follow up. abreSorteo chooses the draw and must come first, because
 * m_numSorteo, which it sets, decides what the reloads, the title, the export and the follow-up
 * work on. Substitution, recovery and follow-up run in modal windows; when one reports a change,
 * recarga reads the rows again and resultadosCambiados tells the rest of the program. Printing and
 * the substitute's letter are handed on as signals.
 */
#include "draw/ui/PaginaResultados.h"

#include "draw/Recuperacion.h"
#include "draw/Resultados.h"
#include "draw/ResultadosModelo.h"
#include "draw/Sustitucion.h"
#include "draw/ui/Recuperaelector.h"
#include "draw/ui/RejillaResultados.h"
#include "draw/ui/Sustituciones.h"
#include "draw/ui/VentanaSeguimiento.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/Reloj.h"
#include "widgets/CursorEspera.h"
#include "widgets/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

PaginaResultados::PaginaResultados(QWidget* parent)
    : QWidget(parent), m_modelo(new ModeloResultados(resultados::columnasResultados(),
                                                     ModeloResultados::Colores::Resultados, this)),
      m_rejilla(new RejillaResultados(this)), m_lbElegidos(new QLabel(this)),
      m_btImprimirResultados(new QPushButton(
          QCoreApplication::translate("PaginaResultados", "Imprimir &modelo"), this)),
      m_btSustituirElector(new QPushButton(
          QCoreApplication::translate("PaginaResultados",
                                      "S&ustituir elector por otro del sorteo de reserva"),
          this)),
      m_btRecuperarElector(new QPushButton(
          QCoreApplication::translate("PaginaResultados", "&Recuperar elector"), this)),
      m_btExportarExcelSorteo(new QPushButton(
          QCoreApplication::translate("PaginaResultados", "E&xportar sorteo a excel"), this)),
      m_btSeguimiento(new QPushButton(
          QCoreApplication::translate("PaginaResultados", "Se&guimiento de notificaciones"), this))
{
    m_rejilla->setObjectName(QStringLiteral("wwDBGrid2"));
    m_rejilla->setAccessibleName(
        QCoreApplication::translate("PaginaResultados", "Resultados del sorteo"));
    // The grid and this page share the model, so the rows that ponFilas puts in later reach the
    // grid without attaching it again.
    m_rejilla->ponModelo(m_modelo, resultados::kColumnasFijasResultados);
    m_lbElegidos->setObjectName(QStringLiteral("lbElegidos"));
    m_btImprimirResultados->setObjectName(QStringLiteral("btImprimirResultados"));
    m_btSustituirElector->setObjectName(QStringLiteral("btSustituirElector"));
    m_btSustituirElector->setToolTip(Mensajes::conSaltos(QCoreApplication::translate(
        "PaginaResultados",
        "Sustituir el elector en el que esté\r\nsituado del sorteo principal por "
        "otro\r\nelector de los sorteos de reservas.")));
    m_btRecuperarElector->setObjectName(QStringLiteral("btRecuperarElector"));
    m_btRecuperarElector->setToolTip(
        QCoreApplication::translate("PaginaResultados", "&Recuperar elector"));
    m_btExportarExcelSorteo->setObjectName(QStringLiteral("btExportarExcelSorteo"));
    // Stays off until abreSorteo or recarga has found rows to print.
    m_btImprimirResultados->setEnabled(false);
    m_btSeguimiento->setObjectName(QStringLiteral("btSeguimiento"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new NavegadorResultados(m_rejilla, this));
    arriba->addWidget(m_lbElegidos);
    arriba->addStretch();
    arriba->addWidget(m_btImprimirResultados);
    arriba->addWidget(m_btSustituirElector);
    arriba->addWidget(m_btRecuperarElector);
    arriba->addWidget(m_btExportarExcelSorteo);
    arriba->addWidget(m_btSeguimiento);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addLayout(arriba);
    todo->addWidget(m_rejilla, 1);

    connect(m_btSustituirElector, &QPushButton::clicked, this,
            &PaginaResultados::btSustituirElectorClick);
    connect(m_btRecuperarElector, &QPushButton::clicked, this,
            &PaginaResultados::btRecuperarElectorClick);
    connect(m_btExportarExcelSorteo, &QPushButton::clicked, this,
            &PaginaResultados::btExportarExcelSorteoClick);
    connect(m_btImprimirResultados, &QPushButton::clicked, this,
            &PaginaResultados::btImprimirResultadosClick);
    connect(m_btSeguimiento, &QPushButton::clicked, this, &PaginaResultados::btSeguimientoClick);
}

// Switches the page to another draw and starts at its first row. A failed read is reported but
// does not stop the switch: the number, the counter and the title are those of the new draw even
// then.
void PaginaResultados::abreSorteo(int numSorteo)
{
    m_numSorteo = numSorteo;
    // Only draw 1 offers substitution and recovery; for draw 2, for example, both buttons
    // disappear.
    muestraBotonesSustitucion(numSorteo == 1);
    QList<QSqlRecord> filas;
    QString error;
    if (!resultados::leeSorteo(numSorteo, &filas, &error))
        Mensajes::error(
            QCoreApplication::translate("PaginaResultados", "Resultados"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("PaginaResultados",
                                            "No se han podido leer los resultados del sorteo."),
                error));
    m_modelo->ponFilas(filas);
    m_rejilla->ponFilaActual(0);
    m_lbElegidos->setText(resultados::textoMiembros(numSorteo));
    m_btImprimirResultados->setEnabled(!filas.isEmpty());
    // Comes last, when m_numSorteo, from which titulo() is built, and the rows already belong to
    // the new draw.
    emit tituloCambiado(titulo());
}

// Reads the same draw again after a change and keeps the clerk near the same place. Unlike
// abreSorteo it leaves the title and the visibility of the buttons alone, as the draw number does
// not change.
void PaginaResultados::recarga()
{
    // The record and the row number are taken before ponFilas replaces the rows; afterwards the
    // old position could no longer be looked up.
    const QSqlRecord actual = registroActual();
    const int fila = filaActual();
    QList<QSqlRecord> filas;
    QString error;
    if (!resultados::leeSorteo(m_numSorteo, &filas, &error))
        Mensajes::error(
            QCoreApplication::translate("PaginaResultados", "Resultados"),
            Mensajes::textoErrorAlmacen(
                QCoreApplication::translate("PaginaResultados",
                                            "No se han podido leer los resultados del sorteo."),
                error));
    m_modelo->ponFilas(filas);
    const int hueco = m_modelo->buscaHueco(actual);
    // When buscaHueco finds no match, the old row number is kept within the new list: from row 5
    // with 5 rows left, qMin(5, 4) gives 4. An empty list gives -1, no row.
    m_rejilla->ponFilaActual(hueco >= 0 ? hueco : qMin(fila, int(filas.size()) - 1));
    m_lbElegidos->setText(resultados::textoMiembros(m_numSorteo));
    m_btImprimirResultados->setEnabled(!filas.isEmpty());
}

int PaginaResultados::filas() const
{
    return m_modelo->rowCount();
}

void PaginaResultados::muestraBotonesSustitucion(bool visibles)
{
    m_btSustituirElector->setVisible(visibles);
    m_btRecuperarElector->setVisible(visibles);
}

QString PaginaResultados::titulo() const
{
    return resultados::tituloPagina(m_numSorteo);
}

// Returns an empty record when the grid has no current row or its number lies outside the model,
// so callers need no range check of their own, but must expect a record without fields.
QSqlRecord PaginaResultados::registroActual() const
{
    const int fila = filaActual();
    return fila >= 0 && fila < m_modelo->rowCount() ? m_modelo->registro(fila) : QSqlRecord();
}

int PaginaResultados::filaActual() const
{
    return m_rejilla->filaActual();
}

void PaginaResultados::ponFilaActual(int fila)
{
    m_rejilla->ponFilaActual(fila);
}

// Opens the substitution dialog on the current row, once PuedeSustituir allows it. The page
// reloads only when the dialog is accepted; a cancelled one leaves rows and position as they were.
void PaginaResultados::btSustituirElectorClick()
{
    if (!sustitucion::PuedeSustituir())
        return;
    int resultado;
    {
        // The pointer lives in its own block, so the dialog is destroyed before the reload; its
        // parent window would otherwise keep it until that window closes.
        std::unique_ptr<TVSustituciones> dialogo;
        {
            // The hourglass while the list is read; the clerk then works with the normal one.
            CursorEspera espera;
            dialogo = std::make_unique<TVSustituciones>(registroActual(), window());
        }
        resultado = dialogo->exec();
    }
    if (resultado == QDialog::Accepted) {
        recarga();
        emit resultadosCambiados();
    }
}

// Follows the same path as the substitution, without a check beforehand: build the dialog on the
// current row, run it, and reload only if it is accepted.
void PaginaResultados::btRecuperarElectorClick()
{
    int resultado;
    {
        std::unique_ptr<TVRecuperarElector> dialogo;
        {
            CursorEspera espera;
            dialogo = std::make_unique<TVRecuperarElector>(registroActual(), window());
        }
        // Called after the inner block, when the hourglass is gone, and before the dialog is run.
        recuperacion::AvisoRecuperacion();
        resultado = dialogo->exec();
    }
    if (resultado == QDialog::Accepted) {
        recarga();
        emit resultadosCambiados();
    }
}

void PaginaResultados::btExportarExcelSorteoClick()
{
    // A draw with no members (none shown) leaves nothing for a spreadsheet.
    if (filas() == 0) {
        // The text depends on the number: draw 2 without rows is named in the message, while 0 or
        // less means that no draw is chosen.
        Mensajes::aviso(
            QCoreApplication::translate("PaginaResultados", "Exportar sorteo"),
            m_numSorteo > 0
                ? QCoreApplication::translate("PaginaResultados",
                                              "El sorteo nº %1 no tiene miembros: no hay nada que "
                                              "exportar.")
                      .arg(m_numSorteo)
                : QCoreApplication::translate("PaginaResultados",
                                              "No hay ningún sorteo elegido: no hay nada que "
                                              "exportar."));
        return;
    }
    // The path is built from the configured folder, the draw number and the current time; the same
    // string is used to write, to announce and to open the file.
    const QString ruta =
        resultados::rutaExportacion(store::configActual().carpeta, m_numSorteo, Reloj::ahora());
    QString error;
    bool ok;
    {
        CursorEspera espera;
        m_btExportarExcelSorteo->setEnabled(false);
        // Gets the draw number and not the grid's rows, so the export does not depend on the model
        // or on the current row.
        ok = resultados::exportaSorteo(m_numSorteo, ruta, &error);
        m_btExportarExcelSorteo->setEnabled(true);
    }
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("PaginaResultados", "Exportar sorteo"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate("PaginaResultados",
                                                        "No se ha podido exportar el sorteo."),
                            error));
        return;
    }
    // Said before the spreadsheet opens: a box shown after it would stay hidden behind the
    // spreadsheet's window and block this one.
    Mensajes::informacion(
        QCoreApplication::translate("PaginaResultados", "Exportar sorteo"),
        QCoreApplication::translate("PaginaResultados", "Archivo excel generado: \r\r") +
            QDir::toNativeSeparators(ruta));
    // Reached only after a successful export, since the failure branch above has returned.
    dialogos::abre(ruta);
}

void PaginaResultados::btImprimirResultadosClick()
{
    // Checks the rows again although the button is disabled without them, so a direct call with an
    // empty grid emits nothing.
    if (filas() > 0)
        emit imprimirResultado(registroActual());
}

void PaginaResultados::btSeguimientoClick()
{
    // Both conditions are needed: the window is opened by draw number, which must be positive, and
    // a draw without rows has nobody to follow.
    if (m_numSorteo <= 0 || filas() == 0) {
        Mensajes::aviso(
            QCoreApplication::translate("PaginaResultados", "Seguimiento de notificaciones"),
            QCoreApplication::translate("PaginaResultados",
                                        "El sorteo no tiene miembros: no hay nada que seguir."));
        return;
    }
    bool cambiado;
    {
        std::unique_ptr<VentanaSeguimiento> ventana;
        {
            CursorEspera espera;
            ventana = std::make_unique<VentanaSeguimiento>(m_numSorteo, window());
        }
        // The substitute's letter goes to the individual printing, on the citation model.
        connect(ventana.get(), &VentanaSeguimiento::cartaSustituto, this,
                &PaginaResultados::cartaSustituto);
        // Blocks until the window closes. The connection above has to exist by then, because the
        // letters are asked for while the window is open; it ends when the window is destroyed.
        ventana->exec();
        // Asked of the window while it still exists, and used in place of the result of exec(): a
        // change made inside counts however the window was closed.
        cambiado = ventana->sorteoCambiado();
    }
    if (cambiado) {
        recarga();
        emit resultadosCambiados();
    }
}
