// The live view's fisheye mode files (FishInitWallInfo.xml, FishInitTopInfo.xml, FishInitTerraInfo.xml in
// the program folder) as the play engine reads them when a fisheye window opens, and as it writes them when
// the operator moves a dewarped view. The input's pieces (see fuzzpieces.h) are the three files, in that
// order; a file without a piece is not there. Whatever the files held, what was read is written and read
// back the same by a fresh engine, a file read twice gives what it gave once, and a view the operator sets
// is kept beside every other.
#include <cstdlib>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RealPlayCtrl/fishmodestores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
bool Same(const FishModeInfo& a, const FishModeInfo& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Same(const FishModeStores& a, const FishModeStores& b)
{
    for (int type = 0; type < kFishInstallTypeCount; ++type) {
        const FishModeStore& x = *a.Store(type);
        const FishModeStore& y = *b.Store(type);
        if (x.size() != y.size())
            return false;
        for (auto camera = x.begin(), other = y.begin(); camera != x.end(); ++camera, ++other) {
            if (camera->first != other->first || camera->second.size() != other->second.size())
                return false;
            for (auto mode = camera->second.begin(), theirs = other->second.begin(); mode != camera->second.end();
                 ++mode, ++theirs) {
                if (mode->first != theirs->first || !Same(mode->second, theirs->second))
                    return false;
            }
        }
    }
    return true;
}

void ReadAll(FishModeStores& stores)
{
    for (int type = 0; type < kFishInstallTypeCount; ++type)
        stores.ReadFisheyeModeInfo(type);
}

void WriteAll(const FishModeStores& stores)
{
    for (int type = 0; type < kFishInstallTypeCount; ++type) {
        if (!stores.WriteFisheyeModeInfo(type))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // The files lie in the current folder: the inputs' own, which no input's clearing removes.
    const QString probe = FuzzEnv::WriteInput(QStringLiteral("probe"), nullptr, 0);
    QDir::setCurrent(QFileInfo(probe).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    for (int type = 0; type < kFishInstallTypeCount; ++type) {
        const QString path = FishModeStores::ModeFilePath(type);
        QFile::remove(path);
        if (type < pieces.size()) {
            const QByteArray& piece = pieces.at(type);
            FuzzEnv::WriteInput(QFileInfo(path).fileName(), reinterpret_cast<const uint8_t*>(piece.constData()),
                                size_t(piece.size()));
        }
    }
    FishModeStores read;
    ReadAll(read);
    FishModeStores twice = read;
    ReadAll(twice);
    if (!Same(read, twice))
        std::abort();

    // The operator moves a view of a camera the files may not know: it is kept beside what was read.
    FishModeStores changed = read;
    FishModeInfo moved;
    moved.regions[2].x = 4096;
    moved.regions[2].available = 1;
    moved.useRegionParam = 1;
    changed.Put(1, "4294967360$1$0$0", 5, moved);
    WriteAll(changed);
    FishModeStores fresh;
    ReadAll(fresh);
    if (!Same(fresh, changed))
        std::abort();
    return 0;
}
