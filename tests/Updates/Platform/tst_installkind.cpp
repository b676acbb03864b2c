/*
 * Builds a small install tree in a temporary folder and checks what InstallLayout::kind answers
 * for an executable path, the build number 50 and the self-update option. The tree holds builds 49
 * and 50, a "current" link to build 50 and a link in bin that leads through "current". The rows
 * vary just the path, the option and the expected kind, so one test body serves them all.
 */
#include "Updates/Platform/InstallKind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(InstallKind)

// Which kind of installation an executable's place makes, in a layout the test builds.
class tst_InstallKind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kindFollowsTheExecutablesRealPlace_data();
    void kindFollowsTheExecutablesRealPlace();
};

void tst_InstallKind::kindFollowsTheExecutablesRealPlace_data()
{
    QTest::addColumn<QString>("executable"); // relative to the temporary folder, or absolute
    QTest::addColumn<bool>("selfUpdateOption");
    QTest::addColumn<InstallKind>("kind");

    QTest::addRow("in the layout")
        << "data/versions/50/bin/sorrelwick" << true << InstallKind::selfUpdating;
    QTest::addRow("through the current link")
        << "data/current/bin/sorrelwick" << true << InstallKind::selfUpdating;
    // Build 49 lies inside the data folder too, but the test passes 50 as the running build, so
    // its folder does not count.
    QTest::addRow("another build's folder")
        << "data/versions/49/bin/sorrelwick" << true << InstallKind::notInstalled;
    QTest::addRow("a link from elsewhere into the layout")
        << "bin/sorrelwick" << true << InstallKind::selfUpdating;
    QTest::addRow("a build folder") << "build/bin/sorrelwick" << true << InstallKind::notInstalled;
    QTest::addRow("built without self-updating")
        << "data/versions/50/bin/sorrelwick" << false << InstallKind::packaged;
    QTest::addRow("under /usr") << "/usr/bin/sorrelwick" << true << InstallKind::packaged;
    QTest::addRow("under /usr/local")
        << "/usr/local/bin/sorrelwick" << true << InstallKind::notInstalled;
}

void tst_InstallKind::kindFollowsTheExecutablesRealPlace()
{
    QFETCH(QString, executable);
    QFETCH(bool, selfUpdateOption);
    QFETCH(InstallKind, kind);

    QTemporaryDir folder;
    const QDir root(folder.path());
    for (const char *build : {"49", "50"}) {
        const QString bin = root.filePath(QStringLiteral("data/versions/%1/bin").arg(build));
        QVERIFY(QDir().mkpath(bin));
        QFile file(bin + QStringLiteral("/sorrelwick"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    // The target is relative to the folder that holds the link, so data/current leads to
    // data/versions/50. The next link goes through this one, which makes bin/sorrelwick two links
    // away from the real file.
    QVERIFY(
        QFile::link(QStringLiteral("versions/50"), root.filePath(QStringLiteral("data/current"))));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("data/current/bin/sorrelwick")),
        root.filePath(QStringLiteral("bin/sorrelwick"))));

    // The /usr rows are used as they stand; the others are placed under the temporary folder.
    const InstallLayout layout {
        QDir::isAbsolutePath(executable) ? executable : root.filePath(executable),
        root.filePath(QStringLiteral("data"))};
    QCOMPARE(layout.kind(50, selfUpdateOption), kind);
}

QTEST_GUILESS_MAIN(tst_InstallKind)

#include "tst_installkind.moc"
