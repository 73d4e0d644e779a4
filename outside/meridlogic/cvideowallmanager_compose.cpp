// Walls composed by the client: a new wall of a wall device, a changed wall, and the screen numbers shown on
// the wall's screens. A decoder's walls stay the module's own (the client writes them into its wall file when
// the answer arrives); a controller's go back to the device at once.
#include <algorithm>
#include <set>

#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/meridlogicevents.h"

namespace MeridLogic {

namespace {

// The wall's grid grows to hold every screen.
void FitGrid(VideoWallSingleWall_t& wall)
{
    wall.iRows = 1;
    wall.iColumns = 1;
    for (const VideoWallBlock_t& block : wall.vecBlocks) {
        wall.iRows = std::max(wall.iRows, block.iBottom + 1);
        wall.iColumns = std::max(wall.iColumns, block.iRight + 1);
    }
}

// A screen of the wall as the device takes it: at least one cell per screen, a non-negative extent.
void Normalise(VideoWallBlock_t& block)
{
    block.iUnitHeight = std::max(1, block.iUnitHeight);
    block.iUnitWidth = std::max(1, block.iUnitWidth);
    block.iLeft = std::max(0, block.iLeft);
    block.iTop = std::max(0, block.iTop);
    block.iRight = std::max(block.iLeft, block.iRight);
    block.iBottom = std::max(block.iTop, block.iBottom);
}

} // namespace

void CVideoWallManager::NameNewScreensLocked(const WallDevice& device, VideoWallSingleWall_t& wall)
{
    std::set<std::string> taken;
    for (const Layout& layout : device.layouts) {
        if (layout.wall.iLayoutID == wall.iLayoutID)
            continue;
        for (const VideoWallBlock_t& block : layout.wall.vecBlocks)
            taken.insert(block.strCompositeID);
    }
    for (const VideoWallBlock_t& block : wall.vecBlocks)
        taken.insert(block.strCompositeID);
    int next = 1;
    for (VideoWallBlock_t& block : wall.vecBlocks) {
        if (!block.strCompositeID.empty())
            continue;
        while (taken.count(std::to_string(next)))
            ++next;
        block.strCompositeID = std::to_string(next);
        taken.insert(block.strCompositeID);
    }
}

int CVideoWallManager::GetSingleWall(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall)
{
    return GetVideoWallInfo(deviceId, layoutId, wall);
}

int CVideoWallManager::AddVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallAddedEvent>();
    event->m_deviceId = deviceId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (device && !wall.vecBlocks.empty()) {
            int layoutId = 0;
            for (const Layout& layout : device->layouts)
                layoutId = std::max(layoutId, layout.wall.iLayoutID + 1);
            Layout layout;
            layout.wall = wall;
            layout.wall.iDevID = deviceId;
            layout.wall.iLayoutID = layoutId;
            for (VideoWallBlock_t& block : layout.wall.vecBlocks) {
                Normalise(block);
                block.strCompositeID.clear();
            }
            NameNewScreensLocked(*device, layout.wall);
            FitGrid(layout.wall);
            device->layouts.push_back(layout);
            BuildScreensLocked(*device, check);
            WriteBackLocked(*device);
            KeepScreensLocked(*device);
            event->m_layoutId = layoutId;
            event->m_wallData = layout.wall;
            ok = true;
        }
    }
    Answer(event, EventVideoWallAdded, ok);
    return 0;
}

int CVideoWallManager::ModifyVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall, bool layoutChanged)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallModifiedEvent>();
    event->m_deviceId = deviceId;
    event->m_wallData = wall;
    event->m_deleteSchemes = layoutChanged;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        Layout* layout = device ? FindLayout(*device, wall.iLayoutID) : nullptr;
        if (layout && !wall.vecBlocks.empty()) {
            VideoWallSingleWall_t changed = wall;
            changed.iDevID = deviceId;
            for (size_t i = 0; i < changed.vecBlocks.size(); ++i) {
                Normalise(changed.vecBlocks[i]);
                // An unchanged layout keeps its screens (and what they show); a new one gets new screens.
                const bool keep = !layoutChanged && i < layout->wall.vecBlocks.size();
                changed.vecBlocks[i].strCompositeID = keep ? layout->wall.vecBlocks[i].strCompositeID : std::string();
            }
            if (layoutChanged) {
                for (const std::string& id : LayoutScreens(*layout))
                    device->screens.erase(id);
                layout->plans.clear();
                layout->tourNames.clear();
                layout->tourInterval = 0;
                layout->tourRunning = false;
                layout->shownPlan.clear();
                ++layout->tourRun;
            }
            layout->wall = changed;
            NameNewScreensLocked(*device, layout->wall);
            FitGrid(layout->wall);
            BuildScreensLocked(*device, check);
            WriteBackLocked(*device);
            KeepScreensLocked(*device);
            event->m_wallData = layout->wall;
            event->m_deleteSuccess = layoutChanged;
            ok = true;
        }
    }
    Answer(event, EventVideoWallModified, ok);
    return 0;
}

int CVideoWallManager::SetScreenIdVisible(int64_t deviceId, bool show)
{
    const DeviceCheck check = Check(deviceId);
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    if (!ReadyLocked(deviceId, check))
        return -1;
    m_screenIdsShown[deviceId] = show;
    return 0;
}

bool CVideoWallManager::ScreenIdsShown(int64_t deviceId)
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    const auto it = m_screenIdsShown.find(deviceId);
    return it != m_screenIdsShown.end() && it->second;
}

} // namespace MeridLogic
