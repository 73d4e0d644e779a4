#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <cstring>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"

namespace {

constexpr int kFindWaitMs = 3000;

QString TrimmedField(const char* field, size_t size)
{
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, size))).trimmed();
}

} // namespace

ACSRightDownloadDevice::FindAnswer ACSRightDownloadDevice::FindOneRecord(int recordType, void* condition, void* record,
                                                                         const char* what)
{
    NetSdkFindStartIn startIn;
    startIn.nRecordType = recordType;
    startIn.pCondition = condition;
    NetSdkFindStartOut startOut;
    if (!NetSdk_FindRecordStart(LoginHandle(), &startIn, &startOut, kFindWaitMs))
        return FindAnswer::NoAnswer;
    NetSdkFindNextIn nextIn;
    nextIn.lFindHandle = startOut.lFindHandle;
    NetSdkFindNextOut nextOut;
    nextOut.pRecords = record;
    const int found = NetSdk_FindRecordNext(&nextIn, &nextOut, kFindWaitMs);
    if (found < 0) {
        const QByteArray error = "error code::" + QByteArray::number(NetSdk_GetLastError());
        DOWNLOAD_DEVICE_LOG(2, "FindOneRecord", "Device name:%s,Find %s failed:%s.",
                            m_strDeviceName.toLocal8Bit().constData(), what, error.constData());
    }
    NetSdk_FindRecordClose(startOut.lFindHandle);
    if (found < 0)
        return FindAnswer::NoAnswer;
    return found > 0 && nextOut.nFound > 0 ? FindAnswer::Found : FindAnswer::None;
}

int ACSRightDownloadDevice::GetCardRecordRecNo(const QString& cardNumber, bool* answered)
{
    if (answered)
        *answered = true;
    if (cardNumber.isEmpty())
        return -1;
    NetSdkCardCondition condition;
    CopyLatin1Field(condition.szCardNo, sizeof(condition.szCardNo), cardNumber);
    condition.nMatchCardNo = 1;
    auto card = std::make_unique<CardRecord_t>();
    card->nInnerSize = 24;
    const FindAnswer answer = FindOneRecord(kNetSdkRecordCard, &condition, card.get(), "card");
    if (answer != FindAnswer::Found) {
        if (answered)
            *answered = answer == FindAnswer::None;
        return -1;
    }
    return TrimmedField(card->szCardNo, sizeof(card->szCardNo)) == cardNumber ? card->nRecordNo : -1;
}

int ACSRightDownloadDevice::GetCardRecordRecNoByUserID(const char* userId)
{
    if (!userId || !*userId)
        return -1;
    NetSdkCardCondition condition;
    CopyLatin1Field(condition.szUserID, sizeof(condition.szUserID), QString::fromLatin1(userId));
    condition.nMatchUserID = 1;
    auto card = std::make_unique<CardRecord_t>();
    card->nInnerSize = 24;
    if (FindOneRecord(kNetSdkRecordCard, &condition, card.get(), "card by userid") != FindAnswer::Found)
        return -1;
    return strncmp(card->szUserID, userId, sizeof(card->szUserID)) == 0 ? card->nRecordNo : -1;
}

int ACSRightDownloadDevice::GetPasswordRecordRecNo(const QString& userId, bool* answered)
{
    if (answered)
        *answered = true;
    if (userId.isEmpty())
        return -1;
    NetSdkTextCondition condition;
    CopyLatin1Field(condition.szText, sizeof(condition.szText), userId);
    PasswordRecord_t password;
    const FindAnswer answer = FindOneRecord(kNetSdkRecordPassword, &condition, &password, "password");
    if (answer != FindAnswer::Found) {
        if (answered)
            *answered = answer == FindAnswer::None;
        return -1;
    }
    return TrimmedField(password.szUserID, sizeof(password.szUserID)) == userId ? password.nRecordNo : -1;
}

int ACSRightDownloadDevice::GetHolidayRecordRecNo(int holidayNumber)
{
    if (holidayNumber == -1)
        return -1;
    NetSdkTextCondition condition;
    CopyLatin1Field(condition.szText, sizeof(condition.szText), QString::number(holidayNumber));
    HolidayRecord_t holiday;
    if (FindOneRecord(kNetSdkRecordHoliday, &condition, &holiday, "holiday") != FindAnswer::Found)
        return -1;
    bool ok = false;
    const int number = TrimmedField(holiday.szHolidayNo, sizeof(holiday.szHolidayNo)).toInt(&ok);
    return ok && number == holidayNumber ? holiday.nRecordNo : -1;
}
