#pragma once

#include <QChar>
#include <QString>

// The one-line postal address printed for an elector of the list file, built from the
// separate fields the file gives.

// Abbreviation of a street-number kind: "N" gives "Nº", "S" "SN" (no number), "K" "KM"
// (kilometre point), "P" "PC"; any other value gives the empty text.
QString AbreviaNumeracion(const QString& tipoNumero);

// The street number as it is printed before leading zeros are dropped. For kind "K" the
// number is a distance in metres written in kilometres in the shortest exact form with
// `separadorDecimal` (1500 gives "1,5", 2000 gives "2"); the address is Spanish whatever the
// desktop's language is, hence the comma by default. Any other kind gives the number
// right-justified in six characters with zeros (a longer number keeps its last six digits).
QString FormateaNumeroVia(const QString& tipoNumero, int numero, QChar separadorDecimal = u',');

// Composes the address line: "CALLE MAYOR Nº 12B Bl 1 Esc A 3-IZQ". Every part is trimmed and
// upper-cased (a to z only); blank parts are left out. The particle is written only when
// `incluirParticula` is set; the street name is cut to `maxNombreVia` characters when that is
// greater than 0. The number (without leading zeros) is always preceded by a blank, so the
// result may end in blanks: the caller trims the complete line before storing it.
QString ComponeDomicilio(const QString& tipoVia, const QString& particula, const QString& nombreVia,
                         const QString& tipoNumero, int numero, const QString& calificador,
                         const QString& bloque, const QString& portal, const QString& escalera,
                         const QString& planta, const QString& puerta, int maxNombreVia,
                         bool incluirParticula, QChar separadorDecimal = u',');
