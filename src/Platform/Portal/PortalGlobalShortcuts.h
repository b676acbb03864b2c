#pragma once

#include "Platform/Portal/PortalSession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One key combination bound through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts), which reaches the application from every window of a
// Wayland session, where an X11 key grab sees only keys typed into X11 windows. The desktop owns
// the binding: it may take the preferred trigger, ask the user, or refuse; the trigger it reports
// is what the user presses. The binding follows the user's setting: each rebind() binds in a
// session of its own, release() closes the session; a session whose binding was refused is
// closed at once.
//
// Every D-Bus call is asynchronous and the bus is reached off the main thread; everything else
// runs on the thread this object lives on.
class PortalGlobalShortcuts final : public QObject {
    Q_OBJECT

public:
    enum class State {
        // Still asking the portal.
        starting,
        // No portal offers GlobalShortcuts on this bus.
        unavailable,
        bound,
        // The desktop or the user refused the session or the binding.
        refused,
        // The desktop closed the session after binding.
        closed,
        // Released: the shortcut is off, and no session is held for it.
        released,
    };
    Q_ENUM(State)

    // What to bind: the shortcut's id, its description for the desktop's settings, and the
    // trigger asked for in the shortcuts specification's words ("CTRL+LOGO+v"; empty for none).
    struct Binding {
        QString id;
        QString description;
        QString preferredTrigger;
    };

    // bus gives the connection to use; it is called on a worker thread, since connecting waits
    // for the daemon. The binding is asked for once the portal is reached, unless release()
    // came first.
    PortalGlobalShortcuts(Binding binding,
        std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus,
        QObject *parent = nullptr);

    State state() const { return m_state; }
    // The trigger as the desktop describes it ("Ctrl+Meta+V"); empty until bound, or when the
    // desktop leaves it unassigned.
    const QString &trigger() const { return m_trigger; }
    // Whether the portal can open the desktop's own dialog to change the binding (version 2).
    bool canConfigure() const { return m_state == State::bound && m_version >= 2U; }
    // Opens that dialog; nothing where it cannot.
    void configure();

    // Binds the shortcut again with this preferred trigger (empty for none), in a new session:
    // the user changed it or turned it on. Nothing when it is bound with that trigger already.
    void rebind(const QString &preferredTrigger);
    // The user turned the shortcut off: the session closes and no activation arrives.
    void release();

Q_SIGNALS:
    // The binding's combination went down. activationToken is the token the desktop hands over
    // for raising a window, when it gives one.
    void activated(const QString &activationToken);
    // state() or trigger() changed.
    void changed();

private Q_SLOTS:
    void onActivated(const QDBusMessage &message);
    void onShortcutsChanged(const QDBusMessage &message);

private:
    PortalSession::Handlers portalHandlers();
    void onVersion(std::optional<uint> version, const QString &error);
    // Closes the session held, then binds in a new one, or stays released.
    void bindAsWanted();
    void createSession();
    void bindShortcut();
    void onSessionClosed();
    void readTrigger(const QVariant &shortcuts);
    void setState(State state);
    bool isOurSession(const QDBusMessage &message) const;

    Binding m_binding;
    State m_state = State::starting;
    // Known once the portal has answered that it offers GlobalShortcuts.
    std::optional<uint> m_version;
    bool m_wanted = true;
    // Each binding's number: answers to an earlier one, replaced meanwhile, are dropped.
    int m_attempt = 0;
    QString m_trigger;
    // Last: it is closed before anything its handlers use goes.
    PortalSession m_portal;
};
