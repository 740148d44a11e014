/*
 * Turns tables of QVariant values into SYLK text by two routes. EscritorSylk gathers cells in a
 * map, and bytes() builds the whole file in memory for guarda() to write. escribeSylkPorFilas()
 * takes rows one at a time, parks their C records in a temporary file and copies them in behind
 * the header; escribeSylk() feeds it from a list. Both routes share valorK() for the value's text
 * and posicionValida() for the sheet limits, and both write through SalidaFichero, whose
 * confirma() must come last.
 */
#include "util/Sylk.h"

#include "util/SalidaFichero.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace {

const char* const FinLinea = "\r\n";

// A record is one line and ";" separates its fields: a ";" in the text is doubled, and control
// characters (line breaks, tabs, ESC, which some readers take as the start of an accent
// sequence) become spaces.
QString escapaTexto(const QString& texto)
{
    QString salida;
    salida.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        if (c == u';')
            salida += QStringLiteral(";;");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            salida += u' ';
        else
            salida += c;
    }
    return salida;
}

// A type missing from this list is not lost: unless valorK() has another branch for it, it is
// written as quoted text instead of a number.
bool esEntero(const QVariant& valor)
{
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool esReal(const QVariant& valor)
{
    const int tipo = valor.metaType().id();
    return tipo == QMetaType::Double || tipo == QMetaType::Float;
}

// The K field of a C record ("K12", "K\"text\""), or an empty array when the cell stays empty.
QByteArray valorK(const QVariant& valor)
{
    // This test comes first because a null variant of an integer type would otherwise convert to 0
    // and be written as K0. Callers take the empty result as the sign to skip the cell, so it does
    // not enlarge the sheet's bounds either.
    if (!valor.isValid() || valor.isNull())
        return {};
    if (esEntero(valor)) {
        // Values above 9223372036854775807 fit only the unsigned conversion.
        if (valor.metaType().id() == QMetaType::ULongLong ||
            valor.metaType().id() == QMetaType::ULong)
            return "K" + QByteArray::number(valor.toULongLong());
        return "K" + QByteArray::number(valor.toLongLong());
    }
    if (valor.metaType().id() == QMetaType::Bool)
        return valor.toBool() ? "K1" : "K0";
    if (esReal(valor)) {
        const double numero = valor.toDouble();
        // Infinity and NaN would come out as letters after the K, so the cell is left empty.
        if (!std::isfinite(numero))
            return {};
        // Shortest form that reads back to the same double; always with "." as SYLK wants.
        return "K" + QByteArray::number(numero, 'g', QLocale::FloatingPointShortest);
    }
    QString texto;
    if (valor.metaType().id() == QMetaType::QDate)
        texto = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (valor.metaType().id() == QMetaType::QDateTime)
        texto = valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    else
        texto = valor.toString();
    // Also catches an invalid date, whose toString() gives nothing. A text of one space is not
    // empty and is written.
    if (texto.isEmpty())
        return {};
    // The text a;b becomes K"a;;b".
    return "K\"" + escapaTexto(texto).toUtf8() + '"';
}

bool posicionValida(int fila, int col)
{
    return fila >= 1 && fila <= EscritorSylk::MaxFilas && col >= 1 &&
           col <= EscritorSylk::MaxColumnas;
}

} // namespace

void EscritorSylk::titulo(int col, const QString& texto)
{
    celda(1, col, texto);
}

void EscritorSylk::celda(int fila, int col, const QVariant& valor)
{
    if (!posicionValida(fila, col))
        return;
    // A null value stored over an earlier one empties the cell: the entry stays in the map, but
    // bytes() writes no record for it.
    m_celdas[{fila, col}] = valor;
}

void EscritorSylk::anchoColumna(int col, int ancho)
{
    // Row 1 is passed only so that the column alone decides. A rejected width leaves an earlier
    // one in force.
    if (!posicionValida(1, col) || ancho < 1)
        return;
    m_anchos[col] = std::min(ancho, 255);
}

QByteArray EscritorSylk::bytes() const
{
    // Only the cells that are really written count for the bounds.
    QList<std::pair<std::pair<int, int>, QByteArray>> registros;
    int ultimaFila = 0;
    int ultimaCol = 0;
    for (const auto& [posicion, valor] : m_celdas) {
        QByteArray k = valorK(valor);
        if (k.isEmpty())
            continue;
        ultimaFila = std::max(ultimaFila, posicion.first);
        ultimaCol = std::max(ultimaCol, posicion.second);
        // The encoded values are held back because the B record goes before them and needs the
        // bounds of all of them.
        registros.append({posicion, std::move(k)});
    }

    QByteArray salida;
    salida += "ID;PQUORVEL;N;E";
    salida += FinLinea;
    if (ultimaFila > 0) {
        // With the last row 3 and the last column 2 this writes B;Y3;X2;D0 0 2 1: Y and X count
        // from one, D from zero. A sheet with no written cells has no B record, since D would turn
        // negative.
        salida += "B;Y" + QByteArray::number(ultimaFila) + ";X" + QByteArray::number(ultimaCol) +
                  ";D0 0 " + QByteArray::number(ultimaFila - 1) + ' ' +
                  QByteArray::number(ultimaCol - 1);
        salida += FinLinea;
    }
    for (auto it = m_anchos.cbegin(); it != m_anchos.cend(); ++it) {
        const QByteArray col = QByteArray::number(it.key());
        salida += "F;W" + col + ' ' + col + ' ' + QByteArray::number(it.value());
        salida += FinLinea;
    }
    for (const auto& [posicion, k] : registros) {
        salida += "C;Y" + QByteArray::number(posicion.first) + ";X" +
                  QByteArray::number(posicion.second) + ';' + k;
        salida += FinLinea;
    }
    salida += 'E';
    salida += FinLinea;
    return salida;
}

bool EscritorSylk::guarda(const QString& ruta, QString* error) const
{
    SalidaFichero fichero(ruta);
    const QByteArray datos = bytes();
    if (!fichero.abre() || !fichero.escribe(datos) || !fichero.confirma()) {
        // The message can be asked for after descarta() because SalidaFichero keeps the first
        // failure.
        fichero.descarta();
        if (error)
            *error = fichero.mensajeError();
        return false;
    }
    return true;
}

bool escribeSylk(const QString& ruta, const QStringList& titulos, const QList<QVariantList>& filas,
                 QString* error, QFileDevice::Permissions permisos)
{
    // The lambda may hold `filas` by reference because the source is called only before this
    // function returns.
    return escribeSylkPorFilas(
        ruta, titulos,
        [&filas](const FilaSylk& fila, QString*) {
            for (const QVariantList& valores : filas)
                fila(valores);
            return true;
        },
        error, permisos);
}

bool escribeSylkPorFilas(const QString& ruta, const QStringList& titulos,
                         const FuenteFilasSylk& fuente, QString* error,
                         QFileDevice::Permissions permisos)
{
    // For failures of the temporary file: the message names `ruta`, with the temporary file's
    // reason. Failures of the destination go through fallaSalida.
    const auto falla = [&](const QString& motivo) {
        if (error)
            *error = QCoreApplication::translate("Sylk", "No se puede escribir el fichero %1: %2")
                         .arg(ruta, motivo);
        return false;
    };

    // The cell records go to a temporary file as the rows come; the header (sheet size and
    // column widths) needs every row seen first.
    QTemporaryFile celdas;
    if (!celdas.open())
        return falla(celdas.errorString());
    QByteArray bloque;
    bool escrito = true;
    // After one failed write the later blocks are dropped but still cleared, so memory does not
    // grow while the source finishes; `escrito` is checked once it has.
    const auto vuelca = [&] {
        if (escrito && celdas.write(bloque) != bloque.size())
            escrito = false;
        bloque.clear();
    };
    QList<int> anchos;
    int ultimaFila = 0;
    int ultimaCol = 0;
    int fila = 0;
    const auto anadeFila = [&](const QVariantList& valores) {
        // Rows without values count too, so they stay as blank rows in the sheet.
        ++fila;
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& valor = valores[i];
            // Rows may differ in length; the list grows to the longest one, with 0 for columns not
            // measured yet.
            if (anchos.size() <= i)
                anchos.resize(i + 1, 0);
            anchos[i] = std::max(anchos[i], int(valor.toString().size()));
            if (!posicionValida(fila, i + 1))
                continue;
            const QByteArray k = valorK(valor);
            if (k.isEmpty())
                continue;
            ultimaFila = std::max(ultimaFila, fila);
            ultimaCol = std::max(ultimaCol, i + 1);
            bloque += "C;Y" + QByteArray::number(fila) + ";X" + QByteArray::number(i + 1) + ';' +
                      k + FinLinea;
        }
        // Checked after a whole row, so a block can pass 1 MiB by the length of that row.
        if (bloque.size() >= (1 << 20))
            vuelca();
    };

    // The titles pass through the same path as data: they take row 1 and count towards the widths.
    // Without them the first data row is row 1.
    if (!titulos.isEmpty()) {
        QVariantList t;
        for (const QString& titulo : titulos)
            t << titulo;
        anadeFila(t);
    }
    QString errorFuente;
    // The source's own message is handed on unchanged. The destination has not been opened yet, so
    // a failed read leaves it untouched.
    if (!fuente(anadeFila, &errorFuente)) {
        if (error)
            *error = errorFuente;
        return false;
    }
    // Writes the last partial block. The flush() after it empties QFile's own buffer, where a full
    // disk may show only now.
    vuelca();
    if (!escrito || !celdas.flush())
        return falla(celdas.errorString());

    SalidaFichero salida(ruta);
    const auto fallaSalida = [&] {
        salida.descarta();
        if (error)
            *error = salida.mensajeError();
        return false;
    };
    if (!salida.abre(permisos))
        return fallaSalida();
    QByteArray cabecera = QByteArray("ID;PQUORVEL;N;E") + FinLinea;
    if (ultimaFila > 0)
        cabecera += "B;Y" + QByteArray::number(ultimaFila) + ";X" +
                    QByteArray::number(ultimaCol) + ";D0 0 " +
                    QByteArray::number(ultimaFila - 1) + ' ' + QByteArray::number(ultimaCol - 1) +
                    FinLinea;
    for (int i = 0; i < anchos.size() && i < EscritorSylk::MaxColumnas; ++i) {
        const QByteArray col = QByteArray::number(i + 1);
        // A longest text of 3 characters gives 5, raised to 8; 20 gives 22; 70 gives 72, cut to
        // 60.
        cabecera += "F;W" + col + ' ' + col + ' ' +
                    QByteArray::number(std::min(std::clamp(anchos[i] + 2, 8, 60), 255)) +
                    FinLinea;
    }
    if (!salida.escribe(cabecera))
        return fallaSalida();
    if (!celdas.seek(0)) {
        salida.descarta();
        return falla(celdas.errorString());
    }
    while (!celdas.atEnd()) {
        const QByteArray trozo = celdas.read(1 << 20);
        // An empty read before the end is a read error; without this exit the loop would never
        // finish.
        if (trozo.isEmpty()) {
            salida.descarta();
            return falla(celdas.errorString());
        }
        if (!salida.escribe(trozo))
            return fallaSalida();
    }
    // Until confirma() succeeds an ordinary destination keeps its earlier contents, so its result
    // decides the return value.
    if (!salida.escribe(QByteArray("E") + FinLinea) || !salida.confirma())
        return fallaSalida();
    return true;
}
