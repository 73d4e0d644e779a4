#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

#include "LocalNvr/RecordPlan/qtimesectionconfig.h"
#include "LocalNvr/RecordPlan/recplanfixtures.h"
#include "orvessastyle.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/testfiles.h"

// The time section dialog of one day: rows merged and combined on Save into the ticked days, its refusals,
// the days chosen, and MD&Alarm kept apart from Motion and Alarm while the operator ticks.
class TestQTimeSectionConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void saveMergesAndCombinesRows_data();
    void saveMergesAndCombinesRows();
    void savedRowsGoToEveryTickedDay();
    void cancelKeepsTheWeek();
    void mdAlarmExcludesMotionAndAlarm();
    void smartOnlyFromVersion3();
    void rendersTheDialog();

private:
    QCheckBox* Kind(int row, int column) const
    {
        return Child<QCheckBox>(m_dialog.get(), qPrintable(QStringLiteral("chkSection%1_%2").arg(row).arg(column)));
    }
    QCheckBox* Box(const char* name) const { return Child<QCheckBox>(m_dialog.get(), name); }
    void Click(QCheckBox* box) const { ClickCheckBox(box); }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    void Open(int day, const QString& week);
    RecPlanWeek Week() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QTimeSectionConfig> m_dialog;
};

void TestQTimeSectionConfig::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
}

void TestQTimeSectionConfig::cleanupTestCase()
{
    m_env.reset();
}

void TestQTimeSectionConfig::init()
{
    m_env->Boxes().Clear();
    m_dialog.reset(new QTimeSectionConfig);
}

void TestQTimeSectionConfig::cleanup()
{
    m_dialog.reset();
}

// Opens the dialog as the page does: the day first, then the channel's week.
void TestQTimeSectionConfig::Open(int day, const QString& week)
{
    m_dialog->SetCurrentDay(day);
    m_dialog->SetWeekSections(ParseWeek(week));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

RecPlanWeek TestQTimeSectionConfig::Week() const
{
    RecPlanWeek week;
    m_dialog->GetWeekSections(week);
    return week;
}

// Each row: the day as loaded into the rows (mask and times of each row) and the day as Save writes it,
// or the message that refuses it.
void TestQTimeSectionConfig::saveMergesAndCombinesRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("saved");

    QTest::newRow("touching rows merge") << "4 08:00:00-12:00:00, 4 12:00:00-18:00:00"
                                         << "4 08:00:00-18:00:00, _, _, _, _, _";
    QTest::newRow("a second apart stays apart") << "4 08:00:00-11:59:59, 4 12:00:00-18:00:00"
                                                << "4 08:00:00-11:59:59, 4 12:00:00-18:00:00, _, _, _, _";
    QTest::newRow("same times combine") << "4 08:00:00-12:00:00, 1 08:00:00-12:00:00"
                                        << "5 08:00:00-12:00:00, _, _, _, _, _";
    QTest::newRow("merged then combined") << "5 08:00:00-12:00:00, 1 09:00:00-12:00:00"
                                          << "5 08:00:00-12:00:00, _, _, _, _, _";
    QTest::newRow("overlapping kinds stay apart, Regular first") << "1 09:00:00-12:00:00, 4 08:00:00-12:00:00"
                                                                 << "4 08:00:00-12:00:00, 1 09:00:00-12:00:00, _, _, _, _";
    QTest::newRow("no kind ticked") << "" << "_, _, _, _, _, _";
    QTest::newRow("an unticked row is not checked") << "0 10:00:00-09:00:00, 2 01:00:00-02:00:00"
                                                    << "2 01:00:00-02:00:00, _, _, _, _, _";
    QTest::newRow("begin equal to end") << "4 01:00:00-02:00:00, 16 05:00:00-05:00:00"
                                        << "Begin time can't exceed end time!";
    // Rows of different kinds that overlap merge into seven ranges: a day holds six.
    QTest::newRow("a seventh section") << "23 00:00:00-01:00:00, 4 00:30:00-02:00:00, 1 00:40:00-03:00:00, "
                                          "2 00:50:00-04:00:00, 5 10:00:00-11:00:00, 20 10:30:00-12:00:00"
                                       << "Section can't exceed 6!";
}

void TestQTimeSectionConfig::saveMergesAndCombinesRows()
{
    QFETCH(QString, rows);
    QFETCH(QString, saved);
    const QString week = QStringLiteral("2=%1; 5=4 00:00:00-24:00:00").arg(rows);
    Open(2, week);
    // Friday goes along, so a refusal must leave both days as they were.
    Click(Box("chkFri"));
    QSignalSpy oks(m_dialog.get(), &QTimeSectionConfig::sgnOnOK);
    Click(Child<QPushButton>(m_dialog.get(), "btnOK"));

    if (!saved.endsWith(QLatin1Char('!'))) {
        QCOMPARE(oks.count(), 1);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(DayText(Week().stSections[2]), saved);
        QCOMPARE(DayText(Week().stSections[5]), saved);
        QVERIFY(m_env->Boxes().Shown().isEmpty());
        return;
    }
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), saved);
    QCOMPARE(oks.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(WeekText(Week()), WeekText(ParseWeek(week)));
}

void TestQTimeSectionConfig::savedRowsGoToEveryTickedDay()
{
    const QString week = QStringLiteral("0=4 00:00:00-24:00:00; 3=2 01:00:00-02:00:00; 6=8 03:00:00-04:00:00");
    Open(3, week);
    QCheckBox* wed = Box("chkWed");
    QVERIFY(wed->isChecked());
    QVERIFY(!wed->isEnabled());

    Click(Box("grpWeek"));
    for (const char* day : {"chkSun", "chkMon", "chkTue", "chkThu", "chkFri", "chkSat"})
        QVERIFY(Box(day)->isChecked());
    Click(Box("chkSat"));
    QVERIFY(!Box("grpWeek")->isChecked());
    Click(Box("chkSat"));
    QVERIFY(Box("grpWeek")->isChecked());
    // Unticking "All Week" leaves only the day being edited.
    Click(Box("grpWeek"));
    QVERIFY(!Box("chkSun")->isChecked());
    QVERIFY(wed->isChecked());
    Click(Box("chkMon"));

    Child<QTimeEdit>(m_dialog.get(), "tmEnd_1")->setTime(QTime(2, 30));
    Click(Child<QPushButton>(m_dialog.get(), "btnOK"));
    const RecPlanWeek after = Week();
    QCOMPARE(DayText(after.stSections[1]), QStringLiteral("2 01:00:00-02:30:00, _, _, _, _, _"));
    QCOMPARE(DayText(after.stSections[3]), DayText(after.stSections[1]));
    // Days not ticked come back exactly as loaded, an hour 24 included.
    for (int day : {0, 2, 4, 5, 6})
        QCOMPARE(DayText(after.stSections[day]), DayText(ParseWeek(week).stSections[day]));

    // The next opening starts afresh.
    Open(0, week);
    QVERIFY(!Box("chkMon")->isChecked());
    QVERIFY(!Box("grpWeek")->isChecked());
    QCOMPARE(Child<QTimeEdit>(m_dialog.get(), "tmEnd_1")->time(), QTime(23, 59, 59));
}

void TestQTimeSectionConfig::cancelKeepsTheWeek()
{
    const QString week = QStringLiteral("1=4 01:00:00-02:00:00");
    Open(1, week);
    QSignalSpy oks(m_dialog.get(), &QTimeSectionConfig::sgnOnOK);
    Click(Kind(2, 1));
    Child<QTimeEdit>(m_dialog.get(), "tmEnd_2")->setTime(QTime(5, 0));
    Click(Child<QPushButton>(m_dialog.get(), "btnCancel"));
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(oks.count(), 0);
    QCOMPARE(WeekText(Week()), WeekText(ParseWeek(week)));
}

void TestQTimeSectionConfig::mdAlarmExcludesMotionAndAlarm()
{
    Open(4, QStringLiteral("4=8 08:00:00-10:00:00, 0 09:00:00-11:00:00, 0 10:00:00-12:00:00, "
                           "3 09:30:00-09:45:00, 3 13:00:00-14:00:00"));
    // Motion over MD&Alarm's time is taken back at once; a range that only touches keeps it.
    Click(Kind(2, 2));
    QVERIFY(!Kind(2, 2)->isChecked());
    Click(Kind(3, 2));
    QVERIFY(Kind(3, 2)->isChecked());
    // Loading shows combined rows as stored; MD&Alarm's own Motion and Alarm are off limits.
    QVERIFY(!Kind(1, 2)->isEnabled());
    QVERIFY(Kind(4, 2)->isChecked());

    // Ticking MD&Alarm clears Motion and Alarm wherever they overlap it, and locks its own row's.
    Child<QTimeEdit>(m_dialog.get(), "tmEnd_2")->setTime(QTime(10, 0));
    Click(Kind(2, 4));
    QVERIFY(!Kind(4, 2)->isChecked());
    QVERIFY(!Kind(4, 3)->isChecked());
    QVERIFY(Kind(5, 2)->isChecked());
    QVERIFY(!Kind(2, 2)->isEnabled());
    Click(Kind(2, 4));
    QVERIFY(Kind(2, 2)->isEnabled());
    QVERIFY(Kind(2, 3)->isEnabled());
}

void TestQTimeSectionConfig::smartOnlyFromVersion3()
{
    m_dialog->SetVersion(0x2FFFF);
    Open(0, QStringLiteral("0=16 01:00:00-02:00:00"));
    QVERIFY(!Kind(1, 5)->isEnabled());
    QVERIFY(Kind(1, 5)->isChecked());
    Click(Child<QPushButton>(m_dialog.get(), "btnOK"));
    QCOMPARE(DayText(Week().stSections[0]), QStringLiteral("16 01:00:00-02:00:00, _, _, _, _, _"));
    m_dialog->SetVersion(0x30000);
    QVERIFY(Kind(6, 5)->isEnabled());
}

void TestQTimeSectionConfig::rendersTheDialog()
{
    Open(1, QStringLiteral("1=4 00:00:00-06:00:00, 5 08:00:00-12:00:00, 8 13:00:00-18:00:00, 18 20:00:00-24:00:00"));
    Click(Box("chkWed"));
    QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr_time_section_dialog.png")));
}

QTEST_MAIN(TestQTimeSectionConfig)
#include "tst_qtimesectionconfig.moc"
