/*
 * Runs the device logic over a small simulated intercom site and connects the intercom module to
 * it. The shared start routine keeps a fixed order: logic, hand-over to the application object,
 * module lookup, then the device manager. Pages get borrowed pointers and a callback that records
 * their notifications in this object.
 */
#include "support/intercomsite.h"

#include <QStringList>

#include "VideoTalk/videotalkintercomservices.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="2" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT8801" address="10.4.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
    <Door name="Gate Lock"/>
    <IndoorMonitor room="101" name="Ann Berg" phone="555-1" address="10.4.0.11"/>
    <IndoorMonitor room="102" address="10.4.0.12" registered="false"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT8802" address="10.4.0.20" typeCode="10" code="9052">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS8803" address="10.4.0.30" typeCode="11" code="7001">
    <User name="admin" password="pw"/>
  </Device>
</SimSite>
)";
} // namespace

// Must stay equal to the serial of Gate in the site text above.
const char IntercomSite::kGateSerial[] = "KVVT8801";

bool IntercomSite::Start()
{
    return StartIntercomLogic(*this, kSite, {{"Gate", "10.4.0.10"}, {"Yard", "10.4.0.20"}, {"Desk", "10.4.0.30"}});
}

// Takes the site by reference so that other site classes can reuse the sequence. It stops at the
// first failing step and undoes nothing, so the caller still has to stop the site.
bool IntercomSite::StartIntercomLogic(LogicSite& site, const char* siteXml, const std::vector<DeviceLogin>& devices)
{
    if (!site.StartLogic(siteXml, devices, true))
        return false;
    site.HandToApp();
    if (!Talk())
        return false;
    Talk()->SetDeviceManager(Logic());
    return true;
}

void IntercomSite::Stop()
{
    StopLogic();
}

MeridLogic::IVideoTalkManager* IntercomSite::Talk()
{
    // Null when the logic has no module under this number or one of another type;
    // StartIntercomLogic takes that as a failed start.
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

VideoTalkIntercomServices IntercomSite::PageServices(VideoTalkCommunicateDialog* callDialog)
{
    VideoTalkIntercomServices services;
    services.deviceManager = Logic();
    services.videoTalk = Talk();
    services.groupTreeModel = Model();
    services.callDialog = callDialog;
    services.notify = Notifier();
    return services;
}

std::function<void(const QString&, const QString&, int)> IntercomSite::Notifier()
{
    // The callback captures this object, so the site must outlive every page that holds it.
    return [this](const QString& title, const QString& text, int kind) { m_notices.append(Notice{title, text, kind}); };
}

QStringList IntercomSite::NoticeTexts() const
{
    QStringList texts;
    for (const Notice& notice : m_notices)
        texts << notice.text;
    return texts;
}
