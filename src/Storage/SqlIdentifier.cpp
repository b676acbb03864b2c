/*
 * Lets a name into SQL text only when it is made of plain ASCII identifier characters.
 */
#include "Storage/SqlIdentifier.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool isLetterOrUnderscore(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || !isLetterOrUnderscore(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(),
        [](QChar c) { return isLetterOrUnderscore(c) || (c >= u'0' && c <= u'9'); });
}

} // namespace

// Returns the caller's own reference, so a result made from a temporary must be used within the
// same expression.
const QString &sqlIdentifier(const QString &name)
{
    if (!isPlainIdentifier(name))
        throw std::invalid_argument("Not a plain SQL identifier: " + name.toStdString());
    return name;
}
