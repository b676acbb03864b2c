/*
 * Turns a string into a bounded piece of a log line: the text is cut first, then decoded to code
 * points, and each is written as itself or as an escape. The cut counts UTF-16 units of the input,
 * so escapes can make the result longer than the limit. The URL list has no bound on its number of
 * entries.
 */
#include "Platform/Support/LogText.h"

namespace {

constexpr qsizetype kMaximumUrlLength = 200;
constexpr qsizetype kMaximumStoredValueLength = 200;

bool needsEscape(char32_t character)
{
    // Covers the C0 and C1 controls, DEL, U+2028 and U+2029; format characters such as U+200E pass
    // unescaped.
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString escapedCharacter(char32_t character)
{
    switch (character) {
    case U'\\':
        return QStringLiteral("\\\\");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    if (!needsEscape(character))
        return QString::fromUcs4(&character, 1);
    if (character <= 0xFF)
        return QStringLiteral("\\x%1").arg(uint(character), 2, 16, QLatin1Char('0'));
    // Four digits are enough, as no character that needsEscape() accepts lies above U+FFFF.
    return QStringLiteral("\\u%1").arg(uint(character), 4, 16, QLatin1Char('0'));
}

// The first count characters, never ending inside a surrogate pair.
QStringView head(QStringView text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    // With count 200, a pair at indexes 199 and 200 is left out whole and 199 units remain. Needs
    // count to be at least 1.
    if (text.at(count - 1).isHighSurrogate())
        --count;
    return text.first(count);
}

} // namespace

QString LogText::escaped(QStringView text, qsizetype maximumLength)
{
    const QStringView kept = head(text, maximumLength);
    QString logged;
    logged.reserve(kept.size() + 1);
    for (const char32_t character : kept.toUcs4())
        logged += escapedCharacter(character);
    // Compares the input lengths, not logged, which escapes may have lengthened.
    if (kept.size() < text.size())
        logged += u'…';
    return logged;
}

QString LogText::url(QStringView url)
{
    return escaped(url, kMaximumUrlLength);
}

QString LogText::storedValue(QStringView value)
{
    return escaped(value, kMaximumStoredValueLength);
}

QString LogText::urls(const QStringList &urls)
{
    QStringList logged;
    for (const QString &url : urls)
        logged.append(LogText::url(url));
    return logged.join(QStringLiteral(", "));
}
