/*
 * Turns copied HTML into a clip record, and HTML markup into plain text. The two paths don't call
 * each other: processHTML stores the bytes unchanged with whatever summary it is handed, while
 * readableText runs a fixed series of replacements over a copy of the markup. The patterns it uses
 * are built on first use and then shared by later calls.
 */
#include "Services/ClipProcessor.h"

#include "Platform/Support/Logging.h"
#include "Support/Graphemes.h"
#include "Support/Whitespace.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

constexpr qsizetype kSummaryLimit = 1'000'000; // characters

// "(*ANY)" keeps "." from matching any line break (CR, LF, CR LF, VT, FF, NEL, LS, PS), not
// only a line feed: an element or comment that spans lines is left to the tag stripping.
// Unicode properties make "\s" and "\b" know more than ASCII.
QRegularExpression htmlExpression(const QString &pattern,
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return QRegularExpression(QStringLiteral("(*ANY)") + pattern,
        options | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression &commentPattern()
{
    static const QRegularExpression pattern = htmlExpression(QStringLiteral("<!--.*?-->"));
    return pattern;
}

QRegularExpression elementPattern(const QString &tagName)
{
    // The lazy ".*?" stops at the first closing tag, so text between two scripts survives. tagName
    // goes into the pattern unescaped and must be a plain word.
    return htmlExpression(QStringLiteral("<%1\\b[^>]*>.*?</%1>").arg(tagName),
        QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression &scriptPattern()
{
    static const QRegularExpression pattern = elementPattern(QStringLiteral("script"));
    return pattern;
}

const QRegularExpression &stylePattern()
{
    static const QRegularExpression pattern = elementPattern(QStringLiteral("style"));
    return pattern;
}

const QRegularExpression &tagPattern()
{
    static const QRegularExpression pattern = htmlExpression(QStringLiteral("<[^>]*>"));
    return pattern;
}

const QRegularExpression &whitespaceRun()
{
    static const QRegularExpression pattern = htmlExpression(QStringLiteral("\\s+"));
    return pattern;
}

// "&amp;" goes last, so that an escaped entity such as "&amp;lt;" reads "&lt;", as written.
constexpr std::array<std::pair<QLatin1String, QLatin1String>, 7> kEntities {{
    {QLatin1String("&nbsp;"), QLatin1String(" ")},
    {QLatin1String("&lt;"), QLatin1String("<")},
    {QLatin1String("&gt;"), QLatin1String(">")},
    {QLatin1String("&quot;"), QLatin1String("\"")},
    {QLatin1String("&#39;"), QLatin1String("'")},
    {QLatin1String("&apos;"), QLatin1String("'")},
    {QLatin1String("&amp;"), QLatin1String("&")},
}};

} // namespace

void ClipProcessor::logRefusedHTML(qsizetype bytes)
{
    qCInfo(
        lcCapture, "Skipped a %ld byte HTML clip; the limit is %ld.", long(bytes), long(htmlLimit));
}

std::optional<ProcessedClip> ClipProcessor::processHTML(
    const QByteArray &data, const std::optional<QString> &summary, const RawClip &raw)
{
    // Exactly htmlLimit bytes still pass; empty data is refused too.
    if (data.isEmpty() || data.size() > htmlLimit) {
        logRefusedHTML(data.size());
        return std::nullopt;
    }
    ProcessedClip clip = emptyClip(ClipKind::html, raw);
    clip.text = summary;
    clip.htmlData = data;
    // Only the HTML bytes are hashed, so a different summary leaves the hash unchanged.
    clip.contentHash = hash(u"html", data);
    clip.byteSize = data.size();
    return clip;
}

std::optional<QString> ClipProcessor::readableText(const QString &html)
{
    const QString space = QStringLiteral(" ");
    QString text = html;
    // Each match becomes a space, not nothing, so "one<br>two" reads "one two". Scripts and styles
    // must go before the tags, or their contents would stay behind as text.
    text.replace(commentPattern(), space);
    text.replace(scriptPattern(), space);
    text.replace(stylePattern(), space);
    text.replace(tagPattern(), space);
    // Decoded only after the tags are gone: "<p>a &lt; b</p>" ends as "a < b", whose "<" is never
    // taken for markup.
    for (const auto &[entity, character] : kEntities)
        text.replace(entity, character);
    // Runs after the entities, so spaces from "&nbsp;" collapse too.
    text.replace(whitespaceRun(), space);
    const QStringView trimmed = Whitespace::trimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // The limit counts the cleaned text, not the markup.
    return Graphemes::prefix(trimmed, kSummaryLimit);
}
