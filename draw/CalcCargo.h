#pragma once

#include <QString>

// The post a drawn member holds in a polling station, as the results grid, its spreadsheet
// export and any other listing of result rows write it: "PRESIDENTE/A TITULAR",
// "2º VOCAL 1º SUPLENTE", ...
//
// pv: "P" president, anything else vocal. ts: "T" titular, anything else substitute.
// orpv: number of the titular post; orts: 1 for the titular, the substitute's rank otherwise.
// The first president's post carries no number because a station has one president; every
// other post is numbered, and a titular with a rank other than 1 (which the draw never makes)
// still shows it rather than hide a wrong row.
QString CalcCargo(const QString& pv, const QString& ts, int orpv, int orts);

// The field is 50 characters long in the views that show it.
inline constexpr int kAnchoCalcCargo = 50;
