/*
 * Tests how schemes get from the manager into the file and back, including saves that are
 * interrupted, refused or made into an awkward file. ModifyAlarmScheme takes a whole map and
 * returns at once; the writing is done by a save thread, and its outcome arrives later as an
 * operator notice. The tests therefore wait for the notice before they look at the file, usually
 * through a second manager that reads it afresh. The notifier and the save thread's hook are
 * shared by the whole process, so they are reset around every test.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemesavethread.h"
#include "facetta/damagedstores.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

// Lets whole schemes be used as columns of a data table, and has to stand before the first
// addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(AlarmScheme_t)

namespace {
using SchemeMap = QMap<AlarmEventKey_t, AlarmScheme_t>;

// Compared letter for letter with the notices, spelling included, so a change to a notice text has
// to be made here as well.
const char* const kSaved = "Alarm scheme is saved sucessfully.";
const char* const kNotSaved = "Failed to save the alarm scheme.";

// The one notifier of the process. What it has recorded stays there from test to test until
// ClearHistory is called.
LXGUI::LXMessageNotify* Notifier()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// Gives every notice since the history was last cleared. Comparing it with a list of one text
// therefore also proves that no second notice came.
QStringList Told()
{
    QStringList texts;
    for (const auto& notification : Notifier()->History())
        texts << notification.text;
    return texts;
}

// What a record holds that matters: the layout's windows only as far as the layout reaches.
QString Describe(const AlarmScheme_t& s)
{
    // Schemes are compared as text, so a failed comparison shows which part differs.
    QStringList parts;
    parts << QStringLiteral("on=%1 sound=%2 map=%3 mail=%4")
                 .arg(s.bOpen)
                 .arg(s.stBaseInfo.bOpenSound)
                 .arg(s.stBaseInfo.bEmapTwinkle)
                 .arg(s.stBaseInfo.bSendEmail);
    const SplitInfo_t& split = s.stLinkVideoInfo.stSplitInfo;
    QString layout = QStringLiteral("layout %1x%2/%3").arg(split.row).arg(split.col).arg(split.count);
    // Goes by rows times columns and not by count: a 2 by 2 layout with count 3 still has its four
    // windows compared. The upper bound keeps the loop inside the fixed array.
    for (int w = 0; w < qMin(split.row * split.col, SplitInfo_t::MaxWindows); ++w) {
        const SplitWndInfo_t& e = split.wnds[w];
        layout += QStringLiteral(" [%1 %2 %3,%4-%5,%6]")
                      .arg(e.enable)
                      .arg(e.combine)
                      .arg(e.x1)
                      .arg(e.y1)
                      .arg(e.x2)
                      .arg(e.y2);
    }
    parts << layout;
    // A QMap is walked in key order, so the windows come out the same way whatever order they were
    // inserted in.
    for (auto it = s.stLinkVideoInfo.mapLinkVideo.cbegin(); it != s.stLinkVideoInfo.mapLinkVideo.cend(); ++it) {
        const LinkVideoChannel_t& v = it.value();
        parts << QStringLiteral("win%1 %2 preset=%3 stream=%4 open=%5 rec=%6 t=%7")
                     .arg(it.key())
                     .arg(v.strLinkDevID)
                     .arg(v.Preposition)
                     .arg(v.StreamType)
                     .arg(v.bOpen)
                     .arg(v.bRecord)
                     .arg(v.Time);
    }
    // Outputs and doors are written in list order, so a changed order counts as a difference.
    for (const LinkAlarmOut_t& o : s.lstLinkAlarmOut)
        parts << QStringLiteral("out %1 auto=%2 t=%3").arg(o.strLinkAlarmID).arg(o.bAutoOpen).arg(o.Time);
    for (const LinkDoor_t& d : s.lstLinkDoor)
        parts << QStringLiteral("door %1 open=%2").arg(d.strDoorID).arg(d.bAlwaysOpen);
    // A day without periods still gets its line, which keeps an empty day apart from one whose
    // periods have moved to the next.
    for (int day = 0; day < AlarmScheme_t::DayCount; ++day) {
        QString periods = QStringLiteral("day%1:").arg(day);
        for (const DefenceTime_t& p : s.lstDefenceTime[day])
            periods += QStringLiteral(" %1-%2").arg(p.Begin).arg(p.End);
        parts << periods;
    }
    return parts.join(QLatin1Char('\n'));
}

// Sets every field that Describe prints for a window. The two flags stand side by side, open first
// and record second, and are easily swapped in a call.
LinkVideoChannel_t Video(const QString& id, int preset, int stream, bool open, bool record, int time)
{
    LinkVideoChannel_t v;
    v.strLinkDevID = id;
    v.Preposition = preset;
    v.StreamType = stream;
    v.bOpen = open;
    v.bRecord = record;
    v.Time = time;
    return v;
}

SchemeMap AllOf(const AlarmSchemeManager& store)
{
    SchemeMap schemes;
    store.GetAllAlarmSchemes(schemes);
    return schemes;
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened gives the same empty bytes as an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a file read-only for this process, also for root (who ignores the mode bits): the immutable flag.
// Undone when the guard goes.
class ReadOnlyFile
{
public:
    // The mode bits are enough for an ordinary user. Root needs the immutable flag as well, which
    // not every file system offers and which takes a privilege, so callers must ask Ok() first.
    explicit ReadOnlyFile(const QString& path) : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_immutable = SetImmutable(true);
        m_ok = m_immutable;
    }
    // The flag has to go first: while it is set, the mode cannot be changed and the temporary
    // folder could not delete the file.
    ~ReadOnlyFile()
    {
        if (m_immutable)
            SetImmutable(false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool Ok() const { return m_ok; }

private:
    bool SetImmutable(bool on)
    {
        // Reading rights are enough for these two requests, and the file has just lost its writing
        // rights anyway.
        const int fd = ::open(m_path.toUtf8().constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        // The present flags are read first so that the others on the file survive the change. If
        // that fails, nothing is written back.
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_path;
    bool m_ok = false;
    // Set only when this guard put the flag on, so the destructor does not touch it otherwise.
    bool m_immutable = false;
};
// Another program's connection to the file, holding it with a transaction of its own that writes a row,
// until it lets go (at once, or from its own thread after a while).
class OtherProgram
{
public:
    OtherProgram(const QString& path, const QByteArray& lock)
    {
        // The hold counts only if all three steps worked. The UPDATE makes the transaction one
        // with a pending change, and since it is later rolled back, 'theirs' must not show up in
        // the file.
        m_held = sqlite3_open(QFile::encodeName(path).constData(), &m_db) == SQLITE_OK
                 && sqlite3_exec(m_db, lock.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
                 && sqlite3_exec(m_db, "UPDATE BaseInfo SET ModifyTime = 'theirs' WHERE id = 1", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
    }
    // Letting go joins the thread, without which destroying a joinable std::thread would end the
    // program.
    ~OtherProgram() { LetGo(); }
    // The thread works on this very object and the connection has one owner, so copies are ruled
    // out.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool Holds() const { return m_held; }
    void LetGoAfter(int ms)
    {
        // The release needs a thread of its own because the test's thread is busy waiting for the
        // notice meanwhile.
        m_letter = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            Release();
        });
    }
    void LetGo()
    {
        // Joining comes before the release, so the two threads cannot both be at the connection.
        // After LetGoAfter this waits out the delay and does not cut it short.
        if (m_letter.joinable())
            m_letter.join();
        Release();
    }

private:
    void Release()
    {
        // The connection is released by whoever comes first, the timer thread, the test or the
        // destructor; a null pointer marks it as done.
        if (m_db == nullptr)
            return;
        // Undoes the row written in the constructor, which is what lets a test compare the file's
        // bytes with those from before the hold.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    sqlite3* m_db = nullptr;
    bool m_held = false;
    std::thread m_letter;
};
} // namespace

// Qt runs init and cleanup around each test and around each row of its data, so no data row sees
// the file of the one before.
class TestAlarmSchemeStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripsThroughTheFile_data();
    void roundTripsThroughTheFile();
    void modifyKeepsOnlyWhatTheSiteHasAndTwinsVoltage();
    void secondModifyRollsTheRunningSaveBack();
    void saveIntoReadOnlyFileTellsFailureAndKeepsTheFile();
    void saveWhileAnotherProgramHoldsTheFile_data();
    void saveWhileAnotherProgramHoldsTheFile();
    void schemesOfAFileHeldAtStartAreKept();
    void armingTest_data();
    void armingTest();
    void keysAtTheTopOfTheirRangeStayAndNewSchemesSave_data();
    void keysAtTheTopOfTheirRangeStayAndNewSchemesSave();
    void aFreedKeyStillNamedIsNotTakenAgain();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestAlarmSchemeStore::init()
{
    // Takes a new folder for every run; the file itself does not exist until a manager or parser
    // opens it.
    m_dir.reset(new QTemporaryDir);
    m_path = m_dir->filePath(QStringLiteral("AlarmScheme.db"));
    // Drops the notices of earlier tests, as the comparisons expect the complete history.
    Notifier()->ClearHistory();
    AlarmSchemeSaveThread::SetRecordHook(nullptr);
}

void TestAlarmSchemeStore::cleanup()
{
    // A hook may refer to local variables of the test that set it, so it has to go even when that
    // test stopped halfway.
    AlarmSchemeSaveThread::SetRecordHook(nullptr);
    m_dir.reset();
}

// Pairs what is saved with what must come back, since some parts are dropped or changed on the
// way.
void TestAlarmSchemeStore::roundTripsThroughTheFile_data()
{
    QTest::addColumn<AlarmScheme_t>("given");
    QTest::addColumn<AlarmScheme_t>("loaded");

    AlarmScheme_t full;
    full.bOpen = true;
    full.stBaseInfo = {true, true, true};
    SplitInfo_t& split = full.stLinkVideoInfo.stSplitInfo;
    split.row = 2;
    split.col = 2;
    // The count is smaller than the 2 by 2 grid. Linked windows are kept by the count, so 0 and 2
    // stay and 3 goes, while the layout's own windows are compared over the whole grid.
    split.count = 3;
    split.wnds[0] = {true, 1, 0, 0, 2, 1};
    split.wnds[1] = {false, 1, 0, 0, 2, 1};
    split.wnds[5] = {true, 9, 9, 9, 9, 9}; // beyond the 2 x 2 grid
    full.stLinkVideoInfo.mapLinkVideo.insert(0, Video(QStringLiteral("9000000000001$1$0$3"), 5, 2, false, true, 45));
    // The negative preset and stream numbers must survive the file as they are.
    full.stLinkVideoInfo.mapLinkVideo.insert(2, Video(QStringLiteral("7$1$0$0"), -1, -2, true, false, 20));
    full.stLinkVideoInfo.mapLinkVideo.insert(3, Video(QStringLiteral("8$1$0$1"), 1, 1, true, true, 60)); // beyond count
    // The device numbers of outputs can exceed 32 bits as well, and the order of the two is kept.
    full.lstLinkAlarmOut = {{QStringLiteral("9000000000001004$3$0$0"), false, 300},
                            {QStringLiteral("12$3$0$0"), true, 5}};
    // Doors are named by their channel ids: those of device 2148 on do not fit 32 bits.
    full.lstLinkDoor = {{QStringLiteral("7"), true},
                        {QStringLiteral("7"), false},
                        {QStringLiteral("A7"), true},
                        {QStringLiteral("2148040001"), true},
                        {QStringLiteral("9000000000001040003"), false}};
    full.lstDefenceTime[0] = {};
    // Covers a day without periods, one with two and one with a single second; the days not set
    // here keep the period of a new record.
    full.lstDefenceTime[1] = {{0, 3599}, {7200, 86399}};
    full.lstDefenceTime[6] = {{28800, 28800}};
    AlarmScheme_t fullLoaded = full;
    fullLoaded.stLinkVideoInfo.mapLinkVideo.remove(3);
    // Door 7 was given twice and the later entry wins, so it ends up not held open. The text A7 is
    // no number and comes back as 0. The two long numbers exceed 2147483647 and must come back
    // uncut.
    fullLoaded.lstLinkDoor = {{QStringLiteral("7"), false},
                              {QStringLiteral("0"), true},
                              {QStringLiteral("2148040001"), true},
                              {QStringLiteral("9000000000001040003"), false}};
    QTest::newRow("every part, windows beyond the count, doors twice and not a number") << full << fullLoaded;

    // Off, but the periods differ from a new record's: kept. Period rows out of range are not read back.
    AlarmScheme_t off;
    off.stBaseInfo.bSendEmail = true;
    off.lstDefenceTime[2] = {{-1, 5}, {500, 100}, {600, 700}};
    for (int day : {0, 1, 3, 4, 5, 6})
        off.lstDefenceTime[day].clear();
    AlarmScheme_t offLoaded = off;
    // The period from -1 begins before the day and 500 to 100 ends before it begins, so 600 to 700
    // is all that is read back.
    offLoaded.lstDefenceTime[2] = {{600, 700}};
    QTest::newRow("off, all switches but mail false, periods out of range") << off << offLoaded;

    AlarmScheme_t onOnly;
    // Everything else is left as a new record has it, so this row shows that the defaults come
    // back unchanged too.
    onOnly.bOpen = true;
    QTest::newRow("a new record switched on") << onOnly << onOnly;
}

// Saves one scheme over a file that holds another, then reads the file with a new manager.
void TestAlarmSchemeStore::roundTripsThroughTheFile()
{
    QFETCH(AlarmScheme_t, given);
    QFETCH(AlarmScheme_t, loaded);
    const AlarmEventKey_t key(QStringLiteral("9000000000001$1$0$3"), 3);
    {
        AlarmSchemeManager store(m_path);
        // A key the new map no longer has goes from the file with the save.
        AlarmScheme_t old;
        old.bOpen = true;
        // This key is missing from the map given next. Since that map stands for all schemes, the
        // save has to delete it.
        QCOMPARE(store.SetAlarmScheme(AlarmEventKey_t(QStringLiteral("5$1$0$1"), 4), old), 0);
        QCOMPARE(store.ModifyAlarmScheme({{key, given}}), 0);
        // The notice comes once the save thread has finished, so waiting for it keeps the manager
        // from going out of scope while the save runs.
        QTRY_COMPARE(Told(), QStringList{kSaved});
    }
    AlarmSchemeManager reopened(m_path);
    SchemeMap schemes;
    QCOMPARE(reopened.GetAllAlarmSchemes(schemes), 0);
    QCOMPARE(schemes.keys(), QList<AlarmEventKey_t>{key});
    QCOMPARE(Describe(schemes.value(key)), Describe(loaded));
}

// Eight schemes go in and six are kept: three are dropped, either as not worth keeping or because
// their device is not at the site, and one twin is added.
void TestAlarmSchemeStore::modifyKeepsOnlyWhatTheSiteHasAndTwinsVoltage()
{
    AlarmSite site({"Lobby Recorder"});
    QVERIFY(site.Ready());
    const QString recorder = site.WholeDevice("Lobby Recorder");
    const QString channel = site.Source("Lobby Recorder", MeridLogic::ChannelVideo, 0);
    // A device number that the site does not have. The scheme under it is switched on, so its
    // device is the one reason to drop it.
    const QString gone = QStringLiteral("%1$1$0$1").arg(site.Device("Lobby Recorder") + 1000);

    AlarmScheme_t on;
    on.bOpen = true;
    AlarmScheme_t mapOnly; // off, only the map flashes
    mapOnly.stBaseInfo.bEmapTwinkle = true;
    AlarmScheme_t mailOnly; // off, only mail and a layout: nothing worth keeping
    mailOnly.stBaseInfo.bSendEmail = true;
    mailOnly.stLinkVideoInfo.stSplitInfo.row = 2;
    AlarmScheme_t highVoltage;
    highVoltage.bOpen = true;
    // Wednesday is emptied so that this record can be told from one copied from type 27.
    highVoltage.lstDefenceTime[3].clear();

    AlarmSchemeManager store(m_path);
    // Types 4 and 1 of the channel and the one of the missing device fall away, leaving five. Type
    // 27 of the recorder has no 28 beside it and gets one, which makes six.
    SchemeMap given{{AlarmEventKey_t(channel, 3), on},
                    {AlarmEventKey_t(channel, 4), mailOnly},
                    {AlarmEventKey_t(channel, 1), AlarmScheme_t()},
                    {AlarmEventKey_t(channel, 8), mapOnly},
                    {AlarmEventKey_t(gone, 3), on},
                    {AlarmEventKey_t(recorder, 27), on},
                    {AlarmEventKey_t(site.WholeDevice("Lobby Recorder", 3), 27), mapOnly},
                    {AlarmEventKey_t(site.WholeDevice("Lobby Recorder", 3), 28), highVoltage}};
    QCOMPARE(store.ModifyAlarmScheme(given), 0);
    SchemeMap kept;
    store.GetAllAlarmSchemes(kept);
    // The keys come in the map's sort order, so the expected list has to be written in that order
    // too.
    QCOMPARE(kept.keys(), (QList<AlarmEventKey_t>{{recorder, 27},
                                                  {recorder, 28},
                                                  {channel, 3},
                                                  {channel, 8},
                                                  {site.WholeDevice("Lobby Recorder", 3), 27},
                                                  {site.WholeDevice("Lobby Recorder", 3), 28}}));
    // The added type 28 record is a full copy of the recorder's type 27.
    QCOMPARE(Describe(kept.value({recorder, 28})), Describe(on));
    // Where a type 28 record was given, it stays as it is and is not overwritten by the type 27
    // beside it.
    QCOMPARE(Describe(kept.value({site.WholeDevice("Lobby Recorder", 3), 28})), Describe(highVoltage));
    // The save must be over before the file is read again below.
    QTRY_COMPARE(Told(), QStringList{kSaved});

    // Switching a record off takes it, and its high-voltage twin, out of the store but not out of the file.
    QCOMPARE(store.SetAlarmScheme({recorder, 27}, AlarmScheme_t()), 0);
    AlarmScheme_t scheme;
    // A record put back to a new one's state is removed and not kept as an empty one, so looking
    // it up fails.
    QCOMPARE(store.GetAlarmScheme({recorder, 27}, scheme), -1);
    QCOMPARE(store.GetAlarmScheme({recorder, 28}, scheme), -1);
    AlarmSchemeManager reopened(m_path);
    QCOMPARE(reopened.GetAlarmScheme({recorder, 28}, scheme), 0);
    SchemeMap onFile;
    reopened.GetAllAlarmSchemes(onFile);
    // All six keys are still there, so the file and the store differ until the next full save.
    QCOMPARE(onFile.keys(), kept.keys());
}

// A new save has to stop the one still running, undo what it wrote and leave a single notice, its
// own.
void TestAlarmSchemeStore::secondModifyRollsTheRunningSaveBack()
{
    AlarmSchemeManager store(m_path);
    AlarmScheme_t on;
    on.bOpen = true;
    // Two records, so that the first run still has work ahead of it when it is stopped at the
    // first.
    const SchemeMap first{{{QStringLiteral("1$1$0$1"), 3}, on}, {{QStringLiteral("1$1$0$2"), 3}, on}};
    const SchemeMap second{{{QStringLiteral("2$1$0$1"), 3}, on}};

    // Hold the first run at its first record until it is asked to stop.
    std::atomic<bool> held{false};
    // The hook is called on the save thread, hence the atomic flag. The first call waits inside;
    // later calls, such as those of the second run, find the flag set and pass straight through.
    AlarmSchemeSaveThread::SetRecordHook([&held](AlarmSchemeSaveThread* thread) {
        if (held.exchange(true))
            return;
        QElapsedTimer waited;
        waited.start();
        // The limit of 20 seconds lets the test fail, not hang, if the stop is never requested.
        while (!thread->IsStopRequested() && waited.elapsed() < 20000)
            QThread::yieldCurrentThread();
    });
    QCOMPARE(store.ModifyAlarmScheme(first), 0);
    // Makes sure the first run has really reached a record. Without this the second call might
    // come before there is anything to stop.
    QTRY_VERIFY(held);
    QCOMPARE(store.ModifyAlarmScheme(second), 0);
    QTRY_COMPARE(Told(), QStringList{kSaved});
    // A notice of the first run would have been queued before the second's.
    QCoreApplication::processEvents();
    QCOMPARE(Told(), QStringList{kSaved});

    AlarmSchemeManager reopened(m_path);
    SchemeMap onFile;
    reopened.GetAllAlarmSchemes(onFile);
    // Keys of the first map on the file would mean that its transaction was committed or not fully
    // rolled back.
    QCOMPARE(onFile.keys(), second.keys());
}

// The save is accepted at first and fails later on its thread, so the notice is the one sign of
// it.
void TestAlarmSchemeStore::saveIntoReadOnlyFileTellsFailureAndKeepsTheFile()
{
    AlarmScheme_t on;
    on.bOpen = true;
    const AlarmEventKey_t before(QStringLiteral("1$1$0$1"), 3);
    {
        // This manager is gone before the bytes are read and the file is locked, so it cannot
        // write to it afterwards.
        AlarmSchemeManager store(m_path);
        QCOMPARE(store.SetAlarmScheme(before, on), 0);
    }
    const QByteArray content = ReadAll(m_path);
    // Made before the managers below and therefore destroyed after them, so the file is read-only
    // for as long as they are in use.
    ReadOnlyFile readOnly(m_path);
    if (!readOnly.Ok())
        QSKIP("the file system cannot make the file read-only for this user");

    AlarmSchemeManager store(m_path);
    QCOMPARE(store.ModifyAlarmScheme({{{QStringLiteral("2$1$0$1"), 3}, on}}), 0);
    QTRY_COMPARE(Told(), QStringList{kNotSaved});
    // Byte for byte the same, so not even a time stamp or a half-finished change was written.
    QCOMPARE(ReadAll(m_path), content);
    AlarmSchemeManager reopened(m_path);
    SchemeMap onFile;
    reopened.GetAllAlarmSchemes(onFile);
    QCOMPARE(onFile.keys(), QList<AlarmEventKey_t>{before});
}

namespace {
// These two keys sort in this order, which the lists of expected keys below rely on.
const AlarmEventKey_t kBefore(QStringLiteral("1$1$0$1"), 3);
const AlarmEventKey_t kAdded(QStringLiteral("2$1$0$1"), 3);

AlarmScheme_t SwitchedOn()
{
    AlarmScheme_t on;
    on.bOpen = true;
    return on;
}

// A file that holds one scheme switched on, as a run of the client left it; its bytes.
QByteArray FileWithOneScheme(const QString& path, const AlarmEventKey_t& key)
{
    {
        // Closed at the end of the block, so the bytes returned are those of a file nobody is
        // using.
        AlarmSchemeManager store(path);
        store.SetAlarmScheme(key, SwitchedOn());
    }
    return ReadAll(path);
}
} // namespace

void TestAlarmSchemeStore::saveWhileAnotherProgramHoldsTheFile_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("holdMs"); // 0: until the operator was told
    // BEGIN IMMEDIATE shuts out other writers but lets readers in. BEGIN EXCLUSIVE in SQLite's
    // rollback journal mode shuts out readers as well, so a save is stopped at a different point.
    QTest::newRow("writing, briefly") << QByteArray("BEGIN IMMEDIATE") << 300;
    QTest::newRow("held whole, briefly") << QByteArray("BEGIN EXCLUSIVE") << 300;
    QTest::newRow("writing, for longer than a save waits") << QByteArray("BEGIN IMMEDIATE") << 0;
    QTest::newRow("held whole, for longer than a save waits") << QByteArray("BEGIN EXCLUSIVE") << 0;
}

// Another program's connection holds the file while the operator saves. A brief hold is waited for; a longer
// one refuses the save and the operator is told: the file keeps what it had, the store keeps the operator's
// schemes, and the next save once the file is free writes them.
void TestAlarmSchemeStore::saveWhileAnotherProgramHoldsTheFile()
{
    QFETCH(QByteArray, lock);
    QFETCH(int, holdMs);
    const AlarmScheme_t on = SwitchedOn();
    const QByteArray content = FileWithOneScheme(m_path, kBefore);
    // Opened before the other connection takes hold, so this manager has read the file's scheme;
    // the case where it could not is tested further down.
    AlarmSchemeManager store(m_path);
    const SchemeMap edited{{kBefore, on}, {kAdded, on}};

    OtherProgram other(m_path, lock);
    QVERIFY(other.Holds());
    if (holdMs > 0) {
        other.LetGoAfter(holdMs);
        // Returns 0 in either case, because the call does not wait for the file.
        QCOMPARE(store.ModifyAlarmScheme(edited), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Told(), QStringList{kSaved}, 10000);
    } else {
        QCOMPARE(store.ModifyAlarmScheme(edited), 0);
        // The timeout must be longer than the save itself is willing to wait for the file.
        QTRY_COMPARE_WITH_TIMEOUT(Told(), QStringList{kNotSaved}, 20000);
        // The refused save does not take the edits back: the store holds both schemes while the
        // file holds one.
        QCOMPARE(AllOf(store).keys(), edited.keys());
        other.LetGo();
        // The bytes match those from before the hold, so neither the refused save nor the other
        // connection's undone row has left a trace.
        QCOMPARE(ReadAll(m_path), content);
        // Free again: the same schemes save.
        Notifier()->ClearHistory();
        // The store's own map is handed back to it, which shows that a refused save leaves
        // everything needed for the next try.
        QCOMPARE(store.ModifyAlarmScheme(AllOf(store)), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Told(), QStringList{kSaved}, 10000);
    }
    AlarmSchemeManager reopened(m_path);
    QCOMPARE(AllOf(reopened).keys(), edited.keys());
}

// The file is held whole by another program while the client starts: the operator is told that the schemes
// could not be read, a save meanwhile writes nothing, and the first save once the file is free keeps the
// schemes the file held beside those the operator added.
void TestAlarmSchemeStore::schemesOfAFileHeldAtStartAreKept()
{
    const AlarmScheme_t on = SwitchedOn();
    const QByteArray content = FileWithOneScheme(m_path, kBefore);
    // Taken before the manager exists, so that its very first read fails.
    OtherProgram other(m_path, "BEGIN EXCLUSIVE");
    QVERIFY(other.Holds());
    // Empties the list of notes, so that the single note counted below comes from this start.
    Facetta::DamagedStores::TakeNotes();

    AlarmSchemeManager store(m_path);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(m_path) && notes.first().contains(QStringLiteral("could not be read")),
             qPrintable(notes.first()));
    // The store is empty because the file could not be read, not because it has no schemes. The
    // manager must remember the difference, or the next save would delete them.
    QVERIFY(AllOf(store).isEmpty());
    QCOMPARE(store.ModifyAlarmScheme({{kAdded, on}}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Told(), QStringList{kNotSaved}, 20000);

    other.LetGo();
    QCOMPARE(ReadAll(m_path), content);
    Notifier()->ClearHistory();
    // The map names just the added scheme. After a normal start that would remove the other from
    // the file; here the schemes that were not read have to be kept.
    QCOMPARE(store.ModifyAlarmScheme({{kAdded, on}}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Told(), QStringList{kSaved}, 10000);
    // The store has picked up the file's scheme too, so a later save of its whole map will not
    // drop it.
    QCOMPARE(AllOf(store).keys(), (QList<AlarmEventKey_t>{kBefore, kAdded}));
    AlarmSchemeManager reopened(m_path);
    QCOMPARE(AllOf(reopened).keys(), (QList<AlarmEventKey_t>{kBefore, kAdded}));
}

// Every row asks one question of the same set of records, which armingTest writes. Day 0 is
// Sunday, as in the scheme's list of days.
void TestAlarmSchemeStore::armingTest_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<bool>("armed");

    // 2026-12-13 is a Sunday.
    const auto at = [](int day, const char* time) {
        return QDateTime(QDate(2026, 12, 13).addDays(day), QTime::fromString(QLatin1String(time), "hh:mm:ss"));
    };
    QTest::newRow("type 3, Monday noon") << "1$1$0$1" << 3 << at(1, "12:00:00") << true;
    // 23:59:59 is second 86399, the end of an all-day period, so the end itself still counts.
    QTest::newRow("type 3, Monday last second") << "1$1$0$1" << 3 << at(1, "23:59:59") << true;
    QTest::newRow("type 3, Tuesday without periods") << "1$1$0$1" << 3 << at(2, "12:00:00") << false;
    // 08:00:00 is second 28800 and the period runs from 28800 to 28800: begin and end are both
    // inside, and 28801 in the next row is not.
    QTest::newRow("type 3, Sunday on the one second") << "1$1$0$1" << 3 << at(0, "08:00:00") << true;
    QTest::newRow("type 3, Sunday a second later") << "1$1$0$1" << 3 << at(0, "08:00:01") << false;
    QTest::newRow("type 3, Saturday is the last day") << "1$1$0$1" << 3 << at(6, "00:00:00") << true;
    QTest::newRow("type 3, off") << "1$1$0$9" << 3 << at(1, "12:00:00") << false;
    QTest::newRow("type 3, no record") << "1$1$0$5" << 3 << at(1, "12:00:00") << false;
    // No record of type 28 exists for this source, so the one of type 27 decides, and it covers
    // all days.
    QTest::newRow("28 without a record, 27 on") << "2$1$0$0" << 28 << at(2, "03:00:00") << true;
    // Half past midnight is second 1800, inside the 0 to 3600 of the type 28 record. At 02:00,
    // second 7200, the answer is no although type 27 covers the whole day, so the periods really
    // are those of 28.
    QTest::newRow("28 off, 27 on: 28's periods") << "3$1$0$0" << 28 << at(1, "00:30:00") << true;
    QTest::newRow("28 off, 27 on: outside 28's periods") << "3$1$0$0" << 28 << at(1, "02:00:00") << false;
    QTest::newRow("28, 27 off") << "4$1$0$0" << 28 << at(1, "12:00:00") << false;
    QTest::newRow("27 on") << "2$1$0$0" << 27 << at(4, "12:00:00") << true;
    // The record is stored for 8$1$0$0 and has no periods. It still arms an event from another
    // source of device 8 at any time, so for this type the switch alone decides.
    QTest::newRow("50 from an input, device-wide on") << "8$3$0$4" << 50 << at(2, "12:00:00") << true;
    // Device 88 begins with the digit of device 8, so the device numbers must be compared whole.
    QTest::newRow("50 of another device") << "88$3$0$4" << 50 << at(2, "12:00:00") << false;
    QTest::newRow("52 from an input, device-wide on") << "8$3$0$9" << 52 << at(5, "01:00:00") << true;
    QTest::newRow("52 of another device") << "9$3$0$1" << 52 << at(5, "01:00:00") << false;
    QTest::newRow("53, device-wide off") << "8$3$0$4" << 53 << at(2, "12:00:00") << false;
    QTest::newRow("an alarm input, both lists") << "5$3$0$1" << 2 << at(1, "12:00:00") << true;
    QTest::newRow("an access-control event") << "5$1$0$1" << 120 << at(1, "12:00:00") << true;
    // The record of type 199 is switched on with all-day periods, so the type alone is what makes
    // the answer no.
    QTest::newRow("a type in neither list") << "5$1$0$1" << 199 << at(1, "12:00:00") << false;
}

void TestAlarmSchemeStore::armingTest()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QDateTime, at);
    QFETCH(bool, armed);

    AlarmScheme_t mondaySunday; // on: Monday all day, Sunday one second, Saturday all day, Tuesday nothing
    mondaySunday.bOpen = true;
    mondaySunday.lstDefenceTime[0] = {{28800, 28800}};
    mondaySunday.lstDefenceTime[2].clear();
    AlarmScheme_t off;
    AlarmScheme_t on;
    on.bOpen = true;
    AlarmScheme_t highOff; // off, Monday's first hour only
    // Clears the all-day periods a new record comes with, otherwise the single hour set below
    // would make no difference.
    for (AlarmDefenceTime_t& day : highOff.lstDefenceTime)
        day.clear();
    highOff.lstDefenceTime[1] = {{0, 3600}};
    AlarmScheme_t noPeriods;
    noPeriods.bOpen = true;
    for (AlarmDefenceTime_t& day : noPeriods.lstDefenceTime)
        day.clear();
    AlarmScheme_t mondayOnly = noPeriods;
    mondayOnly.lstDefenceTime[1] = {{0, 86399}};

    // The records that are off are needed too: they show that a stored but disabled scheme is
    // treated differently from a missing one where type 28 leans on type 27.
    const QList<QPair<AlarmEventKey_t, AlarmScheme_t>> records{
        {{QStringLiteral("1$1$0$1"), 3}, mondaySunday}, {{QStringLiteral("1$1$0$9"), 3}, off},
        {{QStringLiteral("2$1$0$0"), 27}, on},          {{QStringLiteral("3$1$0$0"), 27}, on},
        {{QStringLiteral("3$1$0$0"), 28}, highOff},     {{QStringLiteral("4$1$0$0"), 27}, off},
        {{QStringLiteral("8$1$0$0"), 50}, noPeriods},   {{QStringLiteral("8$1$0$0"), 52}, noPeriods},
        {{QStringLiteral("8$1$0$0"), 53}, off},         {{QStringLiteral("5$3$0$1"), 2}, mondayOnly},
        {{QStringLiteral("5$1$0$1"), 120}, mondayOnly}, {{QStringLiteral("5$1$0$1"), 199}, on},
    };
    {
        // Written part by part, as a full save does, so no record is dropped or twinned on the way.
        AlarmSchemeDatabaseParser parser(m_path);
        for (const auto& record : records) {
            // Saving the switch makes the key row when there is none, and the periods then go
            // under the same key.
            QCOMPARE(parser.SaveOpenState(record.first, record.second.bOpen), 0);
            QCOMPARE(parser.SaveDefenceTimes(record.first, record.second.lstDefenceTime), 0);
        }
    }
    // Opened once all parts are written and the parser has been closed, so it loads the finished
    // set.
    AlarmSchemeManager store(m_path);
    QCOMPARE(store.IsAlarmArmedAt({source, type}, at), armed);
}

namespace {
// A scheme with a row in every table: one window with a channel, an output, a door and a period.
AlarmScheme_t WithEveryPart(const QString& channel, const QString& output, const QString& door)
{
    // The door should be the text of a number, since anything else would come back from the file
    // as 0 and not compare equal.
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    scheme.stBaseInfo = {true, false, true};
    SplitInfo_t& split = scheme.stLinkVideoInfo.stSplitInfo;
    split.row = 1;
    split.col = 1;
    split.count = 1;
    split.wnds[0] = {true, 1, 0, 0, 1, 1};
    scheme.stLinkVideoInfo.mapLinkVideo.insert(0, Video(channel, 2, 1, true, false, 30));
    scheme.lstLinkAlarmOut = {{output, true, 10}};
    scheme.lstLinkDoor = {{door, true}};
    // One period from 01:00 to 02:00 on every day, seven rows in all, unlike the all-day period of
    // a new record, so a lost or replaced row is noticed.
    for (AlarmDefenceTime_t& day : scheme.lstDefenceTime)
        day = {{3600, 7200}};
    return scheme;
}
} // namespace

void TestAlarmSchemeStore::keysAtTheTopOfTheirRangeStayAndNewSchemesSave_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // These six tables have a plain id that no other row refers to here; with the three below
    // there are nine data rows, one for each table that gets its last key used up.
    for (const char* table : {"AlarmBaseInfo", "AlarmSplitInfo", "AlarmLinkVideoInfo", "AlarmLinkAlarmOutInfo",
                              "AlarmLinkDoorInfo", "AlarmDefenceTimeInfo"})
        QTest::newRow(table) << QString::fromLatin1(table) << QStringLiteral("id");
    // The key rows and the dictionaries of linked identifiers: the rows that name them follow their move.
    for (const char* table : {"AlarmUniqueID", "AlarmLinkVideoID", "AlarmLinkAlarmOutID"})
        QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(table);
}

// 9223372036854775807 is the largest key SQLite can give a row. With the counter of an
// AUTOINCREMENT table there, a plain insert fails as full, so saving has to find keys in another
// way and still leave the existing row whole.
void TestAlarmSchemeStore::keysAtTheTopOfTheirRangeStayAndNewSchemesSave()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    const AlarmScheme_t before = WithEveryPart(QStringLiteral("7$1$0$0"), QStringLiteral("7$3$0$0"), QStringLiteral("71"));
    {
        AlarmSchemeManager store(m_path);
        QCOMPARE(store.SetAlarmScheme(kBefore, before), 0);
    }
    // A row at the last key, and the table's counter there (as a tool or another installation left it).
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &db), SQLITE_OK);
        // Moves the row with the highest key to the very top. Foreign keys are on, so the rows
        // that name a moved key or dictionary entry move with it.
        const QByteArray move = QStringLiteral("PRAGMA foreign_keys = ON; UPDATE %1 SET %2 = 9223372036854775807 "
                                               "WHERE %2 = (SELECT MAX(%2) FROM %1); "
                                               "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = '%1'")
                                    .arg(table, key)
                                    .toUtf8();
        char* error = nullptr;
        const int moved = sqlite3_exec(db, move.constData(), nullptr, nullptr, &error);
        // Copied before the message is freed; it is null when all went well.
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        // Counts the rows of the last statement, the counter's update. One row shows that the
        // table does have a counter in sqlite_sequence.
        QCOMPARE(sqlite3_changes(db), 1);
        sqlite3_close(db);
        QVERIFY2(moved == SQLITE_OK, qPrintable(why));
    }

    // The schemes saved as the editor saves them: the one there and a new one with links of its own.
    const AlarmScheme_t added = WithEveryPart(QStringLiteral("8$1$0$0"), QStringLiteral("8$3$0$0"), QStringLiteral("81"));
    {
        AlarmSchemeManager store(m_path);
        // Checks the loading by itself before anything is saved, so a failure further down can be
        // put down to the save.
        QCOMPARE(Describe(AllOf(store).value(kBefore)), Describe(before));
        // Both schemes are in the map because leaving one out would delete it. The new one needs
        // fresh rows in every table, among them the one without a next key.
        QCOMPARE(store.ModifyAlarmScheme({{kBefore, before}, {kAdded, added}}), 0);
        QTRY_COMPARE(Told(), QStringList{kSaved});
    }
    AlarmSchemeManager reopened(m_path);
    const SchemeMap onFile = AllOf(reopened);
    QCOMPARE(onFile.keys(), (QList<AlarmEventKey_t>{kBefore, kAdded}));
    // Both are compared in full, as a wrongly reused key would give one scheme the links or
    // periods of the other.
    QCOMPARE(Describe(onFile.value(kBefore)), Describe(before));
    QCOMPARE(Describe(onFile.value(kAdded)), Describe(added));
}

// A key number may be free in the key table while rows elsewhere still name it. Reusing it would
// hand a new scheme those leftovers.
void TestAlarmSchemeStore::aFreedKeyStillNamedIsNotTakenAgain()
{
    {
        AlarmSchemeManager store(m_path);
        QCOMPARE(store.SetAlarmScheme(kBefore, WithEveryPart(QStringLiteral("7$1$0$0"), QStringLiteral("7$3$0$0"),
                                                             QStringLiteral("71"))),
                 0);
    }
    // Another tool removed the scheme's key with foreign keys off: its base, window, video, door, output and
    // period rows stay, naming the key; another scheme's key row at the last key.
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &db), SQLITE_OK);
        // With the last key taken, a new one has to be found further down, where the number of the
        // deleted scheme looks free but is still named by its leftover rows.
        const char sql[] = "PRAGMA foreign_keys = OFF; DELETE FROM AlarmUniqueID; "
                           "INSERT INTO AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) "
                           "VALUES (9223372036854775807, '9$1$0$0', 5);";
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // A new scheme written part by part: it takes none of them.
    AlarmSchemeDatabaseParser parser(m_path);
    // Nothing but the switch is saved, so any window, output, door or period found afterwards must
    // have been inherited.
    QCOMPARE(parser.SaveOpenState(kAdded, true), 0);
    QMap<AlarmEventKey_t, AlarmScheme_t> schemes;
    QCOMPARE(parser.LoadAlarmSchemes(&schemes), 0);
    QVERIFY(schemes.contains(kAdded));
    AlarmScheme_t expected;
    expected.bOpen = true;
    // A scheme without period rows loads with empty days, not with the all-day periods of a new
    // record, so the expected one is emptied to match.
    for (AlarmDefenceTime_t& day : expected.lstDefenceTime)
        day.clear();
    QCOMPARE(Describe(schemes.value(kAdded)), Describe(expected));
}

// Sets up the application object whose event loop delivers the save notices while the tests wait.
QTEST_MAIN(TestAlarmSchemeStore)
#include "tst_alarmschemestore.moc"
