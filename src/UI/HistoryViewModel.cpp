#include "UI/HistoryViewModel.h"

#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Services/HistoryStore.h"
#include "Support/SearchFold.h"
#include "Support/Whitespace.h"
#include "UI/BackgroundRelease.h"
#include "UI/QmlOptional.h"
#include "UI/ThumbnailCache.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyleHints>

#include <algorithm>

namespace {

// The searches of one list kept at most; longer queries rarely match many items, so the trail
// holds little beyond its first few lists.
constexpr qsizetype kKeptSearches = 32;

std::chrono::milliseconds desktopDoubleClickInterval()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

template<typename Callback, typename... Arguments>
void callIfInstalled(const Callback &callback, const Arguments &...arguments)
{
    if (callback)
        callback(arguments...);
}

// The position offset rows away from position, held inside a list of count rows; offsets of any
// size, up to the integer limits, end on the first or the last row without overflowing.
qsizetype movedPosition(qsizetype position, qint64 offset, qsizetype count)
{
    const qint64 last = count - 1;
    if (offset >= last - position)
        return last;
    if (offset <= -position)
        return 0;
    return position + offset;
}

} // namespace

HistoryViewModel::Timing HistoryViewModel::Timing::desktop()
{
    return {std::chrono::seconds(5), &desktopDoubleClickInterval};
}

HistoryViewModel::HistoryViewModel(HistoryStore &store, FileCheck &fileCheck, Defaults &defaults,
    std::shared_ptr<ThumbnailCache> thumbnails, Timing timing, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_fileCheck(fileCheck)
    , m_defaults(defaults)
    , m_thumbnails(std::move(thumbnails))
    , m_timing(std::move(timing))
{
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setTimerType(Qt::PreciseTimer);
    m_noticeTimer.setInterval(m_timing.noticeDuration);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { setNotice(std::nullopt); });
    connect(&m_store, &HistoryStore::revisionChanged, this,
        &HistoryViewModel::notifyVisibleItemsChanged);
    connect(&m_store, &HistoryStore::itemsChanged, this, &HistoryViewModel::pinnedCountChanged);
    connect(&m_store, &HistoryStore::itemsChanged, this, &HistoryViewModel::itemCountChanged);
    connectListInputs();
    connectDetailSignals();
    connectRowValues();
}

HistoryViewModel::~HistoryViewModel() = default;

void HistoryViewModel::installCallbacks(Callbacks callbacks)
{
    m_callbacks = std::move(callbacks);
}

void HistoryViewModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    const bool listChanges = searchQuery(text) != searchQuery(m_searchText);
    // The first item is selected also when only blanks at either end changed and the list
    // stayed the same.
    changeListInput(
        [&] { m_searchText = text; }, &HistoryViewModel::searchTextChanged, listChanges);
}

void HistoryViewModel::setTab(HistoryTab tab)
{
    if (m_tab != tab)
        changeListInput([&] { m_tab = tab; }, &HistoryViewModel::tabChanged, true);
}

void HistoryViewModel::setKind(KindFilter kind)
{
    if (m_kind != kind)
        changeListInput([&] { m_kind = kind; }, &HistoryViewModel::kindChanged, true);
}

// The selection moves to the list's first item before anyone hears of the change, and the
// selected item is announced only when it is another: what shows it then changes once, and only
// when it must, instead of following the old item under the new input, then no item when the
// new list lacks it, then the new one; or reading the same item again when it stays first.
void HistoryViewModel::changeListInput(
    const std::function<void()> &change, void (HistoryViewModel::*inputChanged)(), bool listChanges)
{
    const bool selectionWasShown = selectedItem().has_value();
    change();
    const ItemSubset items = visibleSubset();
    const QString first = items.isEmpty() ? QString() : items.first().id;
    const bool selectionMoved = std::exchange(m_selectedID, first) != first;
    Q_EMIT(this->*inputChanged)();
    if (selectionMoved)
        Q_EMIT selectedIDChanged();
    if (listChanges)
        notifyListChanged();
    if (selectionMoved || (!first.isEmpty() && !selectionWasShown))
        Q_EMIT selectedItemChanged();
}

void HistoryViewModel::setIsKindMenuOpen(bool open)
{
    assign(m_isKindMenuOpen, open, &HistoryViewModel::isKindMenuOpenChanged);
}

void HistoryViewModel::setKindMenuHighlight(KindFilter highlight)
{
    assign(m_kindMenuHighlight, highlight, &HistoryViewModel::kindMenuHighlightChanged);
}

void HistoryViewModel::setIsRecording(bool recording)
{
    assign(m_isRecording, recording, &HistoryViewModel::isRecordingChanged);
}

void HistoryViewModel::setHistoryCap(qint64 cap)
{
    assign(m_historyCap, cap, &HistoryViewModel::historyCapChanged);
}

void HistoryViewModel::setSelectedID(const QString &id)
{
    if (assign(m_selectedID, id, &HistoryViewModel::selectedIDChanged))
        Q_EMIT selectedItemChanged();
}

void HistoryViewModel::setWillAutoPaste(bool willAutoPaste)
{
    assign(m_willAutoPaste, willAutoPaste, &HistoryViewModel::willAutoPasteChanged);
}

void HistoryViewModel::setAutoPasteBlocked(bool blocked)
{
    assign(m_autoPasteBlocked, blocked, &HistoryViewModel::autoPasteBlockedChanged);
}

void HistoryViewModel::setNotice(const std::optional<HistoryNotice> &notice)
{
    if (assign(m_notice, notice, &HistoryViewModel::noticeChanged))
        callIfInstalled(m_callbacks.onNoticeChange, m_notice);
}

void HistoryViewModel::setIsConfirmingClear(bool confirming)
{
    assign(m_isConfirmingClear, confirming, &HistoryViewModel::isConfirmingClearChanged);
}

void HistoryViewModel::setPreviewItem(const std::optional<ClipItem> &item)
{
    const bool wasPreviewing = isPreviewing();
    if (assign(m_previewItem, item, &HistoryViewModel::previewItemChanged)
        && isPreviewing() != wasPreviewing)
        Q_EMIT isPreviewingChanged();
}

QVariant HistoryViewModel::previewItemValue() const
{
    return QmlOptional::toVariant(m_previewItem);
}

void HistoryViewModel::setPreviewItemValue(const QVariant &item)
{
    setPreviewItem(QmlOptional::fromVariant<ClipItem>(item));
}

void HistoryViewModel::setPreviewIsLatched(bool latched)
{
    assign(m_previewIsLatched, latched, &HistoryViewModel::previewIsLatchedChanged);
}

void HistoryViewModel::notifyVisibleItemsChanged()
{
    if (notifyListChanged())
        Q_EMIT selectedItemChanged();
}

bool HistoryViewModel::notifyListChanged()
{
    // While no view shows the list, nobody is told until one does: readers would only share the
    // store's list again, which its next edit must then copy whole.
    if (!m_isShown) {
        m_visibleItemsAreStale = true;
        return false;
    }
    m_visibleItemsAreStale = false;
    Q_EMIT visibleItemsChanged();
    return true;
}

QList<ClipItem> HistoryViewModel::visibleItems() const
{
    return visibleSubset().toList();
}

ItemSubset HistoryViewModel::visibleSubset() const
{
    const QString query = searchQuery(m_searchText);
    SearchTrail &trail = currentTrail();
    if (query.isEmpty())
        return ItemSubset(trail.items);
    for (const Search &kept : std::as_const(trail.searches)) {
        if (kept.query == query)
            return trail.hitsOf(kept);
    }
    QByteArray foldedQuery = SearchFold::folded(query);
    // Every item that contains the longer query contains the shorter one: a query that extends
    // a kept one only needs to look among its hits.
    while (!trail.searches.isEmpty() && !foldedQuery.contains(trail.searches.last().foldedQuery))
        trail.searches.removeLast();
    QList<qsizetype> hits = matching(trail, foldedQuery);
    keepSearch({query, std::move(foldedQuery), std::move(hits)});
    return trail.hitsOf(trail.searches.last());
}

HistoryViewModel::SearchTrail &HistoryViewModel::currentTrail() const
{
    const qint64 revision = m_store.revision();
    const QString locale = QLocale().name();
    if (m_searchTrail
        && (m_searchTrail->revision != revision || m_searchTrail->tab != m_tab
            || m_searchTrail->kind != m_kind || m_searchTrail->locale != locale))
        releaseInBackground(std::exchange(m_searchTrail, std::nullopt));
    if (!m_searchTrail)
        m_searchTrail = SearchTrail {revision, m_tab, m_kind, locale, filteredItems(), {}, {}};
    return *m_searchTrail;
}

void HistoryViewModel::keepSearch(Search search) const
{
    // The oldest, shortest query goes when the trail is full: the unsearched items stay, and a
    // query that extends none of the others still extends them.
    if (m_searchTrail->searches.size() == kKeptSearches)
        m_searchTrail->searches.removeFirst();
    m_searchTrail->searches.append(std::move(search));
}

QList<ClipItem> HistoryViewModel::filteredItems() const
{
    const std::optional<CopyKind> only = m_kind.kind();
    // The whole list when nothing narrows it, in a copy of the model's own: the rows and the
    // searches keep it until the next change, and shared, the store's list would be copied whole
    // by the store's next edit, on a new copy's way into the database. Made here, the copy waits
    // for a view to read the list, which a hidden panel does a while after the change.
    if (m_tab == HistoryTab::history && !only) {
        QList<ClipItem> items = m_store.items();
        items.detach();
        return items;
    }
    QList<ClipItem> items;
    for (const ClipItem &item : m_store.items()) {
        if (m_tab == HistoryTab::pinned && !item.isPinned)
            continue;
        // The memo is asked only while a filter is in force.
        if (only && m_listMemo.kindOf(item) != *only)
            continue;
        items.append(item);
    }
    return items;
}

QList<qsizetype> HistoryViewModel::matching(SearchTrail &trail, const QByteArray &foldedQuery) const
{
    // Looked up once per list: the next first letter reads them side by side with the items.
    if (trail.foldedTexts.size() != trail.items.size()) {
        m_listMemo.useLocale(trail.locale);
        trail.foldedTexts.clear();
        trail.foldedTexts.reserve(trail.items.size());
        for (const ClipItem &item : std::as_const(trail.items))
            trail.foldedTexts.append(m_listMemo.foldedText(item));
    }
    const ItemSubset among = trail.lastHits();
    QList<qsizetype> hits;
    // Room for every item up front: growing the list step by step moves the hits again and again.
    hits.reserve(among.size());
    for (qsizetype index = 0; index < among.size(); ++index) {
        const qsizetype position = among.basePosition(index);
        if (SearchFold::contains(trail.foldedTexts.at(position), foldedQuery))
            hits.append(position);
    }
    return hits;
}

std::optional<ClipItem> HistoryViewModel::selectedItem() const
{
    if (m_selectedID.isEmpty())
        return std::nullopt;
    const ItemSubset items = visibleSubset();
    const std::optional<qsizetype> position = items.indexOf(m_selectedID);
    if (!position)
        return std::nullopt;
    return items.at(*position);
}

QVariant HistoryViewModel::selectedItemValue() const
{
    return QmlOptional::toVariant(selectedItem());
}

int HistoryViewModel::pinnedCount() const
{
    const QList<ClipItem> &items = m_store.items();
    return int(std::count_if(
        items.cbegin(), items.cend(), [](const ClipItem &item) { return item.isPinned; }));
}

int HistoryViewModel::itemCount() const
{
    return int(m_store.items().size());
}

QString HistoryViewModel::searchQuery(QStringView searchText)
{
    return Whitespace::trimmedSpacesAndTabs(searchText).toString();
}

void HistoryViewModel::selectFirstVisible()
{
    const ItemSubset items = visibleSubset();
    setSelectedID(items.isEmpty() ? QString() : items.first().id);
}

void HistoryViewModel::activate(const ClipItem &item)
{
    if (m_lastClickID == item.id && m_lastClickAt.isValid()
        && std::chrono::milliseconds(m_lastClickAt.elapsed()) <= m_timing.doubleClickInterval()) {
        m_lastClickID.reset();
        callIfInstalled(m_callbacks.onPaste, item);
        return;
    }
    m_lastClickID = item.id;
    m_lastClickAt.start();
    setSelectedID(item.id);
}

void HistoryViewModel::moveSelection(qint64 offset)
{
    const ItemSubset items = visibleSubset();
    if (items.isEmpty())
        return;
    const std::optional<qsizetype> position = items.indexOf(m_selectedID);
    if (!position) {
        setSelectedID(items.first().id);
        return;
    }
    setSelectedID(items.at(movedPosition(*position, offset, items.size())).id);
}

void HistoryViewModel::deleteItem(const ClipItem &item)
{
    const std::optional<qsizetype> position = visibleSubset().indexOf(item.id);
    const bool wasSelected = !m_selectedID.isEmpty() && m_selectedID == item.id;
    m_store.deleteItem(item);
    if (!wasSelected)
        return;
    const ItemSubset items = visibleSubset();
    if (items.isEmpty())
        setSelectedID(QString());
    else if (!position)
        setSelectedID(items.first().id);
    else
        setSelectedID(items.at(std::min(*position, items.size() - 1)).id);
}

void HistoryViewModel::pasteSelected()
{
    if (const std::optional<ClipItem> selected = selectedItem())
        callIfInstalled(m_callbacks.onPaste, *selected);
}

void HistoryViewModel::preview(const ClipItem &item)
{
    if (item.kind != ClipKind::image)
        return;
    setSelectedID(item.id);
    setPreviewItem(item);
    setPreviewIsLatched(true);
}

void HistoryViewModel::openPreview()
{
    const std::optional<ClipItem> selected = selectedItem();
    if (!selected || selected->kind != ClipKind::image)
        return;
    setPreviewItem(selected);
    setPreviewIsLatched(false);
}

void HistoryViewModel::latchPreview()
{
    if (m_previewItem)
        setPreviewIsLatched(true);
}

void HistoryViewModel::movePreview(qint64 offset)
{
    const ItemSubset items = visibleSubset();
    const std::optional<qsizetype> position = items.indexOf(m_selectedID);
    if (m_selectedID.isEmpty() || !position)
        return;
    const qsizetype step = offset < 0 ? -1 : 1;
    for (qsizetype next = *position + step; next >= 0 && next < items.size(); next += step) {
        const ClipItem &item = items.at(next);
        if (item.kind == ClipKind::image) {
            setSelectedID(item.id);
            setPreviewItem(item);
            return;
        }
    }
}

void HistoryViewModel::showNotice(const QString &message, const std::optional<QString> &detail)
{
    setNotice(HistoryNotice {message, detail});
    // Restarting cancels the pending clear: the notice goes a full duration after the latest.
    m_noticeTimer.start();
}

void HistoryViewModel::requestClear()
{
    if (m_store.items().isEmpty())
        return;
    setPreviewItem(std::nullopt);
    setPreviewIsLatched(false);
    setIsConfirmingClear(true);
}

void HistoryViewModel::confirmClear(bool includingPinned)
{
    setIsConfirmingClear(false);
    Async::onMainThread(
        [model = QPointer(this), store = &m_store, thumbnails = m_thumbnails,
            includingPinned]() -> QCoro::Task<> {
            QCoro::Task<> clearing = store->clear(includingPinned);
            co_await std::move(clearing);
            // Emptied also when the database refused the clear: the pictures are cheap to decode
            // again, and stale ones of deleted files are not.
            thumbnails->removeAll();
            if (model)
                model->selectFirstVisible();
        },
        lcHistory());
}

void HistoryViewModel::grantAccessibility()
{
    if (m_callbacks.onGrantAccessibility)
        m_callbacks.onGrantAccessibility();
}

void HistoryViewModel::reset()
{
    {
        // The search text, the tab and the kind each change the entries; the list is built once,
        // for the state they end in, when openCount moves below.
        const QScopedValueRollback holdEntries(m_holdsEntryRefresh, true);
        setSearchText(QString());
        resetList();
        setIsConfirmingClear(false);
        setPreviewItem(std::nullopt);
        setPreviewIsLatched(false);
        m_noticeTimer.stop();
        setNotice(std::nullopt);
        selectFirstVisible();
    }
    // Notifies at every opening, with no comparison: the list scrolls the selection into view on
    // this signal, and the entry model follows it.
    ++m_openCount;
    Q_EMIT openCountChanged();
}
