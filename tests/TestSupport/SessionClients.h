#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Makes the folder XWayland puts its socket in as every X server expects it (world-writable,
// sticky): on a fresh machine only root can make it, and one made earlier under a umask (mode 1755)
// makes mutter refuse to start XWayland.
void ensureX11SocketFolder();

// The clients a test runs on a private desktop session (sway, KWin), with the session's
// environment; ending (or destroying) it ends every long-lived one, newest first.
class SessionClients final {
public:
    explicit SessionClients(std::function<QProcessEnvironment()> environment);
    ~SessionClients();
    SessionClients(const SessionClients &) = delete;
    SessionClients &operator=(const SessionClients &) = delete;

    // Runs a client to completion; its standard output, or nothing when it failed or outlived
    // timeout.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments,
        std::chrono::milliseconds timeout = std::chrono::seconds(10), const QByteArray &input = {});
    // Starts a long-lived client (such as wl-copy serving a copy).
    QProcess *start(
        const QString &program, const QStringList &arguments, const QByteArray &input = {});
    // Starts an xterm titled title and activates it through the window manager; whether it got
    // the focus.
    bool startFocusedXterm(const QString &title, std::chrono::milliseconds timeout);
    void endAll();

private:
    std::function<QProcessEnvironment()> m_environment;
    std::vector<std::unique_ptr<QProcess>> m_clients;
};
