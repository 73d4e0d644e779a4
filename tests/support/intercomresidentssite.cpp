/*
 * Starts the device logic over a simulated site of five intercom devices, using the start routine
 * it shares with IntercomSite. Cards can then be read from two sides: what a simulated station
 * holds, and what the intercom module's stored residents list for it. Both come out as sorted text
 * in one format, so a test can compare them directly.
 */
#include "support/intercomresidentssite.h"

#include <algorithm>
#include <vector>

#include <QTest>

#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "sim/simsite.h"
#include "support/intercomsite.h"

namespace {

// Names and addresses here must agree with the login list in Start, and serials with kSerials. The
// cardRequests attribute is what sets Annex and Tower apart from the stations that carry requests
// out.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="2" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT7701" address="10.5.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
    <Door name="Gate Lock"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT7702" address="10.5.0.20" typeCode="10" code="9052">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <Door name="Yard Lock"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT7703" address="10.5.0.30" typeCode="10" building="2" unit="1" code="8002" cardRequests="refuse">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Tower" serial="KVVT7704" address="10.5.0.40" typeCode="10" building="3" unit="1" code="8003" cardRequests="never">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS7705" address="10.5.0.50" typeCode="11" code="7001">
    <User name="admin" password="pw"/>
  </Device>
</SimSite>
)";

// Indexed by the Device enum, so the order must follow it: Annex is 2 and gives KVVT7703.
const char* const kSerials[] = {"KVVT7701", "KVVT7702", "KVVT7703", "KVVT7704", "KVMS7705"};

// Card 1234 with status 0 becomes "1234/0".
QString CardText(const std::string& cardNo, int status)
{
    return QString::fromStdString(cardNo) + QLatin1Char('/') + QString::number(status);
}

} // namespace

IntercomResidentsSite::~IntercomResidentsSite()
{
    Stop();
}

bool IntercomResidentsSite::Start()
{
    // Set before the attempt, so that Stop also cleans up after a start that failed halfway.
    m_started = true;
    return IntercomSite::StartIntercomLogic(*this, kSite,
                                            {{"Gate", "10.5.0.10"}, {"Yard", "10.5.0.20"}, {"Annex", "10.5.0.30"},
                                             {"Tower", "10.5.0.40"}, {"Desk", "10.5.0.50"}});
}

void IntercomResidentsSite::Stop()
{
    // The flag makes a second Stop harmless, such as the destructor's after an explicit one, and
    // skips StopLogic for a site that was never started.
    if (m_started)
        StopLogic();
    m_started = false;
}

MeridLogic::CVideoTalkManager* IntercomResidentsSite::Talk()
{
    // Null when the module is absent or is not the concrete manager class.
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(IntercomSite::Talk());
}

const char* IntercomResidentsSite::Serial(int device)
{
    // A number outside the enum yields an empty string instead of a read past the array.
    return device >= Gate && device <= Desk ? kSerials[device] : "";
}

VideoTalkPersonServices IntercomResidentsSite::Services(Cardix::CardIssuer* cardIssuer) const
{
    return VideoTalkPersonServices{Logic(), Talk(), cardIssuer};
}

bool IntercomResidentsSite::SetOnline(int device, bool online) const
{
    // The simulator changes first and the logic notices later, so success means that both agree. A
    // refusal by the simulator returns at once, without the wait.
    if (!Sim::Site::Instance()->SetOnline(Serial(device), online))
        return false;
    const qint64 id = Id(device);
    return QTest::qWaitFor([&] { return Logic()->IsDeviceOnline(id) == online; }, KorvaneTest::WaitMs(10000));
}

bool IntercomResidentsSite::SetAnswering(int device, bool answering) const
{
    return Sim::Site::Instance()->SetIntercomCardAnswer(
        Serial(device), answering ? Sim::IntercomCardAnswer::Answer : Sim::IntercomCardAnswer::Refuse);
}

QStringList IntercomResidentsSite::CardsOn(int device) const
{
    QStringList cards;
    for (const Sim::SimCard& card : Sim::Site::Instance()->IntercomCards(Serial(device)))
        cards << CardText(card.cardNo, card.status);
    // The order is that of text, not of numbers: "10/0" comes before "9/0". StoredCardsOn sorts
    // the same way, which keeps the two lists comparable.
    cards.sort();
    return cards;
}

QStringList IntercomResidentsSite::StoredCardsOn(int device) const
{
    std::vector<MeridLogic::VideoTalkPerson_t> persons;
    Talk()->GetPersons(-1, &persons);
    const qint64 id = Id(device);
    QStringList cards;
    for (const MeridLogic::VideoTalkPerson_t& person : persons) {
        const auto& devices = person.deviceIds;
        // Stored residents refer to stations by the logic's device id, not by serial. A resident
        // without a card number is left out even when the station is among his devices.
        if (!person.card.cardNo.empty() && std::find(devices.begin(), devices.end(), id) != devices.end())
            cards << CardText(person.card.cardNo, person.card.cardStatus);
    }
    cards.sort();
    return cards;
}
