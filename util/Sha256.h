#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// SHA-256 through OpenSSL's libcrypto, which uses the processor's own instructions where it has
// them: the census fingerprint hashes files of up to two gigabytes and the record of a draw
// hashes every result row, so the digest's speed is the speed of both.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void anade(QByteArrayView datos);
    // The digest of everything added, as 64 lower-case hexadecimal digits. Does not end the
    // computation: more data may follow, and the result then covers it too.
    QByteArray hexadecimal() const;

    // The digest of one block, as 64 lower-case hexadecimal digits.
    static QByteArray de(QByteArrayView datos);
    // The same into `hex` (64 characters, no terminator), for loops that hash many rows.
    static void de(QByteArrayView datos, char* hex);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};
