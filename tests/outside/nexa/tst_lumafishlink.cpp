// The render component's fisheye linkage of a port: it waits for the picture, makes a link description per
// speed dome from calibration pairs by mode, and turns a spot or rectangle of the picture into that dome's
// pan, tilt and zoom; damaged descriptions give no position.

#include <vector>

#include <QtTest>

#include "nexa/lumafishlink.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Four lists in step: the same index in each makes up one calibration pair, a spot in the picture
// and the dome position that belongs to it.
struct Pairs
{
    std::vector<int32_t> x, y, pan, tilt;
    void Add(int px, int py, int ppan, int ptilt)
    {
        x.push_back(px);
        y.push_back(py);
        pan.push_back(ppan);
        tilt.push_back(ptilt);
    }
    Nexa::FisheyeLinkPointSet Set() const
    {
        // The set only points into the vectors. It is valid as long as this object lives and
        // nothing more is added, since Add may move the data.
        Nexa::FisheyeLinkPointSet set;
        set.count = int32_t(x.size());
        set.x = x.data();
        set.y = y.data();
        set.pan = pan.data();
        set.tilt = tilt.data();
        set.scale.width = kWidth;
        set.scale.height = kHeight;
        return set;
    }
};

Nexa::FisheyeLinkParam Param(int domes)
{
    // Fields not set here keep their defaults; a test changes those it cares about afterwards.
    Nexa::FisheyeLinkParam param;
    param.width = kWidth;
    param.height = kHeight;
    param.domeCount = domes;
    return param;
}

// A spot or rectangle on the scale of 8192 with the description's bytes.
Nexa::FisheyeLinkLocateInfo Locate(const QByteArray& description, int x1, int y1, int x2, int y2)
{
    Nexa::FisheyeLinkLocateInfo locate;
    // Points at the caller's bytes without copying them, so the description must outlive the
    // result.
    locate.data = reinterpret_cast<const uint8_t*>(description.constData());
    locate.length = description.size();
    locate.x1 = x1;
    locate.y1 = y1;
    locate.x2 = x2;
    locate.y2 = y2;
    locate.scale.width = kWidth;
    locate.scale.height = kHeight;
    return locate;
}

QByteArray Describe(Nexa::LumaFishLink& link, int mode, const Pairs& pairs)
{
    const Nexa::FisheyeLinkPointSet set = pairs.Set();
    Nexa::FisheyeLinkRegion region;
    // Any result but 1 becomes an empty array, which callers check before using the description.
    if (link.MakeRegion(mode, &set, &region) != 1)
        return QByteArray();
    // Copies the bytes, so the description no longer depends on the region, which ends with this
    // function.
    return QByteArray(reinterpret_cast<const char*>(region.data), region.length);
}

} // namespace

class TestLumaFishLink : public QObject
{
    Q_OBJECT
private slots:
    void paramWaitsForThePicture();
    void modesNeedTheirPairs_data();
    void modesNeedTheirPairs();
    void spotsAndRectanglesAimTheDome();
    void damagedDescriptionsGiveNoPosition();
};

void TestLumaFishLink::paramWaitsForThePicture()
{
    Nexa::LumaFishLink link;
    Pairs pairs;
    pairs.Add(1000, 1000, 100, 100);
    const Nexa::FisheyeLinkPointSet set = pairs.Set();
    Nexa::FisheyeLinkRegion region;
    QCOMPARE(link.MakeRegion(2, &set, &region), -1);  // nothing before the picture

    Nexa::FisheyeLinkParam param = Param(1);
    // Each refusal must leave the link without parameters; the first accepted call is the one
    // further down, with one dome and the right size.
    QCOMPARE(link.SetParam(&param, 0, 0), -1);              // picture size not known yet
    QCOMPARE(link.SetParam(&param, kWidth, 1080), -1);      // not this picture
    QCOMPARE(link.SetParam(nullptr, kWidth, kHeight), -1);
    param.domeCount = 4;
    QCOMPARE(link.SetParam(&param, kWidth, kHeight), -1);
    param.domeCount = 1;
    QCOMPARE(link.SetParam(&param, kWidth, kHeight), 0);
    QCOMPARE(link.MakeRegion(2, &set, &region), 1);
    QVERIFY(region.data != nullptr && region.length > 0);

    // Stop takes the link back to its first state: the pairs that just worked are refused again.
    link.Stop();
    QCOMPARE(link.MakeRegion(2, &set, &region), -1);
}

void TestLumaFishLink::modesNeedTheirPairs_data()
{
    QTest::addColumn<QVector<QPoint>>("spots");
    // Mode 0 needs three spots that are not on one line, mode 1 two different spots, and mode 2 a
    // single one. The rows below step down through these needs.
    QTest::addColumn<QVector<int>>("results");  // modes 0, 1, 2

    QTest::newRow("triangle") << QVector<QPoint>{{1000, 1000}, {5000, 1000}, {3000, 6000}} << QVector<int>{1, 1, 1};
    QTest::newRow("on one line") << QVector<QPoint>{{1000, 1000}, {2000, 2000}, {3000, 3000}}
                                 << QVector<int>{0, 1, 1};
    // Two pairs on the same spot count as one, so only mode 2 can use them.
    QTest::newRow("one spot twice") << QVector<QPoint>{{1000, 1000}, {1000, 1000}} << QVector<int>{0, 0, 1};
    QTest::newRow("one pair") << QVector<QPoint>{{1000, 1000}} << QVector<int>{0, 0, 1};
    QTest::newRow("none") << QVector<QPoint>{} << QVector<int>{0, 0, 0};
    QVector<QPoint> many;
    // The <= makes one pair more than the limit. The spots lie on a parabola, where no three are
    // on one line, so nothing but their number can be the reason for a refusal.
    for (int i = 0; i <= Nexa::LumaFishLink::MaxPairs; ++i)
        many << QPoint(100 * i, 37 * i * i);
    QTest::newRow("too many") << many << QVector<int>{0, 0, 0};
}

void TestLumaFishLink::modesNeedTheirPairs()
{
    QFETCH(QVector<QPoint>, spots);
    QFETCH(QVector<int>, results);
    Nexa::LumaFishLink link;
    Nexa::FisheyeLinkParam param = Param(1);
    QCOMPARE(link.SetParam(&param, kWidth, kHeight), 0);
    Pairs pairs;
    // All pairs get the same pan and tilt, so the result depends on the spots alone.
    for (const QPoint& spot : spots)
        pairs.Add(spot.x(), spot.y(), 100, 100);
    const Nexa::FisheyeLinkPointSet set = pairs.Set();
    for (int mode = 0; mode < 3; ++mode) {
        Nexa::FisheyeLinkRegion region;
        // With the parameters set, unsuitable pairs give 0; -1 is the answer of a link that has
        // none yet.
        QCOMPARE(link.MakeRegion(mode, &set, &region), results.at(mode));
        // The region is new in each round, so its data can't be left over from an earlier mode.
        QCOMPARE(region.data != nullptr, results.at(mode) == 1);
    }
}

void TestLumaFishLink::spotsAndRectanglesAimTheDome()
{
    Nexa::LumaFishLink link;
    Nexa::FisheyeLinkParam param = Param(2);
    // Only dome 1 gets a zoom of its own. Dome 0 keeps the default, which is expected to be 5
    // below.
    param.domes[1].zoom = 3;
    QCOMPARE(link.SetParam(&param, kWidth, kHeight), 0);
    Pairs pairs;
    // The first two pans lie on either side of 0, so that mixing them tests the wrap at a full
    // turn of 3600.
    pairs.Add(2000, 4096, 3550, 200);
    pairs.Add(6000, 4096, 50, 400);
    pairs.Add(4000, 7000, 0, 800);
    const QByteArray description = Describe(link, 0, pairs);
    QVERIFY(!description.isEmpty());

    int32_t pan = -1, tilt = -1, zoom = -1;
    // On a calibration spot: that pair's position and the dome's resting zoom.
    Nexa::FisheyeLinkLocateInfo at = Locate(description, 6000, 4096, 6000, 4096);
    // Both corners are the same point, so there is no spread to zoom to.
    QCOMPARE(link.LinkPoint(0, &at, &pan, &tilt, &zoom), 1);
    QCOMPARE(QVector<int>({pan, tilt, zoom}), QVector<int>({50, 400, 5}));
    QCOMPARE(link.LinkPoint(1, &at, &pan, &tilt, &zoom), 1);
    QCOMPARE(zoom, 3);

    // Half way between the first two spots the pan goes the short way round, past 0, never to 180 degrees.
    Nexa::FisheyeLinkLocateInfo between = Locate(description, 4000, 4096, 4000, 4096);
    QCOMPARE(link.LinkPoint(0, &between, &pan, &tilt, &zoom), 1);
    // 3550 and 50 are only 100 apart across 0, while their plain mean would be 1800, the opposite
    // direction. The check leaves room for rounding and the lens model.
    QVERIFY2(pan < 100 || pan > 3500, qPrintable(QString::number(pan)));
    QVERIFY(tilt > 200 && tilt < 800);

    // A rectangle zooms so that its spread fills the dome's picture: the smaller, the closer.
    Nexa::FisheyeLinkLocateInfo wide = Locate(description, 2000, 3000, 6000, 5000);
    Nexa::FisheyeLinkLocateInfo narrow = Locate(description, 3800, 3900, 4200, 4300);
    int32_t wideZoom = 0, narrowZoom = 0;
    QCOMPARE(link.LinkPoint(0, &wide, &pan, &tilt, &wideZoom), 1);
    QCOMPARE(link.LinkPoint(0, &narrow, &pan, &tilt, &narrowZoom), 1);
    // The wide rectangle spans 4000 by 2000 and the narrow one 400 by 400 around nearly the same
    // centre, so size is what sets their zooms apart.
    QVERIFY2(wideZoom >= 1 && wideZoom < narrowZoom && narrowZoom <= 30,
             qPrintable(QStringLiteral("%1 %2").arg(wideZoom).arg(narrowZoom)));

    // Mode 2 takes the nearest pair as it is.
    const QByteArray nearest = Describe(link, 2, pairs);
    // This spot is about 510 from the third pair and over 3000 from the other two, so the third
    // pair's 0 and 800 must come back without any blending.
    Nexa::FisheyeLinkLocateInfo close = Locate(nearest, 4100, 6500, 4100, 6500);
    QCOMPARE(link.LinkPoint(0, &close, &pan, &tilt, &zoom), 1);
    QCOMPARE(QVector<int>({pan, tilt}), QVector<int>({0, 800}));
}

void TestLumaFishLink::damagedDescriptionsGiveNoPosition()
{
    Nexa::LumaFishLink link;
    Nexa::FisheyeLinkParam param = Param(1);
    QCOMPARE(link.SetParam(&param, kWidth, kHeight), 0);
    Pairs pairs;
    pairs.Add(2000, 2000, 100, 100);
    const QByteArray good = Describe(link, 2, pairs);
    QVERIFY(!good.isEmpty());

    QByteArray wrongCount = good;
    // Writing to the copy detaches it, so the good description stays as it was for the checks at
    // the end.
    wrongCount[4] = 2;
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'X';
    // Besides the two altered copies: no bytes at all, one too few and one too many. The length
    // has to match exactly.
    for (const QByteArray& bytes : {QByteArray(), good.left(good.size() - 1), good + 'x', wrongCount, wrongMagic}) {
        Nexa::FisheyeLinkLocateInfo locate = Locate(bytes, 2000, 2000, 2000, 2000);
        int32_t pan = -1, tilt = -1, zoom = -1;
        // Damaged bytes give 0, no position, while a missing locate structure gives -1.
        QCOMPARE(link.LinkPoint(0, &locate, &pan, &tilt, &zoom), 0);
    }
    Nexa::FisheyeLinkLocateInfo locate = Locate(good, 2000, 2000, 2000, 2000);
    int32_t pan = -1, tilt = -1, zoom = -1;
    QCOMPARE(link.LinkPoint(1, &locate, &pan, &tilt, &zoom), 0);  // no second dome linked
    QCOMPARE(link.LinkPoint(0, nullptr, &pan, &tilt, &zoom), -1);
    // The same spot with the whole description works, so the zeros in the loop came from the
    // damage and left the link usable.
    QCOMPARE(link.LinkPoint(0, &locate, &pan, &tilt, &zoom), 1);
}

QTEST_GUILESS_MAIN(TestLumaFishLink)
#include "tst_lumafishlink.moc"
