#pragma once

#include <QString>
#include <QtGlobal>

class QTreeWidget;
class QTreeWidgetItem;
class RightManagerAnalyse;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
struct ACSSubControlInfo_t;
}

// The items of the person pages' reader trees (controller, sub-controller, door, reader), each carrying in
// column 0 its device, its door number (-1 on a sub-controller) and its reader number (from 1 on a
// reader, else 0).
namespace ControllerReaderItems {

constexpr int kRoleDevice = Qt::UserRole + 1;
constexpr int kRoleDoor = Qt::UserRole + 2;
constexpr int kRoleReader = Qt::UserRole + 3;

QTreeWidgetItem* MakeItem(const QString& text, qint64 deviceId, int doorNo, int readerNo);

// Under the item of a controller without sub-controllers: its door channels, each with the readers the
// authority manager names, numbered 2 x door + 1 and + 2 on a two-reader controller, door + 1 otherwise.
void AddControllerDoors(QTreeWidgetItem* controller, qint64 deviceId, MeridLogic::IDeviceManager* devices,
                        const MeridModel::ACSTreeModelExpand* treeExpand, const RightManagerAnalyse* rights);

// Under the item of a sub-controller: its door channels, each with the readers the authority manager names,
// numbered by the sub-controller (the second only on a two-way one); a door without a reader number gets
// no reader item for it.
void AddSubControllerDoors(QTreeWidgetItem* subControl, qint64 deviceId, const MeridModel::ACSSubControlInfo_t& sub,
                           MeridLogic::IDeviceManager* devices, const RightManagerAnalyse* rights);

// Under the item of a controller the tree model lists as centralised: its online sub-controllers (only the
// one numbered onlySubControl when that is 0 or more), each with its doors and readers.
void AddControllerWithSubControls(QTreeWidgetItem* controller, qint64 deviceId, MeridLogic::IDeviceManager* devices,
                                  const MeridModel::ACSTreeModelExpand& treeExpand, const RightManagerAnalyse* rights,
                                  int onlySubControl = -1);

// One controller as the top-level item at position, with its doors and readers: through its online
// sub-controllers (only the one numbered onlySubControl when that is 0 or more) when the tree model lists
// it as centralised, else its own doors.
void InsertController(QTreeWidget* tree, int position, qint64 deviceId, const QString& name,
                      MeridLogic::IDeviceManager* devices, const MeridModel::ACSTreeModelExpand* treeExpand,
                      const RightManagerAnalyse* rights, int onlySubControl = -1);

// Every online access-control controller (type 12) the device manager gives, in its order.
void AddOnlineControllers(QTreeWidget* tree, MeridLogic::IDeviceManager* devices,
                          const MeridModel::ACSTreeModelExpand* treeExpand, const RightManagerAnalyse* rights);

} // namespace ControllerReaderItems
