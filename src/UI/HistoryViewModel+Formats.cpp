/*
 * Works out the formats line of the selected item. An item that needs its blobs gets the line from
 * an asynchronous read, kept by id in m_formats; others get it directly. followSelectionFormats()
 * starts a read when the selection moves to an item without a kept line, and until that read ends
 * selectedFormats() is empty.
 */
#include "UI/HistoryViewModel.h"

#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Services/HistoryStore.h"

#include <QPointer>

namespace {

// Text and command items tell rich text only with their blobs, which list copies lack.
bool needsBlobs(const ClipItem &item)
{
    return item.kind == ClipKind::text || item.kind == ClipKind::command;
}

} // namespace

QString HistoryViewModel::selectedFormats() const
{
    const std::optional<ClipItem> item = selectedItem();
    if (!item)
        return QString();
    return needsBlobs(*item) ? m_formats.value(item->id) : formatsLine(*item);
}

void HistoryViewModel::followSelectionFormats()
{
    Q_EMIT selectedFormatsChanged();
    const std::optional<ClipItem> item = selectedItem();
    const QString id = item ? item->id : QString();
    // Another value of the same item (pinned, used) keeps its read going.
    if (id == m_formatsID)
        return;
    m_formatsID = id;
    // A read still running for an earlier selection compares this number and drops its result:
    // with A as read 1 and B as read 2, A ends, finds 2 and keeps nothing.
    ++m_formatsRead;
    if (item && needsBlobs(*item) && !m_formats.contains(id))
        readFormats(*item);
}

void HistoryViewModel::readFormats(const ClipItem &item)
{
    Async::onMainThread(
        [model = QPointer(this), store = &m_store, item, read = m_formatsRead]() -> QCoro::Task<> {
            QCoro::Task<std::optional<ClipItem>> reading = store->readBlobs(item);
            const std::optional<ClipItem> full = co_await std::move(reading);
            if (!model || model->m_formatsRead != read || !full)
                co_return;
            model->m_formats.insert(item.id, formatsLine(*full));
            Q_EMIT model->selectedFormatsChanged();
        },
        lcHistory());
}
