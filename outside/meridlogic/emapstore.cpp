#include "meridlogic/emapstore.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <pugixml.hpp>

#include "meridlogic/devicestore.h"
#include "meridlogic/storefile.h"

namespace MeridLogic {

namespace {
constexpr int64_t kDefaultNode = 1;

// A number attribute read whole: digits that a 64-bit number holds, or the fallback when it is absent.
// A number cut to fit (what a lenient read would do with "99999999999999999999") marks the file damaged.
bool ReadNumber(const pugi::xml_node& node, const char* name, int64_t fallback, int64_t* value)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    *value = QByteArray(attribute.value()).trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

bool EmapStore::Parse(const QByteArray& bytes, std::map<int64_t, EmapInfo_t>* maps, int64_t* nextId)
{
    maps->clear();
    *nextId = 1;
    pugi::xml_document document;
    const pugi::xml_node root = XmlRoot(document, bytes, "Emaps");
    if (!root)
        return false;
    std::map<int64_t, EmapInfo_t> read;
    int64_t next = 1;
    for (const pugi::xml_node node : root.children("Emap")) {
        EmapInfo_t map;
        if (!ReadNumber(node, "id", -1, &map.m_id) || map.m_id <= 0 || read.count(map.m_id) != 0
            || !ReadNumber(node, "parent", -1, &map.m_parentId)
            || !ReadNumber(node, "group", kDefaultNode, &map.m_groupId)
            || !ReadNumber(node, "region", kDefaultNode, &map.m_regionId))
            return false;
        map.m_name = node.attribute("name").as_string();
        map.m_mapPath = node.attribute("map").as_string();
        map.m_picturePath = node.attribute("picture").as_string();
        next = std::max(next, map.m_id < kNoIdLeft ? map.m_id + 1 : kNoIdLeft);
        // A parent that is not in the register was removed: a new map given its id would take its children
        // (and lose them with itself when it is deleted).
        if (map.m_parentId > 0)
            next = std::max(next, map.m_parentId < kNoIdLeft ? map.m_parentId + 1 : kNoIdLeft);
        read[map.m_id] = map;
    }
    // Identifiers of removed maps are never given again: map files and the position store may still name them.
    int64_t storedNext = 1;
    if (!ReadNumber(root, "next", 1, &storedNext) || storedNext <= 0)
        return false;
    for (auto& entry : read) {
        const auto parent = read.find(entry.second.m_parentId);
        if (parent != read.end() && parent->first != entry.first)
            parent->second.m_children.insert(entry.first);
    }
    maps->swap(read);
    *nextId = std::max(next, storedNext);
    return true;
}

QByteArray EmapStore::Text(const std::map<int64_t, EmapInfo_t>& maps, int64_t nextId)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Emaps");
    root.append_attribute("version") = "1";
    root.append_attribute("next") = static_cast<long long>(nextId);
    for (const auto& entry : maps) {
        const EmapInfo_t& map = entry.second;
        pugi::xml_node node = root.append_child("Emap");
        node.append_attribute("id") = static_cast<long long>(map.m_id);
        node.append_attribute("parent") = static_cast<long long>(map.m_parentId);
        node.append_attribute("group") = static_cast<long long>(map.m_groupId);
        node.append_attribute("region") = static_cast<long long>(map.m_regionId);
        node.append_attribute("name") = map.m_name.c_str();
        node.append_attribute("map") = map.m_mapPath.c_str();
        node.append_attribute("picture") = map.m_picturePath.c_str();
    }
    return XmlText(document);
}

DeviceListState EmapStore::Open(const QString& path, std::map<int64_t, EmapInfo_t>* maps, int64_t* nextId,
                                QString* setAside)
{
    maps->clear();
    *nextId = 1;
    const DeviceListState state = StoreFile::Open(
        path, [&](const QByteArray& bytes) { return Parse(bytes, maps, nextId); }, "E-map register", setAside);
    if (state == DeviceListStartedEmpty) {
        maps->clear();
        QByteArray damaged;
        *nextId = StoreFile::ReadWhole(*setAside, &damaged) ? SalvagedNextId(damaged) : 1;
    }
    return state;
}

std::set<int64_t> EmapStore::SalvagedIds(const QByteArray& damaged)
{
    // The device positions and map files still name the maps of the damaged register: a new map must not
    // take one of their ids, so the ids that can still be made out are passed.
    static const QRegularExpression number(QStringLiteral("\\b(?:id|next)\\s*=\\s*[\"'](\\d{1,19})[\"']"));
    std::set<int64_t> ids;
    auto matches = number.globalMatch(QString::fromLatin1(damaged));
    while (matches.hasNext()) {
        bool ok = false;
        const int64_t id = matches.next().captured(1).toLongLong(&ok);
        if (ok && id > 0)
            ids.insert(id);
    }
    return ids;
}

int64_t EmapStore::SalvagedNextId(const QByteArray& damaged)
{
    const std::set<int64_t> ids = SalvagedIds(damaged);
    if (ids.empty())
        return 1;
    const int64_t highest = *ids.rbegin();
    return highest < kNoIdLeft ? highest + 1 : kNoIdLeft;
}

int64_t EmapStore::LowestFreeId(const std::map<int64_t, EmapInfo_t>& maps, const std::set<int64_t>& named)
{
    std::set<int64_t> others = named;
    for (const auto& entry : maps) {
        if (entry.second.m_parentId > 0)
            others.insert(entry.second.m_parentId);
    }
    int64_t candidate = 1;
    auto map = maps.begin();
    auto other = others.begin();
    // Both are in ascending order: walk them together until an id neither holds.
    while (candidate < kNoIdLeft) {
        while (map != maps.end() && map->first < candidate)
            ++map;
        while (other != others.end() && *other < candidate)
            ++other;
        const bool taken = (map != maps.end() && map->first == candidate) || (other != others.end() && *other == candidate);
        if (!taken)
            return candidate;
        ++candidate;
    }
    return 0;
}

bool EmapStore::Save(const QString& path, const std::map<int64_t, EmapInfo_t>& maps, int64_t nextId)
{
    return StoreFile::Save(
        path, Text(maps, nextId),
        [&maps](const QByteArray& written) {
            std::map<int64_t, EmapInfo_t> readBack;
            int64_t readNext = 1;
            return Parse(written, &readBack, &readNext) && readBack.size() == maps.size();
        },
        "E-map register");
}

QString EmapStore::StateText(DeviceListState state, const QString& setAside)
{
    const QString path = QDir::toNativeSeparators(setAside);
    switch (state) {
    case DeviceListRestored:
        return QCoreApplication::translate("MeridLogic", "The e-map list could not be read. It was kept as %1, "
                                                         "and the e-maps were restored from its backup copy.")
            .arg(path);
    case DeviceListStartedEmpty:
        return QCoreApplication::translate("MeridLogic", "The e-map list could not be read and has no usable "
                                                         "backup copy. It was kept as %1; the e-map list starts "
                                                         "empty, and the device positions on its maps are kept.")
            .arg(path);
    case DeviceListNotSetAside:
        return QCoreApplication::translate("MeridLogic", "The e-map list %1 could not be read. Changes to the "
                                                         "e-maps are not saved until the file is mended or "
                                                         "removed.")
            .arg(path);
    default:
        return QString();
    }
}

} // namespace MeridLogic
