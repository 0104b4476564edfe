/*
 * Runs the life cycle of the windows behind a test suite. The desktop's font and palette are
 * recorded before any window is built, and the chosen Opening then decides which QtTest hook
 * builds the windows and which one drops them. A main window that does not show is recorded as a
 * failure of the running test function, and execution goes on with the windows in place.
 */
#include "window_suite.h"

#include <QApplication>
#include <QtTest>

WindowSuite::WindowSuite(Opening opening, Showing showing)
    : m_opening(opening)
    , m_showing(showing)
{}

bool WindowSuite::openWindows()
{
    // One main window at a time: the old one ends before the new one is made.
    m_windows.reset();
    m_windows = std::make_unique<ProgramWindows>();
    if (m_showing == Showing::Active)
        return QTest::qVerify(m_windows->showActive(), "showActive()",
                              "the main window did not become the active window", __FILE__,
                              __LINE__);
    return QTest::qVerify(m_windows->showExposed(), "showExposed()",
                          "the main window was not drawn", __FILE__, __LINE__);
}

ProgramWindows& WindowSuite::windows() const
{
    if (!m_windows)
        qFatal("the test asked for the windows before they were opened");
    return *m_windows;
}

void WindowSuite::initTestCase()
{
    m_desktopFont = QApplication::font();
    m_desktopPalette = QApplication::palette();
    if (m_opening == Opening::OnceForTheSuite)
        openWindows();
}

void WindowSuite::init()
{
    if (m_opening == Opening::BeforeEachTest)
        openWindows();
}

void WindowSuite::cleanup()
{
    // Windows that a test opened itself go here too; those shared by the suite stay until
    // cleanupTestCase().
    if (m_opening != Opening::OnceForTheSuite)
        m_windows.reset();
    if (QApplication::font() != m_desktopFont)
        QApplication::setFont(m_desktopFont);
    if (QApplication::palette() != m_desktopPalette)
        QApplication::setPalette(m_desktopPalette);
}

void WindowSuite::cleanupTestCase()
{
    m_windows.reset();
}
