#pragma once

#include "program_windows.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QStringList>

#include <memory>
#include <span>

// The base of every suite that shows the program's windows: it makes them as start-up wires
// them (ProgramWindows), shows them, ends them after each test function, and puts the
// desktop's font and palette back where a test function changed them, so that no test sees
// what the one before it left. QtTest finds the slots below by their names; a suite that has
// set-up of its own declares the slot again and calls this one first.
class WindowSuite : public QObject
{
    Q_OBJECT

protected:
    // When the windows open.
    enum class Opening {
        BeforeEachTest,  // afresh for every test function
        OnceForTheSuite, // once, for test functions that leave them as they found them
        ByTheTest,       // when the test function calls openWindows(), once it has set the scene
    };
    // How far the main window is shown before a test goes on.
    enum class Showing {
        Active,  // the window system made it the active window: for tests that type
        Exposed, // it is drawn: for tests that look
    };

    WindowSuite(Opening opening, Showing showing);

    // Ends the windows that are open and opens new ones. Where the main window did not show in
    // QtTest's time the test fails, and this says so.
    bool openWindows();

    // The open windows; the test program ends when none are open (see ControlOf).
    ProgramWindows& windows() const;
    TfrmMain& mainWindow() const { return windows().main; }
    template <typename T> T* control(const char* name) const { return windows().control<T>(name); }
    QStringList labelTexts(std::span<const char* const> names) const
    {
        return windows().labelTexts(names);
    }
    // The desktop's font as it was when the suite began, which each test function ends with.
    const QFont& desktopFont() const { return m_desktopFont; }

protected slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

private:
    const Opening m_opening;
    const Showing m_showing;
    QFont m_desktopFont;
    QPalette m_desktopPalette;
    std::unique_ptr<ProgramWindows> m_windows;
};
