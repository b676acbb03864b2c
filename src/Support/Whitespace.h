#pragma once

#include <QString>

// The white space that the history trims from copied text: tab, the line breaks U+000A to
// U+000D and U+0085, and the Unicode separators.
namespace Whitespace {

bool isTrimmable(char32_t codePoint);

QStringView trimmed(QStringView text);

} // namespace Whitespace
