/*
 * Keeps a display mode per device id, loads and saves the modes as XML, and picks out the alarm
 * controllers to hide in a group tree. Loading also passes each entry on to the device manager
 * when there is one; setting and resetting change the map alone, so a change reaches the disk only
 * through SaveShowChannelModes. The alarm controller functions are static and do not use the map.
 */
#include "RealPlayCtrl/showchannelmodemap.h"

#include "View/Common/alarmcontrollermodels.h"

#include <QFile>
#include <pugixml.hpp>

#include "View/Common/vudevefunc.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
// Loading and saving share these names; with a changed spelling, entries already on disk would no
// longer be found.
const char kFileName[] = "ShowChannl.xml";
const char kRootName[] = "ShowChannl";
const char kEntryName[] = "ShowChannlInfo";
const char kDeviceAttribute[] = "DeviceID";
const char kModeAttribute[] = "ChannlMode";
} // namespace

ShowChannelModeMap& ShowChannelModeMap::Instance()
{
    static ShowChannelModeMap s_map;
    return s_map;
}

QString ShowChannelModeMap::FilePath()
{
    return GetConfigFilePath(QString::fromLatin1(kFileName));
}

int ShowChannelModeMap::LoadShowChannelModes()
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(FilePath()).constData(), pugi::parse_default, pugi::encoding_auto))
        return -1;
    const pugi::xml_node root = document.child(kRootName);
    if (!root)
        return -1;
    // Cleared only after both checks, and so that devices absent from the file fall back to the
    // default mode.
    m_modes.clear();
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    for (pugi::xml_node entry = root.child(kEntryName); entry; entry = entry.next_sibling(kEntryName)) {
        // A missing attribute reads as 0 and is stored like any other value; for a repeated device
        // id the last entry wins.
        const qint64 deviceId = entry.attribute(kDeviceAttribute).as_llong(0);
        const int mode = entry.attribute(kModeAttribute).as_int(0);
        m_modes.insert(deviceId, mode);
        if (manager != nullptr)
            manager->SetChannelOption(deviceId, mode == kShowBindingChannel);
    }
    return 0;
}

bool ShowChannelModeMap::SaveShowChannelModes() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    // Written so since the first release; readers detect the encoding themselves.
    declaration.append_attribute("encoding").set_value("UTF_8");
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version").set_value("1.0");
    for (auto it = m_modes.cbegin(); it != m_modes.cend(); ++it) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute(kDeviceAttribute).set_value(static_cast<long long>(it.key()));
        entry.append_attribute(kModeAttribute).set_value(it.value());
    }
    return SaveXmlWhole(document, FilePath());
}

void ShowChannelModeMap::ResetShowChannelMode(qint64 deviceId)
{
    // No entry is added for an unknown device, since GetShowChannelMode already answers
    // kShowBindingChannel for it.
    auto it = m_modes.find(deviceId);
    if (it != m_modes.end())
        it.value() = kShowBindingChannel;
}

int ShowChannelModeMap::GetShowChannelMode(qint64 deviceId) const
{
    return m_modes.value(deviceId, kShowBindingChannel);
}

void ShowChannelModeMap::SetShowChannelMode(qint64 deviceId, int mode)
{
    m_modes.insert(deviceId, mode);
}

QSet<qint64> ShowChannelModeMap::CollectAlarmControllers(MeridLogic::IDeviceManager* manager)
{
    QSet<qint64> controllers;
    if (manager == nullptr)
        return controllers;
    std::vector<int64_t> deviceIds;
    manager->GetAllDevices(deviceIds);
    for (const int64_t deviceId : deviceIds) {
        MeridLogic::IDevice* device = manager->GetDevice(deviceId);
        if (device == nullptr)
            continue;
        if (IsAlarmControllerModel(device->GetDeviceTypeName()))
            controllers.insert(deviceId);
        // Pairs with GetDevice, after the last use of the pointer; the continue above skips it
        // only for null.
        device->Release();
    }
    return controllers;
}

void ShowChannelModeMap::HideAlarmControllers(MeridComponent::GroupTreeCtrl* tree)
{
    // Without a device manager the set is empty, and the tree still gets the call.
    if (tree != nullptr)
        tree->HideNodeDevice(CollectAlarmControllers(TalClientApp().m_pDeviceManager));
}
