#pragma once

// The user's answer in the update window.
enum class UpdateChoice {
    install,
    remindLater,
    skip,
};
