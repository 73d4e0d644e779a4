/*
 * Checks a single day row from input to stored result: a test sets the periods from a text of
 * begin-end pairs in seconds of the day, works the row with simulated mouse events or through its
 * time-section dialog, and reads the periods back as text. init() wires SignalEditReady to
 * ApplyEdit(), so that a finished drag takes effect, and counts refusal tips in m_tips. Tests that
 * use the dialog create a TimeSectionAnswerer before they click btnDetail; its callback works on
 * the dialog and returns true for OK or false for Cancel. cleanup() takes the row down before the
 * environment it ran in.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTimeEdit>

#include "AlarmCtrl/AlarmSchemeData/qalarmdaydetaileditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "System/qsystem.h"
#include "support/korvanetestenv.h"
#include "weekplanfixtures.h"

Q_DECLARE_METATYPE(AlarmDefenceTime_t*)

// One day row of the week plan on its own, hosted the way an unlocked row is: the finished drag is applied to
// the row alone. Mouse drags snap to quarter hours, fuse, cut and refuse a seventh period; the row's
// time-section dialog takes sections to the second and copies them to other days.
class TestQAlarmDayEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dragEditsTheDay_data();
    void dragEditsTheDay();
    void hoverOverAnOffGridPeriodErasesItsWholeQuarter();
    void checkEditNeverChangesThePeriods();
    void doubleClickDoesNotCommitTheDragTwice();
    void disabledBarIgnoresTheMouse();
    void wholeDayIsPaintedAcrossTheBar();
    void timeSectionsBecomeTheirUnion_data();
    void timeSectionsBecomeTheirUnion();
    void timeSectionDialogShowsTheDay();
    void timeSectionDialogCopiesToOtherDays();
    void checkAllChecksAndClearsEveryDay();
    void sectionCaptionsFollowTheLanguage();

private:
    // Declared before m_row, so that even without cleanup() the members' reverse destruction order
    // removes the row first.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QAlarmDayEditor> m_row;
    // Refusal tips seen since init(); a drag that is accepted must leave it at 0.
    int m_tips = 0;
};

// Qt Test calls this before each test function and again for each data row, so no case sees the
// periods left by another. A QVERIFY that fails here keeps the test function from running.
void TestQAlarmDayEditor::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_row.reset(new QAlarmDayEditor);
    // The row takes its own weekday from the digit in its object name: with editor3 the dialog
    // opens with bit 3 checked, which is the mask 8 expected in timeSectionDialogShowsTheDay().
    m_row->setObjectName(QStringLiteral("editor3"));
    m_row->resize(556, 24);
    QAlarmDayEditor* row = m_row.get();
    // The row only announces a finished drag; the periods change when the receiver calls
    // ApplyEdit(). Passing row as context ends the connection with the row and lets
    // checkEditNeverChangesThePeriods() find and remove it.
    connect(row, &QAlarmDayEditor::SignalEditReady, row, [row] { row->ApplyEdit(); });
    m_tips = 0;
    connect(row, &QAlarmDayEditor::SignalInternalShowTip, row, [this](QPoint, QString text) {
        // A failing QCOMPARE returns from this lambda only, so a tip with the wrong text is also
        // missing from the count.
        QCOMPARE(text, QStringLiteral("6 regions at most."));
        ++m_tips;
    });
    m_row->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_row.get()));
}

// The row goes first, while the QSystem singleton and the environment still exist. Destroying the
// singleton keeps a setting changed by one test, such as the language code, from reaching the
// next.
void TestQAlarmDayEditor::cleanup()
{
    m_row.reset();
    QSystem::DestroyInstance();
    m_env.reset();
}

// Times are seconds of the day, and an empty text is a day without periods. Where the drag starts
// decides what it does: inside a period it erases, elsewhere it draws. Both ends snap outward to
// multiples of 900, so 29400 to 33600 (08:10 to 09:20) becomes 28800-34200 (08:00 to 09:30).
void TestQAlarmDayEditor::dragEditsTheDay_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("tip");

    // Six periods are the most a day can hold. The refused cases expect this same text back, which
    // shows that a refusal leaves the day wholly unchanged.
    const QString six = QStringLiteral("0-3600 7200-10800 14400-18000 21600-25200 28800-32400 36000-39600");
    QTest::newRow("click selects its quarter hour") << QString() << 36450 << 36450 << "36000-36900" << false;
    QTest::newRow("drag snaps outward") << QString() << 29400 << 33600 << "28800-34200" << false;
    QTest::newRow("right to left alike") << QString() << 33600 << 29400 << "28800-34200" << false;
    // The day's last second is 86399, so the last quarter hour is one second shorter than the
    // others and its end is not a multiple of 900.
    QTest::newRow("last quarter ends at 86399") << QString() << 84000 << 86000 << "83700-86399" << false;
    QTest::newRow("dragged past the right end") << QString() << 84000 << 90000 << "83700-86399" << false;
    QTest::newRow("click at 0 selects nothing") << "3600-7200" << 0 << 0 << "3600-7200" << false;
    // The drag starts at 39600, outside the period, so it draws although it ends on the period's
    // edge at 36000. Periods that merely touch become one.
    QTest::newRow("fuses with a touching period") << "28800-36000" << 39600 << 36000 << "28800-39600" << false;
    QTest::newRow("erase cuts in two") << "28800-43200" << 36000 << 39600 << "28800-36000 39600-43200" << false;
    QTest::newRow("erase from the begin removes") << "28800-43200" << 28800 << 50400 << QString() << false;
    QTest::newRow("erase keeps the right part") << "28800-43200 50400-54000" << 28800 << 36000
                                                << "36000-43200 50400-54000" << false;
    QTest::newRow("erase keeps the left part") << "28800-43200" << 39600 << 50400 << "28800-39600" << false;
    // A one-second period from a stored file neither blocks drawing elsewhere nor gets lost.
    QTest::newRow("one-second period kept") << "3600-3600" << 36450 << 36450 << "3600-3600 36000-36900" << false;
    QTest::newRow("seventh period refused") << six << 50400 << 54000 << six << true;
    // Erasing 29700-30600 out of 28800-32400 would leave 28800-29700 and 30600-32400, seven
    // periods in all, so an erase can hit the limit just as a drawing can.
    QTest::newRow("cutting a sixth in two refused") << six << 29700 << 30600 << six << true;
    // The drag snaps to 3600-8100, touches 0-3600 and overlaps 7200-10800, and all three become
    // 0-10800. The limit applies to the five periods that result, not to the six plus one before
    // fusing.
    QTest::newRow("fusing two of six accepted")
        << six << 3700 << 8000 << "0-10800 14400-18000 21600-25200 28800-32400 36000-39600" << false;
}

void TestQAlarmDayEditor::dragEditsTheDay()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, after);
    QFETCH(bool, tip);

    m_row->SetTimeList(Periods(before));
    DayBarMouse mouse(m_row.get());
    // A second beyond 86399 has no place on the bar. The data row's 90000 therefore only selects
    // this branch, which moves and releases 40 pixels to the right of the bar.
    if (to > 86399) {
        mouse.Press(mouse.AtOrAfter(from));
        mouse.Move(mouse.Bar()->width() + 40);
        mouse.Release(mouse.Bar()->width() + 40);
    } else {
        mouse.Drag(from, to);
    }
    QCOMPARE(RowText(m_row.get()), after);
    // One refused drag gives exactly one tip, although the mouse moved and was released in the
    // course of it.
    QCOMPARE(m_tips, tip ? 1 : 0);
}

void TestQAlarmDayEditor::hoverOverAnOffGridPeriodErasesItsWholeQuarter()
{
    // 01:00:00 to 01:01:40 is drawn, hovered and erased as the quarter from 01:00 to 01:15.
    m_row->SetTimeList(Periods(QStringLiteral("3600-3700")));
    DayBarMouse mouse(m_row.get());
    // 4400 lies after the period's end at 3700 but before the quarter's end at 4500, so green here
    // shows that painting rounds outward too.
    QCOMPARE(mouse.ColourAt(4400), QColor(QStringLiteral("#3AAA24")));
    // Pressing at 4400 has to count as pressing on the period. If the exact end at 3700 decided,
    // the drag would draw 3600-4500 instead of leaving the day empty.
    mouse.Press(mouse.AtOrBefore(4400));
    mouse.Move(mouse.AtOrAfter(3600));
    mouse.Release(mouse.AtOrAfter(3600));
    QCOMPARE(RowText(m_row.get()), QString());
}

// CheckEdit() may only report whether the pending drag would fit. A caller with several rows can
// thus ask all of them before it applies anything.
void TestQAlarmDayEditor::checkEditNeverChangesThePeriods()
{
    QAlarmDayEditor* row = m_row.get();
    // Removes the connection made in init(); otherwise ApplyEdit() would run as well and the drawn
    // 43200-46800 would appear in the day.
    disconnect(row, &QAlarmDayEditor::SignalEditReady, row, nullptr);
    bool answer = false;
    connect(row, &QAlarmDayEditor::SignalEditReady, row, [row, &answer] { answer = row->CheckEdit(); });
    m_row->SetTimeList(Periods(QStringLiteral("28800-36000")));
    DayBarMouse(row).Drag(43200, 46800);
    // answer starts as false, so this also fails if the drag never raised SignalEditReady.
    QVERIFY(answer);
    QCOMPARE(RowText(row), QStringLiteral("28800-36000"));
}

void TestQAlarmDayEditor::doubleClickDoesNotCommitTheDragTwice()
{
    // A double click over a period erases its quarter once; the click's second release must not draw it back.
    m_row->SetTimeList(Periods(QStringLiteral("36000-39600")));
    DayBarMouse mouse(m_row.get());
    // 37300 lies in the quarter 36900-37800, the gap expected between the two remaining periods.
    const int x = mouse.AtOrBefore(37300);
    // What the platform sends for a double click: press, release, double click, release.
    mouse.Press(x);
    mouse.Release(x);
    QTest::mouseDClick(mouse.Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(x, mouse.Bar()->height() / 2));
    mouse.Release(x);
    QCOMPARE(RowText(m_row.get()), QStringLiteral("36000-36900 37800-39600"));
}

// The same drag gives 28800-34200 on an enabled row, as the data of dragEditsTheDay() shows, so an
// empty day here is due to the disabled state alone.
void TestQAlarmDayEditor::disabledBarIgnoresTheMouse()
{
    m_row->setEnabled(false);
    DayBarMouse(m_row.get()).Drag(29400, 33600);
    QCOMPARE(RowText(m_row.get()), QString());
}

void TestQAlarmDayEditor::wholeDayIsPaintedAcrossTheBar()
{
    m_row->SetTimeList(Periods(QStringLiteral("0-86399")));
    DayBarMouse mouse(m_row.get());
    // Grabbing the widget paints it into an image, so the colours are checked without reading the
    // screen.
    const QImage image = mouse.Bar()->grab().toImage();
    const int w = image.width();
    const QColor green(QStringLiteral("#3AAA24"));
    const QColor grid(QStringLiteral("#DDDDDD"));
    // Between the hour lines everything is the period's green; the 25 lines lie over it.
    for (int hour = 0; hour < 24; ++hour)
        QCOMPARE(image.pixelColor(w * hour / 24 + w / 48, image.height() / 2), green);
    // The first and the last hour line must lie on the outermost pixel columns; a line placed at x
    // = w would fall outside the image.
    QCOMPARE(image.pixelColor(0, 0), grid);
    QCOMPARE(image.pixelColor(w - 1, image.height() - 1), grid);
}

// The times in a list are taken in pairs, begin then end, one pair for each section from the first
// on. The expected text is what the row holds after OK: ordered, fused, and without sections whose
// end is not after their begin.
void TestQAlarmDayEditor::timeSectionsBecomeTheirUnion_data()
{
    QTest::addColumn<QList<QTime>>("sections");
    QTest::addColumn<QString>("periods");

    auto t = [](int h, int m, int s = 0) { return QTime(h, m, s); };
    QTest::newRow("overlapping fuse") << QList<QTime>{t(8, 0), t(12, 0), t(11, 0), t(14, 0)} << "28800-50400";
    QTest::newRow("touching fuse") << QList<QTime>{t(8, 0), t(9, 0), t(9, 0), t(10, 0)} << "28800-36000";
    QTest::newRow("come out ordered") << QList<QTime>{t(15, 0), t(16, 0), t(8, 0), t(9, 0)}
                                      << "28800-32400 54000-57600";
    QTest::newRow("end before begin left out") << QList<QTime>{t(10, 0), t(9, 0), t(8, 0), t(8, 30)}
                                               << "28800-30600";
    QTest::newRow("empty section left out") << QList<QTime>{t(10, 0), t(10, 0)} << QString();
    QTest::newRow("to the second") << QList<QTime>{t(8, 0, 5), t(8, 0, 10)} << "28805-28810";
    QTest::newRow("whole day") << QList<QTime>{t(0, 0), t(23, 59, 59)} << "0-86399";
    QTest::newRow("all empty") << QList<QTime>{} << QString();
    QTest::newRow("six sections") << QList<QTime>{t(1, 0), t(2, 0), t(3, 0), t(4, 0), t(5, 0), t(6, 0),
                                                  t(7, 0), t(8, 0), t(9, 0), t(10, 0), t(11, 0), t(12, 0)}
                                  << "3600-7200 10800-14400 18000-21600 25200-28800 32400-36000 39600-43200";
}

void TestQAlarmDayEditor::timeSectionsBecomeTheirUnion()
{
    QFETCH(QList<QTime>, sections);
    QFETCH(QString, periods);

    // Starting from a full day shows that OK replaces the periods: were the sections merged into
    // the old ones, every case would come out as 0-86399.
    m_row->SetTimeList(Periods(QStringLiteral("0-86399")));
    TimeSectionAnswerer answerer([&](QAlarmDayDetailEditor* dialog) {
        for (int n = 1; n <= QAlarmDayDetailEditor::SectionCount; ++n) {
            // Sections count from 1 and the list from 0: section 2 takes the entries 2 and 3.
            // Sections beyond the list are set to 0:00-0:00, which clears the whole day that the
            // dialog shows in section 1.
            const int i = (n - 1) * 2;
            if (i + 1 < sections.size())
                SetSection(dialog, n, sections.at(i), sections.at(i + 1));
            else
                SetSection(dialog, n, QTime(0, 0), QTime(0, 0));
        }
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    // The dialog has been answered by the time mouseClick() returns, which is why the answerer
    // must exist before the click. Exactly one run also proves that the dialog did open.
    QCOMPARE(answerer.Runs(), 1);
    QCOMPARE(RowText(m_row.get()), periods);
}

void TestQAlarmDayEditor::timeSectionDialogShowsTheDay()
{
    m_row->SetTimeList(Periods(QStringLiteral("0-86399")));
    QStringList shown;
    Qt::CheckState all = Qt::Unchecked;
    int days = 0;
    TimeSectionAnswerer answerer([&](QAlarmDayDetailEditor* dialog) {
        for (int n = 1; n <= QAlarmDayDetailEditor::SectionCount; ++n) {
            const QString name = QStringLiteral("timeEdit%1%2");
            shown << Child<QTimeEdit>(dialog, qPrintable(name.arg(QStringLiteral("Begin")).arg(n)))->text() + "-" +
                         Child<QTimeEdit>(dialog, qPrintable(name.arg(QStringLiteral("End")).arg(n)))->text();
        }
        all = Child<QCheckBox>(dialog, "chkAll")->checkState();
        // The dialog's values are copied out here and compared after it has closed, since the
        // widgets can only be read while it is being answered.
        days = dialog->GetCheckedDays();
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    QCOMPARE(answerer.Title(), QStringLiteral("Time Editor"));
    QCOMPARE(shown, QStringList({"0:00:00-23:59:59", "0:00:00-0:00:00", "0:00:00-0:00:00", "0:00:00-0:00:00",
                                 "0:00:00-0:00:00", "0:00:00-0:00:00"}));
    QCOMPARE(all, Qt::PartiallyChecked);
    // The day mask has one bit per weekday with Sunday as bit 0, so 8 is Wednesday alone. One day
    // of seven also explains the partly checked chkAll.
    QCOMPARE(days, 8);
    QCOMPARE(RowText(m_row.get()), QStringLiteral("0-86399"));

    // An end stored as 86400 by an old file is shown as the day's last second, so OK keeps the period.
    m_row->SetTimeList(Periods(QStringLiteral("0-86400")));
    {
        TimeSectionAnswerer keep([](QAlarmDayDetailEditor*) { return true; });
        QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    }
    QCOMPARE(RowText(m_row.get()), QStringLiteral("0-86399"));

    // A day beyond six periods is not shown: OK then leaves it empty. Cancel changes nothing.
    const QString seven = QStringLiteral("0-900 1800-2700 3600-4500 5400-6300 7200-8100 9000-9900 10800-11700");
    m_row->SetTimeList(Periods(seven));
    {
        TimeSectionAnswerer cancel([](QAlarmDayDetailEditor*) { return false; });
        QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
        QCOMPARE(cancel.Runs(), 1);
    }
    QCOMPARE(RowText(m_row.get()), seven);
    TimeSectionAnswerer ok([](QAlarmDayDetailEditor*) { return true; });
    QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    QCOMPARE(RowText(m_row.get()), QString());
}

void TestQAlarmDayEditor::timeSectionDialogCopiesToOtherDays()
{
    // Wednesday's row (editor3): bit 3 is its own day.
    QSignalSpy copies(m_row.get(), &QAlarmDayEditor::SignalCopySettingToOthers);
    m_row->SetTimeList(Periods(QStringLiteral("0-86399")));
    {
        TimeSectionAnswerer answerer([](QAlarmDayDetailEditor* dialog) {
            SetSection(dialog, 1, QTime(8, 0), QTime(9, 0));
            QTest::mouseClick(Child<QCheckBox>(dialog, "chkSaturday"), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    }
    QCOMPARE(RowText(m_row.get()), QStringLiteral("28800-32400"));
    QCOMPARE(copies.count(), 1);
    // 64 is bit 6, Saturday. The row's own bit 3 is left out, otherwise the mask would be 72; the
    // own day is applied to the row directly.
    QCOMPARE(copies.at(0).at(0).toInt(), 64);
    QCOMPARE(PeriodsText(copies.at(0).at(1).value<AlarmDefenceTime_t>()), QStringLiteral("28800-32400"));

    // Own day unchecked, Monday and Friday checked: the own day stays, the others get the sections.
    {
        TimeSectionAnswerer answerer([](QAlarmDayDetailEditor* dialog) {
            SetSection(dialog, 1, QTime(10, 0), QTime(11, 0));
            // The dialog opens with the row's own day checked, so the click on chkWednesday
            // unchecks it while the other two clicks check their boxes.
            for (const char* box : {"chkWednesday", "chkMonday", "chkFriday"})
                QTest::mouseClick(Child<QCheckBox>(dialog, box), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    }
    QCOMPARE(RowText(m_row.get()), QStringLiteral("28800-32400"));
    QCOMPARE(copies.count(), 2);
    // 34 is 2 for Monday plus 32 for Friday.
    QCOMPARE(copies.at(1).at(0).toInt(), 34);
    QCOMPARE(PeriodsText(copies.at(1).at(1).value<AlarmDefenceTime_t>()), QStringLiteral("36000-39600"));
}

// Only Wednesday is checked at first, so chkAll starts as partly checked. Its first click must
// lead to all seven days (127) and its second to none (0); a click must never stop at the partly
// checked state.
void TestQAlarmDayEditor::checkAllChecksAndClearsEveryDay()
{
    QSignalSpy copies(m_row.get(), &QAlarmDayEditor::SignalCopySettingToOthers);
    m_row->SetTimeList(Periods(QStringLiteral("3600-7200")));
    QList<int> masks;
    QList<Qt::CheckState> states;
    TimeSectionAnswerer answerer([&](QAlarmDayDetailEditor* dialog) {
        auto* all = Child<QCheckBox>(dialog, "chkAll");
        SetSection(dialog, 1, QTime(8, 0), QTime(9, 0));
        QTest::mouseClick(all, Qt::LeftButton);
        masks << dialog->GetCheckedDays();
        states << all->checkState();
        QTest::mouseClick(all, Qt::LeftButton);
        masks << dialog->GetCheckedDays();
        states << all->checkState();
        // One day box of seven: partly checked again.
        QTest::mouseClick(Child<QCheckBox>(dialog, "chkSunday"), Qt::LeftButton);
        states << all->checkState();
        QTest::mouseClick(Child<QCheckBox>(dialog, "chkSunday"), Qt::LeftButton);
        states << all->checkState();
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(m_row.get(), "btnDetail"), Qt::LeftButton);
    QCOMPARE(masks, QList<int>({127, 0}));
    QCOMPARE(states, QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked, Qt::Unchecked}));
    // OK with no day checked changes nothing.
    QCOMPARE(RowText(m_row.get()), QStringLiteral("3600-7200"));
    // Section 1 was changed to 08:00-09:00, yet an empty day mask raises no copy signal at all.
    QCOMPARE(copies.count(), 0);
}

void TestQAlarmDayEditor::sectionCaptionsFollowTheLanguage()
{
    {
        QAlarmDayDetailEditor dialog;
        QCOMPARE(Child<QLabel>(&dialog, "label_1")->text(), QStringLiteral("Section 1"));
        QCOMPARE(Child<QLabel>(&dialog, "label_6")->text(), QStringLiteral("Section 6"));
    }
    // The language is set before the second dialog is built, and its caption then has no space
    // before the number.
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    QAlarmDayDetailEditor dialog;
    QCOMPARE(Child<QLabel>(&dialog, "label_2")->text(), QStringLiteral("Section2"));
}

// Defines main(), so this test is a program of its own. The moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestQAlarmDayEditor)
#include "tst_qalarmdayeditor.moc"
