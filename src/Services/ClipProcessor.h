#pragma once

#include "Services/ProcessedClip.h"
#include "Services/RawClip.h"

#include <QByteArrayView>
#include <QSet>

#include <optional>

class ImageSource;
class QImage;

// Turns a raw copy into the clip the history keeps: decides the kind, clips text, drops
// oversized rich forms beside a text, refuses oversized HTML and oversized or undecodable images,
// converts images to PNG with a thumbnail, and computes the content hash by which repeated copies
// are found.
//
// Stateless and touching no file: every function may run on any thread. Processing decodes
// images, so it belongs on a background thread.
class ClipProcessor final {
public:
    ClipProcessor() = delete;

    // Text is cut to this many characters (grapheme clusters).
    static constexpr qsizetype textLimit = 1'000'000;
    // RTF beyond this many bytes is dropped; the text stays.
    static constexpr qsizetype rtfLimit = 1'048'576;
    // HTML beyond this many bytes, or empty, is not kept.
    static constexpr qsizetype htmlLimit = 8'388'608;
    // Images beyond this many bytes as read from the clipboard are not kept.
    static constexpr qsizetype imageLimit = 20'971'520;

    // Nothing for a blank text, an empty file list, HTML that is empty or over its limit, and
    // an image that is over its limit or cannot be decoded or converted. An image that cannot be
    // decoded or converted gives way to the text or HTML the copy offered beside it, if any.
    static std::optional<ProcessedClip> process(const RawClip &raw);

    // The visible text of an HTML document, white space collapsed; nothing when none is left.
    static std::optional<QString> readableText(const QString &html);

    // A one-line text of at most 500 characters that starts with a command word or was copied
    // in a terminal.
    static bool isCommand(QStringView text, const std::optional<QString> &sourceBundleID);

    // The messages with which an HTML copy that is empty or over its limit, and an image over
    // its limit, are refused; also said by the reader that stops reading at the limit.
    static void logRefusedHTML(qsizetype bytes);
    static void logOversizedImage(qsizetype bytes);

    static const QSet<QString> &commandPrefixes();
    static const QSet<QString> &terminalBundleIDs();

private:
    static std::optional<ProcessedClip> processText(
        const RawClip::Text &copied, const RawClip &raw);
    static std::optional<ProcessedClip> processHTML(
        const QByteArray &data, const std::optional<QString> &summary, const RawClip &raw);
    static std::optional<ProcessedClip> processImage(
        const RawClip::Image &image, const RawClip &raw);
    // What the copy offered beside an image that cannot be decoded, kept in its stead.
    static std::optional<ProcessedClip> processFallback(
        const RawClip::Image &image, const RawClip &raw);
    static std::optional<ProcessedClip> processFiles(const QStringList &paths, const RawClip &raw);

    // A clip of the kind with the raw clip's source application and every content field empty.
    static ProcessedClip emptyClip(ClipKind kind, const RawClip &raw);
    static QString hash(QStringView tag, QByteArrayView bytes);
    static std::optional<QByteArray> pngData(const QImage &image);
    static std::optional<QByteArray> thumbnail(ImageSource &source);
};
