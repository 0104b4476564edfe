// Starts programs on an X display again and again and measures, for each start, the time
// from fork until its window is mapped and the peak resident memory of the whole run (the
// window is closed through WM_DELETE_WINDOW as soon as it is mapped). The end-to-end toolkit
// connects and words the close request; the starts themselves are timed from a bare fork.
//
//   startup_driver RUNS NAME PROGRAM TITLE [NAME PROGRAM TITLE]...
//
// Runs alternate between the programs so that a slow phase of the machine hits all alike.

#include "child_process.h"
#include "x_connection.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One program under test. Both vectors gain one entry per completed run, so equal indexes belong
// to the same run.
struct Program {
    std::string name;
    std::string path;
    std::string title;
    std::vector<double> startMilliseconds;
    std::vector<long> peakKilobytes;
};

// Tries _NET_WM_NAME as UTF-8 first and falls back to the older WM_NAME; the first non-empty one
// wins. A window that is already gone yields no reply and ends, like an untitled one, in an empty
// string.
std::string windowTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmName,
                        xcb_atom_t utf8)
{
    for (const auto& [property, type] :
         {std::pair{netWmName, utf8},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        // The length counts four-byte units: up to 4096 bytes of the title are read.
        auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }
    return {};
}

// Takes a copy, since sorting would otherwise destroy the caller's run order. Needs at least one
// value; an even count averages the middle two: 10, 12, 20, 40 gives 16.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The command name and RUNS come before the triples: 5 arguments mean one program, 8 mean two,
    // while 6 or 7 are refused.
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s RUNS NAME PROGRAM TITLE [NAME PROGRAM TITLE]...\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i + 2 < argc; i += 3)
        programs.push_back({argv[i], argv[i + 1], argv[i + 2], {}, {}});

    const XConnection display = ConnectToDisplay(qEnvironmentVariable("DISPLAY"));
    xcb_connection_t* connection = display.connection;
    if (!connection) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 1;
    }
    // Selected on the root window, this reports the mapping of its direct children, whichever
    // client created them.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, display.root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    // The event selection has to be with the server before the first program starts, or its window
    // could be mapped unnoticed.
    xcb_flush(connection);

    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            // Read before the fork, so that process creation, exec and library loading all count
            // as start-up.
            const auto start = std::chrono::steady_clock::now();
            const pid_t pid = fork();
            if (pid == 0) {
                // Returns only on failure. _exit then ends the child without running the exit
                // handlers or flushing the stdio buffers it inherited from the parent.
                execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            xcb_window_t mapped = XCB_WINDOW_NONE;
            double elapsed = 0;
            while (mapped == XCB_WINDOW_NONE) {
                pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
                // Zero is a timeout, a negative result an error; both end the whole measurement,
                // after the child has been dealt with.
                if (poll(&fd, 1, 20000) <= 0) {
                    std::fprintf(stderr, "%s: no window within 20 s\n", program.name.c_str());
                    EndProcess(pid);
                    return 1;
                }
                // Drained until empty before polling again: xcb may already have read events off
                // the socket while windowTitle waited for its reply, and poll would not wake for
                // those.
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    // The top bit only marks events that another client sent, so it is masked off
                    // before comparing.
                    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                        // Other windows may be mapped meanwhile, so the title decides. The clock
                        // is read after this lookup, whose round trip is therefore part of the
                        // result.
                        if (windowTitle(connection, map->window, netWmName, utf8) ==
                            program.title) {
                            elapsed = std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - start)
                                          .count();
                            mapped = map->window;
                        }
                    }
                    std::free(event);
                }
            }
            const xcb_client_message_event_t message =
                ClientMessage(mapped, protocols, deleteWindow, XCB_CURRENT_TIME);
            // With an empty event mask the server delivers the message to the client that created
            // the window.
            xcb_send_event(connection, 0, mapped, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&message));
            xcb_flush(connection);

            int status = 0;
            rusage usage{};
            // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the
            // largest peak of all children so far.
            wait4(pid, &status, 0, &usage);
            // A crash or a failing exit abandons the series without printing a table, so no
            // figures come from a broken run.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "%s did not end with status 0\n", program.name.c_str());
                return 1;
            }
            program.startMilliseconds.push_back(elapsed);
            program.peakKilobytes.push_back(usage.ru_maxrss);
        }
    }

    std::printf("%-20s %10s %10s %10s %14s\n", "program", "median ms", "min ms", "max ms",
                "peak RSS KiB");
    for (const Program& program : programs) {
        const auto [low, high] =
            std::minmax_element(program.startMilliseconds.begin(), program.startMilliseconds.end());
        // Converted to double so that median can average two middle values without cutting off the
        // half.
        std::vector<double> peaks(program.peakKilobytes.begin(), program.peakKilobytes.end());
        std::printf("%-20s %10.1f %10.1f %10.1f %14.0f\n", program.name.c_str(),
                    median(program.startMilliseconds), *low, *high, median(peaks));
    }
    // The first program against each of the others.
    const Program& subject = programs[0];
    const std::vector<double> subjectPeaks(subject.peakKilobytes.begin(),
                                           subject.peakKilobytes.end());
    // Ratios of medians, the first program's on top: 300 ms against 200 ms prints 1.500, and below
    // 1 the first program needs less. With a single program nothing is compared.
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const Program& yardstick = programs[i];
        const std::vector<double> yardstickPeaks(yardstick.peakKilobytes.begin(),
                                                 yardstick.peakKilobytes.end());
        std::printf("%s / %s: start-up %.3f, peak memory %.3f\n", subject.name.c_str(),
                    yardstick.name.c_str(),
                    median(subject.startMilliseconds) / median(yardstick.startMilliseconds),
                    median(subjectPeaks) / median(yardstickPeaks));
    }
    xcb_disconnect(connection);
    return 0;
}
