#pragma once

#include <array>

// The kind the user sees and filters by; derived from a history item, never stored.
enum class CopyKind {
    text,
    link,
    image,
    file,
    command,
    color,
};

inline constexpr std::array<CopyKind, 6> allCopyKinds {
    CopyKind::text,
    CopyKind::link,
    CopyKind::image,
    CopyKind::file,
    CopyKind::command,
    CopyKind::color,
};
