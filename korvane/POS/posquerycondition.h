#pragma once

#include <QList>
#include <QWidget>
#include <cstdint>

class QLabel;
class QModelIndex;
class QPushButton;

namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXDateTimeCalendar;
class LXLineEdit;
}
namespace MeridComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}

// One channel chosen for a POS search.
struct PosChannel_t
{
    int64_t lLoginHandle = 0;   // the device's network-SDK session
    int32_t nChannelNo = 0;     // the channel's number within its device
    int32_t nMappedValue = 0;   // what the device's channel-number map holds for it
};

// The condition column of the POS search page: the POS devices with check boxes on their channels, the
// time range and the keyword; "Search" sends the POS search for the first checked channel.
class POSQueryCondition : public QWidget
{
    Q_OBJECT
public:
    explicit POSQueryCondition(QWidget* parent = nullptr);

    const QList<PosChannel_t>& SelectedChannels() const { return m_channels; }
    MeridComponent::GroupTreeCtrl* GroupTree() const { return wgtGroupTree; }

private slots:
    void OnSearchClicked();
    void OnGroupItemChecked(const QModelIndex& iIndex, bool bCheck);

private:
    void SetupUi();
    void InitGroupTree();

    MeridModel::GroupTreeModel* m_model = nullptr;
    QList<PosChannel_t> m_channels;

    QLabel* lblDevice = nullptr;
    MeridComponent::GroupTreeCtrl* wgtGroupTree = nullptr;
    MeridComponent::RegionTreeCtrl* wgtRegionTree = nullptr;
    QLabel* lblQueryTime = nullptr;
    LXGUI::LXDateTimeCalendar* dataTimeQueryTime = nullptr;
    QLabel* lblQueryKeyWord = nullptr;
    LXGUI::LXLineEdit* lineEditQueryKeyWord = nullptr;
    Facetta::LXImpPushButton* btnSearch = nullptr;
    QPushButton* btnSearching = nullptr;
    Facetta::LXImpPushButton* btnCancelSearch = nullptr;
};
