/*
 * Brings up the device logic over a simulated site and returns once its recorder is online with a
 * video channel. The site is loaded before the SDK entity is created, the entity is on the
 * application object before the device logic is initialised, and the recorder is added after the
 * stored devices are loaded. The login completes later, so the wait polls the device manager while
 * events are processed on the calling thread. A failed load, initialisation, add or wait aborts
 * the process.
 */
#include "fuzzclient.h"

#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "fuzzenv.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simschedule.h"
#include "sim/simsite.h"

namespace FuzzClient {

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1" pictureChange="second">
  <Schedule enabled="false"/>
  <Device kind="recorder" name="Lobby Recorder" serial="KVN16A0001" address="192.168.1.108" port="37777"
          typeCode="3" typeText="NVR">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="2" prefix="Camera"/>
    <AlarmInputs count="2" prefix="Alarm In"/>
  </Device>
</SimSite>
)";

MeridLogic::IDeviceManager* Devices()
{
    // The cast gives null when module 1 is missing or of another type; callers here use the result
    // unchecked, so Init must have succeeded first.
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

bool HasVideoChannel(qint64 deviceId)
{
    std::vector<MeridLogic::ChannelRecord> channels;
    Devices()->GetChannelMap(channels);
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_deviceId == deviceId && channel.m_kind == MeridLogic::ChannelVideo)
            return true;
    }
    return false;
}
} // namespace

bool ProcessEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        // With AllEvents this returns as soon as nothing is pending, so the short sleep below
        // keeps the loop from spinning and gives other threads time to post.
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
        QThread::msleep(1);
    }
    return true;
}

qint64 StartWithRecorder()
{
    Sim::SiteSchedule::SetEnabled(false);
    // The size leaves out the literal's terminating zero, which would not belong in the XML.
    const QString site = FuzzEnv::WriteInput(QStringLiteral("SimSite.xml"), reinterpret_cast<const uint8_t*>(kSite),
                                             sizeof kSite - 1);
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(site));
    if (!Sim::Site::Instance()->LoadFile(site))
        std::abort();

    OrbSdk::ORBSDKFactory::SetConfigPath(QFile::encodeName(FuzzEnv::ConfigDir()).constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QTalClientApp& app = TalClientApp();
    app.m_pSdkEntity = entity;
    app.m_pSdkDevConfig = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(entity->GetModule(33));
    if (MeridLogic::MeridLogic::Instance()->Init(entity, "key") != 0)
        std::abort();
    app.m_pDeviceManager = Devices();
    Devices()->LoadDevices();
    // Address, port and login must match the recorder in the site text above; change them
    // together.
    if (Devices()->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0) != 0)
        std::abort();
    // Any id from 0 up counts as found, so -1 stands for none yet.
    qint64 id = -1;
    const bool online = WaitFor([&id] {
        std::vector<int64_t> ids;
        Devices()->GetAllDevices(ids);
        for (const int64_t each : ids) {
            // Being online is not enough, as the channels may become known later than the login.
            if (Devices()->IsDeviceOnline(each) && HasVideoChannel(each))
                id = each;
        }
        return id >= 0;
    }, 20000);
    if (!online)
        std::abort();
    return id;
}

} // namespace FuzzClient
