#include "census/HuellaCenso.h"

#include "store/CargaMasiva.h"
#include "util/Equipo.h"
#include "util/Windows1252.h"
#include "util/Reloj.h"

#include <QFileInfo>

namespace census {

namespace {

// The bulk attachment writes the database's own character set: texts go as Windows-1252 (a
// character outside it becomes '?').
void ponTexto(store::CargaMasiva::Sentencia& s, int i, const QString& texto)
{
    const QByteArray b = w1252::Codifica(texto);
    s.ponTexto(i, b.constData(), int(b.size()));
}

} // namespace

bool HuellaCenso::registraInicio(store::CargaMasiva& carga, const QString& tipo,
                                 const QString& ruta, qint64 tamano, QString* error)
{
    store::CargaMasiva::Sentencia* s = carga.prepara(
        "INSERT INTO ACTA_CENSO (ID, TIPO, FICHERO, TAMANO, MOMENTO, EQUIPO, USUARIO, COMPLETA) "
        "VALUES (NEXT VALUE FOR GEN_ACTA, ?, ?, ?, ?, ?, ?, 'N')",
        error);
    if (!s)
        return false;
    ponTexto(*s, 0, tipo);
    ponTexto(*s, 1, QFileInfo(ruta).fileName());
    s->ponEntero(2, tamano);
    ponTexto(*s, 3, equipo::momento(Reloj::ahora()));
    ponTexto(*s, 4, equipo::nombreEquipo());
    ponTexto(*s, 5, equipo::usuarioSistema());
    return s->ejecuta(error);
}

bool HuellaCenso::registraFin(store::CargaMasiva& carga, const QString& tipo, QString* error) const
{
    store::CargaMasiva::Sentencia* s =
        carga.prepara("UPDATE ACTA_CENSO SET SHA256 = ?, REGISTROS = ?, REG_CER = ?, REG_CERE = ?, "
                      "COMPLETA = 'S' WHERE ID = (SELECT MAX(ID) FROM ACTA_CENSO WHERE TIPO = ?)",
                      error);
    if (!s)
        return false;
    const QByteArray sha = sha256();
    s->ponTexto(0, sha.constData(), int(sha.size()));
    s->ponEntero(1, m_cer + m_cere);
    s->ponEntero(2, m_cer);
    s->ponEntero(3, m_cere);
    ponTexto(*s, 4, tipo);
    return s->ejecuta(error);
}

} // namespace census
