/*
 * Fills the updater's settings from the build's constants and tells whether the feed address and
 * the key can be used.
 */
#include "Updates/Platform/UpdateConfiguration.h"

#include "Updates/Platform/UpdateBuildSettings.h"
#include "Updates/Platform/UpdateTransfer.h"

#include <sodium.h>

UpdateConfiguration UpdateConfiguration::ofThisBuild()
{
    return {
        .feedUrl = QString::fromUtf8(UpdateBuildSettings::feedUrl),
        .publicKey = QString::fromUtf8(UpdateBuildSettings::publicKey),
        .checkInterval = std::chrono::seconds(UpdateBuildSettings::checkInterval),
        .build = UpdateBuildSettings::build,
        .version = QString::fromUtf8(UpdateBuildSettings::version),
    };
}

std::optional<QString> UpdateConfiguration::problem() const
{
    // Without a feed there is nothing to fetch, so the key is not checked either.
    if (!hasFeed())
        return std::nullopt;
    if (!UpdateTransfer::mayFetch(feed()))
        return QStringLiteral("The update feed's address is not an HTTPS URL: ") + feedUrl;
    // A key that fails to decode arrives here as an empty array and is caught by the same size
    // check.
    if (publicKeyBytes().size() != crypto_sign_PUBLICKEYBYTES)
        return QStringLiteral("The update key is not a base64 Ed25519 public key.");
    return std::nullopt;
}

QUrl UpdateConfiguration::feed() const
{
    return QUrl(feedUrl, QUrl::StrictMode);
}

QByteArray UpdateConfiguration::publicKeyBytes() const
{
    // toLatin1 turns characters outside Latin-1 into question marks, which are not base64, so they
    // stop the decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        publicKey.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}
