// The local NVR program's state file (vaultor.json) and its last-good copy (the input's second piece, see
// fuzzpieces.h) as the program opens them at its start, restoring the file from the copy, and as its recorder
// reads the file for every channel, and as the client reads its disk folders from it.
#include <QDate>

#include "diskmanager.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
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
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("LocalVaultor/vaultor.json"), FuzzPieces::Split(data, size));
    NvrStore store(statePath);
    QString why;
    QString aside;
    if (store.Open(&why, &aside) != NvrStore::Refused) {
        NvrStore recorders(statePath);
        recorders.Load();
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
