#include "lxgui/lxdateedit.h"

namespace LXGUI {

LXDateEdit::LXDateEdit(QWidget* parent)
    : QDateEdit(parent)
{
}

} // namespace LXGUI
