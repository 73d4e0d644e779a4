#include <algorithm>
#include <climits>

#include <pugixml.hpp>

#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/passwordscrambler.h"

namespace MeridLogic {
namespace VideoWallXml {

namespace {

void WriteSource(pugi::xml_node node, const VideoWallSource_t& source, const std::string* fileKey)
{
    node.append_attribute("valid") = source.bValid;
    node.append_attribute("ip") = source.strIP.c_str();
    node.append_attribute("port") = source.iPort;
    node.append_attribute("user") = source.strUserName.c_str();
    // Never in clear on disk or on the device.
    node.append_attribute("password") = source.strPassword.empty() ? ""
        : fileKey != nullptr ? PasswordScrambler::ScrambleWithKey(source.strPassword, *fileKey).c_str()
                             : PasswordScrambler::Scramble(source.strPassword).c_str();
    node.append_attribute("reserved") = source.iReserved;
    node.append_attribute("channel") = source.iChannel;
    node.append_attribute("stream") = source.iStreamType;
    node.append_attribute("stay") = source.iStayTime;
}

VideoWallSource_t ReadSource(const pugi::xml_node& node, const std::string* fileKey)
{
    VideoWallSource_t source;
    source.bValid = node.attribute("valid").as_bool(false);
    source.strIP = node.attribute("ip").as_string();
    source.iPort = node.attribute("port").as_int(0);
    source.strUserName = node.attribute("user").as_string();
    const std::string password = node.attribute("password").as_string();
    source.strPassword = fileKey != nullptr ? PasswordScrambler::UnscrambleWithKey(password, *fileKey)
                                            : PasswordScrambler::Unscramble(password);
    source.iReserved = node.attribute("reserved").as_int(0);
    source.iChannel = node.attribute("channel").as_int(-1);
    source.iStreamType = node.attribute("stream").as_int(0);
    source.iStayTime = node.attribute("stay").as_int(10);
    return source;
}

void WriteRect(pugi::xml_node node, const VideoWallRect_t& rect)
{
    node.append_attribute("left") = rect.left;
    node.append_attribute("top") = rect.top;
    node.append_attribute("right") = rect.right;
    node.append_attribute("bottom") = rect.bottom;
}

// The last grid line a stored wall's screens may reach, far beyond any wall: a wall's grid and each screen's
// cells stay countable, however large a damaged file's numbers.
constexpr int kLastGridLine = 1023;

int GridLine(int value)
{
    return std::max(0, std::min(value, kLastGridLine));
}

int GridSize(int value)
{
    return std::max(1, std::min(value, kLastGridLine + 1));
}

// The highest window id a stored plan may hold: the ids its screens give new windows from there on never
// run out.
constexpr int kLastStoredWindowId = INT_MAX / 2;

VideoWallRect_t ReadRect(const pugi::xml_node& node)
{
    const auto clamp = [](int v) { return std::max(0, std::min(v, kVideoWallRectUnits)); };
    VideoWallRect_t rect;
    rect.left = clamp(node.attribute("left").as_int(0));
    rect.top = clamp(node.attribute("top").as_int(0));
    rect.right = clamp(node.attribute("right").as_int(0));
    rect.bottom = clamp(node.attribute("bottom").as_int(0));
    return rect;
}

} // namespace

void WriteWall(pugi::xml_node node, const VideoWallSingleWall_t& wall)
{
    node.append_attribute("layout") = wall.iLayoutID;
    node.append_attribute("name") = wall.strName.c_str();
    node.append_attribute("enable") = wall.bEnable;
    node.append_attribute("rows") = wall.iRows;
    node.append_attribute("cols") = wall.iColumns;
    for (const VideoWallBlock_t& block : wall.vecBlocks) {
        pugi::xml_node b = node.append_child("Block");
        b.append_attribute("id") = block.strCompositeID.c_str();
        b.append_attribute("name") = block.strName.c_str();
        b.append_attribute("unitRows") = block.iUnitHeight;
        b.append_attribute("unitCols") = block.iUnitWidth;
        b.append_attribute("left") = block.iLeft;
        b.append_attribute("top") = block.iTop;
        b.append_attribute("right") = block.iRight;
        b.append_attribute("bottom") = block.iBottom;
        for (const VideoWallOutput_t& output : block.vecOutputs) {
            pugi::xml_node o = b.append_child("Output");
            o.append_attribute("name") = output.strName.c_str();
            o.append_attribute("number") = output.iOutput;
        }
    }
}

bool ReadWall(const pugi::xml_node& node, VideoWallSingleWall_t* wall)
{
    wall->iLayoutID = node.attribute("layout").as_int(-1);
    if (wall->iLayoutID < 0)
        return false;
    wall->strName = node.attribute("name").as_string();
    wall->bEnable = node.attribute("enable").as_bool(true);
    wall->iRows = GridSize(node.attribute("rows").as_int(1));
    wall->iColumns = GridSize(node.attribute("cols").as_int(1));
    wall->vecBlocks.clear();
    for (const pugi::xml_node b : node.children("Block")) {
        VideoWallBlock_t block;
        block.strCompositeID = b.attribute("id").as_string();
        block.strName = b.attribute("name").as_string();
        block.iUnitHeight = GridSize(b.attribute("unitRows").as_int(1));
        block.iUnitWidth = GridSize(b.attribute("unitCols").as_int(1));
        block.iLeft = GridLine(b.attribute("left").as_int(0));
        block.iTop = GridLine(b.attribute("top").as_int(0));
        block.iRight = std::max(block.iLeft, GridLine(b.attribute("right").as_int(block.iLeft)));
        block.iBottom = std::max(block.iTop, GridLine(b.attribute("bottom").as_int(block.iTop)));
        for (const pugi::xml_node o : b.children("Output"))
            block.vecOutputs.push_back({o.attribute("name").as_string(), o.attribute("number").as_int(0)});
        // A block without an id cannot be addressed; the grid grows to hold every block.
        if (block.strCompositeID.empty())
            continue;
        wall->iRows = std::max(wall->iRows, block.iBottom + 1);
        wall->iColumns = std::max(wall->iColumns, block.iRight + 1);
        wall->vecBlocks.push_back(block);
    }
    return true;
}

void WritePlans(pugi::xml_node node, const CVideoWallManager::Layout& layout, const std::string* fileKey)
{
    for (const CVideoWallManager::Plan& plan : layout.plans) {
        pugi::xml_node p = node.append_child("Plan");
        p.append_attribute("name") = plan.name.c_str();
        for (const CVideoWallManager::Screen& screen : plan.screens) {
            pugi::xml_node s = p.append_child("Screen");
            s.append_attribute("id") = screen.id.c_str();
            s.append_attribute("split") = screen.splitMode;
            for (const CVideoWallManager::Window& window : screen.windows) {
                pugi::xml_node w = s.append_child("Window");
                w.append_attribute("id") = window.info.iWindowID;
                w.append_attribute("z") = window.info.iZOrder;
                w.append_attribute("tour") = window.touring;
                WriteRect(w, window.info.stRect);
                for (const VideoWallSource_t& source : window.sources)
                    WriteSource(w.append_child("Source"), source, fileKey);
            }
        }
    }
    pugi::xml_node tour = node.append_child("PlanTour");
    tour.append_attribute("interval") = layout.tourInterval;
    for (const std::string& name : layout.tourNames)
        tour.append_child("Plan").append_attribute("name") = name.c_str();
}

void ReadPlans(const pugi::xml_node& node, CVideoWallManager::Layout* layout, const std::string* fileKey)
{
    layout->plans.clear();
    for (const pugi::xml_node p : node.children("Plan")) {
        CVideoWallManager::Plan plan;
        plan.name = p.attribute("name").as_string();
        if (plan.name.empty())
            continue;
        for (const pugi::xml_node s : p.children("Screen")) {
            CVideoWallManager::Screen screen;
            screen.id = s.attribute("id").as_string();
            screen.splitMode = s.attribute("split").as_int(kVideoWallFreeSplitMode);
            for (const pugi::xml_node w : s.children("Window")) {
                CVideoWallManager::Window window;
                window.info.iWindowID = w.attribute("id").as_int(0);
                if (window.info.iWindowID > kLastStoredWindowId)
                    continue;
                window.info.iZOrder = w.attribute("z").as_int(0);
                window.info.stRect = ReadRect(w);
                window.touring = w.attribute("tour").as_bool(false);
                for (const pugi::xml_node source : w.children("Source"))
                    window.sources.push_back(ReadSource(source, fileKey));
                screen.nextWindowId = std::max(screen.nextWindowId, window.info.iWindowID + 1);
                screen.windows.push_back(window);
            }
            plan.screens.push_back(screen);
        }
        layout->plans.push_back(plan);
    }
    const pugi::xml_node tour = node.child("PlanTour");
    layout->tourInterval = tour.attribute("interval").as_int(0);
    layout->tourNames.clear();
    for (const pugi::xml_node name : tour.children("Plan"))
        layout->tourNames.push_back(name.attribute("name").as_string());
}

} // namespace VideoWallXml
} // namespace MeridLogic
