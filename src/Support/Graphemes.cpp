#include "Support/Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Graphemes {

namespace {

// Every code unit below U+0300 is a character of its own, except a carriage return followed by a
// line feed: nothing there combines with what follows it, and nothing below U+0300 combines with
// what precedes it.
bool isSimple(QChar unit)
{
    return unit.unicode() < 0x300;
}

bool isAllSimple(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isSimple);
}

qsizetype simpleUnitsOf(QStringView text, qsizetype offset)
{
    return text[offset] == u'\r' && offset + 1 < text.size() && text[offset + 1] == u'\n' ? 2 : 1;
}

// The offset past the first `limit` characters of text, text.size() when it has fewer.
qsizetype scannedOffsetAfter(QStringView text, qsizetype limit)
{
    qsizetype offset = 0;
    if (isAllSimple(text)) {
        for (qsizetype seen = 0; seen < limit && offset < text.size(); ++seen)
            offset += simpleUnitsOf(text, offset);
        return offset;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype seen = 0; seen < limit; ++seen) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text.size();
        offset = next;
    }
    return offset;
}

} // namespace

// Whether a boundary comes before a position depends only on what precedes it and on the
// character that starts there. So a prefix of the text has the whole text's boundaries, except
// in its last two code units, where a surrogate pair or a carriage return and line feed may have
// been cut in two. Only a window of the text is looked at, grown until the answer lies before
// its end: a 100 KB text is not analysed whole to find its first few hundred characters.
qsizetype offsetAfter(QStringView text, qsizetype limit)
{
    if (limit <= 0)
        return 0;
    for (qsizetype window = std::min(text.size(), 4 * limit + 64);; window *= 2) {
        window = std::min(window, text.size());
        const qsizetype offset = scannedOffsetAfter(text.first(window), limit);
        if (window == text.size() || offset <= window - 2)
            return offset;
    }
}

qsizetype count(QStringView text)
{
    if (isAllSimple(text)) {
        qsizetype characters = 0;
        for (qsizetype offset = 0; offset < text.size(); offset += simpleUnitsOf(text, offset))
            ++characters;
        return characters;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype characters = 0;
    while (finder.toNextBoundary() >= 0)
        ++characters;
    return characters;
}

QString prefix(QStringView text, qsizetype limit)
{
    return text.first(offsetAfter(text, limit)).toString();
}

} // namespace Graphemes
