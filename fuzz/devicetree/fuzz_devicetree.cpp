// The device logic's tree files as its start reads them: the organisation (Organization/Organization.xml),
// the regions (MeridLogic/Region.xml) and the e-map register (MeridLogic/Emap.xml), with the register's
// last-good copy. The trees are walked as the live view's trees walk them, changed once each as an
// operator changes them, and read by a fresh start from what the changes wrote: that start must see the
// trees as they were left. The input's pieces (see fuzzpieces.h) are the organisation, the regions, the
// register and its last-good copy, in that order; a file without a piece is not there.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "meridlogic/cdevicemanager.h"
#include "meridlogic/storefile.h"
#include "sim/simsite.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // No site: the tree files alone decide what the trees hold.
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(FuzzEnv::ConfigDir() + QStringLiteral("/none.xml")));
    Sim::Site::Instance();
    return 0;
}

namespace {

QString OrganizationPath()
{
    return FuzzEnv::ConfigDir() + QStringLiteral("/Organization/Organization.xml");
}

QString StorePath()
{
    return FuzzEnv::ConfigDir() + QStringLiteral("/MeridLogic/DeviceList.xml");
}

// No library thread: the manager's events go nowhere.
struct Start
{
    Start() : manager(nullptr)
    {
        manager.SetStorePath(StorePath());
        manager.LoadOrganization(OrganizationPath().toLocal8Bit().toStdString());
        manager.LoadDevices();
    }
    MeridLogic::CDeviceManager manager;
};

QString Number(int64_t value)
{
    return QString::number(value);
}

// The three trees as the live view's trees show them.
QStringList Trees(MeridLogic::CDeviceManager& manager)
{
    QStringList seen;
    std::vector<MeridLogic::OrganizationNode> groups;
    manager.GetOrganizationTree(groups);
    for (const MeridLogic::OrganizationNode& group : groups) {
        MeridLogic::NodeChildren_t children;
        std::vector<int64_t> channels;
        manager.GetGroupChildCount(group.m_id, children);
        manager.GetGroupStreamChannels(group.m_id, channels);
        seen << Number(group.m_id) << Number(group.m_parentId) << QString::fromStdString(group.m_name)
             << Number(int64_t(children.m_childIds.size())) << Number(int64_t(children.m_emapIds.size()));
    }
    std::vector<MeridLogic::RegionInfo_t> regions;
    manager.GetRegionTree(regions);
    for (const MeridLogic::RegionInfo_t& region : regions) {
        MeridLogic::NodeChildren_t children;
        std::vector<int64_t> channels;
        manager.GetRegionChildCount(region.m_id, children);
        manager.GetRegionStreamChannels(region.m_id, channels);
        seen << Number(region.m_id) << Number(region.m_parentId) << QString::fromStdString(region.m_name)
             << Number(int64_t(region.m_channelIds.size())) << Number(int64_t(children.m_childIds.size()));
    }
    std::vector<MeridLogic::EmapInfo_t> maps;
    manager.GetEmapList(maps);
    for (const MeridLogic::EmapInfo_t& map : maps) {
        MeridLogic::EmapInfo_t info;
        manager.GetEmapInfo(map.m_id, info);
        seen << Number(map.m_id) << Number(map.m_parentId) << QString::fromStdString(map.m_name)
             << QString::fromStdString(map.m_mapPath) << QString::fromStdString(map.m_picturePath)
             << Number(map.m_groupId) << Number(map.m_regionId) << Number(int64_t(map.m_children.size()));
    }
    return seen;
}

// One change of each tree, each written at once: a node added below the last one, the last one moved
// below the first one that is not the default, a node renamed, and the first map removed and one added.
void Change(MeridLogic::CDeviceManager& manager)
{
    std::vector<MeridLogic::OrganizationNode> groups;
    manager.GetOrganizationTree(groups);
    manager.AddGroup(groups.back().m_id, "Added");
    manager.MoveGroup(groups.back().m_id, groups.size() > 1 ? groups[1].m_id : -1);
    manager.RenameGroup(groups.front().m_id, "Renamed");
    std::vector<MeridLogic::RegionInfo_t> regions;
    manager.GetRegionTree(regions);
    manager.AddRegion(regions.back().m_id, "Added");
    manager.MoveRegion(regions.back().m_id, regions.size() > 1 ? regions[1].m_id : -1);
    manager.DeleteRegion(regions.back().m_id);
    std::vector<MeridLogic::EmapInfo_t> maps;
    manager.GetEmapList(maps);
    if (!maps.empty())
        manager.RemoveEmapItem(maps.front().m_id);
    manager.AddEmapItem(maps.empty() ? -1 : maps.back().m_id, groups.back().m_id, regions.back().m_id, "Added",
                        "/e/Emap_new.xml", "/e/Image_new.png");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDir().mkpath(FuzzEnv::ConfigDir() + QStringLiteral("/Organization"));
    QDir().mkpath(FuzzEnv::ConfigDir() + QStringLiteral("/MeridLogic"));
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString files[] = {QStringLiteral("Organization/Organization.xml"), QStringLiteral("MeridLogic/Region.xml"),
                             QStringLiteral("MeridLogic/Emap.xml"),
                             MeridLogic::StoreFile::BackupPathOf(QStringLiteral("MeridLogic/Emap.xml"))};
    for (int i = 0; i < pieces.size() && i < 4; ++i) {
        FuzzEnv::WriteConfig(files[i], reinterpret_cast<const uint8_t*>(pieces.at(i).constData()),
                             size_t(pieces.at(i).size()));
    }
    QStringList left;
    {
        Start first;
        Trees(first.manager);
        Change(first.manager);
        left = Trees(first.manager);
    }
    {
        Start again;
        const QStringList read = Trees(again.manager);
        if (read != left) {
            fprintf(stderr, "left:\n%s\nread again:\n%s\n", qPrintable(left.join(QLatin1Char('|'))),
                    qPrintable(read.join(QLatin1Char('|'))));
            abort();
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
