/*
 * Keeps the list in step with the store, tab, kind, search text and recording settings, and holds
 * the state of the kind menu and the row menu. connectListInputs() ties each input to the readers
 * that depend on it, while counts are kept in m_listMemo under the store revision and tab.
 * resetList() returns to the unfiltered History tab, closes both menus, forgets what was kept for
 * removed items and reads the recording settings again.
 */
#include "UI/HistoryViewModel.h"

#include "Platform/Keyboard/KeyCodes.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/LocaleFormat.h"
#include "Platform/Support/Logging.h"
#include "Services/FileCheck.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"
#include "Support/SearchFold.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

void HistoryViewModel::connectListInputs()
{
    using Reader = void (HistoryViewModel::*)();
    // A reader is either a method to run or a signal to pass on. Qt calls them in the order they
    // were connected, so refreshEntryModel, named first, has dealt with the entries before
    // listPlaceholderChanged goes out.
    const auto follow
        = [this](const auto *sender, auto input, std::initializer_list<Reader> readers) {
              for (const Reader reader : readers)
                  connect(sender, input, this, reader);
          };
    follow(&m_store, &HistoryStore::revisionChanged,
        {&HistoryViewModel::refreshEntryModel, &HistoryViewModel::notifyItemValuesChanged,
            &HistoryViewModel::canSearchChanged, &HistoryViewModel::searchPlaceholderChanged,
            &HistoryViewModel::recordingStatusChanged});
    follow(this, &HistoryViewModel::tabChanged,
        {&HistoryViewModel::refreshEntryModel, &HistoryViewModel::listPlaceholderChanged,
            &HistoryViewModel::canSearchChanged, &HistoryViewModel::searchPlaceholderChanged,
            &HistoryViewModel::kindCountsChanged});
    // The kind counts cover the whole tab whatever the filter or query, so neither this input nor
    // the search text announces them.
    follow(this, &HistoryViewModel::kindChanged,
        {&HistoryViewModel::refreshEntryModel, &HistoryViewModel::listPlaceholderChanged});
    follow(this, &HistoryViewModel::searchTextChanged,
        {&HistoryViewModel::refreshEntryModel, &HistoryViewModel::listPlaceholderChanged});
    follow(this, &HistoryViewModel::historyCapChanged,
        {&HistoryViewModel::refreshEntryModel, &HistoryViewModel::recordingStatusChanged});
    follow(
        this, &HistoryViewModel::isRecordingChanged, {&HistoryViewModel::recordingStatusChanged});
    // The entries' day groups move on at midnight; the list shows the new day from the next
    // opening of the panel on.
    follow(this, &HistoryViewModel::openCountChanged, {&HistoryViewModel::rebuildEntryModel});
    // Unlike refreshEntryModel(), this fills the model even while the panel is hidden.
    rebuildEntryModel();
    connect(&m_store, &HistoryStore::isLoadedChanged, this,
        &HistoryViewModel::foldSearchTextsInBackground);
    // Covers a store that was loaded before the connection above was made; otherwise the call
    // returns at once and the signal starts the work.
    foldSearchTextsInBackground();
}

void HistoryViewModel::notifyItemValuesChanged()
{
    // Read again at once, the placeholder would have the visible items worked out (a copy of the
    // whole list) and the counts each item looked up, while a new copy is on its way into the
    // database; a hidden panel reads them a while after the change, or a showing.
    if (!m_isShown) {
        // setIsShown() looks at this flag and sends the signals then, so many changes behind a
        // hidden panel end in one round.
        m_itemValuesAreStale = true;
        return;
    }
    m_itemValuesAreStale = false;
    Q_EMIT listPlaceholderChanged();
    Q_EMIT kindCountsChanged();
}

void HistoryViewModel::foldSearchTextsInBackground()
{
    if (!m_store.isLoaded() || m_store.items().isEmpty())
        return;
    // The first search would otherwise fold every stored text on the main thread, which takes
    // long for a history with long texts; later captures are folded one at a time as needed.
    Async::onMainThread(
        [model = QPointer(this), items = m_store.items(),
            locale = QLocale().name()]() -> QCoro::Task<> {
            // The worker goes through its own copy of the list, so the store can change meanwhile.
            // The locale name was taken at the start and travels with the texts, since it may
            // differ by the time they are done.
            QHash<QString, QByteArray> folded
                = co_await Async::detached(Async::Priority::utility, [items] {
                      QHash<QString, QByteArray> texts;
                      texts.reserve(items.size());
                      for (const ClipItem &item : items)
                          texts.insert(item.id, SearchFold::folded(item.searchableText()));
                      return texts;
                  });
            // The pointer is null when the view model was destroyed during the folding.
            if (model)
                model->m_listMemo.keepFoldedTexts(locale, folded);
        },
        lcHistory());
}

void HistoryViewModel::show(HistoryTab tab)
{
    setIsKindMenuOpen(false);
    setTab(tab);
}

void HistoryViewModel::toggleKindMenu()
{
    // Each opening starts with the filter in use highlighted, so Return straight away keeps it.
    if (!m_isKindMenuOpen)
        setKindMenuHighlight(m_kind);
    setIsKindMenuOpen(!m_isKindMenuOpen);
}

void HistoryViewModel::choose(KindFilter filter)
{
    setIsKindMenuOpen(false);
    setKind(filter);
}

void HistoryViewModel::openRowMenu(const ClipItem &item)
{
    // Opening on another item just replaces the old one. The signal comes after both fields are
    // set, so its receivers see the new item without the old highlight.
    m_rowMenuItem = item;
    m_rowMenuHighlighted = false;
    Q_EMIT rowMenuChanged();
}

void HistoryViewModel::requestRowMenu()
{
    const std::optional<ClipItem> selected = selectedItem();
    if (!selected)
        return;
    setIsKindMenuOpen(false);
    // This only asks for a menu by item id; m_rowMenuItem is set by openRowMenu().
    Q_EMIT rowMenuRequested(selected->id);
}

void HistoryViewModel::closeRowMenu()
{
    // Without an open menu no signal goes out, which lets resetList() call this unconditionally.
    if (!m_rowMenuItem)
        return;
    m_rowMenuItem.reset();
    m_rowMenuHighlighted = false;
    Q_EMIT rowMenuChanged();
}

void HistoryViewModel::setRowMenuHighlighted(bool highlighted)
{
    // A highlight needs an open menu, and closing clears it, so m_rowMenuHighlighted is true only
    // while m_rowMenuItem is set.
    if (!m_rowMenuItem || m_rowMenuHighlighted == highlighted)
        return;
    m_rowMenuHighlighted = highlighted;
    Q_EMIT rowMenuChanged();
}

// True means the key was used up by the menu. With the menu closed, or for a key not listed here,
// the caller gets false and can handle the key itself.
bool HistoryViewModel::handleKindMenuKey(int keyCode)
{
    if (!m_isKindMenuOpen)
        return false;
    constexpr auto filters = KindFilter::allCases();
    const auto found = std::find(filters.cbegin(), filters.cend(), m_kindMenuHighlight);
    // A highlight that is not among the filters counts as the first. The arithmetic is signed
    // because Up at position 0 gives -1, which std::max brings back to 0; Down at the last
    // position stays there too, so the highlight does not wrap around.
    const qsizetype position = found == filters.cend() ? 0 : found - filters.cbegin();
    const qsizetype last = qsizetype(filters.size()) - 1;
    switch (keyCode) {
    case KeyCodes::returnKey:
    case KeyCodes::keypadEnter:
        choose(m_kindMenuHighlight);
        return true;
    case KeyCodes::escape:
        setIsKindMenuOpen(false);
        return true;
    case KeyCodes::downArrow:
        setKindMenuHighlight(filters.at(std::min(position + 1, last)));
        return true;
    case KeyCodes::upArrow:
        setKindMenuHighlight(filters.at(std::max(position - 1, qsizetype(0))));
        return true;
    }
    return false;
}

QList<ClipItem> HistoryViewModel::tabItems() const
{
    if (m_tab == HistoryTab::history)
        return m_store.items();
    QList<ClipItem> pinned;
    // The pinned items keep the store's order. This makes a new list at each call, a reason for
    // count() to keep its result.
    std::copy_if(m_store.items().cbegin(), m_store.items().cend(), std::back_inserter(pinned),
        [](const ClipItem &item) { return item.isPinned; });
    return pinned;
}

qint64 HistoryViewModel::count(KindFilter filter) const
{
    // One pass counts every kind of the tab, so the calls kindCounts() makes for the other filters
    // find the result kept. A new store revision or another tab misses and counts again.
    ListMemo::CountsKey key {m_store.revision(), m_tab};
    const ListMemo::KindCounts *counts = m_listMemo.counts().find(key);
    if (!counts) {
        ListMemo::KindCounts counted;
        const QList<ClipItem> items = tabItems();
        for (const ClipItem &item : items)
            ++counted.byKind.at(std::size_t(m_listMemo.kindOf(item)));
        counted.total = items.size();
        counts = &m_listMemo.counts().keep(key, counted);
    }
    // A filter without a kind takes the total. The CopyKind value itself is the index, so byKind
    // needs a slot for each enumerator.
    const std::optional<CopyKind> kind = filter.kind();
    return kind ? counts->byKind.at(std::size_t(*kind)) : counts->total;
}

QVariantMap HistoryViewModel::kindCounts() const
{
    QVariantMap counts;
    for (const KindFilter filter : KindFilter::allCases())
        counts.insert(filter.name(), count(filter));
    return counts;
}

QList<KindFilter> HistoryViewModel::kindFilters() const
{
    constexpr auto filters = KindFilter::allCases();
    return {filters.cbegin(), filters.cend()};
}

bool HistoryViewModel::canSearch() const
{
    // Kind and query play no part: a search without matches must not disable the field it was
    // typed in.
    return m_tab == HistoryTab::pinned ? pinnedCount() > 0 : !m_store.items().isEmpty();
}

QString HistoryViewModel::searchPlaceholder() const
{
    if (m_tab == HistoryTab::pinned) {
        const int pinned = pinnedCount();
        return pinned == 0 ? QStringLiteral("Search pinned copies")
                           : QStringLiteral("Search %1 pinned").arg(LocaleFormat::count(pinned));
    }
    const qsizetype stored = m_store.items().size();
    if (stored == 0)
        return QStringLiteral("Search your copies");
    if (stored == 1)
        return QStringLiteral("Search 1 copy");
    return QStringLiteral("Search %1 copies").arg(LocaleFormat::count(stored));
}

QString HistoryViewModel::recordingStatus() const
{
    // Filling all three places in one call keeps them apart, as in "Paused · 12 of 500".
    return QStringLiteral("%1 · %2 of %3")
        .arg(m_isRecording ? QStringLiteral("Recording") : QStringLiteral("Paused"),
            LocaleFormat::count(m_store.items().size()), LocaleFormat::count(m_historyCap));
}

void HistoryViewModel::resetList()
{
    setTab(HistoryTab::history);
    setKind(KindFilter::any());
    setIsKindMenuOpen(false);
    closeRowMenu();
    m_fileCheck.refresh();
    forgetItemsNoLongerStored();
    refreshRecording();
}

void HistoryViewModel::forgetItemsNoLongerStored()
{
    // What is kept is only ever kept for stored items, so with no item taken out of the list
    // since the last pass there is nothing to forget; a showing after new copies or uses then
    // skips hashing every stored id.
    if (m_store.removalRevision() == m_forgottenAtRemoval)
        return;
    // Both prunes use the same set of ids, and the removal revision is recorded after them: going
    // from 3 to 4 causes one pass, then none until the next removal.
    QSet<QString> storedIds;
    storedIds.reserve(m_store.items().size());
    for (const ClipItem &item : m_store.items())
        storedIds.insert(item.id);
    m_listMemo.keepOnly(storedIds);
    m_fileCheck.prune(storedIds);
    m_forgottenAtRemoval = m_store.removalRevision();
}

void HistoryViewModel::refreshRecording()
{
    // Both values are copies of the stored preferences, brought up to date when this runs;
    // resetList() does so each time.
    setIsRecording(m_defaults.boolValue(Preferences::recordingEnabled));
    setHistoryCap(Preferences::historyCapLimit(m_defaults));
}
