// A Wayland clipboard owner that never delivers: it makes its data source the selection through
// the data-control protocol, offering the MIME types it is given, and holds every pipe it is
// asked to write into open without writing. Prints "owning" once it is the selection, and runs
// until it is ended. With "--flood N" first it also offers N made-up types of a kilobyte each,
// which the compositor sends every clipboard reader at once: more than a reader can take in
// before the compositor's buffer for it fills. Such an owner stays the selection: it reads what
// the compositor sends it as bytes that it throws away, as fast as they come, so that the
// compositor never finds it behind.

#include "DataControlClient.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The pipe stays open: the reader waits for bytes that never come.
void send(void *, zwlr_data_control_source_v1 *, const char *, int32_t) { }

void cancelled(void *, zwlr_data_control_source_v1 *) { }

const zwlr_data_control_source_v1_listener sourceListener {send, cancelled};

// Made-up types that differ at their start, as the compositor compares each new type with those
// offered before.
void offerFlood(wl_display *display, zwlr_data_control_source_v1 *source, int count)
{
    const std::string padding(1000, 'x');
    for (int index = 0; index < count; ++index) {
        zwlr_data_control_source_v1_offer(
            source, (std::to_string(index) + "/flood-" + padding).c_str());
        // The compositor takes our requests as fast as we send them only with a pause now and
        // then; a full buffer would end our own connection.
        if (index % 20 == 19)
            wl_display_roundtrip(display);
    }
}

void discardEverythingSent(wl_display *display)
{
    static char bytes[1 << 20];
    pollfd wait {wl_display_get_fd(display), POLLIN, 0};
    for (;;) {
        poll(&wait, 1, -1);
        const ssize_t length = read(wait.fd, bytes, sizeof bytes);
        if (length == 0 || (length < 0 && errno != EAGAIN && errno != EINTR)) {
            std::fprintf(stderr, "the compositor closed the connection (%zd, %d)\n", length, errno);
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<DataControlClient> client = connectDataControl();
    if (!client)
        return 1;
    wl_display *display = client->display;
    zwlr_data_control_device_v1 *device = client->device;
    zwlr_data_control_source_v1 *source
        = zwlr_data_control_manager_v1_create_data_source(client->manager);
    const bool floods = argc > 2 && std::strcmp(argv[1], "--flood") == 0;
    if (floods)
        offerFlood(display, source, std::atoi(argv[2]));
    for (int index = floods ? 3 : 1; index < argc; ++index)
        zwlr_data_control_source_v1_offer(source, argv[index]);
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, nullptr);
    zwlr_data_control_device_v1_set_selection(device, source);
    if (floods) {
        while (wl_display_flush(display) < 0 && errno == EAGAIN) { }
        std::printf("owning\n");
        std::fflush(stdout);
        discardEverythingSent(display);
        return 0;
    }
    wl_display_roundtrip(display);
    std::printf("owning\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) { }
    return 0;
}
