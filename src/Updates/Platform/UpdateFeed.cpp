/*
 * Turns the feed's XML into a list of releases and picks the one to offer. parse walks the
 * document with a single forward reader that is passed down through readRelease and
 * readReleaseChild, and isOfferable then drops single releases that are malformed or lead nowhere.
 * An XML error, by contrast, rejects the whole document. offer works on the finished list and
 * needs no order in it.
 */
#include "Updates/Platform/UpdateFeed.h"

#include "Platform/Support/Logging.h"
#include "Updates/Platform/UpdateTransfer.h"

#include <QXmlStreamReader>

#include <sodium.h>

#include <algorithm>

namespace UpdateFeed {

namespace {

struct ParsedRelease {
    UpdateRelease release;
    // Tells an unusable archive for this architecture from none at all, since both leave
    // release.archive empty.
    bool archiveUnsound = false;
};

// Nothing for text that is missing, not a number, out of range, zero or negative.
std::optional<qint64> positiveNumber(QStringView text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && number > 0 ? std::optional(number) : std::nullopt;
}

bool isWebLink(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == u"https" || url.scheme() == u"http");
}

std::optional<UpdateArchive> readArchive(const QXmlStreamAttributes &attributes)
{
    UpdateArchive archive;
    archive.url
        = QUrl(attributes.value(QLatin1String("url")).toString().trimmed(), QUrl::StrictMode);
    const auto length = positiveNumber(attributes.value(QLatin1String("length")));
    const auto signature
        = QByteArray::fromBase64Encoding(attributes.value(QLatin1String("signature")).toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
    // The signature's size is checked after decoding, so a shortened one is refused before
    // anything is downloaded.
    if (!UpdateTransfer::mayFetch(archive.url) || !length || *length > maximumArchiveLength
        || !signature || (*signature).size() != crypto_sign_BYTES)
        return std::nullopt;
    archive.length = *length;
    archive.signature = *signature;
    return archive;
}

// Each branch must read its element to the end, or the loop in readRelease would take a nested
// element for the release's next child.
void readReleaseChild(QXmlStreamReader &xml, const QString &architecture, ParsedRelease &parsed)
{
    const auto name = xml.name();
    if (name == u"archive") {
        // Archives for other architectures are passed over unchecked, so a bad one does not cost
        // this machine the release.
        if (xml.attributes().value(QLatin1String("arch")) == architecture) {
            parsed.release.archive = readArchive(xml.attributes());
            parsed.archiveUnsound = !parsed.release.archive;
        }
        xml.skipCurrentElement();
    } else if (name == u"notes") {
        // readElementText raises an XML error on a nested element, so HTML notes must be escaped
        // or in CDATA; bare tags make parse reject the feed.
        parsed.release.notesHtml = xml.readElementText();
    } else if (name == u"notesLink") {
        parsed.release.notesLink = QUrl(xml.readElementText().trimmed(), QUrl::StrictMode);
    } else if (name == u"infoLink") {
        parsed.release.infoLink = QUrl(xml.readElementText().trimmed(), QUrl::StrictMode);
    } else {
        xml.skipCurrentElement();
    }
}

ParsedRelease readRelease(QXmlStreamReader &xml, const QString &architecture)
{
    ParsedRelease parsed;
    parsed.release.version = xml.attributes().value(QLatin1String("version")).toString();
    // 0 stands for a missing or bad number, which isOfferable refuses.
    parsed.release.build
        = positiveNumber(xml.attributes().value(QLatin1String("build"))).value_or(0);
    while (xml.readNextStartElement())
        readReleaseChild(xml, architecture, parsed);
    return parsed;
}

bool isOfferable(const ParsedRelease &parsed)
{
    const UpdateRelease &release = parsed.release;
    if (release.build == 0 || release.version.isEmpty() || parsed.archiveUnsound) {
        qCWarning(lcUpdates, "The feed's release %s (build %lld) is left out: it is malformed.",
            qPrintable(release.version), release.build);
        return false;
    }
    return release.archive || isWebLink(release.infoLink);
}

} // namespace

std::optional<QList<UpdateRelease>> parse(const QByteArray &document, const QString &architecture)
{
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != u"updates")
        return std::nullopt;
    QList<UpdateRelease> releases;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"release") {
            xml.skipCurrentElement();
            continue;
        }
        ParsedRelease parsed = readRelease(xml, architecture);
        if (isOfferable(parsed))
            releases.append(std::move(parsed.release));
    }
    // The loop also ends on an error, so a document cut off after two good releases yields
    // nothing, not those two.
    if (xml.hasError())
        return std::nullopt;
    return releases;
}

std::optional<UpdateRelease> offer(
    const QList<UpdateRelease> &releases, qint64 runningBuild, std::optional<qint64> skippedBuild)
{
    // With 57 running and 60 skipped, a feed of 58 and 60 offers nothing, and one that adds 61
    // offers 61. Without a skipped build, the first feed offers 60.
    const qint64 above = std::max(runningBuild, skippedBuild.value_or(0));
    const UpdateRelease *best = nullptr;
    for (const UpdateRelease &release : releases) {
        if (release.build > above && (!best || release.build > best->build))
            best = &release;
    }
    return best ? std::optional(*best) : std::nullopt;
}

} // namespace UpdateFeed
