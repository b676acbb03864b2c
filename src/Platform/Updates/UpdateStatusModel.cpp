/*
 * Static factories build a complete State for each step, and show() replaces the old one whole, so
 * one changed() covers every property. dismiss() only emits a signal and leaves the state as it
 * was.
 */
#include "Platform/Updates/UpdateStatusModel.h"

#include "Platform/LocaleFormat.h"

UpdateStatusModel::State UpdateStatusModel::checking()
{
    return {.title = QStringLiteral("Checking for updates…"),
        .line = QStringLiteral("Looking for a newer version of Sorrelwick."),
        .isBusy = true};
}

UpdateStatusModel::State UpdateStatusModel::upToDate(const QString &version)
{
    return {.title = QStringLiteral("You're up to date"),
        .line = QStringLiteral("Sorrelwick %1 is the newest version.").arg(version)};
}

UpdateStatusModel::State UpdateStatusModel::problem(const QString &title, const QString &line)
{
    return {.title = title, .line = line};
}

UpdateStatusModel::State UpdateStatusModel::downloading(qint64 received, qint64 total)
{
    // A total of zero or less counts as unknown: the line then gives only the received size and
    // progress stays 0.
    const bool sized = total > 0;
    // 3,000,000 of 12,000,000 bytes reads "3 MB of 12 MB" with progress 0.25.
    return {.title = QStringLiteral("Downloading the update"),
        .line = sized ? QStringLiteral("%1 of %2")
                            .arg(LocaleFormat::byteCount(received), LocaleFormat::byteCount(total))
                      : LocaleFormat::byteCount(received),
        .isBusy = true,
        .showsProgress = true,
        .progress = sized ? qBound(0.0, qreal(received) / qreal(total), 1.0) : 0};
}

void UpdateStatusModel::show(const State &state)
{
    if (state == m_state)
        return;
    // Stored before the signal, as bindings read the getters when it arrives.
    m_state = state;
    Q_EMIT changed();
}

void UpdateStatusModel::dismiss()
{
    Q_EMIT dismissed();
}
