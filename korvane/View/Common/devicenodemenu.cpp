#include "View/Common/devicenodemenu.h"

#include <QAction>
#include <QCursor>

#include "lxgui/lxmenu.h"
#include "meridlogic/idevicemanager.h"

void RunDeviceNodeMenu(QWidget* parent, MeridLogic::IDeviceManager* devices, qint64 deviceId)
{
    if (devices == nullptr)
        return;
    LXGUI::LXMenu menu(parent);
    QAction* logout = menu.addAction(QObject::tr("Logout"));
    QAction* login = menu.addAction(QObject::tr("Login"));
    QAction* update = menu.addAction(QObject::tr("Update Channels"));
    const bool online = devices->IsDeviceOnline(deviceId);
    login->setVisible(!online);
    logout->setVisible(online);
    update->setVisible(online);
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == logout)
        devices->LogoutDevice(deviceId);
    else if (chosen == login)
        devices->LoginDevice(deviceId);
    else if (chosen == update)
        devices->UpdateDeviceChannels(deviceId);
}
