#pragma once

#include <QGraphicsView>
#include <QList>
#include <QRectF>
#include <QVariant>

#include "lxgui/structscalerect.h"

class QGraphicsScene;
class QIcon;

namespace Facetta {

class TVWallScreenItem;
class TVWallWindowItem;

// The TV-wall canvas: one wall's screens laid on its grid and the windows opened on each screen. Screens are
// reached by index (0 below the screen count), windows by index within their screen; each keeps one QVariant
// of user data. Four coordinate systems meet here:
//   grid cells      screens of a wall record, inclusive column and row ranges (GridToWallScale);
//   wall fractions  screen rectangles, 0..1 of the whole wall (AddScreen, GetScreenScale);
//   screen fractions window rectangles, 0..1 of their screen (OpenWindow, GetWindowScale, SetWindowScale);
//   wire units      window rectangles as wall devices take them, 1/8192 of the screen (ScaleToUnits).
// The operator selects a screen and its windows with the mouse, draws a new window on a free screen, drags
// and resizes free windows, and uses each window's close and volume buttons; each reaches the owner as a
// signal. Graphics-scene events on a screen or a window (press, context menu, drag enter, drop...) are
// handed on through SignalScreenEvent and SignalWindowEvent; a receiver accepts a drag there.
class LXTVWallOperateWnd : public QGraphicsView
{
    Q_OBJECT
public:
    explicit LXTVWallOperateWnd(QWidget* parent = nullptr);
    ~LXTVWallOperateWnd() override;

    // --- coordinate conversions ------------------------------------------------------------------------
    static constexpr int kUnits = 8192;
    // The wall fractions of the inclusive cell range of a rows x columns grid.
    static LXGUI::StructScaleRect GridToWallScale(int firstColumn, int firstRow, int lastColumn, int lastRow,
                                                  int rows, int columns);
    // A screen fraction as wire units: rounded to the nearest unit, or cut to the unit below.
    static int ScaleToUnits(double fraction, bool rounded);
    static double UnitsToScale(int units);
    // Widget pixels of a screen (wall fractions) and of a window of a screen (screen fractions), and back.
    QRectF WallScaleToPixels(const LXGUI::StructScaleRect& rect) const;
    QRectF WindowScaleToPixels(int screen, const LXGUI::StructScaleRect& rect) const;
    LXGUI::StructScaleRect PixelsToWindowScale(int screen, const QRectF& pixels) const;

    // --- the wall and its screens ----------------------------------------------------------------------
    void SetTVWallGridCount(int rows, int columns);
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    QRect GetTVWallRect() const;
    int AddScreen(const LXGUI::StructScaleRect& rect, const QIcon& icon, const QString& name, const QVariant& userData);
    void DeleteAllScreen();
    int GetScreenCount() const { return m_screens.size(); }
    bool GetScreenScale(int screen, LXGUI::StructScaleRect& rect) const;
    QVariant GetScreenUserData(int screen) const;
    QString GetScreenName(int screen) const;
    int GetSelectedScreenIndex() const { return m_selectedScreen; }
    void SetSelectedScreenIndex(int screen);
    void SetScreenFreeMode(int screen, bool free);
    bool IsScreenFreeMode(int screen) const;

    // --- windows ---------------------------------------------------------------------------------------
    int OpenWindow(int screen, const LXGUI::StructScaleRect& rect, const QVariant& userData);
    void DeleteAllWindows();
    void DeleteAllWindows(int screen);
    void DeleteWindow(int screen, int window);
    int GetWindowCount(int screen) const;
    QList<int> GetAllWindowIndexs(int screen) const;
    bool GetWindowScale(int screen, int window, LXGUI::StructScaleRect& rect) const;
    void SetWindowScale(int screen, int window, const LXGUI::StructScaleRect& rect);
    void SetWindowZValue(int screen, int window, int z, bool update);
    int GetWindowZValue(int screen, int window) const;
    double GetWindowScalePrecision() const { return 1.0 / kUnits; }
    QVariant GetWindowUserData(int screen, int window) const;
    void SetWindowUserData(int screen, int window, const QVariant& userData);
    void SetWindowContentText(int screen, int window, const QString& text);
    QString GetWindowContentText(int screen, int window) const;
    // The selected windows of the selected screen, in selection order.
    QList<int> GetSelectedWindowIndexs() const;
    void SetSelectedWindowIndexs(int screen, int window, bool selected);
    int GetWindowSelectionMode() const { return m_selectionMode; }
    void SetWindowSelectionMode(int mode);   // 1 single, 2 multiple

    // --- looks -----------------------------------------------------------------------------------------
    void SetWindowTitleShow(bool show);
    bool IsWindowTitleShown() const { return m_titleShown; }
    void SetShowMode(int mode);
    void SetAudioBtnVisible(bool visible);
    bool IsAudioBtnVisible() const { return m_audioVisible; }
    void SetWindowVolumeBtn(int screen, int window, bool on);
    bool GetWindowVolumeBtn(int screen, int window) const;
    // Back to the whole wall in view.
    void RecoverEagleEye();

    // Where a window's close and volume buttons lie, in widget pixels (empty when not shown).
    QRect WindowCloseButtonRect(int screen, int window) const;
    QRect WindowVolumeButtonRect(int screen, int window) const;

signals:
    void SignalScreenEvent(int screen, QEvent* event);
    void SignalWindowEvent(int screen, int window, QEvent* event);
    void SignalWindowSelectedChanged(int screen);
    void SignalScreenSelectedChanged(int screen);
    void SignalWindowCloseBtnClicked(int screen, int window);
    void SignalWindowGeoChanged(int screen, int window, const LXGUI::StructScaleRect& rect);
    void SignalDrawAreaOpenWindow(int screen, const LXGUI::StructScaleRect& rect);
    void SignalWindowVolumeBtnClicked(int screen, int window);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    friend class TVWallScreenItem;
    friend class TVWallWindowItem;
    TVWallScreenItem* Screen(int screen) const;
    TVWallWindowItem* Window(int screen, int window) const;
    void Relayout();
    void PlaceWindow(TVWallScreenItem* screen, TVWallWindowItem* window);
    // Forwarded by the items (graphics-scene events).
    bool ItemEvent(QGraphicsItem* item, QEvent* event);
    int IndexOfScreen(const QGraphicsItem* item) const;
    void IndexOfWindow(const QGraphicsItem* item, int* screen, int* window) const;
    void SelectWindow(int screen, int window, bool add);

    enum class Drag { None, Draw, Move, Resize };

    QGraphicsScene* m_scene;
    QList<TVWallScreenItem*> m_screens;
    int m_rows = 1;
    int m_columns = 1;
    int m_selectedScreen = -1;
    QList<int> m_selectedWindows;
    int m_selectionMode = 1;
    bool m_titleShown = true;
    bool m_audioVisible = false;
    int m_showMode = 0;

    Drag m_drag = Drag::None;
    int m_dragScreen = -1;
    int m_dragWindow = -1;
    QPointF m_dragStart;
    QRectF m_dragOrigin;
    QGraphicsRectItem* m_rubber = nullptr;
};

} // namespace Facetta
