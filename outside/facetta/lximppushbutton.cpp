#include "facetta/lximppushbutton.h"

namespace Facetta {

LXImpPushButton::LXImpPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

LXImpPushButton::LXImpPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

} // namespace Facetta
