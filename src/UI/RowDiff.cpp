#include "UI/RowDiff.h"

#include <QHash>

#include <algorithm>

namespace {

// Each move is reported on its own and costs a view a relayout; past this many, one reset is
// cheaper. A capture or a paste moves one row.
constexpr qsizetype kMostMoves = 64;

// Each id's position; nothing when an id repeats.
std::optional<QHash<QString, qsizetype>> positions(const QList<QString> &ids)
{
    QHash<QString, qsizetype> found;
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

} // namespace

std::optional<RowDiff> RowDiff::between(const QList<QString> &before, const QList<QString> &after)
{
    const std::optional<QHash<QString, qsizetype>> oldPositions = positions(before);
    const std::optional<QHash<QString, qsizetype>> newPositions = positions(after);
    if (!oldPositions || !newPositions)
        return std::nullopt;

    RowDiff diff;
    // Reported from the bottom up, so each removal leaves the rows above it where they were.
    diff.removals = runsOf<Removal>(
        before.size(), [&](qsizetype index) { return !newPositions->contains(before.at(index)); });
    std::reverse(diff.removals.begin(), diff.removals.end());
    diff.insertions = runsOf<Insertion>(
        after.size(), [&](qsizetype index) { return !oldPositions->contains(after.at(index)); });

    QList<QString> current;
    QList<qsizetype> ranks;
    for (const QString &id : before) {
        if (const auto position = newPositions->constFind(id); position != newPositions->cend()) {
            current.append(id);
            ranks.append(*position);
        }
    }
    const QList<bool> stays = longestIncreasing(ranks);
    const qsizetype moving = std::count(stays.cbegin(), stays.cend(), false);
    const qsizetype inserted = after.size() - current.size();
    if (moving > kMostMoves || 2 * (moving + inserted) > after.size())
        return std::nullopt;

    // The rows that move, in their new order, each placed just below the row that will precede
    // it; the rows placed so far are then in their new order among themselves.
    QList<QString> moved;
    for (qsizetype index = 0; index < current.size(); ++index) {
        if (!stays.at(index))
            moved.append(current.at(index));
    }
    std::sort(moved.begin(), moved.end(), [&](const QString &a, const QString &b) {
        return newPositions->value(a) < newPositions->value(b);
    });
    for (const QString &id : moved) {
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
