#include <mutex>
#include <vector>

#include <QImage>
#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "sim/simframe.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {

struct Snapshot
{
    int module = 0;
    int result = -1;
    qint64 deviceId = -1;
    int channel = -1;
    QString path;
};

// Keeps the snapshot answers it hears.
class SnapshotRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent*) override { return 0; }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_module != 2 || event->m_eventId != MeridLogic::EventSnapshotTaken)
            return 0;
        const auto* snapshot = static_cast<const MeridLogic::SnapshotEvent*>(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.push_back({event->m_module, event->m_result, snapshot->m_deviceId, snapshot->m_channel,
                          QString::fromUtf8(snapshot->m_picturePath.c_str())});
        return 0;
    }
    std::vector<Snapshot> Seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::vector<Snapshot> m_seen;
};

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IDevConfigManager* Config()
{
    return dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
}

} // namespace

class TestDevConfigSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void aSnapshotIsTheChannelsFrameOrAnAnswerWithoutAPicture();
};

void TestDevConfigSnapshot::aSnapshotIsTheChannelsFrameOrAnAnswerWithoutAPicture()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    Config()->SetDeviceManager(Devices());
    SnapshotRecorder recorder;
    QCOMPARE(Config()->AddObserver(&recorder), 0);

    Devices()->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0);
    qint64 id = -1;
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        std::vector<MeridLogic::LogicDeviceInfo> map;
        Devices()->GetDeviceMap(map);
        id = map.empty() ? -1 : map.front().m_id;
        return id >= 0 && Devices()->IsDeviceOnline(id);
    }(), 10000);

    // Without a folder nothing can be stored: the answer comes without a picture.
    QCOMPARE(Config()->RequestSnapshot(id, 2), 0);
    QTRY_COMPARE(recorder.Seen().size(), size_t(1));
    QCOMPARE(recorder.Seen()[0].result, 1);
    QVERIFY(recorder.Seen()[0].path.isEmpty());

    const QString folder = env.ConfigDir() + QStringLiteral("/Capture");
    QCOMPARE(Config()->SetSnapshotFolder(folder.toStdString()), 0);
    // The recorder's channel 2: a picture of that channel, in the folder; a channel it lacks and an unknown
    // device are answered without one.
    QCOMPARE(Config()->RequestSnapshot(id, 2), 0);
    QCOMPARE(Config()->RequestSnapshot(id, 16), 0);
    QCOMPARE(Config()->RequestSnapshot(id + 1000, 0), 0);
    QTRY_COMPARE(recorder.Seen().size(), size_t(4));
    const std::vector<Snapshot> seen = recorder.Seen();
    QCOMPARE(seen[1].result, 0);
    QCOMPARE(seen[1].deviceId, id);
    QCOMPARE(seen[1].channel, 2);
    QVERIFY(seen[1].path.startsWith(folder + QLatin1Char('/')));
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(QImage(seen[1].path), &tag));
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("KVN16A0001")));
    QCOMPARE(tag.channel, 2);
    for (size_t i : {size_t(2), size_t(3)}) {
        QCOMPARE(seen[i].result, 1);
        QVERIFY(seen[i].path.isEmpty());
    }

    QCOMPARE(Config()->RemoveObserver(&recorder), 0);
    MeridLogic::MeridLogic::UnInstance();
}

QTEST_MAIN(TestDevConfigSnapshot)
#include "tst_devconfigsnapshot.moc"
