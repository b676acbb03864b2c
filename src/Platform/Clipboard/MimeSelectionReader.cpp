/*
 * Maps the formats a clipboard owner offers to the application's types, and turns a request for a
 * type, for text or for a file list into a transfer of one format. Each public method starts from
 * offeredFormats(), and bytes come only through transfer(); a subclass supplies both. Nothing here
 * catches what transfer() throws, so a timeout or cancellation ends the call under way, types()
 * included.
 */
#include "Platform/Clipboard/MimeSelectionReader.h"

#include "Platform/Clipboard/ClipboardFormats.h"
#include "Platform/Clipboard/UriList.h"

#include <algorithm>

namespace {

// A password-manager hint holds one short word.
constexpr qsizetype hintLimit = 256;

} // namespace

QStringList MimeSelectionReader::types()
{
    QStringList types;
    const QStringList &offered = offeredFormats();
    for (const QString &format : offered) {
        // Several targets can carry one type: an offer of UTF8_STRING and text/plain lists the
        // string type once, at the place of the first.
        const QString type = ClipboardFormats::typeOfFormat(format);
        if (ClipboardFormats::isRepresentation(format) && !types.contains(type))
            types.append(type);
    }
    // MIME type names ignore case; the hint is read under the name its owner offers it by.
    const auto hint = std::find_if(offered.cbegin(), offered.cend(), [](const QString &format) {
        return format.compare(
                   QLatin1String(ClipboardFormats::passwordManagerHint), Qt::CaseInsensitive)
            == 0;
    });
    if (hint != offered.cend()) {
        // The concealed type is added beside the others, not in their place; a refused transfer
        // adds nothing.
        const std::optional<Pasteboard::Data> value = transfer(*hint, hintLimit);
        if (value && ClipboardFormats::marksSecret(value->bytes))
            types.append(QString::fromLatin1(PasteboardType::concealed));
    }
    return types;
}

QStringList MimeSelectionReader::formats()
{
    QStringList formats = offeredFormats();
    formats.removeIf(
        [](const QString &format) { return !ClipboardFormats::isRepresentation(format); });
    return formats;
}

std::optional<Pasteboard::Data> MimeSelectionReader::data(const QString &type, qsizetype limit)
{
    const std::optional<QString> format = offeredFormat(ClipboardFormats::formatsOfType(type));
    return format ? transfer(*format, limit) : std::nullopt;
}

std::optional<QString> MimeSelectionReader::string(qsizetype limit)
{
    const std::optional<QString> format = offeredFormat(ClipboardFormats::textFormats());
    if (!format)
        return std::nullopt;
    const std::optional<Pasteboard::Data> text = transfer(*format, limit);
    if (!text)
        return std::nullopt;
    return ClipboardFormats::decodeText(*format, text->bytes);
}

QList<QUrl> MimeSelectionReader::fileURLs()
{
    const std::optional<Pasteboard::Data> list
        = data(QString::fromLatin1(PasteboardType::fileURL), fileListLimit);
    if (!list)
        return {};
    // A list cut at the limit ends in a part of a line.
    const qsizetype end
        = list->isComplete() ? list->bytes.size() : list->bytes.lastIndexOf('\n') + 1;
    return UriList::localFiles(list->bytes.first(end));
}

std::optional<QString> MimeSelectionReader::offeredFormat(const QStringList &formats)
{
    const QStringList &offered = offeredFormats();
    // The order of formats decides, not the order in which the owner offers them.
    const auto found = std::find_if(formats.cbegin(), formats.cend(),
        [&](const QString &format) { return offered.contains(format); });
    return found == formats.cend() ? std::nullopt : std::optional(*found);
}
