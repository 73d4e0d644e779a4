// The wall-window playback dialog against the simulated split decoder: the replay instance, a one-day
// search and its periods on the time bar by record type, the play buttons, seeking by a click on the bar,
// the speed steps and the volume, answers for another replay, and the page opening the dialog once a
// window plays back.

#include <memory>

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"
#include "PlayBackCtrl/Query/qcolorlabel.h"
#include "VideoWall/playbackcontroldlg.h"
#include "VideoWall/playbackmanager.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallspeedctrlbutton.h"
#include "VideoWall/videowallspeedctrlwidget.h"
#include "VideoWall/videowallstreamcombobox.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxvolumebutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxslider.h"
#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/meridlogicevents.h"
#include "sim/simrecords.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"

using namespace MeridLogic;

namespace {

// The window that init() switches to playback. The channel is used both for the window's source
// and for the expected records, so the two have to stay the same.
const char kScreen[] = "1";
constexpr int kWindow = 1;
constexpr int kChannel = 2;

// The notifier is one object for the whole program, so its history spans tests; init() clears it
// to let a test expect an empty or exact list.
QStringList Notifications()
{
    QStringList texts;
    for (const auto& entry : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << entry.text;
    return texts;
}

// The periods the bar should show for the channel's day: kinds 0, 1, 2 of the ticked ones, cut to the day.
QVector<RecordTimeRegion> ScheduledRegions(const QDate& day, const QList<int>& kinds)
{
    // Midnight in local time, as seconds. SearchDay() builds its range from the same local times,
    // which keeps both sides on one day.
    const int64_t begin = QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch();
    const int64_t end = QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch();
    QVector<RecordTimeRegion> regions;
    for (const Sim::RecordSpan& span : Sim::RecordsBetween(kChannel, begin, end)) {
        if (!kinds.contains(span.type))
            continue;
        RecordTimeRegion region;
        // A period that crosses midnight is cut: one from 23:50 the day before to 00:10 becomes
        // 00:00:00 to 00:10:00. One that runs past the end of the day stops at 23:59:59.
        region.begin = static_cast<quint32>(std::max(span.startSecs, begin));
        region.end = static_cast<quint32>(std::min(span.endSecs, end));
        region.type = static_cast<quint32>(span.type);
        regions << region;
    }
    return regions;
}

// Compares by position, so the same periods in another order count as different. The size test
// comes first because the loop indexes both lists by the length of the first.
bool SameRegions(const QVector<RecordTimeRegion>& a, const QVector<RecordTimeRegion>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].begin != b[i].begin || a[i].end != b[i].end || a[i].type != b[i].type)
            return false;
    }
    return true;
}

} // namespace

// Exercises the dialog from both sides: clicks go to its widgets, and the result is read from the
// widgets, from the module's event log and from direct questions to the module. Requests are
// answered later, so positive checks wait for the answer, and checks that nothing happened compare
// an event count before and after.
class TestPlayBackControlDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void instanceEnablesSearch();
    void failedInstanceKeepsSearchDisabled();
    void oneDaySearchDrawsScheduledPeriodsByType();
    void searchOverTwoDaysRefused();
    void conditionNamesTheClientsChannel();
    void startPauseResumeStop();
    void stepLeavesResume();
    void seekByClickOnTheBar();
    void speedStepsReachTheReplay();
    void volumeFollowsTheButton();
    void answersForAnotherReplayChangeNothing();
    void pageOpensDialogOnceWindowPlaysBack();

private:
    // Null when the site holds another kind of module, which init() checks before anything uses
    // it. It needs a live m_site.
    CVideoWallManager* Module() const { return dynamic_cast<CVideoWallManager*>(m_site->Module()); }
    // A dialog for the decoder's window that has its replay handle; shown, so the bar takes clicks.
    std::unique_ptr<PlayBackControlDlg> OpenDialog();
    // Searches the day and waits for its periods on the bar.
    bool SearchDay(PlayBackControlDlg& dialog, const QDate& day);
    // What the module reports for the dialog's replay.
    int Status(PlayBackControlDlg& dialog);
    // Like Status(), this gives a negative value when no answer comes in time, which matches none
    // of the speeds the tests expect.
    float Speed(PlayBackControlDlg& dialog);
    int Volume(PlayBackControlDlg& dialog);
    // T is the pointer type itself, such as QWidget*. The result is null when the dialog has no
    // such child.
    template <class T>
    static T Child(PlayBackControlDlg& dialog, const char* name)
    {
        return dialog.findChild<T>(QString::fromLatin1(name));
    }
    // Found by its place in the tool bar, because its object name changes between btnPlayStart and
    // btnPlaySuspend with the state. It has to stay the first tool button there. The pointer
    // remains good across those changes, so tests fetch it once.
    static QToolButton* PlayButton(PlayBackControlDlg& dialog)
    {
        return dialog.findChild<QWidget*>(QStringLiteral("wgtToolBar"))->findChildren<QToolButton*>().first();
    }

    std::unique_ptr<VideoWallSite> m_site;
    // Lives as long as the test object and is reused, so cleanup() takes it off the module and
    // empties it.
    WallEventLog m_log;
};

void TestPlayBackControlDlg::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    QVERIFY(Module());
    // Registered before the first request, so that the answer counted below cannot be missed.
    Module()->AddObserver(&m_log);
    const VideoWallSource_t source = VideoWallSite::CameraSource(kChannel);
    Module()->SetWindowSource(m_site->Decoder(), kScreen, kWindow, &source);
    // Mode 2 is playback and 1 is live. A window left live gets no replay instance, as
    // failedInstanceKeepsSearchDisabled shows, so the other dialog tests depend on this.
    Module()->SetWindowWorkMode(m_site->Decoder(), kScreen, kWindow, 2);
    // The mode is set once the module's answer arrives, and a dialog opened before that could be
    // refused its replay.
    QTRY_COMPARE(m_log.Count(EventVideoWallWindowModeSet), 1);
    QCOMPARE(m_log.Last(EventVideoWallWindowModeSet).result, 0);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestPlayBackControlDlg::cleanup()
{
    // The answerer set by pageOpensDialogOnceWindowPlaysBack refers to that test's local
    // variables, so it must not outlive the test.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The style sheet set by seekByClickOnTheBar is application-wide and would otherwise reach the
    // tests that follow.
    qApp->setStyleSheet(QString());
    // Module() goes through m_site, so it may be called only while there is a site. The log has to
    // be taken off before the module goes away with the site below.
    if (m_site)
        Module()->RemoveObserver(&m_log);
    m_log.Clear();
    m_site.reset();
}

// Returns null if the window is not shown or the handle does not come in time; callers verify the
// pointer before they use it.
std::unique_ptr<PlayBackControlDlg> TestPlayBackControlDlg::OpenDialog()
{
    std::unique_ptr<PlayBackControlDlg> dialog(
        new PlayBackControlDlg(m_site->Decoder(), QString::fromLatin1(kScreen), kWindow));
    dialog->SetVideoWallSource(VideoWallSite::CameraSource(kChannel));
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    // The handle comes with a later answer and is 0 until then. Searching is disabled without it.
    if (!QTest::qWaitFor([&] { return dialog->ReplayHandle() != 0; }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    return dialog;
}

// Returns false on a timeout, and also for a day without any records, since it waits for the bar
// to hold some.
bool TestPlayBackControlDlg::SearchDay(PlayBackControlDlg& dialog, const QDate& day)
{
    Child<LXGUI::LXDateTimeCalendar*>(dialog, "dateTimeEditWidget")
        ->SetSelDate(QDateTime(day, QTime(0, 0, 0)), QDateTime(day, QTime(23, 59, 59)));
    auto* scene = Child<TimeProgressBar*>(dialog, "wgtTimeProgress")->Scene();
    // Counted before the click, so that the answer to an earlier search is not taken for this one.
    const int lists = m_log.Count(EventVideoWallReplayListReported);
    QTest::mouseClick(Child<Facetta::LXImpPushButton*>(dialog, "btnSearch"), Qt::LeftButton);
    // The log and the dialog hear of the answer separately, so the bar is waited for as well. On a
    // repeated search the bar may still hold the previous list, which also satisfies the second
    // wait; a caller that needs the new list has to wait for its content.
    return QTest::qWaitFor([&] { return m_log.Count(EventVideoWallReplayListReported) > lists; }, KorvaneTest::WaitMs(5000))
        && QTest::qWaitFor([&] { return !scene->RecordList().isEmpty(); }, KorvaneTest::WaitMs(5000));
}

int TestPlayBackControlDlg::Status(PlayBackControlDlg& dialog)
{
    // The dialog's own relay is held back, so that asking does not change what the dialog shows.
    const QSignalBlocker quiet(dialog.Relay());
    // A second relay that receives the module's answers independently of the dialog's blocked one.
    PlayBackManager probe;
    QSignalSpy spy(&probe, &PlayBackManager::SignallGetReplayStatus);
    Module()->GetReplayStatus(m_site->Decoder(), dialog.ReplayHandle());
    // The signal's arguments are result, device, handle and value, so the value is at 3. The -1
    // stands for no answer.
    return spy.wait(5000) ? spy.last().at(3).toInt() : -1;
}

float TestPlayBackControlDlg::Speed(PlayBackControlDlg& dialog)
{
    // Without this the dialog would take the answer as a reported speed and could move its slider,
    // changing what the test is measuring.
    const QSignalBlocker quiet(dialog.Relay());
    PlayBackManager probe;
    QSignalSpy spy(&probe, &PlayBackManager::SignallGetReplaySpeed);
    Module()->GetReplaySpeed(m_site->Decoder(), dialog.ReplayHandle());
    return spy.wait(5000) ? spy.last().at(3).toFloat() : -1.0f;
}

int TestPlayBackControlDlg::Volume(PlayBackControlDlg& dialog)
{
    // A reported volume changes the button too, so the dialog is kept from hearing this answer.
    const QSignalBlocker quiet(dialog.Relay());
    PlayBackManager probe;
    QSignalSpy spy(&probe, &PlayBackManager::SignalGetReplayVolume);
    Module()->GetReplayVolume(m_site->Decoder(), dialog.ReplayHandle());
    return spy.wait(5000) ? spy.last().at(3).toInt() : -1;
}

void TestPlayBackControlDlg::instanceEnablesSearch()
{
    PlayBackControlDlg dialog(m_site->Decoder(), QString::fromLatin1(kScreen), kWindow);
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Playback Control"));
    QCOMPARE(dialog.size(), QSize(658, 250));
    auto* search = Child<Facetta::LXImpPushButton*>(dialog, "btnSearch");
    // Checked before the event loop runs, so the answer with the handle cannot have arrived yet.
    QVERIFY(!search->isEnabled());
    QCOMPARE(PlayButton(dialog)->objectName(), QStringLiteral("btnPlayStart"));
    QCOMPARE(PlayButton(dialog)->toolTip(), QStringLiteral("Start"));
    QCOMPARE(Child<VideoWallSpeedCtrlButton*>(dialog, "btnSpeed")->text(), QStringLiteral("1X"));
    auto* volume = Child<Facetta::LXVolumeButton*>(dialog, "btnVolume");
    QCOMPARE(volume->toolTip(), QStringLiteral("Open Volume"));

    QTRY_VERIFY(dialog.ReplayHandle() != 0);
    // No wait here: the button must be enabled by the time the handle is known.
    QVERIFY(search->isEnabled());
    // Nothing is opened yet: the module says so (6) and the tool bar waits for a search.
    QTRY_VERIFY(!Child<QWidget*>(dialog, "wgtToolBar")->isEnabled());
    QCOMPARE(Status(dialog), 6);
    // The module's volume answer (30, on) is shown on the button.
    QTRY_VERIFY(volume->GetVolumeState());
    QCOMPARE(volume->GetVolumeValue(), 30);

    // A second dialog for the same window gets the same replay.
    PlayBackControlDlg again(m_site->Decoder(), QString::fromLatin1(kScreen), kWindow);
    // The replay belongs to the window, not to the dialog, so two dialogs hold the same handle.
    QTRY_COMPARE(again.ReplayHandle(), dialog.ReplayHandle());
    QVERIFY(Notifications().isEmpty());
}

void TestPlayBackControlDlg::failedInstanceKeepsSearchDisabled()
{
    // Window 1 of screen "2" still shows live video: it has no replay.
    PlayBackControlDlg dialog(m_site->Decoder(), QStringLiteral("2"), kWindow);
    // Compares the whole list, so the failure must be told exactly once.
    QTRY_COMPARE(Notifications(), QStringList{QStringLiteral("Failed to get playback instance!")});
    QCOMPARE(dialog.ReplayHandle(), int64_t(0));
    QVERIFY(!Child<Facetta::LXImpPushButton*>(dialog, "btnSearch")->isEnabled());
    QVERIFY(!Child<QWidget*>(dialog, "wgtToolBar")->isEnabled());
}

void TestPlayBackControlDlg::oneDaySearchDrawsScheduledPeriodsByType()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    const QDate day = QDate::currentDate().addDays(-1);
    QVERIFY(SearchDay(*dialog, day));

    VideoWallReplayCondition_t condition;
    QVERIFY(Module()->GetReplayCondition(dialog->ReplayHandle(), &condition));
    QCOMPARE(condition.bLocal, true);
    QCOMPARE(condition.iStreamType, 0);
    // The types are bits: all three ticked give 25. After the first is unticked below, 24 remains
    // and the bar keeps kinds 1 and 2, so bit 1 belongs to kind 0.
    QCOMPARE(condition.iRecordType, 1 | 16 | 8);
    // The condition counts in milliseconds, while the bar and the recorded periods count in
    // seconds.
    QCOMPARE(condition.iBeginTime, QDateTime(day, QTime(0, 0, 0)).toMSecsSinceEpoch());
    QCOMPARE(condition.iEndTime, QDateTime(day, QTime(23, 59, 59)).toMSecsSinceEpoch());
    QCOMPARE(condition.iChannelNo, kChannel);

    auto* bar = Child<TimeProgressBar*>(*dialog, "wgtTimeProgress");
    const QVector<RecordTimeRegion> all = ScheduledRegions(day, {0, 1, 2});
    QVERIFY(SameRegions(bar->Scene()->RecordList(), all));
    QSet<quint32> kinds;
    for (const RecordTimeRegion& region : all)
        kinds << region.type;
    // Makes sure the day really has all three kinds. Otherwise the filtered search below could
    // match without filtering anything.
    QCOMPARE(kinds, (QSet<quint32>{0, 1, 2}));
    QCOMPARE(PlayButton(*dialog)->objectName(), QStringLiteral("btnPlayStart"));
    QVERIFY(Child<QWidget*>(*dialog, "wgtToolBar")->isEnabled());

    // Only alarm and motion detection ticked: the module is asked for those, the bar shows only those.
    auto* types = Child<VideoWallStreamComboBox*>(*dialog, "cmbRecordType");
    types->showPopup();
    // All rows start ticked, so this click takes the row's type out.
    types->RowLabel(1)->CheckBox()->click();
    types->hidePopup();
    QCOMPARE(types->currentText(), QStringLiteral("Alarm; MD"));
    QVERIFY(SearchDay(*dialog, day));
    QVERIFY(Module()->GetReplayCondition(dialog->ReplayHandle(), &condition));
    QCOMPARE(condition.iRecordType, 16 | 8);
    // Waits, because the bar may still show the unfiltered list when SearchDay() returns.
    QTRY_VERIFY(SameRegions(bar->Scene()->RecordList(), ScheduledRegions(day, {1, 2})));
    QVERIFY(Notifications().isEmpty());
}

void TestPlayBackControlDlg::searchOverTwoDaysRefused()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    const QDate day = QDate::currentDate().addDays(-3);
    // From 08:00 to 08:00 the next day is only 24 hours, but it crosses midnight. The rule is one
    // calendar day, not a length of time.
    Child<LXGUI::LXDateTimeCalendar*>(*dialog, "dateTimeEditWidget")
        ->SetSelDate(QDateTime(day, QTime(8, 0, 0)), QDateTime(day.addDays(1), QTime(8, 0, 0)));
    QTest::mouseClick(Child<Facetta::LXImpPushButton*>(*dialog, "btnSearch"), Qt::LeftButton);

    QCOMPARE(m_site->Env().Boxes().Shown().size(), 1);
    QCOMPARE(m_site->Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("You can only search record in the same day!"));
    VideoWallReplayCondition_t condition;
    // The module has no condition for this handle, which shows that the refused search never
    // reached it.
    QVERIFY(!Module()->GetReplayCondition(dialog->ReplayHandle(), &condition));
    // The bar already shows the begin's day.
    auto* scene = Child<TimeProgressBar*>(*dialog, "wgtTimeProgress")->Scene();
    // The bar starts at midnight of the begin's day, not at the chosen 08:00.
    QCOMPARE(scene->RangeBegin(), quint32(QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch()));
    QVERIFY(scene->RecordList().isEmpty());
}

void TestPlayBackControlDlg::conditionNamesTheClientsChannel()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    const QDate day = QDate::currentDate().addDays(-2);
    // The source's recorder is not in the client's list: the module gets the source's channel number only.
    QVERIFY(SearchDay(*dialog, day));
    VideoWallReplayCondition_t condition;
    QVERIFY(Module()->GetReplayCondition(dialog->ReplayHandle(), &condition));
    // An empty identifier together with a channel number is the form for a recorder the client
    // does not know. The address and password stay empty as well.
    QCOMPARE(condition.strChannelID, std::string());
    QCOMPARE(condition.iChannelNo, kChannel);
    QCOMPARE(condition.strIP, std::string());
    QCOMPARE(condition.strPassword, std::string());

    // Listed, the recorder's channel is named by the client's identifier, with its full 64-bit device id.
    const int64_t recorder = m_site->AddOnline("192.168.1.108");
    QVERIFY(recorder > 0);
    QVERIFY(SearchDay(*dialog, day));
    QVERIFY(Module()->GetReplayCondition(dialog->ReplayHandle(), &condition));
    // For a recorder with id 42 and channel 2 this is 42$1$0$2. The id is formatted as a 64-bit
    // number, so a large one is not cut.
    QCOMPARE(QString::fromStdString(condition.strChannelID), QStringLiteral("%1$1$0$%2").arg(recorder).arg(kChannel));
    QCOMPARE(condition.iChannelNo, kChannel);
    // Being listed adds the identifier only; the address is still left out.
    QCOMPARE(condition.strIP, std::string());
}

void TestPlayBackControlDlg::startPauseResumeStop()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    QToolButton* play = PlayButton(*dialog);
    auto* stop = Child<QToolButton*>(*dialog, "btnStop");
    auto* step = Child<QToolButton*>(*dialog, "btnSingleAhead");
    auto* scene = Child<TimeProgressBar*>(*dialog, "wgtTimeProgress")->Scene();

    // Stop while the button shows Start sends nothing.
    const int stops = m_log.Count(EventVideoWallReplayStopped);
    QTest::mouseClick(stop, Qt::LeftButton);
    // An event that must not come cannot be waited for, so this gives a wrongly sent stop time to
    // show up in the count.
    QTest::qWait(50);
    QCOMPARE(m_log.Count(EventVideoWallReplayStopped), stops);

    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));
    QCOMPARE(play->toolTip(), QStringLiteral("Suspend"));
    QVERIFY(dialog->IsReplayActive());
    QVERIFY(dialog->PollTimer()->isActive());
    QVERIFY(step->isEnabled());
    // The numbers checked in these tests are 3 for stopped, 4 for playing, 5 for paused and 6 for
    // nothing opened yet.
    QCOMPARE(Status(*dialog), 4);
    // The polled play time moves the bar's marker and shows it.
    const quint32 first = scene->PlayPosition();
    // The marker moves only when a polled time arrives, so the limit is longer than for a single
    // answer.
    QTRY_VERIFY_WITH_TIMEOUT(scene->PlayPosition() != first, 10000);
    QVERIFY(scene->IsPlayPositionShown());

    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(play->toolTip(), QStringLiteral("Resume"));
    // Paused and stopped share this object name. Only the tool tip and IsStartsAnew() tell whether
    // the next click resumes or starts from the beginning.
    QCOMPARE(play->objectName(), QStringLiteral("btnPlayStart"));
    QVERIFY(!dialog->IsStartsAnew());
    // A paused replay does not move, so polling stops until it is resumed.
    QVERIFY(!dialog->PollTimer()->isActive());
    QVERIFY(!Child<VideoWallSpeedCtrlButton*>(*dialog, "btnSpeed")->isEnabled());
    QCOMPARE(Status(*dialog), 5);

    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));
    QCOMPARE(Status(*dialog), 4);
    QVERIFY(dialog->PollTimer()->isActive());

    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlayStart"));
    QCOMPARE(play->toolTip(), QStringLiteral("Start"));
    // After a stop the next click starts a new replay, where after a pause it would resume the old
    // one.
    QVERIFY(dialog->IsStartsAnew());
    QVERIFY(!dialog->IsReplayActive());
    QVERIFY(!dialog->PollTimer()->isActive());
    QVERIFY(!step->isEnabled());
    QVERIFY(!scene->IsPlayPositionShown());
    QCOMPARE(Status(*dialog), 3);
    QVERIFY(Notifications().isEmpty());
}

void TestPlayBackControlDlg::stepLeavesResume()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    QToolButton* play = PlayButton(*dialog);
    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));

    QTest::mouseClick(Child<QToolButton*>(*dialog, "btnSingleAhead"), Qt::LeftButton);
    // Stepping pauses the replay, so the button ends in the same state as after a click on
    // Suspend.
    QTRY_COMPARE(play->toolTip(), QStringLiteral("Resume"));
    QCOMPARE(play->objectName(), QStringLiteral("btnPlayStart"));
    QVERIFY(!Child<Facetta::LXVolumeButton*>(*dialog, "btnVolume")->isEnabled());
    QCOMPARE(Status(*dialog), 5);

    // The next click resumes rather than starting anew.
    const int starts = m_log.Count(EventVideoWallReplayStarted);
    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(m_log.Count(EventVideoWallReplayResumed), 1);
    QCOMPARE(m_log.Count(EventVideoWallReplayStarted), starts);
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));
}

void TestPlayBackControlDlg::seekByClickOnTheBar()
{
    // With the client's skin, so that the look left behind below is the operator's.
    m_site->Env().UseAsProgramFolder();
    // The path is relative to the current directory, so UseAsProgramFolder() has to come first.
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    auto* bar = Child<TimeProgressBar*>(*dialog, "wgtTimeProgress");
    TimeProgressScene* scene = bar->Scene();
    // A point of the record band that lies on a recorded period.
    int x = scene->width() / 2;
    const QVector<RecordTimeRegion> regions = scene->RecordList();
    auto recorded = [&](quint32 t) {
        for (const RecordTimeRegion& r : regions) {
            if (r.begin <= t && t <= r.end)
                return true;
        }
        return false;
    };
    while (x < scene->width() - 1 && !recorded(scene->TimeAt(x)))
        ++x;
    // The loop also stops at the last pixel, so this tells a found point from a search that ran
    // out.
    QVERIFY(recorded(scene->TimeAt(x)));

    QSignalSpy clicked(bar, &TimeProgressBar::SignalClicked);
    QTest::mouseClick(scene, Qt::LeftButton, Qt::NoModifier, QPoint(x, 35));
    QCOMPARE(clicked.size(), 1);
    // Uses the time the bar itself reported for the click, so rounding between pixels and seconds
    // cannot make the comparison below fail.
    const quint32 target = clicked.first().first().toUInt();

    // A seek from Start plays from there.
    QToolButton* play = PlayButton(*dialog);
    // No button was pressed: the seek alone has to bring the dialog from Start to playing.
    QTRY_COMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));
    QVERIFY(dialog->IsReplayActive());
    QVERIFY(dialog->PollTimer()->isActive());
    QCOMPARE(Status(*dialog), 4);
    // Listens on the dialog's own relay, which is not blocked here, so the dialog hears the answer
    // too.
    QSignalSpy time(dialog->Relay(), &PlayBackManager::SignallGetReplayTime);
    Module()->GetReplayTime(m_site->Decoder(), dialog->ReplayHandle());
    QVERIFY(time.wait(5000));
    const qint64 playMs = time.last().at(3).toLongLong();
    QVERIFY(playMs >= qint64(target) * 1000);
    // The replay runs on between the seek and the question, so up to 600 seconds past the target
    // are accepted. For a target of 1000 s the answer must be at least 1000000 ms and below
    // 1600000 ms.
    QVERIFY(playMs < (qint64(target) + 600) * 1000);
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    dialog->grab().save(KorvaneTestEnv::ArtefactDir() + "/wallplayback.png");
}

void TestPlayBackControlDlg::speedStepsReachTheReplay()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    auto* speed = Child<VideoWallSpeedCtrlButton*>(*dialog, "btnSpeed");
    QTest::mouseClick(PlayButton(*dialog), Qt::LeftButton);
    // The speed button works only during play, so the start has to be confirmed before the slider
    // is moved.
    QTRY_VERIFY(speed->isEnabled());

    // The slider is in the button's popup, so it is looked up from there.
    auto* slider = speed->Popup()->findChild<LXGUI::LXSlider*>();
    QVERIFY(slider);
    // Position 3 is normal speed, and one step doubles or halves it: 0 gives 1/8 and 6 gives 8.
    // Position 3 comes last because the slider already stands there at first, and setting an
    // unchanged value sends nothing. It also leaves 1X for the check after the loop.
    const struct
    {
        int position;
        float speed;
        const char* text;
    } steps[] = {{0, 0.125f, "1/8X"}, {1, 0.25f, "1/4X"}, {2, 0.5f, "1/2X"}, {4, 2.0f, "2X"},
                 {5, 4.0f, "4X"},     {6, 8.0f, "8X"},    {3, 1.0f, "1X"}};
    for (const auto& step : steps) {
        slider->setValue(step.position);
        // The text follows the slider at once, while the replay's speed has to be waited for.
        QCOMPARE(speed->text(), QString::fromLatin1(step.text));
        QTRY_COMPARE(Speed(*dialog), step.speed);
    }

    // A reported speed of 2 while the slider shows 1 moves it one step up and sends 2 once.
    const int sets = m_log.Count(EventVideoWallReplaySpeedSet);
    // Emitted by hand, as if the module had answered, so the dialog handles it before the next
    // line runs.
    emit dialog->Relay()->SignallGetReplaySpeed(0, m_site->Decoder(), dialog->ReplayHandle(), 2.0f);
    QCOMPARE(slider->value(), 4);
    QCOMPARE(speed->text(), QStringLiteral("2X"));
    // Moving the slider to match the report goes through the same path as an operator's move, so
    // one request is sent. It must not lead to another.
    QTRY_COMPARE(m_log.Count(EventVideoWallReplaySpeedSet), sets + 1);
    QCOMPARE(Speed(*dialog), 2.0f);
    // The same speed again sends nothing more.
    emit dialog->Relay()->SignallGetReplaySpeed(0, m_site->Decoder(), dialog->ReplayHandle(), 2.0f);
    QTest::qWait(50);
    QCOMPARE(m_log.Count(EventVideoWallReplaySpeedSet), sets + 1);
}

void TestPlayBackControlDlg::volumeFollowsTheButton()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    auto* volume = Child<Facetta::LXVolumeButton*>(*dialog, "btnVolume");
    QTest::mouseClick(PlayButton(*dialog), Qt::LeftButton);
    QTRY_VERIFY(volume->isEnabled());
    // Waits for the module's first volume answer, because the click below is meant to switch the
    // sound off, not on.
    QTRY_VERIFY(volume->GetVolumeState());

    QTest::mouseClick(volume, Qt::LeftButton);
    // The tool tip names what the next click will do, so Open Volume means that the sound is off
    // now.
    QCOMPARE(volume->toolTip(), QStringLiteral("Open Volume"));
    QTRY_COMPARE(Volume(*dialog), 0);
    QTest::mouseClick(volume, Qt::LeftButton);
    QCOMPARE(volume->toolTip(), QStringLiteral("Close Volume"));
    // Switching on again brings back the volume from before, 30, instead of leaving the replay at
    // 0.
    QTRY_COMPARE(Volume(*dialog), 30);
    volume->Slider()->setValue(55);
    QTRY_COMPARE(Volume(*dialog), 55);

    // A reported volume of 0 switches the button off.
    emit dialog->Relay()->SignalGetReplayVolume(0, m_site->Decoder(), dialog->ReplayHandle(), 0);
    // Volume and on/off state are tied together: a reported 0 means off, even though no one
    // pressed the button.
    QVERIFY(!volume->GetVolumeState());
    QCOMPARE(volume->GetVolumeValue(), 0);
    QVERIFY(Notifications().isEmpty());
}

void TestPlayBackControlDlg::answersForAnotherReplayChangeNothing()
{
    std::unique_ptr<PlayBackControlDlg> dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(SearchDay(*dialog, QDate::currentDate().addDays(-1)));
    PlayBackManager* relay = dialog->Relay();
    const int64_t device = m_site->Decoder();
    const int64_t handle = dialog->ReplayHandle();
    QToolButton* play = PlayButton(*dialog);
    auto* scene = Child<TimeProgressBar*>(*dialog, "wgtTimeProgress")->Scene();
    // Kept to show that the empty list sent for another replay does not clear the bar.
    const QVector<RecordTimeRegion> regions = scene->RecordList();

    struct Other
    {
        int64_t device;
        int64_t handle;
    };
    // Each pair differs from the dialog's own in one part only, so a check of just the handle or
    // just the device would let one of them through.
    for (const Other other : {Other{device, handle + 1}, Other{device + 1, handle}}) {
        emit relay->SignalReplayOperate(0, other.device, other.handle, 0);
        emit relay->SignallGetReplayStatus(0, other.device, other.handle, 4);
        emit relay->SignalSeekReplay(0, other.device, other.handle);
        emit relay->SignalStepReplay(0, other.device, other.handle);
        emit relay->SignalGetReplayList(0, other.device, other.handle, {});
        emit relay->SignalGetReplayVolume(0, other.device, other.handle, 0);
        emit relay->SignallGetReplaySpeed(0, other.device, other.handle, 8.0f);
        // The first argument is the result, and 1 is a failure. These two make sure that another
        // replay's failure raises no notification here.
        emit relay->SignalReplayOperate(1, other.device, other.handle, 0);
        emit relay->SignalOpenReplay(1, other.device, other.handle);
        // This answer brings a new handle, so it cannot be matched by handle. The window number
        // tells it apart, and taking it would replace the dialog's handle.
        emit relay->SignalGetReplayInstance(0, other.device, QStringLiteral("1"), kWindow + 1, handle + 5);
    }
    QCOMPARE(play->objectName(), QStringLiteral("btnPlayStart"));
    QCOMPARE(play->toolTip(), QStringLiteral("Start"));
    QVERIFY(dialog->IsStartsAnew());
    QVERIFY(!dialog->IsReplayActive());
    QVERIFY(!dialog->PollTimer()->isActive());
    QVERIFY(SameRegions(scene->RecordList(), regions));
    QVERIFY(Child<Facetta::LXVolumeButton*>(*dialog, "btnVolume")->GetVolumeState());
    QCOMPARE(Child<VideoWallSpeedCtrlButton*>(*dialog, "btnSpeed")->text(), QStringLiteral("1X"));
    QCOMPARE(dialog->ReplayHandle(), handle);
    QVERIFY(Notifications().isEmpty());

    // The same answers for this replay do act.
    emit relay->SignallGetReplayStatus(0, device, handle, 4);
    QCOMPARE(play->objectName(), QStringLiteral("btnPlaySuspend"));
    QVERIFY(dialog->IsReplayActive());
}

void TestPlayBackControlDlg::pageOpensDialogOnceWindowPlaysBack()
{
    m_site->Env().UseAsProgramFolder();
    VideoWallWidget page(nullptr);
    page.resize(1280, 800);
    page.show();
    VideoWallOperateWidget* canvas = page.Form()->pTVWallOperateWnd;
    // The page fills its screens from answers that come later, so nothing on the canvas can be
    // looked up before this.
    QVERIFY(QTest::qWaitFor([&] { return canvas->GetScreenCount() > 0; }, KorvaneTest::WaitMs(30000)));
    // The split decoder's wall: screen "1" with its one tile window.
    if (page.ShownWallDevice() != m_site->Decoder())
        page.OnScreenShow(m_site->Decoder(), 1, QStringLiteral("wall"));
    QTRY_COMPARE(canvas->GetDeviceID(), m_site->Decoder());
    const int screen = canvas->FindScreenIndex(QStringLiteral("1"));
    QVERIFY(screen >= 0);
    QTRY_VERIFY(canvas->GetWindowCount(screen) > 0);
    canvas->SetSelectedScreenIndex(screen);
    canvas->SetSelectedWindowIndexs(screen, 0, true);
    // The canvas counts its windows from 0, while the module and the page's signals use the number
    // kept in the window's user data.
    const int window = canvas->GetWindowUserData(screen, 0).toInt();
    Module()->SetWindowWorkMode(m_site->Decoder(), kScreen, window, 1);
    // The first event is the one from init(). The window is made live again so that opening
    // playback really has to switch it.
    QTRY_COMPARE(m_log.Count(EventVideoWallWindowModeSet), 2);

    QString title;
    int64_t handle = 0;
    // Called in place of the operator when a dialog is shown. The dialog is examined here because
    // the test holds no other pointer to it. Dialogs of other types are dismissed and leave the
    // title empty.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<PlayBackControlDlg*>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->GetTitle();
        // The handle is still on its way when the dialog opens, so it has to be waited for before
        // the dialog is dismissed.
        if (!QTest::qWaitFor([&] { return dialog->ReplayHandle() != 0; }, KorvaneTest::WaitMs(5000)))
            return int(QDialog::Rejected);
        handle = dialog->ReplayHandle();
        return int(QDialog::Rejected);
    });
    emit canvas->SignalOpenPlayBack(m_site->Decoder(), QStringLiteral("1"), window);
    QTRY_COMPARE(title, QStringLiteral("Playback Control"));
    QVERIFY(handle != 0);
    QCOMPARE(page.GetVideoWallManager()->GetWindowWorkMode(m_site->Decoder(), QStringLiteral("1"), window), 2);

    // Back to live: nothing opens.
    title.clear();
    emit canvas->SignalClosePlayBack(m_site->Decoder(), QStringLiteral("1"), window);
    QTRY_COMPARE(page.GetVideoWallManager()->GetWindowWorkMode(m_site->Decoder(), QStringLiteral("1"), window), 1);
    // Leaves time for a dialog that should not open to do so and fill in the title.
    QTest::qWait(50);
    QVERIFY(title.isEmpty());

    // A touring window is refused with the prompt, nothing is sent.
    page.GetVideoWallManager()->SetWindowCycleStatus(m_site->Decoder(), QStringLiteral("1"), window, true);
    // Counted before the request; an unchanged count later shows that the refusal happened before
    // anything was sent.
    const int modes = m_log.Count(EventVideoWallWindowModeSet);
    emit canvas->SignalOpenPlayBack(m_site->Decoder(), QStringLiteral("1"), window);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("Please firstly close cycle video source!"));
    QTest::qWait(50);
    QCOMPARE(m_log.Count(EventVideoWallWindowModeSet), modes);

    // A failed work-mode answer is reported and opens nothing, though the window still plays back.
    page.GetVideoWallManager()->SetWindowWorkMode(m_site->Decoder(), QStringLiteral("1"), window, 2);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    // Only the result of 1 speaks against opening here, as the window was just set to mode 2. A
    // page that looked at the mode alone would open the dialog.
    emit page.GetVideoWallManager()->SignalSetWindowWorkMode(1, m_site->Decoder(), QStringLiteral("1"), window);
    QCOMPARE(Notifications(), QStringList{QStringLiteral("Failed to set window work mode!")});
    QVERIFY(title.isEmpty());
}

QTEST_MAIN(TestPlayBackControlDlg)
#include "tst_playbackcontroldlg.moc"
