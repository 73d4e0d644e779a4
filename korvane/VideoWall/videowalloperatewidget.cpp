#include "VideoWall/videowalloperatewidget.h"

#include <algorithm>
#include <climits>
#include <QCoreApplication>
#include <QIcon>

#include "VideoWall/videowallmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {

bool IsEmptyRect(const MeridLogic::VideoWallRect_t& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

LXGUI::StructScaleRect ToScale(const MeridLogic::VideoWallRect_t& rect, bool flag)
{
    LXGUI::StructScaleRect scale;
    scale.dLeft = Facetta::LXTVWallOperateWnd::UnitsToScale(rect.left);
    scale.dTop = Facetta::LXTVWallOperateWnd::UnitsToScale(rect.top);
    scale.dRight = Facetta::LXTVWallOperateWnd::UnitsToScale(rect.right);
    scale.dBottom = Facetta::LXTVWallOperateWnd::UnitsToScale(rect.bottom);
    scale.bEnable = flag;
    return scale;
}

} // namespace

VideoWallOperateWidget::VideoWallOperateWidget(QWidget* parent) : Facetta::LXTVWallOperateWnd(parent)
{
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        m_bRegistered = module->AddObserver(this) == 0;
    // Connected before the page's own slot, so the canvas reacts first.
    connect(this, &VideoWallOperateWidget::SignalSetSplitMode, this, &VideoWallOperateWidget::OnSetSplitMode);
}

VideoWallOperateWidget::~VideoWallOperateWidget()
{
    if (m_bRegistered)
        if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
            module->RemoveObserver(this);
}

int VideoWallOperateWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventVideoWallSplitModeSet) {
        const auto* e = static_cast<const MeridLogic::VideoWallSplitModeEvent*>(event);
        emit SignalSetSplitMode(e->m_result, e->m_deviceId, QString::fromStdString(e->m_compositeId), e->m_splitMode);
    }
    HandleWindowAnswer(event);
    return 0;
}

int VideoWallOperateWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void VideoWallOperateWidget::OnSetSplitMode(int iResult, int64_t iDevID, QString, int)
{
    // Only a split decoder re-tiles its screens; it then reports the new windows in its scene.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (iDevID != m_iDevID || devices == nullptr || devices->GetDeviceType(iDevID) != 7
        || devices->IsDecoderBound(iDevID))
        return;
    if (iResult != 0) {
        TalClientApp().AddNotification(QString(), tr("Failed to open window!"), 1);
        return;
    }
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->GetCurrentScene(m_iDevID, m_iLayoutID);
}

void VideoWallOperateWidget::ComputeWallGrid(const MeridLogic::VideoWallSingleWall_t& wall, int& rows,
                                             int& columns, std::vector<LXGUI::StructScaleRect>& rects)
{
    rects.clear();
    rows = 1;
    columns = 1;
    if (wall.vecBlocks.empty())
        return;
    int firstColumn = INT_MAX, lastColumn = INT_MIN, firstRow = INT_MAX, lastRow = INT_MIN;
    for (const auto& block : wall.vecBlocks) {
        firstColumn = std::min(firstColumn, block.iLeft);
        lastColumn = std::max(lastColumn, block.iRight);
        firstRow = std::min(firstRow, block.iTop);
        lastRow = std::max(lastRow, block.iBottom);
    }
    rows = lastRow - firstRow + 1;
    columns = lastColumn - firstColumn + 1;
    for (const auto& block : wall.vecBlocks) {
        LXGUI::StructScaleRect rect;
        rect.dLeft = double(block.iLeft - firstColumn) / columns;
        rect.dRight = double(block.iRight - firstColumn + 1) / columns;
        rect.dTop = double(block.iTop - firstRow) / rows;
        rect.dBottom = double(block.iBottom - firstRow + 1) / rows;
        rect.bEnable = true;
        rects.push_back(rect);
    }
}

void VideoWallOperateWidget::LoadScene(int64_t iDevID, int iLayoutID,
                                       const std::vector<MeridLogic::VideoWallScene_t>& vecScene)
{
    DeleteAllScreen();
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    MeridLogic::VideoWallSingleWall_t wall;
    if (module == nullptr || module->GetVideoWallInfo(iDevID, iLayoutID, wall) != 0)
        return;
    m_iDevID = iDevID;
    m_iLayoutID = iLayoutID;
    if (wall.vecBlocks.empty())
        return;
    int rows = 1, columns = 1;
    std::vector<LXGUI::StructScaleRect> rects;
    ComputeWallGrid(wall, rows, columns, rects);
    SetTVWallGridCount(rows, columns);
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    const int type = devices ? devices->GetDeviceType(iDevID) : 0;
    SetAudioBtnVisible(!(type == 7 && devices && !devices->IsDecoderBound(iDevID)));
    for (size_t i = 0; i < wall.vecBlocks.size(); ++i) {
        const auto& block = wall.vecBlocks[i];
        AddScreen(rects[i], QIcon(), QString::fromStdString(block.strName),
                  QString::fromStdString(block.strCompositeID));
    }
    DeleteAllWindows();
    for (const auto& scene : vecScene) {
        const QString composite = QString::fromStdString(scene.strCompositeID);
        const int screen = FindScreenIndex(composite);
        if (screen < 0)
            continue;
        SetScreenFreeMode(screen, scene.bFreeMode);
        ApplyWindowList(composite, {}, scene.vecWindows, scene.bFreeMode);
        for (const auto& window : scene.vecWindows) {
            const int index = FindWindowIndex(screen, window.iWindowID);
            if (index >= 0)
                SetWindowContentText(screen, index, GetSourceText(window.stSource));
        }
    }
    SetSelectedScreenIndex(0);
}

void VideoWallOperateWidget::ApplyWindowList(const QString& strCompositeID, const std::vector<int>& vecReplaced,
                                             const std::vector<MeridLogic::VideoWallWindow_t>& vecWindows,
                                             bool bFree)
{
    const int screen = FindScreenIndex(strCompositeID);
    if (screen < 0)
        return;
    const size_t replaced = vecReplaced.size();
    size_t shown = 0;
    for (const auto& window : vecWindows)
        if (!IsEmptyRect(window.stRect))
            ++shown;
    auto rescale = [&](const MeridLogic::VideoWallWindow_t& window) {
        const int index = FindWindowIndex(screen, window.iWindowID);
        if (index < 0)
            return;
        LXGUI::StructScaleRect current;
        GetWindowScale(screen, index, current);
        SetWindowScale(screen, index, ToScale(window.stRect, current.bEnable));
    };
    if (replaced < shown) {
        for (int id : vecReplaced)
            for (const auto& window : vecWindows)
                if (window.iWindowID == id && !IsEmptyRect(window.stRect))
                    rescale(window);
        for (size_t p = replaced; p < shown && p < vecWindows.size(); ++p) {
            const auto& window = vecWindows[p];
            if (replaced > 0 && window.iWindowID == vecReplaced.front())
                continue;
            if (IsEmptyRect(window.stRect))
                continue;
            const int index = OpenWindow(screen, ToScale(window.stRect, bFree),
                                         QVariant::fromValue(static_cast<uint>(window.iWindowID)));
            SetWindowZValue(screen, index, window.iZOrder, true);
        }
        return;
    }
    for (size_t k = replaced; k-- > shown;) {
        if (m_pVideoWallManager)
            m_pVideoWallManager->RemoveWindowInfo(m_iDevID, strCompositeID, vecReplaced[k]);
        const int index = FindWindowIndex(screen, vecReplaced[k]);
        if (index >= 0)
            DeleteWindow(screen, index);
    }
    for (const auto& window : vecWindows)
        if (!IsEmptyRect(window.stRect))
            rescale(window);
}

QString VideoWallOperateWidget::GetSelectedCompositeID() const
{
    return GetScreenUserData(GetSelectedScreenIndex()).toString();
}

int VideoWallOperateWidget::FindScreenIndex(const QString& strCompositeID) const
{
    for (int i = 0; i < GetScreenCount(); ++i)
        if (GetScreenUserData(i).toString() == strCompositeID)
            return i;
    return -1;
}

int VideoWallOperateWidget::FindWindowIndex(int iScreen, int iWindowID) const
{
    for (int index : GetAllWindowIndexs(iScreen))
        if (GetWindowUserData(iScreen, index).toInt() == iWindowID)
            return index;
    return -1;
}

QString VideoWallOperateWidget::GetStreamTypeName(int iStreamType)
{
    switch (iStreamType) {
    case 0: return QCoreApplication::translate("QObject", "Main Stream");
    case 1: return QCoreApplication::translate("QObject", "Assist Stream1");
    case 2: return QCoreApplication::translate("QObject", "Assist Stream2");
    case 5: return QCoreApplication::translate("QObject", "Preview Stream");
    default: return QString();
    }
}

QString VideoWallOperateWidget::GetSourceText(const MeridLogic::VideoWallSource_t& source)
{
    if (!source.bValid || source.strIP.empty())
        return QString();
    QString name;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices != nullptr) {
        std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
        devices->GetDeviceMap(deviceMap);
        int64_t deviceId = -1;
        for (const auto& device : deviceMap) {
            if (device.m_address == source.strIP && device.m_port == source.iPort) {
                deviceId = device.m_id;
                break;
            }
        }
        if (deviceId != -1) {
            std::vector<MeridLogic::ChannelRecord> channels;
            devices->GetChannelMap(channels);
            for (const auto& channel : channels) {
                if (channel.m_deviceId == deviceId && channel.m_number == source.iChannel
                    && channel.m_kind == MeridLogic::ChannelVideo) {
                    name = QString::fromStdString(channel.m_name);
                    break;
                }
            }
        }
    }
    if (name.isEmpty())
        name = QCoreApplication::translate("VideoWallOperateWidget", "Unknown channel");
    return QStringLiteral("%1\n%2\n%3")
        .arg(QString::fromStdString(source.strIP), name, GetStreamTypeName(source.iStreamType));
}
