#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "meridlogic/imeridlogic.h"
#include "nexa/repliocomponents.h"

class GroupTreeWithChannelRight;
class QPushButton;
class QueryRecordDays;
class QueryTypeButton;
class QStandardItem;
class QViewListCtrl;
class RegionTreeWithChannelRight;
struct ViewItemData;

namespace LXGUI {
class LXDateTimeCalendar;
}
namespace MeridComponent {
class DeviceTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
class RegionTreeModel;
} // namespace MeridModel

// The channel source of the device record search: under "Device" the device tree (group or region tree, as
// the settings choose, filtered by the operator's playback right) in which the operator checks the channels
// to search, under "View" the saved views, one of which is searched instead. It keeps the checked channels
// (at most 36), refuses channels of offline devices, and tells the record-day marks which channels joined or
// left. It follows the device logic: deleted devices leave the checked list, alarm controllers stay hidden.
class QueryDeviceTreeAndView : public QFrame, public Nexa::IQuerySubsscriber, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    static constexpr int MaxCheckedChannels = 36;

    explicit QueryDeviceTreeAndView(QWidget* parent = nullptr);
    ~QueryDeviceTreeAndView() override;

    // The component also answers the record-day requests of the calendar marks.
    void SetQueryComponent(Nexa::CQueryComponent* component);
    Nexa::CQueryComponent* GetQueryComponent() const { return m_queryComponent; }
    // The condition form's calendar, on which the days with records of the checked channels are marked.
    void SetDateTimeCalendar(LXGUI::LXDateTimeCalendar* calendar);
    // A channel joined or left the checked list: its record days are asked for or dropped.
    void AddRecordDayChannel(const QString& channelId);
    void RemoveRecordDayChannel(const QString& channelId);
    void RefreshRecordDays();
    QueryRecordDays* GetRecordDays() const { return m_pRecordDays; }

    // The channel identifiers to search: the checked channels on the device side, the channels of the
    // selected view otherwise (empty, with a notification, when there is nothing to search). The limit of
    // 36 is the caller's to test.
    void GetQueryChannels(std::vector<std::string>& channels);
    // 0 on the device side; 1 on the view side, with the selected view copied out.
    int GetQueryMode(ViewItemData& view) const;
    void ShowDeviceTree();
    void SelectView(int iGroupId, int iViewId);
    void SetViewQueryDisabled(bool disabled);
    bool IsViewMode() const;
    bool IsSelectedItemChecked() const;
    void CheckAllItems(bool checked);
    void ClearCheckedState();
    void HighLightChannel(const QString& strChannelId);

    // The checked list in the order the channels joined it (their identifiers).
    QStringList CheckedChannels() const;
    // The shown tree (group or region), and its model.
    MeridComponent::DeviceTreeCtrl* GetTreeCtrl() const;
    QStandardItem* GetTreeItem(int kind, qint64 id) const;
    QPushButton* GetDeviceButton() const;
    QPushButton* GetViewButton() const { return pBtnView; }
    QViewListCtrl* GetViewListCtrl() const { return pViewCtrl; }
    bool IsGroupMode() const { return m_groupMode; }

    // Query component thread: the days of a month with records of one channel.
    int OnQueryRecordDate(const char* cameraId, const char* days, int year, int month) override;
    // Logic module thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalQueryHasRecordsDate(QString strCameraId, QString strHasRecordDate, int iYear, int iMonth);
    // 0 the device tree is shown, 1 the view list.
    void SignalQueryConditionChange(int iCondition);
    void SignalDeviceRemove(int64_t iUniqueID);
    void SignalDealAlarmhostTree();
    // What the record-day marks follow: a channel joined or left the checked list, or everything was cleared.
    void SignalRecordDayChannelAdded(QString strChannelId);
    void SignalRecordDayChannelRemoved(QString strChannelId);
    void SignalRecordDaysCleared();

public slots:
    void OnGroupItemChecked(const QModelIndex& index, bool bCheck);
    void OnRegionItemChecked(const QModelIndex& index, bool bCheck);
    void OnBtnDeviceClicked();
    void OnBtnViewClicked();
    void OnGroupTreeClicked(const QModelIndex& index, int iMouseButton);
    void OnDeviceRemove(int64_t iDeviceID);
    void OnDealAlarmhostTree();

private:
    // A tree node by its kind and number: the models build their items afresh on every device change, so
    // the checked list holds nodes by what they are, never by item.
    using NodeKey = QPair<int, qint64>;

    void InitUi();
    void InitGroupTree();
    void InitRegionTree();
    void HideAlarmControllers();

    void SetChannelChecked(QStandardItem* item, const QByteArray& channelId);
    // Listed nodes among these leave the list, their channels the record days.
    void RemoveListed(const QList<NodeKey>& nodes);
    // Listed nodes among these that no longer carry a full mark leave the list.
    void RemoveUnchecked(const QList<NodeKey>& nodes);
    void KeepOnlyChecked();
    // Collected nodes not yet listed join the list while it holds fewer than 36; the rest are unchecked.
    void AppendCollected(const QList<NodeKey>& nodes);
    // With the list full, a checked group or device unchecks again and its collected channels leave the list;
    // true when it did.
    bool RefuseOverLimit(MeridComponent::DeviceTreeCtrl* tree, QStandardItem* item, const QList<NodeKey>& collected);
    void FinishLimitCheck(QStandardItem* item);

    void ShowOfflineMessage(const std::set<QString>& names) const;
    void ShowLimitMessage() const;
    void ShowFailed(const QString& text) const;

    static NodeKey KeyOf(const QStandardItem* item);
    static int KindOf(const QStandardItem* item);
    static qint64 NumberOf(const QStandardItem* item);
    static QByteArray ChannelIdentifier(qint64 deviceId, int channelNo);
    // The channel a node stands for (channel node with a channel record); false when there is none.
    bool ChannelOfNode(const QStandardItem* item, QByteArray* channelId, QString* name, qint64* deviceId) const;
    bool IsListed(const NodeKey& key) const { return m_checkedList.contains(key); }

    bool m_groupMode = true;
    GroupTreeWithChannelRight* m_pGroupTreeCtrl = nullptr;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    RegionTreeWithChannelRight* m_pRegionTreeCtrl = nullptr;
    MeridModel::RegionTreeModel* m_pRegionTreeModel = nullptr;
    QueryTypeButton* pBtnDevice = nullptr;
    QPushButton* pBtnView = nullptr;
    QViewListCtrl* pViewCtrl = nullptr;
    MeridLogic::IDeviceManager* m_observed = nullptr;

    QList<NodeKey> m_checkedList;
    QHash<NodeKey, QByteArray> m_channelIds;
    Nexa::CQueryComponent* m_queryComponent = nullptr;
    QueryRecordDays* m_pRecordDays = nullptr;
};
