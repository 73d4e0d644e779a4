#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/testdeadline.h"

class QWidget;
struct _XDisplay;

// What the test's X server shows, asked of the server itself over a connection of the test's own, never of
// Qt: which top-level windows are mapped and in which order they are stacked (with a window manager, the
// order it keeps in _NET_CLIENT_LIST_STACKING), which window is in front at a point of the screen, a click
// as the operator's mouse gives it (XTest), and a picture of the whole screen. Windows are named by their
// client window, the X window of a Qt top-level widget (its winId), also when a window manager frames it.
class XScreen
{
public:
    // How long a wait on the server, the window manager and the program's own event loop may take: what a
    // quiet machine needs with room to spare, stretched as every test deadline is for the sanitizers and a
    // loaded machine; a wait that holds ends as soon as what it waits for is there.
    static constexpr int kWaitMs = KorvaneTest::WaitMs(10000);

    // The connection to $DISPLAY, opened at the first use; Available() is false off an X server.
    static XScreen& Instance();
    // Closes the connection while the server still runs (KORVANE_X_TEST_MAIN does, before ending it).
    static void Close();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool Available() const { return m_display != nullptr; }
    // A window manager has taken the screen.
    bool WindowManaged();

    // Waits until the server has handled everything this program asked of it so far, and the window manager,
    // when one runs, everything that came of it (a window it maps, raises, frames). False when the manager
    // did not answer within the time.
    bool Sync(int timeoutMs = kWaitMs);
    // Waits (running the event loop) until the widget's window is mapped on the server, managed when a window
    // manager runs, and exposed to the program (drawn); false when it is not within the time.
    bool WaitShown(const QWidget* widget, int timeoutMs = kWaitMs);

    // The mapped top-level client windows, bottom first.
    std::vector<unsigned long> Stacking();
    // The widget's top-level window, as the X server names it; 0 when it has none yet.
    static unsigned long ClientOf(const QWidget* widget);
    // The widget's window is mapped and, with a window manager, in the manager's list of the windows it stacks.
    bool Shown(const QWidget* widget);
    // Where the widget's window lies in Stacking(): 0 the bottom; -1 when it is not mapped.
    int StackIndex(const QWidget* widget);
    // Both windows are mapped and the first is stacked above the second: in the order of the root's children
    // that hold them (their frames, with a window manager), and in the manager's own list when it lists both.
    bool StackedAbove(unsigned long upper, unsigned long lower);
    bool StackedAbove(const QWidget* upper, const QWidget* lower);
    // Waits (running the event loop) until the first window is stacked above the second; false when it is not
    // within the time.
    bool WaitStackedAbove(const QWidget* upper, const QWidget* lower, int timeoutMs = kWaitMs);
    // The topmost mapped window at that point of the screen (the client window, where a window manager frames
    // it; a menu or tooltip itself); 0 when only the root is there.
    unsigned long ClientAt(const QPoint& screenPoint);
    // The middle of the widget on the X screen, from the server's own place of its window.
    QPoint ScreenCenter(const QWidget* widget);
    // A point of the widget (in its own coordinates) on the X screen; (-1, -1) when its window is not there.
    QPoint ScreenPoint(const QWidget* widget, const QPoint& local);
    // The widget's window is the one in front at the middle of the widget: a click there reaches it.
    bool InFront(const QWidget* widget);
    // Waits (running the event loop) until InFront(); false when it is not within the time.
    bool WaitInFront(const QWidget* widget, int timeoutMs = kWaitMs);
    // A left click at the middle of the widget as the mouse gives it: the server delivers it to whatever
    // window is in front there. False when the server did not take it.
    bool Click(const QWidget* widget);
    // The same at a point of the screen.
    bool ClickAt(const QPoint& screenPoint);
    // The left button pressed at one point of the screen, the mouse moved to another with it held, and let go
    // there: no click where it was pressed. False when the server did not take it.
    bool PressAndSlideOff(const QPoint& pressed, const QPoint& released);
    // A key pressed and let go on the keyboard (an X keysym: 0xff0d Return): the server gives it to the window
    // that has the keyboard.
    bool PressKey(unsigned long keysym);
    // The window the server gives the keys to now (a client window); 0 when none.
    unsigned long FocusedClient();
    // Raises the widget's window as another program, or the window system, may: the program asks for nothing.
    // The request goes to the window manager, when one runs, as any client's would.
    bool Raise(const QWidget* widget);

    // The mapped windows of any program whose WM_CLASS names that class (another process's windows: the
    // notification program's notices), topmost first.
    std::vector<unsigned long> WindowsOfClass(const QString& resourceClass);
    // Where the window lies on the screen; empty when it is not mapped.
    QRect Geometry(unsigned long window);
    // The window the widget's window names in its WM_TRANSIENT_FOR on the server; 0 when it names none.
    unsigned long TransientFor(const QWidget* widget);
    // The server still has the window (mapped or not).
    bool Exists(unsigned long window);

    // The whole X screen as the server holds it.
    QImage Grab();
    // Saves Grab() as <name>.png in the test-artefacts folder; the path, empty when it could not be saved.
    QString SaveScreenshot(const QString& name);

    // One line per mapped window, bottom first: its id, the widget's class and title when it is one of this
    // program's, and the window it names as transient for, for a failure's message.
    QString Describe();

private:
    XScreen();
    unsigned long ClientBelow(unsigned long frame);
    // The child of the root that holds the window (itself, or the window manager's frame).
    unsigned long TopLevelOf(unsigned long window);

    _XDisplay* m_display = nullptr;
};
