#include "Platform/X11/X11Pasteboard.h"

#include "Platform/UriList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// The MIME types of each named type, the one to write first. Reading takes whichever the copy
// offers; GTK applications offer plain text as "text/plain;charset=utf-8".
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
    {PasteboardType::rtf, "text/rtf"},
    {PasteboardType::rtf, "application/rtf"},
    {PasteboardType::html, "text/html"},
};

// Targets that describe the selection rather than carry it, and the decoded image that Qt adds
// to every copy offering an image format.
constexpr const char *notRepresentations[]
    = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "application/x-qt-image"};

// Linux password managers mark a copied secret with this target holding "secret". Matched
// loosely (white space around it, any case): recording a secret is the worse mistake.
constexpr auto passwordManagerHint = "x-kde-passwordManagerHint";

QString typeOfFormat(const QString &format)
{
    const auto *found = std::find_if(std::begin(formatsOfTypes), std::end(formatsOfTypes),
        [&](const auto &entry) { return format == QLatin1String(entry.second); });
    return found == std::end(formatsOfTypes) ? format : QString::fromLatin1(found->first);
}

QStringList formatsOfType(const QString &type)
{
    QStringList formats;
    for (const auto &[name, format] : formatsOfTypes) {
        if (type == QLatin1String(name))
            formats.append(QString::fromLatin1(format));
    }
    return formats.isEmpty() ? QStringList {type} : formats;
}

bool isRepresentation(const QString &format)
{
    return std::none_of(std::begin(notRepresentations), std::end(notRepresentations),
        [&](const char *target) { return format == QLatin1String(target); });
}

bool marksSecret(const QMimeData &contents, const QStringList &formats)
{
    const QString hint = QString::fromLatin1(passwordManagerHint);
    return formats.contains(hint)
        && contents.data(hint).trimmed().compare("secret", Qt::CaseInsensitive) == 0;
}

} // namespace

X11Pasteboard::X11Pasteboard(QClipboard *clipboard)
    : m_clipboard(clipboard)
    , m_changed(QObject::connect(clipboard, &QClipboard::dataChanged, [this] { ++m_changeCount; }))
{
}

X11Pasteboard::~X11Pasteboard()
{
    QObject::disconnect(m_changed);
}

const QMimeData *X11Pasteboard::contents() const
{
    return m_clipboard->mimeData(QClipboard::Clipboard);
}

QStringList X11Pasteboard::types() const
{
    const QMimeData *contents = this->contents();
    if (!contents)
        return {};
    const QStringList formats = contents->formats();
    QStringList types;
    for (const QString &format : formats) {
        const QString type = typeOfFormat(format);
        if (isRepresentation(format) && !types.contains(type))
            types.append(type);
    }
    if (marksSecret(*contents, formats))
        types.append(QString::fromLatin1(PasteboardType::concealed));
    return types;
}

std::optional<QByteArray> X11Pasteboard::data(const QString &type) const
{
    const QMimeData *contents = this->contents();
    if (!contents)
        return std::nullopt;
    const QStringList offered = contents->formats();
    for (const QString &format : formatsOfType(type)) {
        if (offered.contains(format))
            return contents->data(format);
    }
    return std::nullopt;
}

std::optional<QString> X11Pasteboard::string() const
{
    const QMimeData *contents = this->contents();
    if (!contents)
        return std::nullopt;
    QString text = contents->text();
    if (text.isNull())
        return std::nullopt;
    return text;
}

QList<QUrl> X11Pasteboard::fileURLs() const
{
    const QMimeData *contents = this->contents();
    if (!contents)
        return {};
    return UriList::localFiles(contents->data(QStringLiteral("text/uri-list")));
}

bool X11Pasteboard::write(const QList<Representation> &representations)
{
    auto contents = std::make_unique<QMimeData>();
    for (const Representation &representation : representations)
        contents->setData(formatsOfType(representation.type).constFirst(), representation.data);
    m_clipboard->setMimeData(contents.release(), QClipboard::Clipboard);
    return m_clipboard->ownsClipboard();
}

bool X11Pasteboard::readsOtherApplications() const
{
    // Qt's other platforms either have no shared clipboard (offscreen, minimal) or, on Wayland,
    // only let the focused application read it.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
