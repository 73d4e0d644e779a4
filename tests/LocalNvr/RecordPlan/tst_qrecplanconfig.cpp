/*
 * Drives the record plan page through its widgets and through the signals of its day bars, then
 * compares the resulting week as text. Plans go in as short strings that Record() turns into SDK
 * records, and come back out through Day(), so an expectation reads like the plan itself. init()
 * installs a message box answerer that notes each question and says Yes; a test that needs another
 * reply installs its own. Load() brings a page to a known state: channels added, newest tested NVR
 * version, empty plans, first channel shown. In the day texts "0" is an all-zero section and "_"
 * an unused one running to 23:59:59, and the tests rely on that difference.
 */
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "LocalNvr/RecordPlan/qrecplanconfig.h"
#include "LocalNvr/RecordPlan/qrecplancontrol.h"
#include "LocalNvr/RecordPlan/qtimesectionconfig.h"
#include "LocalNvr/RecordPlan/recplanfixtures.h"
#include "LocalNvr/qchannelcopyto.h"
#include "LocalNvr/qchannellistwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "support/korvanetestenv.h"

namespace {

// Sunday comes first, so the position is also the day index in a week's sections. The names are
// parts of widget object names and must match them exactly.
const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

template <class T>
T* Child(QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

QRecPlanControl* Bar(QWidget& page, int day)
{
    return Child<QRecPlanControl>(page, QStringLiteral("btnPlan%1").arg(QLatin1String(kDays[day])));
}

// Day 7 stands for the toggle of the whole week; 0 to 6 are the single days.
PixmapButtonEx* DayToggle(QWidget& page, int day)
{
    return Child<PixmapButtonEx>(page, day == 7 ? QStringLiteral("btnWeek") : QStringLiteral("btn%1").arg(QLatin1String(kDays[day])));
}

// Builds the record an NVR would deliver from the week notation. Days not named stay all zero, and
// the defaults describe a plan with a span of 4 and nothing else set.
OrbSdk::DevConfig_TimeRecordPlan Record(const QString& week, int span = 4, int carried = 0, int stream = 0)
{
    OrbSdk::DevConfig_TimeRecordPlan record(2, "1", true);
    const RecPlanWeek parsed = ParseWeek(week);
    for (int d = 0; d < 7; ++d) {
        for (int n = 0; n < 6; ++n) {
            const RecPlanSection& s = parsed.stSections[d][n];
            // An aggregate initialised by position: mask first, then begin and end as hour, minute
            // and second. A swapped pair would compile and shift the times without notice.
            record.stuSections[d][n] = OrbSdk::DevConfig_TimeSection{uint32_t(s.nKindMask), s.nBeginHour, s.nBeginMinute,
                                                                     s.nBeginSecond, s.nEndHour, s.nEndMinute, s.nEndSecond};
        }
    }
    record.nRecordSpan = span;
    record.nCarried = carried;
    record.nStreamType = stream;
    return record;
}

QString Day(const QRecPlanConfig& page, int channel, int day)
{
    return DayText(page.Week(channel).stSections[day]);
}

// The history belongs to a singleton shared by the whole process, so entries from earlier steps
// may precede the one a test wants; the caller looks at the last.
QStringList Notifications()
{
    QStringList texts;
    for (const auto& notification : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << notification.text;
    return texts;
}

// The x of a second of the day on a bar, as the bar maps it back.
int XOf(QRecPlanControl* bar, int second)
{
    // The division drops the fraction, and the added pixel keeps the position from falling before
    // the wanted second. On a bar 868 wide a pixel is 100 seconds, so 4200 gives 3 + 42 + 1 = 46.
    // The 64-bit product cannot overflow on wide bars.
    return 3 + int(qint64(second) * (bar->width() - 4) / 86400) + 1;
}

} // namespace

class TestQRecPlanConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mouseStrokesDrawAndEraseOnTheHalfHourGrid();
    void strokes_data();
    void strokes();
    void linkedDaysChangeTogetherOrNotAtAll();
    void theWeekToggleFollowsTheDays();
    void olderNvrsRefuseSmartAndLockTheSettings();
    void loadingShowsWhatTheWidgetsCanHoldAndSavesBackWithoutHour24();
    void copyToGivesOtherChannelsThePlanAndAllSettings();
    void resetAndDeleteReturnToWholeDayRegular();
    void saveAsksFirst();
    void theTimeSectionDialogEditsTheShownChannel();

private:
    void Load(QRecPlanConfig& page, const QList<int>& channels);

    std::unique_ptr<KorvaneTestEnv> m_env;
    // The texts of the message boxes shown during the current test, emptied by init().
    QStringList m_boxes;
};

void TestQRecPlanConfig::init()
{
    m_env.reset(new KorvaneTestEnv);
    // The page reads its skin and cursors from the program folder, as the client does.
    QVERIFY(m_env->UseAsProgramFolder());
    m_boxes.clear();
    // Message boxes are answered here, so a test does not hang on a modal box nobody closes.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return int(LXGUI::LXMessageBox::Yes);
    });
}

void TestQRecPlanConfig::cleanup()
{
    // The answerers capture the test object or locals of a test, so they are removed before the
    // next test installs its own.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_env.reset();
}

// Sets the version before the plans and selects the channel last, so that the widgets show data
// that is already loaded. A test that changes the plan of the first channel afterwards mostly
// selects it again.
void TestQRecPlanConfig::Load(QRecPlanConfig& page, const QList<int>& channels)
{
    page.ClearChannels();
    for (int channel : channels)
        page.AddChannel(channel, QStringLiteral("Camera %1").arg(channel + 1));
    page.SetNvrVersion(0x30000);
    const OrbSdk::DevConfig_TimeRecordPlan empty = Record(QString());
    for (int channel : channels)
        page.SetChannelPlan(channel, &empty);
    page.SelectFirstChannel();
}

void TestQRecPlanConfig::mouseStrokesDrawAndEraseOnTheHalfHourGrid()
{
    QRecPlanConfig page;
    page.resize(1000, 740);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    Load(page, {2});
    QCOMPARE(page.ShownChannel(), 2);
    QRecPlanControl* monday = Bar(page, 1);
    const int y = monday->height() / 2;

    // Press at 01:10, drag to 02:40 and release: 01:00 to 03:00, the rest of the day unused.
    QTest::mouseMove(monday, QPoint(XOf(monday, 4200), y));
    QVERIFY(page.IsDrawMode());
    QTest::mousePress(monday, Qt::LeftButton, {}, QPoint(XOf(monday, 4200), y));
    // The press alone already fills the half hour around it: 4200 seconds lies between 3600 and
    // 5400. The unused sections of an edited day change from "0" to "_".
    QCOMPARE(Day(page, 2, 1), QStringLiteral("4 01:00:00-01:30:00, _, _, _, _, _"));
    // Built by hand so that the left button counts as held during the move; without it the bar
    // would see plain hovering instead of a drag.
    QMouseEvent drag(QEvent::MouseMove, QPoint(XOf(monday, 9600), y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(monday, &drag);
    QVERIFY(monday->SectionTipText().contains(QStringLiteral("01:00:00")));
    QTest::mouseRelease(monday, Qt::LeftButton, {}, QPoint(XOf(monday, 9600), y));
    QCOMPARE(Day(page, 2, 1), QStringLiteral("4 01:00:00-03:00:00, _, _, _, _, _"));
    QCOMPARE(monday->GetSections().size(), 1);
    // The bar keeps its times in seconds of the day: 03:00 is 10800.
    QCOMPARE(monday->GetSections().first().nEnd, 10800);
    // Sunday still reads all zero, so the stroke changed no other day.
    QVERIFY(Day(page, 2, 0).startsWith(QStringLiteral("0")));

    // Resting inside the section erases; a stroke across its middle cuts it in two.
    QTest::mouseMove(monday, QPoint(XOf(monday, 6000), y));
    QVERIFY(!page.IsDrawMode());
    // The pointer shows the skin's eraser (a picture cursor), and the pencil again once drawing is next.
    QCOMPARE(page.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(page.cursor().pixmap().size(), QSize(32, 32));
    // 6000 seconds is 01:40, so the half hour from 01:30 to 02:00 is taken out and both remainders
    // stay as sections of their own.
    QTest::mouseClick(monday, Qt::LeftButton, {}, QPoint(XOf(monday, 6000), y));
    QCOMPARE(Day(page, 2, 1), QStringLiteral("4 01:00:00-01:30:00, 4 02:00:00-03:00:00, _, _, _, _"));
    QCOMPARE(monday->GetSections().size(), 2);
    // Leaving a bar gives the arrow back.
    emit monday->sgnOnMouseLeave(1);
    QCOMPARE(page.cursor().shape(), Qt::ArrowCursor);
}

void TestQRecPlanConfig::strokes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("press");
    QTest::addColumn<QString>("after");
    // The right edge belongs to the last half hour, and its end is stored as 23:59:59 instead of
    // 24:00.
    QTest::newRow("right end") << QString() << 0 << 86400 << QStringLiteral("4 23:30:00-23:59:59, _, _, _, _, _");
    QTest::newRow("left end") << QString() << 0 << 0 << QStringLiteral("4 00:00:00-00:30:00, _, _, _, _, _");
    QTest::newRow("touching merges") << QStringLiteral("1=4 00:00:00-01:00:00") << 0 << 4200
                                     << QStringLiteral("4 00:00:00-01:30:00, _, _, _, _, _");
    // At 3600 the pointer counts as inside the section, so the press erases. The half hour it
    // erases, 01:00 to 01:30, is empty, and the plan stays as it was; a drawing press would have
    // extended it to 01:30.
    QTest::newRow("the end counts as inside") << QStringLiteral("1=4 00:00:00-01:00:00") << 0 << 3600
                                              << QStringLiteral("4 00:00:00-01:00:00, _, _, _, _, _");
    // Sections of different kinds may overlap: the new one with mask 4 is put in front, and the
    // existing one with mask 1 is neither cut nor merged.
    QTest::newRow("another kind draws") << QStringLiteral("1=1 00:00:00-02:00:00") << 0 << 1000
                                        << QStringLiteral("4 00:00:00-00:30:00, 1 00:00:00-02:00:00, _, _, _, _");
}

void TestQRecPlanConfig::strokes()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(int, press);
    QFETCH(QString, after);
    QRecPlanConfig page;
    Load(page, {5});
    // The record lives in a local variable because SetChannelPlan() takes a pointer.
    const OrbSdk::DevConfig_TimeRecordPlan record = Record(before);
    page.SetChannelPlan(5, &record);
    page.SelectFirstChannel();
    QCOMPARE(page.CurrentKind(), kind);
    QRecPlanControl* monday = Bar(page, 1);
    // The mode is worked out where the pointer rests, then the press applies its half hour.
    emit monday->sgnOnMouseMove(1, 0, press, false);
    emit monday->sgnOnLBtnDown(1, 0, press);
    emit monday->sgnOnLBtnUp(1, 0, press);
    QCOMPARE(Day(page, 5, 1), after);
    QCOMPARE(m_boxes, QStringList());
}

void TestQRecPlanConfig::linkedDaysChangeTogetherOrNotAtAll()
{
    QRecPlanConfig page;
    Load(page, {0});
    QTest::mouseClick(DayToggle(page, 1), Qt::LeftButton);
    QTest::mouseClick(DayToggle(page, 3), Qt::LeftButton);
    QVERIFY(DayToggle(page, 1)->IsCheckedState() && DayToggle(page, 3)->IsCheckedState());

    // Monday and Wednesday are linked by their toggles, so a stroke on either bar applies to both,
    // while Tuesday below changes alone.
    emit Bar(page, 1)->sgnOnLBtnDown(1, 0, 100);
    QCOMPARE(Day(page, 0, 1), QStringLiteral("4 00:00:00-00:30:00, _, _, _, _, _"));
    QCOMPARE(Day(page, 0, 3), Day(page, 0, 1));
    QVERIFY(Day(page, 0, 2).startsWith(QStringLiteral("0")));
    emit Bar(page, 2)->sgnOnLBtnDown(2, 0, 4000);
    QCOMPARE(Day(page, 0, 2), QStringLiteral("4 01:00:00-01:30:00, _, _, _, _, _"));
    QCOMPARE(Day(page, 0, 3), Day(page, 0, 1));

    // Wednesday is full: a stroke on Monday that needs a seventh section there changes neither day.
    const OrbSdk::DevConfig_TimeRecordPlan full =
        Record(QStringLiteral("3=4 02:00:00-02:30:00, 4 04:00:00-04:30:00, 4 06:00:00-06:30:00, 4 08:00:00-08:30:00, "
                              "4 10:00:00-10:30:00, 4 12:00:00-12:30:00"));
    // Loading this record replaces the whole week: Monday is all zero again and Wednesday has its
    // six sections taken.
    page.SetChannelPlan(0, &full);
    const QString monday = Day(page, 0, 1);
    const QString wednesday = Day(page, 0, 3);
    // 50000 seconds is 13:53:20, in the half hour from 13:30 to 14:00. It touches none of
    // Wednesday's sections, so it cannot merge and would need a seventh.
    emit Bar(page, 1)->sgnOnMouseMove(1, 0, 50000, false);
    emit Bar(page, 1)->sgnOnLBtnDown(1, 0, 50000);
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Section can't exceed 6!")});
    // Each step of the drag that still overflows says so again.
    emit Bar(page, 1)->sgnOnMouseMove(1, 0, 56000, true);
    QCOMPARE(m_boxes.size(), 2);
    // Monday had room for the stroke; it stays unchanged because the linked days are accepted or
    // refused as a group.
    QCOMPARE(Day(page, 0, 1), monday);
    QCOMPARE(Day(page, 0, 3), wednesday);
}

void TestQRecPlanConfig::theWeekToggleFollowsTheDays()
{
    QRecPlanConfig page;
    QTest::mouseClick(DayToggle(page, 7), Qt::LeftButton);
    for (int day = 0; day <= 7; ++day)
        QVERIFY(DayToggle(page, day)->IsCheckedState());
    // The week toggle stands for all seven days: releasing Thursday releases it, and pressing
    // Thursday again completes the set and brings it back.
    QTest::mouseClick(DayToggle(page, 4), Qt::LeftButton);
    QVERIFY(!DayToggle(page, 7)->IsCheckedState());
    QTest::mouseClick(DayToggle(page, 4), Qt::LeftButton);
    QVERIFY(DayToggle(page, 7)->IsCheckedState());
}

void TestQRecPlanConfig::olderNvrsRefuseSmartAndLockTheSettings()
{
    QRecPlanConfig page;
    page.show();
    Load(page, {0});
    // The number in the object name is one higher than the kind: chkType_5 selects kind 4 and
    // chkType_2 kind 1.
    auto* smart = Child<LXGUI::LXCheckBox>(page, QStringLiteral("chkType_5"));
    auto* motion = Child<LXGUI::LXCheckBox>(page, QStringLiteral("chkType_2"));
    QTest::mouseClick(motion, Qt::LeftButton);
    QCOMPARE(page.CurrentKind(), 1);

    // One below 0x30000, the lowest version that these checks expect to accept smart recording and
    // leave the three settings enabled.
    page.SetNvrVersion(0x2FFFF);
    for (const char* name : {"cmbStreamType", "spnBoxRecordSpan", "spnBoxDelay"})
        QVERIFY(!Child<QWidget>(page, QLatin1String(name))->isEnabled());
    QTest::mouseClick(smart, Qt::LeftButton);
    QCOMPARE(Notifications().last(), QStringLiteral("Old VAULTOR version cannot use smart function."));
    // A refused click must leave the earlier choice whole: the kind, the ticked box and the
    // unticked one are checked separately, since the click itself could already have toggled a
    // box.
    QCOMPARE(page.CurrentKind(), 1);
    QVERIFY(motion->isChecked());
    QVERIFY(!smart->isChecked());

    page.SetNvrVersion(0x30000);
    for (const char* name : {"cmbStreamType", "spnBoxRecordSpan", "spnBoxDelay"})
        QVERIFY(Child<QWidget>(page, QLatin1String(name))->isEnabled());
    QTest::mouseClick(smart, Qt::LeftButton);
    QCOMPARE(page.CurrentKind(), 4);
    QVERIFY(!motion->isChecked());
}

void TestQRecPlanConfig::loadingShowsWhatTheWidgetsCanHoldAndSavesBackWithoutHour24()
{
    QRecPlanConfig page;
    page.ClearChannels();
    page.AddChannel(3, QStringLiteral("Door"));
    page.AddChannel(40, QStringLiteral("Beyond"));
    page.SetNvrVersion(0x30000);
    // The values are chosen to lie outside what the page shows: a day ending at hour 24, mask 9,
    // which is 8 and 1 combined, a span of 50 and a stream type of 5.
    const OrbSdk::DevConfig_TimeRecordPlan record =
        Record(QStringLiteral("0=4 00:00:00-24:00:00; 2=9 08:00:00-09:00:00"), 50, 77, 5);
    page.SetChannelPlan(3, &record);
    OrbSdk::DevLogin_Info login;
    OrbSdk::DevConfigEx_RecordDelay delays(login, true);
    delays.nCount = 2;
    delays.nChannels[0] = 3;
    delays.nDelays[0] = 5;
    // Channel 99 is not on the page; its entry must pass without disturbing the delay of channel
    // 3.
    delays.nChannels[1] = 99;
    delays.nDelays[1] = 50;
    page.SetRecordDelay(&delays);
    page.SelectFirstChannel();

    QCOMPARE(Day(page, 3, 0), QStringLiteral("4 00:00:00-23:59:59, 0, 0, 0, 0, 0"));
    QCOMPARE(Child<QComboBox>(page, QStringLiteral("cmbStreamType"))->currentIndex(), 1);
    // A span of 50 is shown as 0, while a delay of 5 is raised to 10: the two boxes do not treat
    // values out of range alike.
    QCOMPARE(Child<QSpinBox>(page, QStringLiteral("spnBoxRecordSpan"))->value(), 0);
    QCOMPARE(Child<QSpinBox>(page, QStringLiteral("spnBoxDelay"))->value(), 10);
    // MD&Alarm with Motion shows on the MD&Alarm row only.
    const QList<RecPlanBarSection> tuesday = Bar(page, 2)->GetSections();
    QCOMPARE(tuesday.size(), 1);
    QCOMPARE(tuesday.first().nType, 3);
    // A channel beyond the NVR's 32 is not shown.
    Child<QComboBox>(page, QStringLiteral("cmbChannel"))->setCurrentIndex(1);
    // Choosing the second entry, channel 40, has no effect, and the page stays on channel 3.
    QCOMPARE(page.ShownChannel(), 3);

    OrbSdk::DevConfig_TimeRecordPlan back(2, "1", true);
    page.GetChannelPlan(3, &back);
    QCOMPARE(back.stuSections[0][0].iEndHour, 23);
    QCOMPARE(back.stuSections[0][0].iEndSec, 59);
    // The carried value comes back as loaded, whereas the stream type is saved as the combo box
    // shows it, 1 instead of 5.
    QCOMPARE(back.nCarried, 77);
    QCOMPARE(back.nStreamType, 1);
    OrbSdk::DevConfigEx_RecordDelay out(login, true);
    page.GetRecordDelay({3, 40}, &out);
    // Channel 40 is asked for as well but skipped, so the count is 1 and the entry of channel 3
    // comes first.
    QCOMPARE(out.nCount, 1u);
    QCOMPARE(out.nDelays[0], 10);
}

void TestQRecPlanConfig::copyToGivesOtherChannelsThePlanAndAllSettings()
{
    QRecPlanConfig page;
    page.show();
    Load(page, {1, 3, 7});
    const OrbSdk::DevConfig_TimeRecordPlan record = Record(QStringLiteral("4=2 10:00:00-11:00:00"), 12, 9, 1);
    page.SetChannelPlan(1, &record);
    page.SelectFirstChannel();
    // The delay is entered in the widget and not loaded, so the copy below also has to include
    // edits that have not been saved.
    Child<QSpinBox>(page, QStringLiteral("spnBoxDelay"))->setValue(44);

    QTest::mouseClick(Child<QPushButton>(page, QStringLiteral("btnCopyto")), Qt::LeftButton);
    auto* popup = page.findChild<QChannelCopyTo*>();
    QVERIFY(popup);
    auto* list = popup->findChild<QChannelListWidget*>();
    // Three channels are loaded but two are offered: the source is not listed as its own target.
    QCOMPARE(list->findChildren<QCheckBox*>().size(), 2);
    list->SetAllCheckState(Qt::Checked);
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    for (int channel : {3, 7}) {
        QCOMPARE(Day(page, channel, 4), QStringLiteral("2 10:00:00-11:00:00, 0, 0, 0, 0, 0"));
        QCOMPARE(page.Setting(channel).nRecordSpan, 12);
        QCOMPARE(page.Setting(channel).nCarried, 9);
        QCOMPARE(page.Setting(channel).nStreamType, 1);
        QCOMPARE(page.Setting(channel).nDelay, 44);
    }
    // Copying leaves the page on the source channel.
    QCOMPARE(page.ShownChannel(), 1);
}

void TestQRecPlanConfig::resetAndDeleteReturnToWholeDayRegular()
{
    QRecPlanConfig page;
    Load(page, {6, 9});
    const OrbSdk::DevConfig_TimeRecordPlan record = Record(QStringLiteral("1=2 10:00:00-11:00:00"), 20, 3, 1);
    page.SetChannelPlan(6, &record);
    page.SelectFirstChannel();
    QTest::mouseClick(Child<QPushButton>(page, QStringLiteral("btnReset")), Qt::LeftButton);
    // Each day gets one section of mask 4 over the whole day, and its other sections are "0" here,
    // not "_".
    for (int day = 0; day < 7; ++day)
        QCOMPARE(Day(page, 6, day), QStringLiteral("4 00:00:00-23:59:59, 0, 0, 0, 0, 0"));
    QCOMPARE(page.Setting(6).nRecordSpan, 4);
    QCOMPARE(page.Setting(6).nStreamType, 0);
    QCOMPARE(page.Setting(6).nDelay, 10);
    QCOMPARE(Child<QSpinBox>(page, QStringLiteral("spnBoxRecordSpan"))->value(), 4);
    QCOMPARE(Bar(page, 3)->GetSections().size(), 1);

    QSignalSpy saves(&page, &QRecPlanConfig::sgnOnSave);
    // Deleting a channel works on one that is not shown, and it asks for a save by itself, without
    // a question. Its unused sections read "_", unlike those after a reset.
    page.OnDeleteChannel(9);
    QCOMPARE(saves.count(), 1);
    QCOMPARE(Day(page, 9, 5), QStringLiteral("4 00:00:00-23:59:59, _, _, _, _, _"));
    // Channels run from 0 to 31, so 32 is ignored and no second save is asked for.
    page.OnDeleteChannel(32);
    QCOMPARE(saves.count(), 1);
}

void TestQRecPlanConfig::saveAsksFirst()
{
    QRecPlanConfig page;
    QSignalSpy saves(&page, &QRecPlanConfig::sgnOnSave);
    int answer = LXGUI::LXMessageBox::Cancel;
    // Replaces the answerer from init(). It captures by reference, so assigning to answer later
    // changes the reply to the next question.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return answer;
    });
    auto* save = Child<QPushButton>(page, QStringLiteral("btnSave"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The question was asked, but Cancel must keep the save signal from being sent.
    QCOMPARE(saves.count(), 0);
    answer = LXGUI::LXMessageBox::Ok;
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(saves.count(), 1);
    QCOMPARE(m_boxes.first(), QStringLiteral("Are you sure to save record plan config?"));
}

void TestQRecPlanConfig::theTimeSectionDialogEditsTheShownChannel()
{
    QRecPlanConfig page;
    Load(page, {2});
    const OrbSdk::DevConfig_TimeRecordPlan record = Record(QStringLiteral("3=1 08:00:00-12:00:00"));
    page.SetChannelPlan(2, &record);
    page.SelectFirstChannel();
    // The operator opens Wednesday's sections, ticks the whole week and saves.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        // Runs while the dialog is open, in the operator's place: ticking the week first makes OK
        // apply Wednesday's sections to all days.
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("grpWeek")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(Child<QPushButton>(page, QStringLiteral("btnConfigWed")), Qt::LeftButton);
    // All seven days now hold the section that only Wednesday had, with the unused ones written as
    // "_".
    for (int day = 0; day < 7; ++day)
        QCOMPARE(Day(page, 2, day), QStringLiteral("1 08:00:00-12:00:00, _, _, _, _, _"));
    // Saturday's bar is checked as well as the data, since the page has to redraw days other than
    // the one whose dialog was opened.
    QCOMPARE(Bar(page, 6)->GetSections().size(), 1);
    QCOMPARE(Bar(page, 6)->GetSections().first().nType, 1);
}

QTEST_MAIN(TestQRecPlanConfig)
#include "tst_qrecplanconfig.moc"
