#pragma once

#include <map>
#include <string>

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include "FormView/IOTReport/checkedchannel.h"

class FlowStatisticsForm;
class PassengerStatisticsForm;
class QModelIndex;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace OrbSdk {
class IORBSDKEntity;
}
namespace Ui {
class FlowStatisticsMainForm;
}

// The people-counting module page: a device tree with check boxes on the left, the flow and the stay-time
// report on the right (one shown at a time), and "Query" and "Export" acting on the shown one. The page
// checks the channels and the period, the report pages run and draw the query. It holds the process-wide
// person-count callback of the SDK for as long as it lives.
class FlowStatisticsMainForm : public QWidget
{
    Q_OBJECT
public:
    // At most this many channels stay checked in the tree, and at most kMaxQueryChannels are queried.
    static constexpr int kMaxCheckedChannels = 36;
    static constexpr int kMaxQueryChannels = 6;

    // devices: the device logic the tree shows and the device menu acts on; sdk: where the person-count
    // callback is registered. Either may be null (no devices, no counts).
    FlowStatisticsMainForm(MeridLogic::IDeviceManager* devices, OrbSdk::IORBSDKEntity* sdk, QWidget* parent = nullptr);
    ~FlowStatisticsMainForm() override;

    void InitForm();
    void InitDevTree();
    QStringList GetCheckedChannels();
    void LayoutTabButtons();
    // Why a report over that period is refused (start not before the end, longer than 366 days), empty
    // when it is accepted.
    static QString QueryPeriodRefusal(const QDateTime& start, const QDateTime& end);

    MeridComponent::GroupTreeCtrl* TreeCtrl() const { return m_pGroupTreeCtrl; }
    FlowStatisticsForm* FlowForm() const { return m_pFlowForm; }
    PassengerStatisticsForm* PassengerForm() const { return m_pPassengerForm; }

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnGroupTreeClicked(const QModelIndex& index, int iMouseButton);
    void OnGroupTreeChecked(const QModelIndex& index, bool bChecked);
    void HandleGroupTreeRightClicked(const QModelIndex& iIndex);
    void OnTabBtnClicked();
    void OnQuery();
    void OnExport();

private:
    Ui::FlowStatisticsMainForm* ui = nullptr;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    std::map<std::string, CheckedChannel> m_mapCheckedChannel;
    FlowStatisticsForm* m_pFlowForm = nullptr;
    PassengerStatisticsForm* m_pPassengerForm = nullptr;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
};
