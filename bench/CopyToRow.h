#pragma once

// What the copy-to-row benchmarks share: another X client that copies, the application's
// recording path over a given clipboard, and the measurement from a copy to its committed row.

#include "AwaitOnEventLoop.h"
#include "Platform/Process/Defaults.h"
#include "Platform/X11/X11Workspace.h"
#include "Services/ClipDatabase.h"
#include "Services/ClipProcessor.h"
#include "Services/ClipboardMonitor.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CopyToRow {

using Clock = std::chrono::steady_clock;

// Another client on its own connection and thread: takes the clipboard with a new text when
// asked and answers every request for it, as an editor does.
class X11CopyingClient final {
public:
    X11CopyingClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atom("CLIPBOARD");
        m_targets = atom("TARGETS");
        m_text = atom("text/plain");
        m_thread = std::thread([this] { serve(); });
    }

    ~X11CopyingClient()
    {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }

    // Takes the clipboard with text; returns when the server has the new owner.
    Clock::time_point copy(const std::string &text)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_contents = text;
        }
        const Clock::time_point now = Clock::now();
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return now;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection,
            xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }

    void answer(const xcb_selection_request_event_t &request)
    {
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        if (request.target == m_targets) {
            const xcb_atom_t offered[] = {m_targets, m_text};
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor,
                request.property, XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request.target == m_text) {
            const std::lock_guard lock(m_mutex);
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor,
                request.property, m_text, 8, uint32_t(m_contents.size()), m_contents.data());
        } else {
            notify.property = XCB_NONE;
        }
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
            reinterpret_cast<const char *>(&notify));
        xcb_flush(m_connection);
    }

    void serve()
    {
        while (!m_stop) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
                free(event);
            }
            pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&socket, 1, 20);
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE, m_targets = XCB_NONE, m_text = XCB_NONE;
    std::mutex m_mutex;
    std::string m_contents;
    std::atomic_bool m_stop = false;
    std::thread m_thread;
};

// The application's recording path: the monitor on the real clipboard (a Pasteboard made from
// Qt's clipboard), the store over a database in a temporary folder.
template<typename Pasteboard>
struct Recorder {
    QTemporaryDir folder;
    std::shared_ptr<ClipDatabase> database
        = awaitOnEventLoop(ClipDatabase::open(folder.filePath(QStringLiteral("Sorrelwick"))));
    Defaults defaults {folder.filePath(QStringLiteral("settings.ini"))};
    HistoryStore store {database, defaults};
    Pasteboard pasteboard {QGuiApplication::clipboard()};
    X11Workspace workspace;
    ClipboardMonitor monitor {pasteboard, workspace, &ClipProcessor::readableText};
    std::vector<Clock::time_point> captures;

    Recorder()
    {
        Preferences::registerDefaults(defaults);
        awaitOnEventLoop(store.load());
        monitor.start([this](const RawClip &clip) {
            captures.push_back(Clock::now());
            store.record(clip);
        });
    }
};

inline double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::size_t(fraction * double(values.size() - 1) + 0.5));
}

// Copies a new text a second apart, once per iteration, and measures until its history row is
// committed: the whole way, and where it goes (read by the monitor, listed by the store after
// processing, committed). copy returns the time the copy was made.
template<typename Pasteboard>
void measure(benchmark::State &state, Recorder<Pasteboard> &recorder,
    const std::function<Clock::time_point(const std::string &)> &copy)
{
    std::vector<double> latencies, reads, processing, commits;
    const auto milliseconds = [](Clock::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    };
    int number = 0;
    for (auto _ : state) {
        QTest::qWait(1000);
        recorder.captures.clear();
        QSignalSpy listed(&recorder.store, &HistoryStore::itemsChanged);
        const Clock::time_point copied = copy("copy number " + std::to_string(++number));
        while (listed.isEmpty())
            listed.wait(2000);
        const Clock::time_point listedAt = Clock::now();
        // The insert joined the database queue when the item was listed; a read queued now
        // returns once it has committed.
        awaitOnEventLoop(recorder.database->blobs(QString()));
        const Clock::time_point committed = Clock::now();
        latencies.push_back(milliseconds(committed - copied));
        reads.push_back(milliseconds(recorder.captures.front() - copied));
        processing.push_back(milliseconds(listedAt - recorder.captures.front()));
        commits.push_back(milliseconds(committed - listedAt));
        state.SetIterationTime(latencies.back() / 1000);
    }
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p95_ms"] = percentile(latencies, 0.95);
    state.counters["read_median_ms"] = percentile(reads, 0.5);
    state.counters["processed_median_ms"] = percentile(processing, 0.5);
    state.counters["commit_median_ms"] = percentile(commits, 0.5);
}

} // namespace CopyToRow
