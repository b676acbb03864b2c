// The X11 pasteboard against a server with few client slots (Xvfb -maxclients 64): a read that
// cannot connect, and large copies of ours served (INCR) to readers that never finish.

#include "Platform/X11/X11Pasteboard.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/XvfbSession.h"
#include "TestSupport/XvfbTestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Only a guard against a hang: every wait here ends as soon as what it waits for is seen.
constexpr int kGuardMs = 20'000;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

// Hands every event waiting on connection to handle, and frees it.
template<typename Handle>
void forEachEvent(xcb_connection_t *connection, Handle handle)
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        handle(event);
        std::free(event);
    }
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The property's type and size in bytes, read without taking its value.
PropertyReply propertyHead(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    return PropertyReply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr),
        &std::free);
}

xcb_atom_t propertyType(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const PropertyReply head = propertyHead(connection, window, property);
    return head ? head->type : XCB_NONE;
}

// -1 when the property could not be read.
qint64 propertySize(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const PropertyReply head = propertyHead(connection, window, property);
    return head ? qint64(head->bytes_after) : -1;
}

// Connections of the test's own that take every client slot the server has left.
class FilledSlots {
public:
    FilledSlots()
    {
        for (;;) {
            xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection)) {
                xcb_disconnect(connection);
                return;
            }
            m_connections.push_back(connection);
        }
    }
    ~FilledSlots()
    {
        for (xcb_connection_t *connection : m_connections)
            xcb_disconnect(connection);
    }
    FilledSlots(const FilledSlots &) = delete;
    FilledSlots &operator=(const FilledSlots &) = delete;

    void freeOne()
    {
        xcb_disconnect(m_connections.back());
        m_connections.pop_back();
    }

private:
    std::vector<xcb_connection_t *> m_connections;
};

// What one read found, as the clipboard monitor reads a copy.
struct Found {
    bool hasRun = false;
    std::optional<QString> text;
};

} // namespace

class TestX11Pasteboard : public QObject {
    Q_OBJECT

public:
    explicit TestX11Pasteboard(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<X11Pasteboard> m_pasteboard;

    Found read()
    {
        auto found = std::make_shared<Found>();
        QFuture<void> reading = m_pasteboard->read([found](Pasteboard::Reader &reader) {
            found->hasRun = true;
            reader.ownerIsSessionBridge();
            found->text = reader.string(1024);
        });
        if (!QTest::qWaitFor([&] { return reading.isFinished(); }, kGuardMs))
            qWarning("The read did not end.");
        return *found;
    }

    // Another client owns the clipboard with text; false when it did not within the guard.
    bool copyElsewhere(const QString &text)
    {
        m_session.startClient(QStringLiteral("sh"),
            {QStringLiteral("-c"),
                QStringLiteral("printf %s \"$0\" | xclip -quiet -selection clipboard"), text});
        return QTest::qWaitFor(
            [&] { return m_session.readClipboard(QStringLiteral("UTF8_STRING")) == text.toUtf8(); },
            kGuardMs);
    }

private Q_SLOTS:
    void init() { m_pasteboard = std::make_unique<X11Pasteboard>(QGuiApplication::clipboard()); }

    void cleanup() { m_pasteboard.reset(); }

    // Qt serves a large copy in pieces (INCR), each transfer driven by its reader's property
    // deletions on the main thread's event loop: a reader that never takes a piece holds no
    // other up.
    void stalledIncrementalReadersDelayNoOtherReader()
    {
        // With BIG-REQUESTS Qt writes up to 16 MB at once; only a larger copy goes in pieces.
        const QByteArray item(20 * 1024 * 1024, 'x');
        QVERIFY(m_pasteboard->write({{QString::fromLatin1(PasteboardType::string), item}}));

        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(connection));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
        const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
        const xcb_atom_t incr = atom(connection, "INCR");
        const xcb_atom_t property = atom(connection, "STALLED");
        constexpr int stalledCount = 10;
        std::vector<xcb_window_t> windows;
        for (int index = 0; index < stalledCount; ++index) {
            const xcb_window_t window = xcb_generate_id(connection);
            windows.push_back(window);
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
            xcb_convert_selection(connection, window, clipboard, utf8, property, XCB_CURRENT_TIME);
        }
        xcb_flush(connection);
        // Each is answered with the start of an incremental transfer, and never reads on.
        int answered = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                forEachEvent(connection, [&](const xcb_generic_event_t *event) {
                    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                        return;
                    const auto *notify
                        = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
                    if (propertyType(connection, notify->requestor, property) == incr)
                        ++answered;
                });
                return answered == stalledCount;
            },
            kGuardMs));

        // Had Qt served the transfers one after another, the read would have waited 5 s for each
        // stalled one before it (Qt's own limit), far past the read's 10 s.
        QCOMPARE(m_session.readClipboard(QStringLiteral("UTF8_STRING")), item);

        // Readers that read on later still get their copy to its end: each deletion of the
        // property asks for the next piece, and an empty piece ends the transfer (which also
        // lets Qt free what it holds for it).
        for (const xcb_window_t window : windows)
            xcb_delete_property(connection, window, property);
        xcb_flush(connection);
        int finished = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                forEachEvent(connection, [&](const xcb_generic_event_t *event) {
                    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                        return;
                    const auto *change
                        = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                    if (change->atom != property || change->state != XCB_PROPERTY_NEW_VALUE)
                        return;
                    if (propertySize(connection, change->window, property) == 0)
                        ++finished;
                    else
                        xcb_delete_property(connection, change->window, property);
                });
                xcb_flush(connection);
                return finished == stalledCount;
            },
            kGuardMs));
        xcb_disconnect(connection);
    }

    void aRefusedConnectionSkipsOneRead()
    {
        QVERIFY(copyElsewhere(QStringLiteral("short text")));
        LogCapture log("io.quillhaven.Sorrelwick.monitor");
        FilledSlots slots;

        QVERIFY(!read().hasRun);
        QCOMPARE(log.messages(),
            QStringList {QStringLiteral("Skipped reading the clipboard: the X server refused a new "
                                        "connection (xcb error 1).")});

        // The server frees the slot once it has seen the connection end; until then a read
        // skips again.
        slots.freeOne();
        QVERIFY(
            QTest::qWaitFor([&] { return read().text == QStringLiteral("short text"); }, kGuardMs));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestX11Pasteboard>(
        argc, argv, {QStringLiteral("-maxclients"), QStringLiteral("64")});
}

#include "tst_x11pasteboard.moc"
