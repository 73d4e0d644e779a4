#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <cstring>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"

namespace {

constexpr int kMaxDoorIndex = 128;
constexpr int kRecordWaitMs = 3000;
constexpr const char* kLogSource = "ACS/ACSAuthorityManager/Download/ACSRightDownloadDevice";
constexpr int kDoorCfgWaitMs = 5000;
constexpr int kCapsWaitMs = 3000;
constexpr int kCapsBufferSize = 1024;
constexpr const char* kDoorCfgName = "AccessControl";
// The clear phase's interlock message goes out under a task type of its own that no receiver acts on.
constexpr int kInterlockClearedTaskType = 16;
// A list of more entries than this reports its progress at most every kProgressIntervalMs: the dozens of
// devices one worker serves at once share its bar, which is repainted ten times a second.
constexpr int kProgressSteps = 200;
constexpr qint64 kProgressIntervalMs = 250;

} // namespace

ACSRightDownloadDevice::ACSRightDownloadDevice(ACSRightDownloadThread* worker)
    : ACSRightDownloadDevice(worker, worker)
{
}

ACSRightDownloadDevice::ACSRightDownloadDevice(ACSRightDownloadThread* worker, QObject* parent)
    : QObject(parent), m_textBuffer(kNetSdkConfigBufferSize, 0), m_worker(worker)
{
}

ACSRightDownloadDevice::~ACSRightDownloadDevice()
{
    m_lLoginID = 0;
    ClearEntryLists();
}

void ACSRightDownloadDevice::Cancel()
{
    // Without the device mutex: the worker holds it through a device call, and the GUI thread never waits.
    m_lLoginID = 0;
}

void ACSRightDownloadDevice::BindPass(uint32_t generation)
{
    m_passBound = true;
    m_passGeneration = generation;
}

void ACSRightDownloadDevice::UnbindPass()
{
    m_passBound = false;
}

bool ACSRightDownloadDevice::IsPassReset() const
{
    return m_passBound && m_worker && m_worker->IsSuperseded(m_passGeneration);
}

int64_t ACSRightDownloadDevice::LoginHandle()
{
    return IsPassReset() ? 0 : m_lLoginID.load();
}

bool ACSRightDownloadDevice::StillOnline(bool storeNew)
{
    const int64_t handle = m_worker ? m_worker->GetLoginHandle(m_lDeviceID) : 0;
    // A Cancel that came while the handle was asked for wins: the session stays gone.
    int64_t current = m_lLoginID.load();
    bool cancelled = current == 0 || IsPassReset();
    if (storeNew && !cancelled && current != handle)
        cancelled = !m_lLoginID.compare_exchange_strong(current, handle);
    if (handle < 1 || cancelled) {
        m_nSuccess = 0;
        return false;
    }
    return true;
}

void ACSRightDownloadDevice::TakeJob(DeviceDownJob_t& job)
{
    if (job.lDeviceID != m_lDeviceID || job.lLoginID != m_lLoginID.load())
        m_facePhotoSupport = -1;
    m_lLoginID = job.lLoginID;
    m_lDeviceID = job.lDeviceID;
    m_strDeviceName = job.strDeviceName;
    m_nDoorCount = job.nDoorCount;
    m_nDownMode = job.nDownMode;
    m_pJob = &job;
    m_nSuccess = 1;
}

bool ACSRightDownloadDevice::InsertRecord(int control, int recordType, void* record, int32_t size, int waitMs,
                                          int32_t& recordNo)
{
    NetSdkRecordInsert block;
    block.stuIn.nRecordType = recordType;
    block.stuIn.pRecord = record;
    block.stuIn.nRecordSize = size;
    if (!NetSdk_ControlDevice(LoginHandle(), control, &block, waitMs))
        return false;
    recordNo = block.nRecordNo;
    return true;
}

bool ACSRightDownloadDevice::UpdateRecord(int control, int recordType, void* record, int32_t size, int waitMs)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = recordType;
    descriptor.pRecord = record;
    descriptor.nRecordSize = size;
    return NetSdk_ControlDevice(LoginHandle(), control, &descriptor, waitMs) != 0;
}

bool ACSRightDownloadDevice::RemoveRecord(int recordType, int recordNo)
{
    int32_t number = recordNo;
    return UpdateRecord(kNetSdkCtrlRecordRemove, recordType, &number, sizeof(number), kRecordWaitMs);
}

int ACSRightDownloadDevice::RemoveNumbered(int recordType, int recordNo, const char* operation, const char* failure,
                                           int failureLevel)
{
    if (recordNo == -1)
        return 1;
    const QByteArray function = QByteArray("ACSRightDownloadDevice::") + operation;
    auto* log = ::wkl::DPrintLog::instance();
    if (RemoveRecord(recordType, recordNo)) {
        log->Log(__FILE__, __LINE__, function.constData(), kLogSource, 2, "%d %s ok", recordNo, operation);
        return 1;
    }
    log->Log(__FILE__, __LINE__, function.constData(), kLogSource, failureLevel, "%s: %s", failure,
             WithLastError(QString::number(recordNo)).constData());
    return 2;
}

QByteArray ACSRightDownloadDevice::WithLastError(const QString& text)
{
    return QStringLiteral("%1(%2)").arg(text).arg(NetSdk_GetLastError()).toLocal8Bit();
}

void ACSRightDownloadDevice::EmitProgress()
{
    // A long list reports its progress a few times a second (and its end), not every entry: with many devices
    // served at once the GUI thread would otherwise be kept busy by the bars alone.
    if (m_nCardTotal > kProgressSteps && m_nHandled < m_nCardTotal) {
        if (m_progressClock.isValid() && m_progressClock.elapsed() < kProgressIntervalMs)
            return;
        m_progressClock.start();
    }
    if (m_worker)
        m_worker->EmitDownloadProgress(m_lDeviceID, m_nHandled, m_nCardTotal, QString());
}

void ACSRightDownloadDevice::ClearRightData(DeviceDownJob_t& job)
{
    TakeJob(job);
    ClearCardAndPassword();
    if (m_nDownMode != 0 && m_nDownMode != 3 && m_nDownMode != 4)
        return;
    const QByteArray name = m_strDeviceName.toLocal8Bit();
    const int doors = GetDoorCount();
    if (doors > 1 && m_nDownMode != 4) {
        Nexa::AcsMultiDoorLock_t off;
        off.Enable = 0;
        if (WriteDoorLockCfg(off) && m_worker)
            m_worker->EmitDownloadMessage(m_lDeviceID, 1, QStringLiteral("11"), kInterlockClearedTaskType);
    }
    for (int door = 0; door < doors; ++door) {
        DoorCfg_t cfg;
        if (!ReadDoorCfg(door, cfg)) {
            DOWNLOAD_DEVICE_LOG(2, "ClearRightData", "Device name:%s,ReadDoorCfg.false.", name.constData());
            continue;
        }
        cfg.nOpenMethod = m_nDownMode == 0 ? 8 : 26;
        cfg.nFirstEnterEnable = 0;
        cfg.nFirstEnterStatus = 2;
        cfg.nFirstEnterSchedule = 0;
        cfg.nRemoteCheckAlways = 0;
        cfg.nRemoteCheckBySchedule = 0;
        if (!WriteDoorCfg(door, cfg))
            DOWNLOAD_DEVICE_LOG(2, "ClearRightData", "Device name:%s,WriteDoorCfg.false.", name.constData());
    }
    ClearHoliday();
}

void ACSRightDownloadDevice::DownRuleData(DeviceDownJob_t& job, std::map<int, std::vector<void*>>& ruleRecords)
{
    TakeJob(job);
    for (const auto& typeRecords : ruleRecords) {
        wkl::DAutoLock lock(m_mutex);
        if (LoginHandle() == 0 || m_lDeviceID < 0)
            return;
        switch (typeRecords.first) {
        case RightDownTask_t::TypeFirstCard:
            DownFirstEnter(typeRecords.second);
            break;
        case RightDownTask_t::TypeMultiCard:
            DownMulitiCard(typeRecords.second, typeRecords.first);
            break;
        case RightDownTask_t::TypeMultiDoor:
            DownMultiDoor(typeRecords.second, typeRecords.first);
            break;
        case RightDownTask_t::TypeRemoteCheck:
            DownRemoteCheck(typeRecords.second, typeRecords.first);
            break;
        case RightDownTask_t::TypeHoliday:
            DownHoliday(typeRecords.second, typeRecords.first);
            break;
        case RightDownTask_t::TypeTimeZone:
            DownTimeSchedule(typeRecords.second, typeRecords.first);
            break;
        default:
            break;
        }
    }
}

void ACSRightDownloadDevice::DownFirstEnter(const std::vector<void*>& records)
{
    if (m_worker)
        m_worker->EmitDownloadProgress(m_lDeviceID, 0, m_nCardTotal, QString());
    for (void* pointer : records) {
        const auto* rule = static_cast<const Nexa::AcsFirstEnterCard_t*>(pointer);
        if (!rule || !m_pJob || rule->DeviceID != m_pJob->lDeviceID)
            continue;
        DoorCfg_t cfg;
        if (!ReadDoorCfg(static_cast<int>(rule->DoorID), cfg)) {
            m_nSuccess = 0;
            continue;
        }
        if (rule->Enable != 0 && rule->OperatorType != 3) {
            cfg.nFirstEnterEnable = 1;
            cfg.nFirstEnterSchedule = ScheduleOfSlot(m_pJob->TimeZoneSlot(rule->TimeZoneID));
            cfg.nFirstEnterStatus = static_cast<int32_t>(rule->Status);
        } else {
            cfg.nFirstEnterEnable = 0;
            cfg.nFirstEnterSchedule = 0;
            cfg.nFirstEnterStatus = 2;
        }
        if (!WriteDoorCfg(static_cast<int>(rule->DoorID), cfg))
            m_nSuccess = 0;
    }
}

bool ACSRightDownloadDevice::ReadDoorCfg(int doorIndex, DoorCfg_t& cfg)
{
    if (doorIndex < 0 || doorIndex > kMaxDoorIndex)
        return false;
    cfg = DoorCfg_t();
    std::fill(m_textBuffer.begin(), m_textBuffer.end(), 0);
    int error = 0;
    if (!NetSdk_GetNewDevConfig(LoginHandle(), kDoorCfgName, doorIndex, m_textBuffer.data(),
                                static_cast<int>(m_textBuffer.size()), &error, kDoorCfgWaitMs))
        return false;
    return CfgSdk_ParseData(kDoorCfgName, m_textBuffer.data(), &cfg, sizeof(cfg), nullptr) != 0;
}

bool ACSRightDownloadDevice::WriteDoorCfg(int doorIndex, const DoorCfg_t& cfg)
{
    if (doorIndex < 0 || doorIndex > kMaxDoorIndex)
        return false;
    const int result = WriteConfig(kDoorCfgName, doorIndex, &cfg, sizeof(cfg), kDoorCfgWaitMs);
    DOWNLOAD_DEVICE_LOG(2, "WriteDoorCfg", "Device name:%s,WriteDoorCfg :%s.ret:%d.",
                        m_strDeviceName.toLocal8Bit().constData(), m_textBuffer.data(), result);
    return result != 0;
}

int ACSRightDownloadDevice::WriteConfig(const char* name, int channel, const void* record, uint32_t size,
                                        int waitMs)
{
    std::fill(m_textBuffer.begin(), m_textBuffer.end(), 0);
    if (!CfgSdk_PacketData(name, record, size, m_textBuffer.data(), static_cast<uint32_t>(m_textBuffer.size())))
        return 0;
    int error = 0;
    int restart = 0;
    return NetSdk_SetNewDevConfig(LoginHandle(), name, channel, m_textBuffer.data(),
                                  static_cast<int>(m_textBuffer.size()), &error, &restart, waitMs);
}

int ACSRightDownloadDevice::ScheduleOfSlot(int slot)
{
    return slot == 255 ? 255 : slot - 1;
}

bool ACSRightDownloadDevice::ReadCaps(AcsCaps_t& caps)
{
    caps = AcsCaps_t();
    char buffer[kCapsBufferSize] = {};
    int error = 0;
    if (!NetSdk_QueryNewSystemInfo(LoginHandle(), kAccessControlCaps, -1, buffer, sizeof(buffer), &error, kCapsWaitMs))
        return false;
    int parsed = 0;
    AcsCaps_t read;
    if (!CfgSdk_ParseData(kAccessControlCaps, buffer, &read, sizeof(read), &parsed) || parsed != sizeof(read))
        return false;
    caps = read;
    return true;
}

int ACSRightDownloadDevice::GetDoorCount()
{
    AcsCaps_t caps;
    return ReadCaps(caps) ? caps.nDoorCount : 0;
}

bool ACSRightDownloadDevice::IsSupportHolidayGroup()
{
    AcsCaps_t caps;
    return ReadCaps(caps) && caps.nHolidayGroup != 0;
}
