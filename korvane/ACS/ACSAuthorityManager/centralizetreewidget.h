#pragma once

#include <cstdint>

#include <QIcon>
#include <QList>
#include <QMap>
#include <QWidget>

#include "ACS/ACSAuthorityManager/centralizetreewidgetform.h"

class QStandardItem;
class RightManagerAnalyse;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

namespace AccessControlUI {

class CentralizeTreeModel;
class TreeProxyModel;

// One centralized access controller as a tree with check boxes: the master, its sub-controllers, their
// doors and, in reader mode, the doors' readers. The operator checks the doors (door mode) or readers
// (reader mode) of the small group being edited: at most 16, none of another group's. Every accepted check
// or uncheck is reported with SignalCheckItem. The tree is read once, when the controller is set.
class CentralizeTreeWidget : public QWidget
{
    Q_OBJECT
public:
    enum Kind { KindMaster = 0, KindSubController = 1, KindDoor = 2, KindReader = 3 };
    static constexpr int kMaxCheckedItems = 16;

    // The tree-expand object gives the sub-controllers, the authority database the door's reader names;
    // neither is owned.
    explicit CentralizeTreeWidget(QWidget* parent = nullptr, MeridModel::ACSTreeModelExpand* treeExpand = nullptr,
                                  RightManagerAnalyse* rightManager = nullptr);
    ~CentralizeTreeWidget() override;

    // For forms built before their owner knows the services; takes effect at the next SetDevice.
    void SetServices(MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager);

    // Mode false door mode, true reader mode. Builds the tree; an offline master leaves it as it was.
    void SetDevice(MeridLogic::IDeviceManager* devices, int64_t deviceId, bool readerMode);
    // own: the checked items of the group being edited; taken: the items of the other groups, which cannot
    // be checked. Reports nothing.
    void SetGroupItems(const QList<int64_t>& own, const QList<int64_t>& taken);
    void LocateItem(int64_t id);
    // Goes through the normal check handling, so an accepted change is reported.
    void SetItemChecked(int64_t id, bool checked);

    QList<int64_t> OwnIds() const { return m_ownIds; }
    QList<int64_t> TakenIds() const { return m_takenIds; }
    CentralizeTreeModel* Model() const { return m_model; }
    TreeProxyModel* Proxy() const { return m_proxy; }
    const CentralizeTreeWidgetForm& Form() const { return m_form; }
    // The icon of a node of that kind and state, as the tree gives it.
    QIcon Icon(int kind, bool online) const { return m_icons[kind * 2 + (online ? 0 : 1)]; }

signals:
    void SignalCheckItem(const int64_t id, const QString& name, bool checked);

public slots:
    void OnClickTreeSeartch(QString& keyword);
    void OnClickClearTreeSeartchBtn();
    void OnDeviceModeItemChanged(QStandardItem* item);

private:
    int ModeKind() const { return m_mode == 1 ? KindReader : KindDoor; }
    QStandardItem* CreateItem(int64_t id, int kind, const QString& name, unsigned number, bool online) const;
    void BuildTree();
    void AddSubControllers();
    QStandardItem* FindItem(int64_t id) const;
    void ConnectItemChanged();
    void DisconnectItemChanged();

    CentralizeTreeWidgetForm m_form;
    CentralizeTreeModel* m_model = nullptr;  // child of the widget
    TreeProxyModel* m_proxy = nullptr;       // child of the widget
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;
    MeridLogic::IDeviceManager* m_devices = nullptr;
    int64_t m_deviceId = 0;
    int m_mode = 0;
    QList<int64_t> m_ownIds;
    QList<int64_t> m_takenIds;
    QIcon m_icons[8];
    QStandardItem* m_root = nullptr;  // owned by the model
    QMap<int, QStandardItem*> m_subControllerItems;
};

} // namespace AccessControlUI
