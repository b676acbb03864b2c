#include "UI/RowDiff.h"

#include <QHash>

#include <algorithm>

namespace {

// Each removal, move and insertion is a step of its own that costs a view a pass over its rows;
// past this many, replacing every row at once is cheaper. A capture, a paste or a deletion takes
// one step, a narrowing keystroke one per run of rows it hides.
constexpr qsizetype kMostSteps = 64;

// Each id's position; nothing when an id repeats.
template<typename Key>
std::optional<QHash<Key, qsizetype>> positions(const QList<Key> &ids)
{
    QHash<Key, qsizetype> found;
    found.reserve(ids.size());
    for (qsizetype index = 0; index < ids.size(); ++index)
        found.insert(ids.at(index), index);
    if (found.size() != ids.size())
        return std::nullopt;
    return found;
}

// Which entries of ranks keep their place: a longest increasing run (not necessarily contiguous),
// so that every other entry moves.
QList<bool> longestIncreasing(const QList<qsizetype> &ranks)
{
    // tails[k]: the index into ranks of the smallest last rank of an increasing run of length k+1.
    QList<qsizetype> tails;
    QList<qsizetype> previous(ranks.size(), -1);
    for (qsizetype index = 0; index < ranks.size(); ++index) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), ranks.at(index),
            [&ranks](qsizetype tail, qsizetype rank) { return ranks.at(tail) < rank; });
        if (place != tails.begin())
            previous[index] = *(place - 1);
        if (place == tails.end())
            tails.append(index);
        else
            *place = index;
    }
    QList<bool> stays(ranks.size(), false);
    for (qsizetype index = tails.isEmpty() ? -1 : tails.last(); index >= 0;
         index = previous.at(index))
        stays[index] = true;
    return stays;
}

template<typename Range>
QList<Range> runsOf(qsizetype count, const auto &isInRun)
{
    QList<Range> runs;
    for (qsizetype index = 0; index < count; ++index) {
        if (!isInRun(index))
            continue;
        if (!runs.isEmpty() && runs.last().last == index - 1)
            runs.last().last = index;
        else
            runs.append({index, index});
    }
    return runs;
}

// Whether every id of shorter stands in longer in the same order, and which rows of longer are
// not in shorter: one walk, with no hashing, for the common edits that only hide or only add
// rows (a narrowing or widening keystroke, a capture, a deletion).
template<typename Key>
std::optional<QList<bool>> extraRows(const QList<Key> &longer, const QList<Key> &shorter)
{
    QList<bool> extra(longer.size(), true);
    qsizetype matched = 0;
    for (qsizetype index = 0; index < longer.size() && matched < shorter.size(); ++index) {
        if (longer.at(index) == shorter.at(matched)) {
            extra[index] = false;
            ++matched;
        }
    }
    if (matched < shorter.size())
        return std::nullopt;
    return extra;
}

// The runs of ids that other lacks, while they are few enough for a diff; nothing past that.
template<typename Range, typename Key>
std::optional<QList<Range>> fewRunsMissing(
    const QList<Key> &ids, const QHash<Key, qsizetype> &other)
{
    QList<Range> runs;
    for (qsizetype index = 0; index < ids.size(); ++index) {
        if (other.contains(ids.at(index)))
            continue;
        if (!runs.isEmpty() && runs.last().last == index - 1)
            runs.last().last = index;
        else if (runs.size() == kMostSteps)
            return std::nullopt;
        else
            runs.append({index, index});
    }
    return runs;
}

bool isSmallEnough(const RowDiff &diff, qsizetype newOrMoved, qsizetype rows)
{
    const qsizetype steps = diff.removals.size() + diff.moves.size() + diff.insertions.size();
    return steps <= kMostSteps && 2 * newOrMoved <= rows;
}

template<typename Key>
std::optional<RowDiff> removalsOrInsertionsOnly(const QList<Key> &before, const QList<Key> &after)
{
    RowDiff diff;
    if (before.size() >= after.size()) {
        const std::optional<QList<bool>> removed = extraRows(before, after);
        if (!removed)
            return std::nullopt;
        diff.removals = runsOf<RowDiff::Removal>(
            before.size(), [&](qsizetype index) { return removed->at(index); });
        std::reverse(diff.removals.begin(), diff.removals.end());
    } else {
        const std::optional<QList<bool>> inserted = extraRows(after, before);
        if (!inserted)
            return std::nullopt;
        diff.insertions = runsOf<RowDiff::Insertion>(
            after.size(), [&](qsizetype index) { return inserted->at(index); });
    }
    return diff;
}

template<typename Key>
std::optional<RowDiff> diffBetween(const QList<Key> &before, const QList<Key> &after)
{
    if (std::optional<RowDiff> simple = removalsOrInsertionsOnly(before, after)) {
        const qsizetype inserted = std::max(after.size() - before.size(), qsizetype(0));
        if (isSmallEnough(*simple, inserted, after.size()))
            return simple;
        return std::nullopt;
    }
    // A first letter typed or taken back hides or brings back rows scattered through a long
    // list: more runs than a diff may have. The side that grew shows it first, and the other
    // side's positions are then never worked out.
    using Removal = RowDiff::Removal;
    using Insertion = RowDiff::Insertion;
    std::optional<QHash<Key, qsizetype>> oldPositions;
    std::optional<QHash<Key, qsizetype>> newPositions;
    std::optional<QList<Removal>> removals;
    std::optional<QList<Insertion>> insertions;
    const auto findRemovals = [&] {
        newPositions = positions(after);
        if (newPositions)
            removals = fewRunsMissing<Removal>(before, *newPositions);
        return removals.has_value();
    };
    const auto findInsertions = [&] {
        oldPositions = positions(before);
        if (oldPositions)
            insertions = fewRunsMissing<Insertion>(after, *oldPositions);
        return insertions.has_value();
    };
    const bool found = after.size() > before.size() ? findInsertions() && findRemovals()
                                                    : findRemovals() && findInsertions();
    if (!found)
        return std::nullopt;

    RowDiff diff;
    // Reported from the bottom up, so each removal leaves the rows above it where they were.
    diff.removals = std::move(*removals);
    std::reverse(diff.removals.begin(), diff.removals.end());
    diff.insertions = std::move(*insertions);

    QList<Key> current;
    QList<qsizetype> ranks;
    for (const Key &id : before) {
        if (const auto position = newPositions->constFind(id); position != newPositions->cend()) {
            current.append(id);
            ranks.append(*position);
        }
    }
    const QList<bool> stays = longestIncreasing(ranks);
    const qsizetype moving = std::count(stays.cbegin(), stays.cend(), false);
    const qsizetype inserted = after.size() - current.size();
    if (diff.removals.size() + moving + diff.insertions.size() > kMostSteps
        || 2 * (moving + inserted) > after.size())
        return std::nullopt;

    // The rows that move, in their new order, each placed just below the row that will precede
    // it; the rows placed so far are then in their new order among themselves.
    QList<Key> moved;
    for (qsizetype index = 0; index < current.size(); ++index) {
        if (!stays.at(index))
            moved.append(current.at(index));
    }
    std::sort(moved.begin(), moved.end(), [&](const Key &a, const Key &b) {
        return newPositions->value(a) < newPositions->value(b);
    });
    for (const Key &id : moved) {
        const qsizetype from = current.indexOf(id);
        qsizetype to = 0;
        for (qsizetype above = newPositions->value(id) - 1; above >= 0; --above) {
            const qsizetype at = current.indexOf(after.at(above));
            if (at >= 0) {
                to = at < from ? at + 1 : at;
                break;
            }
        }
        if (to != from) {
            diff.moves.append({from, to});
            current.move(from, to);
        }
    }
    return diff;
}

} // namespace

std::optional<RowDiff> RowDiff::between(
    const QList<QStringView> &before, const QList<QStringView> &after)
{
    return diffBetween(before, after);
}

std::optional<RowDiff> RowDiff::between(const QList<qint64> &before, const QList<qint64> &after)
{
    return diffBetween(before, after);
}

std::optional<RowDiff> RowDiff::between(const QList<QString> &before, const QList<QString> &after)
{
    const auto views
        = [](const QList<QString> &ids) { return QList<QStringView>(ids.cbegin(), ids.cend()); };
    return between(views(before), views(after));
}
