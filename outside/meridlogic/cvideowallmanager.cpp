/*
 * Keeps the video walls of decoders and controllers: their layouts, screens, windows, sources,
 * plans and tours. A command takes a DeviceCheck first, then locks m_wallMutex, lets ReadyLocked
 * seed and build the device, changes the state and reports through an event; an int of 0 therefore
 * mostly means that the event tells the outcome. Walls and plans of decoders go to two files,
 * those of controllers back to the device, and what the screens show is kept as a plan of its own.
 * Tours run as delayed steps that check a run number before acting.
 */
#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/passwordscrambler.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simdevicestate.h"
#include "sim/simdispatcher.h"
#include "sim/simsite.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {
// The section of a wall device's own state with what its screens show, kept as one plan of that name.
const char kScreenSection[] = "Screens";
const char kShownScreensPlan[] = "shown";

// The tiles of a screen split into count windows, row by row.
std::vector<VideoWallRect_t> TileRects(int count)
{
    // Five windows give 3 columns, as the root of 5 rounds up, and (5 + 3 - 1) / 3 = 2 rows, so
    // the sixth place stays free. The max keeps both divisors at 1 or more for a count of 0, which
    // yields no tiles.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
    const int rows = std::max(1, (count + columns - 1) / columns);
    std::vector<VideoWallRect_t> rects;
    for (int i = 0; i < count; ++i) {
        const int r = i / columns;
        const int c = i % columns;
        VideoWallRect_t rect;
        rect.left = kVideoWallRectUnits * c / columns;
        // The right edge of a column is computed by the same formula as the left edge of the next,
        // so rounding leaves neither gap nor overlap between tiles. Rows work the same way.
        rect.right = kVideoWallRectUnits * (c + 1) / columns;
        rect.top = kVideoWallRectUnits * r / rows;
        rect.bottom = kVideoWallRectUnits * (r + 1) / rows;
        rects.push_back(rect);
    }
    return rects;
}

// Edges may lie on the border of the screen, but a rectangle needs a positive width and height;
// left equal to right is refused.
bool ValidRect(const VideoWallRect_t& rect)
{
    const auto in = [](int v) { return v >= 0 && v <= kVideoWallRectUnits; };
    return in(rect.left) && in(rect.top) && in(rect.right) && in(rect.bottom) && rect.left < rect.right
        && rect.top < rect.bottom;
}

std::vector<VideoWallZOrder_t> ZOrders(const CVideoWallManager::Screen& screen)
{
    std::vector<VideoWallZOrder_t> order;
    for (const CVideoWallManager::Window& window : screen.windows)
        order.push_back({window.info.iWindowID, window.info.iZOrder});
    return order;
}

// Renumbers the stacking 1..n in the present order, so values never run away.
void NormaliseZ(CVideoWallManager::Screen& screen)
{
    // Pointers are sorted and not the windows, because the position in screen.windows has a
    // meaning of its own: SetSplitMode keeps tile i by that position.
    std::vector<CVideoWallManager::Window*> sorted;
    for (CVideoWallManager::Window& window : screen.windows)
        sorted.push_back(&window);
    // Stable, so windows with equal values keep the order they have in the list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->info.iZOrder < b->info.iZOrder;
    });
    // Values 4, 9 and 1000003 become 1, 2 and 3.
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->info.iZOrder = static_cast<int32_t>(i + 1);
}

QString PathText(const char* path, bool utf8)
{
    const QString text = utf8 ? QString::fromUtf8(path) : QString::fromLocal8Bit(path);
    // Load and save both pass their path through here, so the text that KeepIfLeftLocked stores is
    // the text SaveUnlessKept looks for. A difference in slashes would otherwise let a save
    // through.
    return QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Read also covers a missing file. SetAside means the old file was moved out of the way and a new
// one may be written; LeftInPlace means it is still there and saving to that path has to be
// blocked.
enum class FileRead { Read, SetAside, LeftInPlace };

// A file that does not parse, or whose root is not the one every save writes, is set aside under a dated
// name (earlier set-aside copies stay) rather than read as empty and overwritten by the next save, and the
// operator is told. A missing file reads as empty.
FileRead LoadDocument(const QString& path, const char* root, pugi::xml_document* document)
{
    QFile file(path);
    if (!file.exists())
        return FileRead::Read;
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Perhaps whole, only not readable now: kept where it is, and never saved over.
        WKL_ERROR("Video-wall file %s cannot be opened", path.toUtf8().constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "MeridLogic", "The video-wall file %1 could not be opened. What it holds is not shown, and changes to "
                          "it are not saved until it can be read.")
                                         .arg(shown));
        return FileRead::LeftInPlace;
    }
    const QByteArray bytes = file.readAll();
    // A read error counts like a parse error, so half a file is not taken for the whole one.
    const bool parsed = file.error() == QFileDevice::NoError
        && document->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    file.close();
    // Well-formed XML with a foreign root is treated as damaged too; otherwise the loaders would
    // find no devices in it and a later save would replace it.
    if (parsed && document->document_element().name() == std::string(root))
        return FileRead::Read;
    // The loaders walk the document whatever the result was, so remains of a failed parse have to
    // go first.
    document->reset();
    const QString aside = Facetta::DamagedStores::SetAside(path);
    if (aside.isEmpty()) {
        WKL_ERROR("Video-wall file %s cannot be read and cannot be set aside", path.toUtf8().constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "MeridLogic", "The video-wall file %1 could not be read and could not be set aside. What it holds "
                          "is not shown, and changes to it are not saved until the file is mended or removed.")
                                         .arg(shown));
        // The same outcome as for a file that cannot be opened: the caller puts the path into
        // m_keptFiles, and saves to it are refused.
        return FileRead::LeftInPlace;
    }
    WKL_ERROR("Video-wall file %s cannot be read; set aside as %s", path.toUtf8().constData(),
              aside.toUtf8().constData());
    Facetta::DamagedStores::Note(QCoreApplication::translate(
        "MeridLogic", "The video-wall file %1 could not be read and has no usable backup copy. It was kept as %2, "
                      "and the client starts it afresh.")
                                     .arg(shown, QDir::toNativeSeparators(aside)));
    return FileRead::SetAside;
}

} // namespace

CVideoWallManager::CVideoWallManager(Sim::Dispatcher* dispatcher)
    : CLogicModule(dispatcher)
    , m_dispatcher(dispatcher)
{
}

CVideoWallManager::~CVideoWallManager()
{
    // Pending tour steps find nothing to do once the walls are gone.
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    m_devices.clear();
}

// Takes a snapshot of what the device manager and the site say about a device. The callers take it
// before they lock m_wallMutex, so the device manager is not asked under that lock. For an unknown
// device the defaults come back, and ReadyLocked decides by the known field.
CVideoWallManager::DeviceCheck CVideoWallManager::Check(int64_t deviceId)
{
    DeviceCheck check;
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    if (!devices || devices->GetDeviceInfo(deviceId, info) != 0)
        return check;
    check.known = true;
    check.online = devices->IsDeviceOnline(deviceId);
    check.type = devices->GetDeviceType(deviceId);
    check.serial = info.m_serialNumber;
    check.bound = devices->IsDecoderBound(deviceId);
    check.address = info.m_address;
    check.port = info.m_port;
    // A negative channel count is taken as no inputs, which makes SourceAllowed refuse the
    // device's local inputs.
    check.localInputs = std::max(0, devices->GetChannelCount(deviceId, ChannelVideo));
    Sim::DeviceRecord record;
    // The split modes come from the site's record; if the serial is not found there, the list
    // keeps its default and SetSplitMode has nothing from it to allow.
    if (Sim::Site::Instance()->FindBySerial(check.serial, &record))
        check.splitCaps = record.splitCaps;
    return check;
}

// Restricts sources of stream type 5 to the wall device itself: address and port must be its own
// and the channel one of its inputs, so 4 inputs allow channels 0 to 3. Other types pass
// unchecked, and so does an invalid source, which the callers use for showing nothing.
bool CVideoWallManager::SourceAllowed(const VideoWallSource_t& source, const DeviceCheck& check)
{
    if (!source.bValid || source.iStreamType != 5)
        return true;
    return source.strIP == check.address && source.iPort == check.port && source.iChannel >= 0
        && source.iChannel < check.localInputs;
}

// Fills the layouts from the wall text the site holds for this serial. LoadVideoWalls marks its
// devices as seeded, so walls read from the client's file are not replaced here for a decoder.
void CVideoWallManager::SeedLocked(WallDevice& device, const DeviceCheck& check, bool fromDevice)
{
    device.type = check.type;
    device.serial = check.serial;
    // A decoder keeps the walls the module holds (seeded once from the site); a controller's walls and
    // plans are what the device says at every reload.
    if (device.seeded && (check.type == 7 || !fromDevice))
        return;
    pugi::xml_document document;
    std::vector<Layout> layouts;
    const std::string xml = Sim::Site::Instance()->WallXml(check.serial);
    // The stored text is a row of VideoWall elements without a common root, as WriteBackLocked
    // prints them, so it is wrapped in one to form a single document.
    if (document.load_string(("<Walls>" + xml + "</Walls>").c_str())) {
        for (const pugi::xml_node node : document.child("Walls").children("VideoWall")) {
            Layout layout;
            if (!VideoWallXml::ReadWall(node, &layout.wall))
                continue;
            // Plans of a decoder are skipped here, because they come from the plan file through
            // LoadVideoWallPlans or ReadyLocked.
            if (check.type != 7)
                VideoWallXml::ReadPlans(node, &layout);
            // A running plan tour goes on across a reload.
            if (const Layout* old = FindLayout(device, layout.wall.iLayoutID)) {
                layout.tourRunning = old->tourRunning;
                layout.tourIndex = old->tourIndex;
                layout.shownPlan = old->shownPlan;
                // The run number has to come along: the step already scheduled carries the old
                // number and would quit if the fresh layout started at another one.
                layout.tourRun = old->tourRun;
            }
            layouts.push_back(layout);
        }
    }
    device.layouts = layouts;
    device.seeded = true;
}

// Rebuilds the screen map from the blocks of all layouts. A screen known before is taken over with
// its windows, sources and tours, a new block gets a fresh screen, and screens whose block has
// gone are left out when the new map replaces the old.
void CVideoWallManager::BuildScreensLocked(WallDevice& device, const DeviceCheck& check)
{
    std::map<std::string, Screen> screens;
    for (Layout& layout : device.layouts) {
        for (const VideoWallBlock_t& block : layout.wall.vecBlocks) {
            const auto old = device.screens.find(block.strCompositeID);
            if (old != device.screens.end()) {
                screens[block.strCompositeID] = old->second;
                continue;
            }
            Screen screen;
            screen.id = block.strCompositeID;
            // Other devices, including a bound decoder, start with no windows and the default mode
            // of Screen; their windows come from OpenWindowsAt or a plan.
            if (check.type == 7 && !check.bound) {
                // A split decoder's output always shows its tiles; it starts with one.
                screen.splitMode = 1;
                Window tile;
                tile.info.iWindowID = screen.nextWindowId++;
                tile.info.iZOrder = 1;
                tile.info.stRect = TileRects(1).front();
                screen.windows.push_back(tile);
            }
            screens[block.strCompositeID] = screen;
        }
    }
    device.screens = screens;
}

// The gate in front of wall commands: returns null for a device that is unknown, offline or of no
// wall type, and otherwise completes it step by step. Layouts have to exist before plans can be
// attached and screens built, and the screens before the kept picture can be shown. The pointer
// leads into m_devices, so use it only while m_wallMutex is held.
CVideoWallManager::WallDevice* CVideoWallManager::ReadyLocked(int64_t deviceId, const DeviceCheck& check)
{
    if (!check.known || !check.online || !IsWallType(check.type))
        return nullptr;
    WallDevice& device = m_devices[deviceId];
    if (!device.seeded)
        SeedLocked(device, check, true);
    if (!device.built) {
        for (Layout& layout : device.layouts) {
            // Plans read before their wall was known wait in m_filePlans under device and layout
            // id.
            const auto planned = m_filePlans.find({deviceId, layout.wall.iLayoutID});
            if (planned != m_filePlans.end()) {
                layout.plans = planned->second.plans;
                layout.tourInterval = planned->second.tourInterval;
                layout.tourNames = planned->second.tourNames;
                // Taken out once handed over, since SaveVideoWallPlans writes both the layouts and
                // m_filePlans and would otherwise write the wall's plans twice.
                m_filePlans.erase(planned);
            }
        }
        // Asked before the screens are built. After the wall file was read again the old screens
        // are still there, and the kept picture must not be put over what they show now.
        const bool fresh = device.screens.empty();
        BuildScreensLocked(device, check);
        device.built = true;
        if (fresh)
            ShowKeptScreensLocked(deviceId, device);
    }
    // Refreshed at each use, because WriteBackLocked and KeepScreensLocked address the device by
    // the serial stored here and WriteBackLocked also decides by the type.
    device.type = check.type;
    device.serial = check.serial;
    for (Layout& layout : device.layouts)
        layout.wall.iDevID = deviceId;
    return &device;
}

CVideoWallManager::Layout* CVideoWallManager::FindLayout(WallDevice& device, int layoutId)
{
    for (Layout& layout : device.layouts) {
        if (layout.wall.iLayoutID == layoutId)
            return &layout;
    }
    return nullptr;
}

// Looks only in m_devices, without an online check and without creating an entry, so
// LoadVideoWallPlans can give plans to the walls of an offline decoder.
CVideoWallManager::Layout* CVideoWallManager::FindLayoutLocked(int64_t deviceId, int layoutId)
{
    const auto device = m_devices.find(deviceId);
    return device != m_devices.end() ? FindLayout(device->second, layoutId) : nullptr;
}

// Window ids count per screen, so the screen's id is needed as well. onScreen may be null and is
// set only when the window is found.
CVideoWallManager::Window* CVideoWallManager::FindWindow(WallDevice& device, const std::string& screen, int windowId,
                                                         Screen** onScreen)
{
    const auto it = device.screens.find(screen);
    if (it == device.screens.end())
        return nullptr;
    for (Window& window : it->second.windows) {
        if (window.info.iWindowID == windowId) {
            if (onScreen)
                *onScreen = &it->second;
            return &window;
        }
    }
    return nullptr;
}

CVideoWallManager::Window* CVideoWallManager::ReadyWindowLocked(int64_t deviceId, const DeviceCheck& check,
                                                                const std::string& screen, int windowId,
                                                                Screen** onScreen)
{
    WallDevice* device = ReadyLocked(deviceId, check);
    return device ? FindWindow(*device, screen, windowId, onScreen) : nullptr;
}

// The common frame for commands on one window: check, lock, find the window, run the step, then
// keep the screens if changes is true. The step runs under m_wallMutex and should decide on
// refusal before it alters anything, as nothing is rolled back when it returns false.
bool CVideoWallManager::OnReadyWindow(int64_t deviceId, const std::string& screenId, int windowId,
                                      const std::function<bool(Window&, Screen&, const DeviceCheck&)>& step,
                                      bool changes)
{
    const DeviceCheck check = Check(deviceId);
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    WallDevice* device = ReadyLocked(deviceId, check);
    Screen* screen = nullptr;
    Window* window = device ? FindWindow(*device, screenId, windowId, &screen) : nullptr;
    // The refusal is asked for last, and only for a changing command on a window that exists, so
    // queries and wrong ids do not use it up.
    if (!window || (changes && Sim::Site::Instance()->TakeWallChangeRefusal(check.serial)))
        return false;
    if (!step(*window, *screen, check))
        return false;
    if (changes)
        KeepScreensLocked(*device);
    return true;
}

// Returns a copy of the ids in block order, which is also the order of the scenes in
// GetCurrentScene and of the screens in a saved plan.
std::vector<std::string> CVideoWallManager::LayoutScreens(const Layout& layout) const
{
    std::vector<std::string> ids;
    for (const VideoWallBlock_t& block : layout.wall.vecBlocks)
        ids.push_back(block.strCompositeID);
    return ids;
}

// Tells the device its walls as one text, replacing the former one. It has to be called after a
// change to layouts or plans, as a controller is read back from this text at the next reload and
// would otherwise lose the change.
void CVideoWallManager::WriteBackLocked(const WallDevice& device)
{
    // A decoder's plans are the module's own (the plan file); its walls are told to the device as well, so
    // that a wall deleted or composed stays so when the client's wall file does not say.
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Walls");
    for (const Layout& layout : device.layouts) {
        pugi::xml_node node = root.append_child("VideoWall");
        VideoWallXml::WriteWall(node, layout.wall);
        if (device.type != 7)
            VideoWallXml::WritePlans(node, layout);
    }
    std::ostringstream text;
    // Prints the walls one after the other without the root, the form that SeedLocked expects.
    for (const pugi::xml_node node : root.children())
        node.print(text, "", pugi::format_raw);
    Sim::Site::Instance()->SetWallXml(device.serial, text.str());
}

// Stores what all screens show in the device's state under its serial. ReadyLocked brings it back
// when the screens are first built, so commands that change windows, sources or modes have to call
// this before they release the lock.
void CVideoWallManager::KeepScreensLocked(const WallDevice& device)
{
    // The screens as one plan of their own: the plan file's form, sources and tours included.
    Layout shown;
    Plan plan;
    plan.name = kShownScreensPlan;
    for (const auto& screen : device.screens)
        plan.screens.push_back(screen.second);
    shown.plans.push_back(plan);
    pugi::xml_document document;
    VideoWallXml::WritePlans(document.append_child("Shown"), shown);
    std::ostringstream text;
    // Only the Plan elements are stored; ShowKeptScreensLocked puts the Shown root back around
    // them.
    for (const pugi::xml_node node : document.child("Shown").children("Plan"))
        node.print(text, "", pugi::format_raw);
    Sim::DeviceStateStore::Instance()->Write(device.serial, kScreenSection, text.str());
}

void CVideoWallManager::ShowKeptScreensLocked(int64_t deviceId, WallDevice& device)
{
    std::string xml;
    pugi::xml_document document;
    // Without a kept picture, or with one that does not parse, the screens stay as
    // BuildScreensLocked made them.
    if (!Sim::DeviceStateStore::Instance()->Read(device.serial, kScreenSection, &xml)
        || !document.load_string(("<Shown>" + xml + "</Shown>").c_str()))
        return;
    Layout shown;
    VideoWallXml::ReadPlans(document.child("Shown"), &shown);
    for (const Plan& plan : shown.plans) {
        // Goes through ApplyPlanLocked, so screens that are no longer part of a wall are skipped
        // and windows saved as touring start again from their first source.
        if (plan.name == kShownScreensPlan)
            ApplyPlanLocked(deviceId, device, plan);
    }
}

// ---- answers -------------------------------------------------------------------------------------------

void CVideoWallManager::AnswerWindow(int64_t deviceId, const std::string& screen, int windowId, int32_t eventId, bool ok)
{
    auto event = WindowEvent<VideoWallWindowEvent>(deviceId, screen, windowId);
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerFlag(int64_t deviceId, const std::string& screen, int windowId, int32_t eventId,
                                   bool flag, bool ok)
{
    auto event = WindowEvent<VideoWallWindowFlagEvent>(deviceId, screen, windowId);
    event->m_flag = flag;
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerLayout(int64_t deviceId, int layoutId, int32_t eventId, bool enable, bool ok)
{
    auto event = ObserverHub::Make<VideoWallLayoutEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    event->m_enable = enable;
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerPlanName(int64_t deviceId, int layoutId, int32_t eventId, const std::string& name,
                                       const std::string& newName, bool ok)
{
    auto event = ObserverHub::Make<VideoWallPlanNameEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    event->m_planName = name;
    event->m_newName = newName;
    Answer(event, eventId, ok);
}

void CVideoWallManager::AnswerPlanCycle(int64_t deviceId, int layoutId, const Layout* layout, bool ok)
{
    auto event = ObserverHub::Make<VideoWallPlanCycleEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    // Without a layout the name and the flag keep their defaults, and ok tells the receiver that
    // they mean nothing.
    if (layout) {
        event->m_planName = layout->shownPlan;
        event->m_enable = layout->tourRunning;
    }
    Answer(event, EventVideoWallPlanCycleChanged, ok);
}

// ---- files ---------------------------------------------------------------------------------------------

int CVideoWallManager::LoadVideoWalls(const char* path)
{
    // A null path is refused before any event is posted. For other paths the event follows in each
    // case and repeats the outcome given by the return value.
    if (!path)
        return -1;
    pugi::xml_document document;
    const QString file = PathText(path, false);
    const FileRead read = LoadDocument(file, "VideoWalls", &document);
    const bool ok = read == FileRead::Read;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        // Runs for each outcome: a file left in place blocks later saves, and a file that was read
        // or set aside lifts an earlier block.
        KeepIfLeftLocked(file, read == FileRead::LeftInPlace);
        for (const pugi::xml_node node : document.child("VideoWalls").children("Device")) {
            // A missing or negative id skips the device, since -1 stands for no device.
            const int64_t deviceId = node.attribute("id").as_llong(-1);
            if (deviceId < 0)
                continue;
            WallDevice& device = m_devices[deviceId];
            // The file has no type attribute; SaveVideoWalls writes nothing but devices of type 7,
            // so that type is put back here.
            device.type = 7;
            device.serial = node.attribute("serial").as_string();
            std::vector<Layout> layouts;
            for (const pugi::xml_node wall : node.children("VideoWall")) {
                Layout layout;
                if (!VideoWallXml::ReadWall(wall, &layout.wall))
                    continue;
                // A layout is addressed by its id: a second wall of the same id could be neither shown nor
                // changed, and its empty plans would take the place of the first one's at the next read.
                if (std::any_of(layouts.begin(), layouts.end(),
                                [&](const Layout& read) { return read.wall.iLayoutID == layout.wall.iLayoutID; }))
                    continue;
                layout.wall.iDevID = deviceId;
                // Read again while the library runs (the page opened anew): what the decoder shows and
                // plays goes on.
                if (const Layout* old = FindLayout(device, layout.wall.iLayoutID)) {
                    // The whole old layout is taken over, with plans, tour and run number, and
                    // only the wall record comes from the file.
                    const VideoWallSingleWall_t wallRecord = layout.wall;
                    layout = *old;
                    layout.wall = wallRecord;
                }
                layouts.push_back(layout);
            }
            // Replaces the list, so walls of this device that are no longer in the file disappear.
            // Devices the file does not mention keep theirs.
            device.layouts = layouts;
            // The screens are built when the device is first asked for while online.
            device.seeded = true;
            // Makes ReadyLocked run its build once more, which adds screens for new blocks and
            // drops those of removed ones while known screens go on.
            device.built = false;
        }
    }
    auto event = ObserverHub::Make<VideoWallEvent>();
    Answer(event, EventVideoWallsLoaded, ok);
    return ok ? 0 : -1;
}

// Works before and after LoadVideoWalls: plans whose wall is known go straight into its layout,
// the others wait in m_filePlans. Unlike the wall file, no event reports the result, so the return
// value is the sole answer.
int CVideoWallManager::LoadVideoWallPlans(const char* utf8Path)
{
    if (!utf8Path)
        return -1;
    pugi::xml_document document;
    const QString file = PathText(utf8Path, true);
    const FileRead read = LoadDocument(file, "VideoWallPlans", &document);
    const bool ok = read == FileRead::Read;
    // SaveVideoWallPlans takes its key from the same call. Reading and writing have to use the
    // same one, or the file would not fit its own reader.
    const std::string fileKey = PasswordScrambler::InstallationKey();
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    KeepIfLeftLocked(file, read == FileRead::LeftInPlace);
    for (const pugi::xml_node node : document.child("VideoWallPlans").children("Device")) {
        const int64_t deviceId = node.attribute("id").as_llong(-1);
        for (const pugi::xml_node wall : node.children("Wall")) {
            Layout plans;
            VideoWallXml::ReadPlans(wall, &plans, &fileKey);
            const int layoutId = wall.attribute("layout").as_int(-1);
            Layout* layout = FindLayoutLocked(deviceId, layoutId);
            if (layout) {
                // The plans from the file replace those held in memory for this wall; they are not
                // merged.
                layout->plans = plans.plans;
                layout->tourInterval = plans.tourInterval;
                layout->tourNames = plans.tourNames;
            } else {
                m_filePlans[{deviceId, layoutId}] = plans;
            }
        }
    }
    return ok ? 0 : -1;
}

int CVideoWallManager::SaveVideoWalls(const char* path)
{
    if (!path || !*path)
        return -1;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("VideoWalls");
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        for (const auto& entry : m_devices) {
            // Controllers are left out, as their walls are read from the device and
            // WriteBackLocked returns them there.
            if (entry.second.type != 7)
                continue;
            pugi::xml_node node = root.append_child("Device");
            node.append_attribute("id") = static_cast<long long>(entry.first);
            node.append_attribute("serial") = entry.second.serial.c_str();
            for (const Layout& layout : entry.second.layouts)
                VideoWallXml::WriteWall(node.append_child("VideoWall"), layout.wall);
        }
    }
    // The document is complete before the file is touched. A path that is blocked in m_keptFiles
    // gives -1, like a failed write.
    return SaveUnlessKept(document, PathText(path, false)) ? 0 : -1;
}

int CVideoWallManager::SaveVideoWallPlans(const char* utf8Path)
{
    if (!utf8Path || !*utf8Path)
        return -1;
    const std::string fileKey = PasswordScrambler::InstallationKey();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("VideoWallPlans");
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        std::map<int64_t, pugi::xml_node> nodes;
        // Gives one Device element per id, made at first use. A device with wall 1 in m_devices
        // and wall 2 still in m_filePlans thus gets a single element with two Wall children.
        const auto deviceNode = [&](int64_t deviceId) {
            auto it = nodes.find(deviceId);
            if (it == nodes.end()) {
                pugi::xml_node node = root.append_child("Device");
                node.append_attribute("id") = static_cast<long long>(deviceId);
                it = nodes.emplace(deviceId, node).first;
            }
            return it->second;
        };
        for (const auto& entry : m_devices) {
            if (entry.second.type != 7)
                continue;
            for (const Layout& layout : entry.second.layouts) {
                pugi::xml_node wall = deviceNode(entry.first).append_child("Wall");
                wall.append_attribute("layout") = layout.wall.iLayoutID;
                VideoWallXml::WritePlans(wall, layout, &fileKey);
            }
        }
        // Plans of walls whose device has not been seen since the start are kept as they were read.
        for (const auto& entry : m_filePlans) {
            pugi::xml_node wall = deviceNode(entry.first.first).append_child("Wall");
            wall.append_attribute("layout") = entry.first.second;
            VideoWallXml::WritePlans(wall, entry.second, &fileKey);
        }
    }
    return SaveUnlessKept(document, PathText(utf8Path, true)) ? 0 : -1;
}

void CVideoWallManager::KeepIfLeftLocked(const QString& path, bool left)
{
    if (left)
        m_keptFiles.insert(path.toStdString());
    else
        m_keptFiles.erase(path.toStdString());
}

// The last gate before a file is overwritten. The lock is held through the write, so two threads
// saving walls do not write at the same time, and other wall commands wait for the disk meanwhile.
bool CVideoWallManager::SaveUnlessKept(const pugi::xml_document& document, const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    if (m_keptFiles.count(path.toStdString()) > 0) {
        WKL_ERROR("Video-wall file %s is not saved: it could not be read and is left as it is",
                  path.toUtf8().constData());
        return false;
    }
    return WriteXmlWhole(document, path);
}

// ---- walls ---------------------------------------------------------------------------------------------

int CVideoWallManager::ReloadVideoWall(int64_t deviceId)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (device) {
            // For a decoder this changes nothing in its layouts, as it is seeded by now, and the
            // reload just rebuilds the screens. A controller's layouts are read anew from the
            // device.
            SeedLocked(*device, check, true);
            for (Layout& layout : device->layouts)
                layout.wall.iDevID = deviceId;
            BuildScreensLocked(*device, check);
            ok = true;
        }
    }
    auto event = ObserverHub::Make<VideoWallEvent>();
    event->m_deviceId = deviceId;
    Answer(event, EventVideoWallReloaded, ok);
    return 0;
}

int CVideoWallManager::GetWallStatus(int64_t deviceId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallStatusEvent>();
    event->m_deviceId = deviceId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        // A wall device without walls still answers with success and an empty list; failure means
        // that the device is not ready.
        if (WallDevice* device = ReadyLocked(deviceId, check)) {
            for (const Layout& layout : device->layouts)
                event->m_statusData.push_back({layout.wall.iLayoutID, layout.wall.bEnable});
            ok = true;
        }
    }
    Answer(event, EventVideoWallStatusReported, ok);
    return 0;
}

int CVideoWallManager::DeleteVideoWall(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        if (WallDevice* device = ReadyLocked(deviceId, check)) {
            for (auto it = device->layouts.begin(); it != device->layouts.end(); ++it) {
                if (it->wall.iLayoutID != layoutId)
                    continue;
                ++it->tourRun;
                // The ids come from the layout, so the screens have to be removed before the
                // layout itself is erased.
                for (const std::string& id : LayoutScreens(*it))
                    device->screens.erase(id);
                device->layouts.erase(it);
                ok = true;
                // The loop has to end here, because erase has made the iterator invalid.
                break;
            }
            if (ok) {
                // Both records have to follow: the walls as the device knows them and the picture
                // of the remaining screens.
                WriteBackLocked(*device);
                KeepScreensLocked(*device);
            }
        }
    }
    AnswerLayout(deviceId, layoutId, EventVideoWallDeleted, false, ok);
    return 0;
}

int CVideoWallManager::EnableVideoWall(int64_t deviceId, int layoutId, bool enable)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            // Only the wall record changes, so the device is told but the kept screens are not
            // written.
            layout->wall.bEnable = enable;
            WriteBackLocked(*device);
            ok = true;
        }
    }
    AnswerLayout(deviceId, layoutId, EventVideoWallEnabled, enable, ok);
    return 0;
}

int CVideoWallManager::ClearAllWindows(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            for (const std::string& id : LayoutScreens(*layout)) {
                Screen& screen = device->screens[id];
                // In free mode the windows themselves go, and with them their tours: a step still
                // pending finds no window and ends.
                if (screen.splitMode == kVideoWallFreeSplitMode) {
                    screen.windows.clear();
                } else {
                    // The tiles of a split screen stay; they only lose what they show.
                    for (Window& window : screen.windows) {
                        StopTour(window);
                        window.sources.clear();
                        // The shown source has to be reset along with the list, since scenes
                        // report stSource and not the list.
                        window.info.stSource = VideoWallSource_t();
                        window.audio = false;
                    }
                }
            }
            KeepScreensLocked(*device);
            ok = true;
        }
    }
    AnswerLayout(deviceId, layoutId, EventVideoWallWindowsCleared, false, ok);
    return 0;
}

int CVideoWallManager::GetCurrentScene(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallScenesEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            // Reports one scene per block of the wall, with the windows in list order. What is on
            // top is told by iZOrder and not by the position.
            for (const std::string& id : LayoutScreens(*layout)) {
                const Screen& screen = device->screens[id];
                VideoWallScene_t scene;
                scene.strCompositeID = id;
                scene.bFreeMode = screen.splitMode == kVideoWallFreeSplitMode;
                for (const Window& window : screen.windows)
                    scene.vecWindows.push_back(window.info);
                event->m_scenesData.push_back(scene);
            }
            ok = true;
        }
    }
    Answer(event, EventVideoWallScenesReported, ok);
    return 0;
}

int CVideoWallManager::GetSplitCaps(int64_t deviceId, const std::string& screen)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallSplitCapsEvent>();
    event->m_deviceId = deviceId;
    event->m_compositeId = screen;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (device && device->screens.count(screen)) {
            // The modes belong to the device and are the same for its screens; the screen id only
            // has to exist.
            event->m_capsData = check.splitCaps;
            ok = true;
        }
    }
    Answer(event, EventVideoWallSplitCapsReported, ok);
    return 0;
}

// Sets how a screen is divided. A decoder that is not bound takes the modes of its splitCaps,
// where the mode is also the number of tiles; any other wall device accepts
// kVideoWallFreeSplitMode alone and keeps its windows.
int CVideoWallManager::SetSplitMode(int64_t deviceId, const std::string& screenId, int mode)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        const bool split = check.type == 7 && !check.bound;
        const bool allowed = split ? std::find(check.splitCaps.begin(), check.splitCaps.end(), mode)
                                         != check.splitCaps.end()
                                   : mode == kVideoWallFreeSplitMode;
        if (device && device->screens.count(screenId) && allowed) {
            Screen& screen = device->screens[screenId];
            if (split) {
                // Re-tiled: tile i keeps what tile i showed.
                std::vector<Window> old = screen.windows;
                screen.windows.clear();
                screen.nextWindowId = 1;
                const std::vector<VideoWallRect_t> rects = TileRects(mode);
                for (size_t i = 0; i < rects.size(); ++i) {
                    Window tile;
                    if (i < old.size()) {
                        tile = old[i];
                        // Re-tiling ends the tour of a tile but keeps its sources and the one it
                        // shows, so the tour has to be enabled again by hand.
                        StopTour(tile);
                        tile.touring = false;
                    }
                    // Ids are given anew from 1, so a tile's id is its position plus one, and ids
                    // known from the former split do not carry over.
                    tile.info.iWindowID = screen.nextWindowId++;
                    tile.info.iZOrder = static_cast<int32_t>(i + 1);
                    tile.info.stRect = rects[i];
                    screen.windows.push_back(tile);
                }
            }
            screen.splitMode = mode;
            KeepScreensLocked(*device);
            ok = true;
        }
    }
    auto event = ObserverHub::Make<VideoWallSplitModeEvent>();
    event->m_deviceId = deviceId;
    event->m_compositeId = screenId;
    event->m_splitMode = mode;
    Answer(event, EventVideoWallSplitModeSet, ok);
    return 0;
}

// ---- windows -------------------------------------------------------------------------------------------

int CVideoWallManager::OpenWindowsAt(int64_t deviceId, const std::string& screenId, const std::vector<int>& replace,
                                     const std::vector<VideoWallRect_t>& rects)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallWindowsOpenedEvent>();
    event->m_deviceId = deviceId;
    event->m_compositeId = screenId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        // One bad rectangle refuses the whole request before any window is touched, and an empty
        // list is refused too.
        const bool valid = !rects.empty() && std::all_of(rects.begin(), rects.end(), ValidRect);
        if (device && device->screens.count(screenId) && valid) {
            Screen& screen = device->screens[screenId];
            // The first rectangles continue the replaced windows (same id, source and tour, a new place);
            // replaced windows beyond the rectangles close, the other rectangles are new windows.
            std::vector<Window*> continued;
            // With windows 2 and 5 to replace and one rectangle, window 2 moves there and window 5
            // closes. With window 2 and three rectangles, window 2 takes the first and two windows
            // are opened. Ids not on the screen are skipped and not reported back.
            for (const int id : replace) {
                const auto it = std::find_if(screen.windows.begin(), screen.windows.end(),
                                             [id](const Window& w) { return w.info.iWindowID == id; });
                if (it == screen.windows.end())
                    continue;
                event->m_replacedData.push_back(id);
                if (event->m_replacedData.size() > rects.size()) {
                    StopTour(*it);
                    screen.windows.erase(it);
                }
            }
            // A second pass, because erase moves the windows behind it in the vector. Pointers
            // taken in the first loop could lead to the wrong window by now.
            for (size_t i = 0; i < event->m_replacedData.size() && i < rects.size(); ++i) {
                const int id = event->m_replacedData[i];
                for (Window& window : screen.windows)
                    if (window.info.iWindowID == id)
                        continued.push_back(&window);
            }
            // Continued and new windows are stacked above all others, in the order of the
            // rectangles.
            int32_t top = 0;
            for (const Window& window : screen.windows)
                top = std::max(top, window.info.iZOrder);
            for (Window* window : continued) {
                window->info.iZOrder = ++top;
                // The number of windows reported so far is the index of the next rectangle: the
                // first continued window takes rects[0], the second rects[1].
                window->info.stRect = rects[event->m_windowsData.size()];
                event->m_windowsData.push_back(window->info);
            }
            for (size_t i = continued.size(); i < rects.size(); ++i) {
                Window window;
                // The new windows follow after the loop over the pointers has ended, since
                // push_back may move the vector's contents.
                window.info.iWindowID = screen.nextWindowId++;
                window.info.iZOrder = ++top;
                window.info.stRect = rects[i];
                screen.windows.push_back(window);
                event->m_windowsData.push_back(window.info);
            }
            KeepScreensLocked(*device);
            ok = true;
        }
    }
    Answer(event, EventVideoWallWindowsOpened, ok);
    return 0;
}

int CVideoWallManager::CloseWindow(int64_t deviceId, const std::string& screenId, int windowId)
{
    // The step erases the very window it was handed, so nothing may use that reference afterwards.
    // OnReadyWindow keeps to this and goes on with the device alone.
    const bool ok =
        OnReadyWindow(deviceId, screenId, windowId, [windowId](Window&, Screen& screen, const DeviceCheck&) {
            screen.windows.erase(std::remove_if(screen.windows.begin(), screen.windows.end(),
                                                [windowId](const Window& w) { return w.info.iWindowID == windowId; }),
                                 screen.windows.end());
            return true;
        });
    AnswerWindow(deviceId, screenId, windowId, EventVideoWallWindowClosed, ok);
    return 0;
}

int CVideoWallManager::MoveWindow(int64_t deviceId, const std::string& screenId, int windowId,
                                  const VideoWallRect_t* rect)
{
    if (!rect)
        return -1;
    auto event = WindowEvent<VideoWallWindowMovedEvent>(deviceId, screenId, windowId);
    // The event starts with the wanted place and is corrected if the step refuses the move. If the
    // window is not found at all, the wanted place stays in it and ok is false.
    event->m_rectData = *rect;
    const bool ok =
        OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen& screen, const DeviceCheck&) {
            // Tiles of a split screen do not move.
            if (screen.splitMode != kVideoWallFreeSplitMode || !ValidRect(*rect)) {
                event->m_rectData = window.info.stRect;  // where it stays
                return false;
            }
            window.info.stRect = *rect;
            return true;
        });
    Answer(event, EventVideoWallWindowMoved, ok);
    return 0;
}

int CVideoWallManager::RaiseWindow(int64_t deviceId, const std::string& screenId, int windowId)
{
    auto event = WindowEvent<VideoWallZOrderEvent>(deviceId, screenId, windowId);
    const bool ok =
        OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen& screen, const DeviceCheck&) {
            // A value above the others for the moment, which NormaliseZ turns into the highest
            // rank. With ranks 1, 2 and 3, raising the first gives 1000003, 2 and 3, and then 3, 1
            // and 2.
            window.info.iZOrder = static_cast<int32_t>(screen.windows.size()) + 1000000;
            NormaliseZ(screen);
            // All windows are reported, since raising one shifts the ranks of others as well.
            event->m_orderData = ZOrders(screen);
            return true;
        });
    Answer(event, EventVideoWallWindowRaised, ok);
    return 0;
}

int CVideoWallManager::LowerWindow(int64_t deviceId, const std::string& screenId, int windowId)
{
    auto event = WindowEvent<VideoWallZOrderEvent>(deviceId, screenId, windowId);
    const bool ok =
        OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen& screen, const DeviceCheck&) {
            // Below the ranks from 1 upwards that normalising gives, so this window ends at 1 and
            // those that were beneath it move up by one.
            window.info.iZOrder = -1000000;
            NormaliseZ(screen);
            event->m_orderData = ZOrders(screen);
            return true;
        });
    Answer(event, EventVideoWallWindowLowered, ok);
    return 0;
}

// ---- sources and tours -----------------------------------------------------------------------------------

void CVideoWallManager::StopTour(Window& window)
{
    window.touring = false;
    // The number marks one run of the tour. A scheduled step cannot be taken back, but it carries
    // the number of its run and does nothing when the window has moved on to another.
    ++window.tourRun;
}

// Marks the window as touring and schedules the change to the next source; also used by TourStep
// to go on. A restart counts as a new run, so a step from before does not come on top of the new
// one.
void CVideoWallManager::StartTourLocked(int64_t deviceId, const std::string& screen, Window& window)
{
    ++window.tourRun;
    window.touring = true;
    // The window stays marked as touring with a single source, so SetWindowSourceList can start
    // the steps when a longer list arrives.
    if (window.sources.size() < 2)
        return;  // nothing to move on to
    if (window.current >= window.sources.size())
        window.current = 0;
    // Each source has its own stay in seconds; zero or less is raised to one second, which keeps
    // the tour from spinning without a pause.
    const int stay = std::max(1, window.sources[window.current].iStayTime);
    const uint64_t run = window.tourRun;
    const int windowId = window.info.iWindowID;
    // Ids are captured and not the window, because the window may have been moved in memory or
    // closed before the step runs.
    m_hub.Run(stay * 1000, [this, deviceId, screen, windowId, run] { TourStep(deviceId, screen, windowId, run); });
}

// Runs later from m_hub and takes nothing for granted: device, window, run number and list are
// looked up again under the lock. If one of them no longer fits, the step ends silently and
// schedules nothing.
void CVideoWallManager::TourStep(int64_t deviceId, std::string screen, int windowId, uint64_t run)
{
    auto event = WindowEvent<VideoWallSourceEvent>(deviceId, screen, windowId);
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        const auto device = m_devices.find(deviceId);
        Window* window = device != m_devices.end() ? FindWindow(device->second, screen, windowId) : nullptr;
        if (!window || window->tourRun != run || !window->touring || window->sources.size() < 2)
            return;
        // With three sources the index goes 0, 1, 2 and back to 0.
        window->current = (window->current + 1) % window->sources.size();
        window->info.stSource = window->sources[window->current];
        event->m_sourceData = window->info.stSource;
        // Schedules the next step for the stay of the source just shown. The lock is released
        // before the event is delivered, so this step does not hold it while observers react.
        StartTourLocked(deviceId, screen, *window);
    }
    // Delivered now, on this thread: the tour's own step is the news.
    m_hub.Deliver(event.get(), LogicEventNotify, EventVideoWallWindowTourSourceChanged, 0,
                  static_cast<int32_t>(sizeof(VideoWallSourceEvent)));
}

int CVideoWallManager::SetWindowSource(int64_t deviceId, const std::string& screenId, int windowId,
                                       const VideoWallSource_t* source)
{
    if (!source)
        return -1;
    auto event = WindowEvent<VideoWallSourceEvent>(deviceId, screenId, windowId);
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck& check) {
        // Asked before the tour is stopped, so a refused source leaves the window as it was.
        if (!SourceAllowed(*source, check))
            return false;
        // One source replaces the whole list, so there is nothing left to tour. An invalid source
        // is accepted and leaves the window empty.
        StopTour(window);
        window.sources.clear();
        if (source->bValid)
            window.sources.push_back(*source);
        window.current = 0;
        window.info.stSource = source->bValid ? *source : VideoWallSource_t();
        event->m_sourceData = window.info.stSource;
        return true;
    });
    Answer(event, EventVideoWallWindowSourceBound, ok);
    return 0;
}

int CVideoWallManager::ClearWindowSources(int64_t deviceId, const std::string& screenId, int windowId)
{
    // Clearing an empty window succeeds too, and it is written to the kept screens like any other
    // change.
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [this](Window& window, Screen&, const DeviceCheck&) {
        StopTour(window);
        window.sources.clear();
        window.current = 0;
        window.info.stSource = VideoWallSource_t();
        return true;
    });
    AnswerWindow(deviceId, screenId, windowId, EventVideoWallWindowSourcesCleared, ok);
    return 0;
}

int CVideoWallManager::GetWindowSourceList(int64_t deviceId, const std::string& screenId, int windowId)
{
    auto event = WindowEvent<VideoWallSourceListEvent>(deviceId, screenId, windowId);
    // Passing false for changes makes this a pure query: it takes no refusal and writes no state.
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck&) {
        event->m_sourcesData = window.sources;
        return true;
    }, false);
    Answer(event, EventVideoWallWindowSourcesReported, ok);
    return 0;
}

int CVideoWallManager::SetWindowSourceList(int64_t deviceId, const std::string& screenId, int windowId,
                                           const std::vector<VideoWallSource_t>& sources)
{
    auto event = WindowEvent<VideoWallSourceListEvent>(deviceId, screenId, windowId);
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck& check) {
        // All or nothing: one source that is not allowed refuses the list before the old one is
        // touched. Invalid entries pass this test and are left out when the list is copied.
        const bool allowed = std::all_of(sources.begin(), sources.end(),
                                         [&](const VideoWallSource_t& source) { return SourceAllowed(source, check); });
        if (!allowed)
            return false;
        const bool touring = window.touring;
        window.sources.clear();
        for (const VideoWallSource_t& source : sources) {
            if (source.bValid)
                window.sources.push_back(source);
        }
        window.current = 0;
        // The window shows the first source at once, or nothing if no valid one was given.
        window.info.stSource = window.sources.empty() ? VideoWallSource_t() : window.sources.front();
        // A running tour starts over on the new list.
        if (touring)
            StartTourLocked(deviceId, screenId, window);
        event->m_sourcesData = window.sources;
        return true;
    });
    Answer(event, EventVideoWallWindowTourListSet, ok);
    return 0;
}

// Switching off succeeds even if no tour runs. Switching on needs at least one source, and on a
// running tour it starts the stay of the present source over.
int CVideoWallManager::EnableWindowTour(int64_t deviceId, const std::string& screenId, int windowId, bool enable)
{
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck&) {
        if (!enable) {
            StopTour(window);
            return true;
        }
        if (window.sources.empty())
            return false;
        StartTourLocked(deviceId, screenId, window);
        return true;
    });
    AnswerFlag(deviceId, screenId, windowId, EventVideoWallWindowTourEnabled, enable, ok);
    return 0;
}

int CVideoWallManager::GetWindowTourStatus(int64_t deviceId, const std::string& screenId, int windowId)
{
    bool touring = false;
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck&) {
        touring = window.touring;
        return true;
    }, false);
    AnswerFlag(deviceId, screenId, windowId, EventVideoWallWindowCycleChanged, touring, ok);
    return 0;
}

int CVideoWallManager::GetWindowWorkMode(int64_t deviceId, const std::string& screenId, int windowId)
{
    auto event = WindowEvent<VideoWallWindowModeEvent>(deviceId, screenId, windowId);
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck&) {
        event->m_workMode = window.workMode;
        return true;
    }, false);
    Answer(event, EventVideoWallWindowModeReported, ok);
    return 0;
}

int CVideoWallManager::SetWindowWorkMode(int64_t deviceId, const std::string& screenId, int windowId, int mode)
{
    auto event = WindowEvent<VideoWallWindowModeEvent>(deviceId, screenId, windowId);
    event->m_workMode = mode;
    const bool ok = OnReadyWindow(deviceId, screenId, windowId, [&](Window& window, Screen&, const DeviceCheck&) {
        if (mode != 1 && mode != 2) {
            // A refused mode is answered with the one in force, so the receiver can put its
            // display back. Accepted are 1 and 2.
            event->m_workMode = window.workMode;
            return false;
        }
        window.workMode = mode;
        return true;
    });
    Answer(event, EventVideoWallWindowModeSet, ok);
    return 0;
}

int CVideoWallManager::GetWindowAudioStatus(int64_t deviceId, const std::string& screenId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallAudioListEvent>();
    event->m_deviceId = deviceId;
    event->m_compositeId = screenId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (device && device->screens.count(screenId)) {
            // Answers for the whole screen, so a screen without windows gives success and an empty
            // list.
            for (const Window& window : device->screens[screenId].windows)
                event->m_audioData.push_back({window.info.iWindowID, window.audio});
            ok = true;
        }
    }
    Answer(event, EventVideoWallWindowAudioReported, ok);
    return 0;
}

int CVideoWallManager::SetWindowAudio(int64_t deviceId, const std::string& screenId, int windowId, bool on)
{
    const bool ok =
        OnReadyWindow(deviceId, screenId, windowId, [on](Window& window, Screen& screen, const DeviceCheck&) {
            // One sound per screen: the screen's output plays one window's audio.
            if (on) {
                // Clearing all windows first covers the one being switched on as well, as its flag
                // is set right after. Switching off leaves the other windows alone.
                for (Window& other : screen.windows)
                    other.audio = false;
            }
            window.audio = on;
            return true;
        });
    AnswerFlag(deviceId, screenId, windowId, EventVideoWallWindowAudioSet, on, ok);
    return 0;
}

// ---- plans ---------------------------------------------------------------------------------------------

void CVideoWallManager::ApplyPlanLocked(int64_t deviceId, WallDevice& device, const Plan& plan)
{
    // Puts saved screens in place of the live ones. Screens the plan does not name stay as they
    // are, and named ones that no wall has any more are skipped. The callers that want the result
    // to outlast a restart call KeepScreensLocked themselves.
    for (const Screen& saved : plan.screens) {
        const auto it = device.screens.find(saved.id);
        if (it == device.screens.end())
            continue;
        for (Window& window : it->second.windows)
            StopTour(window);
        Screen screen = saved;
        // The counter must not fall back: with 4 in the plan and 9 on the live screen, the next
        // window gets 9.
        screen.nextWindowId = std::max(saved.nextWindowId, it->second.nextWindowId);
        for (Window& window : screen.windows) {
            // A plan brings windows, places and source lists, but playback starts afresh: first
            // source, work mode 1 and no sound, whatever was in force when it was saved.
            window.current = 0;
            window.info.stSource = window.sources.empty() ? VideoWallSource_t() : window.sources.front();
            window.workMode = 1;
            window.audio = false;
            window.tourRun = 0;
        }
        // The tours are started on the stored copy afterwards, because StartTourLocked changes the
        // window it is given and those changes have to land in the live screen.
        it->second = screen;
        for (Window& window : it->second.windows) {
            if (window.touring)
                StartTourLocked(deviceId, it->first, window);
        }
    }
}

int CVideoWallManager::GetPlanNames(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallPlanListEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            for (const Plan& plan : layout->plans)
                event->m_namesData.push_back(plan.name);
            ok = true;
        }
    }
    Answer(event, EventVideoWallPlanNamesLoaded, ok);
    return 0;
}

int CVideoWallManager::GetPlanTourStatus(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    WallDevice* device = ReadyLocked(deviceId, check);
    Layout* layout = device ? FindLayout(*device, layoutId) : nullptr;
    // Answered under the lock, because AnswerPlanCycle still reads the layout through the pointer.
    AnswerPlanCycle(deviceId, layoutId, layout, layout != nullptr);
    return 0;
}

int CVideoWallManager::LoadPlan(int64_t deviceId, int layoutId, const std::string& name)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            for (const Plan& plan : layout->plans) {
                if (plan.name == name) {
                    ApplyPlanLocked(deviceId, *device, plan);
                    // Loading a plan changes the picture and not the list of plans, so the screens
                    // are kept while nothing is written back to the device's walls.
                    KeepScreensLocked(*device);
                    ok = true;
                    break;
                }
            }
        }
    }
    AnswerLayout(deviceId, layoutId, EventVideoWallPlanLoaded, false, ok);
    return 0;
}

int CVideoWallManager::SavePlan(int64_t deviceId, int layoutId, const std::string& name)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        Layout* layout = device ? FindLayout(*device, layoutId) : nullptr;
        // A plan is found by its name, so an empty one is refused.
        if (layout && !name.empty()) {
            Plan plan;
            plan.name = name;
            for (const std::string& id : LayoutScreens(*layout))
                plan.screens.push_back(device->screens[id]);
            // Saving under a listed name replaces that plan.
            const auto it = std::find_if(layout->plans.begin(), layout->plans.end(),
                                         [&](const Plan& p) { return p.name == name; });
            if (it != layout->plans.end())
                *it = plan;
            else
                layout->plans.push_back(plan);
            // Carries the plan to a controller. A decoder's text leaves plans out, and its new
            // plan reaches the disk with the next SaveVideoWallPlans.
            WriteBackLocked(*device);
            ok = true;
        }
    }
    AnswerPlanName(deviceId, layoutId, EventVideoWallPlanSaved, name, std::string(), ok);
    return 0;
}

int CVideoWallManager::RenamePlan(int64_t deviceId, int layoutId, const std::string& oldName,
                                  const std::string& newName)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        Layout* layout = device ? FindLayout(*device, layoutId) : nullptr;
        if (layout && !newName.empty()) {
            const auto named = [&](const std::string& n) {
                return std::find_if(layout->plans.begin(), layout->plans.end(),
                                    [&](const Plan& p) { return p.name == n; });
            };
            const auto it = named(oldName);
            // The new name has to be free, since a second plan of that name could not be
            // addressed. Renaming a plan to its present name is accepted.
            if (it != layout->plans.end() && (newName == oldName || named(newName) == layout->plans.end())) {
                it->name = newName;
                // The tour refers to plans by name, so each mention has to follow the rename or
                // the step would find no plan to show.
                std::replace(layout->tourNames.begin(), layout->tourNames.end(), oldName, newName);
                if (layout->shownPlan == oldName)
                    layout->shownPlan = newName;
                WriteBackLocked(*device);
                ok = true;
            }
        }
    }
    AnswerPlanName(deviceId, layoutId, EventVideoWallPlanRenamed, oldName, newName, ok);
    return 0;
}

int CVideoWallManager::DeletePlan(int64_t deviceId, int layoutId, const std::string& name)
{
    const DeviceCheck check = Check(deviceId);
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            const auto it = std::find_if(layout->plans.begin(), layout->plans.end(),
                                         [&](const Plan& p) { return p.name == name; });
            if (it != layout->plans.end()) {
                layout->plans.erase(it);
                // Removes each mention of the plan, as a tour may list the same one more than
                // once.
                layout->tourNames.erase(std::remove(layout->tourNames.begin(), layout->tourNames.end(), name),
                                        layout->tourNames.end());
                WriteBackLocked(*device);
                ok = true;
            }
        }
    }
    AnswerPlanName(deviceId, layoutId, EventVideoWallPlanDeleted, name, std::string(), ok);
    return 0;
}

int CVideoWallManager::GetPlanTour(int64_t deviceId, int layoutId)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallPlanListEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        if (Layout* layout = device ? FindLayout(*device, layoutId) : nullptr) {
            // Reports the plan tour's settings; whether it runs at present is told by
            // GetPlanTourStatus.
            event->m_interval = layout->tourInterval;
            event->m_namesData = layout->tourNames;
            ok = true;
        }
    }
    Answer(event, EventVideoWallPlanTourReported, ok);
    return 0;
}

int CVideoWallManager::SetPlanTour(int64_t deviceId, int layoutId, int intervalSecs,
                                   const std::vector<std::string>& planNames)
{
    const DeviceCheck check = Check(deviceId);
    auto event = ObserverHub::Make<VideoWallPlanListEvent>();
    event->m_deviceId = deviceId;
    event->m_layoutId = layoutId;
    event->m_interval = intervalSecs;
    bool ok = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        WallDevice* device = ReadyLocked(deviceId, check);
        Layout* layout = device ? FindLayout(*device, layoutId) : nullptr;
        // A single unknown name refuses the request, while an empty list passes and clears the
        // tour.
        const bool allKnown = layout && std::all_of(planNames.begin(), planNames.end(), [&](const std::string& n) {
            return std::any_of(layout->plans.begin(), layout->plans.end(), [&](const Plan& p) { return p.name == n; });
        });
        if (layout && intervalSecs > 0 && allKnown) {
            layout->tourInterval = intervalSecs;
            layout->tourNames = planNames;
            if (layout->tourRunning) {
                if (planNames.empty())
                    layout->tourRunning = false, ++layout->tourRun;
                else
                    StartPlanTourLocked(deviceId, *layout);
            }
            WriteBackLocked(*device);
            // The names are filled in on success only; the interval in the event is the wanted one
            // in both cases.
            event->m_namesData = planNames;
            ok = true;
        }
    }
    Answer(event, EventVideoWallPlanTourSet, ok);
    return 0;
}

void CVideoWallManager::StartPlanTourLocked(int64_t deviceId, Layout& layout)
{
    // Works like the window tour: a new run number with each start, so a step scheduled before
    // finds a different number and quits.
    ++layout.tourRun;
    layout.tourRunning = true;
    const uint64_t run = layout.tourRun;
    const int layoutId = layout.wall.iLayoutID;
    // Unlike window tours, one interval holds for all plans. The layout is passed by id, because a
    // reload or a delete may replace it before the step runs.
    m_hub.Run(std::max(1, layout.tourInterval) * 1000,
              [this, deviceId, layoutId, run] { PlanTourStep(deviceId, layoutId, run); });
}

void CVideoWallManager::PlanTourStep(int64_t deviceId, int layoutId, uint64_t run)
{
    auto event = ObserverHub::Make<VideoWallPlanNameEvent>();
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        const auto device = m_devices.find(deviceId);
        Layout* layout = device != m_devices.end() ? FindLayout(device->second, layoutId) : nullptr;
        // These tests end the chain of steps: a deleted wall, a newer run, a stopped tour or an
        // empty list returns before anything is scheduled.
        if (!layout || layout->tourRun != run || !layout->tourRunning || layout->tourNames.empty())
            return;
        // The modulo also catches an index beyond a list that was shortened meanwhile: index 5
        // with three names left goes on at 6 % 3 = 0.
        layout->tourIndex = (layout->tourIndex + 1) % layout->tourNames.size();
        layout->shownPlan = layout->tourNames[layout->tourIndex];
        for (const Plan& plan : layout->plans) {
            if (plan.name == layout->shownPlan)
                ApplyPlanLocked(deviceId, device->second, plan);
        }
        event->m_deviceId = deviceId;
        event->m_layoutId = layoutId;
        event->m_planName = layout->shownPlan;
        // The next interval starts after the plan is applied. Observers are told once the lock is
        // released.
        StartPlanTourLocked(deviceId, *layout);
    }
    m_hub.Deliver(event.get(), LogicEventNotify, EventVideoWallPlanChanged, 0,
                  static_cast<int32_t>(sizeof(VideoWallPlanNameEvent)));
}

// Starts or stops a wall's plan tour. Stopping leaves the present picture in place; starting needs
// at least one listed plan and a positive interval, and begins again at the first plan even if the
// tour was running.
int CVideoWallManager::EnablePlanTour(int64_t deviceId, int layoutId, bool enable)
{
    const DeviceCheck check = Check(deviceId);
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    WallDevice* device = ReadyLocked(deviceId, check);
    Layout* layout = device ? FindLayout(*device, layoutId) : nullptr;
    bool ok = false;
    if (layout && !enable) {
        layout->tourRunning = false;
        ++layout->tourRun;
        ok = true;
    } else if (layout && !layout->tourNames.empty() && layout->tourInterval > 0) {
        // The tour starts on its first plan and moves on after each interval.
        layout->tourIndex = 0;
        layout->shownPlan = layout->tourNames.front();
        for (const Plan& plan : layout->plans) {
            if (plan.name == layout->shownPlan)
                ApplyPlanLocked(deviceId, *device, plan);
        }
        StartPlanTourLocked(deviceId, *layout);
        ok = true;
    }
    AnswerLayout(deviceId, layoutId, EventVideoWallPlanTourEnabled, enable, ok);
    if (ok)
        AnswerPlanCycle(deviceId, layoutId, layout, true);
    return 0;
}

// ---- queries -------------------------------------------------------------------------------------------

int CVideoWallManager::DeleteWallDevice(int64_t deviceId)
{
    // Forgets the device together with plans still waiting for it, and succeeds for an unknown id
    // as well. The files keep their entries until the next save, which writes without them.
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    m_devices.erase(deviceId);
    for (auto it = m_filePlans.begin(); it != m_filePlans.end();)
        it = it->first.first == deviceId ? m_filePlans.erase(it) : std::next(it);
    return 0;
}

int CVideoWallManager::GetAllVideoWalls(std::vector<VideoWallSingleWall_t>& walls,
                                        std::vector<VideoWallSingleWall_t>& reserved)
{
    // The second list is just emptied; nothing is put into it.
    reserved.clear();
    walls.clear();
    std::vector<int64_t> ids;
    {
        std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
        // Ids are copied because GetDeviceVideoWalls may add entries to m_devices, which must not
        // happen while it is walked.
        for (const auto& entry : m_devices)
            ids.push_back(entry.first);
    }
    // Wall devices that are online but not asked for yet have their walls too.
    if (IDeviceManager* devices = GetDeviceManager()) {
        std::vector<int64_t> all;
        devices->GetAllDevices(all);
        for (const int64_t id : all) {
            if (std::find(ids.begin(), ids.end(), id) == ids.end() && IsWallType(devices->GetDeviceType(id)))
                ids.push_back(id);
        }
    }
    // Sorted after both lists are joined, so the walls come out by device id whichever source
    // named the device.
    std::sort(ids.begin(), ids.end());
    for (const int64_t id : ids) {
        std::vector<VideoWallSingleWall_t> own;
        GetDeviceVideoWalls(id, own);
        walls.insert(walls.end(), own.begin(), own.end());
    }
    return 0;
}

// Searches the device's own list, so it works for an offline decoder as well. On -1 the caller's
// wall is left unchanged.
int CVideoWallManager::GetVideoWallInfo(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall)
{
    std::vector<VideoWallSingleWall_t> walls;
    GetDeviceVideoWalls(deviceId, walls);
    for (const VideoWallSingleWall_t& each : walls) {
        if (each.iLayoutID == layoutId) {
            wall = each;
            return 0;
        }
    }
    return -1;
}

int CVideoWallManager::GetDeviceVideoWalls(int64_t deviceId, std::vector<VideoWallSingleWall_t>& walls)
{
    walls.clear();
    const DeviceCheck check = Check(deviceId);
    std::lock_guard<std::recursive_mutex> lock(m_wallMutex);
    WallDevice* device = ReadyLocked(deviceId, check);
    if (!device) {
        // An offline decoder's walls are still the module's own.
        const auto it = m_devices.find(deviceId);
        // An unknown device gives success and an empty list; callers cannot tell it from a device
        // without walls.
        if (it == m_devices.end())
            return 0;
        // ReadyLocked is passed by here, so the layouts are those last held and neither seeded nor
        // built anew.
        device = &it->second;
    }
    for (const Layout& layout : device->layouts) {
        walls.push_back(layout.wall);
        walls.back().iDevID = deviceId;
    }
    return 0;
}

} // namespace MeridLogic
