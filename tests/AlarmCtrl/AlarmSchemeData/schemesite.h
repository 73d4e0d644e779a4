#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

// A small site for the scheme pages: a recorder (type 3) with two cameras, two alarm inputs and two alarm
// outputs; an IP camera (type 1) with one output; an alarm host (type 15) with two zones and two sirens.
// All three are added to the device manager, which the application object hands to the pages.
class SchemeSite
{
public:
    enum Device { Recorder, Camera, AlarmHost, DeviceCount };

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="North NVR" serial="SCH-NVR-1" address="10.6.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
    <AlarmInputs count="2" prefix="Door Contact"/>
    <AlarmOutputs count="2" prefix="Relay"/>
  </Device>
  <Device kind="ipcamera" name="Yard Camera" serial="SCH-IPC-2" address="10.6.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
    <AlarmOutputs count="1" prefix="Lamp"/>
  </Device>
  <Device kind="alarmhost" name="Fence Host" serial="SCH-AH-3" address="10.6.0.7" port="37777" typeCode="15">
    <User name="admin" password="pw"/>
    <AlarmInputs count="2" prefix="Zone"/>
    <AlarmOutputs count="2" prefix="Siren"/>
  </Device>
</SimSite>
)";
        const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
        if (!TestFiles::WriteAll(path, kSite))
            return false;
        m_env.reset(new KorvaneTestEnv);
        m_site.reset(new SimSiteFixture(path));
        if (!m_site->Loaded() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
            return false;
        Logic()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
        if (Logic()->LoadDevices() != 0)
            return false;
        for (int i = 0; i < DeviceCount; ++i) {
            if (Logic()->AddDevice(1, kNames[i], kAddresses[i], 37777, "admin", "pw", 1, 0) != 0)
                return false;
        }
        std::vector<int64_t> ids;
        if (!QTest::qWaitFor([&] {
                return Logic()->GetAllDevices(ids) == 0 && ids.size() == DeviceCount &&
                       std::all_of(ids.begin(), ids.end(), [this](int64_t id) { return Logic()->IsDeviceOnline(id); });
            }))
            return false;
        for (int i = 0; i < DeviceCount; ++i)
            m_ids[i] = ids[i];
        TalClientApp().m_pDeviceManager = Logic();
        return true;
    }

    void Stop()
    {
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        m_site.reset();
        m_env.reset();
    }

    // Brings every device back online, and back into the list when a test deleted it, for the next test.
    void Restore()
    {
        for (int i = 0; i < DeviceCount; ++i) {
            MeridLogic::LogicDeviceInfo info;
            if (Logic()->GetDeviceInfo(m_ids[i], info) == 0)
                continue;
            std::vector<int64_t> before;
            Logic()->GetAllDevices(before);
            QCOMPARE(Logic()->AddDevice(1, kNames[i], kAddresses[i], 37777, "admin", "pw", 1, 0), 0);
            std::vector<int64_t> after;
            QTRY_VERIFY(Logic()->GetAllDevices(after) == 0 && after.size() == before.size() + 1);
            m_ids[i] = after.back();
        }
        for (const qint64 id : m_ids) {
            if (!Logic()->IsDeviceOnline(id))
                Logic()->LoginDevice(id);
        }
        QTRY_VERIFY(std::all_of(std::begin(m_ids), std::end(m_ids), [this](qint64 id) { return Logic()->IsDeviceOnline(id); }));
    }

    static MeridLogic::IDeviceManager* Logic()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    qint64 Id(Device device) const { return m_ids[device]; }

    // The channel of that kind and number (from 0) of a device, -1 when it has none.
    qint64 Channel(Device device, int kind, int number) const
    {
        std::vector<int64_t> ids;
        Logic()->GetDeviceChannels(m_ids[device], ids);
        for (const int64_t id : ids) {
            MeridLogic::ChannelRecord record;
            if (Logic()->GetChannel(id, record) == 0 && record.m_kind == kind && record.m_number == number)
                return id;
        }
        return -1;
    }

    KorvaneTestEnv& Env() { return *m_env; }

private:
    static constexpr const char* kNames[DeviceCount] = {"North NVR", "Yard Camera", "Fence Host"};
    static constexpr const char* kAddresses[DeviceCount] = {"10.6.0.5", "10.6.0.6", "10.6.0.7"};

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    qint64 m_ids[DeviceCount] = {-1, -1, -1};
};
