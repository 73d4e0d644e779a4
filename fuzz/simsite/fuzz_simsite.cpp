// The simulated site file (SimSite.xml) as the stand-ins load it, and what they then ask of the site.
#include <QFile>

#include "fuzzenv.h"
#include "sim/simsite.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // No site before the first input: the shipped one would only slow every reset.
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(FuzzEnv::ConfigDir() + QStringLiteral("/none.xml")));
    Sim::Site::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sim::Site* site = Sim::Site::Instance();
    if (site->LoadFile(FuzzEnv::WriteInput(QStringLiteral("SimSite.xml"), data, size))) {
        site->ClientAddress();
        for (const Sim::DeviceRecord& device : site->Devices()) {
            site->WallXml(device.serialNumber);
            site->IsOnline(device.serialNumber);
            site->FindByAddress(device.address, device.port, nullptr);
        }
    }
    site->Reset();
    FuzzEnv::ClearConfig();
    return 0;
}
