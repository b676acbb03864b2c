/*
 * Checks the desktop entry that starts the application at login: writing and removing it, reading
 * whether it is in force, and the executable it names. Each test works in its own temporary
 * folder, so the user's real autostart folder stays untouched. setOn() returns nothing on success
 * and an error text otherwise, while isOn() judges by the entry's content. One test has GLib's
 * launcher start a written entry, which proves the escaping of Exec= against a real reader. Tests
 * that depend on XDG variables set them just long enough to build the object or path in question.
 */
#include "Platform/Freedesktop/DataFolder.h"
#include "Platform/Freedesktop/LoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replaces the whole content of the file; its folder must exist. A failed QVERIFY here marks the
// test as failed but returns only from this helper, so the caller runs on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class tst_LoginItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void launcherStartsTheExecutableWhole_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addRow("plain") << "bin";
        QTest::addRow("space and quote") << "My \"Apps\" folder";
        // The C++ escape stands for a single backslash. Dollar sign, backtick and backslash all
        // need escaping inside a quoted Exec= argument.
        QTest::addRow("shell characters") << "$HOME `id` 'x' a\\b";
    }

    // GLib's launcher reads the entry by the Desktop Entry rules and starts what Exec= names;
    // the started script writes down the path it was started as.
    void launcherStartsTheExecutableWhole()
    {
        QFETCH(QString, folderName);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        QVERIFY2(!gio.isEmpty(), "gio (libglib2.0-bin) is needed to launch the entry");
        QTemporaryDir temporary;
        QVERIFY(QDir(temporary.path()).mkpath(folderName));
        // The space in the file name makes even the "plain" row depend on quoting.
        const QString executable = temporary.filePath(folderName + QStringLiteral("/run me"));
        // Lies beside the odd folder, not in it, so its path can stand in the script's single
        // quotes; the 'x' of the last row would end them early.
        const QString startedAs = temporary.filePath(QStringLiteral("started-as"));
        // The path is written to a .part file and then renamed, so once the awaited file exists it
        // is complete.
        writeFile(executable,
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$0\" > '%1.part' && mv '%1.part' '%1'\n")
                .arg(startedAs)
                .toUtf8());
        QVERIFY(QFile::setPermissions(executable, QFile::ReadOwner | QFile::ExeOwner));

        // The autostart folder doesn't exist yet; setOn() has to create it.
        const LoginItem item(temporary.filePath(QStringLiteral("autostart")), executable);
        QCOMPARE(item.setOn(true), std::nullopt);
        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), item.entryPath()});
        QVERIFY(launch.waitForFinished());
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());

        // The launcher may end before the script it started has written its file, so its exit is
        // not enough to go on.
        QTRY_VERIFY(QFile::exists(startedAs));
        QFile written(startedAs);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Equality with the full path shows that nothing was split at a space, expanded or left
        // escaped.
        QCOMPARE(QString::fromUtf8(written.readAll()), executable);
    }

    void isOn_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("on");
        // A null array stands for a missing file, as distinct from an empty one.
        QTest::addRow("no entry") << QByteArray() << false;
        QTest::addRow("an entry") << QByteArray("[Desktop Entry]\nExec=sorrelwick\n") << true;
        QTest::addRow("hidden") << QByteArray("[Desktop Entry]\nExec=sorrelwick\nHidden=true\n")
                                << false;
        // The spaces around the equals sign are allowed in desktop entries and must not hide the
        // value.
        QTest::addRow("switched off in GNOME")
            << QByteArray("[Desktop Entry]\nExec=sorrelwick\nX-GNOME-Autostart-enabled = false\n")
            << false;
        QTest::addRow("not hidden")
            << QByteArray("[Desktop Entry]\nHidden=false\nX-GNOME-Autostart-enabled=true\n")
            << true;
        // Keys count only within the [Desktop Entry] group; the same key under an action says
        // nothing about the login item.
        QTest::addRow("hidden only in an action group")
            << QByteArray("[Desktop Entry]\nExec=sorrelwick\n[Desktop Action new]\nHidden=true\n")
            << true;
    }

    void isOn()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, on);
        QTemporaryDir autostart;
        const LoginItem item(autostart.path(), QStringLiteral("/usr/bin/sorrelwick"));
        if (!entry.isNull())
            writeFile(item.entryPath(), entry);
        QCOMPARE(item.isOn(), on);
    }

    void switching_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("on");
        QTest::addRow("on, from nothing") << QByteArray() << true;
        // It is not enough that the file exists: the old Hidden=true has to go, or isOn() would
        // still answer false.
        QTest::addRow("on, over a hidden entry")
            << QByteArray("[Desktop Entry]\nHidden=true\n") << true;
        QTest::addRow("off, removing the entry") << QByteArray("[Desktop Entry]\n") << false;
        // Switching off what is already off counts as success, not as an error about a missing
        // file.
        QTest::addRow("off, with nothing to remove") << QByteArray() << false;
    }

    void switching()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, on);
        QTemporaryDir home;
        // Neither "config" nor "autostart" exists unless the row has an earlier entry, so
        // switching on must create both levels.
        const LoginItem item(home.filePath(QStringLiteral("config/autostart")),
            QStringLiteral("/opt/sorrelwick/bin/sorrelwick"));
        if (!before.isNull()) {
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/autostart"))));
            writeFile(item.entryPath(), before);
        }
        QCOMPARE(item.setOn(on), std::nullopt);
        QCOMPARE(item.isOn(), on);
        // Off means that the file is gone, not that it stays with Hidden=true.
        QCOMPARE(QFile::exists(item.entryPath()), on);
    }

    void aFileWhereTheFolderMustGoIsAnError()
    {
        QTemporaryDir config;
        // A plain file under the folder's name makes creating the folder impossible.
        writeFile(config.filePath(QStringLiteral("autostart")), "not a folder");
        const LoginItem item(
            config.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/sorrelwick"));
        const std::optional<QString> error = item.setOn(true);
        QVERIFY(error.has_value());
        // The message has to name the path in the way, so that the user can find it.
        QVERIFY(error->contains(config.filePath(QStringLiteral("autostart"))));
        QVERIFY(!item.isOn());
    }

    // A version of the updater's side-by-side layout starts through "current", which follows
    // its updates; anything else starts itself.
    void launcherFollowsTheInstalledVersion_data()
    {
        QTest::addColumn<QString>("executable"); // inside the data home
        QTest::addColumn<bool>("throughCurrent");

        QTest::addRow("an installed version") << "Sorrelwick/versions/57/bin/sorrelwick" << true;
        // Only a finished version folder maps to "current"; the name of a partial one must not
        // pass for a version.
        QTest::addRow("an unfinished install")
            << "Sorrelwick/versions/.57.partial/bin/sorrelwick" << false;
        QTest::addRow("another folder of the data home") << "build/bin/sorrelwick" << false;
    }

    void launcherFollowsTheInstalledVersion()
    {
        QFETCH(QString, executable);
        QFETCH(bool, throughCurrent);

        QTemporaryDir data;
        // qgetenv() gives a null array for an unset variable, which lets the restore below unset
        // it again rather than leave it empty.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const QString path = data.filePath(executable);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString launcher = DataFolder::launcherFor(path);
        // Restored before the comparison, because a failing QCOMPARE returns at once and later
        // tests would inherit the temporary folder.
        saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved);

        // For example, versions/57/bin/sorrelwick becomes current/bin/sorrelwick. The test creates
        // no "current", so the path must be derived without one being there.
        QCOMPARE(launcher,
            throughCurrent ? data.filePath(QStringLiteral("Sorrelwick/current/bin/sorrelwick"))
                           : path);
    }

    // A build folder's executable is not self-updating: the entry names it by its absolute
    // path, in the autostart folder that follows XDG_CONFIG_HOME.
    void thisProcessStartsItsOwnExecutable()
    {
        QTemporaryDir config;
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Made while the variable points at the temporary folder; the item must keep that folder,
        // since its path is used after the variable is restored.
        const LoginItem item = LoginItem::ofThisProcess();
        saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);

        QCOMPARE(item.entryPath(), config.filePath(QStringLiteral("autostart/sorrelwick.desktop")));
        QCOMPARE(item.setOn(true), std::nullopt);
        QFile entry(item.entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // The closing newline is part of the match, so nothing may follow the path on the Exec
        // line.
        const QByteArray exec = "Exec="
            + LoginItem::execValue(QCoreApplication::applicationFilePath()).toUtf8() + '\n';
        QVERIFY(entry.readAll().contains(exec));
    }
};

QTEST_GUILESS_MAIN(tst_LoginItem)
#include "tst_loginitem.moc"
