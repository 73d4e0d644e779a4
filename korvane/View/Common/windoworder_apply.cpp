#include "View/Common/windoworder.h"

#include <algorithm>

#include <QHash>
#include <QWidget>
#include <QWindow>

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

void WindowOrder::Restack(const QList<QWidget*>& wanted)
{
    QList<QWidget*> order = wanted;
    QHash<const QWidget*, int> places;
    if (X11Stacking::Available())
        places = X11Stacking::Places(order);
    // The plain windows at the bottom keep the order they have among themselves.
    int bases = 0;
    while (bases < order.size() && KindOf(order.at(bases)) == Kind::Base)
        ++bases;
    std::stable_sort(order.begin(), order.begin() + bases,
                     [&places](const QWidget* a, const QWidget* b) { return places.value(a) < places.value(b); });
    // As the server stacks them now.
    QList<QWidget*> stacked = order;
    std::stable_sort(stacked.begin(), stacked.end(), [&places](const QWidget* a, const QWidget* b) {
        return places.value(a, X11Stacking::kNotStacked) < places.value(b, X11Stacking::kNotStacked);
    });
    // The longest bottom part of the order that the server already stacks in that order: everything above it
    // is raised, in order. A window not mapped yet is left to its mapping (a window manager stacks it then,
    // and raising a question before would raise its dialog's whole family with it); once exposed it is
    // placed again.
    m_unmapped.clear();
    int kept = order.size();
    if (!places.isEmpty()) {
        QList<QWidget*> mapped;
        for (QWidget* window : qAsConst(order)) {
            if (places.value(window, X11Stacking::kNotStacked) == X11Stacking::kNotStacked)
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
    for (int i = kept; i < order.size(); ++i)
        order.at(i)->raise();
}
