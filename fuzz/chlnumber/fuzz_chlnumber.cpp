// The user-defined channel numbers (DefineDeviceChannelNumber.xml) as the client's start reads them, after
// the file was judged against its backup copy, looked up as the pages look them up, written back and read
// again. The input's pieces (see fuzzpieces.h) are the file and its backup copy, in that order; a file
// without a piece is not there.
#include <cstdlib>

#include <QMap>
#include <QStringList>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "System/qsystem.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    QSystem::GetInstance()->m_SystemConfig.ConfigPath = FuzzEnv::ConfigDir();
    return 0;
}

namespace {

// Every device that holds entries, with each entry's fields, as a lookup by device returns them.
QMap<int64_t, QStringList> Entries(const DevChlNumDefinedManager& store, const QList<int64_t>& devices)
{
    QMap<int64_t, QStringList> entries;
    for (int64_t device : devices) {
        QVector<DefinedChannelInfo> channels;
        store.GetDeviceChlNum(device, channels);
        if (channels.isEmpty())
            continue;
        QStringList& fields = entries[device];
        for (const DefinedChannelInfo& entry : channels)
            fields << QString::number(entry.idUnique) << entry.DefinedNumber << QString::number(entry.No);
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString name = QStringLiteral("DefineDeviceChannelNumber.xml");
    FuzzEnv::WriteConfigAndCopy(name, pieces);
    // The start puts a damaged file back from its copy before the store reads it.
    Facetta::VudeveFun::GetHasBackupConfigFileName(DevChlNumDefinedManager::FilePath());
    {
        DevChlNumDefinedManager store;
        if (store.ReadFromXml()) {
            // The devices the file names: the lookups by device take them from the entries' own ids too.
            QList<int64_t> devices;
            QStringList others;
            store.GetOtherDefinedNumbers(-1, others);
            for (int i = 0; i < others.size() && i < 64; ++i) {
                const QString id = store.GetChannelIdByChlNum(others.at(i));
                store.IsChlNumUsed(others.at(i));
                const int64_t device = id.section(QLatin1Char('$'), 0, 0).toLongLong();
                if (!id.isEmpty() && !devices.contains(device))
                    devices.append(device);
            }
            const QMap<int64_t, QStringList> before = Entries(store, devices);
            store.WriteToXml();
            DevChlNumDefinedManager again;
            if (!again.ReadFromXml() || Entries(again, devices) != before)
                abort();
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
