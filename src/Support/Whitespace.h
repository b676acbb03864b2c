#pragma once

#include <QString>

// The white space that the history trims from copied text: tab, the line breaks U+000A to
// U+000D and U+0085, and the Unicode separators.
namespace Whitespace {

bool isTrimmable(char32_t codePoint);

QStringView trimmed(QStringView text);

// Text without the spaces and tabs at either end (tab and the Unicode space separators); line
// breaks stay.
QStringView trimmedSpacesAndTabs(QStringView text);

// Text without the line breaks at either end (U+000A to U+000D, U+0085, U+2028, U+2029).
QStringView trimmedLineBreaks(QStringView text);

} // namespace Whitespace
