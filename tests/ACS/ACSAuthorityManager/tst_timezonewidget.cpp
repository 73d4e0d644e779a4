// The week time-zone editor as the operator uses it: periods drawn and erased with the mouse on the
// quarter-hour rows (merge, split, the limit of four), what a stored zone shows, what Save hands to the
// page, the view mode, the row buttons' time sections and the name field.
#include <QToolTip>
#include <QtTest>

#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxpushbutton.h"
#include "support/korvanetestenv.h"
#include "support/timezonegriddriving.h"
#include "wkl/dtime.h"

namespace {

// 15 pixels a cell: one pixel is one minute, so x = 100 + minute.
constexpr int kWidth = 124 + 96 * 15;
// The seventh row begins at y 380 and is 25 pixels high, so all rows fit.
constexpr int kHeight = 600;

// The row begins at x 100, so X(0) is its left edge and X(1440), 1540, its right one.
int X(int minute)
{
    return 100 + minute;
}

// Rows are 45 pixels apart from y 110 and 25 high, so 12 more lands mid-row: Y(1) is 167. Row
// numbers equal WeekIndex.
int Y(int row)
{
    return 110 + 45 * row + 12;
}

// Builds a day record from minute pairs; callers give at most four, the most a row holds.
TimeZoneDay_t Day(int weekIndex, std::initializer_list<TimePeriod> periods)
{
    TimeZoneDay_t day;
    // A default record covers the whole day in its first section. Without this reset, Day(1, {})
    // would load as 00:00-23:59 and not as an empty row.
    day.sections[0] = TimeZoneDay_t::Section{};
    day.WeekIndex = weekIndex;
    int k = 0;
    for (const TimePeriod& period : periods) {
        // Splits minutes into hour and minute: {480, 540} becomes 8:00:00 to 9:00:00.
        day.sections[k++] = TimeZoneDay_t::Section{int32_t(period.first / 60), int32_t(period.first % 60), 0,
                                                  int32_t(period.second / 60), int32_t(period.second % 60), 0};
    }
    return day;
}

// Presses at a minute of a row, moves to each x in turn with the button held, releases at the last.
void Drag(QWidget* widget, int row, int pressMinute, const QList<int>& moveXs)
{
    // The press is given as a minute but the moves as x pixels, so a move can leave the row, as
    // X(0) - 20 does. No moves at all means a press and release in place.
    QList<QPoint> moves;
    for (int x : moveXs)
        moves << QPoint(x, Y(row));
    DragOnGrid(widget, QPoint(X(pressMinute), Y(row)), moves);
}

// Writes the periods in the order the editor keeps them, without sorting, so a comparison checks
// that order too. {480, 720} gives 08:00-12:00 and no periods give an empty string.
QString Text(const TimePeriodList& periods)
{
    QStringList parts;
    for (const TimePeriod& period : periods)
        parts << QString::asprintf("%02u:%02u-%02u:%02u", period.first / 60, period.first % 60, period.second / 60,
                                   period.second % 60);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The moves column of drawAndErase_data holds this type, and QTest stores column values through
// the meta-type system.
Q_DECLARE_METATYPE(QList<int>)

class TestTimeZoneWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // QTest pairs this slot with drawAndErase by its _data suffix and runs init and cleanup around
    // every row, so each row gets a new editor.
    void drawAndErase_data();
    void drawAndErase();
    void blocksArePaintedAndTheLimitRestoresTheRow();
    void hoverPicksDrawOrEraseCursor();
    void storedDaysFillTheRows();
    void saveHandsOverOneDayPerRowWithPeriods();
    void emptyNameAndMissingPageHandOverNothing();
    void viewModeDrawsNothingButRowButtonsStillAsk();
    void rowButtonSectionsReplaceTickedRows();
    void nameFieldRefusesFileCharactersAndIsCutAt20Bytes();
    void narrowPanelHasNoRows();

private:
    void Load(const std::vector<TimeZoneDay_t>& days, Nexa::OperatorRight_e mode = Nexa::OperatorModify);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<FakeTimeZoneListPage> m_page;
    // Owned by m_page through the holder, and renewed in init with it.
    TimeZoneWidget* m_editor = nullptr;
};

void TestTimeZoneWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    // The editor reads its images from the program folder, as the client does.
    m_env->UseAsProgramFolder();
}

void TestTimeZoneWidget::init()
{
    m_env->Boxes().Clear();
    m_page.reset(new FakeTimeZoneListPage);
    // The holder puts a widget between page and editor, so the page is the editor's grandparent
    // and not its direct parent.
    auto* holder = new QWidget(m_page.get());
    m_editor = new TimeZoneWidget(holder);
    m_page->resize(kWidth, kHeight);
    holder->resize(kWidth, kHeight);
    m_editor->resize(kWidth, kHeight);
    m_page->show();
    // The tests send mouse events and read painted pixels, so they wait until the window is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestTimeZoneWidget::cleanup()
{
    m_page.reset();
    // Deleting the page has deleted the editor too, so the pointer is cleared.
    m_editor = nullptr;
}

// Loads a zone named Office with the given days; the default mode is one in which the rows can be
// drawn on.
void TestTimeZoneWidget::Load(const std::vector<TimeZoneDay_t>& days, Nexa::OperatorRight_e mode)
{
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = 9;
    zone.TimeZoneName = QStringLiteral("Office");
    zone.vecDays = days;
    m_editor->SetTimeZoneInfo(&zone, mode);
}

// Drags count in whole quarters: the pressed minute goes down to the start of its quarter, and the
// furthest one reached to the right goes up to the end of its own. Mode 1 draws and 255 erases.
void TestTimeZoneWidget::drawAndErase_data()
{
    QTest::addColumn<QString>("before");  // Monday's periods, as day-record sections
    QTest::addColumn<int>("press");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("mode");
    // The tip shown after the drag; an empty one means that it is not checked.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    // Three pixels beyond the row's right edge.
    const int right = X(1440) + 3;
    // A row already at the limit of four, with gaps too wide to merge by themselves.
    const QString fourApart = QStringLiteral("01:00-02:00 04:00-05:00 07:00-08:00 10:00-11:00");
    QTest::newRow("press and release add nothing") << QString() << 487 << QList<int>() << 1 << QString() << QString() << false;
    // 487 and 490 both lie in the quarter from 480 to 495, so that whole quarter is added.
    QTest::newRow("a move in the pressed quarter gives it")
        << QString() << 487 << QList<int>{X(490)} << 1 << "Added: 08:00 - 08:15" << "08:00-08:15" << false;
    // The last quarter would end at 24:00, which is kept as minute 1439.
    QTest::newRow("past the right end ends at 23:59")
        << QString() << 1200 << QList<int>{X(1300), right} << 1 << "Added: 20:00 - 23:59" << "20:00-23:59" << false;
    // Dragged to the left, the period ends at the press, 01:00, and does not take in the quarter
    // that starts there.
    QTest::newRow("left of the row starts at 00:00")
        << QString() << 60 << QList<int>{X(0) - 20} << 1 << "Added: 00:00 - 01:00" << "00:00-01:00" << false;
    // 600 is the start of a quarter, so reaching it already takes the period to 10:15; returning
    // to 490 gives nothing back.
    QTest::newRow("moving back does not shrink")
        << QString() << 480 << QList<int>{X(600), X(540), X(490)} << 1 << "Added: 08:00 - 10:15" << "08:00-10:15"
        << false;
    // 725 goes down to 720, exactly the end of the stored period, and touching periods become one.
    // 770 goes up to 780, which is 13:00.
    QTest::newRow("12:05 joins 08:00-12:00")
        << "08:00-12:00" << 725 << QList<int>{X(770)} << 1 << "Added: 12:00 - 13:00" << "08:00-13:00" << false;
    // 740 goes down only to 735, so the quarter from 12:00 to 12:15 stays free and keeps the two
    // apart.
    QTest::newRow("12:20 stays apart")
        << "08:00-12:00" << 740 << QList<int>{X(770)} << 1 << "Added: 12:15 - 13:00" << "08:00-12:00 12:15-13:00"
        << false;
    QTest::newRow("reaching 13:00 ends at 13:15")
        << "08:00-12:00" << 740 << QList<int>{X(780)} << 1 << "Added: 12:15 - 13:15" << "08:00-12:00 12:15-13:15"
        << false;
    // 721 is one minute beyond the stored end and already counts as free; the next row shows that
    // 720 itself still belongs to the period.
    QTest::newRow("a press after the end draws")
        << "08:00-12:00" << 721 << QList<int>{} << 1 << QString() << "08:00-12:00" << false;
    QTest::newRow("a press on the end erases")
        << "08:00-12:00" << 720 << QList<int>{X(710)} << 255 << "Removed: 11:45 - 12:00" << "08:00-11:45" << false;
    // The start belongs to the period as well. 500 goes up to 510, so 08:00 to 08:30 is removed.
    QTest::newRow("a press on the start erases")
        << "08:00-12:00" << 480 << QList<int>{X(500)} << 255 << "Removed: 08:00 - 08:30" << "08:30-12:00" << false;
    // The earlier piece keeps its place in the list, while the later one, 11:00-12:00, goes to the
    // end, behind 14:00-15:00.
    QTest::newRow("an erase inside splits, the later piece last")
        << "08:00-12:00 14:00-15:00" << 600 << QList<int>{X(659)} << 255 << "Removed: 10:00 - 11:00"
        << "08:00-10:00 14:00-15:00 11:00-12:00" << false;
    // The tip still names the dragged period although the row ends up as it was before.
    QTest::newRow("a fifth separate period is refused")
        << fourApart << 900 << QList<int>{X(950)} << 1 << "Added: 15:00 - 16:00" << fourApart << true;
    // Taking 01:30-01:45 out of 01:00-02:00 would leave two pieces and so five periods.
    QTest::newRow("a split of one of four is refused")
        << fourApart << 90 << QList<int>{X(100)} << 255 << "Removed: 01:30 - 01:45" << fourApart << true;
    // 125 goes down to 120 and touches 01:00-02:00, so the count stays at four. The joined period
    // goes to the end of the list.
    QTest::newRow("a period joining one of four is taken")
        << fourApart << 125 << QList<int>{X(170)} << 1 << "Added: 02:00 - 03:00"
        << "04:00-05:00 07:00-08:00 10:00-11:00 01:00-03:00" << false;
}

void TestTimeZoneWidget::drawAndErase()
{
    QFETCH(QString, before);
    QFETCH(int, press);
    QFETCH(QList<int>, moves);
    QFETCH(int, mode);
    QFETCH(QString, tip);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    // Monday starts without periods, so a row with an empty before column begins with nothing
    // stored.
    std::initializer_list<TimePeriod> none{};
    TimeZoneDay_t monday = Day(1, none);
    int k = 0;
    // Splitting an empty string gives one empty part. Without SkipEmptyParts it would parse to an
    // invalid QTime, whose hour and minute are -1, and land in the first section.
    for (const QString& period : before.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QTime from = QTime::fromString(period.section(QLatin1Char('-'), 0, 0), QStringLiteral("HH:mm"));
        const QTime to = QTime::fromString(period.section(QLatin1Char('-'), 1, 1), QStringLiteral("HH:mm"));
        monday.sections[k++] = TimeZoneDay_t::Section{from.hour(), from.minute(), 0, to.hour(), to.minute(), 0};
    }
    Load({monday});
    // Makes sure that loading kept the periods and their order, so a later difference comes from
    // the drag.
    QCOMPARE(Text(m_editor->Periods(1)), before);

    // Hovering sets the mode before any button is down. It has to be read here, because it is back
    // to 0 once the drag ends.
    HoverGrid(m_editor, QPoint(X(press), Y(1)));
    QCOMPARE(int(m_editor->CurrentDragMode()), mode);
    Drag(m_editor, 1, press, moves);
    if (!tip.isEmpty())
        QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(Text(m_editor->Periods(1)), after);
    QCOMPARE(m_env->Boxes().Shown().size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Exceed the maximum number of allowed selections!"));
    }
    // Other rows are untouched and the drag is over.
    QCOMPARE(Text(m_editor->Periods(0)), QString());
    QCOMPARE(Text(m_editor->Periods(2)), QString());
    QCOMPARE(int(m_editor->CurrentDragMode()), 0);
    QCOMPARE(m_editor->cursor().shape(), Qt::ArrowCursor);
}

void TestTimeZoneWidget::blocksArePaintedAndTheLimitRestoresTheRow()
{
    Load({Day(2, {{60, 120}, {240, 300}, {420, 480}, {600, 660}})});
    const QColor green(58, 170, 36);
    const QColor background(47, 51, 55);
    const int y = Y(2);
    // Minute 91 lies inside 01:00-02:00 and minute 901 outside all four periods; the extra pixel
    // keeps each sample off a quarter's boundary.
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(90) + 1, y), green);
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(900) + 1, y), background);

    // The preview shows the refused period while it is dragged; the refusal takes it away again.
    const QPoint press(X(900), y);
    HoverGrid(m_editor, press);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, press);
    // The button stays down, so the buffer can be read in the middle of the drag. The preview runs
    // from 900 to 1005 and covers the sample at 961.
    MoveHeldOnGrid(m_editor, QPoint(X(1000), y));
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(960) + 1, y), green);
    QTest::mouseRelease(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(X(1000), y));
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(960) + 1, y), background);

    // An accepted erase is left as its preview drew it.
    Drag(m_editor, 2, 420, {X(460)});
    QCOMPARE(Text(m_editor->Periods(2)), QStringLiteral("01:00-02:00 04:00-05:00 07:45-08:00 10:00-11:00"));
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(430) + 1, y), background);
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(470) + 1, y), green);
}

void TestTimeZoneWidget::hoverPicksDrawOrEraseCursor()
{
    Load({Day(3, {{480, 720}})});
    HoverGrid(m_editor, QPoint(X(300), Y(3)));
    QCOMPARE(int(m_editor->CurrentDragMode()), 1);
    QCOMPARE(m_editor->cursor().shape(), Qt::BitmapCursor);
    // The cache key identifies the pixmap, so a different key below shows that erasing has a
    // cursor image of its own.
    const qint64 drawKey = m_editor->cursor().pixmap().cacheKey();
    HoverGrid(m_editor, QPoint(X(600), Y(3)));
    QCOMPARE(int(m_editor->CurrentDragMode()), 255);
    QCOMPARE(m_editor->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(m_editor->cursor().pixmap().cacheKey() != drawKey);
    QVERIFY(!m_editor->cursor().pixmap().isNull());
    // Between rows, and in the two pixels at a row's top, there is no row.
    for (const int y : {110 + 45 * 3 - 5, 110 + 45 * 3 + 1}) {
        // Row 3 begins at y 245. 240 is in the gap after row 2, which ends at 225, and 246 is the
        // second pixel of the row itself. Minute 600 is inside the stored period, so on the row
        // this would be an erase.
        HoverGrid(m_editor, QPoint(X(600), y));
        QCOMPARE(int(m_editor->CurrentDragMode()), 0);
        QCOMPARE(m_editor->cursor().shape(), Qt::ArrowCursor);
    }
    // A drag stays on its row whatever the pointer's height.
    DragOnGrid(m_editor, QPoint(X(60), Y(3)), {QPoint(X(100), Y(5))});
    QCOMPARE(Text(m_editor->Periods(3)), QStringLiteral("08:00-12:00 01:00-01:45"));
    QCOMPARE(Text(m_editor->Periods(5)), QString());
}

void TestTimeZoneWidget::storedDaysFillTheRows()
{
    // A record with odd seconds: the rows keep whole minutes, so 30 and 59 are dropped.
    TimeZoneDay_t seconds = Day(4, {{480, 540}});
    seconds.sections[0].nStartSecond = 30;
    seconds.sections[0].nEndSecond = 59;
    // The rows go from 0 to 6, so a record for day 7 fills none of them.
    TimeZoneDay_t outside = Day(7, {{60, 120}});
    // The default record gives a full day and the one without sections an empty row; the touching
    // sections of day 5 join into 01:00-03:00.
    Load({TimeZoneDay_t(), Day(1, {}), seconds, outside, Day(5, {{60, 120}, {120, 180}})});
    QCOMPARE(Text(m_editor->Periods(0)), QStringLiteral("00:00-23:59"));
    QCOMPARE(Text(m_editor->Periods(1)), QString());
    QCOMPARE(Text(m_editor->Periods(4)), QStringLiteral("08:00-09:00"));
    QCOMPARE(Text(m_editor->Periods(5)), QStringLiteral("01:00-03:00"));
    for (int row : {2, 3, 6})
        QCOMPARE(Text(m_editor->Periods(row)), QString());
    QCOMPARE(m_editor->NameEdit()->text(), QStringLiteral("Office"));
    QVERIFY(m_editor->isVisible());

    // A second record for a full row: the section that would make a fifth period is left out, silently.
    Load({Day(6, {{0, 10}, {20, 30}, {40, 50}, {60, 70}}), Day(6, {{100, 110}, {45, 65}})});
    QCOMPARE(Text(m_editor->Periods(6)), QStringLiteral("00:00-00:10 00:20-00:30 00:40-01:10"));
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    // A null zone hides the editor and empties both the rows and the working record.
    m_editor->SetTimeZoneInfo(nullptr, Nexa::OperatorNone);
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(Text(m_editor->Periods(6)), QString());
    QCOMPARE(m_editor->WorkingZone().TimeZoneID, 0u);
    QVERIFY(m_editor->WorkingZone().TimeZoneName.isEmpty());
}

void TestTimeZoneWidget::saveHandsOverOneDayPerRowWithPeriods()
{
    // The zone arrives with a holiday and the special-day flag set, to show that the week editor
    // hands over neither.
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = 12;
    zone.TimeZoneName = QStringLiteral("Late");
    zone.HolidayIndex = 3;
    zone.SpecialDayScheduleEnable = true;
    m_editor->SetTimeZoneInfo(&zone, Nexa::OperatorModify);
    // 700 goes up to 705, so the first period is 08:00-11:45. The next drag goes from 795 to 900,
    // which is 13:15-15:00.
    Drag(m_editor, 1, 480, {X(700)});
    Drag(m_editor, 1, 800, {X(890)});
    m_editor->NameEdit()->setText(QStringLiteral("  Monday  "));

    wkl::DTime now;
    now.SetNow();
    // The clock is read on both sides of the click, so the check on TimeID holds even if the
    // second changes in between. TimeID lies one above the clock value.
    const int64_t before = now.MakeTime() / 1000;
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    now.SetNow();
    const int64_t after = now.MakeTime() / 1000;

    QCOMPARE(m_page->saved.size(), 1);
    QCOMPARE(m_page->modes.first(), Nexa::OperatorModify);
    const Nexa::AcsTimeZone_t& saved = m_page->saved.first();
    QCOMPARE(saved.TimeZoneID, 12u);
    QCOMPARE(saved.TimeZoneName, QStringLiteral("Monday"));
    QCOMPARE(saved.TimeZoneType, 0);
    QCOMPARE(saved.HolidayIndex, -1);
    QVERIFY(!saved.SpecialDayScheduleEnable);
    // Six rows have no periods and give no day record at all, not empty ones.
    QCOMPARE(int(saved.vecDays.size()), 1);
    const TimeZoneDay_t& day = saved.vecDays.front();
    QCOMPARE(day.WeekIndex, 1);
    QVERIFY(day.TimeID >= before + 1 && day.TimeID <= after + 1);
    QCOMPARE(day.sections[0].nStartHour, 8);
    QCOMPARE(day.sections[0].nEndHour, 11);
    QCOMPARE(day.sections[0].nEndMinute, 45);
    QCOMPARE(day.sections[0].nEndSecond, 59);  // the record's default seconds stay
    QCOMPARE(day.sections[1].nStartHour * 60 + day.sections[1].nStartMinute, 795);
    QCOMPARE(day.sections[1].nEndHour * 60 + day.sections[1].nEndMinute, 900);
    QCOMPARE(day.sections[2].nEndHour * 60 + day.sections[2].nEndMinute, 0);

    // Hiding keeps the rows in the record, without identifiers.
    m_editor->hide();
    QCOMPARE(int(m_editor->WorkingZone().vecDays.size()), 1);
    QCOMPARE(m_editor->WorkingZone().vecDays.front().TimeID, 0);

    m_editor->show();
    QTest::mouseClick(m_editor->CancelButton(), Qt::LeftButton);
    QCOMPARE(m_page->shownCurrent, 1);
}

void TestTimeZoneWidget::emptyNameAndMissingPageHandOverNothing()
{
    Load({Day(1, {{60, 120}})}, Nexa::OperatorAdd);
    // Save trims the name, so blanks alone count as empty.
    m_editor->NameEdit()->setText(QStringLiteral("   "));
    QTest::mouseClick(m_editor->SaveButton(), Qt::LeftButton);
    QVERIFY(m_page->saved.isEmpty());
    // The tip need not be up right after the click, so this keeps checking for a while.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Time zone name can't be null"));
    QCOMPARE(m_editor->EditMode(), Nexa::OperatorAdd);
    QVERIFY(m_editor->SaveButton()->isVisible());

    // Made without a page, Save and Cancel do nothing.
    TimeZoneWidget alone;
    alone.resize(kWidth, kHeight);
    Nexa::AcsTimeZone_t zone;
    // The name is filled in, so the missing page is the only thing that can stop this Save.
    zone.TimeZoneName = QStringLiteral("Alone");
    alone.SetTimeZoneInfo(&zone, Nexa::OperatorAdd);
    QTest::mouseClick(alone.SaveButton(), Qt::LeftButton);
    QTest::mouseClick(alone.CancelButton(), Qt::LeftButton);
    // The page made in init is unrelated to this editor and must not hear from it.
    QVERIFY(m_page->saved.isEmpty());
    QCOMPARE(m_page->shownCurrent, 0);
}

void TestTimeZoneWidget::viewModeDrawsNothingButRowButtonsStillAsk()
{
    Load({Day(2, {{480, 720}})}, Nexa::OperatorNone);
    QVERIFY(!m_editor->NameEdit()->isEnabled());
    QVERIFY(!m_editor->SaveButton()->isVisible());
    QVERIFY(!m_editor->CancelButton()->isVisible());
    // In an editing mode the first drag would erase from the stored period and the second would
    // draw on an empty row.
    Drag(m_editor, 2, 600, {X(660)});
    Drag(m_editor, 3, 600, {X(660)});
    QCOMPARE(m_editor->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Text(m_editor->Periods(2)), QStringLiteral("08:00-12:00"));
    QCOMPARE(Text(m_editor->Periods(3)), QString());

    QList<int> askedModes;
    m_editor->SetTimeSectionRunner([&](int day, const TimePeriodList& periods, QWidget* parent,
                                       Nexa::OperatorRight_e mode, TimeSectionChoice&) {
        // Day and mode go in as a pair, so one click must give exactly {2, 0}: row 2, and
        // OperatorNone as 0.
        askedModes << day << int(mode);
        // The checks need a void function around them, since QCOMPARE returns without a value.
        [&] { QCOMPARE(Text(periods), QStringLiteral("08:00-12:00")); QCOMPARE(parent, m_editor); }();
        return false;  // the dialog cannot be accepted in view mode
    });
    QTest::mouseClick(m_editor->RowButton(2), Qt::LeftButton);
    QCOMPARE(askedModes, (QList<int>{2, 0}));
    QCOMPARE(Text(m_editor->Periods(2)), QStringLiteral("08:00-12:00"));
}

void TestTimeZoneWidget::rowButtonSectionsReplaceTickedRows()
{
    Load({Day(0, {{60, 120}}), Day(1, {{60, 120}}), Day(2, {{60, 120}})});
    TimeSectionChoice choice;
    // 480-600 and 601-700 join into 08:00-11:40. The ends stay exact minutes; only drags are
    // widened to quarters.
    choice.sections = {{480, 600}, {601, 700}, {900, 1000}};
    // Row 1, whose button is clicked, already has a period to be replaced; row 4 is empty before.
    choice.days[1] = choice.days[4] = true;
    m_editor->SetTimeSectionRunner(
        [&](int, const TimePeriodList&, QWidget*, Nexa::OperatorRight_e, TimeSectionChoice& out) {
            out = choice;
            return true;
        });
    QTest::mouseClick(m_editor->RowButton(1), Qt::LeftButton);
    // Sections a minute apart merge as drawn ones do; unticked rows keep their periods.
    QCOMPARE(Text(m_editor->Periods(1)), QStringLiteral("08:00-11:40 15:00-16:40"));
    QCOMPARE(Text(m_editor->Periods(4)), QStringLiteral("08:00-11:40 15:00-16:40"));
    QCOMPARE(Text(m_editor->Periods(0)), QStringLiteral("01:00-02:00"));
    QCOMPARE(Text(m_editor->Periods(2)), QStringLiteral("01:00-02:00"));
    // Minute 995 is in the last period of row 4: a row other than the clicked one is repainted
    // too.
    QCOMPARE(m_editor->BackBuffer().pixelColor(X(1000) - 5, Y(4)), QColor(58, 170, 36));

    // Days 1 and 4 are still ticked, but allDays takes in every row whatever the single ticks say.
    choice.allDays = true;
    choice.sections = {{0, 30}};
    QTest::mouseClick(m_editor->RowButton(6), Qt::LeftButton);
    for (int row = 0; row < 7; ++row)
        QCOMPARE(Text(m_editor->Periods(row)), QStringLiteral("00:00-00:30"));
}

void TestTimeZoneWidget::nameFieldRefusesFileCharactersAndIsCutAt20Bytes()
{
    Load({}, Nexa::OperatorAdd);
    Facetta::LXLineEditEx* edit = m_editor->NameEdit();
    edit->clear();
    edit->setFocus();
    // Ten letters with nine characters that file names cannot hold between them; only the letters
    // get through.
    QTest::keyClicks(edit, QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
    // Ten of the twenty bytes are used, so ten of these fifteen characters fit and the rest are
    // dropped.
    QTest::keyClicks(edit, QStringLiteral("0123456789ABCDE"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij0123456789"));

    // Seven three-byte characters are 21 bytes: the seventh goes. The cursor stays where the operator was.
    edit->setText(QString::fromUtf8("\xe5\x8c\x97\xe4\xba\xac\xe4\xb8\x8a\xe6\xb5\xb7\xe5\xb9\xbf\xe5\xb7\x9e"));
    edit->setCursorPosition(2);
    edit->insert(QString::fromUtf8("\xe6\xb7\xb1"));
    // The limit is 20, but cutting there would split a character, so a whole one goes and 18 bytes
    // remain. The one dropped is the last, not the one just inserted.
    QCOMPARE(edit->text().toUtf8().size(), 18);
    QCOMPARE(edit->text(), QString::fromUtf8("\xe5\x8c\x97\xe4\xba\xac\xe6\xb7\xb1\xe4\xb8\x8a\xe6\xb5\xb7\xe5\xb9\xbf"));
    QCOMPARE(edit->cursorPosition(), 3);
}

void TestTimeZoneWidget::narrowPanelHasNoRows()
{
    Load({Day(1, {{60, 120}})});
    // A cell is the width less 124, divided by 96 in whole pixels: 219 leaves 95 and gives 0,
    // while 220 leaves 96 and gives 1.
    m_editor->resize(219, kHeight);
    QCOMPARE(m_editor->CellWidth(), 0);
    QVERIFY(m_editor->DayRect(1).isNull());
    Drag(m_editor, 1, 10, {60});
    QCOMPARE(int(m_editor->CurrentDragMode()), 0);
    // Without room for the row, the drag changes nothing and the stored periods stay.
    QCOMPARE(Text(m_editor->Periods(1)), QStringLiteral("01:00-02:00"));
    m_editor->resize(220, kHeight);
    // One-pixel cells make a row 96 wide; its top is 110 + 45.
    QCOMPARE(m_editor->DayRect(1), QRect(100, 155, 96, 25));
}

QTEST_MAIN(TestTimeZoneWidget)
#include "tst_timezonewidget.moc"
