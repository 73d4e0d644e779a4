// The e-map register across restarts: a damaged register never costs a map that was saved whole, and its
// ids neither overflow nor repeat.

#include <climits>
#include <linux/limits.h>
#include <memory>

#include <QtTest>
#include <QDir>
#include <QRegularExpression>

#include "facetta/damagedstores.h"
#include "meridlogic/cdevicemanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/storefile.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using TestFiles::ReadAll;
using TestFiles::WriteAll;

class TestEmapStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void damagedRegisterNeverCostsMaps_data();
    void damagedRegisterNeverCostsMaps();
    void registerThatCannotBeSetAsideIsNeverSavedOver();
    void lastIdsNeitherOverflowNorRepeat_data();
    void lastIdsNeitherOverflowNorRepeat();
    void setAsideRegisterWithTheLastIdStillTakesMaps();
    void lastGroupAndRegionIdsDoNotOverflow();

private:
    static MeridLogic::IDeviceManager* Manager()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    // Ends the library and starts it again on the stored files, as a restart of the client does.
    static MeridLogic::IDeviceManager* Restart()
    {
        MeridLogic::MeridLogic::UnInstance();
        if (MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
            return nullptr;
        Manager()->LoadDevices();
        return Manager();
    }
    static QStringList Names()
    {
        std::vector<MeridLogic::EmapInfo_t> maps;
        Manager()->GetEmapList(maps);
        QStringList names;
        for (const auto& map : maps)
            names << QString::fromStdString(map.m_name);
        return names;
    }
    // The id the new map got, once the register holds it; -1 when it was refused.
    static qint64 AddMap(const char* name)
    {
        std::vector<MeridLogic::EmapInfo_t> before;
        Manager()->GetEmapList(before);
        if (Manager()->AddEmapItem(-1, 1, 1, name, "/m/Emap.xml", "/m/Image.png") <= 0)
            return -1;
        std::vector<MeridLogic::EmapInfo_t> after;
        Manager()->GetEmapList(after);
        for (const auto& map : after) {
            if (map.m_name == name)
                return map.m_id;
        }
        return -1;
    }
    QString RegisterPath() const { return m_env->ConfigDir() + QStringLiteral("/MeridLogic/Emap.xml"); }
    QStringList SetAside() const
    {
        return QDir(m_env->ConfigDir() + QStringLiteral("/MeridLogic"))
            .entryList({QStringLiteral("Emap.xml.damaged-*")}, QDir::Files);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestEmapStore::init()
{
    m_env.reset(new KorvaneTestEnv);
    Facetta::DamagedStores::TakeNotes();
    QVERIFY(Restart() != nullptr);
}

void TestEmapStore::cleanup()
{
    MeridLogic::MeridLogic::UnInstance();
    Facetta::DamagedStores::TakeNotes();
    m_env.reset();
}

void TestEmapStore::damagedRegisterNeverCostsMaps_data()
{
    QTest::addColumn<QByteArray>("damage");  // null: the good file cut in half
    QTest::addColumn<bool>("backup");
    QTest::newRow("cut") << QByteArray() << true;
    QTest::newRow("emptied") << QByteArray("") << true;
    QTest::newRow("garbage") << QByteArray("\x01\xff\xfe not a register") << true;
    QTest::newRow("another root") << QByteArray("<Regions><Emap id='1' name='Site'/></Regions>") << true;
    QTest::newRow("map without id") << QByteArray("<Emaps><Emap name='Site'/></Emaps>") << true;
    QTest::newRow("repeated id") << QByteArray("<Emaps><Emap id='3'/><Emap id='3'/></Emaps>") << true;
    QTest::newRow("id beyond 64 bits") << QByteArray("<Emaps><Emap id='99999999999999999999'/></Emaps>") << true;
    QTest::newRow("next beyond 64 bits") << QByteArray("<Emaps next='99999999999999999999'/>") << true;
    QTest::newRow("garbage, no backup") << QByteArray("garbage") << false;
    QTest::newRow("cut, no backup") << QByteArray() << false;
}

void TestEmapStore::damagedRegisterNeverCostsMaps()
{
    QFETCH(QByteArray, damage);
    QFETCH(bool, backup);
    const qint64 site = AddMap("Site");
    const qint64 yard = AddMap("Yard");
    QVERIFY(site > 0 && yard > site);
    MeridLogic::MeridLogic::UnInstance();

    const QByteArray good = ReadAll(RegisterPath());
    if (damage.isNull())
        damage = good.left(good.size() / 2);
    WriteAll(RegisterPath(), damage);
    if (!backup)
        QVERIFY(QFile::remove(MeridLogic::StoreFile::BackupPathOf(RegisterPath())));

    MeridLogic::IDeviceManager* maps = Restart();
    QVERIFY(maps != nullptr);
    std::string aside;
    QCOMPARE(maps->GetEmapListState(aside),
             int(backup ? MeridLogic::DeviceListRestored : MeridLogic::DeviceListStartedEmpty));
    // The damaged file is kept as it was, under a dated name beside the register.
    const QString asidePath = QString::fromLocal8Bit(aside.c_str());
    QVERIFY(QRegularExpression(QStringLiteral("Emap\\.xml\\.damaged-\\d{8}-\\d{6}$")).match(asidePath).hasMatch());
    QCOMPARE(SetAside().size(), 1);
    QCOMPARE(ReadAll(asidePath), damage);
    // The operator is told, with the place the file was kept.
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(QDir::toNativeSeparators(asidePath)), qPrintable(notes.first()));

    if (!backup) {
        QVERIFY(Names().isEmpty());
        // The positions and files of the maps still name their ids: a new map takes none of those.
        const qint64 fresh = AddMap("New");
        QVERIFY(fresh > 0);
        if (damage.contains("id="))
            QVERIFY2(fresh > yard, qPrintable(QString::number(fresh)));
        return;
    }
    QCOMPARE(Names(), QStringList({QStringLiteral("Site"), QStringLiteral("Yard")}));
    QCOMPARE(ReadAll(RegisterPath()), good);
    // The restored register goes on as before: a new map takes a new id and the next start reads it.
    const qint64 roof = AddMap("Roof");
    QVERIFY(roof > yard);
    QVERIFY(Restart() != nullptr);
    std::string none;
    QCOMPARE(Manager()->GetEmapListState(none), int(MeridLogic::DeviceListLoaded));
    QCOMPARE(Names(), QStringList({QStringLiteral("Site"), QStringLiteral("Yard"), QStringLiteral("Roof")}));
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

void TestEmapStore::registerThatCannotBeSetAsideIsNeverSavedOver()
{
    // A folder so deep that the register's path leaves no room for a dated name: the file can go nowhere.
    QString folder = m_env->ConfigDir();
    // Never an empty last segment: "//" would be cleaned out of the path the store reports.
    while (folder.size() < PATH_MAX - 30)
        folder += QLatin1Char('/') + QString(qBound(1, PATH_MAX - 31 - folder.size(), 200), QLatin1Char('d'));
    const QString path = folder + QStringLiteral("/Emap.xml");
    const QByteArray damaged = "<Emaps><Emap id='1' name='Kept'/><Emap id='1'/></Emaps>";
    QVERIFY(QDir().mkpath(folder));
    WriteAll(path, damaged);
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    auto* maps = dynamic_cast<MeridLogic::CDeviceManager*>(Manager());
    QVERIFY(maps != nullptr);
    maps->SetStorePath(folder + QStringLiteral("/DeviceList.xml"));
    maps->LoadDevices();
    std::string aside;
    QCOMPARE(maps->GetEmapListState(aside), int(MeridLogic::DeviceListNotSetAside));
    QCOMPARE(QString::fromLocal8Bit(aside.c_str()), path);
    QCOMPARE(Facetta::DamagedStores::TakeNotes().size(), 1);
    // Nothing replaces what the file holds: an add is refused rather than saved over it.
    QCOMPARE(AddMap("New"), qint64(-1));
    QCOMPARE(ReadAll(path), damaged);
    QVERIFY(!QFile::exists(MeridLogic::StoreFile::BackupPathOf(path)));
}

void TestEmapStore::lastIdsNeitherOverflowNorRepeat_data()
{
    QTest::addColumn<QByteArray>("stored");
    // The ids of three new maps, the last one after a restart. Once the ids above are used up, the lowest
    // free one below is taken.
    QTest::addColumn<QList<qint64>>("newIds");
    const QByteArray last = QByteArray::number(LLONG_MAX);
    QTest::newRow("a map holds the last id")
        << "<Emaps><Emap id='" + last + "' name='Top'/></Emaps>" << QList<qint64>{1, 2, 3};
    QTest::newRow("next is the last id and a map holds it")
        << "<Emaps next='" + last + "'><Emap id='" + last + "' name='Top'/></Emaps>" << QList<qint64>{1, 2, 3};
    QTest::newRow("last id and low ones held")
        << "<Emaps><Emap id='" + last + "' name='Top'/><Emap id='1' name='One'/><Emap id='3' name='Three'/></Emaps>"
        << QList<qint64>{2, 4, 5};
    QTest::newRow("one id left") << "<Emaps><Emap id='" + QByteArray::number(LLONG_MAX - 2) + "' name='Top'/></Emaps>"
                                 << QList<qint64>{LLONG_MAX - 1, 1, 2};
    QTest::newRow("next below a map's id") << QByteArray("<Emaps next='2'><Emap id='7' name='Top'/></Emaps>")
                                           << QList<qint64>{8, 9, 10};
    // A removed map's children still name it: a new map must not become their parent.
    QTest::newRow("next below a removed parent's id")
        << QByteArray("<Emaps next='2'><Emap id='1' parent='5' name='Top'/></Emaps>") << QList<qint64>{6, 7, 8};
    QTest::newRow("last id held and a removed parent's id below")
        << "<Emaps><Emap id='" + last + "' parent='2' name='Top'/></Emaps>" << QList<qint64>{1, 3, 4};
}

void TestEmapStore::lastIdsNeitherOverflowNorRepeat()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<qint64>, newIds);
    MeridLogic::MeridLogic::UnInstance();
    WriteAll(RegisterPath(), stored);
    QVERIFY(Restart() != nullptr);
    std::string aside;
    QCOMPARE(Manager()->GetEmapListState(aside), int(MeridLogic::DeviceListLoaded));
    QCOMPARE(AddMap("New"), newIds[0]);
    QCOMPARE(AddMap("Newer"), newIds[1]);
    QVERIFY(Restart() != nullptr);
    QCOMPARE(AddMap("Newest"), newIds[2]);
    // The maps that were there keep their ids and names.
    QVERIFY(Names().contains(QStringLiteral("Top")));
}

void TestEmapStore::setAsideRegisterWithTheLastIdStillTakesMaps()
{
    // A damaged register without a copy, that still shows the last id and a low one: the register starts
    // empty, and new maps take neither id (positions and map files may still name them).
    MeridLogic::MeridLogic::UnInstance();
    WriteAll(RegisterPath(), "<Emaps><Emap id='" + QByteArray::number(LLONG_MAX) + "' name='Top'/><Emap id='1'");
    QVERIFY(Restart() != nullptr);
    std::string aside;
    QCOMPARE(Manager()->GetEmapListState(aside), int(MeridLogic::DeviceListStartedEmpty));
    QCOMPARE(Facetta::DamagedStores::TakeNotes().size(), 1);
    QCOMPARE(AddMap("New"), qint64(2));
    QCOMPARE(AddMap("Newer"), qint64(3));
    QCOMPARE(Names(), QStringList({QStringLiteral("New"), QStringLiteral("Newer")}));
}

void TestEmapStore::lastGroupAndRegionIdsDoNotOverflow()
{
    MeridLogic::MeridLogic::UnInstance();
    const QByteArray last = QByteArray::number(LLONG_MAX);
    WriteAll(m_env->ConfigDir() + QStringLiteral("/MeridLogic/Region.xml"),
             "<Regions><Region id='1' parent='-1' name='Default'/><Region id='" + last
                 + "' parent='-1' name='Top'/></Regions>");
    const QString organisation = m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml");
    WriteAll(organisation, "<Organization><Group id='1' parent='-1' name='Default'/><Group id='" + last
                               + "' parent='-1' name='Top'/></Organization>");
    MeridLogic::IDeviceManager* logic = Restart();
    QVERIFY(logic != nullptr);
    QCOMPARE(logic->LoadOrganization(QFile::encodeName(organisation).toStdString()), 0);
    QCOMPARE(logic->AddRegion(-1, "Hall"), int64_t(-1));
    QCOMPARE(logic->AddGroup(-1, "Floor"), int64_t(-1));
    MeridLogic::RegionInfo_t region;
    QCOMPARE(logic->GetRegionInfo(LLONG_MAX, region), 0);
    QCOMPARE(region.m_name, std::string("Top"));
}

QTEST_MAIN(TestEmapStore)
#include "tst_emapstore.moc"
