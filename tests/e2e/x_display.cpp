#include "x_display.h"

#include "x_connection.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
template <typename T> struct Reply {
    std::unique_ptr<T, decltype(&std::free)> pointer;
    explicit Reply(T* reply)
        : pointer(reply, &std::free)
    {}
    T* operator->() const { return pointer.get(); }
    explicit operator bool() const { return pointer != nullptr; }
    T* get() const { return pointer.get(); }
};

// The value of a property asked for with `cookie`; empty when the window or property is not
// there.
QByteArray PropertyValue(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    const Reply reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<uint32_t> Cardinals(const QByteArray& value)
{
    QList<uint32_t> numbers(value.size() / 4);
    // An empty list has no storage to copy into.
    if (!numbers.isEmpty())
        std::memcpy(numbers.data(), value.constData(), static_cast<size_t>(numbers.size()) * 4);
    return numbers;
}
} // namespace

XDisplay::XDisplay(const QString& name)
    : m_name(name)
{
    const XConnection opened = ConnectToDisplay(name);
    m_connection = opened.connection;
    m_root = opened.root;
    m_size = opened.size;
}

XDisplay::~XDisplay()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QSize XDisplay::screenSize() const
{
    return m_size;
}

uint32_t XDisplay::atom(const char* name)
{
    const auto known = m_atoms.constFind(name);
    if (known != m_atoms.constEnd())
        return *known;
    const uint32_t atom = InternAtom(m_connection, name);
    if (atom != XCB_ATOM_NONE)
        m_atoms.insert(name, atom);
    return atom;
}

QByteArray XDisplay::property(uint32_t window, uint32_t name, uint32_t type)
{
    return PropertyValue(m_connection,
                         xcb_get_property(m_connection, 0, window, name, type, 0, 1024));
}

QList<uint32_t> XDisplay::cardinals(uint32_t window, const char* name, uint32_t type)
{
    return Cardinals(property(window, atom(name), type));
}

// What can be seen of the windows `ids`, each asked for with every request sent before the
// first answer is read: one round trip for all of them. A window gone meanwhile is left out.
// Polled every few milliseconds while a test waits, below a manager's frames of dozens of
// windows each, one round trip per request would keep the X server busy with the test alone.
QList<XDisplay::Window> XDisplay::describe(const QList<uint32_t>& ids)
{
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t onRoot;
        xcb_get_property_cookie_t name, legacyName, pid, frame;
    };
    const uint32_t netName = atom("_NET_WM_NAME"), utf8 = atom("UTF8_STRING");
    const uint32_t netPid = atom("_NET_WM_PID"), extents = atom("_NET_FRAME_EXTENTS");
    QList<Asked> asked;
    asked.reserve(ids.size());
    for (const uint32_t id : ids)
        asked.append(
            {xcb_get_window_attributes(m_connection, id), xcb_get_geometry(m_connection, id),
             xcb_translate_coordinates(m_connection, id, m_root, 0, 0),
             xcb_get_property(m_connection, 0, id, netName, utf8, 0, 1024),
             xcb_get_property(m_connection, 0, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
             xcb_get_property(m_connection, 0, id, netPid, XCB_ATOM_CARDINAL, 0, 1),
             xcb_get_property(m_connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4)});
    QList<Window> windows;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Every reply is read, also for a window that is gone, so that none is left waiting.
        const Reply attributes(
            xcb_get_window_attributes_reply(m_connection, asked[i].attributes, nullptr));
        const Reply geometry(xcb_get_geometry_reply(m_connection, asked[i].geometry, nullptr));
        const Reply onRoot(xcb_translate_coordinates_reply(m_connection, asked[i].onRoot, nullptr));
        const QByteArray name = PropertyValue(m_connection, asked[i].name);
        const QByteArray legacyName = PropertyValue(m_connection, asked[i].legacyName);
        const QList<uint32_t> pid = Cardinals(PropertyValue(m_connection, asked[i].pid));
        const QList<uint32_t> frame = Cardinals(PropertyValue(m_connection, asked[i].frame));
        if (!attributes || !geometry || !onRoot)
            continue;
        Window window;
        window.id = ids[i];
        window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        window.geometry = QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
        window.title = name.isEmpty() ? QString::fromLatin1(legacyName) : QString::fromUtf8(name);
        window.pid = pid.size() == 1 ? pid.first() : 0;
        if (frame.size() == 4) // left, right, top, bottom
            window.frame = QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                                    static_cast<int>(frame[1]), static_cast<int>(frame[3]));
        windows << window;
    }
    return windows;
}

QList<uint32_t> XDisplay::children(uint32_t parent)
{
    const Reply tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return QList<uint32_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

QList<XDisplay::Window> XDisplay::topLevelWindows()
{
    return m_connection ? describe(children(m_root)) : QList<Window>();
}

// A program's window carries its process id or, once managed, WM_STATE; the windows between
// it and the root are the manager's frames. One level of the tree at a time, each level asked
// for in one round trip.
QList<XDisplay::Window> XDisplay::clientWindows()
{
    QList<Window> windows;
    if (!m_connection)
        return windows;
    const uint32_t wmState = atom("WM_STATE"), netPid = atom("_NET_WM_PID");
    QList<uint32_t> level = children(m_root);
    while (!level.isEmpty()) {
        QList<xcb_get_property_cookie_t> pids, states;
        for (const uint32_t id : level) {
            pids << xcb_get_property(m_connection, 0, id, netPid, XCB_ATOM_CARDINAL, 0, 1);
            states << xcb_get_property(m_connection, 0, id, wmState, wmState, 0, 1);
        }
        QList<uint32_t> clients, frames;
        for (qsizetype i = 0; i < level.size(); ++i) {
            const bool hasPid = !PropertyValue(m_connection, pids[i]).isEmpty();
            const bool hasState = !PropertyValue(m_connection, states[i]).isEmpty();
            (hasPid || hasState ? clients : frames) << level[i];
        }
        windows << describe(clients);
        QList<xcb_query_tree_cookie_t> trees;
        for (const uint32_t frame : frames)
            trees << xcb_query_tree(m_connection, frame);
        level.clear();
        for (const xcb_query_tree_cookie_t& cookie : trees) {
            const Reply tree(xcb_query_tree_reply(m_connection, cookie, nullptr));
            if (!tree)
                continue;
            const xcb_window_t* first = xcb_query_tree_children(tree.get());
            level.append(
                QList<uint32_t>(first, first + xcb_query_tree_children_length(tree.get())));
        }
    }
    return windows;
}

QString XDisplay::windowManagerName()
{
    if (!m_connection)
        return {};
    const QList<uint32_t> check = cardinals(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // The check window names itself too; a stale property left by a manager that has gone
    // names a window that does not.
    if (check.size() != 1 ||
        cardinals(check.first(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) != check)
        return {};
    return QString::fromUtf8(property(check.first(), atom("_NET_WM_NAME"), atom("UTF8_STRING")));
}

bool XDisplay::waitUntilManagerAnswers(int milliseconds)
{
    if (!m_connection)
        return false;
    const uint32_t probe = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const uint32_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    const uint32_t extents = atom("_NET_FRAME_EXTENTS");
    const QDeadlineTimer deadline(milliseconds);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        // Asked again and again: a request that arrives while the manager is still starting
        // may wait unread until something else reaches it.
        sendMessage(m_root,
                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                    probe, request, 0, 0);
        const QDeadlineTimer again(100);
        while (!(answered = !property(probe, extents, XCB_ATOM_CARDINAL).isEmpty()) &&
               !again.hasExpired())
            QThread::msleep(5);
    }
    xcb_destroy_window(m_connection, probe);
    xcb_flush(m_connection);
    return answered;
}

uint32_t XDisplay::activeWindow()
{
    const QList<uint32_t> active =
        m_connection ? cardinals(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) : QList<uint32_t>();
    return active.size() == 1 ? active.first() : 0;
}

QList<uint32_t> XDisplay::stackingOrder()
{
    return m_connection ? cardinals(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW)
                        : QList<uint32_t>();
}

XDisplay::SizeLimits XDisplay::sizeLimits(uint32_t window)
{
    // WM_SIZE_HINTS: flags, four obsolete fields, then minimum and maximum width and height.
    constexpr uint32_t minimumGiven = 1u << 4, maximumGiven = 1u << 5;
    SizeLimits limits;
    if (!m_connection)
        return limits;
    const QList<uint32_t> hints = cardinals(window, "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
    if (hints.size() < 9)
        return limits;
    if (hints[0] & minimumGiven)
        limits.minimum = QSize(static_cast<int>(hints[5]), static_cast<int>(hints[6]));
    if (hints[0] & maximumGiven)
        limits.maximum = QSize(static_cast<int>(hints[7]), static_cast<int>(hints[8]));
    return limits;
}

QImage XDisplay::grab()
{
    return grabWindow(m_root, m_size);
}

QImage XDisplay::grabWindow(uint32_t window, QSize size)
{
    if (!m_connection || size.isEmpty())
        return {};
    const Reply image(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          static_cast<uint16_t>(size.width()),
                                          static_cast<uint16_t>(size.height()), ~0u),
                            nullptr));
    // The screens made for the tests are 24 bits deep, stored as 32-bit pixels, blue first.
    if (!image || image->depth != 24)
        return {};
    const int length = xcb_get_image_data_length(image.get());
    const int stride = length / size.height();
    if (stride < size.width() * 4)
        return {};
    const uint8_t* data = xcb_get_image_data(image.get());
    QImage result(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(result.scanLine(y), data + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(size.width()) * 4);
    return result;
}

bool XDisplay::waitForSettledScreen(QImage& screen, const std::function<bool(const QImage&)>& drawn,
                                    int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    screen = grab();
    while (!screen.isNull()) {
        // Long enough for a program that is still drawing to show a change.
        QThread::msleep(100);
        const QImage previous = screen;
        screen = grab();
        if (screen == previous && drawn(screen))
            return true;
        if (deadline.hasExpired())
            return false;
    }
    return false;
}

void XDisplay::watchKeyPresses(uint32_t window)
{
    readEvents(); // those of an earlier watch
    m_watchedForKeys = window;
    m_keyPresses = 0;
    if (!m_connection)
        return;
    // Key presses are no exclusive event: the program that selects them on its window gets
    // them as before, and this connection a copy.
    const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // Once the server answers, the selection holds for the keys that follow.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

int XDisplay::keyPressesSeen()
{
    readEvents();
    return m_keyPresses;
}

void XDisplay::readEvents()
{
    if (!m_connection)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS &&
            reinterpret_cast<const xcb_key_press_event_t*>(event)->event == m_watchedForKeys)
            ++m_keyPresses;
        std::free(event);
    }
}

void XDisplay::setResources(const QByteArray& resources)
{
    if (!m_connection)
        return;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(resources.size()),
                        resources.constData());
    xcb_flush(m_connection);
}

// A 32-bit client message about `window`, sent to `destination` with `mask`. The X server
// drops the requests of a client that hangs up before it has read them, and a test cannot tell
// such a loss from one in the program: so the sender waits for the server's answer to the
// request, as every window manager and Xlib's XCloseDisplay do. False when the server refused
// it, for instance because the window was gone.
bool XDisplay::sendMessage(uint32_t destination, uint32_t mask, uint32_t window, uint32_t type,
                           uint32_t first, uint32_t second)
{
    if (!m_connection)
        return false;
    const xcb_client_message_event_t event = ClientMessage(window, type, first, second);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(m_connection,
                          xcb_send_event_checked(m_connection, 0, destination, mask,
                                                 reinterpret_cast<const char*>(&event))),
        &std::free);
    return error == nullptr;
}

bool XDisplay::requestClose(uint32_t window)
{
    return sendMessage(window, XCB_EVENT_MASK_NO_EVENT, window, atom("WM_PROTOCOLS"),
                       atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
}

QStringList XDisplay::allowedActions(uint32_t window)
{
    QStringList names;
    if (!m_connection)
        return names;
    for (const uint32_t action : cardinals(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
        const Reply name(xcb_get_atom_name_reply(m_connection,
                                                 xcb_get_atom_name(m_connection, action), nullptr));
        if (name)
            names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()))
                         .remove(QStringLiteral("_NET_WM_ACTION_"));
    }
    return names;
}

bool XDisplay::requestCloseThroughManager(uint32_t window)
{
    constexpr uint32_t fromPager = 2; // the source that managers obey without question
    return sendMessage(m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       window, atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME, fromPager);
}

void XDisplay::requestResize(uint32_t window, QSize size)
{
    if (!m_connection)
        return;
    const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(m_connection);
}

bool XDisplay::clickAndType(QPoint point, const QStringList& keys)
{
    QStringList arguments{"mousemove", QString::number(point.x()), QString::number(point.y()),
                          "click", "1"};
    if (!keys.isEmpty())
        arguments << "key" << keys;
    return xdotool(arguments);
}

bool XDisplay::xdotool(const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable("xdotool");
    if (tool.isEmpty())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_name);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
