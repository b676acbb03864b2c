#pragma once

#include "Models/ClipItem.h"

// History items for tests, made without the capture path.
namespace TestClips {

// The time stored items count from.
extern const QDateTime start;

// A text item last used n minutes after start; a higher n is more recent. Its id and content
// hash are derived from n, so each n is a distinct item.
ClipItem storedItem(int n, bool pinned = false);

// A file item copying paths.
ClipItem fileItem(const QString &id, const QStringList &paths);

QStringList idsOf(const QList<ClipItem> &items);

} // namespace TestClips
