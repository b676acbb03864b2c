#pragma once

#include <QByteArray>

#include <optional>

struct UpdateConfiguration;

// What "sorrelwick --build-info" prints, and reads back from another build: every build answers
// it before any window or single-instance claim, so the updater can ask a new version whether it
// starts here and which build it is.
namespace BuildInfo {

inline constexpr const char *option = "--build-info";

QByteArray text(const UpdateConfiguration &configuration);
// The build the text names; nothing when it names none.
std::optional<qint64> build(const QByteArray &text);

} // namespace BuildInfo
