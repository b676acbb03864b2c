#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The archive of a release for one architecture: where it lies, its exact size and its
// detached Ed25519 signature.
struct UpdateArchive {
    QUrl url;
    qint64 length = 0;
    QByteArray signature;

    friend bool operator==(const UpdateArchive &, const UpdateArchive &) = default;
};

// One release of the update feed, with the archive for this machine's architecture, or without
// one when the release is only announced through its information link.
struct UpdateRelease {
    QString version;
    qint64 build = 0;
    QString notesHtml;
    QUrl notesLink;
    std::optional<UpdateArchive> archive;
    QUrl infoLink;

    bool isInformationOnly() const { return !archive.has_value(); }

    friend bool operator==(const UpdateRelease &, const UpdateRelease &) = default;
};

// The user's answer to an offered release.
enum class UpdateAnswer {
    install, // download and install it, or open the information link of an announcement
    dismiss, // not now; offered again at the next check
    skip, // never offered again by a scheduled check
};
