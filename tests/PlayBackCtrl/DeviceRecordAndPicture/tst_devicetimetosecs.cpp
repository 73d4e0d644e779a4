// Device times read as local wall-clock time: every second of a year, daylight-saving changes included,
// gives what the local calendar gives, however often the same hour is asked for; impossible dates give the
// invalid mark.

#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "nexa/repliocomponents.h"

namespace {
Nexa::TalRecordTime Fields(int year, int month, int day, int hour, int minute, int second)
{
    Nexa::TalRecordTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

uint32_t Expected(int year, int month, int day, int hour, int minute, int second)
{
    const QDateTime at(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    return at.isValid() ? uint32_t(at.toSecsSinceEpoch()) : 0xffffffffu;
}
} // namespace

class TestDeviceTimeToSecs : public QObject
{
    Q_OBJECT
private slots:
    void everyHourOfAYearMatchesTheCalendar_data();
    void everyHourOfAYearMatchesTheCalendar();
    void impossibleTimesAreMarked();
};

void TestDeviceTimeToSecs::everyHourOfAYearMatchesTheCalendar_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("workstation's zone") << QByteArray();
    QTest::newRow("central Europe") << QByteArray("Europe/Berlin");
    QTest::newRow("half-hour change") << QByteArray("Australia/Lord_Howe");
}

void TestDeviceTimeToSecs::everyHourOfAYearMatchesTheCalendar()
{
    QFETCH(QByteArray, zone);
    const QByteArray before = qgetenv("TZ");
    if (!zone.isEmpty()) {
        qputenv("TZ", zone);
        tzset();
    }
    const int year = QDate::currentDate().year();
    // Twice over: the second pass answers from what the first one learned.
    for (int pass = 0; pass < 2; ++pass) {
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            for (int hour = 0; hour < 24; ++hour) {
                for (const int minute : {0, 1, 29, 30, 31, 59}) {
                    const int second = (minute * 7) % 60;
                    const uint32_t got =
                        DeviceTimeToSecs(Fields(year, day.month(), day.day(), hour, minute, second));
                    const uint32_t want = Expected(year, day.month(), day.day(), hour, minute, second);
                    if (got != want)
                        QFAIL(qPrintable(QStringLiteral("%1 %2:%3:%4 gave %5, not %6")
                                             .arg(day.toString(Qt::ISODate))
                                             .arg(hour)
                                             .arg(minute)
                                             .arg(second)
                                             .arg(got)
                                             .arg(want)));
                }
            }
        }
    }
    if (!zone.isEmpty()) {
        if (before.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
    }
}

void TestDeviceTimeToSecs::impossibleTimesAreMarked()
{
    const uint32_t invalid = 0xffffffffu;
    QCOMPARE(DeviceTimeToSecs(Fields(2023, 2, 29, 10, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(2024, 13, 1, 10, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(0, 0, 0, 0, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(2024, 2, 29, 23, 59, 59)), Expected(2024, 2, 29, 23, 59, 59));
}

QTEST_MAIN(TestDeviceTimeToSecs)
#include "tst_devicetimetosecs.moc"
