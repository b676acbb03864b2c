#include "Updates/ReleaseNotes.h"

#include "Platform/Interfaces/DesktopOpener.h"
#include "Platform/Support/Logging.h"
#include "UI/Umbra/Brand.h"
#include "UI/Umbra/UmbraPalette.h"
#include "Updates/ReleaseNotesCleaner.h"

#include <QFontDatabase>
#include <QUrl>

namespace {

// Qt's rich text takes whole pixel sizes only: the kit rounds its fractional sizes.
QString px(qreal size)
{
    return QStringLiteral("%1px").arg(qRound(size));
}

// Qt's rich text indents each list level by the document's indent width.
constexpr int qtListIndent = 40;

QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QString family(const QFont &font)
{
    return u'"' + font.family().remove(u'"').remove(u'\\') + u'"';
}

} // namespace

ReleaseNotes::ReleaseNotes(DesktopOpener &opener, QObject *parent)
    : QObject(parent)
    , m_opener(opener)
{
}

QString ReleaseNotes::page(const QString &fragment)
{
    return QStringLiteral("<!doctype html>\n<html><head><meta charset=\"utf-8\">\n<style>\n")
        + styleSheet() + QStringLiteral("</style></head>\n<body>\n")
        + ReleaseNotesCleaner::clean(fragment) + QStringLiteral("</body></html>");
}

// What Qt's rich text can draw of the notes' style: sizes, weights, colours, margins, line
// heights, letter spacing and underlines. List-marker colours, underline offsets, rounded code
// backgrounds and font smoothing it cannot; the page padding is the view's.
QString ReleaseNotes::styleSheet()
{
    const QString body = family(Brand::interRule(Brand::hasInter(), 14, QFont::Normal));
    const QString mono = family(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QString lines[] = {
        QStringLiteral("body { font-family: %1; font-size: %2; line-height: %3; color: %4; }")
            .arg(body, px(14), px(21), css(UmbraPalette::secondary())),
        QStringLiteral("p.h1, p.h2 { font-size: %1; line-height: %2; font-weight: 600; color: %3;"
                       " letter-spacing: -0.26px; margin: 18px 0 6px; }")
            .arg(px(17), px(22), css(UmbraPalette::heading())),
        QStringLiteral("p.h3, p.h4, p.h5, p.h6 { font-size: %1; line-height: %2;"
                       " font-weight: 600; color: %3; margin: 16px 0 8px; }")
            .arg(px(13), px(18), css(UmbraPalette::body())),
        QStringLiteral("p + p.h3, p + p.h4, p + p.h5, p + p.h6 { margin-top: 18px; }"),
        QStringLiteral("p { margin: 0 0 12px; }"),
        // The items' text starts 18 in.
        QStringLiteral("ul, ol { margin: 0 0 16px %1; }").arg(px(18 - qtListIndent)),
        QStringLiteral("li { font-size: %1; line-height: %2; margin: 0 0 6px; }")
            .arg(px(13.5), px(20)),
        QStringLiteral(".small, .meta { font-size: %1; color: %2; }")
            .arg(px(12.5), css(UmbraPalette::muted())),
        QStringLiteral("p.meta { margin-top: 16px; }"),
        QStringLiteral("strong { color: %1; font-weight: 600; }").arg(css(UmbraPalette::body())),
        // Never the crown yellow: the accent belongs to the install button, and the underline
        // keeps colour from being the only sign of a link.
        QStringLiteral("a { color: %1; text-decoration: underline; }")
            .arg(css(UmbraPalette::body())),
        QStringLiteral("code { font-family: %1; font-size: %2; background-color: %3; color: %4; }")
            .arg(mono, px(12.5), css(UmbraPalette::tile()), css(UmbraPalette::body())),
        // Qt draws a rule in its background colour.
        QStringLiteral("hr { background-color: %1; margin: 16px 0; }")
            .arg(css(UmbraPalette::separator())),
    };
    QString sheet;
    for (const QString &line : lines)
        sheet += line + u'\n';
    return sheet;
}

bool ReleaseNotes::openLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!ReleaseNotesCleaner::isWebLink(url)) {
        qCInfo(lcUpdates) << "Not opening a release-notes link that is not http or https:"
                          << url.scheme();
        return false;
    }
    m_opener.openUrl(url);
    return true;
}
