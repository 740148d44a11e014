#pragma once

#include <QByteArray>
#include "util/Sha256.h"

#include <QString>

namespace store {
class CargaMasiva;
}

// The census fingerprint: the SHA-256 of the census file's bytes as the loader read them, its
// name, size and record counts (CER and CERE apart), the time of the load, the computer and
// the user. It is written in the load's own transaction: a row marked incomplete with the
// deletion of the old census, and its digest and counts with the last commit of a load that
// read the whole file. The census load is all or nothing, so a load that stops early leaves the
// old census with its own fingerprint; a row left incomplete would still tell, in the act, of a
// census "without fingerprint".
namespace census {

class HuellaCenso
{
public:
    // Every byte read from the file, in order.
    void anade(const QByteArray& bloque) { m_sha.anade(bloque); }
    void cuentaRegistro(bool cere) { ++(cere ? m_cere : m_cer); }
    qint64 registrosCer() const { return m_cer; }
    qint64 registrosCere() const { return m_cere; }
    // 64 hexadecimal digits; only meaningful once the whole file was read.
    QByteArray sha256() const { return m_sha.hexadecimal(); }

    // Adds the row of a load that starts (tipo "CENSO"; the list-exposition loader may use
    // "LISTAS"), in the transaction of `carga` (attached in WIN1252), through the act's
    // writer (store/Acta.h).
    static bool registraInicio(store::CargaMasiva& carga, const QString& tipo, const QString& ruta,
                               qint64 tamano, QString* error);
    // Completes the latest row of `tipo` with this digest and these counts.
    bool registraFin(store::CargaMasiva& carga, const QString& tipo, QString* error) const;

private:
    Sha256 m_sha;
    qint64 m_cer = 0, m_cere = 0;
};

} // namespace census
