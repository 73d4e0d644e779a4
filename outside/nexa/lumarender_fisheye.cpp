#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

#include "nexa/lumafishview.h"

namespace Nexa {

namespace {
// The split ratio every display mode (0..14) lays its regions out by.
float FisheyeRatio(int mode)
{
    static const float ratios[15] = {1.0f,       1.0f,       0.7222222f, 0.5f,       0.5f,
                                     0.5f,       0.3666667f, 0.3666667f, 0.3666667f, 0.3611111f,
                                     0.3333333f, 0.3333333f, 0.5f,       0.5f,       0.5f};
    return mode >= 0 && mode < 15 ? ratios[mode] : 0.0f;
}

// The region index that shows the whole picture in a display mode; -1 for a mode of views only (mode 1 is
// one view over the whole window).
int FisheyeSource(int mode)
{
    static const int sources[15] = {0, -1, 1, -1, 0, 0, 0, 0, 0, 6, 4, 4, -1, -1, -1};
    return mode >= 0 && mode < 15 ? sources[mode] : -1;
}

// Where each region of a display mode lies in the window (0..1), region index 0 first.
std::vector<QRectF> FisheyeCells(int mode)
{
    const double r = FisheyeRatio(mode);
    const double m = (1 - r) / 2;
    switch (mode) {
    case 0:
    case 1: return {QRectF(0, 0, 1, 1)};
    case 2:
    case 3: return {QRectF(0, 0, 1, r), QRectF(0, r, 1, 1 - r)};
    case 4:
    case 5:
    case 13:
    case 14: return {QRectF(0, 0, r, r), QRectF(r, 0, 1 - r, r), QRectF(0, r, r, 1 - r), QRectF(r, r, 1 - r, 1 - r)};
    case 6: return {QRectF(0, 0, r, 1), QRectF(r, 0, m, 1), QRectF(r + m, 0, m, 1)};
    case 7:
    case 8:
        return {QRectF(0, 0, r, 1), QRectF(r, 0, m, 0.5), QRectF(r + m, 0, m, 0.5), QRectF(r, 0.5, m, 0.5),
                QRectF(r + m, 0.5, m, 0.5)};
    case 9: {
        std::vector<QRectF> cells;
        for (int k = 0; k < 6; ++k)
            cells.push_back(QRectF(k % 3 / 3.0, k / 3 * r, 1 / 3.0, r));
        cells.push_back(QRectF(0, 2 * r, 1, 1 - 2 * r));
        return cells;
    }
    case 10:
    case 11: {
        std::vector<QRectF> cells;
        for (int k = 0; k < 9; ++k)
            cells.push_back(QRectF(k % 3 * r, k / 3 * r, k % 3 == 2 ? 1 - 2 * r : r, k / 3 == 2 ? 1 - 2 * r : r));
        return cells;
    }
    case 12: return {QRectF(0, 0, r, 1), QRectF(r, 0, 1 - r, 1)};
    default: return {};
    }
}
} // namespace

// The live fisheye camera is mounted on a wall; a recorded file does not tell how its lens was mounted,
// so every install type is offered for it.
int CRenderComponentImp::GetFisheyeType(int port)
{
    if (GetStreamKind(port) != 1)
        return 0;
    Port* entry = Find(port);
    return entry && entry->file ? 1 : 3;
}

int CRenderComponentImp::GetStreamKind(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    if (entry->file)
        return entry->file->IsFisheye() ? 1 : 0;
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    const auto it = m_latest.find(entry->session);
    return it != m_latest.end() && it->second.fisheye ? 1 : 0;
}

int CRenderComponentImp::StartFisheye(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->fisheyeOn = true;
    return 0;
}

int CRenderComponentImp::StopFisheye(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->fisheyeOn = false;
    entry->fishMode = 15;
    entry->fishRegions.clear();
    entry->fishDrags.clear();
    entry->view.cells.clear();
    ApplyView(*entry);
    return 0;
}

int CRenderComponentImp::SetFisheyeMode(int port, int installType, int displayMode, int, int, void* modeInfo)
{
    Port* entry = Find(port);
    if (!entry || displayMode < 0 || displayMode > 15)
        return -1;
    if (displayMode == 15)
        return StopFisheye(port);
    entry->fisheyeOn = true;
    entry->fishInstall = installType;
    entry->fishMode = displayMode;
    // The stored block: nine entries of eight 32-bit integers (x, y, hAngle, vAngle, available, ...).
    const auto* stored = static_cast<const int32_t*>(modeInfo);
    const std::vector<QRectF> cells = FisheyeCells(displayMode);
    const int views = int(cells.size());
    entry->fishRegions.clear();
    entry->fishDrags.assign(size_t(views), LumaFishView::DragStart());
    for (int i = 0; i < views; ++i) {
        if (displayMode == 0 || i == FisheyeSource(displayMode)) {
            entry->fishRegions.push_back(QRect(0, 0, kFishScale, kFishScale));
            continue;
        }
        // Without stored parameters each view starts on its own part of the lens circle; a mode of a single
        // view looks at the middle of the lens.
        QRect part;
        if (views == 1) {
            part = QRect(kFishScale / 4, kFishScale / 4, kFishScale / 2, kFishScale / 2);
        } else {
            const double angle = 2 * M_PI * i / views;
            const QPoint centre(int(kFishScale / 2 + std::cos(angle) * kFishScale / 4),
                                int(kFishScale / 2 + std::sin(angle) * kFishScale / 4));
            const QSize size(kFishScale / 3, kFishScale / 3);
            part = QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size);
        }
        // A stored view of a size no view has (an earlier run's drag may have left one) is not shown again:
        // the view starts afresh, and the next refresh stores it whole.
        if (stored && i < 9 && stored[8 * i + 4] == 1) {
            const QPoint centre(stored[8 * i], stored[8 * i + 1]);
            QRect restored;
            if (LumaFishView::RestoredView(centre, QSize(stored[8 * i + 2], stored[8 * i + 3]), entry->pictureSize,
                                           &restored))
                part = restored;
        }
        entry->fishRegions.push_back(part);
    }
    LayOutFisheye(*entry);
    return 0;
}

int CRenderComponentImp::SetFisheyeWindowParam(int port, int operation, int displayMode, int region, int value, int x,
                                               int y)
{
    Port* entry = Find(port);
    if (!entry || displayMode != entry->fishMode || !IsFishView(*entry, region))
        return -1;
    LumaFishView::DragStart& drag = entry->fishDrags[size_t(region)];
    if (operation == 8) {
        drag = LumaFishView::DragStart();
        return 0;
    }
    QRect& part = entry->fishRegions[region];
    if (operation == 4 || operation == 5) {
        part = LumaFishView::ZoomedPart(part, operation, value, entry->pictureSize);
        LayOutFisheye(*entry);
        return 0;
    }
    const int family = LumaFishView::DragFamily(operation);
    if (family < 0)
        return -1;
    if (!drag.active || drag.family != family) {
        drag.active = true;
        drag.family = family;
        drag.part = part;
        drag.point = QPoint(x, y);
    }
    // An outline is dragged over the source region, which shows the whole picture; any other drag is
    // measured in the view's own region.
    const QRect pointSpace = family == 2 ? QRect(0, 0, kFishScale, kFishScale) : drag.part;
    part = LumaFishView::DraggedPart(drag, operation, value, QPoint(x, y), pointSpace, entry->pictureSize);
    LayOutFisheye(*entry);
    return 0;
}

int CRenderComponentImp::GetFisheyePointInfo(int port, int, int displayMode, int region, int kind, int* p, int* q, int* r, int* s,
                        int16_t* points, int width, int height, int* x, int* y, int* hAngle, int* vAngle,
                        int* offset)
{
    Port* entry = Find(port);
    if (!entry || displayMode != entry->fishMode || region < 0 || region >= int(entry->fishRegions.size()))
        return 0;
    const float ratio = FisheyeRatio(displayMode);
    if (p && q && r && s) {
        *p = width;
        *q = height;
        *r = int(width * ratio);
        *s = int(height * ratio);
    }
    // Kind 2 asks for the outline of the source picture over itself: there is none.
    if (kind == 2) {
        if (points)
            std::fill(points, points + 2 * kOutlinePoints, int16_t(0));
        return 0;
    }
    const QRect part = entry->fishRegions[region];
    const bool view = IsFishView(*entry, region);
    if (points) {
        // The frame of the view's part, walked round in 160 points.
        const QPoint corners[5] = {part.topLeft(), part.topRight(), part.bottomRight(), part.bottomLeft(),
                                   part.topLeft()};
        for (int i = 0; i < kOutlinePoints; ++i) {
            const int side = i * 4 / kOutlinePoints;
            const double t = (i - side * kOutlinePoints / 4) / double(kOutlinePoints / 4);
            const QPoint a = corners[side];
            const QPoint b = corners[side + 1];
            points[2 * i] = view ? int16_t(qBound(1, int(a.x() + (b.x() - a.x()) * t), kFishScale - 2)) : 0;
            points[2 * i + 1] = view ? int16_t(qBound(1, int(a.y() + (b.y() - a.y()) * t), kFishScale - 2)) : 0;
        }
    }
    if (x && y && hAngle && vAngle && offset) {
        // The centre as SetFisheyeMode places a stored view around it.
        *x = part.x() + part.width() / 2;
        *y = part.y() + part.height() / 2;
        *hAngle = part.width();
        *vAngle = part.height();
        *offset = 0;
    }
    return 1;
}

int CRenderComponentImp::GetFisheyeRegion(int port, int, int, int nx, int ny, int* out)
{
    Port* entry = Find(port);
    if (!entry || !out)
        return 0;
    for (size_t i = 0; i < entry->fishRegions.size(); ++i) {
        if (IsFishView(*entry, int(i)) && entry->fishRegions[i].contains(nx, ny)) {
            *out = int(i);
            return 1;
        }
    }
    return 0;
}

int CRenderComponentImp::GetFisheyeLinePoints(int port)
{
    Port* entry = Find(port);
    return entry && entry->fisheyeOn && entry->fishMode >= 2 && entry->fishMode <= 14 ? 1 : 0;
}

// The linkage itself is LumaFishLink's; the port gives it the picture.
int CRenderComponentImp::GetOriginalScale(int port)
{
    Port* entry = Find(port);
    return entry && !entry->pictureSize.isEmpty() ? 1 : 0;
}

int CRenderComponentImp::SetFisheyeLinkParam(int port, const FisheyeLinkParam* param)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    return entry->fishLink.SetParam(param, entry->pictureSize.width(), entry->pictureSize.height());
}

int CRenderComponentImp::StopFisheyeLink(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->fishLink.Stop();
    return 0;
}

int CRenderComponentImp::SetFisheyeLinkRegion(int port, int mode, const FisheyeLinkPointSet* points, FisheyeLinkRegion* out)
{
    Port* entry = Find(port);
    return entry ? entry->fishLink.MakeRegion(mode, points, out) : -1;
}

int CRenderComponentImp::FisheyeLinkLocate(int port, FisheyeLinkScale* scale)
{
    Port* entry = Find(port);
    return entry ? entry->fishLink.Locate(scale) : -1;
}

int CRenderComponentImp::GetFisheyeLinkPoint(int port, int index, const FisheyeLinkLocateInfo* locate, int32_t* x, int32_t* y,
                        int32_t* z)
{
    Port* entry = Find(port);
    return entry ? entry->fishLink.LinkPoint(index, locate, x, y, z) : -1;
}

int CRenderComponentImp::GetFisheyeCircle(int port, int* radius, int* centreX, int* centreY, int* width, int* height)
{
    Port* entry = Find(port);
    if (!entry || !radius || !centreX || !centreY || !width || !height || entry->pictureSize.isEmpty())
        return -1;
    // The synthetic lens fills the picture's height, centred.
    *radius = kFishScale / 2;
    *centreX = kFishScale / 2;
    *centreY = kFishScale / 2;
    *width = entry->pictureSize.width();
    *height = entry->pictureSize.height();
    return 0;
}

int CRenderComponentImp::FisheyeTranslatePoint(int port, int region, int nx, int ny, int* x, int* y)
{
    Port* entry = Find(port);
    if (!entry || !x || !y || region < 0 || region >= int(entry->fishRegions.size()) ||
        entry->pictureSize.isEmpty())
        return 0;
    const QRect part = entry->fishRegions[region];
    const qint64 px = part.x() + qint64(nx) * part.width() / kFishScale;
    const qint64 py = part.y() + qint64(ny) * part.height() / kFishScale;
    *x = int(px * entry->pictureSize.width() / kFishScale);
    *y = int(py * entry->pictureSize.height() / kFishScale);
    return 1;
}

// Every region of a display mode but its source region is a dewarped view; mode 0 has none.
bool CRenderComponentImp::IsFishView(const Port& port, int region)
{
    return port.fishMode >= 1 && port.fishMode <= 14 && region >= 0 &&
           region < int(port.fishRegions.size()) && region != FisheyeSource(port.fishMode);
}

// The regions of the display mode where the window shows them: the source region the whole picture,
// each view its part. Mode 0 keeps the plain picture.
void CRenderComponentImp::LayOutFisheye(Port& port)
{
    port.view.cells.clear();
    if (port.fisheyeOn && port.fishMode >= 1 && port.fishMode <= 14) {
        const std::vector<QRectF> cells = FisheyeCells(port.fishMode);
        for (size_t i = 0; i < cells.size() && i < port.fishRegions.size(); ++i) {
            const QRect& part = port.fishRegions[i];
            port.view.cells.push_back({cells[i], QRectF(part.x() / double(kFishScale), part.y() / double(kFishScale),
                                                        part.width() / double(kFishScale),
                                                        part.height() / double(kFishScale))});
        }
    }
    ApplyView(port);
}

// Once per session of a fisheye stream: the owner may lay its fisheye views out.
void CRenderComponentImp::ReportFisheyeDecoded(int portNumber, Port& port)
{
    if (!port.decodeCallback || port.decodeReported == port.session)
        return;
    port.decodeReported = port.session;
    const RenderDecodeCallback callback = port.decodeCallback;
    void* user = port.decodeUser;
    PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
}

} // namespace Nexa
