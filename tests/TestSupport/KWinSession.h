#pragma once

#include "TestSupport/SessionClients.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private KWin session for one test: kwin_wayland on a virtual output, with XWayland and
// without its lock screen (whose idle timeout would take the clipboard), on a session bus of its
// own (dbus-run-session), all in a process group of its own that stopping takes down whole.
// KWin loads its own Qt platform only from an executable whose name ends in "kwin_wayland", and
// the installed one carries a file capability that a container may refuse to grant: it runs from
// a plain copy under that name.
class KWinSession final {
public:
    KWinSession();
    ~KWinSession();
    KWinSession(const KWinSession &) = delete;
    KWinSession &operator=(const KWinSession &) = delete;

    // Starts KWin and XWayland and waits until both take clients; on failure says why in
    // error().
    bool start();
    void stop();

    // The compositor's socket as an absolute path, which WAYLAND_DISPLAY may name.
    QString waylandDisplay() const;
    // XWayland's display (":N").
    QString x11Display() const { return m_x11Display; }
    // The session bus KWin serves its scripting interface on.
    QString busAddress() const { return m_busAddress; }
    QString error() const { return m_error; }

    // What a client of this session runs with: WAYLAND_DISPLAY, DISPLAY and the session bus
    // naming it, and the session's runtime folder.
    QProcessEnvironment environment() const;
    // Points this process at the session (DISPLAY, WAYLAND_DISPLAY, the session bus and Qt's
    // xcb platform), for a Qt application made afterwards.
    void exportToThisProcess() const;

    SessionClients &clients() { return m_clients; }
    // Starts an xterm titled title and activates it; whether it got the focus.
    bool startFocusedXterm(const QString &title);

private:
    bool fail(const QString &message);

    std::unique_ptr<QTemporaryDir> m_runtime;
    QProcess m_process;
    SessionClients m_clients;
    QString m_x11Display;
    QString m_busAddress;
    QString m_error;
};
