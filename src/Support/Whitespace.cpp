#include "Support/Whitespace.h"

#include <QChar>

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
    // Every trimmable character lies in the Basic Multilingual Plane and a surrogate half is
    // never one, so looking at single UTF-16 units is exact.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace Whitespace
