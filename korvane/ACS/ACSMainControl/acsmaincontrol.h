#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ACS/ACSMainControl/acsconsolerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class CustomSplit;
class EntranceGuardWidget;
class PixmapButtonEx;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRealPlayCtrlWithPageBar;
class QSliceBar;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;
class QAlarmEventPlayer;
class QModelIndex;
class VideoOpenManager;
struct EventPersonData_t;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXCheckBox;
class LXTableView;
}
namespace MeridComponent {
class SplitToolBar;
}
namespace MeridLogic {
struct ChannelRecord;
}

// The access-control console: device trees, the door view, up to 64 live-video windows and the list of
// access-control events with its detail panel. Constructed inert; Init registers it with the outside
// components once, and the destructor takes every registration back before the objects its callbacks
// reach go away.
class ACSMainControl : public QWidget,
                       public IPlayCtrlListener,
                       public Nexa::IRealStreamListener,
                       public Nexa::IRecordAccessListen,
                       public MeridLogic::IMeridLogicObserver,
                       public IACSAlarmEventListener
{
    Q_OBJECT
public:
    static constexpr int kWindowCount = 64;

    explicit ACSMainControl(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSMainControl() override;

    void Init();
    bool IsInitialised() const { return m_bInit; }

    // Nexa::IRealStreamListener
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;
    // Nexa::IRecordAccessListen
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    // MeridLogic::IMeridLogicObserver
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    // IACSAlarmEventListener
    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    WndRecordInfo_t GetWndRecord(int wnd) const;
    EntranceGuardWidget* GetDoorView() const { return m_doorView; }

signals:
    void SignalLoadDoorEventInfo(EventListInfo_t info);
    void SignalRefreshDoorEventInfo();
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    void SignalStartRecord(int wnd);
    void SignalStopRecord(int wnd);
    // Event intake: what the alarm hub's events and the logic modules' answers change.
    void SignalOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void SignalLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalAddDevResponse(int iResult, int64_t iDevID);
    void SignalDelDevResponse(int iResult, int64_t iDevID);
    void SignalInsertEmap(qlonglong iMapId, qlonglong mission);
    void SignalDelEmap(qlonglong iMapId);
    void SignalModifyEmap(qlonglong iMapId);
    void sgnNotification(QString strTitle, QString strContext, int eType);

public slots:
    void OnShowListOrWindow(int index);
    void OnSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    // Event intake: a desktop notification of the console.
    void OnNotification(QString strTitle, QString strContext, int eType);

public:
    // Event intake. The name of a door (iNo >= 0; an alarm input with alarmInput) or of the device (iNo -1):
    // "device/door", with the door's channel id. 0.
    int GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name, bool alarmInput);
    // Text, class and person flag of an event code (class 1 and the person flag as given for a code the
    // table does not know). 0.
    int GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const;
    // The computer's offset from UTC, in seconds east, at that moment (daylight saving included).
    static int GetTimeZoneOffset(qint64 atSecsSinceEpoch);

    // Console state the logic modules' observer reads on their threads; the GUI thread changes it only
    // through these, under the console-state lock.
    int GetDoorCommandOrigin() const;
    void SetDoorCommandOrigin(int origin);
    QString GetLastTreeName() const;
    void SetLastTreeName(const QString& name);
    bool IsStopMonitorDevice(int64_t deviceId) const;
    void SetStopMonitorDevices(const std::vector<int64_t>& deviceIds);
    bool IsDrawCard() const;
    void SetDrawCard(bool drawing);
    bool IsFaceData() const;
    void SetFaceData(bool drawing);
    void PushFaceQueue(const QString& personId);
    std::vector<QString> TakeFaceQueue();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupForm();
    void SetupLeftColumn(QHBoxLayout* columns);
    void SetupRightColumn(QHBoxLayout* columns);
    void SetupEventList(QVBoxLayout* column);
    void InitUI();
    void InitVideoArea();
    void InitEventTable();
    void InitLocalRecord();
    void InitButtons();
    void StopWndRecord(int wnd);
    // Event intake (acsmaincontrol_intake.cpp).
    void InitIntakeConnections();
    DoorType_e OpenCode(int64_t deviceId) const;
    DoorType_e ClosedCode(int64_t deviceId) const;
    int64_t FindDoorChannel(int64_t deviceId, int doorNo) const;
    int ReaderDirection(int64_t deviceId, int doorNo, int64_t doorChannelId, int directionCode) const;
    void FillPerson(const QString& cardNo, const QByteArray& userId, int direction,
                    EventListInfo_t& info) const;
    void LoadDoorEvent(int64_t deviceId, int doorNo, int eventType, const QString& text, int eventClass);
    void OnDoorAnswer(const MeridLogic::LogicEvent* event);
    void OnDeviceOnlineChanged(const MeridLogic::LogicEvent* event);
    void OnDeviceInfoChanged(int64_t deviceId);
    bool IsAccessController(int64_t deviceId) const;
    bool IsLinkableDoor(int64_t channelId, MeridLogic::ChannelRecord& channel) const;

    // Event list and detail panel
public slots:
    void OnLoadDoorEventInfo(EventListInfo_t info);
    void OnRefreshDoorEventInfo();
    void OnStateChanged(int state);
    void OnClearAllEventInfo();
    void OnLockEventInfo();
    void OnShowEventList();
    void OnTableItemClick(const QModelIndex& index);
    void OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);
    void OnRemoteIgnore(QString strDoorName);
    void OnLinkAlarmRecord(int iRow);

public:
    const std::vector<EventListInfo_t>& GetEventList() const { return m_vecEventList; }
    QAlarmEventPlayer* GetAlarmPlayer() const { return m_pAlarmPlayer; }

private:
    void InitEventListConnections();
    void AddEventRow(const EventListInfo_t& info);
    bool IsEventClassShown(int iClass) const;
    void SaveEventAccessRecord(const EventListInfo_t& info);
    void ClearDetailTexts();
    void ElideLabelText(QLabel* label);
    void ShowDetailPictures(const QString& photoPath, const QString& eventPicturePath);
    EventPersonData_t FillEventPersonInfo(int64_t iDeviceID, int iEventType, const QString& strDoorText,
                                          const QString& strTimeText, const QString& strCardNo) const;
    void SetLockPixmaps(const QString& file);

    QLabel* m_lblID = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblDepartment = nullptr;
    QLabel* m_lblTel = nullptr;
    QLabel* m_lblIDText = nullptr;
    QLabel* m_lblNameText = nullptr;
    QLabel* m_lblDepartmentText = nullptr;
    QLabel* m_lblTelText = nullptr;
    QAlarmEventPlayer* m_pAlarmPlayer = nullptr;   // made on first use, without parent; deleted with the page
    // End of event list and detail panel

    ACSServices m_services;

    // Form widgets (owned through Qt parentage).
    QWidget* m_widgetTreeChange = nullptr;
    QLabel* m_lblTree = nullptr;
    PixmapButtonEx* m_btnTreeChange = nullptr;
    QWidget* m_wgtDevTreeCtrl = nullptr;
    QWidget* m_widgetText = nullptr;
    QLabel* m_lblGlobalControl = nullptr;
    QWidget* m_widgetBtn = nullptr;
    Facetta::LXImpPushButton* m_btnAlwaysOpen = nullptr;
    Facetta::LXImpPushButton* m_btnAlwaysClose = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    EntranceGuardWidget* m_doorView = nullptr;
    QRealPlayCtrlWithPageBar* m_realPlayCtrl = nullptr;
    QPushButton* m_btnList = nullptr;
    QPushButton* m_btnWindow = nullptr;
    MeridComponent::SplitToolBar* m_wgtSplitBar = nullptr;
    PixmapButtonEx* m_btnShow = nullptr;
    QWidget* m_wgtEventList = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAll = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAlarm = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAbnormal = nullptr;
    LXGUI::LXCheckBox* m_checkBoxNormal = nullptr;
    PixmapButtonEx* m_btnLockInfo = nullptr;
    PixmapButtonEx* m_btnDelete = nullptr;
    LXGUI::LXTableView* m_tableEventInfoList = nullptr;
    QWidget* m_infoWidget = nullptr;
    QLabel* m_picDeviceEventIcon = nullptr;
    QLabel* m_picFaceIcon = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;

    QStandardItemModel* m_pEventModel = nullptr;
    std::vector<EventListInfo_t> m_vecEventList;
    std::vector<EventListInfo_t> m_vecFilterBuffer;
    bool m_bRegionView = false;
    bool m_bLock = false;
    QString m_strNewName;
    std::vector<int64_t> m_vecStopMonitor;
    std::vector<int64_t> m_vecOpenDoors;
    bool m_bAlwaysOpen = false;
    bool m_bAlwaysClose = false;
    CustomSplit* m_pSplitPopup = nullptr;
    int64_t m_iEmapRequest = -1;
    mutable wkl::DMutex m_wndRecordMutex;
    wkl::DMutex m_openDoorMutex;
    WndRecordInfo_t m_wndRecords[kWindowCount];
    QPicAccessCtrl* m_pPicAccessCtrl = nullptr;
    Nexa::IRecordAccessComponent* m_pRecordAccess = nullptr;
    QRect m_rcNormal;
    bool m_bFullScreen = false;
    int m_likeSplits[3] = {1, 1, 1};
    int m_nextLikeSlot = 0;
    bool m_bDrawCard = false;
    QList<int64_t> m_doorViewDevices;
    int m_iCardCount = 0;
    int m_iEventSerial = 0;
    int m_iDoorCommandOrigin = 2;
    int m_iCurrentWndPage = 0;
    VideoOpenManager* m_pVideoOpenManager = nullptr;
    QSliceBar* m_pSliceBar = nullptr;
    bool m_bInit = false;
    std::vector<QString> m_vecFaceQueue;
    bool m_bFaceData = false;
    std::set<int64_t> m_offlineReported;
    // Which registrations Init made, so that tear-down takes back exactly those.
    bool m_bStreamListener = false;
    bool m_bRecordListener = false;
    bool m_bPlayListener = false;
    bool m_bAccessObserver = false;
    bool m_bDeviceObserver = false;
    bool m_bAlarmListener = false;

    // Event intake: guards the door command origin, the last clicked tree name, the stopped-monitoring list,
    // the extraction flags, the face queue and the offline-reported set against the observer's threads.
    mutable wkl::DMutex m_consoleStateMutex;
};
