// The hand-over of what a drawing brings from a controller: card records in batches from the access-control
// module, face data person by person from the data-query module. Both arrive on outside threads and reach
// the dialogs only through queued signals, so every dialog operation runs on the GUI thread.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <mutex>


#include "ACS/ACSMainControl/acseventtexts.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSMainControl/drawuserfacedatainfo.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevicemanager.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfacedatamsg.h"
#include "os/oswholefile.h"
#include "wkl/dbase64.h"

namespace {

constexpr int kCardBatchEvent = 1170;
// The photo field of a drawn card record.
constexpr int kMaxPhotoBytes = 204800;
constexpr int kHexFingerprintBytes = 256;
constexpr int kBase64FingerprintBytes = 810;
constexpr int kBase64Limit = 1256;

// A drawn record names two types more than an access event does: the mother card and an unknown type.
QString CardTypeText(int type)
{
    if (type == 255)
        return ACSMainControl::tr("Mother");
    if (type == -1)
        return ACSMainControl::tr("Unknown");
    return AcsEventTexts::CardTypeText(type);
}

} // namespace

QString ACSMainControl::BytesToHexString(const char* bytes, int count)
{
    if (!bytes || count <= 0)
        return QString();
    return QString::fromLatin1(QByteArray(bytes, count).toHex().toUpper());
}

QString ACSMainControl::BytesToBase64(const char* bytes, int count)
{
    if (!bytes || count <= 0)
        return QString();
    char text[kBase64Limit + 1] = {};
    const int written =
        wkl::DBase64::Encode(reinterpret_cast<const unsigned char*>(bytes), count, text, int(sizeof text));
    return written < 0 ? QString() : QString::fromLatin1(text, written);
}

bool ACSMainControl::SavePersonPhoto(const char* bytes, int size, const QString& personId)
{
    // A size the record's photo field cannot hold is a damaged record, not a photo.
    if (!bytes || size < 1 || size > kMaxPhotoBytes)
        return false;
    if (!MakeACSPersonPicFolder())
        return false;
    const QString folder = ACSPersonPicFolder();
    // The user ID comes from the controller: cleaned, it cannot name a file outside PersonPic.
    // Written whole: a photo that does not fit leaves the one the person had.
    return Os::WriteWhole(folder + ACSPhotoBaseName(personId) + QStringLiteral(".jpg"), QByteArray(bytes, size));
}

// Logic module's thread.
int ACSMainControl::NotifyDrawCardBatch(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_eventId != kCardBatchEvent)
        return 0;
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        if (!m_bDrawCard)
            return 0;
    }
    if (event->m_result != 0) {
        emit sgnNotification(QObject::tr("Prompt"), tr("Draw card infomation failed."), 1);
        return 0;
    }
    const auto* batch = static_cast<const MeridLogic::CardInfoBatchEvent*>(event);
    MeridLogic::LogicDeviceInfo device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(batch->m_deviceId, device) != 0)
        return 0;
    if (!m_pDrawCardInfo)
        return -1;
    emit SignalDrawCardBatchDevice(batch->m_deviceId, QString::fromStdString(device.m_name));
    if (!batch->m_records || batch->m_records->empty()) {
        // Queued behind the records of the drawing, so the count it reports holds every one of them.
        emit SignalDrawCardEnd();
        return 0;
    }
    for (const MeridLogic::CardInfoRecord& record : *batch->m_records) {
        QList<QString> fingerprints;
        for (const auto& slot : record.fingerprints) {
            fingerprints << (record.nFingerprintSize == kHexFingerprintBytes
                                 ? BytesToHexString(slot, kHexFingerprintBytes)
                                 : BytesToBase64(slot, kBase64FingerprintBytes));
        }
        const QString userId = QString::fromStdString(record.strUserID);
        if (record.nPhotoSize != 0)
            SavePersonPhoto(record.photo, record.nPhotoSize, userId);
        emit SignalDrawCardInfomation(userId, QString::fromLocal8Bit(record.strUserName.c_str()),
                                      QString::fromStdString(record.strCardNo),
                                      QString::fromStdString(record.strPassword), record.nCardType,
                                      std::max(0, record.nFingerprintCount), fingerprints);
    }
    return 0;
}

void ACSMainControl::OnDrawCardBatchDevice(int64_t iUniqueID, QString strName)
{
    if (!m_pDrawCardInfo)
        return;
    m_pDrawCardInfo->SetDeviceId(iUniqueID);
    m_pDrawCardInfo->SetDeviceTitle(strName);
}

void ACSMainControl::OnDrawCardEnd()
{
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        if (!m_bDrawCard)
            return;
        // The drawing has ended: a later empty batch of another drawing starts its own count.
        m_bDrawCard = false;
    }
    emit sgnNotification(QObject::tr("Prompt"), tr("There are no more cards infomation %1").arg(m_iCardCount), 1);
}

void ACSMainControl::OnDrawCardInfomation(QString strUserID, QString strUserName, QString strCard,
                                          QString strCardPwd, int iType, int iNum, QList<QString> listFingerData)
{
    // Records already on their way when the operator closed the dialog belong to a drawing that has
    // stopped: they must not open the dialog again.
    if (!m_pDrawCardInfo || !IsDrawCard())
        return;
    ++m_iCardCount;
    DrawCardRecord_t record;
    record.jobNumber = strUserID;
    record.name = strUserName;
    record.cardNumber = strCard;
    record.cardPassword = strCardPwd;
    record.cardTypeName = CardTypeText(iType);
    record.cardType = iType;
    record.fingerprintCount = iNum;
    record.fingerprints = listFingerData;
    m_pDrawCardInfo->SetCardRecord(record);
    m_pDrawCardInfo->AddCardRow();
    if (!m_pDrawCardInfo->isVisible())
        m_pDrawCardInfo->exec();
}

void ACSMainControl::OnStopDrawInfo()
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_iCardCount = 0;
    m_bDrawCard = false;
    m_bFaceData = false;
    m_vecFaceQueue.clear();
}

// The SDK's thread.
int ACSMainControl::FaceDataCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* console = static_cast<ACSMainControl*>(user);
    if (!message || !console)
        return -1;
    {
        std::lock_guard<wkl::DMutex> lock(console->m_consoleStateMutex);
        if (!console->m_bFaceData)
            return -1;
    }
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_FACE_DATA)
        return 0;
    const auto* answer = dynamic_cast<const OrbSdk::ORBSDKFaceDataMsg*>(message);
    if (!answer)
        return 0;
    const bool ok = answer->nResult == 0;
    QString faceData;
    if (ok && answer->pFaceData && answer->nFaceDataLen > 0)
        faceData = QString::fromLatin1(answer->pFaceData, answer->nFaceDataLen);
    emit console->SignalGetFaceDataFinish(answer->DeviceID(), QString::fromStdString(answer->strPersonID), ok,
                                          faceData);
    return 0;
}

void ACSMainControl::OnGetFaceDataFinish(const int64_t& iUniqueID, const QString& strUserID, const bool& bOk,
                                         const QString& strFaceData)
{
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        // An answer that was under way when the operator closed the dialog.
        if (!m_bFaceData)
            return;
    }
    if (bOk && !strFaceData.isEmpty() && m_pFaceDataInfo) {
        ++m_iCardCount;
        DrawFaceRecord_t record;
        record.jobNumber = strUserID;
        record.faceData = strFaceData;
        m_pFaceDataInfo->SetFaceRecord(record);
        m_pFaceDataInfo->AddFaceRow();
    }
    const bool online = m_services.deviceManager && m_services.deviceManager->IsDeviceOnline(iUniqueID);
    QString next;
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        if (!online)
            m_vecFaceQueue.clear();
        if (!m_vecFaceQueue.empty())
            m_vecFaceQueue.erase(m_vecFaceQueue.begin());
        if (!m_vecFaceQueue.empty() && m_pDataQuery)
            next = m_vecFaceQueue.front();
        else
            m_bFaceData = false;
    }
    if (!next.isEmpty()) {
        m_pDataQuery->QueryFaceData(iUniqueID, next.toStdString());
        return;
    }
    if (m_pFaceDataInfo)
        m_pFaceDataInfo->SetWaiting(false);
    emit sgnNotification(QObject::tr("Prompt"), tr("There are no more user facedate infomation %1").arg(m_iCardCount),
                         1);
}
