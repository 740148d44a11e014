/*
 * Hashes bytes through an OpenSSL digest context kept behind Estado, or one whole block in a
 * single call, and in both cases turns the raw digest into text with the same hexadecimal helper.
 */
#include "util/Sha256.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <new>

namespace {

// Writes exactly 2 * n characters and no terminator: the byte 0x3F gives "3" and then "f".
void aHexadecimal(const unsigned char* d, int n, char* hex)
{
    static const char kDigitos[] = "0123456789abcdef";
    for (int i = 0; i < n; ++i) {
        *hex++ = kDigitos[d[i] >> 4];
        *hex++ = kDigitos[d[i] & 15];
    }
}

} // namespace

struct Sha256::Estado
{
    EVP_MD_CTX* ctx = nullptr;
};

Sha256::Sha256() : d(std::make_unique<Estado>())
{
    d->ctx = EVP_MD_CTX_new();
    if (!d->ctx || !EVP_DigestInit_ex(d->ctx, EVP_sha256(), nullptr))
        throw std::bad_alloc();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(d->ctx);
}

void Sha256::anade(QByteArrayView datos)
{
    // An empty view may carry a null pointer; skipping it leaves the digest as it was.
    if (!datos.isEmpty())
        EVP_DigestUpdate(d->ctx, datos.data(), size_t(datos.size()));
}

QByteArray Sha256::hexadecimal() const
{
    // A copy is finished, so the running digest can still take more data.
    EVP_MD_CTX* copia = EVP_MD_CTX_new();
    if (!copia || !EVP_MD_CTX_copy_ex(copia, d->ctx)) {
        // Freeing a null context does nothing, so one path serves both failures.
        EVP_MD_CTX_free(copia);
        throw std::bad_alloc();
    }
    unsigned char r[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(copia, r, &n);
    EVP_MD_CTX_free(copia);
    // A SHA-256 digest has n = 32, hence 64 characters, all filled in by the next call.
    QByteArray hex(int(n) * 2, Qt::Uninitialized);
    aHexadecimal(r, int(n), hex.data());
    return hex;
}

QByteArray Sha256::de(QByteArrayView datos)
{
    QByteArray hex(2 * SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    de(datos, hex.data());
    return hex;
}

void Sha256::de(QByteArrayView datos, char* hex)
{
    unsigned char r[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(datos.data()), size_t(datos.size()), r);
    aHexadecimal(r, SHA256_DIGEST_LENGTH, hex);
}
