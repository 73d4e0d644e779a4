// The settings file a settings import or a backup archive brings (".merid"): its blocks are read, the files
// it names are written into a fresh configuration folder, and the stored secrets are handed over to a key
// of this installation.
#include "System/qrestoreandbackup.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::ClearConfig();
    QRestoreAndBackup::ImportSystemSettingByFile(FuzzEnv::WriteInput(QStringLiteral("SystemCfg.merid"), data, size),
                                                 true);
    return 0;
}
