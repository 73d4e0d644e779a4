#include "View/wndsplitconfig.h"

#include <algorithm>
#include <vector>

#include <QFile>
#include <QString>

#include <pugixml.hpp>

#include "View/Common/vudevefunc.h"
#include "View/splitinfoxml.h"
#include "facetta/vudevefun.h"

namespace {
// Lines of the largest grid, 8 x 8.
constexpr int kMaxGridLines = 8;
// The store, its groups, their splits and the windows of a split.
constexpr int kMaxDepth = 4;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A split store is whole when it holds the three groups and every count, grid and cell is one a layout
// can have, and it declares no document type and nests no deeper than a store does; the backup copy of
// WndSplit.xml is judged the same way.
[[maybe_unused]] const bool s_wndSplitRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("WndSplit.xml"), {{}, QStringLiteral("WndSplit"),
                                     [](const QString& path) {
                                         CWndSplitConfig store;
                                         return store.LoadConfig(path.toLocal8Bit().constData());
                                     },
                                     false, kMaxDepth});
} // namespace

CWndSplitConfig::CWndSplitConfig()
{
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    for (int i = 0; i < GroupSize; ++i) {
        normalSplits[i].Zero();
        customSplits[i].Zero();
        specialSplits[i].Zero();
    }
}

bool CWndSplitConfig::LoadConfig(const char* path)
{
    if (!path)
        return false;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!Facetta::VudeveFun::IsPlainXml(bytes, kMaxDepth))
        return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node root = doc.child("WndSplit");
    if (!root)
        return false;
    const pugi::xml_node normal = root.child("NormalSplit");
    const pugi::xml_node custom = root.child("CustomSplit");
    const pugi::xml_node special = root.child("SpecialSplit");
    // All three groups or nothing: a half-read store would mix two files.
    if (!normal || !custom || !special)
        return false;

    // Read into a copy: a value out of range marks the file damaged and leaves the store as it was.
    const int counts[3] = {normal.attribute("count").as_int(0), custom.attribute("count").as_int(0),
                     special.attribute("count").as_int(0)};
    SplitInfo_t* stores[3] = {normalSplits, customSplits, specialSplits};
    std::vector<SplitInfo_t> groups;
    for (SplitInfo_t* store : stores)
        groups.insert(groups.end(), store, store + GroupSize);
    const pugi::xml_node nodes[3] = {normal, custom, special};
    for (int g = 0; g < 3; ++g) {
        if (!InRange(counts[g], 0, GroupSize) || !ReadSplitGroup(nodes[g], groups.data() + g * GroupSize))
            return false;
    }
    for (int g = 0; g < 3; ++g)
        std::copy(groups.begin() + g * GroupSize, groups.begin() + (g + 1) * GroupSize, stores[g]);
    nNormalCount = counts[0];
    nCustomCount = counts[1];
    nSpecialCount = counts[2];
    return true;
}

bool CWndSplitConfig::ReadSplitGroup(const pugi::xml_node& group, SplitInfo_t* splits)
{
    int index = 0;
    for (pugi::xml_node split = group.first_child(); split; split = split.next_sibling()) {
        if (split.type() != pugi::node_element || QLatin1String(split.name()) != QLatin1String("Split"))
            continue;
        if (index >= GroupSize)
            return false;
        SplitInfo_t& info = splits[index++];
        info.row = split.attribute("row").as_int(0);
        info.col = split.attribute("col").as_int(0);
        info.count = split.attribute("count").as_int(0);
        if (!InRange(info.row, 0, kMaxGridLines) || !InRange(info.col, 0, kMaxGridLines)
            || !InRange(info.count, 0, SplitInfo_t::MaxWindows))
            return false;
        // Position alone decides the entry; the "id" attribute is informative.
        int entry = 0;
        for (pugi::xml_node wnd = split.first_child(); wnd; wnd = wnd.next_sibling()) {
            if (wnd.type() != pugi::node_element)
                continue;
            if (entry >= SplitInfo_t::MaxWindows)
                return false;
            SplitWndInfo_t& cell = info.wnds[entry++];
            ReadSplitWndXml(wnd, cell);
            if (!InRange(cell.combine, 0, SplitInfo_t::MaxWindows - 1) || !InRange(cell.x1, 0, kMaxGridLines)
                || !InRange(cell.y1, 0, kMaxGridLines) || !InRange(cell.x2, 0, kMaxGridLines)
                || !InRange(cell.y2, 0, kMaxGridLines))
                return false;
        }
    }
    return true;
}

void CWndSplitConfig::WriteSplitGroup(pugi::xml_node& group, int count, const SplitInfo_t* splits)
{
    // Never a count past the records that exist: the file would be judged damaged when read back.
    const int records = qBound(0, count, GroupSize);
    group.append_attribute("count") = records;
    for (int i = 0; i < records; ++i)
        AppendSplitXml(group, splits[i], "1", "0");
}

bool CWndSplitConfig::SaveConfig(const char* path) const
{
    if (!path || !*path)
        return false;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("WndSplit");
    root.append_attribute("version") = "1.0";
    pugi::xml_node normal = root.append_child("NormalSplit");
    WriteSplitGroup(normal, nNormalCount, normalSplits);
    pugi::xml_node custom = root.append_child("CustomSplit");
    WriteSplitGroup(custom, nCustomCount, customSplits);
    pugi::xml_node special = root.append_child("SpecialSplit");
    WriteSplitGroup(special, nSpecialCount, specialSplits);

    return SaveXmlWhole(doc, QString::fromLocal8Bit(path));
}
