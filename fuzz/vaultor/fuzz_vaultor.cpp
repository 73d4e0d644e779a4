// The local NVR program's state file (vaultor.json) as the program reads it at its start and its recorder
// reads it for every channel, and as the client reads its disk folders from it.
#include <QDate>

#include "diskmanager.h"
#include "fuzzenv.h"
#include "koina/localnvrplace.h"
#include "nvrstore.h"
#include "recordplan.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString statePath = Koina::LocalNvrStatePath();
    const QString dataDir = Koina::LocalNvrDataDir();
    FuzzEnv::WriteConfig(QStringLiteral("LocalVaultor/vaultor.json"), data, size);
    NvrStore store(statePath);
    if (store.Load()) {
        store.CheckLogin(QStringLiteral("admin"), QStringLiteral("pelko"));
        store.RightsOf(QStringLiteral("admin"));
        store.VersionNumber();
        // Every day of the week: the plans are read by the day's place in the week.
        for (int channel = 0; channel < NvrStore::kChannelCount; ++channel) {
            for (int day = 0; day < 7; ++day)
                ReadChannelSetup(store, channel, QDate(2026, 1, 4).addDays(day));
        }
        DiskManager::Disks(store, dataDir);
        DiskManager::StrategyOf(store);
        store.Save();
    }
    for (int disk = -1; disk < 4; ++disk)
        Koina::LocalNvrDiskFolder(disk);
    FuzzEnv::ClearConfig();
    return 0;
}
