/*
 * Keeps three flags in step with the settings portal and answers the appearance questions from
 * them, the environment overrides and the compositing watch. The constructor gets the bus off the
 * main thread; observePortal then subscribes to changes and asks for the current values. Both the
 * reply and the later signals pass through apply, which stores a setting and tells whether its
 * flag changed, so repeated values cause no changed() signal.
 */
#include "Platform/Freedesktop/FreedesktopAppearance.h"

#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Support/OffMainThread.h"
#include "Platform/X11/X11CompositingWatch.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

const QString &portalService = DesktopPortal::service;
const QString &portalPath = DesktopPortal::path;
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString accessibilityGroup = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
// The freedesktop "contrast" preference: 0 no preference, 1 higher contrast.
constexpr uint higherContrast = 1;

std::optional<bool> environmentOverride(const char *name)
{
    // An unset variable or one that is not a number gives no override. "0" is an override too and
    // yields false, not none.
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(name, &isNumber);
    return isNumber ? std::optional<bool>(value != 0) : std::nullopt;
}

} // namespace

FreedesktopAppearance::FreedesktopAppearance(QObject *parent)
    : DesktopAppearance(parent)
    , m_transparencyOverride(environmentOverride("SORRELWICK_REDUCE_TRANSPARENCY"))
    , m_motionOverride(environmentOverride("SORRELWICK_REDUCE_MOTION"))
    , m_compositing(new X11CompositingWatch(this))
{
    connect(m_compositing, &X11CompositingWatch::activeChanged, this, &DesktopAppearance::changed);
    // Connecting to the bus waits for the daemon's answer: never on the main thread.
    runOffMainThread(
        this, [] { return QDBusConnection::sessionBus(); },
        [this](const QDBusConnection &bus) { observePortal(bus); });
}

bool FreedesktopAppearance::reduceTransparency() const
{
    // Either contrast setting is enough to reduce transparency. The override wins in both
    // directions, so 0 keeps transparency on even under high contrast.
    return m_transparencyOverride.value_or(m_highContrast || m_higherContrast);
}

bool FreedesktopAppearance::reduceMotion() const
{
    return m_motionOverride.value_or(m_animationsOff);
}

bool FreedesktopAppearance::compositing() const
{
    return m_compositing->isActive();
}

void FreedesktopAppearance::observePortal(QDBusConnection bus)
{
    // Returning here leaves the flags at their defaults, and the overrides still work.
    if (!bus.isConnected())
        return;
    // No sender name: resolving the portal's owner would be a blocking call.
    bus.connect(QString(), portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // The signal is subscribed to before this request is sent, so a change made between the two is
    // not missed.
    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, settingsInterface, QStringLiteral("ReadAll"));
    call << QStringList {interfaceGroup, accessibilityGroup, appearanceGroup};
    // As a child of this object, the watcher goes away with it, and no reply is handled after
    // that.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        // An error reply, as when no portal is running, also leaves the flags alone.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        QMap<QString, QVariantMap> groups;
        // The reply maps group names to maps of keys and values, which have to be demarshalled
        // from the QDBusArgument.
        reply.arguments().constFirst().value<QDBusArgument>() >> groups;
        readAll(groups);
    });
}

void FreedesktopAppearance::readAll(const QMap<QString, QVariantMap> &groups)
{
    // Gathers the whole reply into at most one signal, however many settings differ.
    bool anyChanged = false;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        // apply stands to the left of "||" so that it runs for each setting; the other way round,
        // the first change would skip the rest.
        for (auto setting = group->begin(); setting != group->end(); ++setting)
            anyChanged = apply(group.key(), setting.key(), setting.value()) || anyChanged;
    }
    if (anyChanged)
        Q_EMIT changed();
}

// The SLOT text in observePortal spells out this name and its parameter types. A mismatch would
// show only at run time, as a connection that fails.
void FreedesktopAppearance::onSettingChanged(
    const QString &group, const QString &key, const QDBusVariant &value)
{
    if (apply(group, key, value.variant()))
        Q_EMIT changed();
}

bool FreedesktopAppearance::apply(const QString &group, const QString &key, const QVariant &value)
{
    const auto assign = [](bool &field, bool newValue) {
        const bool differs = field != newValue;
        field = newValue;
        return differs;
    };
    // The setting says that animations are enabled while the flag says that they are off, hence
    // the negation.
    if (group == interfaceGroup && key == QLatin1String("enable-animations"))
        return assign(m_animationsOff, !value.toBool());
    if (group == accessibilityGroup && key == QLatin1String("high-contrast"))
        return assign(m_highContrast, value.toBool());
    if (group == appearanceGroup && key == QLatin1String("contrast"))
        return assign(m_higherContrast, value.toUInt() == higherContrast);
    // Whole groups are requested and the signal is not filtered by key, so unrelated settings
    // arrive here and count as no change.
    return false;
}
