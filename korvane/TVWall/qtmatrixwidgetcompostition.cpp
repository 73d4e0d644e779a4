/*
 * Lets the operator place grids of screen tiles on a canvas, select, move and resize them, and
 * paints the background and fused-screen titles. Tiles are kept by screen id, and fused screens
 * are records that list member ids, so a fused area is rebuilt from its members. Tile signals
 * arrive at OnHandleWnd for a press and OnMoveWnd for drag, drop and resize; mouse events on the
 * canvas itself drive band selection and grid placement, with m_mode telling which is under way. A
 * tile's geometry and its record's rectWnd must be changed together, because collision tests and
 * bounds read different ones.
 */
#include "TVWall/qtmatrixwidgetcompostition.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include "TVWall/qwidgetnormalwnd.h"

QtMatrixWidgetCompostition::QtMatrixWidgetCompostition(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is down, and a grid waiting to be
    // placed could not follow the cursor.
    setMouseTracking(true);
    // The canvas must be able to take focus, since focusOutEvent is what ends an interrupted mode.
    setFocusPolicy(Qt::StrongFocus);
    // Room for six cells each way, 6 x 120 = 720 and 6 x 96 = 576, plus 2 pixels.
    setMinimumSize(722, 578);
}

QtMatrixWidgetCompostition::~QtMatrixWidgetCompostition()
{
    // An open rename editor finishes when it loses focus while the children go; the canvas is gone by then.
    for (QObject* child : children())
        disconnect(child, nullptr, this, nullptr);
}

int QtMatrixWidgetCompostition::Snap(int v, int c)
{
    // Integer division gives the grid line at or below a non-negative v, and the remaining
    // fraction decides the rounding. With c = 120, v = 180 is exactly 1.5 cells and gives 120,
    // while 181 gives 240.
    const int q = v / c;
    if (double(v) / c - q <= 0.5)
        return q * c;
    return (q + 1) * c;
}

int QtMatrixWidgetCompostition::NextId()
{
    // -1 means that no id has been given out since construction or the last clear, so the first id
    // is 0.
    if (m_nextId < 0)
        m_nextId = 0;
    return m_nextId++;
}

int QtMatrixWidgetCompostition::NextFusedNumber()
{
    if (m_nextFused < 0)
        m_nextFused = 0;
    return m_nextFused++;
}

QTSCREENTSHOW_INFO* QtMatrixWidgetCompostition::ScreenInfo(int id) const
{
    // value() yields nullptr for an unknown id, so callers can pass ids from a fused record whose
    // tile is gone, as long as they test the result.
    QWidgetNormalWnd* tile = m_screens.value(id);
    return tile ? tile->ScreenInfo() : nullptr;
}

QWidgetNormalWnd* QtMatrixWidgetCompostition::AddScreen(const QTSCREENTSHOW_INFO& record)
{
    auto* tile = new QWidgetNormalWnd(this);
    tile->SetWndInfo(&record);
    tile->setGeometry(record.rectWnd);
    // Snapping a list of one puts the tile on the grid by itself and writes the result back to its
    // record, so rectWnd can differ from what the caller passed in.
    SnapGroup(TileList{tile});
    tile->show();
    connect(tile, &QWidgetResize::sgnHandleWnd, this, &QtMatrixWidgetCompostition::OnHandleWnd);
    connect(tile, &QWidgetResize::sgnMoveWnd, this, &QtMatrixWidgetCompostition::OnMoveWnd);
    connect(tile, &QWidgetNormalWnd::sgnWndRightMenu, this, &QtMatrixWidgetCompostition::OnRightMenuAction);
    connect(tile, &QWidgetResize::sgnBindDevice, this, &QtMatrixWidgetCompostition::OnBindDevice);
    connect(tile, &QWidgetNormalWnd::sgnShowCoalitionTitleTip, this,
            &QtMatrixWidgetCompostition::OnShowCoalitionTitleTip);
    // A record with an id already in use replaces the old tile. Inserting over the entry without
    // deleting it would leave the old widget on the canvas as a child that no map entry reaches.
    if (QWidgetNormalWnd* old = m_screens.take(record.nWndId))
        delete old;
    m_screens.insert(record.nWndId, tile);
    return tile;
}

QRect QtMatrixWidgetCompostition::Bounding(const TileList& tiles)
{
    // An empty list gives a null rectangle, so callers must test for that before they use the
    // edges.
    QRect bounds;
    bool first = true;
    for (QWidgetNormalWnd* tile : tiles) {
        const QRect r = tile->ScreenInfo()->rectWnd;
        // The first tile seeds the bounds. Starting from the null rectangle would pull left and
        // top to 0 for a group that begins at, say, x = 240.
        if (first) {
            bounds = r;
            first = false;
            continue;
        }
        bounds.setLeft(qMin(bounds.left(), r.left()));
        bounds.setTop(qMin(bounds.top(), r.top()));
        bounds.setRight(qMax(bounds.right(), r.right()));
        bounds.setBottom(qMax(bounds.bottom(), r.bottom()));
    }
    return bounds;
}

// Moves the group by one common offset, so the tiles keep their places relative to each other,
// then trims sizes to whole cells. Returns the offset so that a caller can shift bounds it
// measured beforehand. A group whose left edge is at 130 moves by -10 to 120.
QPoint QtMatrixWidgetCompostition::SnapGroup(const TileList& tiles)
{
    if (tiles.isEmpty())
        return QPoint();
    const QRect bounds = Bounding(tiles);
    const QPoint shift(Snap(bounds.left(), m_cellWidth) - bounds.left(),
                       Snap(bounds.top(), m_cellHeight) - bounds.top());
    for (QWidgetNormalWnd* tile : tiles) {
        QRect g = tile->geometry().translated(shift);
        // Sizes round down, but not below one cell: a width of 250 becomes 240, and 100 would
        // become 0 and is raised to 120.
        int w = g.width() / m_cellWidth * m_cellWidth;
        int h = g.height() / m_cellHeight * m_cellHeight;
        g.setSize(QSize(w > 0 ? w : m_cellWidth, h > 0 ? h : m_cellHeight));
        tile->setGeometry(g);
        tile->ScreenInfo()->rectWnd = g;
    }
    // Must follow the loop, because the fused areas are computed from the rectWnd values written
    // there.
    RecomputeFused(tiles);
    return shift;
}

QtMatrixWidgetCompostition::TileList QtMatrixWidgetCompostition::SelectedTiles() const
{
    TileList selected;
    for (QWidgetNormalWnd* tile : m_screens) {
        if (tile->ScreenInfo()->bSelected)
            selected.append(tile);
    }
    return selected;
}

void QtMatrixWidgetCompostition::MoveTiles(const TileList& tiles, const QPoint& shift)
{
    for (QWidgetNormalWnd* tile : tiles) {
        const QRect g = tile->geometry().translated(shift);
        tile->setGeometry(g);
        tile->ScreenInfo()->rectWnd = g;
    }
}

void QtMatrixWidgetCompostition::RecomputeFusedRect(QTCONNECTWND_INFO& fused) const
{
    TileList members;
    for (int i = 0; i < fused.nCount; ++i) {
        if (QWidgetNormalWnd* tile = m_screens.value(fused.nWndIds[i]))
            members.append(tile);
    }
    // Ids without a tile are skipped, and if no member is left the record keeps its last rectangle
    // instead of taking a null one.
    if (!members.isEmpty())
        fused.rectWnd = Bounding(members);
}

void QtMatrixWidgetCompostition::RecomputeFused(const TileList& tiles)
{
    for (QWidgetNormalWnd* tile : tiles) {
        // A tile that is not fused carries -1, which NextFusedNumber does not hand out, so the
        // lookup finds nothing for it. Several members of one fused screen repeat the same
        // computation with the same result.
        auto it = m_fused.find(tile->ScreenInfo()->nCoalitionId);
        if (it != m_fused.end())
            RecomputeFusedRect(*it);
    }
}

// Checks the moving tiles against the rest in three ways: tile against tile, moving tiles against
// fused areas that have a resting member, and moving fused areas against resting tiles. The fused
// rectangles must be up to date before the call. QRect edges are inclusive, so neighbours at
// 0..119 and 120..239 do not collide.
bool QtMatrixWidgetCompostition::Collides(const TileList& moving) const
{
    TileList others;
    for (QWidgetNormalWnd* tile : m_screens) {
        if (!moving.contains(tile))
            others.append(tile);
    }
    auto touches = [](const QRect& fused, const QRect& screen) {
        return fused.intersects(screen) || fused.contains(screen);
    };
    for (QWidgetNormalWnd* other : others) {
        for (QWidgetNormalWnd* tile : moving) {
            if (other->geometry().intersects(tile->geometry()))
                return true;
        }
    }
    for (const QTCONNECTWND_INFO& fused : m_fused) {
        // Both flags can be set when only some members move. The fused area is then tested against
        // its own members too, so moving or resizing one member within that area counts as a
        // collision.
        bool inOthers = false;
        bool inMoving = false;
        for (int i = 0; i < fused.nCount; ++i) {
            QWidgetNormalWnd* member = m_screens.value(fused.nWndIds[i]);
            if (!member)
                continue;
            (moving.contains(member) ? inMoving : inOthers) = true;
        }
        if (inOthers) {
            for (QWidgetNormalWnd* tile : moving) {
                if (touches(fused.rectWnd, tile->geometry()))
                    return true;
            }
        }
        if (inMoving) {
            for (QWidgetNormalWnd* other : others) {
                if (touches(fused.rectWnd, other->geometry()))
                    return true;
            }
        }
    }
    return false;
}

void QtMatrixWidgetCompostition::AddScreenGrid(int rows, int columns)
{
    // A new request replaces a grid still waiting to be placed. The records hold positions
    // relative to the cursor and get no id yet, so a cancelled grid uses up no numbers. For 2 rows
    // and 3 columns the last record starts at (240, 96).
    m_pending.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QTSCREENTSHOW_INFO record;
            record.rectWnd = QRect(m_scale * c * m_cellWidth, m_scale * r * m_cellHeight, m_scale * m_cellWidth,
                                   m_scale * m_cellHeight);
            m_pending.append(record);
        }
    }
    m_pendingRows = rows;
    m_pendingColumns = columns;
    m_mode = ModePlacing;
}

void QtMatrixWidgetCompostition::PlacePendingGrid(const QPoint& p)
{
    if (m_pending.isEmpty())
        return;
    auto pendingBounds = [this](const QPoint& at) {
        QRect bounds = m_pending.first().rectWnd.translated(at);
        for (const QTSCREENTSHOW_INFO& record : m_pending)
            bounds = bounds.united(record.rectWnd.translated(at));
        return bounds;
    };
    QPoint snapped(Snap(p.x(), m_cellWidth), Snap(p.y(), m_cellHeight));
    QRect g = pendingBounds(snapped);
    // Pulls the grid back inside the size limit. One column snapped to x = 3960 ends at 4079, so
    // it shifts by 79 to 3881; AddScreen then snaps that tile to 3840.
    if (g.right() >= kMaxWidth)
        snapped.rx() -= g.right() - kMaxWidth;
    if (g.bottom() >= kMaxHeight)
        snapped.ry() -= g.bottom() - kMaxHeight;
    // The bounds are taken again because the pull-back may have changed the corner, and the canvas
    // growth below depends on them.
    g = pendingBounds(snapped);

    // The grid is tested where the operator sees it, at the cursor.
    for (const QTSCREENTSHOW_INFO& record : m_pending) {
        const QRect drawn = record.rectWnd.translated(p);
        bool overlap = false;
        for (QWidgetNormalWnd* tile : m_screens)
            overlap = overlap || drawn.intersects(tile->ScreenInfo()->rectWnd);
        for (const QTCONNECTWND_INFO& fused : m_fused)
            overlap = overlap || drawn.intersects(fused.rectWnd);
        if (overlap) {
            m_pending.clear();
            update();
            return;
        }
    }

    QRect canvas = rect();
    int w = canvas.width();
    int h = canvas.height();
    // The canvas grows one cell beyond the grid: with the right edge at 839 the new width is 839 +
    // 120 = 959. If nothing sticks out, the current size becomes the minimum.
    if (g.right() > canvas.right()) {
        canvas.setRight(g.right());
        w = canvas.right() + m_cellWidth;
    }
    if (g.bottom() > canvas.bottom()) {
        canvas.setBottom(g.bottom());
        h = canvas.bottom() + m_cellHeight;
    }
    setMinimumSize(w, h);
    emit sgnPointPosNeedToShow(canvas.bottomRight());
    emit sgnPointPosNeedToShow(g.topLeft());

    // Iterates over copies, so ids, names and final positions do not alter the pending records.
    for (QTSCREENTSHOW_INFO record : m_pending) {
        record.nWndId = NextId();
        // Ids count from 0 and the displayed names from 1, so id 0 is shown as Screen1.
        TvWallSetText(record.szName, sizeof record.szName, tr("Screen%1").arg(record.nWndId + 1, 0, 10, QLatin1Char(' ')));
        record.rectWnd.translate(snapped);
        AddScreen(record);
    }
    m_mode = ModeIdle;
    m_pending.clear();
    update();
    // Sent once after the whole grid is in place, so listeners do not see a half-placed one.
    emit sgnScreenInfoChanged();
}

void QtMatrixWidgetCompostition::mousePressEvent(QMouseEvent* event)
{
    // While a grid waits, the press belongs to placement: right cancels, left tries to place, and
    // the selection stays as it was.
    if (m_mode == ModePlacing) {
        if (event->button() == Qt::RightButton) {
            m_mode = ModeIdle;
            m_pending.clear();
            update();
        } else if (event->button() == Qt::LeftButton) {
            PlacePendingGrid(event->pos());
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Only the starting corner is kept here. Band mode begins with the first drag, so a plain
    // click just clears the selection.
    m_bandOrigin = event->pos();
    for (QWidgetNormalWnd* tile : m_screens) {
        tile->ScreenInfo()->bSelected = false;
        tile->update();
    }
    for (QTCONNECTWND_INFO& fused : m_fused)
        fused.bSelected = false;
    update();
}

void QtMatrixWidgetCompostition::mouseMoveEvent(QMouseEvent* event)
{
    // Stored before the mode tests because paintEvent draws the waiting grid at this point.
    m_cursor = event->pos();
    if (m_mode == ModePlacing) {
        if (!(event->buttons() & Qt::RightButton))
            update();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton) || m_mode == ModeTileHeld)
        return;
    m_mode = ModeBand;
    // Built from minimum corner and absolute distance, so the band is valid in whichever direction
    // the operator drags.
    m_band = QRect(QPoint(qMin(m_bandOrigin.x(), m_cursor.x()), qMin(m_bandOrigin.y(), m_cursor.y())),
                   QSize(qAbs(m_cursor.x() - m_bandOrigin.x()), qAbs(m_cursor.y() - m_bandOrigin.y())));
    for (QWidgetNormalWnd* tile : m_screens) {
        tile->ScreenInfo()->bSelected = tile->ScreenInfo()->rectWnd.intersects(m_band);
        tile->update();
    }
    // Has to run after the tile loop, which sets each tile by its own overlap. One touched member
    // then selects the whole fused screen, including members outside the band.
    for (auto it = m_fused.begin(); it != m_fused.end(); ++it) {
        bool hit = false;
        for (int i = 0; i < it->nCount && !hit; ++i) {
            const QTSCREENTSHOW_INFO* member = ScreenInfo(it->nWndIds[i]);
            hit = member && member->rectWnd.intersects(m_band);
        }
        it->bSelected = hit;
        if (hit)
            SetFusedMembersSelected(it.key(), true);
    }
    update();
    emit sgnPointPosNeedToShow(m_cursor);
}

void QtMatrixWidgetCompostition::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mode == ModeBand) {
        m_mode = ModeIdle;
        update();
    }
}

void QtMatrixWidgetCompostition::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A drag, band or placement cut short by losing focus ends here. Pending records may remain,
    // but they are painted only in placing mode and the next AddScreenGrid clears them.
    m_mode = ModeIdle;
}

void QtMatrixWidgetCompostition::SetFusedMembersSelected(int fusedId, bool selected)
{
    auto it = m_fused.find(fusedId);
    if (it == m_fused.end())
        return;
    it->bSelected = selected;
    for (int i = 0; i < it->nCount; ++i) {
        if (QWidgetNormalWnd* member = m_screens.value(it->nWndIds[i])) {
            member->ScreenInfo()->bSelected = selected;
            member->update();
        }
    }
}

void QtMatrixWidgetCompostition::SelectOnly(QWidgetNormalWnd* tile)
{
    const int fusedId = tile->ScreenInfo()->nCoalitionId;
    for (QWidgetNormalWnd* other : m_screens) {
        QTSCREENTSHOW_INFO* info = other->ScreenInfo();
        // The test for -1 matters: without it, choosing an unfused tile would also keep every
        // other unfused tile selected, as they share that value.
        const bool keep = other == tile || (fusedId != -1 && info->nCoalitionId == fusedId);
        info->bSelected = keep;
        other->update();
    }
    for (auto it = m_fused.begin(); it != m_fused.end(); ++it)
        it->bSelected = it.key() == fusedId;
}

void QtMatrixWidgetCompostition::ToggleSelection(QWidgetNormalWnd* tile)
{
    QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
    const bool select = !info->bSelected;
    info->bSelected = select;
    // The fused screen takes over the new state of the clicked tile, so its members do not end up
    // mixed. For an unfused tile the call finds no record and does nothing.
    SetFusedMembersSelected(info->nCoalitionId, select);
    tile->update();
}

void QtMatrixWidgetCompostition::OnHandleWnd(int handletype, int nWndId, QPoint qpos, int buttonType,
                                             bool bCtrlPressed)
{
    if (handletype != 1)
        return;
    QWidgetNormalWnd* tile = m_screens.value(nWndId);
    if (!tile)
        return;
    m_lastPos = qpos;
    m_mode = ModeTileHeld;
    m_moved = false;
    const bool selected = tile->ScreenInfo()->bSelected;
    // With Ctrl held the selection is left alone, because OnMoveWnd toggles it on release if
    // nothing was dragged. Otherwise a press on an unselected tile, or with buttonType 0, reduces
    // the selection to that tile and its fused partners.
    if (!bCtrlPressed && (!selected || buttonType == 0))
        SelectOnly(tile);
    tile->update();
    update();
}

void QtMatrixWidgetCompostition::UndoMove(const TileList& tiles, QWidgetNormalWnd* sender)
{
    if (!sender)
        return;
    // The tiles were moved rigidly, so the sender's offset from its pressed position fits the
    // whole group. If it was pressed at (120, 96) and is now at (300, 100), the tiles move by
    // (-180, -4).
    MoveTiles(tiles, sender->GetPressGeometry().topLeft() - sender->geometry().topLeft());
    RecomputeFused(tiles);
    update();
}

// nType 0 moves the selection by one drag step, 1 settles it when the drag ends, and 2 settles a
// changed size of the sender alone.
void QtMatrixWidgetCompostition::OnMoveWnd(int nType, int nWndId, QPoint point, bool bCtrlPressed)
{
    QWidgetNormalWnd* sender = m_screens.value(nWndId);
    if (nType == 0) {
        m_mode = ModeTileHeld;
        const TileList selected = SelectedTiles();
        if (selected.isEmpty())
            return;
        const QRect before = Bounding(selected);
        QRect moved = before.translated(point - m_lastPos);
        // The limit applies to the bounds of the group, not to single tiles, which would push them
        // together. With the left edge at 50, a step of -80 becomes -50 for the whole group.
        if (moved.left() < 0)
            moved.moveLeft(0);
        if (moved.top() < 0)
            moved.moveTop(0);
        MoveTiles(selected, moved.topLeft() - before.topLeft());
        emit sgnPointPosNeedToShow(moved.bottomRight());
        emit sgnPointPosNeedToShow(moved.topLeft());
        RecomputeFused(selected);
        m_moved = true;
        m_lastPos = point;
        update();
        return;
    }
    if (nType == 1) {
        m_mode = ModeIdle;
        const TileList selected = SelectedTiles();
        // Tested where the tiles were dropped, before snapping, with fused areas kept current by
        // the drag steps.
        if (Collides(selected)) {
            UndoMove(selected, sender);
            return;
        }
        // Measured before SnapGroup runs, then moved by the offset it returns, so the growth test
        // below sees the snapped position.
        QRect bounds = Bounding(selected);
        bounds.translate(SnapGroup(selected));
        int w = width();
        int h = height();
        bool grewW = false;
        bool grewH = false;
        if (!selected.isEmpty() && bounds.right() > w) {
            w = bounds.right() + m_cellWidth;
            grewW = true;
        }
        if (!selected.isEmpty() && bounds.bottom() > h) {
            h = bounds.bottom() + m_cellHeight;
            grewH = true;
        }
        // The limit counts only when the canvas would have to grow. On a canvas 3800 wide, a right
        // edge at 3959 asks for 3959 + 120 = 4079, which is refused and undone.
        if ((grewW && w >= kMaxWidth) || (grewH && h >= kMaxHeight)) {
            UndoMove(selected, sender);
            return;
        }
        if (grewW || grewH)
            setMinimumSize(w, h);
        if (!selected.isEmpty()) {
            emit sgnPointPosNeedToShow(bounds.bottomRight());
            emit sgnPointPosNeedToShow(bounds.topLeft());
        }
        RecomputeFused(selected);
        // A Ctrl click without a drag toggles the tile here and not on the press, so that Ctrl can
        // also start a drag of the existing selection.
        if (bCtrlPressed && !m_moved && sender)
            ToggleSelection(sender);
        m_lastPos = point;
        update();
        return;
    }
    if (nType == 2) {
        m_mode = ModeIdle;
        if (!sender || sender->ScreenInfo()->nWndId != nWndId)
            return;
        const QRect g = sender->geometry();
        QRect snapped;
        snapped.setLeft(Snap(g.left(), m_cellWidth));
        snapped.setTop(Snap(g.top(), m_cellHeight));
        // QRect's right edge is the last pixel inside, hence the -1: a tile from 0 dragged to 250
        // snaps to 240 and ends at 239, exactly two cells wide.
        snapped.setRight(Snap(g.right(), m_cellWidth) - 1);
        snapped.setBottom(Snap(g.bottom(), m_cellHeight) - 1);
        sender->setGeometry(snapped);
        sender->ScreenInfo()->rectWnd = snapped;
        // Puts back both the widget and its record; resetting one alone would leave later bounds
        // and collision tests disagreeing.
        auto restore = [this, sender]() {
            sender->setGeometry(sender->GetPressGeometry());
            sender->ScreenInfo()->rectWnd = sender->GetPressGeometry();
            update();
        };
        if (Collides(TileList{sender})) {
            restore();
            return;
        }
        const QPoint corner = snapped.topLeft();
        // Corner plus size lies one pixel past right() and bottom(), which is the canvas size
        // needed to hold the tile. Unlike a move, a resize adds no spare cell.
        const QPoint far = corner + QPoint(snapped.width(), snapped.height());
        int w = width();
        int h = height();
        const bool grew = far.x() > w || far.y() > h;
        w = qMax(w, far.x());
        h = qMax(h, far.y());
        if (grew && (w >= kMaxWidth || h >= kMaxHeight)) {
            restore();
            return;
        }
        if (grew) {
            setMinimumSize(w, h);
            emit sgnPointPosNeedToShow(far);
            emit sgnPointPosNeedToShow(corner);
        }
        m_lastPos = point;
        update();
    }
}

void QtMatrixWidgetCompostition::paintEvent(QPaintEvent*)
{
    // The scene is composed off screen and copied in one go. The inner block ends the first
    // painter before the pixmap is drawn on the widget.
    QPixmap pixmap(size());
    {
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), QColor(33, 34, 37));
        painter.setPen(QPen(QColor(19, 19, 20), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (int i = 0; i <= width() / m_cellWidth; ++i)
            painter.drawLine(i * m_cellWidth, 0, i * m_cellWidth, height());
        for (int j = 0; j <= height() / m_cellHeight; ++j)
            painter.drawLine(0, j * m_cellHeight, width(), j * m_cellHeight);
        if (m_mode == ModePlacing) {
            painter.setPen(QPen(QColor(92, 101, 118, 200), 1));
            painter.setBrush(QColor(23, 24, 26, 100));
            for (const QTSCREENTSHOW_INFO& record : m_pending) {
                // Drawn at the raw cursor position, the same place where PlacePendingGrid tests
                // for overlap; snapping happens on placement.
                if (!record.bHide)
                    painter.drawRect(record.rectWnd.translated(m_cursor));
            }
        }
        if (m_mode == ModeBand) {
            painter.setPen(QPen(QColor(221, 221, 221, 100), 2));
            painter.setBrush(QColor(255, 255, 255, 0));
            painter.drawRect(m_band);
        }
        painter.setPen(QPen(Qt::white, 1));
        for (const QTCONNECTWND_INFO& fused : m_fused) {
            // Centred while the members are blank; once they show their bindings the title moves to the band
            // along the top that they leave free, so the texts never overlap.
            QRect area = fused.rectWnd;
            // setHeight keeps the top edge, so the title is centred within the top band instead of
            // the whole area.
            if (MembersShowText(fused))
                area.setHeight(FusedTitleBand(painter.fontMetrics()));
            painter.drawText(area, Qt::AlignCenter, TvWallText(fused.szTitle));
        }
    }
    QPainter(this).drawPixmap(rect(), pixmap);
}

int QtMatrixWidgetCompostition::FusedTitleBand(const QFontMetrics& metrics)
{
    return metrics.height() + 4;
}

bool QtMatrixWidgetCompostition::MembersShowText(const QTCONNECTWND_INFO& fused) const
{
    // One member with both a device id and an output is enough to move the title. The loop also
    // stops at kMaxMembers, whatever nCount says.
    for (int i = 0; i < fused.nCount && i < QTCONNECTWND_INFO::kMaxMembers; ++i) {
        const QWidgetNormalWnd* tile = m_screens.value(fused.nWndIds[i]);
        const QTSCREENTSHOW_INFO* info = tile ? tile->ScreenInfo() : nullptr;
        if (info && info->szDeviceId[0] != '\0' && info->nOutput != -1)
            return true;
    }
    return false;
}

void QtMatrixWidgetCompostition::OnShowCoalitionTitleTip(int coalitionID)
{
    auto it = m_fused.constFind(coalitionID);
    if (it == m_fused.constEnd())
        return;
    const QString title = TvWallText(it->szTitle);
    // The tip appears only when the title, measured in the canvas font, is at least as wide as the
    // fused area.
    if (QFontMetrics(font()).boundingRect(title).width() >= it->rectWnd.width())
        QToolTip::showText(QCursor::pos(), title, this);
}

bool QtMatrixWidgetCompostition::IsScreensOverlapped() const
{
    const TileList tiles = m_screens.values();
    for (int i = 0; i < tiles.size(); ++i) {
        // Starting at i + 1 compares each pair once and no tile with itself: four tiles take six
        // tests. Tiles that merely share a border do not count as overlapping.
        for (int j = i + 1; j < tiles.size(); ++j) {
            if (tiles[i]->geometry().intersects(tiles[j]->geometry()))
                return true;
        }
    }
    return false;
}

int QtMatrixWidgetCompostition::GetScreenCount() const
{
    int members = 0;
    for (const QTCONNECTWND_INFO& fused : m_fused)
        members += fused.nCount;
    // A fused screen counts as one: 6 tiles with 4 of them fused give 6 - 4 + 1 = 3.
    return m_screens.size() - members + m_fused.size();
}

bool QtMatrixWidgetCompostition::IsFusedScreensBound() const
{
    for (QWidgetNormalWnd* tile : m_screens) {
        const QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
        // Unfused tiles are ignored, so a wall without fused screens passes. A member needs both a
        // device id and an output to count as bound.
        if (info->nCoalitionId != -1 && (info->szDeviceId[0] == '\0' || info->nOutput == -1))
            return false;
    }
    return true;
}

void QtMatrixWidgetCompostition::ClearAllScreens()
{
    for (QWidgetNormalWnd* tile : m_screens) {
        // Hidden at once because deleteLater waits for the event loop, which also lets a tile
        // finish a handler of its own that led here.
        tile->hide();
        tile->deleteLater();
    }
    m_screens.clear();
    m_fused.clear();
    // Numbering restarts, so the next screen and the next fused screen get id 0 again.
    m_nextId = -1;
    m_nextFused = -1;
    emit sgnScreenInfoChanged();
    update();
}

void QtMatrixWidgetCompostition::SetBindMode(bool bind)
{
    // Reaches the tiles present at the time of the call; the canvas itself keeps no record of the
    // bind state.
    for (QWidgetNormalWnd* tile : m_screens)
        tile->SetBindMode(bind ? 1 : 0);
}
