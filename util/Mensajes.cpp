/*
 * Keeps one message service for the whole process and hands it each box and question. The
 * shortcuts and both forms of `muestra` end in `mostrar` on whatever `servicio()` returns at that
 * moment, so a service put in by `instalar` takes effect from the next call. The console service
 * is the starting one and the fallback.
 */
#include "util/Mensajes.h"

#include <QTextStream>
#include <cstdio>
#include <QCoreApplication>

namespace Mensajes {

namespace {
std::unique_ptr<Servicio>& actual()
{
    static std::unique_ptr<Servicio> s = std::make_unique<ServicioConsola>();
    return s;
}
} // namespace

Servicio& servicio() { return *actual(); }

// A null argument is replaced by a console service, so `servicio()` can dereference without a
// check. After the swap `nuevo` holds the service that was in force; references taken from it
// earlier last only as long as the caller keeps it.
std::unique_ptr<Servicio> instalar(std::unique_ptr<Servicio> nuevo)
{
    if (!nuevo)
        nuevo = std::make_unique<ServicioConsola>();
    std::swap(actual(), nuevo);
    return nuevo;
}

QString tituloAplicacion()
{
    return QStringLiteral("Elección Miembros de Mesas Electorales y Exposición Listas Electorales");
}

void aviso(const QString& titulo, const QString& texto)
{
    servicio().mostrar(Icono::Aviso, titulo, texto);
}
void error(const QString& titulo, const QString& texto)
{
    servicio().mostrar(Icono::Error, titulo, texto);
}
void informacion(const QString& titulo, const QString& texto)
{
    servicio().mostrar(Icono::Informacion, titulo, texto);
}
void simple(const QString& texto) { servicio().mostrar(Icono::Ninguno, tituloAplicacion(), texto); }
Mensaje Mensaje::simple(const QString& texto)
{
    return {Icono::Ninguno, tituloAplicacion(), texto};
}

void muestra(const Mensaje& m) { servicio().mostrar(m.icono, m.titulo, m.texto); }

void muestra(const ListaMensajes& mensajes)
{
    for (const Mensaje& m : mensajes)
        muestra(m);
}

bool pregunta(const QString& titulo, const QString& texto, bool defaultNo)
{
    return servicio().preguntar(titulo, texto, defaultNo);
}

QString conSaltos(const QString& texto)
{
    QString t = texto;
    // Pairs go first: otherwise "a\r\nb" would become "a\n\nb", with a blank line between.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void ServicioConsola::mostrar(Icono, const QString& titulo, const QString& texto)
{
    QTextStream err(stderr);
    err << titulo << ": " << conSaltos(texto) << Qt::endl;
}

bool ServicioConsola::preguntar(const QString& titulo, const QString& texto, bool)
{
    QTextStream err(stderr);
    err << titulo << ": " << conSaltos(texto) << " -> Sí" << Qt::endl;
    return true;
}

QString textoErrorAlmacen(const QString& queFallo, const QString& detalle)
{
    const QString d = detalle.trimmed();
    // A detail made only of blanks counts as none, so no heading is left with nothing under it.
    if (d.isEmpty())
        return queFallo;
    return queFallo + QCoreApplication::translate("Mensajes", "\r\rDetalle técnico:\r") + d;
}

} // namespace Mensajes
