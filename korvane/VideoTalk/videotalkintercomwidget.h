#pragma once

#include <cstdint>
#include <list>
#include <map>

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "VideoTalk/videotalkintercomservices.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridlogic/imeridlogic.h"

class QButtonGroup;
class QEvent;
class QResizeEvent;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class VideoTalkAddressListView;

namespace LXGUI {
class LXLineEdit;
class LXTableView;
}
namespace MeridComponent {
class GroupTreeCtrl;
}

namespace Ui {
class VideoTalkIntercomWidget;
}

// One resident's room in a door station's address book.
struct IntercomContact_t
{
    QString number;
    int32_t building = 0;
    int32_t unit = 0;
    int32_t room = 0;
    bool online = false;
    QString name;   // the operator's name for the room; empty = none
    QString phone;  // the operator's phone text for the room; empty = none
};

// One entry of the page's list of recent calls.
struct CallRecord_t
{
    QString number;
    bool missed = false;  // true while the call has not been connected
};

// The intercom page: the address book of the residents behind each door station (cards or a table), the
// tree of device groups in which the door stations are picked, a dial plate, and the list of recent calls.
// Calls and shouts run in the application's call dialog.
//
// Threads: the device manager's and the intercom module's events arrive on their threads; ResponseEvent and
// NotifyEvent only read the event and emit the page's own signals, whose slots run on the GUI thread,
// where all of the page's state lives.
class VideoTalkIntercomWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    enum CallMode {
        ModeCall = 51,
        ModeShout = 52,
    };

    explicit VideoTalkIntercomWidget(const VideoTalkIntercomServices& services, QWidget* parent = nullptr);
    ~VideoTalkIntercomWidget() override;

    // IMeridLogicObserver, on the logic modules' threads.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    int64_t GetCurrentDoorStation() const { return m_iCurrentDevice; }

signals:
    void SignalUpdateRegisterStatus(QString strNumber, bool bRegistered);
    void SignalUpdateContacts(int64_t iDeviceId);
    void SignalModifyGroup(int64_t iGroupId);
    void SignalAddDevice(int64_t iDeviceId);
    void SignalDelDevice(int64_t iDeviceId);
    // Also emitted when a station comes back, whose rooms become reachable again.
    void SignalDeviceOffline(int64_t iDeviceId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnUpdateRegisterStatus(QString strNumber, bool bRegistered);
    void OnUpdateContacts(int64_t iDeviceId);
    void OnModifyGroup(int64_t iGroupId);
    void OnAddDevice(int64_t iDeviceId);
    void OnDelDevice(int64_t iDeviceId);
    void OnDeviceOffline(int64_t iDeviceId);

    void OnGroupTreeClick(QModelIndex index, int button);
    void OnGroupTreeSearchChanged();
    void OnBtnTreeHide();
    void OnBtnTreeShow();
    void OnAddressSearch(QString& strFilter);
    void OnViewAndListChanged(int index);
    void OnCallingCardPress(QString strNumber);
    void OnCallingCardCall(QString strNumber);
    void OnCallingCardModify(QString strNumber, QString strName, QString strPhone);
    void OnAddressListClicked(QModelIndex index);
    void OnAddressListOperation(QModelIndex index, LXGUI::struTreeViewData::LXItemDataRole role);
    void OnTextChanged(QString strText);
    void OnEditFinished();
    void OnDialPlateSearch(QString strText);
    void OnDialPlateClearSearch();
    void OnDialPlateKeyboard();
    void OnDialPlateCall();

    // --- call list ------------------------------------------------------------------------------------
    void OnRecordListChanged(int index);
    void OnRedDotClicked();
    void OnRecordListOperation(QModelIndex index, LXGUI::struTreeViewData::LXItemDataRole role);
    void OnInsertRecordList(QString strNumber, bool bMissed);
    void OnUpdateRecordList(QString strNumber, bool bReceived);
    // --- end of call list -----------------------------------------------------------------------------

private:
    // Construction steps.
    void InitStyle();
    void InitAddressBar();
    void InitGroupTree();
    void InitAddressList();
    void InitDialPlate();

    // Group tree.
    void ShowTreeMenu();
    void ShowDoorStationMenu(int64_t iDeviceId);
    void ExpandTree(bool bExpand);
    int64_t FindFirstDoorStation() const;
    void SelectDoorStation(int64_t iDeviceId);
    void SelectTreeDevice(int64_t iDeviceId);
    bool IsDoorStation(int64_t iDeviceId) const;

    // Contacts and the five displays of a door station.
    void LoadContacts(int64_t iDeviceId);
    bool IsNumberOnline(int iKind, const QString& strNumber) const;
    QString GetGroupPath(int64_t iDeviceId) const;
    void UpdatePathLabel(int64_t iDeviceId);
    void UpdateRegisterLabel(int64_t iDeviceId);
    void ShowOnlineCount(const QList<IntercomContact_t>& contacts);
    void UpdateOnlineCount(int64_t iDeviceId);
    void UpdateContactOnline(const QString& strNumber, bool bOnline);
    void ShowCards(const QList<IntercomContact_t>& contacts);
    void UpdateCards(int64_t iDeviceId);
    void ShowTableRows(const QList<IntercomContact_t>& contacts);
    void UpdateTable(int64_t iDeviceId);
    void RefreshDisplays(int64_t iDeviceId);
    // The first contact of the number, door stations in ascending id; null when none.
    IntercomContact_t* FindContact(const QString& strNumber);

    // Calls.
    void ShoutDoorStation(int64_t iDeviceId);
    void CallNumber(const QString& strNumber);
    // Runs the page's session in the call dialog, listed in the call list first when listCall; a session
    // the dialog shows already only comes forward, and nothing is listed for it.
    void OpenCallDialog(int64_t iDeviceId, const QString& strNumber, int iMode, bool listCall);
    void Notify(const QString& strText);
    // UserInfo of a number from the intercom module; false when it rejects the number.
    bool GetUserType(const QString& strNumber, int& iUserType) const;

    // --- call list ------------------------------------------------------------------------------------
    void InitRecordList();
    void RefreshRecordList();
    void AppendRecordRow(const CallRecord_t& record);
    // What a row shows of the other side: its building, unit and room, or its device's name.
    QString CallerText(const QString& strNumber) const;
    // --- end of call list -----------------------------------------------------------------------------

    Ui::VideoTalkIntercomWidget* m_pUi = nullptr;
    VideoTalkIntercomServices m_services;

    int64_t m_iCurrentDevice = -1;
    VideoTalkCommunicateDialog* m_pCallDialog = nullptr;  // the application's; not owned
    MeridComponent::GroupTreeCtrl* m_pGroupTree = nullptr;
    QToolButton* m_pBtnTreeHide = nullptr;
    QToolButton* m_pBtnTreeShow = nullptr;
    bool m_bTreeExpanded = false;
    QString m_strAddressFilter;
    QButtonGroup* m_pViewGroup = nullptr;
    VideoTalkAddressListView* m_pCardView = nullptr;
    LXGUI::LXTableView* m_pAddressTable = nullptr;
    QStandardItemModel* m_pAddressModel = nullptr;
    LXGUI::LXLineEdit* m_pCellEditor = nullptr;  // the open in-place editor of a name or phone cell
    std::map<int64_t, QList<IntercomContact_t>> m_mapContacts;
    QToolButton* m_pBtnClearFilter = nullptr;
    QString m_strDialHint;
    bool m_bObserving = false;

    // --- call list ------------------------------------------------------------------------------------
    std::list<CallRecord_t> m_listCallRecords;  // newest first, at most 20
    int32_t m_iMissedCount = 0;
    QStandardItemModel* m_pRecordModel = nullptr;
    QToolButton* m_pBtnRedDot = nullptr;
    QButtonGroup* m_pRecordGroup = nullptr;
    // --- end of call list -----------------------------------------------------------------------------
};
