// The date field shows what it was given in the chosen display type; a typed date comes back as a date.

#include <QtTest>

#include "lxgui/lxdatecalendar.h"

class TestLXDateCalendar : public QObject
{
    Q_OBJECT
private slots:
    void ShowsTheDateInEachDisplayType();
};

void TestLXDateCalendar::ShowsTheDateInEachDisplayType()
{
    LXGUI::LXDateCalendar field;
    field.InitDate(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    QCOMPARE(field.text(), QStringLiteral("2026-03-07"));
    QCOMPARE(field.dateTime(), QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));

    field.ChangeDisplayType(LXGUI::LXDateCalendar::DisplayDateTime);
    QCOMPARE(field.text(), QStringLiteral("2026-03-07 14:05:09"));
    field.ChangeDisplayType(7);
    QCOMPARE(field.DisplayType(), int(LXGUI::LXDateCalendar::DisplayDate));
    QCOMPARE(field.text(), QStringLiteral("2026-03-07"));

    field.show();
    field.setFocus();
    field.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&field, QStringLiteral("21"));
    QCOMPARE(field.date(), QDate(2026, 3, 21));
}

QTEST_MAIN(TestLXDateCalendar)
#include "tst_lxdatecalendar.moc"
