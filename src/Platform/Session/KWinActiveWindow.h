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

    // The window KWin named active last; none before its first report, or when no window has
    // the focus.
    std::optional<Window> activeWindow() const { return m_window; }

public Q_SLOTS:
    // Called by the script over the bus.
    Q_SCRIPTABLE void activated(const QString &desktopFileName, const QString &resourceClass);

Q_SIGNALS:
    // KWin reported an activation.
    void changed();

private:
    void start(const QDBusConnection &bus, bool written);
    void runScript(const QDBusMessage &loaded);
    void removeScriptFile();

    QDBusConnection m_bus {QString()};
    // The script, written for KWin to read (it reads it after run() has answered).
    QString m_scriptPath;
    // KWin's own connection, the only one whose calls count.
    QString m_kwin;
    std::optional<Window> m_window;
};
