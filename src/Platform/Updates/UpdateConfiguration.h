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
    bool selfUpdate = true;

    // The values CMake wrote into this build.
    static UpdateConfiguration ofThisBuild();

    // With the feed, key and interval stored in the user's defaults instead, where present (how
    // tests point an installed build at a server of their own).
    UpdateConfiguration overriddenBy(const Defaults &defaults) const;

    bool hasFeed() const { return !feedUrl.isEmpty(); }
    // Why the feed's address or the key cannot be used; nothing when both can.
    std::optional<QString> problem() const;
    QUrl feed() const;
    QByteArray publicKeyBytes() const;
};
