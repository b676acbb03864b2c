#pragma once

#include <QString>

// Table, column and index names are the only text put into SQL; values are always bound. A name
// must be a plain identifier (a letter or underscore, then letters, digits or underscores), so
// that nothing else can ever reach a statement through it. Throws std::invalid_argument otherwise.
const QString &sqlIdentifier(const QString &name);
