/*
 * Turns a ClipItem into the pieces a history row draws. The functions keep no state: what the file
 * check found comes in as arguments, so the same input gives the same output. Some choose by the
 * stored kind and others by copyKind(), which tells links and colours apart where the stored kind
 * has no such value; the two are not interchangeable.
 */
#include "UI/HistoryRowValues.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextStyle.h"

#include <QVariantMap>

namespace HistoryRowValues {

namespace {

const QString kSeparator = QStringLiteral(" · ");

} // namespace

QList<TitleRun> titleRuns(const ClipItem &item)
{
    if (item.copyKind() == CopyKind::link) {
        // A link that cannot be split falls through to the plain title below.
        if (const std::optional<ClipItem::LinkParts> parts = item.linkParts())
            return {{parts->host, false}, {parts->rest, true}};
    }
    return {{item.title(), false}};
}

QVariantList titleRunsValue(const ClipItem &item)
{
    QVariantList runs;
    for (const TitleRun &run : titleRuns(item))
        runs.append(QVariantMap {{QStringLiteral("text"), run.text}, {"muted", run.muted}});
    return runs;
}

QFont titleFont(const ClipItem &item)
{
    switch (item.copyKind()) {
    case CopyKind::command:
    case CopyKind::color:
        return TextStyle::fontFor(Brand::hasInter(), TextStyle::Mono);
    case CopyKind::image:
        // Medium 14 with the numeric step's figures, which Qt 6.4 leaves to the typeface.
    case CopyKind::text:
    case CopyKind::link:
    case CopyKind::file:
        return TextStyle::fontFor(Brand::hasInter(), TextStyle::LabelStrong);
    }
    // The switch names each kind and has no default, so a new CopyKind needs a case here; running
    // past Q_UNREACHABLE() is undefined behaviour.
    Q_UNREACHABLE();
    return QFont();
}

QString meta(const ClipItem &item, bool isMissing)
{
    const QString source = item.sourceAppName.value_or(QString());
    if (item.kind == ClipKind::file && isMissing) {
        // An absent and an empty source name are treated alike: both give "File manager · no
        // longer there".
        return (source.isEmpty() ? QStringLiteral("File manager") : source) + kSeparator
            + QStringLiteral("no longer there");
    }
    if (item.kind == ClipKind::html) {
        if (!item.sourceAppName)
            return QStringLiteral("Rich copy");
        // Matched by prefix, final dot included, so any bundle ID that continues after it counts.
        const bool fromFigma
            = item.sourceAppBundleID.value_or(QString()).startsWith(QStringLiteral("com.figma."));
        return source + kSeparator
            + (fromFigma ? QStringLiteral("frame") : QStringLiteral("rich copy"));
    }
    return item.sourceAppName ? source : item.typeLabel();
}

QString glyph(const ClipItem &item, bool isMissing, bool isFolder)
{
    switch (item.kind) {
    case ClipKind::command:
        return QStringLiteral("terminal");
    case ClipKind::image:
        return QStringLiteral("image");
    case ClipKind::file:
        // Missing is tested before folder, so a vanished folder shows as missing.
        if (isMissing)
            return QStringLiteral("fileMissing");
        return isFolder ? QStringLiteral("folder") : QStringLiteral("file");
    case ClipKind::html:
        return QStringLiteral("frame");
    case ClipKind::text:
        // Links have no stored kind of their own; any other text, whatever its copyKind(), gets
        // "text".
        return item.copyKind() == CopyKind::link ? QStringLiteral("link") : QStringLiteral("text");
    }
    Q_UNREACHABLE();
    return QString();
}

bool isFolderCopy(const ClipItem &item, const FileCheck::Info &info)
{
    // With three paths, three folders give true and two give false. The first test keeps an item
    // without paths from matching as 0 == 0.
    return !info.folders.isEmpty() && info.folders.size() == item.fileURLs().size();
}

std::optional<QColor> swatch(const ClipItem &item)
{
    const std::optional<ClipItem::HexColor> color = item.hexColor();
    if (!color)
        return std::nullopt;
    // fromRgbF() expects fractions, where 1.0 is full, not values up to 255.
    return QColor::fromRgbF(
        float(color->red), float(color->green), float(color->blue), float(color->alpha));
}

QString openLabel(const ClipItem &item)
{
    if (item.kind != ClipKind::file)
        return QString();
    // No path or one path gives "Open"; two or more give "Open Files".
    return item.fileURLs().size() < 2 ? QStringLiteral("Open") : QStringLiteral("Open Files");
}

} // namespace HistoryRowValues
