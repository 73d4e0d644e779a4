// A door's open-method sections as the operator edits them: one day's four sections shown, read back and
// checked, and the week dialog that copies days and hands the sections to its owner's record on OK.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <cstring>
#include <memory>

#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionowner.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"
#include "lxgui/lxtimeedit.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"

// Lets a section travel through QVariant, which the data columns and QFETCH need. The macro has to
// stand at global scope, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(AcsDoorOpenSection)

namespace {
// Compared word for word with what the dialog reports, so a changed message text in the dialog has
// to be changed here too.
const char* const kOverlap = "The period range overlap";
const char* const kStartAfterEnd = "The start can't later than the end time";

// Arguments are the begin time, the end time and the method code. Nothing is range-checked, which
// lets a test build impossible times such as 25:00:00.
AcsDoorOpenSection Section(int bh, int bm, int bs, int eh, int em, int es, int code)
{
    AcsDoorOpenSection section;
    section.nBeginHour = bh;
    section.nBeginMinute = bm;
    section.nBeginSecond = bs;
    section.nEndHour = eh;
    section.nEndMinute = em;
    section.nEndSecond = es;
    section.nOpenMethod = code;
    return section;
}

// Compares field by field, so padding bytes in the struct cannot make equal sections differ.
bool Same(const AcsDoorOpenSection& a, const AcsDoorOpenSection& b)
{
    return a.nBeginHour == b.nBeginHour && a.nBeginMinute == b.nBeginMinute && a.nBeginSecond == b.nBeginSecond
        && a.nEndHour == b.nEndHour && a.nEndMinute == b.nEndMinute && a.nEndSecond == b.nEndSecond
        && a.nOpenMethod == b.nOpenMethod;
}

// Gives a failed comparison readable text, for example "8:0:0-12:30:59 #8".
QString Describe(const AcsDoorOpenSection& s)
{
    return QStringLiteral("%1:%2:%3-%4:%5:%6 #%7")
        .arg(s.nBeginHour)
        .arg(s.nBeginMinute)
        .arg(s.nBeginSecond)
        .arg(s.nEndHour)
        .arg(s.nEndMinute)
        .arg(s.nEndSecond)
        .arg(s.nOpenMethod);
}

template <class T>
T* Child(QWidget* parent, const QString& name)
{
    // Searches at any depth below the parent. A missing name ends the program with the name in the
    // message, so callers can use the result without a null check.
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

// What one section row shows: "off" when its enable box is clear, else "HH:mm-HH:mm <method box text>".
QString Shown(QWidget* day, int section)
{
    // Sections are counted from 0 and the widget names from 1, so section 2 reads chkEnable_3,
    // tmBegin_3, tmEnd_3 and cmbDoorOpenStyle_3.
    const QString n = QString::number(section + 1);
    if (!Child<LXGUI::LXCheckBox>(day, QStringLiteral("chkEnable_") + n)->isChecked())
        return QStringLiteral("off");
    // Seconds are not part of this text. Tests that care about them compare the sections read
    // back.
    return QStringLiteral("%1-%2 %3")
        .arg(Child<LXGUI::LXTimeEdit>(day, QStringLiteral("tmBegin_") + n)->time().toString(QStringLiteral("HH:mm")))
        .arg(Child<LXGUI::LXTimeEdit>(day, QStringLiteral("tmEnd_") + n)->time().toString(QStringLiteral("HH:mm")))
        .arg(Child<LXGUI::LXComboBox>(day, QStringLiteral("cmbDoorOpenStyle_") + n)->currentText());
}

QStringList ShownDay(QWidget* day)
{
    QStringList rows;
    for (int s = 0; s < 4; ++s)
        rows << Shown(day, s);
    return rows;
}

// The sections of a door record, day 0 Sunday.
struct Week
{
    // Value-initialized, so a section that a test does not fill in counts as unused.
    AcsDoorOpenSection stuSections[7][4]{};
};

// The record the door parameter dialog holds, with the bytes around the sections marked so that a write
// beyond them shows.
struct HeldRecord
{
    HeldRecord() : record(new OrbSdk::DevConfigEx_DoorCfg)
    {
        // Fills the whole record, sections included, so Put() has to run before the sections mean
        // anything. The bytes outside them keep the mark for OutsideUntouched().
        for (size_t offset = 0; offset < OrbSdk::DevConfigEx_DoorCfg::kDataSize; ++offset)
            record->Data()[offset] = 0xA5;
    }
    // The record is given up through Release() rather than delete. Copying is disabled because two
    // holders would each release the same record.
    ~HeldRecord() { record->Release(); }
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;

    void Put(const Week& week)
    {
        // Writes section by section at the addresses the record itself gives, so the marks around
        // the block survive even when a test loads a second week.
        for (int d = 0; d < 7; ++d)
            for (int s = 0; s < 4; ++s)
                std::memcpy(record->Section(d, s), &week.stuSections[d][s], sizeof(AcsDoorOpenSection));
    }
    Week Sections() const
    {
        Week week;
        for (int d = 0; d < 7; ++d)
            for (int s = 0; s < 4; ++s)
                std::memcpy(&week.stuSections[d][s], record->Section(d, s), sizeof(AcsDoorOpenSection));
        return week;
    }
    bool OutsideUntouched() const
    {
        const uint8_t* data = record->Data();
        // The block covers offsets from begin up to but not including end. Bytes inside it are
        // skipped, since the dialog may change them; one changed byte elsewhere gives false.
        const size_t begin = OrbSdk::DevConfigEx_DoorCfg::OffSections;
        const size_t end = begin + OrbSdk::DevConfigEx_DoorCfg::kSectionsSize;
        for (size_t offset = 0; offset < OrbSdk::DevConfigEx_DoorCfg::kDataSize; ++offset)
            if ((offset < begin || offset >= end) && data[offset] != 0xA5)
                return false;
        return true;
    }

    OrbSdk::DevConfigEx_DoorCfg* record;
};

// A week in which every day differs: day d opens d+1 o'clock to d+2 o'clock by card, and 20:00-21:00 by
// password.
Week DistinctWeek()
{
    Week week{};
    // Sunday gets 01:00-02:00 and Saturday 07:00-08:00, so the first section alone tells which day
    // was copied. None of them reaches 20:00, so the unchanged week passes the overlap check.
    for (int d = 0; d < 7; ++d) {
        week.stuSections[d][0] = Section(d + 1, 0, 0, d + 2, 0, 0, 2);
        week.stuSections[d][1] = Section(20, 0, 0, 21, 0, 0, 1);
    }
    return week;
}

// The door parameter dialog's part: it holds the record and lets the dialog read the week into it.
class RecordOwner : public AcsDoorSectionOwner
{
public:
    // Called by the dialog on OK. It asks the dialog to write into the held record, so the record
    // changes only through this call. The counter lets a test tell an accepted OK from a blocked
    // or cancelled one.
    void ApplyWeekSections() override
    {
        ++applied;
        dialog->GetWeekSections(held.record);
    }
    Week Written() const { return held.Sections(); }

    // Not owned. init() sets it before a test can press OK, because ApplyWeekSections() uses it
    // without a check.
    AcsDoorSectionMethodSet* dialog = nullptr;
    HeldRecord held;
    int applied = 0;
};
} // namespace

// Two kinds of test share this class. Those up to allBoxSetsAndClearsTheHiddenDayBoxes build a day
// set of their own, while the later ones drive the week dialog with real clicks and then look at
// the record held by the owner.
class TestOpenDoorSections : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storedSectionShownAndReadBack_data();
    void storedSectionShownAndReadBack();
    void storedTimeOutsideTheDayKeepsTheEditor();
    void methodPickedFromTheListIsWritten();
    void dayCheck_data();
    void dayCheck();
    void allBoxSetsAndClearsTheHiddenDayBoxes();

    void allOnWednesdayCopiesWhenLeftAndTheRecordWaitsForOk();
    void allAndOkAtOnceCopiesBeforeWriting();
    void failingDayCannotBeLeft();
    void unvisitedOverlappingDayBlocksOk();
    void cancelForgetsEditsButNotTheAllBox();
    void okWithoutChangeRewritesEverySection();
    void copiedSectionWithoutListedMethodKeepsItsCode();

private:
    void Open(const Week& week);
    void ClickTab(int tab);
    void ClickOk();
    // Looked up below the given day's set, since the day sets each have a box of this name. Days
    // count from 0 for Sunday, unlike the tabs.
    LXGUI::LXCheckBox* AllBox(int day) { return Child<LXGUI::LXCheckBox>(m_dialog->GetDaySet(day), QStringLiteral("chkAll")); }
    LXGUI::LXTabWidget* Tabs() { return Child<LXGUI::LXTabWidget>(m_dialog.get(), QStringLiteral("tabWeek")); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<AcsDoorSectionMethodSet> m_dialog;
    std::unique_ptr<RecordOwner> m_owner;
};

void TestOpenDoorSections::init()
{
    // The environment is created before any widget. A fresh dialog for each test matters because a
    // ticked "All" box survives Cancel and would otherwise leak into the next test.
    m_env = std::make_unique<KorvaneTestEnv>();
    m_dialog = std::make_unique<AcsDoorSectionMethodSet>();
    m_owner = std::make_unique<RecordOwner>();
    m_owner->dialog = m_dialog.get();
}

void TestOpenDoorSections::cleanup()
{
    // The dialog goes first because Open() handed it pointers to the owner and the owner's record.
    // The environment outlives both.
    m_dialog.reset();
    m_owner.reset();
    m_env.reset();
}

void TestOpenDoorSections::Open(const Week& week)
{
    // The record is filled before the dialog reads it. Tests call Open() a second time on the same
    // dialog to see what it remembers between two showings.
    m_owner->held.Put(week);
    m_dialog->SetWeekSections(m_owner->held.record, m_owner.get());
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestOpenDoorSections::ClickTab(int tab)
{
    // Tabs start with Monday while day numbers start with Sunday, so the day is (tab + 1) % 7: tab
    // 2 is day 3, Wednesday, and tab 6 is day 0, Sunday. A click asks to leave the current day
    // first, which is when the dialog checks it and copies it if "All" is ticked.
    QTabBar* bar = Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

void TestOpenDoorSections::ClickOk()
{
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

void TestOpenDoorSections::storedSectionShownAndReadBack_data()
{
    // The last column is what GetSectionInfo() returns for the stored section. For a section in
    // use, the end second becomes 59 whatever it was, so 12:30:00 comes back as 12:30:59, while
    // the begin second is kept.
    QTest::addColumn<AcsDoorOpenSection>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("methodEnabled");
    QTest::addColumn<AcsDoorOpenSection>("readBack");

    QTest::newRow("code 3 is the any-method item and comes back as 8")
        << Section(8, 0, 0, 12, 30, 0, 3) << "08:00-12:30 Password or Card or FingerPrint" << true
        << Section(8, 0, 0, 12, 30, 59, 8);
    QTest::newRow("multi card in use: box enabled, code kept")
        << Section(8, 0, 0, 9, 0, 0, 12) << "08:00-09:00 Multi Card" << true << Section(8, 0, 0, 9, 0, 59, 12);
    QTest::newRow("multi card not in use: box disabled")
        << Section(0, 0, 0, 0, 0, 0, 12) << "off" << false << Section(0, 0, 0, 0, 0, 0, 12);
    QTest::newRow("code 0 is unknown and kept") << Section(7, 0, 0, 8, 0, 0, 0) << "07:00-08:00 Unknown" << true
                                                << Section(7, 0, 0, 8, 0, 59, 0);
    QTest::newRow("unlisted code is unknown and kept")
        << Section(7, 0, 0, 8, 0, 0, 99) << "07:00-08:00 Unknown" << true << Section(7, 0, 0, 8, 0, 59, 99);
    // Whether a section is in use depends on hours and minutes. With only seconds set it shows as
    // off, and reading it back clears both times but keeps the code.
    QTest::newRow("seconds alone are no use") << Section(0, 0, 30, 0, 0, 59, 2) << "off" << false
                                              << Section(0, 0, 0, 0, 0, 0, 2);
    QTest::newRow("start second stays, end second becomes 59")
        << Section(8, 0, 15, 12, 30, 10, 18) << "08:00-12:30 Face" << true << Section(8, 0, 15, 12, 30, 59, 18);
}

void TestOpenDoorSections::storedSectionShownAndReadBack()
{
    QFETCH(AcsDoorOpenSection, stored);
    QFETCH(QString, shown);
    QFETCH(bool, methodEnabled);
    QFETCH(AcsDoorOpenSection, readBack);

    // The set is never shown here. The checked and enabled states and the texts can be read from
    // hidden widgets.
    AcsDoorSectionDaySet day;
    // A section of another code shown first: the box must not keep its item.
    day.SetSectionInfo(Section(1, 0, 0, 2, 0, 0, 1), 2);
    day.SetSectionInfo(stored, 2);
    QCOMPARE(Shown(&day, 2), shown);
    QCOMPARE(Child<LXGUI::LXComboBox>(&day, QStringLiteral("cmbDoorOpenStyle_3"))->isEnabled(), methodEnabled);
    // The expectation comes from the section's own IsInUse(), so the editors are enabled exactly
    // when the stored section counts as used.
    QCOMPARE(Child<LXGUI::LXTimeEdit>(&day, QStringLiteral("tmBegin_3"))->isEnabled(), stored.IsInUse());

    AcsDoorOpenSection record = stored;
    day.GetSectionInfo(record, 2);
    QVERIFY2(Same(record, readBack), qPrintable(Describe(record)));
}

void TestOpenDoorSections::storedTimeOutsideTheDayKeepsTheEditor()
{
    AcsDoorSectionDaySet day;
    day.SetSectionInfo(Section(10, 0, 0, 11, 0, 0, 2), 0);
    // Neither 25:00 nor 24:00 is a valid time of day, so both editors keep the 10:00 and 11:00 set
    // just before. The method is the same in both calls, which leaves the times as the one thing
    // that could change.
    day.SetSectionInfo(Section(25, 0, 0, 24, 0, 0, 2), 0);
    QCOMPARE(Shown(&day, 0), QStringLiteral("10:00-11:00 Swipe Card"));
}

void TestOpenDoorSections::methodPickedFromTheListIsWritten()
{
    AcsDoorSectionDaySet day;
    day.show();
    QVERIFY(QTest::qWaitForWindowExposed(&day));
    day.SetSectionInfo(Section(8, 0, 0, 9, 0, 0, 99), 1);
    auto* box = Child<LXGUI::LXComboBox>(&day, QStringLiteral("cmbDoorOpenStyle_2"));
    QCOMPARE(box->currentText(), QStringLiteral("Unknown"));
    // The text is not for typing: a click on it opens the list, as on any list box.
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    QAbstractItemView* list = box->view();
    // Row 1 of the list is "Swipe Card", which is written as code 2. The click is aimed at the
    // row's rectangle, so the list has to be visible already.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), QStringLiteral("Swipe Card"));
    // Starts with the unlisted code 99, so the 2 found afterwards must have come from the item
    // that was picked.
    AcsDoorOpenSection record = Section(8, 0, 0, 9, 0, 0, 99);
    day.GetSectionInfo(record, 1);
    QCOMPARE(record.nOpenMethod, 2);
}

void TestOpenDoorSections::dayCheck_data()
{
    // The untick column is the index of the section whose enable box is cleared before the check,
    // and focusSection is the one whose begin time must receive the focus. Both use -1 for none.
    QTest::addColumn<QList<AcsDoorOpenSection>>("sections");
    QTest::addColumn<int>("untick");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("focusSection");

    // An empty period is accepted; only a start later than the end is an error.
    QTest::newRow("start equal to end")
        << QList<AcsDoorOpenSection>{Section(8, 0, 0, 8, 0, 0, 2)} << -1 << QString() << -1;
    QTest::newRow("start after end") << QList<AcsDoorOpenSection>{Section(8, 0, 0, 9, 0, 0, 2),
                                                                  Section(12, 0, 0, 8, 0, 0, 2)}
                                     << -1 << QString::fromLatin1(kStartAfterEnd) << 1;
    // Passes because the end second is still 0 here: 12:00:00 against 12:00:00 does not overlap.
    // One pass through GetSectionInfo() would turn that end into 12:00:59, which is the case in
    // the next row.
    QTest::newRow("touching at 12:00:00")
        << QList<AcsDoorOpenSection>{Section(8, 0, 0, 12, 0, 0, 2), Section(12, 0, 0, 18, 0, 0, 2)} << -1
        << QString() << -1;
    QTest::newRow("an end of 12:00:59 overlaps 12:00")
        << QList<AcsDoorOpenSection>{Section(8, 0, 0, 12, 0, 59, 2), Section(12, 0, 0, 18, 0, 0, 2)} << -1
        << QString::fromLatin1(kOverlap) << 1;
    // Sections are compared beyond their direct neighbours. 09:00-11:00 in the fourth collides
    // with 08:00-10:00 in the first, and the later of the two gets the focus.
    QTest::newRow("fourth against first, past an unused one")
        << QList<AcsDoorOpenSection>{Section(8, 0, 0, 10, 0, 0, 2), AcsDoorOpenSection{}, Section(12, 0, 0, 13, 0, 0, 2),
                                     Section(9, 0, 0, 11, 0, 0, 2)}
        << -1 << QString::fromLatin1(kOverlap) << 3;
    QTest::newRow("an unticked section takes no part")
        << QList<AcsDoorOpenSection>{Section(8, 0, 0, 10, 0, 0, 2), Section(9, 0, 0, 11, 0, 0, 2)} << 0
        << QString() << -1;
}

void TestOpenDoorSections::dayCheck()
{
    QFETCH(QList<AcsDoorOpenSection>, sections);
    QFETCH(int, untick);
    QFETCH(QString, error);
    QFETCH(int, focusSection);

    AcsDoorSectionDaySet day;
    day.show();
    QVERIFY(QTest::qWaitForWindowExposed(&day));
    for (int s = 0; s < sections.size(); ++s)
        day.SetSectionInfo(sections[s], s);
    // Done with a click after loading, so the times are still in the editors and the section drops
    // out by its box alone.
    if (untick >= 0)
        ClickCheckBox(Child<LXGUI::LXCheckBox>(&day, QStringLiteral("chkEnable_%1").arg(untick + 1)));

    QString text;
    // CheckSectionTime() reports through its text and its result. CheckSectionValid() below makes
    // the same decision but also shows the text in a message box.
    QCOMPARE(day.CheckSectionTime(text), error.isEmpty());
    QCOMPARE(text, error);
    // focusWidget() is the child last given the focus inside this widget, so the check does not
    // depend on the window being active.
    if (focusSection >= 0)
        QCOMPARE(day.focusWidget(), Child<QWidget>(&day, QStringLiteral("tmBegin_%1").arg(focusSection + 1)));

    // Boxes are counted from here, so that exactly one message can be tied to CheckSectionValid().
    m_env->Boxes().Clear();
    QCOMPARE(day.CheckSectionValid(), error.isEmpty());
    if (error.isEmpty()) {
        QVERIFY(m_env->Boxes().Shown().isEmpty());
    } else {
        QCOMPARE(m_env->Boxes().Shown().size(), 1);
        QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_env->Boxes().Shown().first().text, error);
    }
}

void TestOpenDoorSections::allBoxSetsAndClearsTheHiddenDayBoxes()
{
    AcsDoorSectionDaySet day;
    day.show();
    QVERIFY(QTest::qWaitForWindowExposed(&day));
    QVERIFY(Child<QWidget>(&day, QStringLiteral("chkAll"))->isVisible());
    // The day boxes are hidden but still carry state: IsCopyDayChecked() reports them, and the
    // "All" box is what the operator uses to set them.
    for (const char* name : {"chkSun", "chkMon", "chkTue", "chkWed", "chkThu", "chkFri", "chkSat", "line"})
        QVERIFY(!Child<QWidget>(&day, QString::fromLatin1(name))->isVisible());

    ClickCheckBox(Child<LXGUI::LXCheckBox>(&day, QStringLiteral("chkAll")));
    // The bound is inclusive, so the entry at kAllDays has to follow the day boxes as well.
    for (int d = 0; d <= AcsDoorSectionDaySet::kAllDays; ++d)
        QVERIFY2(day.IsCopyDayChecked(d), qPrintable(QString::number(d)));
    day.ClearCopyDays();
    for (int d = 0; d <= AcsDoorSectionDaySet::kAllDays; ++d)
        QVERIFY2(!day.IsCopyDayChecked(d), qPrintable(QString::number(d)));
    // Unticking by hand clears them the same way.
    ClickCheckBox(Child<LXGUI::LXCheckBox>(&day, QStringLiteral("chkAll")));
    ClickCheckBox(Child<LXGUI::LXCheckBox>(&day, QStringLiteral("chkAll")));
    for (int d = 0; d <= AcsDoorSectionDaySet::kAllDays; ++d)
        QVERIFY(!day.IsCopyDayChecked(d));
}

void TestOpenDoorSections::allOnWednesdayCopiesWhenLeftAndTheRecordWaitsForOk()
{
    const Week week = DistinctWeek();
    Open(week);
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Door Section Open Set"));
    // Monday and Tuesday are left without "All" ticked, so passing through them copies nothing and
    // Wednesday still shows its own 04:00-05:00.
    ClickTab(1);
    ClickTab(2);
    QCOMPARE(Tabs()->currentIndex(), 2);
    // Taken before the copy, because afterwards the other days show the same rows and there would
    // be nothing independent to compare with.
    const QStringList wednesday = ShownDay(m_dialog->GetDaySet(3));
    QCOMPARE(wednesday.first(), QStringLiteral("04:00-05:00 Swipe Card"));

    ClickCheckBox(AllBox(3));
    ClickTab(3);
    QCOMPARE(Tabs()->currentIndex(), 3);
    for (int d = 0; d < 7; ++d)
        QCOMPARE(ShownDay(m_dialog->GetDaySet(d)), wednesday);
    // The tick is used up by the copy. If it stayed, leaving Wednesday again would overwrite days
    // edited in the meantime.
    QVERIFY(!AllBox(3)->isChecked());
    QVERIFY(!m_dialog->GetDaySet(3)->IsCopyDayChecked(0));
    QCOMPARE(m_owner->applied, 0);
    // The day sets already show the copy, but the record still has Monday's old section, since
    // copying happens in the widgets only.
    QVERIFY(Same(m_owner->Written().stuSections[1][0], week.stuSections[1][0]));

    ClickOk();
    QCOMPARE(m_owner->applied, 1);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_owner->held.OutsideUntouched());
    for (int d = 0; d < 7; ++d) {
        // Wednesday's 04:00-05:00 ends at second 59 once it is written, like any section in use.
        QVERIFY(Same(m_owner->Written().stuSections[d][0], Section(4, 0, 0, 5, 0, 59, 2)));
        QVERIFY(Same(m_owner->Written().stuSections[d][1], Section(20, 0, 0, 21, 0, 59, 1)));
    }
}

void TestOpenDoorSections::allAndOkAtOnceCopiesBeforeWriting()
{
    Open(DistinctWeek());
    // The dialog opens on Monday's tab, which is day 1. No tab is changed before OK, so OK itself
    // has to make the pending copy before it writes; otherwise each day would keep its own hours.
    ClickCheckBox(AllBox(1));
    ClickOk();
    QCOMPARE(m_owner->applied, 1);
    for (int d = 0; d < 7; ++d)
        QVERIFY2(Same(m_owner->Written().stuSections[d][0], Section(2, 0, 0, 3, 0, 59, 2)),
                 qPrintable(Describe(m_owner->Written().stuSections[d][0])));
}

void TestOpenDoorSections::failingDayCannotBeLeft()
{
    Week week = DistinctWeek();
    week.stuSections[0][1] = Section(1, 30, 0, 3, 0, 0, 2); // Sunday: 01:00-02:00 against 01:30-03:00
    Open(week);
    ClickTab(6);
    QCOMPARE(Tabs()->currentIndex(), 6);
    QCOMPARE(Shown(m_dialog->GetDaySet(0), 1), QStringLiteral("01:30-03:00 Swipe Card"));
    // Arriving at a faulty day raises no message. The check belongs to leaving it.
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    ClickTab(0);
    // The failed check keeps the operator on Sunday, so the tab clicked does not become current.
    QCOMPARE(Tabs()->currentIndex(), 6);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().Shown().first().text, QString::fromLatin1(kOverlap));

    // Mended, Sunday may be left.
    ClickCheckBox(Child<LXGUI::LXCheckBox>(m_dialog->GetDaySet(0), QStringLiteral("chkEnable_2")));
    ClickTab(0);
    QCOMPARE(Tabs()->currentIndex(), 0);
    // Still the one box from the first attempt, so the second attempt left without a complaint.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
}

void TestOpenDoorSections::unvisitedOverlappingDayBlocksOk()
{
    Week week = DistinctWeek();
    week.stuSections[5][2] = Section(20, 30, 0, 22, 0, 0, 2); // Friday: against 20:00-21:00
    Open(week);
    // Leaves Monday, which is in order, and stops on Wednesday. Friday is never opened, so only a
    // check of the whole week on OK can find its overlap.
    ClickTab(2);
    ClickOk();
    QCOMPARE(m_env->Boxes().LastText(), QString::fromLatin1(kOverlap));
    QCOMPARE(m_owner->applied, 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Tabs()->currentIndex(), 2);
    // The end second is still 0. Had anything been written, this section would end at 22:00:59.
    QVERIFY(Same(m_owner->Written().stuSections[5][2], week.stuSections[5][2]));
}

void TestOpenDoorSections::cancelForgetsEditsButNotTheAllBox()
{
    const Week week = DistinctWeek();
    Open(week);
    ClickCheckBox(AllBox(1));
    ClickTab(1); // Monday copied over every day
    QCOMPARE(Shown(m_dialog->GetDaySet(2), 0), QStringLiteral("02:00-03:00 Swipe Card"));
    // Tuesday is not left by a tab afterwards, so its tick is still pending when Cancel closes the
    // dialog.
    ClickCheckBox(AllBox(2));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_owner->applied, 0);

    Open(week);
    QCOMPARE(Tabs()->currentIndex(), 0);
    // The days show their own hours again, Sunday 01:00-02:00 up to Saturday 07:00-08:00, so
    // neither Monday's copy nor the pending one from Tuesday took effect on reopening.
    for (int d = 0; d < 7; ++d)
        QCOMPARE(Shown(m_dialog->GetDaySet(d), 0),
                 QStringLiteral("%1:00-%2:00 Swipe Card").arg(d + 1, 2, 10, QLatin1Char('0')).arg(d + 2, 2, 10, QLatin1Char('0')));
    // Tuesday's "All" was left ticked: Tuesday goes everywhere the next time it is left.
    QVERIFY(AllBox(2)->isChecked());
    // Leaves Monday, which has no tick, and so arrives at Tuesday without copying. The next click
    // leaves Tuesday and spreads its 03:00-04:00 over the week.
    ClickTab(1);
    ClickTab(2);
    for (int d = 0; d < 7; ++d)
        QCOMPARE(Shown(m_dialog->GetDaySet(d), 0), QStringLiteral("03:00-04:00 Swipe Card"));
}

void TestOpenDoorSections::okWithoutChangeRewritesEverySection()
{
    Week week{};
    // The four filled sections cover a code that is rewritten (3 becomes 8), a kept multi-card
    // code, a section with seconds only, and an unlisted code with a begin second.
    week.stuSections[1][0] = Section(8, 0, 0, 12, 0, 0, 3);
    week.stuSections[1][1] = Section(13, 0, 0, 18, 0, 0, 12);
    week.stuSections[1][2] = Section(0, 0, 20, 0, 0, 40, 7); // no use: times cleared, code kept
    week.stuSections[4][3] = Section(22, 15, 5, 23, 45, 0, 99);
    Open(week);
    ClickOk();
    QCOMPARE(m_owner->applied, 1);
    const Week written = m_owner->Written();
    QVERIFY(m_owner->held.OutsideUntouched());
    QVERIFY(Same(written.stuSections[1][0], Section(8, 0, 0, 12, 0, 59, 8)));
    QVERIFY(Same(written.stuSections[1][1], Section(13, 0, 0, 18, 0, 59, 12)));
    QVERIFY(Same(written.stuSections[1][2], Section(0, 0, 0, 0, 0, 0, 7)));
    QVERIFY(Same(written.stuSections[4][3], Section(22, 15, 5, 23, 45, 59, 99)));
    // An unused section comes back exactly as it was. The end second of 59 is given to sections in
    // use only.
    QVERIFY(Same(written.stuSections[0][0], AcsDoorOpenSection{}));

    // Shown again, the 59 seconds now make touching sections overlap: 08:00-12:00:59 against 12:00.
    Week again = written;
    // The first section now ends at 12:00:59 because of the write above, so a neighbour starting
    // at 12:00:00 overlaps it, and Monday cannot be left.
    again.stuSections[1][1] = Section(12, 0, 0, 18, 0, 0, 2);
    Open(again);
    ClickTab(1);
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(m_env->Boxes().LastText(), QString::fromLatin1(kOverlap));
}

void TestOpenDoorSections::copiedSectionWithoutListedMethodKeepsItsCode()
{
    Week week = DistinctWeek();
    week.stuSections[1][0] = Section(8, 0, 0, 9, 0, 0, 12);
    week.stuSections[1][1] = Section(10, 0, 0, 11, 0, 0, 99);
    Open(week);
    ClickCheckBox(AllBox(1));
    ClickTab(3);
    // The copy has to carry the codes themselves, since "Unknown" does not say which code it
    // stands for.
    QCOMPARE(Shown(m_dialog->GetDaySet(4), 0), QStringLiteral("08:00-09:00 Multi Card"));
    QCOMPARE(Shown(m_dialog->GetDaySet(4), 1), QStringLiteral("10:00-11:00 Unknown"));
    ClickOk();
    QCOMPARE(m_owner->applied, 1);
    for (int d = 0; d < 7; ++d) {
        // The other days started with codes 2 and 1 in these sections, so finding 12 and 99 there
        // shows that the codes came over from Monday rather than from the days' old values.
        QCOMPARE(m_owner->Written().stuSections[d][0].nOpenMethod, 12);
        QCOMPARE(m_owner->Written().stuSections[d][1].nOpenMethod, 99);
    }
}

QTEST_MAIN(TestOpenDoorSections)
#include "tst_opendoorsections.moc"
