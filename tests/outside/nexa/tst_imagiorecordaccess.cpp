/*
 * Drives the recording and picture components against a simulated recorder and checks the files,
 * lists and reports they leave behind. A test opens a stream session whose data goes to the
 * component, waits until a first picture has come through, starts a record on that session and
 * then polls the disk until the file is large enough to judge. Files are opened again afterwards
 * and the tag drawn into their frames is decoded, so a picture from the wrong channel fails the
 * test. Failures are provoked with static switches that outlive a component and so have to be put
 * back to zero or false. Setup builds the SDK entity, the stream component and the record
 * component in that order, and teardown releases them in reverse.
 */
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "media/vrxreader.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "nexatestsdk.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"
#include "support/reportlog.h"

namespace {
// The serial number and address here are given again to AddDevice in init(), so a change to one
// place has to be made in both. Two video channels are declared, matching the two channel numbers
// passed there.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Record NVR" serial="REC-NVR-1" address="10.1.0.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";
// In decimal this is 8589934598, the number that starts kChannel and the other channel identifiers
// below. Changing one without the other would leave the identifiers pointing at a device that was
// not added.
const qint64 kDeviceId = 0x200000006LL;
const char kChannel[] = "8589934598$1$0$502";  // the recorder's second channel

// Sessions whose first picture arrived.
class FirstFrames : public Nexa::IRealStreamListener
{
public:
    // The listener interface is answered in full, but the session's first picture is the one event
    // the tests wait for. The other callbacks just return 0.
    int OnGetStreamResult(int, long, void*) override { return 0; }
    int OnCloseStreamResult(int, long, void*) override { return 0; }
    int OnStreamRunState(int, long, void*) override { return 0; }
    int OnReGetStreamResult(int, long, long, void*) override { return 0; }
    int OnFirstStreamOccur(int result, long session, void*) override
    {
        // The set is written from the callback and read by the polling test, so both sides take
        // the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        // A nonzero result leaves the session out, so waiting for it runs into the timeout and
        // OpenSession returns -1.
        if (result == 0)
            m_sessions.insert(session);
        return 0;
    }
    int OnStreamNotify(long, void*) override { return 0; }
    int OnStreamTimeOut(long, void*) override { return 0; }
    int OnOpenFailedNotify(int, long) override { return 0; }
    bool Has(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sessions.contains(session);
    }

private:
    std::mutex m_mutex;
    QSet<long> m_sessions;
};

// Records the component's reports; optionally stops the record from inside the report, as a page does.
class RecordReports : public Nexa::IRecordAccessListen, public ReportLog
{
public:
    // Left null, a report is just logged. When set, the component is called back while it is still
    // delivering the report, so it must not hold a lock there that stopping needs.
    Nexa::IRecordAccessComponent* stopFromReport = nullptr;
    int OnRecordNotify(int, const Nexa::RecordNotifyInfo_t*) override { return 0; }
    int OnRecordFailed(int handle, const Nexa::RecordNotifyInfo_t* info) override
    {
        int failed = 0;
        // The failed flag is read as an int at byte 16 of the record, which pins the binary layout
        // as well as the value. Copying the bytes avoids reading an int through a cast pointer.
        std::memcpy(&failed, reinterpret_cast<const char*>(info) + 16, sizeof(failed));
        if (stopFromReport) {
            std::string path;
            // Same two steps as an ordinary stop: first finish the file and fetch its path, then
            // give up the handle. The results are ignored here; the test checks afterwards that
            // the handle is gone.
            stopFromReport->StopRecordEx(handle, &path);
            stopFromReport->StopRecord(handle);
        }
        // A report becomes text such as "4:1" for handle 4 with the failed flag set, or "4:0" for
        // a record that ended without failure. Tests compare these strings directly.
        return Add(QStringLiteral("%1:%2").arg(handle).arg(failed));
    }
};

// Collects the picture component's reports.
class CaptureReports : public Nexa::IPicAccessListener
{
public:
    int OnCaptureResult(int id, const Nexa::PicCaptureResult_t* result) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The bytes are copied, so the stored picture does not depend on the component's buffer
        // after the callback returns. A null pData still stores an empty array under the id, so
        // HasSingle turns true and a failed capture shows up as an undecodable picture, not as a
        // timeout.
        m_single[id] = result->pData ? QByteArray(result->pData, result->nSize) : QByteArray();
        return 0;
    }
    int OnMultiCaptureResult(int id, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList paths;
        for (const Nexa::PicCaptureInfo_t& info : pictures) {
            // Folder and file name are read as zero-terminated strings at bytes 28 and 284, which
            // leaves 256 bytes for the folder. As with the record report, this checks the layout
            // that callers outside C++ type checking would rely on.
            const char* raw = reinterpret_cast<const char*>(&info);
            paths << QString::fromUtf8(raw + 28) + QLatin1Char('/') + QString::fromUtf8(raw + 284);
        }
        // The failed value and the joined paths are stored together under one lock, so a reader
        // that sees the id also sees the complete list.
        m_multi[id] = qMakePair(failed, paths);
        return 0;
    }
    int OnPictureNotify(int, int) override { return 0; }

    bool HasSingle(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_single.contains(id);
    }
    QByteArray Single(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An unknown id gives an empty array, which cannot be told from a capture without data.
        // Ask HasSingle first.
        return m_single.value(id);
    }
    bool HasMulti(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_multi.contains(id);
    }
    QPair<int, QStringList> Multi(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An unknown id gives the pair of 0 and an empty list, so the failed value alone would
        // look like success. Wait for HasMulti before reading it.
        return m_multi.value(id);
    }

private:
    std::mutex m_mutex;
    QMap<int, QByteArray> m_single;
    QMap<int, QPair<int, QStringList>> m_multi;
};

// Reads the channel index from the tag drawn into a simulated frame. Indexes count from 0, so the
// channel numbered 502 gives 1; a null image or one without a readable tag gives -1 and so never
// matches an expected channel.
int ChannelOf(const QImage& image)
{
    Sim::FrameTag tag;
    return Sim::DecodeFrameTag(image, &tag) ? tag.channel : -1;
}
} // namespace

class TestImagioRecordAccess : public QObject
{
    Q_OBJECT

private:
    // Kept as a member because the site is loaded once for the whole run and its directory has to
    // last as long as the tests do.
    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CRealStreamInstance> m_streamInstance;
    Nexa::IRealStreamComponent* m_stream = nullptr;
    std::unique_ptr<Nexa::CRecordAccessInstance> m_recordInstance;
    // Plain pointer to the component obtained from m_recordInstance. It has to be fetched again
    // whenever that instance is replaced, as the restart tests do.
    Nexa::IRecordAccessComponent* m_record = nullptr;
    FirstFrames m_first;

    // Forward slashes are used here for looking at the disk, while Start() hands the component the
    // same folder with backslashes. Both must lead to the same place.
    QString RecordFolder() const { return m_sdk->ConfigDir() + QStringLiteral("/Record/Record NVR_Cam2_20261216@6"); }

    // A record session of the channel whose first picture arrived.
    long OpenSession()
    {
        // The record component supplies both the data sink and the pointer passed along with it,
        // so the stream's data flows straight into recording. The picture test passes the renderer
        // in the same two places.
        const long session =
            m_stream->GetStream(kChannel, 1, m_record->GetRecordDir(), m_record, nullptr, -1, -1);
        // A refused stream and a stream whose first picture does not come in time both end as -1.
        // Waiting here means a record started next does not also have to wait for the stream to
        // come up.
        if (session < 0 || !QTest::qWaitFor([&] { return m_first.Has(session); }, KorvaneTest::WaitMs(5000)))
            return -1;
        return session;
    }

    int Start(long session, const QString& folder, void* owner)
    {
        // Works on a copy, since the caller's folder is still needed with forward slashes to find
        // the file.
        QString native = folder;
        native.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // The owner pointer decides who hears about a record that ends by itself: the listener
        // added with the same pointer. The returned handle is 1 or more on success and below 1 on
        // refusal.
        return m_record->StartRecord(session, kChannel, 1, native.toUtf8().constData(), "Record NVR", "Cam2",
                                     owner, 1);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first test. The SDK entity built in init() for each test relies on
        // the site being loaded already.
        QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
    }

    void init()
    {
        // Comes first because the stream component is initialised with its entity and the record
        // component with its configuration folder.
        m_sdk.reset(new NexaTest::SdkEntity);
        m_sdk->AddDevice(kDeviceId, "REC-NVR-1", "10.1.0.6", {501, 502});
        m_streamInstance.reset(new Nexa::CRealStreamInstance);
        m_stream = m_streamInstance->CreateRealStreamInstance();
        QCOMPARE(m_stream->Init(m_sdk->Entity()), 0);
        // The listener is added before any stream is requested, so a first picture that arrives
        // quickly is not missed.
        QCOMPARE(m_stream->AddListener(&m_first, nullptr), 0);
        m_recordInstance.reset(new Nexa::CRecordAccessInstance);
        m_record = m_recordInstance->CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        QVERIFY(m_record);
        QCOMPARE(m_record->Init(m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);
    }

    void cleanup()
    {
        // The switch is static and survives the component. Tests that return with it set, such as
        // the refusal rows, would otherwise make the next test's record fail too.
        Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
        // Streams stop before their listener is removed and before the record component, which may
        // be their sink, is shut down.
        m_stream->UnInit();
        m_stream->RemoveListener(&m_first, nullptr);
        m_record->UnInit();
        m_recordInstance.reset();
        m_streamInstance.reset();
        m_sdk.reset();
        // The media rules are a process-wide singleton, so they are reset here to start each test
        // from the same rules.
        Sim::MediaRules::Instance()->Reset();
    }

    void recordWritesTheLiveStreamIntoAFile()
    {
        RecordReports reports;
        // Registered under the same pointer that is passed as the record's owner below. With
        // another pointer, the empty report list at the end would prove nothing.
        QCOMPARE(m_record->AddListener(&reports, this), 0);
        const long session = OpenSession();
        QVERIFY(session >= 0);
        // The folder ends in a slash here and has none in the next test, so both spellings have to
        // be accepted.
        const int handle = Start(session, RecordFolder() + QLatin1Char('/'), this);
        QVERIFY(handle >= 1);
        QCOMPARE(m_record->GetRecordState(handle), 0);
        // The file starts with the next picture and grows.
        QTRY_COMPARE(QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).size(), 1);
        // Taken from the disk before the stop, so that the path StopRecordEx returns is compared
        // with something found independently. That path must have forward slashes although the
        // folder went in with backslashes.
        const QString file = QDir(RecordFolder()).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files)
                                 .first().absoluteFilePath();
        // Waiting for size, not just existence, makes sure several frames are in the file before
        // it is finished. The count of at least five frames below depends on it.
        QTRY_VERIFY(QFileInfo(file).size() > 50000);

        std::string path;
        // Finishes the file and tells its path, but keeps the handle. The StopRecord below is what
        // releases it, and it must still succeed after the stream has been closed in between.
        QCOMPARE(m_record->StopRecordEx(handle, &path), 0);
        QCOMPARE(QString::fromStdString(path), file);
        QCOMPARE(m_stream->CloseStream(session), 0);
        QCOMPARE(m_record->StopRecord(handle), 0);
        QCOMPARE(m_record->GetRecordState(handle), -1);
        QCOMPARE(m_record->StopRecord(handle), -1);
        // path still holds the file name from the successful stop, so finding it empty afterwards
        // shows that a failed call clears it.
        QCOMPARE(m_record->StopRecordEx(handle, &path), -1);
        QVERIFY(path.empty());
        QVERIFY(reports.All().isEmpty());  // stopped by its owner: nothing to report

        Media::VrxReader reader;
        QVERIFY(reader.Open(file));
        QCOMPARE(reader.FrameSize(), Sim::MediaRules::Instance()->StreamSize(1));
        QImage frame;
        int64_t time = 0;
        int frames = 0;
        while (reader.ReadFrame(&frame, &time)) {
            // Checked for each frame, so one picture from the other channel or one that decodes
            // badly is enough to fail. The recorder's second channel has index 1.
            QCOMPARE(ChannelOf(frame), 1);
            ++frames;
        }
        QVERIFY(frames >= 5);
        // Start time is in milliseconds since the epoch, and a minute either way is allowed. A
        // value stored in seconds would be far outside that.
        QVERIFY(qAbs(reader.StartTimeMs() - QDateTime::currentMSecsSinceEpoch()) < 60000);
        // reports is a local object, so it has to leave the component's listener list before the
        // function returns.
        m_record->RemoveListener(&reports);
    }

    // Every file a record finishes is kept among the local record files the component lists.
    void finishedFilesAreListedByQueryRecord()
    {
        const long session = OpenSession();
        QVERIFY(session >= 0);
        const int handle = Start(session, RecordFolder(), this);
        QVERIFY(handle >= 1);
        QTRY_VERIFY(!QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty());
        QTRY_VERIFY(QDir(RecordFolder()).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files).first().size() > 50000);
        std::string path;
        QCOMPARE(m_record->StopRecordEx(handle, &path), 0);
        QCOMPARE(m_record->StopRecord(handle), 0);

        // Query times are in seconds, unlike the reader's milliseconds. The span runs from an hour
        // ago to a minute ahead, which leaves room for the file just finished.
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        Nexa::LocalRecordQuery_t query;
        query.nBeginTime = now - 3600;
        query.nEndTime = now + 60;
        // Both channels are asked for but one was recorded, so the single result also shows that
        // an idle channel adds nothing.
        query.vecChannelIds = {"8589934598$1$0$501", kChannel};
        std::map<int, Nexa::LocalRecordInfo_t> found;
        QCOMPARE(m_record->QueryRecord(&query, &found), 0);
        QCOMPARE(found.size(), size_t(1));
        const Nexa::LocalRecordInfo_t file = found.begin()->second;  // a copy: found is queried again below
        // The directory of a local record comes back without a trailing slash, so one is put in
        // for the comparison. Alarm records, further down, keep theirs.
        QCOMPARE(QString::fromUtf8(file.szDirectory) + QLatin1Char('/') + QString::fromUtf8(file.szFileName),
                 QString::fromStdString(path));
        QCOMPARE(file.nFileSize, QFileInfo(QString::fromStdString(path)).size());
        QVERIFY(file.nStartTime <= file.nEndTime && file.nStartTime > now - 60);
        QCOMPARE(QByteArray(file.szTitle1), QByteArray("Record NVR"));
        QCOMPARE(QByteArray(file.szTitle2), QByteArray("Cam2"));

        // Another channel, a span that ends before the file starts, a refusing component.
        query.vecChannelIds = {"8589934598$1$0$501"};
        QCOMPARE(m_record->QueryRecord(&query, &found), 0);
        // found held one entry from the query before, so this also proves that a query empties the
        // map instead of adding to it.
        QVERIFY(found.empty());
        query.vecChannelIds = {kChannel};
        // One second before the file starts: for a start at 1000 the span ends at 999 and does not
        // touch the recording.
        query.nEndTime = file.nStartTime - 1;
        QCOMPARE(m_record->QueryRecord(&query, &found), 0);
        QVERIFY(found.empty());
        Nexa::CRecordAccessInstance::SetQueryFailForTest(true);
        QCOMPARE(m_record->QueryRecord(&query, &found), -1);
        // Turned off right here because cleanup() resets the record failure switch but not this
        // one.
        Nexa::CRecordAccessInstance::SetQueryFailForTest(false);
        QCOMPARE(m_record->AddRecordFile(nullptr), -1);
        QCOMPARE(m_stream->CloseStream(session), 0);
    }

    // The local record files are kept on disk: a component made afresh over the same folder (the next run
    // of the client) lists what the earlier one recorded and entered, under the same ids.
    void localRecordFilesOutliveTheComponent()
    {
        const long session = OpenSession();
        QVERIFY(session >= 0);
        const int handle = Start(session, RecordFolder(), this);
        QVERIFY(handle >= 1);
        QTRY_VERIFY(!QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty());
        // A smaller size is enough here than in the tests above, since the file's frames are not
        // counted.
        QTRY_VERIFY(QDir(RecordFolder()).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files).first().size() > 20000);
        std::string path;
        QCOMPARE(m_record->StopRecordEx(handle, &path), 0);
        QCOMPARE(m_record->StopRecord(handle), 0);
        QCOMPARE(m_stream->CloseStream(session), 0);

        const int64_t now = QDateTime::currentSecsSinceEpoch();
        Nexa::LocalRecordInfo_t imported;
        imported.nFileSize = 1234;
        imported.nStartTime = now - 600;
        imported.nEndTime = now - 540;
        // Quotes, a bracket and a semicolon have to come back unchanged. A store that pasted these
        // texts into its statements would break on them or cut them short.
        qstrncpy(imported.szDirectory, "/tmp/it's \"here\"", sizeof(imported.szDirectory));
        qstrncpy(imported.szFileName, "a'); DROP TABLE local_record;--.vrx", sizeof(imported.szFileName));
        qstrncpy(imported.szChannelId, kChannel, sizeof(imported.szChannelId));
        qstrncpy(imported.szTitle1, "Lobby 'NVR'", sizeof(imported.szTitle1));
        // The id is chosen by the store and returned. The file recorded above was entered first
        // and took 0, so this one is at least 1.
        const int importedId = m_record->AddRecordFile(&imported);
        QVERIFY(importedId >= 1);

        Nexa::LocalRecordQuery_t query;
        query.nBeginTime = now - 3600;
        query.nEndTime = now + 60;
        query.vecChannelIds = {kChannel};
        std::map<int, Nexa::LocalRecordInfo_t> before;
        // Two entries are expected: the recorded file and the imported one, whose span from ten to
        // nine minutes ago lies inside the hour asked for.
        QCOMPARE(m_record->QueryRecord(&query, &before), 0);
        QCOMPARE(before.size(), size_t(2));

        m_record->UnInit();
        // The component is shut down first, then replaced. The old m_record pointer must not be
        // used after this line, which is why it is fetched again at once.
        m_recordInstance.reset(new Nexa::CRecordAccessInstance);
        m_record = m_recordInstance->CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        QVERIFY(m_record);
        QCOMPARE(m_record->Init(m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);

        std::map<int, Nexa::LocalRecordInfo_t> after;
        QCOMPARE(m_record->QueryRecord(&query, &after), 0);
        QCOMPARE(after.size(), size_t(2));
        for (const auto& entry : before) {
            // Checked before at(), which would throw for an id that did not survive instead of
            // giving a readable test failure.
            QVERIFY(after.count(entry.first));
            const Nexa::LocalRecordInfo_t& a = entry.second;
            const Nexa::LocalRecordInfo_t& b = after.at(entry.first);
            QCOMPARE(b.nRecordId, a.nRecordId);
            QCOMPARE(b.nFileSize, a.nFileSize);
            QCOMPARE(b.nStartTime, a.nStartTime);
            QCOMPARE(b.nEndTime, a.nEndTime);
            // Wrapping the fixed arrays compares the text up to its terminating zero, so leftover
            // bytes behind it do not matter.
            QCOMPARE(QByteArray(b.szDirectory), QByteArray(a.szDirectory));
            QCOMPARE(QByteArray(b.szFileName), QByteArray(a.szFileName));
            QCOMPARE(QByteArray(b.szTitle1), QByteArray(a.szTitle1));
            QCOMPARE(QByteArray(b.szTitle2), QByteArray(a.szTitle2));
        }
        QCOMPARE(QByteArray(after.at(importedId).szFileName), QByteArray("a'); DROP TABLE local_record;--.vrx"));
        // importedId is known to be at least 1 here, so the key is 0, the id given to the file
        // that was recorded first.
        const Nexa::LocalRecordInfo_t& recorded = after.at(importedId == 0 ? 1 : 0);
        QCOMPARE(QString::fromUtf8(recorded.szDirectory) + QLatin1Char('/') + QString::fromUtf8(recorded.szFileName),
                 QString::fromStdString(path));
        // New entries go on numbering after the kept ones.
        QCOMPARE(m_record->AddRecordFile(&imported), importedId + 1);
    }

    // A deleted device's recordings and pictures leave their stores (and their files are named to the caller)
    // only when the caller deletes its files too; another device, whose id begins with the same digits, keeps
    // its own.
    void deviceDeletionTakesOnlyThatDevicesEntries()
    {
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        auto recordOf = [now](const char* folder, const char* channel) {
            Nexa::LocalRecordInfo_t record;
            record.nStartTime = now - 600;
            record.nEndTime = now - 540;
            qstrncpy(record.szDirectory, folder, sizeof(record.szDirectory));
            qstrncpy(record.szFileName, "clip.vrx", sizeof(record.szFileName));
            qstrncpy(record.szChannelId, channel, sizeof(record.szChannelId));
            return record;
        };
        // The two devices are 1 and 12. Matching on the bare digit 1 would catch both, so the
        // comparison has to take in the whole number before the first dollar sign. One folder ends
        // in a slash and the other does not.
        const Nexa::LocalRecordInfo_t one = recordOf("/rec/one@1/", "1$1$0$0");
        const Nexa::LocalRecordInfo_t twelve = recordOf("/rec/twelve@12", "12$1$0$0");
        QVERIFY(m_record->AddRecordFile(&one) >= 0 && m_record->AddRecordFile(&twelve) >= 0);
        Nexa::AlarmRecordInfo alarm;
        qstrncpy(alarm.szDirectory, "/rec/one@1/", sizeof(alarm.szDirectory));
        qstrncpy(alarm.szFileName, "clip.vrx", sizeof(alarm.szFileName));
        qstrncpy(alarm.szChannelId, "1$1$0$0", sizeof(alarm.szChannelId));
        // Entered with a time, a type and a source, and the lambda below has to query with the
        // same three values to find it again.
        QVERIFY(m_record->AddAlarmRecord(&alarm, uint32_t(now), 3, "1$1$0$0") >= 0);

        // Adds local and alarm entries of a channel: 1 plus 1 for device 1 before deletion, 0
        // after it, and 1 plus 0 for device 12 throughout.
        auto records = [this, now](const char* channel) {
            Nexa::LocalRecordQuery_t query;
            query.nBeginTime = now - 3600;
            query.nEndTime = now;
            query.vecChannelIds = {channel};
            std::map<int, Nexa::LocalRecordInfo_t> found;
            m_record->QueryRecord(&query, &found);
            std::vector<Nexa::AlarmRecordInfo> alarms;
            m_record->QueryAlarmRecord(uint32_t(now), 3, channel, &alarms);
            return int(found.size() + alarms.size());
        };
        std::vector<std::string> paths;
        // Without a list to receive the paths the call is refused and must change nothing, as the
        // count of 2 below confirms.
        QCOMPARE(m_record->DeleteRecordByDevice(1, true, nullptr), -1);
        // With the flag false the call succeeds yet keeps the entries and names no files.
        QCOMPARE(m_record->DeleteRecordByDevice(1, false, &paths), 0);
        QVERIFY(paths.empty());
        QCOMPARE(records("1$1$0$0"), 2);
        QCOMPARE(m_record->DeleteRecordByDevice(1, true, &paths), 0);
        // The alarm recording is the same file as the local one: named once.
        QCOMPARE(paths, std::vector<std::string>{"/rec/one@1/clip.vrx"});
        QCOMPARE(records("1$1$0$0"), 0);
        QCOMPARE(records("12$1$0$0"), 1);

        // The picture records are used here without calling Init on the component, so adding,
        // listing and deleting them must work before it. Capturing does not, as the last test
        // shows.
        Nexa::IPicAccessComponent* pictures =
            Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        QVERIFY(pictures);
        auto pictureOf = [](const char* device, const char* channel, const char* name) {
            Nexa::PictureFileInfo_t picture;
            qstrncpy(picture.szFolder, "/pictures", sizeof(picture.szFolder));
            qstrncpy(picture.szFileName, name, sizeof(picture.szFileName));
            qstrncpy(picture.szDeviceId, device, sizeof(picture.szDeviceId));
            qstrncpy(picture.szChannelId, channel, sizeof(picture.szChannelId));
            return picture;
        };
        // One picture carries just the device id and the next just a channel id, so deletion has
        // to recognise device 1 by either field.
        const Nexa::PictureFileInfo_t byDevice = pictureOf("1", "", "a.jpg");
        const Nexa::PictureFileInfo_t byChannel = pictureOf("", "1$1$0$2", "b.jpg");
        const Nexa::PictureFileInfo_t other = pictureOf("12", "12$1$0$0", "c.jpg");
        // Counts are compared with this starting value because the store may already hold
        // pictures.
        const size_t before = pictures->GetPictureRecords().size();
        for (const Nexa::PictureFileInfo_t* picture : {&byDevice, &byChannel, &other})
            QVERIFY(pictures->AddPictureRecord(nullptr, 0, picture) >= 0);
        paths.clear();
        QCOMPARE(pictures->DeletePictureByDevice(1, false, &paths), 0);
        QVERIFY(paths.empty());
        QCOMPARE(pictures->GetPictureRecords().size(), before + 3);
        QCOMPARE(pictures->DeletePictureByDevice(1, true, &paths), 0);
        // Paths are expected in the order the pictures were added, joined with a slash the folder
        // itself lacks.
        QCOMPARE(paths, (std::vector<std::string>{"/pictures/a.jpg", "/pictures/b.jpg"}));
        const std::vector<Nexa::PictureFileInfo_t> left = pictures->GetPictureRecords();
        QCOMPARE(left.size(), before + 1);
        // New records are listed last, so the surviving picture of device 12 is at the back.
        QCOMPARE(QByteArray(left.back().szFileName), QByteArray("c.jpg"));
        // Must come after the last use of pictures, which points to the component released here.
        Nexa::CPicAccessImp::DestoryPicAccessComponent();
    }

    // An alarm record writes once switched on; at its stop its file is listed for every alarm it was made
    // for, also by the component of the next run.
    void alarmRecordIsListedForItsAlarmsAfterARestart()
    {
        const long session = OpenSession();
        QVERIFY(session >= 0);
        const int64_t alarmTime = QDateTime::currentSecsSinceEpoch();
        // A refused alarm record returns 0, not -1. This call has an empty folder, the next one a
        // null alarm source.
        QCOMPARE(m_record->StartAlarmRecord(session, kChannel, 1, 1, alarmTime, "7$1$0$1", "", "NVR", "Cam2", this, 1), 0);
        QCOMPARE(m_record->StartAlarmRecord(session, kChannel, 1, 1, alarmTime, nullptr,
                                            RecordFolder().toUtf8().constData(), "NVR", "Cam2", this, 1), 0);
        const int handle = m_record->StartAlarmRecord(session, kChannel, 1, 1, alarmTime, "7$1$0$1",
                                                      RecordFolder().toUtf8().constData(), "Record NVR", "Cam2",
                                                      this, 1);
        QVERIFY(handle >= 1);
        QTRY_VERIFY(m_first.Has(session));
        // Pictures are already arriving on the session, yet no file may exist until the record is
        // switched on.
        QVERIFY(QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty());
        QCOMPARE(m_record->EnableRecord(handle, true), 0);
        QCOMPARE(m_record->EnableRecord(handle + 1, true), -1);
        QTRY_VERIFY(!QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty());
        QTRY_VERIFY(QDir(RecordFolder()).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files).first().size() > 20000);
        // Attaches a second alarm to the running record with its own type, source and time, 20
        // seconds later. The null source after it is refused and must not add a third.
        QCOMPARE(m_record->SetRecordInfo(handle, 3, "7$1$0$2", alarmTime + 20), 0);
        QCOMPARE(m_record->SetRecordInfo(handle, 3, nullptr, alarmTime + 20), -1);
        std::vector<Nexa::AlarmRecordInfo> found;
        QCOMPARE(m_record->QueryAlarmRecord(uint32_t(alarmTime), 1, "7$1$0$1", &found), 0);
        QVERIFY(found.empty());  // listed once the record stopped
        // StopRecord alone has to finish the file and list it here. After it the handle is
        // unknown, so switching it on fails.
        QCOMPARE(m_record->StopRecord(handle), 0);
        QCOMPARE(m_record->EnableRecord(handle, true), -1);
        QCOMPARE(m_stream->CloseStream(session), 0);

        m_record->UnInit();
        // As in the local file test, a new component over the same folder stands for the next run,
        // and the old pointer is dead from here on.
        m_recordInstance.reset(new Nexa::CRecordAccessInstance);
        m_record = m_recordInstance->CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        QVERIFY(m_record);
        QCOMPARE(m_record->Init(m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);
        QCOMPARE(m_record->QueryAlarmRecord(uint32_t(alarmTime), 1, "7$1$0$1", &found), 0);
        QCOMPARE(int(found.size()), 1);
        // The alarm directory already ends in a slash, so the name is appended directly.
        const QString path = QString::fromUtf8(found[0].szDirectory) + QString::fromUtf8(found[0].szFileName);
        QCOMPARE(QString::fromUtf8(found[0].szDirectory), RecordFolder() + QLatin1Char('/'));
        QCOMPARE(QByteArray(found[0].szChannelId), QByteArray(kChannel));
        QCOMPARE(found[0].nFileSize, QFileInfo(path).size());
        std::vector<Nexa::AlarmRecordInfo> second;
        // Looked up by the second alarm's own values: its time is alarmTime plus 20 and its type
        // 3. It has to lead to the same file as the first alarm, since there was one recording.
        QCOMPARE(m_record->QueryAlarmRecord(uint32_t(alarmTime + 20), 3, "7$1$0$2", &second), 0);
        QCOMPARE(int(second.size()), 1);
        QCOMPARE(second[0].nAlarmType, 3);
        QCOMPARE(QString::fromUtf8(second[0].szDirectory) + QString::fromUtf8(second[0].szFileName), path);
        Media::VrxReader reader;
        QVERIFY(reader.Open(path));
        QImage frame;
        int64_t time = 0;
        QVERIFY(reader.ReadFrame(&frame, &time));
        QCOMPARE(ChannelOf(frame), 1);
    }

    // Each row is a test of its own with a fresh init() and cleanup(), so a failure switch set by
    // one row does not reach the next.
    void startRecordRefuses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("negative session") << "session";
        QTest::newRow("bad identifier") << "identifier";
        QTest::newRow("empty folder") << "folder";
        QTest::newRow("path too long") << "long";
        QTest::newRow("refused") << "refused";
        QTest::newRow("not running") << "notRunning";
    }

    void startRecordRefuses()
    {
        QFETCH(QString, what);
        const long session = OpenSession();
        QVERIFY(session >= 0);
        int handle = 0;
        if (what == QLatin1String("session")) {
            handle = Start(-1, RecordFolder(), this);
        } else if (what == QLatin1String("identifier")) {
            // Three parts between dollar signs instead of the four in kChannel.
            handle = m_record->StartRecord(session, "8589934598$1$502", 1, RecordFolder().toUtf8().constData(),
                                           "Record NVR", "Cam2", this, 1);
        } else if (what == QLatin1String("folder")) {
            handle = Start(session, QString(), this);
        } else if (what == QLatin1String("long")) {
            // A folder of 250 characters is taken, one of 251 is not.
            const QString folder = m_sdk->ConfigDir() + QLatin1Char('/') +
                                   QString(251 - m_sdk->ConfigDir().size() - 1, QLatin1Char('r'));
            // With a configuration folder of 40 characters, 40 plus the slash plus 210 letters
            // gives 251. The trailing slash added below does not count towards the limit.
            QCOMPARE(folder.size(), 251);
            QVERIFY(Start(session, folder.left(250) + QLatin1Char('/'), this) >= 1);
            handle = Start(session, folder + QLatin1Char('/'), this);
            // A refused start must not leave the folder behind.
            QVERIFY(!QFileInfo::exists(folder));
        } else if (what == QLatin1String("refused")) {
            Nexa::CRecordAccessInstance::SetRecordFailureForTest(1);
            handle = Start(session, RecordFolder(), this);
        } else {
            Nexa::CRecordAccessInstance::SetRecordFailureForTest(2);
            handle = Start(session, RecordFolder(), this);
            QVERIFY(handle >= 1);
            // In this mode a valid handle is handed out although the record is not running. It
            // still has to be released, so StopRecord succeeds. The early return skips the final
            // check, which expects no handle.
            QCOMPARE(m_record->GetRecordState(handle), -1);
            QCOMPARE(m_record->StopRecord(handle), 0);
            return;
        }
        QVERIFY(handle < 1);
    }

    // A file opened for a caller's own writing lands in the folder named, made when missing, under the name
    // given and nowhere else.
    void openWriteFileWritesInsideItsFolder()
    {
        const QString folder = m_sdk->ConfigDir() + QStringLiteral("/HumanTrait/Gate \u00e9/");
        // The two adjacent literals form one name, 202612191015007.jpg, which is how it is looked
        // for below. The folder has an accented letter, so its path has to be taken as UTF-8.
        FILE* file = m_record->OpenWriteFile(folder.toUtf8().constData(), "20261219101500" "7.jpg");
        QVERIFY(file != nullptr);
        QCOMPARE(std::fwrite("jpeg", 1, 4, file), size_t(4));
        // The caller owns the file and closes it. Reading it back before this could miss bytes
        // still held in the buffer.
        QCOMPARE(std::fclose(file), 0);
        QFile written(m_sdk->ConfigDir() + QStringLiteral("/HumanTrait/Gate \u00e9/202612191015007.jpg"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("jpeg"));

        // Refused: names that leave the folder, empty arguments, a folder that cannot be made.
        const QByteArray inside = folder.toUtf8();
        // Both slash directions, the two dot names and the empty name must all give null.
        for (const char* name : {"../escape.jpg", "a/b.jpg", "a\\b.jpg", "..", ".", ""})
            QVERIFY2(m_record->OpenWriteFile(inside.constData(), name) == nullptr, name);
        QVERIFY(m_record->OpenWriteFile("", "a.jpg") == nullptr);
        QVERIFY(m_record->OpenWriteFile(nullptr, "a.jpg") == nullptr);
        // The parent of this folder is the file written above, so the folder cannot be created.
        const QByteArray underAFile = (m_sdk->ConfigDir() + QStringLiteral("/HumanTrait/Gate \u00e9/202612191015007.jpg/sub")).toUtf8();
        QVERIFY(m_record->OpenWriteFile(underAFile.constData(), "a.jpg") == nullptr);
        // This is where the name with two dots would have landed: one level above the folder
        // given.
        QVERIFY(!QFileInfo::exists(m_sdk->ConfigDir() + QStringLiteral("/HumanTrait/escape.jpg")));

        m_record->UnInit();
        QVERIFY(m_record->OpenWriteFile(inside.constData(), "b.jpg") == nullptr);
        // Initialised again because cleanup() shuts the component down once more.
        QCOMPARE(m_record->Init(m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);
    }

    void recordThatStopsByItselfIsReportedToItsOwner()
    {
        RecordReports owners;
        RecordReports others;
        // Set before any record starts, so the very first report already stops its record from
        // inside the callback.
        owners.stopFromReport = m_record;
        QCOMPARE(m_record->AddListener(&owners, this), 0);
        // Registered under its own address, which no record here has as owner. It must stay
        // without reports.
        QCOMPARE(m_record->AddListener(&others, &others), 0);

        // A file that cannot be written fails the record.
        Nexa::CRecordAccessInstance::SetRecordFailureForTest(3);
        const long failing = OpenSession();
        const int failed = Start(failing, RecordFolder(), this);
        QVERIFY(failed >= 1);
        // Exactly one report is expected, with the failed flag set. Stopping from inside the
        // callback must not produce another.
        QTRY_COMPARE(owners.All(), QStringList{QStringLiteral("%1:1").arg(failed)});
        QCOMPARE(m_record->GetRecordState(failed), -1);  // stopped from inside the report
        QCOMPARE(m_record->StopRecord(failed), -1);
        // Turned off before the second half, which needs a file that really gets written.
        Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
        m_stream->CloseStream(failing);

        // A stream that ends ends the record, its file complete.
        const long session = OpenSession();
        const int handle = Start(session, RecordFolder(), this);
        QTRY_VERIFY(!QDir(RecordFolder()).entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty());
        // The record is deliberately not stopped first: losing its stream is what has to end it.
        QCOMPARE(m_stream->CloseStream(session), 0);
        // The log still holds the failure from the first half, so the new report is the second and
        // last, with the flag at 0.
        QTRY_COMPARE(owners.All().size(), 2);
        QCOMPARE(owners.All().last(), QStringLiteral("%1:0").arg(handle));
        QVERIFY(!owners.OnMain());
        QVERIFY(others.All().isEmpty());
        Media::VrxReader reader;
        QVERIFY(reader.Open(QDir(RecordFolder()).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files)
                                .first().absoluteFilePath()));
        QImage frame;
        QVERIFY(reader.ReadFrame(&frame, nullptr));
        QCOMPARE(ChannelOf(frame), 1);
        // Both listeners are locals and have to be taken off the component before they go out of
        // scope.
        m_record->RemoveListener(&owners);
        m_record->RemoveListener(&others);
    }

    void capturesStorePicturesOfWhatAPortShows()
    {
        Nexa::CRenderInstance renderInstance;
        Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
        QCOMPARE(render->Init(), 0);
        QWidget window;
        window.resize(320, 180);
        window.show();
        int port = 0;
        QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
        const long session = m_stream->GetStream(kChannel, 1, render->GetDataSink(), render, nullptr, -1, -1);
        // The session is tied to the port before rendering starts, so the port shows this stream.
        QCOMPARE(render->SetPlaySession(port, session), 0);
        QCOMPARE(render->StartRender(port), 0);
        // A capture takes what the port shows, so there must be a picture on it first.
        QTRY_VERIFY(!render->GetShownFrame(port).isNull());

        Nexa::IPicAccessComponent* pictures =
            Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        QVERIFY(pictures);
        CaptureReports reports;
        QCOMPARE(pictures->CapturePicture(&reports, port, 1), -1);  // not initialised
        QCOMPARE(pictures->Init(render, m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);
        QCOMPARE(pictures->CapturePicture(&reports, port + 50, 1), -1);
        QCOMPARE(pictures->CapturePicture(nullptr, port, 1), -1);

        const int single = pictures->CapturePicture(&reports, port, 1);
        // Capture ids may be 0, unlike record handles, where anything below 1 means refusal.
        QVERIFY(single >= 0);
        QTRY_VERIFY(reports.HasSingle(single));
        QCOMPARE(ChannelOf(QImage::fromData(reports.Single(single), "JPG")), 1);

        // Continuous capture: three files in the capture folder, one report.
        QCOMPARE(pictures->StartContinuousCapture(&reports, port, 1, "", "6", kChannel, "Record NVR", "Cam2", 1), -1);
        const QString folder = m_sdk->ConfigDir() + QStringLiteral("/Capture");
        // Given with backslashes and a trailing one, and the files must still be found in the
        // plain folder compared below.
        QCOMPARE(pictures->SetCaptureDirectory((m_sdk->ConfigDir() + QStringLiteral("\\Capture\\")).toUtf8().constData()), 0);
        const int multi = pictures->StartContinuousCapture(&reports, port, 1, "", "6", kChannel, "Record NVR", "Cam/2", 1);
        QVERIFY(multi >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(reports.HasMulti(multi), 10000);
        const QPair<int, QStringList> result = reports.Multi(multi);
        QCOMPARE(result.first, 0);
        QCOMPARE(result.second.size(), Nexa::IPicAccessComponent::ContinuousCaptureCount);
        for (const QString& path : result.second) {
            // The slash in the title "Cam/2" has to become an underscore, since left in place it
            // would split the name into a folder and a file.
            QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("Record NVR_Cam_2_main_")), qPrintable(path));
            // A name normally ends right after the 6, but further text may follow it, so both
            // forms are accepted.
            QVERIFY(path.endsWith(QStringLiteral("_@6.jpg")) || path.contains(QStringLiteral("_@6_")));
            QCOMPARE(QFileInfo(path).absolutePath(), folder);
            QCOMPARE(ChannelOf(QImage(path)), 1);
        }
        // A set drops duplicates, so equal sizes mean that no picture was written over another
        // within the series.
        QCOMPARE(QSet<QString>(result.second.begin(), result.second.end()).size(), result.second.size());

        // The ten bytes are no picture and are stored all the same. Type 2 gives the file its tiff
        // ending.
        QCOMPARE(pictures->SavePicture("abcdefghij", 10, 2, folder.toUtf8().constData(), "saved", 0), 0);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/saved.tiff")));
        QCOMPARE(pictures->SavePicture(nullptr, 10, 1, folder.toUtf8().constData(), "x", 0), -1);

        // The picture component was initialised with the renderer, so it is shut down and released
        // before the stream closes and the renderer goes.
        pictures->UnInit();
        Nexa::CPicAccessImp::DestoryPicAccessComponent();
        m_stream->CloseStream(session);
        render->UnInit();
    }
};

// Supplies the application object that the QWidget in the last test needs. The moc output is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestImagioRecordAccess)
#include "tst_imagiorecordaccess.moc"
