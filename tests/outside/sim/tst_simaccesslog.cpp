// What a door controller keeps of its past: a window of 30 days holds the same number of records wherever
// its ends fall, also when both land on a record's time.

#include <QtTest>

#include "sim/simaccesslog.h"
#include "support/korvanetestenv.h"

namespace {

const int64_t kDayMs = 24LL * 3600 * 1000;

Sim::DeviceRecord Controller()
{
    Sim::DeviceRecord device;
    device.serialNumber = "KVACLOG1";
    Sim::SimDoor door;
    door.readers.resize(1);
    device.doors.push_back(door);
    return device;
}

} // namespace

class TestSimAccessLog : public QObject
{
    Q_OBJECT

private slots:
    void thirtyDaysHoldTheSameRecordsWhereverTheirEndsFall_data();
    void thirtyDaysHoldTheSameRecordsWhereverTheirEndsFall();
};

void TestSimAccessLog::thirtyDaysHoldTheSameRecordsWhereverTheirEndsFall_data()
{
    QTest::addColumn<int64_t>("nowMs");
    // A moment far from any schedule's time, and those on a card record's and a log line's time.
    const int64_t base = 20000LL * kDayMs;
    const int64_t card = Sim::AccessCardStepSecs() * 1000;
    const int64_t log = Sim::AccessLogStepSecs() * 1000;
    QTest::newRow("between records") << base + 1234567;
    QTest::newRow("on a card record") << base + 3 * card;
    QTest::newRow("a second after a card record") << base + 3 * card + 1000;
    QTest::newRow("a second before a card record") << base + 3 * card - 1000;
    QTest::newRow("on a log line") << base + 5 * log + 3600 * 1000;
}

void TestSimAccessLog::thirtyDaysHoldTheSameRecordsWhereverTheirEndsFall()
{
    QFETCH(int64_t, nowMs);
    KorvaneTestEnv env;
    const Sim::DeviceRecord device = Controller();
    const int64_t days = Sim::AccessRecordDays();
    const int64_t cardsPerDay = 24 * 3600 / Sim::AccessCardStepSecs();
    const int64_t linesPerDay = 24 * 3600 / Sim::AccessLogStepSecs();
    // Asked for more than it keeps, and for exactly what it keeps.
    for (const int64_t fromMs : {nowMs - (days + 10) * kDayMs, nowMs - days * kDayMs}) {
        const auto cards = Sim::AccessCardRecords(device, nowMs, fromMs, nowMs + kDayMs);
        QCOMPARE(int64_t(cards.size()), days * cardsPerDay);
        QVERIFY(cards.front().timeMs > nowMs - days * kDayMs);
        QVERIFY(cards.back().timeMs <= nowMs);
        QCOMPARE(int64_t(Sim::AccessLogLines(device, nowMs, fromMs, nowMs).size()), days * linesPerDay);
        QCOMPARE(int64_t(Sim::AccessAlarmRecords(device, nowMs, fromMs, nowMs).size()), days * linesPerDay);
    }
}

QTEST_GUILESS_MAIN(TestSimAccessLog)
#include "tst_simaccesslog.moc"
