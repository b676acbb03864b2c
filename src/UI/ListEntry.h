#pragma once

#include "Models/ClipItem.h"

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
// group's card without looking at the neighbouring entries.
struct ListRow {
    ClipItem item;
    bool isFirstInGroup = false;
    bool isLastInGroup = false;
    // The id of the row just above in the same group; none for the group's first row.
    std::optional<QString> previousID;

    friend bool operator==(const ListRow &, const ListRow &) = default;
};

// One entry of the history list: a group header or a row. Item ids are UUIDs and header ids start
// with "group-", so the ids of a list never collide. Copies share one immutable value, so lists
// of thousands of entries are copied, reordered and compared cheaply.
class ListEntry {
public:
    ListEntry(ListGroupHeader header)
        : m_value(std::make_shared<const Value>(std::move(header)))
    {
    }
    ListEntry(ListRow row)
        : m_value(std::make_shared<const Value>(std::move(row)))
    {
    }

    // The header's id, or the row's item id.
    const QString &id() const { return isHeader() ? header()->id : row()->item.id; }
    bool isHeader() const { return std::holds_alternative<ListGroupHeader>(*m_value); }
    // The header, or nothing for a row.
    const ListGroupHeader *header() const { return std::get_if<ListGroupHeader>(m_value.get()); }
    // The row, or nothing for a header.
    const ListRow *row() const { return std::get_if<ListRow>(m_value.get()); }

    friend bool operator==(const ListEntry &a, const ListEntry &b)
    {
        return a.m_value == b.m_value || *a.m_value == *b.m_value;
    }

private:
    using Value = std::variant<ListGroupHeader, ListRow>;

    std::shared_ptr<const Value> m_value;
};
