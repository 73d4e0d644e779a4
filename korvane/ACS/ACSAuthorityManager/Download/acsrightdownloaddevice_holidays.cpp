#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"

namespace {

constexpr int kHolidayWaitMs = 3000;
constexpr int kDeleted = 3;
constexpr int kClearAll = 4;
constexpr int kHolidaySlots = 128;
constexpr int kHolidayDoorRoom = 32;
constexpr int kMaskLength = 128;
constexpr int kMaskBits = 32;

void PutDayStart(int32_t fields[6], const QDate& date)
{
    fields[0] = date.year();
    fields[1] = date.month();
    fields[2] = date.day();
    fields[3] = fields[4] = fields[5] = 0;
}

void PutDayEnd(int32_t fields[6], const QDate& date)
{
    fields[0] = date.year();
    fields[1] = date.month();
    fields[2] = date.day();
    fields[3] = 23;
    fields[4] = fields[5] = 59;
}

} // namespace

int64_t ACSRightDownloadDevice::FreshLoginHandle()
{
    return m_worker ? m_worker->GetLoginHandle(m_lDeviceID) : 0;
}

bool ACSRightDownloadDevice::SendHolidayGroup(const Nexa::AcsHoliday_t& holiday)
{
    HolidayGroupCfg_t group;
    group.nEnable = holiday.OperatorType == kDeleted ? 0 : (holiday.SpecialDayGroupEnable ? 1 : 0);
    CopyLocal8BitField(group.szName, sizeof(group.szName), holiday.HolidayName);
    group.nHolidayCount = 1;
    CopyLocal8BitField(group.holidays[0].szName, sizeof(group.holidays[0].szName), holiday.HolidayName);
    PutDayStart(group.holidays[0].start, holiday.HolidayStartDate);
    PutDayEnd(group.holidays[0].end, holiday.HolidayEndDate);
    return NetSdk_SetDevConfigByType(FreshLoginHandle(), kNetSdkConfigHolidayGroup,
                                     static_cast<int>(holiday.HolidayID) - 1, &group, sizeof(group),
                                     kHolidayWaitMs, 0, nullptr) != 0;
}

int ACSRightDownloadDevice::SendHolidayRecord(const Nexa::AcsHoliday_t& holiday)
{
    HolidayRecord_t record;
    if (holiday.OperatorType == kClearAll) {
        ClearHoliday();
        return -1;
    }
    record.nEnable = holiday.OperatorType == kDeleted ? 0 : 1;
    const int number = static_cast<int>(holiday.HolidayID) - 1;
    const int recordNo = GetHolidayRecordRecNo(number);
    CopyLatin1Field(record.szHolidayNo, sizeof(record.szHolidayNo), QString::number(number));
    CopyLocal8BitField(record.szName, sizeof(record.szName), holiday.HolidayName);
    if (record.nEnable) {
        // The door bits as their 32 base-2 digits, door 0 the highest bit: each "1" is a door at its position.
        // Without the leading zeros every door would move down to the highest one set.
        const QString mask = QString::number(static_cast<uint32_t>(holiday.DeviceHolidaySEQ), 2)
                                 .rightJustified(kMaskBits, QLatin1Char('0'))
                                 .left(kMaskLength);
        for (int position = 0; position < mask.size(); ++position) {
            if (mask.at(position) != QLatin1Char('1'))
                continue;
            if (record.nDoorCount == kHolidayDoorRoom) {
                DOWNLOAD_DEVICE_LOG(4, "DownHoliday", "Device name:%s,holiday %u has more than %d doors.",
                                    m_strDeviceName.toLocal8Bit().constData(), holiday.HolidayID,
                                    kHolidayDoorRoom);
                break;
            }
            record.doors[record.nDoorCount++] = position;
        }
    }
    PutDayStart(record.start, holiday.HolidayStartDate);
    PutDayEnd(record.end, holiday.HolidayEndDate);
    if (recordNo == -1) {
        int32_t given = -1;
        return InsertRecord(kNetSdkCtrlRecordInsert, kNetSdkRecordHoliday, &record, sizeof(record), kHolidayWaitMs,
                            given) ? 1 : 0;
    }
    record.nRecordNo = recordNo;
    return UpdateRecord(kNetSdkCtrlRecordUpdate, kNetSdkRecordHoliday, &record, sizeof(record), kHolidayWaitMs)
               ? 1 : 0;
}

void ACSRightDownloadDevice::DownHoliday(const std::vector<void*>& records, int)
{
    const bool asGroups = IsSupportHolidayGroup();
    for (void* pointer : records) {
        const auto* holiday = static_cast<const Nexa::AcsHoliday_t*>(pointer);
        if (!holiday)
            continue;
        const int sent = asGroups ? (SendHolidayGroup(*holiday) ? 1 : 0) : SendHolidayRecord(*holiday);
        if (sent == -1)
            return;
        if (sent == 0) {
            m_nSuccess = 0;
            const QByteArray errorText = "error code::" + QByteArray::number(NetSdk_GetLastError());
            DOWNLOAD_DEVICE_LOG(5, "DownHoliday", "Device name:%s,DownHoliday failed:%s.",
                                m_strDeviceName.toLocal8Bit().constData(), errorText.constData());
            return;
        }
    }
}

void ACSRightDownloadDevice::ClearHoliday()
{
    if (m_nDownMode != 0 && m_nDownMode != 4)
        return;
    NetSdkRecordDescriptor clear;
    clear.nRecordType = kNetSdkRecordHoliday;
    if (!NetSdk_ControlDevice(LoginHandle(), kNetSdkCtrlRecordClear, &clear, kHolidayWaitMs)) {
        m_nSuccess = 0;
        return;
    }
    if (m_nDoorCount != 1)
        return;
    // A one-door controller keeps its holiday slots after a clear: each is blanked in turn.
    for (int recordNo = 0; recordNo < kHolidaySlots; ++recordNo) {
        HolidayRecord_t blank;
        blank.nRecordNo = recordNo;
        PutDayStart(blank.start, QDate(1970, 1, 1));
        PutDayEnd(blank.end, QDate(1970, 1, 1));
        if (!UpdateRecord(kNetSdkCtrlRecordUpdate, kNetSdkRecordHoliday, &blank, sizeof(blank), kHolidayWaitMs))
            break;
    }
}
