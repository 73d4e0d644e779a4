// The dialog in which an operator types a day's periods of a time zone: what it shows of a row, what it
// hands back, the section-order refusal, the day boxes and the view mode.
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxtimeedit.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"

// Lets QTest carry lists of periods as data columns and QFETCH read them back.
Q_DECLARE_METATYPE(TimePeriodList)

namespace {
// A period is kept in minutes since midnight: 8:00 to 12:00 becomes 8 * 60 = 480 and 12 * 60 =
// 720.
TimePeriod P(int bh, int bm, int eh, int em)
{
    return TimePeriod(static_cast<uint32_t>(bh * 60 + bm), static_cast<uint32_t>(eh * 60 + em));
}

// Finds the edit by its object name, so sections count from 1 to 4 as in the names tmBegin_1 to
// tmBegin_4.
LXGUI::LXTimeEdit* Begin(TimeZoneTimeInputDlg& dlg, int section)
{
    return dlg.findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmBegin_%1").arg(section));
}

LXGUI::LXTimeEdit* End(TimeZoneTimeInputDlg& dlg, int section)
{
    return dlg.findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmEnd_%1").arg(section));
}

// Gives the four sections as text from top to bottom; a section that isn't used appears as
// 00:00-00:00.
QStringList Shown(TimeZoneTimeInputDlg& dlg)
{
    QStringList shown;
    for (int s = 1; s <= 4; ++s)
        shown << Begin(dlg, s)->text() + QLatin1Char('-') + End(dlg, s)->text();
    return shown;
}

// Puts a time into an edit, given as "hhmm".
void Type(LXGUI::LXTimeEdit* edit, const QString& hhmm)
{
    edit->setTime(QTime::fromString(hhmm, QStringLiteral("hhmm")));
}

// Sunday comes first, so the place in this list equals the day number given to the dialog: 3 is
// Wednesday.
QList<LXGUI::LXCheckBox*> DayBoxes(TimeZoneTimeInputDlg& dlg)
{
    return {dlg.chkSun, dlg.chkMon, dlg.chkTue, dlg.chkWed, dlg.chkThu, dlg.chkFri, dlg.chkSat};
}

// Writes one character per day from Sunday on, x for ticked and a dot for not, and adds " all" if
// the box for the whole week is ticked.
QString Ticked(TimeZoneTimeInputDlg& dlg)
{
    QString ticked;
    for (LXGUI::LXCheckBox* box : DayBoxes(dlg))
        ticked += box->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return ticked + (dlg.chkAll->isChecked() ? QStringLiteral(" all") : QString());
}

void ClickOk(TimeZoneTimeInputDlg& dlg)
{
    QTest::mouseClick(dlg.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}
} // namespace

class TestTimeSectionDialog : public QObject
{
    Q_OBJECT
private slots:
    // A new environment for each test, so message boxes recorded in one test don't count in the
    // next.
    void init() { m_env = std::make_unique<KorvaneTestEnv>(); }
    void cleanup() { m_env.reset(); }

    void rowShownInBeginOrderAndReturned_data();
    void rowShownInBeginOrderAndReturned();
    void wrongSectionsNamedTogetherAndNothingAccepted();
    void typedSectionsReturnedEqualOnesLeftOut();
    void dayBoxesAndAll();
    void viewModeOnlyShows();
    void runHandsChoiceToEditor();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestTimeSectionDialog::rowShownInBeginOrderAndReturned_data()
{
    QTest::addColumn<TimePeriodList>("row");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<TimePeriodList>("returned");

    const TimePeriodList two{P(8, 0, 12, 0), P(13, 0, 18, 0)};
    const QStringList twoShown{"08:00-12:00", "13:00-18:00", "00:00-00:00", "00:00-00:00"};
    QTest::newRow("in order") << two << twoShown << two;
    // The dialog sorts by begin time, and the sorted order is also what it hands back, not the
    // order of the row it was given.
    QTest::newRow("reversed") << TimePeriodList{P(13, 0, 18, 0), P(8, 0, 12, 0)} << twoShown << two;
    // Of two periods with the same begin the first in the row stays, although the second one is
    // longer. The dropped one is missing from the returned list too.
    QTest::newRow("same begin shown once")
        << TimePeriodList{P(8, 0, 9, 0), P(8, 0, 12, 0)}
        << QStringList{"08:00-09:00", "00:00-00:00", "00:00-00:00", "00:00-00:00"}
        << TimePeriodList{P(8, 0, 9, 0)};
    // The last minute that appears is 23:59, minute 1439, and it comes back unchanged.
    QTest::newRow("full day") << TimePeriodList{P(0, 0, 23, 59)}
                              << QStringList{"00:00-23:59", "00:00-00:00", "00:00-00:00", "00:00-00:00"}
                              << TimePeriodList{P(0, 0, 23, 59)};
    QTest::newRow("empty row") << TimePeriodList{} << QStringList{"00:00-00:00", "00:00-00:00", "00:00-00:00", "00:00-00:00"}
                               << TimePeriodList{};
}

void TestTimeSectionDialog::rowShownInBeginOrderAndReturned()
{
    QFETCH(TimePeriodList, row);
    QFETCH(QStringList, shown);
    QFETCH(TimePeriodList, returned);

    TimeZoneTimeInputDlg dlg(1, &row, nullptr, Nexa::OperatorModify);
    QCOMPARE(dlg.GetTitle(), QStringLiteral("Alarm time input"));
    QCOMPARE(Shown(dlg), shown);
    ClickOk(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // No refusal appears although the unused sections have equal begin and end times.
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    // The list starts with a period of its own, so the comparison fails if GetTimeSections appends
    // and doesn't replace.
    TimePeriodList out{P(1, 0, 2, 0)};
    dlg.GetTimeSections(out);
    QCOMPARE(out, returned);
}

void TestTimeSectionDialog::wrongSectionsNamedTogetherAndNothingAccepted()
{
    const TimePeriodList row{P(8, 0, 12, 0)};
    TimeZoneTimeInputDlg dlg(1, &row, nullptr, Nexa::OperatorModify);
    // The dialog has to be on screen first, or the later check that it stays open after the
    // refusal would mean nothing.
    dlg.show();
    // For a moment the section runs from 18:00 to 12:00. The edits take such values as they are,
    // and the order is judged when Ok is clicked.
    Type(Begin(dlg, 1), QStringLiteral("1800"));
    Type(End(dlg, 1), QStringLiteral("0800"));
    Type(Begin(dlg, 3), QStringLiteral("1000"));
    Type(End(dlg, 3), QStringLiteral("0900"));
    QCOMPARE(Shown(dlg).at(0), QStringLiteral("18:00-08:00"));

    ClickOk(dlg);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().at(0).title, QStringLiteral("Prompt"));
    // One box names both wrong sections, counted from 1. Sections 2 and 4 hold equal times and are
    // not named, although the text asks for less than.
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Section(1,3) begin time should less than end time!"));
    QVERIFY(dlg.isVisible());
    // Rejected is also the result of a dialog that has not been closed yet, so this check needs
    // the one for visibility beside it.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(Shown(dlg), (QStringList{"18:00-08:00", "00:00-00:00", "10:00-09:00", "00:00-00:00"}));

    // Mended, the same dialog accepts.
    Type(End(dlg, 1), QStringLiteral("1900"));
    Type(End(dlg, 3), QStringLiteral("1100"));
    ClickOk(dlg);
    // The count is still 1, the box from the first try, so the second click raised none.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestTimeSectionDialog::typedSectionsReturnedEqualOnesLeftOut()
{
    TimeZoneTimeInputDlg dlg(0, nullptr, nullptr, Nexa::OperatorAdd);
    dlg.show();
    // Overlapping and unordered sections pass as typed: the editor merges them.
    Type(Begin(dlg, 1), QStringLiteral("1400"));
    Type(End(dlg, 1), QStringLiteral("1600"));
    Type(Begin(dlg, 2), QStringLiteral("1000"));
    // Begin and end are equal, so this section counts as unused and is left out without a message.
    Type(End(dlg, 2), QStringLiteral("1000"));
    Type(Begin(dlg, 4), QStringLiteral("0900"));
    Type(End(dlg, 4), QStringLiteral("1500"));
    ClickOk(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    TimePeriodList out;
    dlg.GetTimeSections(out);
    // Section 1 comes before section 4 although it begins later. Sorting happens when a row is
    // shown, not when the sections are read back.
    QCOMPARE(out, (TimePeriodList{P(14, 0, 16, 0), P(9, 0, 15, 0)}));
}

void TestTimeSectionDialog::dayBoxesAndAll()
{
    TimeZoneTimeInputDlg wednesday(3, nullptr, nullptr, Nexa::OperatorModify);
    QCOMPARE(Ticked(wednesday), QStringLiteral("...x..."));

    // Day 7 lies past Saturday, number 6, so no box is ticked; the -1 below does the same from the
    // other side.
    TimeZoneTimeInputDlg noDay(7, nullptr, nullptr, Nexa::OperatorModify);
    QCOMPARE(Ticked(noDay), QStringLiteral("......."));

    TimeZoneTimeInputDlg dlg(-1, nullptr, nullptr, Nexa::OperatorModify);
    dlg.show();
    QCOMPARE(Ticked(dlg), QStringLiteral("......."));
    // After the seventh single click the box for the whole week ticks itself.
    for (LXGUI::LXCheckBox* box : DayBoxes(dlg))
        ClickCheckBox(box);
    QCOMPARE(Ticked(dlg), QStringLiteral("xxxxxxx all"));
    // Unticking one day also unticks the box for the whole week but leaves the other six days
    // alone.
    ClickCheckBox(dlg.chkTue);
    QCOMPARE(Ticked(dlg), QStringLiteral("xx.xxxx"));
    ClickCheckBox(dlg.chkAll);
    QCOMPARE(Ticked(dlg), QStringLiteral("xxxxxxx all"));
    ClickCheckBox(dlg.chkAll);
    QCOMPARE(Ticked(dlg), QStringLiteral("......."));
}

void TestTimeSectionDialog::viewModeOnlyShows()
{
    const TimePeriodList row{P(8, 0, 12, 0)};
    TimeZoneTimeInputDlg dlg(2, &row, nullptr, Nexa::OperatorNone);
    dlg.show();
    QCOMPARE(Shown(dlg).at(0), QStringLiteral("08:00-12:00"));
    // isVisible is false for every child of a hidden dialog, so this line and the next need the
    // show() above.
    QVERIFY(!dlg.GetButton(LXGUI::LXCustomDialog::Ok)->isVisible());
    QVERIFY(dlg.GetButton(LXGUI::LXCustomDialog::Cancel)->isVisible());
    for (QWidget* w : dlg.findChildren<LXGUI::LXTimeEdit*>())
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : dlg.findChildren<LXGUI::LXCheckBox*>())
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(dlg.GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void TestTimeSectionDialog::runHandsChoiceToEditor()
{
    const TimePeriodList row{P(13, 0, 18, 0), P(8, 0, 12, 0)};
    // Run blocks in a modal loop, so the answer has to be set up beforehand. The timer fires once
    // that loop handles events and finds the dialog as the active modal widget.
    auto answer = [](bool ok) {
        // The flag is copied because the timer fires after this call has returned and its argument
        // is gone.
        QTimer::singleShot(0, [ok] {
            auto* dlg = qobject_cast<TimeZoneTimeInputDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            if (ok) {
                ClickCheckBox(dlg->chkFri);
                ClickOk(*dlg);
            } else {
                QTest::mouseClick(dlg->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
            }
        });
    };

    TimeSectionChoice choice;
    answer(true);
    QVERIFY(TimeZoneTimeInputDlg::Run(1, row, nullptr, Nexa::OperatorModify, choice));
    QCOMPARE(choice.sections, (TimePeriodList{P(8, 0, 12, 0), P(13, 0, 18, 0)}));
    QVERIFY(!choice.allDays);
    // Index 1 is ticked because the dialog was opened for day 1, and index 5 through the click on
    // Friday.
    QCOMPARE(QVector<bool>(choice.days, choice.days + 7),
             (QVector<bool>{false, true, false, false, false, true, false}));

    TimeSectionChoice untouched;
    answer(false);
    QVERIFY(!TimeZoneTimeInputDlg::Run(1, row, nullptr, Nexa::OperatorModify, untouched));
    // After Cancel the caller's choice still has no sections, although the dialog was showing two.
    QVERIFY(untouched.sections.isEmpty());
}

QTEST_MAIN(TestTimeSectionDialog)
#include "tst_timesectiondialog.moc"
