/*
 * Turns wheel steps, drawn rectangles and drags into the picture rectangle the render component
 * shows for a window. A window must be registered with AddPort and a render component set before
 * zooming works. Calculations start from rcCommitted, while a drag changes only rcShown; the
 * ZoomByRect call at the drag's release copies the shown rectangle back. The public operations
 * take the lock, and the private helpers rely on their caller holding it.
 */
#include "RealPlayCtrl/cezoommanager.h"

#include <cstdint>

#include <QCursor>

#include "nexa/lumarender.h"

namespace {

int Span(int from, int to)
{
    // QRect::width() counts both corners, so it is one more than the span: corners 0 and 1920 give
    // width 1921 but span 1920.
    return to - from;
}

// Zooming has not begun while the committed rectangle has no width or height (the null rectangle).
bool NotBegun(const QRect& rect)
{
    return rect.width() == 0 || rect.height() == 0;
}

bool InsidePicture(const QRect& rect, int width, int height)
{
    // right and bottom may equal the picture size, because the full picture itself is stored as
    // 0..width and 0..height.
    return rect.left() >= 0 && rect.top() >= 0 && rect.right() <= width && rect.bottom() <= height;
}

QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where the window lies on the screen: its top-left mapped to global coordinates, and its size.
QRect GlobalRect(const QWidget* window)
{
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

} // namespace

CEZoomManager::CEZoomManager() = default;

CEZoomManager::~CEZoomManager()
{
    wkl::DAutoLock lock(m_mutex);
    m_mapZoom.clear();
    m_wndZoomed = nullptr;
    m_fishRegionZoomed = nullptr;
}

int CEZoomManager::SetRenderComponent(Nexa::IRenderComponent* render)
{
    if (!render)
        return -1;
    wkl::DAutoLock lock(m_mutex);
    m_render = render;
    return 0;
}

int CEZoomManager::AddPort(QWidget* hWnd, int port)
{
    wkl::DAutoLock lock(m_mutex);
    // The duplicate test has to run before operator[], which would hand back the existing entry
    // and let its ports be overwritten.
    if (!hWnd || m_mapZoom.count(hWnd))
        return -1;
    WndZoom& entry = m_mapZoom[hWnd];
    entry.window = hWnd;
    for (EZoomRegion& zone : entry.regions)
        zone.nPort = port;
    return 0;
}

int CEZoomManager::RemovePort(QWidget* hWnd)
{
    wkl::DAutoLock lock(m_mutex);
    return m_mapZoom.erase(hWnd) ? 0 : -1;
}

// A width of 1920 gives 1920, 1728, 1536 and so on down to 192 at level 9. The stop test follows
// the store, so a narrow picture's last level repeats the width before it: width 5 gives 5, 4, 4
// and ends at level 2.
std::map<int, QRect> CEZoomManager::BuildLevelTable(int width, int height)
{
    std::map<int, QRect> levels;
    int previous = -1;
    for (int i = 0; i <= MaxLevel; ++i) {
        const int right = int(int64_t(width) * (10 - i) / 10);
        const int bottom = int(int64_t(height) * (10 - i) / 10);
        levels[i] = Corners(0, 0, right, bottom);
        if (right == previous)
            break;
        previous = right;
    }
    return levels;
}

int CEZoomManager::FindLevel(const std::map<int, QRect>& levels, int width)
{
    // For widths 1920, 1728, 1536 a rectangle 1600 wide gets level 1, as 1728 still holds it and
    // 1536 does not.
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        const auto next = std::next(it);
        if (next == levels.end())
            break;
        if (Span(it->second.left(), it->second.right()) >= width
            && Span(next->second.left(), next->second.right()) < width)
            return it->first;
    }
    // A picture too narrow for ten levels stops at its own last one.
    return levels.empty() ? 0 : std::min(MaxLevel, levels.rbegin()->first);
}

bool CEZoomManager::IsZoomRectValid(int left, int right, int top, int bottom)
{
    return right - left >= 31 && bottom - top >= 31;
}

CEZoomManager::WndZoom* CEZoomManager::Find(QWidget* hWnd)
{
    const auto it = m_mapZoom.find(hWnd);
    return it == m_mapZoom.end() ? nullptr : &it->second;
}

bool CEZoomManager::PictureSize(int port, int& width, int& height) const
{
    width = 0;
    height = 0;
    return m_render && m_render->GetStreamStatistics(port, &width, &height) == 0 && width > 0 && height > 0;
}

void CEZoomManager::SendZoomRect(int port, const QRect& rect, QWidget* hWnd)
{
    // m_render is used unchecked, so callers must have tested it, as they do when looking up the
    // window entry.
    const int32_t values[4] = {rect.left(), rect.top(), rect.right(), rect.bottom()};
    m_render->SetZoomRect(port, values, hWnd, 1);
}

void CEZoomManager::TellWndZoomed(int wnd, bool fullPicture)
{
    // The function is empty until SetVideoPlayDlg has run, and calling an empty std::function
    // throws.
    if (m_wndZoomed)
        m_wndZoomed(wnd, fullPicture);
}

void CEZoomManager::TellFishRegionZoomed(int wnd, int region, bool fullPicture)
{
    if (m_fishRegionZoomed)
        m_fishRegionZoomed(wnd, region, fullPicture);
}

namespace {

void BeginZoom(EZoomRegion& zone, int width, int height)
{
    // Runs only while rcCommitted is null, so the level table keeps the picture size of that
    // moment until the zoom is reset or wheeled back to full.
    zone.rcCommitted = Corners(0, 0, width, height);
    zone.nPicWidth = width;
    zone.nPicHeight = height;
    zone.nLevel = 0;
    zone.mapLevels = CEZoomManager::BuildLevelTable(width, height);
}

// Keeps a rectangle of the given span inside 0..limit on one axis.
void ClampAxis(int& from, int& to, int span, int limit)
{
    // With limit 1000 and span 400, from = -20 becomes 0..400 and to = 1010 becomes 600..1000. The
    // span must not exceed the limit, or the second case would give a negative start.
    if (from < 1) {
        from = 0;
        to = span;
    } else if (to >= limit) {
        to = limit;
        from = limit - span;
    }
}

} // namespace

int CEZoomManager::OnMouseWheel(QWidget* hWnd, int wnd, bool zoomIn, int region, bool apply)
{
    wkl::DAutoLock lock(m_mutex);
    WndZoom* entry = m_render ? Find(hWnd) : nullptr;
    if (!entry || region < 1 || region > MaxRegion || !entry->window)
        return -1;
    const int r = region - 1;
    EZoomRegion& zone = entry->regions[r];
    int w = 0;
    int h = 0;
    if (!PictureSize(zone.nPort, w, h))
        return -1;

    // The cursor is placed relative to the window's last pixel; a window one pixel wide has no room for it.
    const QRect window = GlobalRect(entry->window);
    const QPoint cursor = QCursor::pos();
    const int ww = window.width() - 1;
    const int wh = window.height() - 1;
    if (!window.contains(cursor) || ww <= 0 || wh <= 0)
        return -1;

    if (NotBegun(zone.rcCommitted))
        BeginZoom(zone, w, h);
    const int lastLevel = zone.mapLevels.rbegin()->first;
    // At either end of the table the step counts as handled: 0 is returned, and neither the render
    // component nor the window area hears of it.
    if ((zoomIn && zone.nLevel >= lastLevel) || (!zoomIn && zone.nLevel <= 0))
        return 0;

    zone.nLevel += zoomIn ? 1 : -1;
    const bool backToFull = !zoomIn && zone.nLevel == 0;
    if (backToFull) {
        zone.dScaleX = 1.0;
        zone.dScaleY = 1.0;
    }
    const QRect& level = zone.mapLevels[zone.nLevel];
    // This refers to the zone's own rectangle, so the old corners and spans must be read before
    // rcCommitted is assigned below.
    const QRect& committed = zone.rcCommitted;
    const int nw = Span(level.left(), level.right());
    const int nh = Span(level.top(), level.bottom());
    const int cw = Span(committed.left(), committed.right());
    const int ch = Span(committed.top(), committed.bottom());
    const int fx = cursor.x() - window.left();
    const int fy = cursor.y() - window.top();

    int left = 0;
    int top = 0;
    if (zoomIn) {
        // The picture point under the cursor stays in place. Going from span 1920 to 1728 with the
        // cursor at mid-window, left = int(0 + 96 + 0.5) = 96, and 96 + 864 is still the old
        // centre 960.
        left = int(committed.left() + double(float(cw - nw) * float(fx) / float(ww)) + 0.5);
        top = int(committed.top() + double(float(ch - nh) * float(fy) / float(wh)) + 0.5);
    } else {
        // The mirror of the step above: from left = 96 with the cursor at mid-window, 96 - (96 -
        // 0.5) gives 0.
        left = int(committed.left() - (double(float(nw - cw) * float(fx) / float(ww)) - 0.5));
        top = int(committed.top() - (double(float(nh - ch) * float(fy) / float(wh)) - 0.5));
    }
    int right = left + nw;
    int bottom = top + nh;
    // Zooming in stays inside the previous rectangle; zooming out may reach past the picture's edges.
    if (!zoomIn) {
        ClampAxis(left, right, nw, w);
        ClampAxis(top, bottom, nh, h);
    }

    zone.rcCommitted = Corners(left, top, right, bottom);
    zone.rcShown = zone.rcCommitted;
    // The factors multiply up to the share shown: 1728 / 1920 = 0.9, then 1536 / 1728 brings it to
    // 0.8.
    if (cw > 0)
        zone.dScaleX *= double(nw) / cw;
    if (ch > 0)
        zone.dScaleY *= double(nh) / ch;
    if (apply && InsidePicture(zone.rcCommitted, w, h))
        SendZoomRect(zone.nPort, zone.rcCommitted, hWnd);

    // The full rectangle has been sent by now. The null rectangle only marks zooming as not begun,
    // so the next zoom reads the picture size afresh.
    if (backToFull) {
        zone.rcCommitted = QRect();
        zone.rcShown = zone.rcCommitted;
        zone.dScaleX = 1.0;
        zone.dScaleY = 1.0;
    }
    if (apply)
        TellWndZoomed(wnd, backToFull);
    else
        TellFishRegionZoomed(wnd, r, zone.nLevel == 0);
    return 0;
}

int CEZoomManager::ZoomByRect(QWidget* hWnd, int wnd, int x1, int y1, int x2, int y2, int region, bool apply)
{
    wkl::DAutoLock lock(m_mutex);
    WndZoom* entry = m_render ? Find(hWnd) : nullptr;
    if (!entry || region < 1 || region > MaxRegion)
        return -1;
    // ResetZoom clears all four regions and tells the render component whatever apply says; apply
    // decides only whether the window area is told.
    if (x1 == 1 && y1 == 1 && x2 == 1 && y2 == 1) {
        ResetZoom(hWnd, true);
        if (apply)
            TellWndZoomed(wnd, true);
        return 0;
    }
    const int r = region - 1;
    EZoomRegion& zone = entry->regions[r];

    // Level 0 can also belong to a slightly smaller rectangle, such as 1800 of 1920, because level
    // 1 is already narrower. A new rectangle is therefore measured from the committed corner and
    // scaled by dScaleX and dScaleY.
    if (zone.nLevel <= 0) {
        int w = 0;
        int h = 0;
        if (!PictureSize(zone.nPort, w, h) || !entry->window)
            return -1;
        const QRect window = GlobalRect(entry->window);
        const int ww = window.width() - 1;
        const int wh = window.height() - 1;
        if (ww <= 0 || wh <= 0)
            return -1;
        if (x2 < x1)
            std::swap(x1, x2);
        if (y2 < y1)
            std::swap(y1, y2);
        if (NotBegun(zone.rcCommitted))
            BeginZoom(zone, w, h);

        const QRect& committed = zone.rcCommitted;
        // With a picture 1920 wide, ww = 960 and scale 1, x1 = 240 and x2 = 480 become 480 and
        // 960. The scale then turns to 0.25 and the level to 7, since 576 still holds the span 480
        // and 384 does not.
        const int left = int(committed.left() + x1 * zone.dScaleX * w / ww);
        const int right = int(committed.left() + x2 * zone.dScaleX * w / ww);
        const int top = int(committed.top() + y1 * zone.dScaleY * h / wh);
        const int bottom = int(committed.top() + y2 * zone.dScaleY * h / wh);
        // A plain click or a tiny drag ends here, with no rectangle committed from it.
        if (!IsZoomRectValid(left, right, top, bottom)) {
            if (!apply)
                TellFishRegionZoomed(wnd, r, true);
            return -1;
        }

        zone.rcCommitted = Corners(left, top, right, bottom);
        zone.dScaleX *= double(x2 - x1) / ww;
        zone.dScaleY *= double(y2 - y1) / wh;
        zone.nPicWidth = w;
        zone.nPicHeight = h;
        // The level follows the width alone. The next wheel step takes its size from the table, so
        // a drawn rectangle's own proportions give way to the picture's.
        zone.nLevel = FindLevel(zone.mapLevels, Span(left, right));
        if (apply) {
            if (InsidePicture(zone.rcCommitted, w, h))
                SendZoomRect(zone.nPort, zone.rcCommitted, hWnd);
            TellWndZoomed(wnd, false);
        }
    } else if (!zone.rcShown.isNull()) {
        // The release of a drag: the view it left becomes the one the next drag or wheel step starts from.
        zone.rcCommitted = zone.rcShown;
    }

    if (!apply)
        TellFishRegionZoomed(wnd, r, zone.nLevel == 0);
    return 0;
}

int CEZoomManager::MoveZoomRect(QWidget* hWnd, int x1, int y1, int x2, int y2)
{
    wkl::DAutoLock lock(m_mutex);
    WndZoom* entry = m_render ? Find(hWnd) : nullptr;
    if (!entry)
        return -1;
    EZoomRegion& zone = entry->regions[0];
    int w = 0;
    int h = 0;
    if (!PictureSize(zone.nPort, w, h))
        return -1;
    // An unzoomed window has nothing to drag, which is not an error.
    if (zone.rcCommitted.width() == 0 && zone.rcCommitted.height() == 0)
        return 0;
    if (!entry->window)
        return -1;
    const int ww = entry->window->width();
    const int wh = entry->window->height();
    if (ww <= 0 || wh <= 0)
        return -1;

    // Every move is measured from the rectangle the drag started from, and keeps its size.
    const QRect& committed = zone.rcCommitted;
    const int cw = Span(committed.left(), committed.right());
    const int ch = Span(committed.top(), committed.bottom());
    // Moving the pointer right shifts the view left: from left = 480, a move of 100 pixels in a
    // window 960 wide over a picture of 1920 gives 480 - 200 = 280. The 64-bit product cannot
    // overflow for int-sized factors.
    int left = x1 < x2 ? int(committed.left() - int64_t(x2 - x1) * w / ww)
                       : int(committed.left() + int64_t(x1 - x2) * w / ww);
    int top = y1 < y2 ? int(committed.top() - int64_t(y2 - y1) * h / wh)
                      : int(committed.top() + int64_t(y1 - y2) * h / wh);
    int right = left + cw;
    int bottom = top + ch;
    ClampAxis(left, right, cw, w);
    ClampAxis(top, bottom, ch, h);

    const QRect moved = Corners(left, top, right, bottom);
    if (InsidePicture(moved, w, h)) {
        // rcCommitted stays untouched during the drag; moving it here would add each move's whole
        // distance again.
        zone.rcShown = moved;
        SendZoomRect(zone.nPort, moved, hWnd);
    }
    return 0;
}

int CEZoomManager::ResetZoom(QWidget* hWnd, bool apply)
{
    // Re-entrant: ZoomByRect resets while it holds the lock.
    wkl::DAutoLock lock(m_mutex);
    WndZoom* entry = Find(hWnd);
    if (!entry)
        return -1;
    for (EZoomRegion& zone : entry->regions) {
        zone.rcCommitted = QRect();
        zone.rcShown = zone.rcCommitted;
        zone.nLevel = 0;
        zone.dScaleX = 1.0;
        zone.dScaleY = 1.0;
    }
    if (apply && m_render) {
        // One call is enough for the window, as AddPort gives the same port to all four regions.
        const int32_t whole[4] = {0, 0, 0, 0};
        m_render->SetZoomRect(entry->regions[0].nPort, whole, hWnd, 1);
    }
    return 0;
}

bool CEZoomManager::GetZoomRect(QWidget* hWnd, QRect& rect, QSize& size, int region)
{
    wkl::DAutoLock lock(m_mutex);
    WndZoom* entry = m_render ? Find(hWnd) : nullptr;
    if (!entry || region < 1 || region > MaxRegion)
        return false;
    const EZoomRegion& zone = entry->regions[region - 1];
    // The result is true for an unzoomed window too: the rectangle is then null, and the size is
    // the one noted at the last zoom, or 0 by 0 if there was none.
    rect = zone.rcShown.isNull() ? zone.rcCommitted : zone.rcShown;
    size = QSize(zone.nPicWidth, zone.nPicHeight);
    return true;
}
