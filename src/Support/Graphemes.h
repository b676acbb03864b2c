#pragma once

#include <QString>

// Text lengths as the user sees them: extended grapheme clusters, not UTF-16 units.
namespace Graphemes {

qsizetype count(QStringView text);

// The first `limit` characters of text (all of it when it is shorter).
QString prefix(QStringView text, qsizetype limit);

// The UTF-16 offset just past the first `limit` characters, or text.size() when it is shorter.
qsizetype offsetAfter(QStringView text, qsizetype limit);

} // namespace Graphemes
