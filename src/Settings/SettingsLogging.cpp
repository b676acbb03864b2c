/*
 * Defines the one logging category object that the header declares.
 */
#include "Settings/SettingsLogging.h"

Q_LOGGING_CATEGORY(lcSettings, "io.quillhaven.Sorrelwick.settings")
