/*
 * Draws a wall of screens with windows on them as a graphics scene, and turns mouse work on it
 * into selection, drags and signals. Positions are stored as fractions and pixel rectangles are
 * derived from them, so a resize is simply a new layout from the stored values. Screens and
 * windows are plain list positions to the caller, and selection is a list of such positions tied
 * to one selected screen. The view handles a press, move or release first and then passes it to
 * the scene, whose items hand their events back to the view to be emitted. A drag changes pixels
 * until the button is released, when the result is converted back to fractions and announced.
 */
#include "facetta/lxtvwalloperatewnd.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace Facetta {

namespace {
constexpr int kMargin = 6;          // pixels around the wall
constexpr int kButton = 14;         // close and volume buttons
constexpr int kGrip = 8;            // the resize corner of a free window
constexpr double kMinDraw = 0.02;   // a drawn window smaller than this (screen fraction) is a click

double Clamp01(double v)
{
    // Holds a fraction within 0..1: 1.2 becomes 1.0 and -0.1 becomes 0.0.
    return std::max(0.0, std::min(1.0, v));
}
} // namespace

// One screen of the wall; its windows are its children.
class TVWallScreenItem : public QGraphicsRectItem
{
public:
    TVWallScreenItem(LXTVWallOperateWnd* owner, const LXGUI::StructScaleRect& scale, const QString& name,
                     const QVariant& data)
        : m_owner(owner), m_scale(scale), m_name(name), m_data(data)
    {
        setAcceptDrops(true);
        setZValue(0);
    }
    // A window's position in this list is the index callers use for it. The windows are also child
    // items of the screen, so deleting the screen deletes them.
    QList<TVWallWindowItem*> windows;
    LXTVWallOperateWnd* m_owner;
    LXGUI::StructScaleRect m_scale;
    QString m_name;
    QVariant m_data;
    // Free mode is what permits drawing, moving and resizing windows on this screen with the
    // mouse.
    bool m_free = true;
    bool m_selected = false;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(QPen(m_selected ? QColor(0x3d, 0x9b, 0xe9) : QColor(0x5a, 0x62, 0x70), m_selected ? 2 : 1));
        painter->setBrush(QColor(0x23, 0x27, 0x2e));
        painter->drawRect(rect().adjusted(1, 1, -1, -1));
        painter->setPen(QColor(0x80, 0x88, 0x94));
        painter->drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignBottom | Qt::AlignRight, m_name);
    }

protected:
    bool sceneEvent(QEvent* event) override
    {
        // The owner sees the event first; true ends the handling here, otherwise the normal item
        // handling follows.
        if (m_owner->ItemEvent(this, event))
            return true;
        return QGraphicsRectItem::sceneEvent(event);
    }
};

// One window of a screen.
class TVWallWindowItem : public QGraphicsRectItem
{
public:
    // The screen becomes the parent item. Neither item is ever moved with setPos, so both keep
    // their origin at the scene origin and their rectangles can be read directly as scene
    // coordinates. The rectangle stays empty until PlaceWindow sets it.
    TVWallWindowItem(LXTVWallOperateWnd* owner, TVWallScreenItem* screen, const LXGUI::StructScaleRect& scale,
                     const QVariant& data)
        : QGraphicsRectItem(screen), m_owner(owner), m_scale(scale), m_data(data)
    {
        setAcceptDrops(true);
    }
    LXTVWallOperateWnd* m_owner;
    LXGUI::StructScaleRect m_scale;
    QVariant m_data;
    QString m_text;
    // A copy of the owner's selection list kept for painting; SelectWindow and
    // SetSelectedScreenIndex refresh it.
    bool m_selected = false;
    bool m_volumeOn = false;
    int m_z = 0;

    QRectF CloseRect() const
    {
        // Also used for the hit test of a press, so drawing and clicking agree. For a window with
        // right edge 200 and top 50, the button spans x 184 to 198 and y 52 to 66.
        const QRectF r = rect();
        return QRectF(r.right() - kButton - 2, r.top() + 2, kButton, kButton);
    }
    QRectF VolumeRect() const
    {
        const QRectF r = rect();
        return QRectF(r.left() + 2, r.top() + 2, kButton, kButton);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r = rect().adjusted(1, 1, -1, -1);
        painter->setPen(QPen(m_selected ? QColor(0xf0, 0xa0, 0x30) : QColor(0x7a, 0x84, 0x92), m_selected ? 2 : 1));
        painter->setBrush(QColor(0x2f, 0x4a, 0x68));
        painter->drawRect(r);
        painter->setPen(QColor(0xe6, 0xe9, 0xee));
        if (m_owner->IsWindowTitleShown()) {
            // The title is the user data as a number; unset or negative data leaves it blank.
            const QString title = m_data.isValid() && m_data.toInt() >= 0 ? QString::number(m_data.toInt()) : QString();
            // The side insets keep the title clear of the volume button on the left and the close
            // button on the right.
            painter->drawText(r.adjusted(kButton + 6, 2, -kButton - 6, 0), Qt::AlignTop | Qt::AlignHCenter, title);
        }
        painter->drawText(r.adjusted(4, kButton + 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, m_text);
        painter->drawText(CloseRect(), Qt::AlignCenter, QStringLiteral("x"));
        if (m_owner->IsAudioBtnVisible()) {
            painter->setBrush(m_volumeOn ? QColor(0x3d, 0x9b, 0xe9) : Qt::NoBrush);
            painter->drawEllipse(VolumeRect().adjusted(3, 3, -3, -3));
        }
    }

protected:
    bool sceneEvent(QEvent* event) override
    {
        if (m_owner->ItemEvent(this, event))
            return true;
        return QGraphicsRectItem::sceneEvent(event);
    }
};

LXTVWallOperateWnd::LXTVWallOperateWnd(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    // The scene is kept as large as the viewport, so there is nothing to scroll to; the top-left
    // alignment keeps scene and viewport origins together.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    setMouseTracking(true);
    setMinimumSize(120, 80);
}

LXTVWallOperateWnd::~LXTVWallOperateWnd() = default;

// ---- conversions -----------------------------------------------------------------------------------------

LXGUI::StructScaleRect LXTVWallOperateWnd::GridToWallScale(int firstColumn, int firstRow, int lastColumn,
                                                            int lastRow, int rows, int columns)
{
    LXGUI::StructScaleRect rect;
    // At least one row and one column, so the divisions below never divide by zero.
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    rect.dLeft = Clamp01(static_cast<double>(firstColumn) / columns);
    rect.dTop = Clamp01(static_cast<double>(firstRow) / rows);
    // The last cell is part of the range, so its far edge is one cell further. Columns 1 to 2 of 4
    // give a left of 0.25 and a right of 0.75.
    rect.dRight = Clamp01(static_cast<double>(lastColumn + 1) / columns);
    rect.dBottom = Clamp01(static_cast<double>(lastRow + 1) / rows);
    rect.bEnable = true;
    return rect;
}

int LXTVWallOperateWnd::ScaleToUnits(double fraction, bool rounded)
{
    // The cast drops the fractional part, and adding a half first turns that into rounding. A
    // fraction of 0.3 is 2457.6 units: 2458 when rounded, 2457 when cut.
    return static_cast<int>(kUnits * fraction + (rounded ? 0.5 : 0.0));
}

double LXTVWallOperateWnd::UnitsToScale(int units)
{
    return static_cast<double>(units) / kUnits;
}

QRect LXTVWallOperateWnd::GetTVWallRect() const
{
    // The margin is taken off every side, so a viewport of 812 x 612 pixels leaves a wall of 800 x
    // 600 starting at 6, 6.
    const QRect area = viewport() ? viewport()->rect() : rect();
    return area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRectF LXTVWallOperateWnd::WallScaleToPixels(const LXGUI::StructScaleRect& r) const
{
    // The margin is part of the offset: on a wall 800 pixels wide, the fraction 0.5 lies at 6 +
    // 400 = 406.
    const QRectF wall = GetTVWallRect();
    return QRectF(QPointF(wall.left() + r.dLeft * wall.width(), wall.top() + r.dTop * wall.height()),
                  QPointF(wall.left() + r.dRight * wall.width(), wall.top() + r.dBottom * wall.height()));
}

QRectF LXTVWallOperateWnd::WindowScaleToPixels(int screen, const LXGUI::StructScaleRect& r) const
{
    const TVWallScreenItem* item = Screen(screen);
    if (!item)
        return QRectF();
    // The screen's pixels are worked out from its fractions and not read from the item, so the
    // result does not depend on the item having been placed. With an 800 pixel wall, a screen
    // covering 0.5 to 1.0 starts at 406 and is 400 wide, and a window covering 0 to 0.5 of it runs
    // from 406 to 606.
    const QRectF s = WallScaleToPixels(item->m_scale);
    return QRectF(QPointF(s.left() + r.dLeft * s.width(), s.top() + r.dTop * s.height()),
                  QPointF(s.left() + r.dRight * s.width(), s.top() + r.dBottom * s.height()));
}

LXGUI::StructScaleRect LXTVWallOperateWnd::PixelsToWindowScale(int screen, const QRectF& pixels) const
{
    LXGUI::StructScaleRect r;
    const TVWallScreenItem* item = Screen(screen);
    if (!item)
        return r;
    const QRectF s = WallScaleToPixels(item->m_scale);
    // A viewport no larger than its margins leaves a screen without area; returning the default
    // rectangle avoids dividing by zero.
    if (s.width() <= 0 || s.height() <= 0)
        return r;
    // Corners may come in any order, and parts outside the screen are cut to its edge by the
    // clamping. The enable flag is not set here, so a caller that needs it must carry it over.
    const QRectF p = pixels.normalized();
    r.dLeft = Clamp01((p.left() - s.left()) / s.width());
    r.dTop = Clamp01((p.top() - s.top()) / s.height());
    r.dRight = Clamp01((p.right() - s.left()) / s.width());
    r.dBottom = Clamp01((p.bottom() - s.top()) / s.height());
    return r;
}

// ---- screens -------------------------------------------------------------------------------------------

void LXTVWallOperateWnd::SetTVWallGridCount(int rows, int columns)
{
    // Never below one, because drawBackground divides by both counts. Existing screens hold
    // fractions and do not move when the grid changes.
    m_rows = std::max(1, rows);
    m_columns = std::max(1, columns);
    viewport()->update();
}

int LXTVWallOperateWnd::AddScreen(const LXGUI::StructScaleRect& rect, const QIcon& icon, const QString& name,
                                  const QVariant& userData)
{
    Q_UNUSED(icon);
    auto* item = new TVWallScreenItem(this, rect, name, userData);
    m_scene->addItem(item);
    m_screens.append(item);
    // A null window places the screen itself.
    PlaceWindow(item, nullptr);
    // Screens are appended and removed only all together, so this index stays valid until
    // DeleteAllScreen.
    return m_screens.size() - 1;
}

void LXTVWallOperateWnd::DeleteAllScreen()
{
    // A running drag refers to its screen and window by index, so it is ended before those indexes
    // lose their meaning.
    m_drag = Drag::None;
    for (TVWallScreenItem* item : m_screens) {
        m_scene->removeItem(item);
        // Removing an item from the scene hands its ownership back, so it must be deleted here;
        // its windows go with it as children.
        delete item;
    }
    m_screens.clear();
    m_selectedScreen = -1;
    m_selectedWindows.clear();
}

bool LXTVWallOperateWnd::GetScreenScale(int screen, LXGUI::StructScaleRect& rect) const
{
    const TVWallScreenItem* item = Screen(screen);
    if (!item)
        return false;
    rect = item->m_scale;
    // The caller's copy is marked enabled whatever the stored flag says.
    rect.bEnable = true;
    return true;
}

QVariant LXTVWallOperateWnd::GetScreenUserData(int screen) const
{
    const TVWallScreenItem* item = Screen(screen);
    return item ? item->m_data : QVariant();
}

QString LXTVWallOperateWnd::GetScreenName(int screen) const
{
    const TVWallScreenItem* item = Screen(screen);
    return item ? item->m_name : QString();
}

void LXTVWallOperateWnd::SetSelectedScreenIndex(int screen)
{
    // An index that is out of range means no selection, which is stored as -1.
    if (!Screen(screen))
        screen = -1;
    const bool changed = screen != m_selectedScreen;
    // The selected window indexes belong to the old screen and would point at unrelated windows on
    // the new one. They are cleared before the loop below derives the paint flags from them.
    if (changed)
        m_selectedWindows.clear();
    m_selectedScreen = screen;
    for (int i = 0; i < m_screens.size(); ++i) {
        m_screens[i]->m_selected = i == screen;
        for (int w = 0; w < m_screens[i]->windows.size(); ++w)
            m_screens[i]->windows[w]->m_selected = i == screen && m_selectedWindows.contains(w);
    }
    viewport()->update();
    // Sent last, so a receiver that queries the selection finds the new state, and only on a real
    // change.
    if (changed)
        emit SignalScreenSelectedChanged(screen);
}

void LXTVWallOperateWnd::SetScreenFreeMode(int screen, bool free)
{
    if (TVWallScreenItem* item = Screen(screen))
        item->m_free = free;
}

bool LXTVWallOperateWnd::IsScreenFreeMode(int screen) const
{
    const TVWallScreenItem* item = Screen(screen);
    return item && item->m_free;
}

// ---- windows -------------------------------------------------------------------------------------------

int LXTVWallOperateWnd::OpenWindow(int screen, const LXGUI::StructScaleRect& rect, const QVariant& userData)
{
    TVWallScreenItem* item = Screen(screen);
    if (!item)
        return -1;
    auto* window = new TVWallWindowItem(this, item, rect, userData);
    // The new window goes on top: it gets one more than the highest order on this screen. With
    // windows at 2 and 5 it gets 6, and the first window of a screen gets 1.
    int top = 0;
    for (const TVWallWindowItem* other : item->windows)
        top = std::max(top, other->m_z);
    window->m_z = top + 1;
    window->setZValue(window->m_z);
    item->windows.append(window);
    PlaceWindow(item, window);
    return item->windows.size() - 1;
}

void LXTVWallOperateWnd::DeleteAllWindows()
{
    for (int s = 0; s < m_screens.size(); ++s)
        DeleteAllWindows(s);
}

void LXTVWallOperateWnd::DeleteAllWindows(int screen)
{
    TVWallScreenItem* item = Screen(screen);
    if (!item)
        return;
    m_drag = Drag::None;
    // Deleting an item also takes it out of its parent and the scene. The list must be emptied
    // straight after, since it still holds the old pointers.
    qDeleteAll(item->windows);
    item->windows.clear();
    // The selection list stores bare indexes of the selected screen, so windows removed elsewhere
    // do not affect it.
    if (screen == m_selectedScreen)
        m_selectedWindows.clear();
}

void LXTVWallOperateWnd::DeleteWindow(int screen, int window)
{
    TVWallScreenItem* item = Screen(screen);
    if (!item || window < 0 || window >= item->windows.size())
        return;
    m_drag = Drag::None;
    // Taken out of the list before it is deleted, so the list never holds a dead pointer.
    delete item->windows.takeAt(window);
    if (screen == m_selectedScreen) {
        // Later windows move down one index.
        QList<int> kept;
        for (const int w : m_selectedWindows) {
            // With 0, 2 and 3 selected, deleting window 2 leaves 0 and 2, where 2 is the former 3.
            // The selection order is kept.
            if (w != window)
                kept.append(w > window ? w - 1 : w);
        }
        m_selectedWindows = kept;
    }
}

int LXTVWallOperateWnd::GetWindowCount(int screen) const
{
    const TVWallScreenItem* item = Screen(screen);
    return item ? item->windows.size() : 0;
}

QList<int> LXTVWallOperateWnd::GetAllWindowIndexs(int screen) const
{
    QList<int> indexes;
    for (int i = 0; i < GetWindowCount(screen); ++i)
        indexes.append(i);
    return indexes;
}

bool LXTVWallOperateWnd::GetWindowScale(int screen, int window, LXGUI::StructScaleRect& rect) const
{
    const TVWallWindowItem* item = Window(screen, window);
    if (!item)
        return false;
    // The enable flag is passed on as stored, unlike in GetScreenScale.
    rect = item->m_scale;
    return true;
}

void LXTVWallOperateWnd::SetWindowScale(int screen, int window, const LXGUI::StructScaleRect& rect)
{
    TVWallWindowItem* item = Window(screen, window);
    if (!item)
        return;
    // Stored as given, without clamping to the screen.
    item->m_scale = rect;
    PlaceWindow(Screen(screen), item);
    // Calls from code announce the change just as a finished drag does, so a slot that answers by
    // calling this method again must block signals or it will trigger itself.
    if (!signalsBlocked())
        emit SignalWindowGeoChanged(screen, window, rect);
}

void LXTVWallOperateWnd::SetWindowZValue(int screen, int window, int z, bool update)
{
    TVWallWindowItem* item = Window(screen, window);
    if (!item)
        return;
    // The item's own z value and this copy must stay equal, because OpenWindow looks for the
    // topmost window in the copies.
    item->m_z = z;
    item->setZValue(z);
    if (update)
        viewport()->update();
}

int LXTVWallOperateWnd::GetWindowZValue(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    return item ? item->m_z : 0;
}

QVariant LXTVWallOperateWnd::GetWindowUserData(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    return item ? item->m_data : QVariant();
}

void LXTVWallOperateWnd::SetWindowUserData(int screen, int window, const QVariant& userData)
{
    if (TVWallWindowItem* item = Window(screen, window)) {
        item->m_data = userData;
        item->update();
    }
}

void LXTVWallOperateWnd::SetWindowContentText(int screen, int window, const QString& text)
{
    if (TVWallWindowItem* item = Window(screen, window)) {
        item->m_text = text;
        item->update();
    }
}

QString LXTVWallOperateWnd::GetWindowContentText(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    return item ? item->m_text : QString();
}

QList<int> LXTVWallOperateWnd::GetSelectedWindowIndexs() const
{
    return m_selectedScreen >= 0 ? m_selectedWindows : QList<int>();
}

void LXTVWallOperateWnd::SetSelectedWindowIndexs(int screen, int window, bool selected)
{
    if (!Window(screen, window))
        return;
    // Switching the screen empties the old window selection, so the index handled below can only
    // refer to the new screen.
    if (screen != m_selectedScreen)
        SetSelectedScreenIndex(screen);
    if (selected)
        SelectWindow(screen, window, m_selectionMode == 2);
    else if (m_selectedWindows.removeAll(window) > 0) {
        // Reached only if the window was in the list, so deselecting an unselected window sends no
        // signal.
        Window(screen, window)->m_selected = false;
        viewport()->update();
        emit SignalWindowSelectedChanged(screen);
    }
}

void LXTVWallOperateWnd::SetWindowSelectionMode(int mode)
{
    // Any value other than 2 means single selection.
    m_selectionMode = mode == 2 ? 2 : 1;
    if (m_selectionMode == 1 && m_selectedWindows.size() > 1) {
        // Going back to single selection keeps the window that was selected last.
        const int last = m_selectedWindows.last();
        SelectWindow(m_selectedScreen, last, false);
    }
}

// The given screen must already be the selected one, since the list holds no screen of its own. An
// index outside the screen's windows adds nothing, so passing -1 without add clears the selection.
void LXTVWallOperateWnd::SelectWindow(int screen, int window, bool add)
{
    TVWallScreenItem* item = Screen(screen);
    if (!item)
        return;
    if (!add)
        m_selectedWindows.clear();
    if (!m_selectedWindows.contains(window) && window >= 0 && window < item->windows.size())
        m_selectedWindows.append(window);
    // The list decides and the flags follow it, which also resets windows that have just dropped
    // out.
    for (int w = 0; w < item->windows.size(); ++w)
        item->windows[w]->m_selected = m_selectedWindows.contains(w);
    viewport()->update();
    // Sent on each call, even if the same window was selected before.
    emit SignalWindowSelectedChanged(screen);
}

// ---- looks ---------------------------------------------------------------------------------------------

void LXTVWallOperateWnd::SetWindowTitleShow(bool show)
{
    m_titleShown = show;
    viewport()->update();
}

void LXTVWallOperateWnd::SetShowMode(int mode)
{
    m_showMode = mode;
}

void LXTVWallOperateWnd::SetAudioBtnVisible(bool visible)
{
    m_audioVisible = visible;
    viewport()->update();
}

void LXTVWallOperateWnd::SetWindowVolumeBtn(int screen, int window, bool on)
{
    if (TVWallWindowItem* item = Window(screen, window)) {
        item->m_volumeOn = on;
        item->update();
    }
}

bool LXTVWallOperateWnd::GetWindowVolumeBtn(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    return item && item->m_volumeOn;
}

void LXTVWallOperateWnd::RecoverEagleEye()
{
    resetTransform();
    Relayout();
}

QRect LXTVWallOperateWnd::WindowCloseButtonRect(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    // The button rectangle can be mapped straight from the scene because the items' origin is the
    // scene origin.
    return item ? mapFromScene(item->CloseRect()).boundingRect() : QRect();
}

QRect LXTVWallOperateWnd::WindowVolumeButtonRect(int screen, int window) const
{
    const TVWallWindowItem* item = Window(screen, window);
    // Empty while the audio buttons are hidden, matching the press handler, which ignores that
    // area then.
    return item && m_audioVisible ? mapFromScene(item->VolumeRect()).boundingRect() : QRect();
}

// ---- layout and drawing --------------------------------------------------------------------------------

TVWallScreenItem* LXTVWallOperateWnd::Screen(int screen) const
{
    // The one bounds check for screen indexes; callers test for null instead of checking the range
    // again.
    return screen >= 0 && screen < m_screens.size() ? m_screens[screen] : nullptr;
}

TVWallWindowItem* LXTVWallOperateWnd::Window(int screen, int window) const
{
    const TVWallScreenItem* item = Screen(screen);
    return item && window >= 0 && window < item->windows.size() ? item->windows[window] : nullptr;
}

void LXTVWallOperateWnd::PlaceWindow(TVWallScreenItem* screen, TVWallWindowItem* window)
{
    if (!screen)
        return;
    if (!window) {
        screen->setRect(WallScaleToPixels(screen->m_scale));
        return;
    }
    // Always computed from the stored fractions, so repeated resizing does not add up rounding
    // errors.
    window->setRect(WindowScaleToPixels(m_screens.indexOf(screen), window->m_scale));
}

void LXTVWallOperateWnd::Relayout()
{
    const QRect area = viewport()->rect();
    // Making the scene exactly the viewport's size keeps one scene unit equal to one pixel while
    // the view has no transform.
    m_scene->setSceneRect(area);
    for (TVWallScreenItem* screen : m_screens) {
        PlaceWindow(screen, nullptr);
        for (TVWallWindowItem* window : screen->windows)
            PlaceWindow(screen, window);
    }
    viewport()->update();
}

void LXTVWallOperateWnd::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    Relayout();
}

void LXTVWallOperateWnd::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, QColor(0x1a, 0x1d, 0x22));
    const QRectF wall = GetTVWallRect();
    painter->setPen(QPen(QColor(0x34, 0x39, 0x42), 1, Qt::DashLine));
    // The count is included in order to draw the closing edge as well: 4 columns need 5 lines.
    for (int c = 0; c <= m_columns; ++c) {
        const double x = wall.left() + wall.width() * c / m_columns;
        painter->drawLine(QPointF(x, wall.top()), QPointF(x, wall.bottom()));
    }
    for (int r = 0; r <= m_rows; ++r) {
        const double y = wall.top() + wall.height() * r / m_rows;
        painter->drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
    }
}

// ---- events --------------------------------------------------------------------------------------------

int LXTVWallOperateWnd::IndexOfScreen(const QGraphicsItem* item) const
{
    for (int i = 0; i < m_screens.size(); ++i) {
        if (m_screens[i] == item)
            return i;
    }
    return -1;
}

// Both results are -1 if the item is not a window of this wall.
void LXTVWallOperateWnd::IndexOfWindow(const QGraphicsItem* item, int* screen, int* window) const
{
    *screen = -1;
    *window = -1;
    // Compared as plain items: the item under the mouse need not be a window at all.
    for (int s = 0; s < m_screens.size(); ++s) {
        const auto& windows = m_screens[s]->windows;
        for (int w = 0; w < windows.size(); ++w) {
            if (static_cast<const QGraphicsItem*>(windows[w]) == item) {
                *screen = s;
                *window = w;
                return;
            }
        }
    }
}

bool LXTVWallOperateWnd::ItemEvent(QGraphicsItem* item, QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDragLeave:
    case QEvent::GraphicsSceneDrop:
        break;
    default:
        // Mouse moves, releases and other events are not forwarded and take the item's normal
        // path.
        return false;
    }
    int screen = IndexOfScreen(item);
    if (screen >= 0) {
        emit SignalScreenEvent(screen, event);
    } else {
        int window = -1;
        IndexOfWindow(item, &screen, &window);
        // An item found in neither list is not reported, and its event is left to the default
        // handling.
        if (screen < 0)
            return false;
        emit SignalWindowEvent(screen, window, event);
    }
    // A press or a menu belongs to the item hit, not to the screen under a window too.
    if (event->type() == QEvent::GraphicsSceneMousePress || event->type() == QEvent::GraphicsSceneContextMenu
        || event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        // Accepting stops the scene from offering the same press to the screen beneath the window.
        event->accept();
        return true;
    }
    // For drags and drops the receiver decides. Its answer is read right after the emit and the
    // event lives only for this call, so the slot must run directly and not through a queued
    // connection.
    return event->isAccepted();
}

void LXTVWallOperateWnd::mousePressEvent(QMouseEvent* event)
{
    m_drag = Drag::None;
    const QPointF pos = mapToScene(event->pos());
    int screen = -1;
    int window = -1;
    // The view lists the items under the mouse from the top down, so a window is found before the
    // screen it lies on, and the uppermost of overlapping windows wins. Items that are neither are
    // passed over.
    for (QGraphicsItem* hit : items(event->pos())) {
        IndexOfWindow(hit, &screen, &window);
        if (screen >= 0)
            break;
        screen = IndexOfScreen(hit);
        if (screen >= 0)
            break;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        // A press beside all screens arrives here with -1 and clears the selection.
        if (screen != m_selectedScreen)
            SetSelectedScreenIndex(screen);
        TVWallWindowItem* item = Window(screen, window);
        if (item && event->button() == Qt::LeftButton) {
            if (item->CloseRect().contains(pos)) {
                emit SignalWindowCloseBtnClicked(screen, window);
                // Nothing is closed here; the owner decides. Returning at once matters because a
                // slot may already have deleted the window, and it also keeps a button press from
                // selecting or dragging.
                return;
            }
            if (m_audioVisible && item->VolumeRect().contains(pos)) {
                emit SignalWindowVolumeBtnClicked(screen, window);
                return;
            }
            const bool add = m_selectionMode == 2 && (event->modifiers() & Qt::ControlModifier);
            SelectWindow(screen, window, add);
            // Both the window's own enable flag and the screen's free mode are needed for a drag
            // to begin.
            if (item->m_scale.bEnable && IsScreenFreeMode(screen)) {
                const QRectF r = item->rect();
                // The grip is the bottom right corner: for a window ending at 300, 200 it covers x
                // 292 to 300 and y 192 to 200. A press elsewhere on the window moves it.
                const bool grip = QRectF(r.right() - kGrip, r.bottom() - kGrip, kGrip, kGrip).contains(pos);
                m_drag = grip ? Drag::Resize : Drag::Move;
                m_dragScreen = screen;
                m_dragWindow = window;
                m_dragStart = pos;
                m_dragOrigin = r;
            }
        } else if (item) {
            // A right click on a selected window keeps the whole selection, so a menu can apply to
            // several windows; on another window it selects just that one.
            if (!m_selectedWindows.contains(window))
                SelectWindow(screen, window, false);
        } else if (screen >= 0 && event->button() == Qt::LeftButton) {
            if (!m_selectedWindows.isEmpty()) {
                m_selectedWindows.clear();
                // The index -1 selects nothing, but the call still resets the paint flags and
                // sends the signal.
                SelectWindow(screen, -1, false);
            }
            if (IsScreenFreeMode(screen)) {
                m_drag = Drag::Draw;
                m_dragScreen = screen;
                m_dragStart = pos;
                m_rubber = m_scene->addRect(QRectF(pos, pos), QPen(QColor(0xf0, 0xa0, 0x30), 1, Qt::DashLine));
                // Far above the screens, which stay at 0, so the rubber band is visible over their
                // windows.
                m_rubber->setZValue(1e6);
            }
        }
    }
    // The scene gets the press last, so receivers of the forwarded item event already see the new
    // selection.
    QGraphicsView::mousePressEvent(event);
}

void LXTVWallOperateWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = mapToScene(event->pos());
    TVWallScreenItem* screen = Screen(m_dragScreen);
    if (m_drag == Drag::Draw && m_rubber && screen) {
        // Normalizing allows drawing in any direction, and the intersection keeps the rubber band
        // on the screen where the drag began.
        m_rubber->setRect(QRectF(m_dragStart, pos).normalized().intersected(screen->rect()));
    } else if ((m_drag == Drag::Move || m_drag == Drag::Resize) && screen) {
        TVWallWindowItem* window = Window(m_dragScreen, m_dragWindow);
        if (window) {
            // Each move starts again from the rectangle at the press and adds the full distance,
            // so the limits below do not shift the window against the mouse.
            QRectF r = m_dragOrigin;
            const QPointF delta = pos - m_dragStart;
            if (m_drag == Drag::Move) {
                r.translate(delta);
                const QRectF s = screen->rect();
                // The window keeps its size and stops at the edge: on a screen from 0 to 400, a
                // window 100 wide can have its left side at 0 to 300. If it is wider than the
                // screen, the left edge wins.
                r.moveLeft(std::max(s.left(), std::min(r.left(), s.right() - r.width())));
                r.moveTop(std::max(s.top(), std::min(r.top(), s.bottom() - r.height())));
            } else {
                r.setBottomRight(r.bottomRight() + delta);
                // Dragging the corner past the opposite one flips the rectangle instead of giving
                // it a negative size.
                r = r.normalized().intersected(screen->rect());
            }
            // Only the pixels change during the drag; the stored fractions follow on release.
            window->setRect(r);
        }
    }
    QGraphicsView::mouseMoveEvent(event);
}

void LXTVWallOperateWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = m_drag;
    // The drag is over before any signal goes out, so a slot that changes the wall does not meet a
    // half-finished one.
    m_drag = Drag::None;
    if (drag == Drag::Draw) {
        const QRectF drawn = m_rubber ? m_rubber->rect() : QRectF();
        delete m_rubber;
        m_rubber = nullptr;
        LXGUI::StructScaleRect r = PixelsToWindowScale(m_dragScreen, drawn);
        // Both sides must reach the minimum: on a screen of 500 x 400 pixels that is 10 x 8.
        // Anything smaller counts as a click and sends nothing; otherwise the owner is asked to
        // open the window.
        if (r.dRight - r.dLeft >= kMinDraw && r.dBottom - r.dTop >= kMinDraw)
            emit SignalDrawAreaOpenWindow(m_dragScreen, r);
    } else if (drag == Drag::Move || drag == Drag::Resize) {
        TVWallWindowItem* window = Window(m_dragScreen, m_dragWindow);
        // A plain click leaves the rectangle as it was and reports no change.
        if (window && window->rect() != m_dragOrigin) {
            LXGUI::StructScaleRect r = PixelsToWindowScale(m_dragScreen, window->rect());
            // The converted rectangle is a new one, so the window's enable flag is copied over
            // before it replaces the old one.
            r.bEnable = window->m_scale.bEnable;
            window->m_scale = r;
            emit SignalWindowGeoChanged(m_dragScreen, m_dragWindow, r);
        }
    }
    QGraphicsView::mouseReleaseEvent(event);
}

} // namespace Facetta
