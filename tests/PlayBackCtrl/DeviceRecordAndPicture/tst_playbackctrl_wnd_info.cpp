// The window record of the record page: which file holds a play time, the files around it, the key that
// names a file to the playback component, and what the two resets keep.

#include <algorithm>
#include <vector>

#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"
#include "nexa/repliocomponents.h"

namespace {
// The day is fixed at 2024-05-17 and second keeps its default, so the whole-minute comparisons in
// these tests rely on that default being zero.
Nexa::TalRecordTime At(int hour, int minute)
{
    Nexa::TalRecordTime t;
    t.year = 2024;
    t.month = 5;
    t.day = 17;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// The result depends on the machine's time zone, so the tests compare with Secs(...) and not with
// literal numbers.
uint32_t Secs(int hour, int minute)
{
    return DeviceTimeToSecs(At(hour, minute));
}

// A window holding files 10:00-10:30, 10:40-11:00 and 11:05-11:10 as numbers 7, 8, 9.
void FillThreeFiles(PlayBackCtrl_Wnd_Info& wnd)
{
    // Each row is begin hour, begin minute, end hour, end minute.
    const int spans[3][4] = {{10, 0, 10, 30}, {10, 40, 11, 0}, {11, 5, 11, 10}};
    for (int i = 0; i < 3; ++i) {
        Nexa::TalRecordFile file;
        file.stStartTime = At(spans[i][0], spans[i][1]);
        file.stEndTime = At(spans[i][2], spans[i][3]);
        wnd.mapRecordFile[7 + i] = Nexa::RecordfileInfoPtr::Attach(new Nexa::RecordfileInfo("5$1$0$0", 7 + i, &file));
    }
    // The map is filled directly, so the bounds of the whole recording are set by hand: the first
    // file's start and the last file's end.
    wnd.tFirstRecord = Secs(10, 0);
    wnd.tLastRecord = Secs(11, 10);
}
} // namespace

// Each test that needs a window builds its own, so no test relies on what another left behind.
class TestPlayBackCtrlWndInfo : public QObject
{
    Q_OBJECT
private slots:
    void deviceTimesAreLocalWallClock();
    void locateFindsCurrentNextAndPrevious_data();
    void locateFindsCurrentNextAndPrevious();
    void overlappingFilesAreFoundAsInNumberOrder();
    void timeZeroIsRefused();
    void fileKeyNamesChannelAndFileWord();
    void resetsKeepWhatBelongsToTheWindow();
};

void TestPlayBackCtrlWndInfo::deviceTimesAreLocalWallClock()
{
    // Qt's own local-time conversion gives the expected value, so DeviceTimeToSecs is not checked
    // against itself.
    QCOMPARE(DeviceTimeToSecs(At(10, 0)), uint32_t(QDateTime(QDate(2024, 5, 17), QTime(10, 0), Qt::LocalTime).toSecsSinceEpoch()));
    // With only the year set there is no real date; the result must be the invalid mark,
    // 0xffffffff.
    Nexa::TalRecordTime invalid;
    invalid.year = 2000;
    QCOMPARE(DeviceTimeToSecs(invalid), 4294967295u);
}

void TestPlayBackCtrlWndInfo::locateFindsCurrentNextAndPrevious_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QList<int>>("expected"); // current, next, previous as hhmm begin/end pairs; 0 none
    QTest::newRow("inside the middle file") << 10 << 50 << QList<int>{1040, 1100, 1105, 1110, 1000, 1030};
    QTest::newRow("at a file's start") << 10 << 40 << QList<int>{1040, 1100, 1105, 1110, 1000, 1030};
    // Files are half-open: 11:00 ends the second file and belongs to none. The next file is still
    // found from the time alone, but the previous one is reported only when there is a current
    // file.
    QTest::newRow("a file's end is not inside it") << 11 << 0 << QList<int>{0, 0, 1105, 1110, 0, 0};
    QTest::newRow("in a gap") << 10 << 35 << QList<int>{0, 0, 1040, 1100, 0, 0};
    QTest::newRow("in the first file") << 10 << 10 << QList<int>{1000, 1030, 1040, 1100, 0, 0};
}

void TestPlayBackCtrlWndInfo::locateFindsCurrentNextAndPrevious()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QList<int>, expected);
    // 1040 splits into 10 and 40 and becomes Secs(10, 40). Zero has to stay 0 because it means no
    // file; converted, it would become midnight.
    const auto secs = [](int hhmm) { return hhmm == 0 ? 0u : Secs(hhmm / 100, hhmm % 100); };
    PlayBackCtrl_Wnd_Info wnd(1);
    FillThreeFiles(wnd);
    wnd.LocateFiles(Secs(hour, minute));
    QCOMPARE(wnd.tFileBegin, secs(expected[0]));
    QCOMPARE(wnd.tFileEnd, secs(expected[1]));
    QCOMPARE(wnd.tNextFileBegin, secs(expected[2]));
    QCOMPARE(wnd.tNextFileEnd, secs(expected[3]));
    QCOMPARE(wnd.tPrevFileBegin, secs(expected[4]));
    QCOMPARE(wnd.tPrevFileEnd, secs(expected[5]));
}

// Files out of time order, overlapping, sharing a start and nested: every minute of the span finds the files a
// walk through the files in number order finds (the first holding it; the nearest start after it; the latest
// start before the current file, the first in number order of equal ones).
void TestPlayBackCtrlWndInfo::overlappingFilesAreFoundAsInNumberOrder()
{
    PlayBackCtrl_Wnd_Info wnd(1);
    const int spans[][4] = {{11, 0, 11, 20}, {10, 0, 12, 0}, {10, 30, 10, 40}, {10, 30, 10, 50},
                            {9, 0, 9, 10},   {10, 45, 11, 5}, {12, 30, 12, 31}};
    struct Span
    {
        int64_t no;
        uint32_t begin;
        uint32_t end;
    };
    std::vector<Span> files;
    for (int i = 0; i < int(sizeof spans / sizeof spans[0]); ++i) {
        Nexa::TalRecordFile file;
        file.stStartTime = At(spans[i][0], spans[i][1]);
        file.stEndTime = At(spans[i][2], spans[i][3]);
        const int64_t no = 20 - i;  // numbers against time order too
        wnd.mapRecordFile[no] = Nexa::RecordfileInfoPtr::Attach(new Nexa::RecordfileInfo("5$1$0$0", no, &file));
        files.push_back({no, Secs(spans[i][0], spans[i][1]), Secs(spans[i][2], spans[i][3])});
    }
    // Number order decides between overlapping files. At 10:35 files 17, 18 and 19 all hold the
    // time, and 17 (10:30-10:50) must win.
    std::sort(files.begin(), files.end(), [](const Span& a, const Span& b) { return a.no < b.no; });
    wnd.tLastRecord = Secs(12, 31);
    // The walk starts before the earliest file and ends after the latest, so times without a file
    // are covered on both sides. Whole-minute steps land exactly on each begin and end.
    for (uint32_t t = Secs(8, 50); t <= Secs(12, 40); t += 60) {
        const Span* holding = nullptr;
        for (const Span& f : files)
            holding = holding ? holding : (f.begin <= t && t < f.end ? &f : nullptr);
        uint32_t begin = 1, end = 1;
        int64_t no = -1;
        QCOMPARE(wnd.GetFileByTime(t, begin, end, no), holding != nullptr);
        if (holding != nullptr)
            QVERIFY(begin == holding->begin && end == holding->end && no == holding->no);

        // The strict comparison keeps the lower number when starts are equal: from 10:10 the next
        // file is 17, ending 10:50, not 18, ending 10:40.
        const Span* next = nullptr;
        for (const Span& f : files)
            next = f.begin > t && (next == nullptr || f.begin < next->begin) ? &f : next;
        begin = end = 1;
        // True does not mean that a file was found. With none following, the call still succeeds
        // and leaves both outputs alone, which the preset 1 reveals.
        QVERIFY(wnd.GetNextFile(t, begin, end));
        QCOMPARE(begin, next ? next->begin : 1u);
        QCOMPARE(end, next ? next->end : 1u);

        // The previous file is measured from the window's tFileBegin, not from t, so the
        // expectation reads that field at every step. A zero there leaves no candidate, and both
        // outputs must stay 1.
        const Span* prev = nullptr;
        for (const Span& f : files)
            prev = f.begin < wnd.tFileBegin && (prev == nullptr || f.begin > prev->begin) ? &f : prev;
        begin = end = 1;
        QVERIFY(wnd.GetPrevFile(t, begin, end));
        QCOMPARE(begin, prev ? prev->begin : 1u);
        QCOMPARE(end, prev ? prev->end : 1u);
    }
}

void TestPlayBackCtrlWndInfo::timeZeroIsRefused()
{
    PlayBackCtrl_Wnd_Info wnd(1);
    FillThreeFiles(wnd);
    // Three distinct presets show that a refused call writes to none of its outputs.
    uint32_t begin = 11;
    uint32_t end = 12;
    int64_t recordNo = 13;
    QVERIFY(!wnd.GetFileByTime(0, begin, end, recordNo));
    QVERIFY(!wnd.GetNextFile(0, begin, end));
    QVERIFY(!wnd.GetPrevFile(0, begin, end));
    QCOMPARE(begin, 11u);
    QCOMPARE(end, 12u);
    QCOMPARE(recordNo, int64_t(13));
    // 11:06 lies in the third file, 11:05-11:10, numbered 7 + 2 = 9.
    QVERIFY(wnd.GetFileByTime(Secs(11, 6), begin, end, recordNo));
    QCOMPARE(recordNo, int64_t(9));
}

void TestPlayBackCtrlWndInfo::fileKeyNamesChannelAndFileWord()
{
    PlayBackCtrl_Wnd_Info wnd(1);
    Nexa::TalRecordFile file;
    // One word packs two numbers, 2 in the upper half and 3 in the lower. The expected key writes
    // 2 and 3 separately after the camera id; record number 4 only looks the file up.
    file.nChannel = (2 << 16) | 3;
    wnd.strCameraID = "5$1$0$2";
    wnd.mapRecordFile[4] = Nexa::RecordfileInfoPtr::Attach(new Nexa::RecordfileInfo(wnd.strCameraID, 4, &file));
    QCOMPARE(QByteArray(wnd.GetFileKey(4)), QByteArray("5$1$0$2#2#3"));
    QVERIFY(wnd.GetFileKey(5) == nullptr);
    // The file was created with the earlier id, so the key follows the window's present
    // strCameraID. An id of 120 characters is cut to 99, which leaves no room for the two numbers.
    wnd.strCameraID = std::string(120, 'x');
    QCOMPARE(QByteArray(wnd.GetFileKey(4)), QByteArray(99, 'x'));
}

void TestPlayBackCtrlWndInfo::resetsKeepWhatBelongsToTheWindow()
{
    PlayBackCtrl_Wnd_Info wnd(0x1234);
    FillThreeFiles(wnd);
    wnd.strCameraID = "5$1$0$0";
    wnd.strWndMessage = QStringLiteral("text");
    // These fields get values other than those a reset gives, so the checks below can tell a kept
    // field from a cleared one.
    wnd.nPicWidth = 704;
    wnd.nPicHeight = 576;
    wnd.iScaleMode = 1;
    wnd.bWaitStream = 1;
    wnd.nSessionId = 9;
    wnd.iPlayState = 2;
    wnd.iSpeed = 7;
    wnd.bForward = 0;
    wnd.listTimeRegion.append(RecordTimeRegion{1, 2, 0});
    wnd.LocateFiles(Secs(10, 50));

    wnd.ResetPlay();
    QCOMPARE(wnd.nSessionId, 0);
    QCOMPARE(wnd.iPlayState, 0);
    // The speed returns to 4, not to zero.
    QCOMPARE(wnd.iSpeed, 4);
    QCOMPARE(wnd.bForward, uint8_t(1));
    // ResetPlay clears the end of the current file but keeps its begin, so a nonzero tFileBegin
    // alone does not prove that a file is current.
    QCOMPARE(wnd.tFileBegin, Secs(10, 40));
    QCOMPARE(wnd.tFileEnd, 0u);
    QCOMPARE(wnd.mapRecordFile.size(), size_t(3));
    QCOMPARE(wnd.strCameraID, std::string("5$1$0$0"));

    wnd.ResetAll();
    QVERIFY(wnd.mapRecordFile.empty());
    QVERIFY(wnd.strCameraID.empty());
    QVERIFY(wnd.listTimeRegion.isEmpty());
    QCOMPARE(wnd.iStreamType, -1);
    QCOMPARE(wnd.hWnd, uint64_t(0x1234));
    QCOMPARE(wnd.strWndMessage, QStringLiteral("text"));
    QCOMPARE(wnd.nPicWidth, 704);
    QCOMPARE(wnd.iScaleMode, 1);
    // The begin found by LocateFiles outlives even ResetAll, although the file list it came from
    // is now empty.
    QCOMPARE(wnd.tFileBegin, Secs(10, 40));
    QCOMPARE(wnd.bWaitStream, uint8_t(1));
}

// This main starts only a QCoreApplication, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestPlayBackCtrlWndInfo)
#include "tst_playbackctrl_wnd_info.moc"
