#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// A private X server for one test: Xvfb on a free display, optionally a window manager, and the
// X clients a test starts on it. DISPLAY points at it while the session runs; stopping (or
// destroying) the session ends everything it started and restores DISPLAY.
class XvfbSession final {
public:
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    // Starts the server, with serverArguments after the usual ones (such as "-extension XTEST",
    // which takes the extension away), and exports DISPLAY; on failure says why in error().
    bool start(const QStringList &serverArguments = {});
    // Starts openbox and waits until it maps the windows that clients map.
    bool startWindowManager();
    void stop();

    QString display() const { return m_display; }
    QString error() const { return m_error; }

    // Runs a client to completion on this display; its standard output, or nothing when it
    // failed or outlived timeout.
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments,
        std::chrono::milliseconds timeout = std::chrono::seconds(10), const QByteArray &input = {});
    // A target of the CLIPBOARD selection as another client reads it (xclip), with this process's
    // event loop running meanwhile, so that the read also works while this process owns it.
    QByteArray readClipboard(const QString &target);
    // The same for another selection ("primary", "secondary" or "clipboard").
    QByteArray readSelection(const QString &selection, const QString &target);
    // Starts a long-lived client (such as a clipboard owner); it is ended with the session.
    QProcess *startClient(const QString &program, const QStringList &arguments);

private:
    std::unique_ptr<QProcess> launch(const QString &program, const QStringList &arguments);
    bool managerAnnounced();
    bool managerMapsWindows(const QDeadlineTimer &deadline);
    bool fail(const QString &message);

    std::unique_ptr<QProcess> m_server;
    std::vector<std::unique_ptr<QProcess>> m_clients;
    QString m_display;
    QString m_error;
    std::optional<QByteArray> m_previousDisplay;
};
