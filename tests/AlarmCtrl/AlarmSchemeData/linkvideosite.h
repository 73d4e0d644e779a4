#pragma once

#include <QString>
#include <QtTest>
#include <iterator>
#include <vector>

#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

// The site of the linked-video pages: a recorder (type 3) with three cameras and its own multi-play
// picture, a camera with two assist streams, a camera with one, and an e-map "Lobby Plan" on the root
// group. The application object holds the device manager, the group tree model and the split store.
class LinkVideoSite : public LogicSite
{
public:
    enum Device { Recorder, Camera, SmallCamera, DeviceCount };

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Gate NVR" serial="LV-NVR-1" address="10.7.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Gate"/>
  </Device>
  <Device kind="ipcamera" name="Dock Camera" serial="LV-IPC-2" address="10.7.0.6" port="37777" typeCode="1"
          assistStreams="2">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Dock"/>
  </Device>
  <Device kind="ipcamera" name="Shed Camera" serial="LV-IPC-3" address="10.7.0.7" port="37777" typeCode="1"
          assistStreams="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Shed"/>
  </Device>
</SimSite>
)";
        if (!StartLogic(kSite, {std::begin(kDevices), std::end(kDevices)}, true))
            return false;
        if (Logic()->AddEmapItem(-1, 1, 1, "Lobby Plan", "/maps/Emap_1.xml", "/maps/Image_1.png") <= 0)
            return false;
        std::vector<MeridLogic::EmapInfo_t> maps;
        if (!QTest::qWaitFor([&] { return Logic()->GetEmapList(maps) == 0 && maps.size() == 1; }))
            return false;
        m_map = maps.front().m_id;
        HandToApp();
        return QTest::qWaitFor([&] { return Model()->GetItem(4, m_map) != nullptr && Model()->GetItem(3, Channel(Recorder, 2)); });
    }

    void Stop() { StopLogic(); }

    qint64 Map() const { return m_map; }

    // The video channel of that number (from 0) of a device, -1 when it has none.
    qint64 Channel(Device device, int number) const { return ChannelOf(device, MeridLogic::ChannelVideo, number); }

    // The source identifier of a device's video channel.
    QString Source(Device device, int number) const { return QStringLiteral("%1$1$0$%2").arg(Id(device)).arg(number); }

private:
    static constexpr DeviceLogin kDevices[DeviceCount] = {
        {"Gate NVR", "10.7.0.5"}, {"Dock Camera", "10.7.0.6"}, {"Shed Camera", "10.7.0.7"}};

    qint64 m_map = -1;
};
