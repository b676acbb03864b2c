#pragma once

#include "Platform/PasteKeystroke.h"

#include <functional>
#include <mutex>

// Ctrl+V through the XTEST extension, or Ctrl+Shift+V when the receiving window belongs to a
// terminal, which keeps Ctrl+V for the shell. Trusted wherever the server offers XTEST; X11
// has nothing to ask the user. Trust is read from the server once: its extensions do not change
// while it runs, and views ask every second.
class X11PasteKeystroke final : public PasteKeystroke {
public:
    // frontmostIsTerminal is asked at each keystroke.
    explicit X11PasteKeystroke(std::function<bool()> frontmostIsTerminal);

    bool isTrusted() const override;
    bool isTrustedWithPrompt() override;

protected:
    bool post() override;

private:
    std::function<bool()> m_frontmostIsTerminal;
    mutable std::once_flag m_trustRead;
    mutable bool m_trusted = false;
};
