/*
 * The constructor only passes the parent on to QTabWidget.
 */
#include "lxgui/lxtabwidget.h"

namespace LXGUI {

LXTabWidget::LXTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
}

} // namespace LXGUI
