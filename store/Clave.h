#pragma once

#include <QString>

// The access code. It is kept as a salted, slow hash (PBKDF2-HMAC-SHA256), so that reading the
// database file does not give the code away. Codes are compared in their normal form: upper
// case, trimmed of blanks and cut or padded with blanks to six characters.
namespace store {

QString normalizaClave(const QString& tecleada);

// The stored form of a code: "PBKDF2-SHA256$<iterations>$<salt base64>$<hash base64>".
QString hashClave(const QString& tecleada);

// The reversible form older databases stored: every character raised by six, then trimmed.
QString CifraClave(const QString& texto);
QString formaAntigua(const QString& tecleada);

enum class ResultadoClave { Incorrecta, Correcta, CorrectaFormaAntigua };
// Checks a typed code against the stored CLAVE. CorrectaFormaAntigua means the stored value is
// the old reversible form and should be replaced by hashClave().
ResultadoClave compruebaClave(const QString& tecleada, const QString& almacenada);

// PBKDF2-HMAC-SHA256 (RFC 8018), exposed for its test vectors.
QByteArray pbkdf2Sha256(const QByteArray& clave, const QByteArray& sal, int iteraciones,
                        int longitud);

} // namespace store
