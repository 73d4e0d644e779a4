#include "lxgui/lxdatetimeedit.h"

namespace LXGUI {

LXDateTimeEdit::LXDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
}

} // namespace LXGUI
