#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

namespace OrbSdk {

// Message kind of the intelligent module's heat-map answers.
const int ORBSDK_MSG_HEATMAP_DATA = 506;

// Result code of a heat-map answer when the login holds no right on the channel.
const int32_t kHeatMapNoRight = 2;

// Answer to QueryHeatMapData (ORBSDK_MSG_HEATMAP_DATA): nResult 0 with the grid of the period (width and
// height 0 when the device holds no record in it), 2 no right, -1 the device did not answer. pGrid points to
// nWidth x nHeight bytes, rows packed from the top row of the scene, one heat value each; the message owns
// them and they are valid while the message lives (a receiver copies what it keeps after the callback).
class QueryHeatMapDataMsg : public ORBSDKCBMessage
{
public:
    QueryHeatMapDataMsg() = default;
    QueryHeatMapDataMsg(const QueryHeatMapDataMsg&) = delete;
    QueryHeatMapDataMsg& operator=(const QueryHeatMapDataMsg&) = delete;
    ~QueryHeatMapDataMsg() override = default;

    // Takes the cells as this message's own.
    void SetGrid(std::vector<unsigned char> cells, uint32_t width, uint32_t height);

    char szChannel[64] = {};    // 32: the channel identifier asked for
    int64_t nBegin = 0;         // 96: the period asked for, seconds since 1970 (UTC)
    int64_t nEnd = 0;           // 104
    int32_t nReserved[5] = {};  // 112
    uint32_t nWidth = 0;        // 132: grid width in cells
    uint32_t nHeight = 0;       // 136: grid height in cells
    unsigned char* pGrid = nullptr;  // 144

private:
    std::vector<unsigned char> m_cells;  // what pGrid points to
};

} // namespace OrbSdk
