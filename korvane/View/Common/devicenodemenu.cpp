#include "View/Common/devicenodemenu.h"

#include <QAction>
#include <QCursor>
#include <QStandardItem>

#include "lxgui/lxmenu.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"

namespace {
// Node kind of a device in the device trees.
constexpr int kNodeDevice = 2;
} // namespace

void ExecDeviceNodeMenu(MeridLogic::IDeviceManager* devices, const QStandardItem* item, QWidget* parent)
{
    if (!devices || !item || item->data(MeridModel::TreeRoleNodeKind).toInt() != kNodeDevice)
        return;
    LXGUI::LXMenu menu(parent);
    QAction* logout = menu.addAction(QObject::tr("Logout"));
    QAction* login = menu.addAction(QObject::tr("Login"));
    QAction* update = menu.addAction(QObject::tr("Update Channels"));
    // Only the id is used after the menu: the tree may be rebuilt while it is open.
    const qint64 deviceId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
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
