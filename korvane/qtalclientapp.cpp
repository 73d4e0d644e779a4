#include "qtalclientapp.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStorageInfo>
#include <QSysInfo>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acseventintake.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "ClientInitCtrl/clientinitctrlimp.h"
#include "ClientInitCtrl/iclientinitctrlcomponent.h"
#include "ClientInitCtrl/initclientpassworddlg.h"
#include "DebugTool/cdebuglog.h"
#include "DeviceManager/devchlnumdefinedmanager.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "LocalNvr/localvaultorctrl.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "PluginManager/qpluginmanager.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "System/systemfiledeleter.h"
#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"
#include "UserMgrCtrl/needsinitialadminpassword.h"
#include "UserMgrCtrl/userrightregister.h"
#include "View/Common/userright.h"
#include "UserMgrCtrl/userstorefile.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/kindnotification.h"
#include "View/Common/vudevefunc.h"
#include "instancelockfile.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/openstartwindows.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/wndsplitconfig.h"
#include "meridlogic/idevicemanager.h"
#include "misc/cardixcardissuer.h"
#include "misc/cardixpersonidreader.h"
#include "misc/stockraresourcemanager.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "nexa/ardentclientinit.h"
#include "nexa/imagiopicrec.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/fluviarealstream.h"
#include "nexa/repliocomponents.h"
#include "nexa/voxentalkstream.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"
#include "os/osprocess.h"
#include "wkl/dprintlog.h"

namespace {
const char kInstanceKey[] = "Korvane2.02.0";
// A client's lock file holds its process number, program and host names.
constexpr qint64 kMostLockFileBytes = 4096;
const char* const kDataFolders[] = {"/Organization", "/Cruise", "/EmapImage", "/VaultorPic"};

// The daily time synchronisation of the settings reaches the devices through the logic library.
class DeviceManagerTimeTarget final : public IDeviceTimeTarget
{
public:
    int GetAllDevices(std::vector<int64_t>& deviceIds) override { return m_manager->GetAllDevices(deviceIds); }
    int IsDeviceOnline(int64_t deviceId) override { return m_manager->IsDeviceOnline(deviceId) ? 1 : 0; }
    int SetDeviceTime(int64_t deviceId, int64_t msSinceEpoch) override
    {
        return m_manager->SetDeviceTime(deviceId, msSinceEpoch);
    }
    int SetDeviceTimeZone(int64_t deviceId, int zone) override { return m_manager->SetDeviceTimeZone(deviceId, zone); }

    MeridLogic::IDeviceManager* m_manager = nullptr;
};
} // namespace

QTalClientApp& TalClientApp()
{
    // Lives from first use (before main builds anything) to after main returns; tests use the same object.
    static QTalClientApp app;
    return app;
}

QTalClientApp::QTalClientApp() = default;

QTalClientApp::~QTalClientApp()
{
    // What a start loads and Uninitialize frees, when a start ended without it.
    delete m_pWndSplitConfig;
    delete m_pTaskPlanSchemeManager;
    delete m_pIvsDrawInstance;
    m_pIvsDrawInstance = nullptr;
    delete m_pDevLogSearchInstance;
    m_pDevLogSearchInstance = nullptr;
    ReleaseInstance();
}

void QTalClientApp::CreateDataFolders()
{
    // Never lower-case: on this platform that would name a different folder.
    const QString base = GetConfigFilePath(QString());
    QDir dir(base);
    if (!QDir(GetConfigDirectory()).exists())
        dir.mkdir(GetConfigDirectory());
    CreateDataSubFolders(base);
}

void QTalClientApp::CreateDataSubFolders(const QString& base)
{
    QDir dir(base);
    for (const char* sub : kDataFolders) {
        const QString folder = base + QLatin1String(sub);
        if (!QFileInfo(folder).isDir())
            dir.mkdir(folder);
    }
}

bool QTalClientApp::IsLockOfAnEndedClient(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program) || pid <= 0)
        return false;
    // A lock taken on another machine (a shared folder) says nothing of the processes here.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    if (!Os::IsProcessAlive(pid))
        return true;
    // The number taken again by another program, as the lock itself judges it.
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !program.isEmpty() && !running.isEmpty() && QFileInfo(running).fileName() != program;
}

QString QTalClientApp::InstanceLockPath() const
{
    return GetConfigDirectory() + QLatin1Char('/') + QLatin1String(kInstanceKey) + QStringLiteral(".lock");
}

bool QTalClientApp::IsAnotherInstanceRunning()
{
    if (!m_pSharedMemory) {
        // A first start meets no folder yet: the lock could not be made, and the start taken for a second one.
        QDir().mkpath(GetConfigDirectory());
        m_pSharedMemory = new QLockFile(InstanceLockPath());
        // A lock left by a crashed process is recognised by its dead owner and taken over.
        m_pSharedMemory->setStaleLockTime(0);
    }
    m_instanceLockFailure = LockFailure::None;
    m_instanceLockWhy.clear();
    if (m_pSharedMemory->isLocked())
        return false;
    // A file larger than any lock a client writes is never read: the lock's own reading takes a line whole.
    const bool oversize = QFileInfo(InstanceLockPath()).size() > kMostLockFileBytes;
    if (!oversize && m_pSharedMemory->tryLock(0))
        return false;
    return JudgeLockNotTaken(oversize);
}

bool QTalClientApp::JudgeLockNotTaken(bool oversize)
{
    const QString path = InstanceLockPath();
    if (oversize || m_pSharedMemory->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        // What a client writes in full names its program; a file left empty or cut by a power cut right after
        // it was made names no owner, or one it cannot be trusted for.
        const bool named =
            !oversize && m_pSharedMemory->getLockInfo(&pid, &host, &program) && pid > 0 && !program.isEmpty();
        const bool ended = named && IsLockOfAnEndedClient(*m_pSharedMemory);
        // Whether a client holds the lock now is the test: a number named in it may since have been taken by
        // another process (after a restart of the machine above all), or a live client's file been changed.
        QString why;
        const InstanceLockFile::Holder holder = InstanceLockFile::HolderOf(path, &why);
        if (holder == InstanceLockFile::Holder::Running || (holder == InstanceLockFile::Holder::Unknown && named && !ended))
            return true;
        if (holder == InstanceLockFile::Holder::Unknown && !named) {
            m_instanceLockFailure = LockFailure::Unjudged;
            m_instanceLockWhy = why;
            return false;
        }
        if (holder == InstanceLockFile::Holder::None) {
            const bool removed = InstanceLockFile::RemoveWhenNotHeld(path, &why);
            if (removed)
                WKL_ERROR("start-up: nobody held the lock file %s, which named no running client; it is replaced",
                          QFile::encodeName(path).constData());
            if (m_pSharedMemory->tryLock(0))
                return false;
            // Taken meanwhile by a client that started beside this one.
            if (m_pSharedMemory->error() == QLockFile::LockFailedError
                && InstanceLockFile::HolderOf(path) == InstanceLockFile::Holder::Running)
                return true;
            if (!removed) {
                m_instanceLockFailure = LockFailure::NotRemoved;
                m_instanceLockWhy = why;
                return false;
            }
        }
    }
    // Not another instance: the lock file could not be written at all, or the lock of a client that ended
    // could not be replaced (on a full disk not even the file that guards its removal can be made).
    m_instanceLockFailure = QStorageInfo(GetConfigDirectory()).bytesAvailable() == 0 ? LockFailure::DiskFull
                                                                                    : LockFailure::NotWritten;
    return false;
}

QString QTalClientApp::InstanceLockFailure() const
{
    const QString folder = QDir::toNativeSeparators(GetConfigDirectory());
    switch (m_instanceLockFailure) {
    case LockFailure::DiskFull:
        return QCoreApplication::translate("QTalClientApp",
                                           "The client cannot start: the disk of its configuration folder %1 is "
                                           "full. Free some space there, then start the client again.")
            .arg(folder);
    case LockFailure::NotWritten:
        return QCoreApplication::translate("QTalClientApp",
                                           "The client cannot start: it could not write its lock file in its "
                                           "configuration folder %1 (the disk may be full, or the folder may not "
                                           "be writable). Free some space there or let the client write there, "
                                           "then start it again.")
            .arg(folder);
    case LockFailure::Unjudged:
        return QCoreApplication::translate("QTalClientApp",
                                           "The client cannot start: its lock file %1 cannot be read, and whether "
                                           "another client holds it cannot be told (%2). If no other client runs "
                                           "for this configuration folder, remove that file, then start the client "
                                           "again.")
            .arg(QDir::toNativeSeparators(InstanceLockPath()), m_instanceLockWhy);
    case LockFailure::NotRemoved:
        return QCoreApplication::translate("QTalClientApp",
                                           "The client cannot start: its lock file %1 cannot be read and no client "
                                           "holds it, but it could not be replaced (%2). Remove that file, then "
                                           "start the client again.")
            .arg(QDir::toNativeSeparators(InstanceLockPath()), m_instanceLockWhy);
    case LockFailure::None:
        break;
    }
    return QString();
}

void QTalClientApp::ReleaseInstance()
{
    if (!m_pSharedMemory)
        return;
    m_pSharedMemory->unlock();
    delete m_pSharedMemory;
    m_pSharedMemory = nullptr;
}

bool QTalClientApp::IsAdministratorAccountUsable()
{
    if (!m_pSdkUserManager)
        return false;
    const int adminId = m_pSdkUserManager->GetUserIdByName(UserRoleVudeve::AdminUserName().toUtf8().constData());
    OrbSdk::UserInfo info;
    if (m_pSdkUserManager->GetUserInfo(adminId, &info) != 0)
        return false;
    // Only digests meet here: the factory password is a setting holding its MD5 text.
    const QString version = QString::fromStdString(m_pSdkUserManager->GetPasswordVersion());
    return !UserRoleVudeve::IsFactoryDefaultPassword(version, IUserPwdEncryption::StoredPassword(info));
}

bool QTalClientApp::Initialize()
{
    auto fail = [](const char* why) {
        WKL_ERROR("start-up stopped: %s", why);
        return false;
    };
    QSystem* system = QSystem::GetInstance();
    // The settings reach the SDK's general module when they are saved, once it exists.
    QSystemDeps::Instance().SdkGeneral = [this] { return m_pSdkGeneral; };
    QSystemDeps::Instance().DeviceTime = [this]() -> IDeviceTimeTarget* {
        static DeviceManagerTimeTarget target;
        target.m_manager = m_pDeviceManager;
        return m_pDeviceManager ? &target : nullptr;
    };

    KeepSecretFilesToOwner();
    RestoreConfigFiles();
    // Before anything reads the users: a damaged store taken for an empty one would hand the
    // administrator account to whoever answers the first-run wizard.
    UserStoreFile userStore;
    const UserStoreFile::Outcome store = userStore.Prepare();
    if (store == UserStoreFile::Refused) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, UserStoreFile::tr("Prompt"), userStore.RefusalText(),
                                             LXGUI::LXMessageBox::Ok);
        return fail("the user store is damaged and has no valid backup copy");
    }
    LoadWndSplitConfig();
    LoadTaskScheme();
    if (system->m_SystemConfig.StartVAULTOR == 1)
        StartLocalVaultor();

    if (InitSdkAndModels() != 0)
        return fail("the platform SDK and logic models could not be created");
    ReportDeviceListState();

    if (!IsAdministratorAccountUsable())
        return fail("the built-in administrator account is missing or still has its factory password");

    // Only a fresh installation chooses its administrator password here: a store that exists already had
    // one chosen, and asking again would let anyone at the console take the account.
    if (store == UserStoreFile::Fresh && NeedsInitialAdminPassword()) {
        InitClientPasswordDlg dialog(nullptr);
        WKL_INFO("start-up: waiting for the first-run administrator password");
        if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
            return fail("the first-run administrator password was not set");
        if (!dialog.SaveAdminPassword())
            return fail("the administrator password could not be saved");
        if (!dialog.SaveSecurityQuestions())
            return fail("the security questions could not be saved");
    }

    if (InitRealStreamComponent() != 0 || InitRenderComponent() != 0 || InitIvsDrawComponent() != 0
        || InitClientComponents() != 0 || InitTalkStreamComponent() != 0)
        return fail("an outside component could not be created");

    wkl::DPrintLog::instance()->SetLevel(system->m_SystemConfig.OpenDebugLog ? 2 : 4);

    if (!m_pPluginManager) {
        m_pPluginManager = new QPluginManager(*this);
        m_pPluginManager->Start();
    }

    WKL_INFO("start-up: waiting for the operator to log in");
    if (m_pClientInitCtrl->ExecLogin() != 1)
        return fail("the login did not succeed");
    m_pClientInitCtrl->SaveLoginConfig();
    // Devices this operator adds from now on are granted to the operator and the operator's role.
    m_pUserRightRegister = new UserRightRegister(nullptr);

    m_pContainManager = QContainManager::GetInstance();

    if (auto hub = AlarmEventManager::GetInstance()) {
        hub->Init(m_pSdkEntity);
        // The access-control and intercom pop-ups come only to an operator who may open their modules.
        if (EventLinkVideo* popup = hub->GetEventLinkVideo())
            popup->SetOperatorMaySee([] { return CheckUserRight(kRightAccessControl); });
        ACSServices intake;
        intake.deviceManager = m_pDeviceManager;
        intake.accessControl = m_pAccessControl;
        intake.rightManager = m_pRightManagerAnalyse;
        intake.alarmHub = hub.data();
        intake.personStore = m_pACSUserDataManager;
        intake.treeExpand = m_pACSTreeModelExpand;
        m_pACSEventIntake = new ACSEventIntake(intake);
        m_pACSEventIntake->Start();
    }

    m_pPicAccessCtrl = new QPicAccessCtrl(nullptr);
    m_pPicAccessCtrl->SetClientInitComponent(m_pClientInitComponent);
    m_pPicAccessCtrl->SetPicAccessComponent(m_pPicAccessComponent);
    m_pPicAccessCtrl->hide();

    m_pDeviceToEmapInfoManager = new QDeviceToEmapInfoManager(GetConfigFilePath(QStringLiteral("device_emap_data.db")), nullptr);
    m_pDeviceToEmapInfoManager->Init();

    if (m_pClientInitCtrl->IsNeedInitPassword()) {
        InitClientPasswordDlg dialog(nullptr);
        dialog.ShowQuestionsOnly(m_pClientInitCtrl->GetInitPasswordFlag());
        if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
            return fail("the security questions were not set after the login");
        if (!dialog.SaveSecurityQuestions())
            return fail("the security questions could not be saved");
    }

    LoadWindowLayout();
    OpenStartWindows();

    VideoTalkCallServices callServices{IntercomServices()};
    m_pVideoTalkCommunicateDialog = new VideoTalkCommunicateDialog(m_pMainWnd, callServices);
    // Closing the main window may delete it first.
    QObject::connect(m_pVideoTalkCommunicateDialog, &QObject::destroyed, [this] { m_pVideoTalkCommunicateDialog = nullptr; });
    m_pVideoTalkCommunicateDialog->SetOperatorMaySee([] { return CheckUserRight(kRightIntercom); });
    m_pVideoTalkAlarmDialog = new VideoTalkAlarmDialog(m_pMainWnd, VideoTalkAlarmServices{m_pDeviceManager, m_pAlarmManager,
                                                                                         m_pVideoTalkManager});
    m_pVideoTalkAlarmDialog->SetOperatorMaySee([] { return CheckUserRight(kRightIntercom); });
    QObject::connect(m_pVideoTalkAlarmDialog, &QObject::destroyed, [this] { m_pVideoTalkAlarmDialog = nullptr; });
    m_pFishLinkCFGManage = new QFishLinkCFGManage(nullptr);
    m_pMasterSlaveConfigManager = new QMasterSlaveConfigManager(nullptr);

    if (m_pRenderComponent) {
        m_pRenderComponent->SetAudioEnhanceLevel(system->m_SystemConfig.AudioEnhanceLevel);
        m_pRenderComponent->SetVideoDecodeType(system->m_SystemConfig.VideoDecodeType);
    }
    return true;
}

VideoTalkServices QTalClientApp::IntercomServices()
{
    VideoTalkServices services;
    services.deviceManager = m_pDeviceManager;
    services.devConfig = m_pDevConfigManager;
    services.videoTalk = m_pVideoTalkManager;
    services.sdkEntity = m_pSdkEntity;
    services.render = m_pRenderComponent;
    services.realStream = m_pRealStreamComponent;
    services.talkStream = m_pTalkStreamComponent;
    services.ivsDraw = m_pIvsDrawComponent;
    services.recordAccess = m_pRecordAccessInstance ? m_pRecordAccessComponent : nullptr;
    services.picAccessCtrl = m_pPicAccessCtrl;
    services.notify = [this](const QString& title, const QString& content, int kind) {
        AddNotification(title, content, kind);
    };
    return services;
}

int QTalClientApp::Uninitialize()
{
    // The call dialog leaves the logic modules, the stream components and the snapshot control it borrowed
    // while they all still exist.
    delete m_pVideoTalkCommunicateDialog;
    m_pVideoTalkCommunicateDialog = nullptr;
    // So does the alarm pop-up with the alarm module it listens to.
    delete m_pVideoTalkAlarmDialog;
    m_pVideoTalkAlarmDialog = nullptr;
    delete m_pUserRightRegister;
    m_pUserRightRegister = nullptr;
    delete m_pHomePage;
    m_pHomePage = nullptr;
    VideoTalkPersonDataManage::ReleaseInstance();
    m_pVideoTalkPersonData = nullptr;
    delete m_pDeviceToEmapInfoManager;
    m_pDeviceToEmapInfoManager = nullptr;
    delete m_pFishLinkCFGManage;
    m_pFishLinkCFGManage = nullptr;
    delete m_pMasterSlaveConfigManager;
    m_pMasterSlaveConfigManager = nullptr;
    delete m_pPicAccessCtrl;
    m_pPicAccessCtrl = nullptr;

    QContainManager::DestroyInstance();
    m_pContainManager = nullptr;
    SaveWindowLayout();
    // After the module windows that follow it, before the hub, the logic modules and the stores it uses.
    delete m_pACSEventIntake;
    m_pACSEventIntake = nullptr;

    if (m_pPluginManager) {
        m_pPluginManager->StopUIPlugins();
        m_pPluginManager->Stop();
        delete m_pPluginManager;
        m_pPluginManager = nullptr;
    }

    if (m_pSdkEntity)
        m_pSdkEntity->Release();
    if (m_pRenderComponent)
        m_pRenderComponent->UnInit();
    if (m_pRealStreamComponent)
        m_pRealStreamComponent->UnInit();
    if (m_pTalkStreamComponent)
        m_pTalkStreamComponent->UnInit();
    if (m_pDownloadComponent)
        m_pDownloadComponent->UnInit();
    if (m_pQueryComponent)
        m_pQueryComponent->DetachComponent();
    if (m_pRecordAccessComponent)
        m_pRecordAccessComponent->UnInit();
    if (m_pClientInitComponent)
        m_pClientInitComponent->UnInit();
    if (m_pPlaybackComponent)
        m_pPlaybackComponent->UnInit();

    AlarmEventManager::DestroyInstance();
    delete m_pSystemFileDeleter;
    m_pSystemFileDeleter = nullptr;

    // No pause for outside threads: each object released next leaves what calls it back itself, and the outside
    // libraries' observer lists wait for a delivery in progress; the SDK's hubs stopped above. A fixed second
    // here was a second of every exit, a desktop's logout included.

    delete m_pDevChlNumManager;
    m_pDevChlNumManager = nullptr;
    delete m_pRightManagerAnalyse;
    m_pRightManagerAnalyse = nullptr;
    delete m_pCardIssuer;
    m_pCardIssuer = nullptr;
    Cardix::ACHPersonIDReader::UnInstance();

    QSystemDeps::Instance().SdkGeneral = nullptr;
    QSystemDeps::Instance().DeviceTime = nullptr;
    ReleaseSdkAndModels();
    ReleaseRenderComponent();
    ReleaseIvsDrawComponent();
    ReleaseRealStreamComponent();
    ReleaseTalkStreamComponent();
    ReleaseClientComponents();

    delete m_pWndSplitConfig;
    m_pWndSplitConfig = nullptr;
    SaveTaskScheme();
    delete m_pTaskPlanSchemeManager;
    m_pTaskPlanSchemeManager = nullptr;

    if (!m_KeepDataFolders)
        RecreateDataFolders();
    BackupConfigFiles();
    CDebugLog::GetInstance()->UnInit();
    // The configuration folder stays this run's until the program entry lets go of it: an import waits
    // for the exit, and a start coming meanwhile must find the folder held.
    return 0;
}

void QTalClientApp::AddNotification(const QString& title, const QString& content, int kind)
{
    ShowKindNotification(title, content, kind);
}

bool QTalClientApp::InsertResource(const QString& path, int type)
{
    if (Stockra::CResourceManager::InsertResource(path.toUtf8().constData(), type, 0) == 0)
        return true;
    wkl::DPrintLog::instance()->Log("qtalclientapp", __LINE__, "QTalClientApp::InsertResource", "", 6,
                                    "%s InsertResource() failed, disk is full!", "QTalClientApp::InsertResource");
    if (QFile::exists(path))
        QFile::remove(path);
    return false;
}

int QTalClientApp::GetNormalSplitIndex(unsigned windowCount)
{
    switch (windowCount) {
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 9: return 4;
    case 13: return 5;
    case 16: return 6;
    case 20: return 7;
    case 25: return 8;
    case 36: return 9;
    case 49: return 10;
    case 64: return 11;
    default: return 0;
    }
}
