/*
 * Passes the parent on to QMenu and adds nothing else.
 */
#include "lxgui/lxmenu.h"

namespace LXGUI {

LXMenu::LXMenu(QWidget* parent)
    : QMenu(parent)
{
}

} // namespace LXGUI
