/*
 * Fills two caches on first need, both keyed by item id: copy kinds, which hold in any locale, and
 * folded texts, which belong to the locale last named. Changing the locale therefore empties only
 * the folded texts.
 */
#include "UI/ListMemo.h"

#include "Support/SearchFold.h"

#include <QLocale>

CopyKind ListMemo::kindOf(const ClipItem &item)
{
    const auto known = m_kinds.constFind(item.id);
    if (known != m_kinds.constEnd())
        return *known;
    const CopyKind kind = item.copyKind();
    m_kinds.insert(item.id, kind);
    return kind;
}

// The reference points into the hash, so a later insertion or removal can invalidate it: use it
// before folding another item.
const QByteArray &ListMemo::foldedText(const ClipItem &item)
{
    auto known = m_foldedTexts.find(item.id);
    if (known == m_foldedTexts.end())
        known = m_foldedTexts.insert(item.id, SearchFold::folded(item.searchableText()));
    return *known;
}

void ListMemo::keepFoldedTexts(const QString &localeName, const QHash<QString, QByteArray> &texts)
{
    // Moves to the current default locale first, so texts folded before a language change are
    // refused even when no search has run since.
    useLocale(QLocale().name());
    if (localeName != m_foldLocale)
        return;
    // A text folded here in the meantime is the same; it stays.
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (!m_foldedTexts.contains(text.key()))
            m_foldedTexts.insert(text.key(), text.value());
    }
}

void ListMemo::keepOnly(const QSet<QString> &ids)
{
    m_kinds.removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
    m_foldedTexts.removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
}

void ListMemo::useLocale(const QString &localeName)
{
    if (localeName == m_foldLocale)
        return;
    m_foldedTexts.clear();
    m_foldLocale = localeName;
}
