// The favourites store (Favorite.xml) as the first favourites tree reads it, with its backup copy, and
// written back as every change writes it. The input's pieces (see fuzzpieces.h) are the file and its
// backup copy, in that order; a file without a piece is not there.
#include <cstdlib>

#include <QMap>
#include <QStringList>

#include "VideoWall/favoritemanager.h"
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

// Every group as the tables hold it: its name, then each entry's name and numbers.
QMap<int, QStringList> Tables(const FavoriteManager& store)
{
    QMap<int, QStringList> tables;
    for (const auto& group : store.GroupMap()) {
        QStringList& fields = tables[group.first];
        fields.append(group.second.GroupName);
        for (int itemId : group.second.ItemIDs) {
            const auto item = store.ItemMap().find(itemId);
            if (item == store.ItemMap().end())
                continue;
            const FavoriteChannel_t& entry = item->second;
            fields << QString::number(itemId) << QString::fromLatin1(entry.ChannelName.toHex())
                   << QString::number(entry.ChannelID) << QString::number(entry.DeviceID)
                   << QString::number(entry.ChannelNum) << QString::number(entry.ChannelType);
        }
    }
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString files[] = {QStringLiteral("Favorite.xml"), Facetta::VudeveFun::BackupPathOf(QStringLiteral("Favorite.xml"))};
    for (int i = 0; i < pieces.size() && i < 2; ++i) {
        FuzzEnv::WriteConfig(files[i], reinterpret_cast<const uint8_t*>(pieces.at(i).constData()),
                             size_t(pieces.at(i).size()));
    }
    FavoriteManager* store = FavoriteManager::GetInstance();
    store->ClearForTest();
    if (store->LoadFavorite() == 0) {
        QStringList names;
        store->GetGroupNames(names);
        store->GetNewGroupID();
        store->GetNewItemID();
        for (const QString& name : names)
            store->CheckGroupName(name, -1);
        // What was read is written and read again as it was.
        const QMap<int, QStringList> before = Tables(*store);
        if (!store->SaveFavorite())
            abort();
        store->ClearForTest();
        if (store->LoadFavorite() != 0)
            abort();
        if (Tables(*store) != before)
            abort();
    }
    store->ClearForTest();
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
