/*
 * Sorts a raw copy by the kind of its payload and builds the clip to keep, or returns nothing when
 * there is nothing worth keeping. Text and file lists each start from a clip holding only the kind
 * and the source application, then gain their content and a hash. Text is also tested for being a
 * command, which changes its kind but not its hash. No state is kept between calls.
 */
#include "Services/ClipProcessor.h"

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/Support/Logging.h"
#include "Support/Graphemes.h"
#include "Support/Whitespace.h"

#include <QCryptographicHash>

namespace {

constexpr qsizetype kLongestCommand = 500; // characters

// Merges lambdas into one callable, so that overload resolution picks the handler for the type a
// variant holds.
template<typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template<typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

std::optional<ProcessedClip> ClipProcessor::process(const RawClip &raw)
{
    // A payload type that no handler accepts fails to compile here, so a new kind of copy cannot
    // be forgotten.
    return std::visit(
        Overloaded {
            [&](const RawClip::Text &text) { return processText(text, raw); },
            [&](const RawClip::Html &html) { return processHTML(html.data, html.summary, raw); },
            [&](const RawClip::Image &image) { return processImage(image, raw); },
            [&](const RawClip::Files &files) { return processFiles(files.paths, raw); },
        },
        raw.payload);
}

std::optional<ProcessedClip> ClipProcessor::processText(
    const RawClip::Text &copied, const RawClip &raw)
{
    // Trimming serves only this test: a text that is kept retains its leading and trailing white
    // space.
    if (Whitespace::trimmed(copied.plain).isEmpty())
        return std::nullopt;
    // Clipped before anything else looks at it, so texts that differ only past the limit are
    // one history item.
    const QString text = Graphemes::prefix(copied.plain, textLimit);
    if (text.size() < copied.plain.size())
        qCInfo(lcCapture, "Cut a copied text to its first %ld characters, the limit.",
            long(textLimit));
    // The kind stays out of the hash below, so the same line copied in a terminal and in an editor
    // is still one item.
    const ClipKind kind = isCommand(text, raw.sourceBundleID) ? ClipKind::command : ClipKind::text;
    ProcessedClip clip = emptyClip(kind, raw);
    const QByteArray utf8 = text.toUtf8();
    // The rich forms stay out of the hash: the same text with and without formatting is one
    // item.
    clip.contentHash = hash(u"text", utf8);
    if (copied.rtf && copied.rtf->size() <= rtfLimit)
        clip.rtfData = copied.rtf;
    // The form in which browsers offer rich text.
    if (copied.html && !copied.html->isEmpty() && copied.html->size() <= htmlLimit)
        clip.htmlData = copied.html;
    // Counts UTF-8 bytes, not characters, plus the rich forms that were kept: "café" is 5 bytes,
    // and with 200 bytes of RTF the clip is 205.
    clip.byteSize = utf8.size() + (clip.rtfData ? clip.rtfData->size() : 0)
        + (clip.htmlData ? clip.htmlData->size() : 0);
    clip.text = text;
    return clip;
}

std::optional<ProcessedClip> ClipProcessor::processFiles(
    const QStringList &paths, const RawClip &raw)
{
    if (paths.isEmpty())
        return std::nullopt;
    ProcessedClip clip = emptyClip(ClipKind::file, raw);
    clip.filePaths = paths;
    // Only the paths are hashed, never what the files hold, and their order counts: a, b and b, a
    // are different items.
    clip.contentHash = hash(u"file", paths.join(u'\n').toUtf8());
    return clip;
}

bool ClipProcessor::isCommand(QStringView text, const std::optional<QString> &sourceBundleID)
{
    const QStringView trimmed = Whitespace::trimmed(text);
    if (trimmed.isEmpty() || trimmed.contains(u'\n'))
        return false;
    // Counts grapheme clusters without walking the whole text: for 501 plain letters the offset
    // after 500 is 500, below the size of 501, so the text is too long; exactly 500 letters pass.
    const bool isLongerThanLimit
        = Graphemes::offsetAfter(trimmed, kLongestCommand) < trimmed.size();
    if (isLongerThanLimit)
        return false;
    // Any single line from a terminal counts, whatever its first word, but only after the length
    // and line-break tests above.
    if (sourceBundleID && terminalBundleIDs().contains(*sourceBundleID))
        return true;
    // The word ends at the first space and must match exactly: "git status" gives "git", a lone
    // "ls" is taken whole, and "Git status" is no command.
    const qsizetype space = trimmed.indexOf(u' ');
    const QStringView word = space < 0 ? trimmed : trimmed.first(space);
    return commandPrefixes().contains(word.toString());
}

const QSet<QString> &ClipProcessor::commandPrefixes()
{
    static const QSet<QString> words {
        QStringLiteral("git"),
        QStringLiteral("npm"),
        QStringLiteral("npx"),
        QStringLiteral("yarn"),
        QStringLiteral("pnpm"),
        QStringLiteral("cd"),
        QStringLiteral("ls"),
        QStringLiteral("brew"),
        QStringLiteral("sudo"),
        QStringLiteral("docker"),
        QStringLiteral("kubectl"),
        QStringLiteral("python"),
        QStringLiteral("python3"),
        QStringLiteral("pip"),
        QStringLiteral("swift"),
        QStringLiteral("swiftc"),
        QStringLiteral("xcodebuild"),
        QStringLiteral("curl"),
        QStringLiteral("wget"),
        QStringLiteral("ssh"),
        QStringLiteral("scp"),
        QStringLiteral("make"),
        QStringLiteral("cargo"),
        QStringLiteral("rustup"),
        QStringLiteral("go"),
        QStringLiteral("node"),
        QStringLiteral("grep"),
        QStringLiteral("rg"),
        QStringLiteral("find"),
        QStringLiteral("chmod"),
        QStringLiteral("chown"),
        QStringLiteral("mkdir"),
        QStringLiteral("rm"),
        QStringLiteral("cp"),
        QStringLiteral("mv"),
        QStringLiteral("tar"),
        QStringLiteral("open"),
        QStringLiteral("defaults"),
        QStringLiteral("launchctl"),
        QStringLiteral("codesign"),
        QStringLiteral("xcrun"),
        QStringLiteral("gh"),
    };
    return words;
}

const QSet<QString> &ClipProcessor::terminalBundleIDs()
{
    return TerminalApplications::identifiers();
}

ProcessedClip ClipProcessor::emptyClip(ClipKind kind, const RawClip &raw)
{
    ProcessedClip clip;
    clip.kind = kind;
    clip.sourceBundleID = raw.sourceBundleID;
    clip.sourceAppName = raw.sourceAppName;
    return clip;
}

// The tag goes in first, so a copied text "/tmp/a" and a copied file of that path get different
// hashes. The result is 64 lower-case hex digits; changing a tag would stop new copies from
// matching hashes made before.
QString ClipProcessor::hash(QStringView tag, QByteArrayView bytes)
{
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    sha256.addData(tag.toUtf8());
    sha256.addData(bytes);
    return QString::fromLatin1(sha256.result().toHex());
}
