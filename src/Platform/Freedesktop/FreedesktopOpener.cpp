/*
 * Opens URLs with the desktop's handler and asks the file manager over D-Bus to show files, with
 * their parent folders as the fallback. showItems does not wait for the file manager's answer. The
 * fallback runs at once when there is no session bus, or later from the watcher's handler when the
 * call fails.
 */
#include "Platform/Freedesktop/FreedesktopOpener.h"

#include "Platform/Support/Logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>

namespace {

const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString fileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");

} // namespace

FreedesktopOpener::FreedesktopOpener(QObject *parent, std::chrono::milliseconds fileManagerTimeout)
    : QObject(parent)
    , m_fileManagerTimeout(fileManagerTimeout)
{
}

bool FreedesktopOpener::openUrl(const QUrl &url)
{
    // Qt starts xdg-open detached and returns without waiting for it.
    if (QDesktopServices::openUrl(url))
        return true;
    // toDisplayString leaves out a password in the URL, which keeps it out of the log.
    qCWarning(lcApp, "Nothing opens %s", qPrintable(url.toDisplayString()));
    return false;
}

void FreedesktopOpener::showItems(const QList<QUrl> &fileUrls)
{
    if (fileUrls.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openParentFolders(fileUrls);
        return;
    }
    QStringList uris;
    for (const QUrl &url : fileUrls)
        uris.append(url.toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        fileManagerService, fileManagerPath, fileManagerService, QStringLiteral("ShowItems"));
    call << uris << QString();
    // A file manager that gives no answer within the timeout ends the call with an error, so
    // silence leads to the fallback as well.
    auto *watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(call, static_cast<int>(m_fileManagerTimeout.count())), this);
    // The handler holds its own copy of fileUrls because it runs after showItems has returned,
    // when the caller's list may be gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, fileUrls](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<> reply = *finished;
            if (!reply.isError())
                return;
            qCInfo(lcApp, "The file manager did not show the items (%s); opening their folders",
                qPrintable(reply.error().message()));
            openParentFolders(fileUrls);
        });
}

void FreedesktopOpener::openParentFolders(const QList<QUrl> &fileUrls)
{
    // Keeps each folder once, in order of first appearance: "/a/x", "/a/y" and "/b/z" open "/a"
    // and "/b", not three windows.
    QStringList folders;
    for (const QUrl &url : fileUrls) {
        const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString &folder : folders)
        openUrl(QUrl::fromLocalFile(folder));
}
