// The intelligent module's heat maps: the device of the channel sums where persons stood over the period;
// the answer comes on the module's thread.
#include <cstring>
#include <memory>
#include <utility>

#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkheatmapmsg.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// How long a device takes to sum a period's heat map.
const int kHeatMapDelayMs = 40;
const int32_t kNoAnswer = -1;
} // namespace

void QueryHeatMapDataMsg::SetGrid(std::vector<unsigned char> cells, uint32_t width, uint32_t height)
{
    m_cells = std::move(cells);
    const bool whole = !m_cells.empty() && size_t(width) * size_t(height) == m_cells.size();
    nWidth = whole ? width : 0;
    nHeight = whole ? height : 0;
    pGrid = whole ? m_cells.data() : nullptr;
}

int CORBSDKIntelligent::QueryHeatMapData(const char* channelId, uint32_t begin, uint32_t end)
{
    if (Refuses(channelId))
        return -1;
    auto reply = std::make_shared<QueryHeatMapDataMsg>();
    reply->nMsgType = ORBSDK_MSG_HEATMAP_DATA;
    std::strncpy(reply->szChannel, channelId, sizeof reply->szChannel - 1);
    reply->nBegin = begin;
    reply->nEnd = end;
    reply->nResult = kNoAnswer;
    std::string serial;
    int channel = 0;
    if (Resolve(channelId, &serial, &channel)) {
        std::vector<unsigned char> cells;
        reply->nResult = Sim::Site::Instance()->QueryHeatMap(serial, channel, begin, end, &cells);
        if (reply->nResult == 0)
            reply->SetGrid(std::move(cells), Sim::kHeatMapWidth, Sim::kHeatMapHeight);
    }
    Hub().Post(reply, kHeatMapDelayMs);
    return 0;
}

} // namespace OrbSdk
