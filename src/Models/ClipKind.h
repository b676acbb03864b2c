#pragma once

#include <QString>

#include <array>
#include <optional>

// The kind of content a history item stores; kept in the database by its raw value.
enum class ClipKind {
    text,
    command,
    image,
    file,
    html,
};

inline constexpr std::array<ClipKind, 5> allClipKinds {
    ClipKind::text,
    ClipKind::command,
    ClipKind::image,
    ClipKind::file,
    ClipKind::html,
};

QString rawValue(ClipKind kind);
// Nothing for text other than the five raw values (letter case included).
std::optional<ClipKind> clipKindFromRawValue(QStringView rawValue);
