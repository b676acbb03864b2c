#pragma once

#include "Updates/Platform/UpdateError.h"

#include <optional>

// What the updater asks of its owner before each check, and tells it after each cycle. Called on
// the main thread.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    // Whether a check of this kind may run now; a text explaining the veto refuses it.
    virtual std::optional<QString> mayPerform(UpdateCheckKind kind) = 0;
    // A cycle has ended, once per cycle, with the error that ended it, if any.
    virtual void didFinishCycle(UpdateCheckKind kind, const std::optional<UpdateError> &error) = 0;
};
