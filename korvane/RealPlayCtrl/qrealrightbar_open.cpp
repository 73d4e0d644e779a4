#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::OnGroupTreeDblClick(QModelIndex /*iIndex*/) {}
void QRealRightBar::OnRegionTreeDblClick(QModelIndex /*iIndex*/) {}
void QRealRightBar::OnViewItemDBClick(QTreeWidgetItem* /*item*/, int /*column*/) {}
void QRealRightBar::OnPlayBackByView(int /*iGroupId*/, int /*iItemId*/) {}
int QRealRightBar::OpenVideoInWnd(const char* /*cameraId*/, int /*streamType*/, int /*wnd*/, bool /*multiPreview*/,
                                  int /*previewSplit*/, int /*previewIndex*/)
{
    return -1;
}
int QRealRightBar::OpenEmapInWnd(int64_t /*mapId*/, int /*wnd*/) { return -1; }
int QRealRightBar::GetChannelIDByUniqueID(int64_t /*channelNodeId*/) { return -1; }
int QRealRightBar::GetPropertyStreamType() { return -1; }
bool QRealRightBar::UseMainStream(int /*wnd*/) { return true; }
int QRealRightBar::GetSelectedWndIndex() { return -1; }
int QRealRightBar::GetWndCountPerPage() { return -1; }
int QRealRightBar::GetOpenVideoInfo(int /*wnd*/, std::string& /*cameraId*/) { return -1; }
int QRealRightBar::AddOpenVideoInfo(int /*wnd*/, std::string /*cameraId*/, int /*streamType*/) { return -1; }
int QRealRightBar::RemoveOpenVideoInfo(int /*wnd*/) { return -1; }
int QRealRightBar::ClearOpenVideoInfo() { return 0; }
int QRealRightBar::SwapOpenVideoInfo(int /*wndA*/, int /*wndB*/) { return -1; }
bool QRealRightBar::IsAllWndOpenedVideo(int /*wnd*/) { return false; }
int QRealRightBar::GetNextFreeWndIndex() { return 1; }
void QRealRightBar::ChangeCurrentWndPage(int /*page*/) {}
void QRealRightBar::SelectChannelNode(const std::string& /*channelId*/) {}
