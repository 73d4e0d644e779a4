#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

struct _XDisplay;

// Another program's window on the test's X server: a plain X window of a connection of its own (no Qt),
// mapped at once, that takes the keyboard when it is given it and keeps the letters it receives.
class ForeignWindow
{
public:
    explicit ForeignWindow(const QRect& geometry);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // The X window, as XScreen names windows; 0 when it could not be made.
    unsigned long Id() const { return m_window; }
    // Waits (running the event loop) until the server shows it mapped.
    bool WaitMapped();
    // Gives it the keyboard as the operator's switch to it would (through the window manager, when one
    // runs) and waits until the server says it has it.
    bool TakeFocus();
    bool HasFocus();
    // The letters it has received so far, in order.
    QString Typed();

private:
    void ReadEvents();

    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    bool m_mapped = false;
    QString m_typed;
};

// The operator's keyboard through XTest: each letter (a to z) pressed and let go, given by the server to
// the window that has the keyboard, with the event loop run between two letters for the pause.
bool TypeThroughServer(const QString& letters, int pauseMs);
// The right mouse button clicked at a point of the screen, as the mouse gives it.
bool RightClickAt(const QPoint& screenPoint);
