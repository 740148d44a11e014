/*
 * Turns dates into the program's fixed texts and back, splits them into parts and works out ages.
 * The functions that take a date answer an invalid one with a neutral value, 0 or an empty text,
 * so callers can print or store the result without testing first. The day, month, year and name
 * overloads for a date-time pass its date part to the plain date versions, which hold the validity
 * test.
 */
#include "util/Fechas.h"

#include "util/Mensajes.h"
#include "util/Texto.h"

#include <array>
#include <QCoreApplication>

QString FechaATexto(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QLatin1String(FormatoFecha)) : QString();
}

QDate TextoAFecha(const QString& texto)
{
    // QDate::fromString also takes one-digit days and months for "dd"/"MM"; the shape is
    // checked first so that only the fixed ten-character form is read.
    const QString limpio = QuitaBlancos(texto);
    // The length is tested first, so the at() calls here and in the loop stay inside the text.
    if (limpio.size() != 10 || limpio.at(2) != QLatin1Char('/') || limpio.at(5) != QLatin1Char('/'))
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        // Compared with the ASCII digits themselves, since QChar::isDigit would also accept digits
        // of other scripts.
        const QChar c = limpio.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    // The shape check lets 31/02/2024 through; the QDate built from 2024, 2 and 31 is then
    // invalid, which is how the caller learns of it.
    return QDate(limpio.mid(6, 4).toInt(), limpio.mid(3, 2).toInt(), limpio.mid(0, 2).toInt());
}

int Dia(const QDate& fecha)
{
    return fecha.isValid() ? fecha.day() : 0;
}
int Mes(const QDate& fecha)
{
    return fecha.isValid() ? fecha.month() : 0;
}
int Ano(const QDate& fecha)
{
    return fecha.isValid() ? fecha.year() : 0;
}
int Dia(const QDateTime& momento)
{
    return Dia(momento.date());
}
int Mes(const QDateTime& momento)
{
    return Mes(momento.date());
}
int Ano(const QDateTime& momento)
{
    return Ano(momento.date());
}
int Hora(const QDateTime& momento)
{
    return momento.isValid() ? momento.time().hour() : 0;
}
int Minuto(const QDateTime& momento)
{
    return momento.isValid() ? momento.time().minute() : 0;
}
int Segundo(const QDateTime& momento)
{
    return momento.isValid() ? momento.time().second() : 0;
}

QString NombreMes(const QDate& fecha)
{
    static const std::array<const char*, 12> meses = {
        "ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
        "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Must come before the lookup: month() is 0 for an invalid date and would index position -1.
    if (!fecha.isValid())
        return {};
    return QString::fromLatin1(meses[fecha.month() - 1]);
}

QString NombreMes(const QDateTime& momento)
{
    return NombreMes(momento.date());
}

QString NombreDia(const QDate& fecha)
{
    // Indexed from Sunday.
    static const std::array<QString, 7> dias = {
        QStringLiteral("Domingo"),   QStringLiteral("Lunes"),  QStringLiteral("Martes"),
        QStringLiteral("Miércoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
        QStringLiteral("Sábado")};
    // Without this test an invalid date, whose dayOfWeek() is 0, would be named Sunday.
    if (!fecha.isValid())
        return {};
    // QDate counts Monday as 1 and Sunday as 7.
    return dias[fecha.dayOfWeek() % 7];
}

QString NombreDia(const QDateTime& momento)
{
    return NombreDia(momento.date());
}

int EdadEnAnos(const QDate& nacimiento, const QDate& referencia)
{
    if (!nacimiento.isValid() || !referencia.isValid())
        return 0;
    // The plain difference of years is one too many until the birthday arrives. Born 15/06/2006
    // and asked on 14/06/2024: 18, same month and an earlier day, so 17. The two conditions below
    // exclude each other, so at most one year is taken off.
    int anos = referencia.year() - nacimiento.year();
    // Still before the birthday in the birthday's month. The "anos != 0" guard only matters
    // for a reference before the birth, which has no meaningful age anyway.
    if (referencia.month() == nacimiento.month() && referencia.day() < nacimiento.day() &&
        anos != 0)
        --anos;
    if (referencia.month() < nacimiento.month())
        --anos;
    return anos;
}

QString SelloFechaHora(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("ddMMyyHHmmss"));
}

bool FormatoFechaValido(const QString& formatoSistema)
{
    // With dd/MM/yyyy the four characters from index 6 are the year. A shorter format gives a
    // shorter or empty piece, which matches neither text and is refused.
    const QString ano = formatoSistema.mid(6, 4).toUpper();
    return ano == QLatin1String("YYYY") || ano == QLatin1String("AAAA");
}

Mensajes::Mensaje MensajeFormatoFecha()
{
    return Mensajes::Mensaje::error(
        QCoreApplication::translate("Fechas", "CONFIGURACION FORMATO FECHA DEL SISTEMA"),
        QCoreApplication::translate(
            "Fechas", "¡¡ ATENCION !!\r\rEl formato de FECHA de WINDOWS no está correctamente "
                      "configurada.\rCompruebe en la carpeta <INICIO - CONFIGURACION - PANEL "
                      "DE CONTROL - CONFIGURACION REGIONAL> que el formato de fecha "
                      "sea:\r\rdd/MM/aaaa"));
}
