// Alarm pictures and IVS rule files written by the hub below the configuration folder.
#include <QtTest>

#include <pugixml.hpp>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "misc/stockraresourcemanager.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "support/korvanetestenv.h"

namespace {

// The first and last numbers come back in the rule file as the year 2024 and the millisecond 250.
const int32_t kTime[7] = {2024, 5, 17, 8, 30, 15, 250};

// The box, the time, the PTS of 12.5 and the object type are the same for each record. The type
// decides the layout, and for 833 no object is expected in the file even though a box is passed
// in.
std::vector<char> Rule(int type, const std::string& name)
{
    OrbSdk::IvsObjectBox box;
    box.left = 100;
    box.top = 200;
    box.right = 3000;
    box.bottom = 4000;
    return OrbSdk::BuildIvsRuleRecord(type, name, 12.5, kTime, box, "Vehicle");
}

// Keeps the hub (and the resource register the pictures go into) for one test.
struct PictureHub
{
    // Declared before the hub and therefore destroyed after it, so the configuration folder is
    // still there while the hub goes.
    KorvaneTestEnv env;
    QSharedPointer<AlarmEventManager> hub;

    PictureHub()
    {
        // The register has to exist before the hub that enters pictures in it. The destructor goes
        // the other way round.
        Stockra::CResourceManager::Instance();
        AlarmEventManager::CreateInstance();
        // The hub is never initialised with an SDK entity here: writing pictures and rule files
        // has to work without one.
        hub = AlarmEventManager::GetInstance();
    }
    ~PictureHub()
    {
        AlarmEventManager::DestroyInstance();
        // Gives up the fixture's own reference before the register is taken down. Otherwise the
        // hub could outlive the register it uses.
        hub.reset();
        Stockra::CResourceManager::UnInstance();
    }
    QString Folder(const QString& sub) const { return env.ConfigDir() + QLatin1Char('/') + sub; }
};

} // namespace

class TestAlarmPictures : public QObject
{
    Q_OBJECT
private slots:
    void ruleFilesByType_data();
    void ruleFilesByType();
    void shortRuleRecordsGiveEmptyFields();
    void namesStayUniqueAndInsideTheirFolder();
    void cleanUpKeepsTheNewestThousand();
};

void TestAlarmPictures::ruleFilesByType_data()
{
    // QFETCH finds the columns by these names and types, so both places must be changed together.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("objects");
    QTest::newRow("323 tripwire with its object") << 323 << true;
    QTest::newRow("833 without objects") << 833 << false;
    QTest::newRow("903 name at 8, object at 200") << 903 << true;
}

void TestAlarmPictures::ruleFilesByType()
{
    QFETCH(int, type);
    QFETCH(bool, objects);
    PictureHub fixture;
    // The name is 210 bytes long: "Zone " has 5, the accented letter 2, "st " 3, and 200 times x
    // follow. Cut to 127 bytes, it keeps the accented letter whole and 117 of the x.
    const std::string name = "Zone \xc3\xa9st " + std::string(200, 'x');
    const std::vector<char> rule = Rule(type, name);
    const QString path = fixture.hub->WriteIvsRuleFile(QStringLiteral("IvsPic/@5"), QStringLiteral("1_2.xml"), 3, type,
                                                       rule.data(), qint64(rule.size()));
    // The folder is passed relative to the configuration folder, and the full path comes back.
    QCOMPARE(path, fixture.Folder(QStringLiteral("IvsPic/@5/1_2.xml")));

    pugi::xml_document document;
    QVERIFY(document.load_file(path.toUtf8().constData()));
    pugi::xml_node root = document.child("IvsRule");
    QCOMPARE(QString::fromUtf8(root.attribute("version").value()), QStringLiteral("1.1"));
    QCOMPARE(root.child("DevType").text().as_int(), -1);
    QCOMPARE(root.child("ChannelNo").text().as_int(), 3);
    QCOMPARE(root.child("AlarmType").text().as_int(), type);
    QCOMPARE(root.child("RuleCount").attribute("count").as_int(), 0);
    // The name is kept as UTF-8 and cut to 127 bytes.
    const QByteArray ruleName = root.child("RuleCount").attribute("name").value();
    QCOMPARE(ruleName.size(), 127);
    QVERIFY(QString::fromUtf8(ruleName).startsWith(QString::fromUtf8("Zone \xc3\xa9st xx")));
    pugi::xml_node time = root.child("NetTime");
    QCOMPARE(time.attribute("year").as_int(), 2024);
    QCOMPARE(time.attribute("millisecond").as_int(), 250);
    QCOMPARE(time.attribute("pts").as_double(), 12.5);
    // For type 833 the element must be missing altogether, not present with a count of 0.
    QCOMPARE(bool(root.child("Objects")), objects);
    if (objects) {
        pugi::xml_node object = root.child("Objects").child("Object");
        QCOMPARE(root.child("Objects").attribute("count").as_int(), 1);
        QCOMPARE(QString::fromUtf8(object.child("SubType").attribute("type").value()), QStringLiteral("Vehicle"));
        QCOMPARE(object.child("Rect").attribute("left").as_int(), 100);
        QCOMPARE(object.child("Rect").attribute("bottom").as_int(), 4000);
    }
}

void TestAlarmPictures::shortRuleRecordsGiveEmptyFields()
{
    PictureHub fixture;
    // Cut inside the time: name and PTS are there, the time and the object are not.
    std::vector<char> cut = Rule(323, "Fence");
    cut.resize(150);
    QString path = fixture.hub->WriteIvsRuleFile(QStringLiteral("IvsPic/@5"), QStringLiteral("a.xml"), 1, 323,
                                                 cut.data(), qint64(cut.size()));
    pugi::xml_document document;
    QVERIFY(document.load_file(path.toUtf8().constData()));
    QCOMPARE(QString::fromUtf8(document.child("IvsRule").child("RuleCount").attribute("name").value()),
             QStringLiteral("Fence"));
    // pugixml's as_int gives 0 for an absent attribute as well, so this holds whether the year is
    // written as 0 or left out.
    QCOMPARE(document.child("IvsRule").child("NetTime").attribute("year").as_int(), 0);
    QCOMPARE(document.child("IvsRule").child("NetTime").attribute("pts").as_double(), 12.5);
    QVERIFY(!document.child("IvsRule").child("Objects"));

    // A name that runs to the end of a tiny record is read up to the end, not beyond.
    const std::vector<char> tiny(20, 'A');
    path = fixture.hub->WriteIvsRuleFile(QStringLiteral("IvsPic/@5"), QStringLiteral("b.xml"), 1, 323, tiny.data(),
                                         qint64(tiny.size()));
    QVERIFY(document.load_file(path.toUtf8().constData()));
    // The record has 20 bytes and no terminating zero. 16 of them come back as the name, so it
    // starts at byte 4 and ends with the record.
    QCOMPARE(QByteArray(document.child("IvsRule").child("RuleCount").attribute("name").value()), QByteArray(16, 'A'));

    // A null record gives an empty path even though a length of 10 is passed with it.
    QVERIFY(fixture.hub->WriteIvsRuleFile(QStringLiteral("IvsPic/@5"), QStringLiteral("c.xml"), 1, 323, nullptr, 10)
                .isEmpty());
}

void TestAlarmPictures::namesStayUniqueAndInsideTheirFolder()
{
    PictureHub fixture;
    // Too short to be a real image: saving must not depend on decoding the bytes.
    const QByteArray jpeg("\xff\xd8 picture");
    const QString first = fixture.hub->SavePictureFile(QStringLiteral("IvsPic/@9"), QStringLiteral("100_7.jpg"),
                                                       jpeg.constData(), jpeg.size());
    // The same folder and name again: the first file must stay as it is, and the second gets a
    // number of one or two digits before the extension, such as 100_7_12.jpg.
    const QString second = fixture.hub->SavePictureFile(QStringLiteral("IvsPic/@9"), QStringLiteral("100_7.jpg"),
                                                        jpeg.constData(), jpeg.size());
    QCOMPARE(first, fixture.Folder(QStringLiteral("IvsPic/@9/100_7.jpg")));
    QVERIFY2(QRegularExpression(QStringLiteral("/100_7_\\d{1,2}\\.jpg$")).match(second).hasMatch(), qPrintable(second));
    QVERIFY(QFile::exists(first) && QFile::exists(second));

    // Device text makes up access-control picture names: it never leads out of the folder.
    const QString acs = fixture.hub->SaveACSEventPicture(QStringLiteral("../..\\x/a:b*c?\"d<e>f|g_109_20240517 083015.jpg"),
                                                         jpeg.constData(), jpeg.size());
    QCOMPARE(QFileInfo(acs).absolutePath(), fixture.Folder(QStringLiteral("ACSEventPic")));
    // Each slash, backslash, colon, star, question mark, quote, angle bracket and bar turns into
    // one underscore, so the question mark and quote side by side give two. Dots and the blank
    // stay, and "../" becomes the harmless ".._".
    QCOMPARE(QFileInfo(acs).fileName(), QStringLiteral(".._.._x_a_b_c__d_e_f_g_109_20240517 083015.jpg"));
    // The same event name within a second replaces the picture.
    const QByteArray newer("\xff\xd8 newer");
    // Unlike SavePictureFile, this returns the same path both times and adds no number.
    QCOMPARE(fixture.hub->SaveACSEventPicture(QStringLiteral("5$1$0$2_109_x.jpg"), jpeg.constData(), jpeg.size()),
             fixture.hub->SaveACSEventPicture(QStringLiteral("5$1$0$2_109_x.jpg"), newer.constData(), newer.size()));
    // Two files from three saves, since the repeated name counts once. The Hidden filter is needed
    // because the first name begins with a dot, which Unix systems treat as hidden.
    QCOMPARE(QDir(fixture.Folder(QStringLiteral("ACSEventPic"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // With a length of 0 there is nothing to save, and the path comes back empty.
    QVERIFY(fixture.hub->SaveACSEventPicture(QStringLiteral("e.jpg"), jpeg.constData(), 0).isEmpty());
}

void TestAlarmPictures::cleanUpKeepsTheNewestThousand()
{
    PictureHub fixture;
    const QString folder = fixture.Folder(QStringLiteral("IvsPic/@3"));
    QVERIFY(QDir().mkpath(folder));
    // 1005 pictures; the five oldest have the names that list last.
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    // The modification times rise by one second per file, so numbers 0 to 4 are the oldest.
    // Cleaning up by name would remove the wrong ones.
    for (int i = 0; i < 1005; ++i) {
        const QString name = i < 5 ? QStringLiteral("z_old_%1.jpg").arg(i) : QStringLiteral("a_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Flushed before the time is set: a write still in the buffer would reach the disk on
        // closing and renew the modification time.
        file.flush();
        QVERIFY(file.setFileTime(base.addSecs(i), QFileDevice::FileModificationTime));
    }
    QFile other(folder + QStringLiteral("/rule.xml"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    const QByteArray jpeg("\xff\xd8 new");
    // Saving a picture is what sets off the cleaning of its folder.
    const QString added = fixture.hub->SavePictureFile(QStringLiteral("IvsPic/@3"), QStringLiteral("new.jpg"),
                                                       jpeg.constData(), jpeg.size());
    QVERIFY(QFile::exists(added));
    const QStringList left = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    // Of the 1005 pictures the newest 1000 stay, and the one just saved comes on top.
    QCOMPARE(left.size(), 1001);
    QVERIFY(left.filter(QStringLiteral("z_old_")).isEmpty());
    // The oldest picture that may stay: number 5 is the first outside the five removed.
    QVERIFY(left.contains(QStringLiteral("a_0005.jpg")));
    // The rule file is neither counted nor removed, as the limit concerns the pictures.
    QVERIFY(QFile::exists(folder + QStringLiteral("/rule.xml")));
}

QTEST_MAIN(TestAlarmPictures)
#include "tst_alarmpictures.moc"
