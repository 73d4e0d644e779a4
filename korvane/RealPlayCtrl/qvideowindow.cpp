#include "RealPlayCtrl/qvideowindow.h"

#include "RealPlayCtrl/qwndmanager.h"

QVideoWindow::QVideoWindow(QWidget* parent, int count) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoWindow"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pWndManager = new QWndManager(this, count, QWndManager::GetNormalSplit(count));
    QWndManager* m = m_pWndManager;
    connect(m, &QWndManager::sgnScreenFoucsChanged, this, &QVideoWindow::sgnScreenFoucsChanged);
    connect(m, &QWndManager::sgnClick, this, &QVideoWindow::sgnClick);
    connect(m, &QWndManager::sgnRClick, this, &QVideoWindow::sgnRClick);
    connect(m, &QWndManager::sgnDBClick, this, &QVideoWindow::sgnDBClick);
    connect(m, &QWndManager::sgnEnterEvent, this, &QVideoWindow::sgnEnterEvent);
    connect(m, &QWndManager::sgnLeaveEvent, this, &QVideoWindow::sgnLeaveEvent);
    connect(m, &QWndManager::sgnWndReSize, this, &QVideoWindow::sgnWndReSize);
    connect(m, &QWndManager::sgnChangeWndOrder, this, &QVideoWindow::sgnChangeWndOrder);
    connect(m, &QWndManager::sgnAcceptDropEvent, this, &QVideoWindow::sgnAcceptDropEvent);
    connect(m, &QWndManager::sgnOnMouseWheel, this, &QVideoWindow::sgnOnMouseWheel);
    connect(m, &QWndManager::sgnRangeSelect, this, &QVideoWindow::sgnRangeSelect);
    connect(m, &QWndManager::sgnMouseMove, this, &QVideoWindow::sgnMouseMove);
    connect(m, &QWndManager::sgnMouseJustMove, this, &QVideoWindow::sgnMouseJustMove);
    connect(m, &QWndManager::sgnMousePressEvent, this, &QVideoWindow::sgnMousePressEvent);
    connect(m, &QWndManager::sgnMouseReleaseEvent, this, &QVideoWindow::sgnMouseReleaseEvent);
    connect(m, &QWndManager::sgnSeekInstantReplay, this, &QVideoWindow::sgnSeekInstantReplay);
    connect(m, &QWndManager::sgnResumeInstantReplay, this, &QVideoWindow::sgnResumeInstantReplay);
    connect(m, &QWndManager::sgnPauseInstantReplay, this, &QVideoWindow::sgnPauseInstantReplay);
    connect(m, &QWndManager::sgnCloseInstantReplay, this, &QVideoWindow::sgnCloseInstantReplay);
}

QVideoWindow::~QVideoWindow()
{
    delete m_pWndManager;
    m_pWndManager = nullptr;
}

int QVideoWindow::GetSelectedWnd() const { return m_pWndManager->GetSelectedWnd(); }
int QVideoWindow::GetWndCount() const { return m_pWndManager->GetWndCount(); }
bool QVideoWindow::IsSplitView() const { return m_pWndManager->IsSplitView(); }
void QVideoWindow::SetSelectedWnd(int wnd, bool state) { m_pWndManager->SetSelectedWnd(wnd, state); }
void QVideoWindow::SetSplitNum(int count) { m_pWndManager->SetSplitNum(count); }
void QVideoWindow::SetCustomSplit(const SplitInfo_t* split) { m_pWndManager->SetCustomSplit(split); }
void QVideoWindow::GetSplitInfo(SplitInfo_t* out) const { m_pWndManager->GetSplitInfo(out); }
int QVideoWindow::ExchangeWnd(int src, int dst) { return m_pWndManager->ExchangeWnd(src, dst); }
void QVideoWindow::RestoreSplitView(bool split) { m_pWndManager->RestoreSplitView(split); }
void QVideoWindow::ToggleWndMaximize(int wnd) { m_pWndManager->ToggleWndMaximize(wnd); }
void QVideoWindow::SetDblClickMaximize(bool enable) { m_pWndManager->SetDblClickMaximize(enable); }
quint64 QVideoWindow::GetWndHandle(int wnd) const { return m_pWndManager->GetWndHandle(wnd); }
bool QVideoWindow::GetWndGeometry(int wnd, QRect& out) const { return m_pWndManager->GetWndGeometry(wnd, out); }
bool QVideoWindow::GetWndRect(int wnd, QRect& out) const { return m_pWndManager->GetWndRect(wnd, out); }
QSinglePlayMnger* QVideoWindow::GetPane(int wnd) const { return m_pWndManager->GetPane(wnd); }
QInstantReplayControl* QVideoWindow::GetReplayBar(int wnd) const { return m_pWndManager->GetReplayBar(wnd); }

void QVideoWindow::SetWndText(int wnd, const QString& text, const QColor& colour)
{
    m_pWndManager->SetWndText(wnd, text, colour);
}

void QVideoWindow::SetWndPixmap(int wnd, const QPixmap& picture, bool stretch)
{
    m_pWndManager->SetWndPixmap(wnd, picture, stretch);
}

void QVideoWindow::SetWndBkColor(int wnd, const QColor& colour) { m_pWndManager->SetWndBkColor(wnd, colour); }
void QVideoWindow::SetWndUpdatesEnabled(int wnd, bool enable) { m_pWndManager->SetWndUpdatesEnabled(wnd, enable); }
void QVideoWindow::RefreshWnd(int wnd) { m_pWndManager->RefreshWnd(wnd); }
void QVideoWindow::SetAllWndScaleType(int type) { m_pWndManager->SetAllWndScaleType(type); }

void QVideoWindow::SetWndScaleType(int wnd, int type, int width, int height)
{
    m_pWndManager->SetWndScaleType(wnd, type, width, height);
}

void QVideoWindow::GetWndScaleType(int wnd, int* type) const { m_pWndManager->GetWndScaleType(wnd, type); }
void QVideoWindow::SetWndFrameColor(int wnd, const QColor& colour) { m_pWndManager->SetWndFrameColor(wnd, colour); }
void QVideoWindow::SetWndDragEnable(int wnd, bool enable) { m_pWndManager->SetWndDragEnable(wnd, enable); }

void QVideoWindow::SetWndMouseMode(int wnd, bool enable, bool continuous)
{
    m_pWndManager->SetWndMouseMode(wnd, enable, continuous);
}

void QVideoWindow::SetWndEZoom(int wnd, bool enable) { m_pWndManager->SetWndEZoom(wnd, enable); }
void QVideoWindow::SetWndZoomed(int wnd, bool zoomed) { m_pWndManager->SetWndZoomed(wnd, zoomed); }

void QVideoWindow::SetWndLinkMode(int wnd, bool enable, bool refresh)
{
    m_pWndManager->SetWndLinkMode(wnd, enable, refresh);
}

void QVideoWindow::SetWndFishMode(int wnd, int mode) { m_pWndManager->SetWndFishMode(wnd, mode); }

void QVideoWindow::SetFishPointLine(int wnd, int mode, float ratio)
{
    m_pWndManager->SetFishPointLine(wnd, mode, ratio);
}

float QVideoWindow::GetFishRegionRatio(int wnd, int mode) const
{
    return m_pWndManager->GetFishRegionRatio(wnd, mode);
}

void QVideoWindow::SetWndPicSplitMode(int wnd, int mode) { m_pWndManager->SetWndPicSplitMode(wnd, mode); }

void QVideoWindow::SetFishRegionZoomed(int wnd, int region, bool zoomed)
{
    m_pWndManager->SetFishRegionZoomed(wnd, region, zoomed);
}
void QVideoWindow::ShowInstantReplayBar(int wnd, bool show) { m_pWndManager->ShowInstantReplayBar(wnd, show); }
void QVideoWindow::SetInstantReplayTime(int wnd, uint64_t time) { m_pWndManager->SetInstantReplayTime(wnd, time); }
void QVideoWindow::SetInstantReplayPos(int wnd, uint64_t time) { m_pWndManager->SetInstantReplayPos(wnd, time); }

void QVideoWindow::SetInstantReplayLength(int wnd, int seconds)
{
    m_pWndManager->SetInstantReplayLength(wnd, seconds);
}

void QVideoWindow::SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records)
{
    m_pWndManager->SetInstantReplayRecords(wnd, records);
}

void QVideoWindow::paintEvent(QPaintEvent* /*event*/)
{
    m_pWndManager->Paint();
}

void QVideoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pWndManager->Relayout(rect(), -1);
}
