#pragma once

#include "Platform/Interfaces/PasteKeystroke.h"

#include <functional>

// A paste keystroke whose trust a test sets; it counts what it posts.
class FakePasteKeystroke final : public PasteKeystroke {
public:
    bool trusted = false;
    // Whether the desktop could still grant it, as the portal's keyboard can.
    bool grantable = false;
    int prompts = 0;
    int posted = 0;
    // Run at each post, to look at the state the desktop is in then.
    std::function<void()> onPost;

    bool isTrusted() const override { return trusted; }
    bool isTrustedWithPrompt() override
    {
        ++prompts;
        return trusted;
    }
    bool awaitsGrant() const override { return grantable && !trusted; }

protected:
    bool post() override
    {
        ++posted;
        if (onPost)
            onPost();
        return true;
    }
};
