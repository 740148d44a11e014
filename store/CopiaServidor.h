#pragma once

#include "store/Conexion.h"

#include <QString>

#include <functional>

// The backup of a database on a Firebird server, made by the server itself through its
// services (the backup service, the one gbak uses with -se): the client has no access to the
// server's files, and the server writes the backup where it can write, on its own disk.
namespace store {

// "host/port:service_mgr" for a server database named "host/port:path" or "host:path"; empty
// for a local path.
QString gestorServicios(const QString& baseDatos);
// The database's path on the server ("path" of "host:path"); empty for a local path.
QString rutaEnServidor(const QString& baseDatos);

// The folder of the server where backups go: the `copias=` line of the connection file when
// given, else the folder of the database on the server.
QString carpetaCopiasServidor(const ConfigConexion& config);

// Backs up the database of `config` into `fichero`, a path on the server. Returns once the
// server has finished; false with the server's message in *error when it failed.
bool CopiaPorServicio(const ConfigConexion& config, const QString& fichero, QString* error);

// Sweeps the database of `config` through the server's repair service (what gfix -sweep
// does): the server removes every old row version that no transaction can still see, in a
// pass of its own. A load over a server uses it to clear the rows it replaced: reading them
// away from the client raced the server's own background collector for the same pages (a
// 300,000-row reload: 11.3 s of reading against 4.3 s of sweep). Needs the rights of the
// database's owner; false with the server's message otherwise. `mientras` is called about
// once a second until the server has finished.
bool BarridoPorServicio(const ConfigConexion& config, const std::function<void()>& mientras,
                        QString* error);

} // namespace store
