// The device logic's register of e-maps: what GetEmapInfo answers after adds, changes and removals, and the
// answer events with their request numbers.

#include <memory>
#include <mutex>
#include <vector>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"

namespace {
// Copies of the fields the tests compare, so that no event pointer has to be kept once the
// callback has returned.
struct Answer
{
    int id = 0;
    int request = 0;
    qint64 mapId = -1;
};

// Collects the answers to e-map requests in the order they arrive. The lock lets the library
// deliver events from another thread while a test polls All().
class Answers : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        // The range covers the added, deleted and changed events. It also guards the cast below:
        // an event with another id need not be an EmapEvent.
        if (event->m_eventId >= MeridLogic::EventEmapAdded && event->m_eventId <= MeridLogic::EventEmapChanged) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answers.push_back({event->m_eventId, event->m_requestId,
                                 static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId});
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    // Returns a copy made under the lock, so a caller can index it while more answers come in.
    std::vector<Answer> All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<Answer> m_answers;
};
} // namespace

class TestEmapRegister : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registerFollowsAddsChangesAndRemovals();
    void registerSurvivesARestart();
    void changesThatCannotBeSavedAreRefusedAndUndone();

private:
    MeridLogic::IDeviceManager* Manager() const
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    Answers m_answers;
};

void TestEmapRegister::init()
{
    m_env.reset(new KorvaneTestEnv);
    // m_answers is a plain member and outlives a single test; without this, the counts below would
    // include the answers of the test before.
    m_answers.Clear();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QCOMPARE(Manager()->LoadDevices(), 0);
    QCOMPARE(Manager()->AddObserver(&m_answers), 0);
}

void TestEmapRegister::cleanup()
{
    // Taken off before the library ends. This expects the observer to be registered, so a test
    // that restarts the library adds it again before it returns.
    Manager()->RemoveObserver(&m_answers);
    MeridLogic::MeridLogic::UnInstance();
    m_env.reset();
}

void TestEmapRegister::registerFollowsAddsChangesAndRemovals()
{
    MeridLogic::IDeviceManager* maps = Manager();
    MeridLogic::EmapInfo_t info;
    QCOMPARE(maps->GetEmapInfo(1, info), -1);
    // A child of a map the register does not hold is refused.
    QCOMPARE(maps->AddEmapItem(5, 1, 1, "Orphan", "/m/Emap_9.xml", "/m/Image_9.png"), -1);

    // The value returned is a request number. The id of the new map comes with the answer event
    // that carries the same number.
    const int top = maps->AddEmapItem(-1, 3, 1, "Site", "/m/Emap_1.xml", "/m/Image_1.png");
    // The parent is id 1, which the first map of an empty register gets; the check of m_parentId
    // below confirms it.
    const int child = maps->AddEmapItem(1, 1, 1, "Floor 1", "/m/Emap_2.xml", "/m/Image_2.png");
    QVERIFY(top > 0 && child > 0 && child != top);
    QTRY_COMPARE(m_answers.All().size(), size_t(2));
    const auto added = m_answers.All();
    QCOMPARE(added[0].id, int(MeridLogic::EventEmapAdded));
    QCOMPARE(added[0].request, top);
    QCOMPARE(added[1].request, child);
    const qint64 childId = added[1].mapId;

    QCOMPARE(maps->GetEmapInfo(added[0].mapId, info), 0);
    QCOMPARE(info.m_name, std::string("Site"));
    QCOMPARE(info.m_parentId, qint64(-1));
    // The parent was not touched by a call of its own: adding the child entered it here, and
    // removing the child takes it out again.
    QCOMPARE(info.m_children, (std::set<int64_t>{childId}));
    QCOMPARE(maps->GetEmapInfo(childId, info), 0);
    QCOMPARE(info.m_parentId, added[0].mapId);
    QCOMPARE(info.m_mapPath, std::string("/m/Emap_2.xml"));

    QCOMPARE(maps->SaveEmapInfo(childId, "Ground Floor", "/m/Emap_3.xml", "/m/Image_3.png"), 0);
    QCOMPARE(maps->SaveEmapInfo(99, "x", "", ""), -1);
    QCOMPARE(maps->GetEmapInfo(childId, info), 0);
    QCOMPARE(info.m_name, std::string("Ground Floor"));
    QCOMPARE(info.m_picturePath, std::string("/m/Image_3.png"));

    QCOMPARE(maps->RemoveEmapItem(childId), 0);
    QCOMPARE(maps->RemoveEmapItem(childId), -1);
    QCOMPARE(maps->GetEmapInfo(childId, info), -1);
    QCOMPARE(maps->GetEmapInfo(added[0].mapId, info), 0);
    QVERIFY(info.m_children.empty());
    // Two adds, one change and one removal make 4. The refused calls, an unknown parent, an
    // unknown id and a second removal, sent nothing.
    QTRY_COMPARE(m_answers.All().size(), size_t(4));
    QCOMPARE(m_answers.All()[2].id, int(MeridLogic::EventEmapChanged));
    QCOMPARE(m_answers.All()[3].id, int(MeridLogic::EventEmapDeleted));
    QCOMPARE(m_answers.All()[3].mapId, childId);
}

void TestEmapRegister::registerSurvivesARestart()
{
    MeridLogic::IDeviceManager* maps = Manager();
    QVERIFY(maps->AddEmapItem(-1, 1, 4, "Site", "/m/Emap_1.xml", "/m/Image_1.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(1));
    const qint64 site = m_answers.All()[0].mapId;
    QVERIFY(maps->AddEmapItem(site, 1, 1, "Hall", "/m/Emap_2.xml", "/m/Image_2.png") > 0);
    QVERIFY(maps->AddEmapItem(site, 1, 1, "Yard", "/m/Emap_3.xml", "/m/Image_3.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(3));
    const qint64 hall = m_answers.All()[1].mapId;
    const qint64 yard = m_answers.All()[2].mapId;
    QCOMPARE(maps->SaveEmapInfo(hall, "Main Hall", "/m/Emap_2.xml", "/m/Image_4.png"), 0);
    // The newest map goes: its number must not come back for another map after the restart.
    QCOMPARE(maps->RemoveEmapItem(yard), 0);
    // Three adds, one change and one removal. Waiting for all five leaves no answer on its way
    // when the observer is taken off.
    QTRY_COMPARE(m_answers.All().size(), size_t(5));

    Manager()->RemoveObserver(&m_answers);
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    maps = Manager();
    // Start-up reads the register together with the device list.
    QCOMPARE(maps->LoadDevices(), 0);

    MeridLogic::EmapInfo_t info;
    QCOMPARE(maps->GetEmapInfo(site, info), 0);
    QCOMPARE(info.m_name, std::string("Site"));
    QCOMPARE(info.m_regionId, int64_t(4));
    QCOMPARE(info.m_children, (std::set<int64_t>{hall}));
    QCOMPARE(maps->GetEmapInfo(hall, info), 0);
    QCOMPARE(info.m_name, std::string("Main Hall"));
    QCOMPARE(info.m_parentId, site);
    QCOMPARE(info.m_mapPath, std::string("/m/Emap_2.xml"));
    QCOMPARE(info.m_picturePath, std::string("/m/Image_4.png"));
    QCOMPARE(maps->GetEmapInfo(yard, info), -1);

    QCOMPARE(maps->AddObserver(&m_answers), 0);
    QVERIFY(maps->AddEmapItem(site, 1, 1, "Roof", "/m/Emap_5.xml", "/m/Image_5.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(6));
    // With ids 1, 2 and 3 for site, hall and yard, the highest one stored is 2 after the removal.
    // The new map must still come out above 3, so the next number has to be stored and cannot be
    // worked out from the maps left. It is answer 6 because the list was not cleared at the
    // restart.
    QVERIFY(m_answers.All()[5].mapId > yard);
}

// While the register's file cannot be replaced (a folder stands in its place), each change is refused with
// no answer event and leaves the register as it is stored; the next start finds what the register showed.
void TestEmapRegister::changesThatCannotBeSavedAreRefusedAndUndone()
{
    MeridLogic::IDeviceManager* maps = Manager();
    QVERIFY(maps->AddEmapItem(-1, 1, 1, "Site", "/m/Emap_1.xml", "/m/Image_1.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(1));
    const qint64 site = m_answers.All()[0].mapId;
    QVERIFY(maps->AddEmapItem(site, 1, 1, "Hall", "/m/Emap_2.xml", "/m/Image_2.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(2));
    const qint64 hall = m_answers.All()[1].mapId;

    const QString file = m_env->ConfigDir() + QStringLiteral("/MeridLogic/Emap.xml");
    // A folder under the file's own name blocks each way of writing the file, and the register in
    // memory stays loaded.
    QVERIFY(QFile::remove(file) && QDir().mkpath(file));
    QCOMPARE(maps->AddEmapItem(site, 1, 1, "Yard", "/m/Emap_3.xml", "/m/Image_3.png"), -1);
    QCOMPARE(maps->SaveEmapInfo(hall, "Main Hall", "/m/Emap_2.xml", "/m/Image_4.png"), -1);
    QCOMPARE(maps->RemoveEmapItem(hall), -1);
    // Texts as they are: nothing to save, nothing refused.
    QCOMPARE(maps->SaveEmapInfo(hall, "Hall", "/m/Emap_2.xml", "/m/Image_2.png"), 0);
    // One line per map: id, parent, name, picture and number of children. It captures the variable
    // maps by reference, so after the restart below, where maps is set anew, it reads the new
    // manager.
    const auto shown = [&maps] {
        std::vector<MeridLogic::EmapInfo_t> all;
        maps->GetEmapList(all);
        QStringList text;
        for (const MeridLogic::EmapInfo_t& map : all)
            text << QStringLiteral("%1 %2 %3 %4 %5").arg(map.m_id).arg(map.m_parentId).arg(QString::fromStdString(map.m_name),
                                                   QString::fromStdString(map.m_picturePath)).arg(map.m_children.size());
        return text;
    };
    const QStringList before = shown();
    QCOMPARE(before, (QStringList{QStringLiteral("%1 -1 Site /m/Image_1.png 1").arg(site),
                                  QStringLiteral("%1 %2 Hall /m/Image_2.png 0").arg(hall).arg(site)}));
    // The answers come in the order of the calls: the one change answered is the last one.
    QTRY_COMPARE(m_answers.All().size(), size_t(3));
    QCOMPARE(m_answers.All()[2].id, int(MeridLogic::EventEmapChanged));
    QCOMPARE(m_answers.All()[2].mapId, hall);

    // Writable again: the next map gets the id the refused one did not keep.
    QVERIFY(QDir().rmdir(file));
    QVERIFY(maps->AddEmapItem(site, 1, 1, "Yard", "/m/Emap_3.xml", "/m/Image_3.png") > 0);
    QTRY_COMPARE(m_answers.All().size(), size_t(4));
    const qint64 yard = m_answers.All()[3].mapId;
    // The refused add used up no id: with hall at 2, "Yard" gets 3.
    QCOMPARE(yard, hall + 1);
    Manager()->RemoveObserver(&m_answers);
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    maps = Manager();
    QCOMPARE(maps->LoadDevices(), 0);
    // The site now counts 2 children, and the hall has its old name and picture: the refused
    // change and removal left no trace in the file.
    QCOMPARE(shown(), (QStringList{QStringLiteral("%1 -1 Site /m/Image_1.png 2").arg(site),
                                   QStringLiteral("%1 %2 Hall /m/Image_2.png 0").arg(hall).arg(site),
                                   QStringLiteral("%1 %2 Yard /m/Image_3.png 0").arg(yard).arg(site)}));
    // Registered again because cleanup() takes the observer off.
    QCOMPARE(maps->AddObserver(&m_answers), 0);
}

QTEST_MAIN(TestEmapRegister)
#include "tst_emapregister.moc"
