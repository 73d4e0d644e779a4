// Picture split of a window: the overview and three or five enlarged regions of one camera picture, the
// regions kept per channel in SplitInfo.xml and edited with the mouse over the overview.

#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QLatin1String>
#include <QRect>
#include <QWidget>

#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"

namespace {
// The file lies in the configuration folder, where the configuration backup keeps its last good copy. An
// older installation kept it in the program's current folder: that copy is taken over once, when the
// configuration folder has none yet.
QString SplitInfoPath()
{
    const QString path = GetConfigFilePath(QLatin1String(PicSplitStore::FileName));
    const QString old = QStringLiteral("./") + QLatin1String(PicSplitStore::FileName);
    if (!QFileInfo::exists(path) && QFileInfo(old).isFile() && QFileInfo(old).absoluteFilePath() != path &&
        QFile::copy(old, path))
        QFile::remove(old);
    return path;
}

bool IsSplitType(int type)
{
    return type == 1 || type == 2;
}
} // namespace

bool QRealPlayFunction::GetPicSplitWnd(int wnd, PicSplitWnd* out)
{
    if (wnd < 0 || wnd >= MaxWnd)
        return false;
    {
        Lock lock(m_mutexPlayInfo);
        const WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr)
            return false;
        out->port = info->nPlayPort;
        out->hWnd = info->hPlayWnd;
        out->channel = info->strCameraId;
    }
    int width = 0;
    int height = 0;
    if (m_pRender != nullptr && out->port > 0 && m_pRender->GetPictureSize(out->port, &width, &height) == 0) {
        out->W = qMax(width, 0);
        out->H = qMax(height, 0);
    }
    QRect rect;
    if (m_pVideoPlayDlg != nullptr && m_pVideoPlayDlg->GetWndRect(wnd, rect)) {
        out->w = rect.width();
        out->h = rect.height();
    }
    return true;
}

void QRealPlayFunction::SendPicSplitRegions(int port, int type, const PicSplitRegionMap& regions)
{
    std::vector<QRectF> parts;
    if (PicSplitGeometry::ToPictureFractions(regions, PicSplitStore::RegionCount(type), &parts) && !parts.empty())
        m_pRender->SetPicSplitRegions(port, parts);
}

void QRealPlayFunction::SetWndPicSplit(int wnd, int type)
{
    if (m_pRender == nullptr || m_pIvsDraw == nullptr || m_pVideoPlayDlg == nullptr || wnd < 0 || wnd >= MaxWnd ||
        type < 0 || type > 2)
        return;

    WndPlayInfo_t copy;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr)
            return;
        // The split shows whole cells: the window leaves digital zoom first.
        info->bEZoom = 0;
        m_pEZoomManager->ResetZoom(reinterpret_cast<QWidget*>(quintptr(info->hPlayWnd)), true);
        copy = *info;
    }
    if (m_pRender->SetPicSplitMode(copy.nPlayPort, type) == 0)
        return;

    // Outlines of a fisheye or of the previous split do not belong to the new layout.
    ClearFishPointLine(wnd);
    m_pIvsDraw->SetPicSplitDraw(copy.nPlayPort, type);
    m_pVideoPlayDlg->SetWndPicSplitMode(wnd, type);
    {
        Lock lock(m_mutexPlayInfo);
        if (WndPlayInfo_t* info = Record(wnd))
            info->nSplitKind = type;
    }

    PicSplitWnd split;
    if (!GetPicSplitWnd(wnd, &split) || split.W == 0 || split.H == 0)
        return; // no picture yet: the regions follow when the split is switched on again

    LoadSplitInfo();
    m_picSplits.SetStatus(copy.strCameraId, type);
    if (IsSplitType(type)) {
        if (const PicSplitRegionMap* held = m_picSplits.Regions(type, copy.strCameraId)) {
            SendPicSplitRegions(copy.nPlayPort, type, *held);
        } else {
            const PicSplitRegionMap defaults = PicSplitGeometry::DefaultRegions(type, split.W, split.H);
            m_picSplits.SetRegions(type, copy.strCameraId, defaults);
            SendPicSplitRegions(copy.nPlayPort, type, defaults);
        }
    }
    SaveSplitInfo();
}

int QRealPlayFunction::GetPicSplitStatus(const std::string& channel) const
{
    return m_picSplits.Status(channel);
}

bool QRealPlayFunction::LoadSplitInfo()
{
    // A damaged file is set aside and its last good copy read; the operator is told at the next notice.
    return m_picSplits.Load(Facetta::VudeveFun::GetHasBackupConfigFileName(SplitInfoPath()));
}

bool QRealPlayFunction::SaveSplitInfo()
{
    return m_picSplits.Save(SplitInfoPath());
}

int QRealPlayFunction::GetPicSplitRegionAt(int wnd, int type, int x, int y)
{
    PicSplitWnd split;
    if (!IsSplitType(type) || !GetPicSplitWnd(wnd, &split) || split.W == 0 || split.H == 0)
        return -1;
    const PicSplitRegionMap* held = m_picSplits.Regions(type, split.channel);
    if (held == nullptr)
        return 0;
    return PicSplitGeometry::RegionAt(type, *held, split.W, split.H, split.w, split.h, x, y);
}

bool QRealPlayFunction::BeginPicSplitDrag(int wnd, int type, int region)
{
    PicSplitWnd split;
    if (!IsSplitType(type) || !GetPicSplitWnd(wnd, &split))
        return false;
    const PicSplitRegionMap* held = m_picSplits.Regions(type, split.channel);
    if (held == nullptr)
        return false;
    const auto it = held->find(region);
    if (it == held->end())
        return false;
    m_picSplitDragStart = it->second;
    return true;
}

bool QRealPlayFunction::AdjustPicSplitRegion(int wnd, int type, int region, int mode, int step, int dx, int dy)
{
    PicSplitWnd split;
    if (!IsSplitType(type) || region < 0 || region > PicSplitStore::MaxRegions || m_pRender == nullptr ||
        !GetPicSplitWnd(wnd, &split) || split.W == 0 || split.H == 0 || split.w <= 0 || split.h <= 0)
        return false;
    const PicSplitRegionMap* held = m_picSplits.Regions(type, split.channel);
    if (held == nullptr)
        return true;

    PicSplitRegionMap regions = *held;
    PicSplitGeometry::AdjustInput in;
    in.type = type;
    in.region = region;
    in.mode = mode;
    in.step = step;
    in.dx = dx;
    in.dy = dy;
    in.W = split.W;
    in.H = split.H;
    in.w = split.w;
    in.h = split.h;
    if (!PicSplitGeometry::Adjust(in, m_picSplitDragStart, regions))
        return false;

    // Another video area may have written other channels since this one last read the file: they are
    // read back first, so that writing this channel keeps them.
    LoadSplitInfo();
    m_picSplits.SetRegions(type, split.channel, regions);
    SendPicSplitRegions(split.port, type, regions);
    SaveSplitInfo();
    DrawPicSplitRegions(wnd, type, region, true);
    return true;
}

bool QRealPlayFunction::DrawPicSplitRegions(int wnd, int type, int selected, bool refresh)
{
    PicSplitWnd split;
    if (m_pIvsDraw == nullptr || !IsSplitType(type) || !GetPicSplitWnd(wnd, &split) || split.W == 0 || split.H == 0)
        return false;
    const PicSplitRegionMap* held = m_picSplits.Regions(type, split.channel);
    const int count = PicSplitStore::RegionCount(type);
    if (held == nullptr)
        return false;
    for (int i = 0; i < count; ++i) {
        if (held->find(i) == held->end())
            return false;
    }

    PicSplitRegionMap regions = *held;
    const PicSplitRegion& first = regions.at(0);
    if (first.picWidth != split.W || first.picHeight != split.H) {
        // The stream's picture size changed: the frames keep to the same part of the picture.
        if (!PicSplitGeometry::Rescale(count, split.W, split.H, regions))
            return false;
        m_picSplits.SetRegions(type, split.channel, regions);
    }
    if (split.w <= 0 || split.h <= 0)
        return false;

    const std::vector<Nexa::FishOutlineShape> shapes =
        PicSplitGeometry::Shapes(type, regions, selected, split.W, split.H, split.w, split.h);
    m_pIvsDraw->RefreshDraw(split.port, refresh);
    m_pIvsDraw->SetFisheyePoints(split.port, shapes, false);
    return true;
}
