// IoT hosts of the simulated site: the readings they keep and the status each reading gets.

#include <QtTest>

#include "sim/simiot.h"

class TestSimIot : public QObject
{
    Q_OBJECT
private slots:
    void statusFromThresholds_data();
    void statusFromThresholds();
    void readingsKeptAndFiltered();
};

void TestSimIot::statusFromThresholds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("status");
    // Thresholds 18 and 26 for both kinds below: a reading on a threshold is still normal.
    QTest::newRow("temperature normal") << 11 << 26 << 0;
    QTest::newRow("temperature high") << 11 << 27 << 1;
    QTest::newRow("temperature low") << 11 << 17 << 2;
    QTest::newRow("humidity normal") << 12 << 18 << 0;
    QTest::newRow("humidity high") << 12 << 27 << 3;
    QTest::newRow("humidity low") << 12 << 17 << 4;
}

void TestSimIot::statusFromThresholds()
{
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(int, status);
    Sim::SimSensor sensor;
    sensor.type = type;
    sensor.low = 18;
    sensor.high = 26;
    QCOMPARE(Sim::SensorStatusOf(sensor, value), status);
}

void TestSimIot::readingsKeptAndFiltered()
{
    Sim::SimSensor temperature;
    temperature.accessPoint = 0;
    temperature.type = Sim::SensorTemperature;
    Sim::SimSensor humidity;
    humidity.accessPoint = 1;
    humidity.type = Sim::SensorHumidity;
    const std::vector<Sim::SimSensor> sensors{temperature, humidity};
    const std::set<int> all{0, 1, 2, 3, 4};
    const int64_t now = 1750000000;   // a multiple of 300 s plus 100 s
    QCOMPARE(now % 300, int64_t(100));

    // Nothing older than 30 days, nothing after the host's clock; on the 5-minute grid, both sensors per time.
    auto readings = Sim::SensorReadings("KVIO0020", sensors, now, -1, now - 40LL * 86400, now + 3600, {11, 12}, all);
    QCOMPARE(readings.size(), size_t(2 * 30 * 288));
    QCOMPARE(readings.front().timeSecs, now - 100 - 30LL * 86400 + 300);
    QCOMPARE(readings.back().timeSecs, now - 100);
    QCOMPARE(readings[0].type, 11);
    QCOMPARE(readings[1].type, 12);

    // The same sensor and time read the same; filters by access point, type and status.
    const auto again = Sim::SensorReadings("KVIO0020", sensors, now, -1, now - 3600, now, {11, 12}, all);
    QCOMPARE(again.back().value, readings.back().value);
    QCOMPARE(int(Sim::SensorReadings("KVIO0020", sensors, now, 1, now - 3600, now, {11, 12}, all).size()), 12);
    QCOMPARE(int(Sim::SensorReadings("KVIO0020", sensors, now, -1, now - 3600, now, {12}, all).size()), 12);
    for (const auto& reading : Sim::SensorReadings("KVIO0020", sensors, now, -1, now - 86400, now, {11}, {1}))
        QCOMPARE(reading.status, 1);
    QVERIFY(Sim::SensorReadings("KVIO0020", sensors, now, -1, now, now - 1, {11, 12}, all).empty());
}

QTEST_GUILESS_MAIN(TestSimIot)
#include "tst_simiot.moc"
