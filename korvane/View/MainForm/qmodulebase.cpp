#include "View/MainForm/qmodulebase.h"

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "DeviceManager/devaddwidget.h"
#include "FormView/IOTReport/qformhotimage.h"
#include "FormView/IOTReport/iotreport.h"
#include "FormView/FlowStatistics/flowstatisticsmainform.h"
#include "FormView/IOTReport/radiometryreport.h"
#include "LocalNvr/vaultormainframe.h"
#include "PluginManager/qpluginmanager.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "RealPlayCtrl/TaskEdit/qmonitortaskplanbasedlg.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoWall/videowallwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/deviceconfig.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {

const char* const kPluginNames[] = {"AlarmHostUI", "AttendanceUI", "TargetDetectUI", "FaceDetectUI"};

bool IsPluginModule(int index)
{
    return index >= ALARMHOST_MODULE && index <= FACEDETECT_MODULE;
}

// The desktop notifications (title, text, kind) the module pages raise.
void AppNotify(const QString& title, const QString& text, int kind)
{
    TalClientApp().AddNotification(title, text, kind);
}

HotImageServices AppHotImageServices()
{
    QTalClientApp& app = TalClientApp();
    HotImageServices services;
    services.devices = app.m_pDeviceManager;
    services.devConfig = app.m_pDevConfigManager;
    services.sdk = app.m_pSdkEntity;
    services.realStream = app.m_pRealStreamComponent;
    services.render = app.m_pRenderComponent;
    services.talkStream = app.m_pTalkStreamComponent;
    services.ivsDraw = app.m_pIvsDrawComponent;
    services.notify = AppNotify;
    return services;
}

ACSServices AppACSServices()
{
    QTalClientApp& app = TalClientApp();
    ACSServices services;
    services.deviceManager = app.m_pDeviceManager;
    services.accessControl = app.m_pAccessControl;
    services.sdkEntity = app.m_pSdkEntity;
    services.ivsDraw = app.m_pIvsDrawComponent;
    services.render = app.m_pRenderComponent;
    services.realStream = app.m_pRealStreamComponent;
    services.talkStream = app.m_pTalkStreamComponent;
    services.query = app.m_pQueryComponent;
    services.recordAccess = app.m_pRecordAccessInstance ? app.m_pRecordAccessComponent : nullptr;
    services.picAccessCtrl = app.m_pPicAccessCtrl;
    services.rightManager = app.m_pRightManagerAnalyse;
    services.alarmHub = AlarmEventManager::GetInstance().data();
    services.personStore = app.m_pACSUserDataManager;
    services.eventIntake = app.m_pACSEventIntake;
    services.notify = AppNotify;
    services.treeExpand = app.m_pACSTreeModelExpand;
    services.splitStore = app.m_pWndSplitConfig;
    services.groupTreeModel = app.m_pGroupTreeModel;
    // --- desk card issuer ---
    services.cardIssuer = app.m_pCardIssuer;
    // --- holiday and time-zone pages ---
    services.sdkDevConfig = app.m_pSdkDevConfig;
    return services;
}

VideoTalkMainServices AppVideoTalkServices()
{
    QTalClientApp& app = TalClientApp();
    VideoTalkMainServices services;
    VideoTalkMonitorServices& monitor = services.monitor;
    static_cast<VideoTalkServices&>(monitor) = app.IntercomServices();
    monitor.splitStore = app.m_pWndSplitConfig;
    monitor.groupTreeModel = app.m_pGroupTreeModel;
    monitor.callDialog = app.m_pVideoTalkCommunicateDialog;
    VideoTalkIntercomServices& intercom = services.intercom;
    intercom.deviceManager = app.m_pDeviceManager;
    intercom.videoTalk = app.m_pVideoTalkManager;
    intercom.groupTreeModel = app.m_pGroupTreeModel;
    intercom.callDialog = app.m_pVideoTalkCommunicateDialog;
    intercom.notify = AppNotify;
    VideoTalkRecordQueryServices& alarmQuery = services.alarmQuery;
    alarmQuery.deviceManager = app.m_pDeviceManager;
    alarmQuery.videoTalk = app.m_pVideoTalkManager;
    alarmQuery.groupTreeModel = app.m_pGroupTreeModel;
    alarmQuery.notify = AppNotify;
    services.unlockQuery = alarmQuery;
    services.communicateQuery = alarmQuery;
    services.announcement = app.IntercomServices();
    VideoTalkPersonManagerServices& cardList = services.cardList;
    cardList.store = app.m_pVideoTalkPersonData;
    cardList.rightManager = app.m_pRightManagerAnalyse;
    services.server.videoTalk = app.m_pVideoTalkManager;
    services.server.notify = AppNotify;
    services.settings = QSystem::GetInstance();
    VideoTalkSupervisorServices& supervisor = services.supervisor;
    static_cast<VideoTalkServices&>(supervisor) = app.IntercomServices();
    supervisor.alarmManager = app.m_pAlarmManager;
    supervisor.callDialog = app.m_pVideoTalkCommunicateDialog;
    return services;
}

} // namespace

QModuleBase::QModuleBase(QWidget* parent) : QDlgSkin(parent)
{
    const QStringList keys = GetAllModuleIds();
    for (int index = 0; index < MODULE_COUNT; ++index)
        m_captions.insert(index, keys.value(index));

    // The event window and the alarm-host page exist from start-up, idle in their pools.
    QContainManager* manager = QContainManager::GetInstance();
    for (int index : {static_cast<int>(EVENT_MODULE), static_cast<int>(ALARMHOST_MODULE)}) {
        ModuleButton* button = nullptr;
        QWidget* widget = nullptr;
        CreateModule(index, &button, &widget, false, nullptr);
        manager->DiscardModule(index, button, widget);
    }
}

void QModuleBase::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
}

QWidget* QModuleBase::NewPage(int index)
{
    if (IsPluginModule(index)) {
        if (TalClientApp().m_pPluginManager == nullptr)
            return nullptr;
        return GetPluginWidget(QString::fromLatin1(kPluginNames[index - ALARMHOST_MODULE]));
    }
    if (index == REALPLAY_MODULE)
        return NewLiveViewPage();
    if (index == ACS_MODULE)
        return new ACSMainWidget(AppACSServices(), nullptr);
    if (index == VDP_MODULE)
        return new VideoTalkMainWidget(AppVideoTalkServices(), nullptr);
    if (index == DEFAULTPAGE_MODULE)
        return new HomePageDlg(nullptr);
    if (index == DEV_MANAGE_MODULE)
        return new DevAddWidget(nullptr);
    if (index == DEV_CFG_MODULE)
        return new DeviceConfig(nullptr);
    if (index == PLAYBACK_MODULE)
        return new QPlayBackDlg(nullptr);
    if (index == USER_MODULE)
        return new QUserMgrCtrl(nullptr);
    if (index == EVENT_MODULE)
        return new QAlarmEventDisplayWnd(nullptr);
    if (index == EVENT_CFG_MODULE)
        return new QAlarmSchemeEditor(nullptr);
    if (index == LOG_MODULE)
        return new QLogSearchMainDlg(nullptr);
    if (index == TOUR_MODULE)
        return new QMonitorTaskPlanBaseDlg(nullptr);
    if (index == TVWALL_MODULE)
        return new VideoWallWidget(nullptr);
    if (index == STORAGE_MODULE)
        return new VAULTORMainFrame(nullptr);
    if (index == HOT_IMAGE_MODULE)
        return new QFormHotImage(AppHotImageServices(), nullptr);
    if (index == IOT_MODULE)
        return new IOTReport(TalClientApp().m_pDeviceManager, TalClientApp().m_pSdkEntity, nullptr);
    if (index == PERSONCOUNT_MODULE)
        return new FlowStatisticsMainForm(TalClientApp().m_pDeviceManager, TalClientApp().m_pSdkEntity, nullptr);
    if (index == THM_IMAGE_MODULE)
        return NewRadiometryPage();
    return nullptr;
}

QWidget* QModuleBase::NewLiveViewPage()
{
    auto* page = new QRealMonitorDlg(nullptr);
    page->SetRightBar(new QRealRightBar(page));
    page->SetPreviewToolBar(new QPreviewToolBar(page));
    page->move(0, 22);
    return page;
}

QWidget* QModuleBase::NewRadiometryPage()
{
    QTalClientApp& app = TalClientApp();
    RadiometryReport::Services services;
    if (app.m_pSdkEntity != nullptr)
        services.dataQuery =
            dynamic_cast<OrbSdk::IORBSDKDataQuery*>(app.m_pSdkEntity->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    services.devices = app.m_pDeviceManager;
    services.notify = AppNotify;
    return new RadiometryReport(services, nullptr);
}

void QModuleBase::NewModule(int index, ModuleButton** button, QWidget** widget)
{
    if (index < 0 || index >= MODULE_COUNT)
        return;
    if (button != nullptr)
        *button = new ModuleButton(m_captions.value(index), nullptr);
    if (widget != nullptr)
        *widget = NewPage(index);
}

QWidget* QModuleBase::GetPluginWidget(const QString& pluginName)
{
    QPluginManager* plugins = TalClientApp().m_pPluginManager;
    if (plugins == nullptr)
        return nullptr;
    LXPluginAPI::IClientUIPluginAPI* plugin = plugins->FindUIPlugin(pluginName.toStdString());
    if (plugin == nullptr)
        return nullptr;
    LXPluginAPI::IPluginUIObject* ui = plugin->GetUIObject();
    if (ui == nullptr)
        return nullptr;
    LXPluginAPI::IPluginViewObject* view = ui->GetViewObject();
    return view != nullptr ? view->GetWidget() : nullptr;
}

void QModuleBase::CloseDefaultPage(QSingleMainDlg* window)
{
    if (window == nullptr)
        return;
    QTalToolBar* bar = window->GetToolBar();
    bar->QueueRememberedTabClose();
    const QMetaObject::Connection connection =
        connect(this, &QModuleBase::SignalCloseDefaultPage, bar, &QTalToolBar::OnCloseDefaultPage,
                Qt::QueuedConnection);
    emit SignalCloseDefaultPage();
    disconnect(connection);
}

int QModuleBase::CreateModule(int index, ModuleButton** button, QWidget** widget, bool fromHome,
                              QSingleMainDlg* window)
{
    if (button == nullptr && widget == nullptr)
        return -1;
    if (button != nullptr)
        *button = nullptr;
    if (widget != nullptr)
        *widget = nullptr;
    QContainManager* manager = QContainManager::GetInstance();
    if (manager->IsModuleAtLimit(index))
        return 1;
    if (manager->HasPool(index)) {
        ModuleButton* pooledButton = nullptr;
        QWidget* pooledWidget = nullptr;
        if (manager->TakeFromPool(index, &pooledButton, &pooledWidget) == 0) {
            if (button != nullptr)
                *button = pooledButton;
            if (widget != nullptr)
                *widget = pooledWidget;
            return 0;
        }
    }
    if (fromHome)
        CloseDefaultPage(window);
    NewModule(index, button, widget);
    return 0;
}

void QModuleBase::OpenModule(int index, QSingleMainDlg* window, bool fromHome)
{
    if (index < 0 || index >= MODULE_COUNT || window == nullptr)
        return;
    const int position = fromHome ? window->GetToolBar()->RememberCurrentTab() : 0;
    ModuleButton* button = nullptr;
    QWidget* widget = nullptr;
    const int result = CreateModule(index, &button, &widget, fromHome, window);
    QContainManager* manager = QContainManager::GetInstance();
    if (result == 0)
        manager->AddModuleOrDiscard(window, index, widget, button, true, position);
    else if (result == 1)
        manager->ActivateOrOpenModule(window, index, nullptr, QString(), false);
}
