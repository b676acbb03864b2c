#include "Platform/Session/KWinActiveWindow.h"

#include "Platform/Support/OffMainThread.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace {

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString objectPath = QStringLiteral("/io/quillhaven/Sorrelwick/KWinActiveWindow");

// KWin 5 names the signal and property after clients, KWin 6 after windows.
QByteArray scriptFor(const QString &service)
{
    return QStringLiteral(R"(
const activated = workspace.windowActivated || workspace.clientActivated;
function report(window) {
    callDBus("%1", "%2", "io.quillhaven.Sorrelwick.KWinActiveWindow", "activated",
        window ? String(window.desktopFileName || "") : "",
        window ? String(window.resourceClass || "") : "");
}
activated.connect(report);
report(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient);
)")
        .arg(service, objectPath)
        .toUtf8();
}

// One name for every run: a script that an earlier run left loaded (it ended without unloading
// it) is unloaded before this one is loaded.
const QString pluginName = QStringLiteral("sorrelwick-active-window");

// Each object writes a file of its own, which an earlier object's removal cannot take away.
QString scriptFileName()
{
    static std::atomic_int made = 0;
    return QStringLiteral("%1-%2-%3.js")
        .arg(pluginName)
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

QDBusMessage unloadScript()
{
    return QDBusMessage::createMethodCall(kwinService, QStringLiteral("/Scripting"),
               scriptingInterface, QStringLiteral("unloadScript"))
        << pluginName;
}

// How often a load is asked while a script of ours that was just unloaded still holds the name:
// each answer is a turn of KWin's event loop, and the unloaded script is gone after one or two.
constexpr int kLoadsAfterUnload = 20;

QStringList scriptPaths(int id)
{
    // KWin 5 serves each loaded script at "/<id>", KWin 6 at "/Scripting/Script<id>".
    return {QStringLiteral("/%1").arg(id), QStringLiteral("/Scripting/Script%1").arg(id)};
}

} // namespace

KWinActiveWindow::KWinActiveWindow(std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
{
    m_scriptPath = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                       .filePath(scriptFileName());
    runOffMainThread(
        this,
        [bus = std::move(bus), path = m_scriptPath] {
            const QDBusConnection connection = bus();
            if (!connection.isConnected())
                return std::pair(connection, QStringLiteral("there is no session bus"));
            // In the user's own runtime folder, readable by the user alone: KWin runs as the user.
            QFile script(path);
            const bool written = script.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && script.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                && script.write(scriptFor(connection.baseService())) > 0 && script.flush();
            return std::pair(connection,
                written ? QString() : QStringLiteral("its script could not be written"));
        },
        [this](const std::pair<QDBusConnection, QString> &started) {
            start(started.first, started.second);
        });
}

KWinActiveWindow::~KWinActiveWindow()
{
    removeScriptFile();
    if (m_kwin.isEmpty())
        return;
    m_bus.asyncCall(unloadScript());
}

void KWinActiveWindow::start(const QDBusConnection &bus, const QString &failure)
{
    if (!failure.isEmpty()) {
        settle(Reporting::refused, failure);
        return;
    }
    m_bus = bus;
    if (!m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) {
        settle(Reporting::refused,
            QStringLiteral("its calls cannot be taken (%1)").arg(m_bus.lastError().message()));
        return;
    }
    // A script of the same name left loaded (by a run that ended without unloading it) goes
    // first. KWin frees an unloaded script only on a later turn of its event loop and refuses a
    // load while the name is still taken, so the load follows the unload's answer and is asked
    // again while the old script is on its way out.
    auto *unloading = new QDBusPendingCallWatcher(m_bus.asyncCall(unloadScript()), this);
    connect(unloading, &QDBusPendingCallWatcher::finished, this, [this, unloading] {
        unloading->deleteLater();
        const QDBusPendingReply<bool> unloaded = *unloading;
        m_loadsLeft = unloaded.isValid() && unloaded.value() ? kLoadsAfterUnload : 1;
        loadScript();
    });
}

void KWinActiveWindow::loadScript()
{
    --m_loadsLeft;
    const QDBusMessage load
        = QDBusMessage::createMethodCall(kwinService, QStringLiteral("/Scripting"),
              scriptingInterface, QStringLiteral("loadScript"))
        << m_scriptPath << pluginName;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(load), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        runScript(watcher->reply());
    });
}

void KWinActiveWindow::runScript(const QDBusMessage &loaded)
{
    if (loaded.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown") {
        settle(Reporting::refused, QStringLiteral("KWin is not on the session bus"));
        return;
    }
    // KWin answers -1 for a script it could not load.
    const int id = loaded.type() == QDBusMessage::ReplyMessage && !loaded.arguments().isEmpty()
        ? loaded.arguments().constFirst().toInt()
        : -1;
    if (id < 0 && loaded.type() == QDBusMessage::ReplyMessage && m_loadsLeft > 0) {
        loadScript();
        return;
    }
    if (id < 0) {
        const QString why = loaded.errorMessage();
        settle(Reporting::refused,
            why.isEmpty() ? QStringLiteral("KWin did not load its script")
                          : QStringLiteral("KWin did not load its script (%1)").arg(why));
        return;
    }
    m_kwin = loaded.service();
    for (const QString &path : scriptPaths(id)) {
        auto *watcher = new QDBusPendingCallWatcher(
            m_bus.asyncCall(QDBusMessage::createMethodCall(
                kwinService, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"))),
            this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            if (watcher->isError())
                scriptRunFailed();
        });
    }
}

void KWinActiveWindow::scriptRunFailed()
{
    // One of the paths is the other KWin version's and always fails.
    if (++m_failedRuns == int(scriptPaths(0).size()))
        settle(Reporting::refused, QStringLiteral("KWin did not run its script"));
}

void KWinActiveWindow::settle(Reporting reporting, const QString &refusal)
{
    if (m_reporting != Reporting::unknown)
        return;
    m_reporting = reporting;
    m_refusal = refusal;
    Q_EMIT reportingKnown();
}

void KWinActiveWindow::activated(const QString &desktopFileName, const QString &resourceClass)
{
    if (!calledFromDBus() || m_kwin.isEmpty() || message().service() != m_kwin)
        return;
    // KWin has read the script once it runs.
    removeScriptFile();
    settle(Reporting::reports);
    if (desktopFileName.isEmpty() && resourceClass.isEmpty())
        m_window.reset();
    else
        m_window = Window {desktopFileName, resourceClass};
    Q_EMIT changed();
}

void KWinActiveWindow::removeScriptFile()
{
    if (m_scriptPath.isEmpty())
        return;
    // Off the main thread, and nobody waits for it.
    const QFuture<bool> removed = QtConcurrent::run(
        [path = std::exchange(m_scriptPath, QString())] { return QFile::remove(path); });
    Q_UNUSED(removed)
}
