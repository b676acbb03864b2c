/*
 * Derives a key pair from one seed character and signs with it; the same seed gives the same keys
 * and signatures in each run, and callers that need text get Base64.
 */
#include "TestSupport/TestSigningKey.h"

#include <sodium.h>

TestSigningKey::TestSigningKey(char seed)
    : m_publicKey(crypto_sign_PUBLICKEYBYTES, '\0')
    , m_secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    const QByteArray seedBytes(crypto_sign_SEEDBYTES, seed);
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is fatal and a second key can be made.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(m_publicKey.data()),
        reinterpret_cast<unsigned char *>(m_secretKey.data()),
        reinterpret_cast<const unsigned char *>(seedBytes.data()));
}

QString TestSigningKey::publicKeyBase64() const
{
    return QString::fromLatin1(m_publicKey.toBase64());
}

QByteArray TestSigningKey::sign(const QByteArray &message) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    // The length pointer may be null: a detached signature is crypto_sign_BYTES long.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(message.constData()),
        static_cast<unsigned long long>(message.size()),
        reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
    return signature;
}

QString TestSigningKey::signatureBase64(const QByteArray &message) const
{
    return QString::fromLatin1(sign(message).toBase64());
}
