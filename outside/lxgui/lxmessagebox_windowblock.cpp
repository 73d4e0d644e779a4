#include "lxgui/lxmessagebox_windowblock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace LXGUI {

namespace {
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

LXMessageBox::WindowBlock::WindowBlock(LXMessageBox* box, QWidget* blocked) : QObject(box), m_box(box), m_blocked(blocked)
{
    qApp->installEventFilter(this);
}

LXMessageBox::WindowBlock::~WindowBlock()
{
    qApp->removeEventFilter(this);
}

bool LXMessageBox::WindowBlock::Holds(QObject* receiver) const
{
    if (m_blocked == nullptr || !m_box->isVisible())
        return false;
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window() == m_blocked;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == m_blocked->windowHandle();
    return false;
}

bool LXMessageBox::WindowBlock::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type()) && Holds(watched)) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace LXGUI
