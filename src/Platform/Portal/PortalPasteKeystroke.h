#pragma once

#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Portal/PortalSession.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The paste keystroke through the desktop's RemoteDesktop portal
// (org.freedesktop.portal.RemoteDesktop), for native windows of a Wayland session that offers no
// virtual keyboard to its clients. The portal's own dialog is the user's grant of automatic
// pasting: a session asking for the keyboard alone, kept until the user revokes it (persist mode
// 2), whose restore token lets the next start restore the grant without a dialog. Keys go as
// keysyms (Ctrl+V, Ctrl+Shift+V for a terminal), which the desktop types with its own keymap.
//
// Nothing blocks: the bus is reached off the main thread and every D-Bus call is asynchronous, so
// the trust questions answer with what is known now and changed() tells when that moves.
class PortalPasteKeystroke final : public QObject, public PasteKeystroke {
    Q_OBJECT

public:
    enum class State {
        // Waiting for the bus, and for the portal to say whether it offers a keyboard.
        connecting,
        // No session: none asked for yet, or the last one was refused or closed.
        idle,
        // No bus, or no RemoteDesktop portal on it when last asked.
        unavailable,
        // A session is being made or started (the portal's dialog may be up).
        asking,
        // Started with the keyboard granted.
        granted,
    };
    Q_ENUM(State)

    // Where the grant's restore token is kept between runs. It names a grant the user gave in
    // the desktop's dialog and is no secret.
    struct TokenStore {
        std::function<QString()> read;
        std::function<void(const QString &)> write;
    };

    // application gives the identifier of the application whose window receives the keystroke,
    // asked at each keystroke. bus is called on a worker thread, since connecting waits for the
    // daemon. With a stored token the session is restored at once.
    PortalPasteKeystroke(std::function<std::optional<QString>()> application, TokenStore tokens,
        std::function<QDBusConnection()> bus = &QDBusConnection::sessionBus,
        QObject *parent = nullptr);

    State state() const { return m_state; }

    bool isTrusted() const override;
    // Starts a session when there is none, which shows the portal's dialog; answers as
    // isTrusted() does now.
    bool isTrustedWithPrompt() override;
    // Until the desktop says it has no such portal, its grant may still be asked for.
    bool awaitsGrant() const override;

Q_SIGNALS:
    // state() changed, and with it possibly isTrusted().
    void changed();

protected:
    bool post() override;

private:
    PortalSession::Handlers portalHandlers();
    void onVersion(std::optional<uint> version, const QString &error);
    void createSession();
    void selectKeyboard();
    void startSession();
    // The session ends untrusted: logged, the stored token dropped (a refused or withdrawn grant
    // is not restored at the next start), the session closed.
    void endSession(const char *why, uint response);
    void notifyKeysym(int keysym, bool pressed);
    void setState(State state);

    std::function<std::optional<QString>()> m_application;
    TokenStore m_tokens;
    State m_state = State::connecting;
    // isTrustedWithPrompt() asked while connecting.
    bool m_askWhenConnected = false;
    // Last: it is closed before anything its handlers use goes.
    PortalSession m_portal;
};
