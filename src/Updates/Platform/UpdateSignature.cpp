/*
 * Checks a file against a detached signature by mapping it into memory and handing it to libsodium
 * in one piece.
 */
#include "Updates/Platform/UpdateSignature.h"

#include <QFile>

#include <sodium.h>

namespace UpdateSignature {

namespace {

bool verifies(
    const uchar *message, qint64 size, const QByteArray &signature, const QByteArray &publicKey)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.data()),
               message, static_cast<unsigned long long>(size),
               reinterpret_cast<const unsigned char *>(publicKey.data()))
        == 0;
}

} // namespace

bool verifies(const QString &filePath, const QByteArray &signature, const QByteArray &publicKey)
{
    // libsodium takes both as bare pointers and reads fixed lengths, so shorter arrays would be
    // read past their end. sodium_init may be called repeatedly; only a negative result is a
    // failure.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES
        || sodium_init() < 0)
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // An empty file cannot be mapped, so its empty message is verified directly.
    if (size == 0)
        return verifies(nullptr, 0, signature, publicKey);
    // Mapped rather than read: an archive may be 256 MiB.
    uchar *contents = file.map(0, size);
    if (!contents)
        return false;
    const bool signedByKey = verifies(contents, size, signature, publicKey);
    file.unmap(contents);
    return signedByKey;
}

} // namespace UpdateSignature
