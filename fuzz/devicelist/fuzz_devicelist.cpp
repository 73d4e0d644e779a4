// The device logic's stored device list: any file loads or is refused, and a list that loaded is saved and
// loads again with every device.
#include <cstdlib>

#include "fuzzenv.h"
#include "meridlogic/devicestore.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzEnv::WriteInput(QStringLiteral("DeviceList.xml"), data, size);
    std::vector<MeridLogic::DeviceData> devices;
    int64_t nextId = 0;
    if (!MeridLogic::DeviceStore::Load(path, &devices, &nextId))
        return 0;
    const QString saved = FuzzEnv::WriteInput(QStringLiteral("Saved.xml"), nullptr, 0);
    if (!MeridLogic::DeviceStore::Save(saved, devices, nextId))
        abort();
    std::vector<MeridLogic::DeviceData> again;
    int64_t againNextId = 0;
    if (!MeridLogic::DeviceStore::Load(saved, &again, &againNextId) || again.size() != devices.size()
        || againNextId != nextId)
        abort(); // a saved list lost devices
    for (size_t i = 0; i < devices.size(); ++i) {
        const MeridLogic::LogicDeviceInfo& before = devices[i].info;
        const MeridLogic::LogicDeviceInfo& after = again[i].info;
        if (before.m_id != after.m_id || before.m_name != after.m_name || before.m_address != after.m_address
            || before.m_password != after.m_password || devices[i].videoNames != again[i].videoNames)
            abort();
    }
    return 0;
}
