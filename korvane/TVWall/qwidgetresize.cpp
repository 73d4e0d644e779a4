/*
 * Gives a tile its mouse, text and drop behaviour on top of a window record it owns. A left press
 * starts either an edge resize, which the tile carries out itself, or a move, which it only
 * reports by signal for the receiver to perform. Each move or resize of the widget refreshes the
 * record's rectangle and the eight edge zones, both in parent coordinates, and hit testing relies
 * on them. Drops from the trees are decoded and passed on as a bind request; the record gets the
 * binding only when SetBinding is called.
 */
#include "TVWall/qwidgetresize.h"

#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

const char kVideoWindowFormat[] = "VideoWindow-Dragdrop";
const char kGroupTreeFormat[] = "GroupTree-DragDrop";
const char kRegionTreeFormat[] = "RegionTree-DragDrop";
// Must match the text returned by QTreeWidgetEx::MimeType, or wall drags are refused.
const char kWallTreeFormat[] = "TVWallTree-DragDrop";

// A tile never shrinks below one cell by an edge drag: a moved edge stays a cell from the opposite one.
const int kCellWidth = 120;
const int kCellHeight = 96;
const int kHandle = 10;

Qt::CursorShape CursorForZone(int zone)
{
    switch (zone) {
    case QWidgetResize::ZoneTop:
    case QWidgetResize::ZoneBottom:
        return Qt::SizeVerCursor;
    case QWidgetResize::ZoneLeft:
    case QWidgetResize::ZoneRight:
        return Qt::SizeHorCursor;
    case QWidgetResize::ZoneTopRight:
    case QWidgetResize::ZoneBottomLeft:
        return Qt::SizeBDiagCursor;
    case QWidgetResize::ZoneTopLeft:
    case QWidgetResize::ZoneBottomRight:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The border pixels do not count. A zone 10 pixels wide starting at 0 has right() 9, so x from 1
// to 8 hits it.
bool StrictlyInside(const QRect& r, const QPoint& p)
{
    return r.left() < p.x() && p.x() < r.right() && r.top() < p.y() && p.y() < r.bottom();
}

} // namespace

QWidgetResize::QWidgetResize(QWidget* parent) : QWidget(parent)
{
    // Needed for the hover part of mouseMoveEvent: cursor shape, edge zone and tooltip are updated
    // with no button held.
    setMouseTracking(true);
    setAcceptDrops(true);
}

QWidgetResize::~QWidgetResize()
{
    delete m_info;
}

QTWNDINFO_BASE* QWidgetResize::GetWndInfo() const
{
    return m_info;
}

// Takes over only selection, id and kind; name and binding stay at their defaults. The old record
// is deleted first, so info must not be that record.
void QWidgetResize::SetWndInfo(const QTWNDINFO_BASE* info)
{
    delete m_info;
    m_info = new QTWNDINFO_BASE(0);
    if (info) {
        m_info->bSelected = info->bSelected;
        m_info->nWndId = info->nWndId;
        m_info->nWndType = info->nWndType;
    }
}

void QWidgetResize::SetGripRect(const QRect& rect)
{
    m_gripRect = rect;
}

void QWidgetResize::DrawGrip(const QRect& inner)
{
    if (!m_info || !m_info->bSelected || !m_gripShown)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 0, 0, 100), 1));
    // Three diagonal strokes in the bottom-right corner. For a 120 by 96 tile inner ends at (118,
    // 94), so the first runs from (116, 94) to (118, 92) and the third from (112, 94) to (118,
    // 88).
    for (int i = 1; i <= 3; ++i)
        painter.drawLine(inner.right() - 2 * i, inner.bottom(), inner.right(), inner.bottom() - 2 * i);
}

// Any mode other than 0 stops resizing and dragging. A member of a fused screen is not repainted
// from here.
void QWidgetResize::SetBindMode(int mode)
{
    m_bindMode = mode;
    const auto* screen = dynamic_cast<const QTSCREENTSHOW_INFO*>(m_info);
    if (!screen || screen->nCoalitionId == -1)
        update();
}

void QWidgetResize::SetBinding(const QString& deviceName, const QString& outputName, qint64 deviceId, int output)
{
    if (!m_info)
        return;
    TvWallSetText(m_info->szDeviceId, sizeof m_info->szDeviceId, QString::number(deviceId));
    m_info->nOutput = output;
    TvWallSetText(m_info->szDeviceName, sizeof m_info->szDeviceName, deviceName);
    TvWallSetText(m_info->szOutputName, sizeof m_info->szOutputName, outputName);
    // Only the first line of the name is the screen's own; the second describes the binding.
    // Rebinding "Screen1\nDecA-Out1" to DecB and Out2 gives "Screen1\nDecB-Out2" instead of a
    // third line.
    const QString firstLine = TvWallText(m_info->szName).split(QLatin1Char('\n')).value(0);
    // The two-argument form fills both places in one pass, so a "%2" inside a device name is not
    // replaced.
    const QString name = firstLine + QLatin1Char('\n') + QStringLiteral("%1-%2").arg(deviceName, outputName);
    TvWallSetText(m_info->szName, sizeof m_info->szName, name);
    SetDisplayText(name);
    setFocus();
    update();
}

// Undoes SetBinding: an empty device id and output -1 are what the screen tile's painting reads as
// unbound, and the name is cut back to its first line.
void QWidgetResize::ClearBinding()
{
    if (!m_info)
        return;
    m_info->szDeviceId[0] = '\0';
    m_info->szOutputName[0] = '\0';
    m_info->szDeviceName[0] = '\0';
    m_info->nOutput = -1;
    const QString name = TvWallText(m_info->szName).split(QLatin1Char('\n')).value(0);
    TvWallSetText(m_info->szName, sizeof m_info->szName, name);
    SetDisplayText(name);
    setFocus();
    update();
}

// Only the painted copy is wrapped; szName keeps the text without these breaks. No repaint is
// requested here, so SetBinding and ClearBinding call update() afterwards.
void QWidgetResize::SetDisplayText(const QString& text)
{
    QString wrapped = text;
    WrapText(wrapped);
    m_paintedText = wrapped;
    UpdateOverflow();
}

// Breaks the first line that is too wide, then starts over until no line can be broken. With a
// limit of 90 and characters 10 wide, 9 characters fit exactly and the 10th crosses it, so the
// break comes after 10: a line of 25 becomes 10, 10 and 5. Each break leaves at least one
// character on both sides, so the loop ends, and a single character wider than the limit stays as
// it is.
void QWidgetResize::WrapText(QString& text) const
{
    const QFontMetrics metrics(font());
    const double limit = width() * 0.9;
    for (;;) {
        QStringList lines = text.split(QLatin1Char('\n'));
        bool broken = false;
        for (int i = 0; i < lines.size() && !broken; ++i) {
            const QString& line = lines[i];
            if (metrics.horizontalAdvance(line) <= limit)
                continue;
            for (int j = 1; j < line.size(); ++j) {
                if (metrics.horizontalAdvance(line.left(j)) > limit) {
                    lines[i] = line.left(j) + QLatin1Char('\n') + line.mid(j);
                    broken = true;
                    break;
                }
            }
        }
        if (!broken)
            return;
        text = lines.join(QLatin1Char('\n'));
    }
}

void QWidgetResize::UpdateOverflow()
{
    const QFontMetrics metrics(font());
    const QRect bounds = metrics.boundingRect(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_paintedText);
    // Text as tall as the tile or taller sets the flag, and hovering then shows the full name as a
    // tooltip.
    m_overflow = bounds.height() >= height();
}

// The point must be in parent coordinates, like the zones.
int QWidgetResize::HitTest(const QPoint& p) const
{
    // Order matters where zones touch: edges and corners as the operator reaches them clockwise.
    static const int order[8] = {ZoneTop, ZoneTopRight, ZoneRight, ZoneBottomRight,
                                 ZoneBottom, ZoneBottomLeft, ZoneLeft, ZoneTopLeft};
    // The two arrays run in parallel: step 0 tests m_handles[1] and reports the top edge, step 7
    // tests m_handles[0] and reports the top-left corner. Reordering the zones in GeometryToRecord
    // means changing this table as well.
    static const int index[8] = {1, 2, 3, 4, 5, 6, 7, 0};   // into m_handles, see GeometryToRecord
    for (int i = 0; i < 8; ++i) {
        if (StrictlyInside(m_handles[index[i]], p))
            return order[i];
    }
    return ZoneNone;
}

// A member of a fused screen keeps its size, since changing it alone would no longer fit the
// joined area. A record that is not a screen passes this test.
bool QWidgetResize::IsResizable() const
{
    const auto* screen = dynamic_cast<const QTSCREENTSHOW_INFO*>(m_info);
    return !m_gripShown && m_bindMode == 0 && (!screen || screen->nCoalitionId == -1);
}

// Parent coordinates stay steady while the tile itself moves under the pointer; local ones would
// shift with it.
QPoint QWidgetResize::ParentPos(const QMouseEvent* event) const
{
    return mapToParent(mapFromGlobal(event->globalPos()));
}

void QWidgetResize::mousePressEvent(QMouseEvent* event)
{
    const int id = m_info ? m_info->nWndId : -1;
    // True for Ctrl alone; Ctrl with Shift does not count.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (event->button() == Qt::LeftButton) {
        m_pressGeometry = geometry();
        const QPoint p = ParentPos(event);
        m_zone = HitTest(p);
        // A resize is not announced with sgnHandleWnd; the first signal comes when the button is
        // released.
        if (IsResizable() && m_zone != ZoneNone) {
            setCursor(CursorForZone(m_zone));
            m_mouseState = MouseResizing;
            m_anchor = event->globalPos();
            setFocus();
            event->accept();
            return;
        }
        // A press on the edge of a tile that may not be resized starts neither a resize nor a
        // move.
        if (m_zone != ZoneNone)
            return;
        m_mouseState = MouseMoving;
        emit sgnHandleWnd(1, id, p, 0, ctrl);
        event->accept();
        update();
    } else if (event->button() == Qt::RightButton) {
        // A right press during a left drag ends the gesture, so the later left release sends
        // nothing.
        m_mouseState = MouseIdle;
        emit sgnHandleWnd(1, id, ParentPos(event), 1, ctrl);
    }
}

// The first argument of sgnMoveWnd tells the stages apart: 0 while dragging, 1 when a move ends, 2
// when a resize ends. A plain click also sends 1, because the press alone enters the moving state.
void QWidgetResize::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int id = m_info ? m_info->nWndId : -1;
    const QPoint p = ParentPos(event);
    if (m_mouseState == MouseResizing) {
        m_mouseState = MouseIdle;
        clearFocus();
        emit sgnMoveWnd(2, id, p, false);
        event->accept();
    } else if (m_mouseState == MouseMoving) {
        m_mouseState = MouseIdle;
        emit sgnMoveWnd(1, id, p, event->modifiers() == Qt::ControlModifier);
        event->accept();
    }
}

void QWidgetResize::mouseMoveEvent(QMouseEvent* event)
{
    const int id = m_info ? m_info->nWndId : -1;
    if (event->buttons() & Qt::LeftButton) {
        if (m_mouseState == MouseResizing) {
            m_anchor = ResizeStep(event->globalPos());
            event->accept();
        }
        // A tile in another bind mode still enters the moving state on a press but reports no
        // steps in between.
        if (m_mouseState == MouseMoving && m_bindMode == 0) {
            emit sgnMoveWnd(0, id, ParentPos(event), false);
            event->accept();
        }
        return;
    }
    if (event->buttons() & Qt::RightButton)
        return;
    m_pressGeometry = geometry();
    m_zone = HitTest(ParentPos(event));
    setCursor(IsResizable() ? CursorForZone(m_zone) : Qt::ArrowCursor);
    if (m_overflow && m_info)
        QToolTip::showText(event->globalPos(), TvWallText(m_info->szName), this);
}

// Works in small steps: the offset is measured from the last anchor and applied to the current
// geometry. The returned point has to become the next anchor, or the same distance would be
// applied twice.
QPoint QWidgetResize::ResizeStep(const QPoint& globalPos)
{
    const QRect r = geometry();
    QRect n = r;
    int dx = globalPos.x() - m_anchor.x();
    int dy = globalPos.y() - m_anchor.y();
    const int zone = m_zone;
    // The zone is tested bit by bit, so a corner can move one horizontal and one vertical edge in
    // the same step.
    if (zone & ZoneLeft) {
        n.setLeft(r.left() + dx);
        if (n.width() < 60) {
            n.setLeft(n.right() - 60);
            // When the limit stops the edge, the offset is cut as well, so the anchor does not run
            // ahead with the pointer.
            dx = r.width() - 60;
        }
    }
    if (zone & ZoneTop) {
        n.setTop(r.top() + dy);
        if (n.height() < 48) {
            n.setTop(n.bottom() - 48);
            dy = r.height() - 48;
        }
    }
    if (zone & ZoneRight) {
        n.setRight(r.right() + dx);
        if (n.width() < 60) {
            n.setRight(n.left() + 60);
            dx = 60 - r.width();
        }
    }
    if (zone & ZoneBottom) {
        n.setBottom(r.bottom() + dy);
        if (n.height() < 48) {
            n.setBottom(r.top() + 48);
            dy = 48 - r.height();
        }
    }
    // Second limit, one full cell, with the opposite edge held still. The top is moved only if the
    // bottom is at 96 or more; with the bottom at 95 it would land at -1, outside the parent.
    if (n.bottom() - n.top() < kCellHeight - 1) {
        if ((zone & ZoneTop) && r.bottom() >= kCellHeight)
            n.setTop(r.bottom() - kCellHeight);
        else if (zone & ZoneBottom)
            n.setBottom(r.top() + kCellHeight);
    }
    // A tile from 0 whose right edge is pulled in to a width of 100 spans 99, less than 119, so
    // the right edge is set to 120.
    if (n.right() - n.left() < kCellWidth - 1) {
        if (zone & ZoneRight)
            n.setRight(r.left() + kCellWidth);
        else if ((zone & ZoneLeft) && r.right() >= kCellWidth)
            n.setLeft(r.right() - kCellWidth);
    }
    setGeometry(n);
    return m_anchor + QPoint(dx, dy);
}

void QWidgetResize::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    QToolTip::hideText();
}

void QWidgetResize::paintEvent(QPaintEvent*)
{
    DrawGrip(QRect(1, 1, width() - 2, height() - 2));
}

// Runs on each move and resize event and is what keeps rectWnd in step with the widget. For a 120
// by 96 tile at (0, 0), the top zone starts at x 10 and is 100 wide, and the right zone starts at
// (109, 10) and is 76 high.
void QWidgetResize::GeometryToRecord()
{
    const QRect g = geometry();
    if (m_info)
        m_info->rectWnd = g;
    SetGripRect(QRect(g.right() - kHandle, g.bottom() - kHandle, kHandle, kHandle));
    m_handles[0] = QRect(g.left(), g.top(), kHandle, kHandle);                                  // top-left
    m_handles[1] = QRect(g.left() + kHandle, g.top(), g.width() - 2 * kHandle, kHandle);        // top
    m_handles[2] = QRect(g.right() - kHandle, g.top(), kHandle, kHandle);                       // top-right
    m_handles[3] = QRect(g.right() - kHandle, g.top() + kHandle, kHandle, g.height() - 2 * kHandle);  // right
    m_handles[4] = QRect(g.right() - kHandle, g.bottom() - kHandle, kHandle, kHandle);          // bottom-right
    m_handles[5] = QRect(g.left() + kHandle, g.bottom() - kHandle, g.width() - 2 * kHandle, kHandle);  // bottom
    m_handles[6] = QRect(g.left(), g.bottom() - kHandle, kHandle, kHandle);                     // bottom-left
    m_handles[7] = QRect(g.left(), g.top() + kHandle, kHandle, g.height() - 2 * kHandle);       // left
}

void QWidgetResize::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    GeometryToRecord();
}

void QWidgetResize::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GeometryToRecord();
    if (m_info) {
        // Wraps again from the stored name, not from the painted text, so breaks made for a
        // narrower tile disappear when it grows.
        QString text = TvWallText(m_info->szName);
        WrapText(text);
        m_paintedText = text;
    }
    UpdateOverflow();
}

// The empty body keeps the event here; QWidget's own handler would ignore it and let it travel to
// the parent.
void QWidgetResize::contextMenuEvent(QContextMenuEvent*) {}

void QWidgetResize::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    const bool known = data->hasFormat(QLatin1String(kVideoWindowFormat)) ||
                       data->hasFormat(QLatin1String(kGroupTreeFormat)) ||
                       data->hasFormat(QLatin1String(kRegionTreeFormat)) ||
                       data->hasFormat(QLatin1String(kWallTreeFormat));
    // A drag that began on this same tile is refused.
    if (known && event->source() != this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void QWidgetResize::DropTreeNode(qint64 nodeId)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices || !m_info)
        return;
    MeridLogic::ChannelRecord channel;
    // A channel the device manager does not know binds nothing: there is no output to send.
    if (devices->GetChannel(nodeId, channel) != 0)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    // The names are refreshed on every drop, so a renamed device shows its new name. A device
    // missing from the map and not seen earlier gives an empty name.
    for (const MeridLogic::LogicDeviceInfo& device : map)
        m_deviceNames.insert(device.m_id, QString::fromStdString(device.m_name));
    emit sgnBindDevice(m_info->nWndId, m_deviceNames.value(channel.m_deviceId),
                       QString::fromStdString(channel.m_name), channel.m_deviceId, channel.m_number);
}

void QWidgetResize::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const bool tree = data->hasFormat(QLatin1String(kGroupTreeFormat)) ||
                      data->hasFormat(QLatin1String(kRegionTreeFormat));
    if (tree)
        event->accept();
    else
        event->ignore();
    if (!m_info)
        return;
    if (data->hasFormat(QLatin1String(kGroupTreeFormat))) {
        MeridModel::GroupTreeModel::tagMimeData node;
        // Nodes of kind 1 or 2 bind nothing; the id of any other kind is looked up as a channel.
        if (MeridModel::GroupTreeModel::ParserMimeData(data, node) && node.kind != 1 && node.kind != 2)
            DropTreeNode(node.id);
    }
    if (data->hasFormat(QLatin1String(kRegionTreeFormat))) {
        MeridModel::RegionTreeModel::tagMimeData node;
        if (MeridModel::RegionTreeModel::ParserMimeData(data, node))
            DropTreeNode(node.id);
    }
    if (data->hasFormat(QLatin1String(kWallTreeFormat))) {
        const QStringList parts = QString::fromUtf8(data->data(QLatin1String(kWallTreeFormat))).split(QLatin1Char('\n'));
        QString name;
        qint64 device = -1;
        qint64 output = -1;
        // Relies on WallDragText having removed line feeds from the name. "LobbyEast\n12\n3" gives
        // device 12, with layout 3 travelling in the output's place; any other number of parts
        // leaves both at -1.
        if (parts.size() == 3) {
            name = parts[0];
            device = parts[1].toLongLong();
            output = parts[2].toLongLong();
        }
        emit sgnBindDevice(m_info->nWndId, name, QStringLiteral("TVWall"), device, output);
    }
}
