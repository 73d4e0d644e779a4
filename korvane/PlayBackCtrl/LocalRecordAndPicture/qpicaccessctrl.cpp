#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"

QPicAccessCtrl::QPicAccessCtrl(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

int QPicAccessCtrl::SetClientInitComponent(Nexa::IClientInitComponent* component)
{
    if (!component)
        return -1;
    m_clientInit = component;
    return 0;
}

int QPicAccessCtrl::SetPicAccessComponent(Nexa::IPicAccessComponent* component)
{
    if (!component)
        return -1;
    m_picAccess = component;
    return 0;
}
