#pragma once

#include "Platform/Interfaces/PasteKeystroke.h"

#include <functional>

class WaylandClipboardConnection;

// The paste chord through the compositor's virtual keyboard, handed to the clipboard
// connection's thread (WaylandClipboardConnection::typePasteKey): Ctrl+V, or the key a terminal
// pastes with, by the app_id of the window that has the keyboard. Trusted while the connection
// lasts and the compositor offers the virtual keyboard; a compositor that offers it lets every
// client type, so there is nothing to ask the user.
class WaylandPasteKeystroke final : public PasteKeystroke {
public:
    // connection: the live connection, or nullptr once it is gone.
    WaylandPasteKeystroke(std::function<WaylandClipboardConnection *()> connection, Target target);

    bool isTrusted() const override;
    bool isTrustedWithPrompt() override { return isTrusted(); }

protected:
    bool post() override;

private:
    std::function<WaylandClipboardConnection *()> m_connection;
    Target m_target;
};
