#pragma once

#include "Platform/Interfaces/Workspace.h"

// A desktop whose frontmost application a test sets.
class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmost;

    std::optional<RunningApplication> frontmostApplication() const override { return frontmost; }
};
