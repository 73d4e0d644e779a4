// The fisheye linkage: the installation's store (fishlink.xml) as the client's start reads it and writes it
// back, and the same input as the linkage text a fisheye device answers with.
#include <string>

#include "Fisheye/qfishlinkcfgmanage.h"
#include "fuzzenv.h"
#include "meridlogic/fishlinkcfg.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("fishlink.xml"), data, size);
    {
        QFishLinkCFGManage store;
        store.Save(FuzzEnv::ConfigDir() + QStringLiteral("/fishlink.written.xml"));
    }
    FuzzEnv::ClearConfig();

    const MeridLogic::FishLinkCFG_t device =
        MeridLogic::FishLinkCfgFromXml(std::string(reinterpret_cast<const char*>(data), size));
    MeridLogic::FishLinkCfgToXml(device);
    return 0;
}
