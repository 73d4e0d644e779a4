#include "lxgui/lxradiobutton.h"

namespace LXGUI {

LXRadioButton::LXRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
}

LXRadioButton::LXRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
}

} // namespace LXGUI
