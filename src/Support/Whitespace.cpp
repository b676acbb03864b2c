#include "Support/Whitespace.h"

#include <QChar>

namespace {

// Every character trimmed here lies in the Basic Multilingual Plane and a surrogate half is never
// one, so looking at single UTF-16 units is exact.
template<typename Predicate>
QStringView trimmedWhere(QStringView text, Predicate isTrimmed)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

namespace Whitespace {

bool isTrimmable(char32_t codePoint)
{
    if (codePoint == 0x09 || (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85)
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QStringView trimmed(QStringView text)
{
    return trimmedWhere(text, isTrimmable);
}

QStringView trimmedSpacesAndTabs(QStringView text)
{
    return trimmedWhere(text, [](char32_t codePoint) {
        return codePoint == 0x09 || QChar::category(codePoint) == QChar::Separator_Space;
    });
}

QStringView trimmedLineBreaks(QStringView text)
{
    return trimmedWhere(text, [](char32_t codePoint) {
        return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028
            || codePoint == 0x2029;
    });
}

} // namespace Whitespace
