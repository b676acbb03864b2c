#pragma once

#include <QLoggingCategory>

// One category per area of the application, named "io.quillhaven.Sorrelwick.<area>" so that
// QT_LOGGING_RULES can switch each area on or off.
Q_DECLARE_LOGGING_CATEGORY(lcMonitor)
Q_DECLARE_LOGGING_CATEGORY(lcCapture)
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
Q_DECLARE_LOGGING_CATEGORY(lcPaste)
Q_DECLARE_LOGGING_CATEGORY(lcShortcuts)
// Software updates: checks, downloads, signatures, installs, the update window and its release
// notes.
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)
// The application itself: start, the single instance, the tray icon, commands, URLs, quitting.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
