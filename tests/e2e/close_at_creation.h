#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// A client that asks a window to close the moment the program has made it, so that the request
// reaches the program while it is still showing the window: it clicks through XTEST on its own
// connection, watches the root for the new window, and sends WM_DELETE_WINDOW straight away.
// Where no window manager runs, it takes the part of one that maps windows late: it holds the
// program's map request, sends the close request to the still unmapped window, and only then
// maps it. Under a manager, whether the manager has mapped the window by then is up to it.
class CloseAtCreation
{
public:
    explicit CloseAtCreation(const QString& display);
    ~CloseAtCreation();
    CloseAtCreation(const CloseAtCreation&) = delete;
    CloseAtCreation& operator=(const CloseAtCreation&) = delete;

    bool connected() const { return m_connection != nullptr; }

    struct Closed {
        uint32_t window = 0; // 0: no such window was made in time
        bool mapped = false; // whether it was already mapped when the request arrived
    };
    // Clicks at `point` on the screen, waits for the top-level window titled `title` that the
    // click makes, and asks it to close before anything else.
    Closed clickAndClose(QPoint point, const QString& title, int milliseconds);

private:
    uint32_t atom(const char* name);
    QString titleOf(uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
};
