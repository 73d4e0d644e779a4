// The canvas and the rest of the system: a stored wall rebuilt on the canvas, the canvas written back into
// the wall record, the finished wall handed to the video-wall module, and the screen numbers on the wall.
#include <algorithm>
#include <cmath>
#include <vector>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// Cell numbers sent to the module are counted in these units whatever the canvas's cell size.
const int kUnitWidth = 120;
const int kUnitHeight = 96;

// Model text of the video-wall controller that keeps a single wall and cannot keep it disabled, and of the
// compact decoder named with it in the operator's notices.
const char* const kSingleWallControllerModel = "KV-VWC2000";
const char* const kCompactDecoderModel = "KV-NVD0405";

qint64 DeviceOf(const QTWNDINFO_BASE& info)
{
    return info.szDeviceId[0] ? QByteArray(info.szDeviceId).toLongLong() : 0;
}

// A stored fraction back to pixels. The fraction was a pixel value over the same size, so a product a hair
// below a whole number is that number; plain truncation would lose a pixel and then a whole cell.
int Pixels(double size, double fraction)
{
    return int(std::floor(size * fraction + 1e-6));
}

QRect FromRatio(const QRectF& ratio, int width, int height)
{
    return QRect(Pixels(width, ratio.x()), Pixels(height, ratio.y()), Pixels(width, ratio.width()),
                 Pixels(height, ratio.height()));
}

QRectF ToRatio(const QRect& r, int width, int height)
{
    return QRectF(double(r.left()) / width, double(r.top()) / height, double(r.width()) / width,
                  double(r.height()) / height);
}

std::string ModelOf(qint64 device)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IDevice* object = devices ? devices->GetDevice(device) : nullptr;
    if (!object)
        return std::string();
    const std::string model = object->GetDeviceTypeName();
    object->Release();
    return model;
}

struct Extent
{
    int left = 4000;
    int top = 3000;
    int right = 0;
    int bottom = 0;
    void Add(const QRect& r)
    {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    void Into(MeridLogic::VideoWallScreen_t& screen) const
    {
        screen.iRight = right / kUnitWidth;
        screen.iLeft = right / kUnitWidth - (right - left) / kUnitWidth;
        screen.iBottom = bottom / kUnitHeight;
        screen.iTop = bottom / kUnitHeight - (bottom - top) / kUnitHeight;
    }
};

void TotalExtent(const MeridLogic::VideoWallSingleWall_t& wall, int& rows, int& columns)
{
    if (wall.vecBlocks.empty()) {
        rows = columns = 0;
        return;
    }
    int left = wall.vecBlocks.front().iLeft, top = wall.vecBlocks.front().iTop;
    int right = wall.vecBlocks.front().iRight, bottom = wall.vecBlocks.front().iBottom;
    for (const MeridLogic::VideoWallScreen_t& screen : wall.vecBlocks) {
        left = std::min(left, screen.iLeft);
        top = std::min(top, screen.iTop);
        right = std::max(right, screen.iRight);
        bottom = std::max(bottom, screen.iBottom);
    }
    rows = bottom - top + 1;
    columns = right - left + 1;
}

} // namespace

void QtMatrixWidgetCompostition::TakeSnapshot()
{
    m_snapshot.clear();
    for (auto it = m_screens.cbegin(); it != m_screens.cend(); ++it)
        m_snapshot.append(qMakePair(it.key(), it.value()->ScreenInfo()->rectWnd));
}

void QtMatrixWidgetCompostition::RenumberScreens()
{
    if (m_snapshot.isEmpty())
        return;
    for (QWidgetNormalWnd* tile : m_screens) {
        const QRect r = tile->ScreenInfo()->rectWnd;
        const bool known = std::any_of(m_snapshot.cbegin(), m_snapshot.cend(),
                                       [&](const QPair<int, QRect>& entry) { return entry.second == r; });
        if (!known)
            return;
    }
    int minLeft = m_snapshot.first().second.left();
    int minTop = m_snapshot.first().second.top();
    for (const auto& entry : m_snapshot) {
        minLeft = std::min(minLeft, entry.second.left());
        minTop = std::min(minTop, entry.second.top());
    }
    const auto keyOf = [&](const QRect& r) { return (r.top() - minTop) * 100 + (r.left() - minLeft); };
    std::vector<int> keys;
    for (const auto& entry : m_snapshot)
        keys.push_back(keyOf(entry.second));
    std::sort(keys.begin(), keys.end());

    QMap<int, QWidgetNormalWnd*> renumbered;
    QList<QWidgetNormalWnd*> left = m_screens.values();
    for (int k = 0; k < int(keys.size()); ++k) {
        for (int i = 0; i < left.size(); ++i) {
            if (keyOf(left[i]->ScreenInfo()->rectWnd) != keys[k])
                continue;
            left[i]->ScreenInfo()->nWndId = k;
            renumbered.insert(k, left[i]);
            left.removeAt(i);
            break;
        }
    }
    // Every screen matched a snapshot rectangle, so none is left over; keep any that is rather than lose it.
    for (QWidgetNormalWnd* tile : left) {
        const int id = NextId();
        tile->ScreenInfo()->nWndId = id;
        renumbered.insert(id, tile);
    }
    m_screens = renumbered;
    m_nextId = std::max(m_nextId, int(renumbered.isEmpty() ? 0 : renumbered.lastKey() + 1));
}

void QtMatrixWidgetCompostition::LoadComposition(const QTTVWALL_INFO& wall, int wallNumber)
{
    m_wallId = wallNumber;
    m_editMode = true;
    m_snapshot.clear();
    setMinimumSize(int(720 * wall.fRatioX), int(576 * wall.fRatioY));
    // A canvas not laid out yet is given its least size, so fractions turn into the pixels they came from.
    resize(size().expandedTo(minimumSize()));

    const bool scaled = wall.fRatioX > 1.0f || wall.fRatioY > 1.0f;
    const QRect base = scaled ? QRect(0, 0, 721, 577) : rect();
    for (auto it = wall.mapScreens.cbegin(); it != wall.mapScreens.cend(); ++it) {
        QTSCREENTSHOW_INFO record = it.value();
        record.rectWnd = FromRatio(record.rectRatio, base.width(), base.height());
        record.nCoalitionId = -1;
        record.bSelected = false;
        AddScreen(record);
        m_nextId = std::max(m_nextId, record.nWndId + 1);
    }
    for (auto it = wall.mapConnectWnds.cbegin(); it != wall.mapConnectWnds.cend(); ++it)
        m_nextId = std::max(m_nextId, it.value().nWndId + 1);

    for (auto it = wall.mapConnectWnds.cbegin(); it != wall.mapConnectWnds.cend(); ++it) {
        const QTCONNECTWND_INFO& record = it.value();
        QRect r = FromRatio(record.rectRatio, base.width(), base.height());
        if (scaled)
            r.moveTopLeft(QPoint(Snap(r.left(), m_cellWidth), Snap(r.top(), m_cellHeight)));
        else
            TakeSnapshot();
        CreateFusedScreen(record.nWndId, r, TvWallText(record.szTitle), false);
        auto fused = m_fused.find(record.nWndId);
        if (fused != m_fused.end() && fused->nCount < 2) {
            // A stored fused screen whose rectangle no longer holds two screens would go out as a screen
            // without an extent; its screens stay ordinary screens instead.
            DissolveFusedScreen(record.nWndId);
            continue;
        }
        if (fused != m_fused.end()) {
            fused->bSelected = false;
            if (record.szName[0] != '\0')
                TvWallCopyText(fused->szName, sizeof fused->szName, record.szName);
        }
    }
    if (wall.mapConnectWnds.isEmpty() || scaled)
        TakeSnapshot();

    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    for (QWidgetNormalWnd* tile : m_screens.values()) {
        QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
        if (info->szDeviceId[0] == '\0')
            continue;
        const qint64 device = DeviceOf(*info);
        std::vector<MeridLogic::LogicDeviceInfo> map;
        if (devices)
            devices->GetDeviceMap(map);
        const auto found = std::find_if(map.cbegin(), map.cend(),
                                        [&](const MeridLogic::LogicDeviceInfo& d) { return d.m_id == device; });
        if (found == map.cend()) {
            CancelBinding(info->nWndId);
            continue;
        }
        m_deviceCache.insert(found->m_id, QString::fromStdString(found->m_name));
        const int output = info->nOutput;
        const QString channel = devices->GetDeviceType(device) == 7 ? QString::number(output + 1)
                                                                    : TvWallText(info->szOutputName);
        BindScreen(info->nWndId, QString::fromStdString(found->m_name), channel, device, output);
    }
    update();
}

void QtMatrixWidgetCompostition::SaveComposition(QTTVWALL_INFO& wall) const
{
    wall.nScaleX = m_scale;
    wall.nScaleY = m_scale;
    wall.nCellWidth = m_cellWidth;
    wall.nCellHeight = m_cellHeight;
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    for (auto it = m_screens.cbegin(); it != m_screens.cend(); ++it) {
        QTSCREENTSHOW_INFO record = *it.value()->ScreenInfo();
        record.rectRatio = ToRatio(record.rectWnd, w, h);
        wall.mapScreens.insert(it.key(), record);
    }
    QMap<int, QTCONNECTWND_INFO> fused = m_fused;
    for (QTCONNECTWND_INFO& record : fused)
        record.rectRatio = ToRatio(record.rectWnd, w, h);
    wall.mapConnectWnds = fused;
}

bool QtMatrixWidgetCompostition::CheckWall(const QString& name, qint64 device)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (!devices || !module)
        return false;
    const int type = devices->GetDeviceType(device);
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    module->GetDeviceVideoWalls(device, walls);
    if (m_editMode || walls.empty())
        return true;
    if (type == 7 && !devices->IsMultiWallDecoder(device)) {
        Prompt(tr("The maxinum VideoWall number of NDC is 1!"), this);
        return false;
    }
    if (type == 9) {
        // The large model fails here without a notice; any other controller names itself.
        if (!IsLargeController(device))
            RefuseSecondControllerWall(device);
        return false;
    }
    for (const MeridLogic::VideoWallSingleWall_t& wall : walls) {
        if (QString::fromUtf8(wall.strName.c_str()) == name) {
            Prompt(tr("This name is already existed"), this);
            return false;
        }
    }
    return true;
}

bool QtMatrixWidgetCompostition::RefuseSecondControllerWall(qint64 device)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (m_editMode || !devices || !module || devices->GetDeviceType(device) != 9 || IsLargeController(device))
        return false;
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    module->GetDeviceVideoWalls(device, walls);
    if (walls.empty())
        return false;
    Prompt(tr("The video wall controller %1 keeps one video wall only!").arg(QString::fromStdString(ModelOf(device))),
           this);
    return true;
}

bool QtMatrixWidgetCompostition::IsLayoutChanged(qint64 device, int wallId,
                                                 const MeridLogic::VideoWallSingleWall_t& wall) const
{
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    MeridLogic::VideoWallSingleWall_t old;
    if (!module || module->GetSingleWall(device, wallId, old) != 0)
        return false;
    if (old.vecBlocks.size() != wall.vecBlocks.size())
        return true;
    int oldRows = 0, oldColumns = 0, newRows = 0, newColumns = 0;
    TotalExtent(old, oldRows, oldColumns);
    TotalExtent(wall, newRows, newColumns);
    if (oldRows != newRows || oldColumns != newColumns)
        return true;
    for (size_t i = 0; i < wall.vecBlocks.size(); ++i) {
        const auto& a = old.vecBlocks[i].vecOutputs;
        const auto& b = wall.vecBlocks[i].vecOutputs;
        if (a.size() != b.size())
            return true;
        for (size_t j = 0; j < a.size(); ++j) {
            if (a[j].iOutput != b[j].iOutput || a[j].strName != b[j].strName)
                return true;
        }
    }
    return false;
}

bool QtMatrixWidgetCompostition::ApplyComposition(const QString& name, bool /*screenIdEnabled*/, bool usingRightNow)
{
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!module || !devices)
        return false;
    MeridLogic::VideoWallSingleWall_t wall;
    wall.bFlag = false;
    wall.strName = name.toUtf8().toStdString();
    wall.bEnable = usingRightNow;
    wall.iReserved1 = 42;
    wall.iReserved2 = 44;
    qint64 device = 0;
    for (QWidgetNormalWnd* tile : m_screens) {
        if (tile->ScreenInfo()->szDeviceId[0] != '\0') {
            device = DeviceOf(*tile->ScreenInfo());
            break;
        }
    }
    wall.iDevID = device;
    wall.vecBlocks.clear();

    for (const QTCONNECTWND_INFO& fused : m_fused) {
        MeridLogic::VideoWallScreen_t screen;
        screen.strName = TvWallText(fused.szName).toUtf8().toStdString();
        Extent extent;
        const QTSCREENTSHOW_INFO* last = nullptr;
        for (int i = 0; i < fused.nCount; ++i) {
            const QTSCREENTSHOW_INFO* member = ScreenInfo(fused.nWndIds[i]);
            if (!member)
                continue;
            screen.vecOutputs.push_back({TvWallText(member->szOutputName).toUtf8().toStdString(), member->nOutput});
            extent.Add(member->rectWnd);
            last = member;
        }
        if (last) {
            screen.iUnitHeight = last->rectWnd.height() / kUnitHeight;
            screen.iUnitWidth = last->rectWnd.width() / kUnitWidth;
        }
        extent.Into(screen);
        if (!CheckWall(name, device))
            return false;
        wall.vecBlocks.push_back(screen);
    }
    bool loneScreen = false;
    for (QWidgetNormalWnd* tile : m_screens) {
        const QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
        if (info->nCoalitionId != -1 && m_fused.contains(info->nCoalitionId))
            continue;
        loneScreen = true;
        MeridLogic::VideoWallScreen_t screen;
        screen.strName = TvWallText(info->szName).toUtf8().toStdString();
        screen.vecOutputs.push_back({TvWallText(info->szOutputName).toUtf8().toStdString(), info->nOutput});
        screen.iUnitHeight = info->rectWnd.height() / kUnitHeight;
        screen.iUnitWidth = info->rectWnd.width() / kUnitWidth;
        Extent extent;
        extent.Add(info->rectWnd);
        extent.Into(screen);
        wall.vecBlocks.push_back(screen);
        if (!CheckWall(name, device))
            return false;
    }

    const int type = devices->GetDeviceType(device);
    if (!usingRightNow && type == 9) {
        const std::string model = ModelOf(device);
        if (model.empty() || model == kSingleWallControllerModel) {
            Prompt(tr("The video wall controller %1 and the decoder %2 cannot keep a video wall disabled, "
                      "please choose \"Using Right Now\"!")
                       .arg(QString::fromLatin1(kSingleWallControllerModel),
                            QString::fromLatin1(kCompactDecoderModel)));
            return false;
        }
    }
    if (!m_editMode) {
        module->AddVideoWall(device, wall);
        return true;
    }
    wall.iLayoutID = m_wallId;
    if (type == 9 && !IsLargeController(device) && loneScreen) {
        Prompt(tr("The ordinary screen cannot bind BigScreen!"));
        return false;
    }
    const bool changed = IsLayoutChanged(device, m_wallId, wall);
    if (changed) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(
            this, tr("Prompt"),
            tr("The video wall layout has been modified, so video wall plans will be deleted. Are you sure to "
               "modify the video wall?"),
            LXGUI::LXMessageBox::Cancel | LXGUI::LXMessageBox::Ok);
        if (answer != LXGUI::LXMessageBox::Ok)
            return false;
    }
    module->ModifyVideoWall(device, wall, changed);
    m_editMode = false;
    return true;
}

int QtMatrixWidgetCompostition::ShowScreenId(bool show)
{
    const qint64 device = m_screens.isEmpty() ? 0 : DeviceOf(*m_screens.first()->ScreenInfo());
    if (device < 1) {
        Prompt(tr("First please bind decode device correctly!"));
        return 0;
    }
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices && devices->GetDeviceType(device) == 9 && !IsLargeController(device)) {
        Prompt(tr("The video wall controller %1 and the decoder %2 do not support showing or hiding screen IDs!")
                   .arg(QString::fromLatin1(kSingleWallControllerModel), QString::fromLatin1(kCompactDecoderModel)));
        return 0;
    }
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    return module ? module->SetScreenIdVisible(device, show) : 0;
}
