/*
 * Chooses the card shown in place of an empty list, and the suggestion on it that may lead to
 * matches elsewhere. listPlaceholder() decides by query first, then by kind and tab; with a query
 * it asks suggestion() to search the items that the filter or the tab leaves out. apply() carries
 * out a suggestion by setting the tab and kind it holds.
 */
#include "UI/HistoryViewModel.h"

#include "Platform/Support/LocaleFormat.h"
#include "Services/HistoryStore.h"
#include "Support/SearchFold.h"
#include "UI/QmlOptional.h"

#include <QLocale>

#include <algorithm>

namespace {

// How a kind is named in a nothing-found card, and its detail line without and with a query.
struct KindTexts {
    QString noun;
    QString arrival;
    QString searchHelp;
};

KindTexts textsOf(CopyKind kind)
{
    switch (kind) {
    case CopyKind::text:
        return {QStringLiteral("text"), QStringLiteral("Words you copy land here, newest first."),
            QStringLiteral("Text search looks at every word of the copy.")};
    case CopyKind::link:
        return {QStringLiteral("links"),
            QStringLiteral("Copy an address from any app and it lands here."),
            QStringLiteral("Link search looks at the whole address.")};
    case CopyKind::image:
        return {QStringLiteral("images"),
            QStringLiteral("Copy an image or a screenshot and it lands here."),
            QStringLiteral("Image search looks at sizes and the app they came from.")};
    case CopyKind::file:
        return {QStringLiteral("files"),
            QStringLiteral("Copy a file in your file manager and it lands here."),
            QStringLiteral("File search looks at the name and the folder it was in.")};
    case CopyKind::command:
        return {QStringLiteral("commands"),
            QStringLiteral("Copy a command from your terminal and it lands here."),
            QStringLiteral("Command search looks at the whole command.")};
    case CopyKind::color:
        return {QStringLiteral("colors"),
            QStringLiteral("Copy a hex value, like #FFD60A, and it lands here."),
            QStringLiteral("Color search looks at the hex value.")};
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case.
    // Reaching this point is undefined behavior, so a new CopyKind needs its texts above.
    Q_UNREACHABLE();
    return {};
}

QString quoted(const QString &query)
{
    return QStringLiteral("“%1”").arg(query);
}

QString matchesWord(qint64 count)
{
    return count == 1 ? QStringLiteral("match") : QStringLiteral("matches");
}

} // namespace

std::optional<ListPlaceholder> HistoryViewModel::listPlaceholder() const
{
    // No value means the list has rows and needs no card.
    if (!visibleSubset().isEmpty())
        return std::nullopt;
    const QString query = searchQuery(m_searchText);
    const std::optional<CopyKind> kind = m_kind.kind();
    const bool onPinned = m_tab == HistoryTab::pinned;
    const QString no = onPinned ? QStringLiteral("No pinned ") : QStringLiteral("No ");
    if (query.isEmpty()) {
        // With neither query nor kind, an empty list means the tab itself holds nothing, so there
        // is no filter to lift.
        if (!kind)
            return onPinned ? ListPlaceholder::nothingPinned() : ListPlaceholder::firstLaunch();
        const KindTexts texts = textsOf(*kind);
        // For links on the Pinned tab this reads "No pinned links yet". The suggestion stays on
        // the same tab and lifts only the kind filter.
        return ListPlaceholder::nothing(no + texts.noun + QStringLiteral(" yet"), texts.arrival,
            ListSuggestion {QStringLiteral("Show every kind"), m_tab, KindFilter::any()});
    }
    if (!kind) {
        return ListPlaceholder::nothing(no + QStringLiteral("copies match ") + quoted(query),
            QStringLiteral("Search looks at the words you copied, file names, and image sizes."),
            suggestion(query));
    }
    const KindTexts texts = textsOf(*kind);
    // The noun "text" is singular and the others are plural: "No text matches “abc”" but "No links
    // match “abc”".
    const QString verb
        = *kind == CopyKind::text ? QStringLiteral(" matches ") : QStringLiteral(" match ");
    return ListPlaceholder::nothing(
        no + texts.noun + verb + quoted(query), texts.searchHelp, suggestion(query));
}

QVariant HistoryViewModel::listPlaceholderValue() const
{
    return QmlOptional::toVariant(listPlaceholder());
}

// Called only while the visible list is empty: hits on the tab are items the kind filter hides,
// and on the Pinned tab without hits, the History tab may still have some.
std::optional<ListSuggestion> HistoryViewModel::suggestion(const QString &query) const
{
    // The locale is set before any folded text is asked for, so that the kept texts and the query
    // folded below belong to the same locale.
    m_listMemo.useLocale(QLocale().name());
    const QByteArray foldedQuery = SearchFold::folded(query);
    const auto matches = [this, &foldedQuery](const ClipItem &item) {
        return SearchFold::contains(m_listMemo.foldedText(item), foldedQuery);
    };
    // Without a kind filter the empty list already shows that nothing on this tab matches, so a
    // second pass over it would find nothing.
    if (!m_kind.isAny()) {
        QList<ClipItem> hits;
        const QList<ClipItem> items = tabItems();
        std::copy_if(items.cbegin(), items.cend(), std::back_inserter(hits), matches);
        if (!hits.isEmpty()) {
            const QString count = LocaleFormat::count(hits.size());
            const CopyKind first = m_listMemo.kindOf(hits.first());
            // Hits of one kind lead to that kind's filter, mixed hits to no filter. With images
            // chosen, three matching links suggest the links filter; two links and one text give
            // "Show all 3 matches".
            const bool oneKind = std::all_of(hits.cbegin(), hits.cend(),
                [this, first](const ClipItem &hit) { return m_listMemo.kindOf(hit) == first; });
            if (!oneKind) {
                return ListSuggestion {
                    QStringLiteral("Show all %1 matches").arg(count), m_tab, KindFilter::any()};
            }
            const KindFilter only = KindFilter::only(first);
            return ListSuggestion {
                QStringLiteral("Show %1 %2 %3").arg(count, only.name(), matchesWord(hits.size())),
                m_tab, only};
        }
    }
    if (m_tab == HistoryTab::pinned) {
        // Here no pinned item matches, whichever kind is chosen, so everything counted is
        // unpinned. The suggestion also lifts the kind filter, because the count covers every
        // kind.
        const qint64 stored
            = std::count_if(m_store.items().cbegin(), m_store.items().cend(), matches);
        if (stored > 0) {
            // Plain digits here, unlike the other counts.
            return ListSuggestion {QStringLiteral("Show %1 %2 in History")
                                       .arg(QString::number(stored), matchesWord(stored)),
                HistoryTab::history, KindFilter::any()};
        }
    }
    // The card then has no suggestion: the query matches nothing that a change of tab or kind
    // could bring up.
    return std::nullopt;
}

void HistoryViewModel::apply(const ListSuggestion &suggestion)
{
    // The search text is not changed here, so the query that produced the suggestion can go on to
    // select the matches it counted.
    setTab(suggestion.tab);
    setKind(suggestion.kind);
}
