#pragma once

#include <cstdint>

#include <QMap>
#include <QMetaType>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "lxgui/lxtreeviewdata.h"
#include "meridlogic/imeridlogic.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class DevAddTableview;
class QReplaceEmptyWithNA;
class WaitingWidget;
class DevManageRuns;

namespace LXGUI {
class LXPushButton;
}
namespace MeridLogic {
class IDevice;
class IDeviceManager;
}

// One row of the device list, as the page builds it from the device logic module.
struct TabDevice_t
{
    int64_t iDevID = -1;
    QString strName;
    QString strIP;      // address or domain name; for a cloud device its serial number
    int iDevType = 0;
    QString strModel;
    int iPort = -1;
    QString strChannels;  // "video in/video out/alarm in/alarm out"
    bool bOnline = false;
    QString strSerialNo;
};
Q_DECLARE_METATYPE(TabDevice_t)

// The device manager page (module 15): lists every device of the device logic module with its state,
// lets the operator add, modify, delete, log in and out, open a device's configuration and number its
// channels. The page never changes the list itself: it asks the device logic module and applies the
// module's answers, which arrive on the module's threads and reach the GUI thread through queued signals.
class DevAddWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit DevAddWidget(QWidget* parent = nullptr);
    ~DevAddWidget() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Row helpers of the list.
    static QString GetDeviceTypeName(int type);
    static int GetTypeButtonIndex(int type);
    static QString GetChannelCountTip(const QString& counts);
    static void SplitChannelCounts(QString counts, int* values, int count);
    static QString TextOrNA(const QString& text);
    // The row record of a device object, as the list builds it.
    static TabDevice_t MakeRow(int64_t deviceId, const MeridLogic::IDevice* device);

    bool FilterAcceptsType(int type) const;
    bool CheckDeviceIsExist(const TabDevice_t& device) const;
    void AddDeviceToList(const TabDevice_t& device);
    void RefreshDeviceList();
    void RenumberRows();
    void DeleteDeviceAtRow(int row);
    void ManualLoginOrLogout(int row);
    void OpenDeviceConfig(qint64 deviceId);
    void ModifyChannelNumber(qint64 deviceId);
    void UpdateChannelNumberButtons();

    // What tests and the frame read.
    QStandardItemModel* SourceModel() const { return m_sourceModel; }
    QReplaceEmptyWithNA* ProxyModel() const { return m_proxy; }
    DevAddTableview* TableView() const { return m_tabviewDevice; }
    QAbstractButton* CategoryButton(int index) const { return m_typeButtons.value(index); }
    QLabel* AllDevNumLabel() const { return m_lblAllDevNum; }
    QLabel* OnlineDevNumLabel() const { return m_lblOnlineDevNum; }
    LXGUI::LXPushButton* DeleteButton() const { return m_btnDel; }
    bool SyncDeleteChoice() const { return m_syncDelete; }
    int64_t PasswordErrorDevice() const { return m_passwordErrorDevice; }
    int SourceRowOf(int64_t deviceId) const;

signals:
    void SignalAddDevResponse(int iResult, int64_t iDevID, QString strName, QString strIP, int iPort);
    void SignalModifyDevResponse(int iResult, int64_t iDevID, QString strName, QString strIP, int iPort, int iConnect);
    void SignalDelDevResponse(int iResult, int64_t iDevID);
    void SignalUpdateDeviceOnlineStatus(int64_t iDevID, bool bOnline, int iErrorCode, int leftTimes);
    void SignalUpdateDeviceInfo(TabDevice_t stuDevice);
    void SignalQueryNimboDevResponse(int iResult);
    void SignalNotifyDeviceUpLimit(int64_t iDevID, bool bDevUplimit, QString strName, int iUplimit);

public slots:
    void OnDealWithAddDevResponse(int iResult, int64_t iDevID, QString strName, QString strIP, int iPort);
    void OnDealWithModifyDeviceResponse(int iResult, int64_t iDevID, QString strName, QString strIP, int iPort,
                                        int iConnect);
    void OnDealWithDelDevResponse(int iResult, int64_t iDevID);
    void OnUpdateDeviceOnlineStatus(int64_t iDevID, bool bOnline, int iErrorCode, int leftTimes);
    void OnUpdateDeviceInfo(TabDevice_t stuDevice);
    void OnQueryNimboDevResponse(int iResult);
    void OnNotifyDeviceUplimit(int64_t iDevID, bool bDevUplimit, QString strName, int iUplimit);
    void OnBtnSearchClicked();
    void OnBtnAddClicked();
    void OnBtnDeleteClicked();
    void OnBtnImportClicked();
    void OnBtnExportClicked();
    void OnRowDoubleClicked(int iRow);
    void OnOperateBtnClicked(const QModelIndex& miItem, LXGUI::struTreeViewData::LXItemDataRole enumItemRole);
    void OnTableViewHeaderClicked(int iCloumn);
    void OnUpOnlineDevNum();
    void OnDevBtnsClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void SetupUi();
    void InitDeviceTable();
    void InitToolButtonIcons();
    MeridLogic::IDeviceManager* Devices() const;
    int ProxyRowOf(int64_t deviceId) const;
    int64_t DeviceIdOfProxyRow(int row) const;
    // The delete confirmation; true when confirmed, with the sync-delete choice taken from it.
    bool ConfirmDelete(const QString& question);
    void SetOnlineCells(int sourceRow, bool online, const QString& statusText);
    void UpdateAllDevNum();
    // What the client stored for a deleted device: its alarms, and (with the sync-delete choice) its
    // pictures and local recordings, their store rows and files.
    void DeleteStoredDeviceData(int64_t deviceId);

    // Models and state.
    QStandardItemModel* m_sourceModel = nullptr;  // owned
    QReplaceEmptyWithNA* m_proxy = nullptr;       // child
    int m_sortColumn = 1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QTimer* m_onlineTimer = nullptr;              // child
    QMap<int, QAbstractButton*> m_typeButtons;
    QMap<int, QString> m_typeFilters;
    WaitingWidget* m_waiting = nullptr;           // child
    DevManageRuns* m_runs = nullptr;              // child: search, import and export
    int m_refreshTimerId = 0;
    bool m_syncDelete = true;
    int64_t m_passwordErrorDevice = -1;
    QString m_filterText;

    // The form; widgets are children of the page.
    LXGUI::LXPushButton* m_btnAutoSearch = nullptr;
    LXGUI::LXPushButton* m_btnAdd = nullptr;
    LXGUI::LXPushButton* m_btnDel = nullptr;
    LXGUI::LXPushButton* m_btnImportDev = nullptr;
    LXGUI::LXPushButton* m_btnExportDev = nullptr;
    QLabel* m_lblAllDev = nullptr;
    QLabel* m_lblAllDevNum = nullptr;
    QLabel* m_lblOnlineDev = nullptr;
    QLabel* m_lblOnlineDevNum = nullptr;
    QWidget* m_wgtBtns = nullptr;
    QButtonGroup* m_btnGroupDev = nullptr;
    DevAddTableview* m_tabviewDevice = nullptr;
};
