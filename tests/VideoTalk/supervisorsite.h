#pragma once

#include <QtTest>

#include "VideoTalk/videotalksupervisorservices.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/videotalkserverrecords.h"
#include "support/intercomsite.h"

// An intercom installation with management centres: the door station "Gate" (code 8001, room 101) and four
// management stations, "Desk", "Lodge" (not registered), "Tower" and "Porch", whose numbers are sixteen
// digits as a real installation hands them out. The intercom server runs, so the client's own centre is
// registered; the alarm module follows the intercom module's calls. Short ring and talk times.
class SupervisorSite : public LogicSite
{
public:
    enum Device { Gate = 0, Desk, Lodge, Tower, Porch };
    static constexpr const char* kSerials[5] = {"KVVT8901", "KVMS8902", "KVMS8903", "KVMS8904", "KVMS8905"};
    static constexpr const char* kNumbers[5] = {"8001", "1000000000007001", "1000000000007002", "1000000000007003",
                                               "1000000000007004"};

    bool Start()
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="2" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT8901" address="10.5.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="101" address="10.5.0.11"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS8902" address="10.5.0.20" typeCode="11" code="1000000000007001">
    <User name="admin" password="pw"/>
  </Device>
  <Device kind="doorstation" name="Lodge" serial="KVMS8903" address="10.5.0.30" typeCode="11" code="1000000000007002" registered="false">
    <User name="admin" password="pw"/>
  </Device>
  <Device kind="doorstation" name="Tower" serial="KVMS8904" address="10.5.0.40" typeCode="11" code="1000000000007003">
    <User name="admin" password="pw"/>
  </Device>
  <Device kind="doorstation" name="Porch" serial="KVMS8905" address="10.5.0.50" typeCode="11" code="1000000000007004">
    <User name="admin" password="pw"/>
  </Device>
</SimSite>
)";
        if (!IntercomSite::StartIntercomLogic(*this, kSite,
                                              {{"Gate", "10.5.0.10"}, {"Desk", "10.5.0.20"}, {"Lodge", "10.5.0.30"},
                                               {"Tower", "10.5.0.40"}, {"Porch", "10.5.0.50"}}))
            return false;
        if (!Alarms())
            return false;
        Alarms()->SetDeviceManager(Logic());
        return Talk()->StartServer();
    }

    static MeridLogic::IVideoTalkManager* Talk() { return IntercomSite::Talk(); }
    static MeridLogic::IAlarmManager* Alarms()
    {
        return dynamic_cast<MeridLogic::IAlarmManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(3));
    }
    static QString Local() { return QString::fromLatin1(MeridLogic::kLocalSupervisorNumber); }

    // What the centres page borrows; the alarm module only when asked for.
    VideoTalkSupervisorServices Services(bool withAlarms = true, VideoTalkCommunicateDialog* callDialog = nullptr)
    {
        VideoTalkSupervisorServices services;
        services.deviceManager = Logic();
        services.videoTalk = Talk();
        services.alarmManager = withAlarms ? Alarms() : nullptr;
        services.callDialog = callDialog;
        services.notify = [this](const QString&, const QString& text, int) { notices << text; };
        return services;
    }

    ~SupervisorSite() { StopLogic(); }

    QStringList notices;
};
