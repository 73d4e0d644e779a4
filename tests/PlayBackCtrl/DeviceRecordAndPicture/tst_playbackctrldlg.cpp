// The playback host's query side: each answer taken over as its own (with the empty-answer rule), the notices it
// gives for the side and type shown, and a search of the simulated recorder answered to it.

#include <cstring>
#include <memory>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicepicturemainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpicturemainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "meridcomponent/devicetreectrl.h"
#include "support/namedchild.h"
#include "support/treecheckbox.h"

namespace {
// The recorder's name and its count of 4 are used again by the search test: the name finds the
// device in the site, and 4 is the number of channels it expects to be checked and answered.
// Change them together.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Dock Recorder" serial="HST-NVR-4" address="10.8.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Dock"/>
  </Device>
</SimSite>
)";

using MinuteSpans = QList<QPair<int, int>>;

// One channel answered with count files, each dated year, month 0, day 0, of the given sizes.
std::unique_ptr<Nexa::QueryRecFileSet> Answer(int result, int count, int year, const QList<uint32_t>& sizes)
{
    // The caller owns the set. Both arrays inside it come from new[], so whoever ends up holding
    // them has to release them with delete[].
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = 1;
    // 1000 and 2000 are plain marks without a calendar meaning; the first taking test looks for
    // the same two numbers in the answer taken.
    set->tBegin = 1000;
    set->tEnd = 2000;
    set->pRecFiles = new Nexa::RecFiles[1];
    Nexa::RecFiles& channel = set->pRecFiles[0];
    channel.nResult = result;
    channel.nValue = 1;
    std::strcpy(channel.szCameraId, "77$1$0$3");
    channel.nRecordCount = count;
    // With a count of 0 the pointer is null, not an array of length zero, and the "no files" row
    // expects it to be null after the taking too.
    channel.pFiles = count > 0 ? new Nexa::TalRecordFile[size_t(count)] : nullptr;
    for (int i = 0; i < count; ++i) {
        channel.pFiles[i].stStartTime.year = year;
        // value(i) gives 0 past the end of the list, so a caller that sets the sizes later can
        // pass an empty one.
        channel.pFiles[i].nFileSizeKb = sizes.value(i);
        // The running number in the name (file0.vrx, file1.vrx) tells the files apart, so the test
        // can see that they are still in order after changing hands.
        std::snprintf(channel.pFiles[i].szFileName, sizeof channel.pFiles[i].szFileName, "file%d.vrx", i);
    }
    return set;
}
} // namespace

// The two taking tests call the static TakeAnswer on hand-made sets and need no host. The other
// tests build real hosts, or call the export helpers, inside a test environment or a simulated
// site.
class TestPlayBackCtrlDlg : public QObject
{
    Q_OBJECT
private slots:
    void takingKeepsTheAnswerAndMarksEmptyAnswers_data();
    void takingKeepsTheAnswerAndMarksEmptyAnswers();
    void takingCutsWhatComesAfterThePresent_data();
    void takingCutsWhatComesAfterThePresent();
    void noticesFollowTheSideAndTypeShown();
    void searchOfTheRecorderReachesTheHostAsItsOwnAnswer();
    void sourceAndTypeChooseThePage();
    void exportHelpers();
    void pictureLoadersGoWithTheHost();
};

void TestPlayBackCtrlDlg::takingKeepsTheAnswerAndMarksEmptyAnswers_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<uint32_t>>("sizes");
    QTest::addColumn<int>("code");
    // The one row where a result of 0 is turned into another code: four files, the year 2000 and
    // no size from the second file on. The 9 on the first file does not prevent it. The next four
    // rows each break one of these conditions and keep 0.
    QTest::newRow("four empty-answer files") << 0 << 4 << 2000 << QList<uint32_t>{9, 0, 0, 0} << -7302;
    QTest::newRow("three") << 0 << 3 << 2000 << QList<uint32_t>{0, 0, 0} << 0;
    QTest::newRow("five") << 0 << 5 << 2000 << QList<uint32_t>{0, 0, 0, 0, 0} << 0;
    QTest::newRow("second file has a size") << 0 << 4 << 2000 << QList<uint32_t>{0, 5, 0, 0} << 0;
    QTest::newRow("another year") << 0 << 4 << 2001 << QList<uint32_t>{0, 0, 0, 0} << 0;
    // This has the shape of an empty answer, but the result was already 2, so the rule must not
    // write over it.
    QTest::newRow("a refusal keeps its code") << 2 << 4 << 2000 << QList<uint32_t>{0, 0, 0, 0} << 2;
    QTest::newRow("no files") << -7303 << 0 << 0 << QList<uint32_t>{} << -7303;
}

void TestPlayBackCtrlDlg::takingKeepsTheAnswerAndMarksEmptyAnswers()
{
    QFETCH(int, result);
    QFETCH(int, count);
    QFETCH(int, year);
    QFETCH(QList<uint32_t>, sizes);
    QFETCH(int, code);
    auto set = Answer(result, count, year, sizes);
    // The address is noted before the taking because the set's channel array can no longer be
    // reached through it afterwards.
    const Nexa::TalRecordFile* files = set->pRecFiles[0].pFiles;
    // TakeAnswer returns a raw pointer that the test has to own. The set passed in still belongs
    // to the test as well, and is released separately below.
    std::unique_ptr<Nexa::QueryRecFileSet> taken(PlayBackCtrlDlg::TakeAnswer(set.get()));
    // The component's set keeps nothing of it: the files changed hands, not copied.
    QVERIFY(set->pRecFiles == nullptr);
    QCOMPARE(taken->nChannelCount, 1);
    QCOMPARE(taken->tBegin, qint64(1000));
    QCOMPARE(taken->tEnd, qint64(2000));
    const Nexa::RecFiles& channel = taken->pRecFiles[0];
    QCOMPARE(channel.nResult, code);
    // Marking an answer as empty changes the result code alone: the first row still reports its
    // four files.
    QCOMPARE(channel.nRecordCount, count);
    QCOMPARE(channel.nValue, qint64(1));
    QCOMPARE(QByteArray(channel.szCameraId), QByteArray("77$1$0$3"));
    QCOMPARE(channel.pFiles == nullptr, count == 0);
    // Compares addresses, not contents: the very array that Answer allocated must now hang in the
    // set taken.
    QCOMPARE(channel.pFiles, files);
    // The answer taken outlives the component's set.
    set.reset();
    for (int i = 0; i < count; ++i) {
        // These reads go through the set taken. Had the component's set still owned the files,
        // they would have been released by the reset above.
        QCOMPARE(QByteArray(channel.pFiles[i].szFileName), QByteArray("file") + QByteArray::number(i) + ".vrx");
        QCOMPARE(channel.pFiles[i].nFileSizeKb, sizes.value(i));
    }
}

void TestPlayBackCtrlDlg::takingCutsWhatComesAfterThePresent_data()
{
    // Files as (start, end) minutes after 12:00 of a fixed day; the present is 12:30.
    QTest::addColumn<MinuteSpans>("files");
    QTest::addColumn<MinuteSpans>("kept");
    QTest::addColumn<QList<uint32_t>>("sizes");
    QTest::addColumn<int>("code");
    using Files = MinuteSpans;
    // Sizes follow from 30 KB per minute, the rate the test fills in, so 20 minutes give 600.
    QTest::newRow("before") << Files{{0, 20}} << Files{{0, 20}} << QList<uint32_t>{600} << 0;
    // The second file runs 40 minutes and holds 1200 KB. Cut at 12:30 it keeps 10 of the 40
    // minutes, so its size must shrink in proportion to 300.
    QTest::newRow("running on") << Files{{0, 20}, {20, 60}} << Files{{0, 20}, {20, 30}} << QList<uint32_t>{600, 300}
                                << 0;
    // A file ending exactly at the present is kept whole, while one starting a minute later is
    // dropped.
    QTest::newRow("after") << Files{{10, 30}, {31, 40}} << Files{{10, 30}} << QList<uint32_t>{600} << 0;
    // When the cut leaves no file, the result changes from 0 to kNoRecord, although the answer
    // itself came in as a success.
    QTest::newRow("all after") << Files{{40, 50}} << Files{} << QList<uint32_t>{} << int(DeviceRecordMainWgt::kNoRecord);
}

void TestPlayBackCtrlDlg::takingCutsWhatComesAfterThePresent()
{
    QFETCH(MinuteSpans, files);
    QFETCH(MinuteSpans, kept);
    QFETCH(QList<uint32_t>, sizes);
    QFETCH(int, code);
    const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0));
    // The empty size list and the year-only dates are placeholders; the loop below gives every
    // file its real start, end and size.
    auto set = Answer(0, files.size(), 2026, {});
    for (int i = 0; i < files.size(); ++i) {
        Nexa::TalRecordFile& file = set->pRecFiles[0].pFiles[i];
        file.stStartTime = SecsToDeviceTime(quint64(noon.addSecs(60 * files[i].first).toSecsSinceEpoch()));
        file.stEndTime = SecsToDeviceTime(quint64(noon.addSecs(60 * files[i].second).toSecsSinceEpoch()));
        file.nFileSizeKb = uint32_t(30 * (files[i].second - files[i].first));
    }
    // The present is handed in as seconds since the epoch, here 12:30, so the outcome does not
    // depend on the clock of the machine.
    std::unique_ptr<Nexa::QueryRecFileSet> taken(
        PlayBackCtrlDlg::TakeAnswer(set.get(), noon.addSecs(30 * 60).toSecsSinceEpoch()));
    const Nexa::RecFiles& channel = taken->pRecFiles[0];
    QCOMPARE(channel.nResult, code);
    // Must come before the loop: a failed QCOMPARE leaves the function, so the loop does not read
    // past the files that remain.
    QCOMPARE(channel.nRecordCount, kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        QCOMPARE(qint64(DeviceTimeToSecs(channel.pFiles[i].stStartTime)),
                 noon.addSecs(60 * kept[i].first).toSecsSinceEpoch());
        QCOMPARE(qint64(DeviceTimeToSecs(channel.pFiles[i].stEndTime)),
                 noon.addSecs(60 * kept[i].second).toSecsSinceEpoch());
        QCOMPARE(channel.pFiles[i].nFileSizeKb, sizes[i]);
    }
}

void TestPlayBackCtrlDlg::noticesFollowTheSideAndTypeShown()
{
    // Declared before the host so that it is destroyed after it; locals go in reverse order. The
    // other tests that build a host keep the same order.
    KorvaneTestEnv env;
    PlayBackCtrlDlg host;
    QSignalSpy records(&host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QSignalSpy pictures(&host, &PlayBackCtrlDlg::SignalQueryPictureNotify);
    QSignalSpy over(&host, &PlayBackCtrlDlg::SignalQueryOver);
    struct Row
    {
        int source;
        int type;
        int records;
        int pictures;
    };
    // Source 0 gives a record notice for type 0 and a picture notice for type 1. Source 1 gives
    // neither, whatever the type.
    const Row rows[] = {{0, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    int answers = 0;
    for (const Row& row : rows) {
        host.OnChangeSource(row.source);
        host.OnChangeQueryType(row.type);
        // Cleared after the switch, so that a notice caused by switching would not be counted as
        // one for the answer.
        records.clear();
        pictures.clear();
        auto set = Answer(0, 1, 2024, {10});
        QCOMPARE(host.OnQueryRecordResult(set.get(), 0, 1), 0);
        ++answers;
        QCOMPARE(records.count(), row.records);
        QCOMPARE(pictures.count(), row.pictures);
        // This spy is not cleared between rows, so it must reach 1, 2, 3 and 4: the end of the
        // query is told even where neither notice is given.
        QCOMPARE(over.count(), answers);
        Nexa::QueryRecFileSet* kept = host.GetQueryResult();
        // The host must hold a set object of its own, since the one passed in is released at the
        // end of each round.
        QVERIFY(kept != nullptr && kept != set.get());
        if (row.pictures == 1) {
            // The variant holds a pointer to the set, and constData() gives the address of that
            // pointer. Hence the cast to a pointer to a pointer and the single dereference.
            QCOMPARE(*static_cast<Nexa::QueryRecFileSet_t* const*>(pictures.at(0).at(0).constData()), kept);
            QCOMPARE(pictures.at(0).at(1).toBool(), true);
            // The device picture page in its slot lists the answer.
            QCOMPARE(host.GetDevicePictureWgt()->Pictures().size(), size_t(1));
        }
    }
}

void TestPlayBackCtrlDlg::searchOfTheRecorderReachesTheHostAsItsOwnAnswer()
{
    RecordQuerySite site(kSite, {{"Dock Recorder", "10.8.0.5", "admin"}});
    QVERIFY(site.Ready());
    const qint64 recorder = site.Device("Dock Recorder");
    PlayBackCtrlDlg host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QueryRecordCtrl* panel = host.GetQueryRecordCtrl();
    // The query panel takes the left 200 pixels over the full height; the pages start at x 200, as
    // the page test checks.
    QCOMPARE(panel->geometry(), QRect(0, 0, 200, 800));
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    // The recorder's row appears in the tree some time after the host is shown, and a click needs
    // a valid check box rectangle, so wait for it.
    QTRY_VERIFY(TreeCheckBox::Shown(tree->GetTreeCtrl(), 2, recorder).isValid());
    QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 2, recorder));
    QCOMPARE(tree->CheckedChannels().size(), 4);

    QSignalSpy records(&host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    auto* search = Child<QAbstractButton>(panel->m_pQueryDeviceRecord->GetQueryCondition(), "btnSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    // The button is hidden as soon as the search starts and comes back at its end, which makes its
    // visibility the sign of a running query.
    QVERIFY(!search->isVisible());
    // One notice covers the whole search, not one per channel, although four channels are asked.
    QTRY_COMPARE(records.count(), 1);
    // The end of the query reaches the form on the GUI thread.
    QTRY_VERIFY(search->isVisible());
    const Nexa::QueryRecFileSet* kept = host.GetQueryResult();
    QVERIFY(kept != nullptr);
    QCOMPARE(kept->nChannelCount, 4);
    for (int i = 0; i < 4; ++i) {
        // The answers must stand in channel order: entry i belongs to channel i of the recorder.
        QCOMPARE(QString::fromUtf8(kept->pRecFiles[i].szCameraId), RecordQuerySite::ChannelId(recorder, i));
        QCOMPARE(kept->pRecFiles[i].nResult, 0);
        QVERIFY(kept->pRecFiles[i].nRecordCount > 0);
    }

    // The record page cleared the tree's checks with the answer; a second search of the channels replaces
    // the answer kept.
    QTRY_COMPARE(tree->CheckedChannels().size(), 0);
    // The wait above matters: a click on a box that is still checked would clear it, and the
    // second search would have no channels.
    QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 2, recorder));
    QTest::mouseClick(search, Qt::LeftButton);
    QTRY_COMPARE(records.count(), 2);
    QTRY_VERIFY(search->isVisible());
    QVERIFY(host.GetQueryResult() != nullptr);
    // Still 4 and not 8, so the new answer is not added to the first. The set is fetched again
    // because the earlier pointer belongs to the answer that was replaced.
    QCOMPARE(host.GetQueryResult()->nChannelCount, 4);
}

void TestPlayBackCtrlDlg::sourceAndTypeChooseThePage()
{
    KorvaneTestEnv env;
    PlayBackCtrlDlg host;
    host.resize(900, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Indexed by source first and type second, the same numbers that OnChangeSource and
    // OnChangeQueryType take.
    QWidget* const pages[2][2] = {{host.GetDeviceRecordWgt(), host.GetDevicePictureWgt()},
                                  {host.GetLocalRecordWgt(), host.GetLocalPictureWgt()}};
    // Collects every visible page instead of asking for the expected one, so two pages shown at
    // once make the comparison fail.
    const auto shownPage = [&]() {
        QList<QWidget*> shown;
        for (auto& row : pages)
            for (QWidget* page : row)
                if (page->isVisible())
                    shown << page;
        return shown;
    };
    QCOMPARE(shownPage(), QList<QWidget*>{pages[0][0]});
    // Counting down makes the first step a real change of source, and leaves source 0 with type 1
    // chosen at the end, which the last check relies on.
    for (int source = 1; source >= 0; --source) {
        for (int type = 0; type < 2; ++type) {
            host.OnChangeSource(source);
            host.OnChangeQueryType(type);
            QCOMPARE(shownPage(), QList<QWidget*>{pages[source][type]});
            // The page fills what the query panel leaves: 900 - 200 = 700 wide and the full 600
            // high.
            QCOMPARE(pages[source][type]->geometry(), QRect(200, 0, 700, 600));
        }
    }
    // A value outside the choices changes nothing.
    host.OnChangeSource(2);
    QCOMPARE(shownPage(), QList<QWidget*>{pages[0][1]});
}

void TestPlayBackCtrlDlg::exportHelpers()
{
    QCOMPARE(GetRecordFileSuffix(0), QStringLiteral(".vrx"));
    QCOMPARE(GetRecordFileSuffix(1), QStringLiteral(".avi"));
    QCOMPARE(GetRecordFileSuffix(2), QStringLiteral(".asf"));
    // 0 to 2 have a suffix; the next value gives an empty string.
    QCOMPARE(GetRecordFileSuffix(3), QString());
    // Backslashes become slashes, and the separator already at the end is not doubled. The next
    // line shows one being added where the folder has none.
    QCOMPARE(JoinPath(QStringLiteral("C:\\Export\\"), QStringLiteral("a.vrx")), QStringLiteral("C:/Export/a.vrx"));
    QCOMPARE(JoinPath(QStringLiteral("/data/out"), QStringLiteral("a.vrx")), QStringLiteral("/data/out/a.vrx"));

    KorvaneTestEnv env;
    QTemporaryDir work;
    QTemporaryDir target;
    const QString previous = QDir::currentPath();
    // The player is looked for relative to the current directory, so the test moves into an empty
    // folder of its own. The setting holds for the whole process and is put back at the end.
    QDir::setCurrent(work.path());
    const QString folder = target.path() + QStringLiteral("\\");
    // The player program does not ship: nothing is copied and the export is told so.
    QVERIFY(!CopyExportPlayer(folder));
    QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
    // Where one is installed beside the program it is copied once, and a copy already there is kept.
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Player")));
    QVERIFY(TestFiles::WriteAll(work.filePath(QStringLiteral("Player/Viewer_Eng.exe")), "player"));
    QVERIFY(CopyExportPlayer(folder));
    QVERIFY(TestFiles::WriteAll(work.filePath(QStringLiteral("Player/Viewer_Eng.exe")), "newer"));
    // Keeping the copy that is already there still counts as success, so the answer is true again.
    // The bytes read below must be "player" and not "newer".
    QVERIFY(CopyExportPlayer(folder));
    QFile copied(target.filePath(QStringLiteral("Viewer_Eng.exe")));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("player"));
    QDir::setCurrent(previous);
}

void TestPlayBackCtrlDlg::pictureLoadersGoWithTheHost()
{
    KorvaneTestEnv env;
    // On the heap, so that the host can be destroyed in the middle of the test while the loaders
    // are watched.
    std::unique_ptr<PlayBackCtrlDlg> host(new PlayBackCtrlDlg);
    // QPointer turns null when the thread object is deleted, so the loaders can be checked after
    // the host is gone without touching freed memory.
    const QPointer<PicLoadThread> records = PicLoadThread::GetPicLoadThread(0);
    const QPointer<PicLoadThread> pictures = PicLoadThread::GetPicLoadThread(1);
    QVERIFY(records && pictures && records->isRunning());
    // A face strip of a trait dialog still waits for its picture while the module goes.
    const QPointer<PicLoadThread> traits = PicLoadThread::GetLoaderThread(3);
    const QPointer<PicLoadThread> faces = PicLoadThread::GetLoaderThread(4);
    const QString path = env.ConfigDir() + QStringLiteral("/face.png");
    QImage face(120, 150, QImage::Format_RGB32);
    face.fill(Qt::darkYellow);
    QVERIFY(face.save(path, "PNG"));
    QGraphicsDelayLoadPixItem waiting(4, nullptr);
    waiting.SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    // Asked for just before the host goes, so the picture can arrive later only if loader 4
    // survives the reset.
    QCOMPARE(waiting.LoadPicture(path), 0);
    host.reset();
    QVERIFY(records.isNull());
    QVERIFY(pictures.isNull());
    QVERIFY(traits && faces && faces->isRunning());
    // Asking again must give the same thread, not a new one started in place of a lost one.
    QCOMPARE(PicLoadThread::GetLoaderThread(4), faces.data());
    // The image is 120 wide and is shown 1.6 times larger, at 192. The wait runs the event loop
    // until the picture has arrived.
    QTRY_COMPARE(waiting.pixmap().width(), 192);
    // A later page gets fresh loaders.
    PicLoadThread* again = PicLoadThread::GetPicLoadThread(0);
    QVERIFY(again && again->isRunning());
    // No host is left at this point to take the new loader with it, so the test ends it itself.
    PicLoadThread::DestroyPicLoadThreads();
}

// QTEST_MAIN creates the application object that widgets need before the slots run. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPlayBackCtrlDlg)
#include "tst_playbackctrldlg.moc"
