#pragma once

#include "Models/ClipItem.h"

// History items for tests, made without the capture path.
namespace TestClips {

// The time stored items count from.
extern const QDateTime start;

// An item of kind holding text and nothing else: no id, dates or hash, never stored.
ClipItem textItem(const QString &text, ClipKind kind = ClipKind::text);

// A text item last used n minutes after start; a higher n is more recent. Its id and content
// hash are derived from n, so each n is a distinct item.
ClipItem storedItem(int n, bool pinned = false);
// storedItem(n, pinned) of another kind and text.
ClipItem storedItem(int n, ClipKind kind, const std::optional<QString> &text, bool pinned = false);
// An image item numbered as storedItem(n, pinned), its picture in the file "<id>.png".
ClipItem imageItem(int n, bool pinned = false);

// A file item copying paths.
ClipItem fileItem(const QString &id, const QStringList &paths);
// A file item copying paths, numbered as storedItem(n).
ClipItem fileItem(int n, const QStringList &paths);

QStringList idsOf(const QList<ClipItem> &items);

} // namespace TestClips
