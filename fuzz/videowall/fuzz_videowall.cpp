// The video-wall module's files (VideoWall.xml, VideoWallPlan.xml) as the wall page has the module read them:
// every wall asked for, each screen switched off and asked for again as the power menu does, both files
// saved, read by a fresh module and saved again, which must write what the first save wrote. The input's
// pieces (see fuzzpieces.h) are the wall file and the plan file, in that order; a file without a piece is
// not there.
#include <cstdlib>
#include <memory>

#include <QFile>
#include <QStringList>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/passwordscrambler.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

QByteArray Path(const char* name)
{
    return QFile::encodeName(FuzzEnv::ConfigDir() + QLatin1Char('/') + QLatin1String(name));
}

QByteArray Bytes(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plans of a plan file as the module's reader takes them, passwords unscrambled: the file itself
// differs from save to save by the passwords' fresh salt.
QStringList Plans(const QByteArray& path)
{
    QStringList seen;
    const std::string key = MeridLogic::PasswordScrambler::InstallationKey();
    const QByteArray bytes = Bytes(path);
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
        return {QStringLiteral("unreadable")};
    for (const pugi::xml_node device : document.child("VideoWallPlans").children("Device")) {
        for (const pugi::xml_node wall : device.children("Wall")) {
            MeridLogic::CVideoWallManager::Layout layout;
            MeridLogic::VideoWallXml::ReadPlans(wall, &layout, &key);
            seen << QString::fromUtf8(device.attribute("id").value()) << QString::fromUtf8(wall.attribute("layout").value())
                 << QString::number(layout.tourInterval);
            for (const std::string& name : layout.tourNames)
                seen << QString::fromStdString(name);
            for (const auto& plan : layout.plans) {
                seen << QString::fromStdString(plan.name);
                for (const auto& screen : plan.screens) {
                    seen << QString::fromStdString(screen.id) << QString::number(screen.splitMode);
                    for (const auto& window : screen.windows) {
                        const MeridLogic::VideoWallRect_t& r = window.info.stRect;
                        seen << QString::number(window.info.iWindowID) << QString::number(window.info.iZOrder)
                             << QString::number(r.left) << QString::number(r.top) << QString::number(r.right)
                             << QString::number(r.bottom) << QString::number(window.touring);
                        for (const MeridLogic::VideoWallSource_t& source : window.sources)
                            seen << QString::fromStdString(source.strIP) << QString::number(source.iPort)
                                 << QString::fromStdString(source.strUserName)
                                 << QString::fromStdString(source.strPassword) << QString::number(source.iChannel)
                                 << QString::number(source.iStreamType) << QString::number(source.iStayTime);
                    }
                }
            }
        }
    }
    return seen;
}

void Save(MeridLogic::CVideoWallManager& module, const char* walls, const char* plans)
{
    if (module.SaveVideoWalls(Path(walls).constData()) != 0 || module.SaveVideoWallPlans(Path(plans).constData()) != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    static const char* const kFiles[] = {"VideoWall.xml", "VideoWallPlan.xml"};
    for (int i = 0; i < pieces.size() && i < 2; ++i) {
        FuzzEnv::WriteConfig(QLatin1String(kFiles[i]), reinterpret_cast<const uint8_t*>(pieces.at(i).constData()),
                             size_t(pieces.at(i).size()));
    }
    {
        // No library thread: the module's answers go nowhere.
        MeridLogic::CVideoWallManager module(nullptr);
        const bool read = module.LoadVideoWalls(Path(kFiles[0]).constData()) == 0;
        const bool plansRead = module.LoadVideoWallPlans(Path(kFiles[1]).constData()) == 0;
        std::vector<MeridLogic::VideoWallSingleWall_t> walls;
        std::vector<MeridLogic::VideoWallSingleWall_t> reserved;
        module.GetAllVideoWalls(walls, reserved);
        for (const MeridLogic::VideoWallSingleWall_t& wall : walls) {
            MeridLogic::VideoWallSingleWall_t single;
            module.GetVideoWallInfo(wall.iDevID, wall.iLayoutID, single);
            for (const MeridLogic::VideoWallBlock_t& block : wall.vecBlocks) {
                module.SetScreenPower(wall.iDevID, wall.iLayoutID, block.strCompositeID, -1, false);
                module.GetScreenPower(wall.iDevID, wall.iLayoutID, block.strCompositeID, 0);
            }
        }
        if (read && plansRead) {
            Save(module, "walls.1.xml", "plans.1.xml");
            MeridLogic::CVideoWallManager again(nullptr);
            if (again.LoadVideoWalls(Path("walls.1.xml").constData()) != 0
                || again.LoadVideoWallPlans(Path("plans.1.xml").constData()) != 0)
                abort();
            Save(again, "walls.2.xml", "plans.2.xml");
            if (Bytes(Path("walls.1.xml")) != Bytes(Path("walls.2.xml"))
                || Plans(Path("plans.1.xml")) != Plans(Path("plans.2.xml")))
                abort();
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
