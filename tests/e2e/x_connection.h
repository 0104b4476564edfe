#pragma once

#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>

// What the tests' X clients share: a connection to a display's screen, atoms by name, and the
// 32-bit client messages in which window managers and tools ask windows to do things.
struct XConnection {
    xcb_connection_t* connection = nullptr; // null when the display could not be opened
    uint32_t root = 0;
    QSize size;
};
// Connects to the display `name` (":99") and finds its screen; the caller disconnects.
XConnection ConnectToDisplay(const QString& name);

// XCB_ATOM_NONE when the server does not answer.
uint32_t InternAtom(xcb_connection_t* connection, const char* name);

xcb_client_message_event_t ClientMessage(uint32_t window, uint32_t type, uint32_t first,
                                         uint32_t second);
