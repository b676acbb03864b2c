#include "Platform/Clipboard/ClipboardFormats.h"

#include "Platform/Interfaces/Pasteboard.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The targets of each named type, the one to write first. Reading takes whichever the copy
// offers; GTK applications offer plain text as "text/plain;charset=utf-8", older clients only
// as the text atoms.
constexpr std::pair<const char *, const char *> formatsOfTypes[] = {
    {PasteboardType::fileURL, "text/uri-list"},
    {PasteboardType::png, "image/png"},
    {PasteboardType::jpeg, "image/jpeg"},
    {PasteboardType::gif, "image/gif"},
    {PasteboardType::heic, "image/heic"},
    {PasteboardType::pdf, "application/pdf"},
    {PasteboardType::tiff, "image/tiff"},
    {PasteboardType::string, "text/plain"},
    {PasteboardType::string, "text/plain;charset=utf-8"},
    {PasteboardType::string, "UTF8_STRING"},
    {PasteboardType::string, "STRING"},
    {PasteboardType::string, "TEXT"},
    {PasteboardType::rtf, "text/rtf"},
    {PasteboardType::rtf, "application/rtf"},
    {PasteboardType::html, "text/html"},
};

constexpr const char *notRepresentations[]
    = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "application/x-qt-image"};

} // namespace

QString ClipboardFormats::typeOfFormat(const QString &format)
{
    const auto *found = std::find_if(std::begin(formatsOfTypes), std::end(formatsOfTypes),
        [&](const auto &entry) { return format == QLatin1String(entry.second); });
    return found == std::end(formatsOfTypes) ? format : QString::fromLatin1(found->first);
}

QStringList ClipboardFormats::formatsOfType(const QString &type)
{
    QStringList formats;
    for (const auto &[name, format] : formatsOfTypes) {
        if (type == QLatin1String(name))
            formats.append(QString::fromLatin1(format));
    }
    return formats.isEmpty() ? QStringList {type} : formats;
}

bool ClipboardFormats::isRepresentation(const QString &format)
{
    return std::none_of(std::begin(notRepresentations), std::end(notRepresentations),
        [&](const char *target) { return format == QLatin1String(target); });
}

const QStringList &ClipboardFormats::textFormats()
{
    static const QStringList formats {QStringLiteral("UTF8_STRING"),
        QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain"),
        QStringLiteral("STRING"), QStringLiteral("TEXT")};
    return formats;
}

QString ClipboardFormats::decodeText(const QString &format, const QByteArray &bytes)
{
    if (format == u"STRING")
        return QString::fromLatin1(bytes);
    // Decoded without flushing: a sequence that the end of the bytes cuts off stays in the
    // decoder instead of turning into a replacement character.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

bool ClipboardFormats::marksSecret(const QByteArray &hint)
{
    return hint.trimmed().compare("secret", Qt::CaseInsensitive) == 0;
}
