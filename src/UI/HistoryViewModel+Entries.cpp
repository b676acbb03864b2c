#include "UI/HistoryViewModel.h"

#include "Platform/LocaleFormat.h"
#include "Services/HistoryStore.h"

namespace {

// The day group of a last use: calendar days in the local time zone decide, not 24-hour spans.
struct DayGroup {
    QString identifier;
    QString title;

    DayGroup(const QDateTime &date, const QDateTime &now);
};

DayGroup::DayGroup(const QDateTime &date, const QDateTime &now)
{
    const qint64 days = LocaleFormat::calendarDaysBetween(date, now);
    // A date in the future (the clock was set back) counts as today.
    if (days <= 0) {
        identifier = QStringLiteral("today");
        title = QStringLiteral("Today");
    } else if (days == 1) {
        identifier = QStringLiteral("yesterday");
        title = QStringLiteral("Yesterday");
    } else if (days <= 7) {
        identifier = QStringLiteral("week");
        title = QStringLiteral("Previous 7 days");
    } else {
        const QDate day = LocaleFormat::localDate(date);
        identifier = QStringLiteral("month-%1-%2").arg(day.year()).arg(day.month());
        title = LocaleFormat::monthTitle(date, now);
    }
}

struct ListGroup {
    QString identifier;
    QString title;
    std::optional<QString> detail;
    QList<ClipItem> items;
};

QList<ListGroup> matchesGroups(const QList<ClipItem> &items, const QString &query)
{
    const QString title = items.size() == 1
        ? QStringLiteral("1 match")
        : LocaleFormat::count(items.size()) + QStringLiteral(" matches");
    return {{QStringLiteral("matches"), title, QStringLiteral("for “%1”").arg(query), items}};
}

QList<ListGroup> pinnedGroups(const QList<ClipItem> &items, qint64 cap)
{
    const QString title
        = QStringLiteral("Kept past the %1-copy limit").arg(LocaleFormat::count(cap));
    return {{QStringLiteral("pinned"), title, std::nullopt, items}};
}

// The items are in order of last use, so each day group is one run.
QList<ListGroup> dayGroups(const QList<ClipItem> &items, const QDateTime &now)
{
    QList<ListGroup> groups;
    for (const ClipItem &item : items) {
        DayGroup day(item.lastUsedAt, now);
        if (groups.isEmpty() || groups.last().identifier != day.identifier)
            groups.append({std::move(day.identifier), std::move(day.title), std::nullopt, {}});
        groups.last().items.append(item);
    }
    for (ListGroup &group : groups)
        group.detail = LocaleFormat::count(group.items.size());
    return groups;
}

QList<ListEntry> flattened(const QList<ListGroup> &groups)
{
    QList<ListEntry> entries;
    for (qsizetype position = 0; position < groups.size(); ++position) {
        const ListGroup &group = groups.at(position);
        if (group.items.isEmpty())
            continue;
        entries.append(ListGroupHeader {
            QStringLiteral("group-") + group.identifier, group.title, group.detail, position == 0});
        const qsizetype count = group.items.size();
        for (qsizetype index = 0; index < count; ++index) {
            entries.append(ListRow {group.items.at(index), index == 0, index == count - 1,
                index == 0 ? std::nullopt : std::optional(group.items.at(index - 1).id)});
        }
    }
    return entries;
}

} // namespace

QList<ListEntry> HistoryViewModel::listEntries() const
{
    const QList<ClipItem> items = visibleItems();
    const QDateTime now = m_timing.now();
    ListMemo::EntriesKey key {m_store.revision(), m_tab, m_kind, searchQuery(m_searchText),
        m_historyCap, LocaleFormat::localDate(now)};
    if (const QList<ListEntry> *kept = m_listMemo.entries().find(key))
        return *kept;
    QList<ListGroup> groups;
    if (!key.query.isEmpty())
        groups = matchesGroups(items, key.query);
    else if (m_tab == HistoryTab::pinned)
        groups = pinnedGroups(items, m_historyCap);
    else
        groups = dayGroups(items, now);
    return m_listMemo.entries().keep(std::move(key), flattened(groups));
}

QUrl HistoryViewModel::thumbnailURL(const ClipItem &item) const
{
    const std::optional<QString> &name = item.thumbPath ? item.thumbPath : item.imagePath;
    // The store gives no path for a name with a separator or "..", so a tampered database cannot
    // point a row at a file outside the images folder.
    const std::optional<QString> path = name ? m_store.imageFilePath(*name) : std::nullopt;
    return path ? QUrl::fromLocalFile(*path) : QUrl();
}

void HistoryViewModel::refreshEntryModel()
{
    if (m_holdsEntryRefresh)
        return;
    m_entryModel->setEntries(listEntries());
}
