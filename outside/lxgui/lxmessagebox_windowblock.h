#pragma once

#include <QObject>
#include <QPointer>

#include "lxgui/lxmessagebox.h"

namespace LXGUI {

// Holds back the operator's input (clicks, wheel, keys, shortcuts, context menus, drops) to one window and
// its widgets while the box it serves is shown: the box blocks that window alone. A child of the box.
class LXMessageBox::WindowBlock : public QObject
{
public:
    WindowBlock(LXMessageBox* box, QWidget* blocked);
    ~WindowBlock() override;

    QWidget* Blocked() const { return m_blocked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Holds(QObject* receiver) const;

    LXMessageBox* m_box;
    QPointer<QWidget> m_blocked;
};

} // namespace LXGUI
