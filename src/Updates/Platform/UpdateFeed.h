#pragma once

#include "Updates/Platform/UpdateRelease.h"

#include <QList>

#include <optional>

// The update feed, an XML document of releases:
//   <updates><release version="1.3" build="57"><notes>HTML as text</notes>
//     <notesLink>URL</notesLink><archive arch="x86_64" url="URL" length="N" signature="BASE64"/>
//     <infoLink>URL</infoLink></release>…</updates>
namespace UpdateFeed {

inline constexpr qint64 maximumBytes = 1024 * 1024;
inline constexpr qint64 maximumArchiveLength = 256 * 1024 * 1024;

// The releases a machine of the given architecture can take: those with a sound archive for it,
// or an http(s) information link when they have no archive for it. A release whose archive for
// it is unsound (its address, length or signature) is left out whole. Nothing when the document
// is not a feed.
std::optional<QList<UpdateRelease>> parse(const QByteArray &document, const QString &architecture);

// The release to offer: the highest build above the running one, passing over a skipped build
// and anything older when given one (scheduled checks do; a check the user asked for offers it).
std::optional<UpdateRelease> offer(
    const QList<UpdateRelease> &releases, qint64 runningBuild, std::optional<qint64> skippedBuild);

} // namespace UpdateFeed
