/*
 * Keeps the follow-up of a draw's members, from the notice to a substitution, as rows added to
 * SEGUIMIENTO. A member's state is not stored: resume replays the events in ID order, and plazos
 * and compruebaAnotacion work on the Resumen it returns. leeMiembros joins RESULT with those
 * events into the list that the counts, warnings and searches use. anota and sustituyeExcusado do
 * the writing: inside a transaction they read the events again, check the request, insert the new
 * rows and finish with registraEnCadena, so that the chain gets the same events as the table.
 */
#include "draw/Seguimiento.h"

#include "draw/Resultados.h"
#include "draw/Sustitucion.h"
#include "draw/RegistroActa.h"
#include "store/Conexion.h"
#include "util/Equipo.h"
#include "util/Fechas.h"
#include "util/Reloj.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <QCoreApplication>

namespace seguimiento {

namespace {

// A template because the same columns are read from a QSqlRecord and from a DatosMiembro, which
// both offer value() by column name. A column the row lacks gives an empty string.
template <typename Fila>
QString campo(const Fila& r, const char* nombre)
{
    return r.value(QLatin1String(nombre)).toString();
}

QString nombreDe(const QSqlRecord& r)
{
    // The three names go in with one arg() call, so a "%1" inside a name is not taken for a place
    // marker.
    return QStringLiteral("%1 %2, %3")
        .arg(campo(r, "APELLIDO1"), campo(r, "APELLIDO2"), campo(r, "NOMBRE"))
        .simplified();
}

// Returns false in every case, so that a caller can report and leave in one statement, as in
// "return falla(q, error)". A null error just drops the text.
bool falla(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// The events of draw `numSorteo` by member, each list in its order of recording.
bool leeEventos(int numSorteo, QHash<int, QList<Evento>>* porMiembro, QString* error)
{
    QList<Evento> eventos;
    if (!leeEventosSorteo(numSorteo, &eventos, error))
        return false;
    // Appending in the order read keeps each member's list sorted by ID, which resume relies on.
    // Members without events get no entry in the hash.
    for (const Evento& e : std::as_const(eventos))
        (*porMiembro)[e.ordenCarga].append(e);
    return true;
}

// The events of one member, read inside the caller's transaction.
bool leeEventosDe(QSqlQuery& q, int numSorteo, int ordenCarga, QList<Evento>* eventos,
                  QString* error)
{
    // The query must be prepared by the caller with :n and :oc and must select ID, TIPO, FECHA and
    // MOTIVO in that order, since the values are read by position. Form, agent and substitute are
    // not loaded: the checks on a new entry need just type, date and reason.
    eventos->clear();
    q.bindValue(QStringLiteral(":n"), numSorteo);
    q.bindValue(QStringLiteral(":oc"), ordenCarga);
    if (!q.exec())
        return falla(q, error);
    while (q.next()) {
        Evento e;
        e.id = q.value(0).toLongLong();
        e.ordenCarga = ordenCarga;
        const QString tipo = q.value(1).toString();
        e.tipo = Tipo(tipo.isEmpty() ? 'N' : tipo.at(0).toLatin1());
        e.fecha = q.value(2).toDate();
        e.motivo = q.value(3).toString(); // a renunciation for age cannot be rejected
        eventos->append(e);
    }
    return true;
}

// Expects a query prepared from sentenciaInsercion and rebinds every placeholder, so one query can
// serve many events without a value staying over from the previous one.
bool inserta(QSqlQuery& q, int numSorteo, const Evento& e, const QString& momento,
             QString* error)
{
    q.bindValue(QStringLiteral(":n"), numSorteo);
    q.bindValue(QStringLiteral(":oc"), e.ordenCarga);
    q.bindValue(QStringLiteral(":tipo"), QString(QLatin1Char(char(e.tipo))));
    q.bindValue(QStringLiteral(":fecha"), e.fecha);
    // What an event lacks is stored as NULL of the column's type, not as an empty string or 0.
    // leeEventosSorteo turns these NULLs back into Ninguna, empty text and 0.
    q.bindValue(QStringLiteral(":forma"), e.forma == Forma::Ninguna
                                              ? QVariant(QMetaType(QMetaType::QString))
                                              : QVariant(QString(QLatin1Char(char(e.forma)))));
    q.bindValue(QStringLiteral(":agente"), e.agente.isEmpty()
                                               ? QVariant(QMetaType(QMetaType::QString))
                                               : QVariant(e.agente.left(100)));
    // Texts are cut to 500 characters here and 100 for the agent. anota makes the same cuts
    // beforehand, because the chain's line is built from the Evento and not from what is bound
    // here.
    q.bindValue(QStringLiteral(":motivo"), e.motivo.isEmpty()
                                               ? QVariant(QMetaType(QMetaType::QString))
                                               : QVariant(e.motivo.left(500)));
    q.bindValue(QStringLiteral(":cambio"), e.idCambio ? QVariant(e.idCambio)
                                                      : QVariant(QMetaType(QMetaType::LongLong)));
    q.bindValue(QStringLiteral(":sustituto"),
                e.sustituto ? QVariant(e.sustituto) : QVariant(QMetaType(QMetaType::Int)));
    q.bindValue(QStringLiteral(":momento"), momento);
    q.bindValue(QStringLiteral(":equipo"), equipo::nombreEquipo());
    q.bindValue(QStringLiteral(":usuario"), equipo::usuarioSistema());
    return q.exec() || falla(q, error);
}

// The ID comes from a sequence at the moment of insertion, and the readers sort by it. That makes
// it the order of recording, which can differ from the order of the FECHA values.
QString sentenciaInsercion()
{
    return QStringLiteral(
        "INSERT INTO SEGUIMIENTO (ID, NUMSORTEO, ORDENCARGA, TIPO, FECHA, FORMA, AGENTE, MOTIVO, "
        "ID_CAMBIO, SUSTITUTO, MOMENTO, EQUIPO, USUARIO) VALUES (NEXT VALUE FOR GEN_SEGUIMIENTO, "
        ":n, :oc, :tipo, :fecha, :forma, :agente, :motivo, :cambio, :sustituto, :momento, "
        ":equipo, :usuario)");
}

} // namespace

namespace {
// The state's name in Spanish, as the sources write it: quorvel-cli's --estado takes it in any
// language the program is shown in, so that a script does not depend on the user's language.
const char* fuenteEstado(Estado estado)
{
    switch (estado) {
    case Estado::SinNotificar:
        return QT_TRANSLATE_NOOP("Seguimiento", "sin notificar");
    case Estado::NotificadoSinAcuse:
        return QT_TRANSLATE_NOOP("Seguimiento", "notificado sin acuse");
    case Estado::ExcusaPendiente:
        return QT_TRANSLATE_NOOP("Seguimiento", "excusa pendiente");
    case Estado::ExcusaAceptadaSinSustituir:
        return QT_TRANSLATE_NOOP("Seguimiento", "excusa aceptada sin sustituir");
    case Estado::Completo:
        return QT_TRANSLATE_NOOP("Seguimiento", "completo");
    case Estado::Sustituido:
        return QT_TRANSLATE_NOOP("Seguimiento", "sustituido");
    }
    return "";
}
} // namespace

// The source text is only marked with QT_TRANSLATE_NOOP, so the translation is looked up here on
// each call. The context must stay "Seguimiento" in both places or the lookup finds nothing and
// the Spanish text is shown.
QString textoEstado(Estado estado)
{
    return QCoreApplication::translate("Seguimiento", fuenteEstado(estado));
}

// Sustituido is left out: leeMiembros lists the present holders of the posts, and resume never
// gives that state to a member who holds one.
QList<Estado> estadosDeFiltro()
{
    return {Estado::SinNotificar, Estado::NotificadoSinAcuse, Estado::ExcusaPendiente,
            Estado::ExcusaAceptadaSinSustituir, Estado::Completo};
}

// Accepts the name in the current language or in Spanish, with hyphens or underscores for spaces:
// " Sin-Notificar " becomes "sin notificar" and matches SinNotificar. Sustituido is added to the
// filter's states, so it is understood here too. Any other text gives nullopt.
std::optional<Estado> estadoDeTexto(const QString& texto)
{
    QString t = texto.trimmed().toLower();
    t.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    QList<Estado> todos = estadosDeFiltro();
    todos << Estado::Sustituido;
    for (Estado e : todos)
        if (textoEstado(e) == t || QString::fromUtf8(fuenteEstado(e)) == t)
            return e;
    return std::nullopt;
}

// The switch has no default, so that a compiler can warn when a new state is left without a
// colour. A value outside the enum gives an invalid QColor.
QColor colorEstado(Estado estado)
{
    switch (estado) {
    case Estado::SinNotificar:
        return QColor(0xF4, 0xB0, 0xB0); // red: nothing done yet
    case Estado::NotificadoSinAcuse:
        return QColor(0xFF, 0xE0, 0x8A); // amber: waiting for the paper
    case Estado::ExcusaPendiente:
        return QColor(0xB8, 0xD4, 0xF4); // blue: waiting for the board
    case Estado::ExcusaAceptadaSinSustituir:
        return QColor(0xE0, 0xB0, 0xF0); // violet: the office must act
    case Estado::Completo:
        return QColor(0xB4, 0xE6, 0xB4); // green
    case Estado::Sustituido:
        return QColor(0xD0, 0xD0, 0xD0);
    }
    return {};
}

QString textoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Notificado:
        return QStringLiteral("notificación");
    case Tipo::Acuse:
        return QCoreApplication::translate("Seguimiento", "acuse de recibo");
    case Tipo::Excusa:
        return QStringLiteral("excusa");
    case Tipo::ExcusaAceptada:
        return QCoreApplication::translate("Seguimiento", "excusa aceptada");
    case Tipo::ExcusaRechazada:
        return QCoreApplication::translate("Seguimiento", "excusa rechazada");
    case Tipo::Sustituido:
        return QStringLiteral("sustitución");
    }
    return {};
}

// Ninguna gives an empty text, for events that have no form of delivery.
QString textoForma(Forma forma)
{
    switch (forma) {
    case Forma::EnPersona:
        return QCoreApplication::translate("Seguimiento", "en persona");
    case Forma::PorAgente:
        return QCoreApplication::translate("Seguimiento", "por agente");
    case Forma::PorCorreo:
        return QCoreApplication::translate("Seguimiento", "por correo");
    case Forma::Ninguna:
        break;
    }
    return {};
}

// Folds the events, oldest first, into the present situation; a different order would give another
// result, since a later excuse or decision overrides the earlier one. enPuesto says whether the
// member holds the post now and outweighs the events: when false, the state is Sustituido whatever
// they say. With no events and the post held, the state is SinNotificar.
Resumen resume(const QList<Evento>& eventos, bool enPuesto)
{
    Resumen r;
    bool excusaAbierta = false;
    for (const Evento& e : eventos) {
        switch (e.tipo) {
        case Tipo::Notificado:
            // The first notice counts, but one whose form is still Ninguna can be replaced. If a
            // receipt of day 5 is recorded first and a notice by post of day 3 afterwards, the
            // notified date moves from 5 to 3 and the form becomes PorCorreo.
            if (!r.notificado.isValid() || r.forma == Forma::Ninguna) {
                r.notificado = e.fecha;
                r.forma = e.forma;
                r.agente = e.agente;
            }
            break;
        case Tipo::Acuse:
            // The receipt is the lower half of the notice: a member who signed it was notified.
            if (!r.acuse.isValid())
                r.acuse = e.fecha;
            if (!r.notificado.isValid())
                r.notificado = e.fecha;
            break;
        // A new excuse wipes the decision on the previous one, so a member whose first excuse was
        // rejected goes back to ExcusaPendiente and not to the old outcome.
        case Tipo::Excusa:
            r.excusa = e.fecha;
            r.motivo = e.motivo;
            r.decision = QDate();
            r.excusaAceptada = false;
            excusaAbierta = true;
            break;
        case Tipo::ExcusaAceptada:
        case Tipo::ExcusaRechazada:
            // A rejection leaves both excusaAbierta and excusaAceptada false, so the state falls
            // back to what the receipt and the notice say: Completo, NotificadoSinAcuse or
            // SinNotificar.
            r.decision = e.fecha;
            r.excusaAceptada = e.tipo == Tipo::ExcusaAceptada;
            excusaAbierta = false;
            break;
        case Tipo::Sustituido:
            // Keeps the date and the substitute for display; the state does not depend on them.
            r.sustitucion = e.fecha;
            r.sustituto = e.sustituto;
            break;
        }
    }
    // A substitution that was undone (the member holds the post again) leaves the member where
    // the excuse left them: only the post says who has been replaced.
    if (!enPuesto)
        r.estado = Estado::Sustituido;
    else if (excusaAbierta)
        r.estado = Estado::ExcusaPendiente;
    else if (r.excusaAceptada)
        r.estado = Estado::ExcusaAceptadaSinSustituir;
    else if (r.acuse.isValid())
        r.estado = Estado::Completo;
    else if (r.notificado.isValid())
        r.estado = Estado::NotificadoSinAcuse;
    else
        r.estado = Estado::SinNotificar;
    return r;
}

// Returns an empty text when the entry is allowed, otherwise the reason for refusing it. The
// reasons start in lower case and have no full stop because the callers write them as "name:
// reason.". The dates are checked first, then the member's state against the type of entry.
QString compruebaAnotacion(const Resumen& actual, Tipo tipo, const QDate& fecha,
                           const QDate& fechaSorteo, const QDate& hoy)
{
    if (!fecha.isValid())
        return QCoreApplication::translate("Seguimiento", "falta la fecha");
    if (fecha > hoy)
        return QCoreApplication::translate("Seguimiento", "la fecha %1 es posterior a hoy")
            .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // An entry on the very day of the draw is allowed. An invalid fechaSorteo skips the check,
    // which sustituyeExcusado uses by passing QDate().
    if (fechaSorteo.isValid() && fecha < fechaSorteo)
        return QCoreApplication::translate("Seguimiento", "la fecha %1 es anterior al sorteo (%2)")
            .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")),
                 fechaSorteo.toString(QStringLiteral("dd/MM/yyyy")));
    if (actual.estado == Estado::Sustituido)
        return QCoreApplication::translate("Seguimiento", "ya ha sido sustituido");
    switch (tipo) {
    case Tipo::Notificado:
        // A receipt also fills in the notified date, so after a receipt a separate notice is
        // refused here.
        if (actual.notificado.isValid())
            return QCoreApplication::translate("Seguimiento", "ya consta como notificado el %1")
                .arg(actual.notificado.toString(QStringLiteral("dd/MM/yyyy")));
        return {};
    case Tipo::Acuse:
        // A receipt does not require an earlier notice, as resume takes it for proof of one. It
        // can also be recorded while an excuse is pending.
        if (actual.acuse.isValid())
            return QCoreApplication::translate("Seguimiento", "ya tiene el acuse de recibo del %1")
                .arg(actual.acuse.toString(QStringLiteral("dd/MM/yyyy")));
        return {};
    case Tipo::Excusa:
        // Excuses are refused just in these two states. After a rejection the member may present
        // another, and no earlier notice is required.
        if (actual.estado == Estado::ExcusaPendiente)
            return QCoreApplication::translate("Seguimiento",
                                               "ya tiene una excusa pendiente de decisión");
        if (actual.estado == Estado::ExcusaAceptadaSinSustituir)
            return QCoreApplication::translate("Seguimiento", "ya tiene una excusa aceptada");
        return {};
    case Tipo::ExcusaAceptada:
    case Tipo::ExcusaRechazada:
        if (actual.estado != Estado::ExcusaPendiente)
            return QCoreApplication::translate("Seguimiento",
                                               "no tiene ninguna excusa pendiente de decisión");
        // Both dates may be equal: the board can decide on the day the excuse arrives.
        if (fecha < actual.excusa)
            return QCoreApplication::translate("Seguimiento",
                                               "la decisión no puede ser anterior a la excusa (%1)")
                .arg(actual.excusa.toString(QStringLiteral("dd/MM/yyyy")));
        return {};
    case Tipo::Sustituido:
        // Sustituido needs an accepted excuse still in force. A pending or rejected one is refused
        // with the same text as none at all.
        if (actual.estado != Estado::ExcusaAceptadaSinSustituir)
            return QCoreApplication::translate("Seguimiento", "no tiene ninguna excusa aceptada");
        return {};
    }
    return QCoreApplication::translate("Seguimiento", "anotación desconocida");
}

// The exact text is stored as the event's reason and later compared to recognise this kind of
// excuse. It is data and so is not translated; changing it would stop the stored rows from being
// recognised.
QString motivoRenunciaPorEdad()
{
    return QStringLiteral("renuncia por edad");
}

// Spaces at the ends and case are ignored, so " Renuncia por Edad " counts; any additional word
// makes it an ordinary excuse.
bool esRenunciaPorEdad(const QString& motivo)
{
    return motivo.trimmed().compare(motivoRenunciaPorEdad(), Qt::CaseInsensitive) == 0;
}

// Adds to the general checks those that need the reason or the birth date. They run last, so the
// general reasons for refusal come first.
QString compruebaAnotacion(const Resumen& actual, const Anotacion& a, const QDate& fechaSorteo,
                           const QDate& hoy, const QDate& nacimiento)
{
    const QString motivo = compruebaAnotacion(actual, a.tipo, a.fecha, fechaSorteo, hoy);
    if (!motivo.isEmpty())
        return motivo;
    if (a.tipo == Tipo::Excusa && esRenunciaPorEdad(a.motivo)) {
        // A birth year before 1900 is treated like a missing date: the age cannot be checked, so
        // the excuse is refused instead of let through.
        if (!nacimiento.isValid() || nacimiento.year() < 1900)
            return QCoreApplication::translate(
                "Seguimiento", "el censo no da su fecha de nacimiento, que la renuncia por "
                               "edad necesita");
        // The age counts on the date of the excuse, not today, so an excuse entered days later is
        // judged by the day it was made.
        const int edad = EdadEnAnos(nacimiento, a.fecha);
        if (edad < kEdadRenuncia)
            return QCoreApplication::translate(
                       "Seguimiento",
                       "tiene %1 años el %2: la renuncia por edad es de los electores "
                       "de %3 años o más")
                .arg(edad)
                .arg(a.fecha.toString(QStringLiteral("dd/MM/yyyy")))
                .arg(kEdadRenuncia);
    }
    // The reason looked at is that of the pending excuse, which resume took from the stored event.
    // This is why leeEventosDe has to read MOTIVO.
    if (a.tipo == Tipo::ExcusaRechazada && esRenunciaPorEdad(actual.motivo))
        return QCoreApplication::translate(
            "Seguimiento", "una renuncia por edad no se rechaza: la Junta la acepta");
    return {};
}

Plazos plazos(const Resumen& resumen, const QDate& inicio, const QDate& hoy)
{
    // Each deadline is late only once its last day has ended (the day of its start is day 0).
    Plazos p;
    // The comparison is strict: if the limit were 3 days and the start the 10th, the 13th would
    // still be in time and the 14th late. The mark goes away as soon as a notice or a receipt is
    // recorded. Without a valid start there is no deadline.
    if (resumen.estado == Estado::SinNotificar && inicio.isValid())
        p.notificacionVencida = hoy > inicio.addDays(kDiasNotificacion);
    // The mark stays with the excuse whatever the board decides: the board may accept a late
    // excuse, and the list says it was late.
    if (resumen.estado != Estado::Sustituido && resumen.excusa.isValid() &&
        resumen.notificado.isValid())
        p.excusaFueraDePlazo = resumen.excusa > resumen.notificado.addDays(kDiasExcusa);
    // Runs from the date of the excuse and applies while it is pending; once the board decides,
    // the mark disappears, however late the decision was.
    if (resumen.estado == Estado::ExcusaPendiente && resumen.excusa.isValid())
        p.decisionTardia = hoy > resumen.excusa.addDays(kDiasDecision);
    return p;
}

// The position of a name in this list is the index that texto and ponTexto use, and de packs the
// texts in the same order. A text column added here reaches the SELECT of leeMiembros through
// columnas().
const QList<QString>& DatosMiembro::columnasTexto()
{
    static const QList<QString> c = {
        QStringLiteral("NIE"),       QStringLiteral("IDENTIFICADOR"),
        QStringLiteral("DISTRITO"),  QStringLiteral("SECCION"),
        QStringLiteral("MESA"),      QStringLiteral("PV"),
        QStringLiteral("TS"),        QStringLiteral("APELLIDO1"),
        QStringLiteral("APELLIDO2"), QStringLiteral("NOMBRE"),
        QStringLiteral("LOCALELECTORAL1"), QStringLiteral("DOMICILIOELECTOR1"),
        QStringLiteral("DOMICILIOELECTOR2"), QStringLiteral("DOMICILIOELECTOR3"),
        QStringLiteral("FECHASORTEO")};
    return c;
}

// The columns that leeMiembros selects. The four added here have their own fields, so a new one of
// that kind must also be handled in de, value and setValue.
QStringList DatosMiembro::columnas()
{
    return QStringList(columnasTexto())
           << QStringLiteral("ORDENCARGA") << QStringLiteral("ORPV") << QStringLiteral("ORTS")
           << QStringLiteral("FSUSTITUCION");
}

// Packs the text columns into one string plus the end position of each, so a row costs one text
// buffer instead of fifteen. Columns that the record lacks come out empty or 0, which lets anota
// pass a record with just a few of them.
DatosMiembro DatosMiembro::de(const QSqlRecord& fila)
{
    DatosMiembro d;
    const QList<QString>& textos = columnasTexto();
    QString t;
    d.m_fin.reserve(textos.size());
    for (const QString& c : textos) {
        t += fila.value(c).toString();
        // Texts "28", "A" and "003" are stored as "28A003" with ends 2, 3 and 6. The ends are
        // 16-bit, so the texts of a row must total no more than 65535 characters.
        d.m_fin << quint16(t.size());
    }
    d.m_textos = t;
    // Gives back the spare room left by the appending, since a list holds one of these per member.
    d.m_textos.squeeze();
    d.m_ordenCarga = fila.value(QStringLiteral("ORDENCARGA")).toInt();
    d.m_orpv = fila.value(QStringLiteral("ORPV")).toInt();
    d.m_orts = fila.value(QStringLiteral("ORTS")).toInt();
    const QVariant f = fila.value(QStringLiteral("FSUSTITUCION"));
    if (!f.isNull())
        d.m_fsustitucion = f.toDate();
    return d;
}

// Text i runs from the end of the one before it to its own end: with ends 2, 3 and 6, text 2 is
// mid(3, 3). A default-built object has no ends and gives empty texts. A negative i is not checked
// for; the callers test the index first.
QString DatosMiembro::texto(int i) const
{
    if (i >= m_fin.size())
        return {};
    const int desde = i == 0 ? 0 : m_fin.at(i - 1);
    return m_textos.mid(desde, m_fin.at(i) - desde);
}

void DatosMiembro::ponTexto(int i, const QString& v)
{
    // The texts are copied out before anything is cleared, because texto reads the same two
    // members that are rebuilt below. The whole packing is redone, as a new length shifts the ends
    // of the texts that follow.
    QStringList t;
    for (int k = 0; k < columnasTexto().size(); ++k)
        t << (k == i ? v : texto(k));
    m_textos.clear();
    m_fin.clear();
    for (const QString& x : t) {
        m_textos += x;
        m_fin << quint16(m_textos.size());
    }
}

// Looks like QSqlRecord::value to its callers, so campo works on both. An unknown column gives an
// invalid QVariant.
QVariant DatosMiembro::value(const QString& columna) const
{
    const qsizetype i = columnasTexto().indexOf(columna);
    if (i >= 0)
        return texto(int(i));
    if (columna == QLatin1String("ORDENCARGA"))
        return m_ordenCarga;
    if (columna == QLatin1String("ORPV"))
        return m_orpv;
    if (columna == QLatin1String("ORTS"))
        return m_orts;
    // No date is returned as a null QVariant and not as an invalid QDate inside a valid one, so
    // that isNull() tells the two cases apart, as inicio expects.
    if (columna == QLatin1String("FSUSTITUCION"))
        return m_fsustitucion.isValid() ? QVariant(m_fsustitucion) : QVariant(QMetaType(QMetaType::QDate));
    return {};
}

// Unknown columns are ignored without notice. Setting FSUSTITUCION to null clears it, and inicio
// then goes back to the date of the draw.
void DatosMiembro::setValue(const QString& columna, const QVariant& valor)
{
    const qsizetype i = columnasTexto().indexOf(columna);
    if (i >= 0)
        ponTexto(int(i), valor.toString());
    else if (columna == QLatin1String("ORDENCARGA"))
        m_ordenCarga = valor.toInt();
    else if (columna == QLatin1String("ORPV"))
        m_orpv = valor.toInt();
    else if (columna == QLatin1String("ORTS"))
        m_orts = valor.toInt();
    else if (columna == QLatin1String("FSUSTITUCION"))
        m_fsustitucion = valor.isNull() ? QDate() : valor.toDate();
}

int Miembro::ordenCarga() const
{
    return fila.value(QStringLiteral("ORDENCARGA")).toInt();
}
QString Miembro::distrito() const
{
    return campo(fila, "DISTRITO");
}
QString Miembro::seccion() const
{
    return campo(fila, "SECCION");
}
QString Miembro::mesa() const
{
    return campo(fila, "MESA");
}

// The day from which the deadline for the notice runs: the date in FSUSTITUCION if the row has
// one, else that of the draw. FECHASORTEO is kept as dd/MM/yyyy text; if it cannot be parsed the
// result is an invalid date, and plazos and compruebaAnotacion skip what depends on it.
QDate Miembro::inicio() const
{
    const QVariant f = fila.value(QStringLiteral("FSUSTITUCION"));
    if (!f.isNull() && f.toDate().isValid())
        return f.toDate();
    return QDate::fromString(campo(fila, "FECHASORTEO").trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Reads the holders of the posts of a draw with their state and deadlines as of `hoy`, and puts
// the stations without a usable president first. If a query fails, the list stays empty.
bool leeMiembros(int numSorteo, const QDate& hoy, QList<Miembro>* miembros, QString* error)
{
    miembros->clear();
    QHash<int, QList<Evento>> eventos;
    // One query brings the events of the whole draw, grouped by member, instead of one query per
    // member in the loop below.
    if (!leeEventos(numSorteo, &eventos, error))
        return false;
    // Only the columns kept, in the results grid's order.
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM result WHERE numsorteo=:numsorteo ORDER BY "
                             "NUMSORTEO,DISTRITO,SECCION,MESA,PV,AB,ORPV,ORTS")
                  .arg(DatosMiembro::columnas().join(QLatin1Char(','))));
    q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // Taken once for the field names; the loop overwrites its values row by row instead of
    // building a new record for each.
    QSqlRecord fila = q.record();
    while (q.next()) {
        for (int i = 0; i < fila.count(); ++i)
            fila.setValue(i, q.value(i));
        Miembro m;
        m.fila = DatosMiembro::de(fila);
        // value() gives an empty list for a member without events, which resume turns into
        // SinNotificar. The rows come from RESULT, so the member does hold the post: hence true.
        m.resumen = resume(eventos.value(m.ordenCarga()), true);
        m.plazos = plazos(m.resumen, m.inicio(), hoy);
        miembros->append(std::move(m));
    }
    // A station none of whose president rows can serve needs the office first. The rows of a
    // station are consecutive in the grid's order.
    QList<Miembro> primero, despues;
    // Each turn takes one station, from i up to but not including j. This works because the query
    // sorts by DISTRITO, SECCION and MESA; with another order a station would be split and judged
    // in pieces.
    for (qsizetype i = 0; i < miembros->size();) {
        qsizetype j = i;
        bool hayPresidente = false, algunoSirve = false;
        while (j < miembros->size() && (*miembros)[j].distrito() == (*miembros)[i].distrito() &&
               (*miembros)[j].seccion() == (*miembros)[i].seccion() &&
               (*miembros)[j].mesa() == (*miembros)[i].mesa()) {
            const Miembro& m = (*miembros)[j];
            // One president row in any state but ExcusaAceptadaSinSustituir is enough. With two P
            // rows, one excused and one not yet notified, the station keeps its place; with both
            // excused it moves to the front.
            if (campo(m.fila, "PV") == QLatin1String("P")) {
                hayPresidente = true;
                if (m.resumen.estado != Estado::ExcusaAceptadaSinSustituir)
                    algunoSirve = true;
            }
            ++j;
        }
        // A station with no P row at all is not marked: there is nobody to replace.
        const bool sinPresidente = hayPresidente && !algunoSirve;
        // The whole station moves together, whatever the post of each row, and both lists keep the
        // grid's order. The moved-from elements are not read again, as i jumps to j and the list
        // is then replaced.
        for (qsizetype k = i; k < j; ++k) {
            (*miembros)[k].mesaSinPresidente = sinPresidente;
            (sinPresidente ? primero : despues).append(std::move((*miembros)[k]));
        }
        i = j;
    }
    *miembros = primero + despues;
    return true;
}

// Reads the full row of one member, for uses that need more than the columns kept in DatosMiembro.
bool leeFilaMiembro(int numSorteo, int ordenCarga, QSqlRecord* fila, QString* error)
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    // LEFT JOIN, so that a member whose municipality code is not in the table is still found, with
    // LOOKUP_CODNUM null.
    q.prepare(QStringLiteral("SELECT r.*, m.MNOMBRE AS LOOKUP_CODNUM FROM result r "
                             "LEFT JOIN municipi m ON m.codnum = r.munaci "
                             "WHERE r.numsorteo=:numsorteo AND r.ordencarga=:ordencarga"));
    q.bindValue(QStringLiteral(":numsorteo"), numSorteo);
    q.bindValue(QStringLiteral(":ordencarga"), ordenCarga);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // No row is an error for the caller and not an empty result; `fila` is left untouched.
    if (!q.next()) {
        if (error)
            *error = QCoreApplication::translate(
                         "Seguimiento", "El elector nº de carga %1 no es miembro del sorteo nº %2.")
                         .arg(ordenCarga)
                         .arg(numSorteo);
        return false;
    }
    *fila = q.record();
    return true;
}

// Joins the warnings that apply, the station's first, with "; ". Empty when there are none.
QString textoAvisos(const Miembro& m)
{
    QStringList a;
    if (m.mesaSinPresidente)
        a << QCoreApplication::translate("Seguimiento", "mesa sin presidente");
    if (m.plazos.notificacionVencida)
        a << QCoreApplication::translate("Seguimiento", "notificación fuera de plazo");
    if (m.plazos.excusaFueraDePlazo)
        a << QCoreApplication::translate("Seguimiento", "excusa fuera de plazo");
    if (m.plazos.decisionTardia)
        a << QCoreApplication::translate("Seguimiento", "decisión de la Junta atrasada");
    return a.join(QStringLiteral("; "));
}

// An empty field does not restrict. The state is not looked at here, so that cuentas can count
// each state within the chosen place.
bool Filtro::pasaLugar(const Miembro& m) const
{
    return (distrito.isEmpty() || m.distrito() == distrito) &&
           (seccion.isEmpty() || m.seccion() == seccion) && (mesa.isEmpty() || m.mesa() == mesa);
}

QMap<Estado, int> cuentas(const QList<Miembro>& miembros, const Filtro& filtro)
{
    QMap<Estado, int> c;
    // Starting from 0 makes the states without members appear in the result too, instead of being
    // absent from the map.
    for (Estado e : estadosDeFiltro())
        c.insert(e, 0);
    for (const Miembro& m : miembros)
        if (filtro.pasaLugar(m))
            ++c[m.resumen.estado];
    return c;
}

// Puts numbers typed in different ways into one form: "x-123 45" and "X12345" both give "X12345".
// Both sides of a comparison must go through it.
QString claveBusqueda(const QString& texto)
{
    QString c;
    c.reserve(texto.size());
    for (const QChar ch : texto)
        if (!ch.isSpace() && ch != QLatin1Char('-'))
            c += ch.toUpper();
    return c;
}

// Maps each normalised number to positions in `miembros`, so it is valid just as long as that list
// is not reordered or changed.
QHash<QString, QList<int>> indiceBusqueda(const QList<Miembro>& miembros)
{
    QHash<QString, QList<int>> porClave;
    porClave.reserve(miembros.size() * 2);
    for (int i = 0; i < miembros.size(); ++i) {
        const DatosMiembro& f = miembros.at(i).fila;
        for (const char* c : {"NIE", "IDENTIFICADOR"}) {
            const QString clave = claveBusqueda(campo(f, c));
            // The second test covers a member whose two numbers are the same, who would otherwise
            // count twice and look like an ambiguous match. Empty numbers are left out, or they
            // would all share one key.
            if (!clave.isEmpty() && !porClave.value(clave).contains(i))
                porClave[clave].append(i);
        }
    }
    return porClave;
}

// Scans the list and compares both numbers, which is enough for a single search; miembrosDeLista
// builds the index instead because it looks up many lines. An empty search finds nobody, not the
// members without a number.
QList<int> busca(const QList<Miembro>& miembros, const QString& texto)
{
    QList<int> encontrados;
    const QString clave = claveBusqueda(texto);
    if (clave.isEmpty())
        return encontrados;
    for (int i = 0; i < miembros.size(); ++i) {
        const DatosMiembro& f = miembros.at(i).fila;
        if (claveBusqueda(campo(f, "NIE")) == clave ||
            claveBusqueda(campo(f, "IDENTIFICADOR")) == clave)
            encontrados << i;
    }
    return encontrados;
}

// Turns a pasted list, one number per line, into load order numbers. Returns true when no line
// failed, which includes a blank text. With errors it returns false, but `ordenesCarga` still
// holds the lines that were understood.
bool miembrosDeLista(const QString& texto, const QList<Miembro>& miembros,
                     QList<int>* ordenesCarga, QStringList* errores)
{
    ordenesCarga->clear();
    errores->clear();
    const QHash<QString, QList<int>> porClave = indiceBusqueda(miembros);
    QSet<int> vistos;
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (int n = 0; n < lineas.size(); ++n) {
        // Trimming also removes the carriage return of texts with Windows line ends. Blank lines
        // are skipped but still counted, so the numbers in the messages match what the user sees.
        const QString linea = lineas.at(n).trimmed();
        if (linea.isEmpty())
            continue;
        const QList<int> i = porClave.value(claveBusqueda(linea));
        if (i.isEmpty()) {
            *errores << QCoreApplication::translate(
                            "Seguimiento",
                            "Línea %1: «%2» no es el número de elector ni el documento "
                            "de ningún miembro del sorteo.")
                            .arg(n + 1)
                            .arg(linea.left(40));
            continue;
        }
        // Two members can share a key, for instance when the NIE of one equals the IDENTIFICADOR
        // of another. The line is refused instead of picking one of them.
        if (i.size() > 1) {
            *errores << QCoreApplication::translate(
                            "Seguimiento",
                            "Línea %1: «%2» es de %3 miembros del sorteo; escriba el "
                            "otro número.")
                            .arg(n + 1)
                            .arg(linea.left(40))
                            .arg(i.size());
            continue;
        }
        const int oc = miembros.at(i.first()).ordenCarga();
        // A member named twice, even once by each number, is taken once and without an error, in
        // the place of the first mention.
        if (!vistos.contains(oc)) {
            vistos.insert(oc);
            *ordenesCarga << oc;
        }
    }
    return errores->isEmpty();
}

QByteArray cabeceraEnCadena(int numSorteo)
{
    return "SEGUIMIENTO|" + QByteArray::number(numSorteo);
}

// The fields are joined in a fixed order, with absent ones as empty text or 0. An event without
// form, agent, reason, change or substitute ends in "||||0|0" after its date. leeEventosSorteo
// restores the same empty and 0 values from NULL, so the line built from the stored row is the one
// built when it was written. Changing the order or the date format would break that match.
QByteArray lineaEnCadena(const Evento& e)
{
    const QStringList campos{QString::number(e.ordenCarga),
                             QString(QLatin1Char(char(e.tipo))),
                             e.fecha.toString(QStringLiteral("yyyy-MM-dd")),
                             e.forma == Forma::Ninguna ? QString()
                                                       : QString(QLatin1Char(char(e.forma))),
                             e.agente,
                             e.motivo,
                             QString::number(e.idCambio),
                             QString::number(e.sustituto)};
    return campos.join(QLatin1Char('|')).toUtf8();
}

// Loads every field that lineaEnCadena writes, unlike leeEventosDe. ORDER BY ID gives the order of
// recording across the whole draw.
bool leeEventosSorteo(int numSorteo, QList<Evento>* eventos, QString* error)
{
    eventos->clear();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT ID, ORDENCARGA, TIPO, FECHA, FORMA, AGENTE, MOTIVO, "
                                  "ID_CAMBIO, SUSTITUTO FROM SEGUIMIENTO WHERE NUMSORTEO=:n "
                                  "ORDER BY ID")))
        return falla(q, error);
    q.bindValue(QStringLiteral(":n"), numSorteo);
    if (!q.exec())
        return falla(q, error);
    while (q.next()) {
        Evento e;
        e.id = q.value(0).toLongLong();
        e.ordenCarga = q.value(1).toInt();
        const QString tipo = q.value(2).toString();
        e.tipo = Tipo(tipo.isEmpty() ? ' ' : tipo.at(0).toLatin1());
        e.fecha = q.value(3).toDate();
        const QString forma = q.value(4).toString();
        e.forma = forma.isEmpty() ? Forma::Ninguna : Forma(forma.at(0).toLatin1());
        e.agente = q.value(5).toString();
        e.motivo = q.value(6).toString();
        e.idCambio = q.value(7).toLongLong();
        e.sustituto = q.value(8).toInt();
        eventos->append(e);
    }
    return true;
}

// Adds one link for the whole batch: the heading with the draw's number, then a line per event,
// with no line break at the end. An empty batch adds no link. Both writers call it last, inside
// their transaction.
bool registraEnCadena(int numSorteo, const QList<Evento>& eventos, QString* error)
{
    if (eventos.isEmpty())
        return true;
    // One line per event, every field the follow-up keeps, so that the link's digest changes
    // with any of them.
    QByteArray contenido = cabeceraEnCadena(numSorteo);
    for (const Evento& e : eventos)
        contenido += '\n' + lineaEnCadena(e);
    return acta::RegistraSeguimiento(contenido, error);
}

// Records the same entry for several members, all or none: one refusal stops the whole batch. It
// works in two passes, first checking every member and then inserting, so the message can name all
// those refused and not just the first.
store::Desenlace anota(int numSorteo, const QList<int>& ordenesCarga, const Anotacion& anotacion,
                       QString* error)
{
    // A substitution also changes who holds the post, so it has to go through sustituyeExcusado,
    // which does both in one transaction.
    if (anotacion.tipo == Tipo::Sustituido) {
        if (error)
            *error = QCoreApplication::translate(
                "Seguimiento", "La sustitución se anota al sustituir al elector.");
        return false;
    }
    if (ordenesCarga.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Seguimiento", "No hay ningún miembro elegido.");
        return false;
    }
    // Read once, so that every member of the batch is judged by the same day even if midnight
    // passes.
    const QDate hoy = Reloj::hoy();
    return sustitucion::EnTransaccion(
        store::OperacionEscritura::Seguimiento,
        [&](QString* mensaje) -> store::Desenlace {
            // Prepared inside the transaction (a statement prepared before keeps a stale
            // transaction handle).
            QSqlQuery puesto(store::DBMESAS());
            puesto.prepare(QStringLiteral("SELECT FIRST 1 APELLIDO1, APELLIDO2, NOMBRE, "
                                          "FECHASORTEO, FSUSTITUCION, FENACI FROM RESULT WHERE "
                                          "NUMSORTEO=:n AND ORDENCARGA=:oc"));
            QSqlQuery eventos(store::DBMESAS());
            eventos.prepare(QStringLiteral("SELECT ID, TIPO, FECHA, MOTIVO FROM SEGUIMIENTO "
                                           "WHERE NUMSORTEO=:n AND ORDENCARGA=:oc ORDER BY ID"));
            QStringList rechazos;
            QList<Evento> nuevos;
            QSet<int> vistos;
            for (int oc : ordenesCarga) {
                // A member given twice must be skipped: both copies would be checked against the
                // same stored events, pass, and be recorded twice.
                if (vistos.contains(oc))
                    continue;
                vistos.insert(oc);
                puesto.bindValue(QStringLiteral(":n"), numSorteo);
                puesto.bindValue(QStringLiteral(":oc"), oc);
                if (!puesto.exec())
                    return falla(puesto, mensaje);
                if (!puesto.next()) {
                    rechazos << QCoreApplication::translate(
                                    "Seguimiento", "El elector nº de carga %1 no es miembro del "
                                                   "sorteo nº %2.")
                                    .arg(oc)
                                    .arg(numSorteo);
                    continue;
                }
                const QSqlRecord r = puesto.record();
                const QString quien = nombreDe(r);
                Miembro enPuesto;
                // The record has just a few of the columns, and the others come out empty or 0.
                // inicio needs no more than FSUSTITUCION and FECHASORTEO, both selected above.
                enPuesto.fila = DatosMiembro::de(r);
                const QDate sorteo = enPuesto.inicio();
                // Ends the open result before the query is run for the next member; `r` is a copy
                // and remains usable.
                puesto.finish();
                QList<Evento> previos;
                // The events are read again here and not taken from the caller's list, which may
                // have been loaded before another entry was recorded.
                if (!leeEventosDe(eventos, numSorteo, oc, &previos, mensaje))
                    return false;
                const QString motivo =
                    compruebaAnotacion(resume(previos, true), anotacion, sorteo, hoy,
                                       r.value(QStringLiteral("FENACI")).toDate());
                if (!motivo.isEmpty()) {
                    rechazos << QStringLiteral("%1: %2.").arg(quien, motivo);
                    continue;
                }
                Evento e;
                e.ordenCarga = oc;
                e.tipo = anotacion.tipo;
                e.fecha = anotacion.fecha;
                // Form and agent belong to a notice, and the agent just to one delivered
                // PorAgente; anything else the caller filled in is dropped.
                if (anotacion.tipo == Tipo::Notificado) {
                    e.forma = anotacion.forma;
                    // As the table keeps it: the chain's line must be the stored row's.
                    e.agente = anotacion.forma == Forma::PorAgente
                                   ? anotacion.agente.trimmed().left(100)
                                   : QString();
                }
                // The age reason is stored in its fixed spelling, so " RENUNCIA por edad" is kept
                // as "renuncia por edad". Other reasons are trimmed and cut to the stored length,
                // to agree with the chain's line.
                if (anotacion.tipo == Tipo::Excusa)
                    e.motivo = esRenunciaPorEdad(anotacion.motivo)
                                   ? motivoRenunciaPorEdad()
                                   : anotacion.motivo.trimmed().left(500);
                nuevos << e;
            }
            // Nothing has been inserted up to here, so the refusal leaves the table as it was.
            if (!rechazos.isEmpty()) {
                if (mensaje) {
                    // Counted before the list is shortened: with 23 refusals the message shows 20
                    // and then "… y 3 más.". The total it is compared with is vistos.size(), where
                    // repeated members count once.
                    const int total = rechazos.size();
                    if (rechazos.size() > 20)
                        rechazos = rechazos.mid(0, 20)
                                   << QCoreApplication::translate("Seguimiento", "… y %1 más.")
                                          .arg(total - 20);
                    *mensaje = QCoreApplication::translate(
                                   "Seguimiento", "No se ha anotado nada (%1 de %2 miembros no "
                                                  "admiten la %3):\r")
                                   .arg(total)
                                   .arg(vistos.size())
                                   .arg(textoTipo(anotacion.tipo)) +
                               rechazos.join(QLatin1Char('\r'));
                }
                return false;
            }
            QSqlQuery q(store::DBMESAS());
            q.prepare(sentenciaInsercion());
            // One time for the whole batch, so its rows can be recognised as recorded together.
            const QString momento = equipo::momento(Reloj::ahora());
            for (const Evento& e : nuevos)
                if (!inserta(q, numSorteo, e, momento, mensaje))
                    return false;
            return registraEnCadena(numSorteo, nuevos, mensaje);
        },
        error);
}

// Replaces a member whose excuse was accepted by `reserva` and records it, in one transaction. The
// order matters: the post and the state are checked before anything changes, the move comes next
// because the event needs its idCambio, and the chain is last.
store::Desenlace sustituyeExcusado(const QSqlRecord& principal, const QSqlRecord& reserva,
                                   QString* error)
{
    const int numSorteo = principal.value(QStringLiteral("NUMSORTEO")).toInt();
    const int oc = principal.value(QStringLiteral("ORDENCARGA")).toInt();
    const QDate hoy = Reloj::hoy();
    return sustitucion::EnTransaccion(
        store::OperacionEscritura::Sustitucion,
        [&](QString* mensaje) -> store::Desenlace {
            QSqlQuery puesto(store::DBMESAS());
            puesto.prepare(QStringLiteral(
                "SELECT COUNT(*) FROM RESULT WHERE NUMSORTEO=:n AND ORDENCARGA=:oc"));
            puesto.bindValue(QStringLiteral(":n"), numSorteo);
            puesto.bindValue(QStringLiteral(":oc"), oc);
            if (!puesto.exec() || !puesto.next())
                return falla(puesto, mensaje);
            // `principal` was read earlier by the caller and may be out of date; the member could
            // have been replaced since then.
            if (puesto.value(0).toInt() == 0) {
                if (mensaje)
                    *mensaje = QCoreApplication::translate("Seguimiento",
                                                           "%1 ya no es miembro del sorteo nº %2.")
                                   .arg(nombreDe(principal))
                                   .arg(numSorteo);
                return false;
            }
            QSqlQuery eventos(store::DBMESAS());
            eventos.prepare(QStringLiteral("SELECT ID, TIPO, FECHA, MOTIVO FROM SEGUIMIENTO "
                                           "WHERE NUMSORTEO=:n AND ORDENCARGA=:oc ORDER BY ID"));
            QList<Evento> previos;
            if (!leeEventosDe(eventos, numSorteo, oc, &previos, mensaje))
                return false;
            // The empty draw date skips the comparison with the draw, as the event is dated today.
            // What remains to be checked is that the accepted excuse is still in force.
            const QString motivo =
                compruebaAnotacion(resume(previos, true), Tipo::Sustituido, hoy, QDate(), hoy);
            if (!motivo.isEmpty()) {
                if (mensaje)
                    *mensaje = QStringLiteral("%1: %2.").arg(nombreDe(principal), motivo);
                return false;
            }
            qint64 idCambio = 0;
            // A failed move is returned just as it came and not reduced to false, so the caller
            // gets the outcome that TrasladaEnCurso reported.
            if (const store::Desenlace hecho =
                    sustitucion::TrasladaEnCurso(principal, reserva, mensaje, &idCambio);
                !hecho)
                return hecho;
            Evento e;
            // The event belongs to the member who leaves; the one who takes the post appears in
            // `sustituto`.
            e.ordenCarga = oc;
            e.tipo = Tipo::Sustituido;
            e.fecha = hoy;
            // The substitution's own record in the act.
            e.idCambio = idCambio;
            e.sustituto = reserva.value(QStringLiteral("ORDENCARGA")).toInt();
            QSqlQuery q(store::DBMESAS());
            q.prepare(sentenciaInsercion());
            // The && keeps the chain from getting a link for an event that was not inserted.
            return inserta(q, numSorteo, e, equipo::momento(Reloj::ahora()), mensaje) &&
                   registraEnCadena(numSorteo, {e}, mensaje);
        },
        error);
}

} // namespace seguimiento
