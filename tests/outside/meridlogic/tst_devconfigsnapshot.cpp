// Logic module 2's snapshots of a camera channel.
#include <QFile>
#include <QImage>
#include <QtTest>

#include <mutex>
#include <vector>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "sim/simframe.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Dock Camera" serial="SNAP-IPC-1" address="10.8.0.5" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Dock"/>
  </Device>
</SimSite>
)";

struct Snapshot
{
    int64_t deviceId = -1;
    int channel = -1;
    int result = -1;
    std::string path;
};

class Observer : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventDeviceAdded) {
            std::lock_guard<std::mutex> lock(m_mutex);
            added = static_cast<const MeridLogic::DeviceChangedEvent*>(event)->m_deviceId;
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_module == 2 && event->m_eventId == MeridLogic::EventChannelSnapshot) {
            auto e = static_cast<const MeridLogic::ChannelSnapshotEvent*>(event);
            std::lock_guard<std::mutex> lock(m_mutex);
            snapshots.push_back(Snapshot{e->m_deviceId, e->m_channel, e->m_result, e->m_picturePath});
        }
        return 0;
    }
    std::vector<Snapshot> Snapshots()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return snapshots;
    }
    int64_t Added()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return added;
    }

private:
    std::mutex m_mutex;
    std::vector<Snapshot> snapshots;
    int64_t added = -1;
};
} // namespace

class TestDevConfigSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void answersEachRequestWithThePictureOfTheChannel();
};

void TestDevConfigSnapshot::answersEachRequestWithThePictureOfTheChannel()
{
    KorvaneTestEnv env;
    const QString sitePath = env.ConfigDir() + QStringLiteral("/site.xml");
    QFile siteFile(sitePath);
    QVERIFY(siteFile.open(QIODevice::WriteOnly));
    siteFile.write(kSite);
    siteFile.close();
    SimSiteFixture site(sitePath);
    QVERIFY(site.Loaded());

    auto* logic = MeridLogic::MeridLogic::Instance();
    QCOMPARE(logic->Init(nullptr, "key"), 0);
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    auto* config = dynamic_cast<MeridLogic::IDevConfigManager*>(logic->GetLogicMdl(2));
    QVERIFY(devices && config);
    config->SetDeviceManager(devices);
    Observer observer;
    devices->AddObserver(&observer);
    config->AddObserver(&observer);

    // Without a folder there is nowhere to put a picture.
    QCOMPARE(config->RequestSnapshot(1, 0), -1);
    const QString folder = env.ConfigDir() + QStringLiteral("/Capture");
    config->SetSnapshotFolder(folder.toUtf8().constData());

    devices->AddDevice(1, "Dock", "10.8.0.5", 37777, "admin", "pw", 1, 0);
    QTRY_VERIFY(observer.Added() > 0);
    const int64_t id = observer.Added();
    QTRY_VERIFY(devices->IsDeviceOnline(id));

    QCOMPARE(config->RequestSnapshot(id, 1), 0);
    QCOMPARE(config->RequestSnapshot(id, 5), 0);           // no such channel
    QCOMPARE(config->RequestSnapshot(id + 1000, 0), 0);    // no such device
    QTRY_COMPARE(observer.Snapshots().size(), size_t(3));
    const std::vector<Snapshot> snapshots = observer.Snapshots();

    const Snapshot& taken = snapshots[0];
    QCOMPARE(taken.deviceId, id);
    QCOMPARE(taken.channel, 1);
    QCOMPARE(taken.result, 0);
    QVERIFY(QString::fromStdString(taken.path).startsWith(folder));
    QImage picture;
    QVERIFY(picture.load(QString::fromStdString(taken.path)));
    // The picture is the camera's own channel 1.
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(picture, &tag));
    QCOMPARE(tag.channel, 1);
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("SNAP-IPC-1")));

    for (size_t i = 1; i < snapshots.size(); ++i) {
        QCOMPARE(snapshots[i].result, 1);
        QVERIFY(snapshots[i].path.empty());
    }
    config->RemoveObserver(&observer);
    devices->RemoveObserver(&observer);
    MeridLogic::MeridLogic::UnInstance();
}

QTEST_MAIN(TestDevConfigSnapshot)
#include "tst_devconfigsnapshot.moc"
