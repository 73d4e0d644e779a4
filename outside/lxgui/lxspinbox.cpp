/*
 * The constructor only passes the parent on to QSpinBox.
 */
#include "lxgui/lxspinbox.h"

namespace LXGUI {

LXSpinBox::LXSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

} // namespace LXGUI
