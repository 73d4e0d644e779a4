/*
 * Wraps one video surface in a pane that fits it to a picture ratio and turns mouse, wheel and
 * drop events into sgnChildActive notices for its owner. Press, move and release share m_rcDrag,
 * m_iPressRegion and m_rcLastRegion: a press records the start, moves stretch the rectangle and
 * release reports the result. The mode flags decide whether a drag is a link, a zoom, a range or a
 * pane drag. During a selection a timer can keep a separate frame window over the rectangle. An
 * optional crowd widget is created on demand and follows the pane's show, hide, move and resize
 * events.
 */
#include "RealPlayCtrl/qsingleplaymnger.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "RealPlayCtrl/ccrowddistriwgt.h"
#include "RealPlayCtrl/paneregionlayout.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qregionseldlg.h"

// The first format is written by StartDrag and read back by HandleDrop; for the tree formats this
// pane is only the receiver.
const char* const kVideoWindowDragFormat = "VideoWindow-Dragdrop";
const char* const kGroupTreeDragFormat = "GroupTree-DragDrop";
const char* const kRegionTreeDragFormat = "RegionTree-DragDrop";

namespace {

// A drag becomes a pane drag once the rectangle from the press point, both corners counted, is wider or
// higher than this.
constexpr int kDragThreshold = 30;

// The range frame follows the dragged rectangle at this pace.
constexpr int kFrameRefreshMs = 200;

// A frame no larger than this each way stays hidden.
constexpr int kFrameMinSize = 3;

// The picture ratio (width part, height part) of a scale type; false when the surface fills the pane.
bool ScaleRatio(int type, int width, int height, int* w, int* h)
{
    // Indexed by scale type. Rows 0 and 1 only fill the table: type 0 is answered from the
    // caller's numbers, and type 1 is turned away before the lookup.
    static const int ratios[][2] = {{0, 0}, {0, 0}, {1, 1}, {4, 3}, {3, 4}, {5, 4}, {4, 5}, {16, 9}, {9, 16},
                                    {64, 9}, {9, 64}};
    if (type == 0) {
        if (width <= 0 || height <= 0)
            return false;
        *w = width;
        *h = height;
        return true;
    }
    if (type < 2 || type > 10)
        return false;
    *w = ratios[type][0];
    *h = ratios[type][1];
    return true;
}

// True when the object is a widget of this program.
bool IsOwnWidget(QObject* source)
{
    return source != nullptr && source->isWidgetType();
}

} // namespace

QSinglePlayMnger::QSinglePlayMnger(QWidget* parent, int index) : QWidget(parent), m_iWndIndex(index)
{
    setObjectName(QStringLiteral("SinglePlayMnger"));
    setAcceptDrops(true);
    m_pPlayWnd = new QPlayWnd(this);
    // Created without a parent, so Qt does not delete it along with the pane; the destructor has
    // to.
    m_pRangeFrame = new QRegionSelDlg(nullptr);
    m_pRangeFrame->hide();
    m_frameTimer.setInterval(kFrameRefreshMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &QSinglePlayMnger::OnTimerOut);
    m_mapRegionRatio = PaneRegion::DefaultRatios();
    // Without tracking, Qt sends this widget moves only while a button is held, and hovering would
    // give no AT_JUST_MOVE.
    setMouseTracking(true);
    connect(this, &QSinglePlayMnger::sgnRreshCrowd, this, &QSinglePlayMnger::OnRreshCrowd);
    connect(this, &QSinglePlayMnger::sgnShow, this, &QSinglePlayMnger::OnShow);
}

QSinglePlayMnger::~QSinglePlayMnger()
{
    // The frame is a top-level window of its own (or a child of the grid); it goes with the pane.
    m_pRangeFrame->setParent(nullptr);
    delete m_pPlayWnd;
    m_pPlayWnd = nullptr;
    delete m_pCrowdWgt;
    m_pCrowdWgt = nullptr;
    delete m_pRangeFrame;
    m_pRangeFrame = nullptr;
}

// Fits the surface into the pane by ratio and centres it; without a ratio it fills the pane.
// Returns true only when the geometry changed. resizeEvent does not call this, so the fit is for
// the pane size at the time of the call.
bool QSinglePlayMnger::SetScaleType(int type, int width, int height)
{
    if (type != 0) {
        m_iCustomWidth = 0;
        m_iCustomHeight = 0;
    }
    m_iScaleType = type;

    int ratioW = 0;
    int ratioH = 0;
    const bool hasRatio = ScaleRatio(type, width, height, &ratioW, &ratioH);
    if (type == 0 && hasRatio) {
        m_iCustomWidth = width;
        m_iCustomHeight = height;
    }

    const int paneW = this->width();
    const int paneH = this->height();
    int childW = paneW;
    int childH = paneH;
    if (hasRatio) {
        // 64-bit products: a custom ratio may carry large parts.
        childH = int(qint64(paneW) * ratioH / ratioW);
        // Full width is tried first. An 800x600 pane at 16:9 gives 800x450, placed 75 down. An
        // 800x400 pane at 4:3 would need a height of 600, so the height becomes 400, the width 533
        // and the left margin 133.
        if (childH > paneH) {
            childW = int(qint64(paneH) * ratioW / ratioH);
            childH = paneH;
        }
    }
    const QRect target((paneW - childW) / 2, (paneH - childH) / 2, childW, childH);
    if (m_pPlayWnd->geometry() == target)
        return false;
    m_pPlayWnd->resize(target.size());
    m_pPlayWnd->move(target.topLeft());
    emit sgnRreshCrowd();
    return true;
}

void QSinglePlayMnger::SetText(const QString& text, const QColor& colour)
{
    m_pPlayWnd->SetText(text, colour);
}

void QSinglePlayMnger::SetBackColor(const QColor& colour)
{
    m_pPlayWnd->SetBackColor(colour);
}

void QSinglePlayMnger::SetPicture(const QPixmap& picture, bool stretch)
{
    m_pPlayWnd->SetPicture(picture, stretch);
}

void QSinglePlayMnger::EnableUpdates()
{
    setUpdatesEnabled(true);
    // The surface may have been switched off on its own; painting comes back for both.
    m_pPlayWnd->SetSurfaceUpdatesEnabled(true);
    m_pPlayWnd->update();
}

void QSinglePlayMnger::Notify(_ActiveType kind, const QVariant& payload)
{
    emit sgnChildActive(this, kind, payload);
}

// Converts pane coordinates to surface coordinates. The result is negative in the margin left of
// or above the picture.
QPoint QSinglePlayMnger::ToSurface(const QPoint& panePoint) const
{
    return m_pPlayWnd->mapFromParent(panePoint);
}

void QSinglePlayMnger::SetMouseMode(bool enable, bool continuous)
{
    m_bMouseMode = enable;
    m_bContinuous = continuous;
    if (enable) {
        // A range is picked on the plain picture: no fisheye regions and no zoom state.
        m_bZoomed = false;
        m_iFishMode = PaneRegion::NoFishMode;
        m_bPressInLastRegion = true;
        m_iPressRegion = -1;
    }
}

// Switches off range selection but leaves the fisheye mode alone, so a zoom rectangle can be drawn
// inside a fisheye region.
void QSinglePlayMnger::SetEZoom(bool enable)
{
    m_bEZoom = enable;
    m_bMouseMode = false;
    m_bContinuous = false;
    m_bZoomed = false;
    if (!enable) {
        m_bPressInLastRegion = true;
        m_iPressRegion = -1;
    }
}

// Leaves the other modes as they are; while the left button is held, mouseMoveEvent tests link
// mode before them.
void QSinglePlayMnger::SetLinkMode(bool enable, bool refresh)
{
    m_bLinkMode = enable;
    m_bLinkRefresh = refresh;
}

void QSinglePlayMnger::SetFishMode(int mode)
{
    m_iFishMode = mode;
    m_iPressRegion = -1;
    m_bPressInLastRegion = true;
    m_pRangeFrame->hide();
    m_bMouseMode = false;
    m_bContinuous = false;
}

void QSinglePlayMnger::SetFishRegionRatio(int mode, float ratio)
{
    m_mapRegionRatio[mode] = ratio;
}

// The subscript adds an entry of 0 for a mode not yet in the map, which is why this getter is not
// const. CurrentRatio looks the mode up without adding anything.
float QSinglePlayMnger::GetFishRegionRatio(int mode)
{
    return m_mapRegionRatio[mode];
}

void QSinglePlayMnger::SetFishRegionZoomed(int /*region*/, bool /*zoomed*/)
{
}

bool QSinglePlayMnger::IsFishLayout() const
{
    return PaneRegion::IsFishLayout(m_iFishMode);
}

bool QSinglePlayMnger::IsRegionLayout() const
{
    return IsFishLayout() || m_iSplitMode != 0;
}

float QSinglePlayMnger::CurrentRatio() const
{
    const auto it = m_mapRegionRatio.find(m_iFishMode);
    return it == m_mapRegionRatio.end() ? 0.0f : it->second;
}

int QSinglePlayMnger::GetFishRegionAt(const QPoint& p) const
{
    return PaneRegion::RegionAt(m_iFishMode, m_iSplitMode, CurrentRatio(), m_pPlayWnd->size(), p);
}

// Passes the last pixel of the surface, not its size: 639 and 479 for a 640x480 picture.
QRect QSinglePlayMnger::GetFishRegionRect(int region) const
{
    const QRect surface = m_pPlayWnd->rect();
    return PaneRegion::FishRegionRect(m_iFishMode, CurrentRatio(), surface.right(), surface.bottom(), region);
}

// Besides returning a corner, this hands m_rcDrag to SnapRect to be rewritten; mouseReleaseEvent
// uses the rectangle and ignores the return value.
QPoint QSinglePlayMnger::SnapToFishRegion(const QPoint& p)
{
    PaneRegion::SnapRect(m_iFishMode, CurrentRatio(), m_pPlayWnd->size(), p, &m_rcDrag);
    return m_rcDrag.topLeft();
}

// m_rcLastRegion is kept in pane coordinates and m_rcDrag in surface coordinates, so the corners
// are converted before the two are combined.
void QSinglePlayMnger::ClampToPressRegion(int region)
{
    const QPoint tl = m_pPlayWnd->mapFromParent(m_rcLastRegion.topLeft());
    const QPoint br = m_pPlayWnd->mapFromParent(m_rcLastRegion.bottomRight());
    m_rcDrag = PaneRegion::ClampToPressRegion(m_iFishMode, m_iSplitMode, CurrentRatio(), m_pPlayWnd->size(),
                                              m_iPressRegion, region, tl, br, m_rcDrag);
}

// On a surface 640 wide, x = 700 becomes 639 and x = -5 becomes 0. The inner qMax keeps the upper
// bound from dropping below 0 when the surface has no size.
QPoint QSinglePlayMnger::ClampToSurface(const QPoint& p) const
{
    return QPoint(qBound(0, p.x(), qMax(0, m_pPlayWnd->width() - 1)),
                  qBound(0, p.y(), qMax(0, m_pPlayWnd->height() - 1)));
}

void QSinglePlayMnger::StartFrameRefresh()
{
    if (m_frameTimer.isActive())
        return;
    // Places the frame at once instead of one interval later.
    OnTimerOut();
    m_frameTimer.start();
}

void QSinglePlayMnger::StopFrameTimer()
{
    if (m_frameTimer.isActive())
        m_frameTimer.stop();
}

// Moves the frame to the current rectangle, or hides it when the rectangle is tiny or, outside
// link mode, the cursor has left the pane. Link mode measures from the press and current points,
// the other modes from m_rcDrag.
void QSinglePlayMnger::OnTimerOut()
{
    QSize size;
    if (m_bLinkMode) {
        size = QSize(qAbs(m_ptCurrent.x() - m_ptPress.x()) + 1, qAbs(m_ptCurrent.y() - m_ptPress.y()) + 1);
    } else {
        if (m_bContinuous && !m_bMouseMode)
            return;
        if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
            m_frameTimer.stop();
            m_pRangeFrame->hide();
            return;
        }
        // Dragging left or up leaves m_rcDrag inverted with a negative width or height, hence the
        // absolute values.
        size = QSize(qAbs(m_rcDrag.width()), qAbs(m_rcDrag.height()));
    }
    // Both sides must be small to hide the frame: 3x3 stays hidden, 3x40 is shown.
    if (size.width() <= kFrameMinSize && size.height() <= kFrameMinSize) {
        m_pRangeFrame->hide();
        return;
    }
    // The frame is a window of its own, so it needs screen coordinates, while m_ptDragTopLeft is
    // relative to the surface.
    m_pRangeFrame->setGeometry(QRect(m_pPlayWnd->mapToGlobal(m_ptDragTopLeft), size));
    if (m_pRangeFrame->isHidden())
        m_pRangeFrame->show();
}

void QSinglePlayMnger::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = ToSurface(event->pos());
    Notify(AT_MOUSE_PRESS, p);
    if (m_bEZoom || m_bMouseMode || m_bLinkMode) {
        // setParent also hides the widget, so a frame left from an earlier drag disappears here
        // until OnTimerOut shows it again.
        m_pRangeFrame->setParent(parentWidget(), Qt::Tool | Qt::FramelessWindowHint);
        // In the selection modes m_rcDrag holds surface coordinates; the pane drag in the other
        // branch starts it in pane coordinates.
        m_rcDrag.setTopLeft(p);
        m_ptPress = p;
        m_ptCurrent = p;
        if ((IsFishLayout() && m_bEZoom) || m_iSplitMode != 0) {
            m_iPressRegion = GetFishRegionAt(p);
            const QPoint pos = event->pos();
            // Compared in pane coordinates, as m_rcLastRegion is stored. Before any region has
            // been remembered its width and height are 0 and the test is skipped.
            if ((m_rcLastRegion.width() != 0 || m_rcLastRegion.height() != 0) &&
                (pos.x() < m_rcLastRegion.left() || pos.x() > m_rcLastRegion.right() ||
                 pos.y() < m_rcLastRegion.top() || pos.y() > m_rcLastRegion.bottom()))
                m_bPressInLastRegion = false;
        }
    } else {
        // The press point starts a possible pane drag.
        m_rcDrag.setTopLeft(event->pos());
        m_pRangeFrame->setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    }
    Notify(AT_SELECT, 0);
}

// Keeps the moving end inside the region where the press happened, one pixel clear of its edges.
// In a region spanning x 0 to 399, x = 500 becomes 398 and x = -5 becomes 1.
void QSinglePlayMnger::LinkModeMove(const QPoint& p)
{
    QRect region = GetFishRegionRect(GetFishRegionAt(m_ptPress));
    if (region.isEmpty()) {
        // A press on no region of the layout keeps the point on the picture.
        region = m_pPlayWnd->rect();
    }
    int x = p.x();
    if (x <= region.left())
        x = region.left() + 1;
    else if (x >= region.right())
        x = region.right() - 1;
    int y = p.y();
    if (y <= region.top())
        y = region.top() + 1;
    else if (y >= region.bottom())
        y = region.bottom() - 1;
    m_ptCurrent = QPoint(x, y);
    m_ptDragTopLeft = QPoint(qMin(m_ptPress.x(), x), qMin(m_ptPress.y(), y));
    if (m_bLinkRefresh)
        StartFrameRefresh();
    else
        StopFrameTimer();
    setCursor(Qt::OpenHandCursor);
    // The rectangle runs from press to current point and is not normalized, so the receiver can
    // still tell the direction of the drag.
    Notify(AT_MOUSE_MOVE, QRect(m_ptPress, m_ptCurrent));
}

// Handles moves for range selection and zoom. m_rcDrag keeps the press point as its top-left
// corner even when the mouse goes left or up; m_ptDragTopLeft holds the true upper left corner for
// placing the frame.
void QSinglePlayMnger::RangeModeMove(const QPoint& p, bool left)
{
    const QPoint c = ClampToSurface(p);
    m_rcDrag.setBottomRight(c);
    m_ptDragTopLeft = QPoint(qMin(m_rcDrag.left(), c.x()), qMin(m_rcDrag.top(), c.y()));

    if (!m_bEZoom) {
        // The range-select mouse mode.
        if (!left) {
            Notify(AT_JUST_MOVE, m_rcDrag);
            return;
        }
        if (m_bContinuous)
            StartFrameRefresh();
        else
            StopFrameTimer();
        setCursor(Qt::OpenHandCursor);
        Notify(AT_MOUSE_MOVE, m_rcDrag);
        return;
    }

    if ((IsFishLayout() && m_bPressInLastRegion) || m_iSplitMode != 0) {
        // A zoom rectangle stays in the region it was started in.
        const int region = GetFishRegionAt(p);
        ClampToPressRegion(region);
        if (m_iPressRegion >= 0) {
            if (region == m_iPressRegion) {
                StopFrameTimer();
                if (left) {
                    Notify(AT_MOUSE_MOVE, m_rcDrag);
                    setCursor(Qt::OpenHandCursor);
                } else {
                    Notify(AT_JUST_MOVE, QRect(m_ptDragTopLeft, p));
                }
            } else if (!left) {
                Notify(AT_JUST_MOVE, QRect(m_ptDragTopLeft, p));
            }
        } else {
            m_iPressRegion = 0;
            StopFrameTimer();
        }
    } else if (IsFishLayout()) {
        // The press lay outside the last region.
        if (left) {
            if (m_bZoomed)
                StartFrameRefresh();
            else
                StopFrameTimer();
            Notify(AT_MOUSE_MOVE, m_rcDrag);
            setCursor(Qt::OpenHandCursor);
        } else {
            Notify(AT_JUST_MOVE, QRect(m_ptDragTopLeft, p));
        }
    }

    // Region layouts are dealt with above, so only a plain picture reports here. While zoomed it
    // sends no AT_MOUSE_MOVE and only the frame follows.
    if (left) {
        if (m_bZoomed) {
            StartFrameRefresh();
        } else if (!IsRegionLayout()) {
            StopFrameTimer();
            Notify(AT_MOUSE_MOVE, m_rcDrag);
            setCursor(Qt::OpenHandCursor);
        }
    }
}

void QSinglePlayMnger::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = ToSurface(event->pos());
    const bool left = (event->buttons() & Qt::LeftButton) != 0;
    if (m_bLinkMode && left) {
        LinkModeMove(p);
        return;
    }
    if (m_bEZoom || m_bMouseMode) {
        RangeModeMove(p, left);
        return;
    }
    if (left && m_bDragEnable) {
        m_rcDrag.setBottomRight(event->pos());
        // Both corners count, so a press at x = 100 starts the drag at x = 130, where the width is
        // 31; at x = 129 it is 30 and nothing happens.
        if (qAbs(m_rcDrag.width()) > kDragThreshold || qAbs(m_rcDrag.height()) > kDragThreshold)
            StartDrag();
        return;
    }
    Notify(AT_JUST_MOVE, m_rcDrag);
}

// Carries the pane's index as decimal text, "5" for pane 5, which HandleDrop turns back into a
// number. exec returns only when the drag has ended, and the QDrag owns the mime data.
void QSinglePlayMnger::StartDrag()
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kVideoWindowDragFormat), QString::number(m_iWndIndex).toLatin1());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

// Reports the click first, then a finished range, and AT_MOUSE_RELEASE last. Every button except
// the right one takes the click branch. In a fisheye layout a zoom drag sends no AT_RANGE_SELECT
// unless range or link mode is on.
void QSinglePlayMnger::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    QPoint p = ToSurface(event->pos());
    StopFrameTimer();
    m_pRangeFrame->hide();
    m_rcDrag.setBottomRight(ClampToSurface(p));

    if (event->button() == Qt::RightButton) {
        Notify(AT_RCLICK, p);
    } else {
        if (IsFishLayout()) {
            ClampToPressRegion(GetFishRegionAt(p));
            p = m_rcDrag.bottomRight();
        }
        Notify(AT_CLICK, p);

        // A rectangle counts only when it was started on the picture, not in the margin around it.
        const QRect surface = m_pPlayWnd->rect();
        if (m_bLinkMode) {
            if (!surface.contains(m_ptPress)) {
                Notify(AT_MOUSE_RELEASE, 0);
                return;
            }
            Notify(AT_RANGE_SELECT, QRect(m_ptPress, m_ptCurrent));
        } else if ((m_bEZoom && !IsFishLayout()) || m_bMouseMode) {
            if (!surface.contains(m_rcDrag.topLeft())) {
                Notify(AT_MOUSE_RELEASE, 0);
                return;
            }
            Notify(AT_RANGE_SELECT, m_rcDrag);
        }

        if (IsRegionLayout()) {
            const int region = GetFishRegionAt(p);
            if (m_iPressRegion != -1 && m_iPressRegion != region) {
                // Released over another region: the remembered region stays.
                Notify(AT_MOUSE_RELEASE, 0);
                return;
            }
            // Snapping replaces m_rcDrag with the region's rectangle, so it has to come after the
            // range was reported. The result is remembered in pane coordinates for the next press
            // to compare with.
            SnapToFishRegion(p);
            m_rcLastRegion = QRect(m_pPlayWnd->mapToParent(m_rcDrag.topLeft()), m_rcDrag.size());
        }
    }

    Notify(AT_MOUSE_RELEASE, 0);
    m_bPressInLastRegion = true;
    m_iPressRegion = -1;
}

void QSinglePlayMnger::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QPoint p = ToSurface(event->pos());
    p.setX(qMax(0, p.x()));
    p.setY(qMax(0, p.y()));
    Notify(AT_DBCLICK, p);
    // Qt sends this event in place of the second press, so no new start region is recorded;
    // clearing it keeps the release that follows from being compared with an old one.
    m_iPressRegion = -1;
    m_bPressInLastRegion = true;
}

void QSinglePlayMnger::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // Some platforms report the wheel as horizontal while a modifier key is held, so x is used
    // when y is 0. An angle of 120 gives 1 and -240 gives -2, while a fine step of 60 gives 0.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // Eighths of a degree to 15-degree notches, each step truncated toward zero.
    Notify(AT_WHEEL, delta / 8 / 15);
}

void QSinglePlayMnger::enterEvent(QEvent* /*event*/)
{
    Notify(AT_ENTER, 0);
}

void QSinglePlayMnger::leaveEvent(QEvent* /*event*/)
{
    Notify(AT_LEAVE, 0);
}

void QSinglePlayMnger::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    emit sgnRreshCrowd();
}

void QSinglePlayMnger::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Puts the start corner outside the surface, so a zoom or range drag in progress during the
    // resize ends without AT_RANGE_SELECT.
    m_rcDrag.setLeft(-1);
    m_rcDrag.setTop(-1);
    emit sgnRreshCrowd();
}

void QSinglePlayMnger::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sgnShow(true);
}

void QSinglePlayMnger::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit sgnShow(false);
}

// Decides on entry whether a drop may follow. A source pane must share this pane's parent, and a
// pane cannot be dropped on itself; data from either tree has no such parent test.
bool QSinglePlayMnger::CanAcceptDrag(const QMimeData* data, QObject* source) const
{
    if (!m_bDragEnable || data == nullptr || !IsOwnWidget(source) || source == this)
        return false;
    if (data->hasFormat(QString::fromLatin1(kVideoWindowDragFormat))) {
        // A pane only trades places within its own grid.
        if (static_cast<QWidget*>(source)->parentWidget() == parentWidget())
            return true;
    }
    return data->hasFormat(QString::fromLatin1(kGroupTreeDragFormat)) ||
           data->hasFormat(QString::fromLatin1(kRegionTreeDragFormat));
}

bool QSinglePlayMnger::HandleDrop(const QMimeData* data, QObject* source)
{
    if (data == nullptr || !IsOwnWidget(source) || !m_bDragEnable)
        return false;
    if (data->hasFormat(QString::fromLatin1(kVideoWindowDragFormat))) {
        QByteArray bytes = data->data(QString::fromLatin1(kVideoWindowDragFormat));
        if (qobject_cast<QSinglePlayMnger*>(source) != nullptr) {
            // Not a number counts as place 0, as the grid has always read it.
            int pair[2] = {bytes.toInt(), m_iWndIndex};
            // Sends the address of a local array holding the dragged index and then this pane's
            // own. It is valid only while Notify runs, so the receiver must be connected directly
            // and copy what it needs.
            Notify(AT_EXCHANGE, qint64(quintptr(pair)));
        } else {
            // Here too the payload is the address of a local, the byte array, with the same short
            // life.
            Notify(AT_DROP_DATA, qint64(quintptr(&bytes)));
        }
        return true;
    }
    if (data->hasFormat(QString::fromLatin1(kGroupTreeDragFormat))) {
        Notify(AT_DROP_GROUP, data->data(QString::fromLatin1(kGroupTreeDragFormat)));
        return true;
    }
    if (data->hasFormat(QString::fromLatin1(kRegionTreeDragFormat))) {
        Notify(AT_DROP_REGION, data->data(QString::fromLatin1(kRegionTreeDragFormat)));
        return true;
    }
    return false;
}

void QSinglePlayMnger::dragEnterEvent(QDragEnterEvent* event)
{
    if (CanAcceptDrag(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QSinglePlayMnger::dropEvent(QDropEvent* event)
{
    // Qt gives a null source for a drag that began in another program, so such a drop ends here.
    if (!IsOwnWidget(event->source()))
        return;
    if (HandleDrop(event->mimeData(), event->source()))
        event->accept();
    else
        event->ignore();
}

// Creates the overlay on first use but does not show it; that is left to ShowCrowd or the pane's
// next show event.
void QSinglePlayMnger::SetCrowdImage(const QImage& image)
{
    if (m_pCrowdWgt == nullptr)
        m_pCrowdWgt = new CCrowdDistriWgt(this);
    m_pCrowdWgt->SetImage(image);
}

void QSinglePlayMnger::ShowCrowd(bool show)
{
    // Only a request to show creates the overlay; hiding one that does not exist does nothing.
    if (m_pCrowdWgt == nullptr && show)
        m_pCrowdWgt = new CCrowdDistriWgt(this);
    if (m_pCrowdWgt != nullptr)
        m_pCrowdWgt->SetShow(show);
}

void QSinglePlayMnger::DestroyCrowd()
{
    delete m_pCrowdWgt;
    // The null pointer lets a later SetCrowdImage or ShowCrowd build a new overlay.
    m_pCrowdWgt = nullptr;
}

quintptr QSinglePlayMnger::GetCrowdWinId() const
{
    // winId() makes Qt create a native window if the widget has none yet; 0 means there is no
    // overlay.
    return m_pCrowdWgt != nullptr ? quintptr(m_pCrowdWgt->winId()) : 0;
}

void QSinglePlayMnger::RefreshCrowd()
{
    if (m_pCrowdWgt != nullptr)
        m_pCrowdWgt->Raise();
}

void QSinglePlayMnger::OnShow(bool b_show)
{
    if (m_pCrowdWgt != nullptr)
        m_pCrowdWgt->SetShow(b_show);
}

void QSinglePlayMnger::OnRreshCrowd()
{
    RefreshCrowd();
}
