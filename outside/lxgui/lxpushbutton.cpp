#include "lxgui/lxpushbutton.h"

namespace LXGUI {

LXPushButton::LXPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

LXPushButton::LXPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

} // namespace LXGUI
