#include "View/splitinfoxml.h"

#include <QtGlobal>

#include <pugixml.hpp>

void ReadSplitInfoXml(const pugi::xml_node& node, SplitInfo_t* splits, int count)
{
    if (count <= 0 || splits == nullptr)
        return;
    splits[0].Zero();
    int read = 0;
    for (pugi::xml_node split = node.child("Split"); split && read < count; split = split.next_sibling("Split")) {
        SplitInfo_t& info = splits[read++];
        info.row = split.attribute("row").as_int(0);
        info.col = split.attribute("col").as_int(0);
        info.count = split.attribute("count").as_int(0);
        // Position alone decides the entry; the "id" attribute is informative.
        int entry = 0;
        for (pugi::xml_node wnd = split.first_child(); wnd && entry < SplitInfo_t::MaxWindows;
             wnd = wnd.next_sibling()) {
            if (wnd.type() != pugi::node_element)
                continue;
            ReadSplitWndXml(wnd, info.wnds[entry++]);
        }
    }
}

void ReadSplitWndXml(const pugi::xml_node& wnd, SplitWndInfo_t& cell)
{
    cell.enable = wnd.attribute("enable").as_bool(false);
    cell.combine = wnd.attribute("combine").as_int(0);
    cell.x1 = wnd.attribute("x1").as_int(0);
    cell.y1 = wnd.attribute("y1").as_int(0);
    cell.x2 = wnd.attribute("x2").as_int(0);
    cell.y2 = wnd.attribute("y2").as_int(0);
}

void AppendSplitXml(pugi::xml_node& node, const SplitInfo_t& info, const char* enabled, const char* disabled)
{
    pugi::xml_node split = node.append_child("Split");
    split.append_attribute("row") = info.row;
    split.append_attribute("col") = info.col;
    split.append_attribute("count") = info.count;
    // A layout read from a damaged file may claim any grid; never more cells than a record holds.
    const qint64 grid = (info.row > 0 && info.col > 0) ? qint64(info.row) * info.col : 0;
    const int cells = int(qMin<qint64>(grid, SplitInfo_t::MaxWindows));
    for (int id = 0; id < cells; ++id) {
        const SplitWndInfo_t& cell = info.wnds[id];
        pugi::xml_node wnd = split.append_child("Wnd");
        wnd.append_attribute("id") = id;
        wnd.append_attribute("enable") = cell.enable ? enabled : disabled;
        wnd.append_attribute("combine") = cell.combine;
        wnd.append_attribute("x1") = cell.x1;
        wnd.append_attribute("y1") = cell.y1;
        wnd.append_attribute("x2") = cell.x2;
        wnd.append_attribute("y2") = cell.y2;
    }
}

void WriteSplitInfoXml(pugi::xml_node& node, const SplitInfo_t* splits, int count)
{
    if (splits == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        AppendSplitXml(node, splits[i], "true", "false");
}
