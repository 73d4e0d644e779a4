#pragma once

#include <atomic>

#include <QHash>
#include <QPair>
#include <QStandardItemModel>

#include "meridlogic/idevicemanager.h"

class QMimeData;

namespace MeridModel {

// Item data roles of the device tree models.
// Every node carries 1057 to 1060; nodes that are no device or channel carry 0 for the types.
enum TreeItemRole : int {
    TreeRoleNodeId = 1057,       // qint64: group, device, channel or e-map identifier
    TreeRoleNodeKind = 1058,     // int: group tree 1 group, 2 device, 3 channel, 4 e-map; region tree 1 region,
                                 // 2 channel, 3 e-map
    TreeRoleDeviceType = 1059,   // int: the type code of the node's device (device and channel nodes)
    TreeRoleChannelType = 1060,  // int: MeridLogic::ChannelKind of a channel node
    TreeRoleOnline = 1061,       // bool, device and channel nodes: the device answers
    // Sub-controller nodes (group tree kind 5) carry their number instead of an online state.
    TreeRoleSubControlNo = 1061, // int: the sub-controller's number on its controller (from 1)
};

// Base of the tree models over the device manager: keeps the items, finds them by kind and identifier, and
// builds the tree again on the GUI thread whenever the device list or a device's state changes.
class DeviceTreeModelBase : public QStandardItemModel, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    DeviceTreeModelBase(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent);
    ~DeviceTreeModelBase() override;

    // The item of that node kind and identifier, or null.
    QStandardItem* GetItem(int kind, qint64 id) const;
    MeridLogic::IDeviceManager* GetDeviceManager() const { return m_deviceManager; }

    // The tree mirrors the device manager: rows only go when it rebuilds. A view that finishes a drag as a
    // move (the wall canvases accept drops that way) would otherwise remove the node from every tree that
    // shares the model.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Logic module thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

public slots:
    // Builds the tree from the device manager's current list.
    void Refresh();

signals:
    void sgnRefreshed();
    // A text for the operator about an operation on the tree.
    void sgnOperaMsg(QString text);

protected:
    // Fills the (empty) model from the device manager.
    virtual void Build() = 0;
    QStandardItem* MakeItem(const QString& text, int kind, qint64 id);
    QStandardItem* MakeChannelItem(const MeridLogic::ChannelRecord& channel, int kind, bool online);
    // Appends to parent an item of that node kind for each channel of the device the tree shows.
    // With shownOnly, video channels the device's channel option leaves out are skipped.
    void AppendChannelItems(QStandardItem* parent, const MeridLogic::LogicDeviceInfo& device, int kind, bool online,
                            bool shownOnly = false);
    // Appends the e-map items (of that node kind) of the group (byGroup) or region node below parent, each
    // with the maps below it.
    void AppendEmapItems(QStandardItem* parent, const std::vector<MeridLogic::EmapInfo_t>& maps, qint64 nodeId,
                         bool byGroup, int kind);
    // Builds this tree again whenever source is rebuilt, and no longer when previous is.
    void RefreshAlongWith(DeviceTreeModelBase* previous, DeviceTreeModelBase* source);
    // Whether the tree lists channels of that kind (by default as its mode says).
    virtual bool ShowsChannelKind(int channelKind) const;
    // A dragged node as the trees carry it under their MIME type: id, kind and device type code.
    static QMimeData* EncodeDragNode(const QString& mimeType, qint64 id, qint32 kind, qint32 type);
    // False (and nothing written) when the data carries no node under that MIME type.
    static bool DecodeDragNode(const QMimeData* data, const QString& mimeType, qint64* id, int* kind, int* type);

    MeridLogic::IDeviceManager* m_deviceManager;
    int m_mode;

private:
    void ScheduleRefresh(const MeridLogic::LogicEvent* event);

    QHash<QPair<int, qint64>, QStandardItem*> m_items;
    std::atomic<bool> m_refreshPending{false};
};

} // namespace MeridModel
