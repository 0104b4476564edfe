#include "close_at_creation.h"

#include "x_connection.h"

#include <QDeadlineTimer>
#include <QList>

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
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        const qint64 left = deadline - QDeadlineTimer::current().deadline();
        if (left <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        (void)poll(&descriptor, 1, static_cast<int>(left));
    }
}
// Does what a window manager would with a request the root's redirection brought: the
// program's own size and place, and its window mapped.
void PassOn(xcb_connection_t* connection, const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_REQUEST) {
        xcb_map_window(connection, reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
    } else if (type == XCB_CONFIGURE_REQUEST) {
        const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
        // The values in the order of their bits in the mask.
        const uint32_t all[] = {static_cast<uint32_t>(request->x),
                                static_cast<uint32_t>(request->y),
                                request->width,
                                request->height,
                                request->border_width,
                                request->sibling,
                                request->stack_mode};
        QList<uint32_t> values;
        for (int bit = 0; bit < 7; ++bit)
            if (request->value_mask & (1u << bit))
                values << all[bit];
        xcb_configure_window(connection, request->window, request->value_mask, values.data());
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
    const uint32_t protocols = atom("WM_PROTOCOLS");
    const uint32_t deleteWindow = atom("WM_DELETE_WINDOW");
    const uint32_t netWmName = atom("_NET_WM_NAME");

    while (xcb_generic_event_t* stale = xcb_poll_for_event(m_connection))
        std::free(stale);
    // Where no manager holds the root's redirection, this client takes it: the program's map
    // request then comes here, and the window stays unmapped until it is passed on.
    const uint32_t redirect =
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    const Owned<xcb_generic_error_t> refused(xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &redirect)));
    const bool holdsMaps = !refused;
    if (!holdsMaps) {
        const uint32_t watchRoot = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &watchRoot);
    }
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);

    // Windows made before the title is set are followed until they carry one; the title is
    // read once the window is watched, so that a title set meanwhile is not missed. Holding
    // the maps, the request goes at the window's map request instead.
    const qint64 deadline = QDeadlineTimer(milliseconds).deadline();
    while (!closed.window) {
        const Owned<xcb_generic_event_t> event(nextEvent(m_connection, deadline));
        if (!event)
            break;
        uint32_t candidate = 0;
        const uint8_t type = event->response_type & 0x7f;
        if (holdsMaps) {
            if (type == XCB_CONFIGURE_REQUEST)
                PassOn(m_connection, event.get());
            if (type != XCB_MAP_REQUEST)
                continue;
            candidate = reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window;
            if (titleOf(candidate) != title) {
                PassOn(m_connection, event.get());
                continue;
            }
        } else if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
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
            continue;
        }
        if (!holdsMaps && titleOf(candidate) != title)
            continue;

        // Nothing of the program's runs between the request and the map that follows it.
        xcb_grab_server(m_connection);
        const xcb_client_message_event_t request =
            ClientMessage(candidate, protocols, deleteWindow, XCB_CURRENT_TIME);
        xcb_send_event(m_connection, 0, candidate, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&request));
        // Whether the program had mapped it when the request arrived; the answer also tells
        // that the server has taken the request.
        const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, candidate), nullptr));
        closed.window = candidate;
        closed.mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        if (holdsMaps)
            PassOn(m_connection, event.get());
        xcb_ungrab_server(m_connection);
    }

    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &none);
    // Once the server has answered, every request redirected before is here: each is passed
    // on, or the program would wait for it forever.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (holdsMaps)
            PassOn(m_connection, event);
        std::free(event);
    }
    xcb_flush(m_connection);
    return closed;
}
