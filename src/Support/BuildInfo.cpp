/*
 * Writes and parses a one-line build text; the pattern in build() has to follow the format in
 * text().
 */
#include "Support/BuildInfo.h"

#include <QRegularExpression>

namespace BuildInfo {

QByteArray text(const QString &version, qint64 build)
{
    return QStringLiteral("Sorrelwick %1 build %2\n").arg(version).arg(build).toUtf8();
}

std::optional<qint64> build(const QByteArray &text)
{
    // At most 18 digits, so the number fits a qint64; zero and leading zeros do not match.
    static const QRegularExpression line(
        QStringLiteral("^Sorrelwick \\S+ build ([1-9][0-9]{0,17})\\n?$"));
    const auto match = line.match(QString::fromUtf8(text));
    return match.hasMatch() ? std::optional(match.captured(1).toLongLong()) : std::nullopt;
}

} // namespace BuildInfo
