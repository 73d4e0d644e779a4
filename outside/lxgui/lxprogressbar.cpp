#include "lxgui/lxprogressbar.h"

namespace LXGUI {

LXProgressBar::LXProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}

} // namespace LXGUI
