#pragma once

#include <QByteArray>
#include <QString>

// The Ed25519 signature of an update archive (libsodium's detached signatures).
namespace UpdateSignature {

// Whether signature signs the whole file with the key's secret half. Reads the whole file:
// call it off the main thread.
bool verifies(const QString &filePath, const QByteArray &signature, const QByteArray &publicKey);

} // namespace UpdateSignature
