/*
 * Passes opening and closing of the list to QComboBox unchanged, under protected access.
 */
#include "lxgui/lxcustomcombobox.h"

namespace LXGUI {

LXCustomComboBox::LXCustomComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void LXCustomComboBox::showPopup()
{
    QComboBox::showPopup();
}

void LXCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
}

} // namespace LXGUI
