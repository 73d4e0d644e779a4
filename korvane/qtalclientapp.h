#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QSharedMemory;
class QLockFile;
class QContainManager;
class QTalHomePage;
class CWndSplitConfig;
class CClientInitCtrlImp;
class IClientInitCtrlComponent;
class DevChlNumDefinedManager;
class QPicAccessCtrl;
class TaskPlanSchemeManager;
class QDeviceToEmapInfoManager;
class QFishLinkCFGManage;
class QMasterSlaveConfigManager;
class RightManagerAnalyse;
class VideoTalkCommunicateDialog;
class VideoTalkAlarmDialog;
class VideoTalkPersonDataManage;
struct VideoTalkServices;
class SystemFileDeleter;
class QPluginManager;
class UserRightRegister;
class ACSEventIntake;

namespace MeridModel {
class ACSUserDataManager;
class GroupTreeModel;
class RegionTreeModel;
class ACSTreeModelExpand;
}
namespace Cardix {
class CardIssuer;
}
namespace OrbSdk {
class IORBSDKEntity;
class IORBSDKGeneral;
class IORBSDKUserManager;
class IORBSDKAlarm;
class IORBSDKNvrService;
class IORBSDKDevConfig;
class IORBSDKRecord;
}
namespace MeridLogic {
class IDeviceManager;
class IDevConfigManager;
class IAlarmManager;
class IVideoWallManager;
class IVideoTalkManager;
class IAccessControl;
}
namespace Nexa {
class IClientInitComponent;
class CClientInitInstance;
class IRenderComponent;
class CRenderInstance;
class IIvsDrawComponent;
class CIvsDrawInstance;
class IRealStreamComponent;
class CRealStreamInstance;
class CQueryComponent;
class IPlaybackComponent;
class CPlaybackInstance;
class IDownloadComponent;
class CDownloadInstance;
class ITalkStreamComponent;
class CTalkStreamInstance;
class IPtzComponent;
class CPtzInstance;
class IPicAccessComponent;
class IRecordAccessComponent;
class CRecordAccessInstance;
class IClientLogSearchComponent;
class IDevLogSearchComponent;
class CDevLogSearchInstance;
}

// The client's application controller: one static object that owns every process-wide object created at
// start-up. Other subsystems read its members directly; a member is null until the step that creates it
// has run, so every reader tests it.
class QTalClientApp
{
public:
    QTalClientApp();
    ~QTalClientApp();
    QTalClientApp(const QTalClientApp&) = delete;
    QTalClientApp& operator=(const QTalClientApp&) = delete;

    void CreateDataFolders();
    // Takes the configuration folder for this run (its lock file, the folder made when missing); true when
    // another run holds it. Called first at start: a refused start touches nothing else there.
    bool IsAnotherInstanceRunning();
    // Why the lock of the configuration folder could not be taken when no other instance holds it (a full
    // disk, a folder that cannot be written), for the operator (made when asked, so that it is in the
    // language loaded by then); empty when it is held or another has it.
    QString InstanceLockFailure() const;
    // Lets go of the configuration folder, so that a run started after this one's last write is not refused.
    void ReleaseInstance();
    bool Initialize();
    int Uninitialize();

    void AddNotification(const QString& title, const QString& content, int kind);
    // What the intercom windows borrow: the logic modules, stream components and notifications as they are now.
    VideoTalkServices IntercomServices();
    bool InsertResource(const QString& path, int type);
    static int GetNormalSplitIndex(unsigned windowCount);

    // Outside objects: created at start-up, released in reverse order at shutdown.
    int InitSdkAndModels();
    int ReleaseSdkAndModels();
    int InitLogicModules();
    int UninitLogicModules();
    // Tells the operator, in one box, of every store that start-up found damaged: the device list (naming
    // where its file was kept) and the notes the other stores left.
    void ReportDeviceListState();
    void NoteDeviceListState();
    int CreateTreeModels();
    int DestroyTreeModels();
    int InitClientComponents();
    int ReleaseClientComponents();
    int InitRealStreamComponent();
    int ReleaseRealStreamComponent();
    int InitTalkStreamComponent();
    int ReleaseTalkStreamComponent();
    int InitRenderComponent();
    int ReleaseRenderComponent();
    int InitIvsDrawComponent();
    int ReleaseIvsDrawComponent();

    // The configuration file set and the stores loaded from files.
    void GetConfigFileList(QStringList& list);
    void RestoreConfigFiles();
    void BackupConfigFiles();
    // Takes the rights of other users from the configuration folder and from every file in it that holds a
    // password, an answer, a key or a scrambled secret (and their backup copies), as an earlier version may
    // have left them.
    void KeepSecretFilesToOwner();
    void LoadWndSplitConfig();
    void LoadTaskScheme();
    void SaveTaskScheme();
    void RecreateDataFolders();

    QWidget* m_pMainWnd = nullptr;
    QContainManager* m_pContainManager = nullptr;
    QTalHomePage* m_pHomePage = nullptr;
    // Single instance: held as a lock file that dies with the process (a shared-memory segment would
    // outlive a crash here and refuse every later start).
    QLockFile* m_pSharedMemory = nullptr;
    // Unjudged: a lock file that cannot be read, nor tested for a holder; NotRemoved: one nobody holds that
    // could not be removed (m_instanceLockWhy says why, for both).
    enum class LockFailure { None, DiskFull, NotWritten, Unjudged, NotRemoved };
    LockFailure m_instanceLockFailure = LockFailure::None;
    QString m_instanceLockWhy;
    // The lock could not be taken (or its file was too large to be read), though nobody may hold it: what the
    // file is, judged, and taken when it can.
    bool JudgeLockNotTaken(bool oversize);
    QString InstanceLockPath() const;
    // True when the lock file names a client of this machine that has ended (its lock left by a crash or
    // a kill), which the lock could not replace.
    static bool IsLockOfAnEndedClient(const QLockFile& lock);
    CWndSplitConfig* m_pWndSplitConfig = nullptr;
    CClientInitCtrlImp* m_pClientInitCtrlImp = nullptr;
    IClientInitCtrlComponent* m_pClientInitCtrl = nullptr;
    DevChlNumDefinedManager* m_pDevChlNumManager = nullptr;
    QPicAccessCtrl* m_pPicAccessCtrl = nullptr;
    TaskPlanSchemeManager* m_pTaskPlanSchemeManager = nullptr;
    QDeviceToEmapInfoManager* m_pDeviceToEmapInfoManager = nullptr;
    QFishLinkCFGManage* m_pFishLinkCFGManage = nullptr;
    QMasterSlaveConfigManager* m_pMasterSlaveConfigManager = nullptr;
    MeridModel::ACSUserDataManager* m_pACSUserDataManager = nullptr;
    Cardix::CardIssuer* m_pCardIssuer = nullptr;
    RightManagerAnalyse* m_pRightManagerAnalyse = nullptr;
    UserRightRegister* m_pUserRightRegister = nullptr;
    // Stores the access-control events from the login on, whether the access-control module is open or not.
    ACSEventIntake* m_pACSEventIntake = nullptr;
    VideoTalkCommunicateDialog* m_pVideoTalkCommunicateDialog = nullptr;
    VideoTalkAlarmDialog* m_pVideoTalkAlarmDialog = nullptr;
    VideoTalkPersonDataManage* m_pVideoTalkPersonData = nullptr;
    bool m_KeepDataFolders = false;
    bool m_ChangeUser = false;
    QString m_UserName = QStringLiteral("");

    OrbSdk::IORBSDKEntity* m_pSdkEntity = nullptr;
    OrbSdk::IORBSDKGeneral* m_pSdkGeneral = nullptr;
    OrbSdk::IORBSDKUserManager* m_pSdkUserManager = nullptr;
    OrbSdk::IORBSDKAlarm* m_pSdkAlarm = nullptr;
    OrbSdk::IORBSDKNvrService* m_pSdkNvrService = nullptr;
    OrbSdk::IORBSDKDevConfig* m_pSdkDevConfig = nullptr;
    OrbSdk::IORBSDKRecord* m_pSdkRecord = nullptr;

    Nexa::IClientInitComponent* m_pClientInitComponent = nullptr;
    Nexa::CClientInitInstance* m_pClientInitInstance = nullptr;
    Nexa::IRenderComponent* m_pRenderComponent = nullptr;
    Nexa::CRenderInstance* m_pRenderInstance = nullptr;
    Nexa::IIvsDrawComponent* m_pIvsDrawComponent = nullptr;
    Nexa::CIvsDrawInstance* m_pIvsDrawInstance = nullptr;
    Nexa::IRealStreamComponent* m_pRealStreamComponent = nullptr;
    Nexa::CRealStreamInstance* m_pRealStreamInstance = nullptr;
    Nexa::CQueryComponent* m_pQueryComponent = nullptr;
    Nexa::IPlaybackComponent* m_pPlaybackComponent = nullptr;
    Nexa::CPlaybackInstance* m_pPlaybackInstance = nullptr;
    Nexa::IDownloadComponent* m_pDownloadComponent = nullptr;
    Nexa::CDownloadInstance* m_pDownloadInstance = nullptr;
    Nexa::ITalkStreamComponent* m_pTalkStreamComponent = nullptr;
    Nexa::CTalkStreamInstance* m_pTalkStreamInstance = nullptr;
    Nexa::IPtzComponent* m_pPtzComponent = nullptr;
    Nexa::CPtzInstance* m_pPtzInstance = nullptr;
    Nexa::IPicAccessComponent* m_pPicAccessComponent = nullptr;
    Nexa::IRecordAccessComponent* m_pRecordAccessComponent = nullptr;
    Nexa::CRecordAccessInstance* m_pRecordAccessInstance = nullptr;
    Nexa::IClientLogSearchComponent* m_pClientLogSearchComponent = nullptr;
    Nexa::IDevLogSearchComponent* m_pDevLogSearchComponent = nullptr;
    Nexa::CDevLogSearchInstance* m_pDevLogSearchInstance = nullptr;

    MeridLogic::IDeviceManager* m_pDeviceManager = nullptr;
    MeridLogic::IDevConfigManager* m_pDevConfigManager = nullptr;
    MeridLogic::IAlarmManager* m_pAlarmManager = nullptr;
    MeridLogic::IVideoWallManager* m_pVideoWallManager = nullptr;
    MeridLogic::IVideoTalkManager* m_pVideoTalkManager = nullptr;
    MeridLogic::IAccessControl* m_pAccessControl = nullptr;

    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    MeridModel::RegionTreeModel* m_pRegionTreeModel = nullptr;
    MeridModel::ACSTreeModelExpand* m_pACSTreeModelExpand = nullptr;

    SystemFileDeleter* m_pSystemFileDeleter = nullptr;
    QPluginManager* m_pPluginManager = nullptr;

private:
    // The data folders ("/Organization", "/Cruise", "/EmapImage", "/VaultorPic") below base, each made when
    // missing (one level; a failure is ignored).
    static void CreateDataSubFolders(const QString& base);
    // The built-in administrator exists and no longer has its factory password.
    bool IsAdministratorAccountUsable();
};

// The one application controller of the process.
QTalClientApp& TalClientApp();
