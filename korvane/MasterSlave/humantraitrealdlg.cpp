/*
 * Takes alarms on the SDK's thread, writes their pictures to disk and shows the records in two
 * strips on the GUI thread. HumanTraitAlarmCallback filters and parses the message,
 * HandleAlarmEvent checks the record and saves the pictures, and SignalAlarm carries the file
 * names to OnAlarm, which numbers the record, trims the map and refreshes a strip. m_mutex guards
 * the device binding, the folder and the maps, while m_deliveryMutex guards the closing handshake
 * with the destructor. SetDeviceInfo must run before alarms are kept, since an unbound panel has
 * no picture folder.
 */
#include "MasterSlave/humantraitrealdlg.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include "MasterSlave/csystemcfgmanager.h"
#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humantraitthumbnail.h"
#include "MasterSlave/masterslavechannelname.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/vudevefunc.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "orbsdk/orbsdkdefine.h"

namespace {

constexpr int kHumanTraitEvent = 833;
constexpr int kFaceEvent = 323;
constexpr int kTypeHumanTrait = 1;
constexpr int kTypeFace = 2;
constexpr int kMaxDirNameBytes = 99;
// Where a face event's record ends: the channel number and the six time fields are all it gives.
constexpr size_t kFaceRecordNeeded = OrbSdk::kIvsTimeOffset + 6 * sizeof(int32_t);

// Shared by every panel: two pictures of one second still get different names.
std::atomic<uint64_t> s_pictureCounter{0};

// Copies the bytes because a field in the raw record need not be aligned for an int. There is no
// bounds check here: HandleAlarmEvent compares the record length first.
int32_t ReadInt(const char* record, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

uint32_t ReadUInt(const char* record, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// A device's name made fit for a folder name below "HumanTrait": at most 99 bytes of UTF-8 cut at a
// character, no character a path cannot hold, and never a name that climbs out of the folder.
QString FolderSafe(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    if (bytes.size() > kMaxDirNameBytes) {
        // Byte 99 is the first one cut off. If it is a continuation byte (10xxxxxx), the cut would
        // split a character, so it moves back to that character's first byte: a three-byte
        // character at 98 to 100 leaves 98 bytes.
        int end = kMaxDirNameBytes;
        while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    for (char& c : bytes) {
        // strchr also matches the terminating zero of the list, hence the second test. Bytes of
        // multi-byte characters are all 0x80 or above, so replacing byte by byte cannot damage
        // them.
        if (std::strchr("/:*?\"\\<>|", c) != nullptr && c != '\0')
            c = '_';
    }
    if (bytes == "." || bytes == "..")
        bytes = "_";
    return QString::fromUtf8(bytes);
}

} // namespace

HumanTraitRealDlg::HumanTraitRealDlg(const HumanTraitServices& services, QWidget* parent)
    : QWidget(parent), m_devices(services.devices)
{
    // A queued signal copies its arguments through the meta-type system, so these types must be
    // registered before SignalAlarm is first emitted.
    qRegisterMetaType<HumanAttributes::HumanAttributesInfo>("HumanAttributes::HumanAttributesInfo");
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    InitWidget();
    m_paths = new CSystemCfgManager(services.system);
    // Registered last: a message may arrive at once, and it finds the panel whole.
    if (!InitModel(services))
        Report(tr("Init model failed! "));
}

HumanTraitRealDlg::~HumanTraitRealDlg()
{
    HumanTraitSequence::Reset();
    {
        // Each lock has its own scope, so m_mutex is free again before the wait for the alarm
        // thread, which may need it to finish.
        QMutexLocker lock(&m_mutex);
        m_traitMap.clear();
    }
    {
        QMutexLocker lock(&m_mutex);
        m_faceMap.clear();
    }
    // An alarm thread waiting for this thread to take its record would keep the unregistration below waiting
    // for ever: no delivery starts from now on, and one under way is released with its record dropped.
    {
        std::unique_lock<std::mutex> lock(m_deliveryMutex);
        m_closing = true;
        while (m_deliveries > 0) {
            // The mutex is released so that LeaveDelivery can count down. Removing the posted call
            // destroys it, which wakes the emitter blocked on it. A delivery that was counted but
            // had not yet posted its call is missed by this pass and caught by a later one, at
            // most about 5 ms on.
            lock.unlock();
            QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
            lock.lock();
            m_deliveryDone.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_deliveries == 0; });
        }
    }
    // Unregistering comes before the members are cleared and deleted, because a callback still
    // running uses them. The face strip is not deleted, as it belongs to the host.
    if (m_alarm != nullptr)
        m_alarm->UnregisterCallback(&HumanTraitRealDlg::HumanTraitAlarmCallback, this);
    m_alarm = nullptr;
    m_records = nullptr;
    delete m_paths;
    m_paths = nullptr;
    delete m_traitStrip;
    m_traitStrip = nullptr;
}

bool HumanTraitRealDlg::InitModel(const HumanTraitServices& services)
{
    OrbSdk::IORBSDKFuncBase* module =
        services.sdk != nullptr ? services.sdk->GetModule(OrbSdk::ORBSDK_MODULE_ALARM) : nullptr;
    // A null module casts to null, so a missing SDK and a module of another type take the same
    // failure path.
    m_alarm = dynamic_cast<OrbSdk::IORBSDKAlarm*>(module);
    if (m_alarm == nullptr)
        return false;
    // Set before registering, because SavePicture on the alarm thread may need it at once.
    m_records = services.records;
    m_alarm->RegisterCallback(&HumanTraitRealDlg::HumanTraitAlarmCallback, this);
    return true;
}

void HumanTraitRealDlg::InitWidget()
{
    m_traitStrip = new HumanTraitThumbnail(this);
    m_traitStrip->setGeometry(0, 0, 854, 320);
    connect(m_traitStrip, &HumanPicThumbnail::SignalShowPicture, this, &HumanTraitRealDlg::OnShowPicture);
    connect(m_traitStrip, &HumanPicThumbnail::SignalVisibleItemChange, this,
            &HumanTraitRealDlg::OnVisibleItemChange);
    // The emitter sleeps until OnAlarm has run, so SignalAlarm must never be emitted on the GUI
    // thread: it would wait for itself.
    connect(this, &HumanTraitRealDlg::SignalAlarm, this, &HumanTraitRealDlg::OnAlarm,
            Qt::BlockingQueuedConnection);
}

void HumanTraitRealDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The strip follows the panel's width and keeps its height of 320.
    if (m_traitStrip != nullptr)
        m_traitStrip->setGeometry(0, 0, width(), 320);
}

void HumanTraitRealDlg::AttachThumbnail(HumanFaceThumbnail* faceStrip)
{
    if (faceStrip == nullptr)
        return;
    m_faceStrip = faceStrip;
    // Connections add up, so attach a strip only once; a second call would run these slots twice
    // per signal. The strip must stay alive while alarms can arrive, since OnAlarm uses the stored
    // pointer.
    connect(faceStrip, &HumanFaceThumbnail::SignalClearDir, this, &HumanTraitRealDlg::OnClearDir);
    connect(faceStrip, &HumanFaceThumbnail::SignalClearDir, m_traitStrip, &HumanPicThumbnail::OnClearPicture);
    connect(faceStrip, &HumanFaceThumbnail::SignalShowStyleChanged, m_traitStrip,
            &HumanPicThumbnail::OnShowStyleChanged);
}

QString HumanTraitRealDlg::PictureDir() const
{
    QMutexLocker lock(&m_mutex);
    return m_pictureDir;
}

HumanTraitPicMap HumanTraitRealDlg::TraitMap() const
{
    // Returns a copy made under the lock, so the caller can walk it while OnAlarm changes the
    // original.
    QMutexLocker lock(&m_mutex);
    return m_traitMap;
}

HumanTraitPicMap HumanTraitRealDlg::FaceMap() const
{
    QMutexLocker lock(&m_mutex);
    return m_faceMap;
}

void HumanTraitRealDlg::Report(const QString& text)
{
    // Emitted on the calling thread, which is the alarm thread when HandleAlarmEvent or
    // SavePicture reports.
    emit sgnNotification(QCoreApplication::translate("", "Prompt"), text, 1);
}

// --- the device and its folder ----------------------------------------------------------------------------------

void HumanTraitRealDlg::SetDeviceInfo(int kind, int64_t deviceId, int channelCount)
{
    {
        // The lock must end before CreatePictureDir, which takes it again; m_mutex is not
        // recursive.
        QMutexLocker lock(&m_mutex);
        m_kind = kind;
        m_deviceId = deviceId;
        m_channelCount = channelCount;
    }
    CreatePictureDir();
}

void HumanTraitRealDlg::CreatePictureDir()
{
    const QString dirName = GetDeviceDirName();
    const QString root = m_paths->GetHumanTraitPath();
    if (!QFileInfo::exists(root))
        QDir(GetConfigFilePath(QString())).mkdir(QStringLiteral("HumanTraitPictures"));
    // mkdir creates a single level and needs the parent to exist, so the levels are made from the
    // top down.
    QDir rootDir(root);
    if (!rootDir.exists(QStringLiteral("HumanTrait")))
        rootDir.mkdir(QStringLiteral("HumanTrait"));
    const QString sub = QStringLiteral("HumanTrait/") + dirName;
    if (!rootDir.exists(sub))
        rootDir.mkdir(sub);
    // Locked only for the assignment, so the alarm thread is not held up by the disk work above.
    QMutexLocker lock(&m_mutex);
    m_pictureDir = root + QStringLiteral("/HumanTrait/") + dirName;
}

QString HumanTraitRealDlg::GetDeviceDirName()
{
    int64_t deviceId = -1;
    QString lastChannel;
    {
        // Copies both values so that the name lookup below runs without the lock.
        QMutexLocker lock(&m_mutex);
        deviceId = m_deviceId;
        lastChannel = m_lastChannelId;
    }
    // -1 means that no device is bound yet.
    if (deviceId == -1)
        return QString();
    return FolderSafe(MasterSlaveChannelName(m_devices, deviceId, lastChannel));
}

// --- the alarm thread -------------------------------------------------------------------------------------------

int HumanTraitRealDlg::HumanTraitAlarmCallback(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    // The pointer registered with the callback is the panel itself. The return value is 0 for a
    // message that is handled or ignored and -1 for one that fails.
    auto* panel = static_cast<HumanTraitRealDlg*>(user);
    auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message);
    if (panel == nullptr || message == nullptr || message->nMsgType != OrbSdk::ORBSDK_MSG_ALARM || alarm == nullptr)
        return 0;
    // strnlen stops at the field's end, so a channel text that fills the field without a
    // terminating zero is still read within it.
    const QString channelId = QString::fromUtf8(alarm->szChannel, int(strnlen(alarm->szChannel, sizeof alarm->szChannel)));
    {
        // Kept for GetDeviceDirName, which reads it on the GUI thread.
        QMutexLocker lock(&panel->m_mutex);
        panel->m_lastChannelId = channelId;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channelId.toUtf8().constData(), &deviceId, &channelNo) != 0)
        return -1;
    int type = 0;
    if (alarm->nAlarmType == kFaceEvent)
        type = kTypeFace;
    else if (alarm->nAlarmType == kHumanTraitEvent)
        type = kTypeHumanTrait;
    else
        return 0;
    const int result = panel->HandleAlarmEvent(type, deviceId, static_cast<const char*>(alarm->pPicData),
                                               alarm->nPicLen, static_cast<const char*>(alarm->pExtra),
                                               alarm->nExtraLen);
    return result == -1 ? -1 : 0;
}

int HumanTraitRealDlg::HandleAlarmEvent(int type, int64_t deviceId, const char* pictures, uint32_t pictureLength,
                                        const char* record, uint32_t recordLength)
{
    QString folder;
    {
        // The device check and the folder copy share one lock, and the rest works on the copy.
        // Holding the lock any longer would block OnAlarm, which this thread later waits for.
        // Alarms of other devices are dropped without a report.
        QMutexLocker lock(&m_mutex);
        if (deviceId != m_deviceId || m_pictureDir.isEmpty())
            return 0;
        folder = m_pictureDir;
    }
    if (folder.size() > kMaxFolderLength) {
        Report(tr("The file path is too long! "));
        return -1;
    }
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Nothing is read past the record the message gives.
    const size_t needed = type == kTypeHumanTrait ? OrbSdk::kHumanTraitRecordSize : kFaceRecordNeeded;
    // An unknown type gets the face size above, but it is refused here before that size is used.
    if (type != kTypeHumanTrait && type != kTypeFace) {
        Report(tr("Human Trait Alarm Event Error!"));
        return -1;
    }
    if (record == nullptr || recordLength < needed)
        return -1;
    // With length 0, any picture span that holds data fails the range check in SavePicture, so the
    // null pointer is never read.
    if (pictures == nullptr)
        pictureLength = 0;

    HumanAttributes::HumanAttributesInfo attributes;
    int kind = HumanTraitPicInfo_t::ObjectUnhandled;
    QString humanFile;
    QString faceFile;
    QString faceEventFile;
    auto takeCodes = [&] {
        // Six consecutive 32-bit codes, each colour before its type. The last one starts at 20, so
        // the block takes 24 bytes.
        const size_t at = OrbSdk::kHumanCodesOffset;
        attributes.iUpperColor = ReadInt(record, at);
        attributes.iUpperType = ReadInt(record, at + 4);
        attributes.iLowerColor = ReadInt(record, at + 8);
        attributes.iLowerType = ReadInt(record, at + 12);
        attributes.iHat = ReadInt(record, at + 16);
        attributes.iBag = ReadInt(record, at + 20);
    };
    auto saveHuman = [&] {
        // The offset is read unsigned and the length signed, so a length with its top bit set
        // arrives negative and SavePicture refuses it.
        return SavePicture(folder, pictures, pictureLength, ReadUInt(record, OrbSdk::kHumanPictureOffset),
                           ReadInt(record, OrbSdk::kHumanPictureLength));
    };
    auto saveFace = [&] {
        return SavePicture(folder, pictures, pictureLength, ReadUInt(record, OrbSdk::kFacePictureOffset),
                           ReadInt(record, OrbSdk::kFacePictureLength));
    };
    if (type == kTypeHumanTrait) {
        switch (ReadInt(record, OrbSdk::kHumanObjectOffset)) {
        case 1:
            // This kind needs both pictures; if either fails, the alarm ends here and no record is
            // delivered.
            kind = HumanTraitPicInfo_t::ObjectHumanAndFace;
            takeCodes();
            humanFile = saveHuman();
            faceFile = saveFace();
            if (humanFile.isEmpty()) {
                Report(tr("Save human picture failed of human and face!"));
                return -1;
            }
            if (faceFile.isEmpty()) {
                Report(tr("Save face picture failed of human and face!"));
                return -1;
            }
            break;
        case 2:
            kind = HumanTraitPicInfo_t::ObjectHuman;
            takeCodes();
            humanFile = saveHuman();
            if (humanFile.isEmpty()) {
                Report(tr("Save human picture failed of human trait!"));
                return -1;
            }
            break;
        case 3:
            kind = HumanTraitPicInfo_t::ObjectFace;
            faceFile = saveFace();
            if (faceFile.isEmpty()) {
                Report(tr("Save face picture failed of human trait!"));
                return -1;
            }
            break;
        // An unknown object keeps ObjectUnhandled and saves nothing. It is still delivered, and
        // OnAlarm drops it without using up a number.
        default:
            break;
        }
    } else {
        kind = HumanTraitPicInfo_t::ObjectFaceEvent;
        // A face event has no offsets of its own: the whole buffer is the picture.
        faceEventFile = SavePicture(folder, pictures, pictureLength, 0, int64_t(pictureLength));
        if (faceEventFile.isEmpty()) {
            Report(tr("Save face picture failed of human trait!"));
            return -1;
        }
    }

    const size_t t = OrbSdk::kIvsTimeOffset;
    char timeText[64];
    // The zero padding matches the format that SetTimeText parses, so month 3 is written as 03.
    // Field values that make no real time fail there and give kInvalidTime.
    std::snprintf(timeText, sizeof timeText, "%04d-%02d-%02d %02d:%02d:%02d", ReadInt(record, t),
                  ReadInt(record, t + 4), ReadInt(record, t + 8), ReadInt(record, t + 12), ReadInt(record, t + 16),
                  ReadInt(record, t + 20));
    // Device 7 and channel 3 give "7$1$0$3".
    const QString channelId =
        QStringLiteral("%1$1$0$%2").arg(deviceId).arg(ReadInt(record, OrbSdk::kIvsChannelOffset));
    // OnAlarm reads this list by position: 0 is the name, 1 the time, and 3, 4 and 5 the human,
    // face and face-event files. Position 2 stays empty, and moving an entry means changing
    // OnAlarm too.
    const QStringList list{MasterSlaveChannelName(m_devices, deviceId, channelId), QString::fromLatin1(timeText), QString(),
                           humanFile, faceFile, faceEventFile};
    if (!EnterDelivery())
        return 0;
    // Returns once OnAlarm has finished or the destructor has removed the call. m_mutex must not
    // be held here, because OnAlarm takes it.
    emit SignalAlarm(list, kind, attributes);
    LeaveDelivery();
    return 0;
}

bool HumanTraitRealDlg::EnterDelivery()
{
    // The flag is tested and the count raised under one lock, so the destructor either sees this
    // delivery or has already stopped it. Each true result needs one LeaveDelivery.
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (m_closing)
        return false;
    ++m_deliveries;
    return true;
}

void HumanTraitRealDlg::LeaveDelivery()
{
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    --m_deliveries;
    // Notified with the mutex held, so the destructor cannot leave its wait and go on to destroy
    // the condition variable during this call.
    m_deliveryDone.notify_all();
}

QString HumanTraitRealDlg::SavePicture(const QString& folder, const char* buffer, uint32_t bufferLength,
                                       uint64_t offset, int64_t length)
{
    // The device says where the picture lies; a place outside the buffer is not a picture.
    if (length < 0 || offset > bufferLength || uint64_t(length) > bufferLength - offset)
        return QString();
    // Fourteen digits of local time, then the counter. The ".jpg" ending is also what
    // ClearPictureDir looks for.
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                         QString::number(s_pictureCounter.fetch_add(1)) + QStringLiteral(".jpg");
    FILE* file = m_records != nullptr
                     ? m_records->OpenWriteFile(folder.toUtf8().constData(), name.toUtf8().constData())
                     : nullptr;
    if (file == nullptr) {
        Report(tr("The file error! "));
        return QString();
    }
    if (length > 0)
        std::fwrite(buffer + offset, 1, size_t(length), file);
    std::fclose(file);
    // Only the bare name is returned; the record keeps the folder separately through SetDir.
    return name;
}

// --- the GUI thread ---------------------------------------------------------------------------------------------

void HumanTraitRealDlg::OnAlarm(QStringList list, int iDetectObject,
                                HumanAttributes::HumanAttributesInfo stuAttriInfo)
{
    HumanTraitPicInfo_t record;
    record.iDetectObject = iDetectObject;
    record.stuAttriInfo = stuAttriInfo;
    const bool face = iDetectObject == HumanTraitPicInfo_t::ObjectHumanAndFace;
    // A reference, so the increment at the end advances the shared counter itself.
    int64_t& sequence = face ? HumanTraitSequence::Face() : HumanTraitSequence::Trait();
    // Makes the reads at positions 0 to 5 valid even for a shorter list.
    while (list.size() < 6)
        list.append(QString());
    switch (iDetectObject) {
    case HumanTraitPicInfo_t::ObjectHumanAndFace:
        record.SetPicture(list.at(3));
        record.SetFacePicture(list.at(4));
        break;
    case HumanTraitPicInfo_t::ObjectHuman:
    case HumanTraitPicInfo_t::ObjectFace:
    case HumanTraitPicInfo_t::ObjectFaceEvent:
        // The kinds 2, 3 and 4 select positions 3, 4 and 5: a face is 3 + 3 - 2 = 4. This depends
        // on the enum values staying consecutive.
        record.SetPicture(list.at(3 + iDetectObject - HumanTraitPicInfo_t::ObjectHuman));
        break;
    default:
        return;
    }
    record.iSeq = int32_t(sequence);
    // PictureDir locks m_mutex itself, so it is called before the lock below.
    record.SetDir(PictureDir());
    record.SetTimeText(list.at(1));
    record.SetName(list.at(0));
    {
        QMutexLocker lock(&m_mutex);
        HumanTraitPicMap& map = face ? m_faceMap : m_traitMap;
        // The map is ordered by number, so its first entry is the oldest. With 0 to 19 stored,
        // number 20 removes 0 and leaves 1 to 20.
        if (int(map.size()) >= kMaxRecords)
            map.erase(map.begin());
        // emplace does not replace an existing key, so the counters may restart only when the maps
        // are emptied too, as OnClearDir does.
        map.emplace(record.iSeq, record);
        if (face) {
            // The strip is called with m_mutex held, so SetPictureMap must not call back into
            // PictureDir, TraitMap or FaceMap on this thread.
            if (m_faceStrip != nullptr)
                m_faceStrip->SetPictureMap(map);
        } else {
            m_traitStrip->SetPictureMap(map);
        }
    }
    ++sequence;
}

void HumanTraitRealDlg::OnShowPicture(int iPictureNo)
{
    emit SignalShowPicture(iPictureNo);
}

void HumanTraitRealDlg::OnVisibleItemChange(std::vector<int> /*vecItem*/) {}

void HumanTraitRealDlg::OnClearDir()
{
    // The numbers restart together with the emptied maps. The locks below end before
    // ClearPictureDir, which locks again through PictureDir.
    HumanTraitSequence::Reset();
    {
        QMutexLocker lock(&m_mutex);
        m_traitMap.clear();
    }
    {
        QMutexLocker lock(&m_mutex);
        m_faceMap.clear();
    }
    ClearPictureDir();
}

void HumanTraitRealDlg::ClearPictureDir()
{
    const QString folder = PictureDir();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Report(tr("The file path is not exists! "));
        return;
    }
    QDir dir(folder);
    // Takes only JPEG files directly in the folder; subfolders, links and other files stay. The
    // list is complete before the first removal, so deleting does not disturb the loop.
    const QStringList files =
        dir.entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files | QDir::NoSymLinks);
    if (files.isEmpty()) {
        Report(tr("No files! "));
        return;
    }
    for (int i = files.size() - 1; i >= 0; --i)
        dir.remove(files.at(i));
}
