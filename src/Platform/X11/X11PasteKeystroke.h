#pragma once

#include "Platform/Interfaces/PasteKeystroke.h"

#include <mutex>

// Ctrl+V through the XTEST extension, or the key a terminal pastes with when the receiving
// window belongs to one (TerminalApplications::pasteKey); for a terminal that pastes only the
// PRIMARY selection, PRIMARY is first given the clipboard's contents. Trusted wherever the
// server offers XTEST; X11 has nothing to ask the user. Trust is read from the server once: its
// extensions do not change while it runs, and views ask every second.
class X11PasteKeystroke final : public PasteKeystroke {
public:
    explicit X11PasteKeystroke(Target target);

    bool isTrusted() const override;
    bool isTrustedWithPrompt() override;

protected:
    bool post() override;

private:
    Target m_target;
    mutable std::once_flag m_trustRead;
    mutable bool m_trusted = false;
};
