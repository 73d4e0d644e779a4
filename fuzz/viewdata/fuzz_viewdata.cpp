// The saved views and view groups (ViewItem.dat, ViewGroup.dat) and an older installation's View.dat, as the
// view store reads them when the live view first asks for it. The input's pieces (see fuzzpieces.h) are the
// three files in that order; a file without a piece is not there.
#include "RealPlayCtrl/viewdatamanager.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kFiles[] = {"ViewItem.dat", "ViewGroup.dat", "View.dat"};
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    for (int i = 0; i < pieces.size() && i < 3; ++i) {
        FuzzEnv::WriteConfig(QString::fromLatin1(kFiles[i]), reinterpret_cast<const uint8_t*>(pieces.at(i).constData()),
                             size_t(pieces.at(i).size()));
    }
    ViewDataManager* store = ViewDataManager::GetInstance();
    for (const QString& name : store->GetViewGroupNames())
        store->GetViewGroupIdByName(name);
    for (int id = 0; id < ViewDataManager::MaxViewCount; ++id) {
        ViewItemData view;
        store->GetView(id, view);
    }
    // A view filed after the read: the ids and groups as read decide where it goes.
    ViewItemData added;
    added.strName = QStringLiteral("fuzz");
    added.stSplitInfo.row = added.stSplitInfo.col = 1;
    added.stSplitInfo.count = 1;
    added.stSplitInfo.wnds[0].enable = true;
    added.stSplitInfo.wnds[0].x1 = added.stSplitInfo.wnds[0].y1 = 0;
    added.stSplitInfo.wnds[0].x2 = added.stSplitInfo.wnds[0].y2 = 1;
    store->AddView(added, QStringLiteral("Default Group"));
    ViewDataManager::ReleaseInstance();
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
