#pragma once

#include <QString>

// The access code. It is kept as a salted, memory-hard hash (libsodium's Argon2id with its
// interactive limits), so that reading the database file does not give the code away and
// guessing costs an attacker at least what a check costs the program. Codes are compared in their normal form: upper
// case, trimmed of blanks and cut or padded with blanks to six characters.
namespace store {

// The most characters a code has: what the login field takes.
inline constexpr int kLongitudClave = 6;

QString normalizaClave(const QString& tecleada);

// Why `clave` (as it will be stored, blanks at both ends removed) cannot be an access code:
// empty, longer than kLongitudClave, or holding a control character (a tab, a NUL, a line end)
// that nobody could type at the login. Empty when it can be.
QString ProblemaClave(const QString& clave);

// The stored form of a code: libsodium's "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>".
// Empty if the hash cannot be computed (no memory).
QString hashClave(const QString& tecleada);

// The reversible form older databases stored: every character raised by six, then trimmed.
QString CifraClave(const QString& texto);
QString formaAntigua(const QString& tecleada);

enum class ResultadoClave { Incorrecta, Correcta, CorrectaFormaAntigua };
// Checks a typed code against the stored CLAVE. CorrectaFormaAntigua means the code is right but
// stored in a form written before (the reversible one, or
// "PBKDF2-SHA256$<iterations>$<salt base64>$<hash base64>") and should be replaced by
// hashClave(). A stored hash with parameters below the ones the program writes (fewer passes,
// less memory, a short salt) never matches.
ResultadoClave compruebaClave(const QString& tecleada, const QString& almacenada);

// PBKDF2-HMAC-SHA256 (RFC 8018), to read the stored form written before; exposed for its test
// vectors.
QByteArray pbkdf2Sha256(const QByteArray& clave, const QByteArray& sal, int iteraciones,
                        int longitud);

} // namespace store
