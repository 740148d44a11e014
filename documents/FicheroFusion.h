#pragma once

#include "documents/TablaFusion.h"
#include "util/Progreso.h"

#include <QFileDevice>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class SalidaFichero;

// The data file the word processor merges its letter templates with: one line of field names,
// then one line per row, every value between double quotes.

// Separator of the values: a comma (what every caller uses) or a tab.
enum class Delimitador
{
    Coma,
    Tabulador
};

// The data file being written, one line at a time: UTF-8 with the byte-order mark, CR LF after
// every line including the last. The header holds the field names in order, each quoted, with
// "." removed and blanks turned into "_"; each value is its display text (a date as dd/MM/yyyy)
// with double quotes removed, then quoted ("" for null or empty). Nothing else is escaped: a
// comma inside a value stays, protected by the quotes.
//
// The file is written under a temporary name and put in place by confirma() only when every
// byte reached the disk, replacing any existing file: a failure or a full disk never leaves a
// short file that looks complete. Destroyed without confirma(), it leaves no file.
class FicheroDatosFusion
{
public:
    explicit FicheroDatosFusion(const QString& fichero, Delimitador delimitador = Delimitador::Coma,
                                QFileDevice::Permissions permisos = {});
    ~FicheroDatosFusion();
    FicheroDatosFusion(const FicheroDatosFusion&) = delete;
    FicheroDatosFusion& operator=(const FicheroDatosFusion&) = delete;

    // Opens the file and writes the header line; false with the reason.
    bool abre(const QStringList& campos, QString* error);
    // One row; false once the file cannot be written (the reason comes from confirma()).
    bool fila(const QVector<QVariant>& valores);
    // Puts the file in place; false (and no file) with the reason when any write failed.
    bool confirma(QString* error);
    // Gives up: no file is left.
    void descarta();
    // Why the file could not be written, once fila() has returned false.
    QString mensajeError() const;
    const QString& ruta() const { return m_ruta; }

private:
    bool linea(const QString& texto);
    bool vacia();

    QString m_ruta;
    QChar m_separador;
    QFileDevice::Permissions m_permisos;
    std::unique_ptr<SalidaFichero> m_salida;
    QByteArray m_buffer;
    bool m_ok = false;
};

// Writes the rows of `datos` (an active query, read from its current position to its end) to
// `fichero` (WriteWordFields) in the form of FicheroDatosFusion.
//
// Whole or nothing: when reading the rows fails, the program is asked to end (Terminacion) or
// the file cannot be written, no file is left (an earlier one of that name stays as it was) and
// false is returned with the reason. `filas` receives the rows read. The file holds personal
// data: with no `permisos` it takes the database's mode (PermisosDatosPersonales).
bool WriteWordFields(QSqlQuery& datos, const QString& fichero, Delimitador delimitador,
                     QString* error = nullptr, qint64* filas = nullptr,
                     QFileDevice::Permissions permisos = {});

// The merge of a selection written to a data file, the way the letters are produced: the merge
// rows are built from `QRptResult` (PreparaFicheroCircular) and written to `fichero` in the same
// pass, and the merge table is dropped again, whatever happened, since nothing reads it
// afterwards.
struct ResultadoFicheroFusion
{
    enum Estado
    {
        Escrito,     // the file holds every stored row
        SinPersonas, // no row could be stored: no file is written
        Error        // the run or the writing failed: no file is written
    };
    Estado estado = Error;
    int filas = 0;    // rows in the file
    int fallidas = 0; // rows that could not be stored (reported with code A002)
    QStringList avisos; // for the clerk, shown by the caller (see ResultadoFusion)
    QString error;
};

ResultadoFicheroFusion FicheroFusionDeSeleccion(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                                const QString& fichero,
                                                Delimitador delimitador = Delimitador::Coma,
                                                const Progreso& progreso = {});
