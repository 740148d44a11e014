/*
 * Turns a two-digit province code into its name by position in a fixed table, and gives an empty
 * string for anything else.
 */
#include "store/Provincias.h"

#include <array>

namespace store {

QString NombreProvincia(const QString& codigo)
{
    // The order is the key: entry n - 1 belongs to code n, so moving a name changes its code.
    static const std::array<const char*, 52> nombres = {
        "ALAVA",     "ALBACETE",   "ALICANTE",   "ALMERIA",     "AVILA",     "BADAJOZ",
        "BALEARES",  "BARCELONA",  "BURGOS",     "CACERES",     "CADIZ",     "CASTELLON",
        "CIUDAD REAL", "CORDOBA",  "A CORUÑA",   "CUENCA",      "GIRONA",    "GRANADA",
        "GUADALAJARA", "GUIPUZCOA", "HUELVA",    "HUESCA",      "JAEN",      "LEON",
        "LLEIDA",    "LA RIOJA",   "LUGO",       "MADRID",      "MALAGA",    "MURCIA",
        "NAVARRA",   "OURENSE",    "ASTURIAS",   "PALENCIA",    "LAS PALMAS", "PONTEVEDRA",
        "SALAMANCA", "TENERIFE",   "CANTABRIA",  "SEGOVIA",     "SEVILLA",   "SORIA",
        "TARRAGONA", "TERUEL",     "TOLEDO",     "VALENCIA",    "VALLADOLID", "VIZCAYA",
        "ZAMORA",    "ZARAGOZA",   "CEUTA",      "MELILLA"};
    // isDigit also accepts digits of other scripts, which the comparison with '9' rejects before
    // the subtraction below.
    if (codigo.size() != 2 || !codigo.at(0).isDigit() || !codigo.at(1).isDigit()
        || codigo.at(0).unicode() > '9' || codigo.at(1).unicode() > '9')
        return {};
    // "28" gives 2 * 10 + 8 = 28, entry 27, MADRID; "00" and "53" fall outside the table.
    const int n = (codigo.at(0).unicode() - '0') * 10 + (codigo.at(1).unicode() - '0');
    if (n < 1 || n > 52)
        return {};
    return QString::fromUtf8(nombres[size_t(n - 1)]);
}

} // namespace store
