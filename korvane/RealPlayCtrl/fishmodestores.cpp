#include "RealPlayCtrl/fishmodestores.h"

#include <QFile>
#include <pugixml.hpp>

#include "View/Common/vudevefunc.h"
#include "wkl/dprintlog.h"

namespace {
const char* const kRootName = "FisheyeInitInfo";
const char* const kRootVersion = "1.13.0";
const char* const kCameraName = "CameraInfo";
const char* const kModeName = "DisplayMode";
const char* const kRegionName = "FishInitParam";

const char* ModeFileName(int installType)
{
    switch (installType) {
    case 0:
        return "FishInitWallInfo.xml";
    case 1:
        return "FishInitTopInfo.xml";
    case 2:
        return "FishInitTerraInfo.xml";
    default:
        return nullptr;
    }
}

// The next sibling that is an element, whatever its name (text between elements is not one).
pugi::xml_node NextElement(pugi::xml_node node)
{
    node = node.next_sibling();
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

void AppendMode(pugi::xml_node camera, int runningId, int displayMode, const FishModeInfo& info)
{
    pugi::xml_node mode = camera.append_child(kModeName);
    mode.append_attribute("id").set_value(runningId);
    mode.append_attribute("Mode").set_value(displayMode);
    mode.append_attribute("circularOffset").set_value(info.circularOffset);
    mode.append_attribute("panoramaOffset").set_value(info.panoramaOffset);
    mode.append_attribute("useRegionParam").set_value(info.useRegionParam);
    for (int i = 0; i < FishModeInfo::kRegionCount; ++i) {
        const FishRegionParam& region = info.regions[i];
        pugi::xml_node param = mode.append_child(kRegionName);
        param.append_attribute("id").set_value(i);
        param.append_attribute("x").set_value(region.x);
        param.append_attribute("y").set_value(region.y);
        param.append_attribute("hAngle").set_value(region.hAngle);
        param.append_attribute("vAngle").set_value(region.vAngle);
        param.append_attribute("available").set_value(region.available);
    }
}

// One DisplayMode element; false when it has no FishInitParam. The id attributes are not read: the
// entries follow document order, and only the first nine count.
bool ReadMode(pugi::xml_node mode, FishModeInfo& info)
{
    info = FishModeInfo();
    info.circularOffset = mode.attribute("circularOffset").as_int(0);
    info.panoramaOffset = mode.attribute("panoramaOffset").as_int(0);
    info.useRegionParam = mode.attribute("useRegionParam").as_int(0);
    pugi::xml_node param = mode.child(kRegionName);
    if (!param)
        return false;
    for (int i = 0; param && i < FishModeInfo::kRegionCount; ++i, param = NextElement(param)) {
        FishRegionParam& region = info.regions[i];
        region.x = param.attribute("x").as_int(0);
        region.y = param.attribute("y").as_int(0);
        region.hAngle = param.attribute("hAngle").as_int(0);
        region.vAngle = param.attribute("vAngle").as_int(0);
        region.available = param.attribute("available").as_int(0);
    }
    return true;
}

// The display modes of one CameraInfo element. False when the camera is damaged (no DisplayMode, a
// DisplayMode without FishInitParam, or no usable display mode at all): it is then left out whole, so a
// damaged entry never replaces good parameters. A display mode outside 0 to 14 is skipped (and also
// counts as damage), so garbage never reaches the store and the next write.
bool ReadCamera(pugi::xml_node camera, std::map<int, FishModeInfo>& modes, bool& skippedMode)
{
    modes.clear();
    skippedMode = false;
    pugi::xml_node mode = camera.child(kModeName);
    if (!mode)
        return false;
    for (; mode; mode = NextElement(mode)) {
        FishModeInfo info;
        if (!ReadMode(mode, info))
            return false;
        const int displayMode = mode.attribute("Mode").as_int(0);
        if (displayMode < 0 || displayMode >= kFishDisplayModeCount) {
            skippedMode = true;
            continue;
        }
        modes[displayMode] = info;
    }
    return !modes.empty();
}
} // namespace

QString FishModeStores::ModeFilePath(int installType)
{
    const char* name = ModeFileName(installType);
    return name ? QStringLiteral("./") + QLatin1String(name) : QString();
}

bool FishModeStores::WriteFisheyeModeInfo(int installType) const
{
    const FishModeStore* store = Store(installType);
    if (!store) {
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "QRealPlayFunction::WriteFisheyeModeInfo", "", 6,
                                        "Save Fisheye Init File Failed, install mode = %d", installType);
        return false;
    }

    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version").set_value(kRootVersion);

    for (const auto& [cameraId, modes] : *store) {
        pugi::xml_node camera = root.append_child(kCameraName);
        camera.append_attribute("CameraID").set_value(cameraId.c_str());
        int runningId = 0;
        for (const auto& [displayMode, info] : modes)
            AppendMode(camera, runningId++, displayMode, info);
    }

    const QString path = ModeFilePath(installType);
    if (!SaveXmlWhole(document, path)) {
        // The caller goes on either way: the next read finds the old file or none.
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "QRealPlayFunction::WriteFisheyeModeInfo", "", 6,
                                        "Save Fisheye Init File [%s] refused by the disk",
                                        QFile::encodeName(path).constData());
    }
    return true;
}

bool FishModeStores::ReadFisheyeModeInfo(int installType)
{
    FishModeStore* store = Store(installType);
    if (!store) {
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "QRealPlayFunction::ReadFisheyeModeInfo", "", 6,
                                        "Read Fisheye Init File Failed, install mode = %d", installType);
        return false;
    }

    pugi::xml_document document;
    const QByteArray path = QFile::encodeName(ModeFilePath(installType));
    if (!document.load_file(path.constData(), pugi::parse_default))
        return false;
    const pugi::xml_node root = document.child(kRootName);
    pugi::xml_node camera = root.child(kCameraName);
    if (!camera)
        return false;

    // A damaged camera costs only its own entry: the cameras after it are still read, so the next write
    // (which rewrites the file from the store) cannot drop them.
    bool whole = true;
    for (; camera; camera = NextElement(camera)) {
        std::map<int, FishModeInfo> modes;
        bool skippedMode = false;
        if (!ReadCamera(camera, modes, skippedMode)) {
            whole = false;
            continue;
        }
        if (skippedMode)
            whole = false;
        (*store)[camera.attribute("CameraID").as_string("")] = std::move(modes);
    }
    return whole;
}

FishModeStore* FishModeStores::Store(int installType)
{
    return installType >= 0 && installType < kFishInstallTypeCount ? &m_stores[installType] : nullptr;
}

const FishModeStore* FishModeStores::Store(int installType) const
{
    return installType >= 0 && installType < kFishInstallTypeCount ? &m_stores[installType] : nullptr;
}

bool FishModeStores::IsEmpty() const
{
    for (const FishModeStore& store : m_stores) {
        if (!store.empty())
            return false;
    }
    return true;
}

FishModeInfo FishModeStores::Find(int installType, const std::string& cameraId, int displayMode) const
{
    const FishModeStore* store = Store(installType);
    if (!store)
        return FishModeInfo();
    const auto camera = store->find(cameraId);
    if (camera == store->end())
        return FishModeInfo();
    const auto mode = camera->second.find(displayMode);
    return mode == camera->second.end() ? FishModeInfo() : mode->second;
}

void FishModeStores::Put(int installType, const std::string& cameraId, int displayMode, const FishModeInfo& info)
{
    if (FishModeStore* store = Store(installType))
        (*store)[cameraId][displayMode] = info;
}
