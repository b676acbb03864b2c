#pragma once

#include <QLoggingCategory>

// "io.quillhaven.Sorrelwick.settings": the Settings window and its model.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
