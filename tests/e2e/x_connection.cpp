/*
 * Opens xcb connections and prepares what requests need: ConnectToDisplay gives the connection on
 * which InternAtom looks up atoms, and ClientMessage packs such values into an event for the
 * caller to send.
 */
#include "x_connection.h"

#include <cstdlib>
#include <cstring>
#include <memory>

XConnection ConnectToDisplay(const QString& name)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even on failure, which must be released too.
        xcb_disconnect(connection);
        return {};
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For ":99.1" screenNumber is 1, so one step reaches the second screen.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    return {connection, screens.data->root,
            QSize(screens.data->width_in_pixels, screens.data->height_in_pixels)};
}

uint32_t InternAtom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create an unknown atom, so a missing reply means failure; replies are
    // malloc'ed, hence std::free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

xcb_client_message_event_t ClientMessage(uint32_t window, uint32_t type, uint32_t first,
                                         uint32_t second)
{
    xcb_client_message_event_t message;
    // Zeroes the data words not set below, so no stray stack bytes are sent.
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    return message;
}
