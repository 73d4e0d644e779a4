// The record-access component: local recordings of live stream sessions into ".vrx" files.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include "koina/cglobaldatacenter.h"
#include "media/vrxwriter.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/imagiorecordstore.h"
#include "nexa/nexastreamsink.h"

namespace Nexa {

namespace {
// These switches are shared by the whole process, and atomic so that they can be set while other
// threads read them. Failure mode 1 makes Start refuse, 2 gives a handle whose record has already
// failed, and 3 fails at the first picture, when a file would be opened.
std::atomic<bool> g_recordFailForTest{false};
std::atomic<int> g_recordFailureMode{0};
std::atomic<bool> g_queryFailForTest{false};
// Pictures waiting for the writer of one record; a writer that falls behind loses the oldest.
const size_t kMaxQueuedFrames = 50;
const int kDefaultKbps = 2048;

QString FolderText(const char* folder)
{
    // A null folder becomes an empty text, which the callers refuse. "C:\rec\" becomes "C:/rec",
    // while a lone "/" survives because the loop stops at one character.
    QString text = QString::fromUtf8(folder ? folder : "");
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// An alarm a record was made for.
struct AlarmTag
{
    int type = 0;
    int64_t time = 0;  // seconds since 1970
    std::string channelText;
};

bool IsChannelId(const char* channelId)
{
    // Accepts digits, then "$1$0$", then digits: "12$1$0$3" passes, "12$1$1$3" and a null id do
    // not.
    static const QRegularExpression form(QStringLiteral("^\\d+\\$1\\$0\\$\\d+$"));
    return channelId && form.match(QString::fromUtf8(channelId)).hasMatch();
}
} // namespace

// Three kinds of threads meet here: callers, the session threads that feed the sink methods, and
// one writer thread per record. Where locks nest, they are taken in the order writeMutex,
// m_filesMutex, m_mutex, Record::mutex; nesting them the other way round can deadlock.
class CRecordAccessComponentImp : public IRecordAccessComponent, private IStreamDataSink
{
public:
    ~CRecordAccessComponentImp() override { UnInit(); }

    int Init(const char* resourceFolder, int) override
    {
        if (!resourceFolder || !*resourceFolder || !QDir().mkpath(QString::fromLocal8Bit(resourceFolder)))
            return -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_folder = resourceFolder;
            m_initialised = true;
        }
        std::lock_guard<std::mutex> files(m_filesMutex);
        // m_folder is already set and m_mutex released, because OpenStore reads the folder through
        // GetResourceFolder. The result does not decide that of Init: later queries and entries
        // call OpenStore again.
        OpenStore();
        return 0;
    }

    // Ends every record and waits for their writers.
    int UnInit() override
    {
        std::map<int, std::shared_ptr<Record>> records;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared under the same lock that empties the map, so Start can add no record and no
            // writer from here on.
            m_initialised = false;
            records.swap(m_records);
        }
        // Done outside m_mutex: closing a file enters it in the store, and OpenStore locks m_mutex
        // to get the folder.
        for (auto& entry : records) {
            Finish(*entry.second);
            EnterAlarmRecordings(*entry.second);
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        // The writer threads are detached and use this object until they count themselves out, so
        // it must not be destroyed earlier. A listener must not call UnInit from its report, as it
        // would wait for its own thread.
        m_writersDone.wait(lock, [this] { return m_writers == 0; });
        return 0;
    }

    bool IsInitialised() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initialised;
    }
    std::string GetResourceFolder() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }
    int SetMaxRecordTime(int value) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_maxRecordTime = value;
        return 0;
    }
    int GetMaxRecordTime() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_maxRecordTime;
    }

    int AddListener(IRecordAccessListen* listener, void* owner) override
    {
        if (!listener)
            return -1;
        std::lock_guard<std::recursive_mutex> reporting(m_reportMutex);
        // The owner is the key that Report compares with the owner of a record. The listener is
        // kept as a plain pointer, so it has to be removed before it is destroyed.
        m_listeners.emplace_back(listener, owner);
        return 0;
    }

    int RemoveListener(IRecordAccessListen* listener) override
    {
        // Waits for a report running on another thread, so that report cannot reach the listener
        // after its removal. Only the first matching entry goes; a listener added twice needs two
        // calls.
        std::lock_guard<std::recursive_mutex> reporting(m_reportMutex);
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (it->first == listener) {
                m_listeners.erase(it);
                return 0;
            }
        }
        return -1;
    }

    IStreamDataSink* GetRecordDir() override { return this; }

    int StartRecord(long session, const char* channelId, int streamType, const char* folder,
                    const char* deviceName, const char* channelName, void* owner, int) override
    {
        return Start(session, channelId, streamType, folder, deviceName, channelName, owner, nullptr);
    }

    int StartAlarmRecord(long session, const char* channelId, int streamType, int alarmType, int64_t alarmTime,
                         const char* alarmChannelText, const char* folder, const char* deviceName,
                         const char* channelName, void* owner, int) override
    {
        if (!alarmChannelText)
            return 0;
        const AlarmTag alarm{alarmType, alarmTime, alarmChannelText};
        const int handle = Start(session, channelId, streamType, folder, deviceName, channelName, owner, &alarm);
        // Failure is 0 here, not the -1 of StartRecord. Handles start at 1, so 0 cannot be
        // mistaken for one.
        return handle > 0 ? handle : 0;
    }

    int EnableRecord(int handle, bool enable) override
    {
        const std::shared_ptr<Record> record = Find(handle);
        if (!record || !record->alarm)
            return -1;
        std::lock_guard<std::mutex> lock(record->mutex);
        if (record->failed || record->ended || record->stop)
            return -1;
        // Switching off makes OnStreamFrame drop new pictures. Those already queued are still
        // written and the file stays open, so switching on again goes on in it unless the time
        // limit has passed.
        record->enabled = enable;
        return 0;
    }

    int SetRecordInfo(int handle, int alarmType, const char* alarmChannelText, int64_t alarmTime) override
    {
        const std::shared_ptr<Record> record = Find(handle);
        if (!record || !record->alarm || !alarmChannelText)
            return -1;
        std::lock_guard<std::mutex> lock(record->mutex);
        // The alarm counts for the whole record: when it stops, each finished file is entered for
        // each alarm, even a file closed before this call.
        record->alarms.push_back(AlarmTag{alarmType, alarmTime, alarmChannelText});
        return 0;
    }

    int GetRecordState(int handle) override
    {
        const std::shared_ptr<Record> record = Find(handle);
        if (!record)
            return -1;
        std::lock_guard<std::mutex> lock(record->mutex);
        return record->failed || record->ended ? -1 : 0;
    }

    int StopRecordEx(int handle, std::string* filePath) override
    {
        if (filePath)
            filePath->clear();
        const std::shared_ptr<Record> record = Find(handle);
        if (!record)
            return -1;
        // The record stays in m_records, so the handle remains valid and alarm recordings are
        // entered only by a later StopRecord or UnInit. The path is that of the last file opened,
        // and empty when none was.
        const QString path = Finish(*record);
        if (filePath)
            *filePath = path.toStdString();
        return 0;
    }

    int StopRecord(int handle) override
    {
        std::shared_ptr<Record> record;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_records.find(handle);
            if (it == m_records.end())
                return -1;
            record = it->second;
            // Lookup and removal share one lock, so of two stops at the same time only one gets
            // the record. The shared_ptr keeps it alive until Finish has closed the last file and
            // EnterAlarmRecordings has entered it.
            m_records.erase(it);
        }
        Finish(*record);
        EnterAlarmRecordings(*record);
        return 0;
    }

    int QueryRecord(const LocalRecordQuery_t* query, std::map<int, LocalRecordInfo_t>* out) override
    {
        if (!query || !out || g_queryFailForTest)
            return -1;
        out->clear();
        const std::vector<std::string>& channels = query->vecChannelIds;
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (!OpenStore())
            return -1;
        for (const LocalRecordInfo_t& file : m_store.Find(query->nBeginTime, query->nEndTime, channels))
            out->emplace(int(file.nRecordId), file);
        return 0;
    }

    int AddRecordFile(const LocalRecordInfo_t* record) override
    {
        if (!record || record->szFileName[0] == 0)
            return -1;
        std::lock_guard<std::mutex> lock(m_filesMutex);
        return OpenStore() ? m_store.Add(*record) : -1;
    }

    int QueryAlarmRecord(uint32_t alarmTime, int alarmType, const char* channelText,
                         std::vector<AlarmRecordInfo>* out) override
    {
        if (!channelText || !out || g_queryFailForTest)
            return -1;
        out->clear();
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (!OpenStore())
            return -1;
        *out = m_store.FindAlarm(alarmTime, alarmType, channelText);
        return 0;
    }

    int AddAlarmRecord(const AlarmRecordInfo* record, uint32_t alarmTime, int alarmType,
                       const char* channelText) override
    {
        if (!record || record->szFileName[0] == 0 || !channelText || !*channelText)
            return -1;
        std::lock_guard<std::mutex> lock(m_filesMutex);
        return OpenStore() ? m_store.AddAlarm(*record, alarmTime, alarmType, channelText) : -1;
    }

    int DeleteRecordByDevice(int64_t deviceId, bool deleteFiles, std::vector<std::string>* paths) override
    {
        if (!paths)
            return -1;
        // Without deleteFiles the call succeeds and leaves both the store and paths untouched.
        if (!deleteFiles)
            return 0;
        std::lock_guard<std::mutex> lock(m_filesMutex);
        return OpenStore() && m_store.RemoveDevice(deviceId, paths) ? 0 : -1;
    }

    FILE* OpenWriteFile(const char* folder, const char* fileName) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_initialised)
                return nullptr;
        }
        const QString folderText = FolderText(folder);
        const QString name = QString::fromUtf8(fileName ? fileName : "");
        // The name stays a name: nothing written lands outside the folder.
        if (folderText.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
            name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || !QDir().mkpath(folderText))
            return nullptr;
        const QByteArray path = QFile::encodeName(folderText + QLatin1Char('/') + name);
        // "wb" empties an existing file of that name. The caller owns the stream and closes it.
        return std::fopen(path.constData(), "wb");
    }

private:
    // The handle of a new record (1 or more), -1 when refused.
    int Start(long session, const char* channelId, int streamType, const char* folder, const char* deviceName,
              const char* channelName, void* owner, const AlarmTag* alarm)
    {
        const QString folderText = FolderText(folder);
        // IsChannelId also rejects null, which the copy into record->channelId relies on. mkpath
        // comes last, so a call refused by the tests before it creates no folder.
        if (session < 0 || !IsChannelId(channelId) || folderText.isEmpty() ||
            folderText.size() > MaxRecordFolderLength || g_recordFailureMode == 1 || !QDir().mkpath(folderText))
            return -1;
        auto record = std::make_shared<Record>();
        record->session = session;
        record->streamType = streamType;
        record->channelId = channelId;
        record->owner = owner;
        record->folder = folderText;
        record->deviceName = QString::fromUtf8(deviceName ? deviceName : "");
        record->channelName = QString::fromUtf8(channelName ? channelName : "");
        record->failed = g_recordFailureMode == 2;
        record->failAtFirstFrame = g_recordFailureMode == 3;
        if (alarm) {
            // An alarm record writes nothing before its owner switches it on.
            record->alarm = true;
            record->enabled = false;
            record->alarms.push_back(*alarm);
        }
        // The record is filled in before this point so that the lock is held briefly; session
        // threads need it for each picture.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised)
            return -1;
        record->handle = ++m_lastHandle;
        record->maxMinutes = m_maxRecordTime;
        // The rate is copied for the life of the record, like the time limit above. Of the later
        // stream information only the fisheye mark still reaches it.
        const auto info = m_sessionKbps.find(session);
        record->kbps = info != m_sessionKbps.end() ? info->second : kDefaultKbps;
        record->fisheye = m_fisheyeSessions.count(session) != 0;
        m_records[record->handle] = record;
        // Counted before the thread exists, so UnInit cannot see zero while a writer is starting.
        // The thread's own shared_ptr keeps the record alive after StopRecord has taken it out of
        // the map.
        ++m_writers;
        std::thread(&CRecordAccessComponentImp::Write, this, record).detach();
        return record->handle;
    }

    struct Frame
    {
        QImage image;
        int64_t timeMs = 0;
    };
    // The fields form three groups. Those above mutex are set in Start and then read without a
    // lock, except fisheye, which can change later and is atomic. The next group is guarded by
    // mutex, and the last by writeMutex.
    struct Record
    {
        int handle = 0;
        int streamType = 0;
        void* owner = nullptr;
        std::string channelId;
        QString folder;
        QString deviceName;
        QString channelName;
        int maxMinutes = 30;
        int kbps = kDefaultKbps;
        bool failAtFirstFrame = false;
        // The session's pictures come from a fisheye lens: its files say so.
        std::atomic<bool> fisheye{false};
        bool alarm = false;    // made for alarms: its files are entered as their recordings when it stops

        std::mutex mutex;  // the fields up to writeMutex
        std::condition_variable wake;
        long session = -1;
        std::deque<Frame> frames;
        // This throws the queued pictures away, while ended lets the writer work through them
        // first.
        bool stop = false;     // finished by its owner: no more pictures are written
        bool ended = false;    // its stream ended
        bool failed = false;   // its file failed
        bool enabled = true;   // pictures are written
        std::vector<AlarmTag> alarms;

        // Held while a picture is encoded, so the stream's thread never waits for the encoder.
        std::mutex writeMutex;
        Media::VrxWriter writer;
        QString path;          // the current (or last) file
        std::vector<LocalRecordInfo_t> files;  // the files an alarm record finished
        bool alarmsEntered = false;
    };

    // The store lives in the component's resource folder, or in the configuration folder before Init, so
    // the local recordings outlive the process; under m_filesMutex.
    bool OpenStore()
    {
        // GetResourceFolder locks m_mutex, so a caller that holds it would deadlock. The folder is
        // looked up at each call, so once Init has set one it is passed to Open in place of the
        // configuration folder.
        std::string folder = GetResourceFolder();
        if (folder.empty())
            folder = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
        return m_store.Open(QString::fromLocal8Bit(folder.c_str()).toStdString());
    }

    std::shared_ptr<Record> Find(int handle) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_records.find(handle);
        return it != m_records.end() ? it->second : nullptr;
    }

    std::shared_ptr<Record> FindBySession(long session) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_records) {
            // Session and stop change under the record's own mutex, so it is locked inside
            // m_mutex; code holding a record's mutex must therefore not take m_mutex. When two
            // unstopped records share a session, the one with the lower handle is found.
            std::lock_guard<std::mutex> recordLock(entry.second->mutex);
            if (entry.second->session == session && !entry.second->stop)
                return entry.second;
        }
        return nullptr;
    }

    // Ends the record's file whoever's thread asks; its writer thread leaves by itself.
    QString Finish(Record& record)
    {
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            // Set before waiting for writeMutex: the writer tests Stopped once it holds that lock,
            // so at most the picture being encoded is still written and no new file opens after
            // the close below. The block releases mutex first because the writer takes the two
            // locks in the opposite order.
            record.stop = true;
            record.frames.clear();
            record.wake.notify_all();
        }
        std::lock_guard<std::mutex> writing(record.writeMutex);
        CloseWriter(record);
        return record.path;
    }

    // The record's writer thread: encodes the queued pictures, starts a new file when the current one
    // reached the longest record time, and tells the owner's listeners when the record stops by itself.
    void Write(std::shared_ptr<Record> record)
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(record->mutex);
            record->wake.wait(lock, [&] { return record->stop || record->ended || !record->frames.empty(); });
            // Tested before the queue, so a stopped record leaves without a report; Finish closes
            // the file.
            if (record->stop)
                break;
            // Waiting for an empty queue means that pictures received before the stream ended are
            // still written. The lock is released first, because CloseFile takes writeMutex, which
            // must not be awaited while holding mutex.
            if (record->frames.empty() && record->ended) {
                lock.unlock();
                CloseFile(*record);
                Report(record, 0);
                break;
            }
            // Taken out under the lock but encoded without it, so OnStreamFrame can go on queuing.
            // QImage shares its pixel data, which keeps the copy cheap.
            const Frame frame = record->frames.front();
            record->frames.pop_front();
            lock.unlock();
            std::unique_lock<std::mutex> writing(record->writeMutex);
            // Finish may have closed the file between the two locks. Without this test WriteFrame
            // would open a new file for a stopped record.
            if (Stopped(*record))
                break;
            if (!WriteFrame(*record, frame)) {
                // Closing here lets the pictures written before the failure still be entered as a
                // file. writeMutex has to be released before Report, which locks it again.
                CloseWriter(*record);
                writing.unlock();
                {
                    std::lock_guard<std::mutex> again(record->mutex);
                    // Set before Report, so a listener that calls GetRecordState already gets -1.
                    record->failed = true;
                    record->frames.clear();
                }
                Report(record, 1);
                break;
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each way out of the loop leads here. Notifying under the lock keeps UnInit from
        // returning, and the component from being destroyed, during the call.
        if (--m_writers == 0)
            m_writersDone.notify_all();
    }

    static bool Stopped(Record& record)
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        return record.stop;
    }

    void CloseFile(Record& record)
    {
        std::lock_guard<std::mutex> writing(record.writeMutex);
        CloseWriter(record);
    }

    // Under the record's write lock: ends the open file and enters it among the local record files when it
    // holds pictures.
    bool CloseWriter(Record& record)
    {
        Media::VrxWriter& writer = record.writer;
        if (!writer.IsOpen())
            return true;
        // Times and path are read before Close, so the entry does not depend on what the writer
        // keeps afterwards.
        const int64_t firstMs = writer.FirstTimeMs();
        const int64_t lastMs = writer.LastTimeMs();
        const QString path = writer.Path();
        const bool closed = writer.Close();
        // A failed close gives false. A file without pictures (firstMs below 0) or no longer on
        // disk is left out of the store but still counts as closed.
        if (!closed || firstMs < 0 || !QFileInfo::exists(path))
            return closed;
        const QFileInfo file(path);
        LocalRecordInfo_t info;
        info.nFileSize = file.size();
        // Milliseconds become whole seconds, rounded down: 61500 gives 61.
        info.nStartTime = firstMs / 1000;
        info.nEndTime = lastMs / 1000;
        info.nStreamType = record.streamType;
        qstrncpy(info.szDirectory, file.absolutePath().toUtf8().constData(), sizeof(info.szDirectory));
        qstrncpy(info.szFileName, file.fileName().toUtf8().constData(), sizeof(info.szFileName));
        qstrncpy(info.szChannelId, record.channelId.c_str(), sizeof(info.szChannelId));
        qstrncpy(info.szTitle1, record.deviceName.toUtf8().constData(), sizeof(info.szTitle1));
        qstrncpy(info.szTitle2, record.channelName.toUtf8().constData(), sizeof(info.szTitle2));
        // This locks m_filesMutex while writeMutex is held, so CloseWriter must not be called with
        // m_filesMutex already taken.
        AddRecordFile(&info);
        if (record.alarm)
            record.files.push_back(info);
        return true;
    }

    // Enters every file of a stopped alarm record as a recording of each of its alarms, once.
    void EnterAlarmRecordings(Record& record)
    {
        if (!record.alarm)
            return;
        std::vector<AlarmTag> alarms;
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            // Alarms and files are copied so that neither record lock is held during the database
            // work. Two files and three alarms make six entries.
            alarms = record.alarms;
        }
        std::vector<LocalRecordInfo_t> files;
        {
            std::lock_guard<std::mutex> writing(record.writeMutex);
            // Test and set happen under one lock, so of two calls for the same record only one
            // enters its files.
            if (record.alarmsEntered)
                return;
            record.alarmsEntered = true;
            files = record.files;
        }
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (!OpenStore())
            return;
        for (const LocalRecordInfo_t& file : files) {
            AlarmRecordInfo info;
            info.nFileSize = file.nFileSize;
            info.nStartTime = file.nStartTime;
            info.nEndTime = file.nEndTime;
            info.nStreamType = file.nStreamType;
            // The folder ends with "/" so that folder and name joined give the file's path.
            const std::string folder = std::string(file.szDirectory, strnlen(file.szDirectory, sizeof(file.szDirectory))) + "/";
            qstrncpy(info.szDirectory, folder.c_str(), sizeof(info.szDirectory));
            qstrncpy(info.szFileName, file.szFileName, sizeof(info.szFileName));
            qstrncpy(info.szChannelId, file.szChannelId, sizeof(info.szChannelId));
            qstrncpy(info.szTitle1, file.szTitle1, sizeof(info.szTitle1));
            qstrncpy(info.szTitle2, file.szTitle2, sizeof(info.szTitle2));
            for (const AlarmTag& alarm : alarms) {
                info.nAlarmType = alarm.type;
                // m_filesMutex is already held, so this goes to the store directly; AddAlarmRecord
                // would lock it a second time.
                m_store.AddAlarm(info, alarm.time, alarm.type, alarm.channelText);
            }
        }
    }

    // Under the record's write lock.
    bool WriteFrame(Record& record, const Frame& frame)
    {
        Media::VrxWriter& writer = record.writer;
        // A limit of zero or less counts as one minute; 30 minutes give 1800000 ms. The cast comes
        // before the multiplication, so a large limit does not overflow int.
        const int64_t longest = int64_t(std::max(1, record.maxMinutes)) * 60000;
        // Length is measured by picture times, not by the clock. With a limit of one minute and a
        // first picture at 10000, a picture at 69999 still joins the file and one at 70000 starts
        // the next. A negative first time means that no length can be measured yet.
        if (writer.IsOpen() && writer.FirstTimeMs() >= 0 && frame.timeMs - writer.FirstTimeMs() >= longest &&
            !CloseWriter(record))
            return false;
        if (!writer.IsOpen()) {
            if (record.failAtFirstFrame)
                return false;
            const QString stem = QDateTime::fromMSecsSinceEpoch(frame.timeMs).toString(QStringLiteral("yyyyMMddHHmmss"));
            QString path = record.folder + QLatin1Char('/') + stem + QStringLiteral(".vrx");
            // The stem has a resolution of one second, so two files can want the same name. After
            // stem.vrx come stem_01.vrx, stem_02.vrx and so on, up to stem_99.vrx.
            for (int n = 1; QFileInfo::exists(path) && n < 100; ++n)
                path = record.folder + QLatin1Char('/') + stem + QStringLiteral("_%1.vrx").arg(n, 2, 10, QLatin1Char('0'));
            // Handed over just before Open, so a change reported while a file is open reaches the
            // writer with the next file.
            writer.SetFisheye(record.fisheye);
            if (!QDir().mkpath(record.folder) || !writer.Open(path, frame.image.size(), record.kbps))
                return false;
            // Set only after opening succeeded, so after a failed open StopRecordEx and Report
            // still give the last file that was opened.
            record.path = path;
        }
        return writer.WriteFrame(frame.image, frame.timeMs);
    }

    // Tells the listeners of the record's owner that it stopped, unless its owner stopped it meanwhile.
    void Report(const std::shared_ptr<Record>& record, int failed)
    {
        RecordNotifyInfo_t info;
        {
            std::lock_guard<std::mutex> lock(record->mutex);
            if (record->stop)
                return;
            info.nRecordHandle = record->handle;
            info.nStreamType = record->streamType;
            info.lSession = record->session;
            info.nFailed = failed;
        }
        {
            std::lock_guard<std::mutex> writing(record->writeMutex);
            const QByteArray path = record->path.toUtf8();
            qstrncpy(info.szFilePath, path.constData(), sizeof(info.szFilePath));
        }
        std::lock_guard<std::recursive_mutex> reporting(m_reportMutex);
        // The recursive mutex lets a listener add or remove listeners during its call, and looping
        // over a copy keeps that from invalidating the iteration. No record lock is held here, so
        // a listener can also stop the record.
        const auto listeners = m_listeners;
        for (const auto& listener : listeners) {
            // Both endings arrive through this call: nFailed is 0 when the stream ended and 1 when
            // writing failed.
            if (listener.second == record->owner)
                listener.first->OnRecordFailed(info.nRecordHandle, &info);
        }
    }

    // --- the sink of the record sessions, on the sessions' threads ------------------------------------------
    void OnStreamInfo(long session, int kbps, bool fisheye) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Kept by session because it can arrive before a record starts; Start then looks it
            // up.
            m_sessionKbps[session] = kbps > 0 ? kbps : kDefaultKbps;
            if (fisheye)
                m_fisheyeSessions.insert(session);
            else
                m_fisheyeSessions.erase(session);
        }
        if (const std::shared_ptr<Record> record = FindBySession(session))
            record->fisheye = fisheye;
    }

    void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
    {
        const std::shared_ptr<Record> record = FindBySession(session);
        if (!record)
            return;
        std::lock_guard<std::mutex> lock(record->mutex);
        // Tested under the record's lock, since the record may have been stopped after
        // FindBySession let go of it.
        if (record->stop || record->ended || record->failed || !record->enabled)
            return;
        // With 50 pictures waiting, the oldest goes before the new one is added. A slow encoder
        // thus costs pictures but neither memory without limit nor a wait on the session's thread.
        if (record->frames.size() >= kMaxQueuedFrames)
            record->frames.pop_front();
        record->frames.push_back(Frame{frame, timeMs});
        record->wake.notify_all();
    }

    void OnStreamClosed(long session) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sessionKbps.erase(session);
            m_fisheyeSessions.erase(session);
        }
        const std::shared_ptr<Record> record = FindBySession(session);
        if (!record)
            return;
        std::lock_guard<std::mutex> lock(record->mutex);
        // The writer empties the queue, closes the file and reports. The record itself stays in
        // m_records until StopRecord or UnInit.
        record->ended = true;
        record->wake.notify_all();
    }

    // A reconnected session goes on in the same file.
    void OnStreamRenumbered(long oldSession, long newSession) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto info = m_sessionKbps.find(oldSession);
            if (info != m_sessionKbps.end()) {
                m_sessionKbps[newSession] = info->second;
                m_sessionKbps.erase(oldSession);
            }
            if (m_fisheyeSessions.erase(oldSession) != 0)
                m_fisheyeSessions.insert(newSession);
        }
        const std::shared_ptr<Record> record = FindBySession(oldSession);
        if (!record)
            return;
        std::lock_guard<std::mutex> lock(record->mutex);
        // Pictures under the new number now find this record, while its writer and open file are
        // left alone. A later report carries the new number.
        record->session = newSession;
    }

    mutable std::mutex m_mutex;  // guards the fields below
    std::condition_variable m_writersDone;
    bool m_initialised = false;
    std::string m_folder;
    int m_maxRecordTime = 30;
    int m_lastHandle = 0;
    int m_writers = 0;
    std::map<int, std::shared_ptr<Record>> m_records;
    std::map<long, int> m_sessionKbps;
    std::set<long> m_fisheyeSessions;

    // Separate from m_mutex so that database work does not hold up the session threads, which need
    // m_mutex for each picture.
    std::mutex m_filesMutex;  // guards m_store
    CLocalRecordStore m_store;

    std::recursive_mutex m_reportMutex;  // held while the listeners are told; guards m_listeners
    std::vector<std::pair<IRecordAccessListen*, void*>> m_listeners;
};

CRecordAccessInstance::CRecordAccessInstance() = default;
CRecordAccessInstance::~CRecordAccessInstance() = default;

IRecordAccessComponent* CRecordAccessInstance::CreateRecordAccessComponent(IDBHandler* handler)
{
    if (g_recordFailForTest || !handler)
        return nullptr;
    // Created at the first call and returned again by later ones. The instance owns it, so callers
    // do not delete it; the handler is only tested for null.
    if (!m_component)
        m_component.reset(new CRecordAccessComponentImp);
    return m_component.get();
}

void CRecordAccessInstance::SetFailForTest(bool fail)
{
    g_recordFailForTest = fail;
}

void CRecordAccessInstance::SetRecordFailureForTest(int mode)
{
    // Start reads the mode, so a record already running keeps the one it was started with.
    g_recordFailureMode = mode;
}

void CRecordAccessInstance::SetQueryFailForTest(bool fail)
{
    // While set, QueryRecord and QueryAlarmRecord return -1 before they clear the caller's result.
    g_queryFailForTest = fail;
}

} // namespace Nexa
