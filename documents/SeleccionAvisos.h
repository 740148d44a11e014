#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// The notice selection (QRptResult): the RESULT rows of one draw that a document is issued
// for, narrowed by the filters of the printing page. Report N.2 prints straight from it and
// the merge rows of the letters are built from it.

// The post filter of the printing page ("Presidentes, vocales y suplentes", "Presidentes y
// suplentes", "Vocales y suplentes").
enum class FiltroCargo
{
    Todos,
    Presidentes,
    Vocales
};

struct FiltrosAvisos
{
    int numSorteo = 1;
    // Districts as numbers; they are compared as the two-character texts the table keeps.
    int distrito1 = 0;
    int distrito2 = 99;
    // Sections exactly as typed in their four-character fields; the defaults take in every
    // section.
    QString seccion1 = QStringLiteral("    ");
    QString seccion2 = QStringLiteral("999Z");
    // Report N.2 lists every post in its printed order; the letters honour the post filter
    // and take the rows unordered.
    bool modeloN2 = false;
    FiltroCargo cargo = FiltroCargo::Todos;
    // Only the members who came in by substitution between these two days, both included.
    bool soloSustituciones = false;
    QDate fechaSustitucion1;
    QDate fechaSustitucion2;
};

// The statement as its lines and the values bound to its parameters.
struct SentenciaAvisos
{
    QStringList lineas;
    QList<QPair<QString, QVariant>> parametros;

    QString texto() const { return lineas.join(QLatin1Char('\n')); }
};

SentenciaAvisos ComponeSeleccionAvisos(const FiltrosAvisos& filtros);

// Prepares `QRptResult` (a query on DBMESAS) with the selection and runs it. The query is
// left active before its first row. On failure returns false with the driver's message.
bool AbreSeleccionAvisos(QSqlQuery& QRptResult, const FiltrosAvisos& filtros,
                         QString* error = nullptr);

// How many people a selection covers, by post: titular presidents, titular vocales and the
// substitutes of both. Told before any document is made and again when it is done, so the
// clerk sees at once whether the letters cover everyone they expect.
struct ResumenAvisos
{
    qint64 presidentes = 0;
    qint64 vocales = 0;
    qint64 suplentes = 0;

    qint64 total() const { return presidentes + vocales + suplentes; }
};

// Counts the selection of `filtros` (the same rows AbreSeleccionAvisos returns). False with
// the driver's message on failure.
bool CuentaSeleccionAvisos(const FiltrosAvisos& filtros, ResumenAvisos* resumen,
                           QString* error = nullptr);

// "3.600 cartas: 400 presidentes, 800 vocales, 2.400 suplentes" with `unidad` as the plural
// noun ("cartas", "personas", singular without its final s); posts with nobody are left out,
// singulars where one.
QString TextoResumenAvisos(const ResumenAvisos& resumen, const QString& unidad);
