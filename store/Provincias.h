#pragma once

#include <QString>

namespace store {

// The province's name for a two-character province code "01".."52"; empty for anything else
// (codes are compared as texts: "1" or " 1" match nothing).
QString NombreProvincia(const QString& codigo);

} // namespace store
