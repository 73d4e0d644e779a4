#include "ClientInitCtrl/clientinitctrlimp.h"

#include "ClientInitCtrl/qclientinitctrl.h"

CClientInitCtrlImp::CClientInitCtrlImp() = default;

CClientInitCtrlImp::~CClientInitCtrlImp()
{
    delete m_dialog;
}

int CClientInitCtrlImp::Create(QWidget* parent)
{
    if (!m_dialog)
        m_dialog = new QClientInitCtrl(parent);
    return 0;
}

IClientInitCtrlComponent* CClientInitCtrlImp::GetComponent()
{
    return m_dialog;
}
