#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QMap>
#include <QModelIndex>
#include <QString>

#include "lxgui/lxdialog.h"

class AcsStandardItemModel;
class QListSortFilterProxyModel;
class QStandardItem;
class VideoTalkPersonDataManage;

namespace MeridModel {
class GroupTreeModel;
}
namespace Ui {
class VideoTalkRelateDeviceDlg;
}

// Chooses the door stations of one intercom organisation: the device tree with check boxes on the left,
// the chosen stations with a Delete button each on the right. Both edit one map of device states; nothing
// is stored here, the caller takes the result after OK.
class VideoTalkRelateDeviceDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    enum RelateState {
        Kept = 0,       // related when filled, still chosen
        Added = 1,      // chosen in this dialog
        Removed = 3,    // related when filled, taken away since
    };

    // The store (null: the application's person data) lends the device manager and filters the result.
    explicit VideoTalkRelateDeviceDlg(QWidget* parent, VideoTalkPersonDataManage* store = nullptr);
    ~VideoTalkRelateDeviceDlg() override;

    // Fills the dialog for one organisation; each call starts from an empty table and map.
    void SetRelateDeviceInfo(const std::vector<int64_t>& devices, int64_t iCurSelDataID, const QString& groupName);
    // The chosen stations in ascending identifier order, without those the store does not know.
    void GetRelateDevices(std::vector<int64_t>& devices);

    // The state of a device, -1 without an entry.
    int StateOf(int64_t deviceId) const;

signals:
    void SignalSaveOK(int64_t iCurSelDataID);
    void SignalCancel(int64_t iCurSelDataID);

private slots:
    void OnBtnOkClicked();
    void OnBtnCancelClicked();
    void OnDeviceTreeCheck(const QModelIndex& iIndex, bool bCheck);
    void OnTableItemDeleteClicked();

private:
    void SetupTree();
    void SetupTable();
    void ApplyCheck(const QModelIndex& index, bool check);
    void AddDeviceRow(int64_t id);
    void RemoveDeviceRow(int64_t id);
    void RefreshTreeChecks();
    void RefreshTreeChecksBelow(QStandardItem* item);

    std::unique_ptr<Ui::VideoTalkRelateDeviceDlg> m_ui;
    VideoTalkPersonDataManage* m_store = nullptr;
    int64_t m_iCurSelDataID = 0;
    QString m_groupName;
    QMap<int64_t, int> m_stateMap;
    MeridModel::GroupTreeModel* m_treeModel = nullptr;
    AcsStandardItemModel* m_tableModel = nullptr;
    QListSortFilterProxyModel* m_tableProxy = nullptr;
    std::vector<QStandardItem*> m_visibleItems;
};
