#pragma once

#include <QStandardItem>
#include <QString>
#include <QtTest>
#include <iterator>
#include <string>

#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

// The site of the task editor: a recorder (type 3) with six cameras and a camera with two assist streams,
// the recorder alone in the group "Yard", the camera in the default group. The application object holds the device manager, the group
// tree model and the split store.
class TaskEditSite : public LogicSite
{
public:
    enum Device { Recorder, Camera, DeviceCount };

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Yard NVR" serial="TE-NVR-1" address="10.8.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="6" prefix="Yard"/>
  </Device>
  <Device kind="ipcamera" name="Door Camera" serial="TE-IPC-2" address="10.8.0.6" port="37777" typeCode="1"
          assistStreams="2">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Door"/>
  </Device>
</SimSite>
)";
        if (!StartLogic(kSite, {std::begin(kDevices), std::end(kDevices)}, true))
            return false;
        // The recorder alone in a top-level group: a group of six channels.
        m_group = Logic()->AddGroup(-1, "Yard");
        if (m_group <= 0 || Logic()->MoveDeviceToGroup(Id(Recorder), m_group) != 0)
            return false;
        HandToApp();
        return QTest::qWaitFor([&] {
            QStandardItem* channel = Model()->GetItem(3, Channel(Recorder, 5));
            return channel && channel->parent() && channel->parent()->parent()
                   && channel->parent()->parent()->data(MeridModel::TreeRoleNodeId).toLongLong() == m_group;
        });
    }

    void Stop() { StopLogic(); }

    qint64 Group() const { return m_group; }

    // The video channel of that number (from 0) of a device, -1 when it has none.
    qint64 Channel(Device device, int number) const { return ChannelOf(device, MeridLogic::ChannelVideo, number); }

    // The source identifier of a device's video channel.
    std::string Source(Device device, int number) const
    {
        return QStringLiteral("%1$1$0$%2").arg(Id(device)).arg(number).toStdString();
    }

private:
    static constexpr DeviceLogin kDevices[DeviceCount] = {{"Yard NVR", "10.8.0.5"}, {"Door Camera", "10.8.0.6"}};

    qint64 m_group = -1;
};
