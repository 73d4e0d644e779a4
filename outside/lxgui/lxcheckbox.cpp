/*
 * Forwards both constructors to QCheckBox and adds no state or behaviour.
 */
#include "lxgui/lxcheckbox.h"

namespace LXGUI {

LXCheckBox::LXCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
}

LXCheckBox::LXCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

} // namespace LXGUI
