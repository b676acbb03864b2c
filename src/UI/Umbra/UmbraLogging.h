#pragma once

#include <QLoggingCategory>

// The design kit's own category, "io.quillhaven.Sorrelwick.umbra": the kit is built without the
// application's library, where the other categories live.
Q_DECLARE_LOGGING_CATEGORY(lcUmbra)
