/*
 * Works out what a history row displays, one role at a time, when data() asks for it.
 * servedRowValue() passes the request to rowValue(), which draws on the item and the callbacks in
 * m_rowContext, and stores the answer in m_served if the role can change without the entries
 * changing. refreshRows() later works those stored answers out again and announces the
 * differences. Headers get empty values of a matching type from headerRowValue().
 */
#include "UI/HistoryListModel.h"

#include "UI/CompactAge.h"
#include "UI/HistoryRowValues.h"

#include <algorithm>

QHash<int, QByteArray> HistoryListModel::rowValueRoleNames()
{
    return {
        {TitleRunsRole, "titleRuns"},
        {TitleFontRole, "titleFont"},
        {MetaRole, "meta"},
        {GlyphRole, "glyph"},
        {SwatchRole, "swatch"},
        {AgeRole, "age"},
        {IsPinnedRole, "isPinned"},
        {IsMissingRole, "isMissing"},
        {ThumbnailRole, "thumbnail"},
        {IsImageRole, "isImage"},
        {OpenLabelRole, "openLabel"},
    };
}

QVariant HistoryListModel::rowValue(const ListRow &row, int role) const
{
    const ClipItem &item = row.item();
    // Kept as a lambda because the callback may start a file check: it runs just for the meta,
    // glyph and missing roles, not for every role read. Without a callback the item counts as
    // present.
    const auto missing
        = [this, &item] { return m_rowContext.isMissing && m_rowContext.isMissing(item); };
    switch (role) {
    case TitleRunsRole:
        return HistoryRowValues::titleRunsValue(item);
    case TitleFontRole:
        return HistoryRowValues::titleFont(item);
    case MetaRole:
        return HistoryRowValues::meta(item, missing());
    case GlyphRole:
        return HistoryRowValues::glyph(
            item, missing(), m_rowContext.isFolder && m_rowContext.isFolder(item));
    case SwatchRole: {
        const std::optional<QColor> color = HistoryRowValues::swatch(item);
        return color ? QVariant(*color) : QVariant();
    }
    case AgeRole:
        return CompactAge::label(
            item.lastUsedAt, m_rowContext.now ? m_rowContext.now() : QDateTime::currentDateTime());
    case IsPinnedRole:
        return item.isPinned;
    case IsMissingRole:
        return missing();
    case ThumbnailRole:
        // The condition is the whole "image and callback set" test, so other kinds never reach the
        // thumbnail callback.
        return item.kind == ClipKind::image && m_rowContext.thumbnail ? m_rowContext.thumbnail(item)
                                                                      : QUrl();
    case IsImageRole:
        return item.kind == ClipKind::image;
    case OpenLabelRole:
        return HistoryRowValues::openLabel(item);
    }
    return QVariant();
}

QVariant HistoryListModel::headerRowValue(int role)
{
    switch (role) {
    case TitleRunsRole:
        return QVariantList();
    case TitleFontRole:
        return QFont();
    case IsPinnedRole:
    case IsMissingRole:
    case IsImageRole:
        return false;
    case ThumbnailRole:
        return QUrl();
    case SwatchRole:
        return QVariant();
    }
    return QString();
}

bool HistoryListModel::changesOutsideEntries(int role)
{
    // A role whose value depends on the file check or the clock must be listed here; otherwise
    // nothing is stored for it and refreshRows() passes it over.
    return role == AgeRole || role == IsMissingRole || role == MetaRole || role == GlyphRole;
}

QVariant HistoryListModel::servedRowValue(int position, const ListRow &row, int role) const
{
    const QVariant value = rowValue(row, role);
    if (changesOutsideEntries(role))
        m_served[position].insert(role, value);
    return value;
}

void HistoryListModel::refreshRows(const QList<int> &roles)
{
    for (int position = 0; position < rowCount(); ++position) {
        QHash<int, QVariant> &served = m_served[position];
        const ListRow *row = m_entries.at(position).row();
        // An empty hash means no view has read these roles here, so there is nothing on show to
        // correct.
        if (served.isEmpty() || !row)
            continue;
        QList<int> changed;
        for (const int role : roles) {
            const auto before = served.constFind(role);
            if (before == served.cend())
                continue;
            const QVariant now = rowValue(*row, role);
            // Only differing roles are announced: if age and meta are refreshed and just the age
            // differs, dataChanged carries AgeRole alone.
            if (now != *before) {
                served.insert(role, now);
                changed.append(role);
            }
        }
        if (!changed.isEmpty())
            Q_EMIT dataChanged(index(position), index(position), changed);
    }
}

int HistoryListModel::indexOf(const QString &id) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
        [&id](const ListEntry &entry) { return entry.id() == id; });
    return found == m_entries.cend() ? -1 : int(found - m_entries.cbegin());
}
