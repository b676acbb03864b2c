/*
 * Builds clips for tests and turns a clip into the text that a failed comparison prints.
 * toString() joins describe(), which picks a format by the kind of payload, with shown(), which
 * shortens contents and writes "none" for an absent text.
 */
#include "TestSupport/RawClips.h"

#include <type_traits>

namespace {

constexpr qsizetype shownLength = 60;

QString shown(const QByteArray &bytes)
{
    // The cut counts bytes, so it can fall inside a multi-byte character, which then ends the text
    // as a replacement character.
    return QString::fromUtf8(bytes.left(shownLength));
}

QString shown(const std::optional<QString> &text)
{
    return text ? text->left(shownLength) : QStringLiteral("none");
}

// Calls itself for an image's fallback, so an image with a text behind it prints as image(…,
// fallback: text(…)).
QString describe(const RawClip::Payload &payload)
{
    return std::visit(
        [](const auto &part) -> QString {
            using Part = std::decay_t<decltype(part)>;
            if constexpr (std::is_same_v<Part, RawClip::Text>)
                return QStringLiteral("text(%1, rtf: %2)")
                    .arg(shown(std::optional(part.plain)),
                        part.rtf ? shown(*part.rtf) : QStringLiteral("none"));
            else if constexpr (std::is_same_v<Part, RawClip::Html>)
                return QStringLiteral("html(%1 bytes: %2, summary: %3)")
                    .arg(part.data.size())
                    .arg(shown(part.data), shown(part.summary));
            else if constexpr (std::is_same_v<Part, RawClip::Image>)
                return QStringLiteral("image(%1, isPNG: %2, fallback: %3)")
                    .arg(shown(part.data))
                    .arg(part.isPNG)
                    .arg(part.fallback ? std::visit(
                             [](const auto &next) { return describe(RawClip::Payload(next)); },
                             *part.fallback)
                                       : QStringLiteral("none"));
            else
                return QStringLiteral("files(%1)").arg(part.paths.join(u'|'));
        },
        payload);
}

} // namespace

RawClip clipOf(RawClip::Payload payload)
{
    return {std::move(payload), std::nullopt, std::nullopt};
}

char *toString(const RawClip &clip)
{
    const QString text
        = QStringLiteral("%1 from %2 (%3)")
              .arg(describe(clip.payload), shown(clip.sourceBundleID), shown(clip.sourceAppName));
    // QtTest releases the returned string with delete[], which is what qstrdup() allocates for.
    return qstrdup(qPrintable(text));
}
