#pragma once

#include "Models/ClipItem.h"
#include "Models/CopyKind.h"
#include "UI/HistoryTab.h"
#include "UI/KindFilter.h"
#include "UI/ListEntry.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// One result kept with the key it was worked out for; a result for another key replaces it.
template<typename Key, typename Value>
class KeyedResult final {
public:
    // The kept result when it was worked out for key, else nothing.
    const Value *find(const Key &key) const
    {
        return m_kept && m_kept->first == key ? &m_kept->second : nullptr;
    }
    const Value &keep(Key key, Value value)
    {
        m_kept.emplace(std::move(key), std::move(value));
        return m_kept->second;
    }
    // Gives up the kept result, so that the caller decides where it is freed.
    std::optional<std::pair<Key, Value>> take() { return std::exchange(m_kept, std::nullopt); }

private:
    std::optional<std::pair<Key, Value>> m_kept;
};

// What the list side of the history view model works out once and keeps. It is a cache, not
// state: writing it never redraws anything. Main thread only, like its model.
class ListMemo final {
public:
    // What the list entries depend on besides the visible items themselves.
    struct EntriesKey {
        qint64 revision = 0;
        HistoryTab tab = HistoryTab::history;
        KindFilter kind;
        QString query;
        qint64 cap = 0;
        // The local date of the read: the groups move on at midnight.
        QDate today;

        friend bool operator==(const EntriesKey &, const EntriesKey &) = default;
    };

    struct CountsKey {
        qint64 revision = 0;
        HistoryTab tab = HistoryTab::history;

        friend bool operator==(const CountsKey &, const CountsKey &) = default;
    };

    // The items of one tab by copy kind (indexed by the CopyKind's value), and all of them.
    struct KindCounts {
        std::array<qint64, allCopyKinds.size()> byKind {};
        qint64 total = 0;
    };

    // The copy kind of item, worked out on first need and then kept by item id: an item's copy
    // kind never changes while it is stored.
    CopyKind kindOf(const ClipItem &item);
    // The searchable text of item in the search's folded form (SearchFold), worked out on first
    // need and kept by item id, like the copy kind: the text never changes while it is stored.
    const QByteArray &foldedText(const ClipItem &item);
    // Lower case differs between languages: a search first names the user's locale, and the
    // folded texts of another are forgotten.
    void useLocale(const QString &localeName);
    // Keeps folded texts worked out elsewhere (off the main thread) for the locale named, unless
    // the memo has moved to another locale since.
    void keepFoldedTexts(const QString &localeName, const QHash<QString, QByteArray> &texts);
    // Forgets the copy kinds and folded texts of items whose id is not in ids.
    void keepOnly(const QSet<QString> &ids);

    const QHash<QString, CopyKind> &kinds() const { return m_kinds; }
    const QHash<QString, QByteArray> &foldedTexts() const { return m_foldedTexts; }
    // The entries of the last build with a search, and those of the last build without one:
    // taking back the last letter of a search shows the list it left without building it again.
    KeyedResult<EntriesKey, QList<ListEntry>> &entries(bool searching)
    {
        return searching ? m_searchEntries : m_entries;
    }
    KeyedResult<CountsKey, KindCounts> &counts() { return m_counts; }

private:
    QHash<QString, CopyKind> m_kinds;
    QHash<QString, QByteArray> m_foldedTexts;
    // The locale the folded texts were made in: lower case differs between languages.
    QString m_foldLocale;
    KeyedResult<EntriesKey, QList<ListEntry>> m_entries;
    KeyedResult<EntriesKey, QList<ListEntry>> m_searchEntries;
    KeyedResult<CountsKey, KindCounts> m_counts;
};
