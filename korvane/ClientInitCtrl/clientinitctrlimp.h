#pragma once

#include <QWidget>

class QClientInitCtrl;
class IClientInitCtrlComponent;

// Holder of the login dialog; owns it.
class CClientInitCtrlImp
{
public:
    CClientInitCtrlImp();
    ~CClientInitCtrlImp();
    CClientInitCtrlImp(const CClientInitCtrlImp&) = delete;
    CClientInitCtrlImp& operator=(const CClientInitCtrlImp&) = delete;

    // Creates the dialog once; later calls change nothing. 0.
    int Create(QWidget* parent);
    // The dialog's interface; null before Create.
    IClientInitCtrlComponent* GetComponent();

private:
    QClientInitCtrl* m_dialog = nullptr;
};
