#include "UI/ListMemo.h"

CopyKind ListMemo::kindOf(const ClipItem &item)
{
    const auto known = m_kinds.constFind(item.id);
    if (known != m_kinds.constEnd())
        return *known;
    const CopyKind kind = item.copyKind();
    m_kinds.insert(item.id, kind);
    return kind;
}

void ListMemo::keepOnly(const QSet<QString> &ids)
{
    m_kinds.removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
}
