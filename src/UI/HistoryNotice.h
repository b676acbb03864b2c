#pragma once

#include <QString>

#include <optional>

// A passing message of the history window, such as the files of an item having gone.
struct HistoryNotice {
    QString message;
    std::optional<QString> detail;

    friend bool operator==(const HistoryNotice &, const HistoryNotice &) = default;
};
