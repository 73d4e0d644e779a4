#pragma once

#include <functional>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Runs a step once, from the event loop, when the first top-level window of a kind shows after it was made:
// inside the modal loop that shows it, when the window is run by exec, so that the step may drive the window
// (and what it opens in turn) as the operator does while the window's loop runs. Ran() once the step is over.
class OnWindowShown : public QObject
{
public:
    OnWindowShown(std::function<bool(QWidget*)> kind, std::function<void(QWidget*)> step)
        : m_kind(std::move(kind)), m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }
    ~OnWindowShown() override { qApp->removeEventFilter(this); }
    OnWindowShown(const OnWindowShown&) = delete;
    OnWindowShown& operator=(const OnWindowShown&) = delete;

    bool Started() const { return m_started; }
    bool Ran() const { return m_ran; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_started || event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !m_kind(window))
            return false;
        m_started = true;
        qApp->removeEventFilter(this);
        QPointer<QWidget> shown(window);
        QTimer::singleShot(0, this, [this, shown] {
            if (shown != nullptr)
                m_step(shown);
            m_ran = true;
        });
        return false;
    }

private:
    std::function<bool(QWidget*)> m_kind;
    std::function<void(QWidget*)> m_step;
    bool m_started = false;
    bool m_ran = false;
};
