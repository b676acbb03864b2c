#include "Platform/Wayland/WaylandClipboardConnection.h"

#include "Platform/Support/Logging.h"
#include "Platform/Wayland/WaylandDisplayError.h"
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
#include <list>
#include <map>
#include <optional>

namespace {

constexpr uint32_t dataControlVersion = 2;
// How often the connection's thread looks whether it is asked to stop while it waits for the
// compositor at the start.
constexpr std::chrono::milliseconds stopCheck {50};
// The waits between attempts to connect again after the compositor dropped the connection: the
// first soon, as a write may be waiting, then each twice as long up to the last.
constexpr std::chrono::milliseconds firstRetry {50};
constexpr std::chrono::milliseconds lastRetry {5000};
// The MIME types kept of one offer. An owner may offer any number, each one event that the
// connection's thread must take as fast as the compositor sends it; no application offers the
// clipboard in more formats than this.
constexpr qsizetype maxTypesPerOffer = 256;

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

    bool isAbandoned()
    {
        std::lock_guard lock(m_mutex);
        return m_abandoned;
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
    // The compositor WAYLAND_DISPLAY named at the start (empty: libwayland's default), which a
    // connection made again goes back to.
    QByteArray displayName;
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
    // Syncs sent and not yet answered, each with what runs at its answer.
    std::list<std::pair<wl_callback *, std::function<void()>>> syncs;
    // Whether a sync sent after a new offer is unanswered. A compositor that finds we cannot keep
    // up with its events (an offer's types come all at once) fails our connection but closes it
    // only at our next request, so one follows each offer.
    bool isProbing = false;
    // The first selection, sent when the device is made, is what the clipboard held at the
    // start: no change. After a connection made again it is one: it came while we were away.
    bool hasStarted = false;
    // Whether the next selection is the first of this connection: an empty one is then no
    // change, only our own copy that went with the connection before.
    bool isFirstSelection = true;
    bool isUsable = false;
    bool deviceFinished = false;
    // Writes handed over while the connection is being made again, run once it is back; each
    // asks for an attempt at once, as the user waits for it.
    std::vector<std::function<void(State &)>> afterReconnect;
    bool isRetryWanted = false;
    // Whether the last pipe could not be made for want of descriptors (said once in a row).
    bool lacksDescriptors = false;
    // Why the start failed, for Start::failed.
    QString failure;
    // Writes our selection into the pipes of the applications that paste it.
    WaylandPipeServer serving;
    // Which toplevel is activated, where the compositor tells (for the source of a copy).
    WaylandToplevels toplevels;
    // The paste chord's keyboard, where the compositor offers one, on its own connection.
    WaylandVirtualKeyboard keyboard;

    // A new selection (none when the clipboard was emptied), announced with offer.
    void selectionOffered(zwlr_data_control_offer_v1 *offer);
    // Our source is no longer offered (another selection replaced it, or we quit).
    void destroySource(Source *source);
    // The connection ended: everything waiting on it learns so.
    void lose(const QString &reason);
    QString whyLost() const;

    // Connects, binds the seat and the data-control manager, makes the device and waits for the
    // first selection.
    WaylandClipboardConnection::Start connectDataControl();
    // Connects the display only: ready once connected, noCompositor when none can be reached.
    WaylandClipboardConnection::Start openDisplay();
    WaylandClipboardConnection::Start bindDataControl();
    // Start::failed with the reason, or timedOut when the connection is asked to stop.
    WaylandClipboardConnection::Start whyNotStarted();
    const char *displayNameOrDefault() const;
    // Connects the virtual keyboard and waits until the compositor took or refused it.
    void startKeyboard();
    // Follows a new offer with a sync, unless one is unanswered.
    void probe();
    bool isReconnecting() const { return connection->m_isReconnecting; }
    // Waits until the compositor has handled every request sent before; false when the
    // connection broke or the connection is asked to stop.
    bool roundtrip();
    // Reads and dispatches what the compositor sent, waiting up to timeout (ms, -1 for ever)
    // for it or for work handed over; false when the connection broke.
    bool dispatch(int timeout);
    // Serves the connection until it breaks or the connection is asked to stop.
    void serveUntilBroken();
    // After the connection broke: connects again, waiting longer after each failed attempt;
    // false when the compositor is gone.
    bool reconnect(const QString &reason);
    // Runs work handed over until the wait is over; false when asked to stop.
    bool waitForRetry(std::chrono::milliseconds wait);
    // The selection and our sources went with the connection: reads under way find the offer
    // gone, and nothing is ours.
    void forgetSelection();
    // Runs done once the compositor has handled every request sent before.
    void afterRequests(std::function<void()> done);
    void syncDone(wl_callback *callback);
    // The pipe a transfer is received through, or none (said once in a row) when it cannot be
    // made.
    bool makePipe(int (&ends)[2]);
    void disconnect();
};

namespace {

using State = WaylandClipboardConnection::State;

// The offer's types are taken or let go: any more of them go nowhere.
void forgetTypes(State &state, zwlr_data_control_offer_v1 *offer)
{
    zwlr_data_control_offer_v1_set_user_data(offer, nullptr);
    state.newOffers.erase(offer);
}

void destroyOffer(State &state, zwlr_data_control_offer_v1 *offer)
{
    if (!offer)
        return;
    state.newOffers.erase(offer);
    zwlr_data_control_offer_v1_destroy(offer);
}

// Called once per type with the offer's own list: no lookup, and nothing past the cap.
void offerType(void *data, zwlr_data_control_offer_v1 *, const char *mimeType)
{
    auto *types = static_cast<QStringList *>(data);
    if (types && types->size() < maxTypesPerOffer)
        types->append(QString::fromUtf8(mimeType));
}

constexpr zwlr_data_control_offer_v1_listener offerListener {.offer = offerType};

void deviceDataOffer(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    auto *state = static_cast<State *>(data);
    // A map's entries stay where they are while others come and go.
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, &state->newOffers[offer]);
    state->probe();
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
    if (offer)
        forgetTypes(*state, offer);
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
    static_cast<State *>(data)->syncDone(callback);
}

constexpr wl_callback_listener callbackListener {.done = callbackDone};

} // namespace

void WaylandClipboardConnection::State::selectionOffered(zwlr_data_control_offer_v1 *offer)
{
    destroyOffer(*this, std::exchange(selection, offer));
    QStringList types;
    if (offer) {
        types = std::move(newOffers[offer]);
        forgetTypes(*this, offer);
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
    const bool isEmptyAtConnection = std::exchange(isFirstSelection, false) && !offer;
    if (hasStarted && !isOwn && !isEmptyAtConnection && connection->m_callbacks.selectionChanged)
        connection->m_callbacks.selectionChanged();
}

void WaylandClipboardConnection::State::lose(const QString &reason)
{
    isUsable = false;
    {
        std::lock_guard lock(connection->m_mutex);
        connection->m_isGone = true;
    }
    forgetSelection();
    if (hasStarted && !connection->m_stopping && connection->m_callbacks.lost)
        connection->m_callbacks.lost(reason);
}

void WaylandClipboardConnection::State::forgetSelection()
{
    {
        std::lock_guard lock(connection->m_mutex);
        ++connection->m_offer.serial;
        connection->m_offer.mimeTypes.clear();
    }
    connection->m_ownsSelection = false;
}

void WaylandClipboardConnection::State::afterRequests(std::function<void()> done)
{
    wl_callback *callback = wl_display_sync(display);
    syncs.emplace_back(callback, std::move(done));
    wl_callback_add_listener(callback, &callbackListener, this);
}

void WaylandClipboardConnection::State::syncDone(wl_callback *callback)
{
    const auto sync = std::find_if(syncs.begin(), syncs.end(),
        [callback](const auto &sync) { return sync.first == callback; });
    const std::function<void()> done = std::move(sync->second);
    syncs.erase(sync);
    wl_callback_destroy(callback);
    done();
}

bool WaylandClipboardConnection::State::makePipe(int (&ends)[2])
{
    if (pipe2(ends, O_CLOEXEC) == 0) {
        lacksDescriptors = false;
        return true;
    }
    if (!std::exchange(lacksDescriptors, true))
        qCWarning(lcMonitor,
            "Could not read a copy from the Wayland clipboard: %s. Copies are "
            "skipped until descriptors are free again.",
            std::strerror(errno));
    return false;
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
    // Without it the connection's thread could not be woken: start() fails.
    if (m_wakeFd < 0)
        m_state->failure = QString::fromLocal8Bit(std::strerror(errno));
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
    if (m_wakeFd < 0)
        return Start::failed;
    m_state->displayName = qgetenv("WAYLAND_DISPLAY");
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

bool WaylandClipboardConnection::tellsActivatedToplevel() const
{
    return m_state->toplevels.isOffered();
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

QString WaylandClipboardConnection::failure() const
{
    return m_state->failure;
}

bool WaylandClipboardConnection::typePasteKey(TerminalApplications::PasteKey key)
{
    if (!offersVirtualKeyboard())
        return false;
    return post([key](State &state) {
        const auto type = [&state, key] {
            if (!state.keyboard.type(key))
                qCWarning(
                    lcPaste, "The compositor's virtual keyboard could not type the paste key");
        };
        // The keyboard's connection is another one: its keys follow an activation handed over
        // before once the compositor has handled it, so that they reach the window it focused.
        if (state.isUsable)
            state.afterRequests(type);
        else
            type();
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
        if (!state.isUsable || !state.selection || serial != currentOffer().serial
            || !state.makePipe(pipeEnds)) {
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
    std::function<void(State &)> write = [this, answer, primary, formats = std::move(formats)](
                                             State &state) mutable {
        if (answer->isAbandoned())
            return;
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
        state.afterRequests([&state, answer, id] {
            answer->give(std::any_of(state.sources.cbegin(), state.sources.cend(),
                [id](const auto &source) { return source->id == id; }));
        });
        wl_display_flush(state.display);
    };
    const bool posted = post([write = std::move(write)](State &state) {
        if (state.isReconnecting()) {
            state.afterReconnect.push_back(write);
            state.isRetryWanted = true;
        } else {
            write(state);
        }
    });
    if (!posted)
        return false;
    const std::optional<bool> written = answer->wait(timeout);
    if (!written && m_isReconnecting)
        qCWarning(lcPaste,
            "Could not put the copy on the Wayland clipboard: the connection to the "
            "compositor is being made again.");
    return written.value_or(false);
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
    const Start outcome = state.connectDataControl();
    state.hasStarted = outcome == Start::ready;
    if (outcome == Start::ready)
        state.startKeyboard();
    started(outcome);
    if (outcome == Start::ready) {
        while (!m_stopping) {
            state.serveUntilBroken();
            if (m_stopping)
                break;
            const QString reason = state.whyLost();
            state.disconnect();
            if (!state.reconnect(reason)) {
                state.lose(reason);
                break;
            }
        }
    }
    state.isUsable = false;
    {
        std::lock_guard lock(m_mutex);
        m_isGone = true;
    }
    // Work handed over meanwhile finds the connection unusable and says so.
    m_isReconnecting = false;
    for (const auto &write : std::exchange(state.afterReconnect, {}))
        write(state);
    runWork(state);
    state.disconnect();
    state.keyboard.release();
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

void WaylandClipboardConnection::State::serveUntilBroken()
{
    while (!connection->m_stopping && isUsable) {
        if (!dispatch(-1)) {
            isUsable = false;
            // Writes handed over from now on wait for the connection to be back.
            connection->m_isReconnecting = true;
        }
        connection->runWork(*this);
    }
}

bool WaylandClipboardConnection::State::reconnect(const QString &reason)
{
    forgetSelection();
    Start again = openDisplay();
    if (again == Start::noCompositor)
        return false;
    // Said before the compositor is waited for: one that hangs may answer much later.
    qCWarning(lcMonitor, "The Wayland compositor ended our connection (%s): connecting again.",
        qUtf8Printable(reason));
    if (again == Start::ready)
        again = bindDataControl();
    for (std::chrono::milliseconds wait = firstRetry; again != Start::ready;
         wait = std::min(wait * 2, lastRetry)) {
        disconnect();
        if (!waitForRetry(wait))
            return true;
        again = connectDataControl();
        if (again == Start::noCompositor)
            return false;
    }
    connection->m_isReconnecting = false;
    qCInfo(lcMonitor, "Connected to the Wayland compositor again.");
    for (const auto &write : std::exchange(afterReconnect, {}))
        write(*this);
    return true;
}

bool WaylandClipboardConnection::State::waitForRetry(std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    while (
        !connection->m_stopping && !deadline.hasExpired() && !std::exchange(isRetryWanted, false)) {
        pollfd wake {connection->m_wakeFd, POLLIN, 0};
        if (poll(&wake, 1, int(deadline.remainingTime())) > 0) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained
                = read(connection->m_wakeFd, &count, sizeof count);
        }
        connection->runWork(*this);
    }
    return !connection->m_stopping;
}

WaylandClipboardConnection::Start WaylandClipboardConnection::State::connectDataControl()
{
    const Start opened = openDisplay();
    return opened == Start::ready ? bindDataControl() : opened;
}

WaylandClipboardConnection::Start WaylandClipboardConnection::State::openDisplay()
{
    display = wl_display_connect(displayNameOrDefault());
    if (display)
        return Start::ready;
    // Without a descriptor free the compositor is still there: the next attempt may succeed.
    if (errno == EMFILE || errno == ENFILE) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return Start::failed;
    }
    return Start::noCompositor;
}

const char *WaylandClipboardConnection::State::displayNameOrDefault() const
{
    return displayName.isEmpty() ? nullptr : displayName.constData();
}

void WaylandClipboardConnection::State::startKeyboard()
{
    keyboard.connect(displayNameOrDefault());
    while (keyboard.isSettling() && !connection->m_stopping && dispatch(int(stopCheck.count()))) { }
}

WaylandClipboardConnection::Start WaylandClipboardConnection::State::bindDataControl()
{
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, this);
    if (!roundtrip())
        return whyNotStarted();
    if (!manager)
        return Start::noDataControl;
    if (!seat)
        return Start::noSeat;
    device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, this);
    isUsable = true;
    // The first selection comes with the device.
    if (!roundtrip()) {
        isUsable = false;
        return whyNotStarted();
    }
    return Start::ready;
}

WaylandClipboardConnection::Start WaylandClipboardConnection::State::whyNotStarted()
{
    if (connection->m_stopping)
        return Start::timedOut;
    failure = whyLost();
    return Start::failed;
}

bool WaylandClipboardConnection::State::roundtrip()
{
    auto done = std::make_shared<bool>(false);
    afterRequests([done] { *done = true; });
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
    keyboard.flush();
    wl_display *keyboardDisplay = keyboard.display();
    pollfd waits[3]
        = {{wl_display_get_fd(display), socketEvents, 0}, {connection->m_wakeFd, POLLIN, 0},
            {keyboardDisplay ? wl_display_get_fd(keyboardDisplay) : -1, POLLIN, 0}};
    if (poll(waits, 3, timeout) < 0 && errno != EINTR) {
        wl_display_cancel_read(display);
        return false;
    }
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
    if (waits[2].revents)
        keyboard.dispatchEvents();
    return wl_display_dispatch_pending(display) >= 0 && !deviceFinished;
}

void WaylandClipboardConnection::State::probe()
{
    if (std::exchange(isProbing, true))
        return;
    afterRequests([this] { isProbing = false; });
}

QString WaylandClipboardConnection::State::whyLost() const
{
    if (deviceFinished)
        return QStringLiteral("the compositor ended our data-control device");
    return WaylandDisplayError::describe(display);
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
    for (const auto &[callback, done] : std::exchange(syncs, {}))
        wl_callback_destroy(callback);
    isProbing = false;
    toplevels.release();
    if (device)
        zwlr_data_control_device_v1_destroy(std::exchange(device, nullptr));
    if (manager)
        zwlr_data_control_manager_v1_destroy(std::exchange(manager, nullptr));
    if (seat)
        wl_seat_destroy(std::exchange(seat, nullptr));
    if (registry)
        wl_registry_destroy(std::exchange(registry, nullptr));
    wl_display_disconnect(std::exchange(display, nullptr));
    managerVersion = 0;
    deviceFinished = false;
    isFirstSelection = true;
}
