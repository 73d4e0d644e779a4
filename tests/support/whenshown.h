#pragma once

#include <functional>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Runs a step each time the window shows, from the event loop once the showing is over, as a dialog
// answerer runs for a window run with exec: a pop-up (a call that rings, an alarm) shows by itself, without
// a loop of its own. The step may wait and click as the operator does. A window the window system brings
// back (restored from minimised) is not shown anew: the step does not run for it.
class WhenShown : public QObject
{
public:
    WhenShown(QWidget* window, std::function<void(QWidget*)> step) : m_window(window), m_step(std::move(step))
    {
        window->installEventFilter(this);
    }
    ~WhenShown() override
    {
        if (m_window != nullptr)
            m_window->removeEventFilter(this);
    }
    // How often the step ran.
    int Runs() const { return m_runs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            QTimer::singleShot(0, this, [this] {
                if (m_window == nullptr)
                    return;
                ++m_runs;
                m_step(m_window);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void(QWidget*)> m_step;
    int m_runs = 0;
};
