/*
 * Clicks at a point of an X display through XTEST and asks the window that the click opens to
 * close as soon as it carries the expected title. The constructor's connection and root window
 * serve all methods until the destructor disconnects. clickAndClose listens on the root before it
 * clicks, follows new top-level windows until titleOf matches, sends the close request, and then
 * stops listening to the root. If no window matches in time, it returns its result as constructed.
 */
#include "close_at_creation.h"

#include "x_connection.h"

#include <QDeadlineTimer>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// xcb allocates replies and events with malloc, so they must go back through free, not delete. A
// unique_ptr does not call its deleter for null, so a failed reply needs no special care.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

// The next event within the deadline, or null; the caller frees it.
xcb_generic_event_t* nextEvent(xcb_connection_t* connection, qint64 deadline)
{
    // Looks in xcb's own queue before sleeping. Waiting for a reply may already have read events
    // off the socket, and poll would not wake for those.
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        // The deadline is an absolute time in milliseconds. Working out the rest on each round
        // keeps wake-ups without an event from extending the wait.
        const qint64 left = deadline - QDeadlineTimer::current().deadline();
        if (left <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        // The result of poll does not matter: after data, a timeout or a signal, the loop checks
        // queue, time and connection again.
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        (void)poll(&descriptor, 1, static_cast<int>(left));
    }
}
} // namespace

CloseAtCreation::CloseAtCreation(const QString& display)
{
    const XConnection opened = ConnectToDisplay(display);
    m_connection = opened.connection;
    m_root = opened.root;
}

CloseAtCreation::~CloseAtCreation()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

uint32_t CloseAtCreation::atom(const char* name)
{
    return InternAtom(m_connection, name);
}

QString CloseAtCreation::titleOf(uint32_t window)
{
    // The length of 256 counts 32-bit units, so up to 1024 bytes of title are read. A window that
    // is already gone gives a null reply and one without a title gives type none; both yield an
    // empty string.
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"),
                                                atom("UTF8_STRING"), 0, 256),
                               nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

CloseAtCreation::Closed CloseAtCreation::clickAndClose(QPoint point, const QString& title,
                                                       int milliseconds)
{
    Closed closed;
    if (!m_connection)
        return closed;
    // Looked up before the click, so that these round trips do not delay the close request.
    const uint32_t protocols = atom("WM_PROTOCOLS");
    const uint32_t deleteWindow = atom("WM_DELETE_WINDOW");
    const uint32_t netWmName = atom("_NET_WM_NAME");

    // Events left from an earlier call could otherwise be taken for windows of this click.
    while (xcb_generic_event_t* stale = xcb_poll_for_event(m_connection))
        std::free(stale);
    const uint32_t watchRoot = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Has to precede the click. The server handles one connection's requests in order, so no
    // window opened by the click can be created unnoticed.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &watchRoot);
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);

    // Windows made before the title is set are followed until they carry one; the title is
    // read once the window is watched, so that a title set meanwhile is not missed.
    const qint64 deadline = QDeadlineTimer(milliseconds).deadline();
    while (!closed.window) {
        const Owned<xcb_generic_event_t> event(nextEvent(m_connection, deadline));
        if (!event)
            break;
        uint32_t candidate = 0;
        // The top bit only marks events sent by another client; without it the type compares equal
        // either way.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            // Override-redirect windows, such as menus and tooltips, bypass the window manager and
            // are not candidates.
            if (created->parent != m_root || created->override_redirect)
                continue;
            const uint32_t watchTitle = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK,
                                         &watchTitle);
            candidate = created->window;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (changed->atom != netWmName)
                continue;
            candidate = changed->window;
        } else {
            // X errors also arrive here, as type 0, for example when a window vanished before it
            // could be watched.
            continue;
        }
        // An untitled window compares as an empty string, so the caller's title must not be empty.
        if (titleOf(candidate) != title)
            continue;

        const xcb_client_message_event_t request =
            ClientMessage(candidate, protocols, deleteWindow, XCB_CURRENT_TIME);
        // With an empty event mask the server delivers the message to the client that created the
        // window, whatever events that client selected.
        xcb_send_event(m_connection, 0, candidate, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&request));
        // Whether the program had mapped it when the request arrived; the answer also tells
        // that the server has taken the request.
        const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, candidate), nullptr));
        // Setting the window ends the loop. If it is already gone, the attributes are null and it
        // counts as not mapped.
        closed.window = candidate;
        closed.mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }

    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &none);
    xcb_flush(m_connection);
    // The flush does not wait for the server, so a few events may still arrive after this; the
    // next call discards them at its start.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
    return closed;
}
