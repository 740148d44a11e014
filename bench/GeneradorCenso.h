#pragma once

// The benchmarks' census generator is the product's own (quorvel-cli censo-ejemplo).
#include "census/GeneradorCenso.h"

namespace bench {
using GeneradorCenso = census::GeneradorCenso;
} // namespace bench
