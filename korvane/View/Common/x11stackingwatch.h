#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QObject>

// Tells when the window manager has restacked the screen's windows or given another window the keyboard, as
// it does of its own (a window of another program activated takes windows of the client along), read from the
// root window's properties on Qt's own connection; and, with or without a window manager, when the keyboard
// went to the root window or left it (another program's window that had it went, or one took it from none),
// which tells the client nothing else. Does nothing off X.
class X11StackingWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    X11StackingWatch(std::function<void()> changed, QObject* parent);
    ~X11StackingWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    std::function<void()> m_changed;
    unsigned long m_root = 0;
    unsigned m_stacking = 0;
    unsigned m_active = 0;
};
