#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

struct wl_registry;
struct wl_seat;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

// The compositor's toplevel windows, as its foreign-toplevel protocol
// (zwlr_foreign_toplevel_manager_v1) tells them to a taskbar: which one is activated, and the
// app_id it names its application with; and activating one again, as a taskbar does on a click.
// Each toplevel is named by an id of our own, never reused, which stays valid until the compositor
// says the toplevel closed.
//
// Thread rule: the thread that dispatches the connection's events binds, follows and releases
// the toplevels; any thread may ask which one is activated, which reads a value kept under a
// lock and waits for no compositor.
class WaylandToplevels final {
public:
    WaylandToplevels() = default;
    WaylandToplevels(const WaylandToplevels &) = delete;
    WaylandToplevels &operator=(const WaylandToplevels &) = delete;

    // Whether a global of this interface is the toplevel manager.
    static bool isManager(const char *interface);
    // Follows the toplevels from the manager the registry announced as name.
    void bind(wl_registry *registry, uint32_t name, uint32_t version);
    // Stops following, before the connection ends: nothing is activated from then on.
    void release();
    // Whether the compositor offers the toplevel manager and has not finished it, so that it
    // tells which toplevel is activated. Any thread.
    bool isOffered() const { return m_isOffered; }

    // The app_id of the activated toplevel (empty when it names none); none when no toplevel
    // is activated or the compositor does not tell.
    std::optional<QString> activatedAppId() const;
    // The id of the activated toplevel; none when none is or the compositor does not tell.
    std::optional<uint64_t> activated() const;
    // Whether the toplevel with this id is still open.
    bool isOpen(uint64_t id) const;
    // Asks the compositor to activate the toplevel with this id for seat; false when it has
    // closed. On the dispatching thread.
    bool activate(uint64_t id, wl_seat *seat);

    struct Toplevel {
        uint64_t id = 0;
        QString appId;
        bool isActivated = false;
    };

    // Called for the protocol's events.
    void toplevelAdded(zwlr_foreign_toplevel_handle_v1 *handle);
    Toplevel &pending(zwlr_foreign_toplevel_handle_v1 *handle) { return m_pending[handle]; }
    void toplevelDone(zwlr_foreign_toplevel_handle_v1 *handle);
    void toplevelClosed(zwlr_foreign_toplevel_handle_v1 *handle);
    void managerFinished();

private:
    void publish(zwlr_foreign_toplevel_handle_v1 *activated);

    zwlr_foreign_toplevel_manager_v1 *m_manager = nullptr;
    // Each toplevel as its events have told it so far; a batch applies at its done event.
    std::map<zwlr_foreign_toplevel_handle_v1 *, Toplevel> m_pending;
    zwlr_foreign_toplevel_handle_v1 *m_activated = nullptr;
    uint64_t m_lastId = 0;
    std::atomic_bool m_isOffered = false;
    // What other threads read, under the lock.
    mutable std::mutex m_mutex;
    std::optional<QString> m_activatedAppId;
    std::optional<uint64_t> m_activatedId;
    std::set<uint64_t> m_open;
};
