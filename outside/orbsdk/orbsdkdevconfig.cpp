// The device-configuration module of the SDK entity: configuration records answered from the simulated
// site on the module's own worker thread.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QtGlobal>
#include <QString>

#include "orbsdk/localnvrlink.h"
#include "orbsdk/localnvrrecords.h"
#include "orbsdk/orbsdkdevconfigex.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
const int kAnswerDelayMs = 5;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// An answer that holds its record until every callback has seen it.
class DevConfigAnswer : public ORBSDKCBMessage
{
public:
    wkl::DRefPtr<DevConfigEx_Base> record;
};

bool ParseTime(const wkl::DStr& text, int64_t* secs)
{
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(text.c_str()), QLatin1String(kTimeFormat));
    if (!at.isValid())
        return false;
    *secs = at.toSecsSinceEpoch();
    return true;
}

void ClearItems(DevConfigEx_Log* record)
{
    record->nCount = 0;
    for (DevConfigEx_LogItem& item : record->items)
        item = DevConfigEx_LogItem();
}
} // namespace

CORBSDKDevConfig::CORBSDKDevConfig(const CORBSDKDevManager* devManager)
    : CModuleBase<IORBSDKDevConfig>(ORBSDK_MODULE_DEVCONFIG, "orbsdk-devconfig"), m_devManager(devManager)
{
}

CORBSDKDevConfig::~CORBSDKDevConfig()
{
    Stop();
}

void CORBSDKDevConfig::Stop()
{
    Sim::Dispatcher* worker = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        worker = m_worker.get();
    }
    if (worker)
        worker->Stop();
    Hub().Stop();
}

int CORBSDKDevConfig::GetDevConfigEx(DevConfigEx_Base* record)
{
    if (record && record->GetType() != DevConfigEx_Type_Log)
        return ExchangeLocalNvr(record, false);
    if (!record)
        return -1;
    auto* log = static_cast<DevConfigEx_Log*>(record);
    // The worker's task holds a reference, so a record its owner gives up meanwhile stays valid.
    wkl::DRefPtr<DevConfigEx_Base> held(record);
    const int delay = log->nState == 0 ? Sim::Site::LoginDelayMs() : kAnswerDelayMs;
    const bool posted = PostToWorker(delay, [this, held, log] {
        auto answer = std::make_shared<DevConfigAnswer>();
        answer->nMsgType = ORBSDK_MSG_DEVCONFIG;
        answer->nSubType = held->GetType();
        answer->nResult = AnswerLog(log) ? 0 : -1;
        answer->record = held;
        answer->pData = held.get();
        Hub().Post(answer);
    });
    return posted ? 0 : -1;
}

int CORBSDKDevConfig::SetDevConfigEx(DevConfigEx_Base* record)
{
    if (record && record->GetType() != DevConfigEx_Type_VaultorPowerOff && record->GetType() != DevConfigEx_Type_Log)
        return ExchangeLocalNvr(record, true);
    if (!record || record->GetType() != DevConfigEx_Type_VaultorPowerOff)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return -1;
    }
    const DevLogin_Info& login = record->stuLogin;
    if (LocalNvrLink::IsLocalNvr(login.strAddress.str(), login.nPort)) {
        LocalNvrLink::Request powerOff = LocalNvrLink::For(login.strUser.str(), login.strPassword.str(),
                                                           QStringLiteral("DevConfigEx_VAULTORPowerOff"));
        powerOff.set = true;
        const int result = LocalNvrLink::Exchange(powerOff, nullptr);
        record->nErrorCode = result == 0 ? 0
                             : result == LocalNvrLink::kNoAnswer ? DEVCONFIG_ERROR_NO_ANSWER
                                                                 : DEVCONFIG_ERROR_NOT_AUTHORISED;
        return result == 0 ? 0 : -1;
    }
    if (!Sim::Site::Instance()->PowerOffNvr(login.strAddress.str(), login.nPort, login.strUser.str(),
                                            login.strPassword.str())) {
        record->nErrorCode = DEVCONFIG_ERROR_NO_ANSWER;
        return -1;
    }
    record->nErrorCode = 0;
    return 0;
}

int CORBSDKDevConfig::ExchangeLocalNvr(DevConfigEx_Base* record, bool set)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return -1;
    }
    const QString name = LocalNvrRecords::Name(*record);
    const DevLogin_Info& login = record->stuLogin;
    if (name.isEmpty() || !LocalNvrLink::IsLocalNvr(login.strAddress.str(), login.nPort)) {
        record->nErrorCode = DEVCONFIG_ERROR_NO_ANSWER;
        return -1;
    }
    LocalNvrLink::Request request =
        LocalNvrLink::For(login.strUser.str(), login.strPassword.str(), name, LocalNvrRecords::Channel(*record));
    request.set = set;
    if (set)
        request.fields = LocalNvrRecords::Encode(*record);
    QJsonObject fields;
    const int result = LocalNvrLink::Exchange(request, &fields);
    if (result != 0) {
        record->nErrorCode = result == LocalNvrLink::kNoAnswer ? DEVCONFIG_ERROR_NO_ANSWER : DEVCONFIG_ERROR_NOT_AUTHORISED;
        return result;
    }
    record->nErrorCode = 0;
    if (!set && !LocalNvrRecords::Decode(fields, record))
        return -1;
    return 0;
}

int CORBSDKNvrService::Exchange(DevConfig_Base* record, bool set)
{
    if (!record || !m_devManager)
        return -1;
    char* end = nullptr;
    const long long id = std::strtoll(record->szDeviceId, &end, 10);
    SdkDevice_Info device;
    if (end == record->szDeviceId || *end != '\0' || m_devManager->GetDevice(id, &device) != 0)
        return -1;
    if (LocalNvrLink::IsLocalNvr(device.strAddress.str(), device.nPort)) {
        LocalNvrLink::Request request = LocalNvrLink::For(device.strUser.str(), device.strPassword.str(),
                                                          LocalNvrRecords::Name(*record), LocalNvrRecords::Channel(*record));
        request.set = set;
        if (set)
            request.fields = LocalNvrRecords::Encode(*record);
        QJsonObject fields;
        const int result = LocalNvrLink::Exchange(request, &fields);
        if (result != 0)
            return result;
        if (!set && !LocalNvrRecords::Decode(fields, record))
            return -1;
        return 0;
    }
    // Software NVRs of the simulated site answer their version only.
    int version = 0;
    if (set || record->GetType() != DevConfig_Type_Device
        || !Sim::Site::Instance()->NvrVersion(device.strAddress.str(), device.nPort, device.strUser.str(), device.strPassword.str(), &version))
        return -1;
    static_cast<DevConfig_Device*>(record)->stuInfo.nVersion = version;
    return 0;
}

int CORBSDKNvrService::GetNvrConfig(DevConfig_Base* record)
{
    return Exchange(record, false);
}

int CORBSDKNvrService::SetNvrConfig(DevConfig_Base* record)
{
    return Exchange(record, true);
}

bool CORBSDKDevConfig::AnswerLog(DevConfigEx_Log* record)
{
    ClearItems(record);
    record->nErrorCode = 0;
    switch (record->nState) {
    case 0: {
        record->m_found.clear();
        record->m_sent = 0;
        record->m_open = false;
        const DevLogin_Info& login = record->stuLogin;
        const int code = Sim::Site::Instance()->CheckLogin(login.strAddress.str(), login.nPort, login.strUser.str(),
                                                           login.strPassword.str());
        Sim::DeviceRecord device;
        if (code != Sim::LoginOk) {
            const bool refused = code == Sim::LoginPasswordError || code == Sim::LoginUserNotExist
                                 || code == Sim::LoginLocked;
            record->nErrorCode = refused ? DEVCONFIG_ERROR_NOT_AUTHORISED : DEVCONFIG_ERROR_NO_ANSWER;
            return false;
        }
        int64_t from = 0;
        int64_t to = 0;
        if (!ParseTime(record->strStartTime, &from) || !ParseTime(record->strEndTime, &to)
            || !Sim::Site::Instance()->FindByAddress(login.strAddress.str(), login.nPort, &device)) {
            record->nErrorCode = DEVCONFIG_ERROR_NO_ANSWER;
            return false;
        }
        for (const Sim::DeviceLogEntry& entry :
             Sim::Site::Instance()->DeviceLog(device.serialNumber, from, to, record->strLogType.str())) {
            DevConfigEx_LogItem item;
            item.strTime = QDateTime::fromSecsSinceEpoch(entry.timeSecs)
                               .toString(QLatin1String(kTimeFormat))
                               .toStdString();
            item.strType = entry.type;
            item.strUser = entry.user;
            item.strDetail = entry.detail;
            record->m_found.push_back(std::move(item));
        }
        record->m_open = true;
        break;
    }
    case 1:
        if (!record->m_open) {
            record->nErrorCode = DEVCONFIG_ERROR_NO_ANSWER;
            return false;
        }
        break;
    case 2:
        record->m_found.clear();
        record->m_sent = 0;
        record->m_open = false;
        return true;
    default:
        record->nErrorCode = DEVCONFIG_ERROR_NO_ANSWER;
        return false;
    }
    const size_t count = std::min<size_t>(DevConfigEx_Log::kMaxItems, record->m_found.size() - record->m_sent);
    for (size_t i = 0; i < count; ++i)
        record->items[i] = record->m_found[record->m_sent + i];
    record->m_sent += count;
    record->nCount = static_cast<int32_t>(count);
    return true;
}

} // namespace OrbSdk
