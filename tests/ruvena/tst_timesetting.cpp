// The weekly time page: validation of sections, the period warnings, day switching while a day is invalid,
// copy and paste into days and rules, the day bars, and what is loaded and saved.
#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include "Dialogs/qtimesectionsbar.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Dialogs/qtimesettingwidget.h"
#include "Pages/normalruleitem.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/qcheckcombobox.h"
#include "messagecatcher.h"
#include "ruvenaforms.h"

namespace {
// The number put in for %1 counts from one, so section index 2 is reported as "Period 3".
const QString kPeriodWarning = QStringLiteral("Period %1 error! Begin time is over end time!");

using Week = TimeSection[kTimeSectionDays][kTimeSectionsPerDay];

// Takes the enable flag, then begin and end as hour, minute, second. Nothing is checked or
// reordered, so tests can also build a section that ends before it begins.
TimeSection Section(int enable, int bh, int bm, int bs, int eh, int em, int es)
{
    TimeSection s;
    s.nEnable = enable;
    s.nStartHour = bh;
    s.nStartMinute = bm;
    s.nStartSecond = bs;
    s.nEndHour = eh;
    s.nEndMinute = em;
    s.nEndSecond = es;
    return s;
}

// Compares the seven fields that Section fills, one by one. Anything else in the struct, padding
// included, has no say.
bool Same(const TimeSection& a, const TimeSection& b)
{
    return a.nEnable == b.nEnable && a.nStartHour == b.nStartHour && a.nStartMinute == b.nStartMinute
           && a.nStartSecond == b.nStartSecond && a.nEndHour == b.nEndHour && a.nEndMinute == b.nEndMinute
           && a.nEndSecond == b.nEndSecond;
}

// Both pointers must lead to a full day of kTimeSectionsPerDay entries, which is more than the six
// the page shows, so hidden sections are compared too.
bool SameDay(const TimeSection* a, const TimeSection* b)
{
    return std::equal(a, a + kTimeSectionsPerDay, b, Same);
}

// A rule of another row: a name and a week of its own.
struct OtherRule
{
    // The item points into this object's own week, so the object has to stay where it is for as
    // long as a page has the item in its rule list.
    explicit OtherRule(const QString& name)
    {
        item.strName = name;
        InitTimeSections(&week[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        item.pTimeSections = &week[0][0];
    }
    Week week;
    NormalRuleItem item;
};

// The page as the dialogs use it: form from the build's folder, six sections a day, the rule's week.
class TimePage
{
public:
    // The week gets its defaults here and not in Load, so a test can overwrite single sections in
    // between. The page is shown because isVisible() is true only for a widget whose parents are
    // visible as well.
    TimePage()
    {
        InitTimeSections(&week[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        page.SetViewStyle(RuvenaFormsDir(), QString());
        page.show();
    }

    // Without a table the fixture's own week is used, so this helper cannot load a page with no
    // table; a test that wants one calls the setters itself. ShowTimeSections comes last, once
    // count, table and rules are set.
    void Load(const QList<NormalRuleItem*>& rules = {}, TimeSection* table = nullptr, int sections = 6)
    {
        page.SetSectionCount(sections);
        page.SetTimeSections(table ? table : &week[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        page.SetRuleList(rules);
        page.ShowTimeSections();
    }

    // Gives null when no child has both this name and this type.
    template <typename T>
    T* Child(const char* name) const
    {
        return page.findChild<T*>(QLatin1String(name));
    }

    // findChildren follows the widget tree, which need not be the order of the sections. Sorting
    // by GetIndex makes Editors()[2] the third section whatever the form's layout.
    QList<QTimeSectionWidget*> Editors() const
    {
        QList<QTimeSectionWidget*> editors = page.findChildren<QTimeSectionWidget*>();
        std::sort(editors.begin(), editors.end(),
                  [](QTimeSectionWidget* a, QTimeSectionWidget* b) { return a->GetIndex() < b->GetIndex(); });
        return editors;
    }

    // Edits section index of the shown day as the operator would.
    void Edit(int index, bool enable, const QTime& begin, const QTime& end)
    {
        // value() gives null for an index with no editor. The QVERIFY below then leaves only this
        // helper: the test is marked as failed, but its next lines still run.
        QTimeSectionWidget* editor = Editors().value(index);
        QVERIFY(editor);
        editor->findChild<QCheckBox*>(QStringLiteral("m_ckEnable"))->setChecked(enable);
        editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->setTime(begin);
        editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(end);
    }

    // A simulated click makes the button emit clicked, which setChecked would not do, and gives
    // the page the chance to refuse the change of day.
    void ClickDay(const char* name) { QTest::mouseClick(Child<QRadioButton>(name), Qt::LeftButton); }
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }

    // The paste day chooser: item 0 "Whole Week", then Sunday (day 0) ... Saturday.
    void PasteDays(const QList<int>& days)
    {
        // Days are shifted by one because of the first item: {3, 5} ticks items 4 and 6, Wednesday
        // and Friday.
        auto* chooser = Child<QCheckComboBox>("m_cmbPasteDec");
        chooser->SetItemChecked(0, false);
        for (int day : days)
            chooser->SetItemChecked(day + 1, true);
    }

    // Declared before the page, so it is destroyed after it and the table the page points to
    // outlives the page.
    Week week;
    QTimeSettingWidget page;
};
} // namespace

// Each test builds its own TimePage, so no week, clipboard or selection passes from one test to
// the next.
class TestTimeSetting : public QObject
{
    Q_OBJECT

private slots:
    // The form has to be loaded before any table is set. The six editors match the section count
    // given by Load, and the seven bars are one for each day.
    void FormIsComplete()
    {
        TimePage fixture;
        QVERIFY(fixture.page.IsFormLoaded());
        fixture.Load();
        QCOMPARE(fixture.Editors().size(), 6);
        QCOMPARE(fixture.page.findChildren<QTimeSectionsBar*>().size(), 7);
    }

    // The operator clicks into a section's begin and types the time; then selects the end whole and types.
    void TypedTimesAreTaken()
    {
        TimePage fixture;
        fixture.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTimeSectionWidget* editor = fixture.Editors().value(0);
        QVERIFY(editor);
        auto* begin = editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"));
        auto* end = editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"));
        // Ten pixels from the left edge is meant to land in the hour part, so that the typed text
        // starts there. The end field below takes the other way in: Ctrl+A selects all of it and
        // the typing replaces it.
        QTest::mouseClick(begin, Qt::LeftButton, Qt::NoModifier, QPoint(10, begin->height() / 2));
        QTest::keyClicks(begin, QStringLiteral("07:45:00"));
        QCOMPARE(begin->time(), QTime(7, 45, 0));
        QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, QPoint(10, end->height() / 2));
        QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(end, QStringLiteral("18:30:15"));
        QCOMPARE(end->time(), QTime(18, 30, 15));
    }

    void SectionValidity_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<QTime>("begin");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<bool>("valid");
        // Equality is allowed: only a begin later than the end is wrong. The next row is over by a
        // single second, and the third shows that a disabled section is not tested at all.
        QTest::newRow("begin equals end") << true << QTime(8, 0, 0) << QTime(8, 0, 0) << true;
        QTest::newRow("ends before it begins") << true << QTime(9, 0, 1) << QTime(9, 0, 0) << false;
        QTest::newRow("disabled, times reversed") << false << QTime(18, 0, 0) << QTime(6, 0, 0) << true;
        QTest::newRow("ordinary") << true << QTime(6, 0, 0) << QTime(18, 0, 0) << true;
    }

    void SectionValidity()
    {
        QFETCH(bool, enable);
        QFETCH(QTime, begin);
        QFETCH(QTime, end);
        QFETCH(bool, valid);
        TimePage fixture;
        fixture.Load();
        // Only the second section is changed and the others keep their loaded values, so the
        // result depends on this one alone.
        fixture.Edit(1, enable, begin, end);
        QCOMPARE(fixture.page.CheckTimeSections(false), valid);
    }

    void InvalidDayKeepsSelectionAndWarns()
    {
        MessageCatcher messages;
        TimePage fixture;
        fixture.Load();
        fixture.ClickDay("m_rdTuesday");
        fixture.Edit(2, true, QTime(15, 0, 0), QTime(14, 0, 0));

        fixture.ClickDay("m_rdFriday");
        // The message may arrive only after more events have run, hence the retry. Once it is
        // there, the selection must be back on the invalid day.
        QTRY_VERIFY_WITH_TIMEOUT(messages.Texts().contains(kPeriodWarning.arg(3)), 5000);
        QVERIFY(fixture.Child<QRadioButton>("m_rdTuesday")->isChecked());
        QVERIFY(!fixture.Child<QRadioButton>("m_rdFriday")->isChecked());
        // The editors still show Tuesday's third section.
        QCOMPARE(fixture.Editors()[2]->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->time(), QTime(15, 0, 0));

        messages.Clear();
        fixture.Click("m_btnCopyCurDay");
        // The list must hold this exact text. The plain period warning, though it begins the same
        // way, would not satisfy contains().
        QTRY_VERIFY_WITH_TIMEOUT(
            messages.Texts().contains(QStringLiteral("Period 3 error! Begin time is over end time! Copy Failed!")), 5000);

        // Mending the section makes the other days selectable again.
        fixture.Edit(2, true, QTime(13, 0, 0), QTime(14, 0, 0));
        fixture.ClickDay("m_rdFriday");
        QVERIFY(fixture.Child<QRadioButton>("m_rdFriday")->isChecked());
        QCOMPARE(fixture.week[2][2].nStartHour, 0); // nothing saved yet
    }

    void PasteOverAnInvalidDayMendsIt()
    {
        MessageCatcher messages;
        TimePage fixture;
        fixture.Load();
        // The copy has to come before the edit, since copying the shown day is refused while it is
        // invalid.
        fixture.Click("m_btnCopyCurDay"); // Sunday as loaded: valid
        fixture.ClickDay("m_rdTuesday");
        fixture.Edit(0, true, QTime(15, 0, 0), QTime(14, 0, 0));
        // Day 2 is Tuesday, the very day that is shown and invalid.
        fixture.PasteDays({2});
        fixture.Click("m_btnPaste");
        QCOMPARE(fixture.Editors()[0]->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->time(), QTime(0, 0, 0));

        // The editors showing 00:00 is not enough: the switch succeeds only if the page's check
        // also sees the pasted values instead of 15:00 to 14:00.
        fixture.ClickDay("m_rdFriday");
        QVERIFY(fixture.Child<QRadioButton>("m_rdFriday")->isChecked());
        QVERIFY(messages.Texts().isEmpty());
    }

    void CopyDayPastesIntoCheckedDaysOfEveryRule()
    {
        TimePage fixture;
        OtherRule other(QStringLiteral("Rule2"));
        NormalRuleItem edited;
        edited.strName = QStringLiteral("Rule1");
        // The first rule's table is the same one Load gives the page, which makes it the edited
        // rule. The second has a table of its own, and the two are treated differently below.
        edited.pTimeSections = &fixture.week[0][0];
        fixture.Load({&edited, &other.item});

        fixture.ClickDay("m_rdMonday");
        // This edit is not saved before the copy, so the copied day has to come from what the
        // editors show and not from the rule's table.
        fixture.Edit(1, true, QTime(12, 0, 0), QTime(13, 0, 0));
        fixture.Click("m_btnCopyCurDay");
        fixture.PasteDays({3, 5});
        fixture.Click("m_btnPaste");

        const TimeSection copied = Section(1, 12, 0, 0, 13, 0, 0);
        // The other rule's week changes at once, before and without any OK.
        QVERIFY(Same(other.week[3][1], copied));
        QVERIFY(Same(other.week[5][1], copied));
        QVERIFY(!Same(other.week[4][1], copied));
        // The edited rule's table waits for the save.
        QVERIFY(!Same(fixture.week[3][1], copied));
        fixture.page.SaveTimeSections();
        // Monday was not a paste target; it holds the section because the edit itself is saved
        // along with the pasted days.
        QVERIFY(Same(fixture.week[1][1], copied));
        QVERIFY(Same(fixture.week[3][1], copied));
        QVERIFY(Same(fixture.week[5][1], copied));
        QVERIFY(!Same(fixture.week[4][1], copied));
    }

    void PasteWithoutDaysChangesNothing()
    {
        TimePage fixture;
        OtherRule other(QStringLiteral("Rule2"));
        fixture.Load({&other.item});
        fixture.Edit(0, true, QTime(1, 0, 0), QTime(2, 0, 0));
        // The clipboard is filled first, so that the missing days are the only reason for the
        // paste to do nothing.
        fixture.Click("m_btnCopyCurDay");
        fixture.PasteDays({});
        Week before;
        std::copy(&other.week[0][0], &other.week[0][0] + kTimeSectionsPerWeek, &before[0][0]);
        fixture.Click("m_btnPaste");
        QVERIFY(std::equal(&before[0][0], &before[0][0] + kTimeSectionsPerWeek, &other.week[0][0], Same));
    }

    void WholeWeekSourceChecksAllDays()
    {
        TimePage fixture;
        OtherRule other(QStringLiteral("Rule2"));
        fixture.Load({&other.item});
        // Tuesday is ticked beforehand to show that choosing the week as source replaces an
        // earlier choice of days.
        fixture.PasteDays({2});
        auto* source = fixture.Child<QComboBox>("m_cmbPasteSrc");
        auto* days = fixture.Child<QCheckComboBox>("m_cmbPasteDec");
        source->setCurrentIndex(1);
        QVERIFY(!days->isEnabled());
        // The whole-week item carries the value 7, one past the days 0 to 6, and is then the only
        // one checked.
        QCOMPARE(days->GetCheckedData(), QList<QVariant>({7}));
        source->setCurrentIndex(0);
        QVERIFY(days->isEnabled());

        // A copied week lands whole in the other rule, sections beyond the six shown included.
        fixture.week[4][8] = Section(1, 3, 4, 5, 6, 7, 8);
        // Section 8 of day 4 was changed after the page was last loaded, so the page is loaded
        // again before the week is copied.
        fixture.Load({&other.item});
        fixture.Click("m_btnCopyWeek");
        source->setCurrentIndex(1);
        fixture.Click("m_btnPaste");
        QVERIFY(Same(other.week[4][8], fixture.week[4][8]));
    }

    void ClipboardOutlivesReload()
    {
        TimePage fixture;
        fixture.Load();
        fixture.ClickDay("m_rdSaturday");
        fixture.Edit(0, true, QTime(7, 0, 0), QTime(8, 0, 0));
        fixture.Click("m_btnCopyCurDay");

        // The page is then loaded with another rule, and pasting reaches that rule alone.
        Week second;
        InitTimeSections(&second[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        // The rule list stays empty, which is why the widget m_wPasteRule is expected to be
        // hidden.
        fixture.Load({}, &second[0][0]);
        QVERIFY(!fixture.Child<QWidget>("m_wPasteRule")->isVisible());
        // Day 0 is the shown day again after the reload, although Saturday was clicked earlier;
        // otherwise the first editor would not show the pasted 07:00.
        fixture.PasteDays({0});
        fixture.Click("m_btnPaste");
        // Shown at once on the shown day, saved only by the save.
        QCOMPARE(fixture.Editors()[0]->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->time(), QTime(7, 0, 0));
        QVERIFY(!Same(second[0][0], Section(1, 7, 0, 0, 8, 0, 0)));
        fixture.page.SaveTimeSections();
        QVERIFY(Same(second[0][0], Section(1, 7, 0, 0, 8, 0, 0)));
    }

    void HiddenSectionsTravelUnchanged()
    {
        TimePage fixture;
        // Index 7 is the eighth section, beyond the six editors. It is set before Load so that the
        // page takes it in with the rest of the week.
        fixture.week[2][7] = Section(1, 20, 0, 0, 19, 0, 0); // reversed, but never shown nor tested
        fixture.Load();
        fixture.ClickDay("m_rdTuesday");
        QVERIFY(fixture.page.CheckTimeSections(true));
        fixture.page.SaveTimeSections();
        QVERIFY(Same(fixture.week[2][7], Section(1, 20, 0, 0, 19, 0, 0)));
    }

    void BarPlacesSectionsOnTheDay()
    {
        TimePage fixture;
        fixture.week[0][0] = Section(1, 12, 0, 0, 13, 0, 0);
        fixture.week[0][1] = Section(0, 1, 0, 0, 2, 0, 0);
        fixture.Load();
        auto* bar = fixture.Child<QTimeSectionsBar>("m_tsbSunday");
        auto* area = bar->findChild<QWidget*>(QStringLiteral("m_widTimeSections"));
        QCOMPARE(area->width(), 379);
        // Only direct children count, one for each of the six shown sections. A disabled section
        // keeps its widget, merely hidden, so the list index is also the section index.
        const QList<QWidget*> rects = area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(rects.size(), 6);
        // Noon lies at 379 * 12 / 24 = 189.5, so the section starts at pixel 190. One hour is 379
        // / 24 = 15.8 pixels, which gives the width of 16.
        QCOMPARE(rects[0]->geometry(), QRect(190, 0, 16, area->height()));
        QVERIFY(rects[0]->isVisible());
        QVERIFY(!rects[1]->isVisible());
    }

    void NullTableShowsEverySectionOff()
    {
        TimePage fixture;
        fixture.page.SetSectionCount(6);
        // Load would put the fixture's week in place of a null table, so the setters are called
        // directly here. The editors then fall back to a disabled section spanning the whole day.
        fixture.page.SetTimeSections(nullptr, 0, 0);
        fixture.page.SetRuleList({});
        fixture.page.ShowTimeSections();
        for (QTimeSectionWidget* editor : fixture.Editors()) {
            QVERIFY(!editor->findChild<QCheckBox*>(QStringLiteral("m_ckEnable"))->isChecked());
            QCOMPARE(editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->time(), QTime(0, 0, 0));
            QCOMPARE(editor->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->time(), QTime(23, 59, 59));
        }
        // The rule's own week is not the page's: nothing reaches it.
        fixture.Edit(0, true, QTime(5, 0, 0), QTime(6, 0, 0));
        // Taken after the edit and before the save, so a change made by the save would show. The
        // comparison covers Sunday, the day that was edited.
        Week before;
        std::copy(&fixture.week[0][0], &fixture.week[0][0] + kTimeSectionsPerWeek, &before[0][0]);
        fixture.page.SaveTimeSections();
        QVERIFY(SameDay(fixture.week[0], before[0]));
    }
};

QTEST_MAIN(TestTimeSetting)
#include "tst_timesetting.moc"
