#pragma once

#include "TestSupport/FakePortal.h"

#include <QStringList>

// The desktop's RemoteDesktop portal as a desktop offers it, on a test's private bus: the version
// property, CreateSession, SelectDevices and Start answered through Request objects' Response
// signals, the dialog Start shows unless a restore token of the desktop's own names the grant,
// the keysyms of a started session, and the session's Close and Closed. Register it at
// /org/freedesktop/portal/desktop.
class FakeRemoteDesktopPortal final : public FakePortal {
public:
    using FakePortal::FakePortal;

    // The Response codes: 0 granted, 1 cancelled by the user, 2 refused otherwise.
    uint sessionResponse = 0;
    uint selectResponse = 0;
    uint startResponse = 0;
    // The device types Start grants (1 keyboard, 2 pointer).
    uint grantedDevices = 1;

    // What the client asked for: the options of each SelectDevices; how many Start calls showed
    // the dialog, and how many restored a grant without it.
    QList<QVariantMap> selections;
    int dialogs = 0;
    int restores = 0;
    // The keys typed through started sessions, as "keysym down" or "keysym up", keysyms in hex.
    QStringList keys;

    // The restore token handed out last: a Start after SelectDevices with it shows no dialog.
    // Single use, as the portal's are.
    QString restoreToken;

protected:
    bool handleCall(const QDBusMessage &call) override;

private:
    void start(const QDBusMessage &call);
    void notifyKeysym(const QDBusMessage &call);

    bool m_started = false;
    int m_tokensIssued = 0;
};
