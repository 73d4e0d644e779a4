// The visit export range dialog: the days it starts on, which ranges Save accepts, and what it hands out.

#include <memory>

#include <QPushButton>
#include <QtTest>

#include "ACS/ACSVisitor/outputvisitdatadlg.h"
#include "ACS/ACSVisitor/outputvisitdatadlgform.h"
#include "lxgui/lxdatetimeedit.h"
#include "support/korvanetestenv.h"

// Types days into the two fields, clicks Save or Cancel, and checks the dialog's result, the
// message boxes shown and the range from GetTimeRange. Environment and dialog are made anew for
// each test row, so a box counted in a row was raised in that row. Afterwards the dialog is
// destroyed before the environment it ran in.
class TestOutputVisitDataDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsOnTodayWithDaysOnly();
    void saveAcceptsABeginNotAfterTheEnd_data();
    void saveAcceptsABeginNotAfterTheEnd();
    void cancelAfterARefusalRejects();

private:
    // Types the day into the field, as the operator does.
    static void TypeDay(LXGUI::LXDateTimeEdit* field, const QDate& day);
    void Save();

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<OutputVisitDataDlg> m_dialog;
};

void TestOutputVisitDataDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_dialog.reset(new OutputVisitDataDlg);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestOutputVisitDataDlg::cleanup()
{
    m_dialog.reset();
    m_env.reset();
}

// Each section is selected before its number is typed, so the digits replace what it held: 5 March
// 2024 goes in as 2024, 3 and 5. The day comes last, when the month that limits it is already set.
void TestOutputVisitDataDlg::TypeDay(LXGUI::LXDateTimeEdit* field, const QDate& day)
{
    field->setFocus();
    const std::pair<QDateTimeEdit::Section, int> parts[] = {
        {QDateTimeEdit::YearSection, day.year()},
        {QDateTimeEdit::MonthSection, day.month()},
        {QDateTimeEdit::DaySection, day.day()},
    };
    for (const auto& part : parts) {
        field->setSelectedSection(part.first);
        QTest::keyClicks(field, QString::number(part.second));
    }
    // Tab from the last section leaves the field, which makes the edit take the typed text as its
    // value.
    QTest::keyClick(field, Qt::Key_Tab);
}

void TestOutputVisitDataDlg::Save()
{
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

void TestOutputVisitDataDlg::startsOnTodayWithDaysOnly()
{
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Export Visit Data"));
    QCOMPARE(m_dialog->size(), QSize(450, 300));
    QCOMPARE(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->text(), QStringLiteral("Save"));
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (LXGUI::LXDateTimeEdit* field : {m_dialog->Form()->exportBeginTime, m_dialog->Form()->exportEndTime}) {
        QCOMPARE(field->displayFormat(), QStringLiteral("yyyy/M/d"));
        QCOMPARE(field->dateTime(), today);
        QVERIFY(field->calendarPopup());
    }
    // Nothing is handed out before a Save.
    QDateTime begin, end;
    m_dialog->GetTimeRange(begin, end);
    // The range stays null until a Save, even though both fields already show today.
    QVERIFY(begin.isNull() && end.isNull());
}

void TestOutputVisitDataDlg::saveAcceptsABeginNotAfterTheEnd_data()
{
    QTest::addColumn<QDate>("beginDay");
    QTest::addColumn<QDate>("endDay");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QTime>("endTime");
    // One day is that whole day: the query takes the end inclusively.
    QTest::newRow("same day") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << true << QTime(23, 59, 59);
    // Over more than one day the end stays at the midnight that opens the end day: this row gives
    // 4 March 0:00 to 5 March 0:00.
    QTest::newRow("day before") << QDate(2024, 3, 4) << QDate(2024, 3, 5) << true << QTime(0, 0);
    QTest::newRow("begin after end") << QDate(2024, 3, 5) << QDate(2024, 3, 3) << false << QTime(0, 0);
    // The begin has the larger month and day, so the row passes only if the year is compared
    // first.
    QTest::newRow("across the year") << QDate(2023, 12, 25) << QDate(2024, 1, 2) << true << QTime(0, 0);
}

void TestOutputVisitDataDlg::saveAcceptsABeginNotAfterTheEnd()
{
    QFETCH(QDate, beginDay);
    QFETCH(QDate, endDay);
    QFETCH(bool, accepted);
    QFETCH(QTime, endTime);
    TypeDay(m_dialog->Form()->exportBeginTime, beginDay);
    TypeDay(m_dialog->Form()->exportEndTime, endDay);
    Save();
    QCOMPARE(m_dialog->isVisible(), !accepted);
    if (accepted) {
        QVERIFY(m_env->Boxes().Shown().isEmpty());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    } else {
        // A refusal raises exactly one box and leaves the dialog open.
        QCOMPARE(m_env->Boxes().Shown().size(), 1);
        QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Begin time can't exceed end time!"));
    }
    // Either way the range holds what the fields held at the Save, from the begin day's midnight.
    QDateTime begin, end;
    // The range is read after a refusal too: 5 to 3 March comes back in that order, neither
    // swapped nor cleared.
    m_dialog->GetTimeRange(begin, end);
    QCOMPARE(begin, QDateTime(beginDay, QTime(0, 0)));
    QCOMPARE(end, QDateTime(endDay, endTime));
}

void TestOutputVisitDataDlg::cancelAfterARefusalRejects()
{
    // The end field still holds today, so a begin of tomorrow is enough to be refused.
    TypeDay(m_dialog->Form()->exportBeginTime, QDate::currentDate().addDays(1));
    // exec blocks until the dialog closes, so the clicks are queued first and run inside its event
    // loop. The refused Save leaves the dialog open for Cancel to end it.
    QTimer::singleShot(0, this, [this] {
        Save();
        QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    });
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
    // The one box is from the refused Save: Cancel adds none.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
}

QTEST_MAIN(TestOutputVisitDataDlg)
#include "tst_outputvisitdatadlg.moc"
