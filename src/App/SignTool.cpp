// sorrelwick-sign: makes the release key and signs update archives with it.
//   sorrelwick-sign keygen <secret-file>           writes a new secret key (0600), prints the
//                                                   public key for SORRELWICK_UPDATE_PUBLIC_KEY
//   sorrelwick-sign sign <secret-file> <archive>   prints "signature <base64>" and "length <n>"
// The secret key never belongs in the repository.

#include <QByteArray>
#include <QFile>

#include <sodium.h>

#include <cstdio>
#include <cstring>

namespace {

int fail(const char *message, const QString &detail = {})
{
    // The detail follows the message directly, so a message that takes one ends in a colon and a
    // space. The result is the exit status, which lets callers write "return fail(...)".
    std::fprintf(stderr, "sorrelwick-sign: %s%s\n", message, qPrintable(detail));
    return 1;
}

int keygen(const QString &secretFile)
{
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
        reinterpret_cast<unsigned char *>(secretKey.data()));
    QFile file(secretFile);
    // NewOnly makes the open fail when the file exists, so a second keygen cannot overwrite an
    // earlier key. The permissions apply from the file's creation.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return fail("cannot make a new secret-key file: ", file.errorString());
    const QByteArray text = secretKey.toBase64() + '\n';
    // The raw bytes are needed only for the encoding above.
    sodium_memzero(secretKey.data(), static_cast<size_t>(secretKey.size()));
    if (file.write(text) != text.size())
        return fail("cannot write the secret key: ", file.errorString());
    // Printed after the write has been accepted in full, so a run that fails there shows no public
    // key.
    std::printf("%s\n", publicKey.toBase64().constData());
    return 0;
}

int sign(const QString &secretFile, const QString &archivePath)
{
    QFile keyFile(secretFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail("cannot read the secret key: ", keyFile.errorString());
    // Strict decoding rejects the newline that keygen puts at the end, hence the trimming.
    const auto secretKey = QByteArray::fromBase64Encoding(
        keyFile.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // libsodium takes the key as a bare pointer and reads a fixed number of bytes, so the size has
    // to be checked here.
    if (!secretKey || (*secretKey).size() != crypto_sign_SECRETKEYBYTES)
        return fail("the secret-key file holds no key");
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return fail("cannot read the archive: ", archive.errorString());
    // The signature is made over one buffer, so the whole archive is held in memory.
    const QByteArray contents = archive.readAll();
    QByteArray signature(crypto_sign_BYTES, '\0');
    // The null skips the signature's length, since the buffer already has the fixed size of a
    // detached signature.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(contents.constData()),
        static_cast<unsigned long long>(contents.size()),
        reinterpret_cast<const unsigned char *>((*secretKey).constData()));
    // The length is the number of bytes signed, not the size of the base64 text.
    std::printf("signature %s\nlength %lld\n", signature.toBase64().constData(),
        static_cast<long long>(contents.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before any other libsodium call. It returns 0 or, when already initialised, 1;
    // only a negative result is a failure.
    if (sodium_init() < 0)
        return fail("libsodium cannot start");
    // argc counts the program's name, so keygen with its one file makes 3 and sign with its two
    // makes 4.
    if (argc == 3 && std::strcmp(argv[1], "keygen") == 0)
        return keygen(QFile::decodeName(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "sign") == 0)
        return sign(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]));
    return fail("usage: sorrelwick-sign keygen <secret-file> | sign <secret-file> <archive>");
}
