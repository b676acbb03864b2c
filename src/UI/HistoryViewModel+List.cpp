#include "UI/HistoryViewModel.h"

#include "Platform/Defaults.h"
#include "Services/FileCheck.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"

namespace {

constexpr qint64 kDefaultHistoryCap = 500;

} // namespace

void HistoryViewModel::resetList()
{
    setTab(HistoryTab::history);
    setKind(KindFilter::any());
    setIsKindMenuOpen(false);
    QSet<QString> storedIds;
    for (const ClipItem &item : m_store.items())
        storedIds.insert(item.id);
    m_listMemo.keepOnly(storedIds);
    m_fileCheck.refresh();
    m_fileCheck.prune(storedIds);
    refreshRecording();
}

void HistoryViewModel::refreshRecording()
{
    setIsRecording(m_defaults.boolValue(Preferences::recordingEnabled));
    const qint64 cap = m_defaults.integer(Preferences::historyCap);
    setHistoryCap(cap < 1 ? kDefaultHistoryCap : cap);
}
