#pragma once

#include "Platform/PasteKeystroke.h"

// A paste keystroke whose trust a test sets; it counts what it posts.
class FakePasteKeystroke final : public PasteKeystroke {
public:
    bool trusted = false;
    int posted = 0;

    bool isTrusted() const override { return trusted; }
    bool isTrustedWithPrompt() override { return trusted; }

protected:
    bool post() override
    {
        ++posted;
        return true;
    }
};
