#pragma once

#include <QByteArray>
#include <QString>

// An Ed25519 key pair made from a fixed seed for the tests, which sign their own update archives
// with it. It never signs anything outside the tests.
class TestSigningKey final {
public:
    // Different seeds give different keys: a signature by one does not verify with another.
    explicit TestSigningKey(char seed = 't');

    QString publicKeyBase64() const;
    QByteArray sign(const QByteArray &message) const;
    QString signatureBase64(const QByteArray &message) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};
