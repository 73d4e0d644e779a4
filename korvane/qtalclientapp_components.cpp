#include "qtalclientapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <string>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "ClientInitCtrl/clientinitctrlimp.h"
#include "ClientInitCtrl/iclientinitctrlcomponent.h"
#include "DeviceManager/devchlnumdefinedmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "System/systemfiledeleter.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/damagedstorenotes.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/attuserrightdatamodule.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "misc/cardixcardissuer.h"
#include "misc/cardixpersonidreader.h"
#include "misc/rivulet.h"
#include "misc/stockraresourcemanager.h"
#include "nexa/ardentclientinit.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/tiltorptz.h"
#include "nexa/voxentalkstream.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"
#include "orbsdk/orbsdkfactory.h"
#include "wkl/dtime.h"

namespace {
template <class Module>
Module* FetchModule(OrbSdk::IORBSDKEntity* entity, int number)
{
    return entity ? dynamic_cast<Module*>(entity->GetModule(number)) : nullptr;
}

template <class Module>
Module* FetchLogic(int number)
{
    return dynamic_cast<Module*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(number));
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string Local8(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}
} // namespace

int QTalClientApp::InitSdkAndModels()
{
    QSystem* system = QSystem::GetInstance();
    const SystemConfigInfo_t& config = system->m_SystemConfig;

    OrbSdk::ORBSDKFactory::SetConfigPath(Local8(GetConfigDirectory()).c_str());
    m_pSdkEntity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_pSdkGeneral = FetchModule<OrbSdk::IORBSDKGeneral>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_GENERAL);
    m_pSdkAlarm = FetchModule<OrbSdk::IORBSDKAlarm>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_ALARM);
    if (m_pSdkEntity)
        m_pSdkEntity->SetAutoLogin(config.AutoLoginDevices != 0);
    Stockra::CResourceManager::Instance();

    InitLogicModules();
    CreateTreeModels();

    if (m_pDeviceManager) {
        m_pDevChlNumManager = new DevChlNumDefinedManager(nullptr);
        m_pDevChlNumManager->ReadFromXml();
    }

    if (!m_pACSUserDataManager)
        m_pACSUserDataManager = new MeridModel::ACSUserDataManager(nullptr);
    if (m_pACSUserDataManager) {
        // A folder in the file's place the store's check has told, with what to do.
        if (m_pACSUserDataManager->InitDatabase() != 0 && !QFileInfo(m_pACSUserDataManager->DatabasePath()).isDir())
            Facetta::DamagedStores::Note(
                QCoreApplication::translate("QTalClientApp",
                                            "The access-control database %1 could not be opened (another program "
                                            "may hold it). Persons, departments, cards and their authority cannot "
                                            "be shown or saved until the client is started again with the file "
                                            "free.")
                    .arg(QDir::toNativeSeparators(m_pACSUserDataManager->DatabasePath())));
        m_pACSUserDataManager->InitPersonIDAndCardNoFromDB();
        m_pACSUserDataManager->InitDepFromDepTable();
        m_pACSUserDataManager->SetLanguage(system->m_SettingsInfo.LanguageCode);
        m_pACSUserDataManager->GetAttendanceRightDataModule()->Init(m_pDeviceManager, m_pAccessControl,
                                                                     m_pACSUserDataManager);
        int type = 0;
        int number = 0;
        QString text;
        if (!m_pACSUserDataManager->GetCardIssuerType(type, text, number))
            m_pACSUserDataManager->SetCardIssuerType(type, text, number);
    }

    if (!m_pCardIssuer)
        m_pCardIssuer = new Cardix::CardIssuer();
    Cardix::ACHPersonIDReader::Instance()->SetSDKEntity(m_pSdkEntity);

    if (!m_pRightManagerAnalyse)
        m_pRightManagerAnalyse = new RightManagerAnalyse(m_pDeviceManager, m_pACSTreeModelExpand,
                                                         m_pACSUserDataManager, m_pAccessControl);
    if (m_pRightManagerAnalyse)
        m_pRightManagerAnalyse->InitDatabase(nullptr);

    if (!m_pVideoTalkPersonData)
        m_pVideoTalkPersonData = VideoTalkPersonDataManage::Instance(
            VideoTalkPersonServices{m_pDeviceManager, m_pVideoTalkManager, m_pCardIssuer});

    if (m_pSdkGeneral) {
        const int64_t now = wkl::DTime::GetTime() / 1000;
        m_pSdkGeneral->SetAlarmQueryStart(now - int64_t(config.LogHoldTime) * 86400);
        m_pSdkGeneral->SetSdkParam(0, config.NetAbility);
    }

    char ivsPath[260];
    QStringToAnsiBuffer(config.IvsPath, ivsPath, sizeof ivsPath);
    CreateMultiLevelDir(ivsPath);
    if (m_pSdkAlarm)
        m_pSdkAlarm->SetIvsPath(ivsPath);
    if (m_pSdkGeneral)
        m_pSdkGeneral->SetSdkParam(1, 0);

    m_pSdkNvrService = FetchModule<OrbSdk::IORBSDKNvrService>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_NVRSERVICE);
    m_pSdkUserManager = FetchModule<OrbSdk::IORBSDKUserManager>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_USERMANAGER);
    m_pSdkDevConfig = FetchModule<OrbSdk::IORBSDKDevConfig>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_DEVCONFIG);
    if (m_pSdkDevConfig)
        m_pSdkDevConfig->EnableConfigLog(system->m_SettingsInfo.EnableDevconfigLog);
    if (m_pRightManagerAnalyse)
        m_pRightManagerAnalyse->SetDoorDialogServices(
            m_pSdkDevConfig, [this](const QString& title, const QString& content, int kind) {
                AddNotification(title, content, kind);
            });
    m_pSdkRecord = FetchModule<OrbSdk::IORBSDKRecord>(m_pSdkEntity, OrbSdk::ORBSDK_MODULE_RECORD);
    return 0;
}

int QTalClientApp::InitLogicModules()
{
    QSystem* system = QSystem::GetInstance();
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    const QByteArray key = GetPCValue();
    logic->Init(m_pSdkEntity, key.constData());

    m_pDeviceManager = FetchLogic<MeridLogic::IDeviceManager>(1);
    if (!m_pDeviceManager)
        return -1;

    struct DefaultName
    {
        const char* key;
        const char* source;
    };
    static const DefaultName kDefaultNames[] = {
        {"DefaultGroup", QT_TRANSLATE_NOOP("QObject", "DefaultGroup")},
        {"DefaultRegion", QT_TRANSLATE_NOOP("QObject", "DefaultRegion")},
        {"Alarm in", QT_TRANSLATE_NOOP("QObject", "Alarm In")},
        {"Alarm out", QT_TRANSLATE_NOOP("QObject", "Alarm Out")},
        {"Door", QT_TRANSLATE_NOOP("QObject", "Door")},
    };
    for (const DefaultName& name : kDefaultNames)
        m_pDeviceManager->SetDefaultName(name.key, Utf8(QCoreApplication::translate("QObject", name.source)));

    m_pDeviceManager->SetP2PServer(Utf8(system->m_SettingsInfo.P2PServer));
    m_pDeviceManager->SetNimboServer(Utf8(system->m_SettingsInfo.NimboServer));
    m_pDeviceManager->LoadDevices();
    if (system->m_SettingsInfo.LanguageCode != QLatin1String("zh_cn"))
        m_pDeviceManager->SetForeignLanguage(true);

    QString supported;
    QString notSupported;
    system->GetDevVersionLists(supported, notSupported);
    m_pDeviceManager->SetDeviceVersionFilter(Utf8(supported), Utf8(notSupported));

    m_pDevConfigManager = FetchLogic<MeridLogic::IDevConfigManager>(2);
    if (m_pDevConfigManager)
        m_pDevConfigManager->SetDeviceManager(m_pDeviceManager);
    m_pAlarmManager = FetchLogic<MeridLogic::IAlarmManager>(3);
    if (m_pAlarmManager)
        m_pAlarmManager->SetDeviceManager(m_pDeviceManager);
    m_pVideoWallManager = FetchLogic<MeridLogic::IVideoWallManager>(4);
    if (m_pVideoWallManager)
        m_pVideoWallManager->SetDeviceManager(m_pDeviceManager);
    m_pVideoTalkManager = FetchLogic<MeridLogic::IVideoTalkManager>(5);
    if (m_pVideoTalkManager)
        m_pVideoTalkManager->SetDeviceManager(m_pDeviceManager);
    m_pAccessControl = FetchLogic<MeridLogic::IAccessControl>(6);
    if (m_pAccessControl) {
        m_pAccessControl->SetDataPath(Utf8(GetConfigFilePath(QString())), std::string());
        m_pAccessControl->SetDeviceManager(m_pDeviceManager);
    }

    RTP_Init();
    m_pDeviceManager->SetAutoLogin(system->m_SystemConfig.AutoLoginDevices != 0);
    m_pDeviceManager->LoadOrganization(Local8(GetConfigDirectory() + QStringLiteral("/Organization/Organization.xml")));
    return 0;
}

void QTalClientApp::ReportDeviceListState()
{
    // The device list's word joins what the other stores noted while they were read, in one box.
    NoteDeviceListState();
    ShowDamagedStoreNotes();
    // Stores opened from now on (the access records with the first search, a page's own store) tell the
    // operator when they leave their note.
    ShowLateDamagedStoreNotes();
}

void QTalClientApp::NoteDeviceListState()
{
    if (!m_pDeviceManager)
        return;
    std::string setAside;
    const int state = m_pDeviceManager->GetDeviceListState(setAside);
    const QString path = QDir::toNativeSeparators(QString::fromLocal8Bit(setAside.c_str()));
    QString text;
    switch (state) {
    case MeridLogic::DeviceListRestored:
        text = QCoreApplication::translate("QTalClientApp", "The device list could not be read. It was kept as "
                                                            "%1, and the devices were restored from its backup copy.")
                   .arg(path);
        break;
    case MeridLogic::DeviceListStartedEmpty:
        text = QCoreApplication::translate("QTalClientApp", "The device list could not be read and has no usable "
                                                            "backup copy. It was kept as %1; the device list "
                                                            "starts empty.")
                   .arg(path);
        break;
    case MeridLogic::DeviceListNotSetAside:
        text = QCoreApplication::translate("QTalClientApp", "The device list %1 could not be read. Changes to the "
                                                            "device list are not saved until the file is mended "
                                                            "or removed.")
                   .arg(path);
        break;
    default:
        return;
    }
    Facetta::DamagedStores::Note(text);
}

int QTalClientApp::CreateTreeModels()
{
    if (!m_pDeviceManager)
        return 0;
    m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_pDeviceManager, 1, nullptr);
    m_pRegionTreeModel = new MeridModel::RegionTreeModel(m_pDeviceManager, 1, nullptr);
    m_pACSTreeModelExpand = new MeridModel::ACSTreeModelExpand(m_pDeviceManager, m_pAccessControl, m_pAlarmManager, nullptr);
    return 0;
}

int QTalClientApp::InitClientComponents()
{
    if (!m_pClientInitInstance) {
        m_pClientInitInstance = new Nexa::CClientInitInstance();
        m_pClientInitComponent = m_pClientInitInstance->GetClientInitInstance();
        if (!m_pClientInitComponent) {
            delete m_pClientInitInstance;
            m_pClientInitInstance = nullptr;
            return -1;
        }
        if (m_pClientInitComponent->Init(m_pSdkEntity) != 0) {
            m_pClientInitComponent = nullptr;
            delete m_pClientInitInstance;
            m_pClientInitInstance = nullptr;
            return -1;
        }
    }

    AlarmEventManager::CreateInstance();

    if (!m_pSystemFileDeleter) {
        m_pSystemFileDeleter = new SystemFileDeleter(m_pDeviceManager, nullptr);
        m_pSystemFileDeleter->DelayDeleteAll();
    }

    const std::string logFolder = Local8(GetConfigDirectory() + QStringLiteral("/log/"));
    Nexa::ILogDBHandler* logHandler = Nexa::CLogHandlerInstance::InitLogDBHandler();
    if (!m_pClientLogSearchComponent) {
        m_pClientLogSearchComponent = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(logHandler);
        if (m_pClientLogSearchComponent)
            m_pClientLogSearchComponent->Init(logFolder.c_str(), 0);
    }
    if (!m_pDevLogSearchInstance) {
        m_pDevLogSearchInstance = new Nexa::CDevLogSearchInstance();
        m_pDevLogSearchComponent = m_pDevLogSearchInstance->CreateDevLogSearchComponent(logHandler);
        if (m_pDevLogSearchComponent)
            m_pDevLogSearchComponent->Init(logFolder.c_str(), 0);
    }

    if (!m_pClientInitCtrlImp || !m_pClientInitCtrl) {
        if (!m_pClientInitCtrlImp)
            m_pClientInitCtrlImp = new CClientInitCtrlImp();
        m_pClientInitCtrlImp->Create(nullptr);
        m_pClientInitCtrl = m_pClientInitCtrlImp->GetComponent();
        if (!m_pClientInitCtrl)
            return -1;
        // The skin folder's name is case-exact here: "Skin", as the program folder holds it.
        const std::string skin = Utf8(QDir::currentPath() + QStringLiteral("/Skin/theme1/login"));
        m_pClientInitCtrl->SetSkinPath(skin.c_str());
        m_pClientInitCtrl->SetClientInitComponent(m_pClientInitComponent);
    }

    if (!m_pPtzInstance) {
        m_pPtzInstance = new Nexa::CPtzInstance();
        m_pPtzComponent = m_pPtzInstance->CreateIPtzComponent();
        if (m_pPtzComponent)
            m_pPtzComponent->Init(m_pSdkEntity);
    }

    const std::string resourceFolder = Local8(GetConfigDirectory() + QStringLiteral("/LocalRes/"));
    Nexa::IDBHandler* picHandler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    if (!m_pPicAccessComponent) {
        m_pPicAccessComponent = Nexa::CPicAccessImp::CreatePicAccessComponent(picHandler);
        if (m_pPicAccessComponent)
            m_pPicAccessComponent->Init(m_pRenderComponent, resourceFolder.c_str(), 0);
    }

    if (!m_pQueryComponent) {
        m_pQueryComponent = new Nexa::CQueryComponent();
        // The record search of the playback tab needs it attached before any live view is opened.
        m_pQueryComponent->SetPSdkPlayBack(m_pSdkEntity);
    }

    if (!m_pRecordAccessInstance)
        m_pRecordAccessInstance = new Nexa::CRecordAccessInstance();
    if (!m_pRecordAccessComponent) {
        m_pRecordAccessComponent = m_pRecordAccessInstance->CreateRecordAccessComponent(picHandler);
        if (!m_pRecordAccessComponent) {
            delete m_pRecordAccessInstance;
            m_pRecordAccessInstance = nullptr;
            return -1;
        }
        m_pRecordAccessComponent->Init(resourceFolder.c_str(), 0);
        m_pRecordAccessComponent->SetMaxRecordTime(QSystem::GetInstance()->m_SystemConfig.MaxRecordTime);
    }

    if (!m_pPlaybackInstance) {
        m_pPlaybackInstance = new Nexa::CPlaybackInstance();
        m_pPlaybackComponent = m_pPlaybackInstance->CreatePlaybackInstance();
        if (m_pPlaybackComponent)
            m_pPlaybackComponent->Init(m_pSdkEntity, m_pQueryComponent);
    }

    if (!m_pDownloadInstance) {
        m_pDownloadInstance = new Nexa::CDownloadInstance();
        m_pDownloadComponent = m_pDownloadInstance->CreateDownloadInstance();
        if (m_pDownloadComponent)
            m_pDownloadComponent->Init(m_pPlaybackComponent);
    }
    return 0;
}

int QTalClientApp::InitRealStreamComponent()
{
    if (m_pRealStreamInstance)
        return 0;
    m_pRealStreamInstance = new Nexa::CRealStreamInstance();
    m_pRealStreamComponent = m_pRealStreamInstance->CreateRealStreamInstance();
    if (m_pRealStreamComponent)
        m_pRealStreamComponent->Init(m_pSdkEntity);
    return 0;
}

int QTalClientApp::InitTalkStreamComponent()
{
    if (m_pTalkStreamInstance)
        return 0;
    m_pTalkStreamInstance = new Nexa::CTalkStreamInstance();
    m_pTalkStreamComponent = m_pTalkStreamInstance->CreateTalkStreamInstance();
    if (m_pTalkStreamComponent) {
        m_pTalkStreamComponent->Init(m_pSdkEntity);
        m_pTalkStreamComponent->SetAudioFormat(1, 2, 16, 8000);
        m_pTalkStreamComponent->SetTimeout(5000);
    }
    return 0;
}

int QTalClientApp::InitRenderComponent()
{
    if (m_pRenderInstance)
        return 0;
    m_pRenderInstance = new Nexa::CRenderInstance();
    m_pRenderComponent = m_pRenderInstance->CreateRenderInstance();
    if (m_pRenderComponent)
        m_pRenderComponent->Init();
    return 0;
}

int QTalClientApp::InitIvsDrawComponent()
{
    if (m_pIvsDrawInstance)
        return 0;
    m_pIvsDrawInstance = new Nexa::CIvsDrawInstance();
    m_pIvsDrawComponent = m_pIvsDrawInstance->CreateIvsDrawInstance();
    if (m_pIvsDrawComponent) {
        char enter[256];
        char exit[256];
        QStringToAnsiBuffer(QCoreApplication::translate("QObject", "Enter"), enter, sizeof enter);
        QStringToAnsiBuffer(QCoreApplication::translate("QObject", "Exit"), exit, sizeof exit);
        m_pIvsDrawComponent->SetEnterExitText(enter, exit);
    }
    return 0;
}

int QTalClientApp::ReleaseSdkAndModels()
{
    StopShowingLateDamagedStoreNotes();
    DestroyTreeModels();
    UninitLogicModules();
    if (m_pSdkEntity) {
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_pSdkEntity);
        m_pSdkEntity = nullptr;
        m_pSdkGeneral = nullptr;
        m_pSdkUserManager = nullptr;
        m_pSdkAlarm = nullptr;
        m_pSdkNvrService = nullptr;
        m_pSdkDevConfig = nullptr;
        m_pSdkRecord = nullptr;
    }
    Stockra::CResourceManager::UnInstance();
    return 0;
}

int QTalClientApp::UninitLogicModules()
{
    RTP_UnInit();
    MeridLogic::MeridLogic::Instance()->UnInit();
    MeridLogic::MeridLogic::UnInstance();
    // The library frees its modules with it; nothing may reach them any more.
    m_pDeviceManager = nullptr;
    m_pDevConfigManager = nullptr;
    m_pAlarmManager = nullptr;
    m_pVideoWallManager = nullptr;
    m_pVideoTalkManager = nullptr;
    m_pAccessControl = nullptr;
    return 0;
}

int QTalClientApp::DestroyTreeModels()
{
    delete m_pGroupTreeModel;
    m_pGroupTreeModel = nullptr;
    delete m_pRegionTreeModel;
    m_pRegionTreeModel = nullptr;
    delete m_pACSTreeModelExpand;
    m_pACSTreeModelExpand = nullptr;
    delete m_pACSUserDataManager;
    m_pACSUserDataManager = nullptr;
    return 0;
}

int QTalClientApp::ReleaseClientComponents()
{
    if (m_pDownloadInstance) {
        delete m_pDownloadInstance;
        m_pDownloadInstance = nullptr;
        m_pDownloadComponent = nullptr;
    }
    if (m_pPlaybackInstance) {
        delete m_pPlaybackInstance;
        m_pPlaybackInstance = nullptr;
        m_pPlaybackComponent = nullptr;
    }
    if (m_pRecordAccessInstance) {
        delete m_pRecordAccessInstance;
        m_pRecordAccessInstance = nullptr;
        m_pRecordAccessComponent = nullptr;
    }
    delete m_pQueryComponent;
    m_pQueryComponent = nullptr;
    m_pPicAccessComponent = nullptr;
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    if (m_pClientLogSearchComponent) {
        m_pClientLogSearchComponent->UnInit();
        delete m_pClientLogSearchComponent;
        m_pClientLogSearchComponent = nullptr;
    }
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    if (m_pPtzInstance) {
        delete m_pPtzInstance;
        m_pPtzInstance = nullptr;
        m_pPtzComponent = nullptr;
    }
    // The login dialog leaves the component's listeners as it goes: it goes first.
    if (m_pClientInitCtrlImp) {
        delete m_pClientInitCtrlImp;
        m_pClientInitCtrlImp = nullptr;
        m_pClientInitCtrl = nullptr;
    }
    if (m_pClientInitInstance) {
        delete m_pClientInitInstance;
        m_pClientInitInstance = nullptr;
        m_pClientInitComponent = nullptr;
    }
    return 0;
}

int QTalClientApp::ReleaseRealStreamComponent()
{
    if (m_pRealStreamInstance) {
        delete m_pRealStreamInstance;
        m_pRealStreamInstance = nullptr;
        m_pRealStreamComponent = nullptr;
    }
    return 0;
}

int QTalClientApp::ReleaseTalkStreamComponent()
{
    if (m_pTalkStreamInstance) {
        delete m_pTalkStreamInstance;
        m_pTalkStreamInstance = nullptr;
        m_pTalkStreamComponent = nullptr;
    }
    return 0;
}

int QTalClientApp::ReleaseRenderComponent()
{
    if (m_pRenderInstance) {
        delete m_pRenderInstance;
        m_pRenderInstance = nullptr;
        m_pRenderComponent = nullptr;
    }
    return 0;
}

int QTalClientApp::ReleaseIvsDrawComponent()
{
    if (m_pIvsDrawInstance) {
        delete m_pIvsDrawInstance;
        m_pIvsDrawInstance = nullptr;
        m_pIvsDrawComponent = nullptr;
    }
    return 0;
}
