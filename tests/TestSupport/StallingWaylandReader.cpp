// A Wayland client that asks for the selection many times and never reads, through the
// data-control protocol: "sorrelwick_stalling_wayland_reader <count> <mime type>" asks count
// times for that type and holds every pipe's reading end open (after every 50 it reads the type
// once to its end, which keeps it no faster than the owner), then reads the type once more to its
// end, which tells that the owner has had every request. Prints "held <count> read <bytes>".
// Each line on its standard input then asks how many of the held pipes the owner still holds
// open; answers "open <n>". Ends at the end of its input.

#include "DataControlClient.h"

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

void dataOffer(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) { }

void selection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    *static_cast<zwlr_data_control_offer_v1 **>(data) = offer;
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

    const std::optional<DataControlClient> client = connectDataControl();
    if (!client)
        return 1;
    wl_display *display = client->display;
    zwlr_data_control_offer_v1 *current = nullptr;
    zwlr_data_control_device_v1_add_listener(client->device, &deviceListener, &current);
    wl_display_roundtrip(display);
    if (!current) {
        std::fprintf(stderr, "no selection\n");
        return 1;
    }

    std::vector<int> held;
    for (int index = 0; index < count; ++index) {
        held.push_back(ask(display, current, argv[2]));
        // Paced by the owner: a compositor drops a client that it cannot pass requests on to as
        // fast as they come.
        if (index % 50 == 49)
            readToEnd(ask(display, current, argv[2]));
    }
    const long total = readToEnd(ask(display, current, argv[2]));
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
