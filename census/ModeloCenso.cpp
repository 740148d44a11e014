/*
 * Serves the census table to a grid one page of rows at a time, optionally narrowed to a search,
 * and switches an elector's exclusion from the draw. abre() fixes the number of rows and, for a
 * search, the list of keys; after that a cell travels from data() through valor() and fila() to
 * leePagina(), which takes the page from the cache or reads it. The row count, the keys and the
 * cached pages must describe the same view, so a change of filter takes effect with abre().
 * ponExclusion() writes to the database first and then drops the cached page, so the grid shows
 * what was stored.
 */
#include "census/ModeloCenso.h"

#include "store/Conexion.h"
#include "store/Escritura.h"
#include "store/Provincias.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <QCoreApplication>

namespace census {

// The position in this table is the grid column that data() and headerData() index. The first
// kColumnasFijasCenso entries are the ones that stay in place when scrolling, so the key and the
// list order must remain in front. Each field name must be one that valor() knows, stored or
// calculated; any other gives empty cells.
const std::array<ColumnaCenso, kNumColumnasCenso> kColumnasCenso = {{
    {"DISTRITO", "DI~ST", 3},
    {"SECCION", "SEC~CION", 5},
    {"MESA", "ME~SA", 3},
    {"ORDENENLISTAS", "ORDEN~LISTAS", 8},
    {"APELLIDO1", "APELLIDO 1º", 23},
    {"APELLIDO2", "APELLIDO 2º", 23},
    {"NOMBRE", "NOMBRE", 17},
    {"IDENTIFICADOR", "DOC.~IDENTIDAD", 11},
    {"DOMICILIOELECTOR1", "ELECTOR~DOMICILIO 1", 55},
    {"DOMICILIOELECTOR2", "ELECTOR~DOMICILIO 2", 20},
    {"DOMICILIOELECTOR3", "ELECTOR~DOMICILIO 3", 20},
    {"CODPOSTALELECTOR", "COD.~POSTAL", 7},
    {"FENACI", "FECHA~NACMTO", 10},
    {"LOOKUP_CODNUM", "MUNICIPIO DE~NACIMIENTO", 25},
    {"CALC_PROVINCIANACIMIENTO", "PROVINCIA DE~NACIMIENTO", 20},
    {"NACIONALIDAD", "NACIONALIDAD~ELECTOR", 25},
    {"CALC_SEXO", "SEXO", 5},
    {"DESCGRADOESCOLARIDAD", "GRADO~ESCOLARIDAD", 25},
    {"ENTIDAD1", "NOMBRE ENTIDAD~1", 20},
    {"ENTIDAD2", "NOMBRE ENTIDAD~2", 20},
    {"ENTIDAD3", "NOMBRE ENTIDAD~3", 20},
    {"LOCALELECTORAL1", "LOCAL~ELCTORAL 1", 40},
    {"LOCALELECTORAL2", "LOCAL~ELCTORAL 2", 20},
    {"INFOADICMESA", "INFORMACION~ADICIONAL MESA", 20},
    {"DIRMESA1", "DIRECCION~MESA 1", 55},
    {"DIRMESA2", "DIRECCION~MESA 2", 20},
    {"DIRMESA3", "DIRECCION~MESA 3", 20},
    {"DIRMESA4", "DIRECCION~MESA 4", 20},
    {"CODPOSTALMESA", "COD.~POSTAL", 7},
    {"NIE", "N.I.E.~ELECTOR", 12},
    {"NIA", "N.I.A.~AYUNTAMIENTO", 15},
    {"INTENCIONVOTO", "INTENCION~VOTO", 11},
    {"TIPOFICHERO", "TIPO~FICHERO", 6},
    {"EXCLUIRSORTEO", "EXCLUIR DEL~SORTEO", 1},
}};

QString CalcSexo(const QString& sexo)
{
    if (sexo == QLatin1String("V"))
        return QStringLiteral("VARON");
    if (sexo == QLatin1String("M"))
        return QStringLiteral("MUJER");
    return {};
}

QString CalcProvinciaNacimiento(const QString& munaci)
{
    // Only the first two characters count: "28079" looks up "28".
    return store::NombreProvincia(munaci.left(2));
}

QString CalcCodProvMunaci(const QString& munaci)
{
    const QString dos = munaci.left(2);
    // A code shorter than two characters comes back as it is, since left() does not pad.
    return dos == QLatin1String("66") ? QString() : dos;
}

ModeloCenso::ModeloCenso(QObject* parent) : QAbstractTableModel(parent)
{
    // Pages are inserted at the default cost of 1, so the limit counts pages: 40 pages of 200
    // rows, at most 8000 rows in memory. Beyond that QCache drops the pages used least recently.
    m_paginas.setMaxCost(kPaginasEnCache);
    // Stored columns read for every row: the grid's and the detail tabs'.
    m_campos = QStringList{QStringLiteral("ORDENCARGA"),
                           QStringLiteral("DISTRITO"),
                           QStringLiteral("SECCION"),
                           QStringLiteral("MESA"),
                           QStringLiteral("ORDENENLISTAS"),
                           QStringLiteral("APELLIDO1"),
                           QStringLiteral("APELLIDO2"),
                           QStringLiteral("NOMBRE"),
                           QStringLiteral("IDENTIFICADOR"),
                           QStringLiteral("DOMICILIOELECTOR1"),
                           QStringLiteral("DOMICILIOELECTOR2"),
                           QStringLiteral("DOMICILIOELECTOR3"),
                           QStringLiteral("CODPOSTALELECTOR"),
                           QStringLiteral("FENACI"),
                           QStringLiteral("MUNACI"),
                           QStringLiteral("NACIONALIDAD"),
                           QStringLiteral("SEXO"),
                           QStringLiteral("GRADOESCOLARIDAD"),
                           QStringLiteral("DESCGRADOESCOLARIDAD"),
                           QStringLiteral("ENTIDAD1"),
                           QStringLiteral("ENTIDAD2"),
                           QStringLiteral("ENTIDAD3"),
                           QStringLiteral("LOCALELECTORAL1"),
                           QStringLiteral("LOCALELECTORAL2"),
                           QStringLiteral("INFOADICMESA"),
                           QStringLiteral("DIRMESA1"),
                           QStringLiteral("DIRMESA2"),
                           QStringLiteral("DIRMESA3"),
                           QStringLiteral("DIRMESA4"),
                           QStringLiteral("CODPOSTALMESA"),
                           QStringLiteral("NIE"),
                           QStringLiteral("NIA"),
                           QStringLiteral("INTENCIONVOTO"),
                           QStringLiteral("TIPOFICHERO"),
                           QStringLiteral("EXCLUIRSORTEO"),
                           QStringLiteral("NUMSORTEO")};
    // The position in m_campos is also the column of the SELECT and the slot in a Fila, so one
    // index serves all three. ORDENCARGA must stay first, because leePagina() reads the key of
    // each row from column 0.
    for (int i = 0; i < m_campos.size(); ++i)
        m_indices.insert(m_campos.at(i), i);
}

int ModeloCenso::cuentaFilas(QString* error)
{
    // The highest ORDENCARGA, found by a binary search of probes for one key: the rows are
    // numbered 1..n without gaps, so key k exists exactly when k <= n. Each probe is one walk
    // down the primary key (a handful of pages), whatever the size of the census. COUNT(*) or
    // MAX() would read the whole table (there is no descending index on the key), and a range
    // probe (ORDENCARGA >= k) makes the engine collect every matching index entry first.
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT 1 FROM CINTA WHERE ORDENCARGA = :k"))) {
        if (error)
            *error = q.lastError().text();
        return -1;
    }
    // One prepared statement serves all the probes. finish() releases the cursor so that the next
    // key can be bound and the query run again.
    auto existe = [&](qint64 k) {
        q.bindValue(QStringLiteral(":k"), k);
        const bool ok = q.exec() && q.next();
        q.finish();
        return ok;
    };
    if (!existe(1))
        return 0;
    // From here on bajo is a key that was found. Doubling alto brackets the end in few probes, and
    // 64 bits leave room for it to pass the range of int.
    qint64 bajo = 1; // exists
    qint64 alto = 2; // first probe above
    while (existe(alto)) {
        bajo = alto;
        alto *= 2;
    }
    // Now bajo exists and alto does not, and each probe halves the gap until they are neighbours.
    // With 5 rows the doubling finds 2 and 4 and misses 8; then 6 is missing and 5 exists, which
    // leaves bajo = 5 and alto = 6.
    while (alto - bajo > 1) {
        const qint64 medio = (bajo + alto) / 2;
        if (existe(medio))
            bajo = medio;
        else
            alto = medio;
    }
    return int(bajo);
}

bool ModeloCenso::abre(QString* error)
{
    // Everything the view depends on changes between beginResetModel() and endResetModel(), so
    // attached views drop their indexes and ask again. The state starts as closed and empty, and a
    // failure in any step below leaves it so.
    beginResetModel();
    m_paginas.clear();
    m_paginasLeidas = 0;
    m_abierto = false;
    m_filas = 0;
    m_municipios.clear();
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    bool ok = q.exec(QStringLiteral("SELECT CODNUM, MNOMBRE FROM MUNICIPI ORDER BY CODNUM"));
    while (ok && q.next())
        m_municipios.insert(q.value(0).toString(), q.value(1).toString());
    if (!ok && error)
        *error = q.lastError().text();
    // The rows come from one of three sources: the fixed list already in m_claves, the keys of the
    // search, or the whole table. The search is run again at each opening, so it follows a
    // reloaded census, while a fixed list is kept as it was given.
    if (ok && m_filtrado && m_filtroClaves) {
        m_filas = int(m_claves.size());
    } else if (ok && m_filtrado) {
        ok = LeeClavesConsulta(store::DBMESAS(), m_filtro, &m_claves, error);
        // The census view has no ordering of its own: matches come in load order.
        std::sort(m_claves.begin(), m_claves.end());
        m_filas = ok ? int(m_claves.size()) : 0;
    } else if (ok) {
        const int n = cuentaFilas(error);
        // A count of -1 means an error. It closes the model, and qMax keeps the row count from
        // going negative.
        ok = n >= 0;
        m_filas = qMax(0, n);
    }
    m_abierto = ok;
    endResetModel();
    return ok;
}

bool ModeloCenso::ponFiltro(const ConsultaVista& consulta, QString* error)
{
    // The search is recorded before opening, so it stays in force even if abre() fails. The view
    // is then closed and empty until a later abre() succeeds or the search is replaced.
    m_filtrado = true;
    m_filtroClaves = false;
    m_filtro = consulta;
    return abre(error);
}

void ModeloCenso::ponFiltroClaves(const QVector<qint32>& claves)
{
    m_filtrado = true;
    m_filtroClaves = true;
    m_filtro = {};
    // The keys are shown in the order received, since abre() does not sort a fixed list. abre() is
    // called without an error text, so a failure shows only in abierto().
    m_claves = claves;
    abre();
}

void ModeloCenso::quitaFiltro()
{
    // This only forgets the search. The row count and the cached pages still belong to it, so
    // abre() must follow before the rows are used again. squeeze() gives back the memory of a list
    // that may have been long.
    m_filtrado = false;
    m_filtroClaves = false;
    m_filtro = {};
    m_claves.clear();
    m_claves.squeeze();
}

int ModeloCenso::ordenCarga(int fila) const
{
    // In a search the row is a position in m_claves, and -1 marks a row outside it. Without one
    // the key is computed, row 0 being ORDENCARGA 1, and the range is not checked here.
    if (m_filtrado)
        return fila >= 0 && fila < m_claves.size() ? m_claves.at(fila) : -1;
    return fila + 1;
}

void ModeloCenso::cierra()
{
    // The filter and its keys are kept, so the next abre() returns to the same search.
    beginResetModel();
    m_abierto = false;
    m_filas = 0;
    m_paginas.clear();
    endResetModel();
}

int ModeloCenso::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt expects of a table model.
    return parent.isValid() ? 0 : m_filas;
}

int ModeloCenso::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kNumColumnasCenso;
}

ModeloCenso::Pagina* ModeloCenso::leePagina(int numero) const
{
    // The page belongs to the cache. The pointer returned here is good only until a later read
    // evicts the page or the cache is cleared, so callers must use it at once.
    if (Pagina* p = m_paginas.object(numero))
        return p;
    auto pagina = std::make_unique<Pagina>();
    // Positions are counted from 1 here. With 450 rows, page 2 covers 401 to 450, because qMin
    // cuts the last page short, and it gets 50 slots. A slot whose row is not read stays an empty
    // Fila, which fila() reports as no row.
    const int primera = numero * kFilasPorPagina + 1;
    const int ultima = qMin(primera + kFilasPorPagina - 1, m_filas);
    pagina->filas.resize(ultima - primera + 1);
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (m_filtrado) {
        // A search's rows: the page's keys, bound, and each row put back in its place.
        pagina->filas.resize(qMax(0, ultima - primera + 1));
        QString marcas;
        for (int r = primera; r <= ultima; ++r)
            marcas += r > primera ? QStringLiteral(", ?") : QStringLiteral("?");
        q.prepare(QStringLiteral("SELECT ") + m_campos.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM CINTA WHERE ORDENCARGA IN (") + marcas +
                  QStringLiteral(")"));
        // IN returns the rows in no promised order, so this map takes each key back to its slot.
        // For a page with the keys 7, 12 and 30, the row 12 goes to slot 1 whenever it arrives.
        QHash<qint32, int> posicion;
        for (int r = primera; r <= ultima; ++r) {
            q.addBindValue(m_claves.at(r - 1));
            posicion.insert(m_claves.at(r - 1), r - primera);
        }
        if (ultima >= primera && q.exec()) {
            const int n = int(m_campos.size());
            while (q.next()) {
                const int i = posicion.value(q.value(0).toInt(), -1);
                if (i < 0)
                    continue;
                Fila f(n);
                for (int c = 0; c < n; ++c)
                    f[c] = q.value(c);
                pagina->filas[i] = std::move(f);
            }
        }
        ++m_paginasLeidas;
        // insert() takes ownership, hence the release(). It would delete at once an object that
        // costs more than the whole cache, but a page costs 1, so p is still valid on return.
        Pagina* p = pagina.release();
        m_paginas.insert(numero, p);
        return p;
    }
    // Without a search the positions are the keys themselves, so one range on the primary key
    // fetches the page.
    q.prepare(QStringLiteral("SELECT ") + m_campos.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM CINTA WHERE ORDENCARGA BETWEEN :a AND :b "
                             "ORDER BY ORDENCARGA"));
    q.bindValue(QStringLiteral(":a"), primera);
    q.bindValue(QStringLiteral(":b"), ultima);
    if (q.exec()) {
        const int n = int(m_campos.size());
        while (q.next()) {
            const int orden = q.value(0).toInt();
            if (orden < primera || orden > ultima)
                continue;
            Fila f(n);
            for (int i = 0; i < n; ++i)
                f[i] = q.value(i);
            // The slot comes from the key and not from the reading order: on the page that starts
            // at 201, key 203 goes to slot 2. A key that is not found leaves its own slot empty
            // and does not shift the rows after it.
            pagina->filas[orden - primera] = std::move(f);
        }
    }
    ++m_paginasLeidas;
    Pagina* p = pagina.release();
    m_paginas.insert(numero, p);
    return p;
}

const ModeloCenso::Fila* ModeloCenso::fila(int r) const
{
    // This check comes before any read, so a closed model never touches the database while the
    // loader writes.
    if (!m_abierto || r < 0 || r >= m_filas)
        return nullptr;
    Pagina* p = leePagina(r / kFilasPorPagina);
    const Fila& f = p->filas.at(r % kFilasPorPagina);
    return f.isEmpty() ? nullptr : &f;
}

QVariant ModeloCenso::valor(int r, const QString& campo) const
{
    const Fila* f = fila(r);
    if (!f)
        return {};
    // The name must be one of m_campos: for an unknown one value() falls back to 0, which is the
    // slot of ORDENCARGA.
    auto texto = [&](const char* nombre) {
        return f->at(m_indices.value(QLatin1String(nombre))).toString();
    };
    // The calculated names are tried first because they are not in m_indices and would end as
    // unknown fields below. They need MUNACI and SEXO, which is why those columns are read
    // although the grid has no column for them.
    if (campo == QLatin1String("CALC_SEXO"))
        return CalcSexo(texto("SEXO"));
    if (campo == QLatin1String("CALC_PROVINCIANACIMIENTO"))
        return CalcProvinciaNacimiento(texto("MUNACI"));
    if (campo == QLatin1String("CALC_CODPROVMUNACI"))
        return CalcCodProvMunaci(texto("MUNACI"));
    if (campo == QLatin1String("LOOKUP_CODNUM"))
        return m_municipios.value(texto("MUNACI"));
    // -1 is asked for as the default because 0 is a real position.
    const int i = m_indices.value(campo, -1);
    if (i < 0)
        return {};
    const QVariant& v = f->at(i);
    if (campo == QLatin1String("FENACI"))
        return v.isNull() ? QVariant() : QVariant(v.toDate());
    return v;
}

bool ModeloCenso::excluido(int r) const
{
    // Only an exact "S" excludes. "N", a null and a row that could not be read all count as
    // included.
    return valor(r, QStringLiteral("EXCLUIRSORTEO")).toString() == QLatin1String("S");
}

QVariant ModeloCenso::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= kNumColumnasCenso)
        return {};
    const ColumnaCenso& c = kColumnasCenso[size_t(index.column())];
    const QString campo = QString::fromLatin1(c.campo);
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = valor(index.row(), campo);
        // FENACI arrives as a QDate and needs its own format. A null date arrives as an empty
        // QVariant and falls through to an empty text.
        if (v.typeId() == QMetaType::QDate)
            return FechaATexto(v.toDate());
        return v.toString();
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        // Excluded electors show their name struck out in red on yellow, so that nobody takes
        // them for candidates of the draw.
        const bool nombre = campo == QLatin1String("APELLIDO1") ||
                            campo == QLatin1String("APELLIDO2") || campo == QLatin1String("NOMBRE");
        // The column is tested first, so that the row is looked up only for the three name
        // columns.
        if (!nombre || !excluido(index.row()))
            return {};
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(255, 0, 0));
        if (role == Qt::BackgroundRole)
            return QBrush(QColor(255, 255, 0));
        QFont f;
        f.setStrikeOut(true);
        return f;
    }
    default:
        return {};
    }
}

QVariant ModeloCenso::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers them from 1. During a search that number is
    // the position in the view and not the ORDENCARGA.
    if (orientation != Qt::Horizontal || section < 0 || section >= kNumColumnasCenso)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kColumnasCenso[size_t(section)].titulo)
            .replace(QLatin1Char('~'), QLatin1Char('\n'));
    return {};
}

bool ModeloCenso::ponExclusion(int r, bool excluir, QString* error)
{
    // A closed model, a row out of range or a row that could not be read ends here, and *error is
    // left untouched.
    if (!fila(r))
        return false;
    // The key is taken through ordenCarga(), so the right elector is updated during a search too,
    // where row and key differ.
    const int orden = ordenCarga(r);
    const bool ok = store::Escribe(
        [&](store::Transaccion& t, QString* e) {
            QSqlQuery q = t.consulta();
            q.prepare(QStringLiteral("UPDATE CINTA SET EXCLUIRSORTEO = :e WHERE ORDENCARGA = :o"));
            q.bindValue(QStringLiteral(":e"), excluir ? QStringLiteral("S") : QStringLiteral("N"));
            q.bindValue(QStringLiteral(":o"), orden);
            return t.ejecuta(q, e);
        },
        error);
    if (!ok)
        return false;
    // The page is dropped before the signal, because the views read the row again when they
    // receive it and would otherwise get the old value from the cache. Dropping it also means that
    // the new value comes from the database.
    m_paginas.remove(r / kFilasPorPagina);
    emit dataChanged(index(r, 0), index(r, kNumColumnasCenso - 1));
    return true;
}

ResultadoExclusion EjecutaCambioExclusion(ModeloCenso& modelo, int fila)
{
    ResultadoExclusion r;
    if (fila < 0 || fila >= modelo.rowCount())
        return r;
    // The present state decides both the question and the action: an excluded elector is offered
    // inclusion, and the other way round.
    const bool incluir = modelo.excluido(fila);
    // The question says whom it is about: the clerk may have moved in the grid since choosing.
    auto campo = [&](const char* c) {
        return modelo.valor(fila, QString::fromLatin1(c)).toString().trimmed();
    };
    // simplified() removes the gap left by a missing surname. "GARCIA" with no second surname, the
    // name "ANA" and the document "123" give "GARCIA, ANA (documento 123)".
    QString quien = QStringList{campo("APELLIDO1"), campo("APELLIDO2")}.join(QLatin1Char(' '))
                        .simplified();
    if (!campo("NOMBRE").isEmpty())
        quien += QStringLiteral(", ") + campo("NOMBRE");
    if (!campo("IDENTIFICADOR").isEmpty())
        quien += QCoreApplication::translate("ModeloCenso", " (documento %1)")
                     .arg(campo("IDENTIFICADOR"));
    const QString elector = quien.isEmpty() ? QString() : QStringLiteral("\r\r") + quien;
    const bool si =
        incluir ? Mensajes::pregunta(
                      QCoreApplication::translate("ModeloCenso", "Incluir elector en el sorteo"),
                      QCoreApplication::translate("ModeloCenso",
                                                  "¿¿ Está seguro que debe incluir a "
                                                  "éste elector del sorteo elctoral ??") +
                          elector,
                      false)
                : Mensajes::pregunta(
                      QCoreApplication::translate("ModeloCenso", "Excluir elector del sorteo"),
                      QCoreApplication::translate("ModeloCenso",
                                                  "¿¿ Está seguro que debe excluir a "
                                                  "éste elector del sorteo elctoral ??") +
                          elector,
                      false);
    // A refusal returns hecho false and no messages, while a failed write returns hecho false with
    // one, so the caller can tell them apart.
    if (!si)
        return r;
    QString error;
    // ponExclusion() expects the new state as "exclude", hence the negation: including passes
    // false, which stores "N".
    if (!modelo.ponExclusion(fila, !incluir, &error)) {
        r.mensajes << Mensajes::Mensaje::error(QCoreApplication::translate("ModeloCenso", "Error"),
                                               error);
        return r;
    }
    r.hecho = true;
    return r;
}

} // namespace census
