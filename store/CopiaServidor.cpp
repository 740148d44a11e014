#include "store/CopiaServidor.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <QCoreApplication>
#include <functional>

using namespace Firebird;

namespace store {

namespace {

// Splits "host:path" or "host/port:path"; a Windows path's drive ("C:\...") is not a host.
bool partes(const QString& baseDatos, QString* servidor, QString* ruta)
{
    // -1 (no colon) and 1 (a drive letter) both mean local, so a one-letter host counts as local
    // too. "srv:C:\bases\M.FDB" is cut at 3, which leaves "C:\bases\M.FDB" as the path.
    const int dosPuntos = baseDatos.indexOf(QLatin1Char(':'));
    if (dosPuntos <= 1)
        return false;
    *servidor = baseDatos.left(dosPuntos);
    *ruta = baseDatos.mid(dosPuntos + 1);
    return !servidor->isEmpty() && !ruta->isEmpty();
}

QString textoEstado(IUtil* util, IStatus* estado)
{
    char buf[2048];
    util->formatStatus(buf, sizeof buf, estado);
    return QString::fromLocal8Bit(buf).trimmed();
}

} // namespace

QString gestorServicios(const QString& baseDatos)
{
    QString servidor, ruta;
    if (!partes(baseDatos, &servidor, &ruta))
        return QString();
    return servidor + QStringLiteral(":service_mgr");
}

QString rutaEnServidor(const QString& baseDatos)
{
    QString servidor, ruta;
    if (!partes(baseDatos, &servidor, &ruta))
        return QString();
    return ruta;
}

QString carpetaCopiasServidor(const ConfigConexion& config)
{
    if (!config.carpetaCopias.isEmpty())
        return config.carpetaCopias;
    const QString ruta = rutaEnServidor(config.baseDatos);
    // The server's own separator: the path as the server reads it.
    const int corte = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return corte > 0 ? ruta.left(corte) : ruta;
}

namespace {

// Runs one action of the server's services on the database of `config` and returns once the
// server has finished it: false with the server's message when it failed. `accion` adds the
// action and its options to the request. `mientras`, when given, is called about once a
// second while the service runs (an action with no output would otherwise keep the caller
// waiting in one call until it ends).
bool ejecutaServicio(const ConfigConexion& config,
                     const std::function<void(IXpbBuilder*, CheckStatusWrapper*,
                                              const QByteArray& base)>& accion,
                     const std::function<void()>& mientras, QString* error)
{
    const QString gestor = gestorServicios(config.baseDatos);
    const QString ruta = rutaEnServidor(config.baseDatos);
    if (gestor.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("CopiaServidor",
                                                 "La base de datos %1 no está en un servidor.")
                         .arg(config.baseDatos);
        return false;
    }
    IMaster* master = fb_get_master_interface();
    IUtil* util = master->getUtilInterface();
    IStatus* estado = master->getStatus();
    CheckStatusWrapper st(estado);
    IProvider* proveedor = master->getDispatcher();
    IService* servicio = nullptr;
    IXpbBuilder* spb = nullptr;
    bool ok = false;
    const auto fallo = [&]() { return (st.getState() & IStatus::STATE_ERRORS) != 0; };
    const auto anota = [&]() {
        if (error)
            *error = textoEstado(util, estado);
    };
    const QByteArray usuario = config.usuario.toUtf8();
    const QByteArray clave = config.clave.toUtf8();
    const QByteArray nombreGestor = gestor.toUtf8();
    const QByteArray base = ruta.toUtf8();
    do {
        spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        if (fallo())
            break;
        spb->insertString(&st, isc_spb_user_name, usuario.constData());
        spb->insertString(&st, isc_spb_password, clave.constData());
        servicio = proveedor->attachServiceManager(&st, nombreGestor.constData(),
                                                   spb->getBufferLength(&st), spb->getBuffer(&st));
        spb->dispose();
        spb = nullptr;
        if (fallo()) {
            servicio = nullptr;
            break;
        }
        spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        if (fallo())
            break;
        accion(spb, &st, base);
        servicio->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
        spb->dispose();
        spb = nullptr;
        if (fallo())
            break;
        // The service runs on the server; its end is seen when it has no more output to give.
        // A failure comes back as the error of one of these queries.
        const unsigned char pide[] = {isc_info_svc_line};
        // With `mientras`: each query returns after a second at most.
        const unsigned char espera[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
        unsigned char respuesta[1024];
        bool fin = false;
        while (!fin) {
            if (mientras)
                servicio->query(&st, sizeof espera, espera, sizeof pide, pide, sizeof respuesta,
                                respuesta);
            else
                servicio->query(&st, 0, nullptr, sizeof pide, pide, sizeof respuesta, respuesta);
            if (fallo())
                break;
            const unsigned char* p = respuesta;
            fin = true;
            while (p < respuesta + sizeof respuesta && *p != isc_info_end) {
                const unsigned char etiqueta = *p++;
                if (etiqueta == isc_info_svc_line) {
                    const int largo = int(p[0]) | (int(p[1]) << 8);
                    p += 2 + largo;
                    if (largo > 0)
                        fin = false;
                } else if (etiqueta == isc_info_truncated || etiqueta == isc_info_data_not_ready ||
                           etiqueta == isc_info_svc_timeout) {
                    fin = false;
                } else {
                    break;
                }
            }
            if (!fin && mientras)
                mientras();
        }
        ok = !fallo();
    } while (false);
    if (!ok)
        anota();
    if (spb)
        spb->dispose();
    if (servicio) {
        CheckStatusWrapper st2(estado);
        servicio->detach(&st2);
        if (st2.getState() & IStatus::STATE_ERRORS)
            servicio->release();
    }
    estado->dispose();
    return ok;
}

} // namespace

bool CopiaPorServicio(const ConfigConexion& config, const QString& fichero, QString* error)
{
    const QByteArray destino = fichero.toUtf8();
    return ejecutaServicio(
        config,
        [&](IXpbBuilder* spb, CheckStatusWrapper* st, const QByteArray& base) {
            spb->insertTag(st, isc_action_svc_backup);
            spb->insertString(st, isc_spb_dbname, base.constData());
            spb->insertString(st, isc_spb_bkp_file, destino.constData());
        },
        {}, error);
}

bool BarridoPorServicio(const ConfigConexion& config, const std::function<void()>& mientras,
                        QString* error)
{
    return ejecutaServicio(
        config,
        [](IXpbBuilder* spb, CheckStatusWrapper* st, const QByteArray& base) {
            spb->insertTag(st, isc_action_svc_repair);
            spb->insertString(st, isc_spb_dbname, base.constData());
            spb->insertInt(st, isc_spb_options, isc_spb_rpr_sweep_db);
        },
        mientras, error);
}

} // namespace store
