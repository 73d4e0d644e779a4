#include "MasterSlave/qmasterslavetrackdlg.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

#include <QApplication>
#include <QDesktopWidget>
#include <QPointer>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

struct MasterSlaveColor
{
    int index;
    const char* name;
    QColor colour;
};

const MasterSlaveColor MasterSlaveColorTable[4] = {{0, "#FF7E00", QColor(255, 126, 0)},
                                                   {1, "#FFF000", QColor(255, 240, 0)},
                                                   {2, "#C600FF", QColor(198, 0, 255)},
                                                   {3, "#00DEFF", QColor(0, 222, 255)}};

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kScale = 8192;

// Shared by every tracking dialog of this class (GUI thread only).
MasterSlaveTrackMarks s_marks;

// The open dialogs of every class of the family: the device logic's callback reaches only a dialog that
// still exists.
std::mutex s_openMutex;
std::set<QMasterSlaveTrackDlg*> s_openDialogs;

} // namespace

int64_t QMasterSlaveTrackDlg::DeviceOf(const std::string& channelId)
{
    bool ok = false;
    const qlonglong id = QByteArray::fromStdString(channelId.substr(0, channelId.find('$'))).toLongLong(&ok);
    return ok ? id : 0;
}

MasterSlaveTrackMarks& QMasterSlaveTrackDlg::Marks() const
{
    return s_marks;
}

MeridLogic::IDevConfigManager* QMasterSlaveTrackDlg::DevConfig() const
{
    return TalClientApp().m_pDevConfigManager;
}

QMasterSlaveConfigManager* QMasterSlaveTrackDlg::ConfigStore() const
{
    return TalClientApp().m_pMasterSlaveConfigManager;
}

QMasterSlaveTrackDlg::QMasterSlaveTrackDlg(QWidget* parent) : QLinkPageDlg(parent)
{
    SetTitle(tr("Master Slave Track"));
    SetCloseAnimaEnable(false);
    SetOpenDoubleClickTitle(true);
    resize(kWidth, kHeight);

    m_page = new QRealMonitorDlg(GetCentralWidget());
    PlayCtrl()->SetPlayCtrlListener(this);
    m_page->CreateRightBar();
    m_page->setGeometry(4, 0, 1272, 745);

    connect(PlayCtrl()->GetVideoPlayDlg(), QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
            &QMasterSlaveTrackDlg::OnChangeCurrentIndex);
    connect(m_page->GetRightBar(), &QRealRightBar::sgnBtnClick, this, &QMasterSlaveTrackDlg::OnPtzBtnClick);
    connect(m_page, &QRealMonitorDlg::sgnFiskLinkCtrlModeChange, this,
            [this](int link) { SetTrackMode(link != 0); });
    for (int i = 0; i < 4; ++i)
        m_trackColors[i] = MasterSlaveColorTable[i].colour;
    m_page->GetRightBar()->SetLinkSwitchTexts(tr("Auto Track On"), tr("Close"));
    setAttribute(Qt::WA_Mapped);
    setUpdatesEnabled(true);

    std::lock_guard<std::mutex> lock(s_openMutex);
    s_openDialogs.insert(this);
}

QMasterSlaveTrackDlg::~QMasterSlaveTrackDlg()
{
    EndTracking();
    if (PlayCtrl() != nullptr)
        PlayCtrl()->RemovePlayCtrlListener(this);
}

void QMasterSlaveTrackDlg::EndTracking()
{
    if (m_bTrackingEnded)
        return;
    m_bTrackingEnded = true;
    {
        std::lock_guard<std::mutex> lock(s_openMutex);
        s_openDialogs.erase(this);
    }
    if (m_bAutoMode) {
        m_stuMasterSlaveInfo.userData = nullptr;
        m_stuMasterSlaveInfo.callback = nullptr;
        SendTrackCommand(12);
    }
}

int QMasterSlaveTrackDlg::Port0() const
{
    WndPlayInfo_t record;
    return PlayCtrl()->QueryWndPlayInfo(0, &record) == 0 ? record.nPlayPort : 0;
}

void QMasterSlaveTrackDlg::SendTrackCommand(int code)
{
    if (MeridLogic::IDevConfigManager* config = DevConfig())
        config->RequestDevConfig(DeviceOf(m_stuMasterSlaveInfo.id), 0, code, &m_stuMasterSlaveInfo);
}

int QMasterSlaveTrackDlg::SplitCodeFor(const MasterSlaveInfo_t& info)
{
    switch (info.slaveList.size()) {
    case 1: return info.wideView != 0 ? 202 : 200;
    case 2: return 201;
    case 3: return 1;
    case 4: return 102;
    default: return 1;
    }
}

int QMasterSlaveTrackDlg::WindowsFor(const MasterSlaveInfo_t& info)
{
    switch (info.slaveList.size()) {
    case 3: return 4;
    case 4: return 6;
    default: return 0;
    }
}

void QMasterSlaveTrackDlg::SetMasterSlaveInfo(const MasterSlaveInfo_t& info)
{
    const int code = SplitCode(info);
    if (code != 0)
        m_page->OnSpecialSplit(code);
    QRealPlayCtrl* play = PlayCtrl();
    // The page has no special layout for three or four slaves: an ordinary split holds master and slaves.
    const int windows = WindowsFor(info);
    if (windows != 0 && code == SplitCodeFor(info))
        play->SetSplitNum(windows);
    QRealPlayFunction* engine = Engine();
    play->OpenVideo(1, info.id.c_str(), 1, 0, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(0, false);
    play->SetWndLinkMode(0, true, true);
    // A master has at most four slaves: windows 1 to 4.
    const int slaves = std::min(int(info.slaveList.size()), 4);
    for (int i = 0; i < slaves; ++i) {
        play->OpenVideo(1, info.slaveList.at(size_t(i)).id.c_str(), 1, i + 1, true, false, true, -1, -1);
        if (engine != nullptr)
            engine->SetWndDragEnable(i + 1, false);
    }

    m_stuMasterSlaveInfo = info;
    m_stuMasterSlaveInfo.userData = this;
    m_stuMasterSlaveInfo.callback = &QMasterSlaveTrackDlg::OnMasterSlaveCallback;
    if (m_stuMasterSlaveInfo.autoTrack != 0)
        SendTrackCommand(11);
    else if (QRealRightBar* bar = m_page->GetRightBar())
        bar->OnSwapFishLinkMode();
    OnChangeSize();
}

void QMasterSlaveTrackDlg::SetTrackMode(bool bAutoMode)
{
    if (bAutoMode) {
        m_stuMasterSlaveInfo.autoTrack = 1;
        SendTrackCommand(11);
    } else {
        m_stuMasterSlaveInfo.autoTrack = 0;
        SendTrackCommand(12);
        SendTrackCommand(2);
        if (m_page != nullptr)
            m_page->StopPtz();
    }
    if (QMasterSlaveConfigManager* store = ConfigStore())
        store->SetConfig(m_stuMasterSlaveInfo);
    m_bAutoMode = bAutoMode;
}

void QMasterSlaveTrackDlg::SetWndPtzMode(int wnd, bool on)
{
    QRealPlayCtrl* play = PlayCtrl();
    WndPlayInfo_t record;
    const bool known = play->GetWndPlayInfo(wnd, &record) == 0;
    play->SetWndMouseMode(wnd, on, false);
    if (known) {
        record.bMousePtz = on ? 1 : 0;
        if (on)
            record.b3DPosition = 0;
        play->SetWndPlayInfo(wnd, record);
    }
    if (QRealPlayFunction* engine = Engine())
        engine->EZoomByRect(wnd, 1, 1, 1, 1, 1, true);
}

// --- marking targets -------------------------------------------------------------------------------------------

int QMasterSlaveTrackDlg::OnMousePress(int /*wnd*/, int x, int y, void* /*ctx*/)
{
    MasterSlaveTrackMarks& marks = Marks();
    marks.mouseDragged = false;
    marks.mouseStart = QPoint(x, y);
    return 0;
}

int QMasterSlaveTrackDlg::OnMouseMove(int /*wnd*/, int xStart, int yStart, int xStop, int yStop, void* /*ctx*/)
{
    MasterSlaveTrackMarks& marks = Marks();
    marks.mouseDragged = true;
    marks.mouseStart = QPoint(xStart, yStart);
    marks.mouseEnd = QPoint(xStop, yStop);
    return 0;
}

int QMasterSlaveTrackDlg::OnMouseRelease(int wnd, void* /*ctx*/)
{
    MasterSlaveTrackMarks& marks = Marks();
    bool& dragged = marks.mouseDragged;
    const QPoint& start = marks.mouseStart;
    const QPoint& end = marks.mouseEnd;
    int* ids = marks.trackObjectIds;
    QRealPlayFunction* engine = Engine();
    const int port = Port0();
    QRect rect;
    PlayCtrl()->GetVideoPlayDlg()->GetWndRect(wnd, rect);
    const int w = rect.width();
    const int h = rect.height();
    const int k = m_iCurrentIndex - 1;
    // Only a slave the record has can be aimed.
    const bool hasSlave = k >= 0 && k < 4 && k < int(m_stuMasterSlaveInfo.slaveList.size());

    if (wnd != 0) {
        WndPlayInfo_t record;
        if (PlayCtrl()->GetWndPlayInfo(wnd, &record) == 0 && record.bMousePtz != 0)
            m_page->StopPtz();
    } else if (w > 0 && h > 0 && hasSlave && engine != nullptr) {
        SlaveInfo_t& slave = m_stuMasterSlaveInfo.slaveList.at(size_t(k));
        if (dragged) {
            const int left = std::min(start.x(), end.x());
            const int right = std::max(start.x(), end.x());
            const int top = std::min(start.y(), end.y());
            const int bottom = std::max(start.y(), end.y());
            m_stuMasterSlaveInfo.slaveIndex = k;
            slave.trackRect[0] = left * kScale / w;
            slave.trackRect[1] = top * kScale / h;
            slave.trackRect[2] = right * kScale / w;
            slave.trackRect[3] = bottom * kScale / h;
            slave.dragFromRight = start.x() >= end.x() ? 1 : 0;
            SendTrackCommand(8);
            engine->SelectIvsObject(port, ids[k], k, 1);
        } else {
            const int X = start.x() * kScale / w;
            const int Y = start.y() * kScale / h;
            const int x1 = start.x() * 1024 / w;
            const int y1 = start.y() * 1024 / h;
            const int id = HitTestAt(port, start, QSize(w, h));
            if (id > 0) {
                m_stuMasterSlaveInfo.slaveIndex = k;
                slave.trackObjectId = id;
                SendTrackCommand(9);
                MarkClickedObject(port, id, k, x1, y1);
            } else if (X > 0 && X < kScale && Y > 0 && Y < kScale) {
                m_stuMasterSlaveInfo.slaveIndex = k;
                slave.trackRect[0] = X;
                slave.trackRect[1] = Y;
                SendTrackCommand(7);
                engine->SelectIvsObject(port, ids[k], k, 1);
            }
        }
    }
    dragged = false;
    return 0;
}

void QMasterSlaveTrackDlg::OnMasterSlaveCallback(void* userData, unsigned int objectId, int slaveIndex,
                                                 int /*reserved*/)
{
    auto* dialog = static_cast<QMasterSlaveTrackDlg*>(userData);
    // The marks table has a place for four slaves only.
    if (slaveIndex < 0 || slaveIndex > 3)
        return;
    std::lock_guard<std::mutex> lock(s_openMutex);
    if (dialog == nullptr || s_openDialogs.count(dialog) == 0)
        return;
    // The marks are the GUI thread's: the report goes there, and is dropped if the dialog goes first.
    QPointer<QMasterSlaveTrackDlg> guard(dialog);
    QMetaObject::invokeMethod(
        dialog,
        [guard, objectId, slaveIndex] {
            if (guard)
                guard->MoveObjectMark(int(objectId), slaveIndex);
        },
        Qt::QueuedConnection);
}

void QMasterSlaveTrackDlg::MoveObjectMark(int objectId, int slaveIndex)
{
    QRealPlayFunction* engine = Engine();
    if (engine == nullptr)
        return;
    std::printf("OnMasterSlaveCallback obj:%d index:%d\n", objectId, slaveIndex);
    const int port = Port0();
    int* ids = Marks().trackObjectIds;
    engine->SelectIvsObject(port, ids[slaveIndex], slaveIndex, 1);
    ids[slaveIndex] = objectId;
    engine->SelectIvsObject(port, objectId, slaveIndex, 0);
}

void QMasterSlaveTrackDlg::MarkClickedObject(int port, int objectId, int k, int /*x*/, int /*y*/)
{
    QRealPlayFunction* engine = Engine();
    int* ids = Marks().trackObjectIds;
    engine->SelectIvsObject(port, ids[k], k, 1);
    ids[k] = objectId;
    engine->SelectIvsObject(port, objectId, k, 0);
}

int QMasterSlaveTrackDlg::HitTestAt(int port, const QPoint& press, const QSize& window)
{
    QRealPlayFunction* engine = Engine();
    if (engine->GetIvsDrawType(port) == 7)
        return engine->IvsHitTest(port, press.x() * kScale / window.width(), press.y() * kScale / window.height());
    return engine->IvsHitTest(port, press.x() * 1024 / window.width(), press.y() * 1024 / window.height());
}

void QMasterSlaveTrackDlg::MarkWithTrackLine(int port, int objectId, int k, int x, int y)
{
    QRealPlayFunction* engine = Engine();
    int* ids = Marks().trackObjectIds;
    const int value = engine->SetIvsTrackLine(port, x, y);
    engine->SetIvsTrackPoint(port, ids[k], k, 1, value);
    ids[k] = objectId;
    engine->SetIvsTrackPoint(port, objectId, k, 0, value);
}

HumanTraitServices QMasterSlaveTrackDlg::AppTraitServices()
{
    QTalClientApp& app = TalClientApp();
    HumanTraitServices services;
    services.sdk = app.m_pSdkEntity;
    services.devices = app.m_pDeviceManager;
    services.records = app.m_pRecordAccessComponent;
    services.system = QSystem::GetInstance();
    return services;
}

// --- current slave and PTZ --------------------------------------------------------------------------------------

void QMasterSlaveTrackDlg::OnChangeCurrentIndex(int /*nOldIndex*/, int nNewIndex)
{
    if (nNewIndex < 1 || nNewIndex > 4)
        return;
    m_iCurrentIndex = nNewIndex;
    if (QRealPlayFunction* engine = Engine()) {
        engine->SetWndFrameColor(nNewIndex, m_trackColors[nNewIndex - 1]);
        engine->SetFishLinkTarget(nNewIndex, -1, -1, 0);
    }
    StopMousePtz(nNewIndex);
}

void QMasterSlaveTrackDlg::StopMousePtz(int wnd)
{
    WndPlayInfo_t record;
    if (m_page->GetRightBar() != nullptr && PlayCtrl()->GetWndPlayInfo(wnd, &record) == 0 && record.bMousePtz != 0)
        m_page->StopPtz();
}

void QMasterSlaveTrackDlg::OnPtzBtnClick(int wnd, int button)
{
    if (wnd < 0) {
        wnd = m_iCurrentIndex;
        if (wnd < 1 || wnd > 3)
            return;
    }
    m_page->OnPtzBtnClick(wnd, button);
}

// --- size and closing -------------------------------------------------------------------------------------------

void QMasterSlaveTrackDlg::OnChangeSize()
{
    if (m_page == nullptr)
        return;
    const QRect avail = QApplication::desktop()->availableGeometry(this);
    // The flag is set after both geometries: the resize the new geometry causes comes back here in the same
    // branch and changes nothing more.
    if (m_bMaximized) {
        setGeometry((avail.width() - kWidth) / 2, (avail.height() - kHeight) / 2, kWidth, kHeight);
        m_page->setGeometry(4, 0, 1272, 745);
        m_bMaximized = false;
    } else {
        setGeometry(0, 0, avail.width(), avail.height());
        m_page->setGeometry(4, 0, avail.width() - 8, avail.height() - 55);
        m_bMaximized = true;
    }
    if (QRealPlayFunction* engine = Engine())
        engine->SetIvsDrawEnable(0, false);
}

void QMasterSlaveTrackDlg::OnClose()
{
    m_bMaximized = false;
    for (int wnd = 0; wnd <= 4; ++wnd)
        PlayCtrl()->CloseVideo(wnd, false);
    emit sgnOnClose();
}
