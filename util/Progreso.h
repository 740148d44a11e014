#pragma once

#include <QtGlobal>
#include <functional>

// Progress of a long operation: how much is done out of a total (total 0 when unknown). The
// window shows it in the progress window TVGC and lets pending events run; the command line
// and tests pass nothing or a counter.
using Progreso = std::function<void(qint64 hecho, qint64 total)>;
