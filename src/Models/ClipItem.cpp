#include "Models/ClipItem.h"

#include "Platform/Support/LocaleFormat.h"
#include "Support/FilePaths.h"
#include "Support/Graphemes.h"
#include "Support/Whitespace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

constexpr qsizetype kTitleLength = 300;
constexpr qsizetype kLongestLink = 2047;

const QRegularExpression &whitespaceRun()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The text up to the first line feed that stands alone; a carriage return and line feed pair
// is one character and does not end the line. Any other line feed is a character of its own.
QStringView firstLine(QStringView text)
{
    for (qsizetype offset = 0; offset < text.size(); ++offset) {
        if (text[offset] == u'\n' && (offset == 0 || text[offset - 1] != u'\r'))
            return text.first(offset);
    }
    return text;
}

// The first `limit` characters of line with every run of white space folded into one space.
// Folding is local, so a folded prefix of the line is a prefix of the folded line: only as much
// of the line is folded as the title needs, which matters for a 100 KB line.
QString foldedPrefix(QStringView line, qsizetype limit)
{
    for (qsizetype window = 4 * limit + 64;; window *= 2) {
        QString folded = line.first(std::min(window, line.size())).toString();
        folded.replace(whitespaceRun(), QStringLiteral(" "));
        const qsizetype end = Graphemes::offsetAfter(folded, limit);
        // The last two code units may be the start of a longer run or character.
        if (window >= line.size() || end <= folded.size() - 2)
            return folded.first(end);
    }
}

bool isLinkScheme(const QString &scheme)
{
    static const QStringList schemes {QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("ftp"), QStringLiteral("mailto"), QStringLiteral("file")};
    return schemes.contains(scheme);
}

std::optional<QUrl> parsedUrl(QStringView text)
{
    QUrl url(text.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

bool hasHost(const QUrl &url)
{
    return !url.host().isEmpty();
}

// The paths of a file list's JSON, an array of strings; empty when it is anything else.
QStringList parsedFileURLs(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList paths;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return {};
        paths.append(value.toString());
    }
    return paths;
}

} // namespace

QStringView ClipItem::trimmedText() const
{
    return text ? Whitespace::trimmed(*text) : QStringView();
}

QStringList ClipItem::fileURLs() const
{
    return fileURLsJSON ? m_fileURLs.paths(*fileURLsJSON) : QStringList();
}

ClipItem::FileListCache::FileListCache(const FileListCache &other)
    : m_cell(other.m_cell.load())
{
}

ClipItem::FileListCache &ClipItem::FileListCache::operator=(const FileListCache &other)
{
    m_cell.store(other.m_cell.load());
    return *this;
}

std::shared_ptr<ClipItem::FileListCache::Cell> ClipItem::FileListCache::cell() const
{
    std::shared_ptr<Cell> existing = m_cell.load();
    if (existing)
        return existing;
    auto made = std::make_shared<Cell>();
    return m_cell.compare_exchange_strong(existing, made) ? made : existing;
}

QStringList ClipItem::FileListCache::paths(const QString &json) const
{
    const std::shared_ptr<Cell> shared = cell();
    const std::lock_guard lock(shared->mutex);
    if (shared->json.constData() != json.constData() || shared->json.size() != json.size()) {
        shared->json = json;
        shared->paths = parsedFileURLs(json);
    }
    return shared->paths;
}

std::optional<QString> ClipItem::fileFolderName() const
{
    const QStringList paths = fileURLs();
    if (paths.isEmpty())
        return std::nullopt;
    return FilePaths::lastComponent(FilePaths::deletingLastComponent(paths.first()));
}

QString ClipItem::title() const
{
    switch (kind) {
    case ClipKind::image:
        if (!pixelWidth || !pixelHeight)
            return QStringLiteral("Image");
        return QStringLiteral("Image %1 × %2").arg(*pixelWidth).arg(*pixelHeight);
    case ClipKind::file: {
        const QStringList paths = fileURLs();
        if (paths.isEmpty())
            return QStringLiteral("File");
        const QString first = FilePaths::lastComponent(paths.first());
        if (paths.size() == 1)
            return first;
        return QStringLiteral("%1 and %2 more").arg(first, LocaleFormat::count(paths.size() - 1));
    }
    case ClipKind::html: {
        const QStringView summary = trimmedText();
        if (!summary.isEmpty())
            return Graphemes::prefix(summary, kTitleLength);
        // A name of nothing but blanks names no application: "Content from " would read as
        // cut off.
        if (sourceAppName && !sourceAppName->trimmed().isEmpty())
            return QStringLiteral("Content from ") + *sourceAppName;
        return QStringLiteral("Rich content");
    }
    case ClipKind::text:
    case ClipKind::command: {
        const QStringView trimmed = trimmedText();
        if (trimmed.isEmpty())
            return QStringLiteral("Empty text");
        return foldedPrefix(firstLine(trimmed), kTitleLength);
    }
    }
    Q_UNREACHABLE();
    return QString();
}

QString ClipItem::typeLabel() const
{
    switch (copyKind()) {
    case CopyKind::text:
        return kind == ClipKind::html ? QStringLiteral("Rich copy") : QStringLiteral("Text");
    case CopyKind::link:
        return QStringLiteral("Link");
    case CopyKind::image:
        return QStringLiteral("Image");
    case CopyKind::file:
        return fileURLs().size() < 2 ? QStringLiteral("File") : QStringLiteral("Files");
    case CopyKind::command:
        return QStringLiteral("Command");
    case CopyKind::color:
        return QStringLiteral("Color");
    }
    Q_UNREACHABLE();
    return QString();
}

CopyKind ClipItem::copyKind() const
{
    switch (kind) {
    case ClipKind::text: {
        const QStringView trimmed = trimmedText();
        if (looksLikeLink(trimmed))
            return CopyKind::link;
        return isColorCode(trimmed) ? CopyKind::color : CopyKind::text;
    }
    case ClipKind::command:
        return CopyKind::command;
    case ClipKind::image:
        return CopyKind::image;
    case ClipKind::file:
        return CopyKind::file;
    case ClipKind::html:
        return CopyKind::text;
    }
    Q_UNREACHABLE();
    return CopyKind::text;
}

QString ClipItem::searchableText() const
{
    switch (kind) {
    case ClipKind::text:
    case ClipKind::command:
        return text.value_or(QString());
    case ClipKind::image:
        return title() + u' ' + sourceAppName.value_or(QString());
    case ClipKind::file: {
        QStringList pieces;
        for (const QString &path : fileURLs())
            pieces.append(FilePaths::lastComponent(path) + u' '
                + FilePaths::lastComponent(FilePaths::deletingLastComponent(path)));
        return pieces.join(u' ');
    }
    case ClipKind::html:
        return text.value_or(QString()) + u' ' + sourceAppName.value_or(QString());
    }
    Q_UNREACHABLE();
    return QString();
}

std::optional<ClipItem::HexColor> ClipItem::hexColor() const
{
    const QStringView trimmed = trimmedText();
    if (kind != ClipKind::text || !isColorCode(trimmed))
        return std::nullopt;
    bool ok = false;
    const quint64 v = trimmed.sliced(1).toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    const auto component = [v](int shift, quint64 mask) {
        return static_cast<double>((v >> shift) & mask) / static_cast<double>(mask);
    };
    switch (trimmed.size() - 1) {
    case 3:
        return HexColor {component(8, 15), component(4, 15), component(0, 15), 1};
    case 6:
        return HexColor {component(16, 255), component(8, 255), component(0, 255), 1};
    default:
        return HexColor {
            component(24, 255), component(16, 255), component(8, 255), component(0, 255)};
    }
}

std::optional<ClipItem::LinkParts> ClipItem::linkParts() const
{
    const QStringView trimmed = trimmedText();
    if (kind != ClipKind::text || !looksLikeLink(trimmed))
        return std::nullopt;
    const std::optional<QUrl> url = parsedUrl(trimmed);
    if (!url)
        return std::nullopt;
    if (url->scheme().toLower() == u"mailto")
        return LinkParts {trimmed.sliced(Graphemes::offsetAfter(trimmed, 7)).toString(), QString()};

    QStringView after = trimmed;
    if (const qsizetype separator = trimmed.indexOf(u"://"); separator >= 0)
        after = trimmed.sliced(separator + 3);
    if (!hasHost(*url))
        return std::nullopt;
    const QString host = url->host();
    const qsizetype found = after.indexOf(host, 0, Qt::CaseInsensitive);
    if (found < 0)
        return std::nullopt;
    const qsizetype hostEnd = found + host.size();
    QString rest = after.sliced(hostEnd).toString();
    if (rest == u"/")
        rest.clear();
    return LinkParts {after.first(hostEnd).toString(), rest};
}

bool ClipItem::looksLikeLink(QStringView text)
{
    // Every White_Space character lies in the Basic Multilingual Plane, so single UTF-16 units
    // tell them apart exactly.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return false;
    // A character is at least one UTF-16 unit, so only long texts need counting.
    if (text.size() > kLongestLink && Graphemes::count(text) > kLongestLink)
        return false;
    const std::optional<QUrl> url = parsedUrl(text);
    if (!url)
        return false;
    const QString scheme = url->scheme().toLower();
    if (isLinkScheme(scheme) && hasHost(*url))
        return true;
    return scheme == u"mailto";
}

// "#" and 3, 6 or 8 hexadecimal digits. Checked by hand: a regular expression would first check
// the whole of a long text for valid UTF-16, and the kind of an item is asked for often.
bool ClipItem::isColorCode(QStringView trimmedText)
{
    const qsizetype digits = trimmedText.size() - 1;
    if ((digits != 3 && digits != 6 && digits != 8) || !trimmedText.startsWith(u'#'))
        return false;
    return std::all_of(trimmedText.begin() + 1, trimmedText.end(), [](QChar c) {
        const char16_t unit = c.unicode();
        const char16_t lower = unit | 0x20;
        return (unit >= u'0' && unit <= u'9') || (lower >= u'a' && lower <= u'f');
    });
}
