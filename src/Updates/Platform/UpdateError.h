#pragma once

#include <QString>

// Why an update cycle ended without its work done. title and line are the two lines a dialog
// shows for it; the cycle's log line is built from them too.
struct UpdateError {
    enum class Code {
        notAvailable, // this copy does not update itself, or was built without a feed
        refused, // the delegate vetoed the check
        cancelled, // the user cancelled
        checkFailed, // the feed could not be fetched or read
        updateFailed, // download, signature or install; nothing was changed
    };

    Code code;
    QString title;
    QString line;

    friend bool operator==(const UpdateError &, const UpdateError &) = default;
};

// The two kinds of update check.
enum class UpdateCheckKind {
    scheduled,
    userInitiated,
};
