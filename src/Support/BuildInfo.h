#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What "sorrelwick --build-info" prints, and reads back from another build: every build answers
// it before any window or single-instance claim, so the updater can ask a new version whether it
// starts here and which build it is.
namespace BuildInfo {

inline constexpr const char *option = "--build-info";

// The text of the given version and build.
QByteArray text(const QString &version, qint64 build);
// The build the text names; nothing when it names none.
std::optional<qint64> build(const QByteArray &text);

} // namespace BuildInfo
