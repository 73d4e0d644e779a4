#include "meridlogic/cvideowallmanager.h"

namespace MeridLogic {

namespace {
// Cells of a block, row by row.
int CellCount(const VideoWallBlock_t& block)
{
    const int columns = block.iRight - block.iLeft + 1;
    const int rows = block.iBottom - block.iTop + 1;
    return columns > 0 && rows > 0 ? columns * rows : 0;
}
} // namespace

int CVideoWallManager::SetScreenPower(int64_t deviceId, int layoutId, const std::string& screen, int cell, bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    Layout* layout = FindLayoutLocked(deviceId, layoutId);
    if (!layout)
        return -1;
    bool found = false;
    for (const VideoWallBlock_t& block : layout->wall.vecBlocks) {
        if (!screen.empty() && block.strCompositeID != screen)
            continue;
        const int cells = CellCount(block);
        if (cell >= cells || cell < -1 || (cell >= 0 && screen.empty()))
            return -1;
        std::vector<bool>& off = layout->screenOff[block.strCompositeID];
        off.resize(static_cast<size_t>(cells), false);
        for (int i = 0; i < cells; ++i) {
            if (cell == -1 || cell == i)
                off[static_cast<size_t>(i)] = !on;
        }
        found = true;
    }
    if (!found)
        return -1;
    m_powerCommands.push_back({deviceId, layoutId, screen, cell, on});
    return 0;
}

std::vector<CVideoWallManager::ScreenPowerCommand> CVideoWallManager::ScreenPowerCommands()
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    return m_powerCommands;
}

int CVideoWallManager::GetScreenPower(int64_t deviceId, int layoutId, const std::string& screen, int cell)
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    Layout* layout = FindLayoutLocked(deviceId, layoutId);
    if (!layout)
        return -1;
    for (const VideoWallBlock_t& block : layout->wall.vecBlocks) {
        if (block.strCompositeID != screen)
            continue;
        if (cell < 0 || cell >= CellCount(block))
            return -1;
        const auto off = layout->screenOff.find(screen);
        const bool isOff = off != layout->screenOff.end() && static_cast<size_t>(cell) < off->second.size()
                           && off->second[static_cast<size_t>(cell)];
        return isOff ? 0 : 1;
    }
    return -1;
}

} // namespace MeridLogic
