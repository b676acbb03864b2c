/*
 * Follows the compositor's windows through listener callbacks that all carry the WaylandToplevels
 * object as their data. The app_id and state events only fill the window's entry in m_pending; its
 * done event then decides whether publish copies that entry to the fields other threads read under
 * m_mutex. The set of open ids is kept under the same lock, while m_pending, m_manager and
 * m_activated are used without it and so belong to the dispatching thread.
 */
#include "Platform/Wayland/WaylandToplevels.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace {

// Version 3 adds only the parent event, which changes nothing here but needs no more.
constexpr uint32_t toplevelManagerVersion = 3;

WaylandToplevels &toplevelsOf(void *data)
{
    return *static_cast<WaylandToplevels *>(data);
}

void toplevelTitle(void *, zwlr_foreign_toplevel_handle_v1 *, const char *) { }

void toplevelAppId(void *data, zwlr_foreign_toplevel_handle_v1 *handle, const char *appId)
{
    // Held back until done: a new app_id for the activated window is not visible to other threads
    // before that.
    toplevelsOf(data).pending(handle).appId = QString::fromUtf8(appId);
}

void toplevelOutput(void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) { }

void toplevelState(void *data, zwlr_foreign_toplevel_handle_v1 *handle, wl_array *states)
{
    const auto *first = static_cast<const uint32_t *>(states->data);
    // The array's size is in bytes: 8 bytes are two states, and an empty array makes first equal
    // last, so the window counts as not activated.
    const auto *last = first + states->size / sizeof(uint32_t);
    toplevelsOf(data).pending(handle).isActivated
        = std::find(first, last, uint32_t(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)) != last;
}

void toplevelDone(void *data, zwlr_foreign_toplevel_handle_v1 *handle)
{
    toplevelsOf(data).toplevelDone(handle);
}

void toplevelClosed(void *data, zwlr_foreign_toplevel_handle_v1 *handle)
{
    toplevelsOf(data).toplevelClosed(handle);
}

void toplevelParent(void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *) {
}

constexpr zwlr_foreign_toplevel_handle_v1_listener toplevelListener {
    .title = toplevelTitle,
    .app_id = toplevelAppId,
    .output_enter = toplevelOutput,
    .output_leave = toplevelOutput,
    .state = toplevelState,
    .done = toplevelDone,
    .closed = toplevelClosed,
    .parent = toplevelParent,
};

void managerToplevel(
    void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle)
{
    toplevelsOf(data).toplevelAdded(handle);
}

void managerFinished(void *data, zwlr_foreign_toplevel_manager_v1 *)
{
    toplevelsOf(data).managerFinished();
}

constexpr zwlr_foreign_toplevel_manager_v1_listener managerListener {
    .toplevel = managerToplevel,
    .finished = managerFinished,
};

} // namespace

bool WaylandToplevels::isManager(const char *interface)
{
    return std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0;
}

void WaylandToplevels::bind(wl_registry *registry, uint32_t name, uint32_t version)
{
    if (m_manager)
        return;
    // The version must not exceed what the compositor announced, nor what the listener handles: an
    // announced 2 binds 2, an announced 5 binds 3.
    m_manager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(wl_registry_bind(registry, name,
        &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, toplevelManagerVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &managerListener, this);
    m_isOffered = true;
}

void WaylandToplevels::release()
{
    // The handles are destroyed while the map still lists them; clearing it first would lose the
    // only record of them all.
    for (const auto &[handle, toplevel] : m_pending)
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    m_pending.clear();
    {
        std::lock_guard lock(m_mutex);
        m_open.clear();
    }
    if (m_manager)
        zwlr_foreign_toplevel_manager_v1_destroy(std::exchange(m_manager, nullptr));
    m_isOffered = false;
    // Resets m_activated, which may point to a handle destroyed above. It takes m_mutex itself, so
    // it has to stay outside the locked block.
    publish(nullptr);
}

std::optional<QString> WaylandToplevels::activatedAppId() const
{
    std::lock_guard lock(m_mutex);
    return m_activatedAppId;
}

std::optional<uint64_t> WaylandToplevels::activated() const
{
    std::lock_guard lock(m_mutex);
    return m_activatedId;
}

bool WaylandToplevels::isOpen(uint64_t id) const
{
    std::lock_guard lock(m_mutex);
    return m_open.contains(id);
}

bool WaylandToplevels::activate(uint64_t id, wl_seat *seat)
{
    // The map is keyed by handle, so finding an id means a walk through the entries. A closed
    // window has no entry left.
    const auto toplevel = std::find_if(m_pending.cbegin(), m_pending.cend(),
        [id](const auto &entry) { return entry.second.id == id; });
    if (toplevel == m_pending.cend() || !seat)
        return false;
    // This only sends a request: true does not mean that the window has been activated.
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->first, seat);
    return true;
}

void WaylandToplevels::toplevelAdded(zwlr_foreign_toplevel_handle_v1 *handle)
{
    // Counting starts at 1, so the 0 of a default Toplevel never names an announced window.
    const uint64_t id = ++m_lastId;
    m_pending[handle].id = id;
    {
        std::lock_guard lock(m_mutex);
        m_open.insert(id);
    }
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, this);
}

// Suppose A is activated and B takes over. If B's done comes first, B is published, and A's later
// done changes nothing because m_activated is already B. If A's comes first, none is activated
// until B's arrives.
void WaylandToplevels::toplevelDone(zwlr_foreign_toplevel_handle_v1 *handle)
{
    // Another toplevel that takes the activation may tell so before or after this one tells
    // it lost it.
    if (m_pending[handle].isActivated)
        publish(handle);
    else if (m_activated == handle)
        publish(nullptr);
}

void WaylandToplevels::toplevelClosed(zwlr_foreign_toplevel_handle_v1 *handle)
{
    // Published before the entry is erased, so other threads don't see a closed window as
    // activated. The id is read from the entry, which therefore has to outlast the erase from
    // m_open.
    if (m_activated == handle)
        publish(nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_open.erase(m_pending[handle].id);
    }
    m_pending.erase(handle);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

void WaylandToplevels::managerFinished()
{
    // The compositor destroys the manager; the toplevels it announced stay until closed.
    zwlr_foreign_toplevel_manager_v1_destroy(std::exchange(m_manager, nullptr));
    // The activated window stays published, and events of windows already announced still update
    // it.
    m_isOffered = false;
}

void WaylandToplevels::publish(zwlr_foreign_toplevel_handle_v1 *activated)
{
    m_activated = activated;
    std::lock_guard lock(m_mutex);
    // The null check also keeps operator[] from adding an entry for a null handle. App_id and id
    // change under one lock, but a caller that asks for them in two calls may get them from
    // different windows.
    m_activatedAppId
        = activated ? std::optional<QString>(m_pending[activated].appId) : std::nullopt;
    m_activatedId = activated ? std::optional<uint64_t>(m_pending[activated].id) : std::nullopt;
}
