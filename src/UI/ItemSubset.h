#pragma once

#include "Models/ClipItem.h"

#include <QList>
#include <QString>

#include <iterator>
#include <optional>

// Some items of a shared list, in the list's order, read in place: a search over thousands of
// items keeps the positions of its hits instead of copies of them. Copying an item touches about
// ten shared strings and lists spread over the heap; a position is one integer. The subset holds
// its list, so it stays valid however the list it was made from is changed or freed.
class ItemSubset final {
public:
    ItemSubset() = default;
    // Every item of items.
    explicit ItemSubset(QList<ClipItem> items)
        : m_base(std::move(items))
    {
    }
    // The items of base at positions, which rise and lie inside base.
    ItemSubset(QList<ClipItem> base, QList<qsizetype> positions)
        : m_base(std::move(base))
        , m_positions(std::move(positions))
        , m_isWhole(false)
    {
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ClipItem;
        using difference_type = qsizetype;
        using pointer = const ClipItem *;
        using reference = const ClipItem &;

        Iterator() = default;
        Iterator(const ItemSubset *subset, qsizetype index)
            : m_subset(subset)
            , m_index(index)
        {
        }
        reference operator*() const { return m_subset->at(m_index); }
        pointer operator->() const { return &m_subset->at(m_index); }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const Iterator &a, const Iterator &b)
        {
            return a.m_index == b.m_index;
        }

    private:
        const ItemSubset *m_subset = nullptr;
        qsizetype m_index = 0;
    };

    qsizetype size() const { return m_isWhole ? m_base.size() : m_positions.size(); }
    bool isEmpty() const { return size() == 0; }
    const ClipItem &at(qsizetype index) const { return m_base.at(basePosition(index)); }
    const ClipItem &first() const { return at(0); }
    const ClipItem &last() const { return at(size() - 1); }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // The list the items are read from, and where the index-th item of the subset lies in it.
    const QList<ClipItem> &base() const { return m_base; }
    qsizetype basePosition(qsizetype index) const
    {
        return m_isWhole ? index : m_positions.at(index);
    }
    // The index in the subset of the item with id; nothing when the subset lacks it.
    std::optional<qsizetype> indexOf(const QString &id) const;
    // The items as a list of their own: the base list itself, shared, when the subset is whole.
    QList<ClipItem> toList() const;

private:
    QList<ClipItem> m_base;
    QList<qsizetype> m_positions;
    bool m_isWhole = true;
};
