#pragma once

#include "Models/ClipItem.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// The header above a group of rows in the history list.
struct ListGroupHeader {
    // "group-" followed by the group's identifier ("group-today", "group-month-2025-3").
    QString id;
    QString title;
    // Shown beside the title; none for the Pinned group.
    std::optional<QString> detail;
    // Only the header of the first group.
    bool isFirst = false;

    friend bool operator==(const ListGroupHeader &, const ListGroupHeader &) = default;
};

// One item of the history list, with how it sits in its group, so that the list can shape each
// group's card without looking at the neighbouring entries. A row refers to its item by its
// position in the list the entries were made from, which all of them share: a list of thousands of
// rows is made, kept and freed without copying an item. The rows of a search show only some items
// of that list, so a row also holds where the row above it lies.
class ListRow {
public:
    // The item at index in items; previous is the position in items of the row just above in
    // the same group, none for the group's first row.
    ListRow(QList<ClipItem> items, qsizetype index, std::optional<qsizetype> previous,
        bool isLastInGroup)
        : m_items(std::move(items))
        , m_index(index)
        , m_previous(previous.value_or(kNone))
        , m_isLastInGroup(isLastInGroup)
    {
    }

    const ClipItem &item() const { return m_items.at(m_index); }
    // Whether the row refers into items, and where: rows of one list tell their items apart by
    // position.
    bool refersInto(const QList<ClipItem> &items) const
    {
        return m_items.constData() == items.constData();
    }
    const QList<ClipItem> &items() const { return m_items; }
    qsizetype position() const { return m_index; }
    bool isFirstInGroup() const { return m_previous == kNone; }
    bool isLastInGroup() const { return m_isLastInGroup; }
    // The id of the row just above in the same group; none for the group's first row.
    std::optional<QString> previousID() const
    {
        return isFirstInGroup() ? std::nullopt : std::optional(m_items.at(m_previous).id);
    }

    friend bool operator==(const ListRow &a, const ListRow &b)
    {
        const bool sameItem
            = (a.m_items.constData() == b.m_items.constData() && a.m_index == b.m_index)
            || a.item() == b.item();
        return sameItem && a.m_isLastInGroup == b.m_isLastInGroup
            && a.previousID() == b.previousID();
    }

private:
    static constexpr qsizetype kNone = -1;

    QList<ClipItem> m_items;
    qsizetype m_index;
    qsizetype m_previous;
    bool m_isLastInGroup;
};

// One entry of the history list: a group header or a row. Item ids are UUIDs and header ids start
// with "group-", so the ids of a list never collide. Entries are small values: a list of thousands
// is one allocation, and copied, reordered and compared cheaply.
class ListEntry {
public:
    ListEntry(ListGroupHeader header)
        : m_value(std::make_shared<const ListGroupHeader>(std::move(header)))
    {
    }
    ListEntry(ListRow row)
        : m_value(std::move(row))
    {
    }

    // The header's id, or the row's item id.
    const QString &id() const { return isHeader() ? header()->id : row()->item().id; }
    bool isHeader() const { return std::holds_alternative<SharedHeader>(m_value); }
    // The header, or nothing for a row.
    const ListGroupHeader *header() const
    {
        const SharedHeader *header = std::get_if<SharedHeader>(&m_value);
        return header ? header->get() : nullptr;
    }
    // The row, or nothing for a header.
    const ListRow *row() const { return std::get_if<ListRow>(&m_value); }

    friend bool operator==(const ListEntry &a, const ListEntry &b)
    {
        if (const ListGroupHeader *header = a.header())
            return b.header() && (header == b.header() || *header == *b.header());
        return b.row() && *a.row() == *b.row();
    }

private:
    using SharedHeader = std::shared_ptr<const ListGroupHeader>;

    std::variant<SharedHeader, ListRow> m_value;
};
