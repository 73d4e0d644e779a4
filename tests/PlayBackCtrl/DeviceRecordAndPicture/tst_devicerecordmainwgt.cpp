// The device record page and a record query answer: which window holds which channel, its files (with the
// client's file names), time-bar regions and play range; split growth; the operator's notices; saved-view
// bindings; and a real search of the simulated recorder through the playback host.

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "meridcomponent/devicetreectrl.h"
#include "nexa/lumarender.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qplaybackdlg.h"
#include "support/namedchild.h"
#include "support/treecheckbox.h"

namespace {
// One simulated recorder with four channels. The tests lean on these names: "Dock Recorder" starts
// each expected file name, and the prefix "Dock" appears in the notices as "Channel Dock 2".
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Dock Recorder" serial="HST-NVR-4" address="10.8.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Dock"/>
  </Device>
</SimSite>
)";

// Several expected file names spell this day out as 20240517, so changing it here means changing
// those literals too.
const QDate kDay(2024, 5, 17);

// Builds a device time on kDay. Seconds are not set here, and the file names expected below show
// them as 00.
Nexa::TalRecordTime At(int hour, int minute)
{
    Nexa::TalRecordTime t;
    t.year = kDay.year();
    t.month = kDay.month();
    t.day = kDay.day();
    t.hour = hour;
    t.minute = minute;
    return t;
}

// Expected times go through the same conversion as device times, so the tests compare moments and
// never depend on what the seconds count from.
uint32_t Secs(int hour, int minute)
{
    return DeviceTimeToSecs(At(hour, minute));
}

// One file of a channel's answer. In these tests type 0 is asked for by mask bit 0x01, 1 by 0x02,
// 2 by 0x04 and 3 by 0x80; type 5 is matched by none of the masks used.
struct Record
{
    int type;
    int fromHour, fromMinute, toHour, toMinute;
};

// One channel of an answer. A result of 0 comes with records; the other codes used below stand for
// a channel that has none to give, and the page treats them differently: -7303 raises a notice,
// -7302 passes silently, and 2 on the first channel refuses the whole answer.
struct Channel
{
    QString id;
    int result;
    QList<Record> records;
};

// Builds an answer in the component's own layout: one entry per channel in list order, each with a
// raw array of files. The caller owns the set, so a test can free it early to see what the page
// still holds.
std::unique_ptr<Nexa::QueryRecFileSet> Answer(const QList<Channel>& channels)
{
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = channels.size();
    // The answer spans the whole day, wider than the 08:00 to 20:00 that Condition asks for by
    // default, so the two ranges can be told apart.
    set->tBegin = Secs(0, 0);
    set->tEnd = Secs(23, 59);
    set->pRecFiles = new Nexa::RecFiles[size_t(channels.size())];
    for (int k = 0; k < channels.size(); ++k) {
        Nexa::RecFiles& entry = set->pRecFiles[k];
        entry.nResult = channels[k].result;
        // qstrncpy cuts an id that is too long and still ends it with a null. The temporary from
        // toUtf8 lives until the end of this statement, which is long enough for the copy.
        qstrncpy(entry.szCameraId, channels[k].id.toUtf8().constData(), sizeof entry.szCameraId);
        entry.nRecordCount = channels[k].records.size();
        // A channel without records gets a null array and a count of 0, so the loop below does not
        // touch it.
        entry.pFiles = entry.nRecordCount > 0 ? new Nexa::TalRecordFile[size_t(entry.nRecordCount)] : nullptr;
        for (int j = 0; j < entry.nRecordCount; ++j) {
            const Record& r = channels[k].records[j];
            // The file's position is kept in nChannel as a marker. The long answer test reads it
            // back to prove which file landed where, even after unwanted types were dropped.
            entry.pFiles[j].nChannel = j;
            entry.pFiles[j].nRecordType = uint8_t(r.type);
            entry.pFiles[j].stStartTime = At(r.fromHour, r.fromMinute);
            entry.pFiles[j].stEndTime = At(r.toHour, r.toMinute);
            // A fixed size that the download test looks for when it reads a ticked record back.
            entry.pFiles[j].nFileSizeKb = 2048;
        }
    }
    return set;
}

// Whole hours only. The default start of 08:00 matters to the first test, whose first record
// begins at 07:30 and must be clipped.
QueryCondtion_t Condition(int mask, int fromHour = 8, int toHour = 20)
{
    QueryCondtion_t condition;
    condition.iRecordType = mask;
    condition.uBeginTime = Secs(fromHour, 0);
    condition.uEndTime = Secs(toHour, 0);
    return condition;
}

// Hands the page the condition and the answer as the host does, and lets it handle them.
void Handle(DeviceRecordMainWgt& page, const QueryCondtion_t& condition, Nexa::QueryRecFileSet* set,
            int source = 0, const ViewItemData& view = ViewItemData())
{
    // The condition and the answer must both be set before the last call, which works from the two
    // together: the mask picks the files and the span clips the play range. The view is used by
    // the saved-view test, which passes source 1.
    page.OnGetQueryCondition(source, condition, view);
    // A plain pointer means a borrowed answer: the page copies what it keeps, so the caller may
    // free the set afterwards.
    page.SetQueryResult(set);
    page.OnQueryRecordHandling();
}

// Walks the window's files in key order, which is the order they were numbered in. A file whose
// name cannot be made is left out, so it shows up as a list that is too short. The sizeof is not
// evaluated, so sizing the buffer does not read the record.
QStringList FileNames(const PlayBackCtrl_Wnd_Info* wnd)
{
    QStringList names;
    for (const auto& file : wnd->mapRecordFile) {
        char name[sizeof file.second->pRecord->szFileName] = {};
        if (wnd->GetFileName(file.first, name, sizeof name))
            names << QString::fromLocal8Bit(name);
    }
    return names;
}
} // namespace

// Qt Test runs initTestCase once, then init before every test function and every data row. The
// simulated site is shared by all tests, while each test builds its own page or host dialog, so
// record numbers start from 0 again in each.
class TestDeviceRecordMainWgt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void answerFillsWindowsFilesRegionsAndSpans();
    void longAnswerFillsEachWindowWithItsChannelInOrder();
    void fileNamesWriteTimeFieldsAsTheyCome();
    void windowFilesOutliveTheAnswerTheyCameWith();
    void splitGrowsToHoldTheChannels_data();
    void splitGrowsToHoldTheChannels();
    void operatorIsToldOfChannelsWithoutRecords_data();
    void operatorIsToldOfChannelsWithoutRecords();
    void refusedFirstChannelKeepsThePage();
    void tilesLeftByARefusedAnswerTickTheirOwnRecords();
    void savedViewPlacesChannelsInItsWindows();
    void searchOfTheRecorderFillsThePage();
    void wrapperEventsPlayAChannelAndASavedView();
    void outsideReportsReachTheGuiThread();

private:
    // Counts from 0, while file names and notices count from 1: ChannelId(0) is "ch1" and "Dock
    // 1".
    QString ChannelId(int number) const { return RecordQuerySite::ChannelId(m_recorder, number); }

    std::unique_ptr<RecordQuerySite> m_site;
    // Stays -1 until initTestCase has looked the recorder up; ChannelId gives usable ids only
    // after that.
    qint64 m_recorder = -1;
};

void TestDeviceRecordMainWgt::initTestCase()
{
    // The name, address and user repeat those in kSite and must be kept in step with it.
    m_site.reset(new RecordQuerySite(kSite, {{"Dock Recorder", "10.8.0.5", "admin"}}));
    // A failure here makes Qt Test skip the test functions, so none of them checks the site again.
    QVERIFY(m_site->Ready());
    m_recorder = m_site->Device("Dock Recorder");
}

void TestDeviceRecordMainWgt::cleanupTestCase()
{
    m_site.reset();
}

void TestDeviceRecordMainWgt::init()
{
    // The notice history outlives a single page, and the tests compare the whole list of texts.
    // Without this, a notice from an earlier test would make a later one fail.
    RecordQuerySite::Notices()->ClearHistory();
}

// Follows one page through two answers: what is kept and numbered, how the play range and time bar
// are derived, and what the second answer resets.
void TestDeviceRecordMainWgt::answerFillsWindowsFilesRegionsAndSpans()
{
    DeviceRecordMainWgt page;
    QSignalSpy cleared(&page, &DeviceRecordMainWgt::SignalCancleDeviceTreeChecked);
    QSignalSpy highlighted(&page, &DeviceRecordMainWgt::SignalHighLightChannel);
    // Channel 1: a general record that starts before the queried span, an alarm record, an unsorted
    // motion record and one of a type not asked for. Channel 2: an intelligent and a card record.
    auto set = Answer({{ChannelId(0), 0, {{0, 7, 30, 9, 0}, {1, 10, 0, 10, 30}, {2, 9, 15, 9, 45}, {5, 11, 0, 11, 5}}},
                       {ChannelId(1), 0, {{5, 12, 0, 12, 30}, {3, 13, 0, 13, 10}}}});
    // The mask keeps types 0, 1, 2 and 3. Channel 1 loses its type 5 record and keeps three;
    // channel 2 loses its type 5 record too and keeps the card record.
    Handle(page, Condition(0x01 | 0x02 | 0x04 | 0x80), set.get());

    const PlayBackCtrl_Wnd_Info* first = page.WndInfo(0);
    QCOMPARE(first->strCameraID, ChannelId(0).toStdString());
    QCOMPARE(first->bHasRecord, 1);
    // This count is of the records received, 4, while the map holds just the 3 that match the
    // mask.
    QCOMPARE(first->nRecordCount, 4);
    QCOMPARE(first->mapRecordFile.size(), size_t(3));
    // The component's order stays; numbers run across channels.
    QCOMPARE(FileNames(first), QStringList({QStringLiteral("Dock Recorder_ch1_20240517073000_20240517090000.vrx"),
                                            QStringLiteral("Dock Recorder_ch1_20240517100000_20240517103000.vrx"),
                                            QStringLiteral("Dock Recorder_ch1_20240517091500_20240517094500.vrx")}));
    QCOMPARE(first->mapRecordFile.begin()->first, int64_t(0));
    QCOMPARE(first->listTimeRegion.size(), 3);
    QCOMPARE(first->listTimeRegion[1].type, 1u);
    QCOMPARE(first->listTimeRegion[2].type, 2u);
    // The play range is the query span clipped by the first kept record that overlaps it.
    QCOMPARE(first->tPlayBegin, Secs(8, 0));
    // The first kept record runs 07:30 to 09:00 and the query 08:00 to 20:00, so the overlap is
    // 08:00 to 09:00.
    QCOMPARE(first->tPlayEnd, Secs(9, 0));
    // Not clipped by the query, unlike the play range: the record's own start of 07:30 stays.
    QCOMPARE(first->tFirstRecord, Secs(7, 30));
    // The end of the last kept file in the answer's order, not the latest end: the alarm record
    // runs on to 10:30, but the motion record comes after it.
    QCOMPARE(first->tLastRecord, Secs(9, 45));
    QCOMPARE(first->iStreamType, 1);

    const PlayBackCtrl_Wnd_Info* second = page.WndInfo(1);
    QCOMPARE(second->mapRecordFile.size(), size_t(1));
    // Channel 1 used the numbers 0 to 2. Dropped records take no number, so the card record gets
    // 3.
    QCOMPARE(second->mapRecordFile.begin()->first, int64_t(3));
    // The region's type is not simply the record's type: the card record is type 3 and its region
    // type 4, while types 1 and 2 above keep their value.
    QCOMPARE(second->listTimeRegion[0].type, 4u);
    QCOMPARE(page.WndInfo(2)->bHasRecord, 0);
    QCOMPARE(page.GetVideoPlayDlg()->GetWndCount(), 4);

    // Selected window 0 is on the time bar and the list shows its channel.
    QVERIFY(page.GetTimeProgressBar()->isEnabled());
    // The bar ranges from midnight, although the query starts at 08:00; the query's start shows up
    // below as the beginning of the shown part.
    QCOMPARE(page.GetTimeProgressBar()->Scene()->RangeBegin(), Secs(0, 0));
    // Two windows were filled, but the signal comes once, for the selected window's channel.
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.at(0).at(0).toString(), ChannelId(0));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.at(0).at(0).toBool(), false);
    // The list takes the tiles of all windows, 3 and 1, not just those of the selected one.
    QCOMPARE(page.GetVideoPlayDlg()->GetThumbnailWidget()->GetItemCount(), 4);

    // The bar's zoom is kept for the selected window and comes back when it is shown again.
    emit page.GetTimeProgressBar()->SignalScaleChanged(Secs(9, 0), Secs(10, 0));
    page.RefreshTimeBarByWnd(1);
    // Window 1 was never zoomed, so it shows from the query's start and not from the 09:00 that
    // was set for window 0.
    QCOMPARE(page.GetTimeProgressBar()->Scene()->ShowBegin(), Secs(8, 0));
    page.RefreshTimeBarByWnd(0);
    QCOMPARE(page.GetTimeProgressBar()->Scene()->ShowBegin(), Secs(9, 0));
    QCOMPARE(page.GetTimeProgressBar()->Scene()->ShowEnd(), Secs(10, 0));

    // The next answer numbers on, and a window it does not fill is reset.
    auto next = Answer({{ChannelId(1), 0, {{0, 9, 0, 9, 10}}}});
    // Channel 2 comes first in this answer and so lands in window 0. Without a saved view, the
    // place in the answer decides the window.
    Handle(page, Condition(0x01), next.get());
    QCOMPARE(page.WndInfo(0)->mapRecordFile.begin()->first, int64_t(4));
    QVERIFY(page.WndInfo(1)->mapRecordFile.empty());
    QCOMPARE(page.WndInfo(1)->bHasRecord, 0);
    // The next number to be given: the first answer used 0 to 3 and this one 4.
    QCOMPARE(page.GetRecordSeq(), 5);
}

// An answer long enough to be filled on several threads: each window holds its own channel's files in the
// component's order, numbered on across the channels in channel order, as a short answer is.
void TestDeviceRecordMainWgt::longAnswerFillsEachWindowWithItsChannelInOrder()
{
    // A multiple of 4, so that exactly a quarter of the files, 1500, is dropped from each channel.
    const int kFiles = 6000;
    QList<Channel> channels;
    for (int k = 0; k < 5; ++k) {
        // The third channel has no records. It must leave its own window empty without shifting
        // the later channels or leaving a gap in the numbers.
        Channel channel{ChannelId(k), k == 2 ? DeviceRecordMainWgt::kNoRecord : 0, {}};
        for (int j = 0; k != 2 && j < kFiles; ++j) {
            // Wraps after 23 hours, so the latest file ends at 23:00 and all stay inside the
            // queried 0 to 23. It also means the files are not sorted by time as a whole: file
            // 1380 starts at 00:00 again.
            const int minute = j % 1380;
            // Every fourth a card record, which the query does not ask for.
            channel.records.append({j % 4 == 3 ? 3 : j % 3, minute / 60, minute % 60, (minute + 1) / 60,
                                    (minute + 1) % 60});
        }
        channels.append(channel);
    }
    auto set = Answer(channels);
    DeviceRecordMainWgt page;
    Handle(page, Condition(0x01 | 0x02 | 0x04, 0, 23), set.get());

    // 6000 less 1500 card records leaves 4500 for each channel that has files.
    const int kept = kFiles - kFiles / 4;
    int64_t number = 0;
    for (int k = 0; k < 5; ++k) {
        const PlayBackCtrl_Wnd_Info* wnd = page.WndInfo(k);
        if (k == 2) {
            QVERIFY(wnd->mapRecordFile.empty());
            QCOMPARE(wnd->bHasRecord, 0);
            continue;
        }
        QCOMPARE(wnd->strCameraID, ChannelId(k).toStdString());
        QCOMPARE(int(wnd->mapRecordFile.size()), kept);
        QCOMPARE(wnd->listTimeRegion.size(), kept);
        int j = 0;
        for (const auto& file : wnd->mapRecordFile) {
            // Steps over the positions of the card records (3, 7, 11 and so on), so j names the
            // answer's file that the current map entry should hold.
            while (j % 4 == 3)
                ++j;
            QCOMPARE(file.first, number);
            // The marker set by Answer: proves the entry points at the right file and not merely
            // at one with the right number.
            QCOMPARE(file.second->pRecord->nChannel, j);
            const int minute = j % 1380;
            // Numbers run across channels but regions start at 0 in each window, so the window's
            // first number is taken off. In window 1 the first file is number 4500 and its region
            // index 0.
            QCOMPARE(wnd->listTimeRegion[int(number - wnd->mapRecordFile.begin()->first)].begin,
                     Secs(minute / 60, minute % 60));
            ++number;
            ++j;
        }
        QCOMPARE(wnd->tFirstRecord, Secs(0, 0));
        // The last kept file: number 5998, at minute 478.
        QCOMPARE(wnd->tLastRecord, Secs(7, 59));
        // The first file, 00:00 to 00:01, already overlaps the query, so it alone sets the play
        // range.
        QCOMPARE(wnd->tPlayBegin, Secs(0, 0));
        QCOMPARE(wnd->tPlayEnd, Secs(0, 1));
    }
    // Four channels with files, 4500 each: 18000 numbers used, and the next one is 18000.
    QCOMPARE(page.GetRecordSeq(), int(number));
    QCOMPARE(page.GetVideoPlayDlg()->GetThumbnailWidget()->GetItemCount(), 4 * kept);
}

// A device time field too wide for its digits is written out whole, as in every other compact time.
void TestDeviceRecordMainWgt::fileNamesWriteTimeFieldsAsTheyCome()
{
    DeviceRecordMainWgt page;
    auto set = Answer({{ChannelId(0), 0, {{0, 8, 0, 9, 0}, {0, 9, 0, 10, 0}}}});
    // 10 hours, 100 minutes and 0 seconds are written as 10, 100 and 00, which gives the seven
    // digits 1010000 in the name expected below.
    set->pRecFiles[0].pFiles[1].stEndTime.minute = 100;
    Handle(page, Condition(0x01), set.get());
    const QString day = kDay.toString(QStringLiteral("yyyyMMdd"));
    QCOMPARE(FileNames(page.WndInfo(0)),
             QStringList({QStringLiteral("Dock Recorder_ch1_") + day + QStringLiteral("080000_") + day +
                              QStringLiteral("090000.vrx"),
                          QStringLiteral("Dock Recorder_ch1_") + day + QStringLiteral("090000_") + day +
                              QStringLiteral("1010000.vrx")}));
}

// A shared answer is read in place by the window's files and lives as long as they do; a borrowed one is
// copied, as its owner may free it first.
void TestDeviceRecordMainWgt::windowFilesOutliveTheAnswerTheyCameWith()
{
    DeviceRecordMainWgt page;
    const QStringList names({QStringLiteral("Dock Recorder_ch2_20240517080000_20240517090000.vrx"),
                             QStringLiteral("Dock Recorder_ch2_20240517093000_20240517100000.vrx")});
    // Held by a shared pointer so that the call to SetQueryResult takes the sharing form and not
    // the copying one.
    std::shared_ptr<Nexa::QueryRecFileSet> shared(
        Answer({{ChannelId(1), 0, {{0, 8, 0, 9, 0}, {2, 9, 30, 10, 0}}}}).release());
    // Kept to compare addresses: equal pointers prove that the window reads the answer's own
    // entries and no copy.
    const Nexa::TalRecordFile* entries = shared->pRecFiles[0].pFiles;
    // Watches the answer's lifetime without extending it.
    const std::weak_ptr<Nexa::QueryRecFileSet> answer = shared;
    // Handle takes a plain pointer and would make the page copy the answer, so the three steps are
    // written out here.
    page.OnGetQueryCondition(0, Condition(0x01 | 0x04), ViewItemData());
    page.SetQueryResult(shared);
    page.OnQueryRecordHandling();
    PlayBackCtrl_Wnd_Info* wnd = page.WndInfo(0);
    QCOMPARE(wnd->mapRecordFile.size(), size_t(2));
    QCOMPARE(wnd->mapRecordFile.rbegin()->second->pRecord, entries + 1);

    // The host lets go once a newer answer is handed over; until that one is handled the files read the old.
    shared.reset();
    // The page now holds the newer answer, and the test has let go of the old one, so what still
    // keeps it alive is the files of window 0.
    page.SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet>(Answer({{ChannelId(0), 0, {}}}).release()));
    QVERIFY(!answer.expired());
    QCOMPARE(FileNames(wnd), names);
    uint32_t begin = 0;
    uint32_t end = 0;
    int64_t recordNo = -1;
    // 09:45 falls in the second file, 09:30 to 10:00, so its start and its number come back.
    QVERIFY(wnd->GetFileByTime(Secs(9, 45), begin, end, recordNo));
    QCOMPARE(begin, Secs(9, 30));
    QCOMPARE(recordNo, wnd->mapRecordFile.rbegin()->first);
    page.OnQueryRecordHandling();
    // Handling the newer answer resets the window's files, and the old answer goes with the last
    // of them.
    QVERIFY(answer.expired());

    auto borrowed = Answer({{ChannelId(1), 0, {{0, 8, 0, 9, 0}, {2, 9, 30, 10, 0}}}});
    Handle(page, Condition(0x01 | 0x04), borrowed.get());
    // Freed before the names and times are read, so the checks below pass only on the page's own
    // copy.
    borrowed.reset();
    QCOMPARE(FileNames(page.WndInfo(0)), names);
    QVERIFY(page.WndInfo(0)->GetFileByTime(Secs(8, 30), begin, end, recordNo));
    QCOMPARE(end, Secs(9, 0));
}

void TestDeviceRecordMainWgt::splitGrowsToHoldTheChannels_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("expected");
    // The split grows to the next layout that holds the channels: 5 do not fit in 4 windows, so 9
    // are shown.
    QTest::newRow("five in four") << 4 << 5 << 9;
    QTest::newRow("sixteen in sixteen") << 16 << 16 << 16;
    // The split does not shrink: two channels leave the nine windows as they were.
    QTest::newRow("two in nine") << 9 << 2 << 9;
    QTest::newRow("thirty in one") << 1 << 30 << 36;
    // No split holds 37 channels, so the operator's choice of 4 stays, though the first 36
    // channels still get their windows.
    QTest::newRow("more than thirty-six") << 4 << 37 << 4;
}

void TestDeviceRecordMainWgt::splitGrowsToHoldTheChannels()
{
    QFETCH(int, split);
    QFETCH(int, channels);
    QFETCH(int, expected);
    DeviceRecordMainWgt page;
    QCOMPARE(page.GetVideoPlayDlg()->SetSplitNum(split), 0);
    QList<Channel> list;
    for (int i = 0; i < channels; ++i)
        list.append({QStringLiteral("9$1$0$%1").arg(i), 0, {{0, 9, 0, 9, 30}}});
    auto set = Answer(list);
    Handle(page, Condition(0x01), set.get());
    QCOMPARE(page.GetVideoPlayDlg()->GetWndCount(), expected);
    // Whatever the split, only the 36 windows take channels.
    QCOMPARE(page.WndInfo(qMin(channels, 36) - 1)->bHasRecord, 1);
    // The windows are numbered 0 to 35; asking for one past the end gives null.
    QVERIFY(page.WndInfo(36) == nullptr);
}

void TestDeviceRecordMainWgt::operatorIsToldOfChannelsWithoutRecords_data()
{
    QTest::addColumn<QList<int>>("results"); // per channel: -7303, -7302, 0 (alarm records only)
    QTest::addColumn<QString>("notice");
    QTest::newRow("one without record") << QList<int>{0, -7303} << QStringLiteral("Channel Dock 2 has no record");
    // The notice names the first channel without records and sums up the rest as "and so on". A
    // channel whose records were all of other types counts as one without.
    QTest::newRow("three without") << QList<int>{-7303, -7303, 1} << QStringLiteral("Channel Dock 1 and so on have no record");
    QTest::newRow("only types not asked for") << QList<int>{1} << QStringLiteral("Channel Dock 1 has no record");
    // Neither code raises a notice, yet both windows stay empty.
    QTest::newRow("empty answers pass silently") << QList<int>{-7302, 4} << QString();
}

void TestDeviceRecordMainWgt::operatorIsToldOfChannelsWithoutRecords()
{
    QFETCH(QList<int>, results);
    QFETCH(QString, notice);
    DeviceRecordMainWgt page;
    QList<Channel> list;
    for (int i = 0; i < results.size(); ++i) {
        // Code 1 here stands for a channel that answered only alarm records while general ones were asked.
        const int code = results[i] == 1 ? 0 : results[i];
        const int type = results[i] == 1 ? 1 : 0;
        // For code 1 the file is an alarm record, type 1, while the query below asks for type 0
        // alone; the channel answers well and still keeps nothing.
        list.append({ChannelId(i), code, code == 0 ? QList<Record>{{type, 9, 0, 9, 30}} : QList<Record>{}});
    }
    auto set = Answer(list);
    Handle(page, Condition(0x01), set.get());
    // An empty notice in the table means that no notice at all may have been shown.
    QCOMPARE(RecordQuerySite::NoticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    for (int i = 0; i < results.size(); ++i) {
        // Only a plain 0 leaves files and regions in the window; code 1 answered with a record,
        // but it was dropped by type.
        QCOMPARE(page.WndInfo(i)->mapRecordFile.empty(), results[i] != 0);
        QCOMPARE(page.WndInfo(i)->listTimeRegion.isEmpty(), results[i] != 0);
    }
}

// A refusal on the first channel drops the whole answer, including the second channel's good
// record, and leaves the earlier windows as they were.
void TestDeviceRecordMainWgt::refusedFirstChannelKeepsThePage()
{
    DeviceRecordMainWgt page;
    auto set = Answer({{ChannelId(0), 0, {{0, 9, 0, 9, 30}}}});
    Handle(page, Condition(0x01), set.get());
    auto refused = Answer({{ChannelId(1), 2, {}}, {ChannelId(2), 0, {{0, 9, 0, 9, 30}}}});
    RecordQuerySite::Notices()->ClearHistory();
    Handle(page, Condition(0x01), refused.get());
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{QStringLiteral("Unauthorized!")});
    QCOMPARE(page.WndInfo(0)->strCameraID, ChannelId(0).toStdString());
    QCOMPARE(page.WndInfo(0)->mapRecordFile.size(), size_t(1));
    // Channel 3's record would have landed here if the rest of the refused answer had been used.
    QVERIFY(page.WndInfo(1)->mapRecordFile.empty());
}

// A refused answer that replaces a record answer leaves that answer's tiles listed; ticked afterwards, they
// hand the download list the records they show, from the answer they share with the host.
void TestDeviceRecordMainWgt::tilesLeftByARefusedAnswerTickTheirOwnRecords()
{
    PlayBackCtrlDlg host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    DeviceRecordMainWgt* page = host.GetDeviceRecordWgt();
    // The answers are handed straight to the host without a search, so the page must be given its
    // condition by hand.
    page->OnGetQueryCondition(0, Condition(0x01), ViewItemData());
    QSignalSpy highlighted(page, &DeviceRecordMainWgt::SignalHighLightChannel);
    auto answer = Answer({{ChannelId(0), 0, {{0, 9, 0, 9, 30}, {0, 10, 0, 10, 40}}},
                          {ChannelId(1), 0, {{0, 11, 0, 11, 30}}}});
    // The host takes the answer at once but the page handles it later from the event loop, hence
    // the waiting checks that follow each call.
    QCOMPARE(host.OnQueryRecordResult(answer.get(), 0, 0), 0);
    QTRY_COMPARE(highlighted.count(), 1);
    ThumbnailWidget* list = page->GetVideoPlayDlg()->GetThumbnailWidget();
    QCOMPARE(list->GetItemCount(), 3);
    // The host's own copy is watched here, not the set that this test owns and that lives to the
    // end of the function.
    const std::weak_ptr<Nexa::QueryRecFileSet> shown = host.GetSharedQueryResult();

    auto refused = Answer({{ChannelId(0), 2, {}}});
    RecordQuerySite::Notices()->ClearHistory();
    QCOMPARE(host.OnQueryRecordResult(refused.get(), 0, 0), 0);
    QTRY_COMPARE(RecordQuerySite::NoticeTexts(), QStringList{QStringLiteral("Unauthorized!")});
    // Posted after the host queued the letting go of the replaced copy, so it runs after it.
    bool settled = false;
    QMetaObject::invokeMethod(&host, [&settled] { settled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(settled);
    QCOMPARE(list->GetItemCount(), 3);
    QVERIFY(!shown.expired());

    // Nothing is ticked yet, so there is nothing to download.
    QVERIFY(page->PrepareDownload().empty());
    // Ticks just the tiles of the shown channel: 2 of the 3 that the list holds.
    QTest::mouseClick(list->SelectAllSwitch(), Qt::LeftButton);
    QCOMPARE(page->PrepareDownload().size(), size_t(2));
    QList<int> ends;
    for (const auto& ticked : page->PrepareDownload()) {
        // The first part of each pair is an untyped pointer to the record itself, so reading it is
        // valid only while the old answer lives. That is why the answer must outlast the refusal.
        const auto* record = static_cast<const Nexa::TalRecordFile*>(ticked.first);
        QCOMPARE(ticked.second, ChannelId(0));
        QCOMPARE(record->nFileSizeKb, 2048u);
        ends << record->stEndTime.minute;
    }
    // Sorted so that the check does not depend on the order in which ticked records are returned.
    std::sort(ends.begin(), ends.end());
    QCOMPARE(ends, (QList<int>{30, 40}));

    // A record answer then drops the old tiles and their ticks, and the old answer with them.
    auto next = Answer({{ChannelId(2), 0, {{0, 12, 0, 12, 30}}}});
    QCOMPARE(host.OnQueryRecordResult(next.get(), 0, 0), 0);
    QTRY_COMPARE(highlighted.count(), 2);
    // With the tiles and window files replaced, nothing holds the first answer any longer.
    QTRY_VERIFY(shown.expired());
    QVERIFY(page->PrepareDownload().empty());
    QCOMPARE(list->GetItemCount(), 1);
}

// With source 1 the view's bindings decide the windows, not the order of the answer, and its split
// replaces the page's.
void TestDeviceRecordMainWgt::savedViewPlacesChannelsInItsWindows()
{
    DeviceRecordMainWgt page;
    ViewItemData view;
    view.stSplitInfo.row = 3;
    view.stSplitInfo.col = 3;
    view.stSplitInfo.count = 9;
    for (int i = 0; i < 9; ++i)
        view.stSplitInfo.wnds[i] = SplitWndInfo_t{true, 0, i % 3, i / 3, i % 3 + 1, i / 3 + 1};
    // The first number is the window's index, counted from 0, so channel 1 goes to the eighth
    // window.
    view.lstChnls.append({7, 1, 1, ChannelId(0)});
    // A binding past the page's windows is skipped, as is a channel the view does not bind.
    view.lstChnls.append({40, 1, 1, ChannelId(1)});
    auto set = Answer({{ChannelId(0), 0, {{0, 9, 0, 9, 30}}},
                       {ChannelId(1), 0, {{0, 9, 0, 9, 30}}},
                       {ChannelId(2), 0, {{0, 9, 0, 9, 30}}}});
    Handle(page, Condition(0x01), set.get(), 1, view);
    // Walks all the windows, not just the nine shown, so a channel put in a hidden window would be
    // found too.
    for (int i = 0; i < DeviceRecordMainWgt::kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* wnd = page.WndInfo(i);
        if (i == 7) {
            QCOMPARE(wnd->strCameraID, ChannelId(0).toStdString());
            QCOMPARE(wnd->mapRecordFile.size(), size_t(1));
            QCOMPARE(wnd->listTimeRegion.size(), 1);
            QCOMPARE(wnd->tPlayBegin, Secs(9, 0));
        } else {
            QVERIFY2(wnd->strCameraID.empty() && wnd->mapRecordFile.empty(), qPrintable(QString::number(i)));
        }
    }
    QCOMPARE(page.GetVideoPlayDlg()->GetWndCount(), 9);
}

// The whole path with nothing handed in: tick the recorder, press search, and let the host bring
// the answer to the page.
void TestDeviceRecordMainWgt::searchOfTheRecorderFillsThePage()
{
    PlayBackCtrlDlg host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    DeviceRecordMainWgt* page = host.GetDeviceRecordWgt();
    QVERIFY(page->isVisible());
    QueryRecordCtrl* panel = host.GetQueryRecordCtrl();
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    // The tree fills in after the dialog is shown, so the recorder's row has to be waited for
    // before it can be ticked.
    QTRY_VERIFY(TreeCheckBox::Shown(tree->GetTreeCtrl(), 2, m_recorder).isValid());
    QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 2, m_recorder));
    // Set up before the click, so that the signal cannot be missed however soon the answer comes.
    QSignalSpy highlighted(page, &DeviceRecordMainWgt::SignalHighLightChannel);
    QTest::mouseClick(Child<QAbstractButton>(panel->m_pQueryDeviceRecord->GetQueryCondition(), "btnSearch"),
                      Qt::LeftButton);
    // The highlight comes when the page has handled the answer, so once it is seen the windows
    // below can be read.
    QTRY_COMPARE_WITH_TIMEOUT(highlighted.count(), 1, 10000);
    QCOMPARE(highlighted.at(0).at(0).toString(), ChannelId(0));
    for (int i = 0; i < 4; ++i) {
        const PlayBackCtrl_Wnd_Info* wnd = page->WndInfo(i);
        QCOMPARE(wnd->strCameraID, ChannelId(i).toStdString());
        QVERIFY(!wnd->mapRecordFile.empty());
        QCOMPARE(int(wnd->mapRecordFile.size()), wnd->listTimeRegion.size());
        QVERIFY(FileNames(wnd).first().startsWith(QStringLiteral("Dock Recorder_ch%1_").arg(i + 1)));
        // The simulated recorder's records are not spelled out here, so the play range is checked
        // only to lie within the query.
        QVERIFY(wnd->tPlayBegin >= page->GetQueryCondition().uBeginTime);
        QVERIFY(wnd->tPlayEnd <= page->GetQueryCondition().uEndTime);
    }
    QCOMPARE(page->GetVideoPlayDlg()->GetWndCount(), 4);
    QVERIFY(page->GetTimeProgressBar()->isEnabled());
    // The list holds every channel's tiles and shows window 0's.
    ThumbnailWidget* list = page->GetVideoPlayDlg()->GetThumbnailWidget();
    QVERIFY(list->GetItemCount() > int(page->WndInfo(0)->mapRecordFile.size()));
    QTRY_VERIFY(page->GetVideoPlayDlg()->GetThumbnailButton()->isEnabled());
}

void TestDeviceRecordMainWgt::wrapperEventsPlayAChannelAndASavedView()
{
    QPlayBackDlg wrapper;
    wrapper.resize(1200, 800);
    wrapper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
    DeviceRecordMainWgt* page = wrapper.GetPlayBackCtrl()->GetDeviceRecordWgt();

    // 107: today's records of one channel land in window 0.
    const QByteArray channel = ChannelId(2).toUtf8();
    // Preset to a value other than success, so a 0 afterwards proves that the event was handled.
    qint64 result = -5;
    SendUIEvent<UIEVENT_PLAY_CHANNEL>(&wrapper, channel.constData(), &result);
    QCOMPARE(result, qint64(0));
    // The event returns once the search is started; the window is filled later, when the answer
    // arrives.
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(0)->strCameraID, channel.toStdString(), 10000);
    QVERIFY(!page->WndInfo(0)->mapRecordFile.empty());
    // A whole day, from 00:00:00 to 23:59:59: 24 * 3600 - 1 = 86399 seconds.
    QCOMPARE(page->GetQueryCondition().uEndTime - page->GetQueryCondition().uBeginTime, 86399u);

    // 108: a saved view that shows channel 1 in its fourth window.
    ViewItemData view;
    view.strName = QStringLiteral("Quay");
    view.stSplitInfo.row = 2;
    view.stSplitInfo.col = 2;
    view.stSplitInfo.count = 4;
    for (int i = 0; i < 4; ++i)
        view.stSplitInfo.wnds[i] = SplitWndInfo_t{true, 0, i % 2, i / 2, i % 2 + 1, i / 2 + 1};
    // Index 3 is the fourth window.
    view.lstChnls.append({3, 1, 1, ChannelId(1)});
    // The event carries just an id, so the view must be stored with the manager first.
    const int viewId = ViewDataManager::GetInstance()->AddView(view, QString());
    QVERIFY(viewId >= 0);
    qint32 b = viewId;
    result = 0; // group 0 in the low 32 bits
    SendUIEvent<UIEVENT_PLAY_SAVED_VIEW>(&wrapper, &b, &result);
    QCOMPARE(result, qint64(0));
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(3)->strCameraID, ChannelId(1).toStdString(), 10000);
    // The channel played before sat in window 0; the view does not bind that window, so it must be
    // empty now.
    QVERIFY(page->WndInfo(0)->strCameraID.empty());
    QCOMPARE(page->GetVideoPlayDlg()->GetWndCount(), 4);

    // 100: nothing downloads, so closing the module asks nothing.
    QString warning;
    SendUIEvent<UIEVENT_CLOSE_WARNING>(&wrapper, &warning);
    QVERIFY(warning.isEmpty());
}

// The reports arrive on a foreign thread. Each is raised from a worker here, and the spies then
// show which were passed on as signals and with what values.
void TestDeviceRecordMainWgt::outsideReportsReachTheGuiThread()
{
    DeviceRecordMainWgt page;
    QSignalSpy runState(&page, &DeviceRecordMainWgt::SignalStreamRunStateNotify);
    QSignalSpy failed(&page, &DeviceRecordMainWgt::SignalPlayBackFailed);
    QSignalSpy over(&page, &DeviceRecordMainWgt::SignalDeviceFilePlayOver);
    QSignalSpy hits(&page, &DeviceRecordMainWgt::sgnSmartSearchResult);
    QSignalSpy paused(&page, &DeviceRecordMainWgt::sgnRenderControlNotify);
    QSignalSpy dataOver(&page, &DeviceRecordMainWgt::SignalRenderDataOver);
    QSignalSpy size(&page, &DeviceRecordMainWgt::sgnPictureSize);
    QByteArray jpeg;
    {
        // Encodes a small picture in memory; its size of 32 by 24 identifies it when the page
        // gives it back.
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::red);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG");
    }
    // Makes 7 the current search, so that results for 6 count as out of date.
    page.SetSmartSearchQueryId(7);
    int withoutPage = 0;
    std::thread worker([&]() {
        // Converted to the interface first: with several base classes its address can differ from
        // the page's own, and the callbacks compare it as an untyped pointer.
        Nexa::IPlaybackListener* self = &page;
        // Its address serves as a listener that is not this page.
        int other = 0;
        page.OnStreamRunState(0, 82, 1, 2, self);
        // A run state for another listener is still passed on; a failure for another is not.
        page.OnStreamRunState(0, 304, 3, 4, &other);
        page.OnPlaybackFailed(17, 1, 5, 500000001, self);
        page.OnPlaybackFailed(4, 1, 6, 500000002, &other);
        page.OnFilePlayOver(500000001, 5, self);
        // Wider than 32 bits on purpose: the page's regions keep the low half, so 0x100000010
        // arrives as 0x10.
        const Nexa::SmartSearchRegion regions[2] = {{0x100000010ull, 0x100000020ull}, {30, 40}};
        page.OnSmartSearchResult(6, 2, regions); // an older search
        page.OnSmartSearchResult(7, 2, regions);
        // A count of 3 with no array gives an empty list, and the signal is still sent.
        page.OnSmartSearchResult(7, 3, nullptr);
        Nexa::RenderNotifyEvent event;
        event.nPort = 9;
        event.nKind = Nexa::RENDER_NOTIFY_PAUSE;
        // Arrives in the signal as 1, together with the port 9.
        event.nValue1 = 0x101;
        DeviceRecordMainWgt::RenderNotifyCallback(0, &event, &page);
        event.nKind = Nexa::RENDER_NOTIFY_DATA_OVER;
        event.nValue1 = 0;
        DeviceRecordMainWgt::RenderNotifyCallback(0, &event, &page);
        event.nValue1 = 1;
        DeviceRecordMainWgt::RenderNotifyCallback(0, &event, &page);
        event.nKind = Nexa::RENDER_NOTIFY_SIZE;
        event.nValue1 = 704;
        event.nValue2 = 576;
        DeviceRecordMainWgt::RenderNotifyCallback(0, &event, &page);
        // The same size event under another class must not be reported, so the size signal is
        // expected just once.
        event.nClass = 1;
        DeviceRecordMainWgt::RenderNotifyCallback(0, &event, &page);
        // Without a page to report to, the callback returns -1.
        withoutPage = DeviceRecordMainWgt::RenderNotifyCallback(0, &event, nullptr);
        // A capture too short to be a picture still ends the wait; a real one replaces the picture.
        Nexa::PicCaptureResult_t capture;
        capture.pData = jpeg.constData();
        capture.nSize = 9;
        page.OnCaptureResult(1, &capture);
        capture.nSize = jpeg.size();
        page.OnCaptureResult(2, &capture);
    });
    // Ends the worker's writes, so withoutPage and the captured picture can be read here without a
    // lock.
    worker.join();
    QCOMPARE(withoutPage, -1);
    // One release for each capture, the short one included; otherwise a caller waiting for a
    // picture would hang.
    QVERIFY(page.CaptureSemaphore().tryAcquire(2));
    QCOMPARE(page.CaptureImage().size(), QSize(32, 24));

    // The size report was the last to be queued, so once it has arrived the earlier ones have too,
    // and the checks below need no waiting.
    QTRY_COMPARE(size.count(), 1);
    QCOMPARE(runState.count(), 2);
    QCOMPARE(runState.at(1).at(1).toInt(), 304);
    // The failure meant for the other listener was dropped, while both run states above were
    // passed on.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<uint32_t>(), 17u);
    QCOMPARE(failed.at(0).at(3).value<uint64_t>(), uint64_t(500000001));
    QCOMPARE(over.count(), 1);
    QCOMPARE(hits.count(), 2);
    const auto regions = hits.at(0).at(0).value<std::list<SSTimeRegion>>();
    QCOMPARE(int(regions.size()), 2);
    QCOMPARE(regions.front().begin, 0x10u);
    QCOMPARE(regions.front().end, 0x20u);
    QVERIFY(hits.at(1).at(0).value<std::list<SSTimeRegion>>().empty());
    QCOMPARE(paused.count(), 1);
    QCOMPARE(paused.at(0).at(0).value<long>(), 1L);
    QCOMPARE(paused.at(0).at(1).value<long>(), 9L);
    // Of the two data-over events, sent with values 0 and 1, just one becomes a signal.
    QCOMPARE(dataOver.count(), 1);
    QCOMPARE(dataOver.at(0).at(1).toInt(), 10000);
    QCOMPARE(size.at(0).at(1).toInt(), 704);
}

// The class is declared in this source file, so its generated moc code has to be included after it
// for the slots and signals to link.
QTEST_MAIN(TestDeviceRecordMainWgt)
#include "tst_devicerecordmainwgt.moc"
