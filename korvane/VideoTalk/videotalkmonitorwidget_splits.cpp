// The monitoring page's video layout: its style, the bottom bar (scale box, split toolbar, split popup and
// favourites), the window registry behind the page bar, and paging through more channels than the split
// shows at once. Everything here runs on the GUI thread.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <QDir>
#include <QToolButton>

#include "RealPlayCtrl/mainstreamchoice.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/splitindexofcount.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/Split/customsplit.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/splittoolbar.h"

namespace {

constexpr int kFirstCustomSplit = 100;
constexpr int kLastCustomSplit = 111;
constexpr int kScaleTypes = 11;

} // namespace

void VideoTalkMonitorWidget::InitStyle()
{
    // An unreadable sheet leaves the page unstyled but working.
    QString sheet;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkMonitor.css"), sheet);
    setStyleSheet(sheet);
}

void VideoTalkMonitorWidget::InitBottomBar()
{
    UpdateShoutButtons(0);
    connect(m_pBtnStartShout, &QToolButton::clicked, this, &VideoTalkMonitorWidget::OnBtnShout);
    connect(m_pBtnStopShout, &QToolButton::clicked, this, &VideoTalkMonitorWidget::OnBtnShout);
    connect(m_pBtnUnlock, &QToolButton::clicked, this, &VideoTalkMonitorWidget::OnBtnUnlock);
    connect(m_pBtnFullScreen, &QToolButton::clicked, this, &VideoTalkMonitorWidget::OnBtnFullScreen);

    // The item data is the scale type the video area takes.
    const QStringList names{tr("Original Scale"), tr("Full"),         QStringLiteral("1:1"),
                            QStringLiteral("4:3"), QStringLiteral("3:4"),  QStringLiteral("5:4"),
                            QStringLiteral("4:5"), QStringLiteral("16:9"), QStringLiteral("9:16"),
                            QStringLiteral("64:9"), QStringLiteral("9:64")};
    for (int type = 0; type < kScaleTypes; ++type)
        m_pCmbScale->addItem(names.at(type), type);
    connect(m_pCmbScale, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoTalkMonitorWidget::OnScaleChanged);

    connect(m_pSplitToolBar, &MeridComponent::SplitToolBar::SignalSplit, this, &VideoTalkMonitorWidget::OnNormalSplit);
    connect(m_pSplitToolBar, &MeridComponent::SplitToolBar::SignalCustom, this, &VideoTalkMonitorWidget::OnCustom);

    m_pCustomSplit = new CustomSplit(this);
    m_pCustomSplit->setWindowFlags(Qt::Popup);
    m_pCustomSplit->setGeometry(QRect(m_pSplitToolBar->pos() + QPoint(60, 0), QSize(200, 260)));
    m_pCustomSplit->hide();
    connect(m_pCustomSplit, &CustomSplit::SignalLikeSplit, this, &VideoTalkMonitorWidget::OnLikeSplit);
    connect(m_pCustomSplit, &CustomSplit::SignalEditSplit, this, &VideoTalkMonitorWidget::OnEditSplit);
    connect(m_pCustomSplit, &CustomSplit::SignalNormalSplit, this, &VideoTalkMonitorWidget::OnNormalSplit);
    connect(m_pCustomSplit, &CustomSplit::SignalCustomSplit, this, &VideoTalkMonitorWidget::OnCustomSplit);

    const QSystem* system = QSystem::GetInstance();
    QList<int> counts;
    for (int slot = 0; slot < 3; ++slot) {
        m_likeSplits[slot] = CustomSplit::GetWindowCount(system->m_SystemConfig.LikeSplite[slot]);
        counts << m_likeSplits[slot];
    }
    m_pSplitToolBar->ShowSplit(counts);
}

void VideoTalkMonitorWidget::InitSliceBar()
{
    m_pSliceBar = new QSliceBar(m_pRealPlayCtrl);
    m_pRealPlayCtrl->SetPageBar(m_pSliceBar);
    m_pVideoOpenManager = new VideoOpenManager(this);
    connect(m_pSliceBar, &QSliceBar::sgnSliceCurrentWndPage, this, &VideoTalkMonitorWidget::OnPageChanged);
    connect(this, &VideoTalkMonitorWidget::SignalRefreshSliceBar, this, &VideoTalkMonitorWidget::OnRefreshSliceBar);
}

// --- splits ---

void VideoTalkMonitorWidget::OnNormalSplit(int iSplit)
{
    if (m_services.splitStore == nullptr)
        return;
    // A count the store has no layout for gives the one-window layout.
    const int entry = SplitIndexOfCount(iSplit);
    m_pRealPlayCtrl->SetCustomSplit(m_services.splitStore->normalSplits[entry < 0 ? 0 : entry]);
    emit SignalRefreshSliceBar();
}

void VideoTalkMonitorWidget::OnCustomSplit(int iIndex)
{
    if (m_services.splitStore == nullptr || iIndex < kFirstCustomSplit || iIndex > kLastCustomSplit)
        return;
    m_pRealPlayCtrl->SetCustomSplit(m_services.splitStore->customSplits[iIndex - kFirstCustomSplit]);
    emit SignalRefreshSliceBar();
}

void VideoTalkMonitorWidget::OnCustom()
{
    // Its left edge 340 pixels left of the bar's right edge, its bottom just above the bar.
    const QPoint topRight = m_pWgtBottomBar->mapToGlobal(QPoint(m_pWgtBottomBar->width(), 0));
    m_pCustomSplit->move(topRight.x() - 340, topRight.y() - 2 - m_pCustomSplit->height());
    m_pCustomSplit->show();
}

void VideoTalkMonitorWidget::OnEditSplit()
{
    if (m_services.splitStore == nullptr) {
        m_pCustomSplit->hide();
        return;
    }
    // As on every other page with a split popup, the layout confirmed in the editor is applied and becomes
    // the popup's selection, so that the popup marks what the windows show and the next edit opens on it.
    m_pCustomSplit->EditCustomLayouts(m_services.splitStore, this, [this](int index) { OnCustomSplit(index); },
                                      true);
}

void VideoTalkMonitorWidget::OnLikeSplit(int iIndex, int iLike)
{
    // Replaced in turn from slot 0 for each new page, whatever the stored favourites were.
    if (!RememberLikeSplit(m_likeSplits, m_iNextLikeSlot, iIndex, iLike))
        return;
    m_pSplitToolBar->ShowSplit(QList<int>{m_likeSplits[0], m_likeSplits[1], m_likeSplits[2]});
    m_pCustomSplit->RefreshLikeMarks(false);
}

// --- the registry and its pages ---

void VideoTalkMonitorWidget::RegisterWndVideo(int wnd, const QString& channelId, int streamType)
{
    const int perPage = m_pRealPlayCtrl->GetWndCount();
    m_pVideoOpenManager->AddOpenVideoInfo(wnd + m_iCurrentPage * perPage, channelId.toUtf8(), streamType);
    emit SignalRefreshSliceBar();
}

void VideoTalkMonitorWidget::UnregisterWndVideo(int wnd)
{
    const int perPage = m_pRealPlayCtrl->GetWndCount();
    m_pVideoOpenManager->RemoveOpenVideoInfo(wnd + m_iCurrentPage * perPage);
    emit SignalRefreshSliceBar();
}

void VideoTalkMonitorWidget::ClearWndVideos()
{
    m_iCurrentPage = 0;
    m_pVideoOpenManager->ClearOpenVideoInfo();
    emit SignalRefreshSliceBar();
}

void VideoTalkMonitorWidget::OnRefreshSliceBar()
{
    if (m_pSliceBar == nullptr)
        return;
    SplitInfo_t split;
    m_pRealPlayCtrl->GetSplitInfo(&split);
    m_pSliceBar->UpdatePages(split.count, m_pVideoOpenManager->GetNextFreeWndIndex());
    ShowSliceBarIfPaged();
}

void VideoTalkMonitorWidget::ShowSliceBarIfPaged()
{
    if (m_pSliceBar != nullptr)
        m_pRealPlayCtrl->ShowSliceBar(m_pRealPlayCtrl->isVisible() && m_pSliceBar->GetPageCount() > 1);
}

void VideoTalkMonitorWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowSliceBarIfPaged();
}

void VideoTalkMonitorWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Left shown, the bar would float over whatever page the module frame shows instead.
    m_pRealPlayCtrl->ShowSliceBar(false);
}

bool VideoTalkMonitorWidget::UseMainStreamOnPage(int index) const
{
    int selected = -1;
    m_pRealPlayCtrl->GetSelectedWnd(&selected, nullptr);
    const QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg();
    return WindowWantsMainStream(index, m_pRealPlayCtrl->GetWndCount(), m_iCurrentPage, selected,
                                 area == nullptr || area->IsSplitView());
}

void VideoTalkMonitorWidget::OnPageChanged(int iPage)
{
    m_iCurrentPage = iPage;
    const int perPage = m_pRealPlayCtrl->GetWndCount();
    // The recordings belong to the pictures this page change takes away: end them as every other close does,
    // so that no stream session and file stay open behind a window that shows something else.
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        const MonitorRecordInfo_t info = GetRecordInfo(wnd);
        if (info.iSession >= 0 || info.iRecordHandle >= 0)
            StopLocalRecord(wnd);
    }
    m_pRealPlayCtrl->CloseAllVideo();
    if (perPage <= 0)
        return;
    for (int index = iPage * perPage; index < (iPage + 1) * perPage; ++index) {
        const int wnd = index - iPage * perPage;
        OpenVideoInfo_t entry;
        if (m_pVideoOpenManager->GetOpenVideoInfo(index, entry) != 0 || entry.strCameraID.isEmpty()) {
            m_pRealPlayCtrl->CloseVideo(wnd, true);
            continue;
        }
        const int streamType = entry.nStreamType != -1 ? entry.nStreamType : (UseMainStreamOnPage(index) ? 1 : 2);
        m_pRealPlayCtrl->OpenVideo(1, entry.strCameraID.constData(), streamType, wnd, true, false, true, -1, -1);
    }
}
