#include "UI/HistoryViewModel.h"

#include "Platform/Support/LocaleFormat.h"
#include "Services/HistoryStore.h"
#include "UI/BackgroundRelease.h"

namespace {

// The day groups of one build. Each local day and month boundary is worked out once, as a UTC
// instant, so that placing an item is a comparison of instants: converting every item to local
// time costs far more (and glibc looks at /etc/localtime at each conversion while TZ is unset).
class DayGroups final {
public:
    struct Group {
        QString identifier;
        QString title;
    };

    explicit DayGroups(const QDateTime &now)
        : m_today(LocaleFormat::localDate(now))
        , m_startOfToday(startOf(m_today))
        , m_startOfYesterday(startOf(m_today.addDays(-1)))
        , m_startOfWeek(startOf(m_today.addDays(-7)))
    {
    }

    // The group of a last use: calendar days in the local time zone decide, not 24-hour spans.
    // A date in the future (the clock was set back) counts as today.
    const Group &of(const QDateTime &lastUsed)
    {
        const qint64 instant = lastUsed.toMSecsSinceEpoch();
        if (!lastUsed.isValid() || instant >= m_startOfToday)
            return m_todayGroup;
        if (instant >= m_startOfYesterday)
            return m_yesterdayGroup;
        if (instant >= m_startOfWeek)
            return m_weekGroup;
        if (!m_month || instant < m_month->start || instant >= m_month->end)
            m_month = monthOf(LocaleFormat::localDate(lastUsed));
        return m_month->group;
    }

private:
    struct Month {
        qint64 start = 0;
        qint64 end = 0;
        Group group;
    };

    static qint64 startOf(QDate day) { return day.startOfDay().toMSecsSinceEpoch(); }

    Month monthOf(QDate day) const
    {
        const QDate first(day.year(), day.month(), 1);
        return {startOf(first), startOf(first.addMonths(1)),
            {QStringLiteral("month-%1-%2").arg(day.year()).arg(day.month()),
                LocaleFormat::wideMonth(first, day.year() != m_today.year())}};
    }

    const QDate m_today;
    const qint64 m_startOfToday;
    const qint64 m_startOfYesterday;
    const qint64 m_startOfWeek;
    const Group m_todayGroup {QStringLiteral("today"), QStringLiteral("Today")};
    const Group m_yesterdayGroup {QStringLiteral("yesterday"), QStringLiteral("Yesterday")};
    const Group m_weekGroup {QStringLiteral("week"), QStringLiteral("Previous 7 days")};
    // The month of the last item placed before the week: the items come in order of last use,
    // so most items of a month are placed without a conversion.
    std::optional<Month> m_month;
};

// A run of the visible items under one header, by their indexes among the visible items.
struct ListGroup {
    QString identifier;
    QString title;
    std::optional<QString> detail;
    qsizetype first = 0;
    qsizetype count = 0;
};

QList<ListGroup> matchesGroups(const ItemSubset &items, const QString &query)
{
    const QString title = items.size() == 1
        ? QStringLiteral("1 match")
        : LocaleFormat::count(items.size()) + QStringLiteral(" matches");
    return {
        {QStringLiteral("matches"), title, QStringLiteral("for “%1”").arg(query), 0, items.size()}};
}

QList<ListGroup> pinnedGroups(const ItemSubset &items, qint64 cap)
{
    const QString title
        = QStringLiteral("Kept past the %1-copy limit").arg(LocaleFormat::count(cap));
    return {{QStringLiteral("pinned"), title, std::nullopt, 0, items.size()}};
}

// The items are in order of last use, so each day group is one run.
QList<ListGroup> dayGroups(const ItemSubset &items, const QDateTime &now)
{
    QList<ListGroup> groups;
    DayGroups days(now);
    for (qsizetype index = 0; index < items.size(); ++index) {
        const DayGroups::Group &day = days.of(items.at(index).lastUsedAt);
        if (groups.isEmpty() || groups.last().identifier != day.identifier)
            groups.append({day.identifier, day.title, std::nullopt, index, 0});
        ++groups.last().count;
    }
    for (ListGroup &group : groups)
        group.detail = LocaleFormat::count(group.count);
    return groups;
}

QList<ListEntry> flattened(const ItemSubset &items, const QList<ListGroup> &groups)
{
    QList<ListEntry> entries;
    entries.reserve(groups.size() + items.size());
    for (qsizetype position = 0; position < groups.size(); ++position) {
        const ListGroup &group = groups.at(position);
        if (group.count == 0)
            continue;
        entries.append(ListGroupHeader {
            QStringLiteral("group-") + group.identifier, group.title, group.detail, position == 0});
        const qsizetype end = group.first + group.count;
        for (qsizetype index = group.first; index < end; ++index) {
            const std::optional<qsizetype> previous = index == group.first
                ? std::nullopt
                : std::optional(items.basePosition(index - 1));
            entries.append(
                ListRow(items.base(), items.basePosition(index), previous, index == end - 1));
        }
    }
    return entries;
}

} // namespace

QList<ListEntry> HistoryViewModel::listEntries() const
{
    const ItemSubset items = visibleSubset();
    const QDateTime now = m_timing.now();
    ListMemo::EntriesKey key {m_store.revision(), m_tab, m_kind, searchQuery(m_searchText),
        m_historyCap, LocaleFormat::localDate(now)};
    const bool searching = !key.query.isEmpty();
    if (const QList<ListEntry> *kept = m_listMemo.entries(searching).find(key))
        return *kept;
    QList<ListGroup> groups;
    if (searching)
        groups = matchesGroups(items, key.query);
    else if (m_tab == HistoryTab::pinned)
        groups = pinnedGroups(items, m_historyCap);
    else
        groups = dayGroups(items, now);
    KeyedResult<ListMemo::EntriesKey, QList<ListEntry>> &kept = m_listMemo.entries(searching);
    releaseInBackground(kept.take());
    return kept.keep(std::move(key), flattened(items, groups));
}

QUrl HistoryViewModel::thumbnailURL(const ClipItem &item) const
{
    // The store gives no path for a name with a separator or "..", so a tampered database cannot
    // point a row at a file outside the images folder.
    const std::optional<QString> path = m_store.pictureFilePath(item);
    return path ? QUrl::fromLocalFile(*path) : QUrl();
}

void HistoryViewModel::setIsShown(bool shown)
{
    if (m_isShown == shown)
        return;
    m_isShown = shown;
    Q_EMIT isShownChanged();
    if (m_isShown && m_visibleItemsAreStale)
        notifyVisibleItemsChanged();
    if (m_isShown && m_itemValuesAreStale)
        notifyItemValuesChanged();
    if (m_isShown && m_entriesAreStale)
        rebuildEntryModel();
}

void HistoryViewModel::refreshEntryModel()
{
    if (m_holdsEntryRefresh)
        return;
    if (!m_isShown) {
        m_entriesAreStale = true;
        return;
    }
    rebuildEntryModel();
}

void HistoryViewModel::rebuildEntryModel()
{
    if (m_holdsEntryRefresh)
        return;
    m_entriesAreStale = false;
    m_entryModel->setEntries(listEntries());
}
