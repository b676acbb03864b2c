#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

// One run of a built application in the end-to-end tests, with its standard error (where it
// logs) collected. Killed when it is still running at the end.
class AppRun {
public:
    AppRun(const QString &program, const QProcessEnvironment &environment,
        const QStringList &arguments = {});
    ~AppRun();
    AppRun(const AppRun &) = delete;
    AppRun &operator=(const AppRun &) = delete;

    // The environment of an application on the given display with its folders ("data",
    // "config", "runtime") in home, no session bus and every Sorrelwick log category on.
    static QProcessEnvironment environment(const QString &display, const QString &home);
    // The same, for a test that shows the history panel: Qt Quick draws through the software
    // scene graph, opaque.
    static QProcessEnvironment panelEnvironment(const QString &display, const QString &home);
    // The defaults file of an application whose folders are in home.
    static QString defaultsFile(const QString &home);
    // The history's database file of an application whose folders are in home.
    static QString databaseFile(const QString &home);
    // Marks the setup guide as done in home, for tests of what comes after the first start.
    static void completeOnboarding(const QString &home);
    // A home of its own for an application that has started before: its private runtime folder
    // made and the setup guide done (a first start's guide would take the focus). Empty when the
    // folder cannot be made.
    static std::unique_ptr<QTemporaryDir> makeHome();
    // The X window mapped with exactly this title; empty while there is none (xdotool then ends
    // with an error, which is no failure here).
    static QString visibleWindow(const QString &title);

    // Hands a URL to the instance running with its folders in home, as a later launch does;
    // how long the instance took to acknowledge it, or nothing when it did not.
    static std::optional<std::chrono::milliseconds> handOver(
        const QString &home, const QByteArray &url);
    // The longest the instance took to answer a launch with a URL it ignores, asked every 50 ms
    // for the given time.
    static std::chrono::milliseconds longestAnswer(
        const QString &home, std::chrono::milliseconds probedFor);

    qint64 processId() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Whether the log holds text, reading it until it does or the time is up.
    bool waitForLog(const QString &text);
    // SIGTERM, as a logout sends; whether the process then ended on its own with success.
    bool terminate();
    bool finishedWithSuccess();
    QString log();

private:
    QProcess m_process;
    QString m_log;
};
