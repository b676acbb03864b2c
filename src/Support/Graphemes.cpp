#include "Support/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

qsizetype offsetAfter(QStringView text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype offset = 0;
    for (qsizetype seen = 0; seen < limit; ++seen) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text.size();
        offset = next;
    }
    return offset;
}

qsizetype count(QStringView text)
{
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
