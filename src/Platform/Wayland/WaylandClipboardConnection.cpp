#include "Platform/Wayland/WaylandClipboardConnection.h"

#include "Platform/Logging.h"
#include "Platform/Wayland/WaylandPipeServer.h"
#include "Platform/Wayland/WaylandToplevels.h"
#include "Platform/Wayland/WaylandVirtualKeyboard.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QDeadlineTimer>

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr uint32_t dataControlVersion = 2;
// How often the connection's thread looks whether it is asked to stop while it waits for the
// compositor at the start.
constexpr std::chrono::milliseconds stopCheck {50};

// An answer from the connection's thread to a thread that waits for it up to a deadline. One
// that comes after the waiter gave up is handed to discard (an open pipe is closed).
template<typename T>
class Answer {
public:
    explicit Answer(std::function<void(T)> discard = {})
        : m_discard(std::move(discard))
    {
    }

    void give(T value)
    {
        std::unique_lock lock(m_mutex);
        if (m_abandoned) {
            lock.unlock();
            if (m_discard)
                m_discard(std::move(value));
            return;
        }
        m_value = std::move(value);
        m_ready.notify_all();
    }

    std::optional<T> wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        if (!m_ready.wait_for(lock, timeout, [this] { return m_value.has_value(); }))
            m_abandoned = true;
        return m_value;
    }

private:
    std::function<void(T)> m_discard;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::optional<T> m_value;
    bool m_abandoned = false;
};

struct Source {
    WaylandClipboardConnection::State *state = nullptr;
    quint64 id = 0;
    zwlr_data_control_source_v1 *proxy = nullptr;
    QList<WaylandClipboardConnection::Format> formats;
};

} // namespace

struct WaylandClipboardConnection::State {
    WaylandClipboardConnection *connection = nullptr;
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    zwlr_data_control_manager_v1 *manager = nullptr;
    uint32_t managerVersion = 0;
    zwlr_data_control_device_v1 *device = nullptr;
    // Offers introduced but not yet named as a selection, with the types they announced.
    std::map<zwlr_data_control_offer_v1 *, QStringList> newOffers;
    zwlr_data_control_offer_v1 *selection = nullptr;
    zwlr_data_control_offer_v1 *primary = nullptr;
    std::vector<std::unique_ptr<Source>> sources;
    // The source of our last write while it is the selection.
    Source *ownSelection = nullptr;
    quint64 lastSourceId = 0;
    // The first selection, sent when the device is made, is what the clipboard held at the
    // start: no change.
    bool hasStarted = false;
    bool isUsable = false;
    bool deviceFinished = false;
    // Writes our selection into the pipes of the applications that paste it.
    WaylandPipeServer serving;
    // Which toplevel is activated, where the compositor tells (for the source of a copy).
    WaylandToplevels toplevels;
    // The paste chord's keyboard, where the compositor offers one.
    WaylandVirtualKeyboard keyboard;

    // A new selection (none when the clipboard was emptied), announced with offer.
    void selectionOffered(zwlr_data_control_offer_v1 *offer);
    // Our source is no longer offered (another selection replaced it, or we quit).
    void destroySource(Source *source);
    // The connection ended: everything waiting on it learns so.
    void lose(const QString &reason);
    QString whyLost() const;

    // Binds the seat and the data-control manager, makes the device and waits for the first
    // selection.
    WaylandClipboardConnection::Start bindDataControl();
    // Waits until the compositor has handled every request sent before; false when the
    // connection broke or the connection is asked to stop.
    bool roundtrip();
    // Reads and dispatches what the compositor sent, waiting up to timeout (ms, -1 for ever)
    // for it or for work handed over; false when the connection broke.
    bool dispatch(int timeout);
    void disconnect();
};

namespace {

using State = WaylandClipboardConnection::State;

void destroyOffer(State &state, zwlr_data_control_offer_v1 *offer)
{
    if (!offer)
        return;
    state.newOffers.erase(offer);
    zwlr_data_control_offer_v1_destroy(offer);
}

void offerType(void *data, zwlr_data_control_offer_v1 *offer, const char *mimeType)
{
    static_cast<State *>(data)->newOffers[offer].append(QString::fromUtf8(mimeType));
}

constexpr zwlr_data_control_offer_v1_listener offerListener {.offer = offerType};

void deviceDataOffer(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    auto *state = static_cast<State *>(data);
    state->newOffers[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, state);
}

void deviceFinished(void *data, zwlr_data_control_device_v1 *)
{
    static_cast<State *>(data)->deviceFinished = true;
}

void devicePrimarySelection(
    void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    // PRIMARY stays out of the history: its offers are only let go.
    auto *state = static_cast<State *>(data);
    destroyOffer(*state, std::exchange(state->primary, offer));
    state->newOffers.erase(offer);
}

} // namespace

namespace {

void deviceSelection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    static_cast<State *>(data)->selectionOffered(offer);
}

constexpr zwlr_data_control_device_v1_listener deviceListener {
    .data_offer = deviceDataOffer,
    .selection = deviceSelection,
    .finished = deviceFinished,
    .primary_selection = devicePrimarySelection,
};

void registryGlobal(
    void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *state = static_cast<State *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
        state->seat
            = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        state->managerVersion = std::min(version, dataControlVersion);
        state->manager = static_cast<zwlr_data_control_manager_v1 *>(wl_registry_bind(
            registry, name, &zwlr_data_control_manager_v1_interface, state->managerVersion));
    } else if (WaylandToplevels::isManager(interface)) {
        state->toplevels.bind(registry, name, version);
    } else if (WaylandVirtualKeyboard::isManager(interface)) {
        state->keyboard.bind(registry, name);
    }
}

void registryGlobalRemove(void *, wl_registry *, uint32_t) { }

constexpr wl_registry_listener registryListener {
    .global = registryGlobal,
    .global_remove = registryGlobalRemove,
};

void sourceSend(void *data, zwlr_data_control_source_v1 *, const char *mimeType, int32_t fd)
{
    auto *source = static_cast<Source *>(data);
    const QString type = QString::fromUtf8(mimeType);
    const auto format = std::find_if(source->formats.cbegin(), source->formats.cend(),
        [&](const WaylandClipboardConnection::Format &format) { return format.mimeType == type; });
    if (format == source->formats.cend()) {
        close(fd);
        return;
    }
    source->state->serving.serve(fd, format->data);
}

void sourceCancelled(void *data, zwlr_data_control_source_v1 *)
{
    auto *source = static_cast<Source *>(data);
    source->state->destroySource(source);
}

constexpr zwlr_data_control_source_v1_listener sourceListener {
    .send = sourceSend,
    .cancelled = sourceCancelled,
};

void callbackDone(void *data, wl_callback *callback, uint32_t)
{
    (*static_cast<std::function<void()> *>(data))();
    delete static_cast<std::function<void()> *>(data);
    wl_callback_destroy(callback);
}

constexpr wl_callback_listener callbackListener {.done = callbackDone};

// Runs done once the compositor has handled every request sent before.
void afterRequests(wl_display *display, std::function<void()> done)
{
    wl_callback_add_listener(
        wl_display_sync(display), &callbackListener, new std::function<void()>(std::move(done)));
}

} // namespace

void WaylandClipboardConnection::State::selectionOffered(zwlr_data_control_offer_v1 *offer)
{
    destroyOffer(*this, std::exchange(selection, offer));
    QStringList types;
    if (offer) {
        types = std::move(newOffers[offer]);
        newOffers.erase(offer);
    }
    {
        std::lock_guard lock(connection->m_mutex);
        ++connection->m_offer.serial;
        connection->m_offer.mimeTypes = types;
    }
    // The compositor cancels our source before it announces another client's selection, so a
    // selection that comes while ours stands is ours.
    const bool isOwn = ownSelection != nullptr;
    connection->m_ownsSelection = isOwn;
    if (hasStarted && !isOwn && connection->m_callbacks.selectionChanged)
        connection->m_callbacks.selectionChanged();
}

void WaylandClipboardConnection::State::lose(const QString &reason)
{
    isUsable = false;
    {
        std::lock_guard lock(connection->m_mutex);
        connection->m_isGone = true;
        connection->m_offer = {};
    }
    connection->m_ownsSelection = false;
    if (hasStarted && !connection->m_stopping && connection->m_callbacks.lost)
        connection->m_callbacks.lost(reason);
}

void WaylandClipboardConnection::State::destroySource(Source *source)
{
    if (ownSelection == source) {
        ownSelection = nullptr;
        connection->m_ownsSelection = false;
    }
    zwlr_data_control_source_v1_destroy(source->proxy);
    std::erase_if(sources, [source](const auto &kept) { return kept.get() == source; });
}

WaylandClipboardConnection::WaylandClipboardConnection(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
    , m_state(std::make_unique<State>())
{
    m_state->connection = this;
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

WaylandClipboardConnection::~WaylandClipboardConnection()
{
    m_stopping = true;
    wake();
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

WaylandClipboardConnection::Start WaylandClipboardConnection::start(
    std::chrono::milliseconds timeout)
{
    auto started = std::make_shared<Answer<Start>>();
    m_thread
        = std::thread([this, started] { run([started](Start start) { started->give(start); }); });
    const std::optional<Start> outcome = started->wait(timeout);
    if (!outcome || *outcome != Start::ready) {
        m_stopping = true;
        wake();
    }
    return outcome.value_or(Start::timedOut);
}

WaylandClipboardConnection::Offer WaylandClipboardConnection::currentOffer() const
{
    std::lock_guard lock(m_mutex);
    return m_offer;
}

std::optional<QString> WaylandClipboardConnection::activatedAppId() const
{
    return m_state->toplevels.activatedAppId();
}

std::optional<quint64> WaylandClipboardConnection::activatedToplevel() const
{
    return m_state->toplevels.activated();
}

bool WaylandClipboardConnection::activateToplevel(quint64 id)
{
    if (!m_state->toplevels.isOpen(id))
        return false;
    return post([id](State &state) {
        if (state.isUsable && state.toplevels.activate(id, state.seat))
            wl_display_flush(state.display);
    });
}

bool WaylandClipboardConnection::offersVirtualKeyboard() const
{
    return m_state->keyboard.isOffered();
}

bool WaylandClipboardConnection::typePasteKey(TerminalApplications::PasteKey key)
{
    if (!offersVirtualKeyboard())
        return false;
    return post([key](State &state) {
        if (!state.isUsable)
            return;
        if (state.keyboard.type(key))
            wl_display_flush(state.display);
        else
            qCWarning(lcPaste, "The compositor's virtual keyboard could not type the paste key");
    });
}

int WaylandClipboardConnection::receive(
    quint64 serial, const QString &mimeType, std::chrono::milliseconds timeout)
{
    auto answer = std::make_shared<Answer<int>>([](int fd) {
        if (fd >= 0)
            close(fd);
    });
    const bool posted = post([this, answer, serial, type = mimeType.toUtf8()](State &state) {
        int pipeEnds[2] = {-1, -1};
        if (!state.isUsable || !state.selection || serial != m_offer.serial
            || pipe2(pipeEnds, O_CLOEXEC) != 0) {
            answer->give(-1);
            return;
        }
        zwlr_data_control_offer_v1_receive(state.selection, type.constData(), pipeEnds[1]);
        // The request holds a copy of the writing end until it is sent.
        close(pipeEnds[1]);
        wl_display_flush(state.display);
        answer->give(pipeEnds[0]);
    });
    return posted ? answer->wait(timeout).value_or(-1) : -1;
}

bool WaylandClipboardConnection::setSelection(
    QList<Format> formats, bool primary, std::chrono::milliseconds timeout)
{
    auto answer = std::make_shared<Answer<bool>>();
    const bool posted = post([this, answer, primary, formats = std::move(formats)](
                                 State &state) mutable {
        if (!state.isUsable || (primary && state.managerVersion < 2)) {
            answer->give(false);
            return;
        }
        auto source = std::make_unique<Source>();
        source->state = &state;
        source->id = ++state.lastSourceId;
        source->formats = std::move(formats);
        source->proxy = zwlr_data_control_manager_v1_create_data_source(state.manager);
        for (const Format &format : std::as_const(source->formats))
            zwlr_data_control_source_v1_offer(source->proxy, format.mimeType.toUtf8().constData());
        zwlr_data_control_source_v1_add_listener(source->proxy, &sourceListener, source.get());
        if (primary) {
            zwlr_data_control_device_v1_set_primary_selection(state.device, source->proxy);
        } else {
            state.ownSelection = source.get();
            m_ownsSelection = true;
            zwlr_data_control_device_v1_set_selection(state.device, source->proxy);
        }
        const quint64 id = source->id;
        state.sources.push_back(std::move(source));
        // Another client's selection after ours cancels our source before the answer.
        afterRequests(state.display, [&state, answer, id] {
            answer->give(std::any_of(state.sources.cbegin(), state.sources.cend(),
                [id](const auto &source) { return source->id == id; }));
        });
        wl_display_flush(state.display);
    });
    return posted && answer->wait(timeout).value_or(false);
}

bool WaylandClipboardConnection::post(std::function<void(State &)> work)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_isGone)
            return false;
        m_work.push_back(std::move(work));
    }
    wake();
    return true;
}

void WaylandClipboardConnection::wake()
{
    const uint64_t one = 1;
    if (m_wakeFd >= 0) [[maybe_unused]]
        const ssize_t written = write(m_wakeFd, &one, sizeof one);
}

void WaylandClipboardConnection::run(const std::function<void(Start)> &started)
{
    State &state = *m_state;
    state.display = wl_display_connect(nullptr);
    const Start outcome = state.display ? state.bindDataControl() : Start::noCompositor;
    started(outcome);
    if (outcome == Start::ready) {
        while (!m_stopping && state.isUsable) {
            if (!state.dispatch(-1))
                state.lose(state.whyLost());
            runWork(state);
        }
    }
    state.isUsable = false;
    {
        std::lock_guard lock(m_mutex);
        m_isGone = true;
    }
    // Work handed over meanwhile finds the connection unusable and says so.
    runWork(state);
    state.disconnect();
}

void WaylandClipboardConnection::runWork(State &state)
{
    std::vector<std::function<void(State &)>> work;
    {
        std::lock_guard lock(m_mutex);
        work.swap(m_work);
    }
    for (const auto &item : work)
        item(state);
}

WaylandClipboardConnection::Start WaylandClipboardConnection::State::bindDataControl()
{
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, this);
    if (!roundtrip())
        return Start::timedOut;
    if (!manager)
        return Start::noDataControl;
    if (!seat)
        return Start::noSeat;
    device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, this);
    keyboard.start(seat);
    isUsable = true;
    // The first selection comes with the device.
    if (!roundtrip())
        return Start::timedOut;
    hasStarted = true;
    return Start::ready;
}

bool WaylandClipboardConnection::State::roundtrip()
{
    auto done = std::make_shared<bool>(false);
    afterRequests(display, [done] { *done = true; });
    while (!*done) {
        if (connection->m_stopping || !dispatch(int(stopCheck.count())))
            return false;
    }
    return true;
}

bool WaylandClipboardConnection::State::dispatch(int timeout)
{
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0)
            return false;
    }
    short socketEvents = POLLIN;
    if (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        socketEvents |= POLLOUT;
    }
    pollfd waits[2]
        = {{wl_display_get_fd(display), socketEvents, 0}, {connection->m_wakeFd, POLLIN, 0}};
    poll(waits, 2, timeout);
    if (waits[0].revents & (POLLIN | POLLERR | POLLHUP)) {
        if (wl_display_read_events(display) < 0)
            return false;
    } else {
        wl_display_cancel_read(display);
    }
    if (waits[1].revents & POLLIN) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(connection->m_wakeFd, &count, sizeof count);
    }
    return wl_display_dispatch_pending(display) >= 0 && !deviceFinished;
}

QString WaylandClipboardConnection::State::whyLost() const
{
    if (deviceFinished)
        return QStringLiteral("the compositor ended our data-control device");
    const int error = wl_display_get_error(display);
    return error ? QString::fromLocal8Bit(std::strerror(error))
                 : QStringLiteral("the connection ended");
}

void WaylandClipboardConnection::State::disconnect()
{
    if (!display)
        return;
    while (!sources.empty())
        destroySource(sources.back().get());
    destroyOffer(*this, std::exchange(selection, nullptr));
    destroyOffer(*this, std::exchange(primary, nullptr));
    for (const auto &[offer, types] : newOffers)
        zwlr_data_control_offer_v1_destroy(offer);
    newOffers.clear();
    toplevels.release();
    keyboard.release();
    if (device)
        zwlr_data_control_device_v1_destroy(device);
    if (manager)
        zwlr_data_control_manager_v1_destroy(manager);
    if (seat)
        wl_seat_destroy(seat);
    if (registry)
        wl_registry_destroy(registry);
    wl_display_disconnect(display);
    display = nullptr;
}
