#include "store/CargaMasiva.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>

#include <cstring>
#include <vector>

using namespace Firebird;

namespace store {

namespace {

// Read committed and no wait: a load must not hang behind a lock held by another writer; it
// fails at once with the engine's message instead.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_nowait};

QString textoEstado(IUtil* util, IStatus* estado)
{
    char buf[2048];
    util->formatStatus(buf, sizeof buf, estado);
    return QString::fromLocal8Bit(buf).trimmed();
}

struct Parametro
{
    unsigned tipo = 0;
    unsigned desplazamiento = 0;
    unsigned desplazamientoNulo = 0;
    unsigned longitud = 0;
};

} // namespace

struct CargaMasiva::Estado
{
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    IStatus* estado = master->getStatus();
    IProvider* proveedor = nullptr;
    IAttachment* conexion = nullptr;
    ITransaction* transaccion = nullptr;
    IStatement* sentencia = nullptr;
    IMessageMetadata* metadatos = nullptr;
    std::vector<Parametro> parametros;
    std::vector<unsigned char> mensaje;

    ~Estado()
    {
        cierraTodo();
        estado->dispose();
    }

    bool error(QString* texto)
    {
        if (texto)
            *texto = textoEstado(util, estado);
        return false;
    }

    void cierraTodo()
    {
        CheckStatusWrapper st(estado);
        if (metadatos) {
            metadatos->release();
            metadatos = nullptr;
        }
        if (sentencia) {
            sentencia->free(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                sentencia->release();
            sentencia = nullptr;
        }
        if (transaccion) {
            st.init();
            transaccion->rollback(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                transaccion->release();
            transaccion = nullptr;
        }
        if (conexion) {
            st.init();
            conexion->detach(&st);
            if (st.getState() & IStatus::STATE_ERRORS)
                conexion->release();
            conexion = nullptr;
        }
        if (proveedor) {
            proveedor->release();
            proveedor = nullptr;
        }
    }

    void limpiaValores()
    {
        for (const Parametro& p : parametros)
            *reinterpret_cast<short*>(&mensaje[p.desplazamientoNulo]) = -1;
    }
};

CargaMasiva::CargaMasiva() : m(std::make_unique<Estado>()) {}

CargaMasiva::~CargaMasiva() = default;

bool CargaMasiva::abre(const ConfigConexion& config, QString* error,
                       const QByteArray& configuracion)
{
    m->cierraTodo();
    if (!config.servidor)
        preparaMotorEmbebido();
    CheckStatusWrapper st(m->estado);
    m->proveedor = m->master->getDispatcher();
    IXpbBuilder* dpb = m->util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    if (st.getState() & IStatus::STATE_ERRORS)
        return m->error(error);
    const QByteArray usuario = config.usuario.toUtf8();
    const QByteArray clave = config.clave.toUtf8();
    dpb->insertString(&st, isc_dpb_user_name, usuario.constData());
    if (!clave.isEmpty())
        dpb->insertString(&st, isc_dpb_password, clave.constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
    if (!configuracion.isEmpty())
        dpb->insertString(&st, isc_dpb_config, configuracion.constData());
    const QByteArray ruta = QFile::encodeName(config.baseDatos);
    m->conexion = m->proveedor->attachDatabase(&st, ruta.constData(), dpb->getBufferLength(&st),
                                               dpb->getBuffer(&st));
    dpb->dispose();
    if (st.getState() & IStatus::STATE_ERRORS) {
        m->conexion = nullptr;
        return m->error(error);
    }
    m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
    if (st.getState() & IStatus::STATE_ERRORS) {
        m->transaccion = nullptr;
        return m->error(error);
    }
    return true;
}

bool CargaMasiva::abierta() const
{
    return m->conexion && m->transaccion;
}

bool CargaMasiva::ejecuta(const QByteArray& sql, QString* error)
{
    if (!abierta()) {
        if (error)
            *error = QStringLiteral("La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(m->estado);
    m->conexion->execute(&st, m->transaccion, 0, sql.constData(), SQL_DIALECT_V6, nullptr, nullptr,
                         nullptr, nullptr);
    if (st.getState() & IStatus::STATE_ERRORS)
        return m->error(error);
    return true;
}

bool CargaMasiva::prepara(const QByteArray& sql, QString* error)
{
    if (!abierta()) {
        if (error)
            *error = QStringLiteral("La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(m->estado);
    if (m->metadatos) {
        m->metadatos->release();
        m->metadatos = nullptr;
    }
    if (m->sentencia) {
        m->sentencia->free(&st);
        m->sentencia = nullptr;
        st.init();
    }
    m->sentencia = m->conexion->prepare(&st, m->transaccion, 0, sql.constData(), SQL_DIALECT_V6,
                                        IStatement::PREPARE_PREFETCH_METADATA);
    if (st.getState() & IStatus::STATE_ERRORS) {
        m->sentencia = nullptr;
        return m->error(error);
    }
    m->metadatos = m->sentencia->getInputMetadata(&st);
    if (st.getState() & IStatus::STATE_ERRORS) {
        m->metadatos = nullptr;
        return m->error(error);
    }
    const unsigned n = m->metadatos->getCount(&st);
    m->parametros.assign(n, Parametro());
    for (unsigned i = 0; i < n; ++i) {
        Parametro& p = m->parametros[i];
        p.tipo = m->metadatos->getType(&st, i) & ~1u;
        p.desplazamiento = m->metadatos->getOffset(&st, i);
        p.desplazamientoNulo = m->metadatos->getNullOffset(&st, i);
        p.longitud = m->metadatos->getLength(&st, i);
    }
    m->mensaje.assign(m->metadatos->getMessageLength(&st), 0);
    if (st.getState() & IStatus::STATE_ERRORS)
        return m->error(error);
    m->limpiaValores();
    return true;
}

int CargaMasiva::numParametros() const
{
    return int(m->parametros.size());
}

int CargaMasiva::anchoParametro(int i) const
{
    const Parametro& p = m->parametros.at(size_t(i));
    return p.tipo == SQL_VARYING || p.tipo == SQL_TEXT ? int(p.longitud) : 0;
}

void CargaMasiva::ponTexto(int i, const char* datos, int longitud)
{
    const Parametro& p = m->parametros.at(size_t(i));
    unsigned char* destino = &m->mensaje[p.desplazamiento];
    const unsigned n = std::min<unsigned>(unsigned(std::max(longitud, 0)), p.longitud);
    if (p.tipo == SQL_VARYING) {
        const unsigned short largo = static_cast<unsigned short>(n);
        std::memcpy(destino, &largo, sizeof largo);
        std::memcpy(destino + sizeof largo, datos, n);
    } else if (p.tipo == SQL_TEXT) {
        std::memcpy(destino, datos, n);
        std::memset(destino + n, ' ', p.longitud - n);
    } else {
        // Not a text column: let the engine convert the text (numbers, dates).
        ponNulo(i);
        return;
    }
    *reinterpret_cast<short*>(&m->mensaje[p.desplazamientoNulo]) = 0;
}

void CargaMasiva::ponEntero(int i, qint64 valor)
{
    const Parametro& p = m->parametros.at(size_t(i));
    unsigned char* destino = &m->mensaje[p.desplazamiento];
    switch (p.tipo) {
    case SQL_SHORT: {
        const qint16 v = qint16(valor);
        std::memcpy(destino, &v, sizeof v);
        break;
    }
    case SQL_LONG: {
        const qint32 v = qint32(valor);
        std::memcpy(destino, &v, sizeof v);
        break;
    }
    case SQL_INT64: {
        std::memcpy(destino, &valor, sizeof valor);
        break;
    }
    default: {
        const QByteArray t = QByteArray::number(valor);
        ponTexto(i, t.constData(), int(t.size()));
        return;
    }
    }
    *reinterpret_cast<short*>(&m->mensaje[p.desplazamientoNulo]) = 0;
}

void CargaMasiva::ponFecha(int i, int ano, int mes, int dia)
{
    const Parametro& p = m->parametros.at(size_t(i));
    unsigned char* destino = &m->mensaje[p.desplazamiento];
    const ISC_DATE fecha = m->util->encodeDate(unsigned(ano), unsigned(mes), unsigned(dia));
    if (p.tipo == SQL_TYPE_DATE) {
        std::memcpy(destino, &fecha, sizeof fecha);
    } else if (p.tipo == SQL_TIMESTAMP) {
        ISC_TIMESTAMP ts{fecha, 0};
        std::memcpy(destino, &ts, sizeof ts);
    } else {
        ponNulo(i);
        return;
    }
    *reinterpret_cast<short*>(&m->mensaje[p.desplazamientoNulo]) = 0;
}

void CargaMasiva::ponNulo(int i)
{
    const Parametro& p = m->parametros.at(size_t(i));
    *reinterpret_cast<short*>(&m->mensaje[p.desplazamientoNulo]) = -1;
}

bool CargaMasiva::inserta(QString* error)
{
    if (!m->sentencia || !m->transaccion) {
        if (error)
            *error = QStringLiteral("No hay sentencia preparada.");
        return false;
    }
    CheckStatusWrapper st(m->estado);
    m->sentencia->execute(&st, m->transaccion, m->metadatos, m->mensaje.data(), nullptr, nullptr);
    m->limpiaValores();
    if (st.getState() & IStatus::STATE_ERRORS)
        return m->error(error);
    return true;
}

bool CargaMasiva::confirma(QString* error)
{
    if (!abierta()) {
        if (error)
            *error = QStringLiteral("La carga masiva no tiene conexión abierta.");
        return false;
    }
    CheckStatusWrapper st(m->estado);
    m->transaccion->commit(&st);
    if (st.getState() & IStatus::STATE_ERRORS)
        return m->error(error);
    // commit() releases the transaction object; a fresh one continues the load.
    m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
    if (st.getState() & IStatus::STATE_ERRORS) {
        m->transaccion = nullptr;
        return m->error(error);
    }
    return true;
}

void CargaMasiva::deshace()
{
    if (!m->transaccion)
        return;
    CheckStatusWrapper st(m->estado);
    m->transaccion->rollback(&st);
    if (st.getState() & IStatus::STATE_ERRORS)
        m->transaccion->release();
    m->transaccion = nullptr;
    if (m->conexion)
        m->transaccion = m->conexion->startTransaction(&st, sizeof kTpb, kTpb);
    if (st.getState() & IStatus::STATE_ERRORS)
        m->transaccion = nullptr;
}

bool CargaMasiva::cierra(QString* error)
{
    bool ok = true;
    if (m->transaccion) {
        CheckStatusWrapper st(m->estado);
        m->transaccion->commit(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            ok = m->error(error);
        else
            m->transaccion = nullptr;
    }
    m->cierraTodo();
    return ok;
}

} // namespace store
