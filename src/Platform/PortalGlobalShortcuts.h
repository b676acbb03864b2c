#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PortalRequests;

// One key combination bound through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts), which reaches the application from every window of a
// Wayland session, where an X11 key grab sees only keys typed into X11 windows. The desktop owns
// the binding: it may take the preferred trigger, ask the user, or refuse; the trigger it reports
// is what the user presses. The session is made once and lives as long as this object.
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
    // for the daemon.
    PortalGlobalShortcuts(Binding binding,
        std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus,
        QObject *parent = nullptr);
    ~PortalGlobalShortcuts() override;

    State state() const { return m_state; }
    // The trigger as the desktop describes it ("Ctrl+Meta+V"); empty until bound, or when the
    // desktop leaves it unassigned.
    const QString &trigger() const { return m_trigger; }
    // Whether the portal can open the desktop's own dialog to change the binding (version 2).
    bool canConfigure() const { return m_state == State::bound && m_version >= 2; }
    // Opens that dialog; nothing where it cannot.
    void configure();

Q_SIGNALS:
    // The binding's combination went down. activationToken is the token the desktop hands over
    // for raising a window, when it gives one.
    void activated(const QString &activationToken);
    // state() or trigger() changed.
    void changed();

private Q_SLOTS:
    void onActivated(const QDBusMessage &message);
    void onShortcutsChanged(const QDBusMessage &message);
    void onSessionClosed(const QDBusMessage &message);

private:
    void start(const QDBusConnection &bus);
    void readVersion();
    void createSession();
    void bindShortcut();
    void readTrigger(const QVariant &shortcuts);
    void setState(State state);
    bool isOurSession(const QDBusMessage &message) const;

    Binding m_binding;
    std::optional<QDBusConnection> m_bus;
    PortalRequests *m_requests = nullptr;
    State m_state = State::starting;
    uint m_version = 0;
    QString m_session;
    QString m_trigger;
};
