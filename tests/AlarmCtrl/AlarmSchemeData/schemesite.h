#pragma once

#include <QtTest>
#include <algorithm>
#include <iterator>

#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

// A small site for the scheme pages: a recorder (type 3) with two cameras, two alarm inputs and two alarm
// outputs; an IP camera (type 1) with one output; an alarm host (type 15) with two zones and two sirens.
// All three are added to the device manager, which the application object hands to the pages.
class SchemeSite : public LogicSite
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
        if (!StartLogic(kSite, {std::begin(kDevices), std::end(kDevices)}, false))
            return false;
        HandToApp();
        return true;
    }

    void Stop() { StopLogic(); }

    // Brings every device back online, and back into the list when a test deleted it, for the next test.
    void Restore()
    {
        for (int i = 0; i < DeviceCount; ++i) {
            MeridLogic::LogicDeviceInfo info;
            if (Logic()->GetDeviceInfo(m_ids[i], info) == 0)
                continue;
            std::vector<int64_t> before;
            Logic()->GetAllDevices(before);
            QCOMPARE(Logic()->AddDevice(1, kDevices[i].name, kDevices[i].address, 37777, "admin", "pw", 1, 0), 0);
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

    // The channel of that kind and number (from 0) of a device, -1 when it has none.
    qint64 Channel(Device device, int kind, int number) const { return ChannelOf(device, kind, number); }

private:
    static constexpr DeviceLogin kDevices[DeviceCount] = {
        {"North NVR", "10.6.0.5"}, {"Yard Camera", "10.6.0.6"}, {"Fence Host", "10.6.0.7"}};
};
