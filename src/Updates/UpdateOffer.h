#pragma once

#include <QString>

#include <optional>

// One offered update as the update window shows it.
struct UpdateOffer {
    // The new version as the feed shows it.
    QString version;
    // The running version.
    QString currentVersion;
    // The download's size in bytes as the feed gives it; 0 leaves the size out.
    quint64 contentLength = 0;
    // An HTML fragment: first the feed's description, later the downloaded release notes.
    std::optional<QString> releaseNotesHtml;
    // False for a release only announced through its web page.
    bool isInstallable = true;

    friend bool operator==(const UpdateOffer &, const UpdateOffer &) = default;
};
