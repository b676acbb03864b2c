/*
 * Turns an access state or a trust flag, together with the session's capabilities, into a finished
 * card: the title is fixed here, the rest comes from SessionTexts.
 */
#include "Settings/PermissionCardState.h"

#include "Support/SessionTexts.h"

namespace {

PermissionCardState cardOf(const QString &title, const SessionTexts::Card &card)
{
    // The braces fill the fields by position, so these values must keep the order in which the
    // struct declares them.
    return {title, card.detail, card.status, card.needsYou};
}

} // namespace

PermissionCardState PermissionCardState::clipboard(
    ClipboardMonitor::AccessState access, const SessionCapabilities &session)
{
    return cardOf(QStringLiteral("Clipboard access"),
        SessionTexts::clipboardCard(access == ClipboardMonitor::AccessState::allowed, session));
}

PermissionCardState PermissionCardState::automaticPasting(
    bool trusted, const SessionCapabilities &session)
{
    return cardOf(QStringLiteral("Automatic pasting"), SessionTexts::pastingCard(trusted, session));
}
