// The picture-split store (SplitInfo.xml) as the live view reads it, with its backup copy, and written back
// as a split change writes it; what was read also goes through the geometry a split window applies to it.
// The input's pieces (see fuzzpieces.h) are the file and its backup copy, in that order; a file without a
// piece is not there.
#include <cstdlib>
#include <vector>

#include <QRectF>

#include "RealPlayCtrl/picsplitregions.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "nexa/sketraivsdraw.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

void UseRegions(int type, const PicSplitRegionMap& held)
{
    const int count = PicSplitStore::RegionCount(type);
    std::vector<QRectF> fractions;
    PicSplitGeometry::ToPictureFractions(held, count, &fractions);
    const PicSplitRegion& first = held.begin()->second;
    PicSplitGeometry::RegionAt(type, held, first.picWidth, first.picHeight, 704, 576, 100, 100);
    PicSplitGeometry::Shapes(type, held, 0, first.picWidth, first.picHeight, 704, 576);
    for (int mode = 0; mode < 4; ++mode) {
        PicSplitRegionMap regions = held;
        PicSplitGeometry::AdjustInput in;
        in.type = type;
        in.mode = mode;
        in.step = 3;
        in.dx = 40;
        in.dy = -25;
        in.W = first.picWidth;
        in.H = first.picHeight;
        in.w = 704;
        in.h = 576;
        PicSplitGeometry::Adjust(in, held.begin()->second, regions);
    }
    PicSplitRegionMap rescaled = held;
    PicSplitGeometry::Rescale(count, 1920, 1080, rescaled);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString name = QLatin1String(PicSplitStore::FileName);
    FuzzEnv::WriteConfigAndCopy(name, pieces);
    const QString path = FuzzEnv::ConfigDir() + QLatin1Char('/') + name;
    PicSplitStore store;
    if (store.Load(Facetta::VudeveFun::GetHasBackupConfigFileName(path))) {
        for (int type = 1; type <= 2; ++type) {
            for (const auto& channel : store.Map(type)) {
                store.Status(channel.first);
                if (const PicSplitRegionMap* held = store.Regions(type, channel.first))
                    UseRegions(type, *held);
            }
        }
        // What was read is written and read again as it was.
        const QString written = FuzzEnv::ConfigDir() + QStringLiteral("/written.xml");
        if (store.Save(written)) {
            PicSplitStore again;
            if (!again.Load(written))
                abort();
            for (int type = 1; type <= 2; ++type) {
                if (again.Map(type).size() != store.Map(type).size())
                    abort();
                for (const auto& channel : store.Map(type)) {
                    const PicSplitRegionMap* before = store.Regions(type, channel.first);
                    const PicSplitRegionMap* after = again.Regions(type, channel.first);
                    if ((before == nullptr) != (after == nullptr))
                        abort();
                    for (int i = 0; before && i < PicSplitStore::RegionCount(type); ++i) {
                        if (before->at(i) != after->at(i))
                            abort();
                    }
                    // A layout switched on is kept with the regions of that layout.
                    const int status = store.Status(channel.first);
                    if (status != 0 && store.Map(status).count(channel.first) && again.Status(channel.first) != status)
                        abort();
                }
            }
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
