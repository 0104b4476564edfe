/* A weston module for tests: a seat whose pointer the test moves and clicks, a list of the
 * windows on screen as the compositor stacks and places them, and the compositor's close request
 * (xdg_toplevel.close, or WM_DELETE_WINDOW for an XWayland window). It listens on the Unix socket
 * named by WESTON_CONTROL_SOCKET and answers one line-based command at a time:
 *   windows        one line per mapped window, topmost first:
 *                  "window ID PID CLIENT_PID X Y WIDTH HEIGHT TITLE", then "end"
 *                  (X Y WIDTH HEIGHT: the window's own area without shadows, in global
 *                  coordinates; CLIENT_PID: the process on the Wayland connection, which for an
 *                  XWayland window is Xwayland)
 *   click X Y      moves the pointer to global X Y and clicks the left button; "ok"
 *   close ID       asks the window to close; "ok", or "error ..." when there is no such window
 */
#define _GNU_SOURCE /* accept4 */

#include <errno.h>
#include <inttypes.h>
#include <libweston/libweston.h>
#include <linux/input.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <libweston-desktop/libweston-desktop.h>
#include <wayland-server-core.h>

/* Seat and input entry points that libweston exports for backends; weston 10 installs no header
 * for them. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor,
                      const char* name);
void weston_seat_release(struct weston_seat* seat);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x,
                            double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);

struct control {
    struct weston_compositor* compositor;
    struct weston_seat seat;
    struct wl_event_source* listener;
    struct wl_listener destroy_listener;
    char path[sizeof(((struct sockaddr_un*)0)->sun_path)];
};

struct connection {
    struct control* control;
    int fd;
    struct wl_event_source* source;
    char buffer[1024];
    size_t length;
};

static void reply(struct connection* connection, const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t written = write(connection->fd, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= (size_t)written;
    }
}

static struct weston_desktop_surface* desktop_surface_of(struct weston_view* view)
{
    if (!weston_view_is_mapped(view) || !weston_surface_is_desktop_surface(view->surface))
        return NULL;
    return weston_surface_get_desktop_surface(view->surface);
}

static void list_windows(struct connection* connection)
{
    struct weston_view* view;
    wl_list_for_each(view, &connection->control->compositor->view_list, link)
    {
        struct weston_desktop_surface* surface = desktop_surface_of(view);
        if (!surface)
            continue;
        /* The surface's own connection: an XWayland window has no desktop client. */
        pid_t client_pid = 0;
        if (view->surface->resource)
            wl_client_get_credentials(wl_resource_get_client(view->surface->resource), &client_pid,
                                      NULL, NULL);
        const struct weston_geometry area = weston_desktop_surface_get_geometry(surface);
        const char* title = weston_desktop_surface_get_title(surface);
        char line[512];
        snprintf(line, sizeof line, "window %" PRIxPTR " %d %d %d %d %d %d %s\n",
                 (uintptr_t)surface, (int)weston_desktop_surface_get_pid(surface), (int)client_pid,
                 (int)view->geometry.x + area.x, (int)view->geometry.y + area.y, area.width,
                 area.height, title ? title : "");
        reply(connection, line);
    }
    reply(connection, "end\n");
}

static void click(struct connection* connection, double x, double y)
{
    struct weston_seat* seat = &connection->control->seat;
    struct timespec now;
    weston_compositor_get_time(&now);
    notify_motion_absolute(seat, &now, x, y);
    notify_pointer_frame(seat);
    notify_button(seat, &now, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    notify_pointer_frame(seat);
    weston_compositor_get_time(&now);
    notify_button(seat, &now, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(seat);
    reply(connection, "ok\n");
}

static void close_window(struct connection* connection, uintptr_t id)
{
    struct weston_view* view;
    wl_list_for_each(view, &connection->control->compositor->view_list, link)
    {
        struct weston_desktop_surface* surface = desktop_surface_of(view);
        if (surface && (uintptr_t)surface == id) {
            weston_desktop_surface_close(surface);
            reply(connection, "ok\n");
            return;
        }
    }
    reply(connection, "error no such window\n");
}

static void run_command(struct connection* connection, const char* command)
{
    double x, y;
    uintptr_t id;
    if (strcmp(command, "windows") == 0)
        list_windows(connection);
    else if (sscanf(command, "click %lf %lf", &x, &y) == 2)
        click(connection, x, y);
    else if (sscanf(command, "close %" SCNxPTR, &id) == 1)
        close_window(connection, id);
    else
        reply(connection, "error unknown command\n");
}

static void end_connection(struct connection* connection)
{
    wl_event_source_remove(connection->source);
    close(connection->fd);
    free(connection);
}

static int on_readable(int fd, uint32_t mask, void* data)
{
    struct connection* connection = data;
    (void)mask;
    ssize_t got = read(fd, connection->buffer + connection->length,
                       sizeof connection->buffer - 1 - connection->length);
    if (got <= 0) {
        if (got < 0 && errno == EINTR)
            return 0;
        end_connection(connection);
        return 0;
    }
    connection->length += (size_t)got;
    connection->buffer[connection->length] = '\0';
    char* newline;
    while ((newline = strchr(connection->buffer, '\n')) != NULL) {
        *newline = '\0';
        run_command(connection, connection->buffer);
        const size_t used = (size_t)(newline + 1 - connection->buffer);
        memmove(connection->buffer, newline + 1, connection->length - used + 1);
        connection->length -= used;
    }
    if (connection->length == sizeof connection->buffer - 1)
        end_connection(connection); /* a line longer than any command */
    return 0;
}

static int on_connection(int fd, uint32_t mask, void* data)
{
    struct control* control = data;
    (void)mask;
    int client = accept4(fd, NULL, NULL, SOCK_CLOEXEC);
    if (client < 0)
        return 0;
    struct connection* connection = calloc(1, sizeof *connection);
    if (!connection) {
        close(client);
        return 0;
    }
    connection->control = control;
    connection->fd = client;
    connection->source =
        wl_event_loop_add_fd(wl_display_get_event_loop(control->compositor->wl_display), client,
                             WL_EVENT_READABLE, on_readable, connection);
    return 0;
}

static void on_compositor_destroy(struct wl_listener* listener, void* data)
{
    struct control* control = wl_container_of(listener, control, destroy_listener);
    (void)data;
    wl_event_source_remove(control->listener);
    unlink(control->path);
    weston_seat_release(&control->seat);
    free(control);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    const char* path = getenv("WESTON_CONTROL_SOCKET");
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (!path || strlen(path) >= sizeof address.sun_path) {
        weston_log("weston_control: WESTON_CONTROL_SOCKET names no usable path\n");
        return -1;
    }
    strcpy(address.sun_path, path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, (struct sockaddr*)&address, sizeof address) < 0 || listen(fd, 4) < 0) {
        weston_log("weston_control: cannot listen on %s: %s\n", path, strerror(errno));
        if (fd >= 0)
            close(fd);
        return -1;
    }

    struct control* control = calloc(1, sizeof *control);
    if (!control) {
        close(fd);
        return -1;
    }
    control->compositor = compositor;
    strcpy(control->path, path);
    weston_seat_init(&control->seat, compositor, "test-seat");
    weston_seat_init_pointer(&control->seat);
    weston_seat_init_keyboard(&control->seat, NULL);
    control->listener = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), fd,
                                             WL_EVENT_READABLE, on_connection, control);
    control->destroy_listener.notify = on_compositor_destroy;
    wl_signal_add(&compositor->destroy_signal, &control->destroy_listener);
    weston_log("weston_control: listening on %s\n", path);
    return 0;
}
