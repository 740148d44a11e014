/*
 * Turns the stored record of a draw into the blocks of a printable act, or of a paper about one
 * change, and paints those blocks as an A4 PDF. PreparaActa and PreparaDiligencia load the
 * history, pick the run or the change and pass one Redactor through the redacta functions, so the
 * order of those calls is the order of the document. A block carries just a type and a text;
 * fonts, spacing and page breaks are decided later by EscribeActaPdf, and texto() gives the same
 * blocks without layout. Preparing reads the database and may throw, while writing the PDF works
 * from the finished blocks and reports failure by its return value.
 */
#include "draw/ActaSorteo.h"

#include "util/Windows1252.h"

#include "util/SalidaFichero.h"

#include "draw/Contabilidad.h"
#include "draw/DatosGenerales.h"
#include "draw/RegistroActa.h"
#include "draw/VerificaSorteo.h"
#include "store/CadenaActa.h"
#include "store/Conexion.h"
#include "util/Equipo.h"
#include "util/Reloj.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace acta {

namespace {

using Tipo = BloqueActa::Tipo;

// Indexed with the month minus one, so the order matters. The names are kept here so that the act
// reads in Spanish whatever locale the desktop has.
const char* const kMeses[] = {"enero",      "febrero", "marzo",     "abril",
                              "mayo",       "junio",   "julio",     "agosto",
                              "septiembre", "octubre", "noviembre", "diciembre"};

// "14 de diciembre de 2026" for a date written dd/MM/yyyy; the text as it is otherwise.
QString fechaLarga(const QString& ddmmyyyy)
{
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
    // Callers rely on this way out: they pass "..." when no date is on record, and it has to reach
    // the paper unchanged. An empty text also comes back empty.
    if (!d.isValid())
        return ddmmyyyy;
    return QStringLiteral("%1 de %2 de %3")
        .arg(d.day())
        .arg(QString::fromLatin1(kMeses[d.month() - 1]))
        .arg(d.year());
}

QString miles(qint64 n)
{
    // Spanish digit grouping with a dot, whatever the desktop locale.
    QString t = QString::number(n);
    // Dots go in from the right, so the positions still to visit do not move: 1234567 becomes
    // 1234.567 at i = 4 and 1.234.567 at i = 1. The test i > 0 keeps 123 from becoming .123. Meant
    // for counts of zero or more, since a minus sign would be counted as a digit.
    for (int i = int(t.size()) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}

// Text made of spaces counts as empty. The replacement is returned as given, so callers choose
// what suits the place: the default for labelled data, "..." inside a sentence, or an empty text
// where a blank is wanted.
QString o(const QString& v, const QString& siVacio = QStringLiteral("(no consta)"))
{
    return v.trimmed().isEmpty() ? siVacio : v.trimmed();
}

QString nivel(const QString& codigo)
{
    // Codes are compared as decimal text, so a stored "03" does not match level 3. A code without
    // a match is printed as stored between the quotes, so the act still shows what the run had.
    for (const auto& n : datosgenerales::nivelesEstudios())
        if (QString::number(n.codigo) == codigo.trimmed())
            return QStringLiteral("«%1»").arg(n.texto);
    return QStringLiteral("«%1»").arg(codigo);
}

QString tipoSorteo(int n)
{
    // Draw 1 is the main one and any other number is a reserve draw; the wording of the whole act
    // rests on this rule.
    return n == 1 ? QStringLiteral("principal") : QStringLiteral("de reserva");
}

// Appends to a ContenidoActa that it does not own and that must outlive it. The heading counter
// lives here, so a document needs a single Redactor from start to end; a second one would start
// again at 1.
class Redactor
{
public:
    explicit Redactor(ContenidoActa* c) : m_c(c) {}
    void add(Tipo t, const QString& texto) { m_c->bloques.append(BloqueActa{t, texto}); }
    void dato(const QString& etiqueta, const QString& valor)
    {
        // Joined with + and not with arg(), so a percent sign in the value stays as it is.
        add(Tipo::Dato, etiqueta + QStringLiteral(": ") + valor);
    }
    void apartado(const QString& titulo)
    {
        // Counted when the heading is written, so an optional section that is left out, such as
        // the one about earlier draws, leaves no gap in the numbering.
        ++m_apartado;
        add(Tipo::Apartado, QStringLiteral("%1. %2").arg(m_apartado).arg(titulo));
    }

private:
    ContenidoActa* m_c;
    int m_apartado = 0;
};

void redactaCenso(Redactor& r, const RegistroCenso* c)
{
    r.apartado(QStringLiteral("Censo utilizado"));
    // The caller passes whatever Historial::carga finds for the run, which may be null. The
    // section is still written, so the act says that the digest is absent instead of passing over
    // it.
    if (!c) {
        r.add(Tipo::Parrafo, QStringLiteral("No consta la huella del censo: el censo se cargó "
                                            "con una versión del programa que no la guardaba."));
        return;
    }
    r.dato(QStringLiteral("Fichero"), o(c->fichero));
    r.dato(QStringLiteral("Tamaño"), miles(c->tamano) + QStringLiteral(" bytes"));
    r.dato(QStringLiteral("Cargado el"),
           QStringLiteral("%1, en el equipo %2, por el usuario %3")
               .arg(MomentoLegible(c->momento), o(c->equipo), o(c->usuario)));
    // For a load that did not finish, the file, its size and who loaded it are already stated
    // above; the record counts and the digest are left out because they would describe a file that
    // was not read to its end.
    if (!c->completa) {
        r.add(Tipo::Parrafo, QStringLiteral("La carga de este fichero no terminó correctamente: "
                                            "no se leyó entero y no hay huella del fichero."));
        return;
    }
    r.dato(QStringLiteral("Registros"),
           QStringLiteral("%1 (CER: %2; CERE: %3)")
               .arg(miles(c->registros), miles(c->cer), miles(c->cere)));
    r.add(Tipo::Parrafo, QStringLiteral("Huella SHA-256 de los bytes del fichero:"));
    r.add(Tipo::Huella, c->sha256);
}

// Works from the settings kept with the run, which its callers pass, so the act states the
// requirements that were applied even if the general data change later. A key that is absent gives
// an empty text, which o() turns into "(no consta)".
void redactaRequisitos(Redactor& r, const QMap<QString, QString>& a)
{
    r.apartado(QStringLiteral("Datos generales y requisitos aplicados"));
    r.dato(QStringLiteral("Elecciones"),
           QStringLiteral("%1, del día %2")
               .arg(o(a.value(QStringLiteral("TIPOELECCIONES"))),
                    fechaLarga(a.value(QStringLiteral("FECHAELECTORAL")))));
    r.dato(QStringLiteral("Junta Electoral de Zona de"),
           o(datosgenerales::lugarJunta(a.value(QStringLiteral("JUNTADE")))));
    // The lower age is inclusive and the upper one exclusive: with 18 and 70, someone aged 18 on
    // election day is in and someone aged 70 is out. The wording has to follow the test that the
    // draw applies.
    r.dato(QStringLiteral("Edad el día de la elección"),
           QStringLiteral("desde %1 años cumplidos y menos de %2 años")
               .arg(o(a.value(QStringLiteral("EDAD1"))), o(a.value(QStringLiteral("EDAD2")))));
    r.dato(QStringLiteral("Titulación de presidentes"),
           QStringLiteral("desde %1 hasta %2")
               .arg(nivel(a.value(QStringLiteral("P_TITULO_1"))),
                    nivel(a.value(QStringLiteral("P_TITULO_2")))));
    r.dato(QStringLiteral("Titulación de vocales"),
           QStringLiteral("desde %1 hasta %2")
               .arg(nivel(a.value(QStringLiteral("V_TITULO_1"))),
                    nivel(a.value(QStringLiteral("V_TITULO_2")))));
    // An exact "S" is needed to state that these voters took part; an absent or different value is
    // printed as not included.
    r.dato(QStringLiteral("Censo de extranjeros residentes (C.E.R.E.)"),
           a.value(QStringLiteral("SORTEARCERE")) == QLatin1String("S")
               ? QStringLiteral("incluido en el sorteo")
               : QStringLiteral("no incluido; solo electores del censo CER"));
    r.dato(QStringLiteral("Sorteos de reserva"), o(a.value(QStringLiteral("NUMSORTEOSRESERVA"))));
    // Recorded since the act states it; the record of an older run does not have it.
    if (a.contains(QStringLiteral("EXCLUIDOS")))
        r.dato(QStringLiteral("Electores excluidos del sorteo al realizarlo"),
               miles(a.value(QStringLiteral("EXCLUIDOS")).toLongLong()));
}

void redactaEjecucion(Redactor& r, const RegistroEjecucion& e)
{
    r.apartado(QStringLiteral("Desarrollo del sorteo"));
    r.dato(QStringLiteral("Número de orden en el registro del programa"), QString::number(e.id));
    r.dato(QStringLiteral("Inicio"), MomentoLegible(e.inicio));
    r.dato(QStringLiteral("Fin"), MomentoLegible(e.fin));
    r.dato(QStringLiteral("Equipo"), o(e.equipo));
    r.dato(QStringLiteral("Usuario del sistema operativo"), o(e.usuario));
    r.dato(QStringLiteral("Programa"), o(e.version));
    r.dato(QStringLiteral("Generador de números aleatorios"), o(e.generador));
    // Fixed text that describes the drawing algorithm in words. Nothing here checks it against the
    // code that draws, so a change in the order of stations or posts, or in who is eligible, has
    // to be made here as well.
    r.add(Tipo::Parrafo,
          QStringLiteral("Para cada mesa, en el orden de distrito, sección y mesa, se eligen "
                         "primero los presidentes y después los vocales, los titulares y a "
                         "continuación sus suplentes; cada elección se hace al azar, con la misma "
                         "probabilidad para cada uno de los electores de la mesa que cumplen los "
                         "requisitos y no han sido elegidos antes en este ni en otro sorteo."));
    // The record holds one entry for each draw of the run, main or reserve, so a run that made
    // several draws gets a line for each with its own count.
    for (const RegistroSorteo& s : e.detalle)
        r.dato(QStringLiteral("Elecciones hechas en el sorteo nº %1 (%2)")
                   .arg(s.numero)
                   .arg(tipoSorteo(s.numero)),
               miles(s.elecciones));
}

// How the numbers of the run were drawn. A run seeded from public numbers states everything a
// verifier needs beyond the census file, ending with those values in the form the verifier of
// the manual reads them; a run with the system's generator says that it cannot be repeated.
QString listaSorteos(const QList<int>& sorteos);

QString listaOrdenes(const std::vector<qint32>& v)
{
    if (v.empty())
        return QStringLiteral("ninguno");
    // The space after each comma gives a long list places to break, since these lines are wrapped
    // at word boundaries.
    return publico::TextoNumeros(v).replace(QLatin1Char(','), QStringLiteral(", "));
}

// Expects fields separated by bars: district, section, station, presidents, substitutes of each,
// members, substitutes of each. For example "1|002|A|1|2|3|2" reads as district 1, section 002,
// station A, 1 president with 2 substitutes and 3 members with 2 substitutes. "NO" in the fourth
// field marks a station of the census that was not drawn.
QString describeMesaPublica(const QString& linea)
{
    const QStringList p = linea.split(QLatin1Char('|'));
    // Decoding comes after the split, so a bar that is percent-encoded inside a name does not cut
    // the field. value(i) gives an empty text for an absent field, so a short line does not fail.
    const auto t = [&p](int i) {
        return w1252::Decodifica(QByteArray::fromPercentEncoding(p.value(i).toLatin1()));
    };
    const QString mesa =
        QStringLiteral("distrito %1, sección %2, mesa %3").arg(t(0), t(1), t(2));
    if (p.value(3) == QLatin1String("NO"))
        return mesa + QStringLiteral(": está en el censo pero no entre las mesas sorteadas");
    // arg() binds to the literal alone and not to the sum, so a percent sign in the decoded
    // station name is left untouched.
    return mesa + QStringLiteral(": %1 presidente(s) con %2 suplente(s) cada uno; %3 vocal(es) "
                                 "con %4 suplente(s) cada uno")
                      .arg(p.value(3), p.value(4), p.value(5), p.value(6));
}

void redactaMetodo(Redactor& r, const RegistroEjecucion& e)
{
    const publico::DatosPublicos& d = e.publico;
    // Without public numbers there is nothing to verify with, so the section ends after saying so.
    // The rest of the function may therefore count on the public data being filled in.
    if (!d.hay) {
        r.apartado(QStringLiteral("Método del sorteo"));
        r.add(Tipo::Parrafo,
              QStringLiteral("Este sorteo se hizo con el generador de números aleatorios del "
                             "sistema, no con números sacados en la sesión pública: su "
                             "resultado no depende de ningún dato publicado y no puede "
                             "repetirse. Lo que prueban esta acta y su cadena de registros es "
                             "que el resultado no ha cambiado después del sorteo."));
        return;
    }
    r.apartado(QStringLiteral("Método del sorteo: números del sorteo público"));
    r.dato(QStringLiteral("Método"),
           publico::kMetodo +
               QStringLiteral(", descrito en el manual del programa (anexo «Sorteo con números "
                              "del sorteo público»)"));
    r.add(Tipo::Parrafo, QStringLiteral("Números sacados en la sesión pública, tal como se "
                                        "anotaron, uno por origen:"));
    // The origins are numbered from 1 in the order in which they were recorded, and each line is
    // printed as noted, before the canonical form that follows.
    for (int i = 0; i < d.lineas.size(); ++i)
        r.dato(QStringLiteral("Origen %1").arg(i + 1), d.lineas.at(i));
    r.add(Tipo::Parrafo, QStringLiteral("Forma canónica V de esos números:"));
    r.add(Tipo::Huella, d.canonico);
    r.add(Tipo::Parrafo, QStringLiteral("H, huella SHA-256 del fichero del censo:"));
    r.add(Tipo::Huella, d.huellaCenso);
    r.dato(QStringLiteral("F, número del primer sorteo de esta ejecución"),
           QString::number(d.primerSorteo));
    r.dato(QStringLiteral("Sorteos de esta ejecución"), listaSorteos(e.sorteos));
    r.dato(QStringLiteral("Electores excluidos del sorteo al hacerlo (número de orden en el "
                          "fichero del censo)"),
           listaOrdenes(d.excluidos));
    r.dato(QStringLiteral("Electores sorteados antes de esta ejecución, que no participan (número "
                          "de orden)"),
           listaOrdenes(d.sorteadosAntes));
    // The list holds just the stations that depart from the default of 1 president and 2 members
    // with 2 substitutes each. Empty therefore means that the default applied everywhere, not that
    // there were no stations.
    if (d.mesas.isEmpty())
        r.dato(QStringLiteral("Mesas"),
               QStringLiteral("las del censo, todas con 1 presidente y 2 vocales, con 2 "
                              "suplentes cada uno"));
    else {
        r.add(Tipo::Parrafo, QStringLiteral("Mesas con otros números de miembros que 1 presidente "
                                            "y 2 vocales con 2 suplentes cada uno, sin ningún "
                                            "candidato, o del censo sin sortear:"));
        for (const QString& m : d.mesas)
            r.add(Tipo::Dato, describeMesaPublica(m));
    }
    r.add(Tipo::Parrafo,
          QStringLiteral("Con el fichero del censo, cuya huella es H, y los datos que siguen, "
                         "cualquier persona puede repetir el sorteo y obtener todos sus puestos, "
                         "con este programa («quorvel-cli reproducir-sorteo») o sin él (el "
                         "verificador del anexo del manual). Cópiense tal cual, una línea cada "
                         "uno, en un fichero de texto:"));
    // Built from the data recorded with the run, not from the current settings, so a copy printed
    // later gives a verifier the same input.
    const QString ficha = publico::FichaVerificacion(d, e.ajustes, e.sorteos);
    // One block for each line, because the layout does not split a block between two pages and
    // this text can be long. Empty lines are dropped.
    for (const QString& l : ficha.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r.add(Tipo::Huella, l);
}

void redactaResultado(Redactor& r, const RegistroEjecucion& e)
{
    r.apartado(QStringLiteral("Resultado"));
    // The verdict is fixed text and is not derived from the run, so this must be called for a
    // valid run; void ones go through redactaNula.
    r.add(Tipo::Parrafo, QStringLiteral("El sorteo es VÁLIDO: todas las mesas han podido "
                                        "completarse y no se han producido incidencias."));
    for (const RegistroSorteo& s : e.detalle) {
        // Here mesas and filas are the stations and result rows recorded when the draw was made.
        // They are not counted again in the database; redactaCambios does the comparison with its
        // present state.
        r.dato(
            QStringLiteral("Sorteo nº %1 (%2)").arg(s.numero).arg(tipoSorteo(s.numero)),
            QStringLiteral("mesas: %1; miembros elegidos: %2").arg(miles(s.mesas), miles(s.filas)));
        r.add(Tipo::Parrafo,
              QStringLiteral("Huella SHA-256 del resultado del sorteo nº %1:").arg(s.numero));
        r.add(Tipo::Huella, s.sha256);
    }
    // The sort order given here is part of what a verifier needs to repeat the digest, so it has
    // to change together with the code that computes it.
    r.add(Tipo::Parrafo,
          QStringLiteral("La huella de cada sorteo se calcula sobre todas sus filas de "
                         "resultados, ordenadas por sorteo, mesa, cargo, orden, número de orden "
                         "en el fichero del censo e identificador: cualquier dato cambiado, una fila de más o de menos o "
                         "un elector en otro puesto da una huella distinta. La relación nominal "
                         "de los miembros elegidos es la del resultado del sorteo y sus "
                         "notificaciones."));
}

// Throws ErrorBaseDatos when the chain cannot be checked. PreparaActa calls this after several
// sections are written, so an exception there leaves the content partly filled and the caller
// should discard it.
store::cadena::EstadoCadena leeCadena()
{
    store::cadena::EstadoCadena estado;
    QSqlDatabase db = store::DBMESAS();
    QString error;
    if (!store::cadena::compruebaCadena(db, &estado, &error))
        throw ErrorBaseDatos(error);
    return estado;
}

// The chain's digest after record `id`, and where the chain starts: what the signed paper
// carries so that a later check can tell a rewritten record from the one of this session.
void redactaCadena(Redactor& r, const store::cadena::EstadoCadena& cadena, qint64 id,
                   const QString& que)
{
    const QString huella = cadena.huellas.value(id);
    // No digest for this id means that the chain does not reach the record. The act then prints
    // the reason for the break and goes on, so that the paper shows the problem instead of not
    // being issued.
    if (huella.isEmpty()) {
        r.add(Tipo::Parrafo, QStringLiteral("La cadena de registros del acta está rota: %1")
                                 .arg(cadena.motivo));
    } else {
        r.add(Tipo::Parrafo, QStringLiteral("Huella de la cadena de registros tras %1 (registro "
                                            "nº %2):")
                                 .arg(que)
                                 .arg(id));
        r.add(Tipo::Huella, huella);
    }
    QString inicio = QStringLiteral("La cadena de registros empieza en el registro nº %1.")
                         .arg(cadena.primero);
    // Zero means that no record had to be linked afterwards. Otherwise the paper says up to which
    // number that was done, since for those records the chain vouches for their state on the day
    // of linking and not for earlier days.
    if (cadena.ultimoEnlazado > 0)
        inicio += QStringLiteral(" Los registros hasta el nº %1 se hicieron antes de que el "
                                 "programa los encadenara: se encadenaron el %2 tal como estaban "
                                 "entonces.")
                      .arg(cadena.ultimoEnlazado)
                      .arg(cadena.momentoEnlace);
    r.add(Tipo::Parrafo, inicio);
}

QString textoCambio(const RegistroCambio& c)
{
    const QString que =
        c.tipo == 'S' ? QStringLiteral("Sustitución") : QStringLiteral("Recuperación");
    // The seven values go in with one arg() call, which replaces the markers in a single pass;
    // with chained calls, a "%2" inside a name would be taken for a marker.
    QString t = QStringLiteral("%1 — %2 en %3: deja el puesto %4 (número de orden en el "
                               "fichero %5); lo ocupa %6 (número de orden en el fichero %7)")
                    .arg(MomentoLegible(c.momento), que, DescribePuesto(c.puesto), c.sale.nombre,
                         QString::number(c.sale.ordenCarga), c.entra.nombre,
                         QString::number(c.entra.ordenCarga));
    // A substitute comes from another draw, whose number is read from the origin key. A recovery
    // puts back the first holder, so it has no draw of origin to name.
    if (c.tipo == 'S')
        t += QStringLiteral(", procedente del sorteo nº %1").arg(SorteoDeClave(c.origen.clave));
    else
        t += QStringLiteral(", tal como estaba antes de su primera sustitución");
    t += QStringLiteral(". Equipo %1, usuario %2.").arg(o(c.equipo), o(c.usuario));
    return t;
}

// Lists what happened to the draws of this run after it was made and then checks them against the
// database. Both parts depend on the moment of printing, so two copies of the same act may rightly
// differ in this section.
void redactaCambios(Redactor& r, const Historial& h, const RegistroEjecucion& e)
{
    const QList<RegistroCambio> cambios = h.cambiosDesde(e.id);
    QList<RegistroCambio> propios;
    // A change is kept if it touches at least one draw of the run, and is added once even if it
    // touches two, such as a reserve from draw 2 taking a post in draw 1. Changes that concern
    // draws of other runs are left to their acts.
    for (const RegistroCambio& c : cambios)
        if (std::any_of(e.sorteos.cbegin(), e.sorteos.cend(),
                        [&](int n) { return c.tocaSorteo(n); }))
            propios << c;
    r.apartado(QStringLiteral("Operaciones posteriores al sorteo"));
    if (propios.isEmpty()) {
        r.add(Tipo::Parrafo, QStringLiteral("No se ha registrado ninguna sustitución ni "
                                            "recuperación de electores hasta la impresión de "
                                            "esta copia."));
    } else {
        r.add(Tipo::Parrafo, QStringLiteral("Sustituciones y recuperaciones registradas hasta la "
                                            "impresión de esta copia:"));
        for (const RegistroCambio& c : propios)
            r.add(Tipo::Parrafo, textoCambio(c));
    }
    QStringList comprobacion;
    for (const RegistroSorteo& s : e.detalle) {
        // Checks the stored draw as it is now, one by one. A mismatch does not stop the act; it is
        // printed in it, with the first difference found standing for the rest.
        const Verificacion v = VerificaSorteo(s.numero);
        comprobacion
            << (v.estado == Verificacion::Estado::Coincide
                    ? QStringLiteral("el sorteo nº %1 coincide con esta acta").arg(s.numero)
                    : QStringLiteral("el sorteo nº %1 NO coincide con esta acta (%2)")
                          .arg(QString::number(s.numero), v.diferencias.value(0)));
    }
    r.add(Tipo::Parrafo, QStringLiteral("Comprobación de la base de datos al imprimir esta copia "
                                        "(%1): %2.")
                             .arg(Reloj::ahora().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                  comprobacion.join(QStringLiteral("; "))));
}

} // namespace

// Shared by the act of a valid run and that of a void one, so both carry the same wording.
QString TextoLimites()
{
    return QStringLiteral(
        "Lo que este registro prueba y lo que no: las huellas prueban que el sorteo guardado en "
        "la base de datos es el que hizo el programa, con los cambios que el propio programa "
        "registró; no prueban el secreto ni la imparcialidad de nadie, ni que el censo cargado "
        "sea el correcto (la huella del censo solo identifica el fichero). Quien pueda escribir "
        "en el fichero de la base de datos puede rehacer también el registro y sus huellas; por "
        "eso la referencia es esta acta impresa y firmada en la sesión pública: una comprobación "
        "posterior solo vale si la huella que muestra es la misma que figura en el papel "
        "firmado.");
}

QString ContenidoActa::texto() const
{
    QStringList l;
    // The tab separates the two signature columns for the painter and has no use in plain text, so
    // it becomes four spaces. The text is copied first because replace() changes the string in
    // place and the blocks are const here.
    for (const BloqueActa& b : bloques)
        l << QString(b.texto).replace(QLatin1Char('\t'), QStringLiteral("    "));
    return l.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

namespace {

QString municipioActa(const QMap<QString, QString>& a)
{
    // An unknown town is shown as "..." and not as "(no consta)", because it stands in the middle
    // of a sentence.
    return o(a.value(QStringLiteral("MUNICIPIOAYTO")), QStringLiteral("..."));
}

// "elecciones LOCALES": the field holds what follows "Elecciones" on the general-data page,
// though a clerk may have typed the word too.
QString eleccionesActa(const QMap<QString, QString>& a)
{
    const QString tipo = a.value(QStringLiteral("TIPOELECCIONES")).trimmed();
    // The result has to fit after "para las": "LOCALES" gives "elecciones LOCALES", "Elecciones
    // Locales" stays as typed, and an empty field gives plain "elecciones".
    if (tipo.startsWith(QStringLiteral("elecciones"), Qt::CaseInsensitive))
        return tipo;
    return tipo.isEmpty() ? QStringLiteral("elecciones") : QStringLiteral("elecciones ") + tipo;
}

// When the run really took place, from its record; the date and hour typed on page 1 are those
// the session was called for, and an act states what happened.
QDateTime momentoEjecucion(const RegistroEjecucion& e)
{
    // A record whose start is not in this exact form gives an invalid moment. Callers must test
    // for that and fall back on the date and hour of the general data.
    return QDateTime::fromString(e.inicio, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

void redactaEncabezado(Redactor& r, const QMap<QString, QString>& a, const RegistroEjecucion& e)
{
    const QDateTime real = momentoEjecucion(e);
    // The hour and the day fall back together on the typed values, since both depend on the same
    // test. The act therefore does not mix a real hour with a planned day.
    const QString hora = real.isValid() ? real.toString(QStringLiteral("HH:mm"))
                                        : o(a.value(QStringLiteral("HORASORTEO")), QStringLiteral("..."));
    const QString dia = real.isValid()
                            ? fechaLarga(real.toString(QStringLiteral("dd/MM/yyyy")))
                            : fechaLarga(o(a.value(QStringLiteral("FECHASORTEO")), QStringLiteral("...")));
    r.add(Tipo::Titulo, QStringLiteral("ACTA DEL SORTEO"));
    r.add(Tipo::Subtitulo, QStringLiteral("de los presidentes, vocales y suplentes de las mesas "
                                          "electorales"));
    // Takes the long name of the election, then the short one, then an empty text; the block is
    // added in any of the three cases.
    r.add(Tipo::Subtitulo, o(a.value(QStringLiteral("TIPOELECCIONES_LARGO")),
                             o(a.value(QStringLiteral("TIPOELECCIONES")), QString())));
    r.add(Tipo::Parrafo,
          QStringLiteral("En %1, siendo las %2 horas del día %3, en sesión pública celebrada en "
                         "%4%5, y conforme a lo dispuesto en el artículo 26 de la Ley "
                         "Orgánica 5/1985, de 19 de junio, del Régimen Electoral General, se "
                         "procede al sorteo de los presidentes, vocales y suplentes de las mesas "
                         "electorales de este municipio para las %6 del día %7, con el resultado "
                         "y las garantías que a continuación se hacen constar.")
              .arg(municipioActa(a), hora, dia,
                   o(a.value(QStringLiteral("NOMBREAYTO")), QStringLiteral("el Ayuntamiento")),
                   // An address that was not given is left out, not written "(no consta)".
                   a.value(QStringLiteral("DOMICILIOAYTO")).trimmed().isEmpty()
                       ? QString()
                       : QStringLiteral(" (%1)").arg(
                             a.value(QStringLiteral("DOMICILIOAYTO")).trimmed()),
                   eleccionesActa(a),
                   fechaLarga(a.value(QStringLiteral("FECHAELECTORAL")))));
    // The session was called for another day or hour: said, so that the act and the notice of
    // the session do not seem to contradict each other.
    const QString fechaPrevista = a.value(QStringLiteral("FECHASORTEO")).left(10).trimmed();
    const QString horaPrevista = a.value(QStringLiteral("HORASORTEO")).left(5).trimmed();
    const QTime prevista = QTime::fromString(horaPrevista, QStringLiteral("HH:mm"));
    // Both tests ask for a valid real moment. Without one, the paragraph above already uses the
    // planned date and hour, so there is no second date to explain.
    const bool otroDia = !fechaPrevista.isEmpty() && real.isValid() &&
                         fechaPrevista != real.toString(QStringLiteral("dd/MM/yyyy"));
    // Half an hour of delay is tolerated: a session called for 09:00 that ran at 09:25 is 1500
    // seconds off and gets no note, while 09:31 is 1860 and does. This compares times of day
    // alone; a change of day is caught by otroDia. An hour that cannot be read gives no note.
    const bool otraHora = prevista.isValid() && real.isValid() &&
                          qAbs(prevista.secsTo(real.time())) > 30 * 60;
    if (otroDia || otraHora)
        r.add(Tipo::Parrafo,
              QStringLiteral("Los datos generales del programa indicaban para el sorteo las %1 "
                             "horas del día %2; esta acta hace constar el día y la hora en que el "
                             "sorteo se realizó, tomados del reloj del equipo.")
                  .arg(o(horaPrevista, QStringLiteral("...")),
                       fechaLarga(o(fechaPrevista, QStringLiteral("...")))));
}

void redactaCierre(Redactor& r, const QMap<QString, QString>& a, const RegistroEjecucion& e)
{
    const QDateTime real = momentoEjecucion(e);
    // The date follows the same rule as the heading, the real one first and then the typed one, so
    // the start and the end of the act agree.
    r.add(Tipo::Parrafo,
          QStringLiteral("Y para que así conste, se extiende la presente acta, que firman el "
                         "Alcalde y el Secretario, en %1, a %2.")
              .arg(municipioActa(a),
                   real.isValid()
                       ? fechaLarga(real.toString(QStringLiteral("dd/MM/yyyy")))
                       : fechaLarga(o(a.value(QStringLiteral("FECHASORTEO")), QStringLiteral("...")))));
    // The tab splits the block into the left and right signature columns; alto and pinta both cut
    // the text there, so it must hold exactly one. A name that is not known leaves nothing after
    // "Fdo.:".
    r.add(Tipo::Firmas,
          QStringLiteral("EL ALCALDE\n\n\n\n______________________________\nFdo.: %1\tEL "
                         "SECRETARIO\n\n\n\n______________________________\nFdo.: %2")
              .arg(o(a.value(QStringLiteral("NOMBREALCALDE")), QStringLiteral("")),
                   o(a.value(QStringLiteral("NOMBRESECRETARIO")), QStringLiteral(""))));
}

QString listaSorteos(const QList<int>& sorteos)
{
    QStringList t;
    for (int s : sorteos)
        t << QString::number(s);
    return t.join(QStringLiteral(", "));
}

// The draws that existed before this run and no longer do (deleted by the clerk, cleared by a
// void run or a new census): their run, why they are gone and the changes they had, so that the
// act of the new draw says there was an earlier one.
void redactaAnteriores(Redactor& r, const Historial& h, const RegistroEjecucion& e)
{
    // These point into h.ejecuciones, so the history must stay alive and unchanged while they are
    // in use.
    QList<const RegistroEjecucion*> anteriores;
    for (const RegistroEjecucion& p : h.ejecuciones) {
        // Runs, annulments and changes are compared by record id here and below, which relies on a
        // single increasing numbering for all of them. Void runs are passed over because they left
        // no draw behind.
        if (p.id >= e.id || p.nulo)
            continue;
        const qint64 fin = h.anuladaEn(p.id);
        // Zero means that the run's draws are still in force, and a value above e.id that they
        // were annulled after this run. With a run at 3, its deletion at 5 and this run at 6, the
        // run at 3 is told. An annulment by this very run, with fin equal to e.id, counts too.
        if (fin == 0 || fin > e.id)
            continue;
        // Only those of the last session before this one: a valid run in between has its own
        // act that told them.
        const bool otraEnMedio = std::any_of(
            h.ejecuciones.cbegin(), h.ejecuciones.cend(),
            [&](const RegistroEjecucion& q) { return !q.nulo && q.id > p.id && q.id < e.id; });
        // With valid runs 3 and 7 before this run 12, run 3 has 7 in between and is dropped. As
        // ids are distinct, at most the newest valid run before this one gets here.
        if (!otraEnMedio)
            anteriores << &p;
    }
    if (anteriores.isEmpty())
        return;
    r.apartado(QStringLiteral("Sorteos anteriores"));
    for (const RegistroEjecucion* p : anteriores) {
        const qint64 fin = h.anuladaEn(p->id);
        const bool uno = p->sorteos.size() == 1;
        QStringList numeros;
        for (int n : p->sorteos)
            numeros << QString::number(n);
        // Draws 1, 2 and 3 read "1, 2 y 3" and a single draw stands alone. The run must have at
        // least one draw, since last() needs an element.
        const QString lista =
            uno ? numeros.value(0)
                : numeros.mid(0, numeros.size() - 1).join(QStringLiteral(", ")) +
                      QStringLiteral(" y ") + numeros.last();
        r.add(Tipo::Parrafo,
              (uno ? QStringLiteral("Antes de este sorteo se realizó, el %1, el sorteo nº %2, que "
                                    "ya no existe: lo anuló %3.")
                   : QStringLiteral("Antes de este sorteo se realizaron, el %1, los sorteos nº "
                                    "%2, que ya no existen: los anuló %3."))
                  .arg(MomentoLegible(p->inicio), lista, h.anuladaPor(p->id)));
        // Bounded on both sides: after the run that made the draw and before the record that
        // annulled it. Later changes belong to the draw that came next.
        QList<RegistroCambio> cambios;
        for (const RegistroCambio& c : h.cambiosDesde(p->id))
            if (c.id < fin)
                cambios << c;
        if (cambios.isEmpty()) {
            r.add(Tipo::Parrafo, QStringLiteral("En aquel sorteo no se registró ninguna "
                                                "sustitución ni recuperación de electores."));
        } else {
            r.add(Tipo::Parrafo, QStringLiteral("Sustituciones y recuperaciones registradas en "
                                                "aquel sorteo antes de anularse:"));
            for (const RegistroCambio& c : cambios)
                r.add(Tipo::Parrafo, textoCambio(c));
        }
    }
}

// The act of a run that ended void: the session was held and the run was made, but a station
// could not be filled, so no member of its draws was kept. It states the incidents, so that the
// session can record why the draw has to be repeated.
void redactaNula(Redactor& r, const Historial& h, const RegistroEjecucion& e)
{
    const QMap<QString, QString>& a = e.ajustes;
    redactaEncabezado(r, a, e);
    redactaAnteriores(r, h, e);
    redactaCenso(r, h.carga(e.idCenso));
    redactaRequisitos(r, a);
    redactaEjecucion(r, e);
    redactaMetodo(r, e);
    r.apartado(QStringLiteral("Resultado"));
    r.add(Tipo::Parrafo,
          QStringLiteral("El sorteo es NULO: una o varias mesas no han podido completarse por no "
                         "existir suficientes electores que cumplan los requisitos. No se ha "
                         "guardado ningún miembro de %1 nº %2.")
              .arg(e.sorteos.size() == 1 ? QStringLiteral("el sorteo")
                                         : QStringLiteral("los sorteos"),
                   listaSorteos(e.sorteos)));
    // Whether the run emptied the database is read from its own record, so the sentence holds for
    // that moment and not for what the database contains when the copy is printed.
    r.add(Tipo::Parrafo,
          e.borraSorteos
              ? QStringLiteral("Tras esta ejecución no queda en la base de datos ningún sorteo.")
              : QStringLiteral("Los sorteos hechos antes de esta ejecución, si los hay, se "
                               "conservan tal como estaban, con sus propias actas."));
    r.add(Tipo::Parrafo, QStringLiteral("Incidencias detectadas:"));
    // Incidents may span several lines. They are flattened to one because a line break would be
    // painted as such inside the paragraph; simplified() then merges the runs of spaces left over.
    for (const QString& inc : e.incidencias)
        r.add(Tipo::Parrafo, QString(inc).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                                 .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                 .simplified());
    // Who the run drew, although none of them was kept.
    for (int n : e.sorteos) {
        // The people drawn are read from the index kept with the run's record, as the draw itself
        // has no members to read. A draw without such entries gets no paragraph at all.
        const std::vector<EntradaFila> elegidos = LeeElegidos(LeeIndice(e.id, n));
        if (elegidos.empty())
            continue;
        r.add(Tipo::Parrafo, QStringLiteral("Electores elegidos en el sorteo nº %1 (%2) de esta "
                                            "ejecución, que no se han guardado por ser nula:")
                                 .arg(n)
                                 .arg(tipoSorteo(n)));
        for (const EntradaFila& el : elegidos)
            r.add(Tipo::Dato, QStringLiteral("%1: %2 (número de orden en el fichero %3%4)")
                                  .arg(DescribePuesto(el.clave), el.nombre.trimmed(),
                                       QString::number(el.ordenCarga),
                                       el.identificador.isEmpty()
                                           ? QString()
                                           : QStringLiteral(", identificador %1")
                                                 .arg(el.identificador)));
    }
    redactaCadena(r, leeCadena(), e.id, QStringLiteral("esta ejecución"));
    r.apartado(QStringLiteral("Límites del registro"));
    r.add(Tipo::Parrafo, TextoLimites());
    redactaCierre(r, a, e);
}

} // namespace

// Answers Hecha for a draw with a run in force, SinRegistro when it has members but no such run,
// Nula when the last attempt was void and still stands, and NoExiste otherwise. The content is
// written for Hecha and Nula and left untouched for the other two. The act covers the whole run:
// asking for draw 1 or 2 of the same run gives the same sections, and just numSorteo differs.
EstadoActa PreparaActa(int n, ContenidoActa* c)
{
    const Historial h = LeeHistorial();
    const RegistroEjecucion* e = h.ejecucionVigente(n);
    if (!e) {
        // This comes before the search for a void run: a draw that has members exists, and must
        // not be given the act of some failed attempt.
        if (CuentaMiembros(n) > 0)
            return EstadoActa::SinRegistro;
        // No draw n: the last run that tried it may have ended void, and nothing since has
        // made its record obsolete.
        const RegistroEjecucion* u = h.ultimaEjecucion(n);
        if (!u || !u->nulo || !h.anuladaPor(u->id).isEmpty())
            return EstadoActa::NoExiste;
        c->numSorteo = n;
        // An empty title makes EscribeActaPdf compose the usual one from numSorteo. Clearing both
        // fields also lets the caller reuse an object that held another document.
        c->titulo.clear();
        c->bloques.clear();
        Redactor r(c);
        redactaNula(r, h, *u);
        return EstadoActa::Nula;
    }
    c->numSorteo = n;
    c->titulo.clear();
    c->bloques.clear();
    const QMap<QString, QString>& a = e->ajustes;
    Redactor r(c);
    redactaEncabezado(r, a, *e);
    redactaAnteriores(r, h, *e);
    redactaCenso(r, h.carga(e->idCenso));
    redactaRequisitos(r, a);
    redactaEjecucion(r, *e);
    redactaMetodo(r, *e);
    redactaResultado(r, *e);
    // The digest is the one after the run's own record, not the latest of the chain. Substitutions
    // made later therefore do not alter it, and further copies of an intact act show the value
    // that was signed.
    redactaCadena(r, leeCadena(), e->id, QStringLiteral("esta ejecución"));
    redactaCambios(r, h, *e);
    r.apartado(QStringLiteral("Comprobación posterior y límites"));
    r.add(Tipo::Parrafo,
          QStringLiteral("Cualquier persona puede comprobar más adelante que el sorteo guardado "
                         "en la base de datos es el de esta acta con el botón «Verificar sorteo» "
                         "de la página de sorteos, eligiendo cada sorteo de esta acta (nº %1), "
                         "que calcula de nuevo las huellas y las compara con las aquí escritas; el manual del "
                         "programa explica cómo hacerlo también sin ventanas.")
              .arg(listaSorteos(e->sorteos)));
    r.add(Tipo::Parrafo, TextoLimites());
    redactaCierre(r, a, *e);
    return EstadoActa::Hecha;
}

// Returns false, with the content untouched, when no substitution or recovery has this id.
// Otherwise it writes a one-change document that uses the settings of the run whose draw was
// changed.
bool PreparaDiligencia(qint64 id, ContenidoActa* c)
{
    const Historial h = LeeHistorial();
    const RegistroCambio* cambio = nullptr;
    // The history also holds records of other kinds; they are filtered out here because the text
    // below knows just these two.
    for (const RegistroCambio& x : h.cambios)
        if (x.id == id && (x.tipo == 'S' || x.tipo == 'R'))
            cambio = &x;
    if (!cambio)
        return false;
    // The draw is that of the post which changed hands, not the one the new holder came from: a
    // reserve from draw 2 who enters draw 1 gives a paper about draw 1.
    const int n = SorteoDeClave(cambio->puesto);
    // The run whose draw the change touched: the last one before it that made that draw.
    const RegistroEjecucion* ejecucion = nullptr;
    // There is no break on purpose of the search: the last match wins, which relies on the runs
    // being stored in ascending id order.
    for (const RegistroEjecucion& e : h.ejecuciones)
        if (e.id < id && !e.nulo && e.sorteos.contains(n))
            ejecucion = &e;
    // If no run is found the settings are empty, and the town, the names and the date of the draw
    // fall back to placeholders or blanks; the paper can still be made.
    const QMap<QString, QString> a = ejecucion ? ejecucion->ajustes : QMap<QString, QString>();
    // Read before the content is touched, so an exception from the chain check leaves the caller's
    // object as it was.
    const store::cadena::EstadoCadena cadena = leeCadena();
    const bool sustitucion = cambio->tipo == 'S';
    const QDateTime momento =
        QDateTime::fromString(cambio->momento, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));

    c->numSorteo = n;
    c->titulo = (sustitucion ? QStringLiteral("Diligencia de sustitución nº %1 del sorteo nº %2")
                             : QStringLiteral("Diligencia de recuperación nº %1 del sorteo nº %2"))
                    .arg(id)
                    .arg(n);
    c->bloques.clear();
    Redactor r(c);
    r.add(Tipo::Titulo, sustitucion ? QStringLiteral("DILIGENCIA DE SUSTITUCIÓN")
                                    : QStringLiteral("DILIGENCIA DE RECUPERACIÓN"));
    r.add(Tipo::Subtitulo, QStringLiteral("en el sorteo de los miembros de las mesas electorales"));
    r.add(Tipo::Parrafo,
          QStringLiteral("En %1, a las %2 horas del día %3, se extiende la presente diligencia "
                         "para hacer constar la %4 registrada con el nº %5, que cambia el "
                         "sorteo nº %6 (%7)%8:")
              .arg(municipioActa(a), momento.toString(QStringLiteral("HH:mm")),
                   fechaLarga(momento.toString(QStringLiteral("dd/MM/yyyy"))),
                   sustitucion ? QStringLiteral("sustitución") : QStringLiteral("recuperación"),
                   QString::number(id), QString::number(n), tipoSorteo(n),
                   ejecucion ? QStringLiteral(" realizado el %1")
                                   .arg(MomentoLegible(ejecucion->inicio))
                             : QString()));
    // A change of a draw that was deleted afterwards: the paper says so, or it would seem to
    // certify a draw that no longer exists.
    if (ejecucion) {
        const qint64 fin = h.anuladaEn(ejecucion->id);
        // The draw was annulled after this change. While the draw stands fin is zero, which fails
        // the test as well, so no notice is printed.
        if (fin > id)
            r.add(Tipo::Parrafo,
                  QStringLiteral("El sorteo nº %1 ya no existe: lo anuló después %2. Esta "
                                 "diligencia hace constar el cambio tal como se hizo entonces.")
                      .arg(QString::number(n), h.anuladaPor(ejecucion->id)));
    }
    const QString puesto = DescribePuesto(cambio->puesto);
    // Looks for the first comma after the word "mesa", so commas between the parts before it do
    // not count. In a text such as "distrito 1, sección 2, mesa A, vocal 1" the cut falls after
    // "mesa A", and corte + 2 skips the comma and the space. If there is no such comma, both lines
    // print the whole text.
    const int corte = int(puesto.indexOf(QStringLiteral(", "), puesto.indexOf(QStringLiteral("mesa "))));
    r.dato(QStringLiteral("Mesa"), corte > 0 ? puesto.left(corte) : puesto);
    r.dato(QStringLiteral("Puesto"), corte > 0 ? puesto.mid(corte + 2) : puesto);
    const auto quien = [](const EntradaFila& e) {
        QString t = QStringLiteral("%1 (número de orden en el fichero %2")
                        .arg(e.nombre.trimmed())
                        .arg(e.ordenCarga);
        // The identifier is added just when the record has one, so the closing bracket is put on
        // at the end in either case.
        if (!e.identificador.isEmpty())
            t += QStringLiteral(", identificador %1").arg(e.identificador);
        return t + QLatin1Char(')');
    };
    r.dato(QStringLiteral("Deja el puesto"), quien(cambio->sale));
    r.dato(QStringLiteral("Ocupa el puesto"),
           quien(cambio->entra) +
               (sustitucion
                    ? QStringLiteral(", procedente del sorteo de reserva nº %1")
                          .arg(SorteoDeClave(cambio->origen.clave))
                    : QStringLiteral(", tal como estaba antes de su primera sustitución")));
    r.dato(QStringLiteral("Fecha y hora"), MomentoLegible(cambio->momento));
    r.dato(QStringLiteral("Equipo y usuario"),
           QStringLiteral("%1, %2").arg(o(cambio->equipo), o(cambio->usuario)));
    // Here the digest is the one after the change, so it differs from that of the act, which stops
    // at the run. It is the value that the later check must show beside this number.
    redactaCadena(r, cadena, id, QStringLiteral("este cambio"));
    r.add(Tipo::Parrafo,
          QStringLiteral("La comprobación del sorteo («Verificar sorteo») lista este cambio como "
                         "el nº %1 con la misma huella; una huella distinta, o un cambio listado "
                         "sin su diligencia firmada, indica un registro alterado.")
              .arg(id));
    r.add(Tipo::Parrafo, QStringLiteral("Y para que así conste, firman la presente diligencia el "
                                        "Alcalde y el Secretario."));
    r.add(Tipo::Firmas,
          QStringLiteral("EL ALCALDE\n\n\n\n______________________________\nFdo.: %1\tEL "
                         "SECRETARIO\n\n\n\n______________________________\nFdo.: %2")
              .arg(o(a.value(QStringLiteral("NOMBREALCALDE")), QStringLiteral("")),
                   o(a.value(QStringLiteral("NOMBRESECRETARIO")), QStringLiteral(""))));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Painting

namespace {

// The same font and flags serve to measure a block and to paint it; if the two steps used
// different ones, the heights reserved on the page would not fit the text.
struct Estilo
{
    QFont fuente;
    int flags;
    int antes; // space before, in device pixels
};

Estilo estilo(Tipo t, int dpi)
{
    auto fuente = [](const char* familia, double puntos, bool negrita) {
        QFont f(QString::fromLatin1(familia));
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        return f;
    };
    // At 300 dpi this is 25 pixels, so the spaces below come out at 12 for half a line, 8 for a
    // third, 50 before a heading and 100 before the signatures. Font sizes are in points and need
    // no such scaling.
    const int linea = dpi / 12; // about 2 mm
    switch (t) {
    case Tipo::Titulo:
        return {fuente("Liberation Sans", 16, true), Qt::AlignHCenter | Qt::TextWordWrap, 0};
    case Tipo::Subtitulo:
        return {fuente("Liberation Sans", 11.5, true), Qt::AlignHCenter | Qt::TextWordWrap,
                linea / 2};
    case Tipo::Apartado:
        return {fuente("Liberation Sans", 11, true), Qt::AlignLeft | Qt::TextWordWrap, linea * 2};
    // A digest has no spaces to wrap at, so it may be broken at any character; the fixed-width
    // font makes it easier to compare with another copy.
    case Tipo::Huella:
        return {fuente("Liberation Mono", 9.5, true), Qt::AlignHCenter | Qt::TextWrapAnywhere,
                linea / 2};
    case Tipo::Dato:
        return {fuente("Liberation Sans", 10, false), Qt::AlignLeft | Qt::TextWordWrap, linea / 3};
    case Tipo::Firmas:
        return {fuente("Liberation Sans", 10.5, false), Qt::AlignHCenter | Qt::TextWordWrap,
                linea * 4};
    // Leaves the switch for the return below, which also serves a type that has no case of its
    // own.
    case Tipo::Parrafo:
        break;
    }
    return {fuente("Liberation Sans", 10, false), Qt::AlignJustify | Qt::TextWordWrap, linea};
}

// Place of one block on its page: its index in the content, its top measured from the top of the
// print area, and its height without the space before it, in device pixels.
struct Colocado
{
    int bloque;
    int y;
    int alto;
};

// Height that the block takes at the given width. It sets the painter's font, because boundingRect
// measures with the current one. The 100000 is just a height that the text will not reach, so that
// the width alone decides the wrapping.
int alto(QPainter& p, const BloqueActa& b, const Estilo& e, int ancho)
{
    p.setFont(e.fuente);
    // The signatures stand side by side, each in half the width, so the block is as high as the
    // taller of the two.
    if (b.tipo == Tipo::Firmas) {
        int h = 0;
        for (const QString& parte : b.texto.split(QLatin1Char('\t')))
            h = std::max(h,
                         p.boundingRect(QRect(0, 0, ancho / 2, 100000), e.flags, parte).height());
        return h;
    }
    return p.boundingRect(QRect(0, 0, ancho, 100000), e.flags, b.texto).height();
}

// Has to cut and wrap just as alto does, with the same halves for the signatures, or the text
// would not match the height reserved for it. The second part starts at the middle of the
// rectangle.
void pinta(QPainter& p, const BloqueActa& b, const Estilo& e, const QRect& r)
{
    p.setFont(e.fuente);
    if (b.tipo == Tipo::Firmas) {
        const QStringList partes = b.texto.split(QLatin1Char('\t'));
        for (int i = 0; i < partes.size(); ++i)
            p.drawText(QRect(r.left() + i * r.width() / 2, r.top(), r.width() / 2, r.height()),
                       e.flags, partes.at(i));
        return;
    }
    p.drawText(r, e.flags, b.texto);
}

} // namespace

// Works in two passes, first placing the blocks and then painting them, and commits the file with
// confirma() at the very end. A failure on the way returns false before that call and, if error is
// not null, leaves there a message with the path and the cause.
bool EscribeActaPdf(const ContenidoActa& c, const QString& ruta, QString* error)
{
    // Returns false so that each failure can be a single return statement.
    auto falla = [&](const QString& causa) {
        if (error)
            *error =
                QCoreApplication::translate("ActaSorteo", "No se pudo escribir el acta en %1: %2")
                    .arg(ruta, causa);
        return false;
    };
    // A device or a folder is never replaced by the act (the save renames a new file over the
    // old one, which for a device node would take its place).
    const QFileInfo destino(ruta);
    if (destino.exists() && !destino.isFile())
        return falla(QCoreApplication::translate("ActaSorteo", "no es un fichero normal"));
    // Every write checked: the PDF writer does not look at what a write returns, and a disk
    // that fills up cuts a write short without an error.
    SalidaFichero fichero(ruta);
    // The act names electors and their documents: no more readable than the database.
    if (!fichero.abre(PermisosDatosPersonales(store::configActual().carpeta)))
        return falla(fichero.causaError());
    {
        // The inner block makes the painter and then the PDF writer go away before confirma(), so
        // whatever they still hold is written to the stream first. The painter is declared after
        // the writer so that it is destroyed before it.
        QPdfWriter pdf(&fichero.flujo());
        const int dpi = 300;
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(22, 18, 22, 18), QPageLayout::Millimeter));
        const QString titulo = c.titulo.isEmpty()
                                   ? QStringLiteral("Acta del sorteo nº %1").arg(c.numSorteo)
                                   : c.titulo;
        pdf.setTitle(titulo);
        pdf.setCreator(equipo::versionPrograma());
        QPainter p;
        if (!p.begin(&pdf))
            return falla(
                QCoreApplication::translate("ActaSorteo", "no se puede preparar el documento PDF"));
        // Just the width and height are used: the painter's origin is already at the corner inside
        // the margins, so drawing starts at 0, 0. At 300 dpi the area is about 1960 by 3080
        // pixels, of which the footer takes 100.
        const QRect area = pdf.pageLayout().paintRectPixels(dpi);
        const int ancho = area.width();
        const int pie = dpi / 3;
        const int altoUtil = area.height() - pie;

        // Where every block goes, first, so that the footer can say "page i of n". A heading
        // never stays alone at the foot of a page, nor the line that names a digest apart from
        // the digest it names.
        QList<QList<Colocado>> paginas(1);
        // Next free position on the current page. Zero also means that the page is still empty,
        // and the tests below rely on that.
        int y = 0;
        for (int i = 0; i < c.bloques.size(); ++i) {
            const BloqueActa& b = c.bloques.at(i);
            const Estilo e = estilo(b.tipo, dpi);
            const int h = alto(p, b, e, ancho);
            // The space before a block is dropped at the top of a page, so that the text starts at
            // the margin.
            int necesario = (y == 0 ? 0 : e.antes) + h;
            const bool conElSiguiente =
                i + 1 < c.bloques.size() &&
                (b.tipo == Tipo::Apartado || c.bloques.at(i + 1).tipo == Tipo::Huella);
            // Asks for room for the next block as well, and moves both if it is lacking. With 2980
            // usable pixels and y at 2900, a heading of 50 + 55 would still not fit with a
            // paragraph of 25 + 150, as 3180 is too much, so the heading opens a new page.
            if (conElSiguiente) {
                const BloqueActa& sig = c.bloques.at(i + 1);
                const Estilo es = estilo(sig.tipo, dpi);
                necesario += es.antes + alto(p, sig, es, ancho);
            }
            // The space is counted a second time so that the signatures also have some free paper
            // below them; it takes part in the decision to change page but does not move the
            // block.
            if (b.tipo == Tipo::Firmas)
                necesario += e.antes;
            // The test y > 0 stops a block taller than a page from opening one blank page after
            // another: it is placed at the top of the current one.
            if (y > 0 && y + necesario > altoUtil) {
                paginas.append(QList<Colocado>());
                y = 0;
            }
            // Tested again because y may have just gone back to zero with a new page, where the
            // space is not wanted.
            if (y > 0)
                y += e.antes;
            paginas.last().append(Colocado{i, y, h});
            y += h;
        }

        QFont fuentePie(QStringLiteral("Liberation Sans"));
        fuentePie.setPointSizeF(8);
        for (int np = 0; np < paginas.size(); ++np) {
            // The first page exists since begin(), so a new one is asked for from the second on.
            if (np > 0 && !pdf.newPage())
                return falla(
                    QCoreApplication::translate("ActaSorteo", "no se puede añadir una página"));
            for (const Colocado& col : paginas.at(np)) {
                const BloqueActa& b = c.bloques.at(col.bloque);
                // The style is worked out again from the same type and resolution, so it equals
                // the one used to measure the block.
                pinta(p, b, estilo(b.tipo, dpi), QRect(0, col.y, ancho, col.alto));
            }
            p.setFont(fuentePie);
            // The line goes 25 pixels below the text area and the footer text starts 30 below it,
            // inside the 100 that were set aside, so neither touches the last block.
            p.drawLine(0, area.height() - pie + dpi / 12, ancho, area.height() - pie + dpi / 12);
            p.drawText(QRect(0, area.height() - pie + dpi / 10, ancho, pie - dpi / 10),
                       Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("%1 — página %2 de %3")
                           .arg(titulo)
                           .arg(np + 1)
                           .arg(paginas.size()));
        }
        // Called here and not left to the destructor, because this is where a failure to finish
        // the document can be seen.
        if (!p.end())
            return falla(
                QCoreApplication::translate("ActaSorteo", "no se pudo terminar el documento PDF"));
    }
    // Last step, once the writer is gone: until it succeeds the act must not be reported as
    // written.
    if (!fichero.confirma())
        return falla(fichero.causaError());
    return true;
}

} // namespace acta
