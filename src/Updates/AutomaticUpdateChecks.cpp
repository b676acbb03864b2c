/*
 * Caches the preference and follows it: both setOn() and the Defaults signal end in reread(),
 * which alone updates m_isOn after construction.
 */
#include "Updates/AutomaticUpdateChecks.h"

#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"

AutomaticUpdateChecks::AutomaticUpdateChecks(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_isOn(Preferences::automaticUpdateChecksOn(defaults))
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == Preferences::automaticUpdateChecks)
            reread();
    });
}

void AutomaticUpdateChecks::setOn(bool on)
{
    m_defaults.setBool(Preferences::automaticUpdateChecks, on);
    reread();
}

void AutomaticUpdateChecks::reread()
{
    const bool on = Preferences::automaticUpdateChecksOn(m_defaults);
    // A write may be noticed twice, by setOn() and by the signal; this keeps the second from
    // emitting again.
    if (m_isOn == on)
        return;
    m_isOn = on;
    Q_EMIT isOnChanged();
}
