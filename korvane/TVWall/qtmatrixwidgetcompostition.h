#pragma once

#include <QList>
#include <QPair>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "TVWall/qttvwallinfo.h"
#include "TVWall/qtwndinfo.h"

class QFontMetrics;
class QWidgetNormalWnd;
namespace MeridLogic {
struct VideoWallSingleWall_t;
}

// The surface on which the operator lays out a video wall: cells of 120 x 96 pixels, every physical screen a
// tile, adjacent screens fused into one picture area, the whole wall within 4000 x 3000 pixels.
class QtMatrixWidgetCompostition : public QWidget
{
    Q_OBJECT
public:
    enum Mode { ModeIdle = 0, ModePlacing = 1, ModeTileHeld = 2, ModeBand = 4 };
    static constexpr int kMaxWidth = 4000;
    static constexpr int kMaxHeight = 3000;
    static constexpr int kMaxFusedMembers = 400;

    explicit QtMatrixWidgetCompostition(QWidget* parent = nullptr);
    ~QtMatrixWidgetCompostition() override;

    void AddScreenGrid(int rows, int columns);
    void FuseScreens();
    void UnfuseScreens();
    void ClearAllScreens();
    bool IsScreensOverlapped() const;
    bool HasScreens() const { return !m_screens.isEmpty(); }
    int GetScreenCount() const;
    bool IsFusedScreensBound() const;
    void SetBindMode(bool bind);
    void SetDecoderTree(QWidget* tree) { m_decoderTree = tree; }

    // Exchanging the wall with the wizard and the video-wall module.
    void LoadComposition(const QTTVWALL_INFO& wall, int wallNumber);
    void SaveComposition(QTTVWALL_INFO& wall) const;
    bool ApplyComposition(const QString& name, bool screenIdEnabled, bool usingRightNow);
    int ShowScreenId(bool show);
    bool IsEditMode() const { return m_editMode; }
    int WallId() const { return m_wallId; }

    // What the canvas holds, for the pages and tests that read it.
    const QMap<int, QWidgetNormalWnd*>& Screens() const { return m_screens; }
    const QMap<int, QTCONNECTWND_INFO>& FusedScreens() const { return m_fused; }
    // Height of the band along a fused screen's top edge that holds its title while its members show text.
    static int FusedTitleBand(const QFontMetrics& metrics);
    QTSCREENTSHOW_INFO* ScreenInfo(int id) const;
    int CurrentMode() const { return m_mode; }
    int PendingCount() const { return m_pending.size(); }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    // Nearest grid line of v for cells of size c; an exact half rounds down.
    static int Snap(int v, int c);

signals:
    void sgnPointPosNeedToShow(QPoint pointShow);
    void sgnScreenInfoChanged();

public slots:
    void OnHandleWnd(int handletype, int nWndId, QPoint qpos, int buttonType, bool bCtrlPressed);
    void OnMoveWnd(int nType, int nWndId, QPoint point, bool bCtrlPressed);
    void OnRightMenuAction(int nType, int nWndID);
    void OnFinishRename();
    void OnBindDevice(int nWinId, QString strDevice, QString strChannel, qint64 device, qint64 channel);
    void OnShowCoalitionTitleTip(int coalitionID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool MembersShowText(const QTCONNECTWND_INFO& fused) const;
    using TileList = QList<QWidgetNormalWnd*>;

    int NextId();
    int NextFusedNumber();
    QWidgetNormalWnd* AddScreen(const QTSCREENTSHOW_INFO& record);
    QPoint SnapGroup(const TileList& tiles);
    static QRect Bounding(const TileList& tiles);
    TileList SelectedTiles() const;
    void MoveTiles(const TileList& tiles, const QPoint& shift);
    void RecomputeFused(const TileList& tiles);
    void RecomputeFusedRect(QTCONNECTWND_INFO& fused) const;
    bool Collides(const TileList& moving) const;
    void PlacePendingGrid(const QPoint& cursor);
    void SelectOnly(QWidgetNormalWnd* tile);
    void ToggleSelection(QWidgetNormalWnd* tile);
    void SetFusedMembersSelected(int fusedId, bool selected);
    void UndoMove(const TileList& tiles, QWidgetNormalWnd* sender);

    // Operations that change the wall's structure.
    bool IsRegularShape(const QRect& bounds, const TileList& selected) const;
    bool HasGap(const QRect& bounds, const TileList& selected) const;
    void CreateFusedScreen(int id, const QRect& rect, const QString& title, bool interactive);
    void DissolveFusedScreen(int id);
    void DeleteSelectedScreens();
    void StartRename();
    void OpenRenameEditor(const QRect& geometry, const QString& text, const QString& oldName);
    void BindScreen(int screenId, const QString& strDevice, const QString& strChannel, qint64 device, int output);
    void CancelBinding(int screenId);
    bool IsLargeController(qint64 device) const;
    // A type-7 decoder that keeps one wall only (and that the device manager holds).
    bool IsSingleWallDecoder(qint64 device) const;
    void Prompt(const QString& text, QWidget* parent = nullptr) const;

    // Loading, saving and applying a wall.
    void TakeSnapshot();
    void RenumberScreens();
    bool CheckWall(const QString& name, qint64 device);
    // True, after telling the operator, when a new wall would be a second one on a video-wall controller
    // that keeps a single wall.
    bool RefuseSecondControllerWall(qint64 device);
    bool IsLayoutChanged(qint64 device, int wallId, const MeridLogic::VideoWallSingleWall_t& wall) const;

    QMap<int, QWidgetNormalWnd*> m_screens;
    QMap<int, QTCONNECTWND_INFO> m_fused;
    int m_nextId = -1;
    int m_nextFused = -1;
    int m_mode = ModeIdle;
    QPoint m_lastPos;
    QPoint m_cursor;
    bool m_moved = false;
    QVector<QTSCREENTSHOW_INFO> m_pending;
    int m_pendingRows = 0;
    int m_pendingColumns = 0;
    QPoint m_bandOrigin;
    QRect m_band;
    int m_cellWidth = 120;
    int m_cellHeight = 96;
    int m_scale = 1;
    QMap<qint64, QString> m_deviceCache;   // device id -> name, refreshed before each binding
    QStringList m_boundElsewhere;          // controllers bound to other walls' fused screens
    bool m_editMode = false;
    int m_wallId = 0;
    QWidget* m_decoderTree = nullptr;
    QVector<QPair<int, QRect>> m_snapshot;  // the layout as loaded (or last dissolved), by screen id
};
