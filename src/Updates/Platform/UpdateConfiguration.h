#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class Defaults;

// What the updater is built with: the feed, the key the archives are signed with, how often it
// checks, and the running build it compares the feed with.
struct UpdateConfiguration {
    QString feedUrl;
    QString publicKey; // base64
    std::chrono::seconds checkInterval {86400};
    qint64 build = 0;
    QString version;
    // The build's choice to update itself. A build without it has no updater at all, so only
    // tests turn it off, for a copy that its package manager updates.
    bool selfUpdate = true;

    // The values CMake wrote into this build.
    static UpdateConfiguration ofThisBuild();

    // What this process updates itself with. The application's own executable takes this build's
    // values and nothing else: whatever can write the user's files cannot name another feed or
    // key. Test programs link a definition of their own that takes the feed, key and interval
    // stored in the user's defaults where present.
    static UpdateConfiguration ofThisProcess(const Defaults &defaults);

    bool hasFeed() const { return !feedUrl.isEmpty(); }
    // Why the feed's address or the key cannot be used; nothing when both can.
    std::optional<QString> problem() const;
    QUrl feed() const;
    QByteArray publicKeyBytes() const;
};
