#include "View/SystemConfig/CompUI/qclosevaultor.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QTimer>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "System/qsystem.h"
#include "koina/configdirprocess.h"
#include "meridlogic/idevicemanager.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "os/osprocess.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kSoftwareNvrType = 14;
const int kPowerOffVersion = 0x30000;
const int kDecisionWaitMs = 3000;
const int kPollMs = 300;
const int kEventDeviceAdded = 1016;
const char kNvrAddress[] = "127.0.0.1";
const int kNvrPort = 37777;

MeridLogic::IDeviceManager* DeviceManager()
{
    return TalClientApp().m_pDeviceManager;
}
} // namespace

void LocalNvrInfo::Reset()
{
    version = -1;
    deviceId = -1;
    port = -1;
    online = false;
    address.clear();
    userName.clear();
    password.clear();
    loginResult = -1;
    addRequestId = -1;
    addFailed = false;
}

QCloseVAULTOR::QCloseVAULTOR(QObject* parent) : QThread(parent)
{
    m_pollTimer = new QTimer(this);
    if (MeridLogic::IDeviceManager* devices = DeviceManager())
        devices->AddObserver(this);
    m_localAddresses << QLatin1String(kNvrAddress);
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isNull())
            m_localAddresses << address.toString();
    }
    connect(this, &QCloseVAULTOR::SignalLogStr, this, &QCloseVAULTOR::OnLog);
    connect(this, &QCloseVAULTOR::SignalGetInfo, this, &QCloseVAULTOR::OnGetInfo);
    connect(m_pollTimer, &QTimer::timeout, this, &QCloseVAULTOR::OnTimer);
}

QCloseVAULTOR::~QCloseVAULTOR()
{
    if (MeridLogic::IDeviceManager* devices = DeviceManager())
        devices->RemoveObserver(this);
    Stop();
}

void QCloseVAULTOR::run()
{
    // A hand-over left from an earlier run (a poll that answered after that run had given up) is not this
    // run's decision.
    m_semaphore.tryAcquire(m_semaphore.available());
    if (!IsRunning()) {
        emit SignalLogStr(QStringLiteral("Is not running."), 1);
        return;
    }
    emit SignalGetInfo();
    if (!m_semaphore.tryAcquire(1, kDecisionWaitMs)) {
        KillProcesses();
        emit SignalLogStr(QStringLiteral("Wait for more than 3 seconds!"), 1);
        return;
    }
    if (m_stopRequested) {
        emit SignalLogStr(QStringLiteral("Be stoped."), 1);
        return;
    }
    CloseNvr();
}

bool QCloseVAULTOR::IsRunning()
{
    bool program = false;
    bool service = false;
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (!Koina::IsProcessOfOwnConfigDir(entry.th32ProcessID))
            continue;
        if (entry.szExeFile == LocalVaultorProgramName())
            program = true;
        else if (entry.szExeFile == LocalVaultorServiceName())
            service = true;
    }
    if (program && !service) {
        KillProcesses();
        emit SignalLogStr(QStringLiteral("Err vaultor exist along!"), 0);
        return false;
    }
    return service;
}

bool QCloseVAULTOR::KillProcesses()
{
    QMutexLocker lock(&m_killMutex);
    // The client ends the programs itself: their end is not one to tell the operator of.
    LocalVaultorStartWatch::ForgetAll();
    bool opened = false;
    QStringList errors;
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        // Only the NVR's own programs: a process whose name merely contains theirs is left alone.
        if (!IsLocalVaultorProcessName(entry.szExeFile) || !Koina::IsProcessOfOwnConfigDir(entry.th32ProcessID))
            continue;
        Os::ProcessHandle process = Os::OpenProcess(entry.th32ProcessID);
        if (!process)
            continue;
        opened = true;
        if (!Os::TerminateProcess(process, 0))
            errors << QStringLiteral("Err close %1 failed!").arg(entry.szExeFile);
        Os::CloseHandle(process);
    }
    for (const QString& error : errors)
        emit SignalLogStr(error, 0);
    return opened;
}

void QCloseVAULTOR::OnGetInfo()
{
    MeridLogic::IDeviceManager* devices = DeviceManager();
    if (!devices) {
        Stop();
        return;
    }
    std::vector<int64_t> ids;
    if (devices->GetAllDevices(ids) != 0) {
        Stop();
        return;
    }
    bool matched = false;
    for (int64_t id : ids) {
        MeridLogic::IDevice* device = devices->GetDevice(id);
        if (!device)
            continue;
        const int type = device->GetType();
        const QString address = QString::fromStdString(device->GetAddress());
        const int port = device->GetPort();
        const QString user = QString::fromStdString(device->GetUserName());
        const QString password = QString::fromStdString(device->GetPassword());
        const bool online = device->IsOnline();
        device->Release();
        if (!m_localAddresses.contains(address))
            continue;
        // Another device of this computer is no NVR: it must never get the NVR's power-off.
        if (type != kSoftwareNvrType) {
            emit SignalLogStr(QStringLiteral("Local device ip: %1 is not vaultor. Type: %2.").arg(address).arg(type), 1);
            continue;
        }
        m_info.deviceId = id;
        m_info.port = port;
        m_info.address = address;
        m_info.userName = user;
        m_info.password = password;
        m_info.online = online;
        matched = true;
        break;
    }

    if (!matched) {
        emit SignalLogStr(QStringLiteral("Device is not exist."), 1);
        const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
        m_info.port = kNvrPort;
        m_info.address = QLatin1String(kNvrAddress);
        m_info.userName = config.LocalNvrLoginUser;
        m_info.password = config.LocalNvrLoginPassword;
        m_info.addRequestId = devices->AddDevice(1, m_info.address.toStdString(), m_info.address.toStdString(),
                                                 static_cast<uint32_t>(m_info.port), m_info.userName.toStdString(),
                                                 m_info.password.toStdString(), 1, 0);
        m_pollTimer->start(kPollMs);
        return;
    }

    emit SignalLogStr(QStringLiteral("Local device ip: %1:%2.").arg(m_info.address).arg(m_info.port), 1);
    if (!m_info.online) {
        emit SignalLogStr(QStringLiteral("Device is exist but is not online."), 1);
        m_info.loginResult = devices->LoginDevice(m_info.deviceId);
        m_pollTimer->start(kPollMs);
        return;
    }
    if (GetVersion() != 0) {
        emit SignalLogStr(QStringLiteral("Device is exist and online.But version is not acquired."), 1);
        KillProcesses();
        Stop();
        return;
    }
    emit SignalLogStr(QStringLiteral("Device is exist and online.And version is acquired."), 1);
    m_semaphore.release();
}

void QCloseVAULTOR::OnTimer()
{
    if (m_info.addFailed) {
        emit SignalLogStr(QStringLiteral("Add device failed."), 1);
        m_pollTimer->stop();
        Stop();
        return;
    }
    if (m_info.deviceId != -1 && GetVersion() == 0) {
        m_pollTimer->stop();
        m_semaphore.release();
    }
}

int QCloseVAULTOR::GetVersion()
{
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    if (!service)
        return -1;
    auto* query = new OrbSdk::DevConfig_Device(2, std::to_string(m_info.deviceId.load()), true);
    const int result = service->GetNvrConfig(query);
    if (result != 0) {
        emit SignalLogStr(QStringLiteral("Get version failed."), 1);
    } else {
        emit SignalLogStr(QStringLiteral("Get version successed."), 1);
        m_info.version = query->stuInfo.nVersion;
    }
    delete query;
    return result;
}

void QCloseVAULTOR::CloseNvr()
{
    if (m_info.version < kPowerOffVersion) {
        KillProcesses();
        emit SignalLogStr(QStringLiteral("Oleder version closed."), 1);
        return;
    }
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = m_info.deviceId;
    login.strAddress = m_info.address.toStdString();
    login.nPort = m_info.port;
    login.strUser = m_info.userName.toStdString();
    login.strPassword = m_info.password.toStdString();
    auto* request = new OrbSdk::DevConfigEx_VAULTORPowerOff(login, true);
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    const int result = config ? config->SetDevConfigEx(request) : -1;
    if (result != 0) {
        KillProcesses();
        emit SignalLogStr(QStringLiteral("ERR Close Vaultor service failed!"), 0);
    } else {
        emit SignalLogStr(QStringLiteral("New version closed."), 1);
    }
    request->Release();
}

void QCloseVAULTOR::Stop()
{
    if (isRunning()) {
        m_stopRequested = true;
        m_semaphore.release();
        wait();
    }
    m_pollTimer->stop();
    m_info.Reset();
    m_stopRequested = false;
}

int QCloseVAULTOR::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_eventId != kEventDeviceAdded)
        return 0;
    if (event->m_result != 0) {
        m_info.addFailed = true;
        return 0;
    }
    const int request = m_info.addRequestId;
    if (request != -1 && request == event->m_requestId)
        m_info.deviceId = static_cast<const MeridLogic::DeviceAddedEvent*>(event)->m_deviceId;
    return 0;
}

int QCloseVAULTOR::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void QCloseVAULTOR::OnLog(QString text, int level)
{
    // The text is an argument, never a format.
    if (level == 0)
        WKL_LOG(6, "%s", text.toUtf8().constData());
}
