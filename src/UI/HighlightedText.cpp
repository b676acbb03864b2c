#include "UI/HighlightedText.h"

#include "UI/Umbra/UmbraPalette.h"

#include <QColor>
#include <QHash>

namespace {

// A text folded for comparing without case and diacritics, with the way back to the original.
struct FoldedText {
    QString text;
    // For each offset of the folded text where a character's folding starts (and for its end):
    // where that character starts in the original text; -1 inside a character's folding.
    // Characters that fold to nothing (combining marks) belong to the character before them.
    QList<qsizetype> originalOffsets;
};

// One character beyond ASCII without its diacritics and case: the base letters of its canonical
// decomposition, upper-cased and then lower-cased, which folds "ß" to "ss" and the final sigma to
// sigma as full case folding does.
QString foldedCharacter(char32_t codePoint)
{
    const QString decomposed
        = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    QString base;
    for (const char32_t part : decomposed.toUcs4()) {
        if (QChar::category(part) != QChar::Mark_NonSpacing)
            base.append(QString::fromUcs4(&part, 1));
    }
    return base.toUpper().toLower();
}

// The folding of a character beyond ASCII, worked out once per thread and character: a text
// searched at every keystroke holds the same few such characters over and over. A text of
// thousands of different characters (Chinese, say) starts the kept foldings afresh now and then
// rather than keep them all.
const QString &cachedFolding(char32_t codePoint)
{
    constexpr qsizetype kMostKept = 4096;
    thread_local QHash<char32_t, QString> foldings;
    auto folding = foldings.constFind(codePoint);
    if (folding == foldings.cend()) {
        if (foldings.size() == kMostKept)
            foldings.clear();
        folding = foldings.insert(codePoint, foldedCharacter(codePoint));
    }
    return *folding;
}

FoldedText folded(QStringView text)
{
    FoldedText result;
    result.text.reserve(text.size());
    result.originalOffsets.reserve(text.size() + 1);
    for (qsizetype offset = 0; offset < text.size();) {
        char32_t codePoint = text[offset].unicode();
        // ASCII, most of what is searched, folds to its lower case in place.
        if (codePoint < 0x80) {
            result.originalOffsets.append(offset);
            result.text.append(QChar(char16_t(codePoint)).toLower());
            ++offset;
            continue;
        }
        qsizetype width = 1;
        if (text[offset].isHighSurrogate() && offset + 1 < text.size()
            && text[offset + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[offset], text[offset + 1]);
            width = 2;
        }
        const QString &piece = cachedFolding(codePoint);
        if (!piece.isEmpty()) {
            result.originalOffsets.append(offset);
            result.originalOffsets.append(QList<qsizetype>(piece.size() - 1, -1));
            result.text.append(piece);
        }
        offset += width;
    }
    result.originalOffsets.append(text.size());
    return result;
}

QString escaped(QStringView text)
{
    // pre-wrap keeps runs of spaces and tabs; line breaks need an explicit break, or a trailing
    // one is lost.
    return text.toString().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString matchStyle()
{
    return QStringLiteral("background-color:%1;color:%2")
        .arg(UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2).name(QColor::HexArgb),
            QColor(Qt::white).name(QColor::HexRgb));
}

} // namespace

HighlightedText HighlightedText::matching(const QString &text, const QString &query)
{
    HighlightedText result {text, {}};
    const QString needle = folded(query).text;
    if (needle.isEmpty())
        return result;
    const FoldedText haystack = folded(text);
    qsizetype found = haystack.text.indexOf(needle);
    while (found >= 0) {
        const qsizetype start = haystack.originalOffsets.at(found);
        const qsizetype end = haystack.originalOffsets.at(found + needle.size());
        const bool mapsOntoText = start >= 0 && end >= 0;
        if (mapsOntoText)
            result.matches.append(TextRange {start, end - start});
        // A match that ends inside one character's folding is passed over, but a real match may
        // begin within it ("ss" in "sß"), so the search goes on from its next offset.
        found = haystack.text.indexOf(needle, mapsOntoText ? found + needle.size() : found + 1);
    }
    return result;
}

QString HighlightedText::richText() const
{
    const QString open = QStringLiteral("<span style=\"%1\">").arg(matchStyle());
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    qsizetype done = 0;
    for (const TextRange &match : matches) {
        // The fields are open to QML; ranges that do not fit the text in order are passed over.
        if (match.start < done || match.length < 0 || match.length > text.size() - match.start)
            continue;
        html += escaped(QStringView(text).sliced(done, match.start - done));
        html += open + escaped(QStringView(text).sliced(match.start, match.length))
            + QStringLiteral("</span>");
        done = match.start + match.length;
    }
    html += escaped(QStringView(text).sliced(done)) + QStringLiteral("</div>");
    return html;
}
