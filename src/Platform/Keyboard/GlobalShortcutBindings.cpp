/*
 * Keeps each name's shortcut as text in the defaults and checks it on every read. shortcut()
 * passes on only text that parses and that the rules accept; anything else goes to fallBack(),
 * which answers with the default remembered by declare(). A name should therefore be declared
 * before it is read.
 */
#include "Platform/Keyboard/GlobalShortcutBindings.h"

#include "Platform/Keyboard/KeycapNames.h"
#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Keyboard/ShortcutRules.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/LogText.h"
#include "Platform/Support/Logging.h"

namespace {

const QString kOff = QStringLiteral("off");

QString combinationName(const std::optional<Shortcut> &shortcut)
{
    if (!shortcut)
        return QStringLiteral("none");
    return KeycapNames::combination(ShortcutKeys::keycapsKeepingModifiers(*shortcut)).join(u'+');
}

} // namespace

GlobalShortcutBindings::GlobalShortcutBindings(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

void GlobalShortcutBindings::declare(const ShortcutName &name)
{
    // Remembered even when a value is stored, because that value may turn out unusable later.
    m_declaredDefaults.insert(name.rawValue, name.defaultShortcut);
    if (m_defaults.hasStoredValue(storageKey(name.rawValue)) || !name.defaultShortcut)
        return;
    setShortcut(name.rawValue, *name.defaultShortcut);
}

std::optional<Shortcut> GlobalShortcutBindings::shortcut(const QString &name) const
{
    const QString key = storageKey(name);
    if (!m_defaults.hasStoredValue(key))
        return std::nullopt;
    const QString stored = m_defaults.string(key);
    // Tested before parsing, so a shortcut turned off on purpose is neither reported nor replaced
    // by the default.
    if (stored == kOff)
        return std::nullopt;
    const std::optional<Shortcut> shortcut = Shortcut::fromJson(stored);
    if (!shortcut)
        return fallBack(name, stored, "is unreadable");
    if (ShortcutRules::refusal(*shortcut))
        return fallBack(name, stored, "would take a key that typing needs");
    return shortcut;
}

std::optional<Shortcut> GlobalShortcutBindings::fallBack(
    const QString &name, const QString &stored, const char *why) const
{
    // A name that was never declared, or has no default, yields nothing here, and the log then
    // says "none".
    const std::optional<Shortcut> fallback = m_declaredDefaults.value(name);
    // Reads can be frequent, so the same bad text is logged once per name; a different bad text is
    // logged again. The stored entry itself is left as it is.
    if (const auto reported = m_reported.constFind(name);
        reported == m_reported.cend() || *reported != stored) {
        m_reported.insert(name, stored);
        qCWarning(lcShortcuts).noquote().nospace()
            << "The stored shortcut for " << name << ", " << LogText::storedValue(stored) << ", "
            << why << "; using " << combinationName(fallback) << " instead";
    }
    return fallback;
}

void GlobalShortcutBindings::setShortcut(const QString &name, const Shortcut &shortcut)
{
    m_defaults.setString(storageKey(name), shortcut.toJson());
    Q_EMIT shortcutChanged(name);
}

void GlobalShortcutBindings::turnOff(const QString &name)
{
    m_defaults.setString(storageKey(name), kOff);
    Q_EMIT shortcutChanged(name);
}

QString GlobalShortcutBindings::storageKey(const QString &name)
{
    return QStringLiteral("globalShortcuts/") + name;
}
