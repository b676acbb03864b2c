/*
 * Builds history items from a number, so that a test can predict ids, hashes and order. The
 * numbered variants all start from storedItem(n, pinned) and replace what differs.
 */
#include "TestSupport/ClipItems.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace TestClips {

const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// For n = 26 the id ends in 000000000026 (decimal), the hash in 1a (hexadecimal, padded to 64
// digits), and the last use is 09:26. byteSize is n too, not the length of the text.
ClipItem storedItem(int n, bool pinned)
{
    ClipItem item;
    item.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    item.kind = ClipKind::text;
    item.text = QStringLiteral("Copy %1").arg(n);
    item.contentHash = QStringLiteral("%1").arg(n, 64, 16, QLatin1Char('0'));
    item.byteSize = n;
    item.isPinned = pinned;
    item.createdAt = start;
    item.lastUsedAt = start.addSecs(60 * n);
    return item;
}

ClipItem textItem(const QString &text, ClipKind kind)
{
    ClipItem item;
    item.kind = kind;
    item.text = text;
    return item;
}

ClipItem storedItem(int n, ClipKind kind, const std::optional<QString> &text, bool pinned)
{
    ClipItem item = storedItem(n, pinned);
    item.kind = kind;
    item.text = text;
    return item;
}

ClipItem imageItem(int n, bool pinned)
{
    ClipItem item = storedItem(n, ClipKind::image, std::nullopt, pinned);
    item.imagePath = item.id + QStringLiteral(".png");
    return item;
}

ClipItem fileItem(const QString &id, const QStringList &paths)
{
    ClipItem item;
    item.id = id;
    item.kind = ClipKind::file;
    // Paths are stored as given, without a file scheme: /a and /b become ["/a","/b"], and an empty
    // list becomes [].
    item.fileURLsJSON = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
    return item;
}

ClipItem fileItem(int n, const QStringList &paths)
{
    // Only id, hash and dates are taken over; text and byteSize stay as in a new ClipItem.
    const ClipItem stored = storedItem(n);
    ClipItem item = fileItem(stored.id, paths);
    item.contentHash = stored.contentHash;
    item.createdAt = stored.createdAt;
    item.lastUsedAt = stored.lastUsedAt;
    return item;
}

QStringList idsOf(const QList<ClipItem> &items)
{
    QStringList ids;
    for (const ClipItem &item : items)
        ids.append(item.id);
    return ids;
}

} // namespace TestClips
