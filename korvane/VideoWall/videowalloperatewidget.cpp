#include "VideoWall/videowalloperatewidget.h"

#include <algorithm>
#include <climits>
#include <QCoreApplication>
#include <QIcon>

#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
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
    // The answers arrive on the library's thread and reach the slots queued, carrying these types.
    RegisterVideoWallMetaTypes();
    using W = VideoWallOperateWidget;
    using B = Facetta::LXTVWallOperateWnd;
    connect(this, &B::SignalScreenEvent, this, &W::OnScreenEvent);
    connect(this, &B::SignalWindowEvent, this, &W::OnOpenWndEvent);
    connect(this, &B::SignalWindowSelectedChanged, this, &W::OnWindowSelectedChanged);
    connect(this, &W::SignalCloseWindow, this, &W::CloseWnd);
    connect(this, &B::SignalWindowCloseBtnClicked, this, &W::OnCloseWindow);
    connect(this, &B::SignalWindowGeoChanged, this, &W::OnOpenWndGeoChanged);
    connect(this, &W::SignalMoveWindow, this, &W::OnMoveWindow);
    connect(this, &B::SignalDrawAreaOpenWindow, this, &W::OnDrawAreaOpenWindow);
    connect(this, &W::SignalWndBindSource, this, &W::OnWndBindSource);
    connect(this, &W::SignalClearWindows, this, &W::OnClearWindows);
    // Connected before the page's own slot, so the canvas reacts first.
    connect(this, &W::SignalSetSplitMode, this, &W::OnDealWithSetSplitMode);
    connect(this, &W::SignalOpenWindow, this, &W::OnDealWithOpenWindowOperate);
    connect(this, &W::SignalSetWindowTopOrBottom, this, &W::OnDealWithSetWindowTopOrBottom);
    connect(this, &W::SignalSetWindowBottom, this, &W::OnDealWithSetWindowBottom);
    connect(this, &B::SignalWindowVolumeBtnClicked, this, &W::OnWindowVolumeBtnClicked);
}

void VideoWallOperateWidget::SetVideoWallManager(VideoWallManager* manager)
{
    if (m_pVideoWallManager != nullptr)
        disconnect(m_pVideoWallManager, nullptr, this, nullptr);
    m_pVideoWallManager = manager;
    if (manager == nullptr)
        return;
    connect(manager, &VideoWallManager::SignalEnableWindowAudioStatus, this,
            &VideoWallOperateWidget::OnDealWithEnableWindowAudioStatus);
    connect(manager, &VideoWallManager::SignalUpdateWindowAudioStatus, this,
            &VideoWallOperateWidget::OnDealWithUpdateWindowAudioStatus);
}

VideoWallOperateWidget::~VideoWallOperateWidget()
{
    if (m_bRegistered)
        if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
            module->RemoveObserver(this);
}

// Runs on the library's thread: every value is copied out of the record before the signals (queued to the
// GUI thread) carry it on; only the manager's locked tables are touched here.
int VideoWallOperateWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    if (event == nullptr)
        return 0;
    const int result = event->m_result;
    switch (event->m_eventId) {
    case EventVideoWallWindowsCleared: {
        const auto* e = static_cast<const VideoWallLayoutEvent*>(event);
        if (result == 0 && m_pVideoWallManager)
            m_pVideoWallManager->RemoveDeviceWindowInfos(e->m_deviceId, e->m_layoutId);
        emit SignalClearWindows(result, e->m_deviceId);
        break;
    }
    case EventVideoWallSplitModeSet: {
        const auto* e = static_cast<const VideoWallSplitModeEvent*>(event);
        emit SignalSetSplitMode(result, e->m_deviceId, QString::fromStdString(e->m_compositeId), e->m_splitMode);
        break;
    }
    case EventVideoWallWindowsOpened: {
        const auto* e = static_cast<const VideoWallWindowsOpenedEvent*>(event);
        const QString composite = QString::fromStdString(e->m_compositeId);
        std::vector<int> replaced;
        std::vector<VideoWallWindow_t> windows;
        if (result == 0) {
            if (e->m_replaced)
                replaced = *e->m_replaced;
            if (e->m_windows)
                windows = *e->m_windows;
            for (const auto& window : windows) {
                if (!m_pVideoWallManager)
                    break;
                VideoWallWindowInfo info;
                info.iDevID = e->m_deviceId;
                info.strCompositeID = composite;
                info.iWindowID = window.iWindowID;
                info.stSource = window.stSource;
                info.iWorkMode = 1;
                m_pVideoWallManager->AddWindowInfo(info);
            }
        }
        emit SignalOpenWindow(result, e->m_deviceId, composite, replaced, windows);
        if (result == 0) {
            emit SignalWndBindSource(windows);
            emit SignalDBclickBind(windows);
        }
        break;
    }
    case EventVideoWallWindowClosed: {
        const auto* e = static_cast<const VideoWallWindowEvent*>(event);
        const QString composite = QString::fromStdString(e->m_compositeId);
        if (result == 0 && m_pVideoWallManager)
            m_pVideoWallManager->RemoveWindowInfo(e->m_deviceId, composite, e->m_windowId);
        emit SignalCloseWindow(result, e->m_windowId, composite);
        break;
    }
    case EventVideoWallWindowMoved: {
        const auto* e = static_cast<const VideoWallWindowMovedEvent*>(event);
        VideoWallRect_t rect;
        if (e->m_rect)
            rect = *e->m_rect;
        emit SignalMoveWindow(result, e->m_windowId, QString::fromStdString(e->m_compositeId), rect);
        break;
    }
    case EventVideoWallWindowRaised:
    case EventVideoWallWindowLowered: {
        const auto* e = static_cast<const VideoWallZOrderEvent*>(event);
        std::vector<VideoWallZOrder_t> order;
        if (result == 0 && e->m_order)
            order = *e->m_order;
        const QString composite = QString::fromStdString(e->m_compositeId);
        if (event->m_eventId == EventVideoWallWindowRaised)
            emit SignalSetWindowTopOrBottom(result, e->m_deviceId, composite, order);
        else
            emit SignalSetWindowBottom(result, e->m_deviceId, composite, order);
        break;
    }
    case EventVideoWallWindowSourceBound:
    case EventVideoWallWindowSourcesCleared:
    case EventVideoWallWindowSourcesReported:
    case EventVideoWallWindowTourListSet:
        HandleSourceEvent(event);
        break;
    default:
        break;
    }
    return 0;
}

int VideoWallOperateWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventVideoWallWindowTourSourceChanged)
        HandleSourceEvent(event);
    return 0;
}

bool VideoWallOperateWidget::IsUnboundDecoder(int64_t iDeviceID) const
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    return devices != nullptr && devices->GetDeviceType(iDeviceID) == 7 && !devices->IsDecoderBound(iDeviceID);
}

bool VideoWallOperateWidget::IsAudiolessController(int64_t iDeviceID) const
{
    // The one controller model whose walls carry no window audio (and a controller that does not say).
    static const char* const kAudiolessModel = "KV-VWC1000";
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IDevice* device = devices ? devices->GetDevice(iDeviceID) : nullptr;
    if (device == nullptr)
        return false;
    const std::string model = device->GetDeviceTypeName();
    device->Release();
    return model.empty() || model == kAudiolessModel;
}

int VideoWallOperateWidget::WindowID(int iScreen, int iWindow) const
{
    return GetWindowUserData(iScreen, iWindow).toInt();
}

void VideoWallOperateWidget::Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}

void VideoWallOperateWidget::ShowPrompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, 0x4000);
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

void VideoWallOperateWidget::ShowWallScene(int64_t iDevID, int iLayoutID,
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
    SetAudioBtnVisible(!(type == 9 && IsAudiolessController(iDevID))
                       && !(type == 7 && devices && !devices->IsDecoderBound(iDevID)));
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
        const bool tours = IsTourSupported(screen);
        for (const auto& window : scene.vecWindows) {
            const int index = FindWindowIndex(screen, window.iWindowID);
            if (index >= 0)
                SetWindowContentText(screen, index, GetSourceText(window.stSource));
            // A screen without tours keeps its bound source as its only tour source.
            if (!tours && m_pVideoWallManager)
                m_pVideoWallManager->SetWindowSource(m_iDevID, composite, window.iWindowID, window.stSource, true);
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
        PlaceWindowAsReported(screen, index, ToScale(window.stRect, current.bEnable));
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

void VideoWallOperateWidget::PlaceWindowAsReported(int iScreen, int iWindow, const LXGUI::StructScaleRect& rect)
{
    // The base reports every new geometry as the operator's move; sent back, a rectangle the module chose
    // would come back refused on a split screen, whose tiles do not move.
    const bool blocked = blockSignals(true);
    SetWindowScale(iScreen, iWindow, rect);
    blockSignals(blocked);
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
