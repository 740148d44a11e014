/*
 * Gives the draw its random indices, from one of three sources: the stream of public numbers, an
 * installed source, or the draw's own generator. That generator hashes its key with a counter and
 * hands out each digest in pieces. A reseed also throws away what is left of the current digest,
 * so the next number comes from the new key.
 */
#include "draw/SorteoAzar.h"

#include "draw/SorteoPublico.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>
#include <chrono>

GeneradorSorteo::GeneradorSorteo()
{
    resiembra();
}

void GeneradorSorteo::resiembra()
{
    quint32 semilla[8];
    QRandomGenerator::system()->fillRange(semilla);
    // Two clocks: the monotonic one has nanosecond resolution, the wall clock differs between
    // machines and boots. Hashing them with the system bits cannot lower the key's entropy.
    const qint64 reloj[2] = {qint64(std::chrono::steady_clock::now().time_since_epoch().count()),
                             qint64(std::chrono::system_clock::now().time_since_epoch().count())};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(reinterpret_cast<const char*>(semilla), sizeof semilla));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(reloj), sizeof reloj));
    m_clave = h.result();
    m_contador = 0;
    // 8 marks the block as spent: siguiente() must hash the new key before handing out a word.
    m_usados = 8;
}

quint32 GeneradorSorteo::siguiente()
{
    if (m_usados == 8) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(m_clave);
        const quint64 c = qToLittleEndian(m_contador++);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&c), sizeof c));
        const QByteArray r = h.result();
        for (int i = 0; i < 8; ++i)
            m_bloque[i] = qFromLittleEndian<quint32>(r.constData() + 4 * i);
        m_usados = 0;
    }
    return m_bloque[m_usados++];
}

SelectorSorteo::SelectorSorteo()
{
    FuenteAzar& instalada = Azar::fuente();
    // The system source still being in place means nobody has installed another, so the draw's own
    // generator is chosen. The choice is made once, here.
    m_fuente = dynamic_cast<FuenteAzarSistema*>(&instalada) ? &m_propio : &instalada;
}

SelectorSorteo::SelectorSorteo(publico::FlujoPublico* flujo) : SelectorSorteo()
{
    m_publico = flujo;
}

quint32 SelectorSorteo::elige(quint32 n)
{
    if (m_publico)
        return quint32(m_publico->indice(n));
    // An installed source is never reseeded, so its sequence stays as fixed.
    if (m_fuente == &m_propio)
        m_propio.resiembra();
    return indiceUniforme(*m_fuente, n);
}
