// The unlock-record page against a door station with cards: residents named through their cards (looked
// up afresh for every row and exported record), the unlock-type filter, the texts of unknown types, and the
// export in arrival order.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "VideoTalk/videotalkunlockquerywidget.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkpersonrecords.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/recordquerydriving.h"
#include "support/testdeadline.h"

namespace {

using namespace RecordQueryDriving;

// A station whose reader knows two cards, of rooms 101 and 102.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT8501" address="10.4.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <Door name="Gate Lock"><Reader name="Gate Reader"/></Door>
    <Card no="2000000A" personId="2001" room="101"/>
    <Card no="3000000B" personId="2002" room="102"/>
    <IndoorMonitor room="101" name="Ann Berg" address="10.4.0.11"/>
    <IndoorMonitor room="102" address="10.4.0.12"/>
  </Device>
</SimSite>
)";
const char kGate[] = "KVVT8501";
// Together with the offset below this places the station's regular unlocks: counted from the
// epoch, one slot falls half an hour into each two-hour step, at 00:30, 02:30 and so on in UTC.
const qint64 kUnlockStepMs = 2 * 3600 * 1000LL;
const qint64 kUnlockSlotOffsetMs = 1800 * 1000LL;

// Column order shared by the table and the export. The tests index shown rows by it: 1 is the
// time, 2 the type, 3 the room, 4 the user name, 5 the card.
const QStringList kHeaders{"Serial Number", "Time", "Unlock Type", "Room", "UserName", "Card Number", "Status"};

MeridLogic::IVideoTalkManager* Talk()
{
    return IntercomSite::Talk();
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Asks the simulated station directly, past the page and the logic module, so that expected values
// do not depend on the code under test.
std::vector<Sim::IntercomUnlockRecord> GateUnlocks(qint64 beginMs, qint64 endMs)
{
    return Sim::IntercomHistory::Instance()->Unlocks(kGate, NowMs(), beginMs, endMs);
}

bool StoreResident(const char* name, const char* room, const char* card)
{
    MeridLogic::VideoTalkPerson_t person;
    person.name = name;
    person.roomCode = room;
    person.card.cardNo = card;
    return Talk()->AddPerson(&person) > 0;
}

// The devices the unlock-record queries were stopped for, oldest first.
std::vector<int64_t> UnlockQueryStops()
{
    // RecordQueryStops is called on the concrete manager, hence the cast from the interface. With
    // another implementation behind Talk() the cast would yield null.
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(Talk())->RecordQueryStops(1131);
}

} // namespace

class TestVideoTalkUnlockQueryWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void residentsAreNamedThroughTheirCards();
    void theUnlockTypeIsTakenWhenQueryIsPressed_data();
    void theUnlockTypeIsTakenWhenQueryIsPressed();
    void codesWithoutAnItemReadUnknownAndPassOnlyUnderAll();
    void anOfflineStationAnswersThatTheQueryFailed();

private:
    QWidget* Page() const { return m_page.get(); }
    QAbstractButton* QueryButton() const { return m_page->findChild<QAbstractButton*>(QStringLiteral("btnQuery")); }
    QComboBox* UnlockType() const { return m_page->findChild<QComboBox*>(QStringLiteral("cmbUnlockType")); }

    // Members are destroyed in reverse order, so the page goes before the site whose logic and
    // model it was given. cleanup() keeps the same order between test functions.
    LogicSite m_site;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
    std::unique_ptr<VideoTalkUnlockQueryWidget> m_page;
    QStringList m_notices;
    QTemporaryDir m_dir;
};

void TestVideoTalkUnlockQueryWidget::initTestCase()
{
    // Queued connections can carry an int64_t argument only once the type is registered under the
    // name the signal uses.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkUnlockQueryWidget::init()
{
    // The logic has to run before the services are filled in, because the device manager, the talk
    // manager and the tree model are all taken from it.
    QVERIFY(IntercomSite::StartIntercomLogic(m_site, kSite, {{"Gate", "10.4.0.10"}}));
    m_site.Env().UseAsProgramFolder();   // the page reads its style sheet under the current folder
    m_boxes.reset(new MessageBoxAnswerer);
    VideoTalkRecordQueryServices services;
    services.deviceManager = LogicSite::Logic();
    services.videoTalk = Talk();
    services.groupTreeModel = m_site.Model();
    m_notices.clear();
    // Keeps a notice only when its title and kind are the expected ones. A wrong title or kind
    // therefore shows up as a notice absent from m_notices.
    services.notify = [this](const QString& title, const QString& text, int kind) {
        if (title == QLatin1String("Prompt") && kind == 1)
            m_notices << text;
    };
    m_page.reset(new VideoTalkUnlockQueryWidget(services));
    m_page->resize(1211, 831);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(PickDevice(Page(), QStringLiteral("Gate")));
}

void TestVideoTalkUnlockQueryWidget::cleanup()
{
    // The page holds pointers into the logic and the site's model, so it must be gone before the
    // logic stops.
    m_page.reset();
    m_boxes.reset();
    m_site.StopLogic();
}

void TestVideoTalkUnlockQueryWidget::residentsAreNamedThroughTheirCards()
{
    // The run's unlocks only: the span stays clear of the station's fixed two-hourly history.
    QVERIFY(QTest::qWaitFor([] { return (NowMs() - kUnlockSlotOffsetMs) % kUnlockStepMs < kUnlockStepMs - 30000; }, KorvaneTest::WaitMs(35000)));
    // Cut down to the whole second: a start at 12:00:05.700 becomes 12:00:05, so the first unlock
    // cannot fall before the span.
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(NowMs() / 1000);
    // keptOneMore() below compares absolute counts, so the span has to start out empty.
    QVERIFY(GateUnlocks(begin.toMSecsSinceEpoch(), NowMs() + 60000).empty());
    // The station has this card under room 101 while the resident is stored with 105. Seeing 105
    // in a row proves that the room came from the resident.
    QVERIFY(StoreResident("Ann Berg", "105", "2000000A"));

    // Each unlock is kept before the next is made, so that they arrive in this order.
    Sim::Site* site = Sim::Site::Instance();
    Sim::IntercomHistory* history = Sim::IntercomHistory::Instance();
    size_t kept = 0;
    // Waits until the station holds exactly one more unlock than before. The end of the span is
    // worked out again at every poll and lies a minute ahead, so a fresh unlock is inside it; an
    // unexpected extra one makes the wait fail.
    auto keptOneMore = [&] {
        ++kept;
        return QTest::qWaitFor([&] { return GateUnlocks(begin.toMSecsSinceEpoch(), NowMs() + 60000).size() == kept; }, KorvaneTest::WaitMs(5000));
    };
    QVERIFY(Talk()->Unlock(m_site.Id(0)) > 0);
    QVERIFY(keptOneMore());
    QVERIFY(site->SetDoorOpen(kGate, 0, false));
    QVERIFY(site->SwipeCard(kGate, 0, 0, "2000000A"));
    QVERIFY(keptOneMore());
    // The row is expected as "Failed" and still with Ann Berg's name: the resident lookup ignores
    // letter case and does not depend on the unlock having succeeded.
    QVERIFY(site->SwipeCard(kGate, 0, 0, "2000000a"));   // not the station's card, but the resident's
    QVERIFY(keptOneMore());
    // Without a resident the room stays the station's own 102 and the user name stays blank.
    QVERIFY(site->SwipeCard(kGate, 0, 0, "3000000B"));   // a card no resident holds
    QVERIFY(keptOneMore());
    QVERIFY(history->PressExitButton(kGate, 10));
    QVERIFY(keptOneMore());
    QVERIFY(history->EnterRoomPassword(kGate, 102, false));
    QVERIFY(keptOneMore());

    // Whole seconds again, rounded down and then moved on by two: at 12.9 s the end is 14 s, so
    // the last unlock lies before it despite its milliseconds.
    const QDateTime end = QDateTime::fromSecsSinceEpoch(NowMs() / 1000 + 2);
    const std::vector<Sim::IntercomUnlockRecord> unlocks = GateUnlocks(begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch());
    QCOMPARE(unlocks.size(), size_t(6));
    auto timeText = [&unlocks](size_t i) {
        return QDateTime::fromMSecsSinceEpoch(unlocks[i].timeMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    // Arrival order: time, type, room, user name, card as received, result.
    QList<QStringList> expected{
        {timeText(0), "Remote Unlock", "", "", "", "Successful"},
        {timeText(1), "Card Unlock", "105", "Ann Berg", "2000000A", "Successful"},
        {timeText(2), "Card Unlock", "105", "Ann Berg", "2000000a", "Failed"},
        {timeText(3), "Card Unlock", "102", "", "3000000B", "Successful"},
        {timeText(4), "Button Unlock", "", "", "", "Successful"},
        {timeText(5), "Password Unlock", "102", "", "", "Failed"},
    };

    SetSpan(Page(), begin, end);
    QVERIFY(Query(Page()));
    // Sorted by time, latest first; rows of the same second keep no promised order, so compare as sets.
    QList<QStringList> rows = ShownRows(Page());
    // Column 0 is the row number on the page, counted from 1. It is checked here and cut off by
    // mid(1), which leaves the six fields that the expected records have.
    QCOMPARE(rows.size(), 6);
    QList<QStringList> shown;
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(rows[row].value(0), QString::number(row + 1));
        // The times can be compared as text because year, month, day and time stand in falling
        // order of weight with fixed widths.
        if (row > 0)
            QVERIFY(rows[row - 1][1] >= rows[row][1]);
        shown << rows[row].mid(1);
    }
    // The six expected records all differ, so finding each of them among six shown rows proves
    // that both sets are the same.
    for (const QStringList& record : expected)
        QVERIFY2(shown.contains(record), qPrintable(record.join(QLatin1Char('|'))));

    // The export in arrival order, with the names looked up again: a resident stored since is named there
    // and in the table once it is rebuilt.
    QVERIFY(StoreResident("Bo Lind", "106", "3000000B"));
    // Only the record at index 3 changes: the new resident's room 106 replaces the station's 102,
    // and the blank name is filled.
    expected[3] = QStringList{timeText(3), "Card Unlock", "106", "Bo Lind", "3000000B", "Successful"};
    const QString path = m_dir.filePath(QStringLiteral("unlocks.xls"));
    // The dialog completes the proposed name with its filter's suffix.
    const QString proposed = Export(Page(), path);
    QVERIFY2(QRegularExpression(QStringLiteral("^UnlockRecord_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.xls$")).match(proposed).hasMatch(),
             qPrintable(proposed));
    QCOMPARE(m_boxes->LastText(), QStringLiteral("It's successful to operation."));
    const QList<QStringList> exported = ExportedRows(path);
    // One header row and six records, hence the shift by one in the loop: record 3 stands in
    // exported row 4 and carries the number 4.
    QCOMPARE(exported.size(), 7);
    QCOMPARE(exported[0], kHeaders);
    for (int j = 0; j < 6; ++j)
        QCOMPARE(exported[j + 1], QStringList{QString::number(j + 1)} + expected[j]);
    // Changing the page size rebuilds the table without a new query, and 20 rows leave room for
    // all six records on the first page.
    QVERIFY(ChooseRowsPerPage(Page(), 20));
    bool named = false;
    for (const QStringList& row : ShownRows(Page()))
        named = named || (row[5] == "3000000B" && row[4] == "Bo Lind" && row[3] == "106");
    QVERIFY(named);

    // Saving a picture does not create folders, so the folder has to exist first.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/unlockquerywidget.png")));

    // A file that cannot be made is reported.
    m_boxes->Clear();
    Export(Page(), m_dir.filePath(QStringLiteral("no-such-folder/unlocks.xls")));
    QCOMPARE(m_boxes->ShownTexts().size(), 1);
    // The box carries the general text on its first line and the reason on the second. The
    // folder's path differs from run to run, so only both ends of the reason are compared.
    const QStringList told = m_boxes->ShownTexts().first().split(QLatin1Char('\n'));
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[0], QStringLiteral("Failure to open, be sure to close file."));
    QVERIFY2(told[1].startsWith(QStringLiteral("The folder ")) &&
                 told[1].endsWith(QStringLiteral("no-such-folder does not exist.")),
             qPrintable(told[1]));
}

void TestVideoTalkUnlockQueryWidget::theUnlockTypeIsTakenWhenQueryIsPressed_data()
{
    // Both columns are indexes into the unlock-type box, where 0 stands for all types.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("changedTo");   // chosen again while the query runs
    QTest::newRow("All, then Card Unlock") << 0 << 3;
    QTest::newRow("Remote Unlock, then All") << 1 << 0;
    QTest::newRow("Password Unlock, then Button Unlock") << 2 << 4;
    QTest::newRow("Card Unlock, then Remote Unlock") << 3 << 1;
    QTest::newRow("Button Unlock, then Password Unlock") << 4 << 2;
}

void TestVideoTalkUnlockQueryWidget::theUnlockTypeIsTakenWhenQueryIsPressed()
{
    QFETCH(int, chosen);
    QFETCH(int, changedTo);
    static const QStringList kTypeTexts{"", "Remote Unlock", "Password Unlock", "Card Unlock", "Button Unlock"};
    const QDateTime now = QDateTime::fromSecsSinceEpoch(NowMs() / 1000);
    const QDateTime begin = now.addDays(-2);
    const QDateTime end = now.addSecs(-3600);
    int passing = 0;
    // Counts what the filter should let through. An index above 0 equals the unlock type it stands
    // for, so index 3 counts the records of type 3, the card unlocks.
    for (const Sim::IntercomUnlockRecord& unlock : GateUnlocks(begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()))
        passing += chosen == 0 || unlock.unlockType == chosen ? 1 : 0;
    // With no passing record an empty table would satisfy the checks below and prove nothing.
    QVERIFY(passing > 0);

    SetSpan(Page(), begin, end);
    UnlockType()->setCurrentIndex(chosen);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // The click disables the button before it returns, so finding it enabled later means that this
    // query has ended.
    QVERIFY(!QueryButton()->isEnabled());
    // Changed between the start and the end of the query; the rows must still follow the earlier
    // choice.
    UnlockType()->setCurrentIndex(changedTo);
    QTRY_VERIFY_WITH_TIMEOUT(QueryButton()->isEnabled(), 10000);

    // Ten rows to a page, rounded up: 20 records give 29 / 10 = 2 pages and 21 give 30 / 10 = 3.
    QCOMPARE(TotalPages(Page()), (passing + 9) / 10);
    const QList<QStringList> rows = ShownRows(Page());
    QCOMPARE(rows.size(), std::min(passing, 10));
    if (chosen > 0) {
        for (const QStringList& row : rows)
            QCOMPARE(row[2], kTypeTexts[chosen]);
    }
}

void TestVideoTalkUnlockQueryWidget::codesWithoutAnItemReadUnknownAndPassOnlyUnderAll()
{
    std::vector<MeridLogic::VideoTalkUnlockInfo_t> list(3);
    // Codes 0 and 7 have no text of their own; 3 is the card unlock.
    const int codes[] = {0, 7, 3};
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].strRoom = "101";
        list[i].i64UnlockTime = QDateTime(QDate(2026, 3, 14), QTime(9, 0, int(i))).toMSecsSinceEpoch();
        list[i].iUnlockType = codes[i];
        list[i].bSuccess = true;
    }
    // Hands the list to the page as a query's answer would arrive, without asking the station. No
    // query has run on this fresh page, so the filter still lets everything through.
    emit m_page->SignalNotifyQuery(list);
    QStringList types;
    for (const QStringList& row : ShownRows(Page()))
        types << row[2];
    // Sorted so that the comparison does not depend on the table's order by time.
    types.sort();
    QCOMPARE(types, (QStringList{"Card Unlock", "Unknown Unlock", "Unknown Unlock"}));

    // With "Card Unlock" taken by a Query (whose span has no unlocks), only the card unlock passes.
    const QDateTime later = QDateTime::currentDateTime().addDays(3);
    SetSpan(Page(), later, later.addSecs(3600));
    UnlockType()->setCurrentIndex(3);
    QVERIFY(Query(Page()));
    QVERIFY(ShownRows(Page()).isEmpty());
    QCOMPARE(qint64(UnlockQueryStops().back()), m_site.Id(0));   // the empty list ended the query
    // The same list that gave three rows before now gives one.
    emit m_page->SignalNotifyQuery(list);
    const QList<QStringList> rows = ShownRows(Page());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][2], QStringLiteral("Card Unlock"));
}

void TestVideoTalkUnlockQueryWidget::anOfflineStationAnswersThatTheQueryFailed()
{
    QVERIFY(Sim::Site::Instance()->SetOnline(kGate, false));
    // The logic notices the lost station only after a while, and a query started earlier would not
    // meet an offline device.
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), 10000);
    const size_t stops = UnlockQueryStops().size();
    const QDateTime now = QDateTime::currentDateTime();
    SetSpan(Page(), now.addDays(-1), now);
    QVERIFY(Query(Page()));
    // The device name and the text are joined without a blank between them.
    QCOMPARE(m_notices, QStringList{QStringLiteral("GateQuery failed!")});
    QVERIFY(ShownRows(Page()).isEmpty());
    QCOMPARE(UnlockQueryStops().size(), stops);   // a failed start needs no stop
}

QTEST_MAIN(TestVideoTalkUnlockQueryWidget)
#include "tst_videotalkunlockquerywidget.moc"
