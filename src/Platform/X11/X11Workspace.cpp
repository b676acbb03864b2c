/*
 * Asks the window manager for the active window and turns that window's properties into an
 * application id and a display name. activeWindow reads the properties, application picks the id
 * and the fallbacks, and desktopName looks the name up in the desktop entries and remembers it.
 * The entries load on another thread from construction on, and the first lookup waits for them if
 * they are not ready.
 */
#include "Platform/X11/X11Workspace.h"

#include <QtConcurrent/QtConcurrentRun>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

xcb_get_property_cookie_t requestText(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // The length counts 32-bit units, so text past 4096 bytes is cut off.
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
}

std::optional<QString> textReply(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QString> text;
    // A window without the property still gets a reply, with format 0; text comes as format 8.
    if (reply && reply->format == 8) {
        const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply));
        const QString value = QString::fromUtf8(bytes, xcb_get_property_value_length(reply));
        if (!value.isEmpty())
            text = value;
    }
    std::free(reply);
    return text;
}

// KDE applications name their desktop entry with or without the file's extension.
QString desktopIdOfFile(QString file)
{
    // "org.kde.kate.desktop" becomes "org.kde.kate".
    if (file.endsWith(QStringLiteral(".desktop")))
        file.chop(8);
    return file;
}

} // namespace

struct X11Workspace::Connection {
    Connection()
        : xcb(xcb_connect(nullptr, &screen))
    {
        // xcb_connect returns a connection object even on failure, so errors are asked for here
        // and the destructor disconnects in either case.
        if (xcb_connection_has_error(xcb))
            return;
        hasEwmh = xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr);
        gtkApplicationId = internAtom(xcb, "_GTK_APPLICATION_ID");
        kdeDesktopFile = internAtom(xcb, "_KDE_NET_WM_DESKTOP_FILE");
    }
    ~Connection()
    {
        if (hasEwmh)
            xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(xcb);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool usable() const { return hasEwmh && !xcb_connection_has_error(xcb); }

    // Must stay declared before xcb: xcb_connect writes the screen number here while xcb is
    // initialised, and a later initialiser would reset it to 0.
    int screen = 0;
    xcb_connection_t *xcb;
    xcb_ewmh_connection_t ewmh {};
    bool hasEwmh = false;
    xcb_atom_t gtkApplicationId = XCB_NONE;
    xcb_atom_t kdeDesktopFile = XCB_NONE;
};

X11Workspace::X11Workspace()
    : m_connection(std::make_unique<Connection>())
    // Reading every entry takes tens of milliseconds, which the first copy would wait for on
    // the main thread.
    , m_entries(QtConcurrent::run(&DesktopEntries::installed))
{
}

X11Workspace::~X11Workspace() = default;

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    return activeWindow().application;
}

X11Workspace::ActiveWindow X11Workspace::activeWindow() const
{
    if (!m_connection->usable())
        return {};
    xcb_connection_t *xcb = m_connection->xcb;
    xcb_ewmh_connection_t *ewmh = &m_connection->ewmh;
    xcb_window_t window = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_connection->screen), &window, nullptr)
        || window == XCB_NONE)
        return {};

    // Every request goes out before the first reply is awaited: one round trip, not four.
    const xcb_get_property_cookie_t pidCookie = xcb_ewmh_get_wm_pid(ewmh, window);
    const xcb_get_property_cookie_t gtkCookie
        = requestText(xcb, window, m_connection->gtkApplicationId);
    const xcb_get_property_cookie_t kdeCookie
        = requestText(xcb, window, m_connection->kdeDesktopFile);
    const xcb_get_property_cookie_t classCookie = xcb_icccm_get_wm_class(xcb, window);

    uint32_t pid = 0;
    const bool hasPid = xcb_ewmh_get_wm_pid_reply(ewmh, pidCookie, &pid, nullptr);
    const std::optional<QString> gtkApplicationId = textReply(xcb, gtkCookie);
    const std::optional<QString> kdeDesktopFile = textReply(xcb, kdeCookie);
    std::optional<QString> windowClass;
    xcb_icccm_get_wm_class_reply_t classReply;
    // Tells two failures apart: a window without WM_CLASS makes the call fail but leaves error
    // null, while a destroyed window sets it. Only the second means that there is no active
    // window.
    xcb_generic_error_t *error = nullptr;
    if (xcb_icccm_get_wm_class_reply(xcb, classCookie, &classReply, &error)) {
        if (classReply.class_name && *classReply.class_name)
            windowClass = QString::fromLatin1(classReply.class_name);
        // class_name points into the reply, so it is copied into a QString before this frees it.
        xcb_icccm_get_wm_class_reply_wipe(&classReply);
    }
    // The window manager can still name a window that has just been destroyed.
    const bool windowIsGone = error != nullptr;
    std::free(error);

    if (windowIsGone)
        return {};
    if (hasPid && pid == uint32_t(getpid()))
        return {.exists = true};

    std::optional<QString> desktopId = gtkApplicationId;
    if (!desktopId && kdeDesktopFile)
        desktopId = desktopIdOfFile(*kdeDesktopFile);
    return {.exists = true, .application = application(desktopId, windowClass)};
}

RunningApplication X11Workspace::application(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const
{
    if (!desktopId && !windowClass)
        return {};
    const std::optional<QString> name = desktopName(desktopId, windowClass);
    // The window class stands in for whatever is missing: class "Foo" without a desktop id or an
    // entry gives "Foo" as both id and name. With a desktop id alone and no entry, the name stays
    // empty.
    return {desktopId ? desktopId : windowClass, name ? name : windowClass};
}

std::optional<QString> X11Workspace::desktopName(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const
{
    // The line break keeps pairs apart that would otherwise join to the same key, such as "ab"
    // with "c" and "a" with "bc".
    const QString key = desktopId.value_or(QString()) + u'\n' + windowClass.value_or(QString());
    const auto cached = m_desktopNames.constFind(key);
    if (cached != m_desktopNames.cend())
        return *cached;
    // Blocks until the background read has finished. A name that was not found is remembered too,
    // so the search is not repeated at every copy.
    const std::optional<QString> name = m_entries.result().nameForWindow(desktopId, windowClass);
    m_desktopNames.insert(key, name);
    return name;
}
