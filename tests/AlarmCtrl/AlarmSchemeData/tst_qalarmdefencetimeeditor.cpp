/*
 * Checks the whole week editor through its seven rows: SetWeek() loads one text of periods per
 * day, Sunday first, the tests then click and drag on the child widgets, and Week() reads all days
 * back, so a change to a wrong day shows as well. Lock buttons decide which rows share a drag, and
 * a shared drag is applied to all of them or to none. The environment and the application's style
 * are set up once for the run, while init() builds a new editor for each test, so locks and
 * periods start out empty.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "AlarmCtrl/AlarmSchemeData/qalarmdayitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "orvessastyle.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "weekplanfixtures.h"

// The week plan of a scheme: seven rows under one hour scale, locked rows edited together and all or nothing,
// and a row's time sections copied to other days.
class TestQAlarmDefenceTimeEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void weekRoundTripsSundayFirst();
    void copyReplacesTheDaysOfTheMask();
    void timeSectionsCopyToOtherDays();
    void unlockedDragChangesOnlyItsRow();
    void lockedRowsFollowTheDrag();
    void lockedEraseCutsEveryLockedRow();
    void lockedDragIsAllOrNothing();
    void lockButtonsFollowEachOther();
    void cursorShowsWhetherADragDrawsOrErases();
    void hourScaleLiesOverTheFirstBar();
    void rendersTheWeekPlan();

private:
    // Rows are found by object name, editor0 for Sunday to editor6 for Saturday; renaming one in
    // the form breaks the lookup.
    QAlarmDayEditor* Row(int day) const { return Child<QAlarmDayEditor>(m_editor.get(), qPrintable(RowName(day))); }
    static QString RowName(int day) { return QStringLiteral("editor%1").arg(day); }
    QPushButton* Lock(const char* name) const { return Child<QPushButton>(m_editor.get(), name); }
    QStringList Week() const;
    void SetWeek(const QStringList& days);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QAlarmDefenceTimeEditor> m_editor;
    int m_tips = 0;
};

// The array must have room for seven days, since GetDefenceTime() receives a bare pointer and
// cannot check its length.
QStringList TestQAlarmDefenceTimeEditor::Week() const
{
    AlarmDefenceTime_t week[7];
    m_editor->GetDefenceTime(week);
    QStringList days;
    for (const AlarmDefenceTime_t& day : week)
        days << PeriodsText(day);
    return days;
}

void TestQAlarmDefenceTimeEditor::SetWeek(const QStringList& days)
{
    AlarmDefenceTime_t week[7];
    for (int day = 0; day < 7; ++day)
        week[day] = Periods(days.value(day));
    m_editor->SetDefenceTime(week);
}

void TestQAlarmDefenceTimeEditor::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    // The skin paths below are relative, so the program folder has to be in place before the first
    // of them is read.
    m_env->UseAsProgramFolder();
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
}

void TestQAlarmDefenceTimeEditor::cleanupTestCase()
{
    m_env.reset();
}

void TestQAlarmDefenceTimeEditor::init()
{
    m_editor.reset(new QAlarmDefenceTimeEditor);
    m_editor->setStyleSheet(
        QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/AlarmCtrl/QAlarmSchemeEditor.css"))));
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    m_tips = 0;
    for (int day = 0; day < 7; ++day) {
        // The rows are the senders and die with the editor in cleanup(), so connections do not
        // pile up on the test object from one test to the next.
        connect(Row(day), &QAlarmDayEditor::SignalInternalShowTip, this, [this](QPoint, QString text) {
            QCOMPARE(text, QStringLiteral("6 regions at most."));
            ++m_tips;
        });
    }
}

void TestQAlarmDefenceTimeEditor::cleanup()
{
    m_editor.reset();
}

// The days all differ, so swapped or shifted days would show. Periods off the quarter-hour grid,
// such as 1-2, must come back exactly: snapping belongs to the mouse, not to loading.
void TestQAlarmDefenceTimeEditor::weekRoundTripsSundayFirst()
{
    const QStringList week{"0-86399", "3600-7200", QString(), "28805-28810 36000-39600", "0-900",
                           "43200-86399", "1-2"};
    SetWeek(week);
    QCOMPARE(Week(), week);
    QCOMPARE(RowText(Row(0)), QStringLiteral("0-86399"));
    QCOMPARE(RowText(Row(6)), QStringLiteral("1-2"));

    // Null arrays: nothing happens.
    m_editor->SetDefenceTime(nullptr);
    QCOMPARE(m_editor->GetDefenceTime(nullptr), -1);
    QCOMPARE(Week(), week);
}

void TestQAlarmDefenceTimeEditor::copyReplacesTheDaysOfTheMask()
{
    const QStringList week{"1-2", "3-4", "5-6", "7-8", "9-10", "11-12", "13-14"};
    SetWeek(week);
    const AlarmDefenceTime_t periods = Periods(QStringLiteral("28800-36000"));
    emit Row(3)->SignalCopySettingToOthers(0, periods);
    // All bits of -1 are set, so testing the bits alone would overwrite the whole week; a negative
    // mask must be turned away before that.
    emit Row(3)->SignalCopySettingToOthers(-1, periods);
    QCOMPARE(Week(), week);
    // Monday and Saturday: replaced, not merged.
    emit Row(3)->SignalCopySettingToOthers(66, periods);
    QCOMPARE(Week(), QStringList({"1-2", "28800-36000", "5-6", "7-8", "9-10", "11-12", "28800-36000"}));
}

void TestQAlarmDefenceTimeEditor::timeSectionsCopyToOtherDays()
{
    SetWeek({"0-86399", "0-86399", "0-86399", "0-86399", "0-86399", "0-86399", "0-86399"});
    TimeSectionAnswerer answerer([](QAlarmDayDetailEditor* dialog) {
        SetSection(dialog, 1, QTime(8, 0), QTime(12, 0));
        SetSection(dialog, 2, QTime(18, 0, 30), QTime(20, 0));
        for (const char* box : {"chkMonday", "chkSaturday"})
            QTest::mouseClick(Child<QCheckBox>(dialog, box), Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(Row(3), "btnDetail"), Qt::LeftButton);
    QCOMPARE(answerer.Runs(), 1);
    // 64830 is 18:00:30, so the seconds survive the copy. Wednesday is expected to change too,
    // because its box is checked when its dialog opens.
    const QString sections = QStringLiteral("28800-43200 64830-72000");
    QCOMPARE(Week(), QStringList({"0-86399", sections, "0-86399", sections, "0-86399", "0-86399", sections}));
}

void TestQAlarmDefenceTimeEditor::unlockedDragChangesOnlyItsRow()
{
    // Other rows locked, the dragged one not: it alone takes the drag.
    QTest::mouseClick(Lock("btn1"), Qt::LeftButton);
    QTest::mouseClick(Lock("btn5"), Qt::LeftButton);
    DayBarMouse(Row(2)).Drag(29400, 33600);
    // The range is 28800-34200, snapped as on a row of its own, and the locked Monday and Friday
    // stay empty.
    QCOMPARE(Week(), QStringList({"", "", "28800-34200", "", "", "", ""}));
}

void TestQAlarmDefenceTimeEditor::lockedRowsFollowTheDrag()
{
    // Monday, Wednesday and Friday locked. Monday holds the range already: the drawn range fuses into it.
    SetWeek({"", "28800-43200", "", "", "", "3600-7200", ""});
    for (const char* name : {"btn1", "btn3", "btn5"})
        QTest::mouseClick(Lock(name), Qt::LeftButton);

    DayBarMouse wednesday(Row(3));
    DayBarMouse monday(Row(1));
    DayBarMouse friday(Row(5));
    DayBarMouse sunday(Row(0));
    const QColor green(QStringLiteral("#3AAA24"));
    // The press is rounded to a pixel at or after 30600 and the end to one at or before 36000.
    // Rounded the other way, either could cross its grid line, and outward snapping would add a
    // quarter hour.
    wednesday.Press(wednesday.AtOrAfter(30600));
    wednesday.Move(wednesday.AtOrBefore(36000));
    // While it moves, the linked rows show the pending range; an unlocked row does not.
    QCOMPARE(wednesday.ColourAt(33000), green);
    QCOMPARE(friday.ColourAt(33000), green);
    QVERIFY(sunday.ColourAt(33000) != green);
    // The colours had to be compared before this release, since it applies the range and ends the
    // pending display.
    wednesday.Release(wednesday.AtOrBefore(36000));

    // Monday's 28800-43200 already contains 30600-36000 and stays as it is, while Friday gains a
    // second period.
    QCOMPARE(Week(), QStringList({"", "28800-43200", "", "30600-36000", "", "3600-7200 30600-36000", ""}));
    QCOMPARE(m_tips, 0);
}

void TestQAlarmDefenceTimeEditor::lockedEraseCutsEveryLockedRow()
{
    // The drag starts over Wednesday's period, so it erases, on every locked row, whatever they hold there.
    SetWeek({"36000-39600", "0-86399", "", "28800-43200", "", "", ""});
    for (const char* name : {"btn1", "btn3", "btn5"})
        QTest::mouseClick(Lock(name), Qt::LeftButton);
    // The row under the mouse decides for all: Friday is empty at 36000, yet nothing is drawn
    // there. Sunday holds exactly the erased range but is not locked, so it keeps it.
    DayBarMouse(Row(3)).Drag(36000, 39600);
    QCOMPARE(Week(), QStringList({"36000-39600", "0-36000 39600-86399", "", "28800-36000 39600-43200", "", "",
                                  ""}));
}

void TestQAlarmDefenceTimeEditor::lockedDragIsAllOrNothing()
{
    const QString six = QStringLiteral("0-3600 7200-10800 14400-18000 21600-25200 28800-32400 36000-39600");
    const QStringList week{"", six, "", "", "", "", ""};
    SetWeek(week);
    for (const char* name : {"btn1", "btn3", "btn5"})
        QTest::mouseClick(Lock(name), Qt::LeftButton);
    // Monday would get a seventh period. Wednesday and Friday have room but must stay empty too,
    // so every locked row has to be asked before any is changed.
    DayBarMouse(Row(3)).Drag(50400, 54000);
    QCOMPARE(Week(), week);
    // One tip for the whole drag, not one for each locked row.
    QCOMPARE(m_tips, 1);

    // After the refusal no row still shows the drag of another.
    QVERIFY(DayBarMouse(Row(5)).ColourAt(52000) != QColor(QStringLiteral("#3AAA24")));
}

void TestQAlarmDefenceTimeEditor::lockButtonsFollowEachOther()
{
    // Gives one digit per button, btnAll first and then Sunday to Saturday: 01110111 means that
    // btnAll and btn3 are released. btnAll is down exactly when all seven day locks are, whichever
    // button was clicked.
    auto states = [this] {
        QString text;
        for (const char* name : {"btnAll", "btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6"})
            text += Lock(name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    };
    QCOMPARE(states(), QStringLiteral("00000000"));
    QCOMPARE(Lock("btnAll")->property("ImgLock").toBool(), true);
    QTest::mouseClick(Lock("btnAll"), Qt::LeftButton);
    QCOMPARE(states(), QStringLiteral("11111111"));
    QTest::mouseClick(Lock("btn3"), Qt::LeftButton);
    QCOMPARE(states(), QStringLiteral("01110111"));
    QTest::mouseClick(Lock("btn3"), Qt::LeftButton);
    QCOMPARE(states(), QStringLiteral("11111111"));
    QTest::mouseClick(Lock("btnAll"), Qt::LeftButton);
    QCOMPARE(states(), QStringLiteral("00000000"));

    // The locks are the widget's own: showing another week keeps them.
    QTest::mouseClick(Lock("btn2"), Qt::LeftButton);
    SetWeek({});
    QCOMPARE(states(), QStringLiteral("00010000"));
}

void TestQAlarmDefenceTimeEditor::cursorShowsWhetherADragDrawsOrErases()
{
    SetWeek({"", "", "36000-39600"});
    DayBarMouse tuesday(Row(2));
    auto shownCursor = [&tuesday](int second) {
        tuesday.Hover(tuesday.AtOrBefore(second));
        const QCursor cursor = tuesday.Bar()->cursor();
        // The hot spot is the lower-left corner, where the pictures put the pencil's tip and the eraser's edge.
        if (cursor.hotSpot() != QPoint(0, 18))
            return QImage();
        return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    auto skinPicture = [](const char* name) {
        // The first 18 by 18 pixels are compared, and both sides are converted to one format so
        // that only the pixels count.
        return QImage(QStringLiteral("./Skin/theme1/AlarmCtrl/%1").arg(QLatin1String(name)))
            .copy(0, 0, 18, 18)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QCOMPARE(shownCursor(37000), skinPicture("CleanTime.png"));
    QCOMPARE(shownCursor(50000), skinPicture("DrawTime.png"));
    // Two empty images compare as equal, so without this check a missing picture could let the
    // comparison above pass.
    QVERIFY(!skinPicture("DrawTime.png").isNull());
}

void TestQAlarmDefenceTimeEditor::hourScaleLiesOverTheFirstBar()
{
    auto* scale = m_editor->findChild<QAlarmDayItem*>();
    QVERIFY(scale);
    for (const QSize& size : {QSize(866, 437), QSize(640, 400), QSize(1200, 500)}) {
        m_editor->resize(size);
        QWidget* bar = Child<QWidget>(Row(0), "wndDisplay");
        // The layout may settle only after events have been handled, so this retries until it has,
        // and the positions below are read afterwards. QRect::bottom() is the last row inside the
        // scale, so exactly one pixel row stays free between the scale and the bar.
        QTRY_COMPARE(bar->mapTo(m_editor.get(), QPoint(0, 0)).y() - 1, scale->geometry().bottom() + 1);
        const QPoint left = bar->mapTo(m_editor.get(), QPoint(0, 0));
        // The scale is wider than the bar by its margin, half of it on either side, so that its
        // ticks stay in line with the bar at every size.
        QCOMPARE(scale->x(), left.x() - scale->GetMargin() / 2);
        QCOMPARE(scale->width(), bar->width() + scale->GetMargin());
    }

    // A scale too narrow for its ticks draws nothing.
    QAlarmDayItem narrow;
    narrow.resize(220, 23);
    QImage image(narrow.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so any pixel that is not transparent
    // must come from the scale's own painting.
    narrow.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
}

// Saves two pictures for a person to look at. The test itself checks that they could be written
// and that the erase shown in the first one reaches Friday.
void TestQAlarmDefenceTimeEditor::rendersTheWeekPlan()
{
    SetWeek({"0-86399", "28800-43200 46800-64800", "", "28805-32400 36000-39600 43200-45000 50400-54000 "
             "57600-61200 72000-86399",
             "0-21600 64800-86399", "28800-64800", "3600-7200"});
    for (const char* name : {"btn1", "btn5"})
        QTest::mouseClick(Lock(name), Qt::LeftButton);
    m_editor->resize(866, 437);
    // An erase drag in progress on Monday, shown on Friday too.
    DayBarMouse monday(Row(1));
    monday.Press(monday.AtOrAfter(50400));
    monday.Move(monday.AtOrBefore(57600));
    // Taken between move and release, the only time at which the pending erase is visible on both
    // locked rows.
    const QImage shot = m_editor->grab().toImage();
    monday.Release(monday.AtOrBefore(57600));
    QVERIFY(shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_week_plan.png")));
    // The erased range is 50400-57600, so Friday's 28800-64800 is cut into two parts.
    QCOMPARE(RowText(Row(5)), QStringLiteral("28800-50400 57600-64800"));

    // The time-section dialog of Wednesday's row.
    QImage dialogShot;
    TimeSectionAnswerer answerer([&dialogShot](QAlarmDayDetailEditor* dialog) {
        QTest::mouseClick(Child<QCheckBox>(dialog, "chkFriday"), Qt::LeftButton);
        // The picture has to be taken inside the callback, while the dialog is open. Returning
        // false cancels it, so the checked Friday box copies nothing.
        dialogShot = dialog->grab().toImage();
        return false;
    });
    QTest::mouseClick(Child<QPushButton>(Row(3), "btnDetail"), Qt::LeftButton);
    QVERIFY(dialogShot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_time_sections.png")));
}

QTEST_MAIN(TestQAlarmDefenceTimeEditor)
#include "tst_qalarmdefencetimeeditor.moc"
