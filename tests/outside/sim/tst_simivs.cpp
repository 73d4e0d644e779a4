// The analysis record a channel sends to the live view's overlay: its rules and the objects it follows.
#include <QtTest>

#include <cmath>
#include <cstring>

#include "sim/simivs.h"

namespace {
// A region as a device keeps the largest one, twenty points round (4000, 5400), closed on its first point.
std::vector<QPoint> ClosedRegion(int points)
{
    std::vector<QPoint> outline;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        outline.emplace_back(4000 + int(std::lround(900 * std::cos(angle))), 5400 + int(std::lround(900 * std::sin(angle))));
    }
    outline.push_back(outline.front());
    return outline;
}

Sim::IvsScene SceneWithRegion(int drawType)
{
    Sim::IvsScene scene = Sim::SceneAt(3, 42000);
    scene.drawType = drawType;
    Sim::IvsRule region;
    region.id = 2;
    region.name = "Pond";
    region.points = ClosedRegion(20);
    scene.rules.push_back(region);
    return scene;
}

// Where the first rule's point count sits in a record: magic, time, the two counts (and the draw type of an
// "IVS2" record), then the rule's id.
int FirstCountOffset(int drawType)
{
    return 4 + 8 + 4 + 4 + (drawType == Sim::kIvsDrawType1024 ? 0 : 4) + 4;
}
} // namespace

class TestSimIvs : public QObject
{
    Q_OBJECT
private slots:
    void theLargestRegionComesBackWhole_data();
    void theLargestRegionComesBackWhole();
    void recordsOutOfRangeAreRefused();
};

void TestSimIvs::theLargestRegionComesBackWhole_data()
{
    QTest::addColumn<int>("drawType");
    QTest::newRow("IVS1") << Sim::kIvsDrawType1024;
    QTest::newRow("IVS2") << Sim::kIvsDrawType8192;
}

void TestSimIvs::theLargestRegionComesBackWhole()
{
    QFETCH(int, drawType);
    const Sim::IvsScene scene = SceneWithRegion(drawType);
    const std::vector<char> record = Sim::EncodeScene(scene);
    Sim::IvsScene decoded;
    QVERIFY(Sim::DecodeScene(record.data(), int(record.size()), &decoded));
    QCOMPARE(decoded.drawType, drawType);
    QCOMPARE(decoded.timeMs, scene.timeMs);
    QCOMPARE(decoded.rules.size(), size_t(2));
    QCOMPARE(decoded.rules[0].points, scene.rules[0].points);
    // Twenty points and the one that closes the outline.
    QCOMPARE(decoded.rules[1].points.size(), size_t(21));
    QCOMPARE(decoded.rules[1].points, scene.rules[1].points);
    QCOMPARE(decoded.rules[1].name, std::string("Pond"));
    QCOMPARE(decoded.objects.size(), scene.objects.size());
    QCOMPARE(decoded.objects[0].box, scene.objects[0].box);
}

void TestSimIvs::recordsOutOfRangeAreRefused()
{
    // A rule of one point more than the largest region with its closing point.
    Sim::IvsScene scene;
    Sim::IvsRule rule;
    rule.id = 1;
    rule.points = ClosedRegion(20);
    scene.rules.push_back(rule);
    std::vector<char> record = Sim::EncodeScene(scene);
    const int at = FirstCountOffset(scene.drawType);
    int32_t count = 0;
    std::memcpy(&count, record.data() + at, sizeof count);
    QCOMPARE(count, 21);
    std::vector<char> tooMany = record;
    const int32_t more = 22;
    std::memcpy(tooMany.data() + at, &more, sizeof more);
    tooMany.insert(tooMany.begin() + at + 4 + 21 * 8, 8, '\0');
    Sim::IvsScene decoded;
    decoded.timeMs = 7;
    QVERIFY(!Sim::DecodeScene(tooMany.data(), int(tooMany.size()), &decoded));
    QCOMPARE(decoded.timeMs, int64_t(7));
    // The same record whole, and cut short.
    QVERIFY(Sim::DecodeScene(record.data(), int(record.size()), &decoded));
    QVERIFY(!Sim::DecodeScene(record.data(), int(record.size()) - 1, &decoded));
}

QTEST_MAIN(TestSimIvs)
#include "tst_simivs.moc"
