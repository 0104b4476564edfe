#include "x_display.h"

#include <QProcess>
#include <QStandardPaths>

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
} // namespace

XDisplay::XDisplay(const QString& name)
    : m_name(name)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_connection = connection;
    m_root = screens.data->root;
    m_size = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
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
    const Reply reply(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

QByteArray XDisplay::property(uint32_t window, uint32_t name, uint32_t type)
{
    const Reply reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<XDisplay::Window> XDisplay::topLevelWindows()
{
    QList<Window> windows;
    if (!m_connection)
        return windows;
    const uint32_t netWmName = atom("_NET_WM_NAME");
    const uint32_t utf8String = atom("UTF8_STRING");
    const uint32_t netWmPid = atom("_NET_WM_PID");
    const Reply tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Window window;
        window.id = children[i];
        const Reply attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window.id), nullptr));
        const Reply geometry(xcb_get_geometry_reply(
            m_connection, xcb_get_geometry(m_connection, window.id), nullptr));
        if (!attributes || !geometry)
            continue; // gone meanwhile
        window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        window.geometry = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        const QByteArray name = property(window.id, netWmName, utf8String);
        window.title =
            name.isEmpty()
                ? QString::fromLatin1(property(window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                : QString::fromUtf8(name);
        const QByteArray pid = property(window.id, netWmPid, XCB_ATOM_CARDINAL);
        if (pid.size() == 4) {
            uint32_t value = 0;
            std::memcpy(&value, pid.constData(), 4);
            window.pid = value;
        }
        windows << window;
    }
    return windows;
}

QImage XDisplay::grab()
{
    if (!m_connection)
        return {};
    const Reply image(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                          static_cast<uint16_t>(m_size.width()),
                                          static_cast<uint16_t>(m_size.height()), ~0u),
                            nullptr));
    // The screens made for the tests are 24 bits deep, stored as 32-bit pixels, blue first.
    if (!image || image->depth != 24)
        return {};
    const int length = xcb_get_image_data_length(image.get());
    const int stride = length / m_size.height();
    if (stride < m_size.width() * 4)
        return {};
    const uint8_t* data = xcb_get_image_data(image.get());
    QImage result(m_size, QImage::Format_RGB32);
    for (int y = 0; y < m_size.height(); ++y)
        std::memcpy(result.scanLine(y), data + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(m_size.width()) * 4);
    return result;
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

void XDisplay::requestClose(uint32_t window)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}

bool XDisplay::clickAndType(QPoint point, const QStringList& keys)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        return false;
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_name);
    tool.setProcessEnvironment(environment);
    QStringList arguments{"mousemove", QString::number(point.x()), QString::number(point.y()),
                          "click", "1"};
    if (!keys.isEmpty())
        arguments << "key" << keys;
    tool.start(xdotool, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}
