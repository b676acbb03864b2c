/*
 * Builds the updater's settings in layers: the compiled-in values, then a copy in which stored
 * preferences replace the feed, key and interval. The build number, version and selfUpdate flag
 * stay as built. Address and key are kept as raw text and parsed at each call, so a malformed one
 * shows only when problem() is asked.
 */
#include "Platform/Updates/UpdateConfiguration.h"

#include "Platform/Defaults.h"
#include "Platform/Updates/UpdateBuildSettings.h"
#include "Platform/Updates/UpdateTransfer.h"
#include "Support/Preferences.h"

#include <sodium.h>

UpdateConfiguration UpdateConfiguration::ofThisBuild()
{
    return {
        .feedUrl = QString::fromUtf8(UpdateBuildSettings::feedUrl),
        .publicKey = QString::fromUtf8(UpdateBuildSettings::publicKey),
        .checkInterval = std::chrono::seconds(UpdateBuildSettings::checkInterval),
        .build = UpdateBuildSettings::build,
        .version = QString::fromUtf8(UpdateBuildSettings::version),
        .selfUpdate = UpdateBuildSettings::selfUpdate,
    };
}

UpdateConfiguration UpdateConfiguration::overriddenBy(const Defaults &defaults) const
{
    UpdateConfiguration overridden = *this;
    if (defaults.hasStoredValue(Preferences::updateFeedURL))
        overridden.feedUrl = defaults.string(Preferences::updateFeedURL);
    if (defaults.hasStoredValue(Preferences::updatePublicKey))
        overridden.publicKey = defaults.string(Preferences::updatePublicKey);
    // Zero or a negative number keeps the interval of the configuration this was called on.
    if (const qint64 seconds = defaults.integer(Preferences::updateCheckInterval); seconds > 0)
        overridden.checkInterval = std::chrono::seconds(seconds);
    return overridden;
}

std::optional<QString> UpdateConfiguration::problem() const
{
    // Without a feed the key is not examined, so a bad key alone is no problem.
    if (!hasFeed())
        return std::nullopt;
    if (!UpdateTransfer::mayFetch(feed()))
        return QStringLiteral("The update feed's address is not an HTTPS URL: ") + feedUrl;
    // Also catches a key that failed to decode, which arrives here with size 0. The expected 32
    // bytes are 44 base64 characters with padding.
    if (publicKeyBytes().size() != crypto_sign_PUBLICKEYBYTES)
        return QStringLiteral("The update key is not a base64 Ed25519 public key.");
    return std::nullopt;
}

QUrl UpdateConfiguration::feed() const
{
    // Strict parsing makes a malformed address an invalid URL instead of repairing it.
    return QUrl(feedUrl, QUrl::StrictMode);
}

QByteArray UpdateConfiguration::publicKeyBytes() const
{
    // Decoding aborts at the first foreign character, so a stray line break around the key has to
    // be trimmed first.
    const auto decoded = QByteArray::fromBase64Encoding(
        publicKey.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}
