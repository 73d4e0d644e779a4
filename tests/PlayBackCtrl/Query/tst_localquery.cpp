// The local side of the query panel against seeded record and picture stores: the walk over the last
// year, the picture query, the two lists (styles, filter, refresh, check boxes) and delayed picture loading.

#include <functional>
#include <limits>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QPointer>
#include <QtTest>

#include "DeviceManager/devicesitefixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadworker.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"
#include "PlayBackCtrl/Query/localpicturethumbnail.h"
#include "PlayBackCtrl/Query/localrecordview.h"
#include "PlayBackCtrl/Query/querylocalpictureobserver.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "PlayBackCtrl/Query/querylocalrecordobserver.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"

namespace {
// One day in seconds, the unit of the ago arguments and of m_now.
const qint64 kDay = 86400;

// What the playback pages would be told, in order, as short texts.
class PageObserver : public QueryLocalRecordObserver, public QueryLocalPictureObserver
{
public:
    // Gives one text per call, such as "records 0:a.vrx 1:b.vrx". The map is walked by key, so the
    // numbers come out ascending.
    void OnLocalRecordResult(std::map<int, Nexa::LocalRecordInfo_t>* records) override
    {
        QStringList batch;
        for (const auto& entry : *records)
            batch << QStringLiteral("%1:%2").arg(entry.first).arg(QString::fromUtf8(entry.second.szFileName));
        events << QStringLiteral("records ") + batch.join(QLatin1Char(' '));
    }
    void OnClickLocalRecord(int recordNo) override { events << QStringLiteral("click %1").arg(recordNo); }
    void OnDoubleClickLocalRecord(int recordNo) override { events << QStringLiteral("double %1").arg(recordNo); }
    void OnLocalPictureResult(std::map<int, Nexa::LocalPictureInfo_t>* list) override
    {
        // Keeps the address, not a copy, so that a test can check that a refresh reuses the same
        // list.
        pictures = list;
        events << QStringLiteral("pictures %1").arg(list->size());
    }
    void OnShowLocalPicture(int pictureNo) override { events << QStringLiteral("show %1").arg(pictureNo); }

    QStringList events;
    std::map<int, Nexa::LocalPictureInfo_t>* pictures = nullptr;
};

// Gives "number:file" texts in ascending number order, ready to compare with a literal list.
QStringList PictureNames(const std::map<int, Nexa::LocalPictureInfo_t>& pictures)
{
    QStringList names;
    for (const auto& entry : pictures)
        names << QStringLiteral("%1:%2").arg(entry.first).arg(QString::fromUtf8(entry.second.szFileName));
    return names;
}

// Counts exact matches since the history was last cleared, which init() does before each test.
int NotificationsWith(const QString& text)
{
    int count = 0;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        count += shown.text == text ? 1 : 0;
    return count;
}

void WriteJpeg(const QString& path, Qt::GlobalColor colour)
{
    // The proportions matter to the loading tests: 64 x 40 scaled to a width of 176 gives a height
    // of 176 * 40 / 64 = 110.
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(colour);
    // On failure this leaves only the helper; the calling test is marked failed but runs on.
    QVERIFY(image.save(path, "JPG"));
}

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    // Searches the whole tree below parent and gives null when either the object name or the type
    // does not match.
    return parent->findChild<T*>(QLatin1String(name));
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row, so every
// case starts with its own fixture, store components and loader threads. Tests seed the stores
// first, then create the panel and wait for its walk before looking at the lists.
class TestLocalQuery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void walkListsNewestFirstAndNumbersAcrossDays();
    void damagedRowsShowASizeAndASpan();
    void refreshRestartsFromZero();
    void refusingComponentIsReportedOnce();
    void emptyStoreClicksNoneOnce();
    void picturesNewestFirstAndRefreshReplaces();
    void pictureFilterAndSelection();
    void listStyleStacksCompactTilesAndKeepsSelection();
    void recordFilterAndCheckBoxes();
    void durationAndPreviewPicture_data();
    void durationAndPreviewPicture();
    void layoutSkipsFilteredTiles();
    void delayedPicturesAreReadOncePerPath();
    void lastWaitingItemGoneResetsLoader();

private:
    // A record file of the seeded channel that starts `ago` seconds before now and lasts ten minutes.
    // damage: changes the row before it is stored, as damage or another program leaves it.
    void SeedRecord(const QString& name, qint64 ago, const char* title1 = "Entrance", bool keepFile = true,
                    const std::function<void(Nexa::LocalRecordInfo_t&)>& damage = {});
    void SeedPicture(const QString& name, qint64 ago, const std::string& channelId, bool keepFile = true);
    // The caller owns the panel, which keeps a pointer to the observer. Tests declare the observer
    // first, so that the panel is destroyed before it.
    std::unique_ptr<QueryLocalRecord> MakeQuery(PageObserver* observer);
    static void WaitForWalk(QueryLocalRecord* query);

    std::unique_ptr<DeviceSiteFixture> m_fixture;
    std::unique_ptr<Nexa::CRecordAccessInstance> m_recordInstance;
    // This class never deletes the two components; init() sets the pointers anew for each test,
    // and they are meant for use only until cleanup().
    Nexa::IRecordAccessComponent* m_records = nullptr;
    Nexa::IPicAccessComponent* m_pictures = nullptr;
    // The channel id written into seeded rows, built from the device that init() adds.
    std::string m_channelId;
    QString m_folder;
    // One moment in seconds, fixed by init(), from which seeded start times and expected texts are
    // both computed.
    qint64 m_now = 0;
};

void TestLocalQuery::initTestCase()
{
    // The signal spies store arguments as QVariant, which needs this type registered under the
    // name the signal uses.
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    // The lists depend on the order of the walk's days, not on its pace.
    QueryLocalRecord::SetWalkTickForTest(0);
}

void TestLocalQuery::init()
{
    m_fixture.reset(new DeviceSiteFixture);
    m_fixture->Env().UseAsProgramFolder();
    const qint64 deviceId = m_fixture->Add("Entrance", "192.168.1.64");
    QVERIFY(deviceId > 0);
    // The device's channels may appear only after Add() has returned, so events are processed
    // until a video channel is listed.
    QVERIFY(QTest::qWaitFor([] {
        std::vector<MeridLogic::ChannelRecord> channels;
        TalClientApp().m_pDeviceManager->GetChannelMap(channels);
        for (const auto& channel : channels)
            if (channel.m_kind == MeridLogic::ChannelVideo)
                return true;
        return false;
    }, KorvaneTest::WaitMs(5000)));
    // Device 7 would give "7$1$0$0". Seeded rows carry this id; the picture test uses a different
    // one to show that foreign channels are left out.
    m_channelId = QByteArray::number(deviceId).toStdString() + "$1$0$0";
    // Both components are created on this one handler, so it has to stay initialised until
    // cleanup() has withdrawn them from the application object.
    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(handler);
    m_recordInstance.reset(new Nexa::CRecordAccessInstance);
    m_records = m_recordInstance->CreateRecordAccessComponent(handler);
    QVERIFY(m_pictures && m_records);
    TalClientApp().m_pPicAccessComponent = m_pictures;
    TalClientApp().m_pRecordAccessComponent = m_records;
    // Folders under the configuration folder: their "/"-joined paths are the ones the lists look for.
    m_folder = m_fixture->Env().ConfigDir() + QStringLiteral("/Local Records");
    QVERIFY(QDir().mkpath(m_folder));
    // Read once, so that a slow test does not shift seeded times against expected ones.
    m_now = QDateTime::currentSecsSinceEpoch();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestLocalQuery::cleanup()
{
    // The switch is static and would make later tests fail too. It is reset here because a failed
    // check leaves the test function early.
    Nexa::CRecordAccessInstance::SetQueryFailForTest(false);
    // The application object must stop pointing at the components before the handler and the
    // instance behind them go.
    TalClientApp().m_pPicAccessComponent = nullptr;
    TalClientApp().m_pRecordAccessComponent = nullptr;
    // Ends the loader threads while the fixture still exists; the next test gets new ones from
    // GetPicLoadThread.
    PicLoadThread::DestroyPicLoadThreads();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_recordInstance.reset();
    m_fixture.reset();
}

void TestLocalQuery::SeedRecord(const QString& name, qint64 ago, const char* title1, bool keepFile,
                                const std::function<void(Nexa::LocalRecordInfo_t&)>& damage)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A real file of 1536 KB, which is 1.5 MB. The damaged rows rely on it: their stored size is
    // useless, yet the expected text is still 1.50MB.
    file.write(QByteArray(1536 * 1024, 'v'));
    file.close();
    Nexa::LocalRecordInfo_t record;
    record.nFileSize = 1536 * 1024;
    record.nStartTime = m_now - ago;
    // Ten minutes, shown as 00:10:00.
    record.nEndTime = record.nStartTime + 600;
    // qstrncpy cuts a text that is too long and still ends it with a null byte, so the fixed-size
    // fields are never overrun.
    qstrncpy(record.szDirectory, m_folder.toUtf8().constData(), sizeof(record.szDirectory));
    qstrncpy(record.szFileName, name.toUtf8().constData(), sizeof(record.szFileName));
    qstrncpy(record.szChannelId, m_channelId.c_str(), sizeof(record.szChannelId));
    qstrncpy(record.szTitle1, title1, sizeof(record.szTitle1));
    qstrncpy(record.szTitle2, "Cam", sizeof(record.szTitle2));
    // Runs last, so it can overwrite any field set above.
    if (damage)
        damage(record);
    QVERIFY(m_records->AddRecordFile(&record) >= 0);
    // Removed only after the row is stored, which leaves a row that points to no file.
    if (!keepFile)
        QVERIFY(QFile::remove(path));
}

void TestLocalQuery::SeedPicture(const QString& name, qint64 ago, const std::string& channelId, bool keepFile)
{
    WriteJpeg(m_folder + QLatin1Char('/') + name, Qt::green);
    Nexa::PictureFileInfo_t picture;
    // Deliberately unrelated to the small JPEG written above: the 1.5MB a tile shows must come
    // from the row.
    picture.nSize = 1536 * 1024;
    picture.nCaptureTime = m_now - ago;
    qstrncpy(picture.szFolder, m_folder.toUtf8().constData(), sizeof(picture.szFolder));
    qstrncpy(picture.szFileName, name.toUtf8().constData(), sizeof(picture.szFileName));
    qstrncpy(picture.szChannelId, channelId.c_str(), sizeof(picture.szChannelId));
    qstrncpy(picture.szDeviceName, "Entrance", sizeof(picture.szDeviceName));
    qstrncpy(picture.szChannelName, "Cam", sizeof(picture.szChannelName));
    QVERIFY(m_pictures->AddPictureRecord(nullptr, 0, &picture) >= 0);
    if (!keepFile)
        QVERIFY(QFile::remove(m_folder + QLatin1Char('/') + name));
}

std::unique_ptr<QueryLocalRecord> TestLocalQuery::MakeQuery(PageObserver* observer)
{
    std::unique_ptr<QueryLocalRecord> query(new QueryLocalRecord);
    query->AddRecordObserver(observer);
    // Registered a second time on purpose. If the panel did not ignore the duplicate, each record
    // event would appear twice in every expected list.
    query->AddRecordObserver(observer);
    query->AddPictureObserver(observer);
    query->resize(260, 700);
    query->show();
    return query;
}

void TestLocalQuery::WaitForWalk(QueryLocalRecord* query)
{
    QTRY_VERIFY_WITH_TIMEOUT(!query->IsWalking(), 30000);
    // 366 days are today and the 365 before it. Counted as 24-hour spans back from now, a record
    // 365.5 days old falls into the last span, and one 366 days and 100 seconds old falls just
    // outside.
    QCOMPARE(query->DaysQueried(), 366);
}

void TestLocalQuery::walkListsNewestFirstAndNumbersAcrossDays()
{
    // Stored out of time order, so a list that kept the order of storing would fail.
    SeedRecord(QStringLiteral("older.vrx"), 2 * 3600);
    SeedRecord(QStringLiteral("gone.vrx"), 1800, "Entrance", false);
    SeedRecord(QStringLiteral("newest.vrx"), 3600);
    // Both start in the same second. They are expected as a, then b, although b is stored first.
    SeedRecord(QStringLiteral("b.vrx"), 3 * kDay + 100, "B");
    SeedRecord(QStringLiteral("a.vrx"), 3 * kDay + 100, "A");
    SeedRecord(QStringLiteral("lastday.vrx"), 365 * kDay + kDay / 2);
    SeedRecord(QStringLiteral("tooold.vrx"), 366 * kDay + 100);
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());

    // The observer registered twice is told once; the deleted file takes no number.
    QCOMPARE(page.events, QStringList({QStringLiteral("records 0:newest.vrx 1:older.vrx"), QStringLiteral("click 0"),
                                       QStringLiteral("records 2:a.vrx 3:b.vrx"), QStringLiteral("records 4:lastday.vrx")}));
    LocalRecordView* view = query->RecordView();
    // Seven rows were seeded; gone.vrx has no file and tooold.vrx lies before the walk.
    QCOMPARE(view->View()->GetItemCount(), 5);
    auto* first = dynamic_cast<LocalRecordItem*>(view->Layout()->ItemAt(0));
    QVERIFY(first);
    QCOMPARE(first->Text(0), QStringLiteral("EntranceCam"));
    QCOMPARE(first->Text(1), QStringLiteral("1.50MB"));
    QCOMPARE(first->Text(2), QDateTime::fromSecsSinceEpoch(m_now - 3600).toString("yyyy/MM/dd hh:mm:ss"));
    QCOMPARE(first->Text(3), QStringLiteral("00:10:00"));
    // The first tile is selected without a click being reported.
    QVERIFY(first->isSelected());
    QCOMPARE(view->CurrentItem(), 0);
}

void TestLocalQuery::damagedRowsShowASizeAndASpan()
{
    using Info = Nexa::LocalRecordInfo_t;
    // The smallest 64-bit value: subtracting any positive start time from it overflows.
    const qint64 lowest = std::numeric_limits<qint64>::min();
    // Rows another program or damage left: a size below zero, the lowest a cell gives, an end before the
    // start, and one so far before it that the difference overflows.
    SeedRecord(QStringLiteral("a.vrx"), 3600, "A", true, [](Info& r) { r.nFileSize = -1; });
    SeedRecord(QStringLiteral("b.vrx"), 3000, "B", true, [lowest](Info& r) { r.nFileSize = lowest; });
    SeedRecord(QStringLiteral("c.vrx"), 2400, "C", true, [](Info& r) { r.nEndTime = r.nStartTime - 5; });
    SeedRecord(QStringLiteral("d.vrx"), 1800, "D", true, [lowest](Info& r) { r.nEndTime = lowest; });
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    LocalRecordView* view = query->RecordView();
    QCOMPARE(view->View()->GetItemCount(), 4);
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        auto* tile = dynamic_cast<LocalRecordItem*>(view->Layout()->ItemAt(i));
        QVERIFY(tile);
        shown << tile->Text(0) + QLatin1Char(' ') + tile->Text(1) + QLatin1Char(' ') + tile->Text(3);
    }
    // Sorted, so that the check does not depend on the order of the tiles.
    shown.sort();
    // A and B have only a bad size and keep their ten minutes. C ends five seconds before its
    // start and D far earlier, and both are shown as a zero span instead of a negative one.
    QCOMPARE(shown, QStringList({"ACam 1.50MB 00:10:00", "BCam 1.50MB 00:10:00", "CCam 1.50MB 00:00:00",
                                 "DCam 1.50MB 00:00:00"}));
}

void TestLocalQuery::refreshRestartsFromZero()
{
    SeedRecord(QStringLiteral("today.vrx"), 3600);
    SeedRecord(QStringLiteral("week.vrx"), 7 * kDay);
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    LocalRecordView* view = query->RecordView();
    QCOMPARE(view->RecordCount(), 2);
    QSignalSpy clicks(view, &LocalRecordView::SignalClickedItem);
    QGraphicsItem* second = view->Layout()->ItemAt(1);
    // The mouse event goes to the viewport, so the scene point is converted to viewport pixels
    // first. It lies 60 units right of the tile's centre.
    QTest::mouseClick(view->View()->viewport(), Qt::LeftButton, {},
                      view->View()->mapFromScene(second->sceneBoundingRect().center() + QPointF(60, 0)));
    QCOMPARE(clicks.count(), 1);
    // The signal carries the record number, here 1 for week.vrx.
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    QCOMPARE(view->CurrentItem(), 1);

    // Newer than both existing records, so every old number has to move up by one after the
    // refresh.
    SeedRecord(QStringLiteral("now.vrx"), 60);
    page.events.clear();
    QTest::mouseClick(Child<PixmapButtonEx>(view, "btnRefresh"), Qt::LeftButton);
    // The click must start the walk before it returns. Otherwise WaitForWalk would see the
    // finished first walk and pass too early.
    QVERIFY(query->IsWalking());
    WaitForWalk(query.get());
    // today.vrx moves from 0 to 1 and week.vrx from 1 to 2. Numbers carried on from the first walk
    // would begin at 2 instead.
    QCOMPARE(page.events, QStringList({QStringLiteral("records 0:now.vrx 1:today.vrx"), QStringLiteral("click 0"),
                                       QStringLiteral("records 2:week.vrx")}));
    QCOMPARE(view->View()->GetItemCount(), 3);
    // Record 1 was current before the refresh; the new walk selects the first tile again.
    QCOMPARE(view->CurrentItem(), 0);
    QVERIFY(view->Layout()->ItemAt(0)->isSelected());
}

void TestLocalQuery::refusingComponentIsReportedOnce()
{
    SeedRecord(QStringLiteral("today.vrx"), 3600);
    // Set before the panel exists, so that the first walk already meets the refusal.
    Nexa::CRecordAccessInstance::SetQueryFailForTest(true);
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    // The walk goes on through all 366 days in spite of the refusals, yet only one notice may come
    // of it.
    QCOMPARE(NotificationsWith(QStringLiteral("Query normal records failed!")), 1);
    // The seeded record is in the store, but no batch is reported, and the page hears once that
    // there is no record.
    QCOMPARE(page.events, QStringList({QStringLiteral("click -1")}));

    // A new walk may report again.
    QTest::mouseClick(Child<PixmapButtonEx>(query->RecordView(), "btnRefresh"), Qt::LeftButton);
    WaitForWalk(query.get());
    // The history was not cleared, so the first walk's notice is counted as well.
    QCOMPARE(NotificationsWith(QStringLiteral("Query normal records failed!")), 2);
}

void TestLocalQuery::emptyStoreClicksNoneOnce()
{
    // Two days back, so that the first day of the walk is empty and a later one is not.
    SeedRecord(QStringLiteral("twodays.vrx"), 2 * kDay);
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    // Nothing on the first day: the page hears of no record, while the list still selects its first tile.
    QCOMPARE(page.events, QStringList({QStringLiteral("click -1"), QStringLiteral("records 0:twodays.vrx")}));
    QVERIFY(query->RecordView()->Layout()->ItemAt(0)->isSelected());
}

void TestLocalQuery::picturesNewestFirstAndRefreshReplaces()
{
    SeedPicture(QStringLiteral("old.jpg"), 10 * kDay, m_channelId);
    SeedPicture(QStringLiteral("new.jpg"), 60, m_channelId);
    // The newest picture of all, but its file is gone, so new.jpg must take number 0.
    SeedPicture(QStringLiteral("gone.jpg"), 30, m_channelId, false);
    SeedPicture(QStringLiteral("yearago.jpg"), 366 * kDay, m_channelId);
    // A recent picture of a channel that does not belong to the fixture's device; it must not be
    // listed.
    SeedPicture(QStringLiteral("other.jpg"), 90, "999$1$0$0");
    PageObserver page;
    auto query = MakeQuery(&page);
    // The result is checked straight after this call, without running the event loop in between.
    query->QueryLocalPictures();
    QCOMPARE(PictureNames(query->Pictures()), QStringList({"0:new.jpg", "1:old.jpg"}));
    // The record walk may have reported its own events before, so the comparison begins at the
    // picture result. No picture is chosen at first, hence -1.
    QCOMPARE(page.events.mid(page.events.indexOf(QStringLiteral("pictures 2"))),
             QStringList({QStringLiteral("pictures 2"), QStringLiteral("show -1")}));
    auto* tile = dynamic_cast<LocalPictureItem*>(query->PictureView()->Layout()->ItemAt(0));
    QVERIFY(tile);
    QCOMPARE(tile->Text(0), QStringLiteral("new.jpg"));
    QCOMPARE(tile->Text(1), QStringLiteral("EntranceCam"));
    QCOMPARE(tile->Text(3), QStringLiteral("1.5MB"));

    // The page keeps the list's address; a refresh that finds fewer refills that same list from 0.
    QVERIFY(QFile::remove(m_folder + QStringLiteral("/new.jpg")));
    page.events.clear();
    QTest::mouseClick(Child<PixmapButtonEx>(query->PictureView(), "btnRefresh"), Qt::LeftButton);
    QCOMPARE(page.pictures, &query->Pictures());
    QCOMPARE(PictureNames(*page.pictures), QStringList({"0:old.jpg"}));
    QCOMPARE(query->PictureView()->View()->GetItemCount(), 1);
    // The refill leaves no tile current, unlike the record list, which selects its first tile
    // after a walk.
    QCOMPARE(query->PictureView()->CurrentItem(), -1);
}

void TestLocalQuery::pictureFilterAndSelection()
{
    SeedPicture(QStringLiteral("door.jpg"), 60, m_channelId);
    SeedPicture(QStringLiteral("gate.jpg"), 120, m_channelId);
    SeedPicture(QStringLiteral("yard.jpg"), 180, m_channelId);
    PageObserver page;
    auto query = MakeQuery(&page);
    QSignalSpy types(query.get(), &QueryLocalRecord::SignalQueryType);
    QTest::mouseClick(Child<QPushButton>(query.get(), "pbtnPicture"), Qt::LeftButton);
    QCOMPARE(types.count(), 1);
    // Type 1 stands for the picture side, which is also made visible in place of the record list.
    QCOMPARE(types.at(0).at(0).toInt(), 1);
    QVERIFY(query->IsPictureUIVisible());
    QVERIFY(!query->RecordView()->isVisible());
    query->QueryLocalPictures();
    LocalPictureThumbnail* list = query->PictureView();

    // A click asks the page to show that picture, but the list's current picture follows the page.
    page.events.clear();
    QGraphicsItem* second = list->Layout()->ItemAt(1);
    QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {},
                      list->View()->mapFromScene(second->sceneBoundingRect().center() + QPointF(60, 0)));
    QCOMPARE(page.events, QStringList({QStringLiteral("show 1")}));
    QCOMPARE(list->CurrentItem(), -1);
    // Plays the page's part: only this call, not the click, makes picture 1 current.
    query->SelectPicture(1);
    QVERIFY(second->isSelected());

    auto* search = Child<LXGUI::LXSearchEdit>(list, "pSearchBarWdt");
    QSignalSpy visible(query.get(), &QueryLocalRecord::SignalVisibleItemChange);
    page.events.clear();
    // Matches inside the name: "ate" is found in gate.jpg only, which is picture 1. The filter
    // takes effect on Return.
    search->setText(QStringLiteral("ate"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.at(0).at(0).value<std::vector<int>>(), std::vector<int>({1}));
    QCOMPARE(visible.at(0).at(1).toInt(), 1);
    QCOMPARE(visible.at(0).at(2).toInt(), 1);
    // The page is told -1 although the current picture is still visible and stays current in the
    // list.
    QCOMPARE(page.events, QStringList({QStringLiteral("show -1")}));
    QCOMPARE(list->CurrentItem(), 1);

    // A filter that hides the current picture drops it; clearing the filter then shows none.
    search->setText(QStringLiteral("door"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(list->CurrentItem(), -1);
    page.events.clear();
    search->clear();
    // Clearing the field applies the empty filter at once, with no Return key.
    QCOMPARE(page.events, QStringList({QStringLiteral("show -1")}));
    QVERIFY(list->Layout()->ItemAt(2)->isVisible());
    // Case counts: upper-case letters do not match lower-case ones.
    search->setText(QStringLiteral("DOOR"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(visible.last().at(0).value<std::vector<int>>(), std::vector<int>());
}

void TestLocalQuery::listStyleStacksCompactTilesAndKeepsSelection()
{
    // r0 is the newest at ten minutes and r5 the oldest at one hour, so tile i holds record i and
    // all six fall on the first day of the walk.
    for (int i = 0; i < 6; ++i)
        SeedRecord(QStringLiteral("r%1.vrx").arg(i), 600 * (i + 1));
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    LocalRecordView* view = query->RecordView();
    view->SelectItem(5);
    QGraphicsItem* sixth = view->Layout()->ItemAt(5);
    QVERIFY(sixth->isSelected());

    QTest::mouseClick(Child<PixmapButtonEx>(view, "btnFileList"), Qt::LeftButton);
    QCOMPARE(view->DisplayStyle(), 0);
    QVERIFY(Child<PixmapButtonEx>(view, "btnFileList")->IsCheckedState());
    QVERIFY(!Child<PixmapButtonEx>(view, "btnThumbnail")->IsCheckedState());
    for (int i = 0; i < 6; ++i) {
        QGraphicsItem* tile = view->Layout()->ItemAt(i);
        // The compact style has a fixed height of 80 and no gaps: tile 3 starts at 240, and six
        // tiles fill 480.
        QCOMPARE(tile->boundingRect().height(), 80.0);
        QCOMPARE(tile->pos(), QPointF(0, 80.0 * i));
    }
    QCOMPARE(view->View()->scene()->sceneRect().height(), 480.0);
    QVERIFY(sixth->isSelected());
    // The tiles touch: selecting one does not select its neighbours.
    QVERIFY(!view->Layout()->ItemAt(4)->isSelected());

    QTest::mouseClick(Child<PixmapButtonEx>(view, "btnThumbnail"), Qt::LeftButton);
    // In this style tiles start 188 apart, so the sixth one moves from 400 to 940.
    QCOMPARE(view->Layout()->ItemAt(5)->pos(), QPointF(0, 188.0 * 5));
    QVERIFY(sixth->isSelected());
    // With the tile so much further down, the view has to scroll to it; keeping it selected is not
    // enough. mapFromScene gives a polygon, so its bounding rectangle is tested.
    QVERIFY(view->View()->mapFromScene(sixth->sceneBoundingRect()).boundingRect().intersects(
        view->View()->viewport()->rect()));

    // A click on empty space keeps the selection.
    view->View()->resize(view->View()->width(), 2000);
    // Six tiles at 188 each take 1128, so in a view 2000 high this point lies below the last tile.
    QTest::mouseClick(view->View()->viewport(), Qt::LeftButton, {}, QPoint(10, 1990));
    QVERIFY(sixth->isSelected());
    QCOMPARE(view->CurrentItem(), 5);
}

void TestLocalQuery::recordFilterAndCheckBoxes()
{
    SeedRecord(QStringLiteral("front.vrx"), 600, "Front");
    SeedRecord(QStringLiteral("back.vrx"), 1200, "Back");
    PageObserver page;
    auto query = MakeQuery(&page);
    WaitForWalk(query.get());
    LocalRecordView* view = query->RecordView();

    auto* search = Child<LXGUI::LXSearchEdit>(view, "pSearchBarWdt");
    // The text occurs in the second record's title, "Back", but not in "Front".
    search->setText(QStringLiteral("Back"));
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(!view->Layout()->ItemAt(0)->isVisible());
    QVERIFY(view->Layout()->ItemAt(1)->isVisible());
    // A hidden tile leaves no gap: the remaining one moves to the top.
    QCOMPARE(view->Layout()->ItemAt(1)->pos(), QPointF(0, 0));
    search->clear();
    QVERIFY(view->Layout()->ItemAt(0)->isVisible());

    // The check box of the second tile: its record number is reported, checked, then unchecked on a second click.
    QSignalSpy checks(query.get(), &QueryLocalRecord::SignalCheckedLocalRecordItem);
    auto* tile = dynamic_cast<LocalRecordItem*>(view->Layout()->ItemAt(1));
    QVERIFY(tile);
    // Given in the tile's own coordinates, (11, 134), which is six units inside the box's corner
    // at (5, 128). It must be mapped through the scene to the viewport before it can be clicked.
    const QPointF box = tile->mapToScene(QPointF(5 + 6, 128 + 6));
    const QPoint at = view->View()->mapFromScene(box);
    QTest::mouseClick(view->View()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0), QVariantList({1, true}));
    QVERIFY(tile->IsChecked());
    // The test sends the panel's own signal, as a page would to clear the boxes; the tile must
    // follow without being clicked.
    emit query->SignalCancleAllCheckedLocalRecordItems();
    QVERIFY(!tile->IsChecked());
    // A release on the tile away from the box reports the unchanged state.
    QTest::mouseClick(view->View()->viewport(), Qt::LeftButton, {}, view->View()->mapFromScene(box + QPointF(100, 30)));
    QCOMPARE(checks.last(), QVariantList({1, false}));

    QSignalSpy doubles(view, &LocalRecordView::SignalDoubleClickedItem);
    // A simulated double click also sends ordinary press and release events, so only the
    // double-click signal is counted and only the last page event is compared.
    QTest::mouseDClick(view->View()->viewport(), Qt::LeftButton, {}, view->View()->mapFromScene(box + QPointF(100, 30)));
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(page.events.last(), QStringLiteral("double 1"));
}

void TestLocalQuery::durationAndPreviewPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("pictures");
    // An empty text means that no picture should be found.
    QTest::addColumn<QString>("expected");
    // Both pictures are within a second of the record; the one with the exact name has to win.
    QTest::newRow("same name") << "x_20200101120000.vrx" << QStringList({"x_20200101120000.jpg", "x_20200101120001.jpg"})
                               << "x_20200101120000.jpg";
    QTest::newRow("a second later") << "x_20200101120000.vrx" << QStringList({"x_20200101120001.jpg"})
                                    << "x_20200101120001.jpg";
    // Going back one second from 12:00:00 gives 11:59:59, so the time in the name must be
    // calculated as a time, not as plain digits. The record's extension does not matter.
    QTest::newRow("a second earlier") << "x_20200101120000.dav" << QStringList({"x_20200101115959.jpg"})
                                      << "x_20200101115959.jpg";
    QTest::newRow("two seconds off") << "x_20200101120000.vrx" << QStringList({"x_20200101120002.jpg"}) << "";
    // Without a dot the whole name is the base to which .jpg is added.
    QTest::newRow("no dot") << "clip" << QStringList({"clip.jpg"}) << "clip.jpg";
    // The base is too short to end in a date and time, so there is no neighbouring second to try,
    // and clip1.jpg must not pass as a near match.
    QTest::newRow("short base") << "clip.vrx" << QStringList({"clip1.jpg"}) << "";
}

void TestLocalQuery::durationAndPreviewPicture()
{
    QFETCH(QString, file);
    QFETCH(QStringList, pictures);
    QFETCH(QString, expected);
    // Each row needs a folder without the pictures of the others: a leftover x_20200101120000.jpg
    // would be the exact match in the third row.
    for (const QString& picture : pictures)
        WriteJpeg(m_folder + QLatin1Char('/') + picture, Qt::red);
    QCOMPARE(LocalRecordView::FindRecordPicture(m_folder, file),
             expected.isEmpty() ? QString() : m_folder + QLatin1Char('/') + expected);
    // 3725 = 1 * 3600 + 2 * 60 + 5. Hours are padded to two digits but may take more, and are not
    // turned into days.
    QCOMPARE(LocalRecordView::FormatDuration(3725), QStringLiteral("01:02:05"));
    QCOMPARE(LocalRecordView::FormatDuration(100 * 3600), QStringLiteral("100:00:00"));
    // 9223372036854775807 seconds are 2562047788015215 hours and 1807 seconds, which is 30:07.
    // Hours held in a 32-bit number would not fit.
    QCOMPARE(LocalRecordView::FormatDuration(std::numeric_limits<qint64>::max()),
             QStringLiteral("2562047788015215:30:07"));
}

void TestLocalQuery::layoutSkipsFilteredTiles()
{
    QueryResultsShowView view;
    view.resize(200, 600);
    auto* layout = new GraphicsVerticalLayout(&view);
    layout->SetScenceMargins(0, 0, 0, 0);
    // Connected before the layout is attached, because attaching alone must already report an
    // empty list.
    QSignalSpy shown(layout, &GraphicsVerticalLayout::SignalVisibleItemChange);
    view.SetGraphicsViewLayout(layout);
    QCOMPARE(shown.count(), 1);
    QVERIFY(shown.last().at(0).value<std::vector<int>>().empty());

    const char* names[] = {"alpha", "BETA", "gamma"};
    for (const char* name : names) {
        auto* tile = new LocalPictureItem(0, 0, 180, 184);
        tile->SetTexts(QString::fromLatin1(name), QString(), QString(), QString());
        const int index = layout->AddItem(tile);
        QCOMPARE(index, layout->Count() - 1);
        // Adding the same tile again gives back its existing index and does not add an entry, so
        // the count below stays at 3.
        QCOMPARE(layout->AddItem(tile), index);
    }
    QCOMPARE(layout->Count(), 3);
    view.SetItemMode(0);
    layout->SetFilterText(QStringLiteral("a"), true);
    // "alpha" and "gamma" contain a small a, while "BETA" has only a capital one. The signal
    // carries the original indexes 0 and 2, not positions among the visible tiles.
    QCOMPARE(shown.last().at(0).value<std::vector<int>>(), std::vector<int>({0, 2}));
    // gamma closes the gap left by BETA: with compact tiles of 80 it is second in line, at 80
    // instead of 160.
    QCOMPARE(layout->ItemAt(2)->pos(), QPointF(0, 80));
    QVERIFY(!layout->ItemAt(1)->isVisible());
    // Only the two visible tiles count: 2 * 80.
    QCOMPARE(view.scene()->sceneRect().height(), 160.0);
    QVERIFY(!layout->IsAllChecked());
}

void TestLocalQuery::delayedPicturesAreReadOncePerPath()
{
    const QString path = m_folder + QStringLiteral("/shot.jpg");
    WriteJpeg(path, Qt::blue);
    PicLoadThread* loader = PicLoadThread::GetPicLoadThread(1);
    QVERIFY(loader);
    // Loaders exist for 0 and 1; other tests here show record tiles using 0, and picture tiles use
    // 1.
    QVERIFY(!PicLoadThread::GetPicLoadThread(2));
    QSignalSpy reads(loader->Worker(), &PicLoadWorker::SignalStartLoad);

    LocalPictureItem first(0, 0, 180, 184);
    LocalPictureItem second(0, 0, 180, 184);
    LocalPictureItem missing(0, 0, 180, 184);
    // Its size differs from that of a loaded picture, so the size alone tells whether a tile was
    // filled.
    const QPixmap placeholder(8, 8);
    for (LocalPictureItem* tile : {&first, &second, &missing})
        tile->SetPicture(placeholder);
    first.SetPicturePath(path);
    second.SetPicturePath(path);
    second.SetPicturePath(path);
    missing.SetPicturePath(m_folder + QStringLiteral("/none.jpg"));
    // Three requests for shot.jpg share one read and none.jpg takes the other. The count is final
    // here, since nothing has run the event loop yet.
    QCOMPARE(reads.count(), 2);
    // The 64 x 40 file is scaled to the tile with its proportions kept: 176 * 40 / 64 = 110.
    QTRY_COMPARE(first.PictureItem()->pixmap().size(), QSize(176, 110));
    QTRY_COMPARE(second.PictureItem()->pixmap().size(), QSize(176, 110));
    const QColor shown = second.PictureItem()->pixmap().toImage().pixelColor(80, 50);
    // JPEG does not keep colours exactly, so blue is checked with a margin.
    QVERIFY(shown.blue() > 230 && shown.red() < 30 && shown.green() < 30);
    // Also waits for the answer on the missing file; only then does the next check prove that a
    // failed read keeps the placeholder.
    QTRY_VERIFY(loader->WaitedPaths().isEmpty());
    QCOMPARE(missing.PictureItem()->pixmap().size(), QSize(8, 8));

    // Pointing an item elsewhere withdraws its old request; an empty path asks for nothing.
    LocalPictureItem moving(0, 0, 180, 184);
    moving.SetPicturePath(m_folder + QStringLiteral("/a.jpg"));
    moving.SetPicturePath(QString());
    QVERIFY(loader->WaitedPaths().isEmpty());
    // The third read is the one for a.jpg, which had already been asked for when the path changed.
    QCOMPARE(reads.count(), 3);
}

void TestLocalQuery::lastWaitingItemGoneResetsLoader()
{
    PicLoadThread* loader = PicLoadThread::GetPicLoadThread(0);
    // The worker is replaced: the old one is deleted (its address may well be reused by the new one).
    QPointer<PicLoadWorker> worker(loader->Worker());
    QVERIFY(worker);
    // Created on the heap so that the test decides when it goes, while its request is still open.
    auto* record = new LocalRecordItem(0, 0, 180, 184, QPixmap(), QPixmap());
    // A file that does not exist yet: the answer comes back empty, unless the item is gone before.
    record->SetPicturePath(m_folder + QStringLiteral("/late.jpg"));
    QCOMPARE(loader->WaitedPaths().size(), 1);
    delete record;
    QVERIFY(loader->WaitedPaths().isEmpty());
    // The QPointer turns null once the worker is destroyed. No events have run since the delete,
    // so the tile's destructor must have caused this directly.
    QVERIFY(worker.isNull());
    QVERIFY(loader->Worker() != nullptr);
    // Only the worker is exchanged; the thread itself goes on running.
    QVERIFY(loader->isRunning());

    // The file exists now, so a picture arriving in the new tile proves that the replacement
    // worker really serves requests.
    WriteJpeg(m_folder + QStringLiteral("/late.jpg"), Qt::yellow);
    LocalRecordItem again(0, 0, 180, 184, QPixmap(), QPixmap());
    again.SetPicturePath(m_folder + QStringLiteral("/late.jpg"));
    QTRY_COMPARE(again.PictureItem()->pixmap().size(), QSize(176, 110));
}

// Provides main() with an application object and runs the class. The moc file has to be included
// here because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestLocalQuery)
#include "tst_localquery.moc"
