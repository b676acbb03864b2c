/*
 * Checks which application name DesktopEntries gives for a window, going by its desktop id and its
 * window class. initTestCase writes the table of entryFiles into a temporary folder and points the
 * two XDG data variables at it, so the lookups meet these entries and not those of the machine.
 * Each row then gives an id, a class, both or neither, with the name expected; an empty optional
 * there means that no name is found. The rows share the one folder and change nothing in it.
 */
#include "Platform/Freedesktop/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Entries of a private data folder: its own applications folder and a system one after it.
const QList<std::pair<QString, QByteArray>> &entryFiles()
{
    // Some entries are traps for the reader. Sorrel Notes has a second group with a Name of its
    // own, which must not replace the first, and Sorrel Editor puts a translated Name[fr] before
    // the plain Name. The same sorreleditor.desktop lies in both folders, so the name found tells
    // which folder won.
    static const QList<std::pair<QString, QByteArray>> files {
        {QStringLiteral("home/applications/org.example.SorrelNotes.desktop"),
            "[Desktop Entry]\nType=Application\nName=Sorrel Notes\nExec=sorrel-notes\n\n"
            "[Desktop Action new]\nName=New Note\n"},
        {QStringLiteral("home/applications/sorreleditor.desktop"),
            "[Desktop Entry]\nName[fr]=Editeur\nName=Sorrel Editor\n"},
        {QStringLiteral("system/applications/sorreleditor.desktop"),
            "[Desktop Entry]\nName=Hidden by the user's own entry\n"},
        {QStringLiteral("system/applications/sorrelsuite-writer.desktop"),
            "[Desktop Entry]\nName=Sorrel Writer\nStartupWMClass=Sorrel-Writer\n"},
        {QStringLiteral("system/applications/org.example.kscribe.desktop"),
            "[Desktop Entry]\nName=KScribe\n"},
        {QStringLiteral("system/applications/org.example.kpaint.desktop"),
            "[Desktop Entry]\nName=Not the declared one\n"},
        {QStringLiteral("system/applications/paintbox.desktop"),
            "[Desktop Entry]\nName=Paintbox\nStartupWMClass=kpaint\n"},
        {QStringLiteral("system/applications/sorrelsuite/calc.desktop"),
            "[Desktop Entry]\nName=Sorrel Calc\n"},
    };
    return files;
}

} // namespace

class TestDesktopEntries : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        for (const auto &[name, contents] : entryFiles()) {
            const QString path = m_data.filePath(name);
            // QFile::open creates no folders, so the path's own folder is made first, down to the
            // nested sorrelsuite.
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }
        // Set before any row runs a lookup. XDG_DATA_HOME ranks before the folders of
        // XDG_DATA_DIRS, which is why the entry under home hides its namesake under system.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.filePath(QStringLiteral("system"))));
    }

    void findsTheEntryOfAWindow_data()
    {
        QTest::addColumn<std::optional<QString>>("desktopId");
        QTest::addColumn<std::optional<QString>>("windowClass");
        QTest::addColumn<std::optional<QString>>("name");

        const auto text = [](const char *value) { return std::optional(QString::fromUtf8(value)); };
        const std::optional<QString> none;
        QTest::addRow("desktop id")
            << text("org.example.SorrelNotes") << text("Sorrel-notes") << text("Sorrel Notes");
        QTest::addRow("desktop id in other case")
            << text("org.example.sorrelnotes") << none << text("Sorrel Notes");
        // The id matches no file, so the class decides: SorrelEditor finds sorreleditor.desktop
        // once case is ignored.
        QTest::addRow("desktop id without an entry, then the class")
            << text("org.example.Unlisted") << text("SorrelEditor") << text("Sorrel Editor");
        QTest::addRow("class as the id, in other case")
            << none << text("SorrelEditor") << text("Sorrel Editor");
        QTest::addRow("class declared by StartupWMClass")
            << none << text("sorrel-writer") << text("Sorrel Writer");
        QTest::addRow("reverse-DNS id ending in the class")
            << none << text("KScribe") << text("KScribe");
        // Two entries fit kpaint: org.example.kpaint.desktop by the last part of its id,
        // paintbox.desktop by its declared class. The declared class has to win.
        QTest::addRow("StartupWMClass before a reverse-DNS id")
            << none << text("kpaint") << text("Paintbox");
        // A subfolder becomes part of the id with a dash for the slash: sorrelsuite/calc.desktop
        // is sorrelsuite-calc.
        QTest::addRow("entry in a subfolder")
            << text("sorrelsuite-calc") << none << text("Sorrel Calc");
        // The part after the last dot must match whole: scribe is only the tail of kscribe, so
        // org.example.kscribe does not count.
        QTest::addRow("class only ending a reverse-DNS id's last part")
            << none << text("scribe") << none;
        QTest::addRow("nothing installed") << text("org.example.Gone") << text("Gone") << none;
        QTest::addRow("nothing to look for") << none << none << none;
    }

    void findsTheEntryOfAWindow()
    {
        QFETCH(std::optional<QString>, desktopId);
        QFETCH(std::optional<QString>, windowClass);
        QFETCH(std::optional<QString>, name);

        QCOMPARE(DesktopEntries::installed().nameForWindow(desktopId, windowClass), name);
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
