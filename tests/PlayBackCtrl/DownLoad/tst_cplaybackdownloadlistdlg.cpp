/*
 * Runs the download list through whole downloads from the simulated recorder and checks what an
 * operator would notice: rows and their numbers, states, notices, sizes and the files on disk. A
 * fresh fixture is built before each test and destroyed after it, so tests do not build on one
 * another. A test queues tasks and then waits in QTRY macros, whose event loop lets the list start
 * transfers and take in reports until rows move from the downloading model to the downloaded one.
 * Faults, a slower transfer rate and a substituted clock bring about failures, stalls and pauses
 * at chosen moments.
 */
#include <QtTest>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"
#include "downloadlistfixture.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "media/vrxreader.h"
#include "vrxfixture.h"
#include "wkl/dmutex.h"

using Nexa::PlayBackCtrl_DownLoad_InfoPtr;

namespace {
// Receives what the list asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by name through the meta-object system, so it has to remain a
    // slot that takes a QUrl.
    void Open(const QUrl& url) { urls.append(url); }
};

// The largest number of downloads the list had running at once while it was watched.
class RunningWatch : public QObject
{
public:
    // Samples every 5 ms, and only while an event loop runs, so a peak shorter than one tick can
    // be missed.
    explicit RunningWatch(CPlayBackDownLoadlistDlg* list) : m_list(list) { startTimer(5); }
    int most = 0;

protected:
    void timerEvent(QTimerEvent*) override { most = std::max(most, m_list->CountRunningDownloads()); }

private:
    CPlayBackDownLoadlistDlg* m_list;
};

int StateOf(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    return task->nState;
}
} // namespace

class TestDownloadList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fiveChannelsTwoAtATime();
    void oneChannelNeverTwiceAtOnce();
    void byTimeTaskOfSeveralSegments();
    void pauseAndResumeFromTheRowAndTheBatchButtons();
    void endReportRightAfterPauseFinishesTheRow();
    void failedDownloadIsRedownloaded();
    void redownloadOfAStartedRowStopsItsEarlierTransfer();
    void stallFailsAfterTenSecondsOnlyWhileTheDeviceIsOnline();
    void refusedStartAndRequeuedFileReplacesTheFailedRow();
    void downloadedRowsDeleteTheirFilesAndTheSizeFollows();
    void openFolderOpensTheFolder();
    void rowWidgets();
    void newRowShowsItsButtonsAndTheWholeSize();
    void mp4DownloadEndsAsAPlayableExportedFile();
    void deletingAConvertingRowCancelsItsExport();

private:
    std::unique_ptr<DownloadListFixture> f;
};

void TestDownloadList::init()
{
    f.reset(new DownloadListFixture);
    // A failed check in init() makes Qt Test skip the test function, so the tests can rely on a
    // logged-in recorder.
    QVERIFY(f->deviceId > 0);
}

void TestDownloadList::cleanup()
{
    // Runs after a failed test too, so the fixture's destructor still resets the shared singletons
    // before the next one.
    f.reset();
}

// Five different channels are used so that only the limit of two can hold a task back, not the
// rule of one download per channel.
void TestDownloadList::fiveChannelsTwoAtATime()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    QCOMPARE(list.MaxDownloadNum(), 2);
    QList<PlayBackCtrl_DownLoad_InfoPtr> tasks;
    for (int channel = 0; channel < 5; ++channel) {
        const qint64 hour = DownloadListFixture::WholeHour(channel);
        tasks << f->QueueSpan(channel, {{hour, hour + 20}}, QStringLiteral("ch%1.vrx").arg(channel));
    }
    QCOMPARE(list.DownloadingModel()->rowCount(), 5);
    // Created before the first wait, so that the very first starts are sampled as well.
    RunningWatch watch(&list);

    // The first check starts two; the others wait.
    QTRY_COMPARE(list.CountRunningDownloads(), 2);
    QCOMPARE(StateOf(tasks[0]), int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    QCOMPARE(StateOf(tasks[1]), int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    // An id of -1 means that no download has been started for the task yet.
    for (int i = 2; i < 5; ++i)
        QCOMPARE(tasks[i]->nDownloadId, -1);

    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 5, 30000);
    // More than 2 would break the limit, and less would mean that a free place was left unused.
    QCOMPARE(watch.most, 2);
    QCOMPARE(list.DownloadingModel()->rowCount(), 0);
    QVERIFY(!list.HasRunningDownloads());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(StateOf(tasks[i]), int(Nexa::DOWNLOAD_TASK_FINISHED));
        QVERIFY(QFileInfo(f->Path(QStringLiteral("ch%1.vrx").arg(i))).size() > 0);
        // Column 0 numbers the rows from 1 in list order. It says nothing about the channel, as
        // tasks may finish in another order than they were queued.
        QCOMPARE(list.DownloadedModel()->item(i, 0)->text(), QString::number(i + 1));
    }
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("ch0.vrx Download finished!")));
}

// The spans 0-20 and 100-120 do not overlap and the limit would allow both downloads, so the
// shared channel is the only reason for the second to wait.
void TestDownloadList::oneChannelNeverTwiceAtOnce()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    const qint64 hour = DownloadListFixture::WholeHour(3);
    const auto first = f->QueueSpan(3, {{hour, hour + 20}}, QStringLiteral("a.vrx"));
    const auto second = f->QueueSpan(3, {{hour + 100, hour + 120}}, QStringLiteral("b.vrx"));
    // Once set, the flag stays set, so an overlap seen in any 5 ms sample still fails the check at
    // the end.
    bool together = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        together = together || (first->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING &&
                                second->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING);
    });
    probe.start(5);
    QTRY_COMPARE(first->nState, int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    QCOMPARE(second->nDownloadId, -1);
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 2, 20000);
    QVERIFY(!together);
}

// Segments of 4 and 6 seconds with a gap between them make one task, one row and one file.
void TestDownloadList::byTimeTaskOfSeveralSegments()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    const qint64 hour = DownloadListFixture::WholeHour(1);
    const auto task = f->QueueSpan(1, {{hour + 10, hour + 14}, {hour + 30, hour + 36}}, QStringLiteral("cut.vrx"));
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 1, 20000);
    QCOMPARE(task->nProgress, 100);
    // The row shows the span and the size the page gave.
    const auto text = [&](int column) { return list.DownloadedModel()->item(0, column)->text(); };
    QCOMPARE(text(1), QDateTime::fromSecsSinceEpoch(hour + 10).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(text(2), QDateTime::fromSecsSinceEpoch(hour + 36).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(text(3), QString::number(task->nFileSize));

    Media::VrxReader reader;
    QVERIFY(reader.Open(f->Path(QStringLiteral("cut.vrx"))));
    QImage frame;
    int64_t time = 0;
    QList<int64_t> times;
    while (reader.ReadFrame(&frame, &time))
        times.append(time);
    // 4 + 6 recorded seconds at 25 frames per second make 250 frames; the gap from 14 to 30 adds
    // none.
    QCOMPARE(times.size(), 10 * 25);
    QCOMPARE(times.first(), (hour + 10) * 1000);
    // Frames keep their recorded time across the cut: the second segment begins at second 30
    // instead of following on from 14, and second 20, inside the gap, does not occur.
    QVERIFY(times.contains((hour + 30) * 1000));
    QVERIFY(!times.contains((hour + 20) * 1000));
}

void TestDownloadList::pauseAndResumeFromTheRowAndTheBatchButtons()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    // At twice the recording's rate the 60-second span lasts about half a minute, which leaves
    // time for all the clicks below before the row finishes.
    f->download->SetTransferRate(2 * Sim::RecordBytesPerSecond());
    const qint64 hour = DownloadListFixture::WholeHour(2);
    const auto task = f->QueueSpan(2, {{hour, hour + 60}}, QStringLiteral("p.vrx"));
    list.show();
    QTRY_VERIFY(task->nCurrentSize > 0);
    DownloadOperatorWidget* operation = list.OperatorOfRow(0);
    // isVisible() is true only when the parent windows are shown too, which is why the list is
    // shown first.
    QTRY_VERIFY(operation->btnPause->isVisible());

    QTest::mouseClick(operation->btnPause, Qt::LeftButton);
    // The click is handled before mouseClick returns, so the new state is compared without
    // waiting.
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_PAUSED));
    QVERIFY(operation->btnDownload->isVisible());
    // One button serves two purposes: its tooltip reads "Download" on a paused row and
    // "Redownload" on a failed one.
    QCOMPARE(operation->btnDownload->toolTip(), QStringLiteral("Download"));
    QCOMPARE(list.CountRunningDownloads(), 1);   // a paused download keeps its place

    QTest::mouseClick(operation->btnDownload, Qt::LeftButton);
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    const uint64_t resumedAt = task->nCurrentSize;
    // The state alone would not show that data flows again; growth beyond the size at the moment
    // of resuming does.
    QTRY_VERIFY(task->nCurrentSize > resumedAt);

    // The batch buttons act on the checked rows, and say so when none fits.
    QPushButton* batchPause = list.findChild<QPushButton*>(QStringLiteral("btnPause"));
    QPushButton* batchStart = list.findChild<QPushButton*>(QStringLiteral("btnStart"));
    // No row is checked and the only task is running, so there is nothing to start and the notice
    // must appear.
    QTest::mouseClick(batchStart, Qt::LeftButton);
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("Please select one or more pause items!")));
    list.DownloadingModel()->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(batchPause, Qt::LeftButton);
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_PAUSED));
    QTest::mouseClick(batchStart, Qt::LeftButton);
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    list.DownloadingModel()->item(0, 0)->setCheckState(Qt::Unchecked);
    // The task is running, but its row is no longer checked, so the batch button must leave it
    // alone and show its notice.
    QTest::mouseClick(batchPause, Qt::LeftButton);
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("Please select one or more downloading items!")));
}

void TestDownloadList::endReportRightAfterPauseFinishesTheRow()
{
    CPlayBackDownLoadlistDlg* list = f->list.get();
    const qint64 hour = DownloadListFixture::WholeHour(3);
    const auto task = f->QueueSpan(3, {{hour, hour + 20}}, QStringLiteral("late.vrx"));

    // The operator presses Pause as the last picture is written: the click reaches the list between the
    // last progress and the end report. The hook holds only what outlives the component's threads.
    const auto stateAtPause = std::make_shared<std::atomic<int>>(-1);
    f->page.beforeProgress = [list, task, stateAtPause](int percent) {
        // Ordinary progress is 0 or more. The negative value marks the last progress report before
        // the end report, and only that one sets off the click.
        if (percent >= 0)
            return;
        // The click is posted to the same object as the reports, and Qt delivers such events in
        // the order they were posted: click, last progress, end report. Calling the button
        // directly would touch a widget from the component's thread.
        QMetaObject::invokeMethod(
            list,
            [list, task, stateAtPause] {
                if (DownloadOperatorWidget* operation = list->OperatorOfRow(0)) {
                    operation->btnPause->click();
                    *stateAtPause = task->nState;
                }
            },
            Qt::QueuedConnection);
    };
    list->show();
    QTRY_COMPARE_WITH_TIMEOUT(list->DownloadedModel()->rowCount(), 1, 15000);
    // A value of -1 would mean that the click never ran. PAUSED proves that the end report met a
    // paused row and still finished it.
    QCOMPARE(stateAtPause->load(), int(Nexa::DOWNLOAD_TASK_PAUSED));
    QCOMPARE(list->DownloadingModel()->rowCount(), 0);
    QCOMPARE(StateOf(task), int(Nexa::DOWNLOAD_TASK_FINISHED));
    QCOMPARE(task->nProgress, 100);
    // A paused download keeps its place, so finishing one has to release that place.
    QVERIFY(!list->HasRunningDownloads());
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("late.vrx Download finished!")));
}

void TestDownloadList::failedDownloadIsRedownloaded()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_REPORT_FAILURE);
    const qint64 hour = DownloadListFixture::WholeHour(4);
    const auto task = f->QueueSpan(4, {{hour, hour + 20}}, QStringLiteral("r.vrx"));
    QTRY_COMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_FAILED));
    // Kept so that the last check can tell a new download from a continuation of the failed one.
    const int failedId = task->nDownloadId;
    QVERIFY(list.BarOfRow(0)->IsErrorShown());
    DownloadOperatorWidget* operation = list.OperatorOfRow(0);
    QCOMPARE(operation->btnDownload->toolTip(), QStringLiteral("Redownload"));
    QCOMPARE(task->nCurrentSize, uint64_t(0));
    QVERIFY(!list.HasRunningDownloads());

    // The fault is lifted before the click, otherwise the new attempt would fail in the same way.
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_NONE);
    list.show();
    QTRY_VERIFY(operation->btnDownload->isVisible());
    QTest::mouseClick(operation->btnDownload, Qt::LeftButton);
    QCOMPARE(f->page.confirmations, 1);
    // Redownloading does not start the transfer itself: the task goes back to waiting and a later
    // check of the list starts it.
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_WAITING));
    QVERIFY(!list.BarOfRow(0)->IsErrorShown());
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 1, 20000);
    QVERIFY(task->nDownloadId != failedId);
}

void TestDownloadList::redownloadOfAStartedRowStopsItsEarlierTransfer()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    // With this fault a transfer is accepted and delivers its first data, then stops growing, so
    // the row counts as started while its progress is still 0.
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_STALL);
    const qint64 hour = DownloadListFixture::WholeHour(5);
    const auto task = f->QueueSpan(5, {{hour, hour + 60}}, QStringLiteral("s.vrx"));
    QTRY_COMPARE(list.BarOfRow(0)->Stage(), 1);   // accepted, and its first data came
    QCOMPARE(task->nProgress, 0);
    QCOMPARE(f->download->GetActiveDownloadCount(), 1);

    f->download->SetFault(Nexa::DOWNLOAD_FAULT_NONE);
    list.show();
    DownloadOperatorWidget* operation = list.OperatorOfRow(0);
    // Calls click() directly, so the button's handler runs whether or not the button is on view in
    // a row that is downloading.
    QMetaObject::invokeMethod(operation->btnDownload, "click");
    // The stalled transfer is gone before the file is written again.
    QCOMPARE(f->download->GetActiveDownloadCount(), 0);
    {
        // The component's threads use this list too, so it is read under its lock. The block
        // releases the lock before the wait below, during which the component has to work.
        wkl::DAutoLock lock(f->download->GetTaskLock());
        QVERIFY(f->download->GetDownloadingTasks().empty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 1, 30000);
    Media::VrxReader reader;
    QVERIFY(reader.Open(f->Path(QStringLiteral("s.vrx"))));
    // The file starts at the first requested second, so the new transfer wrote it from the
    // beginning.
    QCOMPARE(reader.StartTimeMs(), hour * 1000);
}

void TestDownloadList::stallFailsAfterTenSecondsOnlyWhileTheDeviceIsOnline()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_STALL);
    // Each check of a running download reads the clock once.
    const auto checks = std::make_shared<int>(0);
    // The list keeps this function after the test has returned, so the counter is shared rather
    // than captured by reference.
    list.SetClock([checks, this] {
        ++*checks;
        return f->now.load();
    });
    // The counter rises in the middle of a check, when the clock is read. Two more reads therefore
    // prove that at least one check has run to its end since the call.
    const auto twoMoreChecks = [checks] {
        const int seen = *checks;
        return QTest::qWaitFor([&] { return *checks >= seen + 2; });
    };
    const qint64 hour = DownloadListFixture::WholeHour(6);
    const auto online = f->QueueSpan(6, {{hour, hour + 600}}, QStringLiteral("online.vrx"));
    QTRY_COMPARE(list.BarOfRow(0)->Stage(), 1);
    QVERIFY(twoMoreChecks());   // the growth is recorded at the clock's time
    // The limit must be exceeded, not just reached: with growth recorded at 1700000000, the task
    // is still downloading at 1700000010 and fails at 1700000011.
    f->now += 10;
    QVERIFY(twoMoreChecks());
    QCOMPARE(online->nState, int(Nexa::DOWNLOAD_TASK_DOWNLOADING));
    f->now += 1;
    QTRY_COMPARE(online->nState, int(Nexa::DOWNLOAD_TASK_FAILED));
    QVERIFY(list.BarOfRow(0)->IsErrorShown());
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("online.vrx download failed!")));
    // Failing the row must stop the stalled transfer as well, not just mark the row.
    QCOMPARE(f->download->GetActiveDownloadCount(), 0);

    // A device that went away fails at the first check without growth, the clock standing still.
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_NONE);
    // At the recording's own rate 600 seconds of video take about ten minutes, so the transfer is
    // sure to be unfinished when the recorder goes away.
    f->download->SetTransferRate(Sim::RecordBytesPerSecond());
    const qint64 recorded = DownloadListFixture::WholeHour(7);
    const auto offline = f->QueueSpan(7, {{recorded, recorded + 600}}, QStringLiteral("offline.vrx"));
    QTRY_VERIFY(offline->nCurrentSize > 0);
    Sim::Site::Instance()->SetOnline(DownloadListFixture::kSerial, false);
    // The device manager notices the lost recorder only after a while, and the failure can be
    // expected only once it reports the device offline.
    QTRY_VERIFY_WITH_TIMEOUT(!DownloadListFixture::Devices()->IsDeviceOnline(f->deviceId), 10000);
    QTRY_COMPARE(offline->nState, int(Nexa::DOWNLOAD_TASK_FAILED));
}

void TestDownloadList::refusedStartAndRequeuedFileReplacesTheFailedRow()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_REFUSE_START);
    const qint64 hour = DownloadListFixture::WholeHour(8);
    const auto refused = f->QueueSpan(8, {{hour, hour + 20}}, QStringLiteral("x.vrx"));
    QTRY_COMPARE(refused->nState, int(Nexa::DOWNLOAD_TASK_FAILED));
    QVERIFY(list.BarOfRow(0)->IsErrorShown());
    QVERIFY(!list.OperatorOfRow(0)->btnDownload->isVisible());
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("x.vrx download failed!")));
    // A failed task no longer counts as active, so it does not keep its channel occupied.
    QVERIFY(!list.HasActiveTimeTask(QString::fromStdString(f->ChannelId(8))));

    // The row holds the task in column 0 only once started; a refused one keeps it in its kind's column.
    f->download->SetFault(Nexa::DOWNLOAD_FAULT_NONE);
    f->QueueSpan(9, {{hour, hour + 20}}, QStringLiteral("y.vrx"));
    QCOMPARE(list.DownloadingModel()->rowCount(), 2);
    QCOMPARE(list.DownloadingModel()->item(1, 0)->text(), QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 1, 20000);
    // The finished row has left the list, and the failed one stays behind as number 1.
    QCOMPARE(list.DownloadingModel()->item(0, 0)->text(), QStringLiteral("1"));

    // The refused file queued again takes the place of its failed row, and the list empties once it is down.
    const auto again = f->QueueSpan(8, {{hour, hour + 20}}, QStringLiteral("x.vrx"));
    QCOMPARE(list.DownloadingModel()->rowCount(), 1);
    QCOMPARE(list.DownloadingModel()->item(0, 0)->text(), QStringLiteral("1"));
    // Two rows by now: y.vrx from before and x.vrx from its second attempt.
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 2, 20000);
    QCOMPARE(again->nState, int(Nexa::DOWNLOAD_TASK_FINISHED));
    QCOMPARE(list.DownloadingModel()->rowCount(), 0);
}

void TestDownloadList::downloadedRowsDeleteTheirFilesAndTheSizeFollows()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    QList<PlayBackCtrl_DownLoad_InfoPtr> tasks;
    for (int channel = 10; channel < 13; ++channel) {
        const qint64 hour = DownloadListFixture::WholeHour(channel);
        tasks << f->QueueSpan(channel, {{hour, hour + 10}}, QStringLiteral("d%1.vrx").arg(channel));
    }
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 3, 20000);
    list.show();
    QLabel* size = list.findChild<QLabel*>(QStringLiteral("m_labelDownloaded"));
    // The three spans are ten seconds each and so have the same size, which lets the total be
    // three times the first.
    QCOMPARE(size->text(), QStringLiteral("%1 KB").arg(3 * tasks[0]->nFileSize));

    QPushButton* exported = list.findChild<QPushButton*>(QStringLiteral("m_btnDownloaded"));
    QTest::mouseClick(exported, Qt::LeftButton);
    QVERIFY(list.DownloadedList()->isVisible());
    QVERIFY(!list.DownloadingList()->isVisible());
    QVERIFY(!list.findChild<QPushButton*>(QStringLiteral("btnPause"))->isVisible());

    QPushButton* remove = list.findChild<QPushButton*>(QStringLiteral("btnDelete"));
    // Nothing is checked yet, so the button must ask for a selection and delete nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("Please select one file!")));

    // The box beside "All" checks every row, and clears them again.
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(list.DownloadedList()->header());
    QVERIFY(header);
    QVERIFY(header->IsCheckBoxEnabled());
    // The check box is painted by the header itself and is no widget, so the test clicks its
    // position in the header's viewport.
    const QPoint box = header->CheckBoxRect().center();
    const auto checks = [&list] {
        QList<int> states;
        for (int row = 0; row < list.DownloadedModel()->rowCount(); ++row)
            states << list.DownloadedModel()->item(row, 0)->checkState();
        return states;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(checks(), QList<int>({Qt::Checked, Qt::Checked, Qt::Checked}));
    QCOMPARE(header->CheckBoxState(), Qt::Checked);
    QVERIFY(list.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/downloadlist-selectall.png")));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(checks(), QList<int>({Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));

    // Two adjacent checked rows go with their files; the operator confirmed once.
    list.DownloadedModel()->item(0, 0)->setCheckState(Qt::Checked);
    list.DownloadedModel()->item(1, 0)->setCheckState(Qt::Checked);
    // Emptied first, so that the count below covers this deletion alone: one question for two
    // rows.
    f->env.Boxes().Clear();
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(f->env.Boxes().Shown().size(), 1);
    QCOMPARE(f->env.Boxes().LastText(), QStringLiteral("Are you sure to delete the selected downloaded items and remove files?"));
    QCOMPARE(list.DownloadedModel()->rowCount(), 1);
    QVERIFY(!QFile::exists(f->Path(QStringLiteral("d10.vrx"))));
    QVERIFY(!QFile::exists(f->Path(QStringLiteral("d11.vrx"))));
    QVERIFY(QFile::exists(f->Path(QStringLiteral("d12.vrx"))));
    // The remaining row was number 3 and is renumbered to 1.
    QCOMPARE(list.DownloadedModel()->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(size->text(), QStringLiteral("%1 KB").arg(tasks[2]->nFileSize));
    {
        wkl::DAutoLock lock(f->download->GetTaskLock());
        // The component keeps its own list of finished tasks, which must shrink together with the
        // rows.
        QCOMPARE(int(f->download->GetDownloadedTasks().size()), 1);
    }
    // The result is -2 for a task among the downloaded rows and 0 for one that the list no longer
    // holds.
    QCOMPARE(list.CheckTaskExists(tasks[2]), -2);
    QCOMPARE(list.CheckTaskExists(tasks[0]), 0);

    // A cancelled confirmation keeps the row and its file.
    f->env.Boxes().QueueAnswer(8192);
    // The queued answer serves one question only: the first click is refused, and the second,
    // without a queued answer, deletes. The argument true picks the row from the downloaded list.
    QTest::mouseClick(list.OperatorOfRow(0, true)->btnDelete, Qt::LeftButton);
    QCOMPARE(list.DownloadedModel()->rowCount(), 1);
    QTest::mouseClick(list.OperatorOfRow(0, true)->btnDelete, Qt::LeftButton);
    QCOMPARE(list.DownloadedModel()->rowCount(), 0);
    QVERIFY(!QFile::exists(f->Path(QStringLiteral("d12.vrx"))));
    QCOMPARE(size->text(), QStringLiteral("0 KB"));
}

void TestDownloadList::openFolderOpensTheFolder()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    const qint64 hour = DownloadListFixture::WholeHour(13);
    f->QueueSpan(13, {{hour, hour + 10}}, QStringLiteral("folder/o.vrx"));
    // The folder is created here because QueueSpan only composes the path and does not make
    // directories.
    QDir().mkpath(f->Path(QStringLiteral("folder")));
    f->list->show();
    QTest::mouseClick(f->list->OperatorOfRow(0)->btnOpenFolder, Qt::LeftButton);
    // Unregistered before the comparison, because a failing QCOMPARE returns at once and would
    // leave the handler registered for an object that is about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(f->Path(QStringLiteral("folder")))}));
}

void TestDownloadList::rowWidgets()
{
    QDownloadingProgressBar bar;
    bar.SetProgress(40);
    bar.SetProgress(150);
    bar.SetProgress(-1);
    // The values 150 and -1 are ignored, not clamped: the bar stays at 40 instead of jumping to
    // 100 or 0.
    QCOMPARE(bar.GetProgress(), 40);
    bar.SetFinished(false);
    // The bar counts as finished even though false was passed, so the argument does not decide
    // that.
    QVERIFY(bar.IsFinished());
    QVERIFY(!bar.IsErrorShown());
    bar.SetFinished(true);
    bar.ShowBar(true);
    QVERIFY(bar.IsErrorShown());
    bar.ShowBar(false);
    QVERIFY(!bar.IsErrorShown());
    // Hiding the error leaves the bar finished; the two states are independent.
    QVERIFY(bar.IsFinished());

    DownloadOperatorWidget operation;
    QSignalSpy deleted(&operation, &DownloadOperatorWidget::SignalDelete);
    QTest::mouseClick(operation.btnDelete, Qt::LeftButton);
    QCOMPARE(deleted.takeFirst().at(0).toString(), QString());
    // isHidden() is used because isVisible() would be false for every button in a widget that was
    // never shown, and so would prove nothing.
    QVERIFY(operation.btnPause->isHidden());
    QVERIFY(operation.btnDownload->isHidden());
}

// With the client's theme on, a new row's Operation cell shows its delete and open-folder pictures, and the
// size summary is wide enough for its whole text.
void TestDownloadList::newRowShowsItsButtonsAndTheWholeSize()
{
    // The client runs in its program folder, where the skin's relative paths lead.
    QDir::setCurrent(f->env.ProgramDir());
    QFile theme(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(theme.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
    // The pointer owns nothing. Its deleter runs even for null, so the style sheet, which applies
    // to the whole application, is removed on every way out, including a failed check.
    const std::shared_ptr<void> plain(nullptr, [](void*) { qApp->setStyleSheet(QString()); });
    CPlayBackDownLoadlistDlg& list = *f->list;
    const qint64 hour = DownloadListFixture::WholeHour(0);
    f->QueueSpan(0, {{hour, hour + 20}}, QStringLiteral("shown.vrx"));
    list.show();
    DownloadOperatorWidget* operation = list.OperatorOfRow(0);
    QVERIFY(operation != nullptr);
    QTRY_VERIFY(operation->isVisible());
    const QImage cell = operation->grab().toImage();
    for (QPushButton* button : {operation->btnDelete, operation->btnOpenFolder}) {
        QVERIFY(button->isVisible());
        QVERIFY(operation->rect().contains(button->geometry()));
        // The button draws its picture: its area is not one flat colour.
        const QImage face = cell.copy(button->geometry());
        // A button without its picture would be filled with a single colour, so a second colour
        // shows that something was drawn on it.
        QSet<QRgb> colours;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                colours.insert(face.pixel(x, y));
        QVERIFY2(colours.size() > 1, qPrintable(button->objectName()));
    }

    // A window built under the theme, as the record page builds it, shows "0 KB" whole once shown.
    QWidget page;
    page.resize(800, 600);
    // Declared after its parent, so it is destroyed first and removes itself from the page; in the
    // reverse order the page would delete an object that lives on the stack.
    CPlayBackDownLoadlistDlg themed(&page);
    // An explicit hide keeps the list hidden when page.show() shows the page's children, so it
    // first appears at its own show() below.
    themed.hide();
    themed.raise();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    themed.show();
    themed.OnBnClickedRadioDownloading();
    auto* size = themed.findChild<QLabel*>(QStringLiteral("m_labelDownloaded"));
    QVERIFY(size != nullptr);
    QCOMPARE(size->text(), QStringLiteral("0 KB"));
    // The layout may settle only after some events, hence the wait. The label needs the width of
    // its text plus its margin on both sides.
    QTRY_VERIFY2(size->width() >= size->fontMetrics().horizontalAdvance(size->text()) + 2 * size->margin(),
                 qPrintable(QStringLiteral("%1 px for \"%2\"").arg(size->width()).arg(size->text())));
}

void TestDownloadList::mp4DownloadEndsAsAPlayableExportedFile()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    const qint64 hour = DownloadListFixture::WholeHour(2);
    // With format 32 the downloaded clip.vrx is converted, and the row that ends up in the
    // downloaded list stands for clip.mp4.
    const auto task = f->QueueSpan(2, {{hour, hour + 4}}, QStringLiteral("clip.vrx"), 32);
    // What the page offered for the clip, an estimate from the record query far above what the file holds.
    task->nFileSize = 899999;
    QTRY_COMPARE_WITH_TIMEOUT(list.DownloadedModel()->rowCount(), 1, 30000);
    QCOMPARE(list.DownloadingModel()->rowCount(), 0);
    QCOMPARE(task->nState, int(Nexa::DOWNLOAD_TASK_FINISHED));
    QVERIFY(!list.HasRunningDownloads());

    // The exported row and the exported size show the file as it is on disk.
    const qint64 bytes = QFileInfo(f->Path(QStringLiteral("clip.mp4"))).size();
    QVERIFY(bytes > 0);
    // Rounds up to whole kilobytes: 1024 bytes give 1 and 1025 give 2.
    const QString kilobytes = QString::number((bytes + 1023) / 1024);
    QCOMPARE(list.DownloadedModel()->item(0, 3)->text(), kilobytes);
    QCOMPARE(list.findChild<QLabel*>(QStringLiteral("m_labelDownloaded"))->text(), kilobytes + QStringLiteral(" KB"));

    // Only the converted file remains, and it plays the four recorded seconds.
    QVERIFY(!QFile::exists(f->Path(QStringLiteral("clip.vrx"))));
    const VrxFixture::Probe probe = VrxFixture::ProbeFile(f->Path(QStringLiteral("clip.mp4")));
    QVERIFY(probe.opened);
    QVERIFY(probe.hasVideo);
    // Four seconds are 4000 ms, and the length may differ by one frame at most.
    QVERIFY2(qAbs(probe.durationMs - 4000) <= VrxFixture::kFrameMs, qPrintable(QString::number(probe.durationMs)));
    // The notice names the converted file, not the clip.vrx that was queued.
    QVERIFY(f->NoticeTexts().contains(QStringLiteral("clip.mp4 Download finished!")));
}

void TestDownloadList::deletingAConvertingRowCancelsItsExport()
{
    CPlayBackDownLoadlistDlg& list = *f->list;
    QPlaybackMP4Convert* mp4 = QPlaybackMP4Convert::GetInstance();
    // The converter is shared and reports each of its jobs here, so the spy receives the result of
    // the held file as well as ours.
    QSignalSpy results(mp4, &QPlaybackMP4Convert::sgnConvertingResult);
    // A pipe holds the converter on a file queued before ours until the test writes to it, so our conversion
    // is still running (queued) when its row goes.
    const QString held = f->Path(QStringLiteral("held.vrx"));
    QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
    QVERIFY(mp4->AddVRXFile(held, QString()) >= 0);
    int writer = -1;   // opened once: every open end keeps the converter waiting
    QVERIFY(QTest::qWaitFor([&] {
        // A non-blocking open for writing fails until someone has the pipe open for reading, so
        // success proves that the converter has reached the held file and is waiting on it.
        writer = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));

    const qint64 hour = DownloadListFixture::WholeHour(2);
    const auto task = f->QueueSpan(2, {{hour, hour + 4}}, QStringLiteral("clip.vrx"), 32);
    // The task is finished as soon as its download is, but the row stays in the downloading list
    // at stage 2 until the conversion ends.
    QTRY_COMPARE_WITH_TIMEOUT(task->nState, int(Nexa::DOWNLOAD_TASK_FINISHED), 30000);
    QCOMPARE(list.DownloadingModel()->rowCount(), 1);
    QCOMPARE(list.BarOfRow(0)->Stage(), 2);
    QVERIFY(list.HasRunningDownloads());   // converting still counts
    // Removing the row must also cancel the export that is still queued for it.
    QVERIFY(list.RemoveRowFromDownloadingList(0));
    QVERIFY(!list.HasRunningDownloads());

    // Once the pipe is written and closed, the converter reads these bytes and then the end of the
    // file, so it leaves the held job and comes to ours.
    QCOMPARE(::write(writer, "abc", 3), ssize_t(3));
    ::close(writer);
    // Both jobs must report before the outcome is read, and a cancelled job reports as well.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
    QMap<QString, int> outcome;
    // Results are looked up by source path, argument 1, with the result code in argument 2, so the
    // order in which they arrive does not matter.
    for (const QList<QVariant>& result : results)
        outcome[result.at(1).toString()] = result.at(2).toInt();
    QCOMPARE(outcome.value(f->Path(QStringLiteral("clip.vrx"))), int(QPlaybackMP4Convert::ResultCancelled));
    QVERIFY(!QFile::exists(f->Path(QStringLiteral("clip.mp4"))));
    QCOMPARE(list.DownloadedModel()->rowCount(), 0);
    QCOMPARE(list.DownloadingModel()->rowCount(), 0);
}

// Classes with Q_OBJECT are declared in this source file, so the moc output has to be included
// below for their slots and test functions to be found.
QTEST_MAIN(TestDownloadList)
#include "tst_cplaybackdownloadlistdlg.moc"
