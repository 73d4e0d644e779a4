// A device-list file chosen for import on the device manager page, in any of the layouts it reads.
#include "DeviceManager/devlistfile.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    DevListFile::GetDeviceInfoFromLocalFile(FuzzEnv::WriteInput(QStringLiteral("import.xml"), data, size), devices, 0);
    return 0;
}
