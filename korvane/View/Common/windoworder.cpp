#include "View/Common/windoworder.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "View/Common/applicationevents.h"
#include "View/Common/modalstack.h"
#include "View/Common/windoworderlog.h"
#include "View/Common/windowplacement.h"
#include "View/Common/x11stacking.h"
#include "View/Common/x11stackingwatch.h"

namespace {
constexpr int kMaxTransientDepth = 16;

constexpr int kChecksAfterChange = 3;
constexpr int kCheckEveryMs = 60;
constexpr int kMaxServerApplies = 8;
} // namespace

WindowOrder* WindowOrder::Instance()
{
    static QPointer<WindowOrder> order;
    if (order == nullptr)
        order = new WindowOrder(qApp);
    return order;
}

WindowOrder::WindowOrder(QObject* parent) : QObject(parent), m_log(new WindowOrderLog)
{
    // The stack of modal windows watches from now on too, so that a dialog shown before the first pop-up
    // counts.
    ModalStack::Instance();
    // Questions and lists are placed from where Qt thinks their window lies: that must be where it lies.
    new WindowPlacement(this);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            m_stamps.insert(window, ++m_clock);
    }
    ApplicationEvents::Instance()->Watch(this, [this](QObject* watched, QEvent* event) {
        return OnEvent(watched, event);
    });
    // A window manager restacks the window it activates (and its family): what it moved out of the order
    // goes back. The keyboard stays where it went; gone to another program, that program's window stays in
    // front of what was open then.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Changed("the client's keyboard moved"); });
    // It also restacks the client's windows of its own when another program's window takes the keyboard.
    if (PlatformStacks() && X11Stacking::Available())
        new X11StackingWatch([this] { ServerChanged(); }, this);
}

WindowOrder::~WindowOrder() = default;

bool WindowOrder::OfQuestion(const QWidget* window) const
{
    for (const QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
        const QWidget* top = widget->window();
        if (ModalStack::IsQuestion(top) ||
            std::any_of(m_questions.begin(), m_questions.end(), [top](const QPointer<QWidget>& q) { return q == top; }))
            return true;
        widget = top;
    }
    return false;
}

bool WindowOrder::OwnedBy(const QWidget* window, const QWidget* owner)
{
    if (window == owner)
        return false;
    for (const QWidget* widget = window->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (widget == owner)
            return true;
    }
    const QWindow* ownerWindow = owner->windowHandle();
    const QWindow* handle = window->windowHandle();
    // Bounded: nothing keeps two windows from naming each other.
    int depth = 0;
    for (const QWindow* over = handle != nullptr ? handle->transientParent() : nullptr;
         over != nullptr && ownerWindow != nullptr && over != handle && depth < kMaxTransientDepth;
         over = over->transientParent(), ++depth) {
        if (over == ownerWindow)
            return true;
    }
    return false;
}

bool WindowOrder::PlatformStacks()
{
    static const bool stacks = [] {
        const QString name = QGuiApplication::platformName();
        return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
    }();
    return stacks;
}

void WindowOrder::AddMainWindow(QWidget* window)
{
    if (window == nullptr || m_mains.contains(window))
        return;
    m_mains.append(window);
    connect(window, &QObject::destroyed, this, [this] { m_mains.removeAll(QPointer<QWidget>()); });
}

void WindowOrder::BringForward(QWidget* window)
{
    if (window == nullptr || !window->isVisible())
        return;
    NoteKeyboard();
    m_stamps.insert(window->window(), ++m_clock);
    Changed("brought forward", window->window());
}

void WindowOrder::Restore(QWidget* window)
{
    if (window == nullptr)
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    BringForward(window);
}

void WindowOrder::AddPopup(QWidget* popup)
{
    if (popup == nullptr || m_popups.contains(popup))
        return;
    m_popups.append(popup);
    connect(popup, &QObject::destroyed, this, [this] { m_popups.removeAll(QPointer<QWidget>()); });
}

void WindowOrder::AddQuestion(QWidget* window)
{
    if (window == nullptr || m_questions.contains(window))
        return;
    m_questions.append(window);
    connect(window, &QObject::destroyed, this, [this] { m_questions.removeAll(QPointer<QWidget>()); });
}

void WindowOrder::AddProgress(QWidget* window)
{
    if (window == nullptr || m_progress.contains(window))
        return;
    m_progress.append(window);
    connect(window, &QObject::destroyed, this, [this] { m_progress.removeAll(QPointer<QWidget>()); });
}

void WindowOrder::PopupEvent(QWidget* popup)
{
    if (popup == nullptr || !popup->isVisible())
        return;
    // An event after another program took the keyboard comes in front of that program's window.
    NoteKeyboard();
    m_lastEvent = ++m_clock;
    m_stamps.insert(popup, m_lastEvent);
    Changed("an event of", popup);
}

void WindowOrder::SetRinging(QWidget* popup, bool ringing)
{
    if (ringing) {
        m_ringing = popup;
    } else if (m_ringing == popup) {
        // Its ring was its last event.
        if (popup != nullptr && m_stamps.value(popup) < m_lastEvent)
            m_stamps.insert(popup, m_lastEvent);
        m_ringing = nullptr;
    }
    Changed(ringing ? "rings:" : "no longer rings:", popup);
}

void WindowOrder::Show(QWidget* window)
{
    if (window == nullptr)
        return;
    // Qt closes every open menu and list before it shows a window that is none itself: the menu ignores
    // that close, as it does not ignore the operator's click beside it.
    const bool keeping = m_keepMenus;
    m_keepMenus = true;
    window->show();
    m_keepMenus = keeping;
}

void WindowOrder::GiveKeyboard(QWidget* window)
{
    if (window == nullptr || !window->isVisible() || window->isActiveWindow())
        return;
    // Given back as the window that had the keyboard goes, after the server (and a window manager, to another
    // window of its choice) moved the keyboard for the unmap: a request dated at the operator's last click
    // would be older than that move.
    if (PlatformStacks() && X11Stacking::Available())
        X11Stacking::TakeServerTime();
    window->activateWindow();
}

bool WindowOrder::IsPopup(const QWidget* window) const
{
    return std::any_of(m_popups.begin(), m_popups.end(), [window](const QPointer<QWidget>& p) { return p == window; });
}

bool WindowOrder::IsMain(const QWidget* window) const
{
    return std::any_of(m_mains.begin(), m_mains.end(), [window](const QPointer<QWidget>& p) { return p == window; });
}

bool WindowOrder::IsProgress(const QWidget* window) const
{
    return std::any_of(m_progress.begin(), m_progress.end(), [window](const QPointer<QWidget>& p) { return p == window; });
}

WindowOrder::Kind WindowOrder::KindOf(const QWidget* window) const
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return Kind::Menu;
    if (IsPopup(window))
        return Kind::Popup;
    if (OfQuestion(window))
        return Kind::Question;
    if (IsMain(window) ||
        (type == Qt::Window && window->parentWidget() == nullptr && !window->isModal() && !IsProgress(window)))
        return Kind::Base;
    return Kind::Dialog;
}

quint64 WindowOrder::SortKey(const QWidget* window, int* tie) const
{
    *tie = 0;
    if (window == m_ringing) {
        *tie = 1;
        return std::max(m_stamps.value(window), m_lastEvent);
    }
    // A pop-up's own dialog lies right above it, wherever its events take it.
    for (const QPointer<QWidget>& popup : m_popups) {
        if (popup != nullptr && popup->isVisible() && OwnedBy(window, popup)) {
            *tie = 2;
            int ownerTie = 0;
            return SortKey(popup, &ownerTie);
        }
    }
    return m_stamps.value(window);
}

QList<QWidget*> WindowOrder::Order() const
{
    QList<QWidget*> base;
    QList<QWidget*> middle;
    QList<QWidget*> questions;
    QList<QWidget*> menus;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Desktop || window->windowHandle() == nullptr)
            continue;
        switch (KindOf(window)) {
        case Kind::Base: base.append(window); break;
        case Kind::Dialog:
        case Kind::Popup: middle.append(window); break;
        case Kind::Question: questions.append(window); break;
        case Kind::Menu: menus.append(window); break;
        }
    }
    std::stable_sort(middle.begin(), middle.end(), [this](const QWidget* a, const QWidget* b) {
        int tieA = 0;
        int tieB = 0;
        const quint64 keyA = SortKey(a, &tieA);
        const quint64 keyB = SortKey(b, &tieB);
        return keyA != keyB ? keyA < keyB : tieA < tieB;
    });
    std::stable_sort(questions.begin(), questions.end(), [this](const QWidget* a, const QWidget* b) {
        return m_stamps.value(a) < m_stamps.value(b);
    });
    return base + middle + questions + menus;
}

QWidget* WindowOrder::WidgetOf(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

bool WindowOrder::OnEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide: {
        if (!watched->isWidgetType())
            break;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            break;
        if (type == QEvent::Show) {
            const Kind kind = KindOf(window);
            // A window shown again by the window system (restored) keeps its time.
            if (kind != Kind::Menu && !event->spontaneous()) {
                NoteKeyboard();
                m_stamps.insert(window, ++m_clock);
                if (kind == Kind::Popup)
                    m_lastEvent = m_clock;
            }
        } else if (event->spontaneous()) {
            // Minimised (or on another desktop) it keeps its time, its ring and the window it lies over:
            // shown again by the window system, it is where the operator left it.
        } else {
            m_stamps.remove(window);
            // Qt names its own transient parent again as it maps the window anew.
            m_retold.removeAll(window);
            m_retold.removeAll(QPointer<QWidget>());
            if (window == m_ringing)
                m_ringing = nullptr;
            // It names its own parent again, not a window it lay over, for its next showing.
            if (IsPopup(window) || IsProgress(window)) {
                QWidget* owner = window->parentWidget();
                SetTransientFor(window, owner != nullptr ? owner->window() : nullptr);
            }
        }
        Changed(type == QEvent::Show ? (event->spontaneous() ? "restored" : "shown")
                                     : (event->spontaneous() ? "minimised" : "hidden"),
                window);
        break;
    }
    case QEvent::Close:
        if (m_keepMenus && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
            KindOf(static_cast<QWidget*>(watched)) == Kind::Menu) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::Expose: {
        // A window mapped since the order was last applied: placed now that the server stacks it.
        auto* handle = qobject_cast<QWindow*>(watched);
        if (handle != nullptr && handle->isExposed() && !m_unmapped.isEmpty()) {
            QWidget* window = WidgetOf(handle);
            if (window != nullptr && m_unmapped.contains(window))
                Changed("mapped", window);
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        // Only a window that is not blocked sees the press: the operator's click brings a pop-up up, over
        // another pop-up that came later.
        auto* handle = qobject_cast<QWindow*>(watched);
        QWidget* window = handle != nullptr ? WidgetOf(handle) : nullptr;
        if (window != nullptr && IsPopup(window) && window->isVisible()) {
            NoteKeyboard();
            m_stamps.insert(window, ++m_clock);
            Changed("clicked into", window);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void WindowOrder::ServerChanged()
{
    if (m_serverQueued || m_serverApplies >= kMaxServerApplies)
        return;
    m_serverQueued = true;
    // Once Qt has handled what came with it (a focus that moved, a window that mapped).
    QTimer::singleShot(0, this, [this] {
        m_serverQueued = false;
        if (m_log->On())
            m_log->Change("the server restacked or moved the keyboard", nullptr);
        if (Apply())
            ++m_serverApplies;
    });
}

void WindowOrder::Changed(const char* what, const QWidget* window)
{
    if (m_log->On())
        m_log->Change(what, window);
    m_serverApplies = 0;
    Apply();
    m_checksLeft = kChecksAfterChange;
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    // After the event loop has sent what was asked (a map, a raise), and again while a window manager
    // handles it.
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        Apply();
        if (--m_checksLeft <= 0)
            return;
        m_checkQueued = true;
        QTimer::singleShot(kCheckEveryMs, this, [this] {
            m_checkQueued = false;
            Apply();
            if (--m_checksLeft > 0) {
                m_checkQueued = true;
                QTimer::singleShot(kCheckEveryMs * 3, this, [this] {
                    m_checkQueued = false;
                    m_checksLeft = 0;
                    Apply();
                });
            }
        });
    });
}

bool WindowOrder::Apply()
{
    const QList<QWidget*> order = Order();
    ApplyTransients(order);
    m_raised.clear();
    m_beneath.clear();
    const bool moved = PlatformStacks() && Restack(order);
    m_holding = false;
    if (m_log->On())
        m_log->Applied(m_raised, m_beneath, m_held.other);
    emit SignalApplied();
    return moved;
}
