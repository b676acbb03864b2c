/*
 * Builds the texts, buttons and progress of each dialog state, and holds the state being shown.
 * The static functions only make a State; show stores it and announces the change. The user's
 * choices come back through choosePrimary, chooseSecondary and escape, which emit a signal only if
 * the current state has the button, so an empty label means no such choice.
 */
#include "Updates/Platform/UpdateStatusModel.h"

#include "Platform/Support/LocaleFormat.h"

namespace {

const QString cancel = QStringLiteral("Cancel");
const QString ok = QStringLiteral("OK");

} // namespace

UpdateStatusModel::State UpdateStatusModel::checking()
{
    return {.title = QStringLiteral("Checking for updates…"),
        .line = QStringLiteral("Looking for a newer version of Sorrelwick."),
        .secondaryButton = cancel};
}

UpdateStatusModel::State UpdateStatusModel::upToDate(const QString &version)
{
    return {.title = QStringLiteral("You're up to date"),
        .line = QStringLiteral("Sorrelwick %1 is the newest version.").arg(version),
        .primaryButton = ok};
}

UpdateStatusModel::State UpdateStatusModel::problem(const QString &title, const QString &line)
{
    return {.title = title, .line = line, .primaryButton = ok};
}

UpdateStatusModel::State UpdateStatusModel::installing()
{
    // With neither button set, Escape does nothing in this state.
    return {.title = QStringLiteral("Installing the update"),
        .line = QStringLiteral("This takes a moment.")};
}

UpdateStatusModel::State UpdateStatusModel::installed(const QString &version)
{
    return {.title = QStringLiteral("Sorrelwick %1 is installed").arg(version),
        .line = QStringLiteral("It starts the next time you open Sorrelwick."),
        .primaryButton = QStringLiteral("Relaunch now"),
        .secondaryButton = QStringLiteral("Later")};
}

UpdateStatusModel::State UpdateStatusModel::downloading(qint64 received, qint64 total)
{
    // The total may be unknown, given as -1 when the download starts; the line then shows only the
    // bytes received and progress stays 0. With 50 of 200 bytes progress is 0.25, and receiving
    // more than the total stops at 1.
    const bool sized = total > 0;
    return {.title = QStringLiteral("Downloading the update"),
        .line = sized ? QStringLiteral("%1 of %2")
                            .arg(LocaleFormat::byteCount(received), LocaleFormat::byteCount(total))
                      : LocaleFormat::byteCount(received),
        .secondaryButton = cancel,
        .showsProgress = true,
        .progress = sized ? qBound(0.0, qreal(received) / qreal(total), 1.0) : 0};
}

void UpdateStatusModel::show(const State &state)
{
    // An equal state emits nothing, so repeated reports do not refresh the view.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

void UpdateStatusModel::choosePrimary()
{
    if (!m_state.primaryButton.isEmpty())
        Q_EMIT primaryChosen();
}

void UpdateStatusModel::chooseSecondary()
{
    if (!m_state.secondaryButton.isEmpty())
        Q_EMIT secondaryChosen();
}

void UpdateStatusModel::escape()
{
    // Escape takes the milder choice: Later instead of Relaunch now, or OK where that is the only
    // button.
    if (m_state.secondaryButton.isEmpty())
        choosePrimary();
    else
        chooseSecondary();
}
