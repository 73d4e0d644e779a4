#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QRect>

#include "View/MainForm/homemoduleinfo.h"

class AutoLayout;
class QPropertyAnimation;

// One tile of the home page, painted by hand.
class HomePageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HomePageWidget(QWidget* parent = nullptr);
    void SetModuleInfo(const HomeModuleInfo& info);
    const HomeModuleInfo& ModuleInfo() const { return m_info; }
    bool IsHovered() const { return m_hover != 0; }

signals:
    void SignalHoverStateChanged(bool hovered);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HomeModuleInfo m_info;
    int m_hover = 0;
};

// One titled page of module tiles in a grid that fills the page's width. Tiles open modules, go to or
// leave the favourites, and are dragged to reorder the page or onto the favourites page.
class DefaultHomePage : public QFrame
{
    Q_OBJECT
public:
    static constexpr char kMoveMimeType[] = "HomePage-Move";

    DefaultHomePage(int count, QWidget* parent = nullptr);

    void SetModules(const QList<int>& order);
    void SetModuleInfo(int position, const HomeModuleInfo& info);
    void AddModule(int tile, const HomeModuleInfo& info);
    void RemoveModule(int tile);
    QList<int> GetModules() const { return m_order; }
    bool HasModule(int tile) const { return m_order.contains(tile); }
    int GetModuleCount() const { return m_order.size(); }
    int GetRowCount() const;
    void SetTitle(const QString& title);
    void SetFavorite(bool favorite) { m_favorite = favorite; }
    bool IsFavorite() const { return m_favorite; }
    bool IsResized() const { return m_resized; }

    void UpdateLayout();
    void AnimateToLayout();
    int CellAt(const QPoint& point) const;
    bool CellContains(int cell, const QPoint& point) const;
    void ExchangeWidgetPlace(int from, int to);
    void StartMoveAnimation(int widgetIndex, const QPoint& from, const QPoint& to);
    int WidgetIndexOf(int tile) const { return m_widgetIndex.value(tile, -1); }
    HomePageWidget* TileWidget(int tile) const;
    const QList<QRect>& CellRects() const { return m_cellRects; }
    int HoveredCell() const { return m_hoveredCell; }

signals:
    void SignalCreateModule(int tile);
    void SignalOrderChanged();
    void SignalDeleteModule(int tile);
    void SignalMoveFinish(int tile);
    void SignalAddModuleToFavoritePage(int tile);
    void SignalDragLeave();
    void SignalMovePoint(int y);
    void SignalUpdate();
    void SignalResizeHomePage();

public slots:
    void OnHomeWidgetHoverStateChanged(bool hovered);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A new tile with its slide animation, appended to the page's widgets.
    HomePageWidget* AddTile();
    int InitGrid(int count);

    AutoLayout* m_layout = nullptr;
    QList<HomePageWidget*> m_widgets;
    QList<QPropertyAnimation*> m_animations;
    QList<QRect> m_cellRects;
    QList<int> m_order;
    QMap<int, int> m_widgetIndex;
    int m_dragSourceCell = -1;
    int m_hoveredCell = -1;
    QPoint m_pressPos;
    bool m_favorite = false;
    QString m_title;
    bool m_resized = false;
};
