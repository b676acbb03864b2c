// A Wayland client that asks for the selection many times and never reads, through the
// data-control protocol: "sorrelwick_stalling_wayland_reader <count> <mime type>" asks count
// times for that type and holds every pipe's reading end open (after every 50 it reads the type
// once to its end, which keeps it no faster than the owner), then reads the type once more to its
// end, which tells that the owner has had every request. Prints "held <count> read <bytes>".
// Each line on its standard input then asks how many of the held pipes the owner still holds
// open; answers "open <n>". Ends at the end of its input.

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Globals {
    wl_seat *seat = nullptr;
    zwlr_data_control_manager_v1 *manager = nullptr;
    zwlr_data_control_offer_v1 *selection = nullptr;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat
            = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_data_control_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}

void globalRemove(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener {global, globalRemove};

void dataOffer(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) { }

void selection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    static_cast<Globals *>(data)->selection = offer;
}

void finished(void *, zwlr_data_control_device_v1 *) { }

void primarySelection(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) { }

const zwlr_data_control_device_v1_listener deviceListener {
    dataOffer, selection, finished, primarySelection};

// The reading end of a pipe whose writing end the owner was sent.
int ask(wl_display *display, zwlr_data_control_offer_v1 *offer, const char *type)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    zwlr_data_control_offer_v1_receive(offer, type, ends[1]);
    wl_display_flush(display);
    close(ends[1]);
    return ends[0];
}

// What the owner writes into fd, up to its end; closes fd.
long readToEnd(int fd)
{
    long total = 0;
    char buffer[65536];
    for (ssize_t length; (length = read(fd, buffer, sizeof buffer)) != 0;) {
        if (length > 0)
            total += length;
        else if (errno != EINTR)
            break;
    }
    close(fd);
    return total;
}

// The owner closed its end: the pipe hangs up (after what was written is read, for POLLIN).
int stillOpen(const std::vector<int> &held)
{
    int open = 0;
    for (const int fd : held) {
        pollfd wait {fd, POLLIN, 0};
        if (poll(&wait, 1, 0) >= 0 && !(wait.revents & POLLHUP))
            ++open;
    }
    return open;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <count> <mime type>\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    // Every held pipe is a descriptor of this process.
    rlimit files {};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "no data-control protocol\n");
        return 1;
    }
    zwlr_data_control_device_v1 *device
        = zwlr_data_control_manager_v1_get_data_device(globals.manager, globals.seat);
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.selection) {
        std::fprintf(stderr, "no selection\n");
        return 1;
    }

    std::vector<int> held;
    for (int index = 0; index < count; ++index) {
        held.push_back(ask(display, globals.selection, argv[2]));
        // Paced by the owner: a compositor drops a client that it cannot pass requests on to as
        // fast as they come.
        if (index % 50 == 49)
            readToEnd(ask(display, globals.selection, argv[2]));
    }
    const long total = readToEnd(ask(display, globals.selection, argv[2]));
    std::printf("held %d read %ld\n", count, total);
    std::fflush(stdout);

    for (int c; (c = std::getchar()) != EOF;) {
        if (c != '\n')
            continue;
        std::printf("open %d\n", stillOpen(held));
        std::fflush(stdout);
    }
    return 0;
}
