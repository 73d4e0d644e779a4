/*
 * Adds no behaviour to QPushButton: both constructors just pass their arguments on.
 */
#include "facetta/vonoimppushbutton.h"

namespace Facetta {

VoNoImpPushButton::VoNoImpPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

VoNoImpPushButton::VoNoImpPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

} // namespace Facetta
