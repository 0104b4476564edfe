/*
 * Connects to an accessibility bus through libatspi, collects the events sent there and reads the
 * object trees of one process on request. Events wait in the GLib main context until it runs; then
 * Receive copies each into the list that connect() gave the listener. The public calls that read
 * or clear that list, and read() itself, run Dispatch first, so that they work on what has arrived
 * by then. connect() has to succeed before the others are of use, and the destructor takes its
 * steps back in reverse.
 */
#include "screen_reader.h"

#include <QtGlobal>

#include <atspi/atspi.h>

#include <memory>

namespace {
// Owners for what libatspi hands over.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Frees the reference at the end of the scope, also on an early return or continue; a null pointer
// is left alone.
template <typename T> using GObjectPointer = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};

// Takes a string that libatspi returns.
QString Take(gchar* text)
{
    const std::unique_ptr<gchar, GFree> owned(text);
    return owned ? QString::fromUtf8(owned.get()) : QString();
}

// Takes the message of an error that libatspi reports.
QString TakeMessage(GError* error)
{
    // The text is copied before the error is freed, since the message belongs to the error.
    const QString message = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    return message;
}

QString PathOf(AtspiAccessible* object)
{
    // The path stays the object's own, so it is copied and not freed, unlike the strings that go
    // through Take.
    return object ? QString::fromUtf8(ATSPI_OBJECT(object)->path) : QString();
}

void Receive(AtspiEvent* event, void* announcements)
{
    // The type is the full one of the event: a listener for "object:text-changed" also gets
    // "object:text-changed:insert".
    ScreenReader::Announcement announcement{
        QString::fromUtf8(event->type), PathOf(event->source), {}};
    if (G_VALUE_HOLDS_STRING(&event->any_data))
        announcement.data = QString::fromUtf8(g_value_get_string(&event->any_data));
    else if (announcement.type == "object:property-change:accessible-name")
        // Qt sends the object in place of its new name; a screen reader reads the name from
        // the object then, as here.
        announcement.data = Take(atspi_accessible_get_name(event->source, nullptr));
    static_cast<QList<ScreenReader::Announcement>*>(announcements)->append(announcement);
    // The callback owns the event. It is freed last, because the type, the source and the string
    // are read out of it above.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// Runs what the GLib main context has waiting, announcements among it.
void Dispatch()
{
    // FALSE keeps the iteration from blocking: it returns false once nothing is ready, which ends
    // the loop.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// A failed read leaves its field empty; the test's comparisons then say what is missing.
void ReadTree(AtspiAccessible* object, int depth, QList<ScreenReader::Object>& objects)
{
    ScreenReader::Object read;
    read.id = PathOf(object);
    read.depth = depth;
    read.role = Take(atspi_accessible_get_role_name(object, nullptr));
    read.localizedRole = Take(atspi_accessible_get_localized_role_name(object, nullptr));
    read.name = Take(atspi_accessible_get_name(object, nullptr));
    read.description = Take(atspi_accessible_get_description(object, nullptr));
    // hasText tells an object with an empty text from one with no text interface; hasValue does
    // the same for a value of 0.
    if (const GObjectPointer<AtspiText> text{atspi_accessible_get_text_iface(object)}) {
        read.hasText = true;
        const int count = atspi_text_get_character_count(text.get(), nullptr);
        // The end offset is exclusive: a text of 5 characters is read from 0 to 5.
        read.text = Take(atspi_text_get_text(text.get(), 0, count, nullptr));
    }
    if (const GObjectPointer<AtspiValue> value{atspi_accessible_get_value_iface(object)}) {
        read.hasValue = true;
        read.value = atspi_value_get_current_value(value.get(), nullptr);
        read.minimum = atspi_value_get_minimum_value(value.get(), nullptr);
        read.maximum = atspi_value_get_maximum_value(value.get(), nullptr);
        read.step = atspi_value_get_minimum_increment(value.get(), nullptr);
    }
    if (const GObjectPointer<AtspiComponent> component{
            atspi_accessible_get_component_iface(object)}) {
        const std::unique_ptr<AtspiRect, GFree> rect(
            atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, nullptr));
        if (rect)
            read.extents = QRect(rect->x, rect->y, rect->width, rect->height);
    }
    // Added before its children, which makes the list depth first. An object's parent is the
    // nearest one before it whose depth is one less.
    objects << read;

    const int children = atspi_accessible_get_child_count(object, nullptr);
    for (int i = 0; i < children; ++i)
        if (const GObjectPointer<AtspiAccessible> child{
                atspi_accessible_get_child_at_index(object, i, nullptr)})
            ReadTree(child.get(), depth + 1, objects);
}
} // namespace

ScreenReader::~ScreenReader()
{
    // The listener holds a bare pointer to m_announcements, so it must be gone before the members
    // are destroyed.
    if (m_listener) {
        auto* listener = static_cast<AtspiEventListener*>(m_listener);
        for (const char* type : {"object:text-changed", "object:property-change:accessible-name"})
            atspi_event_listener_deregister(listener, type, nullptr);
        g_object_unref(listener);
    }
    // Set only when this object's own atspi_init succeeded; a libatspi that was set up elsewhere
    // is not shut down here.
    if (m_connected) {
        Dispatch();
        atspi_exit();
    }
}

bool ScreenReader::connect(const QString& address)
{
    // libatspi finds the bus through this variable before anything else.
    qputenv("AT_SPI_BUS_ADDRESS", address.toUtf8());
    if (atspi_init() != 0) {
        m_error = "libatspi was set up before";
        return false;
    }
    m_connected = true;
    // Generous time for each call: the machine may be loaded, the program just starting.
    atspi_set_timeout(20000, 30000);

    auto* listener = atspi_event_listener_new(Receive, &m_announcements, nullptr);
    // Kept before the registrations, so that the destructor releases it even when one of them
    // fails.
    m_listener = listener;
    for (const char* type : {"object:text-changed", "object:property-change:accessible-name"}) {
        GError* error = nullptr;
        if (!atspi_event_listener_register(listener, type, &error)) {
            m_error = QStringLiteral("cannot listen for %1: %2").arg(type, TakeMessage(error));
            return false;
        }
    }
    return true;
}

QList<ScreenReader::Object> ScreenReader::read(qint64 pid)
{
    Dispatch();
    QList<Object> objects;
    const GObjectPointer<AtspiAccessible> desktop{atspi_get_desktop(0)};
    GError* error = nullptr;
    const int applications = atspi_accessible_get_child_count(desktop.get(), &error);
    if (error) {
        m_error = "the desktop cannot be read: " + TakeMessage(error);
        return objects;
    }
    // The loop goes on after a match: if several applications on the bus have this process id, the
    // windows of all are read.
    for (int i = 0; i < applications; ++i) {
        const GObjectPointer<AtspiAccessible> application{
            atspi_accessible_get_child_at_index(desktop.get(), i, nullptr)};
        if (!application || atspi_accessible_get_process_id(application.get(), nullptr) != pid)
            continue;
        // Everything read anew over the bus, none of it from what libatspi remembers.
        atspi_accessible_set_cache_mask(application.get(), ATSPI_CACHE_NONE);
        // The mask governs only what is kept from now on; what the cache already holds has to be
        // dropped too.
        atspi_accessible_clear_cache(application.get());
        const int windows = atspi_accessible_get_child_count(application.get(), nullptr);
        for (int w = 0; w < windows; ++w) {
            const GObjectPointer<AtspiAccessible> window{
                atspi_accessible_get_child_at_index(application.get(), w, nullptr)};
            if (window)
                ReadTree(window.get(), 0, objects);
        }
    }
    return objects;
}

QList<ScreenReader::Announcement> ScreenReader::announcements()
{
    Dispatch();
    // A copy: events that arrive later do not change a list already handed out.
    return m_announcements;
}

void ScreenReader::forgetAnnouncements()
{
    // Events still waiting are received first and cleared with the rest; otherwise they would turn
    // up as new in the next announcements().
    Dispatch();
    m_announcements.clear();
}
