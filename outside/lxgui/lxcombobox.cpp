/*
 * Forwards construction to QComboBox and adds no state of its own.
 */
#include "lxgui/lxcombobox.h"

namespace LXGUI {

LXComboBox::LXComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

} // namespace LXGUI
