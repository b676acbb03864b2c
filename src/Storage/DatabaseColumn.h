#pragma once

#include <QString>

#include <optional>

// One column of a table that a migration creates or adds. Names and types come from code only;
// the declared type is kept in the file as written, so SQLite's type affinity follows it.
struct DatabaseColumn {
    enum class Type { text, blob, integer, boolean, datetime };

    QString name;
    Type type = Type::text;
    bool primaryKey = false;
    bool notNull = false;
    bool unique = false;
    // A default must be a literal in SQL (it cannot be bound), so only whole numbers are offered.
    std::optional<qint64> defaultValue;
};
