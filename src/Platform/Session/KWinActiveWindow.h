#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The window KWin has activated, for a Wayland session whose compositor tells ordinary clients
// nothing of native windows (KWin offers them no foreign-toplevel management). KWin's scripting
// interface on the session bus runs a small script of ours that calls back over the bus at every
// activation with the window's desktop file name and window class. Nothing blocks: the bus is
// reached off the main thread and every call is asynchronous. Calls from any other client than
// the KWin that loaded the script are ignored. Without KWin on the bus it never knows a window.
class KWinActiveWindow final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.quillhaven.Sorrelwick.KWinActiveWindow")

public:
    struct Window {
        QString desktopFileName;
        QString resourceClass;
        friend bool operator==(const Window &, const Window &) = default;
    };

    explicit KWinActiveWindow(
        std::function<QDBusConnection()> bus = [] { return QDBusConnection::sessionBus(); },
        QObject *parent = nullptr);
    ~KWinActiveWindow() override;

    // Whether KWin reports its active window: unknown until it has reported once or it is clear
    // that it will not.
    enum class Reporting { unknown, reports, refused };

    // The window KWin named active last; none before its first report, or when no window has
    // the focus.
    std::optional<Window> activeWindow() const { return m_window; }
    Reporting reporting() const { return m_reporting; }
    // Once refused, why KWin does not report, in words for the log.
    QString refusal() const { return m_refusal; }

public Q_SLOTS:
    // Called by the script over the bus.
    Q_SCRIPTABLE void activated(const QString &desktopFileName, const QString &resourceClass);

Q_SIGNALS:
    // KWin reported an activation.
    void changed();
    // reporting() is no longer unknown; emitted once.
    void reportingKnown();

private:
    void start(const QDBusConnection &bus, const QString &failure);
    void loadScript();
    void runScript(const QDBusMessage &loaded);
    void scriptRunFailed();
    void settle(Reporting reporting, const QString &refusal = {});
    void removeScriptFile();

    QDBusConnection m_bus {QString()};
    // The script, written for KWin to read (it reads it after run() has answered).
    QString m_scriptPath;
    // KWin's own connection, the only one whose calls count.
    QString m_kwin;
    std::optional<Window> m_window;
    Reporting m_reporting = Reporting::unknown;
    QString m_refusal;
    // The loads still to ask before a refusal counts.
    int m_loadsLeft = 0;
    // The run() calls KWin failed; the script is asked to run at every path it may be served at.
    int m_failedRuns = 0;
};
