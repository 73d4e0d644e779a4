#include "nexa/repliocomponents.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include <malloc.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "nexa/nexasitechannel.h"
#include "nexa/nexastreamsink.h"
#include "nexa/replionvrrecords.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simdispatcher.h"
#include "sim/simframedrawer.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
const int kQueryDelayMs = 30;                           // how long devices take to answer a query
const size_t kTrimAfterFiles = 20000;                   // record files of a long answer (about 4 MB)
const int kMaxQueryChannels = 64;
const int kNoRecord = -7303;
const int kUnknownChannel = 3;
const int kDeviceOffline = 4;
const int kUnauthorized = 2;
const int kNoAnswer = 7;

// What a channel identifier names on the site.
struct Channel
{
    Sim::DeviceRecord device;
    std::string user;
    std::string password;
    int index = -1;   // 0-based channel of the device
};

bool ResolveChannel(OrbSdk::IORBSDKEntity* entity, const QString& cameraId, Channel* out)
{
    SiteChannel found;
    if (!FindSiteChannel(entity, cameraId.toUtf8().constData(), &found))
        return false;
    out->device = found.record;
    out->index = found.index;
    out->user = found.login.strUser;
    out->password = found.login.strPassword;
    return found.index >= 0 && found.index < found.record.VideoChannelCount();
}

// The zone is read once per answer (tzset in FillChannel): the date-time class reads it again for every
// conversion, which costs a file look-up per record for a long answer.
TalRecordTime LocalTime(int64_t secs)
{
    const time_t t = time_t(secs);
    struct tm parts;
    TalRecordTime out;
    if (localtime_r(&t, &parts) == nullptr) {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(secs);
        out.year = time.date().year();
        out.month = time.date().month();
        out.day = time.date().day();
        out.hour = time.time().hour();
        out.minute = time.time().minute();
        out.second = time.time().second();
        return out;
    }
    out.year = parts.tm_year + 1900;
    out.month = parts.tm_mon + 1;
    out.day = parts.tm_mday;
    out.hour = parts.tm_hour;
    out.minute = parts.tm_min;
    out.second = parts.tm_sec;
    return out;
}
// The record files the local NVR program lists for the channel that overlap [fromSecs, toSecs), of the
// asked type.
void LocalNvrFiles(const Channel& channel, int recordType, int64_t fromSecs, int64_t toSecs,
                   std::vector<TalRecordFile>* out)
{
    std::vector<LocalNvrRecords::File> files;
    LocalNvrRecords::Files(channel.user, channel.password, channel.index, recordType, fromSecs, toSecs, &files);
    for (const LocalNvrRecords::File& found : files) {
        TalRecordFile file;
        file.nChannel = channel.index;
        const QByteArray path = found.path.toUtf8();
        std::strncpy(file.szFileName, path.constData(), sizeof file.szFileName - 1);
        file.nFileSizeKb = uint32_t(found.sizeBytes / 1024);
        file.stStartTime = LocalTime(found.beginMs / 1000);
        file.stEndTime = LocalTime(found.endMs / 1000);
        file.nRecordType = uint8_t(found.type);
        out->push_back(file);
    }
}
} // namespace

// --- record query ----------------------------------------------------------------------------------------

CQueryComponent::CQueryComponent() : m_worker(new Sim::Dispatcher("replio-query")) {}

CQueryComponent::~CQueryComponent()
{
    m_worker->Stop();
}

int CQueryComponent::SetPSdkPlayBack(OrbSdk::IORBSDKEntity* entity)
{
    if (!entity)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = entity;
    return 0;
}

OrbSdk::IORBSDKEntity* CQueryComponent::GetPSdkPlayBack() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entity;
}

int CQueryComponent::DetachComponent()
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = nullptr;
    return 0;
}

bool CQueryComponent::IsAttached() const
{
    return GetPSdkPlayBack() != nullptr;
}

bool CQueryComponent::IsQueryBusy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

int CQueryComponent::QueryRecordTal(const QueryRecMsg* messages, int count, int)
{
    if (!messages || count < 1 || count > kMaxQueryChannels || !messages[0].pSubscriber)
        return -1;
    std::vector<QueryRecMsg> copy(messages, messages + count);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy || !m_entity)
        return -1;
    // A device that never answers holds the whole query until the request times out.
    bool silent = false;
    for (const QueryRecMsg& message : copy) {
        Channel channel;
        const QString cameraId = QString::fromUtf8(message.szCameraId, int(strnlen(message.szCameraId, 32)));
        if (ResolveChannel(m_entity, cameraId, &channel) &&
            Sim::MediaRules::Instance()->IsSilent(channel.device.serialNumber, channel.index))
            silent = true;
    }
    m_busy = true;
    const uint64_t number = ++m_queryNumber;
    m_lastQuery = copy;
    const int delay = silent ? Sim::MediaRules::Instance()->RequestTimeoutMs() : kQueryDelayMs;
    m_answerTask = m_worker->Post(delay, [this, number, copy, silent]() { Answer(number, copy, silent); });
    return 0;
}

int CQueryComponent::CanncelQueryRequest(int)
{
    // Once this returns no answer reaches the subscriber any more: one being delivered is waited for.
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy)
        m_worker->Cancel(m_answerTask);
    m_busy = false;
    ++m_queryNumber;   // an answer already on its way is dropped
    return 0;
}

int CQueryComponent::StopDownloadPictures(int)
{
    // Once this returns no picture report reaches a subscriber any more: one being delivered is waited for.
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_stopDownloads;
    return 0;
}

std::vector<QueryRecMsg> CQueryComponent::LastQuery() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastQuery;
}

int CQueryComponent::StopDownloadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopDownloads;
}

namespace {
// The channel's answer for one message: code and files, from the schedule within what the recorder keeps.
void FillChannel(OrbSdk::IORBSDKEntity* entity, const QueryRecMsg& message, bool timedOut, RecFiles* files)
{
    std::memcpy(files->szCameraId, message.szCameraId, sizeof files->szCameraId - 1);
    files->nValue = message.nStreamType;
    Channel channel;
    const QString cameraId = QString::fromUtf8(message.szCameraId, int(strnlen(message.szCameraId, 32)));
    if (!ResolveChannel(entity, cameraId, &channel)) {
        files->nResult = kUnknownChannel;
        return;
    }
    const std::string& serial = channel.device.serialNumber;
    if (!Sim::Site::Instance()->IsOnline(serial)) {
        files->nResult = kDeviceOffline;
        return;
    }
    if (timedOut && Sim::MediaRules::Instance()->IsSilent(serial, channel.index)) {
        files->nResult = kNoAnswer;
        return;
    }
    if (Sim::MediaRules::Instance()->IsDenied(serial, channel.index, channel.user)) {
        files->nResult = kUnauthorized;
        return;
    }
    tzset();
    // By the recorder's own clock: nothing older than it keeps, nothing it has not recorded yet.
    const int64_t now = Sim::DeviceNowSecs(channel.device.clockOffsetMs);
    const int64_t from = std::max<int64_t>(int64_t(std::min<uint64_t>(message.tBegin, uint64_t(INT64_MAX - 1))),
                                           Sim::OldestKeptSecs(now));
    const int64_t to = std::min<int64_t>(int64_t(std::min<uint64_t>(message.tEnd, uint64_t(INT64_MAX - 2))) + 1, now + 1);
    std::vector<TalRecordFile> out;
    if (message.nRecordType == OrbSdk::ORBSDK_RECORD_TYPE_PICTURE) {
        for (const Sim::PictureSpan& picture : Sim::PicturesBetween(channel.index, from, to)) {
            TalRecordFile file;
            file.nChannel = channel.index;
            std::strncpy(file.szFileName, picture.fileName.c_str(), sizeof file.szFileName - 1);
            file.nFileSizeKb = uint32_t(picture.sizeBytes / 1024);
            file.stStartTime = LocalTime(picture.timeSecs);
            file.stEndTime = file.stStartTime;
            file.nRecordType = uint8_t(picture.type);
            out.push_back(file);
        }
    } else if (LocalNvrRecords::Holds(channel.device)) {
        // The local NVR's own recordings: the files its program wrote.
        LocalNvrFiles(channel, message.nRecordType, from, to, &out);
    } else {
        const std::string cardNo(message.szCardNo, strnlen(message.szCardNo, sizeof message.szCardNo));
        for (const Sim::RecordSpan& span : Sim::RecordedBetween(channel.index, from, to, now)) {
            if (span.startSecs < Sim::OldestKeptSecs(now))
                continue;
            const int type = message.nRecordType;
            if (type == OrbSdk::ORBSDK_RECORD_TYPE_BY_CARDNO) {
                if (span.type != OrbSdk::ORBSDK_RECORD_TYPE_CARD || (!cardNo.empty() && span.cardNo != cardNo))
                    continue;
            } else if (type != OrbSdk::ORBSDK_RECORD_TYPE_ALL && span.type != type) {
                continue;
            }
            TalRecordFile file;
            file.nChannel = channel.index;
            std::strncpy(file.szFileName, span.fileName.c_str(), sizeof file.szFileName - 1);
            file.nFileSizeKb = uint32_t(span.sizeBytes / 1024);
            file.stStartTime = LocalTime(span.startSecs);
            file.stEndTime = LocalTime(span.endSecs);
            file.nRecordType = uint8_t(span.type);
            out.push_back(file);
        }
    }
    files->nResult = out.empty() ? kNoRecord : 0;
    if (!out.empty()) {
        files->nRecordCount = int32_t(out.size());
        files->pFiles = new TalRecordFile[out.size()];
        std::copy(out.begin(), out.end(), files->pFiles);
    }
}
} // namespace

// The component's thread: each channel's records from the site's schedule, one answer for the query.
void CQueryComponent::Answer(uint64_t queryNumber, std::vector<QueryRecMsg> messages, bool timedOut)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = GetPSdkPlayBack();
    QueryRecFileSet set;
    set.nChannelCount = int32_t(messages.size());
    set.tBegin = int64_t(messages.front().tBegin);
    set.tEnd = int64_t(messages.front().tEnd);
    set.pRecFiles = new RecFiles[messages.size()];
    int code = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        FillChannel(entity, messages[i], timedOut, &set.pRecFiles[i]);
        if (code == 0 && set.pRecFiles[i].nResult != 0)
            code = set.pRecFiles[i].nResult;
    }
    IQuerySubsscriber* subscriber = messages.front().pSubscriber;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (queryNumber != m_queryNumber || !m_entity)
            return;   // cancelled or detached meanwhile: nobody waits for the answer
        m_busy = false;
    }
    size_t files = 0;
    for (size_t i = 0; i < messages.size(); ++i)
        files += size_t(std::max(0, set.pRecFiles[i].nRecordCount));
    subscriber->OnQueryRecordResult(&set, code, timedOut ? 1 : 0);
    // A subscriber that copies what it keeps of a long answer does so on this thread, after the answer; once
    // the answer goes, its pages would stay with this thread's heap below that copy: they go back to the
    // system. One that took the answer over left nothing here.
    if (files >= kTrimAfterFiles && set.pRecFiles != nullptr) {
        delete[] set.pRecFiles;
        set.pRecFiles = nullptr;
        malloc_trim(0);
    }
}

int CQueryComponent::QueryRecordDate(const char* cameraId, int, uint64_t begin, uint64_t, IQuerySubsscriber* subscriber,
                                     int, const char*, int)
{
    if (!cameraId || !subscriber)
        return -1;
    std::string id(cameraId, strnlen(cameraId, 31));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_entity)
        return -1;
    Channel channel;
    const int delay = kQueryDelayMs;
    if (ResolveChannel(m_entity, QString::fromStdString(id), &channel) &&
        Sim::MediaRules::Instance()->IsSilent(channel.device.serialNumber, channel.index))
        return 0;   // sent; the device never answers
    const int64_t at = int64_t(std::min<uint64_t>(begin, uint64_t(INT64_MAX / 2)));
    m_worker->Post(delay, [this, id, at, subscriber]() { AnswerDays(id, at, subscriber); });
    return 0;
}

void CQueryComponent::AnswerDays(std::string cameraId, int64_t at, IQuerySubsscriber* subscriber)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = GetPSdkPlayBack();
    if (!entity)
        return;
    const QDate month = QDateTime::fromSecsSinceEpoch(at).date();
    QStringList days;
    Channel channel;
    if (ResolveChannel(entity, QString::fromStdString(cameraId), &channel) &&
        Sim::Site::Instance()->IsOnline(channel.device.serialNumber) &&
        !Sim::MediaRules::Instance()->IsDenied(channel.device.serialNumber, channel.index, channel.user)) {
        const int64_t now = Sim::DeviceNowSecs(channel.device.clockOffsetMs);
        const int64_t kept = Sim::OldestKeptSecs(now);
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            const QDate date(month.year(), month.month(), day);
            const int64_t from = std::max<int64_t>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(), kept);
            const int64_t to = std::min<int64_t>(QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch(), now + 1);
            bool recorded = false;
            if (from < to && LocalNvrRecords::Holds(channel.device)) {
                // The local NVR's days are those of the files its program wrote, as its record query lists them.
                std::vector<TalRecordFile> files;
                LocalNvrFiles(channel, OrbSdk::ORBSDK_RECORD_TYPE_ALL, from, to, &files);
                recorded = !files.empty();
            } else if (from < to) {
                for (const Sim::RecordSpan& span : Sim::RecordedBetween(channel.index, from, to, now))
                    recorded = recorded || span.startSecs >= kept;
            }
            if (recorded)
                days << QString::number(day);
        }
    }
    const QByteArray text = days.join(QLatin1Char(',')).toUtf8();
    subscriber->OnQueryRecordDate(cameraId.c_str(), text.constData(), month.year(), month.month());
}

} // namespace Nexa
