// What the simulated devices keep in the configuration folder ("SimSite/<serial>.xml"), as the site reads it
// back: a controller's and a door station's cards, passwords, faces and record numbers, a station's records,
// a dome's presets and cruises, a wall controller's walls, the site's number of its next unknown card; then a
// change written over it, which sets a file that does not read aside and puts back its last good copy.
#include <cstdlib>
#include <set>

#include <QDir>
#include <QFile>

#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "sim/simdevicestate.h"
#include "sim/simintercomhistory.h"
#include "sim/simkeptpersons.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "sim/simunknowncards.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Doors" serial="KVAC0006" address="192.168.1.120" port="37777" typeCode="12">
    <User name="admin" password="Admin@1234"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Card no="10000001" person="Alice Moreau" personId="1001" password="2580"/>
  </Device>
  <Device kind="doorstation" name="Gate" serial="KVVT0007" address="192.168.1.130" port="37777" typeCode="10"
          building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <Door name="Gate Lock"><Reader name="Gate Reader" entry="true"/></Door>
    <Card no="20000001" person="Dana Novak" personId="2001"/>
    <IndoorMonitor room="101" name="Dana Novak" address="192.168.1.131"/>
  </Device>
  <Device kind="speeddome" name="Dome" serial="KVSD0004" address="192.168.1.66" port="37777" typeCode="1" ptz="true">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="Parking"/>
  </Device>
  <Device kind="decoder" name="Wall" serial="KVWC0010" address="192.168.1.160" port="37777" typeCode="9">
    <User name="admin" password="Admin@1234"/>
    <VideoOutputs count="4"/>
    <VideoWall layout="1" name="Lobby" enable="true" rows="1" cols="1">
      <Block id="A" name="Screen" left="0" top="0" right="0" bottom="0"><Output name="Output 1" number="0"/></Block>
    </VideoWall>
  </Device>
</SimSite>
)";
const char* const kSerials[] = {"KVAC0006", "KVVT0007", "KVSD0004", "KVWC0010"};

QString g_site;

// What a device read back holds must survive its next keep whole: the same records under the same numbers
// and passwords, no number held twice, and the next number past all of them.
void CheckKeptPersons(const Sim::DeviceRecord& device)
{
    std::set<int> numbers;
    for (const Sim::SimCard& card : device.cards) {
        if (card.recordNo < 1 || !numbers.insert(card.recordNo).second || card.recordNo >= device.authority.nextRecordNo)
            std::abort();
    }
    for (const Sim::SimDoorPassword& password : device.doorPasswords) {
        if (password.recordNo < 1 || !numbers.insert(password.recordNo).second
            || password.recordNo >= device.authority.nextRecordNo)
            std::abort();
    }
    Sim::DeviceRecord again;
    if (!Sim::ReadKeptPersons(Sim::KeptPersonsXml(device), &again) || again.cards.size() != device.cards.size()
        || again.doorPasswords.size() != device.doorPasswords.size()
        || again.authority.nextRecordNo != device.authority.nextRecordNo)
        std::abort();
    for (size_t i = 0; i < device.cards.size(); ++i) {
        if (again.cards[i].recordNo != device.cards[i].recordNo || again.cards[i].password != device.cards[i].password)
            std::abort();
    }
    for (size_t i = 0; i < device.doorPasswords.size(); ++i) {
        if (again.doorPasswords[i].recordNo != device.doorPasswords[i].recordNo
            || again.doorPasswords[i].password != device.doorPasswords[i].password)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(FuzzEnv::ConfigDir() + QStringLiteral("/none.xml")));
    g_site = FuzzEnv::WriteInput(QStringLiteral("SimSite.xml"), reinterpret_cast<const uint8_t*>(kSite),
                                 sizeof kSite - 1);
    Sim::Site::Instance();
    Sim::IntercomHistory::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sim::DeviceStateStore* store = Sim::DeviceStateStore::Instance();
    QDir().mkpath(Sim::DeviceStateStore::Folder());
    // The input as every device's file; the dome's last good copy too, so that a damaged file is put back
    // from a copy just as damaged.
    for (const char* serial : kSerials) {
        QFile file(Sim::DeviceStateStore::FileOf(serial));
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QFile copy(Sim::DeviceStateStore::LastGoodOf("KVSD0004"));
    if (copy.open(QIODevice::WriteOnly))
        copy.write(reinterpret_cast<const char*>(data), qint64(size));
    copy.close();
    // The site's own state too: the number of the next unknown card is read from it and kept again.
    QFile siteState(Sim::DeviceStateStore::SiteFile());
    if (siteState.open(QIODevice::WriteOnly))
        siteState.write(reinterpret_cast<const char*>(data), qint64(size));
    siteState.close();
    Sim::UnknownCards unknown({});
    unknown.Restart();
    const std::string first = unknown.Next();
    if (first.size() < 8 || first.compare(0, 2, "E1") != 0 || unknown.Next() == first)
        std::abort();

    Sim::Site* site = Sim::Site::Instance();
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->DropMemory();
    if (site->LoadFile(g_site)) {
        for (const char* serial : {"KVAC0006", "KVVT0007"}) {
            Sim::DeviceRecord device;
            if (site->FindBySerial(serial, &device))
                CheckKeptPersons(device);
        }
        site->WallXml("KVWC0010");
        Sim::IntercomHistory* history = Sim::IntercomHistory::Instance();
        const int64_t now = 1767225600000LL;
        history->Calls("KVVT0007", now, now - 86400000LL, now);
        history->Alarms("KVVT0007", now, now - 86400000LL, now);
        history->Unlocks("KVVT0007", now, now - 86400000LL, now);
        domes->Presets("KVSD0004", 0);
        domes->Cruises("KVSD0004", 0);
        // A change over what was read: kept beside whatever the file held, or in a file started anew.
        store->Write("KVSD0004", "Probe", "<p/>");
        store->Read("KVSD0004", "Presets", nullptr);
    }
    // The next input's load replaces the devices, and the domes drop what they read before it; what the
    // operator would have been told goes with it.
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
