#include "View/Common/windoworder.h"

#include <algorithm>

#include <QHash>
#include <QWidget>
#include <QWindow>

#include "View/Common/windoworderlog.h"
#include "View/Common/x11stacking.h"
#include "View/Common/x11transientfor.h"


void WindowOrder::SetTransientFor(QWidget* window, QWidget* over)
{
    QWindow* handle = window->windowHandle();
    QWindow* overHandle = over != nullptr ? over->windowHandle() : nullptr;
    if (handle == nullptr || overHandle == handle)
        return;
    // Qt decides again whether a modal window blocks the window.
    if (handle->transientParent() != overHandle)
        handle->setTransientParent(overHandle);
    // Qt tells the window manager only as the window maps.
    if (window->isVisible())
        WriteTransientFor(handle);
}

void WindowOrder::ApplyTransients(const QList<QWidget*>& order)
{
    for (int i = 0; i < order.size(); ++i) {
        QWidget* window = order.at(i);
        // A progress window of a modal dialog is modal for it as a question is: openbox raises the dialog's
        // family with it.
        if (KindOf(window) == Kind::Question || (IsProgress(window) && window->isModal())) {
            TellQuestionOver(window, order.mid(0, i));
            continue;
        }
        if (!IsPopup(window) && !IsProgress(window))
            continue;
        // The highest plain window or dialog beneath it that is not its own: never a question, a notice, a
        // pop-up, or a window above it.
        QWidget* base = nullptr;
        for (int j = i - 1; j >= 0 && base == nullptr; --j) {
            QWidget* below = order.at(j);
            const Kind kind = KindOf(below);
            if ((kind == Kind::Base || kind == Kind::Dialog) && !IsProgress(below) && !below->isAncestorOf(window) &&
                below->windowHandle() != nullptr && below->windowHandle()->transientParent() != window->windowHandle())
                base = below;
        }
        if (base == nullptr && window->parentWidget() != nullptr)
            base = window->parentWidget()->window();
        SetTransientFor(window, base);
    }
}

void WindowOrder::TellQuestionOver(QWidget* question, const QList<QWidget*>& beneath)
{
    QWindow* handle = question->windowHandle();
    if (handle == nullptr || !question->isVisible())
        return;
    // A window manager that raises a modal window with the whole family of the window it is modal for keeps
    // that family's modal windows over its other transients: a question of a modal dialog would take the
    // dialog over a pop-up that lies between them. Named the transient of the highest pop-up beneath it, the
    // question comes up with that pop-up alone.
    QWidget* popup = nullptr;
    for (int j = beneath.size() - 1; j >= 0 && popup == nullptr; --j) {
        if (IsPopup(beneath.at(j)))
            popup = beneath.at(j);
    }
    QWidget* owner = WidgetOf(handle->transientParent());
    const bool overPopup = popup != nullptr && owner != nullptr && owner != popup &&
                           beneath.indexOf(owner) >= 0 && beneath.indexOf(owner) < beneath.indexOf(popup);
    if (overPopup) {
        if (!m_retold.contains(question))
            m_retold.append(question);
        WriteTransientFor(handle, popup->windowHandle());
    } else if (m_retold.removeAll(question) > 0) {
        WriteTransientFor(handle);
    }
}

void WindowOrder::NoteKeyboard(unsigned long otherTop)
{
    if (otherTop == 0)
        m_otherSince = 0;
    else if (m_otherSince == 0 || otherTop != m_other)
        m_otherSince = ++m_clock;
    m_other = otherTop;
}

void WindowOrder::NoteKeyboard()
{
    if (!PlatformStacks() || !X11Stacking::Available())
        return;
    // Read again at the applying, a program that took the keyboard in between would be dated after the
    // change and keep its window over the change's pop-up.
    m_held = X11Stacking::Read(Order());
    m_holding = true;
    NoteKeyboard(m_held.otherTop);
}

bool WindowOrder::NewerThanOther(const QWidget* window) const
{
    switch (KindOf(window)) {
    case Kind::Base: return false;
    case Kind::Menu: return true;
    case Kind::Question: return m_stamps.value(window) > m_otherSince;
    case Kind::Dialog:
    case Kind::Popup: break;
    }
    int tie = 0;
    return SortKey(window, &tie) > m_otherSince;
}

bool WindowOrder::Restack(const QList<QWidget*>& wanted)
{
    QList<QWidget*> order = wanted;
    X11Stacking::Reading reading;
    if (m_holding)
        reading = m_held;
    else if (X11Stacking::Available())
        reading = X11Stacking::Read(order);
    m_held = reading;
    const QHash<const QWidget*, int>& places = reading.places;
    NoteKeyboard(reading.otherTop);
    // The plain windows at the bottom keep the order they have among themselves.
    int bases = 0;
    while (bases < order.size() && KindOf(order.at(bases)) == Kind::Base)
        ++bases;
    std::stable_sort(order.begin(), order.begin() + bases,
                     [&places](const QWidget* a, const QWidget* b) { return places.value(a) < places.value(b); });
    auto placeOf = [&places](const QWidget* window) { return places.value(window, X11Stacking::kNotStacked); };
    // As the server stacks them now.
    QList<QWidget*> stacked = order;
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&placeOf](const QWidget* a, const QWidget* b) { return placeOf(a) < placeOf(b); });
    // The longest bottom part of the order that the server already stacks in that order. A window not mapped
    // yet is left to its mapping (a window manager stacks it then, and raising a question before would raise
    // its dialog's whole family with it); once exposed it is placed again.
    m_unmapped.clear();
    int kept = order.size();
    if (!places.isEmpty()) {
        for (QWidget* window : qAsConst(order)) {
            if (placeOf(window) == X11Stacking::kNotStacked)
                m_unmapped.append(window);
        }
        kept = 0;
        for (int k = 1; k <= order.size(); ++k) {
            QList<QWidget*> part;
            QList<QWidget*> wantedPart;
            for (QWidget* window : qAsConst(stacked)) {
                if (order.indexOf(window) < k && !m_unmapped.contains(window))
                    part.append(window);
            }
            for (int i = 0; i < k; ++i) {
                if (!m_unmapped.contains(order.at(i)))
                    wantedPart.append(order.at(i));
            }
            if (part != wantedPart)
                break;
            kept = k;
        }
    }
    bool moved = false;
    if (reading.other == 0) {
        // Everything above the kept part is raised, in order.
        for (int i = kept; i < order.size(); ++i) {
            order.at(i)->raise();
            m_raised << WindowOrderLog::NameOf(order.at(i));
            moved = true;
        }
        return moved;
    }
    // Another program has the keyboard: its window stays in front of what was open when it took it. What
    // came since (a pop-up's event, a window shown, and everything the order puts above it) comes in front.
    int front = bases;
    while (front < order.size() && !NewerThanOther(order.at(front)))
        ++front;
    // Beneath, in order: from the lowest window out of the order or above the other program's.
    int from = std::min(kept, front);
    for (int i = 0; i < from; ++i) {
        if (placeOf(order.at(i)) != X11Stacking::kNotStacked && placeOf(order.at(i)) > reading.otherPlace) {
            from = i;
            break;
        }
    }
    if (from < front) {
        QList<QWidget*> beneath;
        int inPlace = 0;
        for (int i = 0; i < front; ++i) {
            if (m_unmapped.contains(order.at(i)))
                continue;
            beneath.append(order.at(i));
            if (i < from)
                inPlace = beneath.size();
        }
        X11Stacking::PutBeneath(beneath, inPlace, reading.other);
        for (int i = inPlace; i < beneath.size(); ++i)
            m_beneath << WindowOrderLog::NameOf(beneath.at(i));
        moved = true;
    }
    // In front: raised, in order, from the lowest that lies beneath the other program's window or out of
    // order; all of them once a window manager may have taken them along beneath.
    int raiseFrom = moved ? front : order.size();
    int above = reading.otherPlace;
    for (int i = front; i < order.size() && raiseFrom == order.size(); ++i) {
        const int place = placeOf(order.at(i));
        if (place == X11Stacking::kNotStacked)
            continue;
        if (place < above)
            raiseFrom = i;
        above = place;
    }
    for (int i = raiseFrom; i < order.size(); ++i) {
        order.at(i)->raise();
        m_raised << WindowOrderLog::NameOf(order.at(i));
        moved = true;
    }
    return moved;
}
