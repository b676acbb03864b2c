#pragma once

#include "TestSupport/SessionClients.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

// A private Wayland session for one test: sway without any screen or input device
// (WLR_BACKENDS=headless, the pixman renderer), with XWayland, and the clients a test starts on
// it. sway refuses to run as root, so it runs as the unprivileged user "nobody" in a runtime
// folder of its own; this process's user is let into XWayland (xhost +si:localuser:root), which
// otherwise admits only the compositor's own user. Stopping (or destroying) the session ends
// everything it started.
class SwaySession final {
public:
    SwaySession();
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    // Starts sway and XWayland and waits until both take clients; on failure says why in
    // error().
    bool start();
    void stop();

    // The compositor's socket as an absolute path, which WAYLAND_DISPLAY may name.
    QString waylandDisplay() const { return m_waylandDisplay; }
    // XWayland's display (":N").
    QString x11Display() const { return m_x11Display; }
    QString error() const { return m_error; }

    // What a client of this session runs with: WAYLAND_DISPLAY and DISPLAY naming it, and a
    // runtime folder of this process's user.
    QProcessEnvironment environment() const;

    // Points this process at the session (DISPLAY, WAYLAND_DISPLAY, and Qt's xcb platform), for
    // a Qt application made afterwards.
    void exportToThisProcess() const;

    // Starts an xterm titled title and gives it the focus through the compositor; whether it
    // got it.
    bool startFocusedXterm(const QString &title);
    // Starts a native Wayland window (foot) whose app_id is appId, running command when given,
    // and gives it the focus through the compositor (swaymsg); whether it got it.
    bool startFocusedNativeWindow(const QString &appId, const QStringList &command = {});
    // Starts a focused native window (foot) with this app_id whose terminal, set raw, writes
    // every byte it receives to file, as it receives it; whether it is ready to.
    bool startRecordingNativeWindow(const QString &appId, const QString &file);
    // Stops or resumes the compositor (SIGSTOP, SIGCONT): stopped, it still takes connections but
    // answers nothing, as a compositor that hangs.
    void setCompositorStopped(bool stopped);
    // Runs swaymsg with this command on the compositor's IPC socket; whether sway did it.
    bool swayCommand(const QString &command);
    // The X11 window (XWayland) that has the compositor's keyboard focus, as a decimal id;
    // empty while a native window or nothing has it.
    QString focusedX11Window();

    // Runs a client to completion; its standard output, or nothing when it failed or outlived
    // timeout.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments,
        std::chrono::milliseconds timeout = std::chrono::seconds(10), const QByteArray &input = {});
    // Starts a long-lived client (such as wl-copy serving a copy); it is ended with the session.
    QProcess *startClient(
        const QString &program, const QStringList &arguments, const QByteArray &input = {});

private:
    bool waitForCompositor();
    bool letThisUserIntoXWayland();
    std::unique_ptr<QProcess> asSessionUser(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment);
    std::optional<QByteArray> swaymsg(const QStringList &arguments);
    bool fail(const QString &message);

    std::unique_ptr<QTemporaryDir> m_sessionRuntime;
    std::unique_ptr<QTemporaryDir> m_clientRuntime;
    std::unique_ptr<QProcess> m_compositor;
    SessionClients m_clients;
    QString m_waylandDisplay;
    QString m_x11Display;
    QString m_error;
    unsigned m_uid = 0;
    unsigned m_gid = 0;
};
