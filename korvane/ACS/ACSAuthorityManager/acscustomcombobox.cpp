#include "ACS/ACSAuthorityManager/acscustomcombobox.h"

ACSCustomComboBox::ACSCustomComboBox(QWidget* parent) : LXGUI::LXCustomComboBox(parent)
{
}
