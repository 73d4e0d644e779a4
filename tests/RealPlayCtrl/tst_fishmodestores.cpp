/*
 * Checks how the stores of fisheye display-mode records are written to and read back from one XML
 * file for each install type. Small builders compose records and XML text, which the tests feed to
 * Put, WriteFisheyeModeInfo and ReadFisheyeModeInfo, then compare bytes or store contents. The x
 * of region 0 mostly serves as the marker that tells which record ended up where. The files have
 * fixed names in the current folder, so every test runs in a temporary folder of its own.
 */
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "RealPlayCtrl/fishmodestores.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

const std::string kCamera = "1000$1$0$0";

// Builds a record whose stored numbers depend on the seed, so that a swapped field, region or
// record shows up in a comparison. Sample(1) gives region 0 x 100, y 8191, hAngle -10, vAngle 1,
// available 1; region 1 has available 0. The negative hAngle and panoramaOffset check that signs
// survive the file. Fields not set here keep their defaults.
FishModeInfo Sample(int seed)
{
    FishModeInfo info;
    for (int i = 0; i < FishModeInfo::kRegionCount; ++i) {
        info.regions[i].x = seed * 100 + i;
        info.regions[i].y = 8192 - seed - i;
        info.regions[i].hAngle = -seed * 10 - i;
        info.regions[i].vAngle = seed + 2 * i;
        info.regions[i].available = (i + seed) % 2;
    }
    info.circularOffset = seed * 7;
    info.panoramaOffset = -seed;
    info.useRegionParam = 1;
    return info;
}

// Compares the raw bytes, so members the file does not store count too: they must come back from a
// read with the values a fresh record has.
bool SameRecord(const FishModeInfo& a, const FishModeInfo& b)
{
    return std::memcmp(&a, &b, sizeof(FishModeInfo)) == 0;
}

// Walks both stores in step, which relies on both iterating in the same key order. The sizes are
// compared first at each level because the loops test only the first store's end; without that the
// second iterator could run past its own.
bool SameStore(const FishModeStore& a, const FishModeStore& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.size() != j->second.size())
            return false;
        for (auto m = i->second.begin(), n = j->second.begin(); m != i->second.end(); ++m, ++n) {
            if (m->first != n->first || !SameRecord(m->second, n->second))
                return false;
        }
    }
    return true;
}

// Only the id, x and available vary; y, hAngle and vAngle are fixed at 2, 3 and 4.
QByteArray Param(int id, int x, int available = 1)
{
    return QByteArray("<FishInitParam id=\"") + QByteArray::number(id) + "\" x=\"" + QByteArray::number(x)
           + "\" y=\"2\" hAngle=\"3\" vAngle=\"4\" available=\"" + QByteArray::number(available) + "\"/>";
}

// A display mode with a single region, whose x identifies the element. The id is 0 in every one,
// so a test that lists several modes also shows that records are keyed by the Mode attribute and
// not by id.
QByteArray Mode(int mode, int x)
{
    return "<DisplayMode id=\"0\" Mode=\"" + QByteArray::number(mode) + "\" circularOffset=\"5\" "
           "panoramaOffset=\"0\" useRegionParam=\"1\">" + Param(0, x) + "</DisplayMode>";
}

QByteArray Camera(const QByteArray& id, const QByteArray& modes)
{
    return "<CameraInfo CameraID=\"" + id + "\">" + modes + "</CameraInfo>";
}

QByteArray File(const QByteArray& cameras)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FisheyeInitInfo version=\"1.13.0\">" + cameras
           + "</FisheyeInitInfo>\n";
}
} // namespace

// The fixture holds only the folder handling; the tests create their own FishModeStores, so no
// record passes from one test to another in memory.
class TestFishModeStores : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesOneCameraWithItsModesInTheFileLayout();
    void everyStoreSurvivesAWriteAndARead();
    void emptyStoreWritesAnEmptyRootThatReadsAsNothing();
    void readingReplacesOnlyTheCamerasTheFileHolds();
    void regionsFollowDocumentOrderAndOnlyNineCount();
    void installTypeOutsideTheThreeIsRefusedAndLogged();
    void damagedFileNeverCostsTheOtherCameras_data();
    void damagedFileNeverCostsTheOtherCameras();
    void cameraAfterADamagedOneSurvivesTheNextWrite();

private:
    QTemporaryDir* m_dir = nullptr;
    QString m_oldCurrent;
};

// Qt Test calls this before each test function and before each data row, so a mode file written by
// one run cannot be found by the next. The "missing" row depends on that.
void TestFishModeStores::init()
{
    // The mode files live in the current folder, which start-up makes the program folder.
    m_oldCurrent = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFishModeStores::cleanup()
{
    // The current folder is moved away first: Windows does not remove a folder that is a process's
    // current one, and the QTemporaryDir destructor deletes it.
    QDir::setCurrent(m_oldCurrent);
    delete m_dir;
    m_dir = nullptr;
}

// Pins the file layout byte for byte: tabs, attribute order and the space before the closing slash
// included.
void TestFishModeStores::writesOneCameraWithItsModesInTheFileLayout()
{
    FishModeStores stores;
    FishModeInfo seven;
    seven.regions[2] = {4096, 2048, 90, 60, 1, {0, 0, 0}};
    seven.circularOffset = 33;
    seven.useRegionParam = 1;
    seven.reserved = 77; // never stored
    stores.Put(1, kCamera, 7, seven);
    stores.Put(1, kCamera, 4, FishModeInfo());
    QVERIFY(stores.WriteFisheyeModeInfo(1));
    // Install types 0, 1 and 2 go to the Wall, Top and Terra files; writing one type must not
    // create another's file.
    QVERIFY(!QFile::exists("FishInitWallInfo.xml"));

    QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FisheyeInitInfo version=\"1.13.0\">\n"
                          "\t<CameraInfo CameraID=\"1000$1$0$0\">\n";
    const auto mode = [&](int id, int displayMode, const FishModeInfo& info) {
        expected += "\t\t<DisplayMode id=\"" + QByteArray::number(id) + "\" Mode=\""
                    + QByteArray::number(displayMode) + "\" circularOffset=\"" + QByteArray::number(info.circularOffset)
                    + "\" panoramaOffset=\"0\" useRegionParam=\"" + QByteArray::number(info.useRegionParam) + "\">\n";
        for (int i = 0; i < 9; ++i) {
            const FishRegionParam& r = info.regions[i];
            expected += "\t\t\t<FishInitParam id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(r.x)
                        + "\" y=\"" + QByteArray::number(r.y) + "\" hAngle=\"" + QByteArray::number(r.hAngle)
                        + "\" vAngle=\"" + QByteArray::number(r.vAngle) + "\" available=\""
                        + QByteArray::number(r.available) + "\" />\n";
        }
        expected += "\t\t</DisplayMode>\n";
    };
    // Mode 4 was put after mode 7 but comes first: modes are written in ascending order, and their
    // ids count up from 0 in that order.
    mode(0, 4, FishModeInfo());
    mode(1, 7, seven);
    expected += "\t</CameraInfo>\n</FisheyeInitInfo>\n";
    QCOMPARE(ReadAll("FishInitTopInfo.xml"), expected);
}

void TestFishModeStores::everyStoreSurvivesAWriteAndARead()
{
    FishModeStores written;
    // Identifiers in an order that differs from byte order, one with bytes above 0x7F.
    const std::string cameras[] = {"9000000000$1$0$1", "1000$1$0$0", "D\xc3\xa9p\xc3\xb4t$1$0$3", ""};
    // The seed runs on through 3 install types, 4 cameras and 4 modes, so the 48 records all
    // differ and one stored under a wrong key is noticed.
    int seed = 1;
    for (int install = 0; install < 3; ++install) {
        for (const std::string& camera : cameras) {
            // 0 and 14 are the lowest and highest display modes a read accepts.
            for (int mode : {0, 2, 9, 14})
                written.Put(install, camera, mode, Sample(seed++));
        }
        QVERIFY(written.WriteFisheyeModeInfo(install));
    }
    const QByteArray firstBytes = ReadAll("FishInitTerraInfo.xml");

    // A second object does the reading, so whatever it holds can only have come from the files.
    FishModeStores read;
    for (int install = 0; install < 3; ++install) {
        QVERIFY(read.ReadFisheyeModeInfo(install));
        QVERIFY2(SameStore(*read.Store(install), *written.Store(install)), qPrintable(QString::number(install)));
    }
    // Written again, the file is the same byte for byte.
    QVERIFY(read.WriteFisheyeModeInfo(2));
    QCOMPARE(ReadAll("FishInitTerraInfo.xml"), firstBytes);
    // Cameras come in byte-wise order of their identifiers.
    const QByteArray text = ReadAll("FishInitWallInfo.xml");
    QVERIFY(text.indexOf("CameraID=\"\"") < text.indexOf("CameraID=\"1000$"));
    QVERIFY(text.indexOf("CameraID=\"9000000000") < text.indexOf("CameraID=\"D\xc3\xa9"));
}

void TestFishModeStores::emptyStoreWritesAnEmptyRootThatReadsAsNothing()
{
    FishModeStores stores;
    QVERIFY(stores.IsEmpty());
    QVERIFY(stores.WriteFisheyeModeInfo(0));
    QCOMPARE(ReadAll("FishInitWallInfo.xml"),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FisheyeInitInfo version=\"1.13.0\" />\n"));
    // Put after the write, so the file still has an empty root. The read then reports false and
    // must leave this record alone.
    stores.Put(0, kCamera, 2, Sample(3));
    QVERIFY(!stores.ReadFisheyeModeInfo(0));
    QVERIFY(SameRecord(stores.Find(0, kCamera, 2), Sample(3)));
    // Nothing stored: an all-zero record.
    QVERIFY(SameRecord(stores.Find(0, kCamera, 5), FishModeInfo()));
    // An install type outside 0 to 2 also yields the all-zero record.
    QVERIFY(SameRecord(stores.Find(7, kCamera, 2), FishModeInfo()));
}

// Replacement works per camera, not per mode. B held modes 2 and 9 and the file lists only 9, so
// its mode 2 must go; C is not in the file and stays as it was.
void TestFishModeStores::readingReplacesOnlyTheCamerasTheFileHolds()
{
    FishModeStores stores;
    stores.Put(1, "A", 2, Sample(1));
    stores.Put(1, "B", 2, Sample(2));
    stores.Put(1, "B", 9, Sample(3));
    stores.Put(1, "C", 4, Sample(4));
    // A Mode listed twice: the later element wins.
    QVERIFY(WriteAll("FishInitTopInfo.xml",
                     File(Camera("A", Mode(2, 11) + Mode(9, 12)) + Camera("B", Mode(9, 21) + Mode(9, 22)))));
    QVERIFY(stores.ReadFisheyeModeInfo(1));
    const FishModeStore& store = *stores.Store(1);
    QCOMPARE(store.size(), size_t(3));
    QCOMPARE(store.at("A").size(), size_t(2));
    QCOMPARE(store.at("A").at(9).regions[0].x, 12);
    QCOMPARE(store.at("B").size(), size_t(1));
    QCOMPARE(store.at("B").at(9).regions[0].x, 22);
    QCOMPARE(store.at("B").at(9).circularOffset, 5);
    QVERIFY(SameRecord(store.at("C").at(4), Sample(4)));
    // The other install types' stores are untouched.
    QVERIFY(stores.Store(0)->empty() && stores.Store(2)->empty());
}

// Regions are filled by position, not by id. The first of the twelve elements has id 11 and x 100
// and must land in region 0; the ones with x 109 to 111 are dropped without making the read fail.
void TestFishModeStores::regionsFollowDocumentOrderAndOnlyNineCount()
{
    QByteArray params;
    for (int i = 0; i < 12; ++i)
        params += Param(11 - i, 100 + i); // ids run backwards; ten to twelve are extra
    QByteArray few = Param(5, 7) + Param(0, 8);
    QVERIFY(WriteAll("FishInitWallInfo.xml",
                     File(Camera("A", "<DisplayMode Mode=\"5\">" + params + "</DisplayMode>"
                                          "<DisplayMode Mode=\"8\">" + few + "</DisplayMode>"))));
    FishModeStores stores;
    QVERIFY(stores.ReadFisheyeModeInfo(0));
    const FishModeInfo five = stores.Find(0, "A", 5);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(five.regions[i].x, 100 + i);
    // Attributes that are absent read as 0.
    QCOMPARE(five.circularOffset, 0);
    QCOMPARE(five.useRegionParam, 0);
    const FishModeInfo eight = stores.Find(0, "A", 8);
    // The element with id 5 stands first, so its x of 7 goes to region 0.
    QCOMPARE(eight.regions[0].x, 7);
    QCOMPARE(eight.regions[1].x, 8);
    for (int i = 2; i < 9; ++i)
        QVERIFY(eight.regions[i].x == 0 && eight.regions[i].available == 0);
}

void TestFishModeStores::installTypeOutsideTheThreeIsRefusedAndLogged()
{
    const QString log = m_dir->filePath("print.log");
    // The log is one instance for the whole process. It is pointed into the temporary folder here
    // and must be reset below, before cleanup deletes that folder.
    wkl::DPrintLog::instance()->SetFile(QFile::encodeName(log).constData());
    FishModeStores stores;
    stores.Put(0, kCamera, 2, Sample(1));
    stores.Put(3, kCamera, 2, Sample(1));
    QVERIFY(stores.Store(3) == nullptr);
    QVERIFY(!stores.WriteFisheyeModeInfo(3));
    QVERIFY(!stores.WriteFisheyeModeInfo(-1));
    QVERIFY(!stores.ReadFisheyeModeInfo(3));
    wkl::DPrintLog::instance()->SetFile(nullptr);
    // The log being the only file shows that the refused writes created no mode file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"print.log"});
    const QByteArray logged = ReadAll(log);
    QVERIFY(logged.contains("Save Fisheye Init File Failed, install mode = 3"));
    QVERIFY(logged.contains("Save Fisheye Init File Failed, install mode = -1"));
    QVERIFY(logged.contains("Read Fisheye Init File Failed, install mode = 3"));
}

// Each row gives a file, the expected return value and the store afterwards. The store starts with
// K:2:500 and S:9:600; no file mentions K, so that entry must survive in every row. The result is
// false as soon as something had to be skipped, even when other cameras were taken over.
void TestFishModeStores::damagedFileNeverCostsTheOtherCameras_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("after"); // camera:mode:x of region 0, every entry of the store

    const QStringList before{"K:2:500", "S:9:600"};
    const QByteArray good = File(Camera("S", Mode(2, 61) + Mode(3, 62)) + Camera("N", Mode(4, 71)));
    QTest::newRow("missing") << QByteArray() << false << before;
    QTest::newRow("empty") << QByteArray("") << false << before;
    // The length is passed explicitly because the text begins with a zero byte, which would
    // otherwise end it.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x13garbage<<>>&&", 16) << false << before;
    QTest::newRow("truncated") << good.left(good.size() / 2) << false << before;
    QTest::newRow("wrong root") << QByteArray(good).replace("FisheyeInitInfo", "FisheyeInfo") << false << before;
    QTest::newRow("root without cameras") << File("<Other/>") << false << before;
    QTest::newRow("good file") << good << true << QStringList{"K:2:500", "N:4:71", "S:2:61", "S:3:62"};
    QTest::newRow("camera without display mode")
        << File(Camera("S", "") + Camera("N", Mode(4, 71))) << false << QStringList{"K:2:500", "N:4:71", "S:9:600"};
    // One mode without regions rejects the whole camera: the good mode 2 beside it is not taken
    // either, and S keeps its earlier record.
    QTest::newRow("display mode without regions")
        << File(Camera("S", Mode(2, 61) + "<DisplayMode Mode=\"3\"/>") + Camera("N", Mode(4, 71))) << false
        << QStringList{"K:2:500", "N:4:71", "S:9:600"};
    QTest::newRow("stray element among cameras")
        << File(Camera("S", Mode(2, 61)) + "<Junk>text</Junk>" + Camera("N", Mode(4, 71))) << false
        << QStringList{"K:2:500", "N:4:71", "S:2:61"};
    // Modes outside 0 to 14 are dropped one by one, unlike a mode without regions, so S still gets
    // mode 2. N has no usable mode left and gets no entry.
    QTest::newRow("display modes out of range")
        << File(Camera("S", Mode(-1, 1) + Mode(15, 2) + Mode(2, 61) + Mode(2147483647, 3))
                + Camera("N", Mode(99, 4)))
        << false << QStringList{"K:2:500", "S:2:61"};
    // Unreadable numbers do not count as damage: "2x" reads as mode 2 and "abc" as 0, and the
    // result stays true.
    QTest::newRow("numbers out of range or not numbers")
        << File(Camera("S", "<DisplayMode Mode=\"2x\" circularOffset=\"99999999999999999999\">"
                            "<FishInitParam x=\"abc\"/></DisplayMode>"))
        << true << QStringList{"K:2:500", "S:2:0"};
    QByteArray manyParams;
    for (int i = 0; i < 20000; ++i)
        manyParams += Param(i, i);
    QByteArray manyModes;
    for (int i = 0; i < 5000; ++i)
        manyModes += Mode(i % 40, i);
    // The modes cycle through 0 to 39 and the last of each wins. The final cycle starts at i =
    // 4960, so mode 3 ends with x 4963. Modes 15 to 39 are out of range, hence false. For S, the
    // first of the 20000 regions has x 0.
    QTest::newRow("huge counts")
        << File(Camera("S", "<DisplayMode Mode=\"1\">" + manyParams + "</DisplayMode>") + Camera("N", manyModes))
        << false << [] {
               QStringList all{"K:2:500", "S:1:0"};
               for (int mode = 0; mode < 15; ++mode)
                   all << QStringLiteral("N:%1:%2").arg(mode).arg(4960 + mode);
               return all;
           }();
}

void TestFishModeStores::damagedFileNeverCostsTheOtherCameras()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(QStringList, after);
    // QByteArray("") is empty but not null, so the "empty" row does write a file of zero bytes.
    if (!content.isNull())
        QVERIFY(WriteAll("FishInitTerraInfo.xml", content));

    FishModeStores stores;
    FishModeInfo kept = Sample(1);
    kept.regions[0].x = 500;
    stores.Put(2, "K", 2, kept);
    // The same variable is changed and put again; K must still show 500, so Put has to store a
    // copy.
    kept.regions[0].x = 600;
    stores.Put(2, "S", 9, kept);
    QCOMPARE(stores.ReadFisheyeModeInfo(2), result);

    QStringList entries;
    for (const auto& [camera, modes] : *stores.Store(2)) {
        for (const auto& [mode, info] : modes)
            entries << QStringLiteral("%1:%2:%3").arg(QString::fromStdString(camera)).arg(mode).arg(info.regions[0].x);
    }
    // Both lists are sorted as text because the store orders modes by number: "N:10" comes before
    // "N:2" here but after it in the store.
    entries.sort();
    after.sort();
    QCOMPARE(entries, after);
}

void TestFishModeStores::cameraAfterADamagedOneSurvivesTheNextWrite()
{
    // The file is rewritten from the store after every region operation: a camera the read skipped
    // because an earlier one was damaged would vanish from disk.
    QVERIFY(WriteAll("FishInitTopInfo.xml", File(Camera("A", "") + Camera("B", Mode(6, 42)))));
    FishModeStores stores;
    QVERIFY(!stores.ReadFisheyeModeInfo(1));
    QVERIFY(stores.WriteFisheyeModeInfo(1));
    FishModeStores again;
    // The rewritten file holds B alone, so this read succeeds where the first one reported damage.
    QVERIFY(again.ReadFisheyeModeInfo(1));
    QCOMPARE(again.Store(1)->size(), size_t(1));
    QCOMPARE(again.Find(1, "B", 6).regions[0].x, 42);
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFishModeStores)
#include "tst_fishmodestores.moc"
