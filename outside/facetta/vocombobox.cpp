#include "facetta/vocombobox.h"

namespace Facetta {

VoComboBox::VoComboBox(QWidget* parent)
    : LXGUI::LXComboBox(parent)
{
}

void VoComboBox::SetShowWidget(QWidget* widget)
{
    m_showWidget = widget;
}

void VoComboBox::showPopup()
{
    if (m_showWidget.isNull()) {
        LXGUI::LXComboBox::showPopup();
        return;
    }
    m_showWidget->show();
    m_showWidget->raise();
}

void VoComboBox::hidePopup()
{
    if (m_showWidget.isNull()) {
        LXGUI::LXComboBox::hidePopup();
        return;
    }
    m_showWidget->hide();
}

} // namespace Facetta
