#include "lxgui/lxtimeedit.h"

namespace LXGUI {

LXTimeEdit::LXTimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{
}

} // namespace LXGUI
