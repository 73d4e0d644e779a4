// The window-split store (WndSplit.xml) as the client's start reads it, after its backup copy was judged,
// written back and read again; every layout read goes through the checks the video area makes of it. The
// input's pieces (see fuzzpieces.h) are the file and its backup copy, in that order; a file without a piece
// is not there.
#include <cstdlib>

#include <QFile>

#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "View/wndsplitconfig.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

bool SameGroup(int count, const SplitInfo_t* a, const SplitInfo_t* b)
{
    for (int i = 0; i < count; ++i) {
        if (!QWndManager::IsSameSplit(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString name = QStringLiteral("WndSplit.xml");
    FuzzEnv::WriteConfigAndCopy(name, pieces);
    const QString path = FuzzEnv::ConfigDir() + QLatin1Char('/') + name;
    const QByteArray usable = QFile::encodeName(Facetta::VudeveFun::GetHasBackupConfigFileName(path));
    CWndSplitConfig store;
    if (store.LoadConfig(usable.constData())) {
        for (const SplitInfo_t* group : {store.normalSplits, store.customSplits, store.specialSplits}) {
            for (int i = 0; i < CWndSplitConfig::GroupSize; ++i) {
                QWndManager::IsUsableSplit(group[i]);
                ViewDataManager::IsValidLayout(group[i]);
            }
        }
        const QByteArray written = QFile::encodeName(FuzzEnv::ConfigDir() + QStringLiteral("/written.xml"));
        if (!store.SaveConfig(written.constData()))
            abort();
        CWndSplitConfig again;
        if (!again.LoadConfig(written.constData()) || again.nNormalCount != store.nNormalCount
            || again.nCustomCount != store.nCustomCount || again.nSpecialCount != store.nSpecialCount
            || !SameGroup(store.nNormalCount, store.normalSplits, again.normalSplits)
            || !SameGroup(store.nCustomCount, store.customSplits, again.customSplits)
            || !SameGroup(store.nSpecialCount, store.specialSplits, again.specialSplits))
            abort();
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
