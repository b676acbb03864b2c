#include "Platform/Defaults.h"
#include "Platform/GlobalShortcutBindings.h"
#include "Services/ShortcutNames.h"
#include "Support/Preferences.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
    QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    // A tray application: closing a window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    Defaults defaults;
    Preferences::registerDefaults(defaults);
    GlobalShortcutBindings shortcuts(defaults);
    shortcuts.declare(ShortcutNames::openHistory());

    return application.exec();
}
