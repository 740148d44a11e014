#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

// One record of the list-exposition file: fixed-width text of 561 characters (562 with one
// stray character at the end), read from the line's Latin-1 bytes. Every column of CINTA1 the
// load fills is computed here, so the loader only moves the values into the store.
namespace lists {

inline constexpr int kLongitudLista = 561;

// 561 or 562 characters; anything else means the file is not a list-exposition file.
bool LongitudValidaLista(qsizetype longitud);

struct RegistroLista
{
    // Texts stored as they come (unchanged) or trimmed, Latin-1.
    QByteArray provincia, muni, distrito, seccion, ent, nucl, nent, nnucl, psvia;
    QByteArray subseccion, mesa, ordenEnListas, gradoEscolaridad;
    QByteArray nia, nie, nombre;
    // Surname, one blank and the particle after it.
    QByteArray apellido1, apellido2;
    QByteArray sexo; // "V", "M" or one blank
    // Document type ("D", "P", "T" or empty) and identifier; both null for unknown types.
    bool documentoNulo = false;
    QByteArray tipoIdentificador, identificador;
    // Birth date: null when the day is below 1; 30/12/1899 when it does not exist.
    bool fenaciNula = true;
    QDate fenaci;
    QByteArray munaci; // 5 characters unchanged, 6 with the control digit, or six blanks
    QByteArray codnac;
    QByteArray domicilio1;
};

// Reads a line of valid length. Throws ErrorConversion when the birth municipality or the
// nationality has no blank but is not all digits: the record is corrupt.
void LeeRegistroLista(QByteArrayView linea, RegistroLista& r);

// The numbering code of the address: "N" numbered (type 1 or 2), "S" without number (type 0,
// no kilometre point), "K" kilometre point (type 0 with kilometre or hectometre), else blank.
QByteArray CodigoNumeracion(QByteArrayView tipo, int kilometro, int hectometro);

// A five-character code with its control digit, as MUNICIPI keys municipalities and (under
// "66") countries: unchanged when it has a blank, six blanks when it is zero.
QByteArray CodigoConDigito(QByteArrayView codigo);

} // namespace lists
