// The master-slave store (MasterSlave.xml) as the client's start reads it, written back as every change
// writes it.
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("MasterSlave.xml"), data, size);
    QMasterSlaveConfigManager store;
    store.Save(FuzzEnv::ConfigDir() + QStringLiteral("/MasterSlave.written.xml"));
    FuzzEnv::ClearConfig();
    return 0;
}
