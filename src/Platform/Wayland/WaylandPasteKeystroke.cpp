/*
 * Types the paste key through whatever connection the callback returns, asked anew at each call,
 * since an earlier pointer may no longer be valid.
 */
#include "Platform/Wayland/WaylandPasteKeystroke.h"

#include "Platform/Wayland/WaylandClipboardConnection.h"

WaylandPasteKeystroke::WaylandPasteKeystroke(
    std::function<WaylandClipboardConnection *()> connection, Target target)
    : m_connection(std::move(connection))
    , m_target(std::move(target))
{
}

bool WaylandPasteKeystroke::isTrusted() const
{
    const WaylandClipboardConnection *connection = m_connection();
    return connection && connection->offersVirtualKeyboard();
}

bool WaylandPasteKeystroke::post()
{
    WaylandClipboardConnection *connection = m_connection();
    if (!connection)
        return false;
    // No key from the target means nothing is typed and post reports false.
    const std::optional<TerminalApplications::PasteKey> key = m_target.pasteKey();
    return key && connection->typePasteKey(*key);
}
