#pragma once

#include <QtGlobal>
#include <functional>

// Progress of a long operation: how much is done out of a total (total 0 when unknown). The
// window shows it in the progress window TVGC and lets pending events run; the command line
// and tests pass nothing or a counter.
using Progreso = std::function<void(qint64 hecho, qint64 total)>;

// The progress of an operation that goes on after its counted part: the counted part reports
// through escritura(); the work after it through espera(), which repeats the last figures (so
// that a window shown meanwhile keeps painting and a counter never goes back).
class ProgresoRetenido
{
public:
    explicit ProgresoRetenido(Progreso progreso) : m_progreso(std::move(progreso)) {}
    Progreso escritura()
    {
        return [this](qint64 hecho, qint64 total) {
            m_hecho = hecho;
            m_total = total;
            if (m_progreso)
                m_progreso(hecho, total);
        };
    }
    Progreso espera()
    {
        return [this](qint64, qint64) {
            if (m_progreso)
                m_progreso(m_hecho, m_total);
        };
    }

private:
    Progreso m_progreso;
    qint64 m_hecho = 0, m_total = 0;
};
