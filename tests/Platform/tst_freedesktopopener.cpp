#include "Platform/Freedesktop/FreedesktopOpener.h"
#include "TestSupport/PrivateSessionBus.h"
#include "TestSupport/XvfbTestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// A file manager as desktops offer it on the session bus; it can answer, fail or never answer.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    enum class Answer { shows, fails, never };
    Answer answer = Answer::shows;
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId, const QDBusMessage &call)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
        if (answer == Answer::fails) {
            QDBusConnection(QStringLiteral("filemanager"))
                .send(call.createErrorReply(QDBusError::Failed, QStringLiteral("broken")));
            call.setDelayedReply(true);
        } else if (answer == Answer::never) {
            call.setDelayedReply(true);
        }
    }
};

Q_DECLARE_METATYPE(FakeFileManager::Answer)

// FreedesktopOpener against a private session bus with a fake file manager, and with a
// recording xdg-open first on PATH in place of the desktop's. On a private X server: Qt's
// offscreen platform opens nothing.
class tst_FreedesktopOpener : public QObject {
    Q_OBJECT

public:
    explicit tst_FreedesktopOpener(XvfbSession &) { }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensUrlsThroughXdgOpen();
    void showsItemsInTheFileManager();
    void opensEachParentFolderWithoutAnAnswer_data();
    void opensEachParentFolderWithoutAnAnswer();

private:
    QStringList opened() const;

    PrivateSessionBus m_bus;
    QTemporaryDir m_folder;
    std::unique_ptr<FakeFileManager> m_fileManager;
};

void tst_FreedesktopOpener::initTestCase()
{
    // The desktop's own file manager, installed where a session bus looks for the services it
    // starts on demand: the test's bus must not start it when the fake one is away.
    const QString services = m_folder.filePath(QStringLiteral("data/dbus-1/services"));
    QVERIFY(QDir().mkpath(services));
    QFile service(services + QStringLiteral("/org.freedesktop.FileManager1.service"));
    QVERIFY(service.open(QIODevice::WriteOnly));
    service.write("[D-BUS Service]\nName=org.freedesktop.FileManager1\nExec=/bin/false\n");
    service.close();
    qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());

    QVERIFY(m_bus.start(QStringLiteral("filemanager")));
    const QStringList startable = m_bus.connection().interface()->activatableServiceNames();
    QVERIFY2(!startable.contains(QStringLiteral("org.freedesktop.FileManager1")),
        "the test's bus starts the desktop's file manager");

    // Qt finds the launcher once, on first use, on PATH.
    const QString launcher = m_folder.filePath(QStringLiteral("xdg-open"));
    QFile script(launcher);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", m_folder.path().toUtf8() + ':' + qgetenv("PATH"));
}

void tst_FreedesktopOpener::init()
{
    m_fileManager = std::make_unique<FakeFileManager>();
    QDBusConnection bus = m_bus.connection();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), m_fileManager.get(),
        QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
}

void tst_FreedesktopOpener::cleanup()
{
    QDBusConnection bus = m_bus.connection();
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    m_fileManager.reset();
    QFile::remove(m_folder.filePath(QStringLiteral("opened")));
}

QStringList tst_FreedesktopOpener::opened() const
{
    QFile log(m_folder.filePath(QStringLiteral("opened")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void tst_FreedesktopOpener::opensUrlsThroughXdgOpen()
{
    FreedesktopOpener opener;
    QVERIFY(opener.openUrl(QUrl(QStringLiteral("https://example.org/notes?a=1"))));
    QTRY_COMPARE(opened(), QStringList({"https://example.org/notes?a=1"}));
}

void tst_FreedesktopOpener::showsItemsInTheFileManager()
{
    FreedesktopOpener opener;
    opener.showItems({QUrl::fromLocalFile(QStringLiteral("/tmp/a folder/one.txt")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/two.txt"))});

    QTRY_COMPARE(m_fileManager->shown.size(), 1);
    QCOMPARE(m_fileManager->shown.first(),
        QStringList({"file:///tmp/a%20folder/one.txt", "file:///tmp/two.txt"}));
    QTest::qWait(300);
    QCOMPARE(opened(), QStringList());
}

void tst_FreedesktopOpener::opensEachParentFolderWithoutAnAnswer_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<FakeFileManager::Answer>("answer");

    QTest::addRow("no file manager") << false << FakeFileManager::Answer::shows;
    QTest::addRow("an error") << true << FakeFileManager::Answer::fails;
    QTest::addRow("no answer in time") << true << FakeFileManager::Answer::never;
}

void tst_FreedesktopOpener::opensEachParentFolderWithoutAnAnswer()
{
    QFETCH(bool, registered);
    QFETCH(FakeFileManager::Answer, answer);

    if (!registered)
        QDBusConnection(QStringLiteral("filemanager"))
            .unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    m_fileManager->answer = answer;
    FreedesktopOpener opener(nullptr, 500ms);
    QElapsedTimer clock;
    clock.start();
    opener.showItems({QUrl::fromLocalFile(QStringLiteral("/tmp/x/a.txt")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/y/c.txt")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/x/b.txt"))});
    // Never waiting for the bus: the call returns before any answer.
    QVERIFY(clock.elapsed() < 200);

    // Each folder once; two launches that run side by side may write in either order.
    const auto openedInOrderOfName = [this] {
        QStringList folders = opened();
        folders.sort();
        return folders;
    };
    QTRY_COMPARE(openedInOrderOfName(), QStringList({"file:///tmp/x", "file:///tmp/y"}));
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_FreedesktopOpener>(argc, argv);
}

#include "tst_freedesktopopener.moc"
