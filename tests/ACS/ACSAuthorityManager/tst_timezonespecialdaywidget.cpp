// The special-day time-zone editor against the authority database: the related holiday in the combo, the
// refusal of a holiday another zone takes, Save without holidays, its single row and the section dialog.
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"
#include "support/timezonegriddriving.h"

namespace {

// At this width the 1440 pixels left after the 124 of margins split into 96 quarter-hour cells of
// 15 pixels, so minutes can serve directly as x offsets.
constexpr int kWidth = 124 + 96 * 15;  // one pixel a minute
// A height inside the editor's only row, where the week editor has its row 0.
constexpr int kRowY = 122;

// Builds a special-day zone with one default day record. That record has WeekIndex 0 and covers
// the whole day, so a zone loaded unchanged shows 00:00-23:59.
Nexa::AcsTimeZone_t SpecialZone(uint32_t id, int32_t holiday)
{
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = id;
    zone.TimeZoneName = QStringLiteral("Special %1").arg(id);
    zone.TimeZoneType = 1;
    zone.HolidayIndex = holiday;
    zone.SpecialDayScheduleEnable = true;
    zone.vecDays.push_back(TimeZoneDay_t());
    return zone;
}

// Takes minutes and adds the grid's left edge at x 100; this holds only while the editor is kWidth
// wide.
void Drag(QWidget* widget, int fromMinute, int toMinute)
{
    DragOnGrid(widget, QPoint(100 + fromMinute, kRowY), {QPoint(100 + toMinute, kRowY)});
}

} // namespace

// Each test adds its holidays and zones through m_rights, then calls MakeEditor and works the
// editor with the mouse. What Save lets through is read from m_page, and what it refuses from the
// message boxes kept by m_env.
class TestTimeZoneSpecialDayWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holidayInUseByAnotherZoneIsRefused();
    void vanishedHolidayShowsNoSelectionAndKeepsItsIndex();
    void withoutHolidaysSaveIsDisabledUntilARefillFindsOne();
    void singleRowLimitAndSectionDialog();

private:
    void MakeEditor();
    void AddHoliday(uint32_t id, const QString& name);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<FakeTimeZoneListPage> m_page;
    // Not owned here: the editor is a grandchild of m_page and is deleted with it.
    TimeZoneSpecialDayWidget* m_editor = nullptr;
};

void TestTimeZoneSpecialDayWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestTimeZoneSpecialDayWidget::init()
{
    // The environment lasts for the whole run, so boxes from an earlier test must go before a test
    // counts its own.
    m_env->Boxes().Clear();
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    // Works on the database that m_persons opened, through its handle, so m_persons has to be
    // ready first and outlive it.
    m_rights.reset(new RightManagerAnalyse(nullptr, nullptr, m_persons.get()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    // Emptying the tables leaves each test with just the zones and holidays it adds itself.
    for (const char* table : {"ACS_TIME_GROUP", "ACS_TIME", "ACS_HOLIDAY"})
        QVERIFY(SqliteExec(m_persons->GetSqliteHandle(), QByteArray("DELETE FROM ") + table));
    // The rows were deleted by plain SQL and not through the manager, so it has to read its zones
    // again.
    m_rights->LoadTimeZones();
}

void TestTimeZoneSpecialDayWidget::cleanup()
{
    // The order matters: the editor was given a pointer to m_rights, and m_rights works on the
    // handle of m_persons, so each goes before what it depends on.
    m_page.reset();
    m_editor = nullptr;
    m_rights.reset();
    m_persons.reset();
}

void TestTimeZoneSpecialDayWidget::MakeEditor()
{
    // Nests page, holder and editor, so that the editor has the page above it to hand its zone to.
    // The combo is already filled when this returns; holidays added later appear after
    // TimeZoneSpecialDayWidgetShow is emitted.
    m_page.reset(new FakeTimeZoneListPage);
    auto* holder = new QWidget(m_page.get());
    m_editor = new TimeZoneSpecialDayWidget(holder, m_rights.get());
    // No layout sizes these widgets, so all three get the width on which the pixel-a-minute drags
    // depend.
    for (QWidget* widget : {static_cast<QWidget*>(m_page.get()), holder, static_cast<QWidget*>(m_editor)})
        widget->resize(kWidth, 600);
    m_page->show();
}

void TestTimeZoneSpecialDayWidget::AddHoliday(uint32_t id, const QString& name)
{
    Nexa::AcsHoliday_t holiday;
    holiday.HolidayID = id;
    holiday.HolidayName = name;
    // A failed QCOMPARE returns from this helper alone; the calling test is marked failed but runs
    // on.
    QCOMPARE(m_rights->AddHoliday(holiday), 0);
}

void TestTimeZoneSpecialDayWidget::holidayInUseByAnotherZoneIsRefused()
{
    AddHoliday(3, QStringLiteral("New Year"));
    AddHoliday(4, QStringLiteral("Harvest"));
    // Zone 20 takes holiday 3 and zone 21 takes holiday 4, so each holiday in the combo is in use
    // by exactly one zone.
    QCOMPARE(m_rights->AddTimeZone(SpecialZone(20, 3)), 0);
    QCOMPARE(m_rights->AddTimeZone(SpecialZone(21, 4)), 0);
    MakeEditor();
    QCOMPARE(m_editor->HolidayCombo()->count(), 2);

    // The zone's own holiday again: accepted, with its row filled by the default day record.
    const Nexa::AcsTimeZone_t own = SpecialZone(20, 3);
    emit m_page->TimeZoneSpecialDayWidgetShow();
    m_editor->SetTimeZoneInfo(&own, Nexa::OperatorModify);
    QCOMPARE(m_editor->HolidayCombo()->currentText(), QStringLiteral("New Year"));
    QVERIFY(m_editor->HolidayCombo()->isEnabled());
    QCOMPARE(m_editor->Periods(0), (TimePeriodList{{0, 1439}}));
    // Holiday 3 is in use, but by zone 20 itself, and a zone does not stand in its own way.
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    QCOMPARE(m_page->saved.size(), 1);
    const Nexa::AcsTimeZone_t& saved = m_page->saved.first();
    QCOMPARE(saved.TimeZoneType, 1);
    QCOMPARE(saved.HolidayIndex, 3);
    QVERIFY(saved.SpecialDayScheduleEnable);
    QCOMPARE(int(saved.vecDays.size()), 1);
    QCOMPARE(saved.vecDays.front().WeekIndex, 0);
    QCOMPARE(m_page->modes.first(), Nexa::OperatorModify);

    // Choosing the holiday of zone 21 is refused; the panel keeps its state.
    m_editor->HolidayCombo()->setCurrentText(QStringLiteral("Harvest"));
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    // Still the one zone from the first Save; the refused one never reached the page.
    QCOMPARE(m_page->saved.size(), 1);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Holiday is Being Used!"));
    QCOMPARE(m_editor->EditMode(), Nexa::OperatorModify);
    QCOMPARE(m_editor->Periods(0), (TimePeriodList{{0, 1439}}));
}

void TestTimeZoneSpecialDayWidget::vanishedHolidayShowsNoSelectionAndKeepsItsIndex()
{
    AddHoliday(5, QStringLiteral("Spring"));
    // Holiday 9 has no record, and two zones share it, yet AddTimeZone takes both. The in-use
    // refusal comes only when the editor saves.
    QCOMPARE(m_rights->AddTimeZone(SpecialZone(30, 9)), 0);
    QCOMPARE(m_rights->AddTimeZone(SpecialZone(31, 9)), 0);
    MakeEditor();
    const Nexa::AcsTimeZone_t gone = SpecialZone(30, 9);
    m_editor->SetTimeZoneInfo(&gone, Nexa::OperatorModify);
    QCOMPARE(m_editor->HolidayCombo()->currentIndex(), -1);

    // Nothing chosen: holiday 9 stays and goes through the in-use test, which zone 31 fails.
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    QVERIFY(m_page->saved.isEmpty());
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Holiday is Being Used!"));
    // The refusal leaves the index at 9; it becomes neither -1 from the empty selection nor 5 from
    // the only holiday listed.
    QCOMPARE(m_editor->WorkingZone().HolidayIndex, 9);

    // With zone 31 gone, only zone 30, the one being edited, still has holiday 9, so the same Save
    // now goes through.
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(), "DELETE FROM ACS_TIME_GROUP WHERE TimeZoneID = 31"));
    m_rights->LoadTimeZones();
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    QCOMPARE(m_page->saved.size(), 1);
    QCOMPARE(m_page->saved.first().HolidayIndex, 9);
}

void TestTimeZoneSpecialDayWidget::withoutHolidaysSaveIsDisabledUntilARefillFindsOne()
{
    MakeEditor();
    auto* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    // The notifier is a singleton whose history outlives a test, so the checks count from here and
    // not from zero.
    const int before = notify->History().size();
    emit m_page->TimeZoneSpecialDayWidgetShow();
    QVERIFY(!m_editor->SaveButton()->isEnabled());
    QCOMPARE(notify->History().size(), before + 1);
    QCOMPARE(notify->History().last().text, QStringLiteral("Please create a Holiday at least!"));

    // Loading a zone does not enable Save; only a refill that finds holidays does.
    Nexa::AcsTimeZone_t fresh = SpecialZone(40, 0);
    m_editor->SetTimeZoneInfo(&fresh, Nexa::OperatorAdd);
    QVERIFY(!m_editor->SaveButton()->isEnabled());
    AddHoliday(6, QStringLiteral("Autumn"));
    AddHoliday(7, QStringLiteral("Winter"));
    emit m_page->TimeZoneSpecialDayWidgetShow();
    QVERIFY(m_editor->SaveButton()->isEnabled());
    // The zone's holiday 0 matches neither 6 nor 7, and the refill leaves the first entry chosen.
    QCOMPARE(m_editor->HolidayCombo()->currentText(), QStringLiteral("Autumn"));
    QCOMPARE(notify->History().size(), before + 1);
}

void TestTimeZoneSpecialDayWidget::singleRowLimitAndSectionDialog()
{
    AddHoliday(8, QStringLiteral("Summer"));
    MakeEditor();
    QCOMPARE(m_editor->RowCount(), 1);
    QVERIFY(m_editor->DayRect(1).isNull());
    Nexa::AcsTimeZone_t zone = SpecialZone(50, 8);
    zone.vecDays.front().WeekIndex = 2;  // only the record of day 0 counts
    m_editor->SetTimeZoneInfo(&zone, Nexa::OperatorAdd);
    QVERIFY(m_editor->Periods(0).isEmpty());

    // The four periods lie hours apart, so none merge and the row reaches its limit; the drag from
    // 900 would make a fifth.
    for (int start : {60, 240, 420, 600})
        Drag(m_editor, start, start + 50);
    QCOMPARE(m_editor->Periods(0).size(), 4);
    Drag(m_editor, 900, 950);
    QCOMPARE(m_editor->Periods(0).size(), 4);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Exceed the maximum number of allowed selections!"));
    // The second row's place is no row.
    const QPoint below(300, kRowY + 45);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(int(m_editor->CurrentDragMode()), 0);
    QTest::mouseRelease(m_editor, Qt::LeftButton, Qt::NoModifier, below);

    TimeSectionChoice choice;
    choice.sections = {{480, 600}};
    choice.days[3] = true;
    // Stands in for the dialog. It captures choice by reference, so changing choice between clicks
    // changes what the next click gets.
    m_editor->SetTimeSectionRunner([&](int day, const TimePeriodList&, QWidget*, Nexa::OperatorRight_e mode,
                                       TimeSectionChoice& out) {
        // QCOMPARE contains a plain return, which a lambda returning bool cannot hold, so the
        // checks sit in an inner void lambda.
        [&] { QCOMPARE(day, 0); QCOMPARE(mode, Nexa::OperatorAdd); }();
        out = choice;
        return true;
    });
    QTest::mouseClick(m_editor->RowButton(0), Qt::LeftButton);
    // With only day 3 ticked, accepting empties the row: the four drawn periods go and nothing
    // replaces them. The week editor differs, as its unticked rows keep theirs.
    QVERIFY(m_editor->Periods(0).isEmpty());
    choice.days[0] = true;
    QTest::mouseClick(m_editor->RowButton(0), Qt::LeftButton);
    QCOMPARE(m_editor->Periods(0), (TimePeriodList{{480, 600}}));
    // Starting from a fresh choice clears the day ticks, so allDays alone has to reach the row.
    // The sections 0-30 and 31-60 are a minute apart and merge into 0-60.
    choice = TimeSectionChoice();
    choice.allDays = true;
    choice.sections = {{0, 30}, {31, 60}};
    QTest::mouseClick(m_editor->RowButton(0), Qt::LeftButton);
    QCOMPARE(m_editor->Periods(0), (TimePeriodList{{0, 60}}));
}

// The macro supplies main and runs the private slots; the moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTimeZoneSpecialDayWidget)
#include "tst_timezonespecialdaywidget.moc"
