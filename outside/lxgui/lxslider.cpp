/*
 * Both constructors hand their arguments to QSlider and add nothing of their own.
 */
#include "lxgui/lxslider.h"

namespace LXGUI {

LXSlider::LXSlider(QWidget* parent)
    : QSlider(parent)
{
}

LXSlider::LXSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

} // namespace LXGUI
