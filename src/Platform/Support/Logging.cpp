/*
 * Defines the logging categories that the header declares; a new area needs its declaration there
 * and its definition with the name string here.
 */
#include "Platform/Support/Logging.h"

Q_LOGGING_CATEGORY(lcMonitor, "io.quillhaven.Sorrelwick.monitor")
Q_LOGGING_CATEGORY(lcCapture, "io.quillhaven.Sorrelwick.capture")
Q_LOGGING_CATEGORY(lcDatabase, "io.quillhaven.Sorrelwick.database")
Q_LOGGING_CATEGORY(lcHistory, "io.quillhaven.Sorrelwick.history")
Q_LOGGING_CATEGORY(lcPaste, "io.quillhaven.Sorrelwick.paste")
Q_LOGGING_CATEGORY(lcShortcuts, "io.quillhaven.Sorrelwick.shortcuts")
Q_LOGGING_CATEGORY(lcUpdates, "io.quillhaven.Sorrelwick.updates")
Q_LOGGING_CATEGORY(lcApp, "io.quillhaven.Sorrelwick.app")
