/*
 * Keeps each shortcut as text in the defaults under a prefixed key, and announces every write with
 * shortcutChanged.
 */
#include "Platform/GlobalShortcutBindings.h"

#include "Platform/Defaults.h"

GlobalShortcutBindings::GlobalShortcutBindings(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

void GlobalShortcutBindings::declare(const ShortcutName &name)
{
    // Any stored text blocks the default, so a user's choice or "off" outlasts later declarations.
    if (m_defaults.hasStoredValue(storageKey(name.rawValue)) || !name.defaultShortcut)
        return;
    setShortcut(name.rawValue, *name.defaultShortcut);
}

std::optional<Shortcut> GlobalShortcutBindings::shortcut(const QString &name) const
{
    const QString key = storageKey(name);
    if (!m_defaults.hasStoredValue(key))
        return std::nullopt;
    return Shortcut::fromJson(m_defaults.string(key));
}

void GlobalShortcutBindings::setShortcut(const QString &name, const Shortcut &shortcut)
{
    // Stored before the signal goes out, so a directly connected slot that calls shortcut() reads
    // the new value.
    m_defaults.setString(storageKey(name), shortcut.toJson());
    Q_EMIT shortcutChanged(name);
}

void GlobalShortcutBindings::turnOff(const QString &name)
{
    m_defaults.setString(storageKey(name), QStringLiteral("off"));
    Q_EMIT shortcutChanged(name);
}

QString GlobalShortcutBindings::storageKey(const QString &name)
{
    return QStringLiteral("globalShortcuts/") + name;
}
