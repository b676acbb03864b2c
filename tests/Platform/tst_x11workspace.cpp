/*
 * Checks how the active window is turned into an application's identifier and name. One Xvfb
 * session with a window manager serves all tests, and the XDG data folders point into a temporary
 * folder holding two desktop entries, so the machine's own applications have no influence. Each
 * row of the main test creates a client window, sets its properties, maps and activates it, and
 * compares what X11Workspace reports.
 */
#include "Platform/X11/X11Workspace.h"
#include "TestSupport/XvfbSession.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

Q_DECLARE_METATYPE(std::optional<RunningApplication>)

namespace {

// A window of another X client, described by the properties toolkits set.
class ClientWindow {
public:
    // The window is created but not shown, so that its properties can be set before the window
    // manager gets to see it.
    ClientWindow()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 10, 10, 200,
            100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    }
    // Closing the connection also makes the server destroy the window, so each row starts without
    // the previous one's.
    ~ClientWindow() { xcb_disconnect(m_connection); }
    ClientWindow(const ClientWindow &) = delete;
    ClientWindow &operator=(const ClientWindow &) = delete;

    void set(const char *property, xcb_atom_t type, const QByteArray &value)
    {
        // Format 8 means single bytes, and the size is passed along, so the NULs inside a WM_CLASS
        // value are kept.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom(property), type, 8,
            value.size(), value.constData());
    }
    void setText(const char *property, const QByteArray &value)
    {
        set(property, atom("UTF8_STRING"), value);
    }
    void setPid(uint32_t pid)
    {
        // Format 32 with a count of one: a single 32-bit number, not four bytes.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_PID"),
            XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    void map()
    {
        xcb_map_window(m_connection, m_window);
        // xcb only queues requests; without the flush the window might not be mapped while the
        // test waits for xdotool to find it.
        xcb_flush(m_connection);
    }
    QString id() const { return QString::number(m_window); }

private:
    xcb_atom_t atom(const char *name)
    {
        // The 0 asks the server to create the atom if it does not exist yet, so a property can be
        // set even when no client has named it before.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
};

void writeDesktopEntry(const QString &folder, const QString &id, const QByteArray &contents)
{
    QFile file(folder + u'/' + id + QStringLiteral(".desktop"));
    // On failure QVERIFY records it and returns from this function only; the caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestX11Workspace : public QObject {
    Q_OBJECT

    XvfbSession m_session;
    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_session.start(), qPrintable(m_session.error()));
        QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
        const QString applications = m_data.filePath(QStringLiteral("home/applications"));
        QVERIFY(QDir().mkpath(applications));
        QVERIFY(QDir().mkpath(m_data.filePath(QStringLiteral("system"))));
        // Both variables are set: the first replaces the user's own data folder, the second the
        // system-wide ones, which here are an empty folder.
        qputenv("XDG_DATA_HOME", m_data.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", m_data.filePath(QStringLiteral("system")).toLocal8Bit());
        // The action group at the end has a Name of its own, which must not be taken for the
        // application's.
        writeDesktopEntry(applications, QStringLiteral("org.example.SorrelNotes"),
            "[Desktop Entry]\nType=Application\nName=Sorrel Notes\nName[de]=Sorrel-Notizen\n"
            "Exec=sorrel-notes\n\n[Desktop Action new]\nName=New Note\n");
        // The French name stands before the plain one, so a reader that took the first line
        // beginning with Name would report "Editeur". The file name is all lower case, unlike the
        // window class that has to find it.
        writeDesktopEntry(applications, QStringLiteral("sorreleditor"),
            "[Desktop Entry]\nName[fr]=Editeur\nName=Sorrel Editor\n");
    }

    // Runs after every row, so the German locale of one row does not reach the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // The window manager may still name a window that is gone, such as the session's sentinel.
    void reportsNothingWhenTheActiveWindowIsGone()
    {
        // QTest runs the slots in the order of their declaration, so no ClientWindow has been
        // created yet at this point.
        QCOMPARE(X11Workspace().frontmostApplication(), std::nullopt);
    }

    void identifiesTheActiveWindow_data()
    {
        QTest::addColumn<QByteArray>("windowClass"); // instance and class, as WM_CLASS holds them
        QTest::addColumn<QByteArray>("gtkApplicationId");
        QTest::addColumn<QByteArray>("kdeDesktopFile");
        QTest::addColumn<bool>("ownWindow");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<RunningApplication>>("expected");

        const auto application = [](const char *identifier, const char *name) {
            return std::optional(
                RunningApplication {QString::fromUtf8(identifier), QString::fromUtf8(name)});
        };
        // The length is given because the text contains NULs, at which the constructor would
        // otherwise stop: 12 letters and a NUL, twice, make 26.
        const QByteArray notesClass("sorrel-notes\0Sorrel-notes\0", 26);
        QTest::addRow("window class only")
            << QByteArray("sorrelprobe\0SorrelProbe\0", 24) << QByteArray() << QByteArray() << false
            << QString() << application("SorrelProbe", "SorrelProbe");
        // The identifier keeps the spelling of the window class; only the name comes from the
        // entry.
        QTest::addRow("window class with a lower-case desktop entry")
            << QByteArray("sorreleditor\0SorrelEditor\0", 26) << QByteArray() << QByteArray()
            << false << QString() << application("SorrelEditor", "Sorrel Editor");
        // The application id is preferred to the window class, and its desktop entry supplies the
        // name.
        QTest::addRow("GTK application id")
            << notesClass << QByteArray("org.example.SorrelNotes") << QByteArray() << false
            << QString() << application("org.example.SorrelNotes", "Sorrel Notes");
        // The .desktop ending is dropped, so the identifier is the same as in the row above.
        QTest::addRow("KDE desktop file with its extension")
            << notesClass << QByteArray() << QByteArray("org.example.SorrelNotes.desktop") << false
            << QString() << application("org.example.SorrelNotes", "Sorrel Notes");
        // The locale de_DE has to find the entry's Name[de], which names the language alone.
        QTest::addRow("translated name")
            << notesClass << QByteArray("org.example.SorrelNotes") << QByteArray() << false
            << QStringLiteral("de_DE") << application("org.example.SorrelNotes", "Sorrel-Notizen");
        // With no entry to read, the identifier is still the application id, while the name falls
        // back to the class part of WM_CLASS.
        QTest::addRow("application id without a desktop entry")
            << notesClass << QByteArray("org.example.Unlisted") << QByteArray() << false
            << QString() << application("org.example.Unlisted", "Sorrel-notes");
        // A window that tells nothing about itself gives an application with empty fields, which
        // differs from the missing value expected for our own window.
        QTest::addRow("window without a name")
            << QByteArray() << QByteArray() << QByteArray() << false << QString()
            << std::optional(RunningApplication {});
        QTest::addRow("our own window")
            << QByteArray("sorrelwick\0Sorrelwick\0", 22) << QByteArray() << QByteArray() << true
            << QString() << std::optional<RunningApplication>();
    }

    void identifiesTheActiveWindow()
    {
        QFETCH(QByteArray, windowClass);
        QFETCH(QByteArray, gtkApplicationId);
        QFETCH(QByteArray, kdeDesktopFile);
        QFETCH(bool, ownWindow);
        QFETCH(QString, locale);
        QFETCH(std::optional<RunningApplication>, expected);

        if (!locale.isEmpty())
            QLocale::setDefault(QLocale(locale));
        // The row's name makes the title unique, so the search below waits for this row's window
        // and no other.
        const QByteArray title = QByteArray("SorrelwickWorkspace-") + QTest::currentDataTag();
        ClientWindow window;
        window.set("WM_NAME", XCB_ATOM_STRING, title);
        if (!windowClass.isEmpty())
            window.set("WM_CLASS", XCB_ATOM_STRING, windowClass);
        if (!gtkApplicationId.isEmpty())
            window.setText("_GTK_APPLICATION_ID", gtkApplicationId);
        if (!kdeDesktopFile.isEmpty())
            window.setText("_KDE_NET_WM_DESKTOP_FILE", kdeDesktopFile);
        // Only the process id decides whether a window is our own; adding one gives any id that
        // differs from this process's.
        window.setPid(ownWindow ? uint32_t(getpid()) : uint32_t(getpid()) + 1);
        window.map();

        // Waits until the window is visible, since mapping goes through the window manager and
        // takes a moment; only then is it activated.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QString::fromLatin1(title)}));
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window.id()}));
        QCOMPARE(X11Workspace().frontmostApplication(), expected);
    }
};

QTEST_GUILESS_MAIN(TestX11Workspace)
#include "tst_x11workspace.moc"
