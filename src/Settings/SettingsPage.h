#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace SettingsPages {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsPage)

// The pages of the Settings window, in the order of the sidebar.
enum class SettingsPage {
    general,
    shortcut,
    permissions,
    history,
    updates,
    // The names QML reaches, which must start with a capital letter; valueToKey gives the
    // lower-case names, which come first.
    General = general,
    Shortcut = shortcut,
    Permissions = permissions,
    History = history,
    Updates = updates,
};
Q_ENUM_NS(SettingsPage)

inline constexpr std::array<SettingsPage, 5> allCases {SettingsPage::general,
    SettingsPage::shortcut, SettingsPage::permissions, SettingsPage::history,
    SettingsPage::updates};

// The stored name of a page, its case name ("general" … "updates").
QString rawValue(SettingsPage page);
// The page a stored name names; nothing for any other text.
std::optional<SettingsPage> fromRawValue(const QString &rawValue);

// The page's header, also its name in the sidebar ("General").
QString title(SettingsPage page);
// The line under the header's title.
QString subtitle(SettingsPage page);
// The system symbol of the page's row in the sidebar ("gearshape").
QString symbol(SettingsPage page);

} // namespace SettingsPages

using SettingsPage = SettingsPages::SettingsPage;
