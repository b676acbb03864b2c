#pragma once

#include "Platform/Keyboard/Shortcut.h"

#include <QHash>
#include <QObject>

#include <optional>

class Defaults;

// A named global shortcut with the combination it has until the user chooses another.
struct ShortcutName {
    QString rawValue;
    std::optional<Shortcut> defaultShortcut;
};

// Where the global-shortcut package keeps each name's binding: in the user's defaults, under
// a key of its own per name, as the JSON text of the combination.
class GlobalShortcutBindings final : public QObject {
    Q_OBJECT

public:
    explicit GlobalShortcutBindings(Defaults &defaults, QObject *parent = nullptr);

    // Makes a name known. When nothing is stored for it yet, its default is stored.
    void declare(const ShortcutName &name);

    // The stored combination of a name; nothing when it is stored as "off", or when nothing is
    // stored. An entry that is unreadable, or that the shortcut rules refuse (a hand-edited file
    // binding a plain letter), gives the default of a declared name instead, logged once per
    // stored text.
    std::optional<Shortcut> shortcut(const QString &name) const;
    void setShortcut(const QString &name, const Shortcut &shortcut);
    // Stores "off": no combination, which declare() keeps (a name with nothing stored would get
    // its default back at the next start).
    void turnOff(const QString &name);

    // The defaults key that holds a name's binding.
    static QString storageKey(const QString &name);

Q_SIGNALS:
    void shortcutChanged(const QString &name);

private:
    std::optional<Shortcut> fallBack(
        const QString &name, const QString &stored, const char *why) const;

    Defaults &m_defaults;
    QHash<QString, std::optional<Shortcut>> m_declaredDefaults;
    // The stored text last reported as unusable, per name, so that each reads once in the log.
    mutable QHash<QString, QString> m_reported;
};
