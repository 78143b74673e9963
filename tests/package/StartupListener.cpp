// Listens on the root window of $DISPLAY for startup notification messages,
// as a launcher does: each message is a string of bytes sent in client
// messages of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN and the
// rest _NET_STARTUP_INFO, up to a NUL. Prints "listening" once it listens,
// then each message on a line of its own, and ends with exit code 0 after
// the first message that begins with the text given.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kChunkBytes = 20;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int n = 0; n < screenNumber && screens.rem > 0; ++n)
        xcb_screen_next(&screens);
    return screens.data->root;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: startup_listener MESSAGE_PREFIX\n", stderr);
        return 2;
    }
    const std::string_view awaited = argv[1];

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("startup_listener: cannot connect to the X server\n", stderr);
        return 1;
    }
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    // The messages go to the clients that select property changes on the root.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const auto cookie = xcb_change_window_attributes_checked(
        connection, rootWindow(connection, screenNumber), XCB_CW_EVENT_MASK, &mask);
    if (const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(connection, cookie)); error) {
        std::fputs("startup_listener: cannot listen on the root window\n", stderr);
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);

    std::string message;
    while (const std::unique_ptr<xcb_generic_event_t, FreeReply> event { xcb_wait_for_event(connection) }) {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (client->format != 8 || (client->type != begin && client->type != more))
            continue;
        if (client->type == begin)
            message.clear();
        const auto* bytes = reinterpret_cast<const char*>(client->data.data8);
        const std::size_t length = strnlen(bytes, kChunkBytes);
        message.append(bytes, length);
        if (length == kChunkBytes)
            continue;
        std::printf("%s\n", message.c_str());
        std::fflush(stdout);
        if (message.starts_with(awaited))
            return 0;
        message.clear();
    }
    std::fputs("startup_listener: the X server closed the connection\n", stderr);
    return 1;
}
