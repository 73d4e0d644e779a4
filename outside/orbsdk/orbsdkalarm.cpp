// The alarm module of the SDK entity over the simulated site.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>

#include "orbsdk/orbsdkalarmlog.h"
#include "orbsdk/orbsdkalarmquery.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "orbsdk/orbsdkalarmrulefile.h"
#include "orbsdk/orbsdkdevicefolders.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "os/oswholefile.h"
#include "sim/simframe.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
const int kExternalAlarmType = 2;
const int kAlarmOccurred = 1;
const int kAlarmDisappeared = 2;
// Access-control events of a card swipe: opened by card, no right, card unknown.
const int kCardOpenType = 109;
const int kNoGrantType = 121;
const int kUnregisteredType = 122;
// Access-control events of a door that opened or closed, whatever opened it.
const int kDoorOpenType = 105;
const int kDoorCloseType = 106;
// Delay of a device's message after the change on the site, as from a real device.
const int kMessageDelayMs = 5;
const QSize kPictureSize(352, 288);

// The access record a controller sends with each of its events; the reader text numbers the door's
// readers across the controller as the controller does.
ORBSDKAccessEventRecord AccessRecordOf(const Sim::DeviceRecord& device, int door, int reader, int64_t timeSecs)
{
    ORBSDKAccessEventRecord record;
    record.nDoor = std::max(0, door);
    record.nReader = std::max(0, reader);
    record.nTime = timeSecs;
    if (const int number = Sim::Site::ReaderNumberOf(device, door, reader))
        std::strncpy(record.szReaderNo, std::to_string(number).c_str(), sizeof record.szReaderNo - 1);
    return record;
}

const Sim::SimCard* CardOf(const Sim::DeviceRecord& device, const std::string& cardNo, const std::string& personId)
{
    for (const Sim::SimCard& card : device.cards) {
        if ((!cardNo.empty() && card.cardNo == cardNo) || (cardNo.empty() && !personId.empty() && card.personId == personId))
            return &card;
    }
    return nullptr;
}

std::vector<char> BytesOf(const ORBSDKAccessEventRecord& record)
{
    const char* bytes = reinterpret_cast<const char*>(&record);
    return std::vector<char>(bytes, bytes + sizeof record);
}

const int kAccessControllerType = 12;
const int kDuressType = 104;
const int kOverCountType = 168;
const int kFingerprintType = 23;
const int kFingerprintOpenType = 110;

// A text field of a record, cut to its size with the terminating zero kept.
template <size_t N>
void CopyRecordText(char (&field)[N], const std::string& text)
{
    const size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// A controller's own event (forced door, tamper, fingerprint, ...): its access record, which names the
// card and person when the event has them; a fingerprint event carries the template after the record.
std::vector<char> AccessAlarmRecordOf(const Sim::DeviceRecord& device, const Sim::SiteAlarm& alarm, int64_t timeSecs)
{
    ORBSDKAccessEventRecord record = AccessRecordOf(device, alarm.channel, alarm.reader, timeSecs);
    const Sim::SimCard* card = CardOf(device, alarm.cardNo, alarm.personId);
    const std::string cardNo = !alarm.cardNo.empty() ? alarm.cardNo : card ? card->cardNo : std::string();
    if (alarm.type == kDuressType) {
        CopyRecordText(record.szDuressCardNo, cardNo);
    } else if (alarm.type == kOverCountType) {
        CopyRecordText(record.szOverCountCardNo, cardNo);
    } else {
        CopyRecordText(record.szCardNo, cardNo);
        record.bByCard = cardNo.empty() ? 0 : 1;
    }
    CopyRecordText(record.szUserID, alarm.personId);
    // A finger on a reader names the person; a card held to it names the card.
    if (alarm.reader >= 0 && (alarm.type == kFingerprintType || alarm.type == kFingerprintOpenType) &&
        !alarm.personId.empty())
        record.nOpenMethod = ACCESS_OPEN_FINGERPRINT;
    else if (alarm.reader >= 0 && !cardNo.empty())
        record.nOpenMethod = ACCESS_OPEN_CARD;
    std::vector<char> bytes = BytesOf(record);
    if (alarm.type == kFingerprintType && card) {
        const std::vector<char> finger = Sim::Site::FingerprintOf(*card, 0);
        bytes.insert(bytes.end(), finger.begin(), finger.end());
    }
    return bytes;
}

// A reader's fingerprint capture: its record, then the template bytes as the device sent them.
std::vector<char> CaptureRecordOf(const Sim::SiteEvent& event, int64_t timeSecs)
{
    ORBSDKFingerprintCaptureRecord record;
    record.nDoor = std::max(0, event.index);
    record.nReader = std::max(0, event.reader);
    record.nTime = timeSecs;
    record.nPacketLength = event.capture.packetLength;
    record.nPacketCount = event.capture.packetCount;
    record.nSuccess = event.capture.success ? 1 : 0;
    const char* header = reinterpret_cast<const char*>(&record);
    std::vector<char> bytes(header, header + sizeof record);
    bytes.insert(bytes.end(), event.capture.bytes.begin(), event.capture.bytes.end());
    return bytes;
}

// A message that owns what its pointers point to.
class HeldAlarmMsg : public ORBSDKAlarmMsg
{
public:
    std::vector<char> extraData;
    std::vector<char> pictureData;
    // What the alarm log keeps beside the message: the device's type, the picture the module stored and,
    // for an analysis alarm, the rule file beside it.
    int32_t deviceType = 0;
    std::string storedPicture;
    std::string storedRule;

    void SetExtra(std::vector<char> data)
    {
        extraData = std::move(data);
        pExtra = extraData.empty() ? nullptr : extraData.data();
        nExtraLen = static_cast<uint32_t>(extraData.size());
    }
    void SetPicture(std::vector<char> data)
    {
        pictureData = std::move(data);
        pPicData = pictureData.empty() ? nullptr : pictureData.data();
        nPicLen = static_cast<uint32_t>(pictureData.size());
    }
};

std::vector<char> TextOf(const std::string& text)
{
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

// The message through which the filter learns of a picture the module stored: the alarm's fields with the
// path, NUL-terminated, as its picture and the rule file's path (empty when it has none) as its extra record.
std::unique_ptr<HeldAlarmMsg> PictureMessageOf(const HeldAlarmMsg& alarm)
{
    auto picture = std::make_unique<HeldAlarmMsg>(alarm);
    picture->SetExtra(TextOf(alarm.storedRule));
    picture->SetPicture(TextOf(alarm.storedPicture));
    return picture;
}

// Analysis alarms: the device sends the picture with a rule record.
bool IsIvsPictureType(int type)
{
    return type == 302 || type == 303 || type == 833 || type == 903 || type == 1003 || type == 1004 || type == 323
           || type == 326 || type == 579;
}

// The analysis alarms whose pictures the module also keeps in its picture folder, each with its rule file,
// and shows the filter: cross line, cross region and face detection. The receivers of the others (traits,
// faces followed by a tracking camera, recognised faces) take the picture from the alarm itself.
bool IsKeptIvsPictureType(int type)
{
    return type == 302 || type == 303 || type == 326;
}

bool IsCodeOrderedType(int type)
{
    return type == 3 || type == 10 || type == 319;
}

std::vector<char> JpegOfChannel(const Sim::DeviceRecord& device, int channel, int64_t timeMs,
                                const QSize& size = kPictureSize)
{
    const QImage frame = Sim::RenderFrame(QString::fromStdString(device.name), QString::fromStdString(device.serialNumber),
                                          std::max(0, channel), QDateTime::fromMSecsSinceEpoch(timeMs), size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    frame.save(&buffer, "JPEG", 80);
    return std::vector<char>(bytes.begin(), bytes.end());
}

// What the analysis reports of a site alarm: its rule, its time and the object, whose box sits in the
// middle of the picture.
IvsRuleFacts RuleFactsOf(const Sim::SiteAlarm& alarm, int64_t timeMs, int32_t deviceType)
{
    IvsRuleFacts facts;
    facts.deviceType = deviceType;
    facts.channel = std::max(0, alarm.channel);
    facts.alarmType = alarm.type;
    facts.ruleName = alarm.extraText.empty() ? "Rule1" : alarm.extraText;
    facts.pts = static_cast<double>(timeMs);
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timeMs);
    const int32_t stamp[7] = {time.date().year(), time.date().month(), time.date().day(), time.time().hour(),
                              time.time().minute(), time.time().second(), time.time().msec()};
    std::copy(stamp, stamp + 7, facts.time);
    facts.box.left = 2048;
    facts.box.top = 2048;
    facts.box.right = 6144;
    facts.box.bottom = 6144;
    facts.subType = "Human";
    return facts;
}

// The rule record of a site alarm.
std::vector<char> RuleRecordOf(const Sim::SiteAlarm& alarm, const IvsRuleFacts& facts)
{
    std::vector<char> record = BuildIvsRuleRecord(alarm.type, facts.ruleName, facts.pts, facts.time, facts.box,
                                                  facts.subType);
    if (alarm.type == 326 && record.size() > kFaceValidOffset)
        record[kFaceValidOffset] = alarm.faceWorthKeeping ? 1 : 0;
    if (alarm.type == 323 || alarm.type == 833) {
        const int32_t channel = std::max(0, alarm.channel);
        std::memcpy(record.data() + kIvsChannelOffset, &channel, sizeof channel);
    }
    return record;
}

// A human-trait alarm's pictures: the person (portrait) and the face, one after the other in one buffer, as
// the object kind has them; the record says where each one sits.
std::vector<char> HumanTraitPicturesOf(const Sim::DeviceRecord& device, const Sim::SiteAlarm& alarm, int64_t timeMs,
                                       std::vector<char>* record)
{
    std::vector<char> buffer;
    HumanTraitPictures at;
    if (alarm.humanObject == 1 || alarm.humanObject == 2) {
        const std::vector<char> human = JpegOfChannel(device, alarm.channel, timeMs, QSize(144, 256));
        at.humanOffset = uint32_t(buffer.size());
        at.humanLength = int32_t(human.size());
        buffer.insert(buffer.end(), human.begin(), human.end());
    }
    if (alarm.humanObject == 1 || alarm.humanObject == 3) {
        const std::vector<char> face = JpegOfChannel(device, alarm.channel, timeMs, QSize(112, 112));
        at.faceOffset = uint32_t(buffer.size());
        at.faceLength = int32_t(face.size());
        buffer.insert(buffer.end(), face.begin(), face.end());
    }
    SetHumanTraitFields(record, alarm.humanObject, alarm.humanCodes.data(), at);
    return buffer;
}

// The rule file of a kept picture, named as the picture with ".xml"; empty when there is no picture or the
// file could not be written.
std::string RuleFileBeside(const std::string& picturePath, const IvsRuleFacts& facts)
{
    const size_t dot = picturePath.rfind('.');
    if (picturePath.empty() || dot == std::string::npos)
        return std::string();
    const std::string path = picturePath.substr(0, dot) + ".xml";
    return WriteIvsRuleFile(path, facts) ? path : std::string();
}

std::string LocalTimeText(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}
// The rows of a batch, filtered as delivered; what is to be delivered goes to going, when given.
std::vector<AlarmLogRow> LogRowsOf(std::vector<std::shared_ptr<ORBSDKAlarmMsg>>& batch, ORBSDKAlarmFilter filter,
                                   std::vector<std::shared_ptr<ORBSDKAlarmMsg>>* going)
{
    std::vector<AlarmLogRow> rows;
    rows.reserve(batch.size());
    for (std::shared_ptr<ORBSDKAlarmMsg>& message : batch) {
        const auto* held = dynamic_cast<const HeldAlarmMsg*>(message.get());
        // A picture the module stored goes to the filter alone, as a message of its own that names it.
        if (held && !held->storedPicture.empty() && filter)
            filter(PictureMessageOf(*held).get(), false);
        if (IsCodeOrderedType(message->nAlarmType) && message->nEventCode != 0 && filter &&
            !filter(message.get(), false))
            continue;
        AlarmLogRow row;
        long long device = 0;
        int kind = 0;
        int zero = 0;
        int number = 0;
        const int fields = std::sscanf(message->szChannel, "%lld$%d$%d$%d", &device, &kind, &zero, &number);
        row.deviceCode = device;
        row.channelSeq = fields == 4 ? number : 0;
        row.alarmType = message->nAlarmType;
        row.alarmStat = message->nStatus;
        row.alarmDate = LocalTimeText(message->nAlarmTime);
        row.channelText = message->szChannel;
        row.extraText.assign(message->szExtraText, strnlen(message->szExtraText, sizeof message->szExtraText));
        if (held) {
            row.devType = held->deviceType;
            row.picPath = held->storedPicture;
            row.rulePath = held->storedRule;
        }
        rows.push_back(std::move(row));
        if (going)
            going->push_back(std::move(message));
    }
    return rows;
}

} // namespace

CORBSDKAlarm::CORBSDKAlarm(CORBSDKDevManager* devManager, const std::string& configDir)
    : CModuleBase<IORBSDKAlarm>(ORBSDK_MODULE_ALARM, "orbsdk-alarm"), m_devManager(devManager),
      m_log(new CAlarmLog(configDir))
{
}

CORBSDKAlarm::~CORBSDKAlarm()
{
    Stop();
}

void CORBSDKAlarm::Stop()
{
    Sim::Dispatcher* writer = nullptr;
    std::vector<Pending> arrived;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        arrived.swap(m_pending);
        writer = m_writer.get();
    }
    if (writer)
        writer->Stop();
    // What arrived since the last batch is no longer delivered, but it did happen: it goes into the log, which
    // no writer touches any more.
    if (!arrived.empty())
        m_log->Write(LogRowsOf(arrived, nullptr, nullptr));
    Hub().Stop();
}

std::string CORBSDKAlarm::AlarmLogPath() const
{
    return m_log->Path();
}

int CORBSDKAlarm::SetIvsPath(const char* path)
{
    if (!path)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ivsPath.assign(path, strnlen(path, 259));
    return 0;
}

std::string CORBSDKAlarm::GetIvsPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ivsPath;
}

void CORBSDKAlarm::SetAlarmCallback(ORBSDKAlarmFilter filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter = filter;
}

ORBSDKAlarmFilter CORBSDKAlarm::GetAlarmCallback() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filter;
}

// A picture that goes as a path: the module keeps it in the device's folder of its picture folder (default:
// "AlarmPic" beside the alarm log).
std::string CORBSDKAlarm::StorePicture(int64_t deviceId, const std::vector<char>& jpeg)
{
    std::string folder = GetIvsPath();
    if (folder.empty())
        folder = m_log->Path().substr(0, m_log->Path().rfind('/')) + "/AlarmPic";
    const QString dir = DeviceFolder(QString::fromLocal8Bit(folder.c_str()), deviceId);
    if (!QDir().mkpath(dir))
        return std::string();
    static std::atomic<int> serial{0};
    const QString path = dir + QStringLiteral("/%1_%2.jpg").arg(QDateTime::currentMSecsSinceEpoch()).arg(++serial);
    Os::WholeFile file(path);
    if (!file.Open() || !file.Write(jpeg.data(), qint64(jpeg.size())) || !file.Commit())
        return std::string();
    return path.toLocal8Bit().toStdString();
}

void CORBSDKAlarm::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind != Sim::SiteEvent::AlarmInputChanged && event.kind != Sim::SiteEvent::DeviceAlarm &&
        event.kind != Sim::SiteEvent::CardSwiped && event.kind != Sim::SiteEvent::DoorStateChanged &&
        event.kind != Sim::SiteEvent::FingerprintCaptured)
        return;
    // Alarms come only from devices the SDK holds a session with.
    const int64_t deviceId = m_devManager->FindIdBySerial(event.serialNumber);
    if (deviceId < 0)
        return;
    auto message = std::make_shared<HeldAlarmMsg>();
    message->nMsgType = ORBSDK_MSG_ALARM;
    message->nDeviceID = deviceId;
    message->nAlarmTime = event.timeMs / 1000;
    const long long id = static_cast<long long>(deviceId);
    {
        Sim::DeviceRecord source;
        if (Sim::Site::Instance()->FindBySerial(event.serialNumber, &source))
            message->deviceType = source.typeCode;
    }
    switch (event.kind) {
    case Sim::SiteEvent::AlarmInputChanged:
        std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$3$0$%d", id, event.index);
        message->nAlarmType = kExternalAlarmType;
        message->nStatus = event.active ? kAlarmOccurred : kAlarmDisappeared;
        break;
    case Sim::SiteEvent::DoorStateChanged: {
        std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$1$0$%d", id, event.index);
        message->nAlarmType = event.active ? kDoorOpenType : kDoorCloseType;
        message->nStatus = kAlarmOccurred;
        Sim::DeviceRecord device;
        if (Sim::Site::Instance()->FindBySerial(event.serialNumber, &device))
            message->SetExtra(BytesOf(AccessRecordOf(device, event.index, -1, message->nAlarmTime)));
        break;
    }
    case Sim::SiteEvent::CardSwiped: {
        std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$1$0$%d", id, event.index);
        Sim::DeviceRecord device;
        bool listed = false;
        if (Sim::Site::Instance()->FindBySerial(event.serialNumber, &device))
            listed = std::any_of(device.cards.begin(), device.cards.end(),
                                 [&](const Sim::SimCard& card) { return card.cardNo == event.cardNo; });
        message->nAlarmType = event.granted ? kCardOpenType : (listed ? kNoGrantType : kUnregisteredType);
        message->nStatus = kAlarmOccurred;
        ORBSDKAccessEventRecord record = AccessRecordOf(device, event.index, event.reader, message->nAlarmTime);
        record.bByCard = 1;
        record.nOpenMethod = ACCESS_OPEN_CARD;
        record.nErrorCode = event.granted ? 0 : 1;
        std::strncpy(record.szCardNo, event.cardNo.c_str(), sizeof(record.szCardNo) - 1);
        if (const Sim::SimCard* card = CardOf(device, event.cardNo, std::string()))
            std::strncpy(record.szUserID, card->personId.c_str(), sizeof(record.szUserID) - 1);
        message->SetExtra(BytesOf(record));
        if (Sim::Site::Instance()->FindBySerial(event.serialNumber, &device))
            message->SetPicture(JpegOfChannel(device, 0, event.timeMs));
        break;
    }
    case Sim::SiteEvent::FingerprintCaptured: {
        std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$1$0$%d", id, event.index);
        message->nAlarmType = kFingerprintType;
        message->nStatus = kAlarmOccurred;
        message->SetExtra(CaptureRecordOf(event, message->nAlarmTime));
        break;
    }
    default: {
        const Sim::SiteAlarm& alarm = event.alarm;
        if (alarm.channel < 0)
            std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$1$0", id);
        else
            std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$%d$0$%d", id,
                          alarm.type == kExternalAlarmType ? 3 : 1, alarm.channel);
        message->nAlarmType = alarm.type;
        message->nStatus = alarm.active ? kAlarmOccurred : kAlarmDisappeared;
        message->nEventCode = alarm.eventCode;
        message->nPicMarker = alarm.picMarker;
        message->nRuleChannel = std::max(0, alarm.channel);
        std::strncpy(message->szTag, alarm.tag.c_str(), sizeof(message->szTag) - 1);
        std::strncpy(message->szExtraText, alarm.extraText.c_str(), sizeof(message->szExtraText) - 1);
        std::vector<char> record;
        const IvsRuleFacts facts = RuleFactsOf(alarm, event.timeMs, message->deviceType);
        if (IsIvsPictureType(alarm.type))
            record = RuleRecordOf(alarm, facts);
        Sim::DeviceRecord device;
        if (message->deviceType == kAccessControllerType &&
            Sim::Site::Instance()->FindBySerial(event.serialNumber, &device))
            record = AccessAlarmRecordOf(device, alarm, message->nAlarmTime);
        if (alarm.picture && Sim::Site::Instance()->FindBySerial(event.serialNumber, &device)) {
            if (alarm.type == 833 && alarm.humanObject != 0) {
                message->SetPicture(HumanTraitPicturesOf(device, alarm, event.timeMs, &record));
            } else if (IsIvsPictureType(alarm.type)) {
                std::vector<char> jpeg = JpegOfChannel(device, alarm.channel, event.timeMs);
                if (IsKeptIvsPictureType(alarm.type)) {
                    message->storedPicture = StorePicture(deviceId, jpeg);
                    message->storedRule = RuleFileBeside(message->storedPicture, facts);
                }
                message->SetPicture(std::move(jpeg));
            } else {
                // Other alarms' pictures are stored by the module; the filter is shown the path (Flush), the
                // alarm itself goes without it.
                message->storedPicture = StorePicture(deviceId, JpegOfChannel(device, alarm.channel, event.timeMs));
            }
        }
        if (!record.empty())
            message->SetExtra(std::move(record));
        break;
    }
    }
    Send(message);
}

void CORBSDKAlarm::Send(Pending message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    m_pending.push_back(std::move(message));
    if (m_flushing)
        return;
    m_flushing = true;
    if (!m_writer)
        m_writer.reset(new Sim::Dispatcher("orbsdk-alarm-log"));
    m_writer->Post(kMessageDelayMs, [this] { Flush(); });
}

// The writer's thread: what arrived since the last batch is filtered, logged in one transaction, then sent.
void CORBSDKAlarm::Flush()
{
    std::vector<Pending> batch;
    ORBSDKAlarmFilter filter = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_pending);
        m_flushing = false;
        filter = m_filter;
        if (m_stopped)
            return;
    }
    std::vector<Pending> going;
    const std::vector<AlarmLogRow> rows = LogRowsOf(batch, filter, &going);
    m_log->Write(rows);
    for (Pending& message : going)
        Hub().Post(message);
}


namespace {
// An answer that owns its records.
class HeldQueryAlarmMsg : public MutiQueryAlarmMsg
{
public:
    std::vector<AlarmLogRecord> records;
};
} // namespace

int CORBSDKAlarm::QueryAlarmLog(const AlarmLogQuery* query, int offset, int count, const char* text,
                                const char* keyword)
{
    if (!query || offset < 0 || count < 1)
        return -1;
    AlarmLogFilter filter;
    const std::string device(query->szDeviceId, strnlen(query->szDeviceId, sizeof query->szDeviceId));
    char* end = nullptr;
    errno = 0;
    filter.deviceCode = device.empty() ? 0 : std::strtoll(device.c_str(), &end, 10);
    if (device.empty() || errno != 0 || *end != '\0' || !CAlarmLog::ParseTypeList(query->szAlarmTypes, filter.types))
        return -1;
    filter.start = query->nStartTime;
    filter.end = query->nEndTime;
    filter.offset = offset;
    filter.count = count;
    if (keyword)
        filter.keyword = keyword;

    auto answer = std::make_shared<HeldQueryAlarmMsg>();
    answer->nMsgType = ORBSDK_MSG_ALARM_QUERY;
    answer->stuQuery = *query;
    answer->nOffset = offset;
    answer->nCount = count;
    if (text)
        std::strncpy(answer->szText, text, sizeof answer->szText - 1);

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return -1;
    int sequence = ++m_querySequence;
    if (sequence <= 0) {
        // After two thousand million queries the numbers start again from 1.
        m_querySequence = 1;
        sequence = 1;
    }
    answer->nSequence = sequence;
    if (!m_writer)
        m_writer.reset(new Sim::Dispatcher("orbsdk-alarm-log"));
    // Behind the alarms already on their way to the log, so that a query sees them.
    m_writer->Post(kMessageDelayMs, [this, answer, filter] {
        if (!m_log->Query(filter, answer->records))
            answer->nResult = -1;
        answer->nRecordNum = static_cast<int32_t>(answer->records.size());
        answer->pRecords = answer->records.empty() ? nullptr : answer->records.data();
        Hub().Post(answer);
    });
    return sequence;
}

int CORBSDKAlarm::DeleteDeviceAlarm(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return -1;
    if (!m_writer)
        m_writer.reset(new Sim::Dispatcher("orbsdk-alarm-log"));
    m_writer->Post(kMessageDelayMs, [this, deviceId] { m_log->DeleteDevice(deviceId); });
    return 0;
}

} // namespace OrbSdk
