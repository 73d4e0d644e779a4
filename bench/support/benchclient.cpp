/*
 * Builds the client's modules step by step on one SDK entity and takes them down again. Start
 * loads the simulated site, creates the entity, then sets up the login, the log and the device
 * logic, and adds the recorder; its waits keep the event loop running. The pointers are also put
 * into the global QTalClientApp, which Stop clears. A failure comes back as text and leaves what
 * was built in place until Stop or the destructor runs.
 */
#include "support/benchclient.h"

#include <vector>

#include <QFile>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/ardentclientinit.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/benchsupport.h"

// What Stop needs to undo Start. The log component is deleted there by hand, while clientInit
// comes from the instance holder beside it and is only uninitialised.
struct BenchClient::Parts
{
    Nexa::CClientInitInstance clientInitInstance;
    Nexa::IClientInitComponent* clientInit = nullptr;
    Nexa::IClientLogSearchComponent* log = nullptr;
};

BenchClient::BenchClient() = default;

BenchClient::~BenchClient()
{
    Stop();
}

MeridLogic::IDeviceManager* BenchClient::Logic()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

QString BenchClient::Start(const QString& configDir, const QString& sitePath, const char* recorderName,
                           const char* recorderAddress, int waitMs)
{
    if (!Sim::Site::Instance()->LoadFile(sitePath))
        return Sim::Site::Instance()->LastError();
    Sim::Site::Instance()->Flush();

    // From here on Stop has work to do. Both pointers in Parts are set before the next early
    // return, so Stop can use them without a check.
    m_parts.reset(new Parts);
    QTalClientApp& client = TalClientApp();
    OrbSdk::ORBSDKFactory::SetConfigPath(QFile::encodeName(configDir).constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    client.m_pSdkUserManager =
        dynamic_cast<OrbSdk::IORBSDKUserManager*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_USERMANAGER));
    Nexa::IClientInitComponent* clientInit = m_parts->clientInitInstance.GetClientInitInstance();
    m_parts->clientInit = clientInit;
    clientInit->Init(m_entity);
    client.m_pClientInitComponent = clientInit;
    Nexa::IClientLogSearchComponent* log =
        Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    m_parts->log = log;
    log->Init((configDir + QStringLiteral("/log/")).toLocal8Bit().constData(), 0);
    client.m_pClientLogSearchComponent = log;
    Nexa::LoginUserInfo loginUser;
    // A zero from Login is not taken as the end of the login: the user is polled until
    // GetLoginUser gives zero too.
    if (clientInit->Login("orvessa", 9000, "admin", "") != 0 ||
        !Bench::WaitFor([&]() { return clientInit->GetLoginUser(&loginUser) == 0; }, waitMs))
        return QStringLiteral("the administrator did not log in");
    if (MeridLogic::MeridLogic::Instance()->Init(m_entity, "key") != 0)
        return QStringLiteral("the device logic did not start");
    client.m_pDeviceManager = Logic();
    Logic()->LoadOrganization((configDir + QStringLiteral("/Organization/Organization.xml")).toStdString());
    Logic()->LoadDevices();
    if (Logic()->AddDevice(1, recorderName, recorderAddress, 37777, "admin", "pw", 1, 0) != 0)
        return QStringLiteral("the recorder was refused");
    // Wants exactly one device, and that one online; a second device already in the configuration
    // would make this run into the timeout. The id is stored only on success, so on a first start
    // that fails here Recorder() stays -1.
    if (!Bench::WaitFor(
            [&]() {
                std::vector<int64_t> ids;
                if (Logic()->GetAllDevices(ids) != 0 || ids.size() != 1 || !Logic()->IsDeviceOnline(ids[0]))
                    return false;
                m_recorder = ids[0];
                return true;
            },
            waitMs))
        return QStringLiteral("the recorder did not come online");
    return QString();
}

void BenchClient::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!m_parts)
        return;
    QTalClientApp& client = TalClientApp();
    // The global pointers are cleared before their objects go, except that the entity outlives
    // them all: the device logic and the login component were initialised with it, so it is
    // released after both.
    client.m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    client.m_pClientLogSearchComponent = nullptr;
    client.m_pClientInitComponent = nullptr;
    client.m_pSdkUserManager = nullptr;
    m_parts->clientInit->UnInit();
    m_parts->log->UnInit();
    delete m_parts->log;
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_parts.reset();
    Sim::Site::Instance()->Reset();
}
