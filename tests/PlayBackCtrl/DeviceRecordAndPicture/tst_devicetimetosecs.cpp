// Device times read as local wall-clock time: every hour of a year, daylight-saving changes included,
// gives what the local calendar gives, one at a time or in a batch, however often the same hour is asked for,
// also by batches on new threads after the zone changed; impossible dates give the invalid mark.

#include <QtTest>

#include <thread>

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

// A batch on a thread of its own over every hour of the year: the first time it gets wrong, empty if none.
QString FirstWrongOnNewThread(int year)
{
    QString wrong;
    std::thread([&wrong, year]() {
        const DeviceTimeBatch batch;
        for (QDate day(year, 1, 1); day.year() == year && wrong.isEmpty(); day = day.addDays(1)) {
            for (int hour = 0; hour < 24 && wrong.isEmpty(); ++hour) {
                const uint32_t got = batch.ToSecs(Fields(year, day.month(), day.day(), hour, 30, 15));
                if (got != Expected(year, day.month(), day.day(), hour, 30, 15))
                    wrong = QStringLiteral("%1 %2:30:15 gave %3").arg(day.toString(Qt::ISODate)).arg(hour).arg(got);
            }
        }
    }).join();
    return wrong;
}
} // namespace

class TestDeviceTimeToSecs : public QObject
{
    Q_OBJECT
private slots:
    void everyHourOfAYearMatchesTheCalendar_data();
    void everyHourOfAYearMatchesTheCalendar();
    void newThreadsFollowTheZone();
    void impossibleTimesAreMarked();
};

void TestDeviceTimeToSecs::everyHourOfAYearMatchesTheCalendar_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("workstation's zone") << QByteArray();
    QTest::newRow("central Europe") << QByteArray("Europe/Berlin");
    QTest::newRow("half-hour change") << QByteArray("Australia/Lord_Howe");
    // Its clock goes from midnight to one in spring: the day's first second does not exist.
    QTest::newRow("change at midnight") << QByteArray("America/Havana");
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
    // Twice over: the second pass answers from what the first one learned, through a batch.
    for (int pass = 0; pass < 2; ++pass) {
        const DeviceTimeBatch batch;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            for (int hour = 0; hour < 24; ++hour) {
                for (const int minute : {0, 1, 29, 30, 31, 59}) {
                    const int second = (minute * 7) % 60;
                    const Nexa::TalRecordTime fields = Fields(year, day.month(), day.day(), hour, minute, second);
                    const uint32_t got = pass == 0 ? DeviceTimeToSecs(fields) : batch.ToSecs(fields);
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

void TestDeviceTimeToSecs::newThreadsFollowTheZone()
{
    const QByteArray before = qgetenv("TZ");
    const int year = QDate::currentDate().year();
    // Each zone twice: the first thread learns the year, the next one starts from what it learned; a zone
    // of another offset and no daylight saving in between, then the first zone again.
    for (const QByteArray& zone : {QByteArray("Europe/Berlin"), QByteArray("Asia/Kolkata"), QByteArray("Europe/Berlin")}) {
        qputenv("TZ", zone);
        tzset();
        for (int thread = 0; thread < 2; ++thread) {
            const QString wrong = FirstWrongOnNewThread(year);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromLatin1(zone) + QLatin1Char(' ') + wrong));
        }
    }
    if (before.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
}

void TestDeviceTimeToSecs::impossibleTimesAreMarked()
{
    const uint32_t invalid = 0xffffffffu;
    QCOMPARE(DeviceTimeToSecs(Fields(2023, 2, 29, 10, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(2024, 13, 1, 10, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(0, 0, 0, 0, 0, 0)), invalid);
    QCOMPARE(DeviceTimeToSecs(Fields(2024, 2, 29, 23, 59, 59)), Expected(2024, 2, 29, 23, 59, 59));
    const DeviceTimeBatch batch;
    QCOMPARE(batch.ToSecs(Fields(2023, 2, 29, 10, 0, 0)), invalid);
    QCOMPARE(batch.ToSecs(Fields(2024, 2, 29, 23, 59, 59)), Expected(2024, 2, 29, 23, 59, 59));
}

QTEST_MAIN(TestDeviceTimeToSecs)
#include "tst_devicetimetosecs.moc"
