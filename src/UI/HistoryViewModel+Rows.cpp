/*
 * Supplies the list's rows with values an item alone cannot give, and passes row actions on.
 * connectRowValues(), called by the constructor, hands the entry model functions that ask this
 * object on demand, then refreshes only the affected roles after a file check or a panel opening.
 * Pinning goes straight to the store; the other actions go through m_callbacks.
 */
#include "UI/HistoryViewModel.h"

#include "Platform/Support/LocaleFormat.h"
#include "Services/HistoryStore.h"
#include "UI/HistoryRowValues.h"
#include "UI/ThumbnailImageProvider.h"

void HistoryViewModel::connectRowValues()
{
    m_entryModel->setRowContext({
        .isMissing = [this](const ClipItem &item) { return filesMissing(item); },
        .isFolder =
            [this](const ClipItem &item) {
                return HistoryRowValues::isFolderCopy(item, m_fileCheck.info(item));
            },
        .thumbnail =
            [this](const ClipItem &item) {
                const QUrl file = thumbnailURL(item);
                // The provider takes a local path, not a file URL; an empty URL is passed through
                // so the row has no picture to request.
                return file.isEmpty() ? QUrl() : ThumbnailImageProvider::url(file.toLocalFile());
            },
        .now = m_timing.now,
    });
    const QList<int> fileRoles {
        HistoryListModel::IsMissingRole, HistoryListModel::MetaRole, HistoryListModel::GlyphRole};
    const auto refreshFileRoles = [this, fileRoles] { m_entryModel->refreshRows(fileRoles); };
    connect(&m_fileCheck, &FileCheck::passiveChanged, this, refreshFileRoles);
    connect(&m_fileCheck, &FileCheck::actedChanged, this, refreshFileRoles);
    // Ages follow the clock only when the panel opens; nothing ticks while it shows.
    connect(this, &HistoryViewModel::openCountChanged, this,
        [this] { m_entryModel->refreshRows({HistoryListModel::AgeRole}); });
    // Taken before listening: the field starts false, which would be wrong for a store that
    // already holds, say, 3 items.
    m_storeHadItems = storeHasItems();
    connect(&m_store, &HistoryStore::revisionChanged, this, [this] {
        if (std::exchange(m_storeHadItems, storeHasItems()) != m_storeHadItems)
            Q_EMIT storeHasItemsChanged();
    });
}

bool HistoryViewModel::storeHasItems() const
{
    return !m_store.items().isEmpty();
}

QString HistoryViewModel::historyCapText() const
{
    return LocaleFormat::count(m_historyCap);
}

QVariantMap HistoryViewModel::kindCountTexts() const
{
    QVariantMap texts;
    // The inner count() is this model's own, per filter on the current tab; the outer one only
    // formats the number.
    for (const KindFilter filter : KindFilter::allCases())
        texts.insert(filter.name(), LocaleFormat::count(count(filter)));
    return texts;
}

void HistoryViewModel::togglePin(const ClipItem &item)
{
    m_store.togglePin(item);
}

void HistoryViewModel::paste(const ClipItem &item)
{
    // Calling an empty std::function throws, so this check lets the model run without a
    // controller.
    if (m_callbacks.onPaste)
        m_callbacks.onPaste(item);
}

void HistoryViewModel::openFiles(const ClipItem &item)
{
    if (m_callbacks.onOpenFiles)
        m_callbacks.onOpenFiles(item);
}

void HistoryViewModel::revealInFinder(const ClipItem &item)
{
    if (m_callbacks.onRevealInFinder)
        m_callbacks.onRevealInFinder(item);
}

void HistoryViewModel::dismiss()
{
    if (m_callbacks.onDismiss)
        m_callbacks.onDismiss();
}
