#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The row changes that turn a list of unique ids into another, in the order a list model reports
// them: removals, then moves, then insertions. Each step's rows are counted in the list as the
// steps before it left it, so replaying the steps one by one on the old list gives the new one.
struct RowDiff {
    // Rows first to last (inclusive) leave.
    struct Removal {
        qsizetype first = 0;
        qsizetype last = 0;
        friend bool operator==(const Removal &, const Removal &) = default;
    };
    // The row at from moves so that it stands at to once it has moved.
    struct Move {
        qsizetype from = 0;
        qsizetype to = 0;
        friend bool operator==(const Move &, const Move &) = default;
    };
    // The new list's rows first to last come in at the same places.
    struct Insertion {
        qsizetype first = 0;
        qsizetype last = 0;
        friend bool operator==(const Insertion &, const Insertion &) = default;
    };

    QList<Removal> removals;
    QList<Move> moves;
    QList<Insertion> insertions;

    // The steps from before to after, moving as few rows as possible. Nothing when most rows of
    // after would be new or moved, or when the steps would be more than a few dozen: then
    // replacing the whole list tells a view more cheaply; nothing either when rows move and an
    // id repeats in either list, which leaves open which row moved.
    // The ids are views: the strings they look into outlive the call. Views cost a list of
    // thousands of rows no counted copies of its ids.
    static std::optional<RowDiff> between(
        const QList<QStringView> &before, const QList<QStringView> &after);
    // The same with unique numbers standing for the ids, which hash and compare in a fraction
    // of the time strings take.
    static std::optional<RowDiff> between(const QList<qint64> &before, const QList<qint64> &after);
    static std::optional<RowDiff> between(
        const QList<QString> &before, const QList<QString> &after);
};
