/*
 * Defines the category under which SystemSymbols warns about unknown names.
 */
#include "UI/Umbra/UmbraLogging.h"

Q_LOGGING_CATEGORY(lcUmbra, "io.quillhaven.Sorrelwick.umbra")
