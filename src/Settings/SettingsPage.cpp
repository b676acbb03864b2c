/*
 * Maps each settings page to its stored name and display texts, and a stored name back to its
 * page. The stored name comes from Qt's meta-object data for the enum, and the way back compares
 * against those same names, so the two directions cannot drift apart. The titles, subtitles and
 * symbols come from switches that share no state and expect one of the five declared pages.
 */
#include "Settings/SettingsPage.h"

#include <QMetaEnum>

namespace SettingsPages {

QString rawValue(SettingsPage page)
{
    // The name is the enumerator's own spelling, so renaming a case makes names stored earlier
    // read as nothing.
    return QString::fromLatin1(QMetaEnum::fromType<SettingsPage>().valueToKey(int(page)));
}

std::optional<SettingsPage> fromRawValue(const QString &rawValue)
{
    // A page left out of allCases would not be found here, even by its correct name.
    for (const SettingsPage page : allCases) {
        // The match is case-sensitive: "history" gives the page, "History" gives nothing.
        if (SettingsPages::rawValue(page) == rawValue)
            return page;
    }
    return std::nullopt;
}

QString title(SettingsPage page)
{
    switch (page) {
    case SettingsPage::general:
        return QStringLiteral("General");
    case SettingsPage::shortcut:
        return QStringLiteral("Shortcut");
    case SettingsPage::permissions:
        return QStringLiteral("Permissions");
    case SettingsPage::history:
        return QStringLiteral("History");
    case SettingsPage::updates:
        return QStringLiteral("Updates");
    }
    // Without a default, compilers can warn when a new page lacks a case; reaching this point is
    // undefined behaviour.
    Q_UNREACHABLE();
    return QString();
}

QString subtitle(SettingsPage page)
{
    switch (page) {
    case SettingsPage::general:
        return QStringLiteral("What Sorrelwick keeps, and what Return does.");
    case SettingsPage::shortcut:
        return QStringLiteral("Press a new combination to change it. It works in every app.");
    case SettingsPage::permissions:
        return QStringLiteral("Sorrelwick needs two things from your desktop session. Your copies "
                              "never leave this computer.");
    case SettingsPage::history:
        return QStringLiteral("What Sorrelwick has kept, and the room it takes on this computer.");
    case SettingsPage::updates:
        return QStringLiteral(
            "Sorrelwick looks for a new version once a day and asks before installing it.");
    }
    Q_UNREACHABLE();
    return QString();
}

QString symbol(SettingsPage page)
{
    switch (page) {
    case SettingsPage::general:
        return QStringLiteral("gearshape");
    case SettingsPage::shortcut:
        return QStringLiteral("keyboard");
    case SettingsPage::permissions:
        return QStringLiteral("shield");
    case SettingsPage::history:
        return QStringLiteral("clock.arrow.circlepath");
    case SettingsPage::updates:
        return QStringLiteral("arrow.triangle.2.circlepath");
    }
    Q_UNREACHABLE();
    return QString();
}

} // namespace SettingsPages
